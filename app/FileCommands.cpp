/** @file FileCommands.cpp  Move/Rename, Delete File and the program's launchers. */
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FileMove.h"
#include "Launchers.h"
#include "MainMenus.h"
#include "platform/base/FileUtils.h"
#include "platform/base/Guards.h"
#include "platform/qt/Shell.h"

namespace ql {

namespace {

// Puts the mouse pointer at the middle of the screen before a question or warning box.
void PointerToCentre() { Screen::SetCursorPos(Screen::Width() / 2, Screen::Height() / 2); }

// The Desktop place uses the shell's desktop folder, and every other place uses DataHome plus
// "/applications". An empty DataHome gives an empty result, which callers treat as "no folder".
std::string LauncherFolder(TLauncherPlace Place) {
  if (Place == TLauncherPlace::Desktop) return Shell().DesktopFolder();
  std::string data = Shell().DataHome();
  return data.empty() ? data : data + "/applications";
}

// Ties each launcher place to the hint shown when its shortcut is absent (CreateHint) or present
// (RemoveHint).
struct TLauncherItem {
  TLauncherPlace Place;
  const char* CreateHint;
  const char* RemoveHint;
};

constexpr TLauncherItem kLaunchers[] = {
    {TLauncherPlace::SendTo, "Create Windows Explorer 'Send To' shortcut",
     "Remove previously created 'Send To' shortcut"},
    {TLauncherPlace::Desktop, "Create shortcut on the 'Desktop'",
     "Remove previously created 'Desktop' shortcut"},
    {TLauncherPlace::StartMenu, "Create shortcut over on the 'Start' menu",
     "Remove previously created 'Start' menu shortcut"},
};

// Any place other than Desktop and StartMenu maps to the Send To item.
TMenuItem* LauncherItem(const TForm1& F, TLauncherPlace Place) {
  switch (Place) {
    case TLauncherPlace::Desktop:
      return F.mnuDesktopS;
    case TLauncherPlace::StartMenu:
      return F.mnuStartS;
    default:
      return F.mnuSend2S;
  }
}

}  // namespace

// Inserts the Shortcut submenu just after mnuNbin in Options. Its three items share one handler,
// Shortcuts, which tells them apart by pointer. Several menu items and toolbar buttons are given
// the same handler.
void TForm1::BuildFileTools() {
  mnuShortcut = new TMenuItem("mnuShortcut", "Shortcu&t on...");
  mnuShortcut->SetHint("Shortcut on...|Create/remove the application's shortcut on...");
  Options1->Insert(Options1->IndexOf(mnuNbin) + 1, mnuShortcut);
  mnuDesktopS = AddItem(mnuShortcut, "mnuDesktopS", "&Desktop");
  mnuStartS = AddItem(mnuShortcut, "mnuStartS", "&Start Menu");
  mnuSend2S = AddItem(mnuShortcut, "mnuSend2S", "Send &To Folder");
  for (TMenuItem* m : {mnuDesktopS, mnuStartS, mnuSend2S})
    m->OnClick = On<&TForm1::Shortcuts>(this);
  Options1->OnPopup = On<&TForm1::Options1Click>(this);
  mnuMVF->OnClick = On<&TForm1::mnuMVFClick>(this);
  mnuDelf->OnClick = btnDelf->OnClick = On<&TForm1::mnuDelfClick>(this);
  mnuPage->OnClick = btnPage->OnClick = On<&TForm1::mnuPageClick>(this);
  mnuStriph->OnClick = mnpStriph->OnClick = On<&TForm1::mnuStriphClick>(this);
  mnuBrowser->OnClick = On<&TForm1::mnuBrowserClick>(this);
}

// Move (Rename)

void TForm1::mnuMVFClick(TObject*) {
  DeletePreviewFile();
  bool discard = false;
  // The save question is asked only for a modified text file or an RTF file. Otherwise discard
  // stays false and nothing is reloaded.
  if (se1->Modified() && (!IsBinaryFile(CurrentFileName) || IsRtfFile(CurrentFileName))) {
    PointerToCentre();
    if (MessageBox("Save changes bofore moving/renaming?", "Move To (Rename As) - Quillet",
                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
      mnuSaveClick(this);
      // A save that failed keeps the edits only in the editor: moving on would lose them.
      if (se1->Modified()) return;
    } else {
      // Answering No drops the edits: after the move the editor reloads what is on disk.
      discard = true;
    }
  }
  // An untitled document, or one whose file is gone, is not moved. The highlighter and the Reload
  // command are still refreshed.
  if (CurrentFileName != Untitled && FileExists(CurrentFileName)) MoveDocumentFile();
  if (discard) {
    se1->BeginUpdate();
    // The update is ended and the editor repainted even if the reload throws.
    TScopeExit endUpdate([this] {
      se1->EndUpdate();
      se1->Invalidate();
    });
    mnuReloadClick(this);
  }
  SelectHighlighterForFile(CurrentFileName);
  UpdateReloadCommand();
}

void TForm1::MoveDocumentFile() {
  SaveDialog1.Title = "Move To (Rename As)";
  SaveDialog1.Filter = kSaveFilter;
  SaveDialog1.InitialDir = ExtractFileDir(CurrentFileName);
  // The file's whole name, and the name typed is the name it gets: a rename never adds or
  // changes an extension the user did not type.
  SaveDialog1.FileName = CurrentFileName;
  int idx = FilterIndexForExt(LowerCase(ExtractFileExt(CurrentFileName)));
  SaveDialog1.FilterIndex = idx ? idx : 13;
  // Extension adding is turned off only for this one run of the dialog, and turned back on before
  // any return, so other uses of SaveDialog1 are unchanged.
  SaveDialog1.AddExtension = false;
  const bool chosen = SaveDialog1.Execute();
  SaveDialog1.AddExtension = true;
  if (!chosen) return;
  const std::string from = CurrentFileName, to = SaveDialog1.FileName;
  std::string error;
  // The dialog has had the user confirm replacing an existing file.
  TMoveResult result = MoveFileReplacing(from, to, error);
  // A failed move leaves both files as they were, so the document keeps its old name.
  if (result == TMoveResult::Failed) {
    MessageBox(
        "Move( Rename ) Operation Failed !\n\nResult - File Not Moved or Renamed !\n\n" + error,
        "Quillet - Move(Rename) File", MB_OK | MB_ICONSTOP);
    return;
  }
  // A full move and a copy that kept its original both reach this point. In each case the document
  // takes the new name, and the recent list swaps the old name for the new one.
  SetDocumentName(to);
  se1->SetModified(false);
  btnSave->SetEnabled(false);
  RemoveRecentAt(FindRecentFile(from));
  AddRecentFile(to);
  MRUSeparator->SetVisible(false);
  N32->SetVisible(false);
  SetOpenDialogFrom(to);
  // In this case the rename was really a copy: the user is warned that the old file still exists,
  // with the reason in error.
  if (result == TMoveResult::CopiedOriginalKept)
    MessageBox(Format("The file was copied to \"%s\", but \"%s\" could not be removed.\n\n%s",
                      to.c_str(), from.c_str(), error.c_str()),
               "Quillet - Move(Rename) File", MB_OK | MB_ICONWARNING);
}

// Delete File

void TForm1::mnuDelfClick(TObject*) {
  DeletePreviewFile();
  const std::string name = CurrentFileName;
  if (name != Untitled && FileExists(name)) {
    PointerToCentre();
    // With mnuNbin checked, the file is unlinked for good and the question defaults to No.
    // Otherwise the file goes to the shell's trash.
    const bool forGood = mnuNbin->Checked();
    const char* caption = "Quillet - Delete File";
    int answer =
        forGood
            ? MessageBox(Format("Delete \"%s\" for good? It cannot be brought back.", name.c_str()),
                         caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
            : MessageBox(Format("Move \"%s\" to the trash?", name.c_str()), caption,
                         MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
      std::string error;
      bool done = forGood ? ::unlink(name.c_str()) == 0 : Shell().MoveToTrash(name, error);
      // unlink reports through errno, while MoveToTrash fills error itself, so errno is read only
      // for a permanent delete.
      if (!done && forGood) error = strerror(errno);
      if (!done)
        MessageBox(Format("Unable to delete \"%s\"!\n\n%s", name.c_str(), error.c_str()), caption,
                   MB_OK | MB_ICONSTOP);
    }
  }
  // This tests whether the file is gone, not whether this command removed it. A file deleted
  // elsewhere also resets the document, and a refused or failed delete leaves the document as it
  // was.
  if (!FileExists(name)) {
    ResetDocument();
    UpdateCaretPanel();
    se1->ClearUndo();
    se1->SetModified(false);
    SetUndoItemsEnabled(false);
    for (TMenuItem* m : {mnuRedo, mnpRedo}) m->SetEnabled(false);
    btnRedo->SetEnabled(false);
    RemoveRecentAt(FindRecentFile(name));
    MRUSeparator->SetVisible(false);
    N32->SetVisible(false);
  }
  UpdateReloadCommand();
}

// Launchers

void TForm1::Options1Click(TObject*) {
  const std::string program = Application().ExeName();
  for (const TLauncherItem& l : kLaunchers) {
    std::string folder = LauncherFolder(l.Place);
    bool there = !folder.empty() && LauncherRuns(folder + "/" + LauncherFileName(l.Place), program);
    TMenuItem* m = LauncherItem(*this, l.Place);
    m->SetChecked(there);
    m->SetHint(there ? l.RemoveHint : l.CreateHint);
  }
}

void TForm1::Shortcuts(TObject* Sender) {
  auto* m = static_cast<TMenuItem*>(Sender);
  // The check is flipped first, so it now states what the user wants: checked creates the
  // shortcut, unchecked removes it. A failure to create or a missing folder turns the check back
  // off.
  m->SetChecked(!m->Checked());
  TLauncherPlace place = m == mnuDesktopS ? TLauncherPlace::Desktop
                         : m == mnuStartS ? TLauncherPlace::StartMenu
                                          : TLauncherPlace::SendTo;
  const std::string folder = LauncherFolder(place);
  if (folder.empty()) {
    m->SetChecked(false);
    MessageBox("The folder for this shortcut cannot be found.", "ShortCut - Quillet",
               MB_OK | MB_ICONSTOP);
    return;
  }
  const std::string path = folder + "/" + LauncherFileName(place);
  if (m->Checked()) {
    try {
      WriteLauncher(path, place, Application().ExeName(), Shell().DataHome());
    } catch (const std::exception& e) {
      m->SetChecked(false);
      MessageBox(Format("The shortcut could not be created.\n\n%s", e.what()),
                 "Create ShortCut - Quillet", MB_OK | MB_ICONSTOP);
    }
  } else if (FileExists(path)) {
    if (::unlink(path.c_str()) != 0)
      MessageBox(Format("The shortcut could not be removed.\n\n%s", strerror(errno)),
                 "Remove ShortCut - Quillet", MB_OK | MB_ICONSTOP);
  } else {
    MessageBox("Corresponding Shortcut not found.\nThere's nothing to do!",
               "Remove ShortCut - Quillet", MB_OK);
  }
}

}  // namespace ql
