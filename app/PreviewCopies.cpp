/** @file PreviewCopies.cpp  Preview copies made and removed without touching anyone else's
 * files. */
#include "PreviewCopies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/Guards.h"
#include "platform/base/SafeFile.h"

namespace ql {

namespace {

// Past this many foreign files of our name the folder is not one to preview from.
constexpr int kMaxNames = 100;

std::string WithSlash(const std::string& Folder) {
  return Folder.empty() || Folder.back() == '/' ? Folder : Folder + "/";
}

[[noreturn]] void Fail(const std::string& Path, int Err) {
  throw EFileStreamError(Format("Cannot create file \"%s\". %s", Path.c_str(), strerror(Err)));
}

void WriteAllTo(int Fd, const std::string& Data, const std::string& Path) {
  const char* p = Data.data();
  size_t n = Data.size();
  while (n > 0) {
    ssize_t w = write(Fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      Fail(Path, errno);
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

/// Writes Data into the new file Fd (closed here); on any failure the file is unlinked.
void WriteOpened(int Fd, const std::string& Path, const std::string& Data) {
  TScopeFail removeOnError([&] {
    if (Fd >= 0) close(Fd);
    unlink(Path.c_str());
  });
  // The umask may only have narrowed the mode; make it exactly the user's.
  if (fchmod(Fd, 0600) != 0) Fail(Path, errno);
  WriteAllTo(Fd, Data, Path);
  int fd = Fd;
  Fd = -1;
  if (close(fd) != 0) Fail(Path, errno);
}

bool SameTime(const timespec& A, const timespec& B) {
  return A.tv_sec == B.tv_sec && A.tv_nsec == B.tv_nsec;
}

std::string TempBase() {
  for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* v = std::getenv(var);
    struct stat st;
    if (v && *v == '/' && stat(v, &st) == 0 && S_ISDIR(st.st_mode)) return v;
  }
  return "/tmp";
}

}  // namespace

TPreviewCopies::~TPreviewCopies() { RemoveAll(); }

bool TPreviewCopies::Own(const std::string& Path) const {
  auto it =
      std::find_if(FCopies.begin(), FCopies.end(), [&](const TCopy& c) { return c.Path == Path; });
  struct stat st;
  return it != FCopies.end() && lstat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         st.st_dev == it->Dev && st.st_ino == it->Ino && st.st_size == it->Size &&
         SameTime(st.st_ctim, it->Changed);
}

void TPreviewCopies::Remember(const std::string& Path) {
  FCopies.erase(std::remove_if(FCopies.begin(), FCopies.end(),
                               [&](const TCopy& c) { return c.Path == Path; }),
                FCopies.end());
  struct stat st;
  if (lstat(Path.c_str(), &st) == 0)
    FCopies.push_back({Path, st.st_dev, st.st_ino, st.st_size, st.st_ctim});
}

const std::string& TPreviewCopies::PrivateFolder() {
  if (FPrivate.empty()) {
    std::string templ = TempBase() + "/quillet-preview-XXXXXX";
    if (!mkdtemp(templ.data())) Fail(templ, errno);
    FPrivate = templ;
  }
  return FPrivate;
}

std::string TPreviewCopies::Write(const std::string& Folder, const std::string& Data) {
  const std::string dir = WithSlash(Folder.empty() ? PrivateFolder() : Folder);
  for (int n = 0; n < kMaxNames; ++n) {
    const std::string path = dir + "qlt_~" + std::to_string(n) + ".htm";
    if (Own(path)) {
      // Our own copy: a reader sees the old one or the new one, never half of one.
      std::string temp = dir + ".qlt_~" + std::to_string(n) + ".htm.XXXXXX";
      int fd = mkostemp(temp.data(), O_CLOEXEC);
      if (fd < 0) Fail(path, errno);
      WriteOpened(fd, temp, Data);
      if (rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        unlink(temp.c_str());
        Fail(path, err);
      }
      Remember(path);
      return path;
    }
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) continue;  // someone else's file or link
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;  // it appeared since we looked
    if (fd < 0) Fail(path, errno);
    WriteOpened(fd, path, Data);
    Remember(path);
    return path;
  }
  Fail(dir + "qlt_~0.htm", EEXIST);
}

void TPreviewCopies::RemoveIn(const std::string& Folder) {
  const std::string dir = WithSlash(Folder);
  std::vector<TCopy> kept;
  for (const TCopy& c : FCopies) {
    bool here = c.Path.compare(0, dir.size(), dir) == 0 &&
                c.Path.find('/', dir.size()) == std::string::npos;
    if (!here) {
      kept.push_back(c);
      continue;
    }
    if (Own(c.Path)) unlink(c.Path.c_str());
  }
  FCopies = std::move(kept);
}

void TPreviewCopies::RemoveAll() {
  for (const TCopy& c : std::vector<TCopy>(FCopies))
    if (Own(c.Path)) unlink(c.Path.c_str());
  FCopies.clear();
  if (!FPrivate.empty()) {
    rmdir(FPrivate.c_str());  // only when nothing but our copies was in it
    FPrivate.clear();
  }
}

}  // namespace ql
