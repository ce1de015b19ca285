/** @file QuillCellIndex.h  Where a long line's characters fall on the display grid, without a
 * walk along the whole line for every question.
 *
 * A cell index walks a line once and leaves a mark every Step bytes: the character start at or
 * after that byte and the display cells before it, counted both with the index's tab width and
 * with a tab of one cell (as column blocks and vertical moves count). A byte column or a display
 * column is then found by a walk of at most Step bytes from the nearest mark before it, with
 * the same answer as a walk from the line's start. Only long lines get an index: a short line
 * is walked whole, as before, and costs nothing extra.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "QuillUnicode.h"

namespace ql {

class TQuillCellIndex {
 public:
  static constexpr size_t DefaultStep = 4096;

  /// Walks the whole line and leaves the marks; Step below 1 counts as 1.
  void Build(std::string_view Line, int TabWidth, size_t Step = DefaultStep);
  /// The line changed from its byte Unchanged on: the marks before stay, the rest is walked
  /// again.
  void Update(std::string_view Line, size_t Unchanged);

  /// True when the index counts cells with this tab width: its own, or one that makes a tab
  /// one cell.
  bool Counts(int TabWidth) const { return TabWidth == FTabWidth || TabWidth < 2; }
  /// The last mark at or before byte Byte (0-based), its cells counted with TabWidth.
  TCellMark MarkAtByte(size_t Byte, int TabWidth) const;
  /// The last mark with fewer cells before it than Cell (0-based), or the line's start: a walk
  /// from it reaches the character covering Cell as a walk from the start does.
  TCellMark MarkBeforeCell(int64_t Cell, int TabWidth) const;

  /// ByteToDisplayCol and DisplayToByteCol of the line the index was built on, for a tab width
  /// the index counts.
  int DisplayCol(std::string_view Line, int Col, int TabWidth) const;
  int ByteCol(std::string_view Line, int DispCol, int TabWidth, bool* Inside = nullptr) const;

  int TabWidth() const { return FTabWidth; }
  /// Display cells of the whole line.
  int64_t Width() const { return FWidth; }
  size_t MarkCount() const { return FMarks.size(); }

 private:
  struct TMark {
    size_t Byte;
    int64_t Cells;   ///< with the index's tab width
    int64_t Narrow;  ///< with a tab of one cell
  };
  /// Leaves marks from From (a character start) to the end of the line.
  void WalkFrom(std::string_view Line, TMark From);
  bool Narrow(int TabWidth) const { return TabWidth != FTabWidth; }

  std::vector<TMark> FMarks;
  size_t FStep = DefaultStep;
  int FTabWidth = 0;
  int64_t FWidth = 0;
};

/// The cell indexes of a document's long lines, kept until their line changes. The owner
/// reports changes of the lines (0-based); an index whose line's text moved in memory or
/// changed length is built again as well.
class TQuillLongLineCells {
 public:
  /// Lines shorter than this are walked whole.
  static constexpr size_t MinLength = 16384;
  /// Columns this near a line's start are walked to from it: opening a file or Home builds
  /// no index.
  static constexpr int NearStart = 4096;

  /// The index of line Index (text Line) counting TabWidth, built on first use; nullptr for a
  /// short line.
  const TQuillCellIndex* Find(std::string_view Line, int Index, int TabWidth);
  /// ByteToDisplayCol / DisplayToByteCol of line Index, through its index when it is long.
  int DisplayCol(std::string_view Line, int Index, int Col, int TabWidth);
  int ByteCol(std::string_view Line, int Index, int DispCol, int TabWidth, bool* Inside = nullptr);

  /// The next change reported for line Index leaves its bytes before From as they were (an
  /// insertion at From); Index -1 expects no such change any more.
  void ExpectChange(int Index, size_t From) { FExpectLine = Index, FExpectFrom = From; }
  /// Lines First..Last changed in place.
  void LinesChanged(int First, int Last);
  /// Builds the index of a long line that has none yet (an index being kept is not brought up
  /// to date): painting a line builds it before anyone asks for the line's far end.
  void Prepare(std::string_view Line, int Index, int TabWidth);
  /// Lines were inserted or deleted at Index and the document now has LineCount lines: the
  /// indexes of the lines after them follow them.
  void LinesMoved(int Index, int LineCount);
  void Clear() { FEntries.clear(), FLineCount = 0; }
  size_t Count() const { return FEntries.size(); }

 private:
  /// One index a line: it counts the tab width asked for first and one-cell tabs.
  struct TEntry {
    int Line = 0;
    const char* Text = nullptr;
    size_t Length = 0;
    size_t Clean = 0;  ///< bytes unchanged since the index was built; AllClean when current
    TQuillCellIndex Index;
  };
  static constexpr size_t AllClean = SIZE_MAX;
  /// A few indexes: the long lines in use (most recently used last).
  static constexpr size_t MaxEntries = 8;
  std::vector<TEntry> FEntries;
  int FLineCount = 0;  ///< the document's lines at the last move
  int FExpectLine = -1;
  size_t FExpectFrom = 0;
};

}  // namespace ql
