/** @file SearchDocumentTest.cpp  Search and replace over a bare document and caret model, with
 * no editor control: the match found, the range searched, the prompt, and the one undo record
 * of a run, which gives back the exact bytes. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/QuillEditSearchReplace.h"

namespace ql {
namespace {

struct Bare {
  TQuillEditDocument Doc;
  TQuillEditorOptions Options = QUILLEDIT_DEFAULT_OPTIONS;
  int MaxLeftChar = 1024;
  TQuillEditCaretModel Model{Doc, Options, MaxLeftChar};
  TQuillEditSearch Engine;
  explicit Bare(const std::string& Text) { Doc.Lines().SetText(Text); }
  int Run(const std::string& Search, const std::string& Replace, TQuillSearchOptions Opts,
          const TQuillReplacePrompt& Prompt = {}, bool ReadOnly = false,
          const TQuillSearchProgress& Progress = {}) {
    return SearchReplaceText(Model, Engine, Search, Replace, Opts, Prompt, ReadOnly, Progress);
  }
  /// Undoes the run's one record.
  void Undo() {
    ASSERT_EQ(Doc.UndoList().ItemCount(), 1);
    Doc.SwapLines(Doc.UndoList().Item(0).SavedText);
  }
};

const char* const kText = "one two\r\ntwo one two\r\nthree two\r\n";

TEST(QuillEditSearchDocument, FindsFromTheCaretAndSelectsTheMatch) {
  Bare b(kText);
  b.Model.SetCaretXY({4, 1});
  EXPECT_EQ(b.Run("two", "", {}), 1);
  EXPECT_EQ(b.Model.BlockBegin(), (TPoint{5, 1}));
  EXPECT_EQ(b.Model.BlockEnd(), (TPoint{8, 1}));
  EXPECT_EQ(b.Model.CaretXY(), (TPoint{8, 1}));
  EXPECT_EQ(b.Run("two", "", {}), 1);
  EXPECT_EQ(b.Model.BlockBegin(), (TPoint{1, 2}));
  EXPECT_EQ(b.Run("TWO", "", {ssoBackwards, ssoMatchCase}), 0);
  EXPECT_EQ(b.Run("two", "2", {ssoReplace, ssoReplaceAll}, {}, true), 1) << "read-only: finds";
  EXPECT_EQ(b.Doc.Lines().GetText(), kText);
  EXPECT_THROW(b.Run("two", "2\n", {ssoReplace}), EQuillSearchError);
}

TEST(QuillEditSearchDocument, ReplacesInTheSelectionOnly) {
  Bare b(kText);
  b.Model.SetCaretAndSelection({12, 2}, {1, 2}, {12, 2});
  EXPECT_EQ(b.Run("two", "2", {ssoReplace, ssoReplaceAll, ssoSelectedOnly}), 2);
  EXPECT_EQ(b.Doc.Lines().GetText(), "one two\r\n2 one 2\r\nthree two\r\n");
  // Column mode: only matches inside the block's cells.
  Bare c("abab\r\nabab\r\n");
  c.Model.SetSelectionMode(smColumn);
  c.Model.SetCaretAndSelection({5, 2}, {3, 1}, {5, 2});
  EXPECT_EQ(c.Run("ab", "X", {ssoReplace, ssoReplaceAll, ssoSelectedOnly}), 2);
  EXPECT_EQ(c.Doc.Lines().GetText(), "abX\r\nabX\r\n");
}

TEST(QuillEditSearchDocument, PromptedRunIsOneRecordThatSwapsBackExactly) {
  Bare b(kText);
  std::vector<std::string> asked;
  const std::vector<TQuillReplaceAction> answers{raSkip, raReplace, raReplaceAll};
  auto prompt = [&](const std::string& S, const std::string& R, int Line, int Col) {
    EXPECT_EQ(S + R, "two2");
    EXPECT_EQ(b.Model.SelText(false), "two") << "the match is selected while asked";
    asked.push_back(std::to_string(Line) + ":" + std::to_string(Col));
    return answers[asked.size() - 1];
  };
  EXPECT_EQ(b.Run("two", "2", {ssoReplace, ssoReplaceAll, ssoEntireScope, ssoPrompt}, prompt), 4);
  EXPECT_EQ(asked, (std::vector<std::string>{"1:5", "2:1", "2:7"}));
  const std::string replaced = "one two\r\n2 one 2\r\nthree 2\r\n";
  EXPECT_EQ(b.Doc.Lines().GetText(), replaced);
  ASSERT_EQ(b.Doc.UndoList().ItemCount(), 1);
  const TQuillEditUndoItem& item = b.Doc.UndoList().Item(0);
  EXPECT_EQ(item.Reason, crReplaceLines);
  EXPECT_EQ(b.Model.CaretXY(), item.EndPos) << "after the last replacement";
  const std::string back = b.Doc.SwapLines(item.SavedText);
  EXPECT_EQ(b.Doc.Lines().GetText(), kText);
  b.Doc.SwapLines(back);
  EXPECT_EQ(b.Doc.Lines().GetText(), replaced);
}

TEST(QuillEditSearchDocument, AHostileExpressionStopsTheRunAtItsLineWithAnError) {
  const std::string hostile = std::string(40, 'a') + "b";
  // Find: 2,000 such lines end at the first, not after the match limit of each.
  std::string many;
  for (int i = 0; i < 2000; ++i) many += hostile + "\r\n";
  Bare f(many);
  int asked = 0;
  try {
    f.Run("(a+)+$", "", {ssoRegExpr, ssoEntireScope}, {}, false, [&](int, int) { return ++asked; });
    FAIL() << "reported as not found";
  } catch (const EQuillSearchLimit& e) {
    EXPECT_EQ(e.Line(), 1);
  }
  EXPECT_EQ(asked, 0);
  // Replace All: the lines before it are replaced, the line itself is reported, not skipped,
  // and what was replaced is one undo step.
  const std::string text = "aaa\r\naa\r\n" + hostile + "\r\naaaa\r\n";
  Bare r(text);
  try {
    r.Run("(a+)+$", "X", {ssoRegExpr, ssoReplace, ssoReplaceAll, ssoEntireScope});
    FAIL() << "no error";
  } catch (const EQuillSearchLimit& e) {
    EXPECT_EQ(e.Line(), 3);
  }
  EXPECT_EQ(r.Doc.Lines().GetText(), "X\r\nX\r\n" + hostile + "\r\naaaa\r\n");
  EXPECT_EQ(r.Model.CaretXY(), (TPoint{2, 2}));
  r.Undo();
  EXPECT_EQ(r.Doc.Lines().GetText(), text);
}

TEST(QuillEditSearchDocument, ProgressStopsAReplaceAllThatStaysOneUndoStep) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "int x;\r\n";
  Bare b(text);
  std::vector<std::pair<int, int>> asked;
  auto stop = [&](int Done, int Total) {
    asked.emplace_back(Done, Total);
    return false;
  };
  EXPECT_EQ(b.Run("int", "INT", {ssoReplace, ssoReplaceAll, ssoEntireScope}, {}, false, stop),
            1024);
  // Plain text is asked about every 1,024 lines.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1024, 5000}}));
  EXPECT_EQ(b.Doc.Lines()[1023], "INT x;");
  EXPECT_EQ(b.Doc.Lines()[1024], "int x;");
  EXPECT_EQ(b.Model.CaretXY(), (TPoint{4, 1024}));
  b.Undo();
  EXPECT_TRUE(b.Doc.Lines().GetText() == text);
  // A regular expression is asked about more often; going on runs to the end.
  asked.clear();
  EXPECT_EQ(
      b.Run("i(n)t", "I\\1T", {ssoRegExpr, ssoReplace, ssoReplaceAll, ssoEntireScope}, {}, false,
            [&](int Done, int Total) {
              asked.emplace_back(Done, Total);
              return true;
            }),
      5000);
  ASSERT_EQ(asked.size(), 5000u / 16);
  EXPECT_EQ(asked.front(), (std::pair<int, int>{16, 5000}));
  EXPECT_EQ(b.Doc.Lines()[4999], "InT x;");
}

}  // namespace
}  // namespace ql
