/** @file SynEditMarks.cpp  Marks, the mark list, the ten bookmarks, plug-ins, and how marks
 * follow inserted and deleted lines. */
#include <algorithm>

#include "SynEdit.h"

namespace ql {

// ---- TSynEditMark --------------------------------------------------------------------------

TSynEditMark::TSynEditMark(TCustomSynEdit* Owner) : FEdit(Owner) {}

void TSynEditMark::InvalidateOwnLine() {
  if (FVisible && GetEdit() && FLine > 0) FEdit->InvalidateGutterLines(FLine, FLine);
}

void TSynEditMark::SetLine(int Value) {
  // The old row and the new row are both invalidated, so the icon is cleared where it was and
  // drawn where it goes. A mark not yet in the editor's list, such as a new bookmark before it is
  // added, only stores the line.
  if (FVisible && GetEdit()) {
    if (FLine > 0) FEdit->InvalidateGutterLines(FLine, FLine);
    FLine = Value;
    FEdit->InvalidateGutterLines(FLine, FLine);
  } else {
    FLine = Value;
  }
}

void TSynEditMark::SetImage(int Value) {
  FImage = Value;
  InvalidateOwnLine();
}

void TSynEditMark::SetInternalImage(bool Value) {
  FInternalImage = Value;
  InvalidateOwnLine();
}

void TSynEditMark::SetVisible(bool Value) {
  // Setting the value it already has does nothing. Hiding and showing both repaint the row,
  // because the icon appears or disappears either way.
  if (FVisible == Value) return;
  FVisible = Value;
  if (GetEdit() && FLine > 0) FEdit->InvalidateGutterLines(FLine, FLine);
}

TCustomSynEdit* TSynEditMark::GetEdit() {
  // Once its editor no longer lists the mark, the mark drops the editor for good. After that, its
  // setters only store values and never repaint that editor.
  if (FEdit && FEdit->Marks().IndexOf(this) < 0) FEdit = nullptr;
  return FEdit;
}

// ---- TSynEditMarkList ----------------------------------------------------------------------

TSynEditMarkList::~TSynEditMarkList() {
  std::vector<TSynEditMark*> items;
  // Swapping first leaves FItems empty while the marks are freed, so a lookup in this list during
  // a mark's deletion finds nothing.
  items.swap(FItems);
  for (TSynEditMark* m : items) delete m;
}

int TSynEditMarkList::IndexOf(const TSynEditMark* Mark) const {
  auto it = std::find(FItems.begin(), FItems.end(), Mark);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TSynEditMarkList::Add(TSynEditMark* Mark) {
  FItems.push_back(Mark);
  OnChange(this);
  return Count() - 1;
}

void TSynEditMarkList::Insert(int Index, TSynEditMark* Mark) {
  // An out-of-range index is clamped: with 4 marks, Index -3 inserts at the front and Index 99
  // appends.
  FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), Mark);
  OnChange(this);
}

void TSynEditMarkList::Put(int Index, TSynEditMark* Mark) {
  // at() throws std::out_of_range for a bad index. The mark that is replaced is not freed here.
  FItems.at(static_cast<size_t>(Index)) = Mark;
  OnChange(this);
}

void TSynEditMarkList::Delete(int Index) {
  // An out-of-range index is ignored. The removed mark is not freed; freeing it is left to the
  // caller, as ClearLine and ClearBookMark do.
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
  OnChange(this);
}

int TSynEditMarkList::Remove(TSynEditMark* Mark) {
  // Returns the index the mark had, or -1 when it was not listed.
  int i = IndexOf(Mark);
  if (i >= 0) Delete(i);
  return i;
}

void TSynEditMarkList::ClearLine(int Line) {
  // The list owns its marks, so removing one frees it.
  for (int i = Count() - 1; i >= 0; --i) {
    TSynEditMark* m = FItems[static_cast<size_t>(i)];
    if (!m->IsBookmark() && m->Line() == Line) {
      Delete(i);
      delete m;
    }
  }
}

void TSynEditMarkList::GetMarksForLine(int Line, TSynEditMarks& Marks) const {
  // Slots that get no mark stay null. Marks beyond the array's size are left out.
  Marks.fill(nullptr);
  size_t n = 0;
  for (TSynEditMark* m : FItems)
    if (m->Line() == Line && n < Marks.size()) Marks[n++] = m;
}

void TSynEditMarkList::Place(TSynEditMark* Mark) {
  // The handler gets the pointer by reference and may replace it or set it to null. With null,
  // nothing is added, but OnChange still fires.
  if (FEdit) FEdit->DoOnPlaceMark(Mark);
  if (Mark) FItems.push_back(Mark);
  OnChange(this);
}

// ---- Plug-ins ------------------------------------------------------------------------------

TSynEditPlugin::TSynEditPlugin(TCustomSynEdit* Owner) : FOwner(Owner) {
  // Together with the destructor, this keeps the owner's FPlugins equal to the set of live
  // plug-ins.
  if (FOwner) FOwner->FPlugins.push_back(this);
}

TSynEditPlugin::~TSynEditPlugin() {
  if (!FOwner) return;
  auto& list = FOwner->FPlugins;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// ---- The editor's bookmarks ----------------------------------------------------------------

void TCustomSynEdit::DoOnPlaceMark(TSynEditMark*& Mark) { OnPlaceBookmark(this, Mark); }

void TCustomSynEdit::DoOnClearBookmark(TSynEditMark*& Mark) { OnClearBookmark(this, Mark); }

void TCustomSynEdit::SetBookMark(int BookMark, int X, int Y) {
  // Only bookmarks 0 to 9 exist. Y may be 1 even in an empty document, because the upper bound is
  // at least 1.
  if (BookMark < 0 || BookMark > 9 || Y < 1 || Y > std::max(1, FLines->Count())) return;
  auto* mark = new TSynEditMark(this);
  mark->SetLine(Y);
  mark->SetColumn(X);
  mark->SetImage(BookMark);
  mark->SetBookmarkNumber(BookMark);
  mark->SetVisible(true);
  mark->SetInternalImage(FBookMarkOpt.BookmarkImages() == nullptr);
  TSynEditMark* offered = mark;
  // The handler may veto by nulling the pointer, or it may substitute its own mark. The editor
  // then owns the substitute, and the mark it built is freed.
  DoOnPlaceMark(offered);
  if (!offered) {
    delete mark;
    return;
  }
  if (offered != mark) delete mark;
  // Any bookmark already on line Y is cleared first, so a line carries at most one bookmark.
  for (int i = 0; i < 10; ++i)
    if (FBookMarks[static_cast<size_t>(i)] && FBookMarks[static_cast<size_t>(i)]->Line() == Y)
      ClearBookMark(i);
  ClearBookMark(BookMark);
  FBookMarks[static_cast<size_t>(BookMark)] = offered;
  FMarkList.Add(offered);
}

void TCustomSynEdit::ClearBookMark(int BookMark) {
  if (BookMark < 0 || BookMark > 9) return;
  TSynEditMark*& slot = FBookMarks[static_cast<size_t>(BookMark)];
  if (!slot) return;
  TSynEditMark* mark = slot;
  // The handler receives a copy, so it cannot change which mark is unlisted and freed.
  DoOnClearBookmark(mark);
  FMarkList.Remove(slot);
  delete slot;
  slot = nullptr;
}

void TCustomSynEdit::GotoBookMark(int BookMark) {
  if (BookMark < 0 || BookMark > 9) return;
  TSynEditMark* mark = FBookMarks[static_cast<size_t>(BookMark)];
  // A bookmark left below the last line, for example after text was removed, is not jumped to.
  if (!mark || mark->Line() > FLines->Count()) return;
  IncPaintLock();
  SetCaretXY({mark->Column(), mark->Line()});
  SetBlockBegin(CaretXY());
  EnsureCursorPosVisible();
  DecPaintLock();
}

bool TCustomSynEdit::GetBookMark(int BookMark, int& X, int& Y) const {
  // Searches the mark list rather than FBookMarks. X and Y are left untouched when no mark
  // matches.
  for (int i = 0; i < FMarkList.Count(); ++i) {
    TSynEditMark* m = FMarkList.Get(i);
    if (m->IsBookmark() && m->BookmarkNumber() == BookMark) {
      X = m->Column();
      Y = m->Line();
      return true;
    }
  }
  return false;
}

bool TCustomSynEdit::IsBookmark(int BookMark) const {
  int x, y;
  return GetBookMark(BookMark, x, y);
}

// ---- Marks follow the text -----------------------------------------------------------------

void TCustomSynEdit::DoLinesDeleted(int FirstLine, int Count) {
  if (Count > 0) {
    for (int i = 0; i < FMarkList.Count(); ++i) {
      TSynEditMark* m = FMarkList.Get(i);
      if (m->Line() >= FirstLine + Count)
        m->SetLine(m->Line() - Count);
      else if (m->Line() > FirstLine)
        m->SetLine(FirstLine);
    }
  }
  // Plug-ins are called over a copy of the list. A plug-in destroyed during its callback removes
  // itself from FPlugins without disturbing the loop.
  for (TSynEditPlugin* p : std::vector<TSynEditPlugin*>(FPlugins))
    p->LinesDeleted(FirstLine, Count);
}

void TCustomSynEdit::DoLinesInserted(int FirstLine, int Count) {
  if (Count > 0) {
    for (int i = 0; i < FMarkList.Count(); ++i) {
      TSynEditMark* m = FMarkList.Get(i);
      if (m->Line() >= FirstLine) m->SetLine(m->Line() + Count);
    }
  }
  for (TSynEditPlugin* p : std::vector<TSynEditPlugin*>(FPlugins))
    p->LinesInserted(FirstLine, Count);
}

}  // namespace ql
