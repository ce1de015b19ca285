/** @file SelTextTest.cpp  Selected text and its replacement in the three selection modes. */
#include <gtest/gtest.h>

#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

const TQuillEditorOptions NoTrim = QUILLEDIT_DEFAULT_OPTIONS - eoTrimTrailingSpaces;

struct Row {
  TQuillSelectionMode SelMode;    ///< mode of the selection that is deleted
  TQuillSelectionMode PasteMode;  ///< mode the text is inserted in
  const char* Before;
  const char* Text;
  const char* After;
};

void RunRows(const std::vector<Row>& Rows, TQuillEditorOptions Options = NoTrim) {
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.Before) + " <- " + r.Text);
    TQuillEdit ed;
    ed.SetOptions(Options);
    ed.SetSelectionMode(r.SelMode);
    Load(ed, r.Before);
    ed.SetSelTextPrimitive(r.PasteMode, r.Text);
    EXPECT_EQ(State(ed), r.After);
  }
}

TEST(QuillEditSelText, NormalMode) {
  RunRows({
      {smNormal, smNormal, "a[bc]|d", "", "a|d"},
      {smNormal, smNormal, "a|]bc[d", "X", "aX|d"},
      {smNormal, smNormal, "ab|", "x\r\ny\nz", "abx\ny\nz|"},
      {smNormal, smNormal, "a[b\ncd\ne]|f", "X", "aX|f"},
      {smNormal, smNormal, "a[b\nc]|d", "1\r2\r\n3", "a1\n2\n3|d"},
      {smNormal, smNormal, "ab··|", "x", "ab  x|"},  // padded from virtual space
      {smNormal, smNormal, "|", "x\r\n", "x\n|"},
      {smNormal, smNormal, "a\xE4\xB8\xAD|b", "\xC3\xA9", "a\xE4\xB8\xAD\xC3\xA9|b"},
  });
}

TEST(QuillEditSelText, LineMode) {
  RunRows({
      {smLine, smNormal, "a\n[b\nc]|\nd", "", "a\n|d"},
      {smLine, smNormal, "a\n[b\nc]|", "", "a\n|"},  // the last line is emptied
      {smLine, smNormal, "[a]|", "", "|"},
      {smNormal, smLine, "a\nb|c", "x\r\ny\r\n",
       "a\nx\ny\n|bc"},                                        // whole lines above the caret line
      {smNormal, smLine, "a\nb|c", "x\r\ny", "a\nx\ny\n|bc"},  // the last piece too
      {smLine, smLine, "a\n[b]|\nc", "x\r\n", "a\nx\n|c"},
  });
}

TEST(QuillEditSelText, ColumnMode) {
  RunRows({
      {smColumn, smNormal, "a[bcd\nefg]|h", "", "ad\ne|h"},
      {smColumn, smNormal, "ab[cdef\nab··]|", "", "abef\nab|"},
      {smColumn, smColumn, "a|bc\nde", "12\r\n34\r\n56", "a12bc\nd34e\n 56|"},
      {smColumn, smColumn, "ab|c\nx", "1\r\n2", "ab1c\nx 2|"},
      // the block is a rectangle of display cells: 中 takes two
      {smColumn, smNormal,
       "a[bc\n\xE4\xB8\xAD"
       "d\nabc]|",
       "", "a\n\xE4\xB8\xAD\na|"},
      {smColumn, smColumn,
       "a|b\n\xE4\xB8\xAD"
       "d",
       "1\r\n2",
       "a1b\n\xE4\xB8\xAD"
       "2|d"},
  });
}

TEST(QuillEditSelText, TrimmingWhenTheEditEnds) {
  RunRows(
      {
          {smNormal, smNormal, "ab  |cd", "x  \r\n", "ab  x\n|cd"},
          {smNormal, smNormal, "a[b]|  ", "", "a|"},
          {smColumn, smNormal, "a[b c\nd e]|f", "", "ac\nd|f"},
      },
      QUILLEDIT_DEFAULT_OPTIONS);
}

TEST(QuillEditSelText, GetSelText) {
  struct SelRow {
    TQuillSelectionMode Mode;
    const char* Marked;
    const char* Text;
  } rows[] = {
      {smNormal, "a[bc\nde]|f", "bc\r\nde"},
      {smLine, "a\n[b\nc]|", "b\r\nc"},  // no CR LF after the buffer's last line
      {smLine, "[a]|\nb", "a\r\n"},
      {smColumn, "ab[cdef\nab··]|", "cd\r\n  "},
      {smColumn,
       "a[bc\n\xE4\xB8\xAD"
       "d\nabc]|",
       "bc\r\nd\r\nbc"},  // 中 straddles the left edge,
      {smColumn,
       "ab[c\n\xE4\xB8\xAD"
       "d]|",
       "c\r\nd"},  // a straddled wide character stays out
      {smNormal, "ab|c", ""},
  };
  for (const SelRow& r : rows) {
    SCOPED_TRACE(r.Marked);
    TQuillEdit ed;
    ed.SetSelectionMode(r.Mode);
    Load(ed, r.Marked);
    EXPECT_EQ(ed.GetSelText(), r.Text);
  }
}

TEST(QuillEditSelText, MarksFollowInsertedAndDeletedLines) {
  TQuillEdit ed;
  Load(ed, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10|");
  for (int line : {5, 6, 9}) {
    auto* m = new TQuillEditMark(&ed);
    m->SetLine(line);
    ed.Marks().Add(m);
  }
  ed.DoLinesDeleted(5, 3);
  EXPECT_EQ(ed.Marks().Get(0)->Line(), 5);
  EXPECT_EQ(ed.Marks().Get(1)->Line(), 5);
  EXPECT_EQ(ed.Marks().Get(2)->Line(), 6);
  ed.SetCaretXY({1, 5});
  ed.SetSelTextPrimitive(smNormal, "x\r\ny\r\n");  // two lines added at line 5
  EXPECT_EQ(ed.Marks().Get(0)->Line(), 7);
  EXPECT_EQ(ed.Marks().Get(2)->Line(), 8);
  ed.SetSelectionMode(smLine);
  ed.SetBlockBegin({1, 2});
  ed.SetBlockEnd({1, 3});
  ed.SetSelTextPrimitive(smNormal, "");  // lines 2..3 go
  EXPECT_EQ(ed.Marks().Get(0)->Line(), 5);
  EXPECT_EQ(ed.Marks().Get(2)->Line(), 6);
}

}  // namespace
}  // namespace ql
