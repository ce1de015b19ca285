/** @file Grids.cpp  The owner-drawn grid over a plain widget. */
#include "Grids.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "Canvas.h"
#include "ControlWidget.h"
#include "Forms.h"
#include "QtConvert.h"
#include "VirtualKeys.h"

namespace ql {

class GridWidget : public QWidget {
 public:
  explicit GridWidget(TDrawGrid* Owner) : FOwner(Owner) {
    // Strong focus lets both Tab and a click give the grid the keys. Mouse tracking delivers moves
    // with no button held, so OnMouseMove fires on plain hover.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
  }
  void SetOwnerSize() {
    // The widget is exactly as large as its cells, e.g. 7 columns of 20 and 6 rows of 16 give
    // 140×112; MouseToCell rejects points past those same bounds.
    setFixedSize(FOwner->FColCount * FOwner->FColWidth, FOwner->FRowCount * FOwner->FRowHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    TCanvas c(&p);
    // OnDrawCell runs for every cell, row by row, on each paint; QPainter clips whatever lies
    // outside the update region.
    for (int r = 0; r < FOwner->FRowCount; ++r)
      for (int col = 0; col < FOwner->FColCount; ++col) {
        int state = 0;
        // Only the current cell gets state bits, and gdFocused follows hasFocus, which is why
        // focus changes repaint.
        if (col == FOwner->FCol && r == FOwner->FRow)
          state = hasFocus() ? gdSelected | gdFocused : gdSelected;
        FOwner->OnDrawCell(FOwner, c, col, r, FOwner->CellRect(col, r), state);
      }
  }
  void mousePressEvent(QMouseEvent* e) override {
    setFocus(Qt::MouseFocusReason);
    QPoint p = e->position().toPoint();
    TShiftState s = ShiftFromQt(e->modifiers(), e->buttons());
    TMouseButton mb = ButtonFromQt(e->button());
    // Guard reports an exception from the handler instead of letting it escape into Qt's event
    // loop.
    Application().Guard([&] { FOwner->OnMouseDown(FOwner, mb, s, p.x(), p.y()); });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    QPoint p = e->position().toPoint();
    TShiftState s = ShiftFromQt(e->modifiers(), e->buttons());
    Application().Guard([&] { FOwner->OnMouseMove(FOwner, s, p.x(), p.y()); });
  }
  void keyPressEvent(QKeyEvent* e) override {
    TVirtualKey k = QtKeyToVirtualKey(e->key(), int(e->modifiers()), e->nativeVirtualKey());
    uint16_t key = k.Key;
    // The key goes by reference, so a handler that sets it to 0 consumes it: the next line accepts
    // the event and the current cell stays put.
    if (key) Application().Guard([&] { FOwner->OnKeyDown(FOwner, key, k.Shift); });
    if (k.Key && !key) return e->accept();
    int dc = 0, dr = 0;
    switch (key) {
      case VK_LEFT:
        dc = -1;
        break;
      case VK_RIGHT:
        dc = 1;
        break;
      case VK_UP:
        dr = -1;
        break;
      case VK_DOWN:
        dr = 1;
        break;
      default:
        // Any other key, including one that translated to 0, goes to QWidget's handler, which lets
        // it pass on to the parent.
        return QWidget::keyPressEvent(e);
    }
    // Clamping keeps the move inside the grid: at column 0, VK_LEFT gives clamp(-1, 0, n-1) = 0,
    // and SetCurrent then returns early because the cell is unchanged.
    FOwner->SetCurrent(std::clamp(FOwner->FCol + dc, 0, FOwner->FColCount - 1),
                       std::clamp(FOwner->FRow + dr, 0, FOwner->FRowCount - 1));
  }
  // Repaints so the current cell gains or loses gdFocused.
  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }

 private:
  TDrawGrid* FOwner;
};

TDrawGrid::TDrawGrid(const std::string& Name, int ColCount, int RowCount, int ColWidth,
                     int RowHeight)
    : TWinControl(Name, new GridWidget(this)),
      FColCount(ColCount),
      FRowCount(RowCount),
      FColWidth(ColWidth),
      FRowHeight(RowHeight) {
  // Sized here, not in GridWidget's constructor, because the widget is built in the base
  // initializer before the size fields are set.
  static_cast<GridWidget*>(Widget())->SetOwnerSize();
}

void TDrawGrid::SetCurrent(int Col, int Row) {
  if (Col < 0 || Row < 0 || Col >= FColCount || Row >= FRowCount) return;
  if (Col == FCol && Row == FRow) return;
  // Only the old and new cells are invalidated, not the whole grid.
  Widget()->update(ToQRect(CellRect(FCol, FRow)));
  FCol = Col;
  FRow = Row;
  Widget()->update(ToQRect(CellRect(FCol, FRow)));
}

bool TDrawGrid::MouseToCell(int X, int Y, int& Col, int& Row) const {
  if (X < 0 || Y < 0 || X >= FColCount * FColWidth || Y >= FRowCount * FRowHeight) return false;
  // Integer division picks the cell: X = 45 with columns 20 wide gives column 2.
  Col = X / FColWidth;
  Row = Y / FRowHeight;
  return true;
}

TRect TDrawGrid::CellRect(int Col, int Row) const {
  // Right and bottom equal the next cell's left and top: cell (2, 1) at 20×16 is {40, 16, 60, 32}.
  return {Col * FColWidth, Row * FRowHeight, (Col + 1) * FColWidth, (Row + 1) * FRowHeight};
}

}  // namespace ql
