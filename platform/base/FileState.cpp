/** @file FileState.cpp  Which file a path leads to and how it stood. */
#include "FileState.h"

#include <sys/stat.h>

namespace ql {

TFileState FileStateOf(const std::string& Name) {
  struct stat st;
  if (Name.empty() || ::stat(Name.c_str(), &st) != 0) return {};
  return {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace ql
