/** @file SafeSaveTest.cpp  Saving never damages the old file: failures leave it byte for byte,
 * permissions and symbolic links survive a save. */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileTestUtil.h"
#include "editor/QuillEditTextBuffer.h"
#include "support/SpecialFiles.h"

using ql::TQuillEditStringList;
using qltest::ChildMode;
using qltest::ListDir;
using qltest::ReadFile;
using qltest::TempDir;
using qltest::WriteFile;

namespace {

// The CRLF breaks set the old contents apart from the LF lines a save writes here, so a reread
// equal to kOld shows the file was not touched.
const std::string kOld = "old line 1\r\nold line 2\r\n";

// 5000 lines make the file bigger than the WriteFailsHalfway child's size limit, so that write
// fails partway through.
void FillBig(TQuillEditStringList& list) {
  for (int i = 0; i < 5000; ++i)
    list.Add("a new line that makes the file larger than the limit " + std::to_string(i));
}

struct FailCase {
  const char* name;
  // Prepares the folder and returns the name to save to; the old file is dir/f.txt.
  std::function<std::string(const TempDir&)> setup;
  ChildMode mode;
  const char* reason;
  const char* names;  // what the message names: a file in the folder, "" for the folder itself
};

const FailCase kFailCases[] = {
    {"ReadOnlyFolderAndFile",
     [](const TempDir& d) {
       // With the folder at 0555 no new entry can be made beside f.txt. A save that goes through a
       // temporary file therefore cannot start.
       chmod((d / "f.txt").c_str(), 0444);
       chmod(d.Path().c_str(), 0555);
       return d / "f.txt";
     },
     ChildMode::Unprivileged, "Permission denied", "f.txt"},
    {"NewFileInAReadOnlyFolder",
     [](const TempDir& d) {
       chmod(d.Path().c_str(), 0555);
       return d / "new.txt";
     },
     ChildMode::Unprivileged, "Permission denied", ""},
    {"ReadOnlyTarget",
     [](const TempDir& d) {
       // The folder is writable here, so a temporary file could be renamed over f.txt. The save
       // must still refuse because f.txt itself is read-only.
       chmod(d.Path().c_str(), 0777);
       chmod((d / "f.txt").c_str(), 0444);
       return d / "f.txt";
     },
     ChildMode::Unprivileged, "Permission denied", "f.txt"},
    {"TargetIsAFolder",
     [](const TempDir& d) {
       mkdir((d / "sub").c_str(), 0755);
       return d / "sub";
     },
     ChildMode::Unprivileged, "Is a directory", "sub"},
    {"FolderMissing", [](const TempDir& d) { return d / "nowhere/f.txt"; }, ChildMode::Unprivileged,
     "No such file", "nowhere"},
    {"WriteFailsHalfway", [](const TempDir& d) { return d / "f.txt"; }, ChildMode::FileSizeLimit,
     "File too large", "f.txt"},
};

class SafeSaveFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(SafeSaveFailure, RaisesWithTheReasonAndLeavesTheOldFileAlone) {
  TempDir dir;
  WriteFile(dir / "f.txt", kOld);
  chmod((dir / "f.txt").c_str(), 0644);
  std::string target = GetParam().setup(dir);
  // The folder is listed after setup but before the save. Any temporary file a failed save leaves
  // behind then shows up as a difference at the end.
  std::vector<std::string> before = ListDir(dir.Path());
  TQuillEditStringList list;
  FillBig(list);
  // The save runs in a child process under the case's mode. The result records whether it threw
  // and with what message.
  auto result = qltest::RunInChild(GetParam().mode, [&] { list.SaveToFile(target); });
  EXPECT_TRUE(result.threw);
  EXPECT_NE(result.message.find(GetParam().reason), std::string::npos) << result.message;
  // An empty names field means the message must quote the folder's own path rather than a file
  // inside it.
  const std::string named = *GetParam().names ? dir / GetParam().names : dir.Path();
  EXPECT_NE(result.message.find("\"" + named + "\""), std::string::npos) << result.message;
  EXPECT_EQ(ReadFile(dir / "f.txt"), kOld);
  EXPECT_EQ(ListDir(dir.Path()), before) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeSaveFailure, ::testing::ValuesIn(kFailCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SafeSave, ASpecialFileIsNotReplaced) {
  TempDir dir;
  ql::test::SpecialFiles special(dir.Path());
  TQuillEditStringList list;
  list.Add("text");
  for (const auto& f : special.List) {
    if (f.Path.rfind("/dev/", 0) == 0 || f.Label == "folder") continue;  // never the system's own
    SCOPED_TRACE(f.Label);
    struct stat before;
    // lstat rather than stat, so a symbolic link among the special files is judged by itself and
    // not by its target.
    ASSERT_EQ(lstat(f.Path.c_str(), &before), 0);
    try {
      list.SaveToFile(f.Path);
      FAIL() << "no exception";
    } catch (const ql::EFileStreamError& e) {
      EXPECT_NE(e.Message().find(f.Path + " is not a regular file."), std::string::npos)
          << e.Message();
    }
    struct stat after;
    ASSERT_EQ(lstat(f.Path.c_str(), &after), 0);
    // A save that wrote a new file and renamed it into place would change the inode. An equal
    // inode shows the entry was not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
}

TEST(SafeSave, KeepsThePermissionBits) {
  TempDir dir;
  // 0604 gives the group nothing but gives others read, a mix no usual umask produces. Only
  // carrying over the old bits can reproduce it.
  for (mode_t mode : {0640, 0600, 0755, 0604}) {
    SCOPED_TRACE(mode);
    std::string name = dir / "f.txt";
    WriteFile(name, kOld);
    chmod(name.c_str(), mode);
    TQuillEditStringList list;
    list.Add("new");
    list.SaveToFile(name);
    struct stat st;
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    // Masking with 07777 drops the file-type bits but keeps setuid, setgid and sticky along with
    // the permissions.
    EXPECT_EQ(st.st_mode & 07777, mode);
    // The list's default break style writes a bare LF, not the CRLF found in kOld.
    EXPECT_EQ(ReadFile(name), "new\n");
    // Only f.txt may remain: no temporary or backup file is left beside it.
    EXPECT_EQ(ListDir(dir.Path()), std::vector<std::string>{"f.txt"});
    unlink(name.c_str());
  }
}

TEST(SafeSave, NewFileGetsTheUsualPermissions) {
  TempDir dir;
  // With umask 022 a new file gets 0666 & ~022 = 0644. The old mask is restored right after the
  // save so other tests are not affected.
  mode_t mask = umask(022);
  TQuillEditStringList list;
  list.Add("x");
  list.SaveToFile(dir / "new.txt");
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat((dir / "new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

struct LinkCase {
  const char* name;
  const char* linkText;  // the link's contents, relative to the folder holding the link
  const char* realFile;  // relative to the temporary folder
};

const LinkCase kLinkCases[] = {
    {"SameFolder", "real.txt", "links/real.txt"},
    {"OtherFolder", "../data/real.txt", "data/real.txt"},
    {"Chain", "hop", "links/real.txt"},
    {"Dangling", "../data/created.txt", "data/created.txt"},
};

class SafeSaveLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(SafeSaveLink, UpdatesTheLinkedFileAndKeepsTheLink) {
  TempDir dir;
  mkdir((dir / "links").c_str(), 0755);
  mkdir((dir / "data").c_str(), 0755);
  const LinkCase& c = GetParam();
  // The Dangling link names a file that does not exist yet, so nothing is written beforehand and
  // the save has to create it.
  bool dangling = std::string(c.name) == "Dangling";
  if (!dangling) {
    WriteFile(dir / c.realFile, kOld);
    chmod((dir / c.realFile).c_str(), 0640);
  }
  if (std::string(c.name) == "Chain") {
    // In the Chain case links/doc.txt leads to links/hop, which leads on to links/real.txt.
    ASSERT_EQ(symlink("real.txt", (dir / "links/hop").c_str()), 0);
  }
  std::string link = dir / "links/doc.txt";
  ASSERT_EQ(symlink(c.linkText, link.c_str()), 0);

  TQuillEditStringList list;
  list.Add("through the link");
  list.SetLineBreakStyle(ql::lbsLF);
  list.SaveToFile(link);

  struct stat st;
  // lstat checks the link itself. A save that renamed a new file over the link's path would leave
  // a regular file here instead.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(dir / c.realFile), "through the link\n");
  ASSERT_EQ(stat((dir / c.realFile).c_str(), &st), 0);
  // A file created through a dangling link had no old mode to keep.
  if (!dangling) {
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  // Counting every entry catches a stray temporary file. SameFolder has doc.txt and real.txt in
  // links, OtherFolder and Dangling have one file in each folder, and Chain adds hop for a total
  // of 3.
  EXPECT_EQ(ListDir(dir / "data").size() + ListDir(dir / "links").size(),
            std::string(c.name) == "Chain" ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Links, SafeSaveLink, ::testing::ValuesIn(kLinkCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
