/** @file MarksTest.cpp  Bookmarks and the mark list. */
#include <gtest/gtest.h>

#include "support/Markers.h"

namespace ql {
namespace {

TEST(QuillEditMarks, BookmarksReplaceEachOtherOnALine) {
  TQuillEdit ed;
  test::Load(ed, "a\nb\nc|");
  ed.SetBookMark(1, 1, 2);
  ed.SetBookMark(3, 1, 2);  // same line: bookmark 1 goes
  EXPECT_FALSE(ed.IsBookmark(1));
  EXPECT_TRUE(ed.IsBookmark(3));
  ed.SetBookMark(3, 2, 3);  // moves bookmark 3
  int x = 0, y = 0;
  ASSERT_TRUE(ed.GetBookMark(3, x, y));
  EXPECT_EQ(y, 3);
  EXPECT_EQ(ed.Marks().Count(), 1);
  ed.SetBookMark(10, 1, 1);
  ed.SetBookMark(2, 1, 4);
  EXPECT_EQ(ed.Marks().Count(), 1);
  ed.GotoBookMark(3);
  EXPECT_EQ(test::State(ed), "a\nb\nc|");
  ed.SetCaretXY({1, 1});
  ed.GotoBookMark(3);
  EXPECT_EQ(ed.CaretXY(), (TPoint{2, 3}));
}

TEST(QuillEditMarks, PlaceAndClearEvents) {
  TQuillEdit ed;
  test::Load(ed, "a\nb|");
  ed.OnPlaceBookmark = [](TObject*, TQuillEditMark*& m) {
    if (m->BookmarkNumber() == 5) m = nullptr;  // refuse bookmark 5
  };
  int cleared = 0;
  ed.OnClearBookmark = [&](TObject*, TQuillEditMark*&) { ++cleared; };
  ed.SetBookMark(5, 1, 1);
  EXPECT_FALSE(ed.IsBookmark(5));
  ed.SetBookMark(4, 1, 1);
  ed.ClearBookMark(4);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(ed.Marks().Count(), 0);
}

TEST(QuillEditMarks, MarkListOperations) {
  TQuillEdit ed;
  test::Load(ed, "a\nb|");
  auto* plain = new TQuillEditMark(&ed);
  plain->SetLine(2);
  ed.Marks().Add(plain);
  ed.SetBookMark(0, 1, 2);
  TQuillEditMarks marks;
  ed.Marks().GetMarksForLine(2, marks);
  EXPECT_EQ(marks[0], plain);
  EXPECT_NE(marks[1], nullptr);
  EXPECT_EQ(marks[2], nullptr);
  ed.Marks().ClearLine(2);  // only the plain mark goes
  EXPECT_EQ(ed.Marks().Count(), 1);
  EXPECT_TRUE(ed.IsBookmark(0));
  auto* loose = new TQuillEditMark(&ed);
  EXPECT_EQ(loose->GetEdit(), nullptr);  // not in the list
  delete loose;
}

// The list owns its marks: every way out of it frees the mark (LeakSanitizer sees the rest).
TEST(QuillEditMarks, EveryMarkThatLeavesTheListIsFreed) {
  static int alive = 0;
  struct Counted : TQuillEditMark {
    explicit Counted(TQuillEditMarkOwner* Owner) : TQuillEditMark(Owner) { ++alive; }
    ~Counted() override { --alive; }
  };
  {
    TQuillEdit ed;
    test::Load(ed, "a\nb|");
    TQuillEditMarkList& list = ed.Marks();
    for (int i = 0; i < 4; ++i) list.Add(new Counted(&ed));
    list.Put(0, new Counted(&ed));  // the mark it replaces goes
    EXPECT_EQ(alive, 4);
    list.Delete(1);
    EXPECT_EQ(alive, 3);
    list.Remove(list.Last());
    EXPECT_EQ(alive, 2);
    list.Put(0, list.Get(0));  // the same mark stays
    EXPECT_EQ(alive, 2);
    list.Insert(0, new Counted(&ed));
    EXPECT_EQ(alive, 3);
  }
  EXPECT_EQ(alive, 0);
}

// Ctrl+Y moves the marks exactly as deleting the same bytes through a selection does, and no
// mark ever lands on line 0.
TEST(QuillEditMarks, DeletingALineMovesMarksAsASelectionDeleteDoes) {
  struct Row {
    int Mark, Deleted, Want;
  };
  const Row rows[] = {{1, 1, 1}, {2, 1, 1}, {3, 1, 2}, {2, 2, 2}, {3, 3, 2}, {1, 3, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE("mark " + std::to_string(r.Mark) + ", line " + std::to_string(r.Deleted));
    int lines[2] = {0, 0};
    for (int way = 0; way < 2; ++way) {
      TQuillEdit ed;
      test::Load(ed, "a\nbb\nccc|");  // line n holds n characters
      ed.SetBookMark(1, 1, r.Mark);
      if (way == 0) {
        ed.SetCaretXY({1, r.Deleted});
        ed.CommandProcessor(ecDeleteLine, "", nullptr);
      } else {
        const int count = ed.Lines().Count();
        const bool last = r.Deleted == count;
        TBufferCoord from =
            last ? TBufferCoord{r.Deleted, r.Deleted - 1} : TBufferCoord{1, r.Deleted};
        TBufferCoord to =
            last ? TBufferCoord{r.Deleted + 1, r.Deleted} : TBufferCoord{1, r.Deleted + 1};
        ed.SetCaretAndSelection(to, from, to);
        ed.CommandProcessor(ecDeleteChar, "", nullptr);
      }
      int x = 0;
      ASSERT_TRUE(ed.GetBookMark(1, x, lines[way]));
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[0], r.Want);
  }
}

// Undo and redo move the marks back and forth with the lines they give back and take again.
TEST(QuillEditMarks, UndoAndRedoMoveTheMarks) {
  TQuillEdit ed;
  test::Load(ed, "a|b\nc\nd");
  ed.SetBookMark(1, 1, 2);
  ed.SetBookMark(2, 1, 3);
  auto lines = [&ed] {
    int x = 0, one = 0, two = 0;
    ed.GetBookMark(1, x, one);
    ed.GetBookMark(2, x, two);
    return std::to_string(one) + " " + std::to_string(two);
  };
  ed.CommandProcessor(ecLineBreak, "", nullptr);
  EXPECT_EQ(lines(), "3 4");
  ed.SetCaretXY({1, 2});
  ed.CommandProcessor(ecDeleteLine, "", nullptr);  // the b
  EXPECT_EQ(lines(), "2 3");
  const char* const back[] = {"3 4", "2 3"};
  for (const char* want : back) {
    ed.Undo();
    EXPECT_EQ(lines(), want);
  }
  const char* const again[] = {"3 4", "2 3"};
  for (const char* want : again) {
    ed.Redo();
    EXPECT_EQ(lines(), want);
  }
}

}  // namespace
}  // namespace ql
