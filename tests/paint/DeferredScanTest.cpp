/** @file DeferredScanTest.cpp  On a long text an edit rescans the lines near the window at
 * once and the rest in idle time; painting and token queries find right ranges at any time. */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <vector>

#include "editor/QuillEdit.h"
#include "highlighters/QuillHighlighterCpp.h"

namespace ql {
namespace {

/// The C++ highlighter, counting the lines it is given.
class CountingCpp : public TQuillCppSyn {
 public:
  void SetLine(std::string_view NewValue, int LineNumber) override {
    ++Scans;
    TQuillCppSyn::SetLine(NewValue, LineNumber);
  }
  int Scans = 0;
};

/// Every line's range from one pass over the whole text.
std::vector<TQuillEditRange> FullScan(const TQuillEditStringList& Lines) {
  TQuillCppSyn cpp;
  cpp.ResetRange();
  std::vector<TQuillEditRange> ranges;
  for (int i = 0; i < Lines.Count(); ++i) {
    ranges.push_back(cpp.GetRange());
    std::string line = Lines.Get(i);  // the highlighter keeps a view of it
    cpp.SetLine(line, i);
    cpp.NextToEol();
  }
  return ranges;
}

class DeferredScan : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string text;
    for (int i = 0; i < kLines; ++i) text += "int f" + std::to_string(i) + "(int x);\n";
    Ed.SetText(text);
    Ed.SetHighlighter(&Cpp);
    Cpp.Scans = 0;
  }
  void TearDown() override { Ed.SetHighlighter(nullptr); }
  bool RangesRight(int Last) {
    std::vector<TQuillEditRange> want = FullScan(Ed.Lines());
    for (int i = 0; i <= Last; ++i)
      if (Ed.Lines().GetRange(i) != want[static_cast<size_t>(i)]) return false;
    return true;
  }
  /// Runs the event loop until the last line's range is the one a full scan gives.
  void WaitForIdleScan() {
    TQuillEditRange last = FullScan(Ed.Lines()).back();
    QElapsedTimer clock;
    clock.start();
    while (Ed.Lines().GetRange(kLines - 1) != last && clock.elapsed() < 20000) QTest::qWait(5);
  }
  static constexpr int kLines = 100000;
  CountingCpp Cpp;
  TQuillEdit Ed;
};

TEST_F(DeferredScan, OpeningACommentAtTheTopScansTheRestInIdleTime) {
  Ed.SetCaretXY({1, 1});
  Ed.SetSelText("/*");
  EXPECT_LT(Cpp.Scans, kLines / 2);
  EXPECT_TRUE(RangesRight(1000));
  WaitForIdleScan();
  EXPECT_TRUE(RangesRight(kLines - 1));
  // Closing it again: the same, back to the ranges of plain code.
  Ed.Lines().Put(0, "int f0(int x);");
  EXPECT_TRUE(RangesRight(1000));
  WaitForIdleScan();
  EXPECT_TRUE(RangesRight(kLines - 1));
}

TEST_F(DeferredScan, ATokenQueryFarBelowFindsTheRightRangeBeforeIdleTime) {
  Ed.SetCaretXY({1, 1});
  Ed.SetSelText("/*");
  std::string token;
  TQuillHighlighterAttributes* attri = nullptr;
  ASSERT_TRUE(Ed.GetHighlighterAttriAtRowCol({1, kLines}, token, attri));
  EXPECT_EQ(attri, Cpp.CommentAttri);
  EXPECT_TRUE(RangesRight(kLines - 1));
}

}  // namespace
}  // namespace ql
