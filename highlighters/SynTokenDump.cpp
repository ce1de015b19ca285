/** @file SynTokenDump.cpp  Writing token dumps. */
#include "SynTokenDump.h"

namespace ql {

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

void SynDumpLine(TSynCustomHighlighter& Highlighter, std::string_view Line, int LineIndex,
                 std::string& Out) {
  static const char* hex = "0123456789ABCDEF";
  for (Highlighter.SetLine(Line, LineIndex); !Highlighter.GetEol(); Highlighter.Next()) {
    Out += '{';
    Out += Highlighter.GetTokenKindName(Highlighter.GetTokenKind());
    Out += '}';
    for (unsigned char c : Highlighter.GetTokenView()) {
      if ((c < 32 && c != '\t') || c == 127) {
        Out += "\\x";
        Out += hex[c >> 4];
        Out += hex[c & 15];
      } else {
        Out += static_cast<char>(c);
      }
    }
  }
  Out += "  @";
  Out += Highlighter.GetRangeName(Highlighter.GetRange());
  Out += '\n';
}

std::string SynDumpTokens(TSynCustomHighlighter& Highlighter,
                          const std::vector<std::string_view>& Lines) {
  std::string out;
  Highlighter.ResetRange();
  for (size_t i = 0; i < Lines.size(); ++i)
    SynDumpLine(Highlighter, Lines[i], static_cast<int>(i), out);
  return out;
}

std::string SynDumpTokens(TSynCustomHighlighter& Highlighter, std::string_view Text) {
  return SynDumpTokens(Highlighter, SynSplitLines(Text));
}

}  // namespace ql
