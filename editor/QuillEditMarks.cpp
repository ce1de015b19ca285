/** @file QuillEditMarks.cpp  Marks, the mark list, the ten bookmarks, plug-ins, and how marks
 * follow inserted and deleted lines. */
#include <algorithm>

#include "QuillEdit.h"

namespace ql {

// ---- TQuillEditMark --------------------------------------------------------------------------

TQuillEditMark::TQuillEditMark(TCustomQuillEdit* Owner) : FEdit(Owner) {}

void TQuillEditMark::InvalidateOwnLine() {
  if (FVisible && GetEdit() && FLine > 0) FEdit->InvalidateGutterLines(FLine, FLine);
}

void TQuillEditMark::SetLine(int Value) {
  if (FVisible && GetEdit()) {
    if (FLine > 0) FEdit->InvalidateGutterLines(FLine, FLine);
    FLine = Value;
    FEdit->InvalidateGutterLines(FLine, FLine);
  } else {
    FLine = Value;
  }
}

void TQuillEditMark::SetImage(int Value) {
  FImage = Value;
  InvalidateOwnLine();
}

void TQuillEditMark::SetInternalImage(bool Value) {
  FInternalImage = Value;
  InvalidateOwnLine();
}

void TQuillEditMark::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (GetEdit() && FLine > 0) FEdit->InvalidateGutterLines(FLine, FLine);
}

TCustomQuillEdit* TQuillEditMark::GetEdit() {
  if (FEdit && FEdit->Marks().IndexOf(this) < 0) FEdit = nullptr;
  return FEdit;
}

// ---- TQuillEditMarkList ----------------------------------------------------------------------

TQuillEditMarkList::~TQuillEditMarkList() {
  std::vector<TQuillEditMark*> items;
  items.swap(FItems);
  for (TQuillEditMark* m : items) delete m;
}

int TQuillEditMarkList::IndexOf(const TQuillEditMark* Mark) const {
  auto it = std::find(FItems.begin(), FItems.end(), Mark);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TQuillEditMarkList::Add(TQuillEditMark* Mark) {
  FItems.push_back(Mark);
  OnChange(this);
  return Count() - 1;
}

void TQuillEditMarkList::Insert(int Index, TQuillEditMark* Mark) {
  FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), Mark);
  OnChange(this);
}

void TQuillEditMarkList::Put(int Index, TQuillEditMark* Mark) {
  FItems.at(static_cast<size_t>(Index)) = Mark;
  OnChange(this);
}

void TQuillEditMarkList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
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
    TQuillEditMark* m = FItems[static_cast<size_t>(i)];
    if (!m->IsBookmark() && m->Line() == Line) {
      Delete(i);
      delete m;
    }
  }
}

void TQuillEditMarkList::GetMarksForLine(int Line, TQuillEditMarks& Marks) const {
  Marks.fill(nullptr);
  size_t n = 0;
  for (TQuillEditMark* m : FItems)
    if (m->Line() == Line && n < Marks.size()) Marks[n++] = m;
}

void TQuillEditMarkList::Place(TQuillEditMark* Mark) {
  if (FEdit) FEdit->DoOnPlaceMark(Mark);
  if (Mark) FItems.push_back(Mark);
  OnChange(this);
}

// ---- Plug-ins ------------------------------------------------------------------------------

TQuillEditPlugin::TQuillEditPlugin(TCustomQuillEdit* Owner) : FOwner(Owner) {
  if (FOwner) FOwner->FPlugins.push_back(this);
}

TQuillEditPlugin::~TQuillEditPlugin() {
  if (!FOwner) return;
  auto& list = FOwner->FPlugins;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// ---- The editor's bookmarks ----------------------------------------------------------------

void TCustomQuillEdit::DoOnPlaceMark(TQuillEditMark*& Mark) { OnPlaceBookmark(this, Mark); }

void TCustomQuillEdit::DoOnClearBookmark(TQuillEditMark*& Mark) { OnClearBookmark(this, Mark); }

void TCustomQuillEdit::SetBookMark(int BookMark, int X, int Y) {
  if (BookMark < 0 || BookMark > 9 || Y < 1 || Y > std::max(1, FLines->Count())) return;
  auto* mark = new TQuillEditMark(this);
  mark->SetLine(Y);
  mark->SetColumn(X);
  mark->SetImage(BookMark);
  mark->SetBookmarkNumber(BookMark);
  mark->SetVisible(true);
  mark->SetInternalImage(FBookMarkOpt.BookmarkImages() == nullptr);
  TQuillEditMark* offered = mark;
  DoOnPlaceMark(offered);
  if (!offered) {
    delete mark;
    return;
  }
  if (offered != mark) delete mark;
  for (int i = 0; i < 10; ++i)
    if (FBookMarks[static_cast<size_t>(i)] && FBookMarks[static_cast<size_t>(i)]->Line() == Y)
      ClearBookMark(i);
  ClearBookMark(BookMark);
  FBookMarks[static_cast<size_t>(BookMark)] = offered;
  FMarkList.Add(offered);
}

void TCustomQuillEdit::ClearBookMark(int BookMark) {
  if (BookMark < 0 || BookMark > 9) return;
  TQuillEditMark*& slot = FBookMarks[static_cast<size_t>(BookMark)];
  if (!slot) return;
  TQuillEditMark* mark = slot;
  DoOnClearBookmark(mark);
  FMarkList.Remove(slot);
  delete slot;
  slot = nullptr;
}

void TCustomQuillEdit::GotoBookMark(int BookMark) {
  if (BookMark < 0 || BookMark > 9) return;
  TQuillEditMark* mark = FBookMarks[static_cast<size_t>(BookMark)];
  if (!mark || mark->Line() > FLines->Count()) return;
  IncPaintLock();
  SetCaretXY({mark->Column(), mark->Line()});
  SetBlockBegin(CaretXY());
  EnsureCursorPosVisible();
  DecPaintLock();
}

bool TCustomQuillEdit::GetBookMark(int BookMark, int& X, int& Y) const {
  for (int i = 0; i < FMarkList.Count(); ++i) {
    TQuillEditMark* m = FMarkList.Get(i);
    if (m->IsBookmark() && m->BookmarkNumber() == BookMark) {
      X = m->Column();
      Y = m->Line();
      return true;
    }
  }
  return false;
}

bool TCustomQuillEdit::IsBookmark(int BookMark) const {
  int x, y;
  return GetBookMark(BookMark, x, y);
}

// ---- Marks follow the text -----------------------------------------------------------------

void TCustomQuillEdit::DoLinesDeleted(int FirstLine, int Count) {
  if (Count > 0) {
    for (int i = 0; i < FMarkList.Count(); ++i) {
      TQuillEditMark* m = FMarkList.Get(i);
      if (m->Line() >= FirstLine + Count)
        m->SetLine(m->Line() - Count);
      else if (m->Line() > FirstLine)
        m->SetLine(FirstLine);
    }
  }
  for (TQuillEditPlugin* p : std::vector<TQuillEditPlugin*>(FPlugins))
    p->LinesDeleted(FirstLine, Count);
}

void TCustomQuillEdit::DoLinesInserted(int FirstLine, int Count) {
  if (Count > 0) {
    for (int i = 0; i < FMarkList.Count(); ++i) {
      TQuillEditMark* m = FMarkList.Get(i);
      if (m->Line() >= FirstLine) m->SetLine(m->Line() + Count);
    }
  }
  for (TQuillEditPlugin* p : std::vector<TQuillEditPlugin*>(FPlugins))
    p->LinesInserted(FirstLine, Count);
}

}  // namespace ql
