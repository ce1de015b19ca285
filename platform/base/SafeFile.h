/** @file SafeFile.h  Replacing a file without ever leaving it half written. */
#pragma once

#include <string>

#include "SysUtils.h"

namespace ql {

/// A file could not be opened, read, created or written; the message carries the system's reason.
class EFileStreamError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EFileStreamError"; }
};

/// The file a path names after following symbolic links, also a dangling one (then the file
/// the link would create). A path that is no link is returned as it is.
std::string ResolveSymlinks(const std::string& FileName);

/// Writes a new version of a file: the bytes go to a temporary file in the target's folder,
/// which Commit flushes to disk and renames over the target. A symbolic link is followed, so
/// the file it points to is replaced and the link stays a link; the target's permission bits
/// (and, where allowed, its owner) are kept. Until Commit succeeds the target is untouched; a
/// writer destroyed without a successful Commit removes its temporary file. Every failure
/// raises EFileStreamError with the system's reason.
class TSafeFileWriter {
 public:
  explicit TSafeFileWriter(const std::string& FileName);
  TSafeFileWriter(const TSafeFileWriter&) = delete;
  TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;
  ~TSafeFileWriter();

  void Write(const char* P, size_t N);
  void Commit();

  const std::string& TargetName() const { return FTarget; }
  const std::string& TempName() const { return FTempName; }

 private:
  [[noreturn]] void Fail(const char* What, int Err);
  void Discard();

  std::string FTarget;
  std::string FTempName;
  int FFile = -1;
  bool FCommitted = false;
};

/// Replaces FileName's contents by Data through TSafeFileWriter.
void SafeWriteFile(const std::string& FileName, const std::string& Data);

}  // namespace ql
