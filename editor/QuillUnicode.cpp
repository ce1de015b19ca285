/** @file QuillUnicode.cpp  UTF-8 character boundaries, display widths and character classes. */
#include "QuillUnicode.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace ql {

namespace {

// A continuation byte has the bit pattern 10xxxxxx, so masking the top two bits and comparing with
// 0x80 tests for it.
inline bool IsCont(unsigned char b) { return (b & 0xC0) == 0x80; }

// An inclusive code point range. The tables hold these sorted by First and not overlapping, which
// InRanges relies on.
struct TRange32 {
  char32_t First, Last;
};

// East Asian Wide (W) and Fullwidth (F) code points, merged into runs.
constexpr TRange32 WideRanges[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x17000, 0x18AFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F202}, {0x1F210, 0x1F23B},
    {0x1F240, 0x1F248}, {0x1F250, 0x1F251}, {0x1F260, 0x1F265}, {0x1F300, 0x1F320},
    {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA},
    {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E},
    {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E},
    {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4},
    {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2},
    {0x1F6D5, 0x1F6D7}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
    {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Tests whether C lies in any range of a sorted table. upper_bound finds the first range whose
// First exceeds C, so only the range just before it can hold C. For example, with 0x2600 the first
// range above it starts at 0x2614, and the one before it, {0x25FD, 0x25FE}, ends below 0x2600, so
// the result is false.
bool InRanges(char32_t C, const TRange32* First, const TRange32* Last) {
  auto it =
      std::upper_bound(First, Last, C, [](char32_t c, const TRange32& r) { return c < r.First; });
  return it != First && C <= std::prev(it)->Last;
}

}  // namespace

int Utf8SequenceLength(std::string_view S, size_t Index) {
  if (Index >= S.size()) return 0;
  auto b = [&](size_t k) { return static_cast<unsigned char>(S[Index + k]); };
  unsigned char b0 = b(0);
  if (b0 < 0x80) return 1;
  int len;
  // The bounds on the second byte reject encodings that are not allowed. E0 needs at least A0 (no
  // overlong 3-byte form), ED at most 9F (no surrogates), F0 at least 90 (no overlong 4-byte
  // form), and F4 at most 8F (nothing above U+10FFFF). C0 and C1 are never leads, because they
  // could only encode overlong 2-byte forms.
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF)
    len = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else
    return 0;
  // A sequence cut short by the end of the string counts as invalid, not as a shorter character.
  if (Index + len > S.size()) return 0;
  if (b(1) < lo || b(1) > hi) return 0;
  for (int k = 2; k < len; ++k)
    if (!IsCont(b(k))) return 0;
  return len;
}

// Makes every position that is inside the string a step of at least one byte, so walks over
// malformed text always advance.
int CharLenAt(std::string_view S, size_t Index) {
  if (Index >= S.size()) return 0;
  int n = Utf8SequenceLength(S, Index);
  return n > 0 ? n : 1;
}

namespace {
/// The code point of the valid sequence of N bytes at S[Index].
char32_t Decode(std::string_view S, size_t Index, int n) {
  auto b = [&](size_t k) {
    return static_cast<char32_t>(static_cast<unsigned char>(S[Index + k]));
  };
  // Precondition: n is the length Utf8SequenceLength gave for this position. The masks strip the
  // length markers. For example, C3 A9 gives ((0xC3 & 0x1F) << 6) | (0xA9 & 0x3F) = 0xE9.
  switch (n) {
    case 1:
      return b(0);
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}
}  // namespace

char32_t CodePointAt(std::string_view S, size_t Index) {
  int n = Utf8SequenceLength(S, Index);
  return n > 0 ? Decode(S, Index, n) : 0xFFFD;
}

bool IsTrailByte(std::string_view S, size_t Index) {
  if (Index >= S.size() || !IsCont(static_cast<unsigned char>(S[Index]))) return false;
  // A valid sequence holding Index can only start at the nearest non-continuation byte before it.
  size_t lead = Index;
  // A valid sequence is at most 4 bytes, so a lead can be at most 3 bytes back. Example: for "é" =
  // C3 A9 at Index 1, the lead is at 0 and n = 2, and 0 + 2 > 1, so the byte is a trail byte. A
  // stray continuation byte with no valid lead within reach gives false, and so counts as a
  // character of its own.
  for (int k = 0; k < 3 && lead > 0; ++k) {
    --lead;
    if (!IsCont(static_cast<unsigned char>(S[lead]))) {
      int n = Utf8SequenceLength(S, lead);
      return n > 0 && lead + n > Index;
    }
  }
  return false;
}

bool IsMultiByteLead(std::string_view S, size_t Index) { return Utf8SequenceLength(S, Index) > 1; }

// Col is 1-based, so the byte tested is Line[Col - 1]. The loop stops at column 1 and past the
// end, which leaves virtual-space columns unchanged.
int CharStartCol(std::string_view Line, int Col) {
  while (Col > 1 && Col <= static_cast<int>(Line.size()) && IsTrailByte(Line, Col - 1)) --Col;
  return Col;
}

int CharEndCol(std::string_view Line, int Col) {
  while (Col > 1 && Col <= static_cast<int>(Line.size()) && IsTrailByte(Line, Col - 1)) ++Col;
  return Col;
}

// This adds the length of the character at the start column to that column. Example: for "aé" (61
// C3 A9), Col 3 sits on the trail byte A9 and backs up to 2, and the length there is 2, so the
// result is 4.
int NextCharCol(std::string_view Line, int Col) {
  if (Col < 1) return 1;
  if (Col > static_cast<int>(Line.size())) return Col + 1;
  return CharStartCol(Line, Col) + CharLenAt(Line, CharStartCol(Line, Col) - 1);
}

int PrevCharCol(std::string_view Line, int Col) {
  if (Col <= 1) return 1;
  return CharStartCol(Line, Col - 1);
}

int CodePointWidth(char32_t C) {
  if (C < 0x1100) return 1;
  return InRanges(C, std::begin(WideRanges), std::end(WideRanges)) ? 2 : 1;
}

int CharWidthAt(std::string_view S, size_t Index) {
  // No bounds check here: Index must be inside S. A byte that starts no valid sequence counts one
  // cell.
  if (static_cast<unsigned char>(S[Index]) < 0x80) return 1;
  return Utf8SequenceLength(S, Index) > 1 ? CodePointWidth(CodePointAt(S, Index)) : 1;
}

// Eight bytes are tested per step. XOR with 0x09 in every byte turns each tab into a zero byte,
// and (x - ones) & ~x sets the high bit of a zero byte. OR-ing in w also flags any non-ASCII byte.
// A flagged word only stops the fast loop, and the byte loop below then finds the exact end of the
// run.
size_t AsciiRunLength(std::string_view S, size_t Index, size_t Limit) {
  Limit = std::min(Limit, S.size());
  size_t i = Index;
  // Eight bytes at a time: none has its top bit set and none is a tab.
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  for (; i + 8 <= Limit; i += 8) {
    uint64_t w;
    std::memcpy(&w, S.data() + i, 8);
    uint64_t tabs = w ^ (kOnes * '\t');
    if (((w | ((tabs - kOnes) & ~tabs)) & kHigh) != 0) break;
  }
  while (i < Limit && static_cast<unsigned char>(S[i]) < 0x80 && S[i] != '\t') ++i;
  return i - Index;
}

TCharStep CharStepAt(std::string_view S, size_t Index, int64_t Cells, int TabWidth) {
  unsigned char b = static_cast<unsigned char>(S[Index]);
  // The tab's cells depend on where it starts within its tab stop. std::max keeps a zero width
  // from dividing by zero. Example: width 4 after 6 cells gives 6 % 4 = 2, and TabCells(2, 4)
  // gives 2.
  if (b == '\t') return {1, TabCells(static_cast<int>(Cells % std::max(TabWidth, 1)), TabWidth)};
  if (b < 0x80) return {1, 1};
  int n = Utf8SequenceLength(S, Index);
  return n > 1 ? TCharStep{n, CodePointWidth(Decode(S, Index, n))} : TCharStep{1, 1};
}

// ASCII runs are taken in bulk, other characters one step at a time. A target inside a multi-byte
// character counts that whole character. Bytes past the line's end add one cell each, and the
// result is capped at INT_MAX.
int ByteToDisplayColFrom(std::string_view Line, TCellMark From, int Col, int TabWidth) {
  size_t target = static_cast<size_t>(std::max(Col, 1) - 1);
  TCellMark m = From;
  while (m.Byte < target && m.Byte < Line.size()) {
    size_t run = AsciiRunLength(Line, m.Byte, target);
    if (run > 0) {
      m.Byte += run, m.Cells += static_cast<int64_t>(run);
      continue;
    }
    TCharStep step = CharStepAt(Line, m.Byte, m.Cells, TabWidth);
    m.Cells += step.Cells, m.Byte += static_cast<size_t>(step.Bytes);
  }
  if (m.Byte < target) m.Cells += static_cast<int64_t>(target - m.Byte);
  return static_cast<int>(std::min<int64_t>(m.Cells + 1, INT_MAX));
}

int DisplayToByteColFrom(std::string_view Line, TCellMark From, int DispCol, int TabWidth,
                         bool* Inside) {
  if (Inside) *Inside = false;
  int64_t target = std::max(DispCol, 1) - 1;
  TCellMark m = From;
  // Limiting the ASCII run to the cells still wanted keeps it from passing the target.
  while (m.Byte < Line.size() && m.Cells < target) {
    size_t run = AsciiRunLength(Line, m.Byte, m.Byte + static_cast<size_t>(target - m.Cells));
    if (run > 0) {
      m.Byte += run, m.Cells += static_cast<int64_t>(run);
      continue;
    }
    TCharStep step = CharStepAt(Line, m.Byte, m.Cells, TabWidth);
    // Example: for "a\tb" with width 4 and DispCol 3, the target is 2. After "a" there is 1 cell,
    // and the tab takes 3 cells, reaching 4, which is past 2. So Inside is set and the result is
    // column 2, the tab's own column.
    if (m.Cells + step.Cells > target) {
      if (Inside) *Inside = true;
      break;
    }
    m.Cells += step.Cells, m.Byte += static_cast<size_t>(step.Bytes);
  }
  if (m.Byte < Line.size()) return static_cast<int>(m.Byte) + 1;
  // Past the end each missing cell is one byte column. Example: for "ab" with DispCol 5, the walk
  // stops at 2 cells, giving 2 + 1 + (4 - 2) = 5.
  return static_cast<int>(Line.size()) + 1 + static_cast<int>(target - m.Cells);
}

int ByteToDisplayCol(std::string_view Line, int Col, int TabWidth) {
  return ByteToDisplayColFrom(Line, {}, Col, TabWidth);
}

int DisplayToByteCol(std::string_view Line, int DispCol, int TabWidth, bool* Inside) {
  return DisplayToByteColFrom(Line, {}, DispCol, TabWidth, Inside);
}

int DisplayWidth(std::string_view S, int TabWidth) {
  // Column size + 1 is just past the last byte, so one less than its display column is the total
  // cell count.
  return ByteToDisplayCol(S, static_cast<int>(S.size()) + 1, TabWidth) - 1;
}

TCharClass CharClassOf(char32_t C) {
  // Blanks are tested first, so NBSP (A0) and the ideographic space (3000) are blank rather than
  // punctuation.
  if (C <= 0x20 || C == 0x7F || (C >= 0x80 && C < 0xA0) || C == 0xA0 || C == 0x3000) return ccBlank;
  if (C < 0x80) {
    bool alnum =
        (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
    return alnum ? ccWord : ccPunctuation;
  }
  // CodePointAt gives 0xFFFD for an invalid byte, so such bytes are selected on their own.
  if (C == 0xFFFD) return ccLoneSymbol;
  if (C >= 0xFF61 && C <= 0xFF9F) return ccHalfwidthKana;
  // The fullwidth letter and digit ranges lie inside FF01..FF60, so they must be tested before the
  // fullwidth punctuation.
  if ((C >= 0xFF10 && C <= 0xFF19) || (C >= 0xFF21 && C <= 0xFF3A) || (C >= 0xFF41 && C <= 0xFF5A))
    return ccFullwidthWord;
  if ((C >= 0x3001 && C <= 0x303F) || (C >= 0xFF01 && C <= 0xFF60) || (C >= 0xFFE0 && C <= 0xFFE6))
    return ccFullwidthPunct;
  if (C >= 0x30A0 && C <= 0x30FF) return ccKatakana;
  if (C >= 0x3040 && C <= 0x309F) return ccHiragana;
  if ((C >= 0x3400 && C <= 0x4DBF) || (C >= 0x4E00 && C <= 0x9FFF) ||
      (C >= 0xF900 && C <= 0xFAFF) || (C >= 0x20000 && C <= 0x3FFFD))
    return ccIdeograph;
  // Latin-1 signs, general punctuation, arrows, mathematical and other symbols, emoji.
  if ((C >= 0xA1 && C <= 0xBF) || C == 0xD7 || C == 0xF7 || (C >= 0x2000 && C <= 0x2BFF) ||
      (C >= 0x1F000 && C <= 0x1FAFF))
    return ccLoneSymbol;
  // Letters of any script not named above, such as Greek or Cyrillic, fall through to word
  // characters.
  return ccWord;
}

}  // namespace ql
