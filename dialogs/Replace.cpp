/** @file Replace.cpp  The replace dialog. */
#include "Replace.h"

#include "platform/base/IniFiles.h"

namespace ql {

TfrmReplace::TfrmReplace(const TCustomQuillEdit* Editor, std::string SettingsFile)
    : TfrmFind("frmReplace", "Replace Text - Quillet", Editor, std::move(SettingsFile), 2) {
  Client().Place(Label2, 1, 0, 1, 1, plLeft | plVCenter);
  Client().Place(cbReplaceText, 1, 1, 1, 2);
  Label2.SetFocusControl(cbReplaceText);
  // The two texts are filled in one after the other.
  cbReplaceText.SetTabAfter(cbSearchText);
}

void TfrmReplace::FormShow(TObject* Sender) {
  // The base fills the search box first, including the editor's selection. The replacement box
  // then gets its last text and its history, but never the selection.
  TfrmFind::FormShow(Sender);
  cbReplaceText.Clear();
  TIniFile ini(FSettingsFile);
  cbReplaceText.SetText(ini.ReadString("Search Strings", "Replace Text", ""));
  ReadHistory(ini, "Replace History", cbReplaceText);
}

void TfrmReplace::FormCloseQuery() {
  PushHistory(cbReplaceText);
  {
    TIniFile ini(FSettingsFile);
    ini.WriteString("Search Strings", "Replace Text", cbReplaceText.Text());
    WriteHistory(ini, "Replace History", cbReplaceText);
    ini.UpdateFile();
  }
  TfrmFind::FormCloseQuery();
}

}  // namespace ql
