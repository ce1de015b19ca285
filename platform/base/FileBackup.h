/** @file FileBackup.h  A private copy of a file's old contents while the file is rewritten in
 * place, and putting them back when the rewrite fails. */
#pragma once

#include <string>

namespace ql {

/// The folder for these copies: $XDG_CACHE_HOME/quillet, else ~/.cache/quillet.
std::string BackupFolder();

/// Copies the contents of the open file Fd (the file Name) into a new file in BackupFolder()
/// that only the user may read (the folder is created private when missing), and syncs both
/// to disk. Returns the copy's name. Raises EFileStreamError naming the copy or its folder,
/// with the system's reason, and then leaves no copy behind.
std::string BackupContents(int Fd, const std::string& Name);

/// Puts the contents of Backup back into the open file Fd: copied to its start, the file cut
/// to their length and synced. True when all of it reached the disk.
bool RestoreContents(const std::string& Backup, int Fd);

}  // namespace ql
