/** @file RangeScanTest.cpp  Range rescans after edits stop at the first unchanged range. */
#include <gtest/gtest.h>

#include <map>

#include "editor/QuillEdit.h"
#include "highlighters/QuillHighlighterCpp.h"

namespace ql {
namespace {

/// The C++ highlighter, counting the lines it is given.
class CountingCpp : public TQuillCppSyn {
 public:
  void SetLine(std::string_view NewValue, int LineNumber) override {
    ++Scans[LineNumber];
    TQuillCppSyn::SetLine(NewValue, LineNumber);
  }
  int Total() const {
    int n = 0;
    for (auto [line, count] : Scans) n += count;
    return n;
  }
  std::map<int, int> Scans;
};

class RangeScan : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string text;
    for (int i = 0; i < kLines; ++i)
      text += "int f" + std::to_string(i) + "(int x) { return x + 1; }\n";
    Ed.SetText(text);
    Ed.SetHighlighter(&Cpp);
    Cpp.Scans.clear();
  }
  void TearDown() override { Ed.SetHighlighter(nullptr); }
  static constexpr int kLines = 3000;
  CountingCpp Cpp;
  TQuillEdit Ed;
};

TEST_F(RangeScan, OpeningACommentAtTheTopRescansEveryLineOnce) {
  std::string first = Ed.Lines().Get(0);
  TQuillEditRange plain = Ed.Lines().GetRange(kLines - 1);
  Ed.SetCaretXY({1, 1});
  Ed.SetSelText("/*");
  // Every line but the last is scanned once (the last one's end range is stored nowhere).
  EXPECT_GE(static_cast<int>(Cpp.Scans.size()), kLines - 1);
  for (auto [line, count] : Cpp.Scans) ASSERT_EQ(count, 1) << line;
  TQuillEditRange inComment = Ed.Lines().GetRange(kLines - 1);
  EXPECT_NE(inComment, plain);
  // Taking it away again rescans them once more and gives the old ranges back.
  Cpp.Scans.clear();
  Ed.Lines().Put(0, first);
  EXPECT_GE(Cpp.Total(), kLines - 1);
  EXPECT_LE(Cpp.Total(), kLines);
  EXPECT_EQ(Ed.Lines().GetRange(kLines - 1), plain);
}

TEST_F(RangeScan, ALetterInsideALineRescansOnlyThatLine) {
  Ed.SetCaretXY({5, 100});
  Ed.SetSelText("q");
  EXPECT_EQ(Cpp.Scans, (std::map<int, int>{{99, 1}}));
}

}  // namespace
}  // namespace ql
