/** @file TextBufferTest.cpp  Line operations, their events, errors and the tab caches. */
#include <gtest/gtest.h>

#include <functional>

#include "EventRecorder.h"
#include "editor/QuillEditTextBuffer.h"

using ql::TQuillEditStringList;
using qltest::EventRecorder;
using qltest::Lines;

namespace {

// Builds a plain TStringList from a brace list, to serve as the source for InsertStrings and
// AddStrings.
ql::TStringList Source(std::initializer_list<std::string> items) { return ql::TStringList(items); }

struct EventCase {
  const char* name;
  std::function<void(TQuillEditStringList&)> op;
  // Event names appear in firing order, separated by spaces, with the affected index in brackets.
  // In lines, each line is followed by '|', so "" stands for an empty list.
  const char* events;
  const char* lines;
};

// Every case starts from the three lines a, b, c.
const EventCase kEventCases[] = {
    {"Add", [](TQuillEditStringList& l) { l.Add("d"); }, "Changing Added(3) Change", "a|b|c|d|"},
    {"Insert", [](TQuillEditStringList& l) { l.Insert(1, "x"); }, "Changing Inserted(1) Change",
     "a|x|b|c|"},
    {"InsertAtCount", [](TQuillEditStringList& l) { l.Insert(3, "x"); },
     "Changing Inserted(3) Change", "a|b|c|x|"},
    {"Put", [](TQuillEditStringList& l) { l.Put(2, "z"); }, "Changing Putted(2) Change", "a|b|z|"},
    {"Delete", [](TQuillEditStringList& l) { l.Delete(0); }, "Changing Deleted(0) Change", "b|c|"},
    {"DeleteLinesInside", [](TQuillEditStringList& l) { l.DeleteLines(0, 2); },
     "Changing Deleted(0) Change", "c|"},
    // Also to the end: every change is bracketed, so a listener never misses one.
    {"DeleteLinesToEnd", [](TQuillEditStringList& l) { l.DeleteLines(1, 5); },
     "Changing Deleted(1) Change", "a|"},
    {"DeleteLinesNone", [](TQuillEditStringList& l) { l.DeleteLines(1, 0); }, "", "a|b|c|"},
    {"InsertLines", [](TQuillEditStringList& l) { l.InsertLines(1, 2); },
     "Changing Added(1) Change", "a|||b|c|"},
    {"InsertStrings",
     [](TQuillEditStringList& l) {
       // InsertStrings reports one Added for the first new index. It then reports a Putted for
       // each line as its text is filled in.
       auto src = Source({"x", "y"});
       l.InsertStrings(1, src);
     },
     "Changing Added(1) Putted(1) Putted(2) Change", "a|x|y|b|c|"},
    {"AddStrings",
     [](TQuillEditStringList& l) {
       // AddStrings reports a single Added at the index of the first appended line, which is 3
       // here.
       auto src = Source({"x", "y"});
       l.AddStrings(src);
     },
     "Changing Added(3) Change", "a|b|c|x|y|"},
    {"AddStringsEmpty",
     [](TQuillEditStringList& l) {
       // An empty source changes nothing, so not even the Changing and Change bracket fires.
       ql::TStringList src;
       l.AddStrings(src);
     },
     "", "a|b|c|"},
    {"Exchange", [](TQuillEditStringList& l) { l.Exchange(0, 2); }, "Changing Change", "c|b|a|"},
    {"PutRange", [](TQuillEditStringList& l) { l.PutRange(1, 7); }, "Changing Change", "a|b|c|"},
    {"PutObject", [](TQuillEditStringList& l) { l.PutObject(1, nullptr); }, "Changing Change",
     "a|b|c|"},
    {"Clear", [](TQuillEditStringList& l) { l.Clear(); }, "Changing Cleared Change", ""},
    {"SetTabWidth", [](TQuillEditStringList& l) { l.SetTabWidth(3); }, "", "a|b|c|"},
    {"SetText", [](TQuillEditStringList& l) { l.SetText("p\r\nq\rr\ns"); },
     "Changing Cleared Added(0) Added(1) Added(2) Added(3) Change", "p|q|r|s|"},
    {"NestedBracket",
     [](TQuillEditStringList& l) {
       // The outer BeginUpdate absorbs the inner brackets, so both edits share one Changing and
       // one Change. Delete(0) sees the list after the Add, which leaves b|c|d.
       l.BeginUpdate();
       l.Add("d");
       l.Delete(0);
       l.EndUpdate();
     },
     "Changing Added(3) Deleted(0) Change", "b|c|d|"},
};

class BufferEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(BufferEvents, FiresTheListedEventsInOrder) {
  TQuillEditStringList list;
  for (const char* s : {"a", "b", "c"}) list.Add(s);
  // The recorder is attached after the three Adds so that only the operation under test is logged.
  EventRecorder rec(list);
  GetParam().op(list);
  EXPECT_EQ(rec.Take(), GetParam().events);
  EXPECT_EQ(Lines(list), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Operations, BufferEvents, ::testing::ValuesIn(kEventCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TextBuffer, PutZeroOnEmptyListAdds) {
  TQuillEditStringList list;
  EventRecorder rec(list);
  // On an empty list, Put at index 0 adds the line and reports Added instead of Putted.
  list.Put(0, "first");
  EXPECT_EQ(rec.Take(), "Changing Added(0) Change");
  EXPECT_EQ(Lines(list), "first|");
}

TEST(TextBuffer, ClearOnEmptyListFiresNothing) {
  TQuillEditStringList list;
  EventRecorder rec(list);
  list.Clear();
  EXPECT_EQ(rec.Take(), "");
}

struct BadIndexCase {
  const char* name;
  std::function<void(TQuillEditStringList&)> op;
  // The index the error message must name. For Exchange this is whichever argument is out of
  // range.
  int index;
};

// Every case starts from two lines; Count is 2.
const BadIndexCase kBadIndexCases[] = {
    {"DeleteCount", [](TQuillEditStringList& l) { l.Delete(2); }, 2},
    {"DeleteNegative", [](TQuillEditStringList& l) { l.Delete(-1); }, -1},
    {"ExchangeCountFirst", [](TQuillEditStringList& l) { l.Exchange(2, 0); }, 2},
    {"ExchangeCountSecond", [](TQuillEditStringList& l) { l.Exchange(0, 2); }, 2},
    {"PutCount", [](TQuillEditStringList& l) { l.Put(2, "x"); }, 2},
    {"PutObject", [](TQuillEditStringList& l) { l.PutObject(5, nullptr); }, 5},
    {"PutRange", [](TQuillEditStringList& l) { l.PutRange(-3, 0); }, -3},
    {"InsertPastCount", [](TQuillEditStringList& l) { l.Insert(3, "x"); }, 3},
    {"DeleteLinesAtCount", [](TQuillEditStringList& l) { l.DeleteLines(2, 1); }, 2},
    {"InsertLinesPastCount", [](TQuillEditStringList& l) { l.InsertLines(3, 1); }, 3},
};

class BufferBadIndex : public ::testing::TestWithParam<BadIndexCase> {};

// The event cases accept Insert at Count and DeleteLines running past the end. A start beyond
// those bounds raises instead, before any event fires.
TEST_P(BufferBadIndex, RaisesWithTheIndexAndChangesNothing) {
  TQuillEditStringList list;
  list.Add("a");
  list.Add("b");
  list.PutRange(0, 11);
  EventRecorder rec(list);
  try {
    GetParam().op(list);
    FAIL() << "no exception";
  } catch (const ql::EQuillEditStringList& e) {
    EXPECT_EQ(e.Message(), "Invalid stringlist index " + std::to_string(GetParam().index));
  }
  EXPECT_EQ(rec.Take(), "");
  EXPECT_EQ(Lines(list), "a|b|");
  EXPECT_EQ(list.GetRange(0), 11);
}

INSTANTIATE_TEST_SUITE_P(Operations, BufferBadIndex, ::testing::ValuesIn(kBadIndexCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TextBuffer, ReadersOutOfRangeGiveEmptyValues) {
  TQuillEditStringList list;
  list.Add("a");
  // Indexes below zero, at Count and far past it.
  for (int i : {-1, 1, 1000}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.Get(i), "");
    EXPECT_EQ(list.GetObject(i), nullptr);
    EXPECT_EQ(list.GetRange(i), 0);
    EXPECT_EQ(list.GetExpandedString(i), "");
  }
}

TEST(TextBuffer, RecordsStartAsDescribed) {
  TQuillEditStringList list;
  list.Add("added");
  list.InsertLines(1, 1);
  // Add leaves Range and ExpandedLength at -1 with the expanded length marked unknown. InsertLines
  // leaves fully zeroed records.
  const ql::TQuillEditStringRec* added = list.Record(0);
  EXPECT_EQ(added->Range, -1);
  EXPECT_EQ(added->ExpandedLength, -1);
  EXPECT_EQ(added->Flags, ql::sfExpandedLengthUnknown);
  const ql::TQuillEditStringRec* zeroed = list.Record(1);
  EXPECT_EQ(zeroed->Range, 0);
  EXPECT_EQ(zeroed->ExpandedLength, 0);
  EXPECT_EQ(zeroed->Flags, 0);
}

TEST(TextBuffer, PutKeepsRangeAndObjectAndResetsTheCache) {
  TQuillEditStringList list;
  ql::TObject tag;
  list.Add("a\tb");
  list.PutRange(0, 42);
  list.PutObject(0, &tag);
  // Fills the cache first, so the check below shows that Put reset it, not that it was never set.
  list.GetExpandedString(0);
  list.Put(0, "xyz");
  EXPECT_EQ(list.GetRange(0), 42);
  EXPECT_EQ(list.GetObject(0), &tag);
  EXPECT_EQ(list.Record(0)->Flags, ql::sfExpandedLengthUnknown);
}

TEST(TextBuffer, ExchangeSwapsWholeRecordsAndTheLongestLineFollows) {
  TQuillEditStringList list;
  list.Add("short");
  list.Add("the longest line");
  list.PutRange(0, 5);
  // "the longest line" has 16 characters. It has no tabs, so its raw and expanded lengths match.
  EXPECT_EQ(list.GetLengthOfLongestLine(), 16);
  EXPECT_EQ(list.LongestLineIndex(), 1);
  // The range travels with its record: the 5 set on index 0 is read back from index 1.
  list.Exchange(0, 1);
  EXPECT_EQ(list.LongestLineIndex(), 0);
  EXPECT_EQ(list.GetRange(1), 5);
  EXPECT_EQ(Lines(list), "the longest line|short|");
}

TEST(TextBuffer, AddStringsCarriesObjectsAndRoundsCapacity) {
  ql::TObject tag;
  ql::TStringList src({"x", "y", "z"});
  src.PutObject(1, &tag);
  TQuillEditStringList list;
  list.Add("a");
  list.AddStrings(src);
  // Source index 1 lands at index 2, after the existing "a". The added lines get Range -1, just as
  // Add gives them.
  EXPECT_EQ(list.GetObject(2), &tag);
  EXPECT_EQ(list.GetRange(3), -1);
  // Four lines fit in the first block of 16.
  EXPECT_EQ(list.GetCapacity(), 16);
}

TEST(TextBuffer, GrowsBySixteenThenByAQuarter) {
  TQuillEditStringList list;
  std::vector<int> capacities;
  for (int i = 0; i < 200; ++i) {
    list.Add("x");
    if (capacities.empty() || capacities.back() != list.GetCapacity())
      capacities.push_back(list.GetCapacity());
  }
  // The steps match adding the larger of 16 and a quarter of the capacity. That gives 16, 32, 48,
  // 64, 80 by steps of 16, then 80 + 20 = 100, 100 + 25 = 125 and 125 + 31 = 156 with integer
  // division.
  EXPECT_EQ(capacities, (std::vector<int>{16, 32, 48, 64, 80, 100, 125, 156, 195, 243}));
}

TEST(TextBuffer, InsertLinesGrowsGeometricallyAndClearReleasesIt) {
  TQuillEditStringList list;
  list.Add("a");
  list.InsertLines(0, 5);
  EXPECT_EQ(list.GetCapacity(), 16);  // room enough: nothing moves
  list.InsertLines(1, 100);
  // 106 = 6 lines already present + 100 new.
  EXPECT_EQ(list.GetCapacity(), 106);  // a large insertion takes what it needs
  std::vector<int> capacities{list.GetCapacity()};
  for (int i = 0; i < 1000; ++i) {
    // Appending one blank line at a time from 106 gives 106 + 26 = 132 and 132 + 33 = 165,
    // continuing up to 977 + 244 = 1221.
    list.InsertLines(list.Count(), 1);
    if (capacities.back() != list.GetCapacity()) capacities.push_back(list.GetCapacity());
  }
  // 1 + 5 + 100 + 1000 = 1106 lines.
  EXPECT_EQ(list.Count(), 1106);
  EXPECT_EQ(capacities,
            (std::vector<int>{106, 132, 165, 206, 257, 321, 401, 501, 626, 782, 977, 1221}));
  list.Clear();
  EXPECT_EQ(list.GetCapacity(), 0);
}

TEST(TextBuffer, WholeTextEndsEveryLineWithCrLf) {
  TQuillEditStringList list;
  list.SetText("one\ntwo");
  // GetText ends the last line with CRLF too, even though the source text had no final break.
  EXPECT_EQ(list.GetText(), "one\r\ntwo\r\n");
}

TEST(TextBuffer, DestructionFiresNoChangeEvents) {
  std::string log;
  {
    TQuillEditStringList list;
    list.Add("a");
    // The handlers are attached after the Add, so any logged event could only come from the
    // destructor.
    list.OnChange = [&](ql::TObject*) { log += "Change "; };
    list.OnChanging = [&](ql::TObject*) { log += "Changing "; };
  }
  EXPECT_EQ(log, "");
}

struct TabCase {
  const char* line;
  int width;
  const char* expanded;
};

// Tab stops fall at multiples of the width, counted from column 0. In "abcd\tx" at width 4, the
// tab at column 4 jumps to 8. In "abc\tx" at width 3, a tab already on a stop still advances a
// full 3 columns. Widths 0 and 1 both give a single space.
const TabCase kTabCases[] = {
    {"a\tb", 4, "a   b"},
    {"a\tb", 1, "a b"},
    {"a\tb", 0, "a b"},
    {"\t", 8, "        "},
    {"abcd\tx", 4, "abcd    x"},
    {"a\t\tb", 3, "a     b"},
    {"abc\tx", 3, "abc   x"},
    {"ab", 4, "ab"},
    {"", 4, ""},
    {"a\tb\tc", 2, "a b c"},
};

TEST(TabExpansion, BufferExpandsAndCachesLengthAndFlags) {
  for (const auto& c : kTabCases) {
    SCOPED_TRACE(std::string(c.line) + " width " + std::to_string(c.width));
    TQuillEditStringList list;
    list.SetTabWidth(c.width);
    list.Add(c.line);
    EXPECT_EQ(list.GetExpandedString(0), c.expanded);
    EXPECT_EQ(list.Record(0)->ExpandedLength, static_cast<int>(std::string(c.expanded).size()));
    bool tabs = std::string(c.line).find('\t') != std::string::npos;
    // The tab flags are set once the line has been expanded, replacing the unknown flag that Add
    // left.
    EXPECT_EQ(list.Record(0)->Flags, tabs ? ql::sfHasTabs : ql::sfHasNoTabs);
  }
}

TEST(TabExpansion, EveryVariantGivesTheGeneralResult) {
  // Widths 100 and 65536 exceed every test line, so each tab runs to the first stop.
  for (int width : {1, 2, 3, 4, 5, 8, 16, 100, 65536}) {
    for (const char* line : {"\tx", "ab\tc\t\td", "no tabs", "x\t"}) {
      SCOPED_TRACE(std::string(line) + " width " + std::to_string(width));
      bool h1 = false, h2 = false, h3 = false;
      std::string general = ql::ConvertTabsEx(line, width, h1);
      EXPECT_EQ(ql::GetBestConvertTabsProcEx(width)(line, width, h2), general);
      EXPECT_EQ(ql::GetBestConvertTabsProc(width)(line, width), general);
      EXPECT_EQ(ql::ConvertTabs(line, width), general);
      // ExpandedLength must count the same columns without building the string. Every variant must
      // report the same has-tabs result as the general one.
      EXPECT_EQ(ql::ExpandedLength(line, width, h3), general.size());
      EXPECT_EQ(h1, h2);
      EXPECT_EQ(h1, h3);
      // For these lines, widths of 2 and up end exactly on a tab stop when the line ends with a
      // tab. Width 1 is left out because every length is a multiple of 1.
      if (width >= 2) {
        EXPECT_EQ(general.size() % static_cast<size_t>(width) == 0,
                  std::string(line).back() == '\t');
      }
    }
  }
}

TEST(TabExpansion, SetTabWidthMarksEveryLineUnknown) {
  TQuillEditStringList list;
  list.Add("a\tb");
  list.Add("plain");
  // At the default width of 8, "a\tb" expands to 9 columns.
  EXPECT_EQ(list.GetLengthOfLongestLine(), 9);
  list.SetTabWidth(2);
  // Even a plain line loses its no-tabs flag, because every cached entry is dropped.
  EXPECT_EQ(list.Record(1)->Flags & ql::sfHasNoTabs, 0);
  EXPECT_NE(list.Record(1)->Flags & ql::sfExpandedLengthUnknown, 0);
  EXPECT_EQ(list.Record(1)->ExpandedLength, -1);
  EXPECT_EQ(list.LongestLineIndex(), -1);
  // Recomputed at width 2, "a\tb" is now 3 columns, so "plain" wins at 5 columns on index 1.
  EXPECT_EQ(list.GetLengthOfLongestLine(), 5);
  EXPECT_EQ(list.LongestLineIndex(), 1);
}

TEST(LongestLine, TiesKeepTheFirstAndEmptyBuffersReportZero) {
  TQuillEditStringList list;
  EXPECT_EQ(list.GetLengthOfLongestLine(), 0);
  list.Add("");
  list.Add("");
  EXPECT_EQ(list.GetLengthOfLongestLine(), 0);
  // Two empty lines still report index -1, since a length of 0 gives no line to name.
  EXPECT_EQ(list.LongestLineIndex(), -1);
  list.Add("abcd");
  list.Add("\tx");  // tab width 8: 9 columns
  list.Add("123456789");
  EXPECT_EQ(list.GetLengthOfLongestLine(), 9);
  // "\tx" and "123456789" both reach 9 columns, and the first of them, at index 3, is kept.
  EXPECT_EQ(list.LongestLineIndex(), 3);
  list.Delete(3);
  EXPECT_EQ(list.GetLengthOfLongestLine(), 9);
  // Deleting index 3 moves the other 9-column line down into index 3.
  EXPECT_EQ(list.LongestLineIndex(), 3);
}

// The longest line stays right through runs of inserted, changed and deleted lines, checked
// against a count of every line after each step.
TEST(TextBuffer, LongestLineStaysRightThroughMultiLineEdits) {
  TQuillEditStringList list;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    // A fixed-seed linear congruential generator, so every run replays the same 2000 edits. The
    // high bits are used because the low bits of such a generator repeat quickly.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < 20; ++i) list.Add(std::string(next(30), 'a'));
  for (int step = 0; step < 2000; ++step) {
    const int count = list.Count();
    // at can equal count, so inserts also happen at the end of the list.
    const int at = static_cast<int>(next(static_cast<uint32_t>(count + 1)));
    switch (next(4)) {
      case 0: {
        const int n = 1 + static_cast<int>(next(5));
        list.InsertLines(at, n);
        // InsertLines gives blank lines, and each one is then filled by Put. The longest line must
        // therefore stay right through both steps.
        for (int i = 0; i < n; ++i) list.Put(at + i, std::string(next(80), 'b'));
        break;
      }
      case 1:
        if (at < count) list.Put(at, std::string(next(80), 'c'));
        break;
      case 2:
        // Deleting only while more than one line remains keeps the list from emptying. The number
        // deleted is clamped to the lines left from at onward.
        if (count > 1 && at < count)
          list.DeleteLines(at, std::min(count - at, 1 + static_cast<int>(next(4))));
        break;
      default: {
        ql::TStringList lines;
        for (int i = 0, n = 1 + static_cast<int>(next(4)); i < n; ++i)
          lines.Add(std::string(next(90), 'd'));
        list.InsertStrings(at, lines);
      }
    }
    int want = 0;
    // None of the lines hold tabs, so each raw length equals the expanded width the buffer
    // reports.
    for (int i = 0; i < list.Count(); ++i)
      want = std::max(want, static_cast<int>(list.Get(i).size()));
    ASSERT_EQ(list.GetLengthOfLongestLine(), want) << "step " << step;
  }
}

}  // namespace
