/** @file QuillEditLineArray.cpp  The text buffer's line records in chunks. */
#include "QuillEditLineArray.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace ql {

namespace {
// Sentinel for a chunk that holds no shared text yet and so has no base position.
constexpr uint64_t kNoBase = TQuillEditLineArray::kNoBase;

/// True when a shared text at position Pos can join a chunk of base Base.
bool InReach(uint64_t Base, uint64_t Pos) {
  // A chunk without a base accepts any position, since it takes that position as its base.
  // Otherwise the offset from the base must be non-negative and fit in kMaxOffset.
  return Base == kNoBase || (Pos >= Base && Pos - Base <= TQuillEditLineRec::kMaxOffset);
}
}  // namespace

// Returns the chunk that holds line Index. It first tries the chunk after the one found last, so a
// sequential walk costs no search, and otherwise searches FStarts.
size_t TQuillEditLineArray::Find(size_t Index) const {
  size_t c = FLast + 1;
  // Unsigned subtraction makes one comparison cover both bounds. With starts 0,100,200 and FLast
  // 0, Index 150 gives 150-100=50 and hits chunk 1. Index 50 wraps to a huge value, so the binary
  // search runs: upper_bound finds position 1, minus 1 gives chunk 0.
  if (c >= FChunks.size() || Index - FStarts[c] >= FChunks[c].Lines.size())
    c = static_cast<size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), Index) -
                            FStarts.begin()) -
        1;
  FLast = c;
  return c;
}

// Chunks before First keep their starts; each later start is the previous start plus the previous
// chunk's size, so sizes 3,5 give starts 0,3.
void TQuillEditLineArray::Renumber(size_t First) {
  FStarts.resize(FChunks.size());
  for (size_t c = First; c < FChunks.size(); ++c)
    FStarts[c] = c == 0 ? 0 : FStarts[c - 1] + FChunks[c - 1].Lines.size();
}

// A chunk grows as a vector would, but never beyond a full chunk.
void TQuillEditLineArray::ReserveFor(std::vector<TRec>& Lines, size_t Records) {
  if (Records > Lines.capacity())
    Lines.reserve(std::min(kChunkLines, std::max(Records, 2 * Lines.capacity())));
}

// Every shared record is checked before any offset changes, so a false result leaves the chunk as
// it was. A chunk without a base only takes the new one.
bool TQuillEditLineArray::Rebase(TChunk& Chunk, uint64_t Base) {
  if (Chunk.Base == Base || Base == kNoBase) return true;
  if (Chunk.Base != kNoBase) {
    for (const TRec& rec : Chunk.Lines)
      if (rec.Shared() && !InReach(Base, Chunk.Base + rec.Offset())) return false;
    for (TRec& rec : Chunk.Lines)
      if (rec.Shared()) rec.SetOffset(static_cast<uint32_t>(Chunk.Base + rec.Offset() - Base));
  }
  Chunk.Base = Base;
  return true;
}

void TQuillEditLineArray::push_back(TRec Rec, uint64_t Pos) {
  const bool shared = Rec.Shared();
  // A new chunk starts when the last one is full or cannot reach a shared text at Pos.
  if (FChunks.empty() || FChunks.back().Lines.size() == kChunkLines ||
      (shared && !InReach(FChunks.back().Base, Pos))) {
    FChunks.emplace_back().Lines.reserve(FChunks.empty() ? 16 : kChunkLines);
    // The new chunk's first line is the current line count.
    FStarts.push_back(FCount);
  }
  TChunk& chunk = FChunks.back();
  if (shared) {
    // The first shared text of a chunk fixes its base; later ones are stored as offsets from it.
    if (chunk.Base == kNoBase) chunk.Base = Pos;
    Rec.SetOffset(static_cast<uint32_t>(Pos - chunk.Base));
  }
  ReserveFor(chunk.Lines, chunk.Lines.size() + 1);
  chunk.Lines.push_back(Rec);
  ++FCount;
}

void TQuillEditLineArray::insert(size_t Index, size_t Count, const TRec& Rec) {
  if (Count == 0) return;
  if (FChunks.empty()) {
    FChunks.emplace_back();
    FStarts.push_back(0);
  }
  // An append goes to the last chunk.
  size_t c = Index == FCount ? FChunks.size() - 1 : Locate(Index);
  size_t offset = Index - FStarts[c];
  if (FChunks[c].Lines.size() + Count > kChunkLines && Count <= kChunkLines / 2) {
    // A full chunk splits in halves; the records go into the half that holds Index.
    std::vector<TRec>& lines = FChunks[c].Lines;
    size_t half = lines.size() / 2;
    TChunk right;
    right.Base = FChunks[c].Base;
    right.Lines.reserve(kChunkLines);
    right.Lines.assign(lines.begin() + static_cast<ptrdiff_t>(half), lines.end());
    lines.resize(half);
    FChunks.insert(FChunks.begin() + static_cast<ptrdiff_t>(c) + 1, std::move(right));
    // Offsets up to half stay in the left chunk. With 8 lines, half is 4, and offset 6 becomes
    // offset 2 of the right chunk.
    if (offset > half) {
      ++c;
      offset -= half;
    }
  }
  std::vector<TRec>& lines = FChunks[c].Lines;
  if (lines.size() + Count <= kChunkLines) {
    ReserveFor(lines, lines.size() + Count);
    lines.insert(lines.begin() + static_cast<ptrdiff_t>(offset), Count, Rec);
  } else {
    // Many records: the chunk's tail moves behind new full chunks of them.
    TChunk tail;
    tail.Base = FChunks[c].Base;
    tail.Lines.assign(lines.begin() + static_cast<ptrdiff_t>(offset), lines.end());
    lines.resize(offset);
    std::vector<TChunk> added;
    size_t left = Count;
    // Fills the current chunk first, then adds full chunks, the last possibly partial.
    size_t first = std::min(left, kChunkLines - lines.size());
    ReserveFor(lines, lines.size() + first);
    lines.insert(lines.end(), first, Rec);
    left -= first;
    while (left > 0) {
      size_t n = std::min(left, kChunkLines);
      added.emplace_back().Lines.reserve(kChunkLines);
      added.back().Lines.assign(n, Rec);
      left -= n;
    }
    TChunk& last = added.empty() ? FChunks[c] : added.back();
    // The moved tail joins the last new chunk when both fit, otherwise it stays a chunk of its
    // own.
    if (last.Lines.size() + tail.Lines.size() <= kChunkLines) {
      Rebase(last, tail.Base);  // a chunk of new records has no base yet
      ReserveFor(last.Lines, last.Lines.size() + tail.Lines.size());
      last.Lines.insert(last.Lines.end(), tail.Lines.begin(), tail.Lines.end());
    } else if (!tail.Lines.empty()) {
      added.push_back(std::move(tail));
    }
    FChunks.insert(FChunks.begin() + static_cast<ptrdiff_t>(c) + 1,
                   std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  }
  FCount += Count;
  // Starts before chunk c are unchanged by the insertion.
  Renumber(c);
}

void TQuillEditLineArray::erase(size_t First, size_t Last) {
  // Last is exclusive and clamped to the line count; an empty or reversed range does nothing.
  Last = std::min(Last, FCount);
  if (First >= Last) return;
  size_t c = Locate(First);
  size_t start = FStarts[c];
  // The first chunk loses a part of it, or it goes whole with those after it.
  size_t whole = c;
  if (First > start || Last < start + FChunks[c].Lines.size()) {
    std::vector<TRec>& lines = FChunks[c].Lines;
    size_t to = std::min(Last, start + lines.size()) - start;
    lines.erase(lines.begin() + static_cast<ptrdiff_t>(First - start),
                lines.begin() + static_cast<ptrdiff_t>(to));
    whole = c + 1;
  }
  // FStarts still holds the numbering from before the erase here, so the comparisons with Last use
  // the original line indices.
  size_t end = whole;
  while (end < FChunks.size() && FStarts[end] + FChunks[end].Lines.size() <= Last) ++end;
  // A chunk that is only partly covered loses its head.
  if (end < FChunks.size() && FStarts[end] < Last) {
    std::vector<TRec>& lines = FChunks[end].Lines;
    lines.erase(lines.begin(), lines.begin() + static_cast<ptrdiff_t>(Last - FStarts[end]));
  }
  FChunks.erase(FChunks.begin() + static_cast<ptrdiff_t>(whole),
                FChunks.begin() + static_cast<ptrdiff_t>(end));
  FCount -= Last - First;
  Renumber(c == 0 ? 0 : c - 1);
  // The chunks that now meet may be small enough to join.
  if (whole > c) MergeSmall(c);
  if (c > 0) MergeSmall(c - 1);
  // Chunk indices have shifted, so the cached chunk is reset.
  FLast = 0;
}

void TQuillEditLineArray::MergeSmall(size_t Index) {
  if (Index + 1 >= FChunks.size()) return;
  TChunk& chunk = FChunks[Index];
  TChunk& next = FChunks[Index + 1];
  // Only neighbours that together fill at most half a chunk join.
  if (chunk.Lines.size() + next.Lines.size() > kChunkLines / 2) return;
  uint64_t base = std::min(chunk.Base, next.Base);  // kNoBase is the largest
  if (!Rebase(chunk, base) || !Rebase(next, base)) return;
  ReserveFor(chunk.Lines, chunk.Lines.size() + next.Lines.size());
  chunk.Lines.insert(chunk.Lines.end(), next.Lines.begin(), next.Lines.end());
  FChunks.erase(FChunks.begin() + static_cast<ptrdiff_t>(Index) + 1);
  Renumber(Index);
}

bool TQuillEditLineArray::Swap(size_t Index1, size_t Index2) {
  size_t c1 = Locate(Index1), c2 = Locate(Index2);
  TChunk &chunk1 = FChunks[c1], &chunk2 = FChunks[c2];
  TRec& rec1 = chunk1.Lines[Index1 - FStarts[c1]];
  TRec& rec2 = chunk2.Lines[Index2 - FStarts[c2]];
  // Within one chunk both offsets share a base and stay valid. Across chunks, each shared record's
  // offset is recomputed against the other chunk's base. The result is false, with nothing
  // changed, when either is out of reach.
  if (c1 != c2) {
    const uint64_t pos1 = chunk1.Base + rec1.Offset(), pos2 = chunk2.Base + rec2.Offset();
    if ((rec1.Shared() && !InReach(chunk2.Base, pos1)) ||
        (rec2.Shared() && !InReach(chunk1.Base, pos2)))
      return false;
    if (rec1.Shared()) {
      if (chunk2.Base == kNoBase) chunk2.Base = pos1;
      rec1.SetOffset(static_cast<uint32_t>(pos1 - chunk2.Base));
    }
    if (rec2.Shared()) {
      if (chunk1.Base == kNoBase) chunk1.Base = pos2;
      rec2.SetOffset(static_cast<uint32_t>(pos2 - chunk1.Base));
    }
  }
  std::swap(rec1, rec2);
  return true;
}

void TQuillEditLineArray::clear() {
  // Swapping with empty vectors releases their memory, which clear() would keep.
  std::vector<TChunk>().swap(FChunks);
  std::vector<size_t>().swap(FStarts);
  FCount = 0;
  FLast = 0;
}

}  // namespace ql
