/** @file FileBackup.cpp  A private copy of a file's old contents while the file is rewritten in
 * place. */
#include "FileBackup.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FileUtils.h"
#include "SafeFile.h"

namespace ql {

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found) return "";
  return found->pw_dir;
}

/// Copies everything From holds to the start of To, both read and written at explicit
/// offsets so neither descriptor's position moves. The number of bytes, or -1 (errno set).
off_t CopyContents(int From, int To) {
  std::vector<char> buf(1 << 20);
  off_t at = 0;
  for (;;) {
    ssize_t n = pread(From, buf.data(), buf.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? -1 : at;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = pwrite(To, buf.data() + done, static_cast<size_t>(n - done), at + done);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return -1;
      done += w;
    }
    at += n;
  }
}

}  // namespace

std::string BackupFolder() {
  // A relative XDG_CACHE_HOME is ignored, as the base directory rules say.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base = cache && cache[0] == '/' ? std::string(cache) : HomeFolder() + "/.cache";
  return base + "/quillet";
}

std::string BackupContents(int Fd, const std::string& Name) {
  const std::string dir = BackupFolder();
  if (!ForcePrivateDirectories(dir)) {
    int err = errno;
    throw EFileStreamError(Format("Cannot create the folder \"%s\" for a backup copy of \"%s\". %s",
                                  dir.c_str(), Name.c_str(), strerror(err)));
  }
  std::string copy = dir + "/" + ExtractFileName(Name) + ".XXXXXX";
  int fd = mkostemp(copy.data(), O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    throw EFileStreamError(Format("Cannot create a backup copy of \"%s\" in \"%s\". %s",
                                  Name.c_str(), dir.c_str(), strerror(err)));
  }
  bool ok = fchmod(fd, 0600) == 0 && CopyContents(Fd, fd) >= 0 && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(copy.c_str());
    throw EFileStreamError(Format("Cannot write the backup copy \"%s\" of \"%s\". %s", copy.c_str(),
                                  Name.c_str(), strerror(err)));
  }
  SyncFolder(dir);
  return copy;
}

bool RestoreContents(const std::string& Backup, int Fd) {
  int from = open(Backup.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  off_t size = CopyContents(from, Fd);
  close(from);
  return size >= 0 && ftruncate(Fd, size) == 0 && fsync(Fd) == 0;
}

}  // namespace ql
