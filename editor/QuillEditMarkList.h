/** @file QuillEditMarkList.h  Marks attached to lines, and the list that owns them, without the
 * widget: the document keeps them and moves them with its lines; the editor that shows them
 * (the marks' owner) repaints their gutter lines and hears of bookmarks placed and cleared.
 */
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/base/Events.h"

namespace ql {

class TCustomQuillEdit;
class TQuillEditMark;
class TQuillEditMarkList;

/// What marks ask of the editor that shows them. Lines are 1-based.
class TQuillEditMarkOwner {
 public:
  virtual ~TQuillEditMarkOwner() = default;
  /// The editor control this owner is.
  virtual TCustomQuillEdit* MarkEdit() = 0;
  /// The list whose marks belong to this owner.
  virtual const TQuillEditMarkList& OwnMarks() const = 0;
  /// The gutter of lines First..Last shows marks that changed.
  virtual void MarkLinesChanged(int First, int Last) = 0;
  /// A bookmark is about to be placed / cleared: the handler may replace the mark or drop it
  /// (placing only).
  virtual void MarkPlacing(TQuillEditMark*& Mark) = 0;
  virtual void MarkClearing(TQuillEditMark*& Mark) = 0;
};

/// A mark attached to a line, drawn in the gutter; a bookmark when its number is 0..9.
class TQuillEditMark : public TObject {
 public:
  explicit TQuillEditMark(TQuillEditMarkOwner* Owner);
  int Line() const { return FLine; }
  void SetLine(int Value);
  int Column() const { return FColumn; }
  void SetColumn(int Value) { FColumn = Value; }
  int ImageIndex() const { return FImage; }
  void SetImage(int Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool InternalImage() const { return FInternalImage; }
  void SetInternalImage(bool Value);
  int BookmarkNumber() const { return FBookmarkNumber; }
  void SetBookmarkNumber(int Value) { FBookmarkNumber = Value; }
  bool IsBookmark() const { return FBookmarkNumber >= 0; }
  /// The owner editor while its mark list still holds this mark; otherwise none.
  TCustomQuillEdit* GetEdit();

 private:
  /// The owner while its list holds this mark; forgets it otherwise.
  TQuillEditMarkOwner* Owner();
  void LinesChanged(int First, int Last);
  int FLine = 0;
  int FColumn = 0;
  int FImage = 0;
  TQuillEditMarkOwner* FOwner;
  bool FVisible = false;
  bool FInternalImage = false;
  int FBookmarkNumber = -1;
};

/// The marks of one line, in list order; unused slots are null.
using TQuillEditMarks = std::array<TQuillEditMark*, 16>;

/// An ordered list of marks. It owns them: a mark handed to Add, Insert, Put or Place is the
/// list's from then on, and a mark leaves the list only to be freed (Put frees the one it
/// replaces, Delete and Remove the one they take out).
class TQuillEditMarkList : public TObject {
 public:
  explicit TQuillEditMarkList(TQuillEditMarkOwner* Owner = nullptr) : FOwner(Owner) {}
  ~TQuillEditMarkList() override;
  TQuillEditMarkList(const TQuillEditMarkList&) = delete;
  TQuillEditMarkList& operator=(const TQuillEditMarkList&) = delete;

  TQuillEditMarkOwner* Owner() const { return FOwner; }
  void SetOwner(TQuillEditMarkOwner* Value) { FOwner = Value; }
  int Count() const { return static_cast<int>(FItems.size()); }
  TQuillEditMark* Get(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
  TQuillEditMark* First() const { return FItems.empty() ? nullptr : FItems.front().get(); }
  TQuillEditMark* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
  int IndexOf(const TQuillEditMark* Mark) const;
  int Add(TQuillEditMark* Mark);
  void Insert(int Index, TQuillEditMark* Mark);
  void Put(int Index, TQuillEditMark* Mark);
  /// Takes the mark out of the list and frees it.
  void Delete(int Index);
  int Remove(TQuillEditMark* Mark);
  /// Removes and frees every mark of Line that is not a bookmark.
  void ClearLine(int Line);
  void GetMarksForLine(int Line, TQuillEditMarks& Marks) const;
  /// Offers the mark to the owner (OnPlaceBookmark, which may replace or drop it), then adds it.
  void Place(TQuillEditMark* Mark);
  /// Marks follow the text: lines after First..First+Count were removed (a mark on a removed
  /// line goes to First) / Count lines were inserted at First, moving the marks from there on.
  void LinesDeleted(int First, int Count);
  void LinesInserted(int First, int Count);

  TNotifyEvent OnChange;

 private:
  TQuillEditMarkOwner* FOwner;
  std::vector<std::unique_ptr<TQuillEditMark>> FItems;
};

/// The ten numbered bookmarks: slots referring to marks of a mark list.
class TQuillEditBookmarks {
 public:
  explicit TQuillEditBookmarks(TQuillEditMarkList& Marks) : FMarks(Marks) {}
  /// The mark in slot Number, none when the slot is empty or Number is not 0..9.
  TQuillEditMark* Get(int Number) const;
  /// Makes a visible bookmark Number at (X, Y) and offers it to the owner (which may replace
  /// it or drop it); then clears every bookmark on line Y and the old bookmark Number, and
  /// adds the mark to the list in slot Number. Nothing for a Number outside 0..9 or a line
  /// outside 1..LastLine.
  void Set(int Number, int X, int Y, int LastLine, bool InternalImage);
  /// Tells the owner (OnClearBookmark), removes the mark from the list, which frees it, and
  /// empties the slot.
  void Clear(int Number);
  /// Finds bookmark Number in the mark list.
  bool Find(int Number, int& X, int& Y) const;

 private:
  TQuillEditMarkList& FMarks;
  std::array<TQuillEditMark*, 10> FSlots{};
};

}  // namespace ql
