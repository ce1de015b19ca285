/** @file QuillEditInputMethod.cpp  The input method: its composition (preedit) text is drawn at
 * the caret, underlined, over the text after it, until the input method commits it as typed
 * text or drops it. The composition is not part of the text. */
#include <algorithm>

#include "QuillDisplayLine.h"
#include "QuillEdit.h"
#include "QuillUnicode.h"

namespace ql {

void TCustomQuillEdit::ImeCommit(const std::string& Utf8) {
  ImePreedit("", 0);
  if (!Utf8.empty()) CommandProcessor(ecImeStr, Utf8, nullptr);
}

void TCustomQuillEdit::ImePreedit(const std::string& Utf8, int Cursor) {
  // A read-only editor takes no text, so it shows no composition either.
  const std::string& text = FReadOnly ? std::string() : Utf8;
  Cursor = std::clamp(Cursor, 0, static_cast<int>(text.size()));
  if (text == FImePreedit && Cursor == FImePreeditCursor) return;
  FImePreedit = text;
  FImePreeditCursor = Cursor;
  // The caret may have moved since the last composition was drawn.
  Invalidate();
  UpdateCaret();
}

int TCustomQuillEdit::PreeditCursorCells() const {
  return DisplayWidth(
      std::string_view(FImePreedit).substr(0, static_cast<size_t>(FImePreeditCursor)), FTabWidth);
}

TRect TCustomQuillEdit::ImeCaretRect() const {
  int x = CaretXPix() + PreeditCursorCells() * FCharWidth, y = CaretYPix();
  return {x, y, x + std::max(1, FCaretSize.x), y + FTextHeight};
}

void TCustomQuillEdit::PaintPreedit(TCanvas& Canvas) {
  if (FImePreedit.empty()) return;
  TQuillDisplayLine dl;
  dl.Build(FImePreedit, FTabWidth);
  int x = CaretXPix(), y = CaretYPix() - 1;
  TRect r{std::max(x, FGutterWidth + 2), y, x + dl.Width * FCharWidth, y + FTextHeight};
  if (r.Left >= r.Right) return;
  TheTextDrawer& drawer = *FTextDrawer;
  drawer.BeginDrawing(Canvas);
  drawer.SetStyle(FFont.Style | fsUnderline);
  drawer.SetForeColor(FFont.Color);
  drawer.SetBackColor(EditorBackground());
  drawer.ExtTextOut(x, y, true, true, r, dl.Chars.data(), dl.Cells.data(),
                    static_cast<int>(dl.Chars.size()));
  drawer.EndDrawing();
}

}  // namespace ql
