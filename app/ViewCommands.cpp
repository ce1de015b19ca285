/** @file ViewCommands.cpp  View and option commands, the background-colour menu and the state
 * refresh of menus and buttons. */
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "MainMenus.h"
#include "SettingsValues.h"
#include "platform/base/FileUtils.h"

namespace ql {

namespace {

// Extra line spacing for each position of the Line Spacing menu; mnuSpacing[i] is the item for
// kSpacingValues[i].
constexpr int kSpacingValues[10] = {0, 2, 4, 6, 8, 10, 20, 40, 50, 100};
// kMenuColors, kColorCaptions and mnpColors run in parallel: index i holds one background colour,
// its caption and its popup item.
constexpr TColor kMenuColors[16] = {clBlack, clWhite,  clGray, clMaroon, clPurple, clOlive,
                                    clNavy,  clGreen,  clTeal, clSilver, clRed,    clFuchsia,
                                    clLime,  clYellow, clBlue, clAqua};
constexpr const char* kColorCaptions[16] = {
    "Blac&k", "&White",  "Gra&y", "&Maroon",  "&Purple", "Oliv&e",  "&Navy", "&Green",
    "&Teal",  "S&ilver", "&Red",  "&Fuchsia", "&Lime",   "Yell&ow", "&Blue", "&Aqua"};
// The pair that Recommended1Click sets and that mnpBColorPopup recognises, as background and text
// colour together.
constexpr TColor kReverseBack = 0x5F0000, kReverseText = 0xFFC8CF;

/// A typed whole number clamped to Lo..Hi (however many digits it has); anything else raises
/// the conversion error the standard exception report shows.
int TypedInteger(const std::string& S, int Lo, int Hi) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(S.c_str(), &end, 10);
  // Leading blanks, trailing characters and empty input are rejected, though strtoll alone would
  // skip or stop at them: " 5" and "5x" both throw. With a range of 1 to 256, -3 gives 1 and
  // 999999999999999999999 gives 256.
  if (S.empty() || end == S.c_str() || *end != '\0' ||
      std::isspace(static_cast<unsigned char>(S[0])))
    throw Exception("'" + S + "' is not a valid integer value");
  // strtoll saturates out-of-range values, which the clamp then brings into the range.
  return static_cast<int>(std::clamp<long long>(v, Lo, Hi));
}

}  // namespace

// Shared by several check items: it flips the sender's check, then acts on which item the sender
// is; o is read once, before any change.
void TForm1::ToggleChecks(TObject* Sender) {
  auto* m = static_cast<TMenuItem*>(Sender);
  m->SetChecked(!m->Checked());
  bool on = m->Checked();
  TQuillEditorOptions o = se1->Options();
  if (m == mnuLineNumbers) {
    se1->Gutter().SetVisible(on);
    se1->Gutter().SetShowLineNumbers(on);
  } else if (m == mnuReadOnly) {
    se1->SetReadOnly(on);
    StatusBar1.SetPanelText(7, on ? "READ" : "");
  } else if (m == mnuTrailingSpaces) {
    // A check here means keep trailing spaces, so trimming is the inverse of the check.
    se1->SetOptions(on ? o - eoTrimTrailingSpaces : o + eoTrimTrailingSpaces);
  } else if (m == mnuTabsToSpaces) {
    se1->SetOptions(on ? o + eoTabsToSpaces : o - eoTabsToSpaces);
  } else if (m == mnuCaret) {
    se1->SetOptions(on ? o + eoScrollPastEol : o - eoScrollPastEol);
  } else if (m == mnuCaret1) {
    se1->SetOptions(on ? o + eoScrollPastEof : o - eoScrollPastEof);
  } else if (m == mnuFullPath) {
    SetDocumentName(CurrentFileName);
  } else if (m == mnuShortName) {
    // Builds the caption directly: the short path when checked, else the full name, reduced to the
    // file name unless Full path is on; SlashPath applies only with Full path.
    std::string name = on ? ShortPathOf(CurrentFileName) : CurrentFileName;
    std::string shown = mnuFullPath->Checked() ? name : ExtractFileName(name);
    std::string caption = shown + " - " + Application().Title();
    SetCaption(mnuFullPath->Checked() ? SlashPath(caption) : caption);
  } else if (m == mnuNbin) {
    btnDelf->SetImageIndex(on ? 21 : 20);
    mnuDelf->SetImageIndex(btnDelf->ImageIndex());
  }
}

void TForm1::mnuToolbarClick(TObject*) {
  mnuToolbar->SetChecked(!mnuToolbar->Checked());
  ToolBar1.SetVisible(mnuToolbar->Checked());
}

void TForm1::mnuStatusBarClick(TObject*) {
  mnuStatusBar->SetChecked(!mnuStatusBar->Checked());
  StatusBar1.SetVisible(mnuStatusBar->Checked());
}

void TForm1::mnuAutoindentClick(TObject*) {
  mnuAutoindent->SetChecked(!mnuAutoindent->Checked());
  TQuillEditorOptions o = se1->Options();
  se1->SetOptionsDirect(mnuAutoindent->Checked() ? o + eoAutoIndent : o - eoAutoIndent);
}

void TForm1::mnuTabWidthClick(TObject*) {
  std::string v = std::to_string(se1->TabWidth());
  // Cancel changes nothing. An invalid entry throws from TypedInteger before SetTabWidth runs, so
  // the width stays as it was; 0 becomes 1 and 300 becomes 256.
  if (InputQuery("Tab Width - Quillet", "Enter an integer for the tab width.", v))
    se1->SetTabWidth(TypedInteger(v, kMinTabWidth, kMaxTabWidth));
}

void TForm1::mnuVerticalLineClick(TObject*) {
  std::string v = std::to_string(se1->RightEdge());
  if (InputQuery("Vertical Line Location - Quillet", "Enter a number of right-end column :", v))
    se1->SetRightEdge(TypedInteger(v, kMinRightEdge, kMaxRightEdge));
}

// The sender's position in the Line Spacing menu picks the value: position 6 gives 20, and any
// position past 9 gives 0. Panel 6 then shows the result.
void TForm1::LineSpacingClicks(TObject* Sender) {
  auto* m = static_cast<TMenuItem*>(Sender);
  m->SetChecked(true);
  int pos = mnuLineSpacing->IndexOf(m);
  se1->SetExtraLineSpacing(pos >= 0 && pos < 10 ? kSpacingValues[pos] : 0);
  StatusBar1.SetPanelText(6, std::to_string(se1->ExtraLineSpacing()));
}

void TForm1::mnuCustomClick(TObject*) {
  std::string v = std::to_string(se1->ExtraLineSpacing());
  if (!InputQuery("Line Spacing - Quillet", "Enter an integer for line-spacing between lines.", v))
    return;
  se1->SetExtraLineSpacing(TypedInteger(v, kMinLineSpacing, kMaxLineSpacing));
  StatusBar1.SetPanelText(6, std::to_string(se1->ExtraLineSpacing()));
}

void TForm1::mnuIncreaseClick(TObject*) {
  // Steps by 1 up to kMaxLineSpacing; Decrease below steps down and stops at 0.
  if (se1->ExtraLineSpacing() < kMaxLineSpacing)
    se1->SetExtraLineSpacing(se1->ExtraLineSpacing() + 1);
  StatusBar1.SetPanelText(6, std::to_string(se1->ExtraLineSpacing()));
}

void TForm1::mnuDecreaseClick(TObject*) {
  if (se1->ExtraLineSpacing() > 0) se1->SetExtraLineSpacing(se1->ExtraLineSpacing() - 1);
  StatusBar1.SetPanelText(6, std::to_string(se1->ExtraLineSpacing()));
}

// Checks the preset equal to the current spacing and clears the rest; Custom is checked when no
// preset matches, as with a spacing of 3.
void TForm1::mnuLineSpacingClick(TObject*) {
  bool found = false;
  for (int i = 0; i < 10; ++i)
    if (kSpacingValues[i] == se1->ExtraLineSpacing()) {
      mnuSpacing[i]->SetChecked(true);
      found = true;
    } else {
      mnuSpacing[i]->SetChecked(false);
    }
  mnuCustom->SetChecked(!found);
}

void TForm1::UpdateFontPanel() {
  StatusBar1.SetPanelText(4, Format("%s,%d", se1->Font().Name.c_str(), se1->Font().Size()));
}

void TForm1::mnuSetFontClick(TObject*) {
  TFontDialog dlg;
  dlg.Font() = se1->Font();
  if (dlg.Execute()) {
    se1->BeginUpdate();
    se1->SetFont(dlg.Font());
    se1->EndUpdate();
    se1->Invalidate();
  }
  UpdateFontPanel();
}

// Resets name, size and style to plain Courier New 10, keeping the font colour.
void TForm1::mnuApplyDefaultClick(TObject*) {
  TFont f = se1->Font();
  f.Style = 0;
  f.Name = "Courier New";
  f.SetSize(10);
  se1->SetFont(f);
  UpdateFontPanel();
}

void TForm1::dextsClick(TObject* Sender) {
  static const char* const kExt[5] = {"txt", "htm", "css", "js", "pl"};
  auto* m = static_cast<TMenuItem*>(Sender);
  m->SetChecked(true);
  int pos = mnuDefaultExt->IndexOf(m);
  // A sender outside the first five positions of the Default Extension menu leaves DefaultExt
  // unchanged.
  if (pos >= 0 && pos < 5) SaveDialog1.DefaultExt = kExt[pos];
}

void TForm1::mnuReverseClick(TObject*) {
  // Swaps background and text colours; BeginUpdate and EndUpdate bracket both changes, and
  // Invalidate then repaints.
  se1->BeginUpdate();
  TFont f = se1->Font();
  TColor back = se1->Color();
  se1->SetColor(f.Color);
  f.Color = back;
  se1->SetFont(f);
  se1->EndUpdate();
  se1->Invalidate();
}

void TForm1::mnpBColorPopup(TObject*) {
  for (int i = 0; i < 16; ++i) mnpColors[i]->SetCaption(kColorCaptions[i]);
  Recommended1->SetChecked(false);
  mnpSysCol->SetChecked(false);
  // A colour item is checked when the background equals its colour. Recommended1 is checked only
  // when background and text both match the reverse pair, and the system item only when both are
  // the window defaults.
  for (int i = 0; i < 16; ++i)
    if (kMenuColors[i] == se1->Color()) mnpColors[i]->SetChecked(true);
  if (se1->Color() == kReverseBack && se1->Font().Color == kReverseText)
    Recommended1->SetChecked(true);
  else if (se1->Color() == clWindow && se1->Font().Color == clWindowText)
    mnpSysCol->SetChecked(true);
}

void TForm1::Check(TObject* Sender) {
  static_cast<TMenuItem*>(Sender)->SetChecked(true);
  TColor c = clBlack;
  // The colour comes from the checked colour item, the last one in order if several are checked;
  // with none checked, the background becomes black.
  for (int i = 0; i < 16; ++i)
    if (mnpColors[i]->Checked()) c = kMenuColors[i];
  se1->SetColor(c);
}

void TForm1::Recommended1Click(TObject*) {
  se1->BeginUpdate();
  se1->SetColor(kReverseBack);
  TFont f = se1->Font();
  f.Color = kReverseText;
  se1->SetFont(f);
  se1->EndUpdate();
  se1->Invalidate();
}

void TForm1::mnpSysColClick(TObject*) {
  se1->BeginUpdate();
  se1->SetColor(clWindow);
  TFont f = se1->Font();
  f.Color = clWindowText;
  se1->SetFont(f);
  se1->EndUpdate();
  se1->Invalidate();
}

void TForm1::UpdateInsertPanel() { StatusBar1.SetPanelText(3, se1->InsertMode() ? "INS" : "OVR"); }

void TForm1::UpdateCommandStates() {
  // Paste, Undo and Redo are off in read-only mode; Find needs at least one line, and Copy and Cut
  // need a selection.
  bool ro = se1->ReadOnly();
  bool hasLines = se1->Lines().Count() > 0;
  bool paste = se1->CanPaste() && !ro;
  btnPaste->SetEnabled(paste);
  mnuPaste->SetEnabled(paste);
  mnpPaste->SetEnabled(paste);
  bool undo = se1->CanUndo() && !ro, redo = se1->CanRedo() && !ro;
  btnUndo->SetEnabled(undo);
  mnuUndo->SetEnabled(undo);
  mnpUndo->SetEnabled(undo);
  btnRedo->SetEnabled(redo);
  mnuRedo->SetEnabled(redo);
  mnpRedo->SetEnabled(redo);
  btnSave->SetEnabled(se1->Modified());
  btnFind->SetEnabled(hasLines);
  mnuFind->SetEnabled(hasLines);
  bool sel = se1->SelAvail();
  for (TMenuItem* m : {mnuCopy, mnpCopy, mnuCut, mnpCut}) m->SetEnabled(sel);
  btnCopy->SetEnabled(sel);
  btnCut->SetEnabled(sel);
  // With a selection in read-only mode, Delete keeps its previous state; the Delete button and
  // popup item below copy that state.
  if (!sel)
    mnuDel->SetEnabled(false);
  else if (!ro)
    mnuDel->SetEnabled(true);
  // Without lines, Clear and Replace keep their previous state.
  if (hasLines) {
    mnuGoto->SetEnabled(true);
    mnuStriph->SetEnabled(!ro);
    mnuClear->SetEnabled(!ro);
    btnReplace->SetEnabled(!ro);
  } else {
    mnuGoto->SetEnabled(false);
    mnuStriph->SetEnabled(false);
  }
  mnuDateTime->SetEnabled(!ro);
  // These copy states set above, so they must come after them.
  mnuReplace->SetEnabled(btnReplace->Enabled());
  mnpReplace->SetEnabled(btnReplace->Enabled());
  mnpDel->SetEnabled(mnuDel->Enabled());
  btnDel->SetEnabled(mnuDel->Enabled());
  mnpStriph->SetEnabled(mnuStriph->Enabled());
  mnpClear->SetEnabled(mnuClear->Enabled());
}

}  // namespace ql
