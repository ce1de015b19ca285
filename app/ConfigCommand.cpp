/** @file ConfigCommand.cpp  The Configuration command: the syntax colour dialog. */
#include "Main.h"
#include "dialogs/Config.h"

namespace ql {

void TForm1::mnuConfigurationClick(TObject*) {
  TSyntaxColors colors = SyntaxColors();
  TfrmConfig dialog(colors, se1->Highlighter(), SettingsFileName());
  dialog.EditorColor = se1->Color();
  dialog.EditorFontColor = se1->Font().Color;
  frmConfig = &dialog;
  struct Forget {
    ~Forget() { frmConfig = nullptr; }
  } forget;
  dialog.ShowModal();
}

}  // namespace ql
