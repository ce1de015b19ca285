/** @file QuillEditSearch.cpp  The search engine: plain patterns through a skip table (or the C
 * library's memmem when the case is matched), regular expressions and case-folded multi-byte
 * patterns through PCRE2. */
#define PCRE2_CODE_UNIT_WIDTH 8
#include "QuillEditSearch.h"

#include <locale.h>
#include <pcre2.h>
#include <wctype.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "QuillUnicode.h"

namespace ql {

namespace {

// True as soon as one byte has its high bit set, so an empty string or a pure ASCII one gives
// false; Prepare needs a non-ASCII byte before it uses the expression engine to fold case.
bool HasNonAscii(std::string_view S) {
  for (char c : S)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Steps through S one sequence at a time; a length of 0 from Utf8SequenceLength rejects the whole
// string. An empty string is valid.
bool IsValidUtf8(std::string_view S) {
  for (size_t i = 0; i < S.size();) {
    int n = Utf8SequenceLength(S, i);
    if (n == 0) return false;
    i += static_cast<size_t>(n);
  }
  return true;
}

/// How often a byte turns up in source code and prose, roughly: spaces and common lower-case
/// letters most, then other letters, punctuation, digits, capitals, the rest least.
int Commonness(char C) {
  // A lower score means rarer, and InitShiftTable keeps the first byte with the lowest score.
  // Example: in "print(x)" the letters score 7 or 8 and '(' scores 6, so the rare index is 5.
  const auto c = static_cast<unsigned char>(C);
  if (c == ' ') return 9;
  if (c >= 'a' && c <= 'z') return std::strchr("etaoinsrlcd", c) ? 8 : 7;
  if (std::strchr("\t_()[];,.=*", c)) return 6;
  if (c >= '0' && c <= '9') return 5;
  if (c >= 'A' && c <= 'Z') return 4;
  return c < 0x80 ? 3 : 2;
}

// The locale is made once, on the first call, and kept from then on; if newlocale fails it stays
// null, and SameText then folds ASCII letters only.
locale_t Utf8Locale() {
  static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return loc;
}

std::string LimitMessage(const std::string& Reason, int Line) {
  std::string text = "The pattern is too complex";
  if (Line > 0) text += " for line " + std::to_string(Line);
  return text + " (" + Reason + ")";
}

}  // namespace

// The position passed to the base class is always 0, because the limit was reached in the text,
// not at a place in the pattern.
EQuillSearchLimit::EQuillSearchLimit(const std::string& Reason, int Line)
    : EQuillSearchError(LimitMessage(Reason, Line), 0), FReason(Reason), FLine(Line) {}

// Holds the PCRE2 objects of one compiled pattern. The destructor frees them in the reverse order
// of their creation, and PCRE2's free functions ignore null, so an object that Compile built only
// in part can still be destroyed.
struct TQuillEditSearch::TCompiled {
  pcre2_code* Code = nullptr;
  pcre2_match_data* Data = nullptr;
  pcre2_match_context* Context = nullptr;
  pcre2_jit_stack* Stack = nullptr;
  ~TCompiled() {
    pcre2_jit_stack_free(Stack);
    pcre2_match_context_free(Context);
    pcre2_match_data_free(Data);
    pcre2_code_free(Code);
  }
};

TQuillEditSearch::TQuillEditSearch() = default;
TQuillEditSearch::~TQuillEditSearch() = default;

// Changing the pattern, the case setting or the expression mode clears FReady, so the next Prepare
// rebuilds its tables or code. Setting the same value keeps the prepared state. SetWholeWord needs
// no reset because the word test runs after matching.
void TQuillEditSearch::SetPattern(const std::string& Value) {
  if (Value == FPattern) return;
  FPattern = Value;
  FReady = false;
}

void TQuillEditSearch::SetSensitive(bool Value) {
  if (Value == FMatchCase) return;
  FMatchCase = Value;
  FReady = false;
}

void TQuillEditSearch::SetRegExpr(bool Value) {
  if (Value == FRegExpr) return;
  FRegExpr = Value;
  FReady = false;
}

bool TQuillEditSearch::IsWordChar(char32_t Value) { return IsWordCodePoint(Value); }

// Folds each code point before comparing: ASCII capitals gain 32, and other characters go through
// towlower_l in the UTF-8 locale. Each side advances by its own character length. Both strings
// must be used up, so "abc" against "ab" is false.
bool TQuillEditSearch::SameText(std::string_view A, std::string_view B) {
  locale_t loc = Utf8Locale();
  auto fold = [loc](char32_t C) -> char32_t {
    if (C < 0x80) return (C >= 'A' && C <= 'Z') ? C + 32 : C;
    return loc ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(C), loc)) : C;
  };
  size_t i = 0, j = 0;
  while (i < A.size() && j < B.size()) {
    // An invalid byte equals only the same byte.
    const bool va = Utf8SequenceLength(A, i) > 0, vb = Utf8SequenceLength(B, j) > 0;
    if (va != vb || (!va && A[i] != B[j])) return false;
    if (va && fold(CodePointAt(A, i)) != fold(CodePointAt(B, j))) return false;
    i += static_cast<size_t>(CharLenAt(A, i));
    j += static_cast<size_t>(CharLenAt(B, j));
  }
  return i == A.size() && j == B.size();
}

// Chooses the matcher. Expressions, and case-ignored patterns with valid multi-byte UTF-8, go to
// PCRE2; everything else uses the byte tables. Example: "café" with case ignored is compiled as a
// caseless literal, while "cafe" uses the skip table.
void TQuillEditSearch::Prepare() {
  if (FReady) return;
  if (FPattern.empty()) throw Exception("Pattern is empty");
  FUnicodeFold = !FRegExpr && !FMatchCase && HasNonAscii(FPattern) && IsValidUtf8(FPattern);
  // The old code is released before rebuilding, because FindFrom and RulesOutText choose the byte
  // path when FCompiled is null. If Compile throws, FReady stays false and FCompiled stays null.
  FCompiled.reset();
  if (FRegExpr || FUnicodeFold)
    Compile();
  else
    InitShiftTable();
  FReady = true;
}

// FFold lowers A-Z only when case is ignored and leaves every other byte unchanged. The table is
// keyed by folded bytes, so a capital in the text finds its lower-case entry. Example for "abcab"
// (m=5): 'a'→1, 'b'→3, 'c'→2, and every other byte →5, because the last pattern byte takes no
// entry.
void TQuillEditSearch::InitShiftTable() {
  for (int i = 0; i < 256; ++i) {
    uint8_t c = static_cast<uint8_t>(i);
    FFold[static_cast<size_t>(i)] =
        (!FMatchCase && c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c | 0x20) : c;
  }
  FRareIndex = 0;
  for (size_t i = 1; i < FPattern.size(); ++i)
    if (Commonness(FPattern[i]) < Commonness(FPattern[FRareIndex])) FRareIndex = i;
  const int m = static_cast<int>(FPattern.size());
  FSkipTable.fill(m);
  for (int i = 0; i < m - 1; ++i)
    FSkipTable[FFold[static_cast<uint8_t>(FPattern[static_cast<size_t>(i)])]] = m - 1 - i;
}

void TQuillEditSearch::Compile() {
  // MATCH_INVALID_UTF lets lines that hold bad bytes be matched instead of failing. LITERAL keeps
  // the metacharacters of a folded plain pattern inert, and UCP makes \w, \d and \b in expressions
  // follow Unicode properties.
  uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  if (!FMatchCase) options |= PCRE2_CASELESS;
  options |= FRegExpr ? PCRE2_UCP : PCRE2_LITERAL;
  int error = 0;
  PCRE2_SIZE offset = 0;
  auto compiled = std::make_unique<TCompiled>();
  compiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(FPattern.data()), FPattern.size(),
                                 options, &error, &offset, nullptr);
  if (!compiled->Code) {
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(error, buffer, sizeof buffer);
    // The library's offset is 0-based; the exception reports a 1-based position.
    throw EQuillSearchError(reinterpret_cast<const char*>(buffer), static_cast<int>(offset) + 1);
  }
  compiled->Data = pcre2_match_data_create_from_pattern(compiled->Code, nullptr);
  compiled->Context = pcre2_match_context_create(nullptr);
  // Throwing here frees whatever was already created, through the unique_ptr.
  if (!compiled->Data || !compiled->Context) throw std::bad_alloc();
  pcre2_set_match_limit(compiled->Context, kMatchLimit);
  pcre2_set_depth_limit(compiled->Context, kDepthLimit);
  // Without machine code (or its stack) the interpreter runs, under the same limits.
  if (pcre2_jit_compile(compiled->Code, PCRE2_JIT_COMPLETE) == 0) {
    compiled->Stack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
    if (compiled->Stack) pcre2_jit_stack_assign(compiled->Context, nullptr, compiled->Stack);
  }
  FCompiled = std::move(compiled);
}

// ---- Matching ------------------------------------------------------------------------------

// memchr for the pattern's rarest byte runs at memory speed; each place it stops is compared
// whole. Where the byte turns out common in the text, memmem takes over (no quadratic case).
const char* TQuillEditSearch::FindExact(const char* Text, size_t Length, size_t From) const {
  // Compares the pattern at each stop of memchr. Stops are allowed a budget of 8 misses plus one
  // for every 64 bytes advanced; example: after 640 bytes, the 19th miss hands the rest of the
  // text to memmem. Callers guarantee that m > 0 and From ≤ Length.
  const size_t m = FPattern.size();
  const char rare = FPattern[FRareIndex];
  size_t misses = 0;
  for (size_t i = From; Length - i >= m;) {
    if (misses > 8 + (i - From) / 64)
      return static_cast<const char*>(memmem(Text + i, Length - i, FPattern.data(), m));
    // The scan starts FRareIndex bytes in and is Length - i - m + 1 bytes long, so any hit leaves
    // room for the whole pattern around it.
    const void* at = std::memchr(Text + i + FRareIndex, rare, Length - i - m + 1);
    if (!at) return nullptr;
    const char* start = static_cast<const char*>(at) - FRareIndex;
    if (std::memcmp(start, FPattern.data(), m) == 0) return start;
    i = static_cast<size_t>(start - Text) + 1;
    ++misses;
  }
  return nullptr;
}

bool TQuillEditSearch::FindPlain(std::string_view Line, size_t From, TMatch& M) const {
  const size_t m = FPattern.size(), n = Line.size();
  // The From > n test comes first so that n - From cannot wrap around.
  if (From > n || n - From < m) return false;
  const char* text = Line.data();
  if (FMatchCase) {
    const char* hit = FindExact(text, n, From);
    if (!hit) return false;
    M.Pos = static_cast<int>(hit - text);
    M.Len = static_cast<int>(m);
    return true;
  }
  // With case ignored, this checks the last byte of the window, then walks back, and shifts by the
  // table entry of the text byte under the pattern's end. Example: "abcab" in "xxabcab": t[4]='c'
  // shifts by 2, then at i=2 all bytes agree, giving Pos 2.
  const auto* t = reinterpret_cast<const uint8_t*>(text);
  const auto* p = reinterpret_cast<const uint8_t*>(FPattern.data());
  const uint8_t last = FFold[p[m - 1]];
  for (size_t i = From; i + m <= n;) {
    uint8_t c = FFold[t[i + m - 1]];
    if (c == last) {
      size_t k = m - 1;
      while (k > 0 && FFold[t[i + k - 1]] == FFold[p[k - 1]]) --k;
      if (k == 0) {
        M.Pos = static_cast<int>(i);
        M.Len = static_cast<int>(m);
        return true;
      }
    }
    i += static_cast<size_t>(FSkipTable[c]);
  }
  return false;
}

bool TQuillEditSearch::FindExpr(std::string_view Line, size_t From, TMatch& M) {
  if (From > Line.size()) return false;
  // Passing From as the start offset rather than slicing the line lets lookbehinds and \b see the
  // bytes before From.
  int rc = pcre2_match(FCompiled->Code, reinterpret_cast<PCRE2_SPTR>(Line.data()), Line.size(),
                       From, 0, FCompiled->Data, FCompiled->Context);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) {
    // The library gave up (a limit, its stack, memory): the line may hold a match all the same.
    PCRE2_UCHAR buffer[256];
    pcre2_get_error_message(rc, buffer, sizeof buffer);
    throw EQuillSearchLimit(reinterpret_cast<const char*>(buffer), 0);
  }
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(FCompiled->Data);
  // Copies at most ten pairs, and only the first rc, which counts the groups up to the highest one
  // that was set. Unset groups stay -1. Len is clamped to 0 should the end lie before the start.
  const int pairs = std::min<int>(static_cast<int>(pcre2_get_ovector_count(FCompiled->Data)), 10);
  M.Groups.fill(-1);
  for (int g = 0; g < pairs && g < rc; ++g) {
    if (ov[2 * g] == PCRE2_UNSET) continue;
    M.Groups[static_cast<size_t>(2 * g)] = static_cast<int>(ov[2 * g]);
    M.Groups[static_cast<size_t>(2 * g + 1)] = static_cast<int>(ov[2 * g + 1]);
  }
  M.Pos = static_cast<int>(ov[0]);
  M.Len = static_cast<int>(ov[1] > ov[0] ? ov[1] - ov[0] : 0);
  return true;
}

bool TQuillEditSearch::WholeWordAt(std::string_view Line, size_t Start, size_t End) const {
  if (Start > 0) {
    // Steps back over trail bytes to the lead byte, so the whole character before the match is
    // decoded.
    size_t j = Start - 1;
    while (j > 0 && IsTrailByte(Line, j)) --j;
    if (IsWordChar(CodePointAt(Line, j))) return false;
  }
  // A match that ends at the end of the line ends on a word boundary.
  return End >= Line.size() || !IsWordChar(CodePointAt(Line, End));
}

bool TQuillEditSearch::Acceptable(std::string_view Line, const TMatch& M) const {
  const size_t start = static_cast<size_t>(M.Pos), end = start + static_cast<size_t>(M.Len);
  // Rejects a match that starts or ends on a trail byte, which can happen when bytes match inside
  // a multi-byte character.
  if (IsTrailByte(Line, start) || (end < Line.size() && IsTrailByte(Line, end))) return false;
  return !FWholeWord || WholeWordAt(Line, start, end);
}

bool TQuillEditSearch::FindFrom(std::string_view Line, size_t From, TMatch& M) {
  while (FCompiled ? FindExpr(Line, From, M) : FindPlain(Line, From, M)) {
    if (Acceptable(Line, M)) return true;
    const size_t pos = static_cast<size_t>(M.Pos);
    if (pos >= Line.size()) return false;
    // After a rejected match, the search retries one character past its start, so an overlapping
    // later match is still found. Example: whole-word "foo" in "foobar foo" fails at 0 and then
    // succeeds at 7.
    From = pos + static_cast<size_t>(std::max(1, CharLenAt(Line, pos)));
  }
  return false;
}

int TQuillEditSearch::FindAll(std::string_view Line) {
  Prepare();
  FResults.clear();
  // FLine is copied only for expressions, because Expand reads it only then.
  if (FRegExpr) FLine.assign(Line);
  TMatch m{};
  size_t from = 0;
  while (FindFrom(Line, from, m)) {
    FResults.push_back(m);
    const size_t pos = static_cast<size_t>(m.Pos);
    if (m.Len > 0) {
      from = pos + static_cast<size_t>(m.Len);
    } else {
      if (pos >= Line.size()) break;
      from = pos + static_cast<size_t>(std::max(1, CharLenAt(Line, pos)));
    }
  }
  return GetResultCount();
}

size_t TQuillEditSearch::FirstCandidate(std::string_view Text) {
  Prepare();
  // Compiled patterns cannot rule text out, so 0 means "search from the start".
  if (FCompiled) return 0;
  TMatch m{};
  return FindPlain(Text, 0, m) ? static_cast<size_t>(m.Pos) : std::string_view::npos;
}

int TQuillEditSearch::GetResult(int I) const {
  if (I < 0 || I >= GetResultCount()) return 0;
  return FResults[static_cast<size_t>(I)].Pos + 1;
}

int TQuillEditSearch::GetResultLength(int I) const {
  if (I < 0 || I >= GetResultCount()) return 0;
  return FResults[static_cast<size_t>(I)].Len;
}

// The results are in order, so the walk stops at the first result that starts at or before First.
// Example: matches at columns 5 and 12; replacing the one at 5 with two more bytes gives Delta -2,
// moving 12 to 14 and leaving 5 as it is.
void TQuillEditSearch::FixResults(int First, int Delta) {
  if (Delta == 0) return;
  for (int i = GetResultCount() - 1; i >= 0 && FResults[static_cast<size_t>(i)].Pos + 1 > First;
       --i)
    FResults[static_cast<size_t>(i)].Pos -= Delta;
}

std::string TQuillEditSearch::Expand(int I, const std::string& Replace) const {
  if (!FRegExpr || I < 0 || I >= GetResultCount()) return Replace;
  const TMatch& m = FResults[static_cast<size_t>(I)];
  std::string out;
  out.reserve(Replace.size());
  for (size_t i = 0; i < Replace.size(); ++i) {
    char c = Replace[i];
    if (c != '\\' || i + 1 == Replace.size()) {
      out += c;
      continue;
    }
    char next = Replace[i + 1];
    if (next >= '0' && next <= '9') {
      size_t g = static_cast<size_t>(next - '0');
      int s = m.Groups[2 * g], e = m.Groups[2 * g + 1];
      if (s >= 0 && e >= s) out.append(FLine, static_cast<size_t>(s), static_cast<size_t>(e - s));
      ++i;
    } else if (next == '\\') {
      out += '\\';
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// ---- Searching lines -----------------------------------------------------------------------

TQuillSearchHit FindInLines(const TQuillSearchLines& Lines, const std::string& Pattern,
                            TQuillSearchOptions Options, TBufferCoord Start) {
  TQuillSearchHit hit;
  if (Pattern.empty() || Lines.Count <= 0) return hit;
  TQuillEditSearch search;
  search.SetPattern(Pattern);
  search.SetSensitive(Options.Contains(ssoMatchCase));
  search.SetWholeWord(Options.Contains(ssoWholeWord));
  search.SetRegExpr(Options.Contains(ssoRegExpr));
  search.Prepare();
  const bool whole = Options.Contains(ssoEntireScope);
  // Columns are 1-based throughout this function. Example: "foo foo" searched forward from x=2
  // skips column 1 and finds column 5; searched backwards from x=4, the match at 1 ends at 4 and
  // qualifies.
  const int startLine = std::clamp(Start.y - 1, 0, Lines.Count - 1);
  auto found = [&](int Y, int I) {
    int col = search.GetResult(I);
    hit = {true, {col, Y + 1}, {col + search.GetResultLength(I), Y + 1}};
    return hit;
  };
  auto findAll = [&](int Y) {
    try {
      return search.FindAll(Lines.Line(Y));
    } catch (const EQuillSearchLimit& e) {
      // Rethrown with the 1-based number of the line, which the engine cannot know.
      throw EQuillSearchLimit(e.Reason(), Y + 1);
    }
  };
  if (!Options.Contains(ssoBackwards)) {
    for (int y = whole ? 0 : startLine; y < Lines.Count; ++y) {
      int n = findAll(y);
      for (int i = 0; i < n; ++i)
        if (whole || y != startLine || search.GetResult(i) >= Start.x) return found(y, i);
    }
    return hit;
  }
  for (int y = whole ? Lines.Count - 1 : startLine; y >= 0; --y) {
    int n = findAll(y);
    for (int i = n - 1; i >= 0; --i)
      if (whole || y != startLine || search.GetResult(i) + search.GetResultLength(i) <= Start.x)
        return found(y, i);
  }
  return hit;
}

}  // namespace ql
