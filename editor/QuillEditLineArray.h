/** @file QuillEditLineArray.h  The text buffer's line records in chunks of a few thousand.
 *
 * Records sit in chunks of at most kChunkLines with a small index of where each chunk starts,
 * so inserting or deleting a line moves the records of one chunk and renumbers the index, never
 * the records of the whole document. The chunk of the last look-up is tried first: walking the
 * lines in order costs no search.
 *
 * A record is 6 bytes. A shared line (text in the buffer's shared blocks) keeps the offset of
 * its text from its chunk's base position in 24 bits: a chunk spans at most 16 MiB of shared
 * text, and records move between chunks only where their offsets still fit.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ql {

/// A line's compact record in the text buffer.
struct TQuillEditLineRec {
  uint8_t Off[3] = {0, 0, 0};  ///< a shared line's offset from its chunk's base; slot bits 0-23
  uint8_t Len = 0;    ///< a shared line's length (kLongLen: kept before its text); slot bits 24-31
  uint8_t Flags = 0;  ///< the public string flags and the buffer's own
  uint8_t Range = 0;  ///< the highlighter range + 1 while it fits

  static constexpr uint8_t kCopied = 0x10;  ///< the text is in a copied-out slot
  static constexpr uint8_t kLongLen = UINT8_MAX;
  static constexpr uint32_t kMaxOffset = (uint32_t{1} << 24) - 1;

  /// The text lies in the shared blocks.
  bool Shared() const { return Len != 0 && !(Flags & kCopied); }
  uint32_t Offset() const {
    return uint32_t{Off[0]} | uint32_t{Off[1]} << 8 | uint32_t{Off[2]} << 16;
  }
  void SetOffset(uint32_t Value) {
    Off[0] = static_cast<uint8_t>(Value);
    Off[1] = static_cast<uint8_t>(Value >> 8);
    Off[2] = static_cast<uint8_t>(Value >> 16);
  }
  uint32_t Slot() const { return Offset() | uint32_t{Len} << 24; }
  void SetSlot(uint32_t Value) {
    SetOffset(Value);
    Len = static_cast<uint8_t>(Value >> 24);
  }
};

static_assert(sizeof(TQuillEditLineRec) == 6);

class TQuillEditLineArray {
 public:
  using TRec = TQuillEditLineRec;
  static constexpr size_t kChunkLines = 4096;
  static constexpr uint64_t kNoBase = UINT64_MAX;  ///< the base of a chunk of no shared line

  size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  TRec& operator[](size_t Index) {
    size_t c = Locate(Index);
    return FChunks[c].Lines[Index - FStarts[c]];
  }
  const TRec& operator[](size_t Index) const {
    size_t c = Locate(Index);
    return FChunks[c].Lines[Index - FStarts[c]];
  }
  /// The position the offsets of record Index's chunk count from.
  uint64_t BaseOf(size_t Index) const { return FChunks[Locate(Index)].Base; }

  /// Appends Rec; a shared line's text lies at position Pos (Rec's offset is set from it).
  void push_back(TRec Rec, uint64_t Pos);
  /// Inserts Count copies of Rec, which is not shared, before Index (Index == size() appends).
  void insert(size_t Index, size_t Count, const TRec& Rec);
  /// Removes the records [First, Last).
  void erase(size_t First, size_t Last);
  /// Exchanges two records; false (nothing changed) when a shared one's text lies out of
  /// reach of the other chunk.
  bool Swap(size_t Index1, size_t Index2);
  void clear();
  size_t ChunkCount() const { return FChunks.size(); }

  /// Calls Body(record, base) for every record in order.
  template <typename F>
  void ForEach(F&& Body) {
    for (auto& chunk : FChunks)
      for (auto& rec : chunk.Lines) Body(rec, chunk.Base);
  }
  template <typename F>
  void ForEach(F&& Body) const {
    for (const auto& chunk : FChunks)
      for (const auto& rec : chunk.Lines) Body(rec, chunk.Base);
  }
  /// Calls Body(record, base) for the records from Index on, in order, while it returns true.
  template <typename F>
  void ForEachFrom(size_t Index, F&& Body) const {
    if (Index >= FCount) return;
    for (size_t c = Locate(Index), i = Index - FStarts[c]; c < FChunks.size(); ++c, i = 0)
      for (; i < FChunks[c].Lines.size(); ++i)
        if (!Body(FChunks[c].Lines[i], FChunks[c].Base)) return;
  }

 private:
  struct TChunk {
    std::vector<TRec> Lines;
    uint64_t Base = kNoBase;
  };
  size_t Locate(size_t Index) const {
    size_t c = FLast;
    if (c < FChunks.size() && Index - FStarts[c] < FChunks[c].Lines.size()) return c;
    return Find(Index);
  }
  size_t Find(size_t Index) const;
  /// Brings the chunk starts up to date from chunk First on.
  void Renumber(size_t First);
  /// Joins chunk Index with its next when both fit a half-full chunk and one base serves both.
  void MergeSmall(size_t Index);
  /// Makes Base the base of Chunk if every shared offset stays in reach; false otherwise.
  static bool Rebase(TChunk& Chunk, uint64_t Base);
  static void ReserveFor(std::vector<TRec>& Lines, size_t Records);

  std::vector<TChunk> FChunks;  // never an empty chunk
  std::vector<size_t> FStarts;  // the index of each chunk's first record
  size_t FCount = 0;
  mutable size_t FLast = 0;  // the chunk of the last look-up
};

}  // namespace ql
