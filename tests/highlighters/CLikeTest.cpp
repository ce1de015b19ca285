/** @file CLikeTest.cpp  Java, JavaScript and PHP specifics: Java's extended symbol kinds, case
 * rules, quotes that only close their own kind, and the attributes of each kind. */
#include <gtest/gtest.h>

#include "HighlighterTestSupport.h"
#include "QuillHighlighterJScript.h"
#include "QuillHighlighterJava.h"
#include "QuillHighlighterPHP.h"
#include "QuillTokenDump.h"

namespace ql {
namespace {

using J = TQuillJavaSyn;

// Each symbol is scanned alone on a fresh line and must come back as a tkSymbol carrying exactly
// its own text and extended kind.
TEST(Java, EverySymbolHasItsExtendedKind) {
  struct Row {
    const char* Text;
    J::TxtkTokenKind Ext;
  };
  // One row per extended kind. The size check below expects the table to hold exactly the values
  // from zero through xtkXorAssign, so a dropped or extra row fails before the loop.
  const Row rows[] = {{"+", J::xtkAdd},
                      {"+=", J::xtkAddAssign},
                      {"&", J::xtkAnd},
                      {"&=", J::xtkAndAssign},
                      {"=", J::xtkAssign},
                      {"~", J::xtkBitComplement},
                      {"}", J::xtkBraceClose},
                      {"{", J::xtkBraceOpen},
                      {":", J::xtkColon},
                      {"&&", J::xtkCondAnd},
                      {"||", J::xtkCondOr},
                      {"--", J::xtkDecrement},
                      {"/", J::xtkDivide},
                      {"/=", J::xtkDivideAssign},
                      {">", J::xtkGreaterThan},
                      {">=", J::xtkGreaterThanEqual},
                      {"|", J::xtkIncOr},
                      {"|=", J::xtkIncOrAssign},
                      {"++", J::xtkIncrement},
                      {"<", J::xtkLessThan},
                      {"<=", J::xtkLessThanEqual},
                      {"!", J::xtkLogComplement},
                      {"==", J::xtkLogEqual},
                      {"*", J::xtkMultiply},
                      {"*=", J::xtkMultiplyAssign},
                      {"!=", J::xtkNotEqual},
                      {".", J::xtkPoint},
                      {"?", J::xtkQuestion},
                      {"%", J::xtkRemainder},
                      {"%=", J::xtkRemainderAssign},
                      {")", J::xtkRoundClose},
                      {"(", J::xtkRoundOpen},
                      {";", J::xtkSemiColon},
                      {"<<", J::xtkShiftLeft},
                      {"<<=", J::xtkShiftLeftAssign},
                      {">>", J::xtkShiftRight},
                      {">>=", J::xtkShiftRightAssign},
                      {"]", J::xtkSquareClose},
                      {"[", J::xtkSquareOpen},
                      {"-", J::xtkSubtract},
                      {"-=", J::xtkSubtractAssign},
                      {">>>", J::xtkUnsignShiftRight},
                      {">>>=", J::xtkUnsignShiftRightAssign},
                      {"^", J::xtkXor},
                      {"^=", J::xtkXorAssign}};
  ASSERT_EQ(std::size(rows), static_cast<size_t>(J::xtkXorAssign) + 1);
  J h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Text);
    // Resetting the range for every row keeps state left by the previous line from changing how
    // the next symbol is read.
    h.ResetRange();
    std::string line = std::string(r.Text) + "x";  // the following character never joins
    h.SetLine(line, 0);
    EXPECT_EQ(h.GetTokenKind(), J::tkSymbol);
    EXPECT_EQ(h.GetToken(), r.Text);
    EXPECT_EQ(h.GetExtTokenID(), r.Ext);
  }
}

TEST(Java, KindsAndAttributes) {
  J h;
  // The doc comment gets its own kind, and Int stays an identifier because Java keywords match
  // case.
  EXPECT_EQ(QuillDumpTokens(h, "/** doc */ int x; Int"),
            "{tkDocument}/** doc */{tkSpace} {tkKey}int{tkSpace} {tkIdentifier}x{tkSymbol};"
            "{tkSpace} {tkIdentifier}Int  @rsUnknown\n");
  // Both # and the backquote are invalid, while $x is one identifier because $ counts as an
  // identifier character, as the last check confirms.
  test::ExpectFirstTokenAttributes(h, {{"//", h.CommentAttri},
                                       {"/**", h.DocumentAttri},
                                       {"$x", h.IdentifierAttri},
                                       {"#", h.InvalidAttri},
                                       {"`", h.InvalidAttri},
                                       {"new", h.KeyAttri},
                                       {"1", h.NumberAttri},
                                       {" ", h.SpaceAttri},
                                       {"\"\"", h.StringAttri},
                                       {";", h.SymbolAttri}});
  EXPECT_TRUE(h.GetIdentChars()['$']);
}

TEST(JScript, QuotesCloseOnlyTheirOwnKindAndWordsIgnoreCase) {
  TQuillJScriptSyn h;
  // Each quote kind skips the other kind inside it. The unterminated single-quoted string runs to
  // the line end, yet the range still ends as rsUnknown, so it does not carry over.
  EXPECT_EQ(QuillDumpTokens(h, "'a\" b' \"c' d\" 'open \""),
            "{tkString}'a\" b'{tkSpace} {tkString}\"c' d\"{tkSpace} {tkString}'open \"  "
            "@rsUnknown\n");
  EXPECT_EQ(QuillDumpTokens(h, "a * b % c"),
            "{tkIdentifier}a{tkSpace} {tkSymbol}*{tkSpace} {tkIdentifier}b{tkSpace} {tkSymbol}%"
            "{tkSpace} {tkIdentifier}c  @rsUnknown\n");
  // Under the standard hash a digit stands for any digit.
  EXPECT_EQ(QuillDumpTokens(h, "ANCHOR anchor LN3 LN"),
            "{tkKey}ANCHOR{tkSpace} {tkKey}anchor{tkSpace} {tkKey}LN3{tkSpace} {tkIdentifier}LN  "
            "@rsUnknown\n");
  // ? is expected to paint with the string attribute and // c with the comment attribute.
  test::ExpectFirstTokenAttributes(h, {{"?", h.StringAttri}, {"// c", h.CommentAttri}});
}

TEST(PHP, StringsAndCommentsGoOnOverLines) {
  TQuillPHPSyn h;
  // An open single-quoted string carries to the next line as rsString39, and the first token there
  // continues the string up to its closing quote.
  EXPECT_EQ(QuillDumpTokens(h, "$name = 'multi\nline';\n"),
            "{tkVariable}$name{tkSpace} {tkSymbol}={tkSpace} {tkString}'multi  @rsString39\n"
            "{tkString}line'{tkSymbol};  @rsUnKnown\n");
  // The escaped double quote does not close the string, an empty line keeps rsString34, and ECHO
  // is a keyword despite its case.
  EXPECT_EQ(QuillDumpTokens(h, "\"a\\\"\n\nb\" ECHO"),
            "{tkString}\"a\\\"  @rsString34\n  @rsString34\n{tkString}b\"{tkSpace} {tkKey}ECHO  "
            "@rsUnKnown\n");
  // Both # and // start line comments, and @ is an invalid symbol before an ordinary call.
  EXPECT_EQ(QuillDumpTokens(h, "# note\n// note\n@foo()"),
            "{tkComment}# note  @rsUnKnown\n{tkComment}// note  @rsUnKnown\n"
            "{tkInvalidSymbol}@{tkIdentifier}foo{tkSymbol}({tkSymbol})  @rsUnKnown\n");
  // A lone backslash paints as an identifier and $v as a variable.
  test::ExpectFirstTokenAttributes(
      h, {{"\\", h.IdentifierAttri}, {"@", h.InvalidSymbolAttri}, {"$v", h.VariableAttri}});
}

}  // namespace
}  // namespace ql
