/** @file QuillLineScan.cpp  Scanning inside one line to a closer, a closing quote or the end of a
 * number. */
#include "QuillLineScan.h"

#include <cstddef>
#include <cstring>

namespace ql {

// memchr finds each candidate first character of Closer, and memcmp checks the rest. Scanning
// "a*b*)" for "*)" from 0: '*' at 1 fails, '*' at 3 matches, so Run becomes 5. The scan stops once
// fewer bytes than Closer's length remain.
bool QuillScanPast(const char* Line, int Len, int& Run, std::string_view Closer) {
  const char* end = Line + Len;
  const auto need = static_cast<std::ptrdiff_t>(Closer.size());
  for (const char* p = Line + Run; end - p >= need;) {
    p = static_cast<const char*>(std::memchr(p, Closer[0], static_cast<size_t>(end - p)));
    if (!p || end - p < need) break;
    if (std::memcmp(p, Closer.data(), Closer.size()) == 0) {
      Run = static_cast<int>(p - Line) + static_cast<int>(Closer.size());
      return true;
    }
    ++p;
  }
  Run = Len;
  return false;
}

bool QuillScanQuoted(const char* Line, int Len, int& Run, char Quote, bool Escapes) {
  if (!Escapes) return QuillScanPast(Line, Len, Run, std::string_view(&Quote, 1));
  // A backslash skips the character after it. A backslash at the very end of the line leaves the
  // quote unclosed, with Run set to Len.
  for (int i = Run; i < Len; ++i) {
    if (Line[i] == '\\') {
      ++i;
    } else if (Line[i] == Quote) {
      Run = i + 1;
      return true;
    }
  }
  Run = Len;
  return false;
}

int QuillNumberEnd(const char* Line, int Len, int Run, const std::array<bool, 256>& Chars) {
  // For "1..9" starting at 0, position 1 holds a '.' followed by another '.', so the loop breaks
  // and the function returns 1.
  for (++Run; Run < Len && Chars[static_cast<unsigned char>(Line[Run])]; ++Run)
    if (Line[Run] == '.' && Run + 1 < Len && Line[Run + 1] == '.') break;
  return Run;
}

}  // namespace ql
