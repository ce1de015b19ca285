/** @file FileState.cpp  Which file a path leads to and how it stood. */
#include "FileState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "SafeFile.h"

namespace ql {

// Links are followed by stat. An empty name or a failed stat gives the default state, so any two
// missing files compare equal. ModifiedNs joins seconds and nanoseconds: 12 s and 500 ns give
// 12000000500.
TFileState FileStateOf(const std::string& Name) {
  struct stat st;
  if (Name.empty() || ::stat(Name.c_str(), &st) != 0) return {};
  return {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool IsSpecialFile(const std::string& Name) {
  struct stat st;
  return !Name.empty() && ::stat(Name.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string NotRegularFileText(const std::string& Name) {
  return Format("%s is not a regular file.", Name.c_str());
}

// Size comes from the fstat of the opened descriptor, not from the earlier stat of the path, so it
// belongs to the file actually opened.
int OpenRegularFile(const std::string& Name, int64_t* Size) {
  auto cannot = [&](int Err) {
    return EFileStreamError(Format("Cannot open file \"%s\". %s", Name.c_str(), strerror(Err)));
  };
  struct stat st;
  if (::stat(Name.c_str(), &st) != 0) throw cannot(errno);
  if (!S_ISREG(st.st_mode)) throw EFileStreamError(NotRegularFileText(Name));
  // O_NONBLOCK keeps open from waiting when the path was swapped for a FIFO after the check above.
  int fd = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw cannot(errno);
  int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    throw EFileStreamError(NotRegularFileText(Name));
  }
  if (Size) *Size = static_cast<int64_t>(st.st_size);
  return fd;
}

}  // namespace ql
