/** @file SafeFile.h  Replacing a file without ever leaving it half written. */
#pragma once

#include <string>

#include "FileBackup.h"
#include "SysUtils.h"

struct stat;

namespace ql {

/// A file could not be opened, read, created or written; the message carries the system's reason.
class EFileStreamError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EFileStreamError"; }
};

/// The file a path names after following symbolic links, also a dangling one (then the file
/// the link would create). A path that is no link is returned as it is.
///
/// A link inside a sticky folder that everyone may write (/tmp, say) is followed only when it
/// belongs to the folder's owner or to the user: another user's link there could send a write
/// to any file of ours, so it raises EFileStreamError instead, whatever the system's own
/// setting for such links.
std::string ResolveSymlinks(const std::string& FileName);

/// The message for another user's link in a shared folder that is not followed.
std::string ForeignLinkText(const std::string& Link);

/// Syncs a folder's entries (a new or renamed name in it) to disk, where the system allows.
void SyncFolder(const std::string& Dir);

/// Whether a writer may rewrite an existing file in place (see TSafeFileWriter).
enum class TInPlace { ipAllowed, ipNever };

/// How a writer treats a path that holds no file of its own to keep: a new file, a link.
struct TWriteRules {
  TInPlace InPlace = TInPlace::ipAllowed;
  /// The permission bits of a file that did not exist, less the umask.
  unsigned NewMode = 0666;
  /// A symbolic link at the path is replaced by the new file instead of followed, so no
  /// one can send the write elsewhere by planting a link (a private file such as settings).
  bool ReplaceLink = false;
};

/// Writes a new version of a file: the bytes go to a temporary file in the target's folder,
/// which Commit flushes to disk and renames over the target. A symbolic link is followed, so
/// the file it points to is replaced and the link stays a link; the target's permission bits,
/// owner, group and extended attributes are kept. Until Commit succeeds the target is
/// untouched; a writer destroyed without a successful Commit removes its temporary file.
///
/// A new file cannot keep what the old one was when the folder cannot be written, when the
/// file has other hard links, or when its owner, group or extended attributes cannot be given
/// to the new file. Then (unless ipNever) the file is rewritten in place: its old contents are
/// first copied to a private backup file (see BackupContents), the new bytes are written over
/// the file, which Commit cuts to their length and syncs, and the backup is removed. When a
/// write fails, or the writer is destroyed before Commit, the old contents are put back; a
/// failure's message names the backup, which is kept.
///
/// Every failure raises EFileStreamError naming the file or folder that cannot be written,
/// with the system's reason.
class TSafeFileWriter {
 public:
  explicit TSafeFileWriter(const std::string& FileName, TWriteRules Rules = {});
  TSafeFileWriter(const std::string& FileName, TInPlace InPlace)
      : TSafeFileWriter(FileName, TWriteRules{InPlace}) {}
  TSafeFileWriter(const TSafeFileWriter&) = delete;
  TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;
  ~TSafeFileWriter();

  void Write(const char* P, size_t N);
  void Commit();

  const std::string& TargetName() const { return FTarget; }
  /// The temporary file; empty while the file is written in place.
  const std::string& TempName() const { return FTempName; }
  /// The copy of the old contents while the file is written in place; empty otherwise.
  const std::string& BackupName() const { return FBackup.Name; }

 private:
  bool ReplacementKeepsFile(const struct stat& Old);
  void StartInPlace();
  [[noreturn]] void Fail(const char* What, int Err);
  [[noreturn]] void FailFolder(int Err);
  void Discard();
  /// Closes the backup copy, and removes it when Remove.
  void DropBackup(bool Remove);

  std::string FTarget;
  std::string FTempName;
  TBackupCopy FBackup;
  int FFile = -1;
  bool FCommitted = false;
};

/// Replaces FileName's contents by Data through TSafeFileWriter.
void SafeWriteFile(const std::string& FileName, const std::string& Data, TWriteRules Rules = {});

}  // namespace ql
