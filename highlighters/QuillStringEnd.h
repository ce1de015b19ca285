/** @file QuillStringEnd.h  The end of a quoted string without escapes, as most languages scan it.
 */
#pragma once

#include <cstring>

namespace ql {

/// The position after the string that opens with Quote at Start of a line of Len characters:
/// just after the next Quote, or Len when the line ends first. Three quotes in a row make the
/// scan start after the first two, so «"""» opens a string that reaches to the next quote
/// after them (and «""» is a whole, empty string).
inline int QuillStringEnd(const char* Line, int Len, int Start, char Quote) {
  int from = Start + 1;
  if (Start + 2 < Len && Line[Start + 1] == Quote && Line[Start + 2] == Quote) from = Start + 3;
  if (from >= Len) return Len;
  const void* q = std::memchr(Line + from, Quote, static_cast<size_t>(Len - from));
  return q ? static_cast<int>(static_cast<const char*>(q) - Line) + 1 : Len;
}

}  // namespace ql
