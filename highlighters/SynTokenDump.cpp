/** @file SynTokenDump.cpp  Writing token dumps. */
#include "SynTokenDump.h"

namespace ql {

// Example: "a\r\nb\rc\n" gives "a", "b", "c"; "\n\n" gives two empty lines; "" gives none. The
// views point into Text and live only as long as it does.
std::vector<std::string_view> SynSplitLines(std::string_view Text) {
  std::vector<std::string_view> lines;
  size_t start = 0, i = 0;
  while (i < Text.size()) {
    char c = Text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(Text.substr(start, i - start));
    i += (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < Text.size()) lines.push_back(Text.substr(start));
  return lines;
}

namespace {

/// Appends Text, writing control characters other than tab as \xNN.
void AppendEscaped(std::string& Out, std::string_view Text) {
  // Clean runs are copied in one append each. DEL (127) is escaped too, so "a\x7F" becomes the
  // text a\x7F; bytes of 128 and above pass through unchanged.
  static const char* hex = "0123456789ABCDEF";
  size_t clean = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    auto c = static_cast<unsigned char>(Text[i]);
    if ((c >= 32 || c == '\t') && c != 127) continue;
    Out.append(Text.substr(clean, i - clean));
    Out += "\\x";
    Out += hex[c >> 4];
    Out += hex[c & 15];
    clean = i + 1;
  }
  Out.append(Text.substr(clean));
}

/// "{name}" per token kind, asked of the highlighter once per kind.
class KindNames {
 public:
  // Names for kinds 0..255 are cached in a vector that grows on demand. Other kinds are rebuilt
  // into FOther on every call, so the reference returned for one of them is overwritten by the
  // next such call.
  explicit KindNames(TSynCustomHighlighter& H) : FH(H) {}
  const std::string& operator()(int Kind) {
    if (Kind < 0 || Kind >= 256) return FOther = "{" + FH.GetTokenKindName(Kind) + "}";
    if (static_cast<size_t>(Kind) >= FNames.size()) FNames.resize(static_cast<size_t>(Kind) + 1);
    std::string& name = FNames[static_cast<size_t>(Kind)];
    if (name.empty()) name = "{" + FH.GetTokenKindName(Kind) + "}";
    return name;
  }

 private:
  TSynCustomHighlighter& FH;
  std::vector<std::string> FNames;
  std::string FOther;
};

// The range is read after the scan has reached end of line, so it is the range the next line will
// start from.
void DumpLine(TSynCustomHighlighter& Highlighter, KindNames& Names, std::string_view Line,
              int LineIndex, std::string& Out) {
  for (Highlighter.SetLine(Line, LineIndex); !Highlighter.GetEol(); Highlighter.Next()) {
    Out += Names(Highlighter.GetTokenKind());
    AppendEscaped(Out, Highlighter.GetTokenView());
  }
  Out += "  @";
  Out += Highlighter.GetRangeName(Highlighter.GetRange());
  Out += '\n';
}

}  // namespace

// The range is not reset and the name cache is built fresh on every call, so callers supply the
// state carried between lines.
void SynDumpLine(TSynCustomHighlighter& Highlighter, std::string_view Line, int LineIndex,
                 std::string& Out) {
  KindNames names(Highlighter);
  DumpLine(Highlighter, names, Line, LineIndex, Out);
}

std::string SynDumpTokens(TSynCustomHighlighter& Highlighter,
                          const std::vector<std::string_view>& Lines) {
  std::string out;
  KindNames names(Highlighter);
  // Resetting first makes the dump depend only on Lines, whatever the highlighter scanned before.
  Highlighter.ResetRange();
  for (size_t i = 0; i < Lines.size(); ++i)
    DumpLine(Highlighter, names, Lines[i], static_cast<int>(i), out);
  return out;
}

std::string SynDumpTokens(TSynCustomHighlighter& Highlighter, std::string_view Text) {
  return SynDumpTokens(Highlighter, SynSplitLines(Text));
}

}  // namespace ql
