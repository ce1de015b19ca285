/** @file QuillEditMarks.cpp  The editor's marks and bookmarks (kept by its document,
 * QuillEditMarkList.h), their events, and the plug-ins told about inserted and deleted lines. */
#include <algorithm>

#include "QuillEdit.h"

namespace ql {

// ---- Plug-ins ------------------------------------------------------------------------------

TQuillEditPlugin::TQuillEditPlugin(TCustomQuillEdit* Owner) : FOwner(Owner) {
  // Each plug-in made with an owner adds itself to that owner's list, and its destructor takes out
  // every entry pointing to it.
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
  // The built-in glyphs are asked for exactly when no image list is set.
  FDocument.Bookmarks().Set(BookMark, X, Y, FLines->Count(),
                            FBookMarkOpt.BookmarkImages() == nullptr);
}

void TCustomQuillEdit::ClearBookMark(int BookMark) { FDocument.Bookmarks().Clear(BookMark); }

void TCustomQuillEdit::GotoBookMark(int BookMark) {
  TQuillEditMark* mark = FDocument.Bookmarks().Get(BookMark);
  // A bookmark whose line lies beyond the current line count is ignored.
  if (!mark || mark->Line() > FLines->Count()) return;
  // The paint lock holds repaints until the caret, block start and scroll position are all set.
  IncPaintLock();
  SetCaretXY({mark->Column(), mark->Line()});
  SetBlockBegin(CaretXY());
  EnsureCursorPosVisible();
  DecPaintLock();
}

bool TCustomQuillEdit::GetBookMark(int BookMark, int& X, int& Y) const {
  return FDocument.Bookmarks().Find(BookMark, X, Y);
}

bool TCustomQuillEdit::IsBookmark(int BookMark) const {
  int x, y;
  // The found coordinates are discarded; only whether the bookmark exists matters.
  return GetBookMark(BookMark, x, y);
}

// ---- Marks follow the text -----------------------------------------------------------------

void TCustomQuillEdit::DoLinesDeleted(int FirstLine, int Count) {
  FDocument.MarksLinesDeleted(FirstLine, Count);
}

void TCustomQuillEdit::DoLinesInserted(int FirstLine, int Count) {
  FDocument.MarksLinesInserted(FirstLine, Count);
}

void TCustomQuillEdit::DocMarksFollowedDeletion(int First, int Count) {
  // Iterates over a copy, so a plug-in added or destroyed by a handler does not disturb the loop's
  // iterator over FPlugins.
  for (TQuillEditPlugin* p : std::vector<TQuillEditPlugin*>(FPlugins))
    p->LinesDeleted(First, Count);
}

void TCustomQuillEdit::DocMarksFollowedInsertion(int First, int Count) {
  for (TQuillEditPlugin* p : std::vector<TQuillEditPlugin*>(FPlugins))
    p->LinesInserted(First, Count);
}

}  // namespace ql
