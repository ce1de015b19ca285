/** @file QuillExport.cpp  Writing highlighted text as HTML, terminal colours or token dumps. */
#include "QuillExport.h"

#include <array>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "QuillTokenDump.h"
#include "platform/base/SysUtils.h"

namespace ql {

// ---- TQuillLineReader ----

namespace {

/// The first CR or LF in [p, end), or end, 16 bytes a step; the bytes from Begin on are
/// readable, so the last step may reach back before p.
const char* FindBreak(const char* Begin, const char* p, const char* end) {
#if defined(__SSE2__)
  // Each compare sets a byte to all ones where it is CR or LF. movemask packs the sixteen top bits
  // into an int, with bit k standing for byte k, so the lowest set bit marks the first break.
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  auto breaks = [&](const char* q) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf))));
  };
  for (; end - p >= 16; p += 16)
    if (unsigned bits = breaks(p)) return p + __builtin_ctz(bits);
  // Fewer than 16 bytes remain. If the buffer holds at least 16 bytes from Begin, the last 16
  // before end are read and the bits of bytes before p are shifted away. Example: with 5 bytes
  // left, block = end - 16 and the shift is 11, so bit 0 stands for p.
  if (p < end && end - Begin >= 16) {
    const char* block = end - 16;
    unsigned bits = breaks(block) >> (p - block);
    return bits ? p + __builtin_ctz(bits) : end;
  }
#endif
  (void)Begin;
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

}  // namespace

TQuillLineReader::TQuillLineReader(std::FILE* In, size_t ChunkSize) : FIn(In), FBuf(ChunkSize) {}

// A short read marks the end of input, and records a read error when ferror reports one; after
// that Fill returns false without reading. Otherwise it returns true while bytes are left to scan
// or more input may follow.
bool TQuillLineReader::Fill() {
  if (FEof) return false;
  FEnd = std::fread(FBuf.data(), 1, FBuf.size(), FIn);
  FPos = 0;
  if (FEnd < FBuf.size()) {
    FEof = true;
    FFailed = std::ferror(FIn) != 0;
  }
  // The previous chunk ended with a CR, so an LF at the start of this chunk completes that CR LF
  // break. It is skipped so that it does not produce an empty line.
  if (FSkipLF && FEnd > 0 && FBuf[0] == '\n') FPos = 1;
  if (FEnd > 0) FSkipLF = false;
  return FEnd > FPos || !FEof;
}

// Line points into the chunk buffer, or into FCarry when the line spans chunks, and is valid only
// until the next call. CR, LF and CR LF each end a line, and a last line without a break is still
// returned. Example: "a\r\nb" gives "a", then "b", then false.
bool TQuillLineReader::Next(std::string_view& Line) {
  bool carried = false;
  FCarry.clear();
  for (;;) {
    const char* base = FBuf.data();
    const char* p = base + FPos;
    const char* end = base + FEnd;
    const char* brk = FindBreak(base, p, end);
    if (brk < end) {
      if (carried) {
        FCarry.append(p, brk);
        Line = FCarry;
      } else {
        Line = std::string_view(p, static_cast<size_t>(brk - p));
      }
      FPos = static_cast<size_t>(brk - base) + 1;
      // An LF that directly follows a CR is consumed with it. When the CR is the last byte of the
      // chunk, FSkipLF tells Fill to drop an LF at the start of the next chunk.
      if (*brk == '\r') {
        if (FPos < FEnd) {
          if (base[FPos] == '\n') ++FPos;
        } else {
          FSkipLF = true;
        }
      }
      return true;
    }
    // No break was found before the chunk's end, so the piece is kept in FCarry and the next chunk
    // is read. At end of input the carried text, if any, becomes the last line.
    FCarry.append(p, end);
    carried = true;
    FPos = FEnd;
    if (!Fill()) {
      if (FCarry.empty()) return false;
      Line = FCarry;
      return true;
    }
  }
}

// ---- TQuillExporter ----

namespace {

void AppendHex2(std::string& s, unsigned v) {
  static const char* hex = "0123456789abcdef";
  s += hex[(v >> 4) & 15];
  s += hex[v & 15];
}

// Gives #rrggbb from the colour's RGB value, two lowercase hex digits per channel. Example: red
// 255, green 128, blue 0 gives #ff8000.
std::string CssColor(TColor c) {
  TColor rgb = ColorToRGB(c);
  std::string s = "#";
  AppendHex2(s, GetRValue(rgb));
  AppendHex2(s, GetGValue(rgb));
  AppendHex2(s, GetBValue(rgb));
  return s;
}

// Builds one 24-bit SGR parameter group: Layer 38 sets the foreground and 48 the background.
// Example: (38, pure red) gives ";38;2;255;0;0".
std::string AnsiColor(int Layer, TColor c) {
  TColor rgb = ColorToRGB(c);
  return ";" + std::to_string(Layer) + ";2;" + std::to_string(GetRValue(rgb)) + ";" +
         std::to_string(GetGValue(rgb)) + ";" + std::to_string(GetBValue(rgb));
}

// The sequence starts with 0, which resets every attribute, so nothing from the previous token's
// style carries over. clNone falls back to black on white, so bold red with no background gives
// ESC[0;38;2;255;0;0;48;2;255;255;255;1m.
std::string AnsiStyle(TColor Fore, TColor Back, TFontStyles Style) {
  std::string s = "\x1b[0" + AnsiColor(38, Fore == clNone ? clBlack : Fore) +
                  AnsiColor(48, Back == clNone ? clWhite : Back);
  if (Style & fsBold) s += ";1";
  if (Style & fsItalic) s += ";3";
  if (Style & fsUnderline) s += ";4";
  if (Style & fsStrikeOut) s += ";9";
  return s + "m";
}

// Returns empty when the attribute sets no colour and no style; such an attribute then gets
// neither a class in Begin nor a span in BuildStyles. Underline and strike-out share one
// text-decoration declaration.
std::string CssRule(const TQuillHighlighterAttributes& a) {
  std::string s;
  if (a.Foreground() != clNone) s += "color:" + CssColor(a.Foreground()) + ";";
  if (a.Background() != clNone) s += "background:" + CssColor(a.Background()) + ";";
  if (a.Style() & fsBold) s += "font-weight:bold;";
  if (a.Style() & fsItalic) s += "font-style:italic;";
  if (a.Style() & (fsUnderline | fsStrikeOut)) {
    s += "text-decoration:";
    if (a.Style() & fsUnderline) s += " underline";
    if (a.Style() & fsStrikeOut) s += " line-through";
    s += ";";
  }
  return s;
}

/// What a byte becomes in the output; an empty entry means the byte itself.
using TReplacements = std::array<std::string_view, 256>;

// Double quotes are escaped too, so the same table serves the meta attribute value that Begin
// writes through HtmlEscaped.
constexpr TReplacements kHtmlReplacements = [] {
  TReplacements t{};
  t['&'] = "&amp;";
  t['<'] = "&lt;";
  t['>'] = "&gt;";
  t['"'] = "&quot;";
  t[0] = "\xEF\xBF\xBD";  // HTML cannot hold a NUL
  return t;
}();

/// Raw bytes, but an ESC in the text must not drive the terminal.
constexpr TReplacements kAnsiReplacements = [] {
  TReplacements t{};
  // ESC is written as the two visible characters ^[ instead of being passed to the terminal.
  t[0x1b] = "^[";
  return t;
}();

// Marks each byte whose table entry is non-empty. Since it is built from R itself, the scalar
// search always agrees with the table.
template <const TReplacements& R>
constexpr std::array<bool, 256> kReplaced = [] {
  std::array<bool, 256> t{};
  for (size_t c = 0; c < 256; ++c) t[c] = !R[c].empty();
  return t;
}();

/// The first byte in [p, End) that HTML cannot hold as it is, or End. Begin <= p is where the
/// readable text starts: the last bytes are looked at in one block reaching back before p.
const char* FindHtmlSpecial(const char* Begin, const char* p, const char* End) {
#if defined(__SSE2__)
  // Four compares cover all five bytes of kHtmlReplacements: ORing with 2 turns only 0x3C and 0x3E
  // into '>', so one compare catches both angle brackets. A byte added to that table must also be
  // added here, or SSE2 builds will not find it.
  const __m128i amp = _mm_set1_epi8('&'), quot = _mm_set1_epi8('"'), zero = _mm_setzero_si128();
  const __m128i two = _mm_set1_epi8(2), angle = _mm_set1_epi8('>');  // '<' | 2 == '>'
  auto specials = [&](const char* q) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    __m128i m = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(x, amp), _mm_cmpeq_epi8(x, quot)),
        _mm_or_si128(_mm_cmpeq_epi8(x, zero), _mm_cmpeq_epi8(_mm_or_si128(x, two), angle)));
    return static_cast<unsigned>(_mm_movemask_epi8(m));
  };
  for (; End - p >= 16; p += 16)
    if (unsigned bits = specials(p)) return p + __builtin_ctz(bits);
  // Same tail step as in FindBreak: the last 16 bytes before End are read and shifted so that bit
  // 0 stands for p.
  if (p < End && End - Begin >= 16) {
    const char* block = End - 16;
    unsigned bits = specials(block) >> (p - block);
    return bits ? p + __builtin_ctz(bits) : End;
  }
#endif
  (void)Begin;
  const std::array<bool, 256>& special = kReplaced<kHtmlReplacements>;
  while (p < End && !special[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

// ESC is the only byte in kAnsiReplacements, so one memchr finds every special byte; Begin is not
// needed.
const char* FindEsc(const char* p, const char* End) {
  const void* esc = std::memchr(p, 0x1b, static_cast<size_t>(End - p));
  return esc ? static_cast<const char*>(esc) : End;
}

template <const TReplacements& R>
void PutReplacement(TQuillWriteBuffer& Out, unsigned char c) {
  Out.Put(R[c]);
}

/// The first special byte in [p, End) of a text that starts at Begin.
template <bool IsHtml>
const char* FindSpecial(const char* Begin, const char* p, const char* End) {
  return IsHtml ? FindHtmlSpecial(Begin, p, End) : FindEsc(p, End);
}

/// Text with its special bytes replaced, in a text that starts at Begin; Next as in
/// QuillPutReplaced.
template <bool IsHtml>
void PutText(TQuillWriteBuffer& Out, const char* Begin, const char* p, const char* End,
             const char*& Next, const char* LineEnd) {
  constexpr const TReplacements& R = IsHtml ? kHtmlReplacements : kAnsiReplacements;
  // find is bound to Begin so that its last block can reach back as far as the start of the
  // readable text, and never further.
  auto find = [Begin](const char* From, const char* To) {
    return FindSpecial<IsHtml>(Begin, From, To);
  };
  QuillPutReplaced(Out, p, End, Next, LineEnd, find, PutReplacement<R>);
}

/// Text on its own: no look-ahead kept.
template <bool IsHtml>
void PutText(TQuillWriteBuffer& Out, std::string_view Text) {
  const char* begin = Text.data();
  const char* end = begin + Text.size();
  // The search may read back only to the text's own first byte, since nothing before it is known
  // to be readable.
  const char* next = FindSpecial<IsHtml>(begin, begin, end);
  PutText<IsHtml>(Out, begin, begin, end, next, end);
}

void PutHtmlEscaped(TQuillWriteBuffer& Out, std::string_view Text) { PutText<true>(Out, Text); }

std::string HtmlEscaped(std::string_view Text) {
  std::string s;
  TQuillWriteBuffer buf([](void* Context, const char* Data,
                           size_t Size) { static_cast<std::string*>(Context)->append(Data, Size); },
                        &s);
  PutHtmlEscaped(buf, Text);
  buf.Flush();
  return s;
}

// Only spaces and tabs count as blank. An empty text counts as blank, although TokenLine skips
// empty tokens before asking.
bool IsBlank(std::string_view Text) {
  for (char c : Text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace

// FScan is null when the highlighter is not a scan highlighter; Line then uses the generic
// TokenLine. A token dump is made only when there is a highlighter; the Tokens format without one
// writes plain lines with ESC replaced.
TQuillExporter::TQuillExporter(std::FILE* Out, TQuillCustomHighlighter* Highlighter,
                               TQuillExportFormat Format, std::string Title, std::string SyntaxTag)
    : FOut(Out),
      FHighlighter(Highlighter),
      FScan(dynamic_cast<TQuillScanHighlighter*>(Highlighter)),
      FFormat(Format),
      FTitle(std::move(Title)),
      FSyntaxTag(std::move(SyntaxTag)),
      FBuf(&WriteTo, this) {
  if (FHighlighter && FFormat == TQuillExportFormat::Tokens)
    FDumper = std::make_unique<TQuillTokenDumper>(*FHighlighter);
  BuildStyles();
}

void TQuillExporter::WriteTo(void* Context, const char* Data, size_t Size) {
  auto* self = static_cast<TQuillExporter*>(Context);
  // A short write sets FFailed. The flag stays set and End reports it.
  if (std::fwrite(Data, 1, Size, self->FOut) != Size) self->FFailed = true;
}

// FStyles follows the attribute indices and skips null attributes. In HTML, Open names the class
// a<i> that Begin defines for the same index, and is empty when the attribute has no CSS rule.
// FDefault.Open is set only for ANSI.
void TQuillExporter::BuildStyles() {
  if (FFormat == TQuillExportFormat::Ansi) FDefault.Open = AnsiStyle(clNone, clNone, 0);
  if (!FHighlighter) return;
  for (int i = 0, n = FHighlighter->GetAttribCount(); i < n; ++i) {
    const TQuillHighlighterAttributes* a = FHighlighter->GetAttribute(i);
    if (!a) continue;
    std::string open;
    if (FFormat == TQuillExportFormat::Ansi)
      open = AnsiStyle(a->Foreground(), a->Background(), a->Style());
    else if (!CssRule(*a).empty())
      open = "<span class=\"a" + std::to_string(i) + "\">";
    // Bare means no background and no line decoration, so a blank painted in this style looks like
    // a blank in any other bare style.
    bool bare = a->Background() == clNone && !(a->Style() & (fsUnderline | fsStrikeOut));
    FStyles.push_back({a, open, bare, 0});
  }
  // Styles that open alike share a look number; the default's is 0.
  std::vector<const std::string*> looks{&FDefault.Open};
  // looks holds pointers into the Open strings of FStyles, which works only because the first loop
  // has finished growing that vector. Example in HTML: two attributes without CSS rules both have
  // an empty Open and get look 0, like the default, so moving between them writes no tags.
  for (Style& s : FStyles) {
    size_t k = 0;
    while (k < looks.size() && *looks[k] != s.Open) ++k;
    if (k == looks.size()) looks.push_back(&s.Open);
    s.Look = static_cast<int>(k);
  }
}

// Caches the style found for a kind's slot. A kind of kKinds or more, including a negative kind
// cast to a huge slot, is looked up again each time.
const TQuillExporter::Style* TQuillExporter::KindStyleSlow(
    size_t Slot, const TQuillHighlighterAttributes* Attr) {
  const Style* found = StyleOf(Attr);
  if (Slot < kKinds) FKindStyles[Slot] = found;
  return found;
}

// A one-entry cache serves runs of the same attribute. Otherwise a linear search runs in which the
// last match wins; an attribute missing from FStyles, or a null one, gets FDefault.
const TQuillExporter::Style* TQuillExporter::StyleOf(const TQuillHighlighterAttributes* Attr) {
  if (Attr == FLastAttr && FLastStyle) return FLastStyle;
  const Style* found = &FDefault;
  for (const Style& s : FStyles)
    if (s.Attr == Attr) found = &s;
  FLastAttr = Attr;
  FLastStyle = found;
  return found;
}

void TQuillExporter::Begin() {
  // Resetting the range makes the first line scan from the language's initial range rather than
  // from whatever an earlier scan left behind.
  if (FHighlighter) FHighlighter->ResetRange();
  if (FFormat != TQuillExportFormat::Html) return;
  std::string head =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"generator\" content=\"quillet-export\">\n<meta name=\"syntax\" content=\"" +
      HtmlEscaped(FSyntaxTag) + "\">\n<title>" + HtmlEscaped(FTitle) +
      "</title>\n<style>\nbody, pre { color:#000000; background:#ffffff; }\n"
      "pre { font-family:\"Courier New\", monospace; }\n";
  // Each class a<i> uses the same index i as BuildStyles, so every span's class has a rule in this
  // style block.
  for (int i = 0, n = FHighlighter ? FHighlighter->GetAttribCount() : 0; i < n; ++i) {
    const TQuillHighlighterAttributes* a = FHighlighter->GetAttribute(i);
    if (!a || CssRule(*a).empty()) continue;
    head += ".a" + std::to_string(i) + " { " + CssRule(*a) + " } /* " + a->Name() + " */\n";
  }
  head += "</style>\n</head>\n<body>\n<pre>";
  FBuf.Put(head);
}

void TQuillExporter::PlainLine(std::string_view Text) {
  // Default colours are written only around non-empty text, so an empty line produces just a
  // newline.
  const bool ansi = FFormat == TQuillExportFormat::Ansi && !Text.empty();
  if (ansi) FBuf.Put(FDefault.Open);
  if (FFormat == TQuillExportFormat::Html)
    PutText<true>(FBuf, Text);
  else
    PutText<false>(FBuf, Text);
  if (ansi) FBuf.Put("\x1b[0m", 4);
  FBuf.Put('\n');
}

template <class H, bool IsHtml>
void TQuillExporter::TokenLine(H& Highlighter, std::string_view Text) {
  // A scan highlighter's tokens lie in Text: one look-ahead for special bytes serves the line.
  constexpr bool kInLine = std::is_same_v<H, TQuillScanHighlighter>;
  const char* lineBegin = Text.data();
  const char* lineEnd = lineBegin + Text.size();
  const char* next = kInLine ? FindSpecial<IsHtml>(lineBegin, lineBegin, lineEnd) : nullptr;
  // Adjacent tokens in one look are written as one run, when the look changes or the line ends.
  const char* runBegin = lineBegin;
  const char* runEnd = lineBegin;
  auto putRun = [&] {
    if (runEnd == runBegin) return;
    const char* begin = kInLine ? lineBegin : runBegin;
    if (!kInLine) next = FindSpecial<IsHtml>(begin, runBegin, runEnd);
    PutText<IsHtml>(FBuf, begin, runBegin, runEnd, next, kInLine ? lineEnd : runEnd);
    runBegin = runEnd;
  };
  // A token whose bytes start where the current run ends joins that run; any gap writes the run
  // out first. Example: tokens at 0..3 and 3..4 form one run, 0..4.
  auto extendRun = [&](const char* From, const char* To) {
    if (From != runEnd) {
      putRun();
      runBegin = From;
    }
    runEnd = To;
  };
  const Style* cur = nullptr;
  // Moving to a style with the same look writes nothing. In HTML the open span is closed first;
  // ANSI needs no closing code because each Open starts with a reset.
  auto switchTo = [&](const Style* s) {
    if (!cur || cur->Look != s->Look) {
      putRun();
      if (IsHtml && cur && !cur->Open.empty()) FBuf.Put("</span>", 7);
      FBuf.Put(s->Open);
    }
    cur = s;
  };
  // The buffer's byte stores may alias any member: the hot table is kept in a local.
  const Style* const* kindStyles = FKindStyles.data();
  // A slot's cached style is used only if it belongs to this token's attribute; otherwise the
  // style is found again and the slot is refilled.
  auto styleOf = [&](int Kind, const TQuillHighlighterAttributes* Attr) {
    auto slot = static_cast<size_t>(Kind);
    const Style* s = slot < kKinds ? kindStyles[slot] : nullptr;
    return s && s->Attr == Attr ? s : KindStyleSlow(slot, Attr);
  };
  H& h = Highlighter;
  for (h.SetLine(Text, FLineIndex); !h.GetEol(); h.Next()) {
    std::string_view tok = h.GetTokenView();
    // Empty tokens write nothing and must not change the current style.
    if (tok.empty()) continue;
    const Style* s = styleOf(h.GetTokenKind(), h.GetTokenAttribute());
    // Blanks between two bare styles look the same in either: no span switch for them.
    if (s != cur && !(cur && cur->Bare && s->Bare && IsBlank(tok))) switchTo(s);
    extendRun(tok.data(), tok.data() + tok.size());
  }
  // A NUL ends the line for the highlighter; the bytes from it on are still part of the text.
  auto pos = static_cast<size_t>(h.GetTokenPos());
  // GetTokenPos is now the end-of-line token's position. Example: for Text "ab\0cd" (5 bytes) the
  // scan ends at 2, so bytes 2..5 are written in the default look.
  if (pos < Text.size()) {
    switchTo(&FDefault);
    extendRun(lineBegin + pos, lineEnd);
  }
  putRun();
  // In HTML the last span is closed. In ANSI a reset follows any styled token, while an empty line
  // gets only the newline.
  if (IsHtml && cur && !cur->Open.empty()) FBuf.Put("</span>", 7);
  if (!IsHtml && cur) FBuf.Put("\x1b[0m", 4);
  FBuf.Put('\n');
}

void TQuillExporter::Line(std::string_view Text) {
  const bool html = FFormat == TQuillExportFormat::Html;
  // A token dump takes precedence over colouring. A scan highlighter gets the template that
  // searches the whole line once for special bytes.
  if (!FHighlighter)
    PlainLine(Text);
  else if (FDumper)
    FDumper->Line(Text, FLineIndex, FBuf);
  else if (FScan)
    html ? TokenLine<TQuillScanHighlighter, true>(*FScan, Text)
         : TokenLine<TQuillScanHighlighter, false>(*FScan, Text);
  else
    html ? TokenLine<TQuillCustomHighlighter, true>(*FHighlighter, Text)
         : TokenLine<TQuillCustomHighlighter, false>(*FHighlighter, Text);
  // Every line advances the index, plain or not, so SetLine and the dumper receive the line's
  // position in the input.
  ++FLineIndex;
}

bool TQuillExporter::End() {
  if (FFormat == TQuillExportFormat::Html) FBuf.Put("</pre>\n</body>\n</html>\n");
  FBuf.Flush();
  // Failure covers any short write during the export, a failed final fflush and the stream's error
  // flag.
  if (std::fflush(FOut) != 0 || std::ferror(FOut)) FFailed = true;
  return !FFailed;
}

// Calls Begin, then Line once per input line, then End. Returns false if writing failed or the
// reader hit a read error.
bool QuillExportStream(std::FILE* In, std::FILE* Out, TQuillCustomHighlighter* Highlighter,
                       TQuillExportFormat Format, const std::string& Title,
                       const std::string& SyntaxTag) {
  TQuillLineReader reader(In);
  TQuillExporter exporter(Out, Highlighter, Format, Title, SyntaxTag);
  exporter.Begin();
  std::string_view line;
  while (reader.Next(line)) exporter.Line(line);
  bool written = exporter.End();
  return written && !reader.Failed();
}

}  // namespace ql
