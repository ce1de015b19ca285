/** @file LongLineBufferTest.cpp  Text inserted into a line in place, and a line longer than a
 * shared block read from a file: the text, the events, the references handed out and the
 * longest line's expanded length stay as if the line had been put whole. */
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "FileTestUtil.h"
#include "editor/QuillEditMiscProcs.h"
#include "editor/QuillEditTextBuffer.h"

using ql::TQuillEditStringList;
using qltest::EventRecorder;
using qltest::Lines;
using qltest::TempDir;
using qltest::WriteFile;

namespace {

/// The expanded length of the longest line, measured afresh.
int Longest(const TQuillEditStringList& List, int TabWidth) {
  // Recomputes the widest line from scratch with ExpandedLength, to check the list's cached value.
  // The tabs flag is not used.
  size_t best = 0;
  for (int i = 0; i < List.Count(); ++i) {
    bool tabs = false;
    best = std::max(best, ql::ExpandedLength(List.GetRef(i), TabWidth, tabs));
  }
  return static_cast<int>(best);
}

TEST(InsertText, GoesInWhereAskedWithOnePutAndTheLongestLineKept) {
  struct Case {
    const char* Name;
    int Line;
    size_t Pos;
    const char* Text;
    const char* After;
  } cases[] = {
      {"AtTheStart", 1, 0, "x", "a\tb|xc\td\te|f|"},
      {"InTheMiddle", 1, 2, "yy", "a\tb|c\tyyd\te|f|"},
      {"AtTheEnd", 1, 5, "zzz", "a\tb|c\td\tezzz|f|"},
      {"ATabAtTheEnd", 1, 5, "\t", "a\tb|c\td\te\t|f|"},
      {"IntoALineWithoutTabs", 2, 1, "gh", "a\tb|c\td\te|fgh|"},
      {"Nothing", 0, 1, "", "a\tb|c\td\te|f|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TQuillEditStringList list;
    list.SetTabWidth(4);
    for (const char* s : {"a\tb", "c\td\te", "f"}) list.Add(s);
    EXPECT_EQ(list.GetLengthOfLongestLine(), Longest(list, 4));  // known before the insertion
    // The reference is taken before the insertion and compared after it, so it must see the new
    // text.
    const std::string& ref = list.GetRef(c.Line);
    EventRecorder events(list);
    list.InsertText(c.Line, c.Pos, c.Text);
    // One Putted event for the edited line, inside one Changing/Change bracket.
    EXPECT_EQ(events.Take(), "Changing Putted(" + std::to_string(c.Line) + ") Change");
    EXPECT_EQ(Lines(list), c.After);
    EXPECT_EQ(ref, list.Get(c.Line));  // a reference handed out sees the new text
    EXPECT_EQ(list.GetLengthOfLongestLine(), Longest(list, 4));
    // After the tab width changes, the longest length must be recomputed for width 8.
    list.SetTabWidth(8);
    EXPECT_EQ(list.GetLengthOfLongestLine(), Longest(list, 8));
  }
}

TEST(InsertText, AfterTheEndOrOutsideTheLinesRaises) {
  TQuillEditStringList list;
  list.Add("abc");
  EXPECT_THROW(list.InsertText(0, 4, "x"), ql::EQuillEditStringList);
  EXPECT_THROW(list.InsertText(1, 0, "x"), ql::EQuillEditStringList);
  EXPECT_EQ(Lines(list), "abc|");
}

TEST(InsertText, TypingAtTheEndOfALongTabbedLineKeepsItsLengthRight) {
  TQuillEditStringList list;
  list.SetTabWidth(8);
  list.Add(std::string(100, '\t') + "x");
  list.Add("short");
  for (int i = 0; i < 20; ++i) {
    list.InsertText(0, list.GetRef(0).size(), i % 7 == 0 ? "\t" : "ab");
    ASSERT_EQ(list.GetLengthOfLongestLine(), Longest(list, 8)) << i;
  }
  // Shortening the longest line must lower the cached length.
  list.Put(0, "a\tb");
  EXPECT_EQ(list.GetLengthOfLongestLine(), Longest(list, 8));
}

TEST(LoadFromFile, ALineLongerThanASharedBlockIsReadWhole) {
  TempDir dir;
  // A 16 MiB line with a tab every 4099 bytes, starting at byte 0.
  std::string line(size_t{1} << 24, 'h');
  for (size_t i = 0; i < line.size(); i += 4099) line[i] = '\t';
  for (const char* end : {"\n", "\r\n", "\r", ""}) {
    SCOPED_TRACE(testing::Message() << "break of " << std::string(end).size() << " bytes");
    WriteFile(dir / "f.txt", "first\n" + line + end + "last");
    TQuillEditStringList list;
    list.SetTabWidth(8);
    list.LoadFromFile(dir / "f.txt");
    ASSERT_EQ(list.Count(), *end ? 3 : 2);
    EXPECT_EQ(list.GetRef(0), "first");
    EXPECT_TRUE(list.GetRef(1).compare(0, line.size(), line) == 0);
    EXPECT_EQ(list.GetRef(1).size(), line.size() + (*end ? 0 : 4));
    EXPECT_EQ(list.GetLengthOfLongestLine(), Longest(list, 8));
    list.InsertText(1, 3, "typed");
    // Byte 0 is a tab, so position 3 comes after "\thh".
    EXPECT_EQ(list.GetRef(1).substr(0, 10), "\thhtypedhh");
  }
}

}  // namespace
