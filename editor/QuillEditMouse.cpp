/** @file QuillEditMouse.cpp  The mouse: clicks place the caret, dragging selects (scrolling
 * every 100 ms while the mouse is outside the text), double-clicks select a word, the wheel
 * scrolls, gutter clicks, and the cursor shape. */
#include <algorithm>
#include <cmath>

#include "QuillEdit.h"
#include "QuillUnicode.h"

namespace ql {

namespace {
/// Cells needed to cover Pixels, rounded up.
int CellsCovering(int Pixels, int Cell) { return (Pixels + Cell - 1) / Cell; }
}  // namespace

// Clamps Y to the last visible row, then turns X into fractional cells from column 1, allowing for
// horizontal scroll, gutter and the 2-pixel margin. Example with width 8, gutter 30, no scroll and
// X = 53: (53 - 30 - 2) / 8 = 2.625. On one-cell characters the third character's midpoint 2.5 is
// passed but the fourth's 3.5 is not, so column 4 is returned.
TBufferCoord TCustomQuillEdit::PixelsToRowColumn(int X, int Y) const {
  int limit = FLinesInWindow * FTextHeight;
  if (Y >= limit) Y = std::max(0, limit - 1);
  int line = Y / FTextHeight + FTopLine;
  // Cells from the left edge of column 1; a click goes to the nearer side of a character.
  double cells = double(X + (FLeftChar - 1) * FCharWidth - FGutterWidth - 2) / FCharWidth;
  // A row with no line still gets a rounded column, at least 1, and the out-of-range line number.
  if (line < 1 || line > FLines->Count()) return {std::max(1, int(std::lround(cells)) + 1), line};
  std::string_view text = FLines->GetRef(line - 1);
  // No character before the mark reaches the nearer side.
  TCellMark m = cells > 0 ? MarkBeforeCell(line, static_cast<int64_t>(cells)) : TCellMark{};
  while (m.Byte < text.size()) {
    TCharStep step = CharStepAt(text, m.Byte, m.Cells, FTabWidth);
    if (cells < static_cast<double>(m.Cells) + step.Cells / 2.0)
      return {static_cast<int>(m.Byte) + 1, line};
    m.Cells += step.Cells, m.Byte += static_cast<size_t>(step.Bytes);
  }
  // Beyond the line's end the column keeps counting whole cells, so the caret can sit past the
  // end.
  int beyond = std::max(0, int(std::lround(cells - static_cast<double>(m.Cells))));
  return {static_cast<int>(text.size()) + 1 + beyond, line};
}

void TCustomQuillEdit::ComputeCaret(int X, int Y) {
  SetCaretXY(PixelsToRowColumn(X, Y));
  FCaret.RememberCaretX();
}

void TCustomQuillEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  bool hadSelection = SelAvail();
  // A right press on a selection moves nothing and keeps the selection.
  if (Button == TMouseButton::mbRight && hadSelection) return;
  bool left = Button == TMouseButton::mbLeft;
  if (left && (Shift & ssDouble)) return;  // DblClick follows
  FMouseDownX = X, FMouseDownY = Y;
  ComputeCaret(X, Y);
  if (left) {
    SetMouseCapture(true);
    FStateFlags.Exclude(sfWaitForDragging);
    // A press inside a normal-mode selection keeps the block and waits. MouseMove starts a drag
    // once the mouse passes DragDistance; MouseUp without one collapses the block there.
    if (hadSelection && FOptions.Contains(eoDragDropEditing) && X >= FGutterWidth + 2 &&
        SelectionMode() == smNormal && IsPointInSelection(CaretXY())) {
      FStateFlags.Include(sfWaitForDragging);
    } else if (!FStateFlags.Contains(sfDblClicked)) {
      if (Shift & ssShift)
        SetBlockEnd(CaretXY());
      else
        SetBlockBegin(CaretXY());
      if (FOptions.Contains(eoAltSetsColumnMode) && SelectionMode() != smLine)
        SetSelectionMode((Shift & ssAlt) ? smColumn : smNormal);
    }
  }
  // MouseUp reports a gutter click only if the release is in the gutter too.
  if (X < FGutterWidth) FStateFlags.Include(sfPossibleGutterClick);
  if (!Focused()) SetFocus();
}

void TCustomQuillEdit::MouseMove(TShiftState Shift, int X, int Y) {
  bool inGutter = X < FGutterWidth;
  bool overSelection = !inGutter && FOptions.Contains(eoDragDropEditing) &&
                       IsPointInSelection(PixelsToRowColumn(X, Y));
  // The cursor shape is set on every move, captured or not.
  SetCursor(inGutter ? FGutter.Cursor() : overSelection ? TCursor::crArrow : TCursor::crIBeam);
  if (!MouseCapture()) return;
  if (FStateFlags.Contains(sfWaitForDragging)) {
    if (std::abs(X - FMouseDownX) >= DragDistance() ||
        std::abs(Y - FMouseDownY) >= DragDistance()) {
      FStateFlags.Exclude(sfWaitForDragging);
      // The drag loop takes the mouse and its release, so no MouseUp would end the grab.
      SetMouseCapture(false);
      StartDragSelection();
    }
    return;
  }
  if (!(Shift & ssLeft)) return;
  int textLeft = FGutterWidth + 2, bottom = FLinesInWindow * FTextHeight;
  // Outside the text area the caret stays put and the timer below moves it instead.
  if (X >= textLeft && X < ClientWidth() && Y >= 0 && Y < bottom) ComputeCaret(X, Y);
  SetBlockEnd(CaretXY());
  // The speed grows with distance in whole cells: 20 pixels left of the text with 8-pixel cells
  // gives (20 + 7) / 8 = 3, so -3.
  FScrollDeltaX = X < textLeft         ? -CellsCovering(textLeft - X, FCharWidth)
                  : X >= ClientWidth() ? CellsCovering(X - ClientWidth() + 1, FCharWidth)
                                       : 0;
  FScrollDeltaY = Y < 0         ? -CellsCovering(-Y, FTextHeight)
                  : Y >= bottom ? CellsCovering(Y - bottom + 1, FTextHeight)
                                : 0;
  FScrollTimer->SetEnabled(FScrollDeltaX != 0 || FScrollDeltaY != 0);
}

void TCustomQuillEdit::ScrollTimerHandler(TObject*) {
  TPoint mouse = MouseClientPos();
  // The paint lock makes one repaint cover both scrolls.
  IncPaintLock();
  if (FScrollDeltaX != 0) {
    SetLeftChar(FLeftChar + FScrollDeltaX);
    // Scrolling right puts the caret at the first column past the window, scrolling left at the
    // first visible one. These are screen columns, converted to a text position, with the line
    // clamped to the document.
    int column = FScrollDeltaX > 0 ? FLeftChar + FCharsInWindow : FLeftChar;
    int line = PixelsToRowColumn(mouse.x, mouse.y).y;
    SetCaretXY(PhysicalToLogicalPos({column, std::clamp(line, 1, std::max(1, FLines->Count()))}));
    SetBlockEnd(CaretXY());
  }
  if (FScrollDeltaY != 0) {
    SetTopLine(FTopLine + FScrollDeltaY);
    // After a vertical scroll the caret takes the top or bottom visible row at the mouse's X.
    int row = FScrollDeltaY < 0 ? 0 : std::max(0, FLinesInWindow - 1);
    SetCaretXY(PixelsToRowColumn(mouse.x, row * FTextHeight));
    SetBlockEnd(CaretXY());
  }
  DecPaintLock();
}

void TCustomQuillEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  (void)Shift;
  // Every release, right button included, ends the auto-scroll and the capture.
  FScrollTimer->SetEnabled(false);
  FScrollDeltaX = FScrollDeltaY = 0;
  SetMouseCapture(false);
  if (Button == TMouseButton::mbRight) return;
  if (FStateFlags.Contains(sfPossibleGutterClick) && X < FGutterWidth) {
    int line = PixelsToRowColumn(X, Y).y;
    if (OnGutterClick && line >= 1 && line <= FLines->Count()) {
      TQuillEditMarks marks;
      FMarkList.GetMarksForLine(line, marks);
      TQuillEditMark* clicked = nullptr;
      int width = 0;
      // Marks sit left to right, each Xoffset pixels wide, and the first whose right edge is past
      // X is taken. With Xoffset 12 and X = 20 that is the second mark. A null entry ends the
      // list, and none found gives nullptr.
      for (TQuillEditMark* mark : marks) {
        if (!mark) break;
        width += FBookMarkOpt.Xoffset();
        if (X < width) {
          clicked = mark;
          break;
        }
      }
      OnGutterClick(this, X, Y, line, clicked);
    }
  } else if (FStateFlags.Contains(sfWaitForDragging) && !FStateFlags.Contains(sfDblClicked)) {
    // A press inside the selection that never became a drag places the caret at the release and
    // collapses the block.
    ComputeCaret(X, Y);
    SetBlockBegin(CaretXY());
  }
  FStateFlags.Exclude(sfWaitForDragging);
  FStateFlags.Exclude(sfDblClicked);
  FStateFlags.Exclude(sfPossibleGutterClick);
}

void TCustomQuillEdit::DblClick() {
  // FMouseDownX still holds the first press, because MouseDown returns before storing the
  // double-click's coordinates.
  if (FMouseDownX < FGutterWidth + 2) return;
  if (!FOptions.Contains(eoNoSelection)) SetWordBlock(CaretXY());
  FStateFlags.Include(sfDblClicked);
  SetMouseCapture(false);
}

int TCustomQuillEdit::WheelLinesPerNotch(TShiftState Shift) const {
  int lines = WheelScrollLines();
  if (Shift & ssCtrl) {
    lines = FLinesInWindow;
    if (FOptions.Contains(eoHalfPageScroll)) lines /= 2;
  }
  // Clamped to 1..FLinesInWindow: 3 lines of a 40-line window stay 3, while 0 or 100 become 40.
  if (lines <= 0 || lines > FLinesInWindow) lines = FLinesInWindow;
  return std::max(1, lines);
}

bool TCustomQuillEdit::MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  (void)MousePos;
  // Deltas below 120 add up until a whole notch is reached: three deltas of 40 scroll once. The
  // signed remainder is kept for the next call.
  FWheelAccumulator += WheelDelta;
  int notches = FWheelAccumulator / 120;
  FWheelAccumulator %= 120;
  if (notches != 0) {
    // A positive delta lowers the top line, scrolling toward the start of the text.
    SetTopLine(FTopLine - notches * WheelLinesPerNotch(Shift));
    Update();
  }
  return true;
}

void TCustomQuillEdit::StartDragSelection() { DoDragSelection(); }

}  // namespace ql
