/** @file QuillEditLineArray.cpp  The text buffer's line records in chunks. */
#include "QuillEditLineArray.h"

#include <algorithm>
#include <iterator>

namespace ql {

size_t TQuillEditLineArray::Find(size_t Index) const {
  size_t c = FLast + 1;
  if (c >= FChunks.size() || Index - FStarts[c] >= FChunks[c].size())
    c = static_cast<size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), Index) -
                            FStarts.begin()) -
        1;
  FLast = c;
  return c;
}

void TQuillEditLineArray::Renumber(size_t First) {
  FStarts.resize(FChunks.size());
  for (size_t c = First; c < FChunks.size(); ++c)
    FStarts[c] = c == 0 ? 0 : FStarts[c - 1] + FChunks[c - 1].size();
}

// A chunk grows as a vector would, but never beyond a full chunk.
void TQuillEditLineArray::ReserveFor(TChunk& Chunk, size_t Records) {
  if (Records > Chunk.capacity())
    Chunk.reserve(std::min(kChunkLines, std::max(Records, 2 * Chunk.capacity())));
}

void TQuillEditLineArray::push_back(const TRec& Rec) {
  if (FChunks.empty() || FChunks.back().size() == kChunkLines) {
    FChunks.emplace_back().reserve(FChunks.empty() ? 16 : kChunkLines);
    FStarts.push_back(FCount);
  }
  TChunk& chunk = FChunks.back();
  ReserveFor(chunk, chunk.size() + 1);
  chunk.push_back(Rec);
  ++FCount;
}

void TQuillEditLineArray::insert(size_t Index, size_t Count, const TRec& Rec) {
  if (Count == 0) return;
  if (FChunks.empty()) {
    FChunks.emplace_back();
    FStarts.push_back(0);
  }
  size_t c = Index == FCount ? FChunks.size() - 1 : Locate(Index);
  size_t offset = Index - FStarts[c];
  if (FChunks[c].size() + Count > kChunkLines && Count <= kChunkLines / 2) {
    // A full chunk splits in halves; the records go into the half that holds Index.
    size_t half = FChunks[c].size() / 2;
    TChunk right;
    right.reserve(kChunkLines);
    right.assign(FChunks[c].begin() + static_cast<ptrdiff_t>(half), FChunks[c].end());
    FChunks[c].resize(half);
    FChunks.insert(FChunks.begin() + static_cast<ptrdiff_t>(c) + 1, std::move(right));
    if (offset > half) {
      ++c;
      offset -= half;
    }
  }
  TChunk& chunk = FChunks[c];
  if (chunk.size() + Count <= kChunkLines) {
    ReserveFor(chunk, chunk.size() + Count);
    chunk.insert(chunk.begin() + static_cast<ptrdiff_t>(offset), Count, Rec);
  } else {
    // Many records: the chunk's tail moves behind new full chunks of them.
    TChunk tail(chunk.begin() + static_cast<ptrdiff_t>(offset), chunk.end());
    chunk.resize(offset);
    std::vector<TChunk> added;
    size_t left = Count;
    size_t first = std::min(left, kChunkLines - chunk.size());
    ReserveFor(chunk, chunk.size() + first);
    chunk.insert(chunk.end(), first, Rec);
    left -= first;
    while (left > 0) {
      size_t n = std::min(left, kChunkLines);
      added.emplace_back().reserve(kChunkLines);
      added.back().assign(n, Rec);
      left -= n;
    }
    TChunk& last = added.empty() ? chunk : added.back();
    if (last.size() + tail.size() <= kChunkLines) {
      ReserveFor(last, last.size() + tail.size());
      last.insert(last.end(), tail.begin(), tail.end());
    } else if (!tail.empty())
      added.push_back(std::move(tail));
    FChunks.insert(FChunks.begin() + static_cast<ptrdiff_t>(c) + 1,
                   std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  }
  FCount += Count;
  Renumber(c);
}

void TQuillEditLineArray::erase(size_t First, size_t Last) {
  Last = std::min(Last, FCount);
  if (First >= Last) return;
  size_t c = Locate(First);
  size_t start = FStarts[c];
  // The first chunk loses a part of it, or it goes whole with those after it.
  size_t whole = c;
  if (First > start || Last < start + FChunks[c].size()) {
    TChunk& chunk = FChunks[c];
    size_t to = std::min(Last, start + chunk.size()) - start;
    chunk.erase(chunk.begin() + static_cast<ptrdiff_t>(First - start),
                chunk.begin() + static_cast<ptrdiff_t>(to));
    whole = c + 1;
  }
  size_t end = whole;
  while (end < FChunks.size() && FStarts[end] + FChunks[end].size() <= Last) ++end;
  if (end < FChunks.size() && FStarts[end] < Last)
    FChunks[end].erase(FChunks[end].begin(),
                       FChunks[end].begin() + static_cast<ptrdiff_t>(Last - FStarts[end]));
  FChunks.erase(FChunks.begin() + static_cast<ptrdiff_t>(whole),
                FChunks.begin() + static_cast<ptrdiff_t>(end));
  FCount -= Last - First;
  size_t renumber = c == 0 ? 0 : c - 1;
  Renumber(renumber);
  // The chunks that now meet may be small enough to join.
  if (whole > c) MergeSmall(c);
  if (c > 0) MergeSmall(c - 1);
  FLast = 0;
}

void TQuillEditLineArray::MergeSmall(size_t Index) {
  if (Index + 1 >= FChunks.size()) return;
  TChunk& chunk = FChunks[Index];
  TChunk& next = FChunks[Index + 1];
  if (chunk.size() + next.size() > kChunkLines / 2) return;
  ReserveFor(chunk, chunk.size() + next.size());
  chunk.insert(chunk.end(), next.begin(), next.end());
  FChunks.erase(FChunks.begin() + static_cast<ptrdiff_t>(Index) + 1);
  Renumber(Index);
}

void TQuillEditLineArray::clear() {
  std::vector<TChunk>().swap(FChunks);
  std::vector<size_t>().swap(FStarts);
  FCount = 0;
  FLast = 0;
}

}  // namespace ql
