/** @file Files.h  Whole files as bytes, and a temporary folder per test. */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ql::test {

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string
// rather than raising an error.
inline std::string ReadAll(const std::string& Path) {
  std::ifstream f(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void WriteAll(const std::string& Path, const std::string& Bytes) {
  std::ofstream f(Path, std::ios::binary);
  f << Bytes;
}

/// A fresh folder named after the running test, removed with the object.
class TempFolder {
 public:
  // The process id and the running test's name keep runs and tests apart, so it must be built
  // inside a running test. remove_all first clears a folder left over by an earlier run.
  explicit TempFolder(const std::string& Prefix)
      : FPath(std::filesystem::temp_directory_path() /
              (Prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  // Owner rights are added back first so that a test which made the folder read-only cannot block
  // its removal. The error_code forms let failures pass silently in a destructor.
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(FPath, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return FPath; }
  std::string operator/(const std::string& Name) const { return (FPath / Name).string(); }

 private:
  std::filesystem::path FPath;
};

}  // namespace ql::test
