/** @file UnicodeTest.cpp  UTF-8 boundaries, display widths and character classes. */
#include <gtest/gtest.h>

#include "editor/QuillUnicode.h"

namespace ql {
namespace {

TEST(QuillUnicode, TrailBytesBelongToValidSequencesOnly) {
  struct Row {
    const char* Text;
    const char* Trail;  // 't' where the byte is a trail byte
  } rows[] = {
      {"a\xC3\xA9z", "..t."},        // é
      {"\xE4\xB8\xAD!", ".tt."},     // 中
      {"\xF0\x9F\x98\x80", ".ttt"},  // an emoji
      {"\x80\x80", ".."},            // lone continuation bytes are characters
      {"\xC3\xA9\x80", ".t."},       // one continuation too many
      {"\xE4\xB8", ".."},            // a cut sequence
      {"\xC0\xAF", ".."},            // overlong form
      {"\xED\xA0\x80", "..."},       // surrogate
  };
  for (const Row& r : rows) {
    std::string s = r.Text;
    SCOPED_TRACE(s);
    for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(IsTrailByte(s, i), r.Trail[i] == 't') << i;
  }
}

TEST(QuillUnicode, CharacterSteps) {
  std::string s =
      "a\xE4\xB8\xAD"
      "b";  // a 中 b: columns 1, 2..4, 5
  EXPECT_EQ(NextCharCol(s, 1), 2);
  EXPECT_EQ(NextCharCol(s, 2), 5);
  EXPECT_EQ(NextCharCol(s, 3), 5);
  EXPECT_EQ(PrevCharCol(s, 5), 2);
  EXPECT_EQ(CharStartCol(s, 4), 2);
  EXPECT_EQ(CharEndCol(s, 3), 5);
  EXPECT_EQ(NextCharCol(s, 6), 7);  // virtual space
}

TEST(QuillUnicode, DisplayColumns) {
  struct Row {
    const char* Line;
    int TabWidth, ByteCol, DispCol;
  } rows[] = {
      {"abc", 8, 3, 3},
      {"a\tb", 4, 3, 5},  // the tab reaches column 5
      {"a\tb", 1, 3, 3},  // a tab is one cell for column blocks
      {"\xE4\xB8\xAD"
       "b",
       8, 4, 3},        // a wide character takes two cells
      {"ab", 8, 5, 5},  // virtual space
      {"\xC3\xA9x", 8, 3, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Line);
    EXPECT_EQ(ByteToDisplayCol(r.Line, r.ByteCol, r.TabWidth), r.DispCol);
    EXPECT_EQ(DisplayToByteCol(r.Line, r.DispCol, r.TabWidth), r.ByteCol);
  }
  bool inside = false;
  EXPECT_EQ(DisplayToByteCol("\xE4\xB8\xAD"
                             "b",
                             2, 8, &inside),
            1);
  EXPECT_TRUE(inside);
}

TEST(QuillUnicode, LettersDigitsAndMarksOfEveryScriptAreWordCharacters) {
  for (char32_t c :
       {U'a', U'Z', U'7', U'\u00E9', U'\u00EF', U'\u00DF', U'\u03A9', U'\u0416', U'\u0627',
        U'\u0915', U'\u4E2D', U'\u30A2', U'\u0663', U'\u0301', U'\u093E', U'\U00010400'})
    EXPECT_TRUE(IsWordCodePoint(c)) << std::hex << static_cast<uint32_t>(c);
  for (char32_t c : {U' ', U'-', U'_', U'\u00A0', U'\u00A9', U'\u2014', U'\u20AC', U'\u3001',
                     U'\u060C', U'\U0001F600', U'\uFFFD'})
    EXPECT_FALSE(IsWordCodePoint(c)) << std::hex << static_cast<uint32_t>(c);
  EXPECT_EQ(CharClassOf(U'\u0915'), ccWord);
  EXPECT_EQ(CharClassOf(U'\u060C'), ccPunctuation);  // the Arabic comma
}

TEST(QuillUnicode, ACharacterAndItsCombiningMarksAreOneStop) {
  // e + acute (columns 2..3), x; a + diaeresis + acute, b; a mark opening a line stands alone.
  const std::string e = "e\u0301x", a = "a\u0308\u0301b", lone = "\u0301a";
  EXPECT_EQ(NextCharCol(e, 1), 4);
  EXPECT_EQ(PrevCharCol(e, 4), 1);
  EXPECT_EQ(CharStartCol(e, 2), 1);
  EXPECT_EQ(CharEndCol(e, 2), 4);
  EXPECT_EQ(ClusterLenAt(e, 0), 3);
  EXPECT_TRUE(InsideCluster(e, 1));
  EXPECT_FALSE(InsideCluster(e, 3));
  EXPECT_EQ(NextCharCol(a, 1), 6);
  EXPECT_EQ(PrevCharCol(a, 6), 1);
  EXPECT_EQ(NextCharCol(lone, 1), 3);
  // A non-spacing mark takes no cell, a spacing one (Devanagari vowel sign aa) one.
  EXPECT_EQ(CodePointWidth(U'\u0301'), 0);
  EXPECT_EQ(CodePointWidth(U'\u093E'), 1);
  EXPECT_EQ(ByteToDisplayCol(e, 4, 8), 2);
  EXPECT_EQ(DisplayWidth(a, 8), 2);
  for (int cell = 1; cell <= 3; ++cell) {
    int col = DisplayToByteCol(e, cell, 8);
    EXPECT_FALSE(col == 2 || col == 3) << "cell " << cell << " gives column " << col;
  }
  EXPECT_EQ(DisplayToByteCol(e, 2, 8), 4);
}

TEST(QuillUnicode, WidthsAndClasses) {
  EXPECT_EQ(CodePointWidth(U'a'), 1);
  EXPECT_EQ(CodePointWidth(U'\u4E2D'), 2);
  EXPECT_EQ(CodePointWidth(U'\uFF21'), 2);
  EXPECT_EQ(CodePointWidth(U'\U0001F600'), 2);
  EXPECT_EQ(CodePointWidth(U'\u00E9'), 1);
  EXPECT_EQ(CharClassOf(U'x'), 1);
  EXPECT_EQ(CharClassOf(U' '), 0);
  EXPECT_EQ(CharClassOf(U'+'), 2);
  EXPECT_EQ(CharClassOf(U'\u00A9'), 9);
  EXPECT_EQ(CharClassOf(U'\u3042'), 7);
  EXPECT_EQ(CharClassOf(U'\u30A2'), 6);
  EXPECT_EQ(CharClassOf(U'\u4E2D'), 8);
}

}  // namespace
}  // namespace ql
