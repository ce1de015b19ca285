/** @file FileBackup.cpp  A private copy of a file's old contents while the file is rewritten in
 * place. */
#include "FileBackup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "FileUtils.h"
#include "Guards.h"
#include "SafeFile.h"
#include "UserFolders.h"

namespace ql {

namespace {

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

/// A name for a new copy of Name: its file name and six random letters.
std::string CopyName(const std::string& Name) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::string name = ExtractFileName(Name) + ".";
  for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

}  // namespace

std::string BackupFolder() {
  std::string cache = CacheHome();
  return cache.empty() ? cache : cache + "/quillet";
}

TBackupCopy BackupContents(int Fd, const std::string& Name) {
  const std::string dir = BackupFolder();
  int dirFd = OpenPrivateFolder(dir, Format("a backup copy of \"%s\"", Name.c_str()));
  TScopeExit closeDir([dirFd] { close(dirFd); });
  TBackupCopy copy;
  std::string base;
  for (int attempt = 0; attempt < 100 && copy.Fd < 0; ++attempt) {
    base = CopyName(Name);
    copy.Fd = openat(dirFd, base.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (copy.Fd < 0 && errno != EEXIST) break;
  }
  copy.Name = dir + "/" + base;
  if (copy.Fd < 0) {
    int err = errno;
    throw EFileStreamError(Format("Cannot create a backup copy of \"%s\" in \"%s\". %s",
                                  Name.c_str(), dir.c_str(), strerror(err)));
  }
  if (fchmod(copy.Fd, 0600) != 0 || CopyContents(Fd, copy.Fd) < 0 || fsync(copy.Fd) != 0) {
    int err = errno;
    close(copy.Fd);
    unlinkat(dirFd, base.c_str(), 0);
    throw EFileStreamError(Format("Cannot write the backup copy \"%s\" of \"%s\". %s",
                                  copy.Name.c_str(), Name.c_str(), strerror(err)));
  }
  (void)fsync(dirFd);  // the copy's name on disk too, where the system allows
  return copy;
}

bool RestoreContents(int BackupFd, int Fd) {
  if (BackupFd < 0) return false;
  off_t size = CopyContents(BackupFd, Fd);
  return size >= 0 && ftruncate(Fd, size) == 0 && fsync(Fd) == 0;
}

}  // namespace ql
