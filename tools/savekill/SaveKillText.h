/** @file SaveKillText.h  The lines savekill appends, shared with the test that checks them. */
#pragma once

#include <cstdio>
#include <string>

namespace savekill {

/// Line i of the appended text: 79 bytes, the number first so that no two lines are alike.
inline std::string Line(long i) {
  char buf[96];
  std::snprintf(buf, sizeof buf,
                "%012ld the quick brown fox jumps over the lazy dog 0123456789abcdefghijk", i);
  return buf;
}

/// How many lines make up Megabytes of text with their LF.
inline long LineCount(long Megabytes) { return (Megabytes * 1048576 + 79) / 80; }

}  // namespace savekill
