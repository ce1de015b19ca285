/** @file SearchRunsTest.cpp  Find Next passes over runs of loaded lines that cannot hold the
 * pattern: it still finds what a line-by-line search finds, never a text that only the joined
 * lines hold, and Replace All counts every match. */
#include <gtest/gtest.h>

#include <string>

#include "buffer/FileTestUtil.h"
#include "support/Markers.h"

namespace ql {
namespace {

constexpr int kLines = 6000;

/// Line Y (1-based) of the file: filler, with a few planted texts.
std::string PlantedLine(int Y) {
  switch (Y) {
    case 1000:
      return "filler nee";  // "needle" only across the line break
    case 1001:
      return "dle filler";
    case 2000:
      return "the needles are many";  // not a whole word
    case 3000:
      return "a NeEdLe in other case";
    case kLines:
      return "the needle at the end";
    default:
      return Y % 9 == 0 ? "" : "filler line " + std::to_string(Y) + (Y % 7 ? "" : " pin");
  }
}

class SearchRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string text;
    for (int y = 1; y <= kLines; ++y) text += PlantedLine(y) + "\n";
    qltest::WriteFile(path, text);
    ed.Lines().SetBlockSize(4096);
    ed.Lines().LoadFromFile(path);
  }
  /// Find Next from the top; the start of the selected match, or {0, 0}.
  TBufferCoord FindFromTop(const std::string& Pattern, TQuillSearchOptions Options) {
    ed.SetCaretXY({1, 1});
    if (ed.SearchReplace(Pattern, "", Options) == 0) return {0, 0};
    return ed.BlockBegin();
  }

  qltest::TempDir dir;
  std::string path = dir / "f.txt";
  TQuillEdit ed;
};

TEST_F(SearchRuns, FindNextFindsWhatEachLineHolds) {
  struct Case {
    const char* pattern;
    TQuillSearchOptions options;
    TBufferCoord at;
  } const cases[] = {
      {"needle", {ssoMatchCase}, {5, 2000}},
      {"needle", {ssoMatchCase, ssoWholeWord}, {5, kLines}},
      {"needle", {}, {5, 2000}},
      {"needle", {ssoWholeWord}, {3, 3000}},
      {"NEEDLE", {ssoWholeWord}, {3, 3000}},
      {"neeDLE", {ssoMatchCase}, {0, 0}},
      {"nee", {ssoMatchCase}, {8, 1000}},
      {"at the end", {ssoMatchCase}, {12, kLines}},
      {"n.edle", {ssoRegExpr, ssoWholeWord}, {3, 3000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FindFromTop(c.pattern, c.options), c.at);
  }
  // A changed line (copied out of the shared blocks) between runs.
  ed.Lines().Put(4499, "a needle put here");
  EXPECT_EQ(FindFromTop("needle", {ssoMatchCase, ssoWholeWord}), (TBufferCoord{3, 4500}));
  // Nothing before the caret counts; the run from the caret still finds the last line.
  ed.SetCaretXY({1, 4501});
  EXPECT_EQ(ed.SearchReplace("needle", "", {ssoMatchCase}), 1);
  EXPECT_EQ(ed.BlockBegin(), (TBufferCoord{5, kLines}));
}

TEST_F(SearchRuns, ReplaceAllCountsEveryMatch) {
  int expected = 0;
  for (int y = 1; y <= kLines; ++y) expected += PlantedLine(y).find(" pin") != std::string::npos;
  EXPECT_EQ(
      ed.SearchReplace(" pin", " PIN", {ssoReplace, ssoReplaceAll, ssoEntireScope, ssoMatchCase}),
      expected);
  EXPECT_EQ(ed.SearchReplace(" pin", "", {ssoEntireScope, ssoMatchCase}), 0);
  ed.Undo();
  ed.Lines().SaveToFile(dir / "back.txt");
  EXPECT_EQ(qltest::ReadFile(dir / "back.txt"), qltest::ReadFile(path));
}

}  // namespace
}  // namespace ql
