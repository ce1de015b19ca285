/** @file QuillEditPrintTypes.cpp  Breaking long lines into rows; Roman numerals. */
#include "QuillEditPrintTypes.h"

#include <algorithm>

namespace ql {

bool WrapText(const TQuillDisplayLine& Line, std::u32string_view BreakChars, int MaxCol,
              std::vector<TWrapPos>& List) {
  // A line no wider than MaxCol needs no break.
  if (MaxCol >= Line.Width) return true;
  // List may already hold the caller's entries; on failure, only the entries from this call are
  // taken back.
  size_t added = List.size();
  int count = static_cast<int>(Line.Chars.size());
  int rowStart = 1;   // display column at which the current row starts
  int candidate = 0;  // the last break character of the current row, 0 when none yet
  for (int p = 1; p <= count; ++p) {
    size_t i = static_cast<size_t>(p - 1);
    if (BreakChars.find(Line.Chars[i]) != std::u32string_view::npos) candidate = p;
    // The row is full at the line's last character, or when the next character would pass MaxCol
    // cells from the row's start.
    bool full = p == count || Line.ColEnd(i + 1) - rowStart > MaxCol;
    if (!full) continue;
    if (candidate == 0) {
      List.resize(added);
      return false;
    }
    List.push_back({candidate});
    rowStart = Line.ColEnd(static_cast<size_t>(candidate - 1));
    candidate = 0;
    // Stops once the rest of the line fits in one row, so no break ends the last row.
    if (Line.Width + 1 - rowStart <= MaxCol || p == count) break;
  }
  return true;
}

std::vector<TWrapPos> WrapRows(const TQuillDisplayLine& Line, int MaxCol) {
  // A zero or negative width counts as one cell, so every row still takes at least one character.
  MaxCol = std::max(MaxCol, 1);
  std::vector<TWrapPos> breaks;
  if (Line.Width <= MaxCol) return breaks;
  // A failing WrapText leaves breaks empty, so the punctuation pass starts clean.
  if (WrapText(Line, WrapBreaksWords, MaxCol, breaks) ||
      WrapText(Line, WrapBreaksPunctuation, MaxCol, breaks))
    return breaks;
  int count = static_cast<int>(Line.Chars.size());
  int rowStart = 1;
  // Stops before the last character, so no break ever ends the line.
  for (int p = 1; p < count; ++p) {
    if (Line.ColEnd(static_cast<size_t>(p)) - rowStart <= MaxCol) continue;
    breaks.push_back({p});
    rowStart = Line.ColEnd(static_cast<size_t>(p - 1));
  }
  return breaks;
}

std::string IntToRoman(int Number) {
  static constexpr struct {
    int Value;
    const char* Text;
  } kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                   {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                   {5, "V"},    {4, "IV"},   {1, "I"}};
  std::string s;
  // Greedy from the largest value: 1994 takes M, CM, XC and IV, giving "MCMXCIV". Zero and
  // negative numbers enter no loop and give "".
  for (const auto& n : kNumerals)
    for (; Number >= n.Value; Number -= n.Value) s += n.Text;
  return s;
}

}  // namespace ql
