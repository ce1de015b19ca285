/** @file Replace.h  The replace dialog: the find dialog with a replacement text and its
 * history (section "Replace History" of the settings file). */
#pragma once

#include "Find.h"

namespace ql {

class TfrmReplace : public TfrmFind {
 public:
  TfrmReplace(const TCustomQuillEdit* Editor, std::string SettingsFile);

  TLabel Label2{"Label2", "&Replace with:"};
  TComboBox cbReplaceText{"cbReplaceText"};

  std::string ReplaceText() const { return cbReplaceText.Text(); }
  void SetReplaceText(const std::string& Value) { cbReplaceText.SetText(Value); }

  void FormShow(TObject* Sender) override;
  void FormCloseQuery() override;
};

}  // namespace ql
