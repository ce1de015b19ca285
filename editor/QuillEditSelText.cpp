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
  // Trimming is part of the edit that is ending: no nested flush.
  ++FPaintLock;
  TScopeExit unlock([this] { --FPaintLock; });
  FCaret.FlushTrims();
  // A caret that stood after trimmed spaces stays there, as after a typed space: the next
  // letter lands where the user expects it. Moving off the line brings it back in bounds.
}

// ---- The primitive -------------------------------------------------------------------------

int TCustomQuillEdit::SetSelTextPrimitive(TQuillSelectionMode PasteMode, const std::string& Value,
                                          int* PLength) {
  return FCaret.SetSelTextPrimitive(PasteMode, Value, PLength);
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
  TEditStepGuard step(*this);
  FCaret.ReplaceSelection(Value, Mode, Reason);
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
