/** @file FileChecks.cpp  Files that are not what they seem: special files refused before they are
 * opened, outside changes noticed before a save writes over them. */
#include <unistd.h>

#include "Main.h"
#include "platform/base/FileState.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SafeFile.h"
#include "platform/qt/FileWatcher.h"
#include "platform/qt/Forms.h"

namespace ql {

namespace {

void CenterPointer() { Screen::SetCursorPos(Screen::Width() / 2, Screen::Height() / 2); }

}  // namespace

bool TForm1::RefuseSpecialFile(const std::string& Name) {
  if (!IsSpecialFile(Name)) return false;
  CenterPointer();
  MessageBox(NotRegularFileText(Name), "Quillet - Open", MB_OK | MB_ICONSTOP);
  return true;
}

size_t TForm1::ReadHead(const std::string& Name, char* Buf, size_t Size) {
  int fd;
  try {
    fd = OpenRegularFile(Name);
  } catch (const EFileStreamError&) {
    return 0;
  }
  size_t got = 0;
  while (got < Size) {
    ssize_t n = ::read(fd, Buf + got, Size - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return got;
}

void TForm1::RememberDiskState(const std::string& Name, const TFileState& State) {
  FDiskStateName = Name;
  FDiskState = State;
  FNoticedState.reset();
  if (!FWatcher) {
    FWatcher = std::make_shared<TFileWatcher>();
    FWatcher->OnChange = [this] { DiskChanged(); };
  }
  FWatcher->Watch(Name);
}

void TForm1::DiskChanged() {
  if (FDiskStateName.empty() || FDiskStateName != CurrentFileName) return;
  TFileState now = FileStateOf(CurrentFileName);
  // Our own save, or a change noticed already.
  if (now == FDiskState || now == FNoticedState) return;
  FNoticedState = now;
  if (!now.Exists && FDiskState.Exists) {
    // The text in the window is now the only copy: closing must ask, and Save writes it back.
    se1->SetModified(true);
    btnSave->SetEnabled(true);
    StatusBar1.SetPanelText(
        1, " The file was deleted by another program; Save writes your text to it again.");
    UpdateReloadCommand();
    return;
  }
  if (!se1->Modified() && now.Exists && !IsSpecialFile(CurrentFileName)) {
    mnuReloadClick(this);  // keeps the caret where it was
    return;
  }
  StatusBar1.SetPanelText(
      1, " The file was changed by another program; Save asks before overwriting it.");
}

bool TForm1::DocumentLostItsFile() const {
  return CurrentFileName != Untitled && FDiskStateName == CurrentFileName && FDiskState.Exists &&
         !FileStateOf(CurrentFileName).Exists;
}

bool TForm1::MayOverwriteFile() {
  try {
    TFileState now = FileStateOf(CurrentFileName);
    // Unchanged, or gone: nothing of another program's is overwritten.
    if (FDiskStateName != CurrentFileName || !FDiskState.Exists || now == FDiskState || !now.Exists)
      return true;
    for (;;) {
      // A link that replaced the file leads elsewhere now: the question names where.
      std::string leadsTo = ResolveSymlinks(CurrentFileName);
      CenterPointer();
      if (MessageBox(Format("The file \"%s\" was changed by another program. Overwrite it with "
                            "your text?",
                            leadsTo.c_str()),
                     "Quillet - Save", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return false;
      // Yes holds for the file the question named: while it was open the path may have been
      // turned into a link to another file, or the file changed again.
      TFileState after = FileStateOf(CurrentFileName);
      if (ResolveSymlinks(CurrentFileName) == leadsTo && after == now) return true;
      now = after;
    }
  } catch (const Exception& e) {
    CenterPointer();
    MessageBox(Format("Unable to save \"%s\"!\n\n%s", CurrentFileName.c_str(), e.Message().c_str()),
               "Quillet - Save", MB_OK | MB_ICONSTOP);
    return false;
  }
}

}  // namespace ql
