/** @file SysUtils.cpp  Formatting helpers and the silent abort. */
#include "SysUtils.h"

#include <cstdarg>
#include <cstdio>

namespace ql {

void Abort() { throw EAbort(); }

// Formats in two passes. The first vsnprintf, on a null buffer, only measures the text. The second
// writes into a buffer one byte longer to hold the terminator, which the last resize cuts off
// again. ap2 is copied before the first pass because a va_list cannot be read twice. A negative or
// zero length gives "".
std::string Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::string out;
  if (n > 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap2);
    out.resize(static_cast<size_t>(n));
  }
  va_end(ap2);
  return out;
}

std::vector<std::string_view> SplitLineViews(std::string_view Text, bool TrailingPiece) {
  std::vector<std::string_view> pieces;
  size_t p = 0;
  for (;;) {
    size_t q = Text.find_first_of("\r\n", p);
    if (q == std::string_view::npos) break;
    pieces.push_back(Text.substr(p, q - p));
    // CR LF counts as one break: "a\r\nb" gives "a" and "b", with no empty piece between them.
    p = q + (Text[q] == '\r' && q + 1 < Text.size() && Text[q + 1] == '\n' ? 2 : 1);
  }
  // Text "a\n" gives "a" and "" with TrailingPiece, and only "a" without it.
  if (TrailingPiece || p < Text.size()) pieces.push_back(Text.substr(p));
  return pieces;
}

std::vector<std::string> SplitLines(std::string_view Text) {
  const std::vector<std::string_view> views = SplitLineViews(Text);
  return {views.begin(), views.end()};
}

}  // namespace ql
