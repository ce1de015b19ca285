/** @file CaretModelTest.cpp  The caret and selection model on a bare document, without Qt:
 * clamping, moves, the selected text in the three modes, and what it tells its view. */
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ql
