/** @file QuillEditCaretModel.cpp  Caret and block setters with their clamping, caret moves and
 * the selected text. */
#include "QuillEditCaretModel.h"

#include <algorithm>
#include <climits>

#include "QuillUnicode.h"

namespace ql {

// Options and MaxLeftChar are held by reference, so later changes made by the owner take effect
// here without a setter.
TQuillEditCaretModel::TQuillEditCaretModel(TQuillEditDocument& Document,
                                           const TQuillEditorOptions& Options,
                                           const int& MaxLeftChar, TQuillEditView* View)
    : FDocument(Document), FOptions(Options), FMaxLeftChar(MaxLeftChar), FView(View) {}

// Example: the line "abcd" gives 5. With eoScrollPastEol and MaxLeftChar 80 it gives 80, but a
// 100-byte line still gives 101.
int TQuillEditCaretModel::MaxCaretColumn(int Line) const {
  const int len = static_cast<int>(Lines().GetRef(Line - 1).size());
  // A line longer than MaxLeftChar stays reachable to its end.
  if (FOptions.Contains(eoScrollPastEol)) return std::max(FMaxLeftChar, len + 1);
  return len + 1;
}

// Only in normal mode does a block end stop one past the line's last byte. Line and column blocks
// may reach MaxLeftChar, as the caret does with eoScrollPastEol.
int TQuillEditCaretModel::MaxBlockColumn(const std::string& Line) const {
  const int len = static_cast<int>(Line.size());
  return FSelectionMode == smNormal ? len + 1 : std::max(FMaxLeftChar, len + 1);
}

// The view is asked first. A result of 0, from no view or no answer, falls back to reading the
// line with one-cell tabs.
int TQuillEditCaretModel::DisplayCol(int Line, int Col) const {
  const int cell = FView ? FView->ViewDisplayCol(Line, Col) : 0;
  return cell > 0 ? cell : ByteToDisplayCol(Lines().GetView(Line - 1), Col, CellTab);
}

int TQuillEditCaretModel::ByteCol(int Line, int Cell, bool* Inside) const {
  // Reset first, so a view that answers without setting it, or no view at all, leaves no stale
  // true behind.
  if (Inside) *Inside = false;
  const int col = FView ? FView->ViewByteCol(Line, Cell, Inside) : 0;
  return col > 0 ? col : DisplayToByteCol(Lines().GetView(Line - 1), Cell, CellTab, Inside);
}

// ---- Caret ---------------------------------------------------------------------------------

int TQuillEditCaretModel::CaretCell() const { return DisplayCol(FCaretY, FCaretX); }

// Each coordinate is compared on its own, so the view hears only scCaretX, only scCaretY, both or
// nothing. There is no clamping here.
void TQuillEditCaretModel::SetCaretInternal(TBufferCoord P) {
  TQuillStatusChanges changes;
  if (P.x != FCaretX) {
    FCaretX = P.x;
    changes.Include(scCaretX);
  }
  if (P.y != FCaretY) {
    FCaretY = P.y;
    changes.Include(scCaretY);
  }
  if (!changes.Empty() && FView) FView->ViewStatusChanged(changes);
}

void TQuillEditCaretModel::SetCaretXY(TBufferCoord Value) {
  const int y = std::clamp(Value.y, 1, std::max(Lines().Count(), 1));
  int x = std::clamp(Value.x, 1, MaxCaretColumn(y));
  x = CharStartCol(Lines().GetRef(y - 1), x);
  // An unchanged position returns before any batch or notification, so repeated sets cost nothing.
  if (x == FCaretX && y == FCaretY) return;
  TQuillEditViewBatch batch(*this);
  SetCaretInternal({x, y});
  if (FView) FView->ViewCaretMoved();
}

void TQuillEditCaretModel::SetCaretX(int Value) {
  // The new x becomes the remembered cell that later vertical moves return to.
  SetCaretXY({Value, FCaretY});
  RememberCaretX();
}

void TQuillEditCaretModel::SetCaretY(int Value) {
  // With eoKeepCaretX the cell remembered earlier is kept. Without it, the current cell becomes
  // the target. SetCaretXY then clamps the byte column found at that cell, for example to 4 on the
  // line "abc".
  if (!FOptions.Contains(eoKeepCaretX)) RememberCaretX();
  const int y = std::clamp(Value, 1, std::max(Lines().Count(), 1));
  SetCaretXY({ByteCol(y, FRememberedCaretX), y});
}

void TQuillEditCaretModel::ResetPosition() {
  // Sets the fields directly, with no clamping and no view notification.
  FCaretX = FCaretY = 1;
  FBlockBegin = FBlockEnd = {1, 1};
}

// ---- Block ---------------------------------------------------------------------------------

void TQuillEditCaretModel::SetBlockBegin(TBufferCoord Value) {
  // Both ends take Value, so this collapses the block and ends any selection.
  Value.y = std::clamp(Value.y, 1, std::max(Lines().Count(), 1));
  const std::string& line = Lines().GetRef(Value.y - 1);
  Value.x = CharStartCol(line, std::clamp(Value.x, 1, MaxBlockColumn(line)));
  const bool hadSelection = SelAvail();
  // The old ordered ends are read before they are overwritten, so the lines of the vanishing
  // selection can be repainted.
  const TBufferCoord oldBegin = BlockBegin(), oldEnd = BlockEnd();
  const bool changed = !(FBlockBegin == Value) || !(FBlockEnd == Value);
  FBlockBegin = FBlockEnd = Value;
  if (!FView) return;
  if (hadSelection) FView->ViewInvalidateLines(oldBegin.y, oldEnd.y);
  if (changed) FView->ViewStatusChanged({scSelection});
}

void TQuillEditCaretModel::SetBlockEnd(TBufferCoord Value) {
  // With eoNoSelection the head never leaves the anchor, so every block stays collapsed.
  if (FOptions.Contains(eoNoSelection)) return;
  Value.y = std::clamp(Value.y, 1, std::max(Lines().Count(), 1));
  const std::string& line = Lines().GetRef(Value.y - 1);
  Value.x = CharStartCol(line, std::clamp(Value.x, 1, MaxBlockColumn(line)));
  if (Value == FBlockEnd) return;
  const TBufferCoord old = FBlockEnd;
  FBlockEnd = Value;
  if (!FView) return;
  // In column mode a change of x changes the width on every row, so all rows from the anchor
  // through both heads are repainted. Otherwise only the rows between the old and new head change.
  // Example: anchor row 2, head row 5 to row 7 gives rows 5..7, or rows 2..7 in column mode when x
  // changed.
  if (FSelectionMode == smColumn && old.x != Value.x)
    FView->ViewInvalidateLines(std::min({FBlockBegin.y, old.y, Value.y}),
                               std::max({FBlockBegin.y, old.y, Value.y}));
  else
    FView->ViewInvalidateLines(std::min(old.y, Value.y), std::max(old.y, Value.y));
  FView->ViewStatusChanged({scSelection});
}

void TQuillEditCaretModel::SetSelectionMode(TQuillSelectionMode Value) {
  if (FSelectionMode == Value) return;
  FSelectionMode = Value;
  if (!FView) return;
  // The same two ends draw differently in another mode, so any existing selection repaints every
  // line.
  if (SelAvail()) FView->ViewInvalidateLines(1, std::max(Lines().Count(), 1));
  FView->ViewStatusChanged({scSelection});
}

void TQuillEditCaretModel::ColumnCells(int& Left, int& Right) const {
  FDocument.ColumnCells(FBlockBegin, FBlockEnd, Left, Right);
}

bool TQuillEditCaretModel::SelAvail() const {
  // A column block is empty when its cells have no width, even across several lines. Example:
  // {3,1}..{3,4} on plain text is no selection. Other modes are empty only when the ends coincide.
  if (FSelectionMode == smColumn) {
    int left, right;
    ColumnCells(left, right);
    return left != right;
  }
  return !(FBlockBegin == FBlockEnd);
}

void TQuillEditCaretModel::MoveCaretAndSelection(TBufferCoord From, TBufferCoord To, bool Select) {
  TQuillEditViewBatch batch(*this);
  // Without Select the block collapses at To. With it the anchor stays put. The caret is set last,
  // so it ends where the head is.
  if (Select) {
    // A column block of zero width over several lines is no selection yet, but it is the
    // start of one: only a block whose ends coincide starts again at From.
    if (FBlockBegin == FBlockEnd) SetBlockBegin(From);
    SetBlockEnd(To);
  } else {
    SetBlockBegin(To);
  }
  SetCaretXY(To);
}

void TQuillEditCaretModel::SetCaretAndSelection(TBufferCoord Caret, TBufferCoord BB,
                                                TBufferCoord BE) {
  TQuillEditViewBatch batch(*this);
  // The caret is set first, then the anchor, which collapses the block, then the head. With
  // eoNoSelection that last step does nothing.
  SetCaretXY(Caret);
  SetBlockBegin(BB);
  SetBlockEnd(BE);
}

void TQuillEditCaretModel::SelectAll() {
  const int last = std::max(Lines().Count(), 1);
  // One past the last byte of the last line. Example: three lines whose last is "xy" give {3,3},
  // with the anchor at {1,1}.
  const TBufferCoord end{static_cast<int>(Lines().GetRef(last - 1).size()) + 1, last};
  SetCaretAndSelection(end, {1, 1}, end);
}

// ---- Moves ---------------------------------------------------------------------------------

void TQuillEditCaretModel::MoveCaretHorz(int DX, bool Select) {
  const TBufferCoord from = CaretXY();
  TBufferCoord to = from;
  const std::string& line = Lines().GetRef(FCaretY - 1);
  const int len = static_cast<int>(line.size());
  const bool pastEol = FOptions.Contains(eoScrollPastEol);
  // Without eoScrollPastEol, a left move from column 1 goes to the end of the line above. Only a
  // single step right from the line end goes to column 1 of the next line, so a larger DX stops at
  // len + 1.
  if (!pastEol && DX < 0 && from.x == 1 && from.y > 1) {
    to = {static_cast<int>(Lines().GetRef(from.y - 2).size()) + 1, from.y - 1};
  } else if (!pastEol && DX == 1 && from.x > len && from.y < Lines().Count()) {
    to = {1, from.y + 1};
  } else {
    // The sum is taken in 64 bits, so a huge DX cannot overflow. It is kept at 1 or more, capped
    // at len + 1 when moving right without eoScrollPastEol, and then capped at INT_MAX.
    long long x = std::max(1LL, static_cast<long long>(from.x) + DX);
    if (!pastEol && DX > 0) x = std::min<long long>(x, len + 1);
    to.x = static_cast<int>(std::min<long long>(x, INT_MAX));
    // Landing inside a multi-byte character moves the caret to the character's end when going
    // right and to its start when going left, so each step passes a whole character.
    if (to.x >= 2 && to.x <= len && InsideCluster(line, static_cast<size_t>(to.x - 1)))
      to.x = DX > 0 ? CharEndCol(line, to.x) : CharStartCol(line, to.x);
  }
  // A horizontal move ends any wide-character adjustment of the vertical moves. The cell it
  // reaches becomes the remembered one.
  FTrailByteStepLeft = false;
  MoveCaretAndSelection(from, to, Select);
  RememberCaretX();
}

void TQuillEditCaretModel::MoveCaretVert(int DY, bool Select) {
  const TBufferCoord from = CaretXY();
  TBufferCoord to = from;
  const long long y = static_cast<long long>(from.y) + DY;
  to.y = static_cast<int>(std::clamp<long long>(y, 1, std::max(Lines().Count(), 1)));
  if (to.y != from.y) {
    int cell = FOptions.Contains(eoKeepCaretX) ? FRememberedCaretX : CaretCell();
    // The previous vertical move stopped one cell short, on a wide character's first cell. Adding
    // one aims at the intended cell again. Example: the caret shows at cell 4 after aiming at cell
    // 5, so the next row is searched at cell 5.
    if (FTrailByteStepLeft) ++cell;
    FTrailByteStepLeft = false;
    bool inside = false;
    to.x = ByteCol(to.y, cell, &inside);
    // Landing on a wide character's second cell: stop on the character and remember it.
    if (inside) FTrailByteStepLeft = true;
  }
  MoveCaretAndSelection(from, to, Select);
}

// ---- Selected text -------------------------------------------------------------------------

bool TQuillEditCaretModel::IsPointInSelection(TBufferCoord Value) const {
  const TBufferCoord b = BlockBegin(), e = BlockEnd();
  // Rows outside the ordered ends never count. Within them, line mode takes the whole row and
  // normal mode is half-open, so for {3,2}..{5,4} the point {4,4} is inside but {5,4} and {2,2}
  // are not. Column mode tests the display cell against [left, right).
  if (!SelAvail() || Value.y < b.y || Value.y > e.y) return false;
  switch (FSelectionMode) {
    case smLine:
      return true;
    case smNormal:
      if (Value.y == b.y && Value.x < b.x) return false;
      if (Value.y == e.y && Value.x >= e.x) return false;
      return true;
    case smColumn: {
      int left, right;
      ColumnCells(left, right);
      const int cell = DisplayCol(Value.y, Value.x);
      return cell >= left && cell < right;
    }
  }
  return false;
}

std::string TQuillEditCaretModel::SelText(bool PadColumns) const {
  if (!SelAvail()) return "";
  // Unpadded text, and text outside column mode, come from the document as they are.
  if (FSelectionMode != smColumn || !PadColumns)
    return FDocument.TextOf(FBlockBegin, FBlockEnd, FSelectionMode);
  int left, right;
  ColumnCells(left, right);
  std::string result;
  for (int y = BlockBegin().y; y <= BlockEnd().y; ++y) {
    const std::string& line = Lines().GetRef(y - 1);
    int l, r;
    TQuillEditDocument::ColumnBytes(line, left, right, l, r);
    // std::max keeps the piece's range from running backward when ColumnBytes gives r before l.
    std::string piece = FDocument.TextOf({l, y}, {std::max(l, r), y}, smNormal);
    // Spaces fill the piece up to the block's right cell. Example: cells [3,8) over "abcd" take
    // "cd", which starts at cell 3 and is 2 wide, so 8 - 3 - 2 = 3 spaces follow. Rows are joined
    // by "\r\n".
    const int pad = right - ByteToDisplayCol(line, l, CellTab) - DisplayWidth(piece, CellTab);
    if (pad > 0) piece.append(static_cast<size_t>(pad), ' ');
    if (y > BlockBegin().y) result += "\r\n";
    result += piece;
  }
  return result;
}

// ---- Replacing the selection --------------------------------------------------------------

void TQuillEditCaretModel::FlushTrims() {
  // Copied by value before trimming, then written back, undoing any shift of the block by the
  // lines' change events.
  const TBufferCoord anchor = FBlockBegin, head = FBlockEnd;
  FDocument.FlushTrims();
  FBlockBegin = anchor;
  FBlockEnd = head;
}

int TQuillEditCaretModel::ColumnRight() const {
  int left, right;
  ColumnCells(left, right);
  return right;
}

TBufferCoord TQuillEditCaretModel::DeleteSelection(bool Record, bool KeepLine, TBufferCoord& Top,
                                                   int& Cell) {
  // b and e are ordered, while anchor and head keep the selection's direction for the recorded
  // deletion.
  const TBufferCoord b = BlockBegin(), e = BlockEnd();
  TBufferCoord anchor = FBlockBegin, head = FBlockEnd;
  TQuillSelectionMode mode = FSelectionMode;
  if (mode == smLine && KeepLine) {
    // The lines give way to the new text on a line of its own: their bytes go, the line
    // break after them stays.
    mode = smNormal;
    TBufferCoord first{1, b.y}, last{static_cast<int>(Lines().GetRef(e.y - 1).size()) + 1, e.y};
    anchor = FBlockBegin == b ? first : last;
    head = FBlockBegin == b ? last : first;
  }
  const bool trim = FOptions.Contains(eoTrimTrailingSpaces);
  // The line a normal deletion joins is trimmed only where the caret may stay beyond its end.
  const bool trimJoined = trim && FOptions.Contains(eoScrollPastEol);
  // Cell stays 0 outside column mode, which is how callers tell a column deletion apart.
  Cell = 0;
  if (mode == smColumn) {
    int right;
    FDocument.ColumnCells(anchor, head, Cell, right);
  }
  // A recorded deletion goes through DeleteText with the directed ends. Unrecorded ones call the
  // Take methods with the ordered ends.
  if (Record)
    FDocument.DeleteText(anchor, head, mode, crDelete, mode == smNormal ? trimJoined : trim);
  else if (mode == smNormal)
    FDocument.TakeText(b, e, trimJoined);
  else if (mode == smLine)
    FDocument.TakeLines(b.y, e.y);
  else
    FDocument.TakeColumn(b.y, e.y, Cell, ColumnRight(), trim);
  switch (mode) {
    case smNormal:
      Top = minPoint(anchor, head);
      return Top;
    case smLine:
      Top = {1, b.y};
      return Top;
    case smColumn:
      break;
  }
  // A column deletion leaves the caret on the block's last line; text replacing the block
  // goes in from its top.
  Top = {DisplayToByteCol(Lines().GetRef(b.y - 1), Cell, CellTab), b.y};
  return {DisplayToByteCol(Lines().GetRef(e.y - 1), Cell, CellTab), e.y};
}

int TQuillEditCaretModel::SetSelTextPrimitive(TQuillSelectionMode PasteMode,
                                              const std::string& Value, int* PLength) {
  // The inner scope ends the batch and the lines' update before the final SetCaretXY, so the
  // clamping reads the finished lines.
  int added = 0;
  TBufferCoord caret = CaretXY();
  {
    TQuillEditViewBatch batch(*this);
    TStringsUpdateGuard update(Lines());
    int cell = 0;
    if (SelAvail()) {
      TBufferCoord top;
      // A line selection keeps one empty line only when text other than whole lines will replace
      // it. Lines pasted as lines take the place of all of them.
      caret = DeleteSelection(false, !Value.empty() && PasteMode != smLine, top, cell);
      // Replacing a column block starts from its top left corner, not from the caret's row.
      if (cell > 0 && !Value.empty()) caret = top;
    }
    // A cell set by SetInsertCell overrides the block's, and is cleared below on every call, used
    // or not.
    if (FInsertCell > 0) cell = FInsertCell;
    const bool trim = FOptions.Contains(eoTrimTrailingSpaces);
    const int before = Lines().Count();
    if (!Value.empty()) {
      switch (PasteMode) {
        case smNormal:
          caret = FDocument.PutText(caret, Value, trim);
          break;
        case smLine:
          caret = FDocument.PutLines(caret.y, Value, trim);
          break;
        case smColumn:
          // Without a cell, the column text goes in at the caret's own display cell.
          if (cell <= 0) cell = ByteToDisplayCol(Lines().GetRef(caret.y - 1), caret.x, CellTab);
          caret = FDocument.PutColumn(caret.y, cell, Value, trim, PLength);
          break;
      }
      if (PasteMode != smColumn) {
        // Column insertions are not counted, so they report 0 added lines.
        added = Lines().Count() - before;
        if (FView) FView->ViewStatusChanged({scCaretX});
      }
    }
    FInsertCell = 0;
    // The raw position is stored first, with SetCaretXY clamping it after the update ends.
    SetCaretInternal(caret);
  }
  TQuillEditViewBatch batch(*this);
  SetCaretXY(caret);
  RememberCaretX();
  return added;
}

void TQuillEditCaretModel::ReplaceSelection(const std::string& Value, TQuillSelectionMode Mode,
                                            TQuillChangeReason Reason) {
  TQuillEditViewBatch batch(*this);
  // The guard groups the recorded deletion and insertion, so that undo treats them as one step.
  TQuillEditUndoBlockGuard block(FDocument.UndoList());
  // Captured before the deletion, so text replacing nothing goes in at the caret's cell.
  int cell = CaretCell();
  if (SelAvail()) {
    TBufferCoord top;
    int left = 0;
    TBufferCoord caret = DeleteSelection(true, !Value.empty() && Mode != smLine, top, left);
    if (left > 0) {
      // A column block is replaced from its top left corner.
      caret = top;
      cell = left;
    }
    SetCaretAndSelection(caret, caret, caret);
  }
  // An empty Value only deletes the selection, leaving the caret where the deletion put it.
  if (Value.empty()) return;
  const bool trim = FOptions.Contains(eoTrimTrailingSpaces);
  // For line and column insertions only the caret's row matters. Column text goes in at cell,
  // which is the block's left cell when a column block was replaced.
  const int y = FCaretY;
  TBufferCoord end;
  {
    TStringsUpdateGuard update(Lines());
    switch (Mode) {
      case smNormal:
        end = FDocument.InsertText(CaretXY(), Value, Reason, trim);
        break;
      case smLine:
        end = FDocument.InsertLines(y, Value, Reason, trim);
        break;
      case smColumn:
        end = FDocument.InsertColumn(y, cell, Value, Reason, trim);
        break;
    }
  }
  // After the insertion the caret and a collapsed block sit at its end, and that cell is
  // remembered for vertical moves.
  SetCaretAndSelection(end, end, end);
  RememberCaretX();
  if (FView) FView->ViewStatusChanged({scCaretX});
}

}  // namespace ql
