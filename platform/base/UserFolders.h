/** @file UserFolders.h  The user's own folders (home, configuration, cache, data) and the trust a
 * folder deserves before we keep files in it. */
#pragma once

#include <string>

namespace ql {

/// The user's home folder: $HOME, else the password database's entry for the user; "" when
/// neither names one. Never a shared folder such as /tmp.
std::string HomeFolder();

/// $XDG_CONFIG_HOME, $XDG_CACHE_HOME, $XDG_DATA_HOME when set to an absolute path, else
/// ~/.config, ~/.cache, ~/.local/share. "" when there is no home folder either.
std::string ConfigHome();
std::string CacheHome();
std::string DataHome();

/// How much a folder must be ours before we keep files in it.
enum class TFolderTrust {
  ftUserOrRoot,  ///< owned by the user or by root, writable by no one else
  ftUser,        ///< owned by the user, writable by no one else
  ftPrivate,     ///< owned by the user, no access at all for anyone else (mode 0700)
};

/// Why Dir may not hold our files, as a sentence naming it; "" when it may. A missing folder
/// is reported as such.
std::string FolderTrustProblem(const std::string& Dir, TFolderTrust Trust);

/// Where a program keeps its settings file Name (say "quillet.ini"): beside the program, in
/// ExeDir, when a file of that name is already there (a copy that carries its settings along),
/// that folder is the user's or root's, no one else may write it and the user may; otherwise
/// in ConfigHome()/quillet, made at the first save, as long as that folder is the user's own
/// and no one else may write it. The program's folder never gets a settings file it did not
/// have: an installed program run by root would otherwise write one into /usr/bin. When no
/// place can be trusted the result is "" and Problem (when given) says why; the settings then
/// last for this run only.
std::string SettingsFilePlace(const std::string& ExeDir, const std::string& Name,
                              std::string* Problem = nullptr);

/// Makes Dir and the missing folders above it, each with mode 0700, opens Dir and checks
/// through the open descriptor that it is private (ftPrivate), so the folder checked is the
/// folder used even if its name is moved meanwhile. Returns the descriptor (close it); raises
/// EFileStreamError naming Dir and why it is refused. Purpose says what the folder is for
/// ("backup copies").
int OpenPrivateFolder(const std::string& Dir, const std::string& Purpose);

}  // namespace ql
