/** @file QuillEditTextBuffer.h  The text buffer: the document's lines with their highlighter
 * ranges, tab-expansion caches and change events, and its loading and saving.
 *
 * Every mutating operation runs inside an update bracket: OnChanging fires when the outermost
 * bracket opens and OnChange when it closes. The index events (OnAdded, OnInserted, OnDeleted,
 * OnPutted, OnCleared) fire inside the bracket once the records have changed. Lines are indexed
 * from 0.
 */
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QuillEditFiler.h"
#include "QuillEditLineArray.h"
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

/// A line's record as Record() reports it (the buffer keeps a compact form of it).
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
  /// The line's text; a shared empty string when out of range. The reference stays valid
  /// until the lines change or many other lines have been asked for by reference.
  const std::string& GetRef(int Index) const;
  /// The line's text without a copy, valid until the lines change; empty when out of range.
  std::string_view GetView(int Index) const;
  /// The lines from Index on whose texts lie one after another in memory, as one view (valid
  /// until the lines change) in Text; returns their number. Empty lines join any run; the run
  /// stops before the line that would take Text beyond MaxBytes (the first line always joins).
  /// For passing over many lines at once, e.g. lines that cannot hold a searched text.
  int GetContiguousLines(int Index, size_t MaxBytes, std::string_view& Text) const;
  void Put(int Index, const std::string& S) override;
  /// Inserts S into line Index before its byte Pos (0-based, at most its length), in place: a
  /// long line is not copied for it. Fires OnPutted as Put does.
  void InsertText(int Index, size_t Pos, std::string_view S);
  /// Removes Count bytes (fewer at the line's end) from line Index at byte Pos (0-based), in
  /// place: a long line is not copied to lose a letter.
  void EraseText(int Index, size_t Pos, size_t Count);
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* O) override;
  TQuillEditRange GetRange(int Index) const;
  void PutRange(int Index, TQuillEditRange Range);
  /// Sets a line's range without events: for filling in ranges, the highlighter's cache of
  /// the text, while painting or in idle time. Out of range it does nothing.
  void StoreRange(int Index, TQuillEditRange Range);
  int GetCount() const override { return static_cast<int>(FLines.size()); }
  int GetCapacity() const { return FCapacity; }
  void SetCapacity(int NewCapacity);

  int Add(const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void InsertLines(int Index, int NumLines);
  void InsertStrings(int Index, const TStrings& Strings);
  /// Inserts a run of lines at Index in one step (one OnInserted), however long the run.
  void InsertStrings(int Index, std::vector<std::string>&& Strings);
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
  /// A copy of a line's record, for tests and diagnostics, valid until the next call;
  /// nullptr when out of range.
  const TQuillEditStringRec* Record(int Index) const;
  /// Bytes of the shared blocks that loaded text is kept in (a longer line gets a block of its
  /// own). Small sizes let tests cross block boundaries with a few short lines.
  /// The size is rounded up to a power of two.
  void SetBlockSize(size_t Bytes);
  size_t BlockSize() const { return FBlockSize; }
  /// True when the line's text has been copied out of its shared block (it was changed).
  bool IsLineCopied(int Index) const;
  int LongestLineIndex() const { return FIndexOfLongestLine; }

  /// Replaces the lines by those of the file and takes over its line-break style. Raises
  /// EFileStreamError when the file cannot be opened or read, or std::bad_alloc when it does
  /// not fit in memory; the lines then stay exactly as they were.
  void LoadFromFile(const std::string& FileName);
  /// Writes every line followed by the line-break style's break, replacing the file safely:
  /// on any failure the old file is intact and EFileStreamError is raised.
  void SaveToFile(const std::string& FileName) const;
  /// The line break a save writes: lbsLF (the default, until a file says otherwise), lbsCRLF
  /// or lbsCR.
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
  /// A line: its text lies in a shared block (at its chunk's base + Offset, Len bytes) or,
  /// once changed, in a copied-out slot (Slot).
  using TLine = TQuillEditLineRec;
  /// A copied-out line, with what does not fit the compact record.
  struct TCopiedLine {
    std::string Text;
    TObject* Data = nullptr;
    TQuillEditRange Range = 0;  ///< used when the range does not fit the record
    /// The expanded length of a line with tabs once measured (-1 before): a long line is not
    /// measured again for every question about the longest line.
    mutable int32_t ExpandedLength = -1;
  };

  void CheckIndex(int Index, int Limit) const;
  void Grow();
  /// Makes room for Records records, growing by the growth rule at least.
  void GrowFor(size_t Records);
  void Reserve(size_t Records);
  static TLine MakeLine(size_t Length, TQuillEditStringFlags Flags);
  /// Line's slot, made with a copy of its text when it has none (Base: its chunk's base).
  TCopiedLine& CopyOut(TLine& Line, uint64_t Base);
  void Release(TLine& Line);
  void ReleaseRange(size_t First, size_t Last);
  std::string_view View(const TLine& Line, uint64_t Base) const;
  std::string_view ViewAt(size_t Index) const;
  int32_t ExpandedLengthOf(TLine& Line, uint64_t Base) const;
  int32_t KnownExpandedLength(size_t Index) const;
  void SetLineRange(size_t Index, TQuillEditRange Range);
  /// Keeps the known longest line known when Count lines are inserted at Index.
  void LongestAfterInsert(int Index, int Count);
  void LongestAfterDelete(int Index, int Count);
  /// Appends a line read from a file, its text copied into the current shared block.
  /// A line longer than a few megabytes is moved out of Line into a slot of its own.
  void AddLoaded(std::string& Line);
  /// Makes room for Bytes of text in the shared blocks; its position.
  uint64_t AllocateShared(size_t Bytes);
  char* SharedText(uint64_t Pos) const;
  void ForgetRefs() const;
  template <typename F>
  void Bracket(F&& Body);
  /// Changes line Index's text (copied out) and its cached references with Change(std::string&);
  /// Expanded is the line's expanded length afterwards when the caller knows it, else -1.
  template <typename F>
  void ChangeLine(int Index, F&& Change, int32_t Expanded = -1);

  TQuillEditLineArray FLines;
  std::deque<TCopiedLine> FCopied;  ///< a deque: references to its strings stay valid
  std::vector<uint64_t> FFreeSlots;
  /// The shared blocks, one entry per block-sized piece: a line longer than a block takes
  /// several pieces of one allocation, each listed, so a position finds its piece directly.
  std::vector<char*> FPieces;
  std::vector<std::unique_ptr<char[]>> FBlocks;
  size_t FBlockSize = size_t{1} << 20;  ///< a power of two
  unsigned FPieceShift = 20;            ///< of the pieces in use, fixed while there are blocks
  uint64_t FSharedEnd = 0;              ///< the position the next loaded text goes to
  int FCapacity = 0;
  uint8_t FLineBreakStyle = 0;  // LF, the platform's own, until a file says otherwise
  TConvertTabsProcEx FConvertTabsProc = nullptr;
  int FIndexOfLongestLine = -1;
  int FTabWidth = 0;
  // Lines handed out by GetRef: a few recent copies, reused round robin.
  static constexpr size_t kRefSlots = 64;
  mutable std::array<std::string, kRefSlots> FRefText;
  mutable std::array<int, kRefSlots> FRefLine;
  mutable size_t FRefNext = 0;
  mutable TQuillEditStringRec FRecord;
};

}  // namespace ql
