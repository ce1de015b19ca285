/** @file QuillEditInputMethod.cpp  The input method: its composition (preedit) text is drawn at
 * the caret, underlined, over the text after it, until the input method commits it as typed
 * text or drops it. The composition is not part of the text. */
#include <algorithm>

#include "QuillDisplayLine.h"
#include "QuillEdit.h"

namespace ql {

void TCustomQuillEdit::ImeCommit(const std::string& Utf8) {
  ImePreedit("");
  if (!Utf8.empty()) CommandProcessor(ecImeStr, Utf8, nullptr);
}

void TCustomQuillEdit::ImePreedit(const std::string& Utf8) {
  // A read-only editor takes no text, so it shows no composition either.
  const std::string& text = FReadOnly ? std::string() : Utf8;
  if (text == FImePreedit) return;
  FImePreedit = text;
  // The caret may have moved since the last composition was drawn.
  Invalidate();
}

TRect TCustomQuillEdit::ImeCaretRect() const {
  int x = CaretXPix(), y = CaretYPix();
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
