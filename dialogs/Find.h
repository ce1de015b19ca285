/** @file Find.h  The find dialog: a search text with its history and the search options.
 *
 * The history lives in the settings file (section "Search History", keys "0" ..): the dialog
 * reads it when shown and, closed with OK, puts the text at the top of the list (an entry that
 * differs only in letter case gives way to the new spelling) and writes the list back.
 */
#pragma once

#include <string>

#include "platform/qt/DialogForm.h"
#include "platform/qt/StdCtrls.h"

namespace ql {

class TCustomQuillEdit;
class TIniFile;

class TfrmFind : public TDialogForm {
 public:
  /// Editor: whose selection, when there is one, becomes the search text (may be null).
  TfrmFind(const TCustomQuillEdit* Editor, std::string SettingsFile);

  TLabel Label1{"Label1", "&Text to find:"};
  TComboBox cbSearchText{"cbSearchText"};
  TRadioGroup rgSearchDirection{"rgSearchDirection", "Direction", {"&Forward", "&Backward"}};
  TGroupBox gbSearchOptions{"gbSearchOptions", "Options"};
  TCheckBox cbSearchCaseSensitive{"cbSearchCaseSensitive", "C&ase sensitive"};
  TCheckBox cbSearchWholeWords{"cbSearchWholeWords", "&Whole words only"};
  TCheckBox cbSearchFromCursor{"cbSearchFromCursor", "Search from &caret"};
  TCheckBox cbSearchSelectedOnly{"cbSearchSelectedOnly", "&Selected text only"};
  TCheckBox cbRegularExpression{"cbRegularExpression", "Regular e&xpression"};
  TButton btnOK{"btnOK", "&OK"};
  TButton btnCancel{"btnCancel", "Ca&ncel"};

  bool SearchBackwards() const { return rgSearchDirection.ItemIndex() == 1; }
  void SetSearchBackwards(bool Value) { rgSearchDirection.SetItemIndex(Value ? 1 : 0); }
  std::string SearchText() const { return cbSearchText.Text(); }
  void SetSearchText(const std::string& Value) { cbSearchText.SetText(Value); }

  /// Shows the dialog; closed with OK it updates and writes the histories. The modal result.
  int Execute();
  virtual void FormShow(TObject* Sender);
  /// The closing with OK: histories to the top, settings file written.
  virtual void FormCloseQuery();

  /// Puts Box's text at the top of its list (case-insensitive duplicates give way).
  static void PushHistory(TComboBox& Box);
  static void ReadHistory(const TIniFile& Ini, const std::string& Section, TComboBox& Box);
  static void WriteHistory(TIniFile& Ini, const std::string& Section, const TComboBox& Box);

 protected:
  TfrmFind(const std::string& Name, const std::string& Caption, const TCustomQuillEdit* Editor,
           std::string SettingsFile, int OptionsRow);
  const TCustomQuillEdit* FEditor;
  std::string FSettingsFile;
};

}  // namespace ql
