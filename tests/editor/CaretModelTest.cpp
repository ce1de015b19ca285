/** @file CaretModelTest.cpp  The caret and selection model on a bare document, without Qt:
 * clamping, moves, the selected text in the three modes, and what it tells its view. */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/QuillEditCaretModel.h"

namespace ql {
namespace {

struct TRecordingView : TQuillEditView {
  std::vector<std::string> Log;
  int Depth = 0;
  void ViewInvalidateLines(int First, int Last) override {
    Log.push_back("lines " + std::to_string(First) + ".." + std::to_string(Last));
  }
  void ViewCaretMoved() override { Log.push_back(Depth > 0 ? "caret" : "caret outside a batch"); }
  void ViewStatusChanged(TQuillStatusChanges Changes) override {
    Log.push_back("status " + std::to_string(Changes.Value()));
  }
  void ViewBeginBatch() override { ++Depth; }
  void ViewEndBatch() override { --Depth; }
  int ViewLinesInWindow() const override { return 10; }
};

struct Fixture {
  TQuillEditDocument Doc;
  TQuillEditorOptions Options = QUILLEDIT_DEFAULT_OPTIONS - eoScrollPastEol;
  int MaxLeftChar = 1024;
  TRecordingView View;
  TQuillEditCaretModel Model{Doc, Options, MaxLeftChar, &View};
  explicit Fixture(const std::string& Text) { Doc.Lines().SetText(Text); }
};

TEST(QuillEditCaretModel, CaretIsClampedToTheTextAndOffTrailBytes) {
  Fixture f(
      "ab\r\n\xE4\xB8\xAD"
      "c\r\n");
  f.Model.SetCaretXY({9, 9});
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{5, 2})) << "end of the last line";
  f.Model.SetCaretXY({3, 2});
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{1, 2})) << "a trail byte goes to its character";
  f.Options.Include(eoScrollPastEol);
  f.Model.SetCaretXY({9, 1});
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{9, 1})) << "virtual space";
  // A vertical move keeps the display cell: from cell 3 of "ab" onto the wide character.
  f.Model.SetCaretXY({3, 1});
  f.Model.MoveCaretVert(1, false);
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{4, 2}));
  f.Model.MoveCaretHorz(-1, true);
  EXPECT_EQ(f.Model.SelText(false), "\xE4\xB8\xAD");
  EXPECT_EQ(f.View.Depth, 0);
  for (const std::string& entry : f.View.Log) EXPECT_NE(entry, "caret outside a batch");
}

TEST(QuillEditCaretModel, SelectedTextInTheThreeModes) {
  Fixture f("abcdef\r\nab\r\nxyz\r\n");
  f.Model.SetCaretAndSelection({3, 2}, {3, 1}, {3, 2});
  EXPECT_EQ(f.Model.SelText(true), "cdef\r\nab");
  f.Model.SetSelectionMode(smLine);
  EXPECT_EQ(f.Model.SelText(true), "abcdef\r\nab\r\n");
  f.Model.SetSelectionMode(smColumn);
  f.Model.SetBlockEnd({5, 2});
  EXPECT_EQ(f.Model.SelText(true), "cd\r\n  ") << "padded to the block's width";
  EXPECT_EQ(f.Model.SelText(false), "cd\r\n");
  EXPECT_TRUE(f.Model.IsPointInSelection({4, 1}));
  EXPECT_FALSE(f.Model.IsPointInSelection({5, 1}));
  f.Model.SetBlockEnd({3, 3});
  EXPECT_FALSE(f.Model.SelAvail()) << "a column block of no width";
  f.Model.SelectAll();
  f.Model.SetSelectionMode(smNormal);
  EXPECT_EQ(f.Model.SelText(false), "abcdef\r\nab\r\nxyz");
}

TEST(QuillEditCaretModel, TheViewHearsWhatToRepaint) {
  Fixture f("a\r\nb\r\nc\r\nd\r\n");
  f.Model.MoveCaretAndSelection({1, 1}, {2, 3}, true);
  EXPECT_EQ(f.View.Log,
            (std::vector<std::string>{"lines 1..3", "status 128", "status 6", "caret"}));
  f.View.Log.clear();
  f.Model.SetBlockBegin({1, 4});
  EXPECT_EQ(f.View.Log, (std::vector<std::string>{"lines 1..3", "status 128"}));
}

// Replacing the selection is one recorded step; the view hears which lines went and came, so
// that marks follow.
TEST(QuillEditCaretModel, ReplacingTheSelectionIsOneRecordedStep) {
  Fixture f("a\r\nb\r\nc\r\nd\r\n");
  f.Model.SetSelectionMode(smLine);
  f.Model.SetCaretAndSelection({1, 3}, {1, 2}, {1, 3});
  f.View.Log.clear();
  std::vector<TQuillEditMark*> marks;  // on lines 3 and 4; the document moves them
  for (int line : {3, 4}) {
    marks.push_back(new TQuillEditMark(nullptr));
    marks.back()->SetLine(line);
    f.Doc.Marks().Add(marks.back());
  }
  f.Model.ReplaceSelection("x\r\ny", smNormal, crInsert);
  EXPECT_EQ(f.Doc.Lines().GetText(), "a\r\nx\r\ny\r\nd\r\n");
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{2, 3}));
  EXPECT_EQ(f.Doc.UndoList().ItemCount(), 2);
  EXPECT_EQ(f.Doc.UndoList().Item(0).GroupNumber, f.Doc.UndoList().Item(1).GroupNumber);
  EXPECT_EQ(f.Doc.UndoList().Item(0).SavedText, "b\r\nc");
  // Line 3 went (its mark to line 2), then a line came in at line 2.
  EXPECT_EQ(marks[0]->Line(), 3);
  EXPECT_EQ(marks[1]->Line(), 4);
  // Unrecorded, as replay uses it: a column block over a column selection goes in from the top.
  f.Model.SetSelectionMode(smColumn);
  f.Model.SetCaretAndSelection({2, 3}, {1, 2}, {2, 3});
  f.Model.SetSelTextPrimitive(smColumn, "1\r\n2");
  EXPECT_EQ(f.Doc.Lines().GetText(), "a\r\n1\r\n2\r\nd\r\n");
  EXPECT_EQ(f.Doc.UndoList().ItemCount(), 2);
}

}  // namespace
}  // namespace ql
