/** @file CellIndexTest.cpp  A long line's cell index answers as a walk along the whole line
 * does: tabs, multi-byte, wide and invalid characters, at and around its marks, and after
 * edits. The answers are checked against the line's display characters built whole. */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/QuillCellIndex.h"
#include "editor/QuillDisplayLine.h"
#include "editor/QuillUnicode.h"

namespace ql {
namespace {

/// The answers of a walk along the whole line, from its display characters.
struct TReference {
  TReference(std::string_view Line, int TabWidth) : Text(Line) {
    Whole.Build(Line, TabWidth);
    for (size_t i = 0; i < Line.size(); ++i)
      if (!InsideCluster(Line, i))  // a caret stop: a character with its marks is one
        Starts.push_back({static_cast<int>(i) + 1, DisplayCol(int(i) + 1)});
  }
  /// The display column where byte column Col starts.
  int DisplayCol(int Col) const {
    size_t byte = static_cast<size_t>(Col - 1);
    if (byte >= Text.size()) return Whole.Width + 1 + static_cast<int>(byte - Text.size());
    size_t c = Whole.CharAt(byte);
    return c < Whole.Chars.size() ? Whole.CharCol[c] : Whole.Width + 1;
  }
  /// The first character starting at DispCol, else the one covering it (Inside).
  int ByteCol(int DispCol, bool& Inside) const {
    Inside = false;
    auto at = std::lower_bound(Starts.begin(), Starts.end(), DispCol,
                               [](const TStart& s, int d) { return s.Disp < d; });
    if (at != Starts.end() && at->Disp == DispCol) return at->Col;
    if (DispCol > Whole.Width) return static_cast<int>(Text.size()) + 1 + DispCol - 1 - Whole.Width;
    Inside = true;
    return std::prev(at)->Col;
  }
  struct TStart {
    int Col, Disp;
  };
  std::string_view Text;
  TQuillDisplayLine Whole;
  std::vector<TStart> Starts;
};

/// Every Stride-th byte column and display column of the line, and a few beyond its end, as
/// Answer(Col, DispCol, Inside) gives them (a byte column, then a display column) for TabWidth.
template <typename F>
void ExpectSameAnswers(std::string_view Line, int TabWidth, int Stride, F&& Answer) {
  SCOPED_TRACE(testing::Message() << "counted with tab width " << TabWidth);
  TReference ref(Line, TabWidth);
  for (int col = 1; col <= static_cast<int>(Line.size()) + 3; col += Stride) {
    bool unused = false;
    ASSERT_EQ(Answer(col, 0, unused), ref.DisplayCol(col)) << "byte column " << col;
  }
  for (int disp = 1; disp <= ref.Whole.Width + 3; disp += Stride) {
    bool inside = false, refInside = false;
    ASSERT_EQ(Answer(0, disp, inside), ref.ByteCol(disp, refInside)) << "display column " << disp;
    ASSERT_EQ(inside, refInside) << "display column " << disp;
  }
}

/// The index's answers with its own tab width and with one-cell tabs.
void ExpectSameAnswers(const TQuillCellIndex& Index, std::string_view Line, int Stride = 1) {
  EXPECT_EQ(Index.Width(), DisplayWidth(Line, Index.TabWidth()));
  for (int tab : {Index.TabWidth(), CellTab})
    ExpectSameAnswers(Line, tab, Stride, [&](int Col, int Disp, bool& Inside) {
      return Col > 0 ? Index.DisplayCol(Line, Col, tab) : Index.ByteCol(Line, Disp, tab, &Inside);
    });
}

/// The answers of a document's long-line indexes for line Index.
void ExpectSameAnswers(TQuillLongLineCells& Cells, std::string_view Line, int Index, int TabWidth,
                       int Stride) {
  ExpectSameAnswers(Line, TabWidth, Stride, [&](int Col, int Disp, bool& Inside) {
    return Col > 0 ? Cells.DisplayCol(Line, Index, Col, TabWidth)
                   : Cells.ByteCol(Line, Index, Disp, TabWidth, &Inside);
  });
}

/// Pieces of every kind, in an order that puts each next to each and across marks.
std::string MixedLine(size_t Bytes) {
  static const char* const kPieces[] = {
      "abc",
      "\t",
      "\xC3\xA9",          // é
      "\xE6\x97\xA5",      // 日 (wide)
      "\xF0\x9F\x98\x80",  // an emoji (wide)
      "\xFF",
      "\x80",          // stray bytes
      "\xE6\x97",      // a cut sequence
      "\xC0\xAF",      // an overlong form
      "\xED\xA0\x80",  // a surrogate
      "\x01",
      "x\t\t",
      "\xEF\xBC\xA1",  // Ａ (fullwidth)
  };
  std::string s;
  uint32_t r = 7;
  while (s.size() < Bytes) {
    r = r * 1103515245 + 12345;
    s += kPieces[(r >> 16) % std::size(kPieces)];
  }
  return s;
}

TEST(CellIndex, AnswersAsTheWholeLineAtEveryStepAndTabWidth) {
  // Combining marks after letters, tabs and wide characters, a spacing mark, and marks that
  // follow a run of ASCII right where a step ends.
  std::string marked;
  for (int i = 0; i < 40; ++i)
    marked += "ab\xCC\x81\t\xCC\x81\xE6\x97\xA5\xCC\x88\xCC\x81xyz\xE0\xA4\x95\xE0\xA4\xBE" +
              std::string(static_cast<size_t>(i % 9), 'q') + "e\xCC\x81";
  const std::string lines[] = {"", "a", "\t", "\xE6\x97\xA5\xE6\x97\xA5", MixedLine(600), marked};
  for (const std::string& line : lines)
    for (int tab : {1, 4, 8})
      for (size_t step : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}, size_t{4096}}) {
        SCOPED_TRACE(testing::Message()
                     << "line of " << line.size() << " bytes, tab " << tab << ", step " << step);
        TQuillCellIndex index;
        index.Build(line, tab, step);
        ExpectSameAnswers(index, line);
      }
}

TEST(CellIndex, MarksStandOnCharacterStartsWithTheCellsBeforeThem) {
  std::string line = MixedLine(5000);
  TQuillCellIndex index;
  index.Build(line, 8, 16);
  EXPECT_GE(index.MarkCount(), 5000u / 16 - 1);
  for (int tab : {8, CellTab}) {
    TReference ref(line, tab);
    for (size_t byte = 0; byte < line.size(); byte += 13) {
      TCellMark m = index.MarkAtByte(byte, tab);
      ASSERT_LE(m.Byte, byte);
      ASSERT_FALSE(IsTrailByte(line, m.Byte));
      ASSERT_EQ(m.Cells + 1, ref.DisplayCol(static_cast<int>(m.Byte) + 1));
      ASSERT_LE(byte - m.Byte, 16u + 3u);  // the nearest mark: a character at most past a step
    }
    for (int64_t cell = 0; cell < 6000; cell += 11) {
      TCellMark m = index.MarkBeforeCell(cell, tab);
      ASSERT_TRUE(m.Cells < cell || m.Byte == 0) << cell;
      ASSERT_EQ(m.Cells + 1, ref.DisplayCol(static_cast<int>(m.Byte) + 1));
    }
  }
}

TEST(CellIndex, AfterAnEditAnswersAsTheChangedLine) {
  struct Edit {
    const char* Name;
    size_t At;         // where the text goes in (bytes of the original)
    std::string Text;  // inserted there
  };
  const std::string base = MixedLine(900);
  // A lead byte just before a mark that the inserted bytes complete: the characters before
  // the mark read differently afterwards.
  std::string cut = std::string(63, 'a') + "\xE6" + std::string(200, 'b');
  const Edit edits[] = {
      {"at the end", base.size(), "xyz"},       {"at the start", 0, "\t"},
      {"in the middle", 450, "\xE6\x97\xA5\t"}, {"on a mark", 64, "q"},
      {"just after a mark", 65, "\xC3\xA9"},    {"just before a mark", 63, "\t\t"},
  };
  for (const Edit& e : edits)
    for (int tab : {1, 8}) {
      SCOPED_TRACE(testing::Message() << e.Name << ", tab " << tab);
      TQuillCellIndex index;
      index.Build(base, tab, 64);
      std::string changed = base;
      changed.insert(std::min(e.At, changed.size()), e.Text);
      index.Update(changed, e.At);
      ExpectSameAnswers(index, changed);
    }
  TQuillCellIndex index;
  index.Build(cut, 8, 64);
  std::string completed = cut;
  completed.insert(64, "\x97\xA5");  // 日 across the mark at byte 64
  index.Update(completed, 64);
  ExpectSameAnswers(index, completed);
}

TEST(LongLineCells, ShortLinesHaveNoIndexLongOnesKeepTheirsUntilTheyChange) {
  TQuillLongLineCells cells;
  std::string shortLine(100, 'a');
  EXPECT_EQ(cells.Find(shortLine, 0, 8), nullptr);
  EXPECT_EQ(cells.DisplayCol(shortLine, 0, 50, 8), 50);

  std::string line = MixedLine(TQuillLongLineCells::MinLength + 5000);
  auto expectAnswers = [&] {
    for (int tab : {8, CellTab, 4, 8}) ExpectSameAnswers(cells, line, 3, tab, 7);
  };
  ASSERT_NE(cells.Find(line, 3, 8), nullptr);
  EXPECT_EQ(cells.Count(), 1u);
  expectAnswers();

  // A reported insertion at the end: the index follows the new text.
  cells.ExpectChange(3, line.size());
  line += "\t\xE6\x97\xA5";
  cells.LinesChanged(3, 3);
  cells.ExpectChange(-1, 0);
  expectAnswers();

  // A change in place that keeps the length, reported without a position.
  line[10] = '\t';
  cells.LinesChanged(0, 5);
  expectAnswers();

  // A change nobody reported still shows in the length.
  line.insert(0, "\xC3\xA9");
  expectAnswers();

  // Lines inserted and deleted before it: its index goes along.
  cells.LinesMoved(10, 10);  // lines added at the end: ten lines now
  cells.LinesMoved(1, 12);   // two inserted at line 1: the long line is line 5 now
  cells.Find(line, 5, 8);
  EXPECT_EQ(cells.Count(), 1u);
  cells.LinesMoved(0, 11);  // one deleted at line 0: line 4
  cells.Find(line, 4, 8);
  EXPECT_EQ(cells.Count(), 1u);
  ExpectSameAnswers(cells, line, 4, 8, 7);
  cells.LinesMoved(4, 10);  // the long line deleted
  EXPECT_EQ(cells.Count(), 0u);

  // A line that has an index is not brought up to date by painting near its start.
  cells.Prepare(line, 4, 8);
  EXPECT_EQ(cells.Count(), 1u);
  line.insert(0, "\t");
  cells.LinesChanged(4, 4);
  cells.Prepare(line, 4, 8);
  ExpectSameAnswers(cells, line, 4, 8, 7);
}

}  // namespace
}  // namespace ql
