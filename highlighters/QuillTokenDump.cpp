/** @file QuillTokenDump.cpp  Writing token dumps. */
#include "QuillTokenDump.h"

#include <array>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/base/SysUtils.h"

namespace ql {

std::vector<std::string_view> QuillSplitLines(std::string_view Text) {
  return SplitLineViews(Text, false);
}

// ---- TQuillWriteBuffer ----

TQuillWriteBuffer::TQuillWriteBuffer(TSink Sink, void* Context, size_t Capacity)
    : FSink(Sink),
      FContext(Context),
      FData(Capacity < 64 ? 64 : Capacity),
      FBegin(FData.data()),
      FCur(FBegin),
      FEnd(FBegin + FData.size()) {}

// Empty buffers make no sink call; FCur goes back to FBegin, so the whole capacity is free again
// for the next writes.
void TQuillWriteBuffer::Flush() {
  if (FCur != FBegin) FSink(FContext, FBegin, static_cast<size_t>(FCur - FBegin));
  FCur = FBegin;
}

// Only reached when Size exceeds the free room: the buffered bytes go out first. A block at least
// as large as the whole buffer is then handed to the sink directly, uncopied. Anything smaller
// fits after the flush; with capacity 64 and 50 bytes held, a 20-byte Put flushes the 50 and
// copies the 20.
void TQuillWriteBuffer::PutSlow(const char* Data, size_t Size) {
  Flush();
  if (Size >= FData.size()) {
    FSink(FContext, Data, Size);
    return;
  }
  std::memcpy(FCur, Data, Size);
  FCur += Size;
}

// ---- TQuillTokenDumper ----

namespace {

/// Control characters other than tab are written as \xNN.
constexpr std::array<bool, 256> kDumpEscaped = [] {
  std::array<bool, 256> t{};
  // Bytes 0..31 except tab, plus 127, are escaped; bytes 128..255 pass through unchanged.
  for (int c = 0; c < 32; ++c) t[static_cast<size_t>(c)] = c != '\t';
  t[127] = true;
  return t;
}();

/// The first byte in [p, End) that the dump writes as \xNN, or End. Begin <= p is where the
/// readable text starts: the last bytes are looked at in one block reaching back before p.
const char* FindEscaped(const char* Begin, const char* p, const char* End) {
#if defined(__SSE2__)
  // The SSE2 path tests 16 bytes per compare, giving one mask bit per byte.
  const __m128i c31 = _mm_set1_epi8(31), tab = _mm_set1_epi8('\t'), del = _mm_set1_epi8(127);
  auto escaped = [&](const char* q) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    // Unsigned min(x, 31) equals x exactly when x <= 31, since SSE2 has no unsigned byte compare.
    __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(x, c31), x);  // x <= 31
    __m128i m =
        _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(x, tab), control), _mm_cmpeq_epi8(x, del));
    return static_cast<unsigned>(_mm_movemask_epi8(m));
  };
  for (; End - p >= 16; p += 16)
    if (unsigned bits = escaped(p)) return p + __builtin_ctz(bits);
  // A tail shorter than 16 bytes rereads the last 16 bytes of the line, reaching back over bytes
  // before p that were already found clean. The bits for those bytes are shifted off: with 5 bytes
  // left, block = End - 16, the shift is 11, and bits 0..4 stand for p..End-1. Lines shorter than
  // 16 bytes from Begin fall through to the byte loop.
  if (p < End && End - Begin >= 16) {
    const char* block = End - 16;
    unsigned bits = escaped(block) >> (p - block);
    return bits ? p + __builtin_ctz(bits) : End;
  }
#endif
  (void)Begin;
  while (p < End && !kDumpEscaped[static_cast<unsigned char>(*p)]) ++p;
  // The byte loop also serves builds without SSE2 and tails of lines shorter than one block.
  return p;
}

// Writes four bytes through one Reserve: byte 0x1B becomes \x1B, with uppercase hex digits.
void PutHexEscape(TQuillWriteBuffer& Out, unsigned char c) {
  static const char* hex = "0123456789ABCDEF";
  char* d = Out.Reserve(4);
  d[0] = '\\';
  d[1] = 'x';
  d[2] = hex[c >> 4];
  d[3] = hex[c & 15];
  Out.Commit(d + 4);
}

// Names of kinds and ranges 0..255 are cached in the vectors; other values are rebuilt on each
// request into the shared FOther.
constexpr size_t kNamed = 256;  // kinds and ranges below this have their name kept

}  // namespace

// FScan is null when the highlighter is not a scan highlighter; Line then takes the virtual token
// calls.
TQuillTokenDumper::TQuillTokenDumper(TQuillCustomHighlighter& Highlighter)
    : FH(Highlighter),
      FScan(dynamic_cast<TQuillScanHighlighter*>(&Highlighter)),
      FKindNames(kNamed),
      FRangeNames(kNamed) {}

std::string_view TQuillTokenDumper::NewKindName(int Kind) {
  std::string name = "{" + FH.GetTokenKindName(Kind) + "}";
  // A view into FOther stays valid only until the next uncached kind or range name overwrites it.
  if (Kind < 0 || static_cast<size_t>(Kind) >= kNamed) return FOther = std::move(name);
  return FKindNames[static_cast<size_t>(Kind)] = std::move(name);
}

// Gives the text that ends a dump line, such as "  @rsUnknown\n", built once for each cached
// range.
std::string_view TQuillTokenDumper::RangeName(TQuillRange Range) {
  if (Range < 0 || static_cast<size_t>(Range) >= kNamed)
    return FOther = "  @" + FH.GetRangeName(Range) + "\n";
  std::string& name = FRangeNames[static_cast<size_t>(Range)];
  if (name.empty()) name = "  @" + FH.GetRangeName(Range) + "\n";
  return name;
}

/// The token loop, on the concrete class when H is a scan highlighter (its tokens lie in Line,
/// so one look-ahead for escaped bytes serves the whole line).
template <class H>
void TQuillTokenDumper::DumpTokens(H& h, std::string_view Line, int LineIndex,
                                   TQuillWriteBuffer& Out) {
  // Only for a scan highlighter do the token views lie inside Line. There one escape search over
  // the rest of the line is carried from token to token; otherwise each token is searched from its
  // own start.
  constexpr bool kInLine = std::is_same_v<H, TQuillScanHighlighter>;
  const char* lineBegin = Line.data();
  const char* lineEnd = lineBegin + Line.size();
  const char* next = kInLine ? FindEscaped(lineBegin, lineBegin, lineEnd) : nullptr;
  for (h.SetLine(Line, LineIndex); !h.GetEol(); h.Next()) {
    std::string_view name = KindName(h.GetTokenKind());
    std::string_view tok = h.GetTokenView();
    const char* begin = kInLine ? lineBegin : tok.data();
    const char* end = tok.data() + tok.size();
    if (!kInLine) next = FindEscaped(begin, begin, end);
    // The second test catches a found position that lies before this token; QuillPutReplaced then
    // searches again from the token start.
    if (next >= end && next >= tok.data()) {  // nothing to escape in the token
      Out.Put(name, tok);
      continue;
    }
    Out.Put(name);
    auto find = [begin](const char* From, const char* To) { return FindEscaped(begin, From, To); };
    // In-line mode searches up to lineEnd, so the position found can serve the following tokens
    // too.
    QuillPutReplaced(Out, tok.data(), end, next, kInLine ? lineEnd : end, find, PutHexEscape);
  }
}

void TQuillTokenDumper::Line(std::string_view Line, int LineIndex, TQuillWriteBuffer& Out) {
  if (FScan)
    DumpTokens(*FScan, Line, LineIndex, Out);
  else
    DumpTokens(FH, Line, LineIndex, Out);
  // The range is read after the token loop, so it is the range in force at the end of the line.
  Out.Put(RangeName(FH.GetRange()));
}

// ---- Whole texts ----

std::string QuillDumpTokens(TQuillCustomHighlighter& Highlighter,
                            const std::vector<std::string_view>& Lines) {
  std::string out;
  TQuillWriteBuffer buf([](void* Context, const char* Data,
                           size_t Size) { static_cast<std::string*>(Context)->append(Data, Size); },
                        &out);
  TQuillTokenDumper dumper(Highlighter);
  // Resetting first makes the dump independent of any line the highlighter scanned before.
  Highlighter.ResetRange();
  for (size_t i = 0; i < Lines.size(); ++i) dumper.Line(Lines[i], static_cast<int>(i), buf);
  // Without this final flush the last partly filled block would never reach the string.
  buf.Flush();
  return out;
}

std::string QuillDumpTokens(TQuillCustomHighlighter& Highlighter, std::string_view Text) {
  // The views point into Text, so Text must outlive the split lines while they are dumped.
  return QuillDumpTokens(Highlighter, QuillSplitLines(Text));
}

}  // namespace ql
