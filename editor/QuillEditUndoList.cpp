/** @file QuillEditUndoList.cpp  The bounded undo stack with its group numbering. */
#include "QuillEditUndoList.h"

namespace ql {

void TQuillEditUndoList::AdvanceGroup() {
  // Wraps from the largest positive value to the largest negative one, and skips 0.
  FNextGroup = static_cast<int32_t>(static_cast<uint32_t>(FNextGroup) + 1u);
  if (FNextGroup == 0) FNextGroup = 1;
}

void TQuillEditUndoList::AddChange(TQuillChangeReason Reason, TBufferCoord Start, TBufferCoord End,
                                   std::string Text, TQuillSelectionMode Mode) {
  if (FLockDepth > 0) return;
  auto item = std::make_unique<TQuillEditUndoItem>();
  item->Reason = Reason;
  item->SelectionMode = Mode;
  item->StartPos = Start;
  item->EndPos = End;
  item->SavedText = std::move(Text);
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
  if (FDroppedGroup != 0 && Item->GroupNumber == FDroppedGroup) {
    // The rest of a step whose first records are gone would undo only half of it.
    FTruncated = true;
    if (FSaveGroup == 0) FSavePointReachable = false;
  } else {
    FItems.push_back(std::move(Item));
    EnsureMaxEntries();
  }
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

void TQuillEditUndoList::SetGroupStates(int32_t Group, const TQuillEditCaretState* Before,
                                        const TQuillEditCaretState* After) {
  auto it = FItems.rbegin();
  while (it != FItems.rend() && (*it)->GroupNumber != Group) ++it;
  for (; it != FItems.rend() && (*it)->GroupNumber == Group; ++it) {
    if (Before) (*it)->Before = *Before;
    if (After) (*it)->After = *After;
  }
}

void TQuillEditUndoList::EnsureMaxEntries() {
  while (static_cast<int>(FItems.size()) > FMaxUndoActions) DropOldestGroup();
}

// Dropping the oldest step makes "nothing to undo" mean the state after it: a save point on
// that step moves to 0, and a save point at 0 can no longer be reached.
void TQuillEditUndoList::DropOldestGroup() {
  int32_t group = FItems.front()->GroupNumber;
  while (!FItems.empty() && FItems.front()->GroupNumber == group) FItems.pop_front();
  FTruncated = true;
  FDroppedGroup = group;
  if (FSaveGroup == group)
    FSaveGroup = 0;
  else if (FSaveGroup == 0)
    FSavePointReachable = false;
}

void TQuillEditUndoList::MarkSavePoint() {
  FSaveGroup = TopGroup();
  FSavePointReachable = true;
}

void TQuillEditUndoList::SetMaxUndoActions(int Value) {
  if (Value < 0) Value = 0;
  if (Value == FMaxUndoActions) return;
  FMaxUndoActions = Value;
  EnsureMaxEntries();
}

void TQuillEditUndoList::Clear() {
  bool saved = AtSavePoint();
  FItems.clear();
  FTruncated = false;
  FDroppedGroup = 0;
  FSaveGroup = 0;
  FSavePointReachable = saved;
}

void TQuillEditUndoList::Lock() { ++FLockDepth; }

void TQuillEditUndoList::Unlock() {
  if (FLockDepth > 0) --FLockDepth;
}

}  // namespace ql
