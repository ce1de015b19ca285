/** @file QuillEditTextBuffer.cpp  The text buffer.
 *
 * Loaded text stays in large shared blocks; each line is a 6-byte record (offset, length,
 * flags, range) pointing into one, kept in chunks (TQuillEditLineArray). A line is copied out
 * into a slot of its own only when it changes (or needs an object or a wide range), and the
 * blocks are freed in one go when the lines are cleared.
 */
#include "QuillEditTextBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <utility>

#include "QuillEditFiler.h"

namespace ql {

namespace {
// A static empty string, so the views and references returned for empty or out-of-range lines
// never dangle.
const std::string kEmpty;

/// Flags of the record beyond the public ones.
constexpr uint8_t lfCopied = TQuillEditLineRec::kCopied;
// Set only together with lfCopied, by SetLineRange; Release clears both, so a line without a slot
// always reads its range from the record byte.
constexpr uint8_t lfWideRange = 0x20;  ///< the range is kept in the slot
// Masking with ~kPublicFlags (as ChangeLine, ExpandedString and ExpandedLengthOf do) keeps
// lfCopied and lfWideRange, so the line's slot survives a change of its tab state.
constexpr uint8_t kPublicFlags = sfHasTabs | sfHasNoTabs | sfExpandedLengthUnknown;
/// A shared line this long or longer keeps its length in the 4 bytes before its text.
constexpr size_t kLongLen = TQuillEditLineRec::kLongLen;
/// A loaded line longer than this keeps the string it was read into, in a slot of its own.
constexpr size_t kOwnSlotLength = (size_t{1} << 24) - 1;
/// The ranges the record holds itself: NullRange up to kMaxNarrowRange.
constexpr TQuillEditRange kMaxNarrowRange = UINT8_MAX - 1;

// Saturates rather than wraps, so a huge length never turns negative and is never read as the -1
// that means unknown; 3,000,000,000 gives 2147483647.
int32_t ClampLength(size_t n) {
  return n > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(n);
}
}  // namespace

TQuillEditStringList::TQuillEditStringList() {
  // No line index is negative, so -1 marks every GetRef cache slot as empty.
  FRefLine.fill(-1);
  SetTabWidth(8);
}

TQuillEditStringList::~TQuillEditStringList() {
  // Tearing down fires nothing.
  OnChange = nullptr;
  OnChanging = nullptr;
}

// Body runs while a TStringsUpdateGuard on this list is alive; being a scope object, the guard is
// also let go if Body throws.
template <typename F>
void TQuillEditStringList::Bracket(F&& Body) {
  TStringsUpdateGuard update(*this);
  Body();
}

// Starting an update fires OnChanging before anything changes; ending it fires OnChange after.
void TQuillEditStringList::SetUpdateState(bool Updating) {
  if (Updating) {
    OnChanging(this);
  } else {
    OnChange(this);
  }
}

// Limit is inclusive: callers pass GetCount() - 1 for an existing line and GetCount() for an
// insertion point. With 3 lines, Insert accepts 3 (append) while Delete accepts only 0..2; an
// empty list rejects every index of an existing line.
void TQuillEditStringList::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index > Limit)
    throw EQuillEditStringList(Format("Invalid stringlist index %d", Index));
}

// ---- Records -------------------------------------------------------------------------------

TQuillEditStringList::TLine TQuillEditStringList::MakeLine(size_t Length,
                                                           TQuillEditStringFlags Flags) {
  TLine line;
  // A length of kLongLen or more is stored as kLongLen, which tells View to read the real length
  // from the prefix that AddLoaded writes.
  line.Len = static_cast<uint8_t>(std::min(Length, kLongLen));
  line.Flags = Flags;
  // The byte holds the range plus one; a new line starts at NullRange, and GetRange subtracts the
  // one again.
  line.Range = static_cast<uint8_t>(NullRange + 1);
  return line;
}

TQuillEditStringList::TCopiedLine& TQuillEditStringList::CopyOut(TLine& Line, uint64_t Base) {
  // Calling it again on a copied line is harmless and returns the same slot.
  if (Line.Flags & lfCopied) return FCopied[Line.Slot()];
  // The text is read through the record here, before SetSlot and the flag change turn the record
  // into a slot reference; afterwards View would read the slot instead.
  std::string_view text = View(Line, Base);
  uint64_t slot;
  // Freed slots are reused last in, first out before the deque grows; emplace_back on a deque
  // keeps references to existing slots valid, which callers holding a TCopiedLine& rely on.
  if (!FFreeSlots.empty()) {
    slot = FFreeSlots.back();
    FFreeSlots.pop_back();
  } else {
    slot = FCopied.size();
    FCopied.emplace_back();
  }
  TCopiedLine& copied = FCopied[slot];
  copied.Text.assign(text);
  // The cached expanded length of a reused slot would belong to another line, so it starts
  // unknown.
  copied.ExpandedLength = -1;
  Line.SetSlot(static_cast<uint32_t>(slot));
  Line.Flags |= lfCopied;
  return copied;
}

void TQuillEditStringList::Release(TLine& Line) {
  if (!(Line.Flags & lfCopied)) return;
  TCopiedLine& copied = FCopied[Line.Slot()];
  // Swapping with an empty string gives the memory back, which clear() would not; a long line's
  // buffer is freed at once.
  std::string().swap(copied.Text);
  copied.Data = nullptr;
  FFreeSlots.push_back(Line.Slot());
  // Both flags go, so the record no longer names the slot; the only shown callers erase the record
  // right after.
  Line.Flags &= static_cast<uint8_t>(~(lfCopied | lfWideRange));
  Line.SetSlot(0);
}

void TQuillEditStringList::ReleaseRange(size_t First, size_t Last) {
  // Half-open: lines First up to Last - 1.
  for (size_t i = First; i < Last; ++i) Release(FLines[i]);
}

std::string_view TQuillEditStringList::ViewAt(size_t Index) const {
  // Index is not checked; shared offsets are relative to the base of the record's chunk, which
  // BaseOf supplies.
  return View(FLines[Index], FLines.BaseOf(Index));
}

std::string_view TQuillEditStringList::View(const TLine& Line, uint64_t Base) const {
  if (Line.Flags & lfCopied) return FCopied[Line.Slot()].Text;
  // An empty line's view still points somewhere: callers may hand it to memcpy.
  if (Line.Len == 0) return kEmpty;
  const char* text = SharedText(Base + Line.Offset());
  // A long line's length is read from the 4 bytes before its text; memcpy is used because that
  // prefix may be unaligned.
  if (Line.Len < kLongLen) return std::string_view(text, Line.Len);
  uint32_t length;
  std::memcpy(&length, text - sizeof length, sizeof length);
  return std::string_view(text, length);
}

void TQuillEditStringList::SetLineRange(size_t Index, TQuillEditRange Range) {
  TLine& Line = FLines[Index];
  // A range from NullRange to kMaxNarrowRange fits the byte after adding one (254 becomes 255). A
  // line that already went wide stays wide, so GetRange keeps reading the slot.
  if (Range >= NullRange && Range <= kMaxNarrowRange && !(Line.Flags & lfWideRange)) {
    Line.Range = static_cast<uint8_t>(Range + 1);
    return;
  }
  // A wider range, for example 300, copies the line out so that its slot can hold it.
  CopyOut(Line, FLines.BaseOf(Index)).Range = Range;
  Line.Flags |= lfWideRange;
}

// The reference cache is keyed by line index, so every insertion, deletion or reordering must call
// this first.
void TQuillEditStringList::ForgetRefs() const { FRefLine.fill(-1); }

bool TQuillEditStringList::IsLineCopied(int Index) const {
  if (Index < 0 || Index >= GetCount()) return false;
  return (FLines[static_cast<size_t>(Index)].Flags & lfCopied) != 0;
}

// ---- Line access ---------------------------------------------------------------------------

std::string TQuillEditStringList::Get(int Index) const { return std::string(GetView(Index)); }

// Out of range gives an empty view instead of throwing.
std::string_view TQuillEditStringList::GetView(int Index) const {
  if (Index < 0 || Index >= GetCount()) return kEmpty;
  return ViewAt(static_cast<size_t>(Index));
}

// Joins lines from Index whose texts lie back to back in memory into one view and returns how many
// lines it covers. Loaded lines "ab", "" and "cd" from one block give "abcd" and 3.
int TQuillEditStringList::GetContiguousLines(int Index, size_t MaxBytes,
                                             std::string_view& Text) const {
  Text = {};
  const char* start = nullptr;
  size_t size = 0;
  int n = 0;
  if (Index < 0) return 0;
  FLines.ForEachFrom(static_cast<size_t>(Index), [&](const TLine& line, uint64_t base) {
    std::string_view text = View(line, base);
    if (!text.empty()) {
      if (!start) {
        start = text.data();
      } else if (text.data() != start + size || size + text.size() > MaxBytes) {
        return false;
      }
      size += text.size();
    }
    ++n;
    return true;
  });
  if (start) Text = std::string_view(start, size);
  return n;
}

// A copied line hands out its slot string. A shared line is copied into one of kRefSlots rotating
// strings, so the reference is overwritten after kRefSlots further misses.
const std::string& TQuillEditStringList::GetRef(int Index) const {
  if (Index < 0 || Index >= GetCount()) return kEmpty;
  const TLine& line = FLines[static_cast<size_t>(Index)];
  if (line.Flags & lfCopied) return FCopied[line.Slot()].Text;
  for (size_t i = 0; i < kRefSlots; ++i)
    if (FRefLine[i] == Index) return FRefText[i];
  size_t slot = FRefNext;
  FRefNext = (FRefNext + 1) % kRefSlots;
  FRefLine[slot] = Index;
  FRefText[slot].assign(ViewAt(static_cast<size_t>(Index)));
  return FRefText[slot];
}

const TQuillEditStringRec* TQuillEditStringList::Record(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  const TLine& line = FLines[static_cast<size_t>(Index)];
  // Every call fills the same FRecord, so the pointer shows only the line of the latest call.
  FRecord.Content.assign(ViewAt(static_cast<size_t>(Index)));
  FRecord.Data = GetObject(Index);
  FRecord.Range = GetRange(Index);
  FRecord.ExpandedLength = KnownExpandedLength(static_cast<size_t>(Index));
  FRecord.Flags = static_cast<TQuillEditStringFlags>(line.Flags & kPublicFlags);
  return &FRecord;
}

void TQuillEditStringList::Put(int Index, const std::string& S) {
  // Index 0 of an empty list appends rather than failing the index check.
  if (Index == 0 && GetCount() == 0) {
    Add(S);
    return;
  }
  ChangeLine(Index, [&](std::string& Text) { Text = S; });
}

void TQuillEditStringList::InsertText(int Index, size_t Pos, std::string_view S) {
  CheckIndex(Index, GetCount() - 1);
  size_t length = ViewAt(static_cast<size_t>(Index)).size();
  if (Pos > length)
    throw EQuillEditStringList(Format("Invalid position %d in line %d", int(Pos), Index));
  // Letters typed at the end of a line, or anywhere in a line without tabs, keep its expanded
  // length known: a long line is not measured again for each.
  int32_t expanded = -1;
  // A tab being inserted moves tab stops, so the expanded length is left unknown. Inserting "xy"
  // into "abc", flagged sfHasNoTabs, gives 5. Adding "ab" at the end of a tabbed line whose known
  // length is 12 gives 14. Adding "ab" in the middle of that line leaves it unknown.
  if (S.find('\t') == std::string_view::npos) {
    int32_t before = KnownExpandedLength(static_cast<size_t>(Index));
    if (FLines[static_cast<size_t>(Index)].Flags & sfHasNoTabs)
      expanded = ClampLength(length + S.size());
    else if (Pos == length && before >= 0)
      expanded = ClampLength(static_cast<size_t>(before) + S.size());
  }
  ChangeLine(
      Index, [&](std::string& Text) { Text.insert(Pos, S); }, expanded);
}

void TQuillEditStringList::EraseText(int Index, size_t Pos, size_t Count) {
  CheckIndex(Index, GetCount() - 1);
  size_t length = ViewAt(static_cast<size_t>(Index)).size();
  if (Pos > length)
    throw EQuillEditStringList(Format("Invalid position %d in line %d", int(Pos), Index));
  // Count is clipped to the rest of the line, so a large Count erases to the end.
  Count = std::min(Count, length - Pos);
  if (Count == 0) return;
  // Letters taken off the end of a line, or anywhere in a line without tabs, keep its expanded
  // length known, as typed ones do.
  int32_t expanded = -1;
  const std::string_view gone = ViewAt(static_cast<size_t>(Index)).substr(Pos, Count);
  // Erasing a tab leaves the length unknown. Erasing 3 plain letters from the end of a tabbed line
  // whose known length is 16 gives 13; the check before >= Count keeps the result from going
  // negative.
  if (gone.find('\t') == std::string_view::npos) {
    int32_t before = KnownExpandedLength(static_cast<size_t>(Index));
    if (FLines[static_cast<size_t>(Index)].Flags & sfHasNoTabs)
      expanded = ClampLength(length - Count);
    else if (Pos + Count == length && before >= 0 && static_cast<size_t>(before) >= Count)
      expanded = ClampLength(static_cast<size_t>(before) - Count);
  }
  ChangeLine(
      Index, [&](std::string& Text) { Text.erase(Pos, Count); }, expanded);
}

// Every text edit comes through here. The length of the longest line is read before Change runs,
// since the edited line itself may be the longest.
template <typename F>
void TQuillEditStringList::ChangeLine(int Index, F&& Change, int32_t Expanded) {
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] {
    int longest = FIndexOfLongestLine;
    int32_t longestLength = longest >= 0 ? KnownExpandedLength(static_cast<size_t>(longest)) : -1;
    const size_t index = static_cast<size_t>(Index);
    TLine& line = FLines[index];
    // The tab flags are kept only when the caller gives the new expanded length; otherwise the
    // line is marked unknown and is measured again later.
    uint8_t tabs = line.Flags & (sfHasTabs | sfHasNoTabs);
    TCopiedLine& copied = CopyOut(line, FLines.BaseOf(index));
    Change(copied.Text);
    copied.ExpandedLength = Expanded;
    line.Flags =
        (line.Flags & ~kPublicFlags) | (Expanded >= 0 ? tabs : uint8_t{sfExpandedLengthUnknown});
    // A reference handed out for this line sees the new text, as a line kept whole would.
    for (size_t i = 0; i < kRefSlots; ++i)
      if (FRefLine[i] == Index) Change(FRefText[i]);
    FIndexOfLongestLine = -1;
    if (longest >= 0) {
      // A known longest line stays known: typing must not cost a pass over every line.
      int32_t length = ExpandedLengthOf(line, 0);
      if (length > longestLength || (length == longestLength && Index <= longest))
        FIndexOfLongestLine = Index;
      else if (longest != Index)
        FIndexOfLongestLine = longest;
    }
    OnPutted(Index);
  });
}

// Only copied lines can carry an object; a shared line has none.
TObject* TQuillEditStringList::GetObject(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  const TLine& line = FLines[static_cast<size_t>(Index)];
  return (line.Flags & lfCopied) ? FCopied[line.Slot()].Data : nullptr;
}

void TQuillEditStringList::PutObject(int Index, TObject* O) {
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] {
    const size_t index = static_cast<size_t>(Index);
    TLine& line = FLines[index];
    // Setting null on a shared line leaves it shared; any other case copies the line out to store
    // the object.
    if (O || (line.Flags & lfCopied)) CopyOut(line, FLines.BaseOf(index)).Data = O;
  });
}

// Out of range gives 0.
TQuillEditRange TQuillEditStringList::GetRange(int Index) const {
  if (Index < 0 || Index >= GetCount()) return 0;
  const TLine& line = FLines[static_cast<size_t>(Index)];
  return (line.Flags & lfWideRange) ? FCopied[line.Slot()].Range
                                    : static_cast<TQuillEditRange>(line.Range) - 1;
}

void TQuillEditStringList::PutRange(int Index, TQuillEditRange Range) {
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] { SetLineRange(static_cast<size_t>(Index), Range); });
}

// Unlike PutRange, it skips a bad index silently and opens no update bracket.
void TQuillEditStringList::StoreRange(int Index, TQuillEditRange Range) {
  if (Index >= 0 && Index < GetCount()) SetLineRange(static_cast<size_t>(Index), Range);
}

// ---- Capacity ------------------------------------------------------------------------------

// The capacity follows the growth rule, though the records take only the room they need.
void TQuillEditStringList::Reserve(size_t Records) {
  // FCapacity is only a count: the records take the room they need, and the count never drops
  // below the number of lines.
  if (Records < FLines.size()) Records = FLines.size();
  FCapacity = static_cast<int>(Records);
}

// A negative capacity becomes 0, which Reserve then raises to the line count.
void TQuillEditStringList::SetCapacity(int NewCapacity) {
  Reserve(NewCapacity < 0 ? 0 : static_cast<size_t>(NewCapacity));
}

// Asks for one record more than the capacity, so the growth rule picks the new size.
void TQuillEditStringList::Grow() { GrowFor(static_cast<size_t>(FCapacity) + 1); }

void TQuillEditStringList::GrowFor(size_t Records) {
  if (Records <= static_cast<size_t>(FCapacity)) return;
  size_t capacity = static_cast<size_t>(FCapacity);
  // Grows by 16 up to 64 records, then by a quarter: 10 becomes 26, and 100 becomes 125. A request
  // larger than that is met exactly.
  size_t grown = capacity + (capacity > 64 ? capacity / 4 : 16);
  Reserve(std::max(Records, grown));
}

// ---- Inserting and deleting ----------------------------------------------------------------

void TQuillEditStringList::LongestAfterInsert(int Index, int Count) {
  // Nothing to update while the longest line is unknown; it is found again on demand.
  int longest = FIndexOfLongestLine;
  if (longest < 0) return;
  if (longest >= Index) longest += Count;
  int32_t best = KnownExpandedLength(static_cast<size_t>(longest));
  for (int i = Index; i < Index + Count; ++i) {
    const size_t index = static_cast<size_t>(i);
    int32_t length = ExpandedLengthOf(FLines[index], FLines.BaseOf(index));
    if (length > best || (length == best && i < longest)) {
      best = length;
      longest = i;
    }
  }
  FIndexOfLongestLine = longest;
}

void TQuillEditStringList::LongestAfterDelete(int Index, int Count) {
  int longest = FIndexOfLongestLine;
  if (longest < Index) return;
  // A longest line before Index (or -1) is untouched; one inside the deleted run makes it unknown;
  // one after it shifts down. Longest 10 with 3 lines deleted at 2 gives 7.
  FIndexOfLongestLine = longest >= Index + Count ? longest - Count : -1;
}

// Callers check the index and open the bracket. The new record has Len 0, so its text is empty and
// base 0 is enough for CopyOut.
void TQuillEditStringList::InsertItem(int Index, std::string&& S) {
  if (GetCount() >= FCapacity) Grow();
  ForgetRefs();
  FLines.insert(static_cast<size_t>(Index), 1, MakeLine(0, sfExpandedLengthUnknown));
  CopyOut(FLines[static_cast<size_t>(Index)], 0).Text = std::move(S);
  LongestAfterInsert(Index, 1);
}

// Returns the count from before the insertion, which is the new line's index.
int TQuillEditStringList::Add(const std::string& S) {
  int index = GetCount();
  Bracket([&] {
    InsertItem(index, std::string(S));
    OnAdded(index);
  });
  return index;
}

void TQuillEditStringList::Insert(int Index, const std::string& S) {
  CheckIndex(Index, GetCount());
  Bracket([&] {
    InsertItem(Index, std::string(S));
    OnInserted(Index);
  });
}

// The new lines are empty, shared, at range 0, and have neither the unknown flag nor a slot; a
// single OnAdded(Index) announces the whole run.
void TQuillEditStringList::InsertLines(int Index, int NumLines) {
  if (NumLines <= 0) return;
  CheckIndex(Index, GetCount());
  Bracket([&] {
    // Growing by a share of the size keeps a run of insertions linear (an exact fit moved
    // every record on every call).
    GrowFor(static_cast<size_t>(GetCount()) + static_cast<size_t>(NumLines));
    ForgetRefs();
    TLine zero = MakeLine(0, 0);
    zero.Range = 1;  // range 0
    FLines.insert(static_cast<size_t>(Index), static_cast<size_t>(NumLines), zero);
    LongestAfterInsert(Index, NumLines);
    OnAdded(Index);
  });
}

void TQuillEditStringList::InsertStrings(int Index, const TStrings& Strings) {
  int n = Strings.GetCount();
  if (n <= 0) return;
  CheckIndex(Index, GetCount());
  Bracket([&] {
    // Nested brackets: the blanks go in first, then each Put fills one through ChangeLine, firing
    // OnPutted per line; the objects of Strings are not taken over.
    InsertLines(Index, n);
    for (int i = 0; i < n; ++i) Put(Index + i, Strings.Get(i));
  });
}

// The strings are moved into the slots, so the caller's vector is left holding moved-from strings.
void TQuillEditStringList::InsertStrings(int Index, std::vector<std::string>&& Strings) {
  if (Strings.empty()) return;
  CheckIndex(Index, GetCount());
  const size_t n = Strings.size();
  Bracket([&] {
    GrowFor(static_cast<size_t>(GetCount()) + n);
    ForgetRefs();
    FLines.insert(static_cast<size_t>(Index), n, MakeLine(0, sfExpandedLengthUnknown));
    for (size_t i = 0; i < n; ++i)
      CopyOut(FLines[static_cast<size_t>(Index) + i], 0).Text = std::move(Strings[i]);
    LongestAfterInsert(Index, static_cast<int>(n));
    OnInserted(Index);
  });
}

void TQuillEditStringList::AddStrings(const TStrings& Strings) {
  int n = Strings.GetCount();
  if (n <= 0) return;
  Bracket([&] {
    // The added lines are not measured here, so the longest line becomes unknown.
    FIndexOfLongestLine = -1;
    int first = GetCount();
    size_t need = static_cast<size_t>(first) + static_cast<size_t>(n);
    // Capacity is rounded up to a multiple of 16: 37 lines need 48.
    if (need > static_cast<size_t>(FCapacity)) Reserve((need + 15) / 16 * 16);
    for (int i = 0; i < n; ++i) {
      TLine line = MakeLine(0, sfExpandedLengthUnknown);
      // The slot is taken on the local record before push_back; the copied reference stays valid
      // because growing the deque keeps existing references.
      TCopiedLine& copied = CopyOut(line, 0);
      FLines.push_back(line, 0);
      copied.Text = Strings.Get(i);
      copied.Data = Strings.GetObject(i);
    }
    OnAdded(first);
  });
}

void TQuillEditStringList::Delete(int Index) {
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] {
    ForgetRefs();
    Release(FLines[static_cast<size_t>(Index)]);
    // The slot was released first, so it can be reused by the next CopyOut.
    FLines.erase(static_cast<size_t>(Index), static_cast<size_t>(Index) + 1);
    LongestAfterDelete(Index, 1);
    OnDeleted(Index);
  });
}

void TQuillEditStringList::DeleteLines(int Index, int NumLines) {
  if (NumLines <= 0) return;
  CheckIndex(Index, GetCount() - 1);
  // Clipped to the end: with 10 lines, deleting 5 at 8 removes 2.
  NumLines = std::min(NumLines, GetCount() - Index);
  Bracket([&] {
    ForgetRefs();
    ReleaseRange(static_cast<size_t>(Index), static_cast<size_t>(Index + NumLines));
    FLines.erase(static_cast<size_t>(Index), static_cast<size_t>(Index + NumLines));
    LongestAfterDelete(Index, NumLines);
    OnDeleted(Index);
  });
}

void TQuillEditStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, GetCount() - 1);
  CheckIndex(Index2, GetCount() - 1);
  Bracket([&] {
    ForgetRefs();
    const size_t index1 = static_cast<size_t>(Index1), index2 = static_cast<size_t>(Index2);
    // Swap can fail when a shared line's offset cannot be expressed relative to the other chunk's
    // base; once both lines are copied out, they no longer depend on their chunk.
    if (!FLines.Swap(index1, index2)) {
      // Shared text out of reach of the other line's chunk: the lines move as copies.
      CopyOut(FLines[index1], FLines.BaseOf(index1));
      CopyOut(FLines[index2], FLines.BaseOf(index2));
      FLines.Swap(index1, index2);
    }
    // The known longest line follows its text to its new index.
    if (FIndexOfLongestLine == Index1) {
      FIndexOfLongestLine = Index2;
    } else if (FIndexOfLongestLine == Index2) {
      FIndexOfLongestLine = Index1;
    }
  });
}

void TQuillEditStringList::Clear() {
  if (!FLines.empty()) {
    Bracket([&] {
      ForgetRefs();
      FLines.clear();
      // Swapping with empty containers frees their memory, which clear() need not do; all blocks
      // go at once.
      std::deque<TCopiedLine>().swap(FCopied);
      std::vector<uint64_t>().swap(FFreeSlots);
      std::vector<char*>().swap(FPieces);
      std::vector<std::unique_ptr<char[]>>().swap(FBlocks);
      FSharedEnd = 0;
      FCapacity = 0;
      OnCleared(this);
    });
  }
  // Reset even on an empty list; OnCleared fires only when there were lines.
  FIndexOfLongestLine = -1;
}

// Two passes: the first sums the sizes so that the string is reserved once. Every line, the last
// included, ends in "\r\n" whatever FLineBreakStyle says.
std::string TQuillEditStringList::GetText() const {
  size_t total = 0;
  FLines.ForEach([&](const TLine& line, uint64_t base) { total += View(line, base).size() + 2; });
  std::string out;
  out.reserve(total);
  FLines.ForEach([&](const TLine& line, uint64_t base) {
    out += View(line, base);
    out += "\r\n";
  });
  return out;
}

// ---- Tab expansion -------------------------------------------------------------------------

void TQuillEditStringList::SetTabWidth(int Value) {
  if (Value == FTabWidth) return;
  FTabWidth = Value;
  FConvertTabsProc = GetBestConvertTabsProcEx(Value);
  FIndexOfLongestLine = -1;
  FLines.ForEach([](TLine& line, uint64_t) {
    // Every line is marked unknown and loses sfHasNoTabs, and every cached length is dropped, so
    // each is measured again at the new width.
    line.Flags = (line.Flags & ~uint32_t{sfHasNoTabs}) | sfExpandedLengthUnknown;
  });
  for (auto& copied : FCopied) copied.ExpandedLength = -1;
}

std::string TQuillEditStringList::GetExpandedString(int Index) {
  if (Index < 0 || Index >= GetCount()) return std::string();
  const TLine& line = FLines[static_cast<size_t>(Index)];
  // A line known to have no tabs expands to itself; otherwise ExpandedString expands it and
  // refreshes its flags.
  if (line.Flags & sfHasNoTabs) return std::string(ViewAt(static_cast<size_t>(Index)));
  return ExpandedString(Index);
}

std::string TQuillEditStringList::ExpandedString(int Index) {
  if (Index < 0 || Index >= GetCount()) return std::string();
  TLine& line = FLines[static_cast<size_t>(Index)];
  std::string_view text = ViewAt(static_cast<size_t>(Index));
  // The flags are set anew from this expansion, which also clears sfExpandedLengthUnknown; the
  // length itself is not cached here.
  line.Flags &= ~kPublicFlags;
  if (text.empty()) {
    line.Flags |= sfHasNoTabs;
    return std::string();
  }
  bool hasTabs = false;
  std::string out = FConvertTabsProc(std::string(text), FTabWidth, hasTabs);
  line.Flags |= hasTabs ? sfHasTabs : sfHasNoTabs;
  return out;
}

// The tab flags of the line brought up to date, and its expanded length.
int32_t TQuillEditStringList::ExpandedLengthOf(TLine& Line, uint64_t Base) const {
  std::string_view text = View(Line, Base);
  // A line without tabs is as long as its bytes; a copied line may have its length cached;
  // otherwise it is measured.
  if (Line.Flags & sfHasNoTabs) return ClampLength(text.size());
  if (!(Line.Flags & sfExpandedLengthUnknown) && (Line.Flags & lfCopied) &&
      FCopied[Line.Slot()].ExpandedLength >= 0)
    return FCopied[Line.Slot()].ExpandedLength;
  bool hasTabs = false;
  // A shared line has no slot to cache the number in and records only its tab flags, so a shared
  // tabbed line is measured on every call.
  int32_t length = ClampLength(ExpandedLength(text, FTabWidth, hasTabs));
  Line.Flags = (Line.Flags & ~kPublicFlags) | (hasTabs ? sfHasTabs : sfHasNoTabs);
  if (Line.Flags & lfCopied) FCopied[Line.Slot()].ExpandedLength = length;
  return length;
}

// The expanded length the cache knows: -1 while unknown.
int32_t TQuillEditStringList::KnownExpandedLength(size_t Index) const {
  const TLine& Line = FLines[Index];
  if (Line.Flags & sfExpandedLengthUnknown) return -1;
  std::string_view text = ViewAt(Index);
  // Known and tab-free means byte length. A known tabbed line uses its slot's cache when it has
  // one, and otherwise it is measured.
  if (!(Line.Flags & sfHasTabs)) return ClampLength(text.size());
  if ((Line.Flags & lfCopied) && FCopied[Line.Slot()].ExpandedLength >= 0)
    return FCopied[Line.Slot()].ExpandedLength;
  bool hasTabs = false;
  int32_t length = ClampLength(ExpandedLength(text, FTabWidth, hasTabs));
  if (Line.Flags & lfCopied) FCopied[Line.Slot()].ExpandedLength = length;
  return length;
}

int TQuillEditStringList::GetLengthOfLongestLine() {
  if (FIndexOfLongestLine < 0) {
    int32_t best = 0;
    int index = 0;
    // A full scan where the first of equal lengths wins: lengths 3, 7, 7 give index 1 and 7. If
    // every line is empty, the index stays -1, so the next call scans again.
    FLines.ForEach([&](TLine& line, uint64_t base) {
      int32_t length = ExpandedLengthOf(line, base);
      if (length > best) {
        best = length;
        FIndexOfLongestLine = index;
      }
      ++index;
    });
    return best;
  }
  // A stale index past the end gives 0.
  if (FIndexOfLongestLine < GetCount())
    return KnownExpandedLength(static_cast<size_t>(FIndexOfLongestLine));
  return 0;
}

// ---- Loading and saving --------------------------------------------------------------------

void TQuillEditStringList::SetBlockSize(size_t Bytes) {
  // Rounds up to a power of two: 5000 becomes 8192, and 0 becomes 1.
  FBlockSize = 1;
  while (FBlockSize < Bytes) FBlockSize <<= 1;
}

uint64_t TQuillEditStringList::AllocateShared(size_t Bytes) {
  // The piece size is fixed at the first allocation after a clear, since positions already handed
  // out depend on it.
  if (FPieces.empty()) {
    FPieceShift = 0;
    while ((size_t{1} << FPieceShift) < FBlockSize) ++FPieceShift;
  }
  // Positions are global byte offsets across all pieces. The high bits choose a piece, and the low
  // bits give the offset inside it.
  uint64_t end = static_cast<uint64_t>(FPieces.size()) << FPieceShift;
  // Example with 4096-byte pieces: 4000 bytes used, 200 needed, 96 left, so a one-piece block
  // starts at 4096 and the text gets 4096 to 4295.
  if (Bytes > end - FSharedEnd) {
    // A new block, of as many pieces as the text needs; the rest of the last one stays unused.
    size_t piece = size_t{1} << FPieceShift;
    // A large text gets several pieces of one block; they are contiguous in memory, so a text
    // starting in the first piece may run on into the next ones. A 10000-byte line takes 3 pieces.
    size_t pieces = (Bytes + piece - 1) >> FPieceShift;
    FBlocks.push_back(std::make_unique_for_overwrite<char[]>(pieces * piece));
    for (size_t i = 0; i < pieces; ++i) FPieces.push_back(FBlocks.back().get() + i * piece);
    FSharedEnd = end;
  }
  uint64_t pos = FSharedEnd;
  FSharedEnd += Bytes;
  return pos;
}

char* TQuillEditStringList::SharedText(uint64_t Pos) const {
  // Position 4296 with 4096-byte pieces gives piece 1 at offset 200.
  return FPieces[static_cast<size_t>(Pos >> FPieceShift)] +
         (Pos & ((uint64_t{1} << FPieceShift) - 1));
}

void TQuillEditStringList::AddLoaded(std::string& Line) {
  // An empty line takes no shared bytes.
  if (Line.empty()) {
    FLines.push_back(MakeLine(0, sfExpandedLengthUnknown), 0);
    return;
  }
  if (Line.size() > kOwnSlotLength) {
    // Taken over, not copied: a line of hundreds of megabytes is held once, and typing in it
    // changes it in place.
    TLine line = MakeLine(0, sfExpandedLengthUnknown);
    CopyOut(line, 0).Text = std::move(Line);
    FLines.push_back(line, 0);
    return;
  }
  // The record's offset points past the prefix (pos + prefix), so View finds the length just
  // before the text.
  size_t prefix = Line.size() >= kLongLen ? sizeof(uint32_t) : 0;
  uint64_t pos = AllocateShared(prefix + Line.size());
  char* text = SharedText(pos);
  if (prefix) {
    uint32_t length = static_cast<uint32_t>(Line.size());
    std::memcpy(text, &length, sizeof length);
    text += prefix;
  }
  std::memcpy(text, Line.data(), Line.size());
  FLines.push_back(MakeLine(Line.size(), sfExpandedLengthUnknown), pos + prefix);
}

// The file is read whole into a list of its own first, each line copied into that list's shared
// blocks; only then do these lines give way to it, and each new line is announced as adding
// it would be. A file that cannot be read to its end (a read error, no memory for it) leaves
// these lines exactly as they were.
void TQuillEditStringList::LoadFromFile(const std::string& FileName) {
  TQuillEditStringList fresh;
  // The old block size carries over, so the loaded text is laid out in pieces of the same size.
  fresh.SetBlockSize(FBlockSize);
  {
    TQuillEditFileReader reader(FileName);
    std::string line;
    while (reader.ReadLine(line)) {
      // Capacity grows by the usual rule, so the new count follows it as if the lines had been
      // added one by one.
      if (fresh.GetCount() >= fresh.FCapacity) fresh.Grow();
      fresh.AddLoaded(line);
    }
    fresh.FLineBreakStyle = reader.LineBreakStyle();
  }
  Bracket([&] {
    // Clear empties this list and fires OnCleared within the same bracket; after the swaps, the
    // fresh list holds only empty containers when it is destroyed.
    Clear();
    ForgetRefs();
    std::swap(FLines, fresh.FLines);
    std::swap(FCopied, fresh.FCopied);
    std::swap(FFreeSlots, fresh.FFreeSlots);
    std::swap(FPieces, fresh.FPieces);
    std::swap(FBlocks, fresh.FBlocks);
    std::swap(FPieceShift, fresh.FPieceShift);
    std::swap(FSharedEnd, fresh.FSharedEnd);
    std::swap(FCapacity, fresh.FCapacity);
    FLineBreakStyle = fresh.FLineBreakStyle;
    // Tab width is not swapped; loaded lines are all marked unknown, so they are measured at this
    // list's width.
    FIndexOfLongestLine = -1;
    // Each line is announced on its own, as Add would announce it.
    for (int i = 0; i < GetCount(); ++i) OnAdded(i);
  });
}

void TQuillEditStringList::SaveToFile(const std::string& FileName) const {
  TQuillEditFileWriter writer(FileName);
  writer.SetLineBreakStyle(FLineBreakStyle);
  FLines.ForEach([&](const TLine& line, uint64_t base) { writer.WriteLine(View(line, base)); });
  // Commit is reached only after every line has been written.
  writer.Commit();
}

}  // namespace ql
