/** @file QuillLineScan.h  Scanning inside one line: up to a closing delimiter (block comments and
 * strings that may go on to the next line) and the longest of an operator's written forms.
 *
 * Every function stops at Len, the end of the line for the highlighter, and never reads past it.
 */
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

namespace ql {

/// Moves Run past the first Closer at or after Run and returns true; without one, moves Run to
/// Len and returns false.
bool QuillScanPast(const char* Line, int Len, int& Run, std::string_view Closer);

/// Moves Run past the first Quote at or after Run and returns true; without one, moves Run to Len
/// and returns false. With Escapes a backslash takes the next character with it, so an escaped
/// quote does not close and an escaped backslash does not escape the quote after it.
bool QuillScanQuoted(const char* Line, int Len, int& Run, char Quote, bool Escapes);

/// The end of a number starting at Run: its first character, then the characters of Chars, but
/// not a '.' that another '.' follows ("1..9" is a number, a range and a number).
int QuillNumberEnd(const char* Line, int Len, int Run, const std::array<bool, 256>& Chars);

/// The position in Forms of the first form that the line continues with at Run; -1 when none.
/// List the longer forms first.
inline int QuillFirstForm(const char* Line, int Len, int Run,
                          std::initializer_list<std::string_view> Forms) {
  int i = 0;
  for (std::string_view f : Forms) {
    if (static_cast<size_t>(Len - Run) >= f.size() && std::string_view(Line + Run, f.size()) == f)
      return i;
    ++i;
  }
  return -1;
}

/// The length of the first of Forms that the line continues with at Run; 1 when none does.
inline int QuillLongestForm(const char* Line, int Len, int Run,
                            std::initializer_list<std::string_view> Forms) {
  int i = QuillFirstForm(Line, Len, Run, Forms);
  return i < 0 ? 1 : static_cast<int>(Forms.begin()[i].size());
}

}  // namespace ql
