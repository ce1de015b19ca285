/** @file DragDropTest.cpp  Dropping a dragged selection within one editor and between two, and
 * files from a file manager. The platform's drag loop is not run: the drop handlers are called
 * as the widget calls them. */
#include <gtest/gtest.h>

#include "platform/base/Classes.h"
#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

// Makes the protected drag handlers callable and adds two helpers. One gives a point on screen for
// a buffer position. The other makes a drop that goes through DragOver before DragDrop, as the
// widget's drag loop does.
struct TDropEdit : TQuillEdit {
  using TCustomQuillEdit::DragDrop;
  using TCustomQuillEdit::DragLeave;
  using TCustomQuillEdit::DragOver;
  TPoint PixelOf(TBufferCoord P) const {
    // The buffer coordinate is first turned into its displayed position and only then into pixels,
    // one pixel right of and below what RowColumnToPixels returns.
    TPoint px = RowColumnToPixels(LogicalToPhysicalPos(P));
    return {px.x + 1, px.y + 1};
  }
  void Drop(TCustomQuillEdit& Source, TBufferCoord At, TShiftState Shift) {
    TDropData d;
    d.Source = &Source;
    d.HasText = true;
    TPoint px = PixelOf(At);
    // A refused drag never reaches DragDrop. The assertion returns only from Drop, so the calling
    // test goes on to its own checks.
    ASSERT_TRUE(DragOver(d, Shift, px.x, px.y));
    DragDrop(d, Shift, px.x, px.y);
  }
};

TEST(QuillEditDragDrop, WithinOneEditor) {
  struct Case {
    const char* Name;
    const char* Before;
    TBufferCoord At;
    TShiftState Shift;
    const char* After;
  };
  // Columns are 1-based, and the text lands before the character at the drop column. In "move
  // after", column 5 of "a[bc|]def" is before e. Once bc is taken out, that place is column 3,
  // which gives "ad[|bc]ef". A drop inside the selection, as in the first case, only moves the
  // caret.
  const Case cases[] = {
      {"onto itself changes nothing", "ab[cd|]ef", {4, 1}, 0, "ab[c|d]ef"},
      {"move after", "a[bc|]def", {5, 1}, 0, "ad[|bc]ef"},
      {"move before", "abc[de|]f", {2, 1}, 0, "a[|de]bcf"},
      {"Ctrl copies after", "a[bc|]de", {5, 1}, ssCtrl, "abcd[|bc]e"},
      {"move a two-line block down", "x[ab\ncd|]e\nfgh", {3, 3}, 0, "xe\nfg[|ab\ncd]h"},
      {"move to a later line's start", "a[b|]c\nde", {1, 2}, 0, "ac\n[|b]de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TDropEdit ed;
    Load(ed, c.Before);
    ed.Drop(ed, c.At, c.Shift);
    EXPECT_EQ(State(ed), c.After);
    // A drop that changed nothing leaves nothing to undo. Any other drop must come back to the
    // starting text with a single undo.
    if (!ed.CanUndo()) continue;
    ed.CommandProcessor(ecUndo, "", nullptr);
    EXPECT_EQ(test::JoinedLines(ed), test::ParseMarked(c.Before).Text) << "one undo";
  }
}

TEST(QuillEditDragDrop, BetweenEditors) {
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift moves" : "plain copies");
    TDropEdit source, target;
    Load(source, "a[bc|]d");
    Load(target, "xy|");
    // Between editors the keys swap roles: with no modifier the text is copied, and Shift moves
    // it, taking it out of the source.
    target.Drop(source, {2, 1}, shift ? ssShift : 0);
    EXPECT_EQ(State(target), "x[|bc]y");
    EXPECT_EQ(test::JoinedLines(source), shift ? "ad" : "abcd");
    EXPECT_EQ(source.CanUndo(), shift) << "the source records its own deletion";
  }
}

TEST(QuillEditDragDrop, ReadOnlyTargetRefusesAndLeavingRestoresTheCaret) {
  TDropEdit source, target;
  Load(source, "[ab|]");
  Load(target, "x|yz\nw");
  TDropData d;
  d.Source = &source;
  TPoint px = target.PixelOf({1, 2});
  EXPECT_TRUE(target.DragOver(d, 0, px.x, px.y));
  EXPECT_EQ(target.CaretXY(), (TPoint{1, 2})) << "the caret follows the mouse";
  // Leaving without a drop puts the caret back where Load placed it.
  target.DragLeave();
  EXPECT_EQ(target.CaretXY(), (TPoint{2, 1}));
  target.SetReadOnly(true);
  EXPECT_FALSE(target.DragOver(d, 0, px.x, px.y));
}

TEST(QuillEditDragDrop, DroppedFilesReachOnDropFilesInOrder) {
  TDropEdit ed;
  std::vector<std::string> got;
  ed.OnDropFiles = [&](TObject*, int, int, TStrings& Files) {
    for (int i = 0; i < Files.Count(); ++i) got.push_back(Files.Get(i));
  };
  TDropData d;
  d.Files = {"/tmp/b file.txt", "/tmp/a.c"};
  EXPECT_FALSE(ed.DragOver(d, 0, 5, 5)) << "eoDropFiles is off by default";
  ed.SetOptions(ed.Options() + eoDropFiles);
  ASSERT_TRUE(ed.DragOver(d, 0, 5, 5));
  ed.DragDrop(d, 0, 5, 5);
  EXPECT_EQ(got, d.Files);
  EXPECT_EQ(test::JoinedLines(ed), "") << "files are not text";
}

}  // namespace
}  // namespace ql
