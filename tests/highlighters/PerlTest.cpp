/** @file PerlTest.cpp  Perl specifics: no state crosses a line end; kinds and attributes. */
#include <gtest/gtest.h>

#include "HighlighterTestSupport.h"
#include "QuillHighlighterPerl.h"
#include "QuillTokenDump.h"

namespace ql {
namespace {

using S = TQuillPerlSyn;

// SetRange(5) is ignored, and an unterminated string still leaves range 0. The next line therefore
// starts fresh, and "my" is a keyword there.
TEST(Perl, TheRangeIsAlwaysZero) {
  S h;
  h.SetRange(5);
  EXPECT_EQ(h.GetRange(), 0);
  h.SetLine("print \"open", 0);
  h.NextToEol();
  EXPECT_EQ(h.GetRange(), 0);
  // An open string leaves nothing for the next line.
  EXPECT_EQ(QuillDumpTokens(h, "'open\nmy $x;\n"),
            "{tkString}'open  @0\n{tkKey}my{tkSpace} {tkIdentifier}$x{tkSymbol};  @0\n");
}

TEST(Perl, VariablesAndWordClasses) {
  S h;
  struct Row {
    const char* Line;
    const char* Dump;
  };
  // A backslash escapes the quote in double-quoted strings but not in single-quoted ones. "'a\\'"
  // closes there, "b" is an identifier, and the last "'" opens a new string. "$^" takes one letter
  // at most, and "eq" is an operator only in lower case.
  const Row rows[] = {
      {"$^", "{tkVariable}$^  @0\n"},
      {"$^Wa", "{tkVariable}$^W{tkIdentifier}a  @0\n"},
      {"$,", "{tkIdentifier}${tkSymbol},  @0\n"},  // ',' forms no variable
      {"$^{", "{tkIdentifier}${tkSymbol}^{tkSymbol}{  @0\n"},
      {"use integer", "{tkKey}use{tkSpace} {tkPragma}integer  @0\n"},
      {"EQ eq Eq", "{tkIdentifier}EQ{tkSpace} {tkOperator}eq{tkSpace} {tkIdentifier}Eq  @0\n"},
      {"a % b", "{tkIdentifier}a{tkSpace} {tkIdentifier}%{tkSpace} {tkIdentifier}b  @0\n"},
      {"'a\\'b'", "{tkString}'a\\'{tkIdentifier}b{tkString}'  @0\n"},
      {"\"a\\\"b\" c", "{tkString}\"a\\\"b\"{tkSpace} {tkIdentifier}c  @0\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(QuillDumpTokens(h, r.Line), r.Dump) << r.Line;
}

TEST(Perl, TokenKindsMapToAttributes) {
  S h;
  test::ExpectFirstTokenAttributes(h, {{"#", h.CommentAttri},
                                       {"a", h.IdentifierAttri},
                                       {"`", h.InvalidAttri},
                                       {"if", h.KeyAttri},
                                       {"1", h.NumberAttri},
                                       {"and", h.OperatorAttri},
                                       {"vars", h.PragmaAttri},
                                       {" ", h.SpaceAttri},
                                       {"''", h.StringAttri},
                                       {";", h.SymbolAttri},
                                       {"@INC", h.VariableAttri}});
  EXPECT_TRUE(h.GetIdentChars()['@']);
  EXPECT_FALSE(h.GetIdentChars()['&']);
  EXPECT_EQ(h.GetDefaultAttribute(4), h.SpaceAttri);
}

}  // namespace
}  // namespace ql
