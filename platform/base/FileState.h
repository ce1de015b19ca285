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

}  // namespace ql
