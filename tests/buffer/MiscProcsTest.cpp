/** @file MiscProcsTest.cpp  The small helpers: clamping, positions, scans, escaping. */
#include <gtest/gtest.h>

#include "editor/QuillEditMiscProcs.h"

namespace {

// MinMax clamps into the closed range [0, 10]. -1 gives 0, 11 gives 10, and a value inside the
// range comes back unchanged.
TEST(MiscProcs, IntegerHelpers) {
  EXPECT_EQ(ql::Max(3, -4), 3);
  EXPECT_EQ(ql::Min(3, -4), -4);
  EXPECT_EQ(ql::MinMax(-1, 0, 10), 0);
  EXPECT_EQ(ql::MinMax(11, 0, 10), 10);
  EXPECT_EQ(ql::MinMax(5, 0, 10), 5);
  int a = 1, b = 2;
  ql::SwapInt(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(MiscProcs, PositionsOrderByLineThenColumn) {
  struct Case {
    ql::TPoint p1, p2, later;
  };
  const Case cases[] = {
      {{5, 1}, {1, 2}, {1, 2}},
      {{1, 2}, {5, 1}, {1, 2}},
      {{3, 4}, {7, 4}, {7, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ql::maxPoint(c.p1, c.p2), c.later);
    // minPoint must give back whichever point maxPoint did not pick.
    EXPECT_EQ(ql::minPoint(c.p1, c.p2), c.later == c.p1 ? c.p2 : c.p1);
  }
}

TEST(MiscProcs, ScansForCharactersInSet) {
  const ql::TQuillCharSet set = ql::MakeCharSet(" .");
  const std::string line = "ab cd.e";
  struct Case {
    int start, forward, backward;
  };
  // Positions are 1-based and the start itself is tested, so start 3 finds the space at 3 in both
  // directions. A start of 0, a start past the end (8) and a negative start all give 0, as does a
  // scan that meets no member, such as forward from 7.
  const Case cases[] = {{1, 3, 0}, {3, 3, 3}, {4, 6, 3}, {7, 0, 6},
                        {0, 0, 0}, {8, 0, 0}, {-2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    EXPECT_EQ(ql::StrScanForCharInSet(line, c.start, set), c.forward);
    EXPECT_EQ(ql::StrRScanForCharInSet(line, c.start, set), c.backward);
  }
  // A byte with the high bit set is matched like any other, here at position 2.
  EXPECT_EQ(ql::StrScanForCharInSet(std::string("a\xE9"), 1, ql::MakeCharSet("\xE9")), 2);
}

TEST(MiscProcs, GetEOLFindsTheFirstBreakOrEnd) {
  const char* text = "abc\r\ndef";
  EXPECT_EQ(ql::GetEOL(text), text + 3);
  EXPECT_EQ(ql::GetEOL(text + 5), text + 8);
  const char* lf = "x\ny";
  EXPECT_EQ(ql::GetEOL(lf), lf + 1);
  EXPECT_EQ(ql::GetEOL(nullptr), nullptr);
}

TEST(MiscProcs, EncodeAndDecodeStrings) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  const Case cases[] = {
      {"", ""}, {"a/b", "a\\.b"}, {"c:\\x", "c:\\\\x"}, {"\\/", "\\\\\\."}, {"plain", "plain"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(ql::EncodeString(c.plain), c.encoded);
    EXPECT_EQ(ql::DecodeString(c.encoded), c.plain);
  }
  // An escape other than the two the encoder writes still decodes to a slash. A lone backslash at
  // the very end is kept as it is.
  EXPECT_EQ(ql::DecodeString("a\\zb"), "a/b");
  EXPECT_EQ(ql::DecodeString("end\\"), "end\\");
}

}  // namespace
