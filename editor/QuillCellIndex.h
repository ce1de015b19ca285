/** @file QuillCellIndex.h  Where a long line's characters fall on the display grid, without a
 * walk along the whole line for every question.
 *
 * A cell index walks a line once and leaves a mark every Step bytes: the character start at or
 * after that byte and the display cells before it. A byte column or a display column is then
 * found by a walk of at most Step bytes from the nearest mark before it, with the same answer
 * as a walk from the line's start. Only long lines get an index: a short line is walked whole,
 * as before, and costs nothing extra.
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

  /// The last mark at or before byte Byte (0-based).
  TCellMark MarkAtByte(size_t Byte) const;
  /// The last mark with fewer cells before it than Cell (0-based), or the line's start: a walk
  /// from it reaches the character covering Cell as a walk from the start does.
  TCellMark MarkBeforeCell(int64_t Cell) const;

  /// ByteToDisplayCol and DisplayToByteCol of the line the index was built on.
  int DisplayCol(std::string_view Line, int Col) const;
  int ByteCol(std::string_view Line, int DispCol, bool* Inside = nullptr) const;

  int TabWidth() const { return FTabWidth; }
  /// Display cells of the whole line.
  int64_t Width() const { return FWidth; }
  size_t MarkCount() const { return FMarks.size(); }

 private:
  /// Leaves marks from From (a character start) to the end of the line.
  void WalkFrom(std::string_view Line, TCellMark From);

  std::vector<TCellMark> FMarks;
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

  /// The index of line Index (text Line) for a tab width, built on first use; nullptr for a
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
  /// Lines were inserted or deleted at Index: every line from there on moved.
  void LinesMoved(int Index);
  void Clear() { FEntries.clear(); }
  size_t Count() const { return FEntries.size(); }

 private:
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
  int FExpectLine = -1;
  size_t FExpectFrom = 0;
};

}  // namespace ql
