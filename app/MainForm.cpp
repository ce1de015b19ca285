/** @file MainForm.cpp  The main window's construction, first showing and closing. */
#include <unistd.h>

#include <cstdlib>

#include "Main.h"
#include "MainMenus.h"
#include "dialogs/Splash.h"
#include "platform/base/FileUtils.h"
#include "platform/base/IniFiles.h"
#include "platform/base/KeyConst.h"
#include "platform/base/ProgramFiles.h"
#include "platform/base/UserFolders.h"
#include "platform/qt/Shell.h"

namespace ql {

TForm1* Form1 = nullptr;

// Form1 points at this window while it lives; the destructor clears it only when it still points
// here, so a window destroyed later cannot clear a newer one.
TForm1::TForm1() {
  Form1 = this;
  InstallMainImages();
  // The editor is created before anything is attached to it. Each bar and menu is filled by its
  // Build call before SetClientControl, SetPopupMenu, SetToolBar and SetStatusBar attach it.
  se1 = std::make_unique<TQuillEdit>();
  BuildMenus();
  BuildPopupMenu();
  BuildToolBar();
  BuildStatusBar();
  BuildFileTools();
  SetClientControl(se1.get());
  se1->SetPopupMenu(&PopupMenu1);
  SetToolBar(&ToolBar1);
  SetStatusBar(&StatusBar1);
  SetBounds(80, 60, 900, 640);

  // The editor's design-time settings.
  TFont f = se1->Font();
  // At 96 pixels per inch, 13 pixels is about 10 points (10 × 96 / 72 ≈ 13.3), the size the Apply
  // Default hint names.
  f.Name = "Courier New";
  f.SetHeight(-13);
  se1->SetFont(f);
  se1->SetOptions({eoAutoIndent, eoDragDropEditing, eoDropFiles, eoShowScrollHint, eoSmartTabs,
                   eoTrimTrailingSpaces});
  se1->SetTabWidth(4);
  se1->SetWantTabs(true);
  // Each binding takes its delegate type from the event field with decltype, so a handler whose
  // signature differs from the event fails to compile.
  se1->OnDropFiles = decltype(se1->OnDropFiles)::Bind<&TForm1::se1DropFiles>(this);
  se1->OnStatusChange = decltype(se1->OnStatusChange)::Bind<&TForm1::se1StatusChange>(this);
  se1->OnChange = TNotifyEvent::Bind<&TForm1::se1Change>(this);
  se1->OnKeyDown = decltype(se1->OnKeyDown)::Bind<&TForm1::se1KeyDown>(this);
  se1->OnKeyUp = decltype(se1->OnKeyUp)::Bind<&TForm1::se1KeyUp>(this);
  BindSearchCommands();

  // With KeyPreview on, the form's FormKeyDown sees keys before the focused editor does.
  KeyPreview = true;
  OnShow = On<&TForm1::FormShow>(this);
  OnClose = decltype(OnClose)::Bind<&TForm1::FormClose>(this);
  OnKeyDown = decltype(OnKeyDown)::Bind<&TForm1::FormKeyDown>(this);

  SaveDialog1.OverwritePrompt = true;
  SaveDialog1.HideReadOnly = true;
  SaveDialog1.EnableSizing = true;
  // Save dialog names typed without an extension get "txt" appended.
  SaveDialog1.DefaultExt = "txt";
  SetDocumentName(Untitled);
}

// When this is not empty, SettingsFileName returns it as it is and never looks at the program's
// folder.
std::string TForm1::SettingsFileOverride;

// The base name comes from the executable: "/opt/q/Quillet.EXE" gives "quillet.exe", then
// "quillet", then "quillet.ini". Only the last dot is cut, so "a.b.exe" gives "a.b". A name that
// is only an extension, such as ".exe", ends empty and falls back to "quillet". Problem is handed
// on to SettingsFilePlace unchanged.
std::string TForm1::SettingsFileName(std::string* Problem) {
  if (!SettingsFileOverride.empty()) return SettingsFileOverride;
  std::string exe = Application().ExeName();
  std::string name = LowerCase(ExtractFileName(exe));
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  if (name.empty()) name = "quillet";
  // Another user who may write the program's folder could plant the file there, as a link
  // to a file of ours or as a file that reads our recent files: then the user's own folder.
  return SettingsFilePlace(ExtractFileDir(exe), name + ".ini", Problem);
}

TForm1::~TForm1() {
  // The editor only refers to its highlighter; it lets go before the highlighters die.
  se1->SetHighlighter(nullptr);
  if (Form1 == this) Form1 = nullptr;
}

// First showing

void TForm1::FormShow(TObject*) {
  // FormShow first puts every command into its empty-document state, then reads the settings, then
  // applies the checked options, and only then opens a file.
  bool canPaste = se1->CanPaste();
  btnPaste->SetEnabled(canPaste);
  mnuPaste->SetEnabled(canPaste);
  mnpPaste->SetEnabled(canPaste);
  // Panel 2 holds the caret's line:column, and BuildStatusBar sizes it for much longer text.
  StatusBar1.SetPanelText(2, "1:1");
  mnuStriph->SetEnabled(false);
  mnpStriph->SetEnabled(false);
  mnuSynNone->SetChecked(true);
  for (TMenuItem* m : {mnuCopy, mnuCut, mnuDel, mnpCopy, mnpCut, mnpDel}) m->SetEnabled(false);
  for (TToolButton* b : {btnCopy, btnCut, btnDel}) b->SetEnabled(false);
  se1->Gutter().SetShowLineNumbers(false);
  se1->Gutter().SetVisible(false);
  mnuReload->SetCaption("&Quick Open");
  // The popup's Quick Open item copies the main item's caption, so the two always read alike.
  mnpReload->SetCaption(mnuReload->Caption());
  for (TMenuItem* m : {mnuGoto, mnuUndo, mnuRedo, mnpUndo, mnpRedo, mnuFind, mnuReplace})
    m->SetEnabled(false);
  for (TToolButton* b : {btnUndo, btnRedo, btnFind, btnReplace}) b->SetEnabled(false);
  UpdateInsertPanel();

  // Everything below reads check marks that the settings may have changed, so ReadSettings must
  // run first. The recent list is then padded with empty names to the 20 MRU items that BuildMenus
  // creates.
  ReadSettings();
  while (RecentFiles.Count() < 20) RecentFiles.Add("");

  // Image 21 marks deletion that skips the recycle bin, 20 the ordinary one; 20 is also the index
  // BuildToolBar gives this button.
  btnDelf->SetImageIndex(mnuNbin->Checked() ? 21 : 20);
  btnDelf->SetEnabled(false);
  mnuDelf->SetEnabled(false);
  UpdateFontPanel();
  ToolBar1.SetVisible(mnuToolbar->Checked());
  StatusBar1.SetVisible(mnuStatusBar->Checked());
  se1->Gutter().SetVisible(mnuLineNumbers->Checked());
  se1->Gutter().SetShowLineNumbers(mnuLineNumbers->Checked());
  TQuillEditorOptions opts = se1->Options();
  se1->SetOptions(mnuAutoindent->Checked() ? opts + eoAutoIndent : opts - eoAutoIndent);
  // This calls the handler BuildMenus binds to the Line Spacing submenu's OnPopup, outside any
  // popup; the Custom item is unchecked after it.
  mnuLineSpacingClick(nullptr);
  mnuCustom->SetChecked(false);
  StatusBar1.SetPanelText(6, Format("%d", se1->ExtraLineSpacing()));

  std::pair<TToolButton*, TMenuItem*> hints[] = {
      {btnNew, mnuNew},         {btnPage, mnuPage},       {btnOpen, mnuOpen},
      {btnSave, mnuSave},       {btnColSel, mnuColSel},   {btnSelectAll, mnuSelectAll},
      {btnCopy, mnuCopy},       {btnPaste, mnuPaste},     {btnCut, mnuCut},
      {btnDel, mnuDel},         {btnUndo, mnuUndo},       {btnRedo, mnuRedo},
      {btnFind, mnuFind},       {btnReplace, mnuReplace}, {btnFagain, mnuFagain},
      {btnFagain2, mnuFagain2}, {btnReverse, mnuReverse}, {btnDelf, mnuDelf},
      {btnExit, mnuExit}};
  // Each button takes the hint of the menu item that does the same thing, so the hint text is
  // written only in BuildMenus.
  for (auto& [b, m] : hints) b->SetHint(m->Hint());
  btnColor->SetHint("Back Color|Select a color for the background");
  mnpReload->SetHint("Open the most recently accessed file");
  std::pair<TMenuItem*, TMenuItem*> popupHints[] = {{mnpUndo, mnuUndo},
                                                    {mnpRedo, mnuRedo},
                                                    {mnpCut, mnuCut},
                                                    {mnpCopy, mnuCopy},
                                                    {mnpPaste, mnuPaste},
                                                    {mnpSelectAll, mnuSelectAll},
                                                    {mnpDel, mnuDel},
                                                    {mnpClear, mnuClear},
                                                    {mnpStriph, mnuStriph},
                                                    {mnpReplace, mnuReplace},
                                                    {mnpExit, mnuExit},
                                                    {mnpCopyAll, mnuCopyAll},
                                                    {mnpCopyPathName, mnuCopyPathName}};
  for (auto& [p, m] : popupHints) p->SetHint(m->Hint());
  for (TMenuItem* m : {mnuFagain, mnuFagain2}) m->SetEnabled(false);
  for (TToolButton* b : {btnFagain, btnFagain2}) b->SetEnabled(false);

  // FNamings is remembered here so the check below can tell whether either open call gave the
  // document a name.
  int namings = FNamings;
  // A file named on the command line wins over the Start With MRU File option.
  if (!CommandLine.empty()) {
    OpenCommandLineFile();
  } else if (mnuStart->Checked() && CurrentFileName != Untitled) {
    OpenLastFile();
  }
  // A last file that was not opened stays for F4 and for the settings, not as the document:
  // Save must never write an empty document over it.
  if (FNamings == namings && CurrentFileName != Untitled) {
    FPendingLastFile = CurrentFileName;
    CurrentFileName = Untitled;
  }

  // Beyond EOL and Beyond EOF are applied after any file is opened, each added or removed to match
  // its check mark.
  TQuillEditorOptions o = se1->Options();
  o = mnuCaret->Checked() ? o + eoScrollPastEol : o - eoScrollPastEol;
  o = mnuCaret1->Checked() ? o + eoScrollPastEof : o - eoScrollPastEof;
  se1->SetOptions(o);
  Application().DefaultHint = "[F2] or [Shift + F2] to toggle syntax highlighters";
  // From here on, every hint the application shows goes to status panel 1.
  Application().OnHint = On<&TForm1::ApplicationHint>(this);
  UpdateReloadCommand();
  UpdateCommandStates();
  se1->SetFocus();
}

// When QuerySaveChanges throws EAbort, the window stays open and the settings are not written.
// When writing the settings fails, the user is told, but the window still closes.
void TForm1::FormClose(TObject*, TCloseAction& Action) {
  try {
    QuerySaveChanges();
  } catch (const EAbort&) {
    Action = TCloseAction::caNone;
    return;
  }
  try {
    WriteSettings();
  } catch (const std::exception& e) {
    MessageBox(Format("The settings could not be saved:\n\n%s", e.what()), "Quillet - Settings",
               MB_OK | MB_ICONEXCLAMATION);
  }
}

// The leading space matches the text BuildStatusBar first puts in panel 1.
void TForm1::ApplicationHint(TObject*) { StatusBar1.SetPanelText(1, " " + Application().Hint()); }

// Column selection always adds half-page scrolling and scrolling past the line end. Outside it,
// both are removed only when Beyond EOL is unchecked. The check mark is then set from the option
// the editor actually holds.
void TForm1::se1StatusChange(TObject*, TQuillStatusChanges) {
  TQuillEditorOptions o = se1->Options();
  if (se1->SelectionMode() == smColumn)
    o += TQuillEditorOptions{eoHalfPageScroll, eoScrollPastEol};
  else if (!mnuCaret->Checked())
    o -= TQuillEditorOptions{eoHalfPageScroll, eoScrollPastEol};
  se1->SetOptionsDirect(o);
  mnuCaret->SetChecked(se1->Options().Contains(eoScrollPastEol));
  UpdateCaretPanel();
  UpdateCommandStates();
}

void TForm1::se1KeyDown(TObject*, uint16_t& Key, TShiftState) {
  // Only Insert sets the flag; key-up then refreshes the insert panel once the editor has handled
  // the key.
  if (Key == VK_INSERT) InsertKeySeen = true;
}

void TForm1::se1KeyUp(TObject*, uint16_t&, TShiftState) {
  if (InsertKeySeen) UpdateInsertPanel();
}

void TForm1::mnuExitClick(TObject*) { Close(); }

void TForm1::mnuAboutClick(TObject*) {
  // The mouse cursor is moved to the middle of the screen before the modal About window opens.
  Screen::SetCursorPos(Screen::Width() / 2, Screen::Height() / 2);
  TfrmSplash about(false);
  about.ShowModal();
}

// When this is not empty, ManualPath returns it and ignores the installed manual.
std::string TForm1::ManualOverride;

namespace {

/// The manual beside the program in its build folder, else the installed one.
std::string ManualPath() {
  return !TForm1::ManualOverride.empty() ? TForm1::ManualOverride
                                         : ManualFile(ExtractFileDir(Application().ExeName()));
}

/// Opens the manual at Fragment ("" for its top); when no browser takes it, says where it is.
void OpenManual(const std::string& Fragment) {
  std::string manual = ManualPath();
  // A missing manual is reported with the path that was tried, and no browser is started.
  if (!FileExists(manual)) {
    ShowMessage(Format("The user manual is not installed: there is no \"%s\".", manual.c_str()));
    return;
  }
  // An empty Fragment opens the manual's top; any other opens it at that fragment. A true result
  // means a program took the file.
  if (Fragment.empty() ? Shell().OpenFile(manual) : Shell().OpenFileAt(manual, Fragment)) return;
  ShowMessage(
      Format("No web browser could open the user manual.\n\nOpen this file in a browser:\n%s",
             manual.c_str()));
}

}  // namespace

// "" opens the manual at its top.
void TForm1::mnuTopicsClick(TObject*) { OpenManual(""); }

void TForm1::mnuUsingHelpClick(TObject*) { OpenManual("using-help"); }

}  // namespace ql
