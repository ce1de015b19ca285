/** @file QuillDisplayLine.h  A line's bytes as the characters drawn on the grid, shared by the
 * editor control and the print job so that paper shows what the screen shows.
 *
 * A valid UTF-8 character is one glyph in one cell (two when East Asian wide), a tab blank cells
 * up to its tab stop, a control character its visible control picture, and a byte outside valid
 * UTF-8 its Windows-1252 glyph.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

/// What a single byte that starts no valid UTF-8 sequence shows: itself, its control picture,
/// or its Windows-1252 glyph.
char32_t GlyphOfByte(unsigned char B);

/// A line as display characters, with the maps between bytes, characters and columns.
struct TQuillDisplayLine {
  std::u32string Chars;
  std::vector<uint8_t> Cells;
  std::vector<int> CharCol;   ///< 1-based display column of each character
  std::vector<int> ByteChar;  ///< first character whose first byte is at or after each byte
  int Width = 0;              ///< display cells of the whole line

  int ColEnd(size_t I) const { return CharCol[I] + Cells[I]; }
  void Build(std::string_view S, int TabWidth);
};

}  // namespace ql
