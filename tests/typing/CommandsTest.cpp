/** @file CommandsTest.cpp  Each family of editing commands on small fixtures: the result, and
 * undo giving back the text, caret and selection, redo the result with its caret again. */
#include <gtest/gtest.h>

#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

// Char is the text handed to the command. Overwrite runs the case with insert mode off.
struct CommandCase {
  const char* Name;
  const char* Before;
  TQuillEditorCommand Command;
  const char* Char;
  const char* After;
  bool Overwrite = false;
};

// Each case gets a fresh editor. One undo must restore the text, caret and selection exactly as
// marked and leave nothing more to undo, so every edit is a single undo step. Redo must then bring
// After back.
void RunCases(const std::vector<CommandCase>& Cases, int TabWidth = 4) {
  for (const CommandCase& c : Cases) {
    SCOPED_TRACE(c.Name);
    TQuillEdit ed;
    ed.SetTabWidth(TabWidth);
    ed.SetInsertMode(!c.Overwrite);
    Load(ed, c.Before);
    ed.CommandProcessor(c.Command, c.Char, nullptr);
    EXPECT_EQ(State(ed), c.After);
    // Cases that changed no text and recorded nothing, such as backspace at the start of the text,
    // skip the round trip. A case that recorded something is still undone and redone.
    if (test::JoinedLines(ed) == test::ParseMarked(c.Before).Text && !ed.CanUndo()) continue;
    ed.CommandProcessor(ecUndo, "", nullptr);
    EXPECT_EQ(State(ed), c.Before) << "after undo";
    EXPECT_FALSE(ed.CanUndo());
    ed.CommandProcessor(ecRedo, "", nullptr);
    EXPECT_EQ(State(ed), c.After) << "after redo";
  }
}

// Backspace removes a whole character of two or four bytes. Inside leading blanks it returns to
// the indentation of the nearest shallower line above. For example, at column 7 under "  a" and an
// eight-blank line it lands at column 3; with no shallower line it lands at column 1.
TEST(QuillEditCommands, Backspace) {
  RunCases({
      {"one byte", "ab|c", ecDeleteLastChar, "", "a|c"},
      {"two-byte character", "a\xC3\xA9|c", ecDeleteLastChar, "", "a|c"},
      {"emoji", "a\xF0\x9F\x98\x80|c", ecDeleteLastChar, "", "a|c"},
      {"to the deepest shallower line: none", "        x\n    |y", ecDeleteLastChar, "",
       "        x\n|y"},
      {"to the nearest shallower line", "  a\n        b\n      |c", ecDeleteLastChar, "",
       "  a\n        b\n  |c"},
      {"bracket after the indentation", "    (|x", ecDeleteLastChar, "", "    |x"},
      {"joins the previous line", "ab\n|cd", ecDeleteLastChar, "", "ab|cd"},
      {"joins and trims the previous line", "ab  \n|cd", ecDeleteLastChar, "", "ab|cd"},
      {"in virtual space only moves", "ab··|", ecDeleteLastChar, "", "ab·|"},
      {"selection forwards", "a[bc|]d", ecDeleteLastChar, "", "a|d"},
      {"selection backwards", "a|]bc[d", ecDeleteLastChar, "", "a|d"},
      {"at the start of the text", "|ab", ecDeleteLastChar, "", "|ab"},
  });
}

// A join from virtual space first turns the dots into real blanks, so "ab··|" gives "ab  |cd". A
// word delete from the line end joins the next line and drops its leading blanks; from inside the
// last word it stops at the line end.
TEST(QuillEditCommands, Delete) {
  RunCases({
      {"one byte", "a|bc", ecDeleteChar, "", "a|c"},
      {"three-byte character",
       "a|\xE4\xB8\xAD"
       "c",
       ecDeleteChar, "", "a|c"},
      {"joins the next line", "ab|\ncd", ecDeleteChar, "", "ab|cd"},
      {"joins at a caret beyond the end", "ab··|\ncd", ecDeleteChar, "", "ab  |cd"},
      {"end of the last line", "ab|", ecDeleteChar, "", "ab|"},
      {"selection", "a[bc|]d", ecDeleteChar, "", "a|d"},
      {"word", "foo |bar baz", ecDeleteWord, "", "foo |baz"},
      {"word across the line end", "foo|\n  bar", ecDeleteWord, "", "foo|bar"},
      {"word from the last character stops at the line end", "fo|o\nbar", ecDeleteWord, "",
       "fo|\nbar"},
      {"word from a last non-word character", "foo|;\nbar", ecDeleteWord, "", "foo|\nbar"},
      {"to the end of the line", "ab|cd", ecDeleteEOL, "", "ab|"},
      {"last word", "foo bar|", ecDeleteLastWord, "", "foo·|"},
      {"to the start of the line", "ab|cd", ecDeleteBOL, "", "|cd"},
      {"line", "a\nb|c\nd", ecDeleteLine, "", "a\n|d"},
      {"last line", "a\nb|c", ecDeleteLine, "", "|a"},
      {"only line", "ab|c", ecDeleteLine, "", "|"},
  });
}

// The new line takes the broken line's leading blanks, or none at column 1. A selection is deleted
// first, and ecInsertLine splits the line without moving the caret.
TEST(QuillEditCommands, LineBreak) {
  RunCases({
      {"auto-indent", "    abc|def", ecLineBreak, "", "    abc\n    |def"},
      {"at the end", "  ab|", ecLineBreak, "", "  ab\n  |"},
      {"at column 1", "|ab", ecLineBreak, "", "\n|ab"},
      {"empty line", "a\n|\nb", ecLineBreak, "", "a\n\n|\nb"},
      {"over a selection", "a[bc|]d", ecLineBreak, "", "a\n|d"},
      {"insert line keeps the caret", "ab|cd", ecInsertLine, "", "ab|\ncd"},
  });
}

// Typing past the end fills the gap with real blanks, while a typed trailing blank stays virtual.
// Overwrite replaces one character per typed one whatever their byte lengths, so a two-character
// input method string replaces "bc".
TEST(QuillEditCommands, Typing) {
  RunCases({
      {"ascii", "ab|", ecChar, "x", "abx|"},
      {"two-byte", "ab|", ecChar, "\xC3\xA9", "ab\xC3\xA9|"},
      {"ideograph", "a|b", ecChar, "\xE4\xB8\xAD", "a\xE4\xB8\xAD|b"},
      {"emoji", "a|b", ecChar, "\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80|b"},
      {"over a selection", "a[bc|]d", ecChar, "x", "ax|d"},
      {"over a backward selection", "a|]bc[d", ecChar, "x", "ax|d"},
      {"beyond the end pads", "ab··|", ecChar, "x", "ab  x|"},
      {"a trailing space stays virtual", "ab|", ecChar, " ", "ab·|"},
      {"overwrite", "a|bc", ecChar, "x", "ax|c", true},
      {"overwrite a two-byte character",
       "a|\xC3\xA9"
       "c",
       ecChar, "x", "ax|c", true},
      {"overwrite with an ideograph", "a|bc", ecChar, "\xE4\xB8\xAD", "a\xE4\xB8\xAD|c", true},
      {"overwrite at the end appends", "ab|", ecChar, "x", "abx|", true},
      {"input method string", "a|b", ecImeStr, "\xE4\xB8\xAD\xE6\x96\x87",
       "a\xE4\xB8\xAD\xE6\x96\x87|b"},
      {"overwrite by an input method string", "a|bcd", ecImeStr, "\xE4\xB8\xAD\xE6\x96\x87",
       "a\xE4\xB8\xAD\xE6\x96\x87|d", true},
  });
}

TEST(QuillEditCommands, ControlCharactersAreNotTyped) {
  // Each string here, the empty one included, must leave the text and the caret as they were.
  for (const char* c : {"\x7F", "\x1B", "\t", "\xC2\x85", ""}) {
    TQuillEdit ed;
    Load(ed, "a|b");
    ed.CommandProcessor(ecChar, c, nullptr);
    EXPECT_EQ(State(ed), "a|b");
  }
}

// A smart tab goes to where the next word starts on the line above: "value" starts at column 6, so
// five blanks go in from column 1 and three from column 3. Unindent removes blanks only; it leaves
// the tab line alone and keeps the caret at column 7 while the block end moves to 3.
TEST(QuillEditCommands, TabsAndBlockIndent) {
  RunCases({
      {"smart tab to the next word above", "int  value\n|x", ecTab, "", "int  value\n     |x"},
      {"smart tab from inside a word", "int  value\nin|x", ecTab, "", "int  value\nin   |x"},
      {"plain tab without a line above", "ab|x", ecTab, "", "ab  |x"},
      {"tab over a selection", "a[bc|]d", ecTab, "", "a |d"},
      {"indent", "[ab\ncd|]", ecBlockIndent, "", "    [ab\n  |  cd]"},
      {"indent stops before an end in column 1", "[ab\n|]cd", ecBlockIndent, "", "    [ab\n|]cd"},
      {"unindent spaces only", "  [ab\n\tcd\n    ef|]", ecBlockUnindent, "", "[ab\n\tcd\nef]····|"},
      {"unindent with nothing to remove", "[ab\ncd|]", ecBlockUnindent, "", "[ab\ncd|]"},
  });
}

// Moves and selections must leave the undo list empty. Selecting keeps the anchor and moves the
// head, so selecting left from column 3 prints "a|]b[c". Bracket matching skips nested pairs and
// leaves the caret alone when there is no partner.
TEST(QuillEditCommands, MovesAndSelections) {
  struct MoveCase {
    const char* Name;
    const char* Before;
    TQuillEditorCommand Command;
    const char* After;
  };
  const MoveCase cases[] = {
      {"right over a two-byte character",
       "a|\xC3\xA9"
       "b",
       ecRight, "a\xC3\xA9|b"},
      {"select left", "ab|c", ecSelLeft, "a|]b[c"},
      {"select word right", "|foo bar", ecSelWordRight, "[foo |]bar"},
      {"word right from the last character stops at the line end", "fo|o\nbar", ecWordRight,
       "foo|\nbar"},
      {"word right from the line end goes to the next line", "foo|\n  bar", ecWordRight,
       "foo\n  |bar"},
      {"line end", "a|bc\nd", ecLineEnd, "abc|\nd"},
      {"select to the editor bottom", "a|b\ncd", ecSelEditorBottom, "a[b\ncd|]"},
      {"select all", "a|b\ncd", ecSelectAll, "[ab\ncd|]"},
      {"matching bracket forwards", "f|(a(b)c)", ecMatchBracket, "f(a(b)c|)"},
      {"matching bracket backwards", "f(a(b)c|)", ecMatchBracket, "f|(a(b)c)"},
      {"matching bracket across lines", "{|{\n}\n}", ecMatchBracket, "{{\n|}\n}"},
      {"no partner", "(|(", ecMatchBracket, "(|("},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQuillEdit ed;
    Load(ed, c.Before);
    ed.CommandProcessor(c.Command, "", nullptr);
    EXPECT_EQ(State(ed), c.After);
    EXPECT_FALSE(ed.CanUndo());
  }
}

// Going to a marker restores both line and column. Marker 3 is set at (2,1), re-set after a move
// down at (2,2), then reached from the top at (2,2).
TEST(QuillEditCommands, ModesAndBookmarks) {
  TQuillEdit ed;
  Load(ed, "a|b\ncd");
  ed.CommandProcessor(ecToggleMode, "", nullptr);
  EXPECT_FALSE(ed.InsertMode());
  ed.CommandProcessor(ecColumnSelect, "", nullptr);
  EXPECT_EQ(ed.SelectionMode(), smColumn);
  ed.CommandProcessor(ecSetMarker0 + 3, "", nullptr);
  int x = 0, y = 0;
  ASSERT_TRUE(ed.GetBookMark(3, x, y));
  EXPECT_EQ((TPoint{x, y}), (TPoint{2, 1}));
  ed.CommandProcessor(ecDown, "", nullptr);
  ed.CommandProcessor(ecSetMarker0 + 3, "", nullptr);  // moved to the caret line
  ASSERT_TRUE(ed.GetBookMark(3, x, y));
  EXPECT_EQ(y, 2);
  ed.CommandProcessor(ecEditorTop, "", nullptr);
  ed.CommandProcessor(ecGotoMarker0 + 3, "", nullptr);
  EXPECT_EQ(ed.CaretXY(), (TPoint{2, 2}));
  ed.CommandProcessor(ecSetMarker0 + 3, "", nullptr);  // same line: cleared
  EXPECT_FALSE(ed.IsBookmark(3));
}

// Every editing command, typing included, is refused while read-only, but a selection can still be
// made.
TEST(QuillEditCommands, ReadOnlyRefusesEditsButMoves) {
  TQuillEdit ed;
  Load(ed, "ab|c");
  ed.SetReadOnly(true);
  for (TQuillEditorCommand c :
       {ecDeleteLastChar, ecDeleteChar, ecLineBreak, ecTab, ecDeleteLine, ecClearAll})
    ed.CommandProcessor(c, "", nullptr);
  ed.CommandProcessor(ecChar, "x", nullptr);
  EXPECT_EQ(State(ed), "ab|c");
  ed.CommandProcessor(ecSelLeft, "", nullptr);
  EXPECT_EQ(State(ed), "a|]b[c");
}

}  // namespace
}  // namespace ql

namespace ql {
namespace {

// Shift+Down in column mode first makes a block of zero width; further moves extend it
// instead of starting again, so Shift+Down, Shift+Down, Shift+Right selects a rectangle.
TEST(QuillEditCommands, ColumnBlockGrowsDownThenRight) {
  TQuillEdit ed;
  Load(ed, "|abcdef\nabcdef\nabcdef\nabcdef");
  ed.SetSelectionMode(smColumn);
  for (TQuillEditorCommand c : {ecSelDown, ecSelDown, ecSelDown, ecSelRight, ecSelRight})
    ed.CommandProcessor(c, "", nullptr);
  EXPECT_EQ(ed.BlockBegin(), (TBufferCoord{1, 1}));
  EXPECT_EQ(ed.BlockEnd(), (TBufferCoord{3, 4}));
  EXPECT_EQ(ed.GetSelText(), "ab\r\nab\r\nab\r\nab");
}

}  // namespace
}  // namespace ql
