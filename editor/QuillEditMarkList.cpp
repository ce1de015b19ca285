/** @file QuillEditMarkList.cpp  Marks, the mark list, the ten bookmarks, and how marks follow
 * inserted and deleted lines. */
#include "QuillEditMarkList.h"

#include <algorithm>
#include <memory>

namespace ql {

// ---- TQuillEditMark --------------------------------------------------------------------------

TQuillEditMark::TQuillEditMark(TQuillEditMarkOwner* Owner) : FOwner(Owner) {}

// Searches the owner's list on every call, and once the mark is found missing it drops the owner
// for good, so later calls return null even if the mark is added back.
TQuillEditMarkOwner* TQuillEditMark::Owner() {
  if (FOwner && FOwner->OwnMarks().IndexOf(this) < 0) FOwner = nullptr;
  return FOwner;
}

TCustomQuillEdit* TQuillEditMark::GetEdit() { return Owner() ? FOwner->MarkEdit() : nullptr; }

void TQuillEditMark::LinesChanged(int First, int Last) {
  if (FVisible && Owner() && First > 0) FOwner->MarkLinesChanged(First, Last);
}

// Both the line left and the line reached are repainted; until the mark is in its owner's list, as
// while a bookmark is being built, Owner() is null and nothing repaints.
void TQuillEditMark::SetLine(int Value) {
  const int old = FLine;
  FLine = Value;
  if (FVisible && Owner()) {
    if (old > 0) FOwner->MarkLinesChanged(old, old);
    FOwner->MarkLinesChanged(FLine, FLine);
  }
}

void TQuillEditMark::SetImage(int Value) {
  FImage = Value;
  LinesChanged(FLine, FLine);
}

void TQuillEditMark::SetInternalImage(bool Value) {
  FInternalImage = Value;
  LinesChanged(FLine, FLine);
}

void TQuillEditMark::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (Owner() && FLine > 0) FOwner->MarkLinesChanged(FLine, FLine);
}

// ---- TQuillEditMarkList ----------------------------------------------------------------------

TQuillEditMarkList::~TQuillEditMarkList() {
  // Emptied first: a mark asking for its editor while the list dies finds none.
  std::vector<std::unique_ptr<TQuillEditMark>> items;
  items.swap(FItems);
}

int TQuillEditMarkList::IndexOf(const TQuillEditMark* Mark) const {
  auto it =
      std::find_if(FItems.begin(), FItems.end(),
                   [Mark](const std::unique_ptr<TQuillEditMark>& m) { return m.get() == Mark; });
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TQuillEditMarkList::Add(TQuillEditMark* Mark) {
  FItems.emplace_back(Mark);
  OnChange(this);
  return Count() - 1;
}

void TQuillEditMarkList::Insert(int Index, TQuillEditMark* Mark) {
  // Positions outside the list are clamped: with three marks, Index 7 appends at 3 and Index -2
  // inserts at the front.
  FItems.emplace(FItems.begin() + std::clamp(Index, 0, Count()), Mark);
  OnChange(this);
}

void TQuillEditMarkList::Put(int Index, TQuillEditMark* Mark) {
  // at() throws std::out_of_range for an index outside the list; putting the mark the slot already
  // holds fires no OnChange.
  std::unique_ptr<TQuillEditMark>& slot = FItems.at(static_cast<size_t>(Index));
  if (slot.get() == Mark) return;
  // The replaced mark lives in old until the method returns, so it is freed only after OnChange.
  std::unique_ptr<TQuillEditMark> old = std::move(slot);
  slot.reset(Mark);
  OnChange(this);
}

void TQuillEditMarkList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  // Out of the list before it is freed: its owner no longer finds it there.
  std::unique_ptr<TQuillEditMark> gone = std::move(FItems[static_cast<size_t>(Index)]);
  FItems.erase(FItems.begin() + Index);
  OnChange(this);
}

int TQuillEditMarkList::Remove(TQuillEditMark* Mark) {
  int i = IndexOf(Mark);
  if (i >= 0) Delete(i);
  return i;
}

void TQuillEditMarkList::ClearLine(int Line) {
  // The list owns its marks, so removing one frees it.
  for (int i = Count() - 1; i >= 0; --i) {
    // Walking from the end keeps the indices of unvisited marks valid while Delete shifts later
    // ones down.
    const TQuillEditMark* m = Get(i);
    if (!m->IsBookmark() && m->Line() == Line) Delete(i);
  }
}

void TQuillEditMarkList::GetMarksForLine(int Line, TQuillEditMarks& Marks) const {
  Marks.fill(nullptr);
  size_t n = 0;
  for (const auto& m : FItems)
    if (m->Line() == Line && n < Marks.size()) Marks[n++] = m.get();
}

void TQuillEditMarkList::Place(TQuillEditMark* Mark) {
  std::unique_ptr<TQuillEditMark> given(Mark);
  TQuillEditMark* offered = Mark;
  // The handler may swap in another mark or set null; given still owns the original, so it is
  // freed unless the handler kept it, and nothing is added on null.
  if (FOwner) FOwner->MarkPlacing(offered);
  if (offered == given.get()) given.release();  // the list takes it; a replaced one goes
  if (offered) FItems.emplace_back(offered);
  OnChange(this);
}

void TQuillEditMarkList::LinesDeleted(int First, int Count) {
  if (Count <= 0) return;
  for (const auto& m : FItems) {
    // Example with First 5, Count 3: marks on 8 and 9 go to 5 and 6, marks on 6 and 7 go to 5, and
    // marks on 5 or before stay.
    if (m->Line() >= First + Count)
      m->SetLine(m->Line() - Count);
    else if (m->Line() > First)
      m->SetLine(First);
  }
}

void TQuillEditMarkList::LinesInserted(int First, int Count) {
  if (Count <= 0) return;
  // A mark on First itself moves: with First 5, Count 2 a mark on 5 goes to 7.
  for (const auto& m : FItems)
    if (m->Line() >= First) m->SetLine(m->Line() + Count);
}

// ---- Bookmarks -----------------------------------------------------------------------------

TQuillEditMark* TQuillEditBookmarks::Get(int Number) const {
  return Number < 0 || Number > 9 ? nullptr : FSlots[static_cast<size_t>(Number)];
}

void TQuillEditBookmarks::Set(int Number, int X, int Y, int LastLine, bool InternalImage) {
  if (Number < 0 || Number > 9 || Y < 1 || Y > std::max(1, LastLine)) return;
  auto mark = std::make_unique<TQuillEditMark>(FMarks.Owner());
  mark->SetLine(Y);
  mark->SetColumn(X);
  mark->SetImage(Number);
  mark->SetBookmarkNumber(Number);
  mark->SetVisible(true);
  mark->SetInternalImage(InternalImage);
  TQuillEditMark* offered = mark.get();
  if (FMarks.Owner()) FMarks.Owner()->MarkPlacing(offered);
  // A handler that drops the mark leaves every slot unchanged, and the unique_ptr frees the mark
  // made here.
  if (!offered) return;
  if (offered == mark.get()) mark.release();  // the list takes it; a replaced one goes
  // After Set, line Y holds only the new bookmark; Clear on an empty slot does nothing.
  for (int i = 0; i < 10; ++i)
    if (FSlots[static_cast<size_t>(i)] && FSlots[static_cast<size_t>(i)]->Line() == Y) Clear(i);
  Clear(Number);
  FSlots[static_cast<size_t>(Number)] = offered;
  FMarks.Add(offered);
}

void TQuillEditBookmarks::Clear(int Number) {
  TQuillEditMark* mark = Get(Number);
  if (!mark) return;
  // The handler gets a copy of the pointer, so what it writes back does not change which mark is
  // removed.
  TQuillEditMark* told = mark;
  if (FMarks.Owner()) FMarks.Owner()->MarkClearing(told);
  FSlots[static_cast<size_t>(Number)] = nullptr;
  FMarks.Remove(mark);  // frees it
}

bool TQuillEditBookmarks::Find(int Number, int& X, int& Y) const {
  // Searches the list, not the slots, and reports the first bookmark with that number in list
  // order; X and Y stay untouched when none is found.
  for (int i = 0; i < FMarks.Count(); ++i) {
    TQuillEditMark* m = FMarks.Get(i);
    if (m->IsBookmark() && m->BookmarkNumber() == Number) {
      X = m->Column();
      Y = m->Line();
      return true;
    }
  }
  return false;
}

}  // namespace ql
