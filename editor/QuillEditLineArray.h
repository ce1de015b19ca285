/** @file QuillEditLineArray.h  The text buffer's line records in chunks of a few thousand.
 *
 * Records sit in chunks of at most kChunkLines with a small index of where each chunk starts,
 * so inserting or deleting a line moves the records of one chunk and renumbers the index, never
 * the records of the whole document. The chunk of the last look-up is tried first: walking the
 * lines in order costs no search.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ql {

/// A line's compact record in the text buffer (8 bytes).
struct TQuillEditLineRec {
  uint32_t Pos = 0;   ///< where a shared line's text lies, or the slot of a copied line
  uint16_t Len = 0;   ///< a shared line's length; kLongLen: kept in the 4 bytes before its text
  uint8_t Flags = 0;  ///< the public string flags and the buffer's own
  uint8_t Range = 0;  ///< the highlighter range + 1 while it fits
};

class TQuillEditLineArray {
 public:
  using TRec = TQuillEditLineRec;
  static constexpr size_t kChunkLines = 4096;

  size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  TRec& operator[](size_t Index) {
    size_t c = Locate(Index);
    return FChunks[c][Index - FStarts[c]];
  }
  const TRec& operator[](size_t Index) const {
    size_t c = Locate(Index);
    return FChunks[c][Index - FStarts[c]];
  }
  TRec& back() { return FChunks.back().back(); }

  void push_back(const TRec& Rec);
  /// Inserts Count copies of Rec before Index (Index == size() appends).
  void insert(size_t Index, size_t Count, const TRec& Rec);
  /// Removes the records [First, Last).
  void erase(size_t First, size_t Last);
  void clear();
  size_t ChunkCount() const { return FChunks.size(); }

  /// Calls Body(record) for every record in order.
  template <typename F>
  void ForEach(F&& Body) {
    for (auto& chunk : FChunks)
      for (auto& rec : chunk) Body(rec);
  }
  template <typename F>
  void ForEach(F&& Body) const {
    for (const auto& chunk : FChunks)
      for (const auto& rec : chunk) Body(rec);
  }
  /// Calls Body(record) for the records from Index on, in order, while it returns true.
  template <typename F>
  void ForEachFrom(size_t Index, F&& Body) const {
    if (Index >= FCount) return;
    for (size_t c = Locate(Index), i = Index - FStarts[c]; c < FChunks.size(); ++c, i = 0)
      for (; i < FChunks[c].size(); ++i)
        if (!Body(FChunks[c][i])) return;
  }

 private:
  using TChunk = std::vector<TRec>;

  size_t Locate(size_t Index) const {
    size_t c = FLast;
    if (c < FChunks.size() && Index - FStarts[c] < FChunks[c].size()) return c;
    return Find(Index);
  }
  size_t Find(size_t Index) const;
  /// Brings the chunk starts up to date from chunk First on.
  void Renumber(size_t First);
  /// Joins chunk Index with its next when both fit a half-full chunk.
  void MergeSmall(size_t Index);
  static void ReserveFor(TChunk& Chunk, size_t Records);

  std::vector<TChunk> FChunks;  // never an empty chunk
  std::vector<size_t> FStarts;  // the index of each chunk's first record
  size_t FCount = 0;
  mutable size_t FLast = 0;  // the chunk of the last look-up
};

}  // namespace ql
