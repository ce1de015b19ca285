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
          const TQuillReplacePrompt& Prompt = {}, bool ReadOnly = false) {
    return SearchReplaceText(Model, Engine, Search, Replace, Opts, Prompt, ReadOnly);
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

}  // namespace
}  // namespace ql
