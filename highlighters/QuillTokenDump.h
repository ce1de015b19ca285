/** @file QuillTokenDump.h  Token dumps of any highlighter, as text (golden tests, the exporter).
 *
 * One output line per source line: every token as "{kind}text", then two blanks, '@' and
 * the range in force at the end of the line:
 *   {tkKey}int{tkSpace} {tkIdentifier}x{tkSymbol};  @rsUnknown
 * Control characters other than tab are written as \xNN; the end-of-line token is not shown.
 */
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "QuillEditHighlighter.h"

namespace ql {

/// Splits at CR LF, lone CR and lone LF; a break at the very end starts no further line.
std::vector<std::string_view> QuillSplitLines(std::string_view Text);

/// A fixed output buffer handed to a sink whenever it fills: the writers append through raw
/// pointers, and the sink sees blocks of about the buffer's size.
class TQuillWriteBuffer {
 public:
  using TSink = void (*)(void* Context, const char* Data, size_t Size);
  static constexpr size_t kDefaultCapacity = 1 << 16;

  TQuillWriteBuffer(TSink Sink, void* Context, size_t Capacity = kDefaultCapacity);
  TQuillWriteBuffer(const TQuillWriteBuffer&) = delete;
  TQuillWriteBuffer& operator=(const TQuillWriteBuffer&) = delete;

  void Put(const char* Data, size_t Size) {
    if (static_cast<size_t>(FEnd - FCur) < Size) return PutSlow(Data, Size);
    CopyShort(FCur, Data, Size);
    FCur += Size;
  }
  void Put(std::string_view Text) { Put(Text.data(), Text.size()); }
  /// Two texts, with one check for room.
  void Put(std::string_view A, std::string_view B) {
    if (static_cast<size_t>(FEnd - FCur) < A.size() + B.size()) {
      Put(A);
      return Put(B);
    }
    CopyShort(FCur, A.data(), A.size());
    FCur += A.size();
    CopyShort(FCur, B.data(), B.size());
    FCur += B.size();
  }
  void Put(char C) {
    if (FCur == FEnd) Flush();
    *FCur++ = C;
  }
  /// Room for Size bytes (at most the capacity) at the returned pointer; Commit the end.
  char* Reserve(size_t Size) {
    if (static_cast<size_t>(FEnd - FCur) < Size) Flush();
    return FCur;
  }
  void Commit(char* End) { FCur = End; }
  /// Hands everything buffered to the sink.
  void Flush();

 private:
  /// memcpy for the short runs of token text, without a library call for each.
  static void CopyShort(char* d, const char* s, size_t n) {
    if (n > 16) {
      std::memcpy(d, s, n);
    } else if (n >= 8) {
      std::memcpy(d, s, 8);
      std::memcpy(d + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(d, s, 4);
      std::memcpy(d + n - 4, s + n - 4, 4);
    } else if (n > 0) {
      d[0] = s[0];
      d[n / 2] = s[n / 2];
      d[n - 1] = s[n - 1];
    }
  }
  void PutSlow(const char* Data, size_t Size);

  TSink FSink;
  void* FContext;
  std::vector<char> FData;
  char* FBegin;
  char* FCur;
  char* FEnd;
};

/// Writes the bytes [p, End) of a line, Replace(Out, byte) standing for each byte that
/// Find(from, LineEnd) picks (the first such byte at or after from, or LineEnd). Next holds the
/// one found ahead of p and is kept from call to call over a line, so a run of tokens without
/// such bytes costs one scan of the line and then only a copy each.
template <class FindFn, class ReplaceFn>
inline void QuillPutReplaced(TQuillWriteBuffer& Out, const char* p, const char* End,
                             const char*& Next, const char* LineEnd, FindFn Find,
                             ReplaceFn Replace) {
  if (Next < p) Next = Find(p, LineEnd);
  while (Next < End) {
    Out.Put(p, static_cast<size_t>(Next - p));
    Replace(Out, static_cast<unsigned char>(*Next));
    p = Next + 1;
    Next = Find(p, LineEnd);
  }
  Out.Put(p, static_cast<size_t>(End - p));
}

/// Writes dump lines; the "{kind}" and range names are asked of the highlighter once per value.
class TQuillTokenDumper {
 public:
  explicit TQuillTokenDumper(TQuillCustomHighlighter& Highlighter);
  /// Scans Line from the highlighter's current range and writes its dump line.
  void Line(std::string_view Line, int LineIndex, TQuillWriteBuffer& Out);

 private:
  std::string_view KindName(int Kind) {
    auto k = static_cast<size_t>(Kind);
    return k < FKindNames.size() && !FKindNames[k].empty() ? FKindNames[k] : NewKindName(Kind);
  }
  std::string_view NewKindName(int Kind);
  std::string_view RangeName(TQuillRange Range);
  template <class H>
  void DumpTokens(H& Highlighter, std::string_view Line, int LineIndex, TQuillWriteBuffer& Out);

  TQuillCustomHighlighter& FH;
  TQuillScanHighlighter* FScan;  ///< FH when it is a scan highlighter: direct token access
  std::vector<std::string> FKindNames, FRangeNames;  // by value, "" until asked
  std::string FOther;
};

/// The dump of a whole text, starting from the reset range.
std::string QuillDumpTokens(TQuillCustomHighlighter& Highlighter, std::string_view Text);
std::string QuillDumpTokens(TQuillCustomHighlighter& Highlighter,
                            const std::vector<std::string_view>& Lines);

}  // namespace ql
