/** @file FileBackup.h  A private copy of a file's old contents while the file is rewritten in
 * place, and putting them back when the rewrite fails. */
#pragma once

#include <string>

namespace ql {

/// The folder for these copies: $XDG_CACHE_HOME/quillet, else ~/.cache/quillet. It must be the
/// user's own with mode 0700; another one is refused.
std::string BackupFolder();

/// A backup copy: its name, for messages and for removing it, and the descriptor it was
/// written through, which is the only way it is read back.
struct TBackupCopy {
  std::string Name;
  int Fd = -1;
};

/// Copies the contents of the open file Fd (the file Name) into a new file in BackupFolder(),
/// created there with O_EXCL and O_NOFOLLOW and mode 0600 (the folder is made private when
/// missing, and refused when it is not private), and syncs both to disk. Raises
/// EFileStreamError naming the copy or its folder, with the reason, and then leaves no copy.
TBackupCopy BackupContents(int Fd, const std::string& Name);

/// Puts the contents of the copy open as BackupFd back into the open file Fd: copied to its
/// start, the file cut to their length and synced. True when all of it reached the disk.
bool RestoreContents(int BackupFd, int Fd);

}  // namespace ql
