/** @file QuillEditUndo.cpp  Undo and redo: replaying the records of each change reason.
 *
 * Replay never trims trailing spaces: the spaces an edit trimmed have records of their own
 * (crTrimTrailingSpaces), so undo and redo give back the exact bytes.
 */
#include <algorithm>

#include "QuillEdit.h"
#include "QuillUnicode.h"

namespace ql {

namespace {

/// The text without one line break at its end.
std::string WithoutFinalBreak(std::string S) {
  if (!S.empty() && S.back() == '\n') S.pop_back();
  if (!S.empty() && S.back() == '\r') S.pop_back();
  return S;
}

}  // namespace

// ---- Lists and flags -----------------------------------------------------------------------

void TCustomQuillEdit::UndoRedoAdded(TObject* Sender) {
  if (Sender == &FUndoList && !FDocument.Replaying() && !FStateFlags.Contains(sfInsideRedo))
    NoteEditRecord();
  if (Sender == &FUndoList && !FStateFlags.Contains(sfInsideRedo)) FRedoList.Clear();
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
  return {CaretXY(), BlockAnchor(), BlockHead(), SelectionMode()};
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

// ---- Groups --------------------------------------------------------------------------------

void TCustomQuillEdit::UndoGroup(TQuillEditUndoList& From, TQuillEditUndoList& To, bool Redo) {
  const TQuillEditUndoItem* item = From.PeekItem();
  if (!item) return;
  // A step made in the same paint lock ends here: replay sets the states of what it moves.
  FinishPendingGroup();
  const int32_t group = item->GroupNumber;
  TScopeExit restoreGroup([this, &To, saved = To.BlockGroup()] {
    To.SetBlockGroup(saved);
    UpdateModified();
  });
  To.SetBlockGroup(group);
  const TQuillEditCaretState before = item->Before, after = item->After;
  do {
    if (Redo)
      RedoItem();
    else
      UndoItem();
    item = From.PeekItem();
  } while (item && item->GroupNumber == group);
  To.SetGroupStates(group, &before, &after);
  RestoreCaretState(Redo ? after : before);
}

void TCustomQuillEdit::Undo() {
  if (!FReadOnly) UndoGroup(FUndoList, FRedoList, false);
}

void TCustomQuillEdit::Redo() {
  if (!FReadOnly) UndoGroup(FRedoList, FUndoList, true);
}

// ---- One record ----------------------------------------------------------------------------

namespace {
/// Puts the editor into replay state for one record and restores it, also on errors.
struct TReplayScope {
  TCustomQuillEdit& Edit;
  TQuillSelectionMode Mode;
  bool PastEolWasOff;
  int Errors = std::uncaught_exceptions();
  TReplayScope(TCustomQuillEdit& E, TQuillSelectionMode ItemMode)
      : Edit(E), Mode(E.SelectionMode()), PastEolWasOff(!E.Options().Contains(eoScrollPastEol)) {
    Edit.SetSelectionMode(ItemMode);
    Edit.IncPaintLock();
    Edit.Document().SetReplaying(true);
  }
  ~TReplayScope() noexcept(false) {
    EndScope(Errors, [this] {
      TScopeExit unlock([this] { Edit.DecPaintLock(); });
      Edit.Document().SetReplaying(false);
      Edit.SetSelectionMode(Mode);
      if (PastEolWasOff) Edit.SetOptions(Edit.Options() - eoScrollPastEol);
    });
  }
  TReplayScope(const TReplayScope&) = delete;
  TReplayScope& operator=(const TReplayScope&) = delete;
};
}  // namespace

void TCustomQuillEdit::UndoItem() {
  std::unique_ptr<TQuillEditUndoItem> owned = FUndoList.PopItem();
  if (!owned) return;
  const TQuillEditUndoItem& item = *owned;
  TReplayScope scope(*this, item.SelectionMode);
  FOptions.Include(eoScrollPastEol);
  const TBufferCoord s = item.StartPos, e = item.EndPos;
  switch (item.Reason) {
    case crInsert:
    case crPaste:
    case crDragDropInsert: {
      SetCaretAndSelection(s, s, e);
      std::string inserted = SelTextOf(false);
      SetSelTextPrimitive(item.SelectionMode, item.SavedText);
      // The redo record spans what the undo put back, so that redo replaces it again.
      FRedoList.AddChange(item.Reason, s, CaretXY(), inserted, item.SelectionMode);
      SetCaretXY(s);
      break;
    }
    case crDelete:
    case crSilentDelete:
    case crDeleteAfterCursor:
    case crSilentDeleteAfterCursor:
      UndoDeletion(item);
      break;
    case crLineBreak:
      UndoLineBreak(item);
      break;
    case crIndent:
      UndoIndent(item, false);
      break;
    case crUnindent:
      FRedoList.AddChange(item.Reason, s, e, item.SavedText, item.SelectionMode);
      FDocument.InsertLeading(s.y, item.SavedText);
      SetCaretAndSelection(s, s, e);
      break;
    case crTrimTrailingSpaces:
      ReplayTrim(item, false);
      break;
    case crReplaceLines:
      SwapReplacedLines(item, false);
      break;
    case crNothing:
      break;
  }
}

void TCustomQuillEdit::RedoItem() {
  std::unique_ptr<TQuillEditUndoItem> owned = FRedoList.PopItem();
  if (!owned) return;
  const TQuillEditUndoItem& item = *owned;
  TReplayScope scope(*this, item.SelectionMode);
  FStateFlags.Include(sfInsideRedo);
  TScopeExit leaveRedo([this] { FStateFlags.Exclude(sfInsideRedo); });
  FOptions.Include(eoScrollPastEol);
  const TBufferCoord s = item.StartPos, e = item.EndPos;
  switch (item.Reason) {
    case crInsert:
    case crPaste:
    case crDragDropInsert: {
      SetCaretAndSelection(s, s, e);
      std::string replaced = SelTextOf(false);
      SetSelTextPrimitive(item.SelectionMode, item.SavedText);
      TBufferCoord end = CaretXY();
      FUndoList.AddChange(item.Reason, s, end, replaced, item.SelectionMode);
      if (item.Reason == crDragDropInsert) SetCaretAndSelection(s, s, end);
      break;
    }
    case crDelete:
    case crSilentDelete:
    case crDeleteAfterCursor:
    case crSilentDeleteAfterCursor:
      SetCaretAndSelection(s, s, e);
      FUndoList.AddChange(item.Reason, s, e, SelTextOf(false), item.SelectionMode);
      SetSelTextPrimitive(item.SelectionMode, "");
      break;
    case crLineBreak:
      // The break alone: the indent it wrote has its own record.
      SetCaretAndSelection(s, s, s);
      SplitLine(s);
      SetCaretAndSelection({1, s.y + 1}, {1, s.y + 1}, {1, s.y + 1});
      break;
    case crIndent:
      UndoIndent(item, true);
      break;
    case crUnindent:
      RedoUnindent(item);
      break;
    case crTrimTrailingSpaces:
      ReplayTrim(item, true);
      break;
    case crReplaceLines:
      SwapReplacedLines(item, true);
      break;
    case crNothing:
      break;
  }
}

void TCustomQuillEdit::UndoDeletion(const TQuillEditUndoItem& Item) {
  const TBufferCoord s = Item.StartPos, e = Item.EndPos;
  TBufferCoord p = minPoint(s, e);
  if (Item.SelectionMode == smColumn) {
    p.y = std::min(s.y, e.y);
    int left = std::min(ByteToDisplayCol(FLines->GetRef(s.y - 1), s.x, CellTab),
                        ByteToDisplayCol(FLines->GetRef(e.y - 1), e.x, CellTab));
    p.x = DisplayToByteCol(FLines->GetRef(p.y - 1), left, CellTab);
    FCaret.SetInsertCell(left);
  }
  std::string text = Item.SavedText;
  if (p.y > FLines->Count() && FLines->Count() > 0) {
    // The deleted text was the last line (with the break before it): it comes back after the
    // former last line, without an extra empty line.
    int last = FLines->Count();
    p = {static_cast<int>(FLines->GetRef(last - 1).size()) + 1, last};
    text = "\r\n" + WithoutFinalBreak(text);
  }
  // Deleted lines come back as the text they were, in front of the line now in their place
  // (or into the emptied last line).
  TQuillSelectionMode mode = Item.SelectionMode;
  if (mode == smLine) {
    p.x = 1;
    mode = smNormal;
  }
  SetCaretAndSelection(p, p, p);
  SetSelTextPrimitive(mode, text);
  switch (Item.Reason) {
    case crSilentDelete:
      SetCaretXY(e);
      break;
    case crDelete:
      SetCaretAndSelection(e, s, e);
      break;
    case crDeleteAfterCursor:
      SetCaretAndSelection(s, s, e);
      break;
    default:
      SetCaretXY(s);
      break;
  }
  FRedoList.AddChange(Item.Reason, s, e, "", Item.SelectionMode);
  EnsureCursorPosVisible();
}

void TCustomQuillEdit::UndoLineBreak(const TQuillEditUndoItem& Item) {
  const TBufferCoord s = Item.StartPos;
  FRedoList.AddChange(Item.Reason, s, Item.EndPos, "", Item.SelectionMode);
  // The line joins the next one as they are: the spaces the break trimmed from the line and
  // the indent it wrote come back or go through their own records.
  if (s.y < FLines->Count()) {
    const int len = static_cast<int>(FLines->GetView(s.y - 1).size());
    FDocument.TakeText({len + 1, s.y}, {1, s.y + 1}, false);
  }
  SetCaretXY(s);
}

std::string TCustomQuillEdit::IndentText(const TQuillEditUndoItem& Item) const {
  if (!Item.SavedText.empty()) return Item.SavedText;
  // A record made without its text indents by the tab width.
  const int last = Item.EndPos.x == 1 ? Item.EndPos.y - 1 : Item.EndPos.y;
  std::string text;
  for (int y = Item.StartPos.y; y <= last; ++y)
    text += (y > Item.StartPos.y ? "\r\n" : "") + std::string(static_cast<size_t>(FTabWidth), ' ');
  return text;
}

void TCustomQuillEdit::UndoIndent(const TQuillEditUndoItem& Item, bool Redo) {
  const TBufferCoord s = Item.StartPos, e = Item.EndPos;
  const std::string text = IndentText(Item);
  if (!Redo) {
    FDocument.RemoveLeading(s.y, text);
    FRedoList.AddChange(Item.Reason, s, e, text, Item.SelectionMode);
    SetCaretAndSelection(e, s, e);
    return;
  }
  FDocument.InsertLeading(s.y, text);
  FUndoList.AddChange(Item.Reason, s, e, text, Item.SelectionMode);
  const std::vector<std::string> parts = SplitLines(text);
  const int x = e.x == 1 ? 1 : e.x + static_cast<int>(parts.back().size());
  SetCaretAndSelection({1, e.y + 1}, {s.x + static_cast<int>(parts.front().size()), s.y}, {x, e.y});
}

void TCustomQuillEdit::RedoUnindent(const TQuillEditUndoItem& Item) {
  const TBufferCoord s = Item.StartPos, e = Item.EndPos;
  FUndoList.AddChange(Item.Reason, s, e, Item.SavedText, smColumn);
  FDocument.RemoveLeading(s.y, Item.SavedText);
  // Each end of the block moves with its own line's text.
  const std::vector<std::string> parts = SplitLines(Item.SavedText);
  const bool endLineIncluded = static_cast<int>(parts.size()) > e.y - s.y;
  const int n = endLineIncluded ? static_cast<int>(parts.back().size()) : 0;
  TBufferCoord start{std::max(1, s.x - static_cast<int>(parts.front().size())), s.y};
  SetCaretAndSelection(start, start, {std::max(1, e.x - n), e.y});
}

void TCustomQuillEdit::SwapReplacedLines(const TQuillEditUndoItem& Item, bool Redo) {
  std::string back = FDocument.SwapLines(Item.SavedText);
  TQuillEditUndoList& other = Redo ? FUndoList : FRedoList;
  other.AddChange(crReplaceLines, Item.StartPos, Item.EndPos, std::move(back), smNormal);
  const TBufferCoord caret = Redo ? Item.EndPos : Item.StartPos;
  SetCaretAndSelection(caret, caret, caret);
}

void TCustomQuillEdit::ReplayTrim(const TQuillEditUndoItem& Item, bool Redo) {
  // The caret and the selection stay where the edit's own records put them.
  FDocument.ReplayTrims(Item, Redo);
  (Redo ? FUndoList : FRedoList).PushItem(std::make_unique<TQuillEditUndoItem>(Item));
}

}  // namespace ql
