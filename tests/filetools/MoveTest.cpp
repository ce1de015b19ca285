/** @file MoveTest.cpp  Move/Rename: on one file system, across file systems, onto a file the
 * user agreed to replace, and every way it can fail, which must leave both files as they were. */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ToolsFixture.h"
#include "app/FileMove.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ModeOf;
using test::ReadAll;
using test::TempFolder;
using test::ToolsTest;
using test::WriteAll;

/// Files in a folder other than the given ones: temporary files left behind.
std::vector<std::string> Leftovers(const fs::path& Dir, std::vector<std::string> Known) {
  // Names are compared by plain file name; the order follows the directory iteration.
  std::vector<std::string> extra;
  for (const auto& e : fs::directory_iterator(Dir)) {
    std::string name = e.path().filename().string();
    if (std::find(Known.begin(), Known.end(), name) == Known.end()) extra.push_back(name);
  }
  return extra;
}

TEST_F(ToolsTest, MoveRenamesTheDocumentAndItsRecentEntry) {
  const std::string from = Doc("old.txt", "text\r\n");
  const std::string to = (dir / "docs/new.txt").string();
  Open(from);
  // Opening the file put it at the head of the recent-files list.
  ASSERT_EQ(form->RecentFiles[0], from);
  dialogs.Then(IDOK, to);
  form->mnuMVFClick(nullptr);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  const TDialogRequest& asked = dialogs.Shown()[0];
  EXPECT_EQ(asked.Caption, "Move To (Rename As)");
  EXPECT_EQ(asked.Value, from);  // the whole name
  // The file type proposed by the dialog is the first one.
  EXPECT_EQ(asked.FilterIndex, 1);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(ReadAll(to), "text\r\n");
  EXPECT_EQ(form->CurrentFileName, to);
  EXPECT_EQ(form->RecentFiles[0], to);
  EXPECT_EQ(form->FindRecentFile(from), -1);
  // The document is unmodified after the move, so Save stays disabled.
  EXPECT_FALSE(form->btnSave->Enabled());
}

TEST_F(ToolsTest, MoveGivesTheFileExactlyTheNameTyped) {
  // The name answered and the file type chosen (0: the one proposed): never an extension the
  // user did not type. Answering the proposal is pressing Enter.
  struct Row {
    std::string From, Typed;
    int Filter;
  };
  // The rows keep a typed extension, type none under the proposed type or under type 1, and give a
  // name with no extension under type 13. Each must produce exactly the typed name.
  for (const Row& r : {Row{"mv3.c", "mv3.c", 0}, Row{"mv4.c", "mv4", 0}, Row{"mv5.c", "mv5", 1},
                       Row{"mv6.txt", "Makefile", 13}}) {
    SCOPED_TRACE(r.Typed);
    const std::string from = Doc(r.From, "x\n");
    const std::string to = (dir / "docs" / r.Typed).string();
    Open(from);
    dialogs.Then(IDOK, to, r.Filter);
    form->mnuMVFClick(nullptr);
    EXPECT_EQ(form->CurrentFileName, to);
    EXPECT_EQ(ReadAll(to), "x\n");
    // The moved file must be the only one in the folder: no copy with an added extension and no
    // temporary file.
    EXPECT_EQ(Leftovers(dir / "docs", {r.Typed}), std::vector<std::string>{});
    // The file is removed so the next row starts without a target.
    fs::remove(to);
  }
}

// The dialog's answer stands for the agreement to replace, so the move overwrites the existing
// b.txt without another question.
TEST_F(ToolsTest, MoveReplacesATargetTheDialogConfirmed) {
  const std::string from = Doc("a.txt", "mine");
  const std::string to = Doc("b.txt", "old target");
  Open(from);
  dialogs.Then(IDOK, to);
  form->mnuMVFClick(nullptr);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(ReadAll(to), "mine");
  EXPECT_EQ(Leftovers(dir / "docs", {"b.txt"}), std::vector<std::string>{});
}

TEST_F(ToolsTest, MoveAcrossFileSystems) {
  struct stat here, shm;
  // If the test folder and /dev/shm share an st_dev, rename would not cross file systems, so the
  // test is skipped.
  if (::stat(dir.c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
    GTEST_SKIP() << "/dev/shm is not another file system here (the seam tests cover the copy)";
  // The process id keeps this folder apart from other runs.
  const fs::path other = fs::path("/dev/shm") / ("quillet-move-" + std::to_string(::getpid()));
  fs::create_directories(other);
  const std::string from = Doc("script.pl", "print 1;\n");
  ::chmod(from.c_str(), 0751);
  const std::string to = (other / "moved.pl").string();
  // An existing target on the other file system is replaced.
  WriteAll(to, "replaced");
  Open(from);
  dialogs.Then(IDOK, to);
  form->mnuMVFClick(nullptr);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(ReadAll(to), "print 1;\n");
  EXPECT_EQ(ModeOf(to), 0751u);
  EXPECT_EQ(Leftovers(other, {"moved.pl"}), std::vector<std::string>{});
  EXPECT_EQ(form->CurrentFileName, to);
  fs::remove_all(other);
}

TEST_F(ToolsTest, FailedMoveNamesTheReasonAndChangesNothing) {
  const std::string from = Doc("a.txt", "mine");
  Open(from);
  // The first answer gives a path in a folder that does not exist; the second OK dismisses the
  // error message.
  dialogs.Then(IDOK, (dir / "no such folder/b.txt").string()).Then(IDOK);
  form->mnuMVFClick(nullptr);
  ASSERT_EQ(dialogs.Log().size(), 2u);
  // The reason is the system's text for the failing call, here a missing folder.
  EXPECT_EQ(dialogs.Log()[1],
            "Quillet - Move(Rename) File | Move( Rename ) Operation Failed !\n\nResult - File Not "
            "Moved or Renamed !\n\nNo such file or directory | 16");
  EXPECT_EQ(ReadAll(from), "mine");
  EXPECT_EQ(form->CurrentFileName, from);
}

TEST_F(ToolsTest, MoveOfAModifiedFileAnsweredNoReloadsFromTheNewPlace) {
  const std::string from = Doc("a.txt", "on disk\r\n");
  const std::string to = (dir / "docs/b.txt").string();
  Open(from);
  Ed().SetText("unsaved edit\r\n");
  Ed().SetModified(true);
  // No to saving, then OK with the new path: the unsaved text is dropped and the buffer is
  // reloaded from the file's new place.
  dialogs.Then(IDNO).Then(IDOK, to);
  form->mnuMVFClick(nullptr);
  EXPECT_EQ(dialogs.Log()[0],
            "Move To (Rename As) - Quillet | Save changes bofore moving/renaming? | 36");
  EXPECT_EQ(ReadAll(to), "on disk\r\n");
  EXPECT_EQ(Ed().GetText(), "on disk\r\n");
  EXPECT_EQ(form->CurrentFileName, to);
}

TEST_F(ToolsTest, MoveOfAModifiedFileAnsweredYesKeepsTheEdits) {
  const std::string from = Doc("a.txt", "on disk\r\n");
  const std::string to = (dir / "docs/b.txt").string();
  Open(from);
  Ed().SetText("saved edit\r\n");
  Ed().SetModified(true);
  // Yes saves first, so the moved file holds the edit.
  dialogs.Then(IDYES).Then(IDOK, to);
  form->mnuMVFClick(nullptr);
  EXPECT_EQ(ReadAll(to), "saved edit\r\n");
  EXPECT_EQ(Ed().GetText(), "saved edit\r\n");
  EXPECT_FALSE(fs::exists(from));
}

// Reports zero free bytes, so the save before the move fails its space check.
int64_t NoSpace(const std::string&) { return 0; }

TEST_F(ToolsTest, MoveStopsWhenTheSaveBeforeItFails) {
  const std::string from = Doc("a.txt", "x\r\n");
  Open(from);
  Ed().SetText("a much longer text than the file holds\r\n");
  Ed().SetModified(true);
  // DiskFree is a static hook that is put back right after the command.
  auto saved = TForm1::DiskFree;
  TForm1::DiskFree = &NoSpace;
  dialogs.Then(IDYES).Then(IDOK);  // save first; then the "not enough space" message
  form->mnuMVFClick(nullptr);
  TForm1::DiskFree = saved;
  ASSERT_EQ(dialogs.Shown().size(), 2u);  // no move dialog
  EXPECT_EQ(ReadAll(from), "x\r\n");
  EXPECT_EQ(Ed().GetText(), "a much longer text than the file holds\r\n");
  EXPECT_TRUE(Ed().Modified());
}

/// Real system calls, but the ones named fail: Rename with EXDEV first (as between file
/// systems), then Fail* with the given error.
class FailingSystem : public TMoveSystem {
 public:
  // Renames counts calls. With CrossDevice set, only the first call fails with EXDEV, which sends
  // MoveFileReplacing to its copy path; later calls fail with FailRename if it is set.
  int Rename(const char* From, const char* To) override {
    // The comma operator sets errno and returns -1, the way a failing system call reports.
    if (Renames++ == 0 && CrossDevice) return errno = EXDEV, -1;
    if (FailRename) return errno = FailRename, -1;
    return TMoveSystem::Rename(From, To);
  }
  ssize_t Write(int Fd, const void* Data, size_t Size) override {
    if (FailWrite) return errno = FailWrite, -1;
    return TMoveSystem::Write(Fd, Data, Size);
  }
  int Fsync(int Fd) override {
    if (FailFsync) return errno = FailFsync, -1;
    return TMoveSystem::Fsync(Fd);
  }
  int Unlink(const char* Path) override {
    // Paths containing "/." are unlinked normally; every other path fails with FailUnlink.
    if (FailUnlink && std::string(Path).find("/.") == std::string::npos)
      return errno = FailUnlink, -1;
    return TMoveSystem::Unlink(Path);
  }
  // CrossDevice defaults to true, so a FailingSystem left as constructed always starts with a
  // cross-device rename.
  bool CrossDevice = true;
  int FailRename = 0, FailWrite = 0, FailFsync = 0, FailUnlink = 0;
  int Renames = 0;
};

// One failure case: the name shown, whether the first rename crosses devices, the errno injected
// into rename, write or fsync, and the message expected.
struct FailRow {
  const char* Name;
  bool CrossDevice;
  int FailRename, FailWrite, FailFsync;
  const char* Reason;
};

TEST(MoveFile, EveryFailureLeavesBothFilesIntact) {
  TempFolder tmp("quillet-movefail");
  const std::string from = tmp / "from.txt", to = tmp / "to.txt";
  for (const FailRow& r : {
           // The first row fails the plain rename. The other three force the copy path and then
           // fail a write, the fsync, or the rename that follows the copy.
           FailRow{"rename refused", false, EACCES, 0, 0, "Permission denied"},
           FailRow{"disk full while copying", true, 0, ENOSPC, 0, "No space left on device"},
           FailRow{"flush fails", true, 0, 0, EIO, "Input/output error"},
           FailRow{"final rename fails", true, EROFS, 0, 0, "Read-only file system"},
       }) {
    SCOPED_TRACE(r.Name);
    WriteAll(from, std::string(3 << 20, 'f'));  // more than one copy buffer
    WriteAll(to, "target");
    FailingSystem sys;
    sys.CrossDevice = r.CrossDevice;
    sys.FailRename = r.FailRename;
    sys.FailWrite = r.FailWrite;
    sys.FailFsync = r.FailFsync;
    std::string error;
    // A failure must leave the source and the target byte for byte, with no temporary file behind.
    EXPECT_EQ(MoveFileReplacing(from, to, error, sys), TMoveResult::Failed);
    EXPECT_EQ(error, r.Reason);
    EXPECT_EQ(ReadAll(from), std::string(3 << 20, 'f'));
    EXPECT_EQ(ReadAll(to), "target");
    EXPECT_EQ(Leftovers(tmp.Path(), {"from.txt", "to.txt"}), std::vector<std::string>{});
  }
}

TEST(MoveFile, CopyThatCannotRemoveTheOriginalKeepsBoth) {
  TempFolder tmp("quillet-movekeep");
  const std::string from = tmp / "from.txt", to = tmp / "to.txt";
  WriteAll(from, "data");
  FailingSystem sys;
  // Only the unlink of the original fails, after the copy is already in place.
  sys.FailUnlink = EBUSY;
  std::string error;
  // The result is a copy that kept the original, with the unlink's error as the reason.
  EXPECT_EQ(MoveFileReplacing(from, to, error, sys), TMoveResult::CopiedOriginalKept);
  EXPECT_EQ(error, "Device or resource busy");
  EXPECT_EQ(ReadAll(from), "data");
  EXPECT_EQ(ReadAll(to), "data");
}

TEST(MoveFile, CopyOntoAnotherNameOfTheSameFileRemovesNothing) {
  // Two names of one file that rename(2) calls different file systems (as a bind mount).
  TempFolder tmp("quillet-movesame");
  const std::string from = tmp / "from.txt", to = tmp / "to.txt";
  WriteAll(from, "only copy");
  // A hard link gives one file two names. With the cross-device rename forced, Moved is reported
  // yet from still reads the data, so the shared file was not unlinked.
  fs::create_hard_link(from, to);
  FailingSystem sys;
  std::string error;
  EXPECT_EQ(MoveFileReplacing(from, to, error, sys), TMoveResult::Moved);
  EXPECT_EQ(ReadAll(to), "only copy");
  EXPECT_EQ(ReadAll(from), "only copy");
}

}  // namespace
}  // namespace ql
