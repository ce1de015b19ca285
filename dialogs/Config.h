/** @file Config.h  The syntax colour configuration dialog: the foreground and background of
 * every colour category of the 22 languages.
 *
 * The dialog edits a working copy of all 378 colours (WorkingColors): it fills the copy when it
 * is shown, changes only the copy while the user picks colours, and on Apply or OK sets every
 * colour (the editor repaints through the attributes' change chain) and writes section
 * "Syntax" of the settings file. Cancel leaves everything as the last Apply did.
 *
 * Keyboard: the arrow keys move through the lists and the colour grid; on a swatch Space or
 * Enter sets the foreground and Shift+Space or Shift+Enter the background (the mouse's left
 * and right buttons); on the preview they open the colour dialog for the foreground or the
 * background.
 */
#pragma once

#include <string>
#include <vector>

#include "LanguageColors.h"
#include "platform/qt/DialogForm.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Grids.h"
#include "platform/qt/StdCtrls.h"

namespace ql {

class TfrmConfig : public TDialogForm {
 public:
  /// Colors: where the colours live. EditorHighlighter: the editor's highlighter, whose
  /// language is selected first (HTML when it is none of the 22). SettingsFile: the file
  /// Apply writes.
  TfrmConfig(TSyntaxColors& Colors, const TQuillCustomHighlighter* EditorHighlighter,
             std::string SettingsFile);

  TPageControl PageControl1{"PageControl1"};
  TPanel& tbHighlighters;
  TLabel lblHighlighters{"lblHighlighters", "Languages :"};
  TListBox lbSyns{"lbSyns"};
  TLabel lblColors{"lblColors", "Categories :"};
  TListBox lbCols{"lbCols"};
  TLabel lblSyncols{"lblSyncols", "Syntax Colors :"};
  TLabel lblLang{"lblLang", "LANG"};
  TLabel lblFore{"lblFore", "Text"};
  TDrawGrid sg1{"sg1", 4, 4, 30, 28};
  TEdit edtExts{"edtExts"};
  TButton btnDefault{"btnDefault", "&Default "};
  TButton btnOK{"btnOK", "OK"};
  TButton BitBtn1{"BitBtn1", "&Apply"};
  TButton btnCancel{"btnCancel", "Cancel"};
  TColorDialog ColorDialog1;

  /// The 16 swatches by row and column.
  static const TColor SwatchColors[4][4];
  /// For each language in table order: the foreground of each category, then the background
  /// of each (378 values).
  std::vector<TColor> WorkingColors;
  /// How the preview shows a colour clNone: in the editor's own colours.
  TColor EditorColor = clWindow;
  TColor EditorFontColor = clWindowText;

  void FormShow(TObject* Sender);
  void lbSynsClick(TObject* Sender);
  void lbColsClick(TObject* Sender);
  void sg1DrawCell(TObject* Sender, TCanvas& Canvas, int ACol, int ARow, TRect Rect, int State);
  void sg1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void sg1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void sg1KeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void lblForeMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void lblForeKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void btnDefaultClick(TObject* Sender);
  void btnApplyClick(TObject* Sender);
  void btnOKClick(TObject* Sender);

  /// Language Lang (table position) between the working colours and where the colours live.
  void LoadLanguageColors(int Lang);
  void ApplyLanguageColors(int Lang);
  void SetLanguageDefaults(int Lang);
  /// The working colour of category Cat of language Lang.
  TColor& WorkingColor(int Lang, int Cat, bool Background);
  /// What the extensions box shows for language Lang.
  std::string ExtensionsOf(int Lang) const;

 private:
  void LayOut();
  /// Sets the selected category's working colour and its preview.
  void SetSelectedColor(bool Background, TColor Color);
  /// The colour dialog for the selected category's foreground or background.
  void ChooseColor(bool Background);
  TColor Shown(TColor Color, TColor Fallback) const { return Color == clNone ? Fallback : Color; }

  TSyntaxColors& FColors;
  const TQuillCustomHighlighter* FEditorHighlighter;
  std::string FSettingsFile;
  std::vector<size_t> FOffsets;  ///< each language's first working colour
};

/// The dialog while the configuration command shows it.
extern TfrmConfig* frmConfig;

}  // namespace ql
