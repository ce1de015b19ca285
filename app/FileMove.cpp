/** @file FileMove.cpp  Move/Rename: rename(2) where it can, else copy, flush, rename, remove. */
#include "FileMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/FileUtils.h"

namespace ql {

int TMoveSystem::Rename(const char* From, const char* To) { return ::rename(From, To); }
ssize_t TMoveSystem::Write(int Fd, const void* Data, size_t Size) {
  return ::write(Fd, Data, Size);
}
int TMoveSystem::Fsync(int Fd) { return ::fsync(Fd); }
int TMoveSystem::Unlink(const char* Path) { return ::unlink(Path); }

namespace {

bool SameFile(const struct stat& A, const struct stat& B) {
  return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

/// Closes a descriptor and removes a temporary file unless told they are done with.
class TTempFile {
 public:
  TTempFile(std::string Name, int Fd, TMoveSystem& System)
      : FName(std::move(Name)), FFd(Fd), FSystem(System) {}
  ~TTempFile() {
    if (FFd >= 0) close(FFd);
    if (!FName.empty()) FSystem.Unlink(FName.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  int Fd() const { return FFd; }
  const std::string& Name() const { return FName; }
  /// Closes the descriptor; false with errno set when the data did not make it.
  bool Close() {
    int fd = FFd;
    FFd = -1;
    return close(fd) == 0;
  }
  void Keep() { FName.clear(); }

 private:
  std::string FName;
  int FFd;
  TMoveSystem& FSystem;
};

class TFd {
 public:
  explicit TFd(int Fd) : FFd(Fd) {}
  ~TFd() {
    if (FFd >= 0) close(FFd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return FFd; }

 private:
  int FFd;
};

bool CopyData(int From, TTempFile& To, TMoveSystem& System) {
  std::vector<char> buf(1 << 20);
  for (;;) {
    ssize_t n = read(From, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = System.Write(To.Fd(), buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return false;
      done += w;
    }
  }
}

void SyncFolder(const std::string& Dir) {
  int fd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);  // the rename has happened; an unsynced folder loses nothing of the file
  close(fd);
}

TMoveResult Fail(std::string& Error, int Err) {
  Error = strerror(Err);
  return TMoveResult::Failed;
}

/// The move between file systems.
TMoveResult CopyAcross(const std::string& From, const std::string& To, std::string& Error,
                       TMoveSystem& System) {
  TFd src(open(From.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (src.Get() < 0 || fstat(src.Get(), &st) != 0) return Fail(Error, errno);
  if (!S_ISREG(st.st_mode)) return Fail(Error, EXDEV);
  struct stat target;
  // One file under two names (a bind mount): copying it over itself would end in removing it.
  if (stat(To.c_str(), &target) == 0 && SameFile(st, target)) return TMoveResult::Moved;

  std::string templ = FolderOfPath(To) + "/." + ExtractFileName(To) + ".XXXXXX";
  int fd = mkostemp(templ.data(), O_CLOEXEC);
  if (fd < 0) return Fail(Error, errno);
  TTempFile temp(templ, fd, System);
  if (fchmod(fd, st.st_mode & 07777) != 0) return Fail(Error, errno);
  if (fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Only the owner or root may give a file away; the mover owns the copy, which is fine.
  }
  if (!CopyData(src.Get(), temp, System)) return Fail(Error, errno);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  (void)futimens(fd, times);  // the time stamps are a courtesy, not the data
  if (System.Fsync(fd) != 0) return Fail(Error, errno);
  if (!temp.Close()) return Fail(Error, errno);
  if (System.Rename(temp.Name().c_str(), To.c_str()) != 0) return Fail(Error, errno);
  temp.Keep();
  SyncFolder(FolderOfPath(To));

  // Remove the original only while it is still the file that was copied.
  struct stat now, copied;
  if (stat(From.c_str(), &now) != 0 || !SameFile(now, st) || now.st_size != st.st_size ||
      now.st_mtim.tv_sec != st.st_mtim.tv_sec || now.st_mtim.tv_nsec != st.st_mtim.tv_nsec ||
      stat(To.c_str(), &copied) != 0 || SameFile(now, copied)) {
    Error = "The original file changed while it was copied.";
    return TMoveResult::CopiedOriginalKept;
  }
  if (System.Unlink(From.c_str()) != 0) {
    Error = strerror(errno);
    return TMoveResult::CopiedOriginalKept;
  }
  SyncFolder(FolderOfPath(From));
  return TMoveResult::Moved;
}

}  // namespace

TMoveResult MoveFileReplacing(const std::string& From, const std::string& To, std::string& Error,
                              TMoveSystem& System) {
  Error.clear();
  struct stat st;
  if (lstat(From.c_str(), &st) != 0) return Fail(Error, errno);
  if (System.Rename(From.c_str(), To.c_str()) == 0) {
    SyncFolder(FolderOfPath(To));
    return TMoveResult::Moved;
  }
  if (errno != EXDEV) return Fail(Error, errno);
  return CopyAcross(From, To, Error, System);
}

TMoveResult MoveFileReplacing(const std::string& From, const std::string& To, std::string& Error) {
  TMoveSystem system;
  return MoveFileReplacing(From, To, Error, system);
}

}  // namespace ql
