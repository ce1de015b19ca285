/** @file QuillEditTextBuffer.cpp  The text buffer.
 *
 * Loaded text stays in large shared blocks; each line is an 8-byte record (position, length,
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
const std::string kEmpty;

/// Flags of the record beyond the public ones.
constexpr uint8_t lfCopied = 0x10;     ///< the text is in a copied-out slot
constexpr uint8_t lfWideRange = 0x20;  ///< the range is kept in the slot
constexpr uint8_t kPublicFlags = sfHasTabs | sfHasNoTabs | sfExpandedLengthUnknown;
/// A shared line this long or longer keeps its length in the 4 bytes before its text.
constexpr size_t kLongLen = UINT16_MAX;
constexpr size_t kMaxSharedLength = UINT32_MAX;
/// Shared text is addressed by 32-bit positions; text beyond them is copied out.
constexpr uint64_t kSharedPositions = uint64_t{1} << 32;
/// The ranges the record holds itself: NullRange up to kMaxNarrowRange.
constexpr TQuillEditRange kMaxNarrowRange = UINT8_MAX - 1;

int32_t ClampLength(size_t n) {
  return n > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(n);
}
}  // namespace

TQuillEditStringList::TQuillEditStringList() {
  FRefLine.fill(-1);
  SetTabWidth(8);
}

TQuillEditStringList::~TQuillEditStringList() {
  // Tearing down fires nothing.
  OnChange = nullptr;
  OnChanging = nullptr;
}

template <typename F>
void TQuillEditStringList::Bracket(F&& Body) {
  TStringsUpdateGuard update(*this);
  Body();
}

void TQuillEditStringList::SetUpdateState(bool Updating) {
  if (Updating) {
    OnChanging(this);
  } else {
    OnChange(this);
  }
}

void TQuillEditStringList::CheckIndex(int Index, int Limit) const {
  if (Index < 0 || Index > Limit)
    throw EQuillEditStringList(Format("Invalid stringlist index %d", Index));
}

// ---- Records -------------------------------------------------------------------------------

TQuillEditStringList::TLine TQuillEditStringList::MakeLine(uint32_t Pos, size_t Length,
                                                           TQuillEditStringFlags Flags) {
  TLine line;
  line.Pos = Pos;
  line.Len = static_cast<uint16_t>(std::min(Length, kLongLen));
  line.Flags = Flags;
  line.Range = static_cast<uint8_t>(NullRange + 1);
  return line;
}

TQuillEditStringList::TCopiedLine& TQuillEditStringList::CopyOut(TLine& Line) {
  if (Line.Flags & lfCopied) return FCopied[Line.Pos];
  std::string_view text = View(Line);
  uint64_t slot;
  if (!FFreeSlots.empty()) {
    slot = FFreeSlots.back();
    FFreeSlots.pop_back();
  } else {
    slot = FCopied.size();
    FCopied.emplace_back();
  }
  TCopiedLine& copied = FCopied[slot];
  copied.Text.assign(text);
  Line.Pos = static_cast<uint32_t>(slot);
  Line.Len = 0;
  Line.Flags |= lfCopied;
  return copied;
}

void TQuillEditStringList::Release(TLine& Line) {
  if (!(Line.Flags & lfCopied)) return;
  TCopiedLine& copied = FCopied[Line.Pos];
  std::string().swap(copied.Text);
  copied.Data = nullptr;
  FFreeSlots.push_back(Line.Pos);
  Line.Flags &= static_cast<uint8_t>(~(lfCopied | lfWideRange));
  Line.Len = 0;
}

void TQuillEditStringList::ReleaseRange(size_t First, size_t Last) {
  for (size_t i = First; i < Last; ++i) Release(FLines[i]);
}

std::string_view TQuillEditStringList::View(const TLine& Line) const {
  if (Line.Flags & lfCopied) return FCopied[Line.Pos].Text;
  // An empty line's view still points somewhere: callers may hand it to memcpy.
  if (Line.Len == 0) return kEmpty;
  const char* text = FPieces[Line.Pos >> FPieceShift] + (Line.Pos & ((1u << FPieceShift) - 1));
  if (Line.Len < kLongLen) return std::string_view(text, Line.Len);
  uint32_t length;
  std::memcpy(&length, text - sizeof length, sizeof length);
  return std::string_view(text, length);
}

void TQuillEditStringList::SetLineRange(TLine& Line, TQuillEditRange Range) {
  if (Range >= NullRange && Range <= kMaxNarrowRange && !(Line.Flags & lfWideRange)) {
    Line.Range = static_cast<uint8_t>(Range + 1);
    return;
  }
  CopyOut(Line).Range = Range;
  Line.Flags |= lfWideRange;
}

void TQuillEditStringList::ForgetRefs() const { FRefLine.fill(-1); }

bool TQuillEditStringList::IsLineCopied(int Index) const {
  if (Index < 0 || Index >= GetCount()) return false;
  return (FLines[static_cast<size_t>(Index)].Flags & lfCopied) != 0;
}

// ---- Line access ---------------------------------------------------------------------------

std::string TQuillEditStringList::Get(int Index) const { return std::string(GetView(Index)); }

std::string_view TQuillEditStringList::GetView(int Index) const {
  if (Index < 0 || Index >= GetCount()) return kEmpty;
  return View(FLines[static_cast<size_t>(Index)]);
}

int TQuillEditStringList::GetContiguousLines(int Index, size_t MaxBytes,
                                             std::string_view& Text) const {
  Text = {};
  const char* start = nullptr;
  size_t size = 0;
  int n = 0;
  if (Index < 0) return 0;
  FLines.ForEachFrom(static_cast<size_t>(Index), [&](const TLine& line) {
    std::string_view text = View(line);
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

const std::string& TQuillEditStringList::GetRef(int Index) const {
  if (Index < 0 || Index >= GetCount()) return kEmpty;
  const TLine& line = FLines[static_cast<size_t>(Index)];
  if (line.Flags & lfCopied) return FCopied[line.Pos].Text;
  for (size_t i = 0; i < kRefSlots; ++i)
    if (FRefLine[i] == Index) return FRefText[i];
  size_t slot = FRefNext;
  FRefNext = (FRefNext + 1) % kRefSlots;
  FRefLine[slot] = Index;
  FRefText[slot].assign(View(line));
  return FRefText[slot];
}

const TQuillEditStringRec* TQuillEditStringList::Record(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  const TLine& line = FLines[static_cast<size_t>(Index)];
  FRecord.Content.assign(View(line));
  FRecord.Data = GetObject(Index);
  FRecord.Range = GetRange(Index);
  FRecord.ExpandedLength = KnownExpandedLength(line);
  FRecord.Flags = static_cast<TQuillEditStringFlags>(line.Flags & kPublicFlags);
  return &FRecord;
}

void TQuillEditStringList::Put(int Index, const std::string& S) {
  if (Index == 0 && GetCount() == 0) {
    Add(S);
    return;
  }
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] {
    TLine& line = FLines[static_cast<size_t>(Index)];
    int longest = FIndexOfLongestLine;
    int32_t longestLength =
        longest >= 0 ? KnownExpandedLength(FLines[static_cast<size_t>(longest)]) : -1;
    CopyOut(line).Text = S;
    line.Flags = (line.Flags & ~kPublicFlags) | sfExpandedLengthUnknown;
    // A reference handed out for this line sees the new text, as a line kept whole would.
    for (size_t i = 0; i < kRefSlots; ++i)
      if (FRefLine[i] == Index) FRefText[i] = S;
    FIndexOfLongestLine = -1;
    if (longest >= 0) {
      // A known longest line stays known: typing must not cost a pass over every line.
      int32_t length = ExpandedLengthOf(line);
      if (length > longestLength || (length == longestLength && Index <= longest))
        FIndexOfLongestLine = Index;
      else if (longest != Index)
        FIndexOfLongestLine = longest;
    }
    OnPutted(Index);
  });
}

TObject* TQuillEditStringList::GetObject(int Index) const {
  if (Index < 0 || Index >= GetCount()) return nullptr;
  const TLine& line = FLines[static_cast<size_t>(Index)];
  return (line.Flags & lfCopied) ? FCopied[line.Pos].Data : nullptr;
}

void TQuillEditStringList::PutObject(int Index, TObject* O) {
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] {
    TLine& line = FLines[static_cast<size_t>(Index)];
    if (O || (line.Flags & lfCopied)) CopyOut(line).Data = O;
  });
}

TQuillEditRange TQuillEditStringList::GetRange(int Index) const {
  if (Index < 0 || Index >= GetCount()) return 0;
  const TLine& line = FLines[static_cast<size_t>(Index)];
  return (line.Flags & lfWideRange) ? FCopied[line.Pos].Range
                                    : static_cast<TQuillEditRange>(line.Range) - 1;
}

void TQuillEditStringList::PutRange(int Index, TQuillEditRange Range) {
  CheckIndex(Index, GetCount() - 1);
  Bracket([&] { SetLineRange(FLines[static_cast<size_t>(Index)], Range); });
}

void TQuillEditStringList::StoreRange(int Index, TQuillEditRange Range) {
  if (Index >= 0 && Index < GetCount()) SetLineRange(FLines[static_cast<size_t>(Index)], Range);
}

// ---- Capacity ------------------------------------------------------------------------------

// The capacity follows the growth rule, though the records take only the room they need.
void TQuillEditStringList::Reserve(size_t Records) {
  if (Records < FLines.size()) Records = FLines.size();
  FCapacity = static_cast<int>(Records);
}

void TQuillEditStringList::SetCapacity(int NewCapacity) {
  Reserve(NewCapacity < 0 ? 0 : static_cast<size_t>(NewCapacity));
}

void TQuillEditStringList::Grow() { GrowFor(static_cast<size_t>(FCapacity) + 1); }

void TQuillEditStringList::GrowFor(size_t Records) {
  if (Records <= static_cast<size_t>(FCapacity)) return;
  size_t capacity = static_cast<size_t>(FCapacity);
  size_t grown = capacity + (capacity > 64 ? capacity / 4 : 16);
  Reserve(std::max(Records, grown));
}

// ---- Inserting and deleting ----------------------------------------------------------------

void TQuillEditStringList::LongestAfterInsert(int Index, int Count) {
  int longest = FIndexOfLongestLine;
  if (longest < 0) return;
  if (longest >= Index) longest += Count;
  int32_t best = KnownExpandedLength(FLines[static_cast<size_t>(longest)]);
  for (int i = Index; i < Index + Count; ++i) {
    int32_t length = ExpandedLengthOf(FLines[static_cast<size_t>(i)]);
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
  FIndexOfLongestLine = longest >= Index + Count ? longest - Count : -1;
}

void TQuillEditStringList::InsertItem(int Index, std::string&& S) {
  if (GetCount() >= FCapacity) Grow();
  ForgetRefs();
  FLines.insert(static_cast<size_t>(Index), 1, MakeLine(0, 0, sfExpandedLengthUnknown));
  CopyOut(FLines[static_cast<size_t>(Index)]).Text = std::move(S);
  LongestAfterInsert(Index, 1);
}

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

void TQuillEditStringList::InsertLines(int Index, int NumLines) {
  if (NumLines <= 0) return;
  CheckIndex(Index, GetCount());
  Bracket([&] {
    // Growing by a share of the size keeps a run of insertions linear (an exact fit moved
    // every record on every call).
    GrowFor(static_cast<size_t>(GetCount()) + static_cast<size_t>(NumLines));
    ForgetRefs();
    TLine zero = MakeLine(0, 0, 0);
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
    InsertLines(Index, n);
    for (int i = 0; i < n; ++i) Put(Index + i, Strings.Get(i));
  });
}

void TQuillEditStringList::AddStrings(const TStrings& Strings) {
  int n = Strings.GetCount();
  if (n <= 0) return;
  Bracket([&] {
    FIndexOfLongestLine = -1;
    int first = GetCount();
    size_t need = static_cast<size_t>(first) + static_cast<size_t>(n);
    if (need > static_cast<size_t>(FCapacity)) Reserve((need + 15) / 16 * 16);
    for (int i = 0; i < n; ++i) {
      FLines.push_back(MakeLine(0, 0, sfExpandedLengthUnknown));
      TCopiedLine& copied = CopyOut(FLines.back());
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
    FLines.erase(static_cast<size_t>(Index), static_cast<size_t>(Index) + 1);
    LongestAfterDelete(Index, 1);
    OnDeleted(Index);
  });
}

void TQuillEditStringList::DeleteLines(int Index, int NumLines) {
  if (NumLines <= 0) return;
  CheckIndex(Index, GetCount() - 1);
  int count = GetCount();
  if (NumLines > count - Index) NumLines = count - Index;
  auto erase = [&] {
    ForgetRefs();
    ReleaseRange(static_cast<size_t>(Index), static_cast<size_t>(Index + NumLines));
    FLines.erase(static_cast<size_t>(Index), static_cast<size_t>(Index + NumLines));
  };
  if (Index + NumLines < count) {
    Bracket(erase);
  } else {
    erase();
  }
  LongestAfterDelete(Index, NumLines);
  OnDeleted(Index);
}

void TQuillEditStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, GetCount() - 1);
  CheckIndex(Index2, GetCount() - 1);
  Bracket([&] {
    ForgetRefs();
    std::swap(FLines[static_cast<size_t>(Index1)], FLines[static_cast<size_t>(Index2)]);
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
      std::deque<TCopiedLine>().swap(FCopied);
      std::vector<uint64_t>().swap(FFreeSlots);
      std::vector<char*>().swap(FPieces);
      std::vector<std::unique_ptr<char[]>>().swap(FBlocks);
      FSharedEnd = 0;
      FCapacity = 0;
      OnCleared(this);
    });
  }
  FIndexOfLongestLine = -1;
}

std::string TQuillEditStringList::GetText() const {
  size_t total = 0;
  FLines.ForEach([&](const TLine& line) { total += View(line).size() + 2; });
  std::string out;
  out.reserve(total);
  FLines.ForEach([&](const TLine& line) {
    out += View(line);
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
  FLines.ForEach([](TLine& line) {
    line.Flags = (line.Flags & ~uint32_t{sfHasNoTabs}) | sfExpandedLengthUnknown;
  });
}

std::string TQuillEditStringList::GetExpandedString(int Index) {
  if (Index < 0 || Index >= GetCount()) return std::string();
  const TLine& line = FLines[static_cast<size_t>(Index)];
  if (line.Flags & sfHasNoTabs) return std::string(View(line));
  return ExpandedString(Index);
}

std::string TQuillEditStringList::ExpandedString(int Index) {
  if (Index < 0 || Index >= GetCount()) return std::string();
  TLine& line = FLines[static_cast<size_t>(Index)];
  std::string_view text = View(line);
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
int32_t TQuillEditStringList::ExpandedLengthOf(TLine& Line) const {
  std::string_view text = View(Line);
  if (Line.Flags & sfHasNoTabs) return ClampLength(text.size());
  bool hasTabs = false;
  int32_t length = ClampLength(ExpandedLength(text, FTabWidth, hasTabs));
  Line.Flags = (Line.Flags & ~kPublicFlags) | (hasTabs ? sfHasTabs : sfHasNoTabs);
  return length;
}

// The expanded length the cache knows: -1 while unknown.
int32_t TQuillEditStringList::KnownExpandedLength(const TLine& Line) const {
  if (Line.Flags & sfExpandedLengthUnknown) return -1;
  std::string_view text = View(Line);
  if (!(Line.Flags & sfHasTabs)) return ClampLength(text.size());
  bool hasTabs = false;
  return ClampLength(ExpandedLength(text, FTabWidth, hasTabs));
}

int TQuillEditStringList::GetLengthOfLongestLine() {
  if (FIndexOfLongestLine < 0) {
    int32_t best = 0;
    int index = 0;
    FLines.ForEach([&](TLine& line) {
      int32_t length = ExpandedLengthOf(line);
      if (length > best) {
        best = length;
        FIndexOfLongestLine = index;
      }
      ++index;
    });
    return best;
  }
  if (FIndexOfLongestLine < GetCount())
    return KnownExpandedLength(FLines[static_cast<size_t>(FIndexOfLongestLine)]);
  return 0;
}

// ---- Loading and saving --------------------------------------------------------------------

void TQuillEditStringList::SetBlockSize(size_t Bytes) {
  FBlockSize = 1;
  while (FBlockSize < Bytes) FBlockSize <<= 1;
}

bool TQuillEditStringList::AllocateShared(size_t Bytes, uint64_t& Pos) {
  if (FPieces.empty()) {
    FPieceShift = 0;
    while ((size_t{1} << FPieceShift) < FBlockSize) ++FPieceShift;
  }
  uint64_t end = static_cast<uint64_t>(FPieces.size()) << FPieceShift;
  if (Bytes > end - FSharedEnd) {
    // A new block, of as many pieces as the text needs; the rest of the last one stays unused.
    size_t piece = size_t{1} << FPieceShift;
    size_t pieces = (Bytes + piece - 1) >> FPieceShift;
    if (end + (static_cast<uint64_t>(pieces) << FPieceShift) > kSharedPositions) return false;
    FBlocks.push_back(std::make_unique_for_overwrite<char[]>(pieces * piece));
    for (size_t i = 0; i < pieces; ++i) FPieces.push_back(FBlocks.back().get() + i * piece);
    FSharedEnd = end;
  }
  Pos = FSharedEnd;
  FSharedEnd += Bytes;
  return true;
}

TQuillEditStringList::TLine TQuillEditStringList::StoreLoaded(std::string_view Line) {
  if (Line.empty()) return MakeLine(0, 0, sfExpandedLengthUnknown);
  size_t prefix = Line.size() >= kLongLen ? sizeof(uint32_t) : 0;
  uint64_t pos = 0;
  if (Line.size() > kMaxSharedLength || !AllocateShared(prefix + Line.size(), pos)) {
    TLine line = MakeLine(0, 0, sfExpandedLengthUnknown);
    CopyOut(line).Text.assign(Line);
    return line;
  }
  char* text = FPieces[pos >> FPieceShift] + (pos & ((uint64_t{1} << FPieceShift) - 1));
  if (prefix) {
    uint32_t length = static_cast<uint32_t>(Line.size());
    std::memcpy(text, &length, sizeof length);
    text += prefix;
  }
  std::memcpy(text, Line.data(), Line.size());
  return MakeLine(static_cast<uint32_t>(pos + prefix), Line.size(), sfExpandedLengthUnknown);
}

// Each line is copied into the current shared block and announced as it is read, as adding
// line by line would; when reading fails the lines read so far stay.
void TQuillEditStringList::LoadFromFile(const std::string& FileName) {
  TQuillEditFileReader reader(FileName);
  Bracket([&] {
    Clear();
    std::string line;
    while (reader.ReadLine(line)) {
      if (GetCount() >= FCapacity) Grow();
      FLines.push_back(StoreLoaded(line));
      OnAdded(GetCount() - 1);
    }
    FLineBreakStyle = reader.LineBreakStyle();
  });
}

void TQuillEditStringList::SaveToFile(const std::string& FileName) const {
  TQuillEditFileWriter writer(FileName);
  writer.SetLineBreakStyle(FLineBreakStyle);
  FLines.ForEach([&](const TLine& line) { writer.WriteLine(View(line)); });
  writer.Commit();
}

}  // namespace ql
