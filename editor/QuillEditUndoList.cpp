/** @file QuillEditUndoList.cpp  The bounded undo stack with its group numbering. */
#include "QuillEditUndoList.h"

namespace ql {

void TQuillEditUndoList::AdvanceGroup() {
  // Wraps from the largest positive value to the largest negative one, and skips 0.
  FNextGroup = static_cast<int32_t>(static_cast<uint32_t>(FNextGroup) + 1u);
  if (FNextGroup == 0) FNextGroup = 1;
}

void TQuillEditUndoList::AddChange(TQuillChangeReason Reason, TBufferCoord Start, TBufferCoord End,
                                   const std::string& Text, TQuillSelectionMode Mode) {
  if (FLockDepth > 0) return;
  auto item = std::make_unique<TQuillEditUndoItem>();
  item->Reason = Reason;
  item->SelectionMode = Mode;
  item->StartPos = Start;
  item->EndPos = End;
  item->SavedText = Text;
  if (FBlockGroup != 0) {
    item->GroupNumber = FBlockGroup;
  } else {
    item->GroupNumber = FNextGroup;
    if (FBlockDepth == 0) AdvanceGroup();
  }
  PushItem(std::move(item));
}

void TQuillEditUndoList::BeginBlock() {
  ++FBlockDepth;
  FBlockGroup = FNextGroup;
}

void TQuillEditUndoList::EndBlock() {
  if (FBlockDepth <= 0) return;
  if (--FBlockDepth == 0) {
    FBlockGroup = 0;
    AdvanceGroup();
  }
}

void TQuillEditUndoList::PushItem(std::unique_ptr<TQuillEditUndoItem> Item) {
  if (!Item) return;
  FItems.push_back(std::move(Item));
  EnsureMaxEntries();
  OnAdded(this);
}

std::unique_ptr<TQuillEditUndoItem> TQuillEditUndoList::PopItem() {
  if (FItems.empty()) return nullptr;
  auto item = std::move(FItems.back());
  FItems.pop_back();
  return item;
}

const TQuillEditUndoItem* TQuillEditUndoList::PeekItem() const {
  return FItems.empty() ? nullptr : FItems.back().get();
}

void TQuillEditUndoList::EnsureMaxEntries() {
  while (static_cast<int>(FItems.size()) > FMaxUndoActions) {
    FTruncated = true;
    FItems.pop_front();
  }
}

void TQuillEditUndoList::SetMaxUndoActions(int Value) {
  if (Value < 0) Value = 0;
  if (Value == FMaxUndoActions) return;
  FMaxUndoActions = Value;
  EnsureMaxEntries();
}

void TQuillEditUndoList::Clear() {
  FItems.clear();
  FTruncated = false;
}

void TQuillEditUndoList::Lock() { ++FLockDepth; }

void TQuillEditUndoList::Unlock() {
  if (FLockDepth > 0) --FLockDepth;
}

}  // namespace ql
