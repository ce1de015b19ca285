/** @file QuillEditTextBuffer.h  The text buffer: the document's lines with their highlighter
 * ranges, tab-expansion caches and change events, and its loading and saving.
 *
 * Every mutating operation runs inside an update bracket: OnChanging fires when the outermost
 * bracket opens and OnChange when it closes. The index events (OnAdded, OnInserted, OnDeleted,
 * OnPutted, OnCleared) fire inside the bracket once the records have changed, except that
 * DeleteLines fires OnDeleted after its bracket. Lines are indexed from 0.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QuillEditFiler.h"
#include "QuillEditMiscProcs.h"
#include "platform/base/Classes.h"
#include "platform/base/Events.h"

namespace ql {

class EQuillEditStringList : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EQuillEditStringList"; }
};

/// The highlighter's opaque range state at the start of a line.
using TQuillEditRange = intptr_t;
/// The range of a line not yet scanned; no highlighter range equals it.
constexpr TQuillEditRange NullRange = -1;

enum TQuillEditStringFlag : uint8_t {
  sfHasTabs = 1,                ///< the line holds a tab
  sfHasNoTabs = 2,              ///< the line holds no tab: its expanded form is the line itself
  sfExpandedLengthUnknown = 4,  ///< ExpandedLength must be recomputed
};
using TQuillEditStringFlags = uint8_t;

struct TQuillEditStringRec {
  std::string Content;
  TObject* Data = nullptr;
  TQuillEditRange Range = NullRange;
  int32_t ExpandedLength = -1;
  TQuillEditStringFlags Flags = sfExpandedLengthUnknown;
};
using PQuillEditStringRec = TQuillEditStringRec*;
using TQuillEditStringRecList = std::vector<TQuillEditStringRec>;

using TStringListIndexEvent = TEvent<int>;

class TQuillEditStringList : public TStrings {
 public:
  TQuillEditStringList();
  ~TQuillEditStringList() override;

  // Line access. Get and the readers never raise: out of range they give "" / none / 0.
  std::string Get(int Index) const override;
  /// The line's text without a copy; a shared empty string when out of range.
  const std::string& GetRef(int Index) const;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* O) override;
  TQuillEditRange GetRange(int Index) const;
  void PutRange(int Index, TQuillEditRange Range);
  int GetCount() const override { return static_cast<int>(FList.size()); }
  int GetCapacity() const { return FCapacity; }
  void SetCapacity(int NewCapacity);

  int Add(const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void InsertLines(int Index, int NumLines);
  void InsertStrings(int Index, const TStrings& Strings);
  void AddStrings(const TStrings& Strings) override;
  void Delete(int Index) override;
  void DeleteLines(int Index, int NumLines);
  void Exchange(int Index1, int Index2);
  void Clear() override;

  std::string GetText() const override;

  // Tab expansion.
  std::string GetExpandedString(int Index);
  std::string ExpandedString(int Index);
  int GetLengthOfLongestLine();
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int Value);
  /// A line's cached record, for tests and diagnostics; nullptr when out of range.
  const TQuillEditStringRec* Record(int Index) const;
  int LongestLineIndex() const { return FIndexOfLongestLine; }

  /// Replaces the lines by those of the file and takes over its line-break style. Raises
  /// EFileStreamError when the file cannot be opened (the lines stay as they were) or read
  /// (the lines read so far stay).
  void LoadFromFile(const std::string& FileName);
  /// Writes every line followed by the line-break style's break, replacing the file safely:
  /// on any failure the old file is intact and EFileStreamError is raised.
  void SaveToFile(const std::string& FileName) const;
  /// 1 = CR LF (default), 0 = LF.
  uint8_t LineBreakStyle() const { return FLineBreakStyle; }
  void SetLineBreakStyle(uint8_t Style) { FLineBreakStyle = Style; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;
  TStringListIndexEvent OnAdded;
  TNotifyEvent OnCleared;
  TStringListIndexEvent OnDeleted;
  TStringListIndexEvent OnInserted;
  TStringListIndexEvent OnPutted;

 protected:
  void SetUpdateState(bool Updating) override;
  /// Inserts a fresh record at Index without events, growing by the growth rule.
  void InsertItem(int Index, std::string&& S);

 private:
  void CheckIndex(int Index, int Limit) const;
  void Grow();
  /// Makes room for Records records, growing by the growth rule at least.
  void GrowFor(size_t Records);
  void Reserve(size_t Records);
  void ExpandedLengthOf(TQuillEditStringRec& Rec) const;
  template <typename F>
  void Bracket(F&& Body);

  TQuillEditStringRecList FList;
  int FCapacity = 0;
  uint8_t FLineBreakStyle = 0;  // LF, the platform's own, until a file says otherwise
  TConvertTabsProcEx FConvertTabsProc = nullptr;
  int FIndexOfLongestLine = -1;
  int FTabWidth = 0;
};

}  // namespace ql
