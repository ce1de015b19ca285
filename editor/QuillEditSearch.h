/** @file QuillEditSearch.h  The search engine: every occurrence of a pattern in one line, and
 * the search of a run of lines for the first occurrence from a start position.
 *
 * A line is UTF-8 text. Ignoring case folds ASCII letters through a 256-byte table and the
 * letters of multi-byte characters by simple Unicode case folding. A match never starts or
 * ends inside a multi-byte character; a byte that is not valid UTF-8 matches only itself. The
 * whole-word test counts letters and digits of any script as word characters; the underscore,
 * blanks and punctuation are delimiters.
 *
 * With regular expressions (PCRE2, UTF mode, compiled to machine code where the library can)
 * each line is matched on its own, so ^ and $ match at the line's ends and no match spans a
 * line break. The replacement's \0 .. \9 stand for the match and its groups. Matching one line
 * is bounded by the match limit, the depth limit and the machine-code stack below: a line the
 * library gives up on raises EQuillSearchLimit, so that a search says so instead of passing the
 * line as one without a match.
 *
 * Matches do not overlap: the next one is looked for after the end of the previous one.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QuillEditTypes.h"
#include "platform/base/SysUtils.h"

namespace ql {

enum TQuillSearchOption : uint8_t {
  ssoMatchCase,
  ssoWholeWord,
  ssoBackwards,
  ssoEntireScope,
  ssoSelectedOnly,
  ssoReplace,
  ssoReplaceAll,
  ssoPrompt,
  ssoRegExpr,  ///< the pattern is a regular expression
};
using TQuillSearchOptions = TSet<TQuillSearchOption, uint16_t>;

enum TQuillReplaceAction : uint8_t { raCancel, raSkip, raReplace, raReplaceAll };

/// A pattern that is not a valid regular expression: the library's message and the 1-based
/// byte position in the pattern where it went wrong.
class EQuillSearchError : public Exception {
 public:
  EQuillSearchError(const std::string& Message, int Position)
      : Exception(Message), FPosition(Position) {}
  const char* ClassName() const override { return "EQuillSearchError"; }
  int Position() const { return FPosition; }

 private:
  int FPosition;
};

/// A line the expression engine gave up on: a pattern that backtracks too much for it (the
/// match or depth limit) or needs more than the machine-code stack. Line is 1-based, 0 while
/// the engine alone, which sees no line numbers, raised it.
class EQuillSearchLimit : public EQuillSearchError {
 public:
  EQuillSearchLimit(const std::string& Reason, int Line);
  const char* ClassName() const override { return "EQuillSearchLimit"; }
  const std::string& Reason() const { return FReason; }
  int Line() const { return FLine; }

 private:
  std::string FReason;
  int FLine;
};

class TQuillEditSearch {
 public:
  /// The match limit: about a tenth of a second of machine code on one line (PCRE2's own
  /// default). The depth limit bounds the interpreter's backtracking memory; the stack of the
  /// machine code grows up to its limit as a pattern needs it.
  static constexpr uint32_t kMatchLimit = 10'000'000;
  static constexpr uint32_t kDepthLimit = 1'000'000;
  static constexpr size_t kJitStackStart = 32 * 1024, kJitStackMax = 8 * 1024 * 1024;

  TQuillEditSearch();
  ~TQuillEditSearch();
  TQuillEditSearch(const TQuillEditSearch&) = delete;
  TQuillEditSearch& operator=(const TQuillEditSearch&) = delete;

  const std::string& Pattern() const { return FPattern; }
  void SetPattern(const std::string& Value);
  bool Sensitive() const { return FMatchCase; }
  void SetSensitive(bool Value);
  bool WholeWord() const { return FWholeWord; }
  void SetWholeWord(bool Value) { FWholeWord = Value; }
  bool RegExpr() const { return FRegExpr; }
  void SetRegExpr(bool Value);

  /// Makes the searcher ready for the pattern and settings (skip table, compiled expression).
  /// Raises EQuillSearchError for a bad expression and Exception for an empty pattern.
  void Prepare();

  /// Stores every match of Line in order and returns their number. Raises EQuillSearchLimit
  /// (with Line 0) when the expression engine gives up on the line.
  int FindAll(std::string_view Line);
  /// The offset in Text of the first place the pattern may match: for a plain pattern the
  /// first occurrence of its bytes (letter case folded unless matched), whatever the word and
  /// character boundaries; npos when there is none. Text may join several lines: no
  /// occurrence means none of them holds a match. A search that cannot tell (regular
  /// expressions, Unicode folding) gives 0.
  size_t FirstCandidate(std::string_view Text);
  /// True when FirstCandidate can rule text out: a plain pattern, made ready by Prepare.
  bool RulesOutText() const { return FReady && !FCompiled; }
  int GetResultCount() const { return static_cast<int>(FResults.size()); }
  /// The 1-based column of match I (0-based), 0 when out of range; its length in bytes.
  int GetResult(int I) const;
  int GetResultLength(int I) const;
  /// Walking the results from the last down while one lies after First, moves it by -Delta.
  void FixResults(int First, int Delta);
  /// The replacement of match I of the line last searched: Replace with \0 .. \9 expanded for
  /// a regular expression, Replace itself otherwise.
  std::string Expand(int I, const std::string& Replace) const;

  /// True when Value holds an ASCII letter or digit, or a letter, digit or combining mark of
  /// any script.
  static bool IsWordChar(char32_t Value);
  /// True when A and B are the same text but for the letter case (simple case folding).
  static bool SameText(std::string_view A, std::string_view B);

 private:
  struct TMatch {
    int Pos;  ///< 0-based byte offset
    int Len;
    std::array<int, 20> Groups;  ///< offsets of \0 .. \9 (start, end), -1 when unset
  };
  bool FindFrom(std::string_view Line, size_t From, TMatch& M);
  bool FindPlain(std::string_view Line, size_t From, TMatch& M) const;
  /// The first occurrence of the pattern's bytes at or after From, nullptr when none.
  const char* FindExact(const char* Text, size_t Length, size_t From) const;
  bool FindExpr(std::string_view Line, size_t From, TMatch& M);
  bool Acceptable(std::string_view Line, const TMatch& M) const;
  bool WholeWordAt(std::string_view Line, size_t Start, size_t End) const;
  void InitShiftTable();
  void Compile();

  std::string FPattern;
  bool FMatchCase = false;
  bool FWholeWord = false;
  bool FRegExpr = false;
  bool FReady = false;
  /// Ignoring case with a multi-byte letter in the pattern: the expression engine folds.
  bool FUnicodeFold = false;
  std::array<uint8_t, 256> FFold{};
  std::array<int, 256> FSkipTable{};
  size_t FRareIndex = 0;  ///< the pattern byte memchr looks for when the case is matched
  std::vector<TMatch> FResults;
  std::string FLine;  ///< copy of the line last searched, for Expand
  struct TCompiled;
  std::unique_ptr<TCompiled> FCompiled;
};

/// A found range: the match from Begin to End (End one past its last byte), on one line.
struct TQuillSearchHit {
  bool Found = false;
  TBufferCoord Begin;
  TBufferCoord End;
};

/// Asked now and then during a search and replace run, with the lines searched so far and the
/// lines of the range; false stops the run where it is.
using TQuillSearchProgress = std::function<bool(int Done, int Total)>;

/// The lines to search: their number and line I (0-based).
struct TQuillSearchLines {
  int Count = 0;
  std::function<std::string_view(int)> Line;
};

/// The first match at or after Start (the last one ending at or before Start with
/// ssoBackwards) among Lines, honouring ssoMatchCase, ssoWholeWord and ssoRegExpr; with
/// ssoEntireScope the whole text is searched whatever Start. An empty pattern finds nothing.
/// A line the expression engine gives up on raises EQuillSearchLimit with its number.
TQuillSearchHit FindInLines(const TQuillSearchLines& Lines, const std::string& Pattern,
                            TQuillSearchOptions Options, TBufferCoord Start);

}  // namespace ql
