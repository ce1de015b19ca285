/** @file CaretTest.cpp  Caret and block clamping, caret moves, words and word selection. */
#include <gtest/gtest.h>

#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

// One table row: Before is loaded into a fresh editor that already has Options, Act changes it,
// and the editor's State must then read as After; both are the marked texts that Load reads and
// State writes.
struct CaretCase {
  const char* Before;
  TQuillEditorOptions Options;
  void (*Act)(TCustomQuillEdit&);
  const char* After;
};

// Options go in before Load, so a Before text with cells past its line's end, such as "ab··|",
// loads with eoScrollPastEol on. The trace names the failing row by its Before text.
void RunCases(const std::vector<CaretCase>& Cases) {
  for (const CaretCase& c : Cases) {
    SCOPED_TRACE(c.Before);
    TQuillEdit ed;
    ed.SetOptions(c.Options);
    Load(ed, c.Before);
    c.Act(ed);
    EXPECT_EQ(State(ed), c.After);
  }
}

// NoPastEol is the default set less eoScrollPastEol, so PastEol is the set that lets the caret
// stand beyond a line's end.
const TQuillEditorOptions PastEol = QUILLEDIT_DEFAULT_OPTIONS;
const TQuillEditorOptions NoPastEol = QUILLEDIT_DEFAULT_OPTIONS - eoScrollPastEol;

TEST(QuillEditCaret, SetCaretXYClamps) {
  RunCases({
      {"ab|c\nd", NoPastEol,
       [](TCustomQuillEdit& e) {
         e.SetCaretXY({9, 1});
       },
       "abc|\nd"},
      {"ab|c\nd", PastEol,
       [](TCustomQuillEdit& e) {
         // With virtual space on, column 6 is kept, two cells past "abc", and State shows them as
         // two dots.
         e.SetCaretXY({6, 1});
       },
       "abc··|\nd"},
      {"ab|c\nd", PastEol,
       [](TCustomQuillEdit& e) {
         e.SetCaretXY({0, 9});
       },
       "abc\n|d"},
      // a trail byte is no caret stop
      {"|a\xE4\xB8\xAD"
       "b",
       PastEol,
       [](TCustomQuillEdit& e) {
         // The wide character takes byte columns 2 to 4, so column 3 is one of its trail bytes and
         // the caret falls back to 2, its lead byte.
         e.SetCaretXY({3, 1});
       },
       "a|\xE4\xB8\xAD"
       "b"},
      // turning eoScrollPastEol off pulls the caret back to the line
      {"ab··|", PastEol, [](TCustomQuillEdit& e) { e.SetOptions(NoPastEol); }, "ab|"},
  });
}

TEST(QuillEditCaret, HorizontalMoves) {
  RunCases({
      {"ab\n|cd", NoPastEol, [](TCustomQuillEdit& e) { e.MoveCaretHorz(-1, false); }, "ab|\ncd"},
      {"ab|\ncd", NoPastEol, [](TCustomQuillEdit& e) { e.MoveCaretHorz(1, false); }, "ab\n|cd"},
      {"ab|\ncd", PastEol, [](TCustomQuillEdit& e) { e.MoveCaretHorz(1, false); }, "ab·|\ncd"},
      {"|a\xE4\xB8\xAD"
       "b",
       PastEol,
       [](TCustomQuillEdit& e) {
         // The first step passes "a", and the second passes all three bytes of the wide character,
         // ending at byte column 5 before "b".
         e.MoveCaretHorz(1, false);
         e.MoveCaretHorz(1, false);
       },
       "a\xE4\xB8\xAD|b"},
      {"a\xE4\xB8\xAD|b", PastEol, [](TCustomQuillEdit& e) { e.MoveCaretHorz(-1, true); },
       "a|]\xE4\xB8\xAD[b"},
      {"ab|cd", PastEol,
       [](TCustomQuillEdit& e) {
         // Each step with selection on moves the caret one column to the left while the far end
         // stays at column 3, so two steps cover "ab".
         e.MoveCaretHorz(-1, true);
         e.MoveCaretHorz(-1, true);
       },
       "|]ab[cd"},
  });
}

TEST(QuillEditCaret, VerticalMovesKeepTheDisplayColumn) {
  RunCases({
      {"abcdef|\nab\nabcdef", NoPastEol, [](TCustomQuillEdit& e) { e.MoveCaretVert(1, false); },
       "abcdef\nab|\nabcdef"},
      // the second cell of a wide character: stop on it, come back to the same cell after
      {"ab|c\n\xE4\xB8\xAD\xE4\xB8\xAD\nabc", PastEol,
       [](TCustomQuillEdit& e) { e.MoveCaretVert(1, false); },
       "abc\n\xE4\xB8\xAD|\xE4\xB8\xAD\nabc"},
      {"ab|c\n\xE4\xB8\xAD\xE4\xB8\xAD\nabc", PastEol,
       [](TCustomQuillEdit& e) {
         // The middle line stops the caret inside the wide character's cells, yet the next line
         // gets the cell it started from, column 3 of "abc".
         e.MoveCaretVert(1, false);
         e.MoveCaretVert(1, false);
       },
       "abc\n\xE4\xB8\xAD\xE4\xB8\xAD\nab|c"},
      {"a|bc\nabc", PastEol, [](TCustomQuillEdit& e) { e.MoveCaretVert(INT32_MAX, true); },
       "a[bc\na|]bc"},
      {"abc\na|bc", PastEol, [](TCustomQuillEdit& e) { e.MoveCaretVert(INT32_MIN, false); },
       "a|bc\nabc"},
  });
}

TEST(QuillEditCaret, WordMoves) {
  RunCases({
      // The line end is a boundary of its own: from the last character the caret stops there.
      {"ab|c\n  def", PastEol, [](TCustomQuillEdit& e) { e.SetCaretXY(e.NextWordPos()); },
       "abc|\n  def"},
      {"abc|\n  def", PastEol, [](TCustomQuillEdit& e) { e.SetCaretXY(e.NextWordPos()); },
       "abc\n  |def"},
      {"|abc def", PastEol, [](TCustomQuillEdit& e) { e.SetCaretXY(e.NextWordPos()); }, "abc |def"},
      {"abc def|", PastEol, [](TCustomQuillEdit& e) { e.SetCaretXY(e.PrevWordPos()); }, "abc |def"},
      {"abc  |def", PastEol, [](TCustomQuillEdit& e) { e.SetCaretXY(e.PrevWordPos()); },
       "|abc  def"},
      {"abc\n|def", PastEol, [](TCustomQuillEdit& e) { e.SetCaretXY(e.PrevWordPos()); },
       "abc|\ndef"},
      {"abc\n   |def", PastEol, [](TCustomQuillEdit& e) { e.SetCaretXY(e.PrevWordPos()); },
       "abc|\n   def"},
  });
}

// With no highlighter, a word is a run of one character class: letters, brackets, operators, kana.
// A lone symbol is selected by itself, and a caret in virtual space ends up at the line's end with
// nothing selected.
TEST(QuillEditCaret, WordSelectionWithoutHighlighter) {
  RunCases({
      {"foo b|ar baz", PastEol, [](TCustomQuillEdit& e) { e.SetSelWord(); }, "foo [bar|] baz"},
      {"f|(x)", PastEol, [](TCustomQuillEdit& e) { e.SetSelWord(); }, "f[(|]x)"},
      {"a |== b", PastEol, [](TCustomQuillEdit& e) { e.SetSelWord(); }, "a [==|] b"},
      // a lone symbol is selected by itself
      {"x|\xC2\xA9\xC2\xA9y", PastEol, [](TCustomQuillEdit& e) { e.SetSelWord(); },
       "x[\xC2\xA9|]\xC2\xA9y"},
      {"ab\xE3\x81\x82|\xE3\x81\x84\xE4\xB8\xAD", PastEol,
       [](TCustomQuillEdit& e) { e.SetSelWord(); }, "ab[\xE3\x81\x82\xE3\x81\x84|]\xE4\xB8\xAD"},
      {"abc ··|", PastEol, [](TCustomQuillEdit& e) { e.SetSelWord(); }, "abc |"},
  });
}

TEST(QuillEditCaret, BlockEndsAndSelAvail) {
  TQuillEdit ed;
  Load(ed, "abc\nab|");
  ed.SetSelectionMode(smColumn);
  ed.SetBlockBegin({3, 1});
  ed.SetBlockEnd({3, 2});
  // A column block of no width is empty even over two lines.
  EXPECT_FALSE(ed.SelAvail());  // same column: an empty rectangle
  ed.SetBlockEnd({4, 2});
  EXPECT_TRUE(ed.SelAvail());
  ed.SetOptions(ed.Options() + eoNoSelection);
  // With eoNoSelection the call leaves the head at {4, 2}.
  ed.SetBlockEnd({1, 1});
  EXPECT_EQ(ed.BlockHead(), (TPoint{4, 2}));
  // Column 2 lies inside "abc", so the whole word comes back; column 9 is past the line's end and
  // gives an empty string.
  EXPECT_EQ(ed.GetWordAtRowCol({2, 1}), "abc");
  EXPECT_EQ(ed.GetWordAtRowCol({9, 1}), "");
}

TEST(QuillEditCaret, StatusChangesInsidePaintLockArriveOnce) {
  TQuillEdit ed;
  Load(ed, "abc\ndef|");
  std::vector<uint16_t> calls;
  ed.OnStatusChange = [&](TObject*, TQuillStatusChanges c) { calls.push_back(c.Value()); };
  // Inside BeginUpdate nothing reaches OnStatusChange. EndUpdate then sends one call that carries
  // all the changes together: caret X and Y, since {4, 2} became {1, 1}, and the insert mode.
  ed.BeginUpdate();
  ed.SetCaretXY({1, 1});
  ed.SetInsertMode(false);
  EXPECT_TRUE(calls.empty());
  ed.EndUpdate();
  ASSERT_EQ(calls.size(), 1u);
  TQuillStatusChanges got = TQuillStatusChanges::FromBits(calls[0]);
  EXPECT_TRUE(got.Contains(scCaretX) && got.Contains(scCaretY) && got.Contains(scInsertMode));
}

}  // namespace
}  // namespace ql
