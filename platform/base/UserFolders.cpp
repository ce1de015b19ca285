/** @file UserFolders.cpp  The user's own folders and the trust a folder deserves. */
#include "UserFolders.h"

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

/// The variable's value when it is an absolute path; relative ones are ignored, as the base
/// directory rules say.
std::string AbsoluteEnv(const char* Name) {
  const char* v = std::getenv(Name);
  return v && v[0] == '/' ? std::string(v) : std::string();
}

// Default is appended to the home folder with its leading slash. With no home, "" stays "" instead
// of becoming a path from the root such as "/.config".
std::string UnderHome(const char* Variable, const char* Default) {
  std::string v = AbsoluteEnv(Variable);
  if (!v.empty()) return v;
  std::string home = HomeFolder();
  return home.empty() ? home : home + Default;
}

}  // namespace

std::string HomeFolder() {
  // A HOME that is set but empty falls through to the password database.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit; a buffer of 16384 bytes is used then.
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // A lookup error, no entry, and an entry without a home directory all give "".
  if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir)
    return "";
  return found->pw_dir;
}

std::string ConfigHome() { return UnderHome("XDG_CONFIG_HOME", "/.config"); }
std::string CacheHome() { return UnderHome("XDG_CACHE_HOME", "/.cache"); }
std::string DataHome() { return UnderHome("XDG_DATA_HOME", "/.local/share"); }

namespace {

std::string TrustProblemOf(const std::string& Dir, const struct stat& St, TFolderTrust Trust) {
  if (!S_ISDIR(St.st_mode)) return Format("\"%s\" is not a folder.", Dir.c_str());
  // Root's ownership counts only for ftUserOrRoot.
  bool ours = St.st_uid == geteuid() || (Trust == TFolderTrust::ftUserOrRoot && St.st_uid == 0);
  if (!ours) return Format("The folder \"%s\" belongs to another user.", Dir.c_str());
  // ftPrivate refuses every group and other bit (077); the other levels refuse only group or other
  // write (022). Mode 0755 passes ftUser, but under ftPrivate the message names 0755.
  mode_t others = Trust == TFolderTrust::ftPrivate ? 077 : 022;
  if ((St.st_mode & others) == 0) return "";
  const unsigned mode = static_cast<unsigned>(St.st_mode & 07777);
  return Trust == TFolderTrust::ftPrivate
             ? Format("The folder \"%s\" is open to other users (its mode is %04o, not 0700).",
                      Dir.c_str(), mode)
             : Format("The folder \"%s\" can be written by other users (its mode is %04o).",
                      Dir.c_str(), mode);
}

}  // namespace

std::string FolderTrustProblem(const std::string& Dir, TFolderTrust Trust) {
  struct stat st;
  if (Dir.empty() || stat(Dir.c_str(), &st) != 0) {
    // An empty Dir is reported as missing; otherwise errno holds the reason stat failed.
    int err = Dir.empty() ? ENOENT : errno;
    return Format("The folder \"%s\" cannot be used. %s", Dir.c_str(), strerror(err));
  }
  return TrustProblemOf(Dir, st, Trust);
}

std::string SettingsFilePlace(const std::string& ExeDir, const std::string& Name,
                              std::string* Problem) {
  struct stat st;
  const std::string beside = ExeDir + "/" + Name;
  // The file beside the program need only exist as a name: lstat does not follow a link. access
  // checks the write permission of the real user.
  if (!ExeDir.empty() && lstat(beside.c_str(), &st) == 0 &&
      FolderTrustProblem(ExeDir, TFolderTrust::ftUserOrRoot).empty() &&
      access(ExeDir.c_str(), W_OK) == 0)
    return beside;
  std::string config = ConfigHome();
  std::string problem;
  if (config.empty()) {
    problem = "There is no home folder (HOME is not set and the user has no entry).";
  } else {
    std::string dir = config + "/quillet";
    // A config folder that does not exist yet is accepted, since it is made at the first save. Any
    // other stat failure goes to FolderTrustProblem, which reports it.
    if (stat(dir.c_str(), &st) != 0 && errno == ENOENT) return dir + "/" + Name;
    problem = FolderTrustProblem(dir, TFolderTrust::ftUser);
    if (problem.empty()) return dir + "/" + Name;
  }
  // Problem is written only when no place is returned.
  if (Problem) *Problem = problem;
  return "";
}

int OpenPrivateFolder(const std::string& Dir, const std::string& Purpose) {
  int fd =
      ForcePrivateDirectories(Dir) ? open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (fd < 0) {
    // errno is saved before Format or strerror can change it.
    int err = errno;
    throw EFileStreamError(Format("Cannot create the folder \"%s\" for %s. %s", Dir.c_str(),
                                  Purpose.c_str(), strerror(err)));
  }
  struct stat st;
  // The trust check runs on fstat of the open descriptor, not on the path. It therefore judges the
  // very folder fd refers to.
  std::string problem = fstat(fd, &st) != 0 ? Format("The folder \"%s\" cannot be used. %s",
                                                     Dir.c_str(), strerror(errno))
                                            : TrustProblemOf(Dir, st, TFolderTrust::ftPrivate);
  if (!problem.empty()) {
    // The descriptor is closed on refusal; the caller owns fd only when it is returned.
    close(fd);
    throw EFileStreamError(Format("%s It is not used for %s.", problem.c_str(), Purpose.c_str()));
  }
  return fd;
}

}  // namespace ql
