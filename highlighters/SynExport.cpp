/** @file SynExport.cpp  Writing highlighted text as HTML, terminal colours or token dumps. */
#include "SynExport.h"

#include <array>
#include <cstring>

#include "SynTokenDump.h"
#include "platform/base/SysUtils.h"

namespace ql {

// ---- TSynLineReader ----

namespace {

/// The first CR or LF in [p, end), or end; memchr runs many bytes per step.
const char* FindBreak(const char* p, const char* end) {
  // LF is searched first, then CR only before that LF, at most two memchr calls. For "ab\r\ncd"
  // the LF is at 3, the CR search covers [0, 3) and finds 2.
  auto n = static_cast<size_t>(end - p);
  const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
  const char* stop = lf ? lf : end;
  const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(stop - p)));
  return cr ? cr : stop;
}

}  // namespace

TSynLineReader::TSynLineReader(std::FILE* In, size_t ChunkSize) : FIn(In), FBuf(ChunkSize) {}

bool TSynLineReader::Fill() {
  if (FEof) return false;
  // A read shorter than the buffer marks end of input, and ferror tells a read error apart from
  // plain end of file.
  FEnd = std::fread(FBuf.data(), 1, FBuf.size(), FIn);
  FPos = 0;
  if (FEnd < FBuf.size()) {
    FEof = true;
    FFailed = std::ferror(FIn) != 0;
  }
  // FSkipLF means a CR ended the previous chunk, so an LF opening this one is the rest of that CR
  // LF and is skipped. The flag is cleared only once a non-empty chunk arrives.
  if (FSkipLF && FEnd > 0 && FBuf[0] == '\n') FPos = 1;
  if (FEnd > 0) FSkipLF = false;
  // True while bytes remain in the chunk, or while a full read leaves open that more may come.
  return FEnd > FPos || !FEof;
}

// Line views FBuf or FCarry and is valid only until the next call, which overwrites both.
bool TSynLineReader::Next(std::string_view& Line) {
  bool carried = false;
  FCarry.clear();
  for (;;) {
    const char* base = FBuf.data();
    const char* p = base + FPos;
    const char* end = base + FEnd;
    const char* brk = FindBreak(p, end);
    if (brk < end) {
      if (carried) {
        FCarry.append(p, brk);
        Line = FCarry;
      } else {
        Line = std::string_view(p, static_cast<size_t>(brk - p));
      }
      FPos = static_cast<size_t>(brk - base) + 1;
      // CR LF counts as one break. A CR that is the chunk's last byte defers the LF check to the
      // next Fill through FSkipLF.
      if (*brk == '\r') {
        if (FPos < FEnd) {
          if (base[FPos] == '\n') ++FPos;
        } else {
          FSkipLF = true;
        }
      }
      return true;
    }
    // With no break left in the chunk, the tail is copied out before Fill overwrites FBuf, and the
    // line continues in FCarry.
    FCarry.append(p, end);
    carried = true;
    FPos = FEnd;
    if (!Fill()) {
      // At end of input a non-empty carry is a last line without a break. An empty carry ends the
      // reading, so a break at the very end yields no extra empty line.
      if (FCarry.empty()) return false;
      Line = FCarry;
      return true;
    }
  }
}

// ---- TSynExporter ----

namespace {

// FBuf is written out once it reaches this size, checked after each text piece and each line.
constexpr size_t kFlushAt = 1 << 16;

void AppendHex2(std::string& s, unsigned v) {
  static const char* hex = "0123456789abcdef";
  s += hex[(v >> 4) & 15];
  s += hex[v & 15];
}

// The colour as "#rrggbb" in lowercase hex; RGB 255, 0, 128 gives "#ff0080".
std::string CssColor(TColor c) {
  TColor rgb = ColorToRGB(c);
  std::string s = "#";
  AppendHex2(s, GetRValue(rgb));
  AppendHex2(s, GetGValue(rgb));
  AppendHex2(s, GetBValue(rgb));
  return s;
}

// A 24-bit SGR parameter: Layer 38 is foreground and 48 is background, so red foreground gives
// ";38;2;255;0;0".
std::string AnsiColor(int Layer, TColor c) {
  TColor rgb = ColorToRGB(c);
  return ";" + std::to_string(Layer) + ";2;" + std::to_string(GetRValue(rgb)) + ";" +
         std::to_string(GetGValue(rgb)) + ";" + std::to_string(GetBValue(rgb));
}

// The leading 0 resets the terminal so no earlier style leaks in. clNone maps to black on white,
// the colours the HTML body uses. 1, 3, 4 and 9 are bold, italic, underline and strike-out.
std::string AnsiStyle(TColor Fore, TColor Back, TFontStyles Style) {
  std::string s = "\x1b[0" + AnsiColor(38, Fore == clNone ? clBlack : Fore) +
                  AnsiColor(48, Back == clNone ? clWhite : Back);
  if (Style & fsBold) s += ";1";
  if (Style & fsItalic) s += ";3";
  if (Style & fsUnderline) s += ";4";
  if (Style & fsStrikeOut) s += ";9";
  return s + "m";
}

// Empty for an attribute with no colours and no style; such an attribute gets no CSS class and no
// span.
std::string CssRule(const TSynHighlighterAttributes& a) {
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

constexpr std::array<bool, 256> kHtmlSpecial = [] {
  std::array<bool, 256> t{};
  for (unsigned char c : {'&', '<', '>', '"', '\0'}) t[c] = true;
  return t;
}();

// Runs without special bytes go out in one append each. NUL becomes U+FFFD in UTF-8.
void AppendHtmlEscaped(std::string& Out, std::string_view Text) {
  const char* p = Text.data();
  const size_t n = Text.size();
  size_t clean = 0;
  for (size_t i = 0;; ++i) {
    while (i < n && !kHtmlSpecial[static_cast<unsigned char>(p[i])]) ++i;
    Out.append(p + clean, i - clean);
    if (i == n) return;
    switch (p[i]) {
      case '&': Out += "&amp;"; break;
      case '<': Out += "&lt;"; break;
      case '>': Out += "&gt;"; break;
      case '"': Out += "&quot;"; break;
      default: Out += "\xEF\xBF\xBD"; break;  // HTML cannot hold a NUL
    }
    clean = i + 1;
  }
}

// Empty text counts as blank.
bool IsBlank(std::string_view Text) {
  for (char c : Text)
    if (c != ' ' && c != '\t') return false;
  return true;
}

/// Raw bytes, but an ESC in the text must not drive the terminal.
void AppendAnsiText(std::string& Out, std::string_view Text) {
  size_t clean = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '\x1b') continue;
    Out.append(Text.data() + clean, i - clean);
    // ESC is shown as the two characters "^[".
    Out += "^[";
    clean = i + 1;
  }
  Out.append(Text.data() + clean, Text.size() - clean);
}

}  // namespace

TSynExporter::TSynExporter(std::FILE* Out, TSynCustomHighlighter* Highlighter,
                           TSynExportFormat Format, std::string Title, std::string SyntaxTag)
    : FOut(Out), FHighlighter(Highlighter), FFormat(Format), FTitle(std::move(Title)),
      FSyntaxTag(std::move(SyntaxTag)) {
  FBuf.reserve(kFlushAt * 2);
  BuildStyles();
}

// One entry per non-null attribute, in attribute order. In HTML, Open names class "a" plus the
// attribute index, matching the rules Begin writes, or stays empty when the CSS rule is empty.
// Bare styles have no background and no under- or strike-line, so blanks look alike under any of
// them.
void TSynExporter::BuildStyles() {
  if (FFormat == TSynExportFormat::Ansi) FDefault.Open = AnsiStyle(clNone, clNone, 0);
  if (!FHighlighter) return;
  for (int i = 0, n = FHighlighter->GetAttribCount(); i < n; ++i) {
    const TSynHighlighterAttributes* a = FHighlighter->GetAttribute(i);
    if (!a) continue;
    std::string open;
    if (FFormat == TSynExportFormat::Ansi)
      open = AnsiStyle(a->Foreground(), a->Background(), a->Style());
    else if (!CssRule(*a).empty())
      open = "<span class=\"a" + std::to_string(i) + "\">";
    bool bare = a->Background() == clNone && !(a->Style() & (fsUnderline | fsStrikeOut));
    FStyles.push_back({a, open, bare});
  }
}

// Caches the style per token kind; kinds outside FKindStyles go uncached and take the attribute
// lookup each time.
const TSynExporter::Style* TSynExporter::StyleOf(int Kind, const TSynHighlighterAttributes* Attr) {
  // Each kind has one attribute in practice; the pointer check keeps this exact regardless.
  auto slot = static_cast<size_t>(Kind);
  if (slot < FKindStyles.size() && FKindStyles[slot] && FKindStyles[slot]->Attr == Attr)
    return FKindStyles[slot];
  const Style* found = StyleOf(Attr);
  if (slot < FKindStyles.size()) FKindStyles[slot] = found;
  return found;
}

const TSynExporter::Style* TSynExporter::StyleOf(const TSynHighlighterAttributes* Attr) {
  if (Attr == FLastAttr && FLastStyle) return FLastStyle;
  // Attributes not found in FStyles get FDefault; if an attribute appears twice, the loop keeps
  // the last match.
  const Style* found = &FDefault;
  for (const Style& s : FStyles)
    if (s.Attr == Attr) found = &s;
  FLastAttr = Attr;
  FLastStyle = found;
  return found;
}

void TSynExporter::Begin() {
  // The reset makes the first line scan from the highlighter's initial range; only HTML writes a
  // header.
  if (FHighlighter) FHighlighter->ResetRange();
  if (FFormat != TSynExportFormat::Html) return;
  FBuf += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"generator\" content=\"quillet-export\">\n<meta name=\"syntax\" content=\"";
  AppendHtmlEscaped(FBuf, FSyntaxTag);
  FBuf += "\">\n<title>";
  AppendHtmlEscaped(FBuf, FTitle);
  FBuf += "</title>\n<style>\nbody, pre { color:#000000; background:#ffffff; }\n"
          "pre { font-family:\"Courier New\", monospace; }\n";
  for (int i = 0, n = FHighlighter ? FHighlighter->GetAttribCount() : 0; i < n; ++i) {
    const TSynHighlighterAttributes* a = FHighlighter->GetAttribute(i);
    if (!a || CssRule(*a).empty()) continue;
    FBuf += ".a" + std::to_string(i) + " { " + CssRule(*a) + " } /* ";
    FBuf += a->Name();
    FBuf += " */\n";
  }
  FBuf += "</style>\n</head>\n<body>\n<pre>";
}

void TSynExporter::AppendText(std::string_view Text) {
  if (FFormat == TSynExportFormat::Html)
    AppendHtmlEscaped(FBuf, Text);
  else
    AppendAnsiText(FBuf, Text);
  if (FBuf.size() >= kFlushAt) Flush();
}

void TSynExporter::PlainLine(std::string_view Text) {
  // Without a highlighter, ANSI wraps each non-empty line in the default style and a reset; HTML
  // escapes only.
  if (FFormat == TSynExportFormat::Ansi && !Text.empty()) FBuf += FDefault.Open;
  AppendText(Text);
  if (FFormat == TSynExportFormat::Ansi && !Text.empty()) FBuf += "\x1b[0m";
  FBuf += '\n';
}

void TSynExporter::TokenLine(std::string_view Text) {
  const bool html = FFormat == TSynExportFormat::Html;
  const Style* cur = nullptr;
  // HTML closes the open span before opening the next. In ANSI every Open begins with a reset, so
  // nothing is closed, and a sequence equal to the current one is not written again.
  auto switchTo = [&](const Style* s) {
    if (s == cur) return;
    if (html && cur && !cur->Open.empty()) FBuf += "</span>";
    if (!html && cur && cur->Open == s->Open) {
      cur = s;
      return;
    }
    FBuf += s->Open;
    cur = s;
  };
  TSynCustomHighlighter& h = *FHighlighter;
  for (h.SetLine(Text, FLineIndex); !h.GetEol(); h.Next()) {
    std::string_view tok = h.GetTokenView();
    // Empty tokens are skipped so that they cause no style switch.
    if (tok.empty()) continue;
    const Style* s = StyleOf(h.GetTokenKind(), h.GetTokenAttribute());
    // Blanks between two bare styles look the same in either: no span switch for them.
    if (!(cur && cur->Bare && s->Bare && IsBlank(tok))) switchTo(s);
    AppendText(tok);
  }
  // A NUL ends the line for the highlighter; the bytes from it on are still part of the text.
  auto pos = static_cast<size_t>(h.GetTokenPos());
  if (pos < Text.size()) {
    switchTo(&FDefault);
    AppendText(Text.substr(pos));
  }
  // The line's style is closed before the newline, so each output line stands alone.
  if (html && cur && !cur->Open.empty()) FBuf += "</span>";
  if (!html && cur) FBuf += "\x1b[0m";
  FBuf += '\n';
}

void TSynExporter::Line(std::string_view Text) {
  if (FFormat == TSynExportFormat::Tokens && FHighlighter)
    SynDumpLine(*FHighlighter, Text, FLineIndex, FBuf);
  else if (FHighlighter)
    TokenLine(Text);
  else
    PlainLine(Text);
  // FLineIndex advances for every line whatever the format, and SetLine receives it.
  ++FLineIndex;
  if (FBuf.size() >= kFlushAt) Flush();
}

void TSynExporter::Flush() {
  // A short write marks failure but does not stop the export; the buffer is cleared either way.
  if (!FBuf.empty() && std::fwrite(FBuf.data(), 1, FBuf.size(), FOut) != FBuf.size())
    FFailed = true;
  FBuf.clear();
}

bool TSynExporter::End() {
  if (FFormat == TSynExportFormat::Html) FBuf += "</pre>\n</body>\n</html>\n";
  Flush();
  // fflush and ferror also catch failures of earlier buffered writes.
  if (std::fflush(FOut) != 0 || std::ferror(FOut)) FFailed = true;
  return !FFailed;
}

bool SynExportStream(std::FILE* In, std::FILE* Out, TSynCustomHighlighter* Highlighter,
                     TSynExportFormat Format, const std::string& Title, const std::string& SyntaxTag) {
  TSynLineReader reader(In);
  TSynExporter exporter(Out, Highlighter, Format, Title, SyntaxTag);
  exporter.Begin();
  std::string_view line;
  while (reader.Next(line)) exporter.Line(line);
  bool written = exporter.End();
  // A read error does not stop the export early; it only makes the result false, as does any write
  // failure.
  return written && !reader.Failed();
}

}  // namespace ql
