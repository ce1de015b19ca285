/** @file SafeFile.cpp  Replacing a file without ever leaving it half written. */
#include "SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "FileState.h"

namespace ql {

namespace {

std::string DirOf(const std::string& Path) {
  size_t slash = Path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

std::string BaseOf(const std::string& Path) {
  size_t slash = Path.rfind('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

mode_t CurrentUmask() {
  mode_t mask = umask(022);
  umask(mask);
  return mask;
}

void SyncFolder(const std::string& Dir) {
  int fd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);  // the rename is done; a folder that cannot be synced changes nothing
  close(fd);
}

}  // namespace

std::string ResolveSymlinks(const std::string& FileName) {
  std::string path = FileName;
  // 40 hops is the kernel's own limit for a chain of links.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0 || static_cast<size_t>(n) >= buf.size()) return path;
    std::string link(buf.data(), static_cast<size_t>(n));
    path = link[0] == '/' ? link : DirOf(path) + "/" + link;
  }
  throw EFileStreamError(
      Format("Cannot create file \"%s\". %s", FileName.c_str(), strerror(ELOOP)));
}

TSafeFileWriter::TSafeFileWriter(const std::string& FileName) : FTarget(ResolveSymlinks(FileName)) {
  struct stat st;
  bool exists = stat(FTarget.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail("Cannot create file", EISDIR);
  // A FIFO, a device or a socket is not replaced by a regular file.
  if (exists && !S_ISREG(st.st_mode)) throw EFileStreamError(NotRegularFileText(FTarget));
  // Replacing by rename needs only the folder's write permission; a file the user may not
  // write stays protected all the same.
  if (exists && faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0)
    Fail("Cannot create file", errno);
  std::string templ = DirOf(FTarget) + "/." + BaseOf(FTarget) + ".XXXXXX";
  FFile = mkostemp(templ.data(), O_CLOEXEC);
  if (FFile < 0) Fail("Cannot create file", errno);
  FTempName = templ;
  mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
  if (exists && fchown(FFile, st.st_uid, st.st_gid) != 0) {
    // Only the owner or root may give the file away; a file owned by the saver is fine.
  }
  if (fchmod(FFile, mode) != 0) Fail("Cannot create file", errno);
}

TSafeFileWriter::~TSafeFileWriter() { Discard(); }

void TSafeFileWriter::Discard() {
  if (FFile >= 0) {
    close(FFile);
    FFile = -1;
  }
  if (!FCommitted && !FTempName.empty()) {
    unlink(FTempName.c_str());
    FTempName.clear();
  }
}

void TSafeFileWriter::Fail(const char* What, int Err) {
  Discard();
  throw EFileStreamError(Format("%s \"%s\". %s", What, FTarget.c_str(), strerror(Err)));
}

void TSafeFileWriter::Write(const char* P, size_t N) {
  if (FFile < 0) Fail("Cannot write file", EBADF);
  while (N > 0) {
    ssize_t n = write(FFile, P, N);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write file", errno);
    }
    P += n;
    N -= static_cast<size_t>(n);
  }
}

void TSafeFileWriter::Commit() {
  if (FFile < 0) Fail("Cannot write file", EBADF);
  if (fsync(FFile) != 0) Fail("Cannot write file", errno);
  int fd = FFile;
  FFile = -1;
  if (close(fd) != 0) Fail("Cannot write file", errno);
  if (rename(FTempName.c_str(), FTarget.c_str()) != 0) Fail("Cannot replace file", errno);
  FCommitted = true;
  SyncFolder(DirOf(FTarget));
}

void SafeWriteFile(const std::string& FileName, const std::string& Data) {
  TSafeFileWriter w(FileName);
  w.Write(Data.data(), Data.size());
  w.Commit();
}

}  // namespace ql
