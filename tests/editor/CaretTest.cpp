/** @file CaretTest.cpp  Caret and block clamping, caret moves, words and word selection. */
#include <gtest/gtest.h>

#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

struct CaretCase {
  const char* Before;
  TSynEditorOptions Options;
  void (*Act)(TCustomSynEdit&);
  const char* After;
};

void RunCases(const std::vector<CaretCase>& Cases) {
  for (const CaretCase& c : Cases) {
    SCOPED_TRACE(c.Before);
    TSynEdit ed;
    ed.SetOptions(c.Options);
    Load(ed, c.Before);
    c.Act(ed);
    EXPECT_EQ(State(ed), c.After);
  }
}

const TSynEditorOptions PastEol = SYNEDIT_DEFAULT_OPTIONS;
const TSynEditorOptions NoPastEol = SYNEDIT_DEFAULT_OPTIONS - eoScrollPastEol;

TEST(SynEditCaret, SetCaretXYClamps) {
  RunCases({
      {"ab|c\nd", NoPastEol,
       [](TCustomSynEdit& e) {
         e.SetCaretXY({9, 1});
       },
       "abc|\nd"},
      {"ab|c\nd", PastEol,
       [](TCustomSynEdit& e) {
         e.SetCaretXY({6, 1});
       },
       "abc··|\nd"},
      {"ab|c\nd", PastEol,
       [](TCustomSynEdit& e) {
         e.SetCaretXY({0, 9});
       },
       "abc\n|d"},
      // a trail byte is no caret stop
      {"|a\xE4\xB8\xAD"
       "b",
       PastEol,
       [](TCustomSynEdit& e) {
         e.SetCaretXY({3, 1});
       },
       "a|\xE4\xB8\xAD"
       "b"},
      // turning eoScrollPastEol off pulls the caret back to the line
      {"ab··|", PastEol, [](TCustomSynEdit& e) { e.SetOptions(NoPastEol); }, "ab|"},
  });
}

TEST(SynEditCaret, HorizontalMoves) {
  RunCases({
      {"ab\n|cd", NoPastEol, [](TCustomSynEdit& e) { e.MoveCaretHorz(-1, false); }, "ab|\ncd"},
      {"ab|\ncd", NoPastEol, [](TCustomSynEdit& e) { e.MoveCaretHorz(1, false); }, "ab\n|cd"},
      {"ab|\ncd", PastEol, [](TCustomSynEdit& e) { e.MoveCaretHorz(1, false); }, "ab·|\ncd"},
      {"|a\xE4\xB8\xAD"
       "b",
       PastEol,
       [](TCustomSynEdit& e) {
         e.MoveCaretHorz(1, false);
         e.MoveCaretHorz(1, false);
       },
       "a\xE4\xB8\xAD|b"},
      {"a\xE4\xB8\xAD|b", PastEol, [](TCustomSynEdit& e) { e.MoveCaretHorz(-1, true); },
       "a|]\xE4\xB8\xAD[b"},
      {"ab|cd", PastEol,
       [](TCustomSynEdit& e) {
         e.MoveCaretHorz(-1, true);
         e.MoveCaretHorz(-1, true);
       },
       "|]ab[cd"},
  });
}

TEST(SynEditCaret, VerticalMovesKeepTheDisplayColumn) {
  RunCases({
      {"abcdef|\nab\nabcdef", NoPastEol, [](TCustomSynEdit& e) { e.MoveCaretVert(1, false); },
       "abcdef\nab|\nabcdef"},
      // the second cell of a wide character: stop on it, come back to the same cell after
      {"ab|c\n\xE4\xB8\xAD\xE4\xB8\xAD\nabc", PastEol,
       [](TCustomSynEdit& e) { e.MoveCaretVert(1, false); }, "abc\n\xE4\xB8\xAD|\xE4\xB8\xAD\nabc"},
      {"ab|c\n\xE4\xB8\xAD\xE4\xB8\xAD\nabc", PastEol,
       [](TCustomSynEdit& e) {
         e.MoveCaretVert(1, false);
         e.MoveCaretVert(1, false);
       },
       "abc\n\xE4\xB8\xAD\xE4\xB8\xAD\nab|c"},
      {"a|bc\nabc", PastEol, [](TCustomSynEdit& e) { e.MoveCaretVert(INT32_MAX, true); },
       "a[bc\na|]bc"},
      {"abc\na|bc", PastEol, [](TCustomSynEdit& e) { e.MoveCaretVert(INT32_MIN, false); },
       "a|bc\nabc"},
  });
}

TEST(SynEditCaret, WordMoves) {
  RunCases({
      {"ab|c\n  def", PastEol, [](TCustomSynEdit& e) { e.SetCaretXY(e.NextWordPos()); },
       "abc\n  |def"},
      {"|abc def", PastEol, [](TCustomSynEdit& e) { e.SetCaretXY(e.NextWordPos()); }, "abc |def"},
      {"abc def|", PastEol, [](TCustomSynEdit& e) { e.SetCaretXY(e.PrevWordPos()); }, "abc |def"},
      {"abc  |def", PastEol, [](TCustomSynEdit& e) { e.SetCaretXY(e.PrevWordPos()); }, "|abc  def"},
      {"abc\n|def", PastEol, [](TCustomSynEdit& e) { e.SetCaretXY(e.PrevWordPos()); }, "abc|\ndef"},
      {"abc\n   |def", PastEol, [](TCustomSynEdit& e) { e.SetCaretXY(e.PrevWordPos()); },
       "abc|\n   def"},
  });
}

TEST(SynEditCaret, WordSelectionWithoutHighlighter) {
  RunCases({
      {"foo b|ar baz", PastEol, [](TCustomSynEdit& e) { e.SetSelWord(); }, "foo [bar|] baz"},
      {"f|(x)", PastEol, [](TCustomSynEdit& e) { e.SetSelWord(); }, "f[(|]x)"},
      {"a |== b", PastEol, [](TCustomSynEdit& e) { e.SetSelWord(); }, "a [==|] b"},
      // a lone symbol is selected by itself
      {"x|\xC2\xA9\xC2\xA9y", PastEol, [](TCustomSynEdit& e) { e.SetSelWord(); },
       "x[\xC2\xA9|]\xC2\xA9y"},
      {"ab\xE3\x81\x82|\xE3\x81\x84\xE4\xB8\xAD", PastEol,
       [](TCustomSynEdit& e) { e.SetSelWord(); }, "ab[\xE3\x81\x82\xE3\x81\x84|]\xE4\xB8\xAD"},
      {"abc ··|", PastEol, [](TCustomSynEdit& e) { e.SetSelWord(); }, "abc |"},
  });
}

TEST(SynEditCaret, BlockEndsAndSelAvail) {
  TSynEdit ed;
  Load(ed, "abc\nab|");
  ed.SetSelectionMode(smColumn);
  ed.SetBlockBegin({3, 1});
  ed.SetBlockEnd({3, 2});
  EXPECT_FALSE(ed.SelAvail());  // same column: an empty rectangle
  ed.SetBlockEnd({4, 2});
  EXPECT_TRUE(ed.SelAvail());
  ed.SetOptions(ed.Options() + eoNoSelection);
  ed.SetBlockEnd({1, 1});
  EXPECT_EQ(ed.BlockHead(), (TPoint{4, 2}));
  EXPECT_EQ(ed.GetWordAtRowCol({2, 1}), "abc");
  EXPECT_EQ(ed.GetWordAtRowCol({9, 1}), "");
}

TEST(SynEditCaret, StatusChangesInsidePaintLockArriveOnce) {
  TSynEdit ed;
  Load(ed, "abc\ndef|");
  std::vector<uint16_t> calls;
  ed.OnStatusChange = [&](TObject*, TSynStatusChanges c) { calls.push_back(c.Value()); };
  ed.BeginUpdate();
  ed.SetCaretXY({1, 1});
  ed.SetInsertMode(false);
  EXPECT_TRUE(calls.empty());
  ed.EndUpdate();
  ASSERT_EQ(calls.size(), 1u);
  TSynStatusChanges got = TSynStatusChanges::FromBits(calls[0]);
  EXPECT_TRUE(got.Contains(scCaretX) && got.Contains(scCaretY) && got.Contains(scInsertMode));
}

}  // namespace
}  // namespace ql
