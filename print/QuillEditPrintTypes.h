/** @file QuillEditPrintTypes.h  Types the print job and its helpers share, and the breaking of
 * long lines into rows.
 *
 * A row is measured in display cells (a wide character takes two, a tab is already expanded)
 * and a break is the 1-based index of the last display character of a row: a row ends just
 * after it, so the break character stays at the end of its row.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/QuillDisplayLine.h"

namespace ql {

enum TQuillPrintStatus { psBegin, psNewPage, psEnd };

enum TUnitSystem { usMM, usCM, usInch, muThousandthsOfInches };

enum THeaderFooterType { hftHeader, hftFooter };

enum TFrameType : uint8_t { ftLine = 1, ftBox = 2, ftShaded = 4 };
using TFrameTypes = uint8_t;

enum THeaderFooterAlign { hfaLeft = 0, hfaRight = 1, hfaCenter = 2 };

/// The last display character (1-based) of a printed row.
struct TWrapPos {
  int Index = 0;
  friend bool operator==(const TWrapPos&, const TWrapPos&) = default;
};

/// The first break set: a row prefers to end after one of these.
inline constexpr std::u32string_view WrapBreaksWords = U"\t ,-";
/// The second break set, tried when a row has none of the first.
inline constexpr std::u32string_view WrapBreaksPunctuation = U").;";

/// Appends to List the breaks that keep every row of Line within MaxCol cells, each row ending
/// after the last character of BreakChars that fits. Nothing is added when the line fits. When
/// some row holds no break character, whatever this call added is removed and false returned.
bool WrapText(const TQuillDisplayLine& Line, std::u32string_view BreakChars, int MaxCol,
              std::vector<TWrapPos>& List);

/// The breaks of a line wider than MaxCol: words first, then punctuation, and failing both a
/// cut wherever the next character would not fit. Every row holds at least one character.
std::vector<TWrapPos> WrapRows(const TQuillDisplayLine& Line, int MaxCol);

/// Upper-case Roman numeral (subtractive forms); empty for 0 and negative numbers.
std::string IntToRoman(int Number);

}  // namespace ql
