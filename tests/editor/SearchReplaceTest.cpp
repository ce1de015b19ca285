/** @file SearchReplaceTest.cpp  SearchReplace in the editor control: what it selects and
 * replaces, the range it searches, the replace-text event, and undo of a whole run. */
#include <gtest/gtest.h>

#include <vector>

#include "support/Markers.h"

namespace ql {
namespace {

using test::JoinedLines;
using test::Load;
using test::State;

const TQuillSearchOptions All{ssoReplace, ssoReplaceAll, ssoEntireScope};

/// Answers the replace-text event from a list and records the questions.
struct Answers {
  std::vector<TQuillReplaceAction> Queue;
  std::vector<std::string> Asked;  ///< "line:col"
  void Answer(TObject*, const std::string&, const std::string&, int Line, int Col,
              TQuillReplaceAction& Action) {
    Asked.push_back(std::to_string(Line) + ":" + std::to_string(Col));
    Action = Asked.size() <= Queue.size() ? Queue[Asked.size() - 1] : raCancel;
  }
  void Attach(TQuillEdit& Ed) {
    Ed.OnReplaceText = TReplaceTextEvent::Bind<&Answers::Answer>(this);
  }
};

TEST(QuillEditSearchReplace, FindSelectsTheMatchAndPlacesTheCaretByDirection) {
  TQuillEdit ed;
  Load(ed, "one two |one\ntwo one");
  EXPECT_EQ(ed.SearchReplace("one", "", {}), 1);
  EXPECT_EQ(State(ed), "one two [one|]\ntwo one");
  EXPECT_EQ(ed.SearchReplace("one", "", {}), 1);
  EXPECT_EQ(State(ed), "one two one\ntwo [one|]");
  EXPECT_EQ(ed.SearchReplace("one", "", {}), 0);
  // Backwards from the caret: the last match before it on the caret line, then earlier lines.
  Load(ed, "one one\ntwo o|ne");
  EXPECT_EQ(ed.SearchReplace("one", "", {ssoBackwards}), 1);
  EXPECT_EQ(State(ed), "one [|one]\ntwo one");
  EXPECT_EQ(ed.SearchReplace("ONE", "", {ssoBackwards, ssoEntireScope, ssoMatchCase}), 0);
  EXPECT_EQ(ed.SearchReplace("", "", {ssoEntireScope}), 0);
  // An empty match is found once: the next search goes on past it.
  Load(ed, "|ab\nc");
  EXPECT_EQ(ed.SearchReplace("^", "", {ssoRegExpr, ssoEntireScope}), 1);
  EXPECT_EQ(State(ed), "|ab\nc");
  EXPECT_EQ(ed.SearchReplace("^", "", {ssoRegExpr}), 1);
  EXPECT_EQ(State(ed), "ab\n|c");
  EXPECT_EQ(ed.SearchReplace("^", "// ", All + ssoRegExpr), 2);
  EXPECT_EQ(JoinedLines(ed), "// ab\n// c");
}

TEST(QuillEditSearchReplace, ReplaceAllWithLongerTextAndItsSingleUndo) {
  TQuillEdit ed;
  Load(ed, "aaa\nxa|x");
  EXPECT_EQ(ed.SearchReplace("a", "bb", All), 4);
  EXPECT_EQ(JoinedLines(ed), "bbbbbb\nxbbx");
  ed.Undo();
  EXPECT_EQ(State(ed), "aaa\nxa|x");
  EXPECT_FALSE(ed.CanUndo());
  ed.Redo();
  EXPECT_EQ(State(ed), "bbbbbb\nxbb|x");
  // From the caret only what follows it; the selected text only when asked for.
  Load(ed, "a a\na |a\na a");
  EXPECT_EQ(ed.SearchReplace("a", "bb", {ssoReplace, ssoReplaceAll}), 3);
  EXPECT_EQ(JoinedLines(ed), "a a\na bb\nbb bb");
  Load(ed, "a [a\na a]|\na a");
  EXPECT_EQ(ed.SearchReplace("a", "bb", {ssoReplace, ssoReplaceAll, ssoSelectedOnly}), 3);
  EXPECT_EQ(JoinedLines(ed), "a bb\nbb bb\na a");
}

TEST(QuillEditSearchReplace, OneUndoStepForOneHundredThousandReplacements) {
  TQuillEdit ed;
  ASSERT_EQ(ed.MaxUndo(), 1024);
  std::string text, replaced;
  for (int i = 0; i < 20000; ++i) {
    text += "int a; int b; int c; int d; int e;\n";
    replaced += "INT a; INT b; INT c; INT d; INT e;\n";
  }
  Load(ed, "x|" + text + "end");
  const std::string before = JoinedLines(ed);
  EXPECT_EQ(ed.SearchReplace("int", "INT", All + ssoMatchCase), 100000);
  EXPECT_EQ(JoinedLines(ed), "x" + replaced + "end");
  EXPECT_EQ(ed.UndoList().ItemCount(), 1);
  ed.Undo();
  EXPECT_EQ(JoinedLines(ed), before);
  EXPECT_EQ(ed.CaretXY(), (TBufferCoord{2, 1}));
  EXPECT_FALSE(ed.CanUndo());
  ed.Redo();
  EXPECT_EQ(JoinedLines(ed), "x" + replaced + "end");
  EXPECT_FALSE(ed.CanRedo());
}

TEST(QuillEditSearchReplace, PromptedRunIsOneUndoStepToo) {
  TQuillEdit ed;
  Answers answers;
  answers.Attach(ed);
  const TQuillSearchOptions prompted = All + ssoPrompt;
  // Yes, No, Yes: the answers given one by one.
  answers.Queue = {raReplace, raSkip, raReplace, raReplace};
  Load(ed, "x x\nx\nx|");
  EXPECT_EQ(ed.SearchReplace("x", "yy", prompted), 4);
  // The second match is asked about where it stands after the first replacement.
  EXPECT_EQ(answers.Asked, (std::vector<std::string>{"1:1", "1:4", "2:1", "3:1"}));
  EXPECT_EQ(JoinedLines(ed), "yy x\nyy\nyy");
  ed.Undo();
  EXPECT_EQ(State(ed), "x x\nx\nx|");
  // Yes to all at the second match replaces it and all later ones without asking.
  answers = {{raReplace, raReplaceAll}, {}};
  answers.Attach(ed);
  EXPECT_EQ(ed.SearchReplace("x", "yy", prompted), 4);
  EXPECT_EQ(answers.Asked.size(), 2u);
  EXPECT_EQ(JoinedLines(ed), "yy yy\nyy\nyy");
  ed.Undo();
  EXPECT_EQ(JoinedLines(ed), "x x\nx\nx");
  // Cancel stops at once; what was replaced stays, and goes with one undo.
  answers = {{raReplace, raCancel}, {}};
  answers.Attach(ed);
  EXPECT_EQ(ed.SearchReplace("x", "yy", prompted), 2);
  EXPECT_EQ(JoinedLines(ed), "yy x\nx\nx");
  ed.Undo();
  EXPECT_EQ(JoinedLines(ed), "x x\nx\nx");
}

TEST(QuillEditSearchReplace, ColumnModeLimitsOnlyASearchOfTheSelection) {
  TQuillEdit ed;
  ed.SetSelectionMode(smColumn);
  Load(ed, "ab ab|\nab ab\nab ab");
  // The whole document from the caret: the matches left of the caret column count.
  EXPECT_EQ(ed.SearchReplace("ab", "X", {ssoReplace, ssoReplaceAll}), 4);
  EXPECT_EQ(JoinedLines(ed), "ab ab\nX X\nX X");
  Load(ed, "ab [ab\nab ab\nab ab]|");
  EXPECT_EQ(ed.SearchReplace("ab", "X", {ssoReplace, ssoReplaceAll, ssoSelectedOnly}), 3);
  EXPECT_EQ(JoinedLines(ed), "ab X\nab X\nab X");
}

TEST(QuillEditSearchReplace, RegularExpressionReplacementAndBadPattern) {
  TQuillEdit ed;
  Load(ed, "|key=value\nname = joe");
  EXPECT_EQ(ed.SearchReplace("^(\\w+) ?= ?(\\w+)$", "\\2:\\1", All + ssoRegExpr), 2);
  EXPECT_EQ(JoinedLines(ed), "value:key\njoe:name");
  Load(ed, "|a(b");
  EXPECT_THROW(ed.SearchReplace("a(b", "x", All + ssoRegExpr), EQuillSearchError);
  EXPECT_THROW(ed.SearchReplace("a", "x\ny", All), EQuillSearchError);
  EXPECT_EQ(State(ed), "|a(b");
  EXPECT_FALSE(ed.CanUndo());
}

}  // namespace
}  // namespace ql
