/** @file Grids.h  An owner-drawn grid of equal cells with a current cell that the arrow keys
 * and the mouse move. */
#pragma once

#include "StdCtrls.h"

namespace ql {

class TCanvas;

/// Cell states handed to OnDrawCell.
enum TGridDrawState { gdSelected = 1, gdFocused = 2 };

class TDrawGrid : public TWinControl {
 public:
  TDrawGrid(const std::string& Name, int ColCount, int RowCount, int ColWidth, int RowHeight);
  int ColCount() const { return FColCount; }
  int RowCount() const { return FRowCount; }
  int Col() const { return FCol; }
  int Row() const { return FRow; }
  /// Makes (Col, Row) the current cell; a cell outside the grid is ignored.
  void SetCurrent(int Col, int Row);
  /// The cell under a client point; false outside every cell.
  bool MouseToCell(int X, int Y, int& Col, int& Row) const;
  TRect CellRect(int Col, int Row) const;

  /// Paints one cell: the canvas, column, row, the cell's rectangle and its TGridDrawState
  /// bits (gdSelected for the current cell, gdFocused as well while the grid has the focus).
  TEvent<TObject*, TCanvas&, int, int, TRect, int> OnDrawCell;
  TMouseEvent OnMouseDown;
  TEvent<TObject*, TShiftState, int, int> OnMouseMove;
  /// Keys come here first; the arrow keys then move the current cell unless handled.
  TKeyEvent OnKeyDown;

 private:
  friend class GridWidget;
  int FColCount, FRowCount, FColWidth, FRowHeight;
  int FCol = 0, FRow = 0;
};

}  // namespace ql
