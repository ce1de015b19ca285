/** @file FileUtils.cpp  File tests of the file system. */
#include "FileUtils.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cctype>
#include <cerrno>
#include <filesystem>

namespace ql {

namespace fs = std::filesystem;

// Anything stat reaches that is not a folder counts, FIFOs and devices included, and links are
// followed.
bool FileExists(const std::string& Name) {
  struct stat st;
  return !Name.empty() && ::stat(Name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& Name) {
  struct stat st;
  return !Name.empty() && ::stat(Name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Parents are made first, from the top down, and "/" ends the recursion because it is its own
// parent. Folders that already exist keep their mode.
bool ForcePrivateDirectories(const std::string& Dir) {
  if (Dir.empty()) {
    errno = ENOENT;
    return false;
  }
  if (DirectoryExists(Dir)) return true;
  std::string parent = fs::path(Dir).parent_path().string();
  if (parent != Dir && !ForcePrivateDirectories(parent)) return false;
  if (::mkdir(Dir.c_str(), 0700) == 0) return true;
  int err = errno;
  // mkdir may have failed because another process made the folder in the meantime, which still
  // counts as success.
  if (DirectoryExists(Dir)) return true;
  // Something that is no folder holds the name.
  errno = err == EEXIST ? ENOTDIR : err;
  return false;
}

// "a/b" gives "a", "/x" gives "/" and "x" gives ".".
std::string FolderOfPath(const std::string& Path) {
  size_t slash = Path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}

int64_t FileSizeOf(const std::string& Name) {
  struct stat st;
  if (Name.empty() || ::stat(Name.c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

// Finds the nearest existing ancestor of Path, made absolute against the working folder:
// "/home/u/new/f.txt" with "new" missing gives "/home/u". An error from absolute leaves the path
// empty and gives "/".
static std::string ExistingPart(const std::string& Path) {
  std::error_code ec;
  fs::path p = fs::absolute(Path.empty() ? "." : Path, ec);
  while (!p.empty() && !fs::exists(p, ec)) {
    if (p == p.parent_path()) break;
    p = p.parent_path();
  }
  return p.empty() ? std::string("/") : p.string();
}

int64_t DiskFreeFor(const std::string& Path) {
  struct statvfs sv;
  if (::statvfs(ExistingPart(Path).c_str(), &sv) != 0) return -1;
  // f_bavail counts the blocks free to unprivileged users, in units of f_frsize.
  return static_cast<int64_t>(sv.f_bavail) * static_cast<int64_t>(sv.f_frsize);
}

std::string MountPointOf(const std::string& Path) {
  std::error_code ec;
  // canonical resolves links, so the climb below follows real parents. It stops below the first
  // parent on another device: "/home/u/doc" gives "/home" when /home is its own mount.
  fs::path p = fs::canonical(ExistingPart(Path), ec);
  if (ec) return "/";
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return "/";
  dev_t dev = st.st_dev;
  while (p.has_parent_path() && p != p.parent_path()) {
    struct stat up;
    if (::stat(p.parent_path().c_str(), &up) != 0 || up.st_dev != dev) break;
    p = p.parent_path();
  }
  return p.string();
}

std::string ExtractFileName(const std::string& Path) {
  size_t i = Path.find_last_of('/');
  return i == std::string::npos ? Path : Path.substr(i + 1);
}

std::string ExtractFilePath(const std::string& Path) {
  size_t i = Path.find_last_of('/');
  return i == std::string::npos ? std::string() : Path.substr(0, i + 1);
}

std::string ExtractFileDir(const std::string& Path) {
  size_t i = Path.find_last_of('/');
  if (i == std::string::npos) return std::string();
  return i == 0 ? std::string("/") : Path.substr(0, i);
}

std::string ExtractFileExt(const std::string& Path) {
  std::string name = ExtractFileName(Path);
  // Only the name part is searched, so a dot in a folder name is ignored: "d.x/f" gives "" and
  // "a.tar.gz" gives ".gz".
  size_t i = name.find_last_of('.');
  return i == std::string::npos ? std::string() : name.substr(i);
}

std::string LowerCase(const std::string& S) {
  std::string r = S;
  // The cast to unsigned char keeps bytes above 0x7F out of the negative range, where tolower is
  // undefined.
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string UpperCase(const std::string& S) {
  std::string r = S;
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace ql
