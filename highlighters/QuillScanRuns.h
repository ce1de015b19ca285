/** @file QuillScanRuns.h  Runs that several languages scan the same way: quoted text without
 * escapes (with the "three quotes" opening some languages know) and number runs. */
#pragma once

#include <cstring>

#include "QuillHighlighterHashEntries.h"

namespace ql {

/// The end of a quoted run whose opening Quote is at Run: after the next Quote, or the end of
/// the line (Len). With Triple, an opener followed by two more quotes starts its scan after the
/// first two, so the third quote never closes it.
inline int QuillQuotedEnd(const char* Line, int Len, int Run, char Quote, bool Triple) {
  if (Triple && Run + 2 < Len && Line[Run + 1] == Quote && Line[Run + 2] == Quote) Run += 2;
  ++Run;
  if (Run >= Len) return Len;
  const void* q = std::memchr(Line + Run, Quote, static_cast<size_t>(Len - Run));
  return q ? static_cast<int>(static_cast<const char*>(q) - Line) + 1 : Len;
}

/// The end of a number that starts with the digit at Run and continues over Chars; with
/// StopAtRange it stops before a '.' followed by another '.' ("1..2" is a number, a symbol...).
inline int QuillNumberEnd(const char* Line, int Len, int Run, const TQuillCharTable& Chars,
                          bool StopAtRange) {
  for (++Run; Run < Len && Chars[static_cast<unsigned char>(Line[Run])]; ++Run)
    if (StopAtRange && Line[Run] == '.' && Run + 1 < Len && Line[Run + 1] == '.') break;
  return Run;
}

}  // namespace ql
