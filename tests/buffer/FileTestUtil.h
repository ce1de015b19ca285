/** @file FileTestUtil.h  Temporary folders, whole-file reads and writes, and running a piece of
 * code in a child process (unprivileged or with a file-size limit) for the file tests. */
#pragma once

#include <dirent.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace qltest {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "quillet-XXXXXX").string();
    char* made = mkdtemp(templ.data());
    path_ = made ? made : "";
    // Reachable by the unprivileged child processes of the permission tests.
    chmod(path_.c_str(), 0755);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      if (e.is_directory(ec)) chmod(e.path().c_str(), 0755);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream f(name, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

/// The names in a folder, "." and ".." left out, sorted.
inline std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

/// What a child run reported: whether it raised, and the message.
struct ChildResult {
  bool threw = false;
  std::string message;
};

enum class ChildMode { Unprivileged, FileSizeLimit, AsIs };

/// Runs Body in a forked child. Unprivileged: as user "nobody" and group "nogroup", without
/// other groups, when the tests run as root (so permission bits count). FileSizeLimit: writes
/// beyond 64 KiB fail with EFBIG, the way a full disk makes a write fail. AsIs: as the tests run.
inline ChildResult RunInChild(ChildMode mode, const std::function<void()>& Body) {
  int fds[2];
  if (pipe(fds) != 0) return {true, "pipe failed"};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (mode == ChildMode::Unprivileged && geteuid() == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    }
    if (mode == ChildMode::FileSizeLimit) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit lim {
        64 * 1024, 64 * 1024
      };
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    std::string msg;
    int code = 0;
    try {
      Body();
    } catch (const std::exception& e) {
      msg = e.what();
      code = 1;
    }
    ssize_t ignored = write(fds[1], msg.data(), msg.size());
    (void)ignored;
    close(fds[1]);
    _exit(code);
  }
  close(fds[1]);
  std::string msg;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) msg.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return {true, "child failed to run"};
  return {WEXITSTATUS(status) == 1, msg};
}

}  // namespace qltest
