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
      if (!IsTrailByte(Line, i))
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

/// Every Stride-th byte column and display column of the line, and a few beyond its end.
void ExpectSameAnswers(const TQuillCellIndex& Index, std::string_view Line, int TabWidth,
                       int Stride = 1) {
  TReference ref(Line, TabWidth);
  EXPECT_EQ(Index.Width(), ref.Whole.Width);
  for (int col = 1; col <= static_cast<int>(Line.size()) + 3; col += Stride)
    ASSERT_EQ(Index.DisplayCol(Line, col), ref.DisplayCol(col)) << "byte column " << col;
  for (int disp = 1; disp <= ref.Whole.Width + 3; disp += Stride) {
    bool inside = false, refInside = false;
    ASSERT_EQ(Index.ByteCol(Line, disp, &inside), ref.ByteCol(disp, refInside))
        << "display column " << disp;
    ASSERT_EQ(inside, refInside) << "display column " << disp;
  }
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
  const std::string lines[] = {"", "a", "\t", "\xE6\x97\xA5\xE6\x97\xA5", MixedLine(600)};
  for (const std::string& line : lines)
    for (int tab : {1, 4, 8})
      for (size_t step : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}, size_t{4096}}) {
        SCOPED_TRACE(testing::Message()
                     << "line of " << line.size() << " bytes, tab " << tab << ", step " << step);
        TQuillCellIndex index;
        index.Build(line, tab, step);
        ExpectSameAnswers(index, line, tab);
      }
}

TEST(CellIndex, MarksStandOnCharacterStartsWithTheCellsBeforeThem) {
  std::string line = MixedLine(5000);
  TQuillCellIndex index;
  index.Build(line, 8, 16);
  EXPECT_GE(index.MarkCount(), 5000u / 16 - 1);
  TReference ref(line, 8);
  for (size_t byte = 0; byte < line.size(); byte += 13) {
    TCellMark m = index.MarkAtByte(byte);
    ASSERT_LE(m.Byte, byte);
    ASSERT_FALSE(IsTrailByte(line, m.Byte));
    ASSERT_EQ(m.Cells + 1, ref.DisplayCol(static_cast<int>(m.Byte) + 1));
    ASSERT_LE(byte - m.Byte, 16u + 3u);  // the nearest mark: a character at most past a step
  }
  for (int64_t cell = 0; cell < 6000; cell += 11) {
    TCellMark m = index.MarkBeforeCell(cell);
    ASSERT_TRUE(m.Cells < cell || m.Byte == 0) << cell;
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
      ExpectSameAnswers(index, changed, tab);
    }
  TQuillCellIndex index;
  index.Build(cut, 8, 64);
  std::string completed = cut;
  completed.insert(64, "\x97\xA5");  // 日 across the mark at byte 64
  index.Update(completed, 64);
  ExpectSameAnswers(index, completed, 8);
}

TEST(LongLineCells, ShortLinesHaveNoIndexLongOnesKeepTheirsUntilTheyChange) {
  TQuillLongLineCells cells;
  std::string shortLine(100, 'a');
  EXPECT_EQ(cells.Find(shortLine, 0, 8), nullptr);
  EXPECT_EQ(cells.DisplayCol(shortLine, 0, 50, 8), 50);

  std::string line = MixedLine(TQuillLongLineCells::MinLength + 500);
  const TQuillCellIndex* index = cells.Find(line, 3, 8);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(cells.Find(line, 3, 8), index);
  EXPECT_NE(cells.Find(line, 3, 4), nullptr);  // one index per tab width
  EXPECT_EQ(cells.Count(), 2u);
  ExpectSameAnswers(*cells.Find(line, 3, 8), line, 8, 7);

  // A reported insertion at the end: the index follows the new text.
  cells.ExpectChange(3, line.size());
  line += "\t\xE6\x97\xA5";
  cells.LinesChanged(3, 3);
  cells.ExpectChange(-1, 0);
  ExpectSameAnswers(*cells.Find(line, 3, 8), line, 8, 7);
  ExpectSameAnswers(*cells.Find(line, 3, 4), line, 4, 7);

  // A change in place that keeps the length, reported without a position.
  line[10] = '\t';
  cells.LinesChanged(0, 5);
  ExpectSameAnswers(*cells.Find(line, 3, 8), line, 8, 7);

  // A change nobody reported still shows in the length.
  line.insert(0, "\xC3\xA9");
  ExpectSameAnswers(*cells.Find(line, 3, 8), line, 8, 7);

  cells.LinesMoved(4);
  EXPECT_EQ(cells.Count(), 2u);  // line 3 stays where it is
  cells.LinesMoved(2);
  EXPECT_EQ(cells.Count(), 0u);
}

}  // namespace
}  // namespace ql
