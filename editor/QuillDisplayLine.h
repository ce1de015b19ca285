/** @file QuillDisplayLine.h  A line's bytes as the characters drawn on the grid, shared by the
 * editor control and the print job so that paper shows what the screen shows.
 *
 * A valid UTF-8 character is one glyph in one cell (two when East Asian wide, none for a
 * non-spacing combining mark, which is drawn on the character before it), a tab blank cells
 * up to its tab stop, a control character its visible control picture, and a byte outside valid
 * UTF-8 its Windows-1252 glyph.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QuillUnicode.h"

namespace ql {

/// What a single byte that starts no valid UTF-8 sequence shows: itself, its control picture,
/// or its Windows-1252 glyph.
char32_t GlyphOfByte(unsigned char B);

/// A line, or the part of it from a character on, as display characters, with the maps between
/// bytes, characters and columns.
struct TQuillDisplayLine {
  std::u32string Chars;
  std::vector<uint8_t> Cells;
  std::vector<int> CharCol;   ///< 1-based display column of each character
  std::vector<int> ByteChar;  ///< first character whose first byte is at or after each byte
                              ///< from FirstByte to EndByte
  size_t FirstByte = 0;       ///< the line's byte where the first character starts
  size_t EndByte = 0;         ///< the byte after the last character
  int Width = 0;              ///< display cells up to the last character (the whole line's
                              ///< when built to its end)

  int ColEnd(size_t I) const { return CharCol[I] + Cells[I]; }
  /// The first character whose first byte is at or after the line's byte Byte: 0 before the
  /// part, the count of characters after it.
  size_t CharAt(size_t Byte) const {
    if (Byte <= FirstByte) return 0;
    if (Byte >= EndByte) return Chars.size();
    return static_cast<size_t>(ByteChar[Byte - FirstByte]);
  }
  /// The whole line.
  void Build(std::string_view S, int TabWidth);
  /// The characters from From (a character start and the cells before it) up to the first that
  /// reaches display column LastCol, or to the line's end.
  void BuildPart(std::string_view S, int TabWidth, TCellMark From, int LastCol);
};

}  // namespace ql
