/** @file InPlaceSaveTest.cpp  A file that a new file cannot stand in for (read-only folder, hard
 * links, an owner or group the user cannot give) is saved in place and stays the same file; its
 * old contents wait in a backup until the new ones are on disk, and a failure names the backup. */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>

#include "FileTestUtil.h"
#include "editor/QuillEditTextBuffer.h"
#include "platform/base/SafeFile.h"

using ql::TQuillEditStringList;
using qltest::ChildMode;
using qltest::ListDir;
using qltest::ReadFile;
using qltest::TempDir;
using qltest::WriteFile;

namespace {

// Owner and group ids that the setups below pass to chown, for files that are not owned by the
// usual test user or group.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Builds Count lines, each ending in its index and a newline. For example, Lines("x ", 3) gives "x
// 0\nx 1\nx 2\n", so each line is distinct and the size is known.
std::string Lines(const char* Text, int Count) {
  std::string s;
  for (int i = 0; i < Count; ++i) s += Text + std::to_string(i) + "\n";
  return s;
}

// Records a non-fatal failure with errno's text when a setup call does not return 0, so the test
// still runs on and reports later checks.
void Must(int Result) { EXPECT_EQ(Result, 0) << strerror(errno); }

// On failure the failing path is reported and a zero-filled stat is returned, so later comparisons
// fail instead of reading garbage.
struct stat StatOf(const std::string& Name) {
  struct stat st {};
  EXPECT_EQ(stat(Name.c_str(), &st), 0) << Name;
  return st;
}

/// A document folder and a cache folder ($XDG_CACHE_HOME for the test) in a fresh temporary
/// folder; the old file is docs/f.txt.
class InPlaceSave : public ::testing::Test {
 protected:
  // The cache folder is chmodded after mkdir because mkdir's mode is cut by the umask. The old
  // XDG_CACHE_HOME is saved before it is overridden, so TearDown can put it back.
  void SetUp() override {
    mkdir(docs.c_str(), 0755);
    mkdir(cache.c_str(), 0777);
    chmod(cache.c_str(), 0777);  // the unprivileged child makes its folder there
    const char* was = std::getenv("XDG_CACHE_HOME");
    savedCache = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  }
  // Undoes SetUp's override. The variable is set again if it existed before, and removed
  // otherwise, so later tests in the same process see the original environment.
  void TearDown() override {
    if (savedCache)
      setenv("XDG_CACHE_HOME", savedCache->c_str(), 1);
    else
      unsetenv("XDG_CACHE_HOME");
  }
  /// The backups left in the cache folder.
  std::vector<std::string> Backups() const { return ListDir(cache + "/quillet"); }

  // Must be declared before the strings, because members are built in declaration order and dir /
  // "docs" needs dir to exist already.
  TempDir dir;
  const std::string docs = dir / "docs", cache = dir / "cache", file = docs + "/f.txt";
  std::optional<std::string> savedCache;
};

// One way of making f.txt impossible to replace with a new file. needsRoot marks setups that chown
// to root or to another owner and are skipped without root; mode is handed to RunInChild.
struct KeptCase {
  const char* name;
  bool needsRoot;
  ChildMode mode;
  // Prepares docs/ and f.txt (already written); returns a second name of the file, or "".
  std::function<std::string(const std::string& Docs, const std::string& File)> setup;
};

const KeptCase kKeptCases[] = {
    {"ReadOnlyFolder", false, ChildMode::Unprivileged,
     [](const std::string& Docs, const std::string& File) {
       // When run as root, the file is first given to kNobody and kNogroup. The folder then loses
       // all write bits, so no new entry can be created or renamed over f.txt.
       if (geteuid() == 0) Must(chown(File.c_str(), kNobody, kNogroup));
       chmod(Docs.c_str(), 0555);
       return std::string();
     }},
    {"HardLink", false, ChildMode::AsIs,
     [](const std::string& Docs, const std::string& File) {
       // A second directory entry for the same inode. A save that swapped in a new file would
       // leave other-name.txt with the old text, which is why the test reads both names.
       std::string other = Docs + "/other-name.txt";
       Must(link(File.c_str(), other.c_str()));
       return other;
     }},
    {"GroupWritableOwnedByRoot", true, ChildMode::Unprivileged,
     [](const std::string& Docs, const std::string& File) {
       // Owned by root and group-writable, in a folder anyone may write. A new file could be made
       // there, but the test then demands that uid 0 is kept.
       Must(chown(File.c_str(), 0, kNogroup));
       chmod(File.c_str(), 0664);
       chmod(Docs.c_str(), 0777);
       return std::string();
     }},
    {"GroupWritableOwnedByRootInASharedFolder", true, ChildMode::Unprivileged,
     [](const std::string& Docs, const std::string& File) {
       Must(chown(File.c_str(), 0, kNogroup));
       chmod(File.c_str(), 0664);
       // 01777 adds the sticky bit: only an entry's owner (or root) may rename or remove it, so
       // root's f.txt cannot be replaced by another user.
       chmod(Docs.c_str(), 01777);
       return std::string();
     }},
    {"OwnFileOfAnotherGroup", true, ChildMode::Unprivileged,
     [](const std::string& Docs, const std::string& File) {
       // Owner kNobody, group root, mode 0640. The check after the save requires group 0 and this
       // mode to stay as they were.
       Must(chown(File.c_str(), kNobody, 0));
       chmod(File.c_str(), 0640);
       chmod(Docs.c_str(), 0777);
       return std::string();
     }},
};

class InPlaceSaveKeeps : public InPlaceSave, public ::testing::WithParamInterface<KeptCase> {};

// The old file is written and set to 0644 before setup, so setup may change its owner and mode.
// The stat and the folder listing are then taken after setup, as the reference.
TEST_P(InPlaceSaveKeeps, TheSameFileWithItsOwnerGroupModeAndOtherNames) {
  const KeptCase& c = GetParam();
  if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "needs root to set up another user's file";
  // 200 lines of about 48 bytes give roughly 9.6 KB, against 12 bytes of new text. An in-place
  // write that did not truncate would leave old bytes after "new 2\n".
  WriteFile(file, Lines("an old line that is longer than the new ones ", 200));
  chmod(file.c_str(), 0644);
  const std::string other = c.setup(docs, file);
  const struct stat before = StatOf(file);
  const std::vector<std::string> names = ListDir(docs);

  TQuillEditStringList list;
  list.Add("new 1");
  list.Add("new 2");
  // The save runs under the case's ChildMode. An exception comes back as threw and message instead
  // of ending the test.
  auto result = qltest::RunInChild(c.mode, [&] { list.SaveToFile(file); });
  ASSERT_FALSE(result.threw) << result.message;

  EXPECT_EQ(ReadFile(file), "new 1\nnew 2\n");
  if (!other.empty()) {
    EXPECT_EQ(ReadFile(other), "new 1\nnew 2\n");
  }
  const struct stat after = StatOf(file);
  // The same inode and link count show that the bytes went into the existing file and that no
  // renamed new file took its name.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, before.st_nlink);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode, before.st_mode);
  // Compared with the listing taken before the save: any extra entry in docs is a leftover
  // temporary file.
  EXPECT_EQ(ListDir(docs), names) << "a temporary file was left behind";
  EXPECT_TRUE(Backups().empty()) << "the backup was not removed";
}

// Each instance is named after its case, for example Cases/InPlaceSaveKeeps.TheSame…/HardLink.
INSTANTIATE_TEST_SUITE_P(Cases, InPlaceSaveKeeps, ::testing::ValuesIn(kKeptCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(InPlaceSave, ExtendedAttributesAreKept) {
  WriteFile(file, "old\n");
  // An 11-byte value with an embedded NUL, built with an explicit length so the bytes after the
  // NUL are kept.
  const std::string value("kept\0binary", 11);
  // Filesystems without user extended attributes reject setxattr, so the test is skipped there.
  if (setxattr(file.c_str(), "user.test", value.data(), value.size(), 0) != 0)
    GTEST_SKIP() << "no user extended attributes here: " << strerror(errno);
  // A zero-length value. getxattr returning 0 below shows that the attribute still exists rather
  // than being dropped.
  setxattr(file.c_str(), "user.empty", "", 0, 0);
  TQuillEditStringList list;
  list.Add("new");
  list.SaveToFile(file);
  EXPECT_EQ(ReadFile(file), "new\n");
  char buf[64];
  ssize_t n = getxattr(file.c_str(), "user.test", buf, sizeof buf);
  ASSERT_GE(n, 0) << strerror(errno);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), value);
  EXPECT_EQ(getxattr(file.c_str(), "user.empty", buf, sizeof buf), 0);
  // Only f.txt remains: no temporary file was left in docs.
  EXPECT_EQ(ListDir(docs), std::vector<std::string>{"f.txt"});
}

TEST_F(InPlaceSave, AWriteFailingHalfwayPutsTheOldContentsBackAndNamesTheBackup) {
  const std::string old = Lines("old ", 50), other = docs + "/other-name.txt";
  WriteFile(file, old);
  // The hard link forces the save to be done in place.
  Must(link(file.c_str(), other.c_str()));
  const ino_t inode = StatOf(file).st_ino;
  TQuillEditStringList list;
  // 5000 lines of about 46 bytes give roughly 230 KB, enough to take the file past the limit that
  // the FileSizeLimit child runs under.
  for (int i = 0; i < 5000; ++i) list.Add("a new line that takes the file past the limit");
  auto result = qltest::RunInChild(ChildMode::FileSizeLimit, [&] { list.SaveToFile(file); });

  ASSERT_TRUE(result.threw);
  // The message quotes the file and the system's text for EFBIG.
  EXPECT_NE(result.message.find("Cannot write file \"" + file + "\". File too large"),
            std::string::npos)
      << result.message;
  // Exactly one backup is left behind, because the message points the user to it.
  ASSERT_EQ(Backups().size(), 1u);
  const std::string backup = cache + "/quillet/" + Backups()[0];
  EXPECT_NE(result.message.find("put back as it was"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("\"" + backup + "\""), std::string::npos) << result.message;
  EXPECT_EQ(ReadFile(file), old);
  EXPECT_EQ(ReadFile(other), old);
  EXPECT_EQ(StatOf(file).st_ino, inode);
  EXPECT_EQ(ReadFile(backup), old);
  // The kept backup is readable only by its owner (0600), inside a folder of mode 0700.
  EXPECT_EQ(StatOf(backup).st_mode & 07777, 0600u);
  EXPECT_EQ(StatOf(cache + "/quillet").st_mode & 07777, 0700u);
}

TEST_F(InPlaceSave, WhenTheOldContentsCannotBePutBackTheBackupKeepsThem) {
  // Larger than the limit set after the backup is made: neither the new bytes nor the old
  // ones fit back in.
  const std::string old = Lines("an old line ", 8000), other = docs + "/other-name.txt";
  // About 8000 lines of 16 to 18 bytes each is well over 64 KiB. So once the limit is set, the
  // restoring write fails too.
  ASSERT_GT(old.size(), 64u * 1024);
  WriteFile(file, old);
  Must(link(file.c_str(), other.c_str()));
  auto result = qltest::RunInChild(ChildMode::AsIs, [&] {
    // The writer is built before the limit is lowered, so the backup of the old contents is
    // written in full first.
    ql::TSafeFileWriter w(file);
    // With SIGXFSZ ignored, passing RLIMIT_FSIZE makes write fail with EFBIG instead of the signal
    // ending the process.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim {
      64 * 1024, 64 * 1024
    };
    setrlimit(RLIMIT_FSIZE, &lim);
    // 200 KiB of new bytes exceeds the 64 KiB limit, so the write fails partway.
    const std::string fresh(200 * 1024, 'n');
    w.Write(fresh.data(), fresh.size());
    w.Commit();
  });
  ASSERT_TRUE(result.threw);
  ASSERT_EQ(Backups().size(), 1u);
  const std::string backup = cache + "/quillet/" + Backups()[0];
  // The message must send the user to the backup, which is the only full copy of the old text
  // left.
  EXPECT_NE(result.message.find("Its old contents are kept in \"" + backup + "\"."),
            std::string::npos)
      << result.message;
  EXPECT_EQ(ReadFile(backup), old);
}

struct BackupFailCase {
  const char* name;
  ChildMode mode;
  // Returns the path the error message is expected to quote. reason is the system error text
  // expected in the message.
  std::string (*setup)(const std::string& Cache);  // returns what the message names
  const char* reason;
};

const BackupFailCase kBackupFailCases[] = {
    {"CacheFolderCannotBeMade", ChildMode::AsIs,
     [](const std::string& Cache) {
       // Replacing the cache folder with a plain file makes creating cache/quillet fail with
       // ENOTDIR.
       rmdir(Cache.c_str());
       WriteFile(Cache, "a file where the folder should be");
       return Cache + "/quillet";
     },
     "Not a directory"},
    {"BackupCannotBeWrittenWhole", ChildMode::FileSizeLimit,
     [](const std::string& Cache) { return Cache + "/quillet/f.txt."; }, "File too large"},
};

class InPlaceBackupFails : public InPlaceSave,
                           public ::testing::WithParamInterface<BackupFailCase> {};

TEST_P(InPlaceBackupFails, LeavesTheFileAloneAndNamesTheBackup) {
  // The old text is large (about 8000 lines) so that the backup itself passes the size limit in
  // the FileSizeLimit case.
  const std::string old = Lines("an old line ", 8000), other = docs + "/other-name.txt";
  WriteFile(file, old);
  Must(link(file.c_str(), other.c_str()));
  const std::string named = GetParam().setup(cache);
  TQuillEditStringList list;
  list.Add("new");
  auto result = qltest::RunInChild(GetParam().mode, [&] { list.SaveToFile(file); });
  ASSERT_TRUE(result.threw);
  EXPECT_NE(result.message.find("\"" + named), std::string::npos) << result.message;
  EXPECT_NE(result.message.find(GetParam().reason), std::string::npos) << result.message;
  EXPECT_EQ(ReadFile(file), old);
  // docs still holds exactly the two original names, and f.txt still has the old bytes.
  EXPECT_EQ(ListDir(docs), (std::vector<std::string>{"f.txt", "other-name.txt"}));
  EXPECT_TRUE(Backups().empty()) << "a broken backup was left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, InPlaceBackupFails, ::testing::ValuesIn(kBackupFailCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(InPlaceSave, AWriterGivenUpHalfwayPutsTheOldContentsBack) {
  const std::string old = Lines("old ", 100), other = docs + "/other-name.txt";
  WriteFile(file, old);
  Must(link(file.c_str(), other.c_str()));
  {
    ql::TSafeFileWriter w(file);
    // The hard link makes the writer work in place: it has a backup name but no temporary name.
    ASSERT_FALSE(w.BackupName().empty());
    EXPECT_TRUE(w.TempName().empty());
    // The writer goes out of scope without Commit. Its destruction must restore the old text and
    // delete the backup.
    w.Write("partial", 7);
  }
  EXPECT_EQ(ReadFile(file), old);
  EXPECT_TRUE(Backups().empty());
}

TEST_F(InPlaceSave, NeverInPlaceWhenTheCallerNeedsANewFile) {
  WriteFile(file, "old\n");
  const std::string other = docs + "/other-name.txt";
  Must(link(file.c_str(), other.c_str()));
  // ipNever makes the writer use a new file even though a hard link exists, so TempName is set.
  ql::TSafeFileWriter w(file, ql::TInPlace::ipNever);
  EXPECT_FALSE(w.TempName().empty());
  w.Write("new\n", 4);
  w.Commit();
  EXPECT_EQ(ReadFile(file), "new\n");
  // The link keeps the old text, which shows that a new file took over the name f.txt.
  EXPECT_EQ(ReadFile(other), "old\n");
}

}  // namespace
