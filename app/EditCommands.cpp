/** @file EditCommands.cpp  The Edit and Search menus' commands that act on the editor. */
#include <cerrno>
#include <cstdlib>

#include "MainMenus.h"
#include "platform/base/FileUtils.h"
#include "platform/qt/Clipboard.h"

namespace ql {

namespace {

// Puts the mouse pointer at the middle of the screen; each warning box in this file is preceded by
// a call to it.
void CenterPointer() { Screen::SetCursorPos(Screen::Width() / 2, Screen::Height() / 2); }

/// A whole decimal integer (optional sign); false for anything else.
bool ParseInteger(const std::string& S, long long& V) {
  // An empty string is refused here because strtoll would read it as 0, leave end on the
  // terminating zero and so pass every later test.
  if (S.empty()) return false;
  char* end = nullptr;
  // errno is cleared so that only strtoll's own ERANGE can make it nonzero; a value past the long
  // long range, such as twenty nines, is then refused.
  errno = 0;
  V = std::strtoll(S.c_str(), &end, 10);
  // The number must use the whole string, so "12abc" fails on *end. A leading blank is refused
  // too, because strtoll would skip it: " 12" is rejected although strtoll reads 12.
  return errno == 0 && end && *end == '\0' && !std::isspace(static_cast<unsigned char>(S[0]));
}

}  // namespace

// When column selection is on, this turns it off through the menu's own handler, so the check
// mark, the editor's mode and the toolbar button change together. Commands that select or replace
// the whole text call it first.
void TForm1::ColumnModeRule() {
  if (mnuColSel->Checked()) mnuColSelClick(mnuColSel);
}

void TForm1::mnuUndoClick(TObject*) { se1->Undo(); }
void TForm1::mnuRedoClick(TObject*) { se1->Redo(); }

// In a read-only editor Cut does nothing, rather than copying without removing.
void TForm1::mnuCutClick(TObject*) {
  if (!se1->ReadOnly()) se1->CutToClipboard();
}

void TForm1::mnuCopyClick(TObject*) { se1->CopyToClipboard(); }
void TForm1::mnuPasteClick(TObject*) { se1->PasteFromClipboard(); }

void TForm1::mnuDelClick(TObject*) {
  if (!se1->ReadOnly()) se1->ClearSelection();
}

void TForm1::mnuSelectAllClick(TObject*) {
  ColumnModeRule();
  se1->SelectAll();
}

// Clearing is a select-all followed by a delete. Both run between BeginUpdate and EndUpdate, and
// the editor is then repainted once.
void TForm1::mnuClearClick(TObject*) {
  if (se1->ReadOnly()) return;
  ColumnModeRule();
  se1->BeginUpdate();
  se1->SelectAll();
  se1->ClearSelection();
  se1->EndUpdate();
  se1->Invalidate();
}

void TForm1::mnuCopyAllClick(TObject*) {
  // The platform's line break, as Copy puts it.
  std::string text;
  // Every line gets a '\n', the last one included, so lines "a" and "b" give "a\nb\n".
  for (int i = 0; i < se1->Lines().Count(); ++i) (text += se1->Lines().GetRef(i)) += '\n';
  Clipboard().SetContents(text, "", "");
}

void TForm1::mnuCopyPathNameClick(TObject*) {
  std::string name = CurrentFileName;
  // The Untitled placeholder is copied as it stands; only a real name is shortened when Short Name
  // is checked.
  if (name != Untitled && mnuShortName->Checked()) name = ShortPathOf(name);
  Clipboard().SetContents(name, "", "");
}

void TForm1::mnuColSelClick(TObject*) {
  mnuColSel->SetChecked(!mnuColSel->Checked());
  se1->SetSelectionMode(mnuColSel->Checked() ? smColumn : smNormal);
  btnColSel->SetDown(mnuColSel->Checked());
}

// Filters in place: out is written at pos, which never passes i. A blank is any byte up to 32
// except CR and LF. A blank that follows a line start opens a run at runStart, and when the run
// ends, pos falls back to runStart. Blanks inside a line are kept. Trace: "  ab\n\tc d" gives
// "ab\nc d", and a line of blanks only keeps just its line break.
std::string TForm1::TrimLeading(const std::string& Text) {
  std::string out = Text;
  size_t pos = 0;
  bool runOpen = false;
  size_t runStart = 0;
  auto blank = [](unsigned char c) { return c <= 32 && c != 13 && c != 10; };
  for (size_t i = 0; i < Text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(Text[i]);
    out[pos] = Text[i];
    if (blank(c)) {
      bool atLineStart = i == 0 || Text[i - 1] == '\r' || Text[i - 1] == '\n';
      if (atLineStart) {
        runOpen = true;
        runStart = pos;
      }
      ++pos;
      bool nextIsBlank = i + 1 < Text.size() && blank(static_cast<unsigned char>(Text[i + 1]));
      if (!nextIsBlank && runOpen) {
        pos = runStart;
        runOpen = false;
      }
    } else {
      ++pos;
    }
  }
  out.resize(pos);
  return out;
}

void TForm1::mnuTrimLeadClick(TObject*) {
  ColumnModeRule();
  // The caret's line is saved first, because replacing the selection moves the caret; it is put
  // back at the end.
  int line = se1->CaretY();
  // With no selection, the whole text is trimmed.
  if (!se1->SelAvail()) se1->SelectAll();
  std::string source = se1->GetSelText();
  se1->BeginUpdate();
  se1->SetSelTextExternal(TrimLeading(source));
  se1->EndUpdate();
  se1->Invalidate();
  se1->SetCaretY(line);
}

void TForm1::mnuDateTimeClick(TObject*) {
  ColumnModeRule();
  se1->SetSelTextExternal(DateTimeText());
}

void TForm1::mnuSpecifiedLineClick(TObject*) {
  // The query starts out holding the line count, and a cancelled query returns without any
  // message.
  std::string value = std::to_string(se1->Lines().Count());
  if (!InputQuery("Goto Specified Line - Quillet", "Enter a number of the line to go to :", value))
    return;
  long long n = 0;
  if (!ParseInteger(value, n)) {
    CenterPointer();
    MessageBox("Please enter an integer rather than a string.", "Goto Line - Quillet",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  int count = se1->Lines().Count();
  // Valid lines run from 1 to the count. An empty editor has a count of 0, so it refuses every
  // number.
  if (n < 1 || n > count) {
    CenterPointer();
    MessageBox(Format("Please enter an integer between 1 and %d.", count), "Goto Line - Quillet",
               MB_OK | MB_ICONEXCLAMATION);
  } else {
    se1->SetCaretY(static_cast<int>(n));
  }
  se1->SetFocus();
}

void TForm1::mnuTopClick(TObject*) { se1->SetCaretY(0); }
void TForm1::mnuBottomClick(TObject*) { se1->SetCaretY(2147483632); }

// When the Edit menu opens, Trim Leading is enabled only if the editor has lines.
void TForm1::Edit1Click(TObject*) { mnuTrimLead->SetEnabled(se1->Lines().Count() > 0); }

void TForm1::UpdateFileCommands() {
  // Move/Rename and Delete File, on both the menu and the toolbar, are enabled only while the
  // document has a file.
  const bool hasFile = DocumentHasFile();
  mnuMVF->SetEnabled(hasFile);
  mnuDelf->SetEnabled(hasFile);
  btnDelf->SetEnabled(hasFile);
}

void TForm1::File1Click(TObject*) {
  mnuReOpen->SetImageIndex(43);
  UpdateFileCommands();
  // The Delete menu item takes the same image as its toolbar button.
  mnuDelf->SetImageIndex(btnDelf->ImageIndex());
}

}  // namespace ql
