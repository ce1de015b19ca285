/** @file SaveKillTest.cpp  A save killed at any moment leaves either the old file or the new
 * one, never a mixture or a truncated file. */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "FileTestUtil.h"
#include "SaveKillText.h"

// posix_spawn below hands the saver the test's own environment.
extern char** environ;

namespace {

// The size handed to the saver. NewText builds, from the same savekill helpers, the text that an
// uninterrupted save must leave behind.
constexpr long kMegabytes = 200;

std::string OldText() {
  std::string s;
  for (int i = 0; i < 1000; ++i) s += "old line " + std::to_string(i) + "\n";
  return s;
}

std::string NewText(const std::string& old) {
  std::string s = old;
  long n = savekill::LineCount(kMegabytes);
  // 80 bytes a line is only an estimate for the reservation, to avoid repeated regrowth of a very
  // large string.
  s.reserve(old.size() + static_cast<size_t>(n) * 80);
  for (long i = 0; i < n; ++i) s += savekill::Line(i) + "\n";
  return s;
}

pid_t StartSaveKill(const std::string& target) {
  std::string mb = std::to_string(kMegabytes);
  char* argv[] = {const_cast<char*>(SAVEKILL_PATH), const_cast<char*>(target.c_str()), mb.data(),
                  nullptr};
  pid_t pid = 0;
  // Returns -1 on failure so that the ASSERT_GT on the pid stops the test.
  if (posix_spawn(&pid, SAVEKILL_PATH, nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

bool WaitForTempFile(const std::string& dir, int maxMs) {
  for (int ms = 0; ms < maxMs; ++ms) {
    // More than one entry means something has appeared beside f.txt, which is taken to be the
    // saver's temporary file.
    if (qltest::ListDir(dir).size() > 1) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

struct KillCase {
  const char* name;
  bool waitForTemp;
  int delayMs;
};

const KillCase kKillCases[] = {
    {"Immediately", false, 0},   {"WhileBuilding", false, 150}, {"AtTempCreation", true, 0},
    {"WhileWriting", true, 100}, {"LateInWrite", true, 400},
};

class SaveKill : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Both texts are built once per suite on the heap, since the new one runs to many megabytes
    // and both tests compare against it.
    old_ = new std::string(OldText());
    new_ = new std::string(NewText(*old_));
  }
  static void TearDownTestSuite() {
    delete old_;
    delete new_;
  }
  static std::string* old_;
  static std::string* new_;
};

std::string* SaveKill::old_ = nullptr;
std::string* SaveKill::new_ = nullptr;

TEST_F(SaveKill, TargetIsOldOrNewWheneverTheSaverDies) {
  int sawOld = 0;
  for (const auto& c : kKillCases) {
    SCOPED_TRACE(c.name);
    qltest::TempDir dir;
    std::string target = dir / "f.txt";
    qltest::WriteFile(target, *old_);
    pid_t pid = StartSaveKill(target);
    ASSERT_GT(pid, 0);
    if (c.waitForTemp) {
      EXPECT_TRUE(WaitForTempFile(dir.Path(), 30000));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
    kill(pid, SIGKILL);
    int status = 0;
    // Reaping the killed saver ensures the target is read only after nothing can still be writing
    // to it.
    waitpid(pid, &status, 0);
    std::string now = qltest::ReadFile(target);
    bool isOld = now == *old_, isNew = now == *new_;
    // Only the size is printed, because streaming strings this large would flood the log.
    EXPECT_TRUE(isOld || isNew) << "target holds " << now.size() << " bytes";
    sawOld += isOld;
  }
  // At least one kill must land before the new file replaces the old one. Otherwise the cases
  // never exercise the old-file outcome.
  EXPECT_GT(sawOld, 0);
}

TEST_F(SaveKill, UninterruptedSaveWritesTheNewText) {
  qltest::TempDir dir;
  std::string target = dir / "f.txt";
  qltest::WriteFile(target, *old_);
  pid_t pid = StartSaveKill(target);
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // EXPECT_TRUE on == keeps a failure from printing both huge strings.
  EXPECT_TRUE(qltest::ReadFile(target) == *new_);
  EXPECT_EQ(qltest::ListDir(dir.Path()), std::vector<std::string>{"f.txt"});
}

}  // namespace
