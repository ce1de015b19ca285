/** @file QuillEditUndoList.h  The undo and redo records and the bounded stack that holds them.
 *
 * A record is plain data: what kind of change, where, the text needed to reverse it and the
 * selection mode in which that text goes back. Records sharing a group number form one undo
 * step. Group numbers run on with 32-bit wrap-around and are never 0. How a record is
 * replayed belongs to the editor control (QuillEditUndo.cpp).
 *
 * The save point: undo and redo move a step between the two lists under its own number, so
 * the group on top of the undo list names the state of the text (0 for "nothing to undo").
 * The undo list remembers that number at a save; the text is the saved one exactly when the
 * same number is on top again.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "QuillEditTypes.h"
#include "platform/base/Events.h"
#include "platform/base/Guards.h"

namespace ql {

/// Where the caret and the selection were: undo puts back the state from before a step, redo
/// the state after it.
struct TQuillEditCaretState {
  TBufferCoord Caret{0, 0};
  TBufferCoord Anchor{0, 0};  ///< the block end as set first
  TBufferCoord Head{0, 0};    ///< the moving block end
  TQuillSelectionMode Mode = smNormal;
  /// The view's first line and column then (0: not known), so that undo brings the view back too.
  int TopLine = 0, LeftChar = 0;
  bool Known() const { return Caret.y > 0; }
};

struct TQuillEditUndoItem {
  TQuillChangeReason Reason = crNothing;
  TQuillSelectionMode SelectionMode = smNormal;
  TBufferCoord StartPos;
  TBufferCoord EndPos;
  std::string SavedText;  ///< lines separated by CR LF
  int32_t GroupNumber = 0;
  /// The caret and selection before and after the step (the group) the record belongs to;
  /// every record of a group carries the same.
  TQuillEditCaretState Before, After;
};

class TQuillEditUndoList : public TObject {
 public:
  TQuillEditUndoList() = default;

  /// Records a change unless the list is locked; the group is the open block's number, or a
  /// fresh one.
  void AddChange(TQuillChangeReason Reason, TBufferCoord Start, TBufferCoord End, std::string Text,
                 TQuillSelectionMode Mode);
  void BeginBlock();
  void EndBlock();
  /// Appends (a null record is ignored), drops the oldest groups beyond the capacity and fires
  /// OnAdded. Only whole groups go: a group larger than the capacity goes entirely, and so do
  /// further records of a group already dropped.
  void PushItem(std::unique_ptr<TQuillEditUndoItem> Item);
  std::unique_ptr<TQuillEditUndoItem> PopItem();
  const TQuillEditUndoItem* PeekItem() const;
  TQuillEditUndoItem* PeekItem() { return FItems.empty() ? nullptr : FItems.back().get(); }
  /// Gives the caret states to the records of the newest group numbered Group (a null state
  /// leaves that one as it is).
  void SetGroupStates(int32_t Group, const TQuillEditCaretState* Before,
                      const TQuillEditCaretState* After);
  /// Frees all records; the save point stays where the text is when it was at the save point.
  void Clear();
  void Lock();
  void Unlock();

  bool CanUndo() const { return !FItems.empty(); }
  int ItemCount() const { return static_cast<int>(FItems.size()); }
  /// Records from the oldest (0) to the top; for tests and diagnostics.
  const TQuillEditUndoItem& Item(int Index) const { return *FItems[static_cast<size_t>(Index)]; }
  int MaxUndoActions() const { return FMaxUndoActions; }
  void SetMaxUndoActions(int Value);
  bool Truncated() const { return FTruncated; }
  int32_t BlockGroup() const { return FBlockGroup; }
  void SetBlockGroup(int32_t Value) { FBlockGroup = Value; }
  int BlockDepth() const { return FBlockDepth; }
  bool Locked() const { return FLockDepth > 0; }
  int32_t NextGroup() const { return FNextGroup; }
  void SetNextGroup(int32_t Value) { FNextGroup = Value == 0 ? 1 : Value; }

  /// The current state becomes the saved one.
  void MarkSavePoint();
  /// No state reachable by undo or redo is the saved one any more.
  void ForgetSavePoint() { FSavePointReachable = false; }
  /// True when the text is in the state of the last save point.
  bool AtSavePoint() const { return FSavePointReachable && TopGroup() == FSaveGroup; }

  TNotifyEvent OnAdded;

 private:
  void EnsureMaxEntries();
  void DropOldestGroup();
  void AdvanceGroup();
  int32_t TopGroup() const { return FItems.empty() ? 0 : FItems.back()->GroupNumber; }

  int32_t FBlockGroup = 0;
  int FBlockDepth = 0;
  bool FTruncated = false;
  std::deque<std::unique_ptr<TQuillEditUndoItem>> FItems;
  int FLockDepth = 0;
  int FMaxUndoActions = 1024;
  int32_t FNextGroup = 1;
  /// The last group the capacity dropped: its late records are dropped too.
  int32_t FDroppedGroup = 0;
  int32_t FSaveGroup = 0;
  bool FSavePointReachable = true;
};

using TQuillEditUndoBlockGuard = TBracketGuard<TQuillEditUndoList, &TQuillEditUndoList::BeginBlock,
                                               &TQuillEditUndoList::EndBlock>;

}  // namespace ql
