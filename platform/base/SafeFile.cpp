/** @file SafeFile.cpp  Replacing a file without ever leaving it half written. */
#include "SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "FileState.h"
#include "FileUtils.h"
#include "Guards.h"

namespace ql {

namespace {

mode_t CurrentUmask() {
  mode_t mask = umask(022);
  umask(mask);
  return mask;
}

/// Gives the new file Fd the old file's owner and group; false when the system refuses.
bool KeepOwner(int Fd, const struct stat& Old) {
  struct stat now;
  if (fstat(Fd, &now) != 0) return false;
  if (now.st_uid == Old.st_uid && now.st_gid == Old.st_gid) return true;
  // Only root may give a file away; a group the user belongs to may be given by its owner.
  uid_t uid = now.st_uid == Old.st_uid ? static_cast<uid_t>(-1) : Old.st_uid;
  gid_t gid = now.st_gid == Old.st_gid ? static_cast<gid_t>(-1) : Old.st_gid;
  return fchown(Fd, uid, gid) == 0;
}

/// Copies every extended attribute of the file From to the new file Fd; false when one of them
/// cannot be read or given. A file system without extended attributes has none to copy.
bool CopyAttributes(const std::string& From, int Fd) {
  ssize_t size = listxattr(From.c_str(), nullptr, 0);
  if (size < 0) return errno == ENOTSUP;
  std::vector<char> names(static_cast<size_t>(size));
  size = listxattr(From.c_str(), names.data(), names.size());
  if (size < 0) return false;
  std::vector<char> value;
  for (const char* name = names.data(); name < names.data() + size; name += strlen(name) + 1) {
    ssize_t length = getxattr(From.c_str(), name, nullptr, 0);
    if (length < 0) return false;
    value.resize(static_cast<size_t>(length) + 1);
    length = getxattr(From.c_str(), name, value.data(), value.size());
    if (length < 0 || fsetxattr(Fd, name, value.data(), static_cast<size_t>(length), 0) != 0)
      return false;
  }
  return true;
}

}  // namespace

std::string ForeignLinkText(const std::string& Link) {
  return Format(
      "\"%s\" is a link of another user in a folder that everyone may write. Quillet does not "
      "follow it, so the write cannot be sent to a file of yours; save under another name.",
      Link.c_str());
}

std::string ResolveSymlinks(const std::string& FileName) {
  std::string path = FileName;
  // 40 hops is the kernel's own limit for a chain of links.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    struct stat dir;
    if (st.st_uid != geteuid() && stat(FolderOfPath(path).c_str(), &dir) == 0 &&
        (dir.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && st.st_uid != dir.st_uid)
      throw EFileStreamError(ForeignLinkText(path));
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0 || static_cast<size_t>(n) >= buf.size()) return path;
    std::string link(buf.data(), static_cast<size_t>(n));
    path = link[0] == '/' ? link : FolderOfPath(path) + "/" + link;
  }
  throw EFileStreamError(Format("Cannot write file \"%s\". %s", FileName.c_str(), strerror(ELOOP)));
}

void SyncFolder(const std::string& Dir) {
  int fd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);  // the file itself is on disk; a folder that cannot be synced changes nothing
  close(fd);
}

TSafeFileWriter::TSafeFileWriter(const std::string& FileName, TWriteRules Rules)
    : FTarget(Rules.ReplaceLink ? FileName : ResolveSymlinks(FileName)) {
  const TInPlace InPlace = Rules.InPlace;
  struct stat st;
  // A link that is replaced is no file to keep: the new file is made as a new one.
  bool exists = Rules.ReplaceLink ? lstat(FTarget.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)
                                  : stat(FTarget.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail("Cannot write file", EISDIR);
  // A FIFO, a device or a socket is not replaced by a regular file.
  if (exists && !S_ISREG(st.st_mode)) throw EFileStreamError(NotRegularFileText(FTarget));
  // Replacing by rename needs only the folder's write permission; a file the user may not
  // write stays protected all the same.
  if (exists && faccessat(AT_FDCWD, FTarget.c_str(), W_OK, AT_EACCESS) != 0)
    Fail("Cannot write file", errno);
  std::string templ = FolderOfPath(FTarget) + "/." + ExtractFileName(FTarget) + ".XXXXXX";
  FFile = mkostemp(templ.data(), O_CLOEXEC);
  if (FFile < 0) {
    int err = errno;
    if (!exists || InPlace == TInPlace::ipNever || (err != EACCES && err != EPERM)) FailFolder(err);
    StartInPlace();  // a writable file in a folder the user may not write
    return;
  }
  FTempName = templ;
  if (exists && !ReplacementKeepsFile(st) && InPlace == TInPlace::ipAllowed) {
    Discard();
    StartInPlace();
    return;
  }
  // After the owner: giving a file away clears its set-user and set-group bits.
  mode_t mode = exists ? (st.st_mode & 07777) : (Rules.NewMode & 0777 & ~CurrentUmask());
  if (fchmod(FFile, mode) != 0) Fail("Cannot write file", errno);
}

bool TSafeFileWriter::ReplacementKeepsFile(const struct stat& Old) {
  return Old.st_nlink == 1 && KeepOwner(FFile, Old) && CopyAttributes(FTarget, FFile);
}

void TSafeFileWriter::StartInPlace() {
  // Without waiting: the path may have become a FIFO since it was examined.
  FFile = open(FTarget.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (FFile < 0) Fail("Cannot write file", errno);
  struct stat st;
  if (fstat(FFile, &st) != 0 || !S_ISREG(st.st_mode)) {
    Discard();
    throw EFileStreamError(NotRegularFileText(FTarget));
  }
  TScopeFail discardOnError([this] { Discard(); });
  FBackup = BackupContents(FFile, FTarget);
}

TSafeFileWriter::~TSafeFileWriter() { Discard(); }

void TSafeFileWriter::DropBackup(bool Remove) {
  if (FBackup.Fd >= 0) close(FBackup.Fd);
  if (Remove && !FBackup.Name.empty()) unlink(FBackup.Name.c_str());
  FBackup = {};
}

void TSafeFileWriter::Discard() {
  // Given up halfway through writing in place: the old contents go back.
  if (FFile >= 0 && FBackup.Fd >= 0 && RestoreContents(FBackup.Fd, FFile)) DropBackup(true);
  if (FBackup.Fd >= 0) {
    close(FBackup.Fd);  // the copy stays: it holds what could not be put back
    FBackup.Fd = -1;
  }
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
  std::string message = Format("%s \"%s\". %s", What, FTarget.c_str(), strerror(Err));
  if (!FBackup.Name.empty()) {
    // Half written in place: put the old contents back, and keep their copy either way.
    bool restored = FFile >= 0 && RestoreContents(FBackup.Fd, FFile);
    message += restored ? Format(
                              "\nThe file was put back as it was; a copy of its old contents "
                              "is kept in \"%s\".",
                              FBackup.Name.c_str())
                        : Format("\nIts old contents are kept in \"%s\".", FBackup.Name.c_str());
    DropBackup(false);
    if (FFile >= 0) close(FFile);
    FFile = -1;
  }
  Discard();
  throw EFileStreamError(message);
}

void TSafeFileWriter::FailFolder(int Err) {
  Discard();
  throw EFileStreamError(Format("Cannot create a file in the folder \"%s\". %s",
                                FolderOfPath(FTarget).c_str(), strerror(Err)));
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
  if (FBackup.Fd >= 0) {
    // In place: the old contents beyond the new ones go, then everything to disk.
    off_t length = lseek(FFile, 0, SEEK_CUR);
    if (length < 0 || ftruncate(FFile, length) != 0 || fsync(FFile) != 0)
      Fail("Cannot write file", errno);
    close(FFile);  // synced already: closing cannot lose anything
    FFile = -1;
    FCommitted = true;
    DropBackup(true);
    return;
  }
  if (fsync(FFile) != 0) Fail("Cannot write file", errno);
  int fd = FFile;
  FFile = -1;
  if (close(fd) != 0) Fail("Cannot write file", errno);
  if (rename(FTempName.c_str(), FTarget.c_str()) != 0) Fail("Cannot replace file", errno);
  FCommitted = true;
  SyncFolder(FolderOfPath(FTarget));
}

void SafeWriteFile(const std::string& FileName, const std::string& Data, TWriteRules Rules) {
  TSafeFileWriter w(FileName, Rules);
  w.Write(Data.data(), Data.size());
  w.Commit();
}

}  // namespace ql
