/** @file FileMove.h  Moving a file to a name the user chose, without ever losing either file. */
#pragma once

#include <sys/types.h>

#include <string>

namespace ql {

/// The system calls a move makes; tests replace single ones to make them fail.
class TMoveSystem {
 public:
  virtual ~TMoveSystem() = default;
  virtual int Rename(const char* From, const char* To);
  virtual ssize_t Write(int Fd, const void* Data, size_t Size);
  virtual int Fsync(int Fd);
  virtual int Unlink(const char* Path);
};

enum class TMoveResult {
  Moved,
  /// Nothing changed: both files are as they were; Error holds the system's reason.
  Failed,
  /// The file is complete at the new name, but the old one could not be removed.
  CopiedOriginalKept
};

/// Moves From to To, replacing a file at To (the caller has had that confirmed). On one file
/// system one rename(2); across file systems a copy to a temporary file beside To, flushed to
/// disk and renamed over To, and only then is From removed.
TMoveResult MoveFileReplacing(const std::string& From, const std::string& To, std::string& Error,
                              TMoveSystem& System);
TMoveResult MoveFileReplacing(const std::string& From, const std::string& To, std::string& Error);

}  // namespace ql
