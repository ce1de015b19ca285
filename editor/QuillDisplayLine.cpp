/** @file QuillDisplayLine.cpp  A line's bytes as display characters. */
#include "QuillDisplayLine.h"

#include <algorithm>
#include <climits>

#include "QuillUnicode.h"

namespace ql {

namespace {

/// Windows-1252 glyphs of the bytes 0x80..0x9F; U+FFFD where the code page has none.
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

char32_t GlyphOfByte(unsigned char B) {
  // Bytes below 0x20 map by offset into the Unicode Control Pictures block, and 0x7F to its delete
  // picture. Bytes 0xA0 to 0xFF show as the code point of the same value.
  if (B < 0x20) return 0x2400 + B;
  if (B == 0x7F) return 0x2421;
  if (B < 0x80) return B;
  if (B < 0xA0) return Cp1252High[B - 0x80];
  return B;
}

void TQuillDisplayLine::Build(std::string_view S, int TabWidth) {
  // LastCol INT_MAX and a default From build from the line's start to its end.
  BuildPart(S, TabWidth, {}, INT_MAX);
}

void TQuillDisplayLine::BuildPart(std::string_view S, int TabWidth, TCellMark From, int LastCol) {
  Chars.clear(), Cells.clear(), CharCol.clear(), ByteChar.clear();
  // From.Byte is clamped to the line's length, and col starts at From.Cells, so CharCol holds
  // columns of the whole line, not of the part.
  FirstByte = std::min(From.Byte, S.size());
  int col = static_cast<int>(From.Cells);
  auto add = [&](char32_t C, int N) {
    Chars.push_back(C), Cells.push_back(static_cast<uint8_t>(N)), CharCol.push_back(col + 1);
    col += N;
  };
  size_t i = FirstByte;
  // The loop stops once col reaches LastCol, so the last character added may run past it.
  while (i < S.size() && col < LastCol) {
    int chars = static_cast<int>(Chars.size());
    unsigned char b = static_cast<unsigned char>(S[i]);
    int n = Utf8SequenceLength(S, i);
    if (b == '\t') {
      for (int cells = TabCells(col, TabWidth); cells > 0; --cells) add(U' ', 1);
    } else if (n >= 2) {
      char32_t cp = CodePointAt(S, i);
      // A multi-byte sequence decoding below 0xA0 shows U+FFFD. The width comes from
      // CodePointWidth and may be 0 for a combining mark.
      add(cp < 0xA0 ? U'\uFFFD' : cp, CodePointWidth(cp));
    } else {
      add(GlyphOfByte(b), 1);
    }
    size_t len = n >= 2 ? static_cast<size_t>(n) : 1;
    // The first byte maps to the first character this step added, and continuation bytes map to
    // the next one. Example: a 3-byte character added as character 5 leaves 5, 6, 6.
    ByteChar.push_back(chars);
    for (size_t k = 1; k < len; ++k) ByteChar.push_back(static_cast<int>(Chars.size()));
    i += len;
  }
  // The extra entry covers EndByte itself.
  ByteChar.push_back(static_cast<int>(Chars.size()));
  EndByte = i;
  Width = col;
}

}  // namespace ql
