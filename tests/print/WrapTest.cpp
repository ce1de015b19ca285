/** @file WrapTest.cpp  Breaking lines into rows: each break set, its failure, the cut. */
#include <gtest/gtest.h>

#include "print/QuillEditPrintTypes.h"

namespace ql {
namespace {

// Keeps only each break's Index, in order, so a result compares directly against a plain vector of
// ints.
std::vector<int> Indexes(const std::vector<TWrapPos>& Breaks) {
  std::vector<int> out;
  for (TWrapPos b : Breaks) out.push_back(b.Index);
  return out;
}

// One table row. Breaks are the indexes WrapText should append, and every row with Ok false
// expects none.
struct WrapCase {
  const char* Name;
  std::string Line;
  int MaxCol;
  bool Words;  // the first break set, else the second
  bool Ok;     // WrapText's result
  std::vector<int> Breaks;
};

// In the rows that succeed, a break lands just past its separator and never beyond MaxCol. For
// example, "aaaaa bbbb,cccc" at 12 could end after the space at 6 or after the comma at 11, and it
// takes 11, the last one that fits.
TEST(WrapText, BreakSets) {
  const WrapCase cases[] = {
      {"fits exactly", std::string(12, 'a'), 12, true, true, {}},
      {"one more: the space", "aaaaaaaaaaa b", 12, true, true, {12}},
      {"last break that fits", "aaaaa bbbb,cccc", 12, true, true, {11}},
      {"comma and hyphen", "aaaa-bbbb,cccc-dddd,eeee", 10, true, true, {10, 20}},
      {"break ends its row", "aa bb cc dd ee ff gg", 6, true, true, {6, 12, 18}},
      {"no word break", "aaaa.bbbb.cccc.dd", 12, true, false, {}},
      {"full stop", "aaaa.bbbb.cccc.dd", 12, false, true, {10}},
      {"paren and semicolon", "f(a);g(b);h(c)", 6, false, true, {5, 10}},
      {"row without a break", "aaa bbbbbbbbbbbb c", 6, true, false, {}},
      {"nothing to break at", "abcdefghijklmnop", 5, false, false, {}},
      {"tab expands to blanks", "ab\tcdefgh", 8, true, true, {8}},
      {"wide characters take two cells",
       "\xe4\xb8\x80\xe4\xb8\x80 \xe4\xb8\x80\xe4\xb8\x80",
       5,
       true,
       true,
       {3}},
  };
  for (const auto& c : cases) {
    TQuillDisplayLine dl;
    dl.Build(c.Line, 8);
    std::vector<TWrapPos> list{{99}};  // an entry of an earlier call stays
    // Failing rows expect the list to hold only the earlier 99, so a failed call leaves no partial
    // breaks behind.
    bool ok = WrapText(dl, c.Words ? WrapBreaksWords : WrapBreaksPunctuation, c.MaxCol, list);
    EXPECT_EQ(ok, c.Ok) << c.Name;
    std::vector<int> want{99};
    want.insert(want.end(), c.Breaks.begin(), c.Breaks.end());
    EXPECT_EQ(Indexes(list), want) << c.Name;
  }
}

// WrapRows returns a fresh list. The full-stop line gives 10, as under the second break set in
// BreakSets. 30 x's at 12 are cut at 12 and 24, while 24 x's give only 12 because the last row
// fills exactly.
TEST(WrapText, RowsFallBackToPunctuationThenCut) {
  struct {
    std::string Line;
    int MaxCol;
    std::vector<int> Breaks;
  } cases[] = {
      {"short", 12, {}},
      {"aaaa.bbbb.cccc.dd", 12, {10}},
      {std::string(30, 'x'), 12, {12, 24}},
      {std::string(24, 'x'), 12, {12}},
      // A wide character that would straddle the edge starts the next row.
      {"xxxx\xe4\xb8\x80xx", 5, {4}},
      {"\xe4\xb8\x80\xe4\xb8\x80\xe4\xb8\x80", 1, {1, 2}},
  };
  for (const auto& c : cases) {
    TQuillDisplayLine dl;
    dl.Build(c.Line, 8);
    EXPECT_EQ(Indexes(WrapRows(dl, c.MaxCol)), c.Breaks) << c.Line;
  }
}

// Zero and negative numbers give an empty string. 1994 and 449 between them cover all six
// subtractive pairs: CM, XC, IV, CD, XL and IX.
TEST(IntToRoman, SubtractiveForms) {
  EXPECT_EQ(IntToRoman(0), "");
  EXPECT_EQ(IntToRoman(-3), "");
  EXPECT_EQ(IntToRoman(3), "III");
  EXPECT_EQ(IntToRoman(1994), "MCMXCIV");
  EXPECT_EQ(IntToRoman(449), "CDXLIX");
}

}  // namespace
}  // namespace ql
