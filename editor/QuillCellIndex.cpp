/** @file QuillCellIndex.cpp  Marks along a long line, and the long lines' indexes. */
#include "QuillCellIndex.h"

#include <algorithm>
#include <cstdint>

namespace ql {

namespace {
/// Bytes after a character start that decide how the characters before it read: a byte that
/// starts no valid sequence becomes part of one when the bytes after it change.
constexpr size_t kLookAhead = 4;
}  // namespace

void TQuillCellIndex::Build(std::string_view Line, int TabWidth, size_t Step) {
  // Step is kept at 1 or more because WalkFrom divides by it when placing the next mark. The
  // reserve allows one mark per Step plus the line's start.
  FStep = std::max<size_t>(Step, 1);
  FTabWidth = TabWidth;
  FMarks.clear();
  FMarks.reserve(Line.size() / FStep + 1);
  WalkFrom(Line, {0, 0, 0});
}

void TQuillCellIndex::Update(std::string_view Line, size_t Unchanged) {
  Unchanged = std::min(Unchanged, Line.size());
  // A mark survives only if it and the kLookAhead bytes after it lie before Unchanged. Example
  // with Step 4096 and marks 0, 4096, 8192: with Unchanged 8194, mark 8192 fails (8196 > 8194), so
  // the walk restarts from 4096. From 4096 on everything is erased, because WalkFrom pushes its
  // start mark again.
  auto keep = std::find_if(FMarks.begin(), FMarks.end(),
                           [&](const TMark& m) { return m.Byte + kLookAhead > Unchanged; });
  TMark from = keep == FMarks.begin() ? TMark{0, 0, 0} : *std::prev(keep);
  FMarks.erase(keep == FMarks.begin() ? keep : std::prev(keep), FMarks.end());
  WalkFrom(Line, from);
}

void TQuillCellIndex::WalkFrom(std::string_view Line, TMark From) {
  TMark m = From;
  // next starts at From's byte, so the starting mark itself is pushed first.
  size_t next = m.Byte;  // where the next mark is due
  while (m.Byte < Line.size()) {
    if (m.Byte >= next) {
      FMarks.push_back(m);
      // The next mark falls due at the next multiple of Step after this byte. Example: byte 4100
      // with Step 4096 gives 8192. A mark therefore lands on the first character start at or after
      // each multiple.
      next = (m.Byte / FStep + 1) * FStep;
    }
    unsigned char b = static_cast<unsigned char>(Line[m.Byte]);
    if (b < 0x80 && b != '\t') {
      // RunBeforeCluster is given next, the byte where a mark is due. Each byte of the run counts
      // one cell in both counts, and a run of 0 falls through to the general step.
      int64_t run = static_cast<int64_t>(RunBeforeCluster(Line, m.Byte, next));
      if (run > 0) {
        m.Byte += static_cast<size_t>(run), m.Cells += run, m.Narrow += run;
        continue;
      }
    }
    TCharStep step = CharStepAt(Line, m.Byte, m.Cells, FTabWidth);
    // A tab counts its tab-stop cells in Cells but a single cell in Narrow. Every other character
    // counts the same in both.
    m.Cells += step.Cells, m.Narrow += b == '\t' ? 1 : step.Cells;
    m.Byte += static_cast<size_t>(step.Bytes);
  }
  // An empty line still gets a mark at byte 0, so lookups have a start.
  if (FMarks.empty()) FMarks.push_back({0, 0, 0});
  FWidth = m.Cells;
}

TCellMark TQuillCellIndex::MarkAtByte(size_t Byte, int TabWidth) const {
  auto it = std::upper_bound(FMarks.begin(), FMarks.end(), Byte,
                             [](size_t b, const TMark& m) { return b < m.Byte; });
  // upper_bound then one step back gives the last mark whose byte is at or before Byte. No such
  // mark gives the line's start.
  if (it == FMarks.begin()) return {};
  --it;
  return {it->Byte, Narrow(TabWidth) ? it->Narrow : it->Cells};
}

TCellMark TQuillCellIndex::MarkBeforeCell(int64_t Cell, int TabWidth) const {
  bool narrow = Narrow(TabWidth);
  // lower_bound finds the first mark with at least Cell cells before it, so the one before has
  // strictly fewer. Example: Cell 0 yields the line's start.
  auto it = std::lower_bound(FMarks.begin(), FMarks.end(), Cell, [&](const TMark& m, int64_t c) {
    return (narrow ? m.Narrow : m.Cells) < c;
  });
  if (it == FMarks.begin()) return {};
  --it;
  return {it->Byte, narrow ? it->Narrow : it->Cells};
}

int TQuillCellIndex::DisplayCol(std::string_view Line, int Col, int TabWidth) const {
  // The 1-based column becomes a 0-based byte, with anything below 1 taken as 1.
  size_t target = static_cast<size_t>(std::max(Col, 1) - 1);
  return ByteToDisplayColFrom(Line, MarkAtByte(target, TabWidth), Col, TabWidth);
}

int TQuillCellIndex::ByteCol(std::string_view Line, int DispCol, int TabWidth, bool* Inside) const {
  int64_t target = std::max(DispCol, 1) - 1;
  return DisplayToByteColFrom(Line, MarkBeforeCell(target, TabWidth), DispCol, TabWidth, Inside);
}

// ---- The long lines of a document ----------------------------------------------------------

const TQuillCellIndex* TQuillLongLineCells::Find(std::string_view Line, int Index, int TabWidth) {
  // Lines under MinLength get no entry at all.
  if (Line.size() < MinLength) return nullptr;
  auto it = std::find_if(FEntries.begin(), FEntries.end(),
                         [&](const TEntry& e) { return e.Line == Index; });
  // The entries are kept least recently used first. A hit moves to the back, and a new line evicts
  // the front one once MaxEntries are held.
  if (it == FEntries.end()) {
    if (FEntries.size() >= MaxEntries) FEntries.erase(FEntries.begin());
    FEntries.push_back({Index, nullptr, 0, 0, {}});
    it = std::prev(FEntries.end());
  } else if (it != std::prev(FEntries.end())) {
    std::rotate(it, std::next(it), FEntries.end());
    it = std::prev(FEntries.end());
  }
  size_t clean = it->Clean;
  // An index that cannot count this tab width is built again whole with it.
  if (!it->Index.Counts(TabWidth)) clean = 0;
  // A line that changed unreported is walked again whole.
  if (clean == AllClean && (it->Text != Line.data() || it->Length != Line.size())) clean = 0;
  if (clean != AllClean) {
    // Clean 0 means a full build. A partial Clean keeps the marks before that byte through Update.
    if (clean == 0)
      it->Index.Build(Line, TabWidth);
    else
      it->Index.Update(Line, clean);
    it->Text = Line.data(), it->Length = Line.size(), it->Clean = AllClean;
  }
  return &it->Index;
}

int TQuillLongLineCells::DisplayCol(std::string_view Line, int Index, int Col, int TabWidth) {
  // Columns up to NearStart are walked from the line's start without touching the entries, so, for
  // example, column 100 never builds an index.
  const TQuillCellIndex* index = Col > NearStart ? Find(Line, Index, TabWidth) : nullptr;
  return index ? index->DisplayCol(Line, Col, TabWidth) : ByteToDisplayCol(Line, Col, TabWidth);
}

int TQuillLongLineCells::ByteCol(std::string_view Line, int Index, int DispCol, int TabWidth,
                                 bool* Inside) {
  const TQuillCellIndex* index = DispCol > NearStart ? Find(Line, Index, TabWidth) : nullptr;
  return index ? index->ByteCol(Line, DispCol, TabWidth, Inside)
               : DisplayToByteCol(Line, DispCol, TabWidth, Inside);
}

void TQuillLongLineCells::LinesChanged(int First, int Last) {
  for (TEntry& e : FEntries) {
    if (e.Line < First || e.Line > Last) continue;
    // The expected line keeps its bytes before FExpectFrom as clean, and other lines in the range
    // keep none. Taking the minimum means two reports before the next Find keep the smaller clean
    // length.
    e.Clean = std::min(e.Clean, e.Line == FExpectLine ? FExpectFrom : 0);
  }
}

void TQuillLongLineCells::Prepare(std::string_view Line, int Index, int TabWidth) {
  if (Line.size() < MinLength) return;
  // Only a missing entry is built here. An existing one, even a stale one, waits for Find.
  if (std::none_of(FEntries.begin(), FEntries.end(),
                   [&](const TEntry& e) { return e.Line == Index; }))
    Find(Line, Index, TabWidth);
}

void TQuillLongLineCells::LinesMoved(int Index, int LineCount) {
  // Inserted lines push the later ones down; deleted ones take their own indexes with them.
  // A line taken for another is told by its text (its place in memory and its length).
  int moved = LineCount - FLineCount;
  FLineCount = LineCount;
  std::erase_if(FEntries, [&](const TEntry& e) {
    return e.Line >= Index && (moved == 0 || (moved < 0 && e.Line < Index - moved));
  });
  for (TEntry& e : FEntries)
    if (e.Line >= Index) e.Line += moved;
}

}  // namespace ql
