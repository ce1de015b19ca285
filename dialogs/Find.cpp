/** @file Find.cpp  The find dialog and the history lists it shares with the replace dialog. */
#include "Find.h"

#include "editor/QuillEdit.h"
#include "platform/base/IniFiles.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Forms.h"

namespace ql {

namespace {
constexpr int HistoryKeysRead = 15;
}

TfrmFind::TfrmFind(const TCustomQuillEdit* Editor, std::string SettingsFile)
    : TfrmFind("frmFind", "Find Text - Quillet", Editor, std::move(SettingsFile), 1) {}

TfrmFind::TfrmFind(const std::string& Name, const std::string& Caption,
                   const TCustomQuillEdit* Editor, std::string SettingsFile, int OptionsRow)
    : TDialogForm(Name, Caption), FEditor(Editor), FSettingsFile(std::move(SettingsFile)) {
  TPanel& c = Client();
  c.Place(Label1, 0, 0, 1, 1, plLeft | plVCenter);
  c.Place(cbSearchText, 0, 1, 1, 2);
  int row = 0;
  for (TCheckBox* b : {&cbSearchCaseSensitive, &cbSearchWholeWords, &cbSearchFromCursor,
                       &cbSearchSelectedOnly, &cbRegularExpression})
    gbSearchOptions.Place(*b, row++, 0);
  c.Place(gbSearchOptions, OptionsRow, 0, 1, 2);
  c.Place(rgSearchDirection, OptionsRow, 2, 1, 1, plTop);
  c.SetColumnStretch(1, 1);
  cbSearchText.SetMinSize(259, 0);
  rgSearchDirection.SetItemIndex(0);
  Label1.SetFocusControl(cbSearchText);
  btnOK.ModalResult = IDOK;
  btnOK.SetDefault(true);
  btnCancel.ModalResult = IDCANCEL;
  AddButton(btnOK, TButtonRole::brAccept);
  AddButton(btnCancel, TButtonRole::brReject);
  // FormShow is virtual, so in the replace dialog a call through this member pointer reaches
  // TfrmReplace::FormShow.
  OnShow = TNotifyEvent::Bind<&TfrmFind::FormShow>(this);
}

// Only an OK close pushes the texts into their histories and writes the settings file. Cancel or
// any other result leaves the file as it was.
int TfrmFind::Execute() {
  int result = ShowModal();
  if (result == IDOK) FormCloseQuery();
  return result;
}

// Entries are appended after whatever Box already holds, which is why FormShow clears the box
// first. An empty or missing key is skipped, not taken as the list's end.
void TfrmFind::ReadHistory(const TIniFile& Ini, const std::string& Section, TComboBox& Box) {
  for (int i = 0; i < HistoryKeysRead; ++i) {
    std::string s = Ini.ReadString(Section, std::to_string(i), "");
    if (!s.empty()) Box.Add(s);
  }
}

// Example: the list is ["foo", "Bar"] and the text is "bar". "Bar" matches at 1 and is deleted,
// then "bar" goes to 0, giving ["bar", "foo"]. Only the first match is removed, and empty text
// changes nothing.
void TfrmFind::PushHistory(TComboBox& Box) {
  const std::string text = Box.Text();
  if (text.empty()) return;
  for (int i = 0; i < Box.Count(); ++i) {
    if (TQuillEditSearch::SameText(Box.Item(i), text)) {
      Box.Delete(i);
      break;
    }
  }
  Box.Insert(0, text);
  Box.SetText(text);
}

// Each entry goes under its 0-based position as key. Keys left over from a longer earlier list are
// not removed here.
void TfrmFind::WriteHistory(TIniFile& Ini, const std::string& Section, const TComboBox& Box) {
  for (int i = 0; i < Box.Count(); ++i) Ini.WriteString(Section, std::to_string(i), Box.Item(i));
}

void TfrmFind::FormShow(TObject*) {
  Screen::SetCursorPos(Screen::Width() / 2, Screen::Height() / 2);
  cbSearchText.Clear();
  TIniFile ini(FSettingsFile);
  // The order decides the text shown: the last saved text, then the history filled in, then the
  // editor's selection, which overrides both when there is one.
  cbSearchText.SetText(ini.ReadString("Search Strings", "Search Text", ""));
  ReadHistory(ini, "Search History", cbSearchText);
  if (FEditor && FEditor->SelAvail()) cbSearchText.SetText(FEditor->GetSelText());
  cbSearchText.SetFocus();
}

void TfrmFind::FormCloseQuery() {
  // The push comes first so that the current text is written under key "0" of the history.
  PushHistory(cbSearchText);
  TIniFile ini(FSettingsFile);
  ini.WriteString("Search Strings", "Search Text", cbSearchText.Text());
  WriteHistory(ini, "Search History", cbSearchText);
  ini.UpdateFile();
}

}  // namespace ql
