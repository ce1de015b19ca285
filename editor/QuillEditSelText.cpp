/** @file QuillEditSelText.cpp  The selected text, the primitive that replaces it in each
 * selection mode, recorded replacement, and the trimming of trailing spaces. */
#include <algorithm>

#include "QuillEdit.h"
#include "QuillUnicode.h"

namespace ql {

// ---- Column geometry -----------------------------------------------------------------------

TCustomQuillEdit::TCellRange TCustomQuillEdit::ColumnCells() const {
  TCellRange cells{0, 0};
  FCaret.ColumnCells(cells.Left, cells.Right);
  return cells;
}

void TCustomQuillEdit::ColumnBytes(const std::string& Line, TCellRange Cells, int& L, int& R) {
  TQuillEditDocument::ColumnBytes(Line, Cells.Left, Cells.Right, L, R);
}

// ---- Selected text -------------------------------------------------------------------------

std::string TCustomQuillEdit::GetSelText() const { return FCaret.SelText(true); }

std::string TCustomQuillEdit::SelTextOf(bool PadColumns) const {
  return FCaret.SelText(PadColumns);
}

// ---- Trimming ------------------------------------------------------------------------------

void TCustomQuillEdit::TrimmedSetLine(int Index, const std::string& S) {
  FDocument.SetLine(Index, S, FOptions.Contains(eoTrimTrailingSpaces));
}

void TCustomQuillEdit::FlushTrims() {
  if (!FDocument.TrimsPending() || FPaintLock > 0 || FUndoList.BlockDepth() > 0) return;
  TBufferCoord blockBegin = FBlockBegin, blockEnd = FBlockEnd;
  ++FPaintLock;  // trimming is part of the edit that is ending; no nested flush
  FDocument.FlushTrims();
  FBlockBegin = blockBegin;
  FBlockEnd = blockEnd;
  --FPaintLock;
  // A caret that stood after trimmed spaces stays there, as after a typed space: the next
  // letter lands where the user expects it. Moving off the line brings it back in bounds.
}

// ---- The primitive -------------------------------------------------------------------------

TBufferCoord TCustomQuillEdit::DeleteSelection(bool Record, bool KeepLine, TBufferCoord& Top,
                                               int& Cell) {
  const TBufferCoord b = BlockBegin(), e = BlockEnd();
  TBufferCoord anchor = FBlockBegin, head = FBlockEnd;
  TQuillSelectionMode mode = FSelectionMode;
  if (mode == smLine && KeepLine) {
    // The lines give way to the new text on a line of its own: their bytes go, the line
    // break after them stays.
    mode = smNormal;
    TBufferCoord first{1, b.y}, last{static_cast<int>(FLines->GetRef(e.y - 1).size()) + 1, e.y};
    anchor = FBlockBegin == b ? first : last;
    head = FBlockBegin == b ? last : first;
  }
  const bool trim = FOptions.Contains(eoTrimTrailingSpaces);
  // The line a normal deletion joins is trimmed only where the caret may stay beyond its end.
  const bool trimJoined = trim && FOptions.Contains(eoScrollPastEol);
  Cell = 0;
  if (mode == smColumn) {
    int right;
    FDocument.ColumnCells(anchor, head, Cell, right);
  }
  if (Record)
    FDocument.DeleteText(anchor, head, mode, crDelete, mode == smNormal ? trimJoined : trim);
  else if (mode == smNormal)
    FDocument.TakeText(b, e, trimJoined);
  else if (mode == smLine)
    FDocument.TakeLines(b.y, e.y);
  else
    FDocument.TakeColumn(b.y, e.y, Cell, ColumnCells().Right, trim);
  switch (mode) {
    case smNormal:
      Top = minPoint(anchor, head);
      if (e.y > Top.y) DoLinesDeleted(Top.y, e.y - Top.y);
      return Top;
    case smLine:
      Top = {1, b.y};
      DoLinesDeleted(b.y, e.y - b.y + 1);
      return Top;
    case smColumn:
      break;
  }
  // A column deletion leaves the caret on the block's last line; text replacing the block
  // goes in from its top.
  Top = {DisplayToByteCol(FLines->GetRef(b.y - 1), Cell, CellTab), b.y};
  return {DisplayToByteCol(FLines->GetRef(e.y - 1), Cell, CellTab), e.y};
}

int TCustomQuillEdit::SetSelTextPrimitive(TQuillSelectionMode PasteMode, const std::string& Value,
                                          int* PLength) {
  int added = 0;
  TBufferCoord caret = CaretXY(), start = caret;
  {
    TPaintLockGuard paintLock(*this);
    TStringsUpdateGuard update(*FLines);
    int cell = 0;
    if (SelAvail()) {
      TBufferCoord top;
      caret = DeleteSelection(false, !Value.empty() && PasteMode != smLine, top, cell);
      if (cell > 0 && !Value.empty()) caret = top;
    }
    if (FInsertCell > 0) cell = FInsertCell;
    start = caret;
    const bool trim = FOptions.Contains(eoTrimTrailingSpaces);
    const int before = FLines->Count();
    if (!Value.empty()) {
      switch (PasteMode) {
        case smNormal:
          caret = FDocument.PutText(caret, Value, trim);
          break;
        case smLine:
          caret = FDocument.PutLines(caret.y, Value, trim);
          break;
        case smColumn:
          if (cell <= 0) cell = ByteToDisplayCol(FLines->GetRef(caret.y - 1), caret.x, CellTab);
          caret = FDocument.PutColumn(caret.y, cell, Value, trim, PLength);
          break;
      }
      if (PasteMode != smColumn) {
        added = FLines->Count() - before;
        StatusChanged({scCaretX});
      }
    }
    FInsertCell = 0;
    SetCaretInternal(caret);
  }
  IncPaintLock();
  if (added > 0) DoLinesInserted(start.y, added);
  SetCaretXY(caret);
  FRememberedCaretX = CaretCell();
  if (FCaretY < 1) SetCaretXY({FCaretX, 1});
  DecPaintLock();
  return added;
}

void TCustomQuillEdit::SetSelText(const std::string& Value) {
  if (!FReadOnly) SetSelTextPrimitive(smNormal, Value);
}

// ---- Recorded replacement ------------------------------------------------------------------

void TCustomQuillEdit::SetSelTextExternal(const std::string& Value) {
  ReplaceSelection(Value, smNormal, crInsert);
}

void TCustomQuillEdit::ReplaceSelection(const std::string& Value, TQuillSelectionMode Mode,
                                        TQuillChangeReason Reason) {
  if (FReadOnly) return;
  TPaintLockGuard paintLock(*this);
  TUndoBlockGuard block(*this);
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
  if (Value.empty()) return;
  const bool trim = FOptions.Contains(eoTrimTrailingSpaces);
  const int y = FCaretY, before = FLines->Count();
  TBufferCoord end;
  {
    TStringsUpdateGuard update(*FLines);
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
  const int added = FLines->Count() - before;
  if (added > 0) DoLinesInserted(Mode == smColumn ? before : y, added);
  SetCaretAndSelection(end, end, end);
  FRememberedCaretX = CaretCell();
  StatusChanged({scCaretX});
}

void TCustomQuillEdit::ClearSelection() {
  if (SelAvail()) SetSelTextExternal("");
}

void TCustomQuillEdit::InsertBlock(TBufferCoord BB, TBufferCoord BE, const std::string& Value) {
  if (FReadOnly) return;
  IncPaintLock();
  SetSelectionMode(smColumn);
  SetCaretAndSelection(BB, BB, BE);
  SetSelTextPrimitive(smColumn, Value);
  StatusChanged({scSelection});
  DecPaintLock();
}

}  // namespace ql
