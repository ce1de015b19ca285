/** @file QuillUnicode.h  How the editor reads a line's bytes as UTF-8 characters.
 *
 * A character is a valid UTF-8 sequence (shortest form, no surrogates, at most U+10FFFF) or,
 * failing that, a single byte. The continuation bytes of a valid sequence are trail bytes:
 * never a caret stop, never a selection bound. Columns are 1-based byte columns as in the
 * buffer; a column beyond the end of a line is "virtual space", one byte wide per column.
 *
 * A combining mark belongs to the character before it: the column helpers below treat a
 * character with its marks as one stop, so the caret and the selection bounds never fall
 * between them, and a non-spacing mark takes no cell (it is drawn on its character).
 *
 * Display columns count the cells a character takes on screen: two for East Asian wide
 * characters, none for a non-spacing combining mark, one for any other character, a tab
 * reaching the next multiple of the tab width (a width below 2 makes a tab one cell, which is
 * how column blocks and vertical moves see a tab).
 *
 * The character tables are ranges taken from the Unicode database by
 * tools/scripts/unicode-tables.py.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ql {

/// Byte length of the valid UTF-8 sequence starting at S[Index] (0-based), or 0 when no valid
/// sequence starts there.
int Utf8SequenceLength(std::string_view S, size_t Index);
/// Byte length of the character starting at S[Index]: the sequence length, or 1 for a byte
/// that does not start a valid sequence. 0 at or after the end.
int CharLenAt(std::string_view S, size_t Index);
/// The code point of the character at S[Index]; an invalid byte gives 0xFFFD.
char32_t CodePointAt(std::string_view S, size_t Index);

/// True when S[Index] is a continuation byte of a valid sequence.
bool IsTrailByte(std::string_view S, size_t Index);
/// True when S[Index] starts a valid sequence of two bytes or more.
bool IsMultiByteLead(std::string_view S, size_t Index);

/// Letters and digits of every script (and ASCII's), and combining marks: the characters that
/// make words beyond a highlighter's own identifier bytes.
bool IsWordCodePoint(char32_t C);
/// A combining mark (Unicode category M): part of the character before it.
bool IsCombiningMark(char32_t C);
/// Byte length of the character at S[Index] together with the combining marks after it.
int ClusterLenAt(std::string_view S, size_t Index);
/// True when S[Index] lies inside a character with its marks without starting it: a trail
/// byte, or the first byte of a combining mark that follows something.
bool InsideCluster(std::string_view S, size_t Index);

/// 1-based column helpers. A column inside the line that lies inside a character with its
/// marks (a trail byte, a combining mark) goes to the start of that character (CharStartCol)
/// or to the start of the next one (CharEndCol). Columns outside the line are returned
/// unchanged.
int CharStartCol(std::string_view Line, int Col);
int CharEndCol(std::string_view Line, int Col);
/// Column of the next / previous character start (beyond the end: Col + 1; at 1: 1).
int NextCharCol(std::string_view Line, int Col);
int PrevCharCol(std::string_view Line, int Col);

/// Screen cells of a code point: 2 for East Asian wide and fullwidth characters, 0 for a
/// non-spacing combining mark, else 1.
int CodePointWidth(char32_t C);
/// Display cells of the character at S[Index] (a tab counts 1 here).
int CharWidthAt(std::string_view S, size_t Index);

/// A character start (0-based byte) and the display cells before it: a point a walk along a
/// line may start from.
struct TCellMark {
  size_t Byte = 0;
  int64_t Cells = 0;
};

/// Bytes from S[Index] on, up to Limit, that are plain ASCII other than a tab: each is one
/// character of one cell.
size_t AsciiRunLength(std::string_view S, size_t Index, size_t Limit);
/// AsciiRunLength short of a character that combining marks follow, which the walks take with
/// its marks as one step.
size_t RunBeforeCluster(std::string_view S, size_t Index, size_t Limit);
/// The character at S[Index] (before the end) with the combining marks after it: its bytes,
/// and its cells when Cells cells precede it.
struct TCharStep {
  int Bytes;
  int Cells;
};
TCharStep CharStepAt(std::string_view S, size_t Index, int64_t Cells, int TabWidth);

/// ByteToDisplayCol and DisplayToByteCol walking from a mark instead of the line's start: From
/// must be a character start with From.Byte < Col and, for the latter, From.Cells < DispCol - 1
/// (or the line's start).
int ByteToDisplayColFrom(std::string_view Line, TCellMark From, int Col, int TabWidth);
int DisplayToByteColFrom(std::string_view Line, TCellMark From, int DispCol, int TabWidth,
                         bool* Inside = nullptr);

/// The display column (1-based) at which byte column Col starts. Bytes beyond the end of the
/// line count one cell each.
int ByteToDisplayCol(std::string_view Line, int Col, int TabWidth);
/// The byte column of the character covering display column DispCol. When DispCol falls inside
/// a character's cells (a wide character's second cell, the middle of a tab), the character's
/// own column is returned and Inside is set. Beyond the end each cell is one byte column.
int DisplayToByteCol(std::string_view Line, int DispCol, int TabWidth, bool* Inside = nullptr);
/// Display width of a whole string.
int DisplayWidth(std::string_view S, int TabWidth);

/// The cells a tab takes when Cells cells precede it on the line: up to the next multiple of
/// TabWidth. Below a width of 2 a tab takes one cell.
constexpr int TabCells(int Cells, int TabWidth) {
  return TabWidth >= 2 ? TabWidth - Cells % TabWidth : 1;
}

/// The tab width of column blocks and vertical moves: there a tab counts one cell.
constexpr int CellTab = 1;

/// Character classes for word selection without a highlighter: a double click selects the run
/// of one class around the character, and a lone symbol by itself.
enum TCharClass : int {
  ccBlank = 0,           ///< blanks and control characters
  ccWord = 1,            ///< letters and digits of narrow scripts
  ccPunctuation = 2,     ///< narrow punctuation
  ccHalfwidthKana = 3,   ///< halfwidth katakana
  ccFullwidthWord = 4,   ///< fullwidth letters and digits
  ccFullwidthPunct = 5,  ///< fullwidth punctuation
  ccKatakana = 6,
  ccHiragana = 7,
  ccIdeograph = 8,
  ccLoneSymbol = 9,  ///< a symbol that stands alone (selected by itself)
};
TCharClass CharClassOf(char32_t C);

}  // namespace ql
