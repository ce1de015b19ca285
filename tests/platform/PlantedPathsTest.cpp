/** @file PlantedPathsTest.cpp  Another user who shares the machine plants links, files and
 * folders where we keep ours: the settings file, the backup copies, the recently-used list.
 * Each attack runs as two real users through setpriv: "nobody" plants, "daemon" is the user
 * whose files must stay untouched and unread. The test re-runs this program as either user for
 * one step (QUILLET_PLANTED_STEP names it); it needs root to switch users. */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "platform/base/FileUtils.h"
#include "platform/base/IniFiles.h"
#include "platform/base/SafeFile.h"
#include "platform/base/UserFolders.h"
#include "platform/qt/RecentlyUsed.h"
#include "support/Files.h"

namespace fs = std::filesystem;
using ql::test::ReadAll;
using ql::test::WriteAll;

namespace {

// ---- The steps, each run in a process of its own as one user ----

/// The victim's exit: the settings go where the program would put them (see main).
int SaveSettings(const std::string& Dir) {
  std::string problem;
  std::string name = ql::SettingsFilePlace(Dir + "/program", "quillet.ini", &problem);
  if (name.empty()) {
    std::cout << problem;
    return 3;
  }
  ql::ForcePrivateDirectories(ql::ExtractFileDir(name));
  ql::TIniFile ini(name);
  ini.WriteString("MRU", "1", "/home/victim/secret-plans.txt");
  ini.UpdateFile();
  std::cout << name;
  return 0;
}

/// The victim saves a file of theirs that has a second name, so it is written in place and
/// its old bytes go to a backup copy first.
int SaveInPlace(const std::string& Dir) {
  try {
    ql::SafeWriteFile(Dir + "/victim/doc.txt", "new text\n");
  } catch (const std::exception& e) {
    std::cout << e.what();
    return 3;
  }
  return 0;
}

int AddRecent(const std::string& Dir) {
  return ql::AddToRecentlyUsed(Dir + "/victim/data/recently-used.xbel",
                               Dir + "/victim/secret-plans.txt", "Quillet", "quillet")
             ? 0
             : 3;
}

/// The attacker reads what the victim keeps; succeeding is the failure.
int ReadVictimList(const std::string& Dir) {
  std::ifstream f(Dir + "/victim/data/recently-used.xbel");
  return f && f.peek() != EOF ? 0 : 3;
}

const std::map<std::string, std::function<int(const std::string&)>>& Steps() {
  static const std::map<std::string, std::function<int(const std::string&)>> steps = {
      {"save-settings", SaveSettings},
      {"save-in-place", SaveInPlace},
      {"add-recent", AddRecent},
      {"read-victim-list", ReadVictimList},
  };
  return steps;
}

// ---- The test side, as root ----

struct StepResult {
  int Status = -1;
  std::string Output;
};

uid_t Uid(const std::string& User) {
  passwd* p = getpwnam(User.c_str());
  return p ? p->pw_uid : static_cast<uid_t>(-1);
}

/// setpriv's options that make the process User with the user's own group and no other.
std::string Become(const std::string& User) {
  passwd* p = getpwnam(User.c_str());
  if (!p) return "--reuid=" + User;
  return "--reuid=" + std::to_string(p->pw_uid) + " --regid=" + std::to_string(p->pw_gid) +
         " --clear-groups";
}

/// Runs Step of this program as User through setpriv, with the victim's folders in Env.
StepResult RunAs(const std::string& User, const std::string& Exe, const std::string& Step,
                 const std::string& Dir) {
  std::string out = Dir + "/step-output";
  // Leak checks off: the step is tiny, and the checker's files may be out of the user's reach.
  std::string command = "env -i PATH=/usr/bin:/bin ASAN_OPTIONS=detect_leaks=0 HOME='" + Dir +
                        "/victim/home'" + " XDG_CONFIG_HOME='" + Dir + "/shared/config'" +
                        " XDG_CACHE_HOME='" + Dir + "/shared/cache'" +
                        " QUILLET_PLANTED_STEP=" + Step + " QUILLET_PLANTED_DIR='" + Dir +
                        "' setpriv " + Become(User) + " '" + Exe + "' >'" + out + "' 2>&1";
  int status = std::system(command.c_str());
  StepResult r;
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.Output = ReadAll(out);
  fs::remove(out);
  return r;
}

/// As the user, in a shell: what the attacker does by hand.
void ShellAs(const std::string& User, const std::string& Command) {
  std::string c = "setpriv " + Become(User) + " sh -c '" + Command + "'";
  ASSERT_EQ(std::system(c.c_str()), 0) << c;
}

/// A world of its own for one attack: a program folder that everyone may write, the victim's
/// private folder with a file of theirs, and a sticky shared folder holding the victim's
/// configuration and cache folders (as /tmp would when HOME is a shared place).
class PlantedPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run as two users";
    if (Uid("daemon") == static_cast<uid_t>(-1) || Uid("nobody") == static_cast<uid_t>(-1) ||
        std::system("setpriv --help >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "needs the users daemon and nobody, and setpriv";
    chmod(dir.c_str(), 0755);
    fs::create_directories(dir + "/program");
    fs::create_directories(dir + "/victim/home");
    fs::create_directories(dir + "/victim/data");
    fs::create_directories(dir + "/shared");
    chmod((dir + "/program").c_str(), 01777);
    chmod((dir + "/shared").c_str(), 01777);
    WriteAll(secret, "the victim's own file\n");
    chmod(secret.c_str(), 0600);
    ASSERT_EQ(chown((dir + "/victim").c_str(), Uid("daemon"), Uid("daemon")), 0);
    for (const auto& e : fs::recursive_directory_iterator(dir + "/victim"))
      ASSERT_EQ(chown(e.path().c_str(), Uid("daemon"), Uid("daemon")), 0);
    chmod((dir + "/victim").c_str(), 0755);  // the attacker may look, not touch
    // A copy of this program that both users may run, whatever folder the build is in.
    fs::copy_file("/proc/self/exe", exe);
    chmod(exe.c_str(), 0755);
  }

  ql::test::TempFolder folder{"quillet-planted"};
  const std::string dir = folder.Path().string();
  const std::string secret = dir + "/victim/secret.txt";
  const std::string exe = dir + "/planted-step";
};

TEST_F(PlantedPaths, ASettingsLinkInAFolderOthersMayWriteIsNeverWrittenThrough) {
  ShellAs("nobody", "ln -s " + secret + " " + dir + "/program/quillet.ini");
  StepResult r = RunAs("daemon", exe, "save-settings", dir);
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_EQ(ReadAll(secret), "the victim's own file\n");
  EXPECT_TRUE(fs::is_symlink(dir + "/program/quillet.ini"));
  // The victim's own folder instead, private.
  EXPECT_EQ(r.Output, dir + "/shared/config/quillet/quillet.ini");
  struct stat st {};
  ASSERT_EQ(stat(r.Output.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_uid, Uid("daemon"));
}

TEST_F(PlantedPaths, ASettingsFilePlantedForReadingGetsNothing) {
  ShellAs("nobody", "printf \"[MRU]\\r\\n\" >" + dir + "/program/quillet.ini; chmod 666 " + dir +
                        "/program/quillet.ini");
  StepResult r = RunAs("daemon", exe, "save-settings", dir);
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_EQ(ReadAll(dir + "/program/quillet.ini"), "[MRU]\r\n") << "the recent files leaked";
  EXPECT_NE(r.Output, dir + "/program/quillet.ini");
}

TEST_F(PlantedPaths, ASettingsFolderOfAnotherUserIsNotUsedAndSaysWhy) {
  ShellAs("nobody", "mkdir -p " + dir + "/shared/config/quillet && chmod 777 " + dir +
                        "/shared/config " + dir + "/shared/config/quillet");
  StepResult r = RunAs("daemon", exe, "save-settings", dir);
  EXPECT_EQ(r.Status, 3) << r.Output;
  EXPECT_NE(r.Output.find(dir + "/shared/config/quillet\" belongs to another user"),
            std::string::npos)
      << r.Output;
  EXPECT_TRUE(fs::is_empty(dir + "/shared/config/quillet"));
}

TEST_F(PlantedPaths, ABackupFolderOfAnotherUserIsRefusedBeforeTheFileIsTouched) {
  const std::string doc = dir + "/victim/doc.txt";
  ShellAs("daemon", "printf \"old text\\n\" >" + doc + " && ln " + doc + " " + dir +
                        "/victim/doc-second-name.txt");
  ShellAs("nobody", "mkdir -p " + dir + "/shared/cache/quillet && chmod 777 " + dir +
                        "/shared/cache " + dir + "/shared/cache/quillet");
  StepResult r = RunAs("daemon", exe, "save-in-place", dir);
  EXPECT_EQ(r.Status, 3) << r.Output;
  EXPECT_NE(r.Output.find(dir + "/shared/cache/quillet\" belongs to another user"),
            std::string::npos)
      << r.Output;
  EXPECT_EQ(ReadAll(doc), "old text\n");
  EXPECT_TRUE(fs::is_empty(dir + "/shared/cache/quillet")) << "a backup went to their folder";
}

TEST_F(PlantedPaths, AnOwnBackupFolderOpenToOthersIsRefused) {
  const std::string doc = dir + "/victim/doc.txt";
  ShellAs("daemon", "printf \"old text\\n\" >" + doc + " && ln " + doc + " " + dir +
                        "/victim/doc-second-name.txt && mkdir -p -m 755 " + dir +
                        "/shared/cache/quillet");
  StepResult r = RunAs("daemon", exe, "save-in-place", dir);
  EXPECT_EQ(r.Status, 3) << r.Output;
  EXPECT_NE(r.Output.find("its mode is 0755, not 0700"), std::string::npos) << r.Output;
  EXPECT_EQ(ReadAll(doc), "old text\n");
  // Made by us, the folder is private and the save goes through.
  ShellAs("daemon", "rmdir " + dir + "/shared/cache/quillet");
  r = RunAs("daemon", exe, "save-in-place", dir);
  EXPECT_EQ(r.Status, 0) << r.Output;
  EXPECT_EQ(ReadAll(doc), "new text\n");
}

TEST_F(PlantedPaths, TheRecentlyUsedListIsTheUsersAlone) {
  StepResult r = RunAs("daemon", exe, "add-recent", dir);
  ASSERT_EQ(r.Status, 0) << r.Output;
  const std::string xbel = dir + "/victim/data/recently-used.xbel";
  struct stat st {};
  ASSERT_EQ(stat(xbel.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_NE(RunAs("nobody", exe, "read-victim-list", dir).Status, 0) << "another user read it";
  // A list the user chose to share keeps its mode.
  chmod(xbel.c_str(), 0644);
  ASSERT_EQ(RunAs("daemon", exe, "add-recent", dir).Status, 0);
  ASSERT_EQ(stat(xbel.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Without HOME the folders come from the password database, never from a shared place.
TEST(UserFolders, WithoutHomeThePasswordDatabaseNamesTheHome) {
  ql::test::TempFolder folder{"quillet-nohome"};
  const char* vars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"};
  std::map<std::string, std::string> saved;
  for (const char* v : vars)
    if (const char* was = std::getenv(v)) saved[v] = was;
  for (const char* v : vars) unsetenv(v);
  setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored
  passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr);
  const std::string home = pw->pw_dir;
  EXPECT_EQ(ql::HomeFolder(), home);
  EXPECT_EQ(ql::ConfigHome(), home + "/.config");
  EXPECT_EQ(ql::CacheHome(), home + "/.cache");
  EXPECT_EQ(ql::DataHome(), home + "/.local/share");
  for (const char* v : vars) unsetenv(v);
  for (const auto& [k, v] : saved) setenv(k.c_str(), v.c_str(), 1);
}

// A link at the settings file's name, even one of our own, is replaced: the settings never
// land in the file it leads to.
TEST(UserFolders, TheSettingsFileReplacesALinkAtItsName) {
  ql::test::TempFolder folder{"quillet-settings-link"};
  const std::string target = folder / "elsewhere.txt", ini = folder / "quillet.ini";
  WriteAll(target, "keep me\n");
  fs::create_symlink(target, ini);
  {
    ql::TIniFile f(ini);
    f.WriteString("Main", "splash", "1");
    f.UpdateFile();
  }
  EXPECT_EQ(ReadAll(target), "keep me\n");
  EXPECT_FALSE(fs::is_symlink(ini));
  EXPECT_NE(ReadAll(ini).find("[Main]\r\nsplash=1\r\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(ini.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* step = std::getenv("QUILLET_PLANTED_STEP")) {
    const char* dir = std::getenv("QUILLET_PLANTED_DIR");
    auto it = Steps().find(step);
    if (!dir || it == Steps().end()) return 2;
    int rc = it->second(dir);
    std::cout.flush();
    return rc;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
