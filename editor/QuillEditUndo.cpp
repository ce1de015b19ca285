/** @file QuillEditUndo.cpp  Undo and redo as the control shows them: the caret state of each
 * step as it is recorded, and the document's replay of a group shown with the caret where the
 * step had it. */
#include <algorithm>

#include "QuillEdit.h"
#include "QuillUnicode.h"

namespace ql {

// ---- Lists and flags -----------------------------------------------------------------------

void TCustomQuillEdit::DocUndoRecorded(bool Edit) {
  if (Edit) NoteEditRecord();
  UpdateModified();
  OnChange(this);
}

void TCustomQuillEdit::UpdateModified() {
  bool modified = !FUndoList.AtSavePoint();
  if (FModified == modified) return;
  FModified = modified;
  StatusChanged({scModified});
}

// False makes the current text the saved state; true says no state the undo lists know is.
void TCustomQuillEdit::SetModified(bool Value) {
  if (Value)
    FUndoList.ForgetSavePoint();
  else
    FUndoList.MarkSavePoint();
  UpdateModified();
}

void TCustomQuillEdit::ClearUndo() {
  FUndoList.Clear();
  FRedoList.Clear();
}

void TCustomQuillEdit::BeginUndoBlock() {
  if (FPaintLock == 0 && FUndoList.BlockDepth() == 0) EditBegins();
  FUndoList.BeginBlock();
}

void TCustomQuillEdit::EndUndoBlock() {
  FUndoList.EndBlock();
  FlushTrims();
  if (FPaintLock == 0 && FUndoList.BlockDepth() == 0) EditEnds();
}

// ---- Caret and selection of each step ------------------------------------------------------

TQuillEditCaretState TCustomQuillEdit::CaretState() const {
  return {CaretXY(), BlockAnchor(), BlockHead(), SelectionMode(), TopLine(), LeftChar()};
}

void TCustomQuillEdit::EditBegins() {
  FStateBeforeEdit = CaretState();
  FPendingGroup = 0;
}

void TCustomQuillEdit::StepBegins() {
  if (FStepDepth++ > 0) return;
  // A step inside an open edit starts from where the steps before it left the caret.
  if (FPaintLock > 0 && FUndoList.BlockDepth() == 0) {
    FinishPendingGroup();
    FStateBeforeEdit = CaretState();
  }
}

void TCustomQuillEdit::StepEnds() {
  if (FStepDepth > 0 && --FStepDepth == 0 && FUndoList.BlockDepth() == 0) FinishPendingGroup();
}

void TCustomQuillEdit::NoteEditRecord() {
  TQuillEditUndoItem* top = FUndoList.PeekItem();
  if (!top) return;
  const int n = FUndoList.ItemCount();
  // A record made outside a paint lock or an undo block comes after its change: where the
  // caret was before it is not known, and its own replay places the caret.
  if (n >= 2 && FUndoList.Item(n - 2).GroupNumber == top->GroupNumber) {
    top->Before = FUndoList.Item(n - 2).Before;  // the step goes on
  } else {
    // A new group inside the open edit: the one before it is complete. Without a step
    // around it, its state after is the caret's now (the new change has not moved it yet).
    if (FPendingGroup != top->GroupNumber) FinishPendingGroup();
    if (FPaintLock > 0 || FUndoList.BlockDepth() > 0) top->Before = FStateBeforeEdit;
  }
  FPendingGroup = top->GroupNumber;
  if (FPaintLock == 0 && FUndoList.BlockDepth() == 0) EditEnds();
}

void TCustomQuillEdit::FinishPendingGroup() {
  if (FPendingGroup == 0) return;
  const TQuillEditCaretState after = CaretState();
  FUndoList.SetGroupStates(FPendingGroup, nullptr, &after);
  FPendingGroup = 0;
}

void TCustomQuillEdit::EditEnds() { FinishPendingGroup(); }

void TCustomQuillEdit::RestoreCaretState(const TQuillEditCaretState& State) {
  if (!State.Known()) return;
  TPaintLockGuard paintLock(*this);
  TPastEolGuard pastEol(FOptions, true);
  SetSelectionMode(State.Mode);
  SetCaretAndSelection(State.Caret, State.Anchor, State.Head);
  // The view as it was; the caret, if it was out of sight then, comes into sight.
  if (State.TopLine > 0) SetTopLine(State.TopLine);
  if (State.LeftChar > 0) SetLeftChar(State.LeftChar);
  EnsureCursorPosVisible();
  FCaret.RememberCaretX();
}

void TCustomQuillEdit::LockUndo() {
  FUndoList.Lock();
  FRedoList.Lock();
}

void TCustomQuillEdit::UnlockUndo() {
  FUndoList.Unlock();
  FRedoList.Unlock();
}

void TCustomQuillEdit::SetMaxUndo(int Value) {
  if (Value < 0) return;
  FUndoList.SetMaxUndoActions(Value);
  FRedoList.SetMaxUndoActions(Value);
}

// ---- Replay: the document's ------------------------------------------------------------

void TCustomQuillEdit::Undo() {
  if (!FReadOnly) ShowReplay(false);
}

void TCustomQuillEdit::Redo() {
  if (!FReadOnly) ShowReplay(true);
}

void TCustomQuillEdit::ShowReplay(bool Redo) {
  if (!(Redo ? FDocument.CanRedo() : FDocument.CanUndo())) return;
  // A step made in the same paint lock ends here: replay sets the states of what it moves.
  FinishPendingGroup();
  TQuillReplayResult result;
  {
    TPaintLockGuard paintLock(*this);
    result = Redo ? FDocument.Redo() : FDocument.Undo();
  }
  UpdateModified();
  if (result.Recorded) {
    RestoreCaretState(result.State);
    return;
  }
  // A record made outside an edit knows no caret of its own: its replay places the caret and
  // the block, which keep the view's selection mode.
  TPaintLockGuard paintLock(*this);
  TPastEolGuard pastEol(FOptions, true);
  SetCaretAndSelection(result.State.Caret, result.State.Anchor, result.State.Head);
  EnsureCursorPosVisible();
  FCaret.RememberCaretX();
}

}  // namespace ql
