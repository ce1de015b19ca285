/** @file fuzz_highlighters.cpp  libFuzzer entry: arbitrary bytes, split into lines, through every
 * registered highlighter, checking the per-line token protocol. */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "QuillEditHighlighter.h"
#include "QuillHighlighterSQL.h"
#include "QuillTokenDump.h"

namespace {

using namespace ql;

struct Token {
  int Pos, Len, Kind;
  bool operator==(const Token&) const = default;
};

[[noreturn]] void Fail(const char* Class, const char* What, size_t Line) {
  std::fprintf(stderr, "%s: %s on line %zu\n", Class, What, Line + 1);
  std::abort();
}

/// Scans Line from Range, checking that the tokens follow each other from 0 and end exactly at
/// the end of the line (or its first NUL); Range gets the range at the end.
std::vector<Token> Scan(TQuillCustomHighlighter& H, std::string_view Line, TQuillRange& Range,
                        size_t LineNo) {
  std::vector<Token> tokens;
  const size_t nul = Line.find('\0');
  const int end = static_cast<int>(nul == std::string_view::npos ? Line.size() : nul);
  // Empty tokens exist (HTML), but each one changes the state: twice the length bounds them.
  const size_t maxTokens = 2 * Line.size() + 2;
  int expected = 0;
  H.SetRange(Range);
  for (H.SetLine(Line, static_cast<int>(LineNo)); !H.GetEol(); H.Next()) {
    std::string_view tok = H.GetTokenView();
    if (H.GetTokenPos() != expected) Fail(H.ClassName(), "gap or overlap between tokens", LineNo);
    if (tok.data() != Line.data() + expected)
      Fail(H.ClassName(), "token text is not the line's", LineNo);
    expected += static_cast<int>(tok.size());
    if (expected > end) Fail(H.ClassName(), "token past the end of the line", LineNo);
    tokens.push_back({H.GetTokenPos(), static_cast<int>(tok.size()), H.GetTokenKind()});
    if (tokens.size() > maxTokens) Fail(H.ClassName(), "too many tokens", LineNo);
  }
  if (expected != end || H.GetTokenPos() != end)
    Fail(H.ClassName(), "tokens do not cover the line", LineNo);
  Range = H.GetRange();
  return tokens;
}

struct Subject {
  std::unique_ptr<TQuillCustomHighlighter> Main, Fresh;
};

std::vector<Subject>& Subjects() {
  static std::vector<Subject> subjects = [] {
    std::vector<Subject> s;
    TQuillHighlighterList& list = GetPlaceableHighlighters();
    for (int i = 0; i < list.Count(); ++i)
      s.push_back({list.GetItem(i)->Create(), list.GetItem(i)->Create()});
    // Every SQL dialect reads words, ':' and '@' its own way.
    for (TSQLDialect d : {sqlStandard, sqlInterbase6, sqlMSSQL7, sqlMySQL, sqlOracle, sqlIngres}) {
      auto a = std::make_unique<TQuillSQLSyn>(), b = std::make_unique<TQuillSQLSyn>();
      a->SetSQLDialect(d);
      b->SetSQLDialect(d);
      s.push_back({std::move(a), std::move(b)});
    }
    return s;
  }();
  return subjects;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view text(reinterpret_cast<const char*>(Data), Size);
  std::vector<std::string_view> lines = QuillSplitLines(text);
  for (Subject& s : Subjects()) {
    s.Main->ResetRange();
    TQuillRange range = s.Main->GetRange();
    for (size_t i = 0; i < lines.size(); ++i) {
      TQuillRange start = range;
      std::vector<Token> first = Scan(*s.Main, lines[i], range, i);
      // The range is the only state carried between lines: the same line from the same range
      // gives the same tokens, in this highlighter and in another one of the same class.
      TQuillRange again = start, other = start;
      if (Scan(*s.Main, lines[i], again, i) != first || again != range)
        Fail(s.Main->ClassName(), "rescan differs", i);
      if (Scan(*s.Fresh, lines[i], other, i) != first || other != range)
        Fail(s.Main->ClassName(), "another instance differs", i);
    }
  }
  return 0;
}
