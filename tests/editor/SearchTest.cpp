/** @file SearchTest.cpp  The search engine as a table: one line, a pattern, the options, and
 * the columns and lengths of every match; then searches over lines from a start position. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/QuillEditSearch.h"

namespace ql {
namespace {

struct Row {
  std::string Line;
  std::string Pattern;
  // Expected lists each match as its 1-based byte column and its length in bytes, in order, or is
  // empty when the line holds no match.
  TQuillSearchOptions Options;
  std::string Expected;  ///< "col:len col:len ..."
};

// Runs FindAll with the engine's current settings, then reads the results it stored back through
// GetResult and GetResultLength; for example "abab" with "ab" gives "1:2 3:2".
std::string Matches(TQuillEditSearch& S, const std::string& Line) {
  std::string out;
  int n = S.FindAll(Line);
  for (int i = 0; i < n; ++i) {
    if (!out.empty()) out += ' ';
    out += std::to_string(S.GetResult(i)) + ":" + std::to_string(S.GetResultLength(i));
  }
  return out;
}

void RunRows(const std::vector<Row>& Rows) {
  for (const Row& r : Rows) {
    SCOPED_TRACE("'" + r.Pattern + "' in '" + r.Line + "'");
    // A fresh engine for each row, so no pattern, flag or result from an earlier row carries over;
    // only the case, whole-word and expression options reach the engine.
    TQuillEditSearch s;
    s.SetPattern(r.Pattern);
    s.SetSensitive(r.Options.Contains(ssoMatchCase));
    s.SetWholeWord(r.Options.Contains(ssoWholeWord));
    s.SetRegExpr(r.Options.Contains(ssoRegExpr));
    EXPECT_EQ(Matches(s, r.Line), r.Expected);
  }
}

const TQuillSearchOptions Case{ssoMatchCase}, NoCase{}, Word{ssoWholeWord},
    CaseWord{ssoMatchCase, ssoWholeWord}, Re{ssoRegExpr}, ReCase{ssoRegExpr, ssoMatchCase};

// A match resumes the search after its end, so "aaa" with "aa" gives only 1:2, and "aaaa" gives
// 1:2 and 3:2.
TEST(QuillEditSearch, PlainMatchesDoNotOverlap) {
  RunRows({
      {"abab", "ab", Case, "1:2 3:2"},
      {"abab", "ab", NoCase, "1:2 3:2"},
      {"aaa", "aa", Case, "1:2"},
      {"aaa", "aa", NoCase, "1:2"},
      {"aaaa", "aa", NoCase, "1:2 3:2"},
      {"xAbAB", "ab", NoCase, "2:2 4:2"},
      {"xAbAB", "ab", Case, ""},
      {"a", "ab", NoCase, ""},
      {"", "a", NoCase, ""},
      {"int main(int argc)", "INT", NoCase, "1:3 10:3"},
      {"[a]{b}", "]{", Case, "3:2"},
  });
}

TEST(QuillEditSearch, PatternsLongerThan255BytesAreFoundLikeShortOnes) {
  std::string pattern;
  // A 300-byte pattern cycling through a to z; after 301 "x" bytes the first copy starts at column
  // 302, and after it and one "y" the second starts at 302 + 301 = 603.
  for (int i = 0; i < 300; ++i) pattern += static_cast<char>('a' + i % 26);
  std::string line = std::string(301, 'x') + pattern + "y" + pattern;
  std::string expected = "302:300 " + std::to_string(302 + 301) + ":300";
  std::string upper = pattern;
  // Upper-cases every letter, so the case-insensitive row must find the lower-case copies at the
  // same columns.
  for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
  RunRows({{line, pattern, Case, expected}, {line, upper, NoCase, expected}});
}

// Columns count bytes: in "café caf" the é takes two bytes, so the second "caf" starts at 7, and
// in "日本語 日本" each ideograph takes three, giving 11:6.
TEST(QuillEditSearch, WholeWordsAroundUnderscoresFullStopsAndOtherScripts) {
  RunRows({
      {"foo_bar", "foo", Word, "1:3"},
      {"x = foo.", "foo", Word, "5:3"},
      {"foobar", "foo", Word, ""},
      {"barfoo foo", "foo", CaseWord, "8:3"},
      {"foo1 foo", "foo", Word, "6:3"},
      {"café caf", "caf", Word, "7:3"},        // é is a letter
      {"→caf← caf", "caf", Word, "4:3 11:3"},  // arrows are delimiters
      {"日本語 日本", "日本", Word, "11:6"},   // ideographs are word characters
      {"Ωmega mega", "mega", Word, "8:4"},
      {"x\xE9mega mega", "mega", Word, "3:4 8:4"},  // an invalid byte is a delimiter
      {"cafe\u0301 cafe", "cafe", Word, "8:4"},     // a combining mark belongs to the word
      {"x\u0663 x", "x", Word, "5:1"},              // an Arabic-Indic digit
      {"\u0915\u093E x", "x", Word, "8:1"},         // a Devanagari letter and vowel sign
  });
}

// Case-insensitive rows still report the line's own byte columns and lengths; "Straße" finds only
// its own spelling, not "STRASSE".
TEST(QuillEditSearch, Utf8CaseFoldingAndCharacterBounds) {
  RunRows({
      {"Écrire écrire ÉCRIRE", "écrire", NoCase, "1:7 9:7 17:7"},
      {"Écrire écrire", "écrire", Case, "9:7"},
      {"ΣΟΦΊΑ σοφία", "σοφία", NoCase, "1:10 12:10"},
      {"Straße STRASSE", "straße", NoCase, "1:7"},
      {"aé", "A", NoCase, "1:1"},
      {"éa", "A", NoCase, "3:1"},
      {"日本語", "本", Case, "4:3"},
      // A lone continuation byte never matches inside a character, only on its own.
      {"é \xA9", "\xA9", Case, "4:1"},
      {"é \xA9", "\xA9", NoCase, "4:1"},
      // An invalid byte matches only itself.
      {"caf\xE9 café", "caf\xE9", NoCase, "1:4"},
      {"\xC3\xC3\xA9", "\xC3", Case, "1:1"},
  });
}

// An empty match is reported at every position, including one past the last byte, so "x*" in "abc"
// yields four matches of length 0.
TEST(QuillEditSearch, RegularExpressions) {
  RunRows({
      {"abc abd", "ab[cd]", Re, "1:3 5:3"},
      {"aXb", "a.b", Re, "1:3"},
      {"ab ab", "^ab", Re, "1:2"},
      {"ab ab", "ab$", Re, "4:2"},
      {"AB ab", "ab", ReCase, "4:2"},
      {"ÉÉ éé", "é+", Re, "1:4 6:4"},
      {"x1 y22", "\\d+", Re, "2:1 5:2"},
      {"über uber", "\\w+", Re, "1:5 7:4"},
      {"foo_bar foobar", "foo", Word + ssoRegExpr, "1:3"},
      {"abc", "x*", Re, "1:0 2:0 3:0 4:0"},
      {"a\xE9z", "a.z", Re, ""},  // an invalid byte is no character
  });
}

TEST(QuillEditSearch, ReplacementGroups) {
  TQuillEditSearch s;
  s.SetRegExpr(true);
  s.SetSensitive(true);
  s.SetPattern("(\\w+)@(\\w+)(x)?");
  ASSERT_EQ(s.FindAll("mail joe@host now"), 1);
  // \N inserts group N and \0 the whole match; the unmatched third group inserts nothing, a
  // doubled backslash gives one, and an unknown escape such as \n stays as written.
  EXPECT_EQ(s.Expand(0, "\\2 at \\1 [\\0] <\\3> \\\\1 \\n"), "host at joe [joe@host] <> \\1 \\n");
  s.SetRegExpr(false);
  s.SetPattern("joe");
  ASSERT_EQ(s.FindAll("mail joe@host now"), 1);
  // Without regular expressions the replacement text is taken literally.
  EXPECT_EQ(s.Expand(0, "\\1"), "\\1");
}

TEST(QuillEditSearch, BadExpressionReportsItsErrorAndPosition) {
  TQuillEditSearch s;
  s.SetRegExpr(true);
  s.SetPattern("ab(c");
  try {
    s.FindAll("abc");
    FAIL() << "no error";
  } catch (const EQuillSearchError& e) {
    // The reported position for the four-byte "ab(c" is 5, one past its last byte.
    EXPECT_EQ(e.Position(), 5);
    EXPECT_NE(std::string(e.what()).find("missing closing parenthesis"), std::string::npos)
        << e.what();
  }
  s.SetPattern("a[");
  EXPECT_THROW(s.FindAll("a"), EQuillSearchError);
  s.SetPattern("");
  // For an empty pattern the test requires only some Exception, not the search error type.
  EXPECT_THROW(s.FindAll("a"), Exception);
}

TEST(QuillEditSearch, ALineTheExpressionEngineGivesUpOnIsAnErrorNeverAMiss) {
  // Catastrophic backtracking: each search ends at the match limit instead of running for
  // minutes, and says so. The second line does end in a "b" that a simple search finds.
  const struct {
    std::string Line, Pattern;
  } rows[] = {
      {std::string(40, 'a') + "b", "(a+)+$"},
      {std::string(100000, 'a') + "b", "(a|aa)+c|b"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Pattern);
    TQuillEditSearch s;
    s.SetRegExpr(true);
    s.SetPattern(r.Pattern);
    try {
      s.FindAll(r.Line);
      FAIL() << "no error";
    } catch (const EQuillSearchLimit& e) {
      // A single-line FindAll has no line number, so both fields are 0.
      EXPECT_EQ(e.Line(), 0);
      EXPECT_EQ(e.Position(), 0);
      EXPECT_NE(e.Reason().find("limit"), std::string::npos) << e.Reason();
    }
    const std::vector<std::string> text{"b", r.Line, "b"};
    TQuillSearchLines lines{3, [&](int I) { return std::string_view(text[size_t(I)]); }};
    try {
      FindInLines(lines, r.Pattern, {ssoRegExpr}, {2, 1});
      FAIL() << "no error";
    } catch (const EQuillSearchLimit& e) {
      EXPECT_EQ(e.Line(), 2);
      EXPECT_EQ(std::string(e.what()),
                "The pattern is too complex for line 2 (" + e.Reason() + ")");
    }
    // After a limit error the same engine still works with a new pattern; "b$" finds the last
    // byte, at column 41 for the 41-byte first line.
    s.SetPattern("b$");
    EXPECT_EQ(Matches(s, r.Line), std::to_string(r.Line.size()) + ":1");
  }
}

TEST(QuillEditSearch, SameTextIgnoresOnlyTheLetterCase) {
  EXPECT_TRUE(TQuillEditSearch::SameText("Foo", "fOO"));
  EXPECT_TRUE(TQuillEditSearch::SameText("ÉCOLE", "école"));
  EXPECT_FALSE(TQuillEditSearch::SameText("foo", "foo "));
  // An invalid byte never equals a valid character, but two identical invalid bytes compare equal
  // while the letters around them differ in case.
  EXPECT_FALSE(TQuillEditSearch::SameText("caf\xE9", "café"));
  EXPECT_TRUE(TQuillEditSearch::SameText("caf\xE9", "CAF\xE9"));
}

TEST(QuillEditSearch, FixResultsShiftsTheMatchesAfterAColumn) {
  TQuillEditSearch s;
  s.SetPattern("a");
  ASSERT_EQ(s.FindAll("aaa"), 3);
  s.FixResults(1, -1);  // a -> bb at column 1 moves the later ones right
  EXPECT_EQ(s.GetResult(0), 1);
  // The matches at 2 and 3 each move right by one, to 3 and 4; a result index past the three found
  // reads as 0.
  EXPECT_EQ(s.GetResult(1), 3);
  EXPECT_EQ(s.GetResult(2), 4);
  EXPECT_EQ(s.GetResult(3), 0);
}

// ---- Searching lines from a position -------------------------------------------------------

std::string Find(const std::vector<std::string>& Text, const std::string& Pattern,
                 TQuillSearchOptions Options, TBufferCoord Start) {
  // Wraps a line count and a 0-based accessor returning views into Text, which must outlive the
  // search.
  TQuillSearchLines lines{static_cast<int>(Text.size()),
                          [&](int I) { return std::string_view(Text[static_cast<size_t>(I)]); }};
  TQuillSearchHit hit = FindInLines(lines, Pattern, Options, Start);
  if (!hit.Found) return "none";
  // Hit coordinates are 1-based and End.x is one past the last byte, so "one" at the line's start
  // reads "1:1-4".
  return std::to_string(hit.Begin.y) + ":" + std::to_string(hit.Begin.x) + "-" +
         std::to_string(hit.End.x);
}

TEST(QuillEditSearch, FindInLinesFromAPosition) {
  const std::vector<std::string> text{"one two one", "two", "one two"};
  const TQuillSearchOptions back{ssoBackwards}, whole{ssoEntireScope};
  EXPECT_EQ(Find(text, "one", {}, {1, 1}), "1:1-4");
  // Start is {column, line}: column 2 passes over the first "one", so the next one, at 9, is
  // found.
  EXPECT_EQ(Find(text, "one", {}, {2, 1}), "1:9-12");
  EXPECT_EQ(Find(text, "one", {}, {10, 1}), "3:1-4");
  // Without ssoEntireScope the search ends at the last line and does not go back to the top.
  EXPECT_EQ(Find(text, "one", {}, {2, 3}), "none");
  EXPECT_EQ(Find(text, "one", whole, {2, 3}), "1:1-4");
  // Backwards from the caret: the last match before it on the caret line, then earlier lines.
  EXPECT_EQ(Find(text, "one", back, {12, 1}), "1:9-12");
  // The match at 9 ends past column 11, so a backward search from 11 skips it and finds the one at
  // 1.
  EXPECT_EQ(Find(text, "one", back, {11, 1}), "1:1-4");
  EXPECT_EQ(Find(text, "two", back, {3, 3}), "2:1-4");
  // With ssoEntireScope a backward search starts from the end of the text, whatever the start
  // position.
  EXPECT_EQ(Find(text, "one", back + ssoEntireScope, {1, 1}), "3:1-4");
  EXPECT_EQ(Find(text, "ONE", {ssoMatchCase}, {1, 1}), "none");
  // Here an empty pattern gives no hit rather than an exception.
  EXPECT_EQ(Find(text, "", {}, {1, 1}), "none");
  // The hit covers the whole match "two", not just the group.
  EXPECT_EQ(Find(text, "t(w)o$", {ssoRegExpr}, {1, 1}), "2:1-4");
}

}  // namespace
}  // namespace ql
