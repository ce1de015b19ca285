/** @file FileState.h  Which file a path leads to and how it stood, to notice other programs'
 * changes. */
#pragma once

#include <cstdint>
#include <string>

namespace ql {

/// The identity (device, inode) and state (size, modification time) of a file.
struct TFileState {
  bool Exists = false;
  uint64_t Device = 0, Inode = 0;
  int64_t Size = 0;
  int64_t ModifiedNs = 0;  ///< nanoseconds since the epoch
  bool operator==(const TFileState&) const = default;
};

/// The state of the file Name leads to, links followed; Exists is false when there is none.
TFileState FileStateOf(const std::string& Name);

/// True when Name leads to something other than a regular file: a FIFO, a device, a socket
/// or a folder. A missing file is none of these.
bool IsSpecialFile(const std::string& Name);

/// The refusal of a special file: "NAME is not a regular file."
std::string NotRegularFileText(const std::string& Name);

/// Opens Name for reading only when it is a regular file, without ever blocking or reading
/// endlessly: the path is checked first, opened without waiting (a FIFO without a writer, a
/// device), and the opened descriptor is checked again, as the path may have changed between.
/// Returns the descriptor in blocking mode and, when asked, the file's size; raises
/// EFileStreamError with the system's reason or NotRegularFileText.
int OpenRegularFile(const std::string& Name, int64_t* Size = nullptr);

}  // namespace ql
