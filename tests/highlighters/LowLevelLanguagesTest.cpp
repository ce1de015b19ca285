/** @file LowLevelLanguagesTest.cpp  Assembly, Standard ML and Modula-3: keyword lists, attribute
 * names and defaults, and the token rules the dumps show only in passing. */
#include <gtest/gtest.h>

#include "LanguageTestSupport.h"
#include "QuillHighlighterAsm.h"
#include "QuillHighlighterM3.h"
#include "QuillHighlighterSML.h"
#include "QuillKeywordBuckets.h"

namespace ql::test {
namespace {

// For each of the three hash rules, the indexed lookup IdentKind must agree with
// QuillBucketIdentKind walking b.List() under the same rule. They must agree on the returned kind
// and on the value written to the int out-parameter. The same -1 goes to the constructor and to
// the chain walk, so both lookups work under identical settings.
TEST(KeywordBuckets, TheFlatIndexAnswersAsTheBucketChains) {
  // Words of equal hash and length, words differing in case or by a digit, and the empty word.
  for (const TQuillHashRule* rule : {&QuillHashRuleA(), &QuillHashRuleI(), &QuillHashRuleM()}) {
    TQuillKeywordBuckets b(*rule, -1);
    // The two lists give kinds 1 and 2, and entries mix case ("ELSE", "Begin2"), digits and
    // underscores. Probes in another case, one character off, or longer than any entry therefore
    // reach both lookups.
    b.AddList(1, "mov,movsb,fld1,fld2,f2xm1,_x,a_b,begin,Begin2");
    b.AddList(2, "end,ELSE,x9");
    for (const char* w : {"mov", "MOV", "movs", "movsb", "fld1",   "fld2",   "fld3", "F2XM1",
                          "_x",  "a_b", "ab_",  "BEGIN", "begin2", "begin3", "End",  "else",
                          "X9",  "x8",  "",     "q",     "movsbx", "mov!"}) {
      // Both out-parameters start at 0, so a difference can only come from one lookup writing a
      // value the other does not.
      int a = 0, c = 0;
      std::string_view v(w);
      // Each word is passed as a begin/end pointer pair; for the empty word both pointers are
      // equal, and data() of a literal is still a valid pointer.
      EXPECT_EQ(b.IdentKind(v.data(), v.data() + v.size(), a),
                QuillBucketIdentKind(b.List(), *rule, v.data(), v.data() + v.size(), c, -1))
          << w;
      EXPECT_EQ(a, c) << w;
    }
  }
}

// IsKeyword matches mnemonics in any letter case ("MOV", "Mov") but rejects "eax", "al" and "db",
// the near misses "fld2", "movx" and "mo", and the empty word.
TEST(Asm, MnemonicsMatchInAnyCaseRegistersDoNot) {
  TQuillAsmSyn h;
  for (const char* w : {"aaa", "MOV", "Mov", "xor", "XLATB", "fyl2xp1", "pfrcpit2", "punpcklwd",
                        "setpo", "wbinvd", "prefetchw", "in", "or"})
    EXPECT_TRUE(h.IsKeyword(w)) << w;
  for (const char* w : {"eax", "al", "fld2", "movx", "db", "mo", ""})
    EXPECT_FALSE(h.IsKeyword(w)) << w;
}

// Each row checks only the first token after a reset. "0FFh," stops before the comma, "<>=" takes
// "<>" and leaves "=", ">==" takes ">=", and "/ /" gives a lone "/" while "// c" is a comment. A
// single byte 0xE9 forms a one-byte identifier without taking the following "x".
TEST(Asm, KindsPaintWithTheirAttributes) {
  TQuillAsmSyn h;
  CheckFirstTokens(h, {{"; c", TQuillAsmSyn::tkComment, "; c", "Comment"},
                       {"# c", TQuillAsmSyn::tkComment, "# c", "Comment"},
                       {"// c", TQuillAsmSyn::tkComment, "// c", "Comment"},
                       {"eax", TQuillAsmSyn::tkIdentifier, "eax", "Identifier"},
                       {"\xE9x", TQuillAsmSyn::tkIdentifier, "\xE9", "Identifier"},
                       {"push", TQuillAsmSyn::tkKey, "push", "Reserved word"},
                       {"0FFh,", TQuillAsmSyn::tkNumber, "0FFh", "Number"},
                       {"12.5", TQuillAsmSyn::tkNumber, "12.5", "Number"},
                       {"\t x", TQuillAsmSyn::tkSpace, "\t ", "Space"},
                       {"\"a\"b", TQuillAsmSyn::tkString, "\"a\"", "String"},
                       {"<>=", TQuillAsmSyn::tkSymbol, "<>", "Symbol"},
                       {">==", TQuillAsmSyn::tkSymbol, ">=", "Symbol"},
                       {"/ /", TQuillAsmSyn::tkSymbol, "/", "Symbol"}});
}

// The list is sorted by name and no foreground is set. Only Comment (italic) and Reserved word
// (bold) carry a style.
TEST(Asm, AttributeDefaults) {
  CheckAttributes(TQuillAsmSyn(), {{"Comment", clNone, fsItalic},
                                   {"Identifier", clNone, 0},
                                   {"Number", clNone, 0},
                                   {"Reserved word", clNone, fsBold},
                                   {"Space", clNone, 0},
                                   {"String", clNone, 0},
                                   {"Symbol", clNone, 0}});
}

// Basis starts on, and then "::", "@" and "^" are single operator tokens. After SetBasis(false),
// "::" splits into two ":" symbols and "@" and "^" become identifiers. The switch therefore
// changes both the kind and the length of tokens.
TEST(SML, BasisDecidesWhetherItsOperatorsAreOperators) {
  using S = TQuillSMLSyn;
  S h;
  EXPECT_TRUE(h.Basis());
  CheckTokens(h, "x::y@z^w",
              {{S::tkIdentifier, "x"},
               {S::tkOperator, "::"},
               {S::tkIdentifier, "y"},
               {S::tkOperator, "@"},
               {S::tkIdentifier, "z"},
               {S::tkOperator, "^"},
               {S::tkIdentifier, "w"}});
  h.SetBasis(false);
  CheckTokens(h, "x::y@z^w",
              {{S::tkIdentifier, "x"},
               {S::tkSymbol, ":"},
               {S::tkSymbol, ":"},
               {S::tkIdentifier, "y"},
               {S::tkIdentifier, "@"},
               {S::tkIdentifier, "z"},
               {S::tkIdentifier, "^"},
               {S::tkIdentifier, "w"}});
}

// A character constant is "#" and one quoted character; a byte 0xA3 and even a quote itself
// ("#\"\"\"") are accepted. The error token ends where the scan gives up. "#\"ab\"" stops after
// "#\"a" because the second character is not a closing quote. "#\"`\"" stops after "#\"" because
// the backquote is refused. "#" before a space or byte 0xE9 is a lone "#".
TEST(SML, CharacterConstantsAndTheirSyntaxErrors) {
  using S = TQuillSMLSyn;
  S h;
  CheckFirstTokens(h, {{"#\"a\"", S::tkCharacter, "#\"a\"", "Character"},
                       {"#\"\xA3\"", S::tkCharacter, "#\"\xA3\"", "Character"},
                       {"#\"\"\"", S::tkCharacter, "#\"\"\"", "Character"},
                       {"#a", S::tkSyntaxError, "#a", "SyntaxError"},
                       {"#\"`\"", S::tkSyntaxError, "#\"", "SyntaxError"},
                       {"#\"ab\"", S::tkSyntaxError, "#\"a", "SyntaxError"},
                       {"#\"", S::tkSyntaxError, "#\"", "SyntaxError"},
                       {"#", S::tkSyntaxError, "#", "SyntaxError"},
                       {"# a", S::tkSyntaxError, "#", "SyntaxError"},
                       {"#\xE9", S::tkSyntaxError, "#", "SyntaxError"}});
}

// "(" not followed by "*" is an identifier token, and "{" is tkUnknown yet painted with the
// Identifier attribute. "(* x" with no closer runs to the line end. "~1" makes "~" an operator on
// its own, and "12.5e3.." stops before the dots. "WithType" shows keywords match in mixed case.
TEST(SML, KindsPaintWithTheirAttributes) {
  using S = TQuillSMLSyn;
  S h;
  CheckFirstTokens(h, {{"(* x", S::tkComment, "(* x", "Comment"},
                       {"(* x *) y", S::tkComment, "(* x *)", "Comment"},
                       {"(x", S::tkIdentifier, "(", "Identifier"},
                       {"WithType", S::tkKey, "WithType", "Reserved word"},
                       {"12.5e3..", S::tkNumber, "12.5e3", "Number"},
                       {"~1", S::tkOperator, "~", "Operator"},
                       {"'a", S::tkString, "'a", "String"},
                       {";", S::tkSymbol, ";", "Symbol"},
                       {"{", S::tkUnknown, "{", "Identifier"}});
  EXPECT_TRUE(h.IsKeyword("signature"));
  EXPECT_FALSE(h.IsKeyword("sig1"));
}

// Unlike the Asm and M3 defaults, SML sets colours. SyntaxError shares clRed with Number but is
// bold.
TEST(SML, AttributeDefaults) {
  CheckAttributes(TQuillSMLSyn(), {{"Character", clBlue, 0},
                                   {"Comment", clNavy, fsItalic},
                                   {"Identifier", clNone, 0},
                                   {"Number", clRed, 0},
                                   {"Operator", clMaroon, 0},
                                   {"Reserved word", clGreen, fsBold},
                                   {"Space", clNone, 0},
                                   {"String", clBlue, 0},
                                   {"Symbol", clNone, 0},
                                   {"SyntaxError", clRed, fsBold}});
}

TEST(M3, TheRangeHoldsTheKindInTheLowByteAndTheDepthAbove) {
  using S = TQuillM3Syn;
  S h;
  TQuillRange r = 0;
  ScanLine(h, "x (* a (* b", r);
  EXPECT_EQ(r, S::trComment | (2 << 16));
  ScanLine(h, "*) <*", r);
  EXPECT_EQ(r, S::trComment | (1 << 16));
  EXPECT_EQ(ScanLine(h, "*) <* p", r).back(), (Token{3, 4, S::tkPragma}));
  EXPECT_EQ(r, S::trPragma | (1 << 16));
  ScanLine(h, "*>", r);
  EXPECT_EQ(r, 0);
}

TEST(M3, NestingDeeperThanTheRangeHoldsStaysAtTheDeepestLevel) {
  // Past 65535 levels the depth would spill out of its 16 bits into a wrong range; it stays
  // at the deepest level instead, so the comment is still open after one closer.
  using S = TQuillM3Syn;
  S h;
  std::string deep;
  for (int i = 0; i < 70000; ++i) deep += "(*";
  TQuillRange r = 0;
  ScanLine(h, deep, r);
  // MakeRange builds the packed value the previous test spelled out with shifts. After 70000
  // openers the depth reads MaxDepth rather than a truncated count.
  EXPECT_EQ(r, S::MakeRange(S::trComment, S::MaxDepth));
  ScanLine(h, "*)", r);
  // One closer lowers the depth by exactly one from MaxDepth, so the openers beyond the limit were
  // not counted.
  EXPECT_EQ(r, S::MakeRange(S::trComment, S::MaxDepth - 1));
}

// "16_FF" and "2_101" are based numbers, with hex letters in either case. "2_9" (digit too big for
// its base) and "17_1" (base 17) are errors covering the whole word, as is "12abc". "1..2" gives
// "1." as the number, taking the first dot.
TEST(M3, NumbersAndTheirSyntaxErrors) {
  using S = TQuillM3Syn;
  S h;
  CheckFirstTokens(h, {{"16_FF", S::tkNumber, "16_FF", "Number"},
                       {"16_ff;", S::tkNumber, "16_ff", "Number"},
                       {"2_101", S::tkNumber, "2_101", "Number"},
                       {"2_9", S::tkSyntaxError, "2_9", "SyntaxError"},
                       {"12abc", S::tkSyntaxError, "12abc", "SyntaxError"},
                       {"17_1", S::tkSyntaxError, "17_1", "SyntaxError"},
                       {"1.5E-3", S::tkNumber, "1.5E-3", "Number"},
                       {"00", S::tkNumber, "00", "Number"},
                       {"1..2", S::tkNumber, "1.", "Number"}});
}

TEST(M3, KindsPaintWithTheirAttributes) {
  using S = TQuillM3Syn;
  S h;
  CheckFirstTokens(h, {{"(* a (* b *) c *)", S::tkComment, "(* a (* b *) c *)", "Comment"},
                       {"(*", S::tkComment, "(*", "Comment"},
                       {"<* INLINE *>", S::tkPragma, "<* INLINE *>", "Preprocessor"},
                       {"foo", S::tkIdentifier, "foo", "Identifier"},
                       {"~", S::tkUnknown, "~", "Identifier"},
                       {"begin", S::tkKey, "begin", "Key"},
                       {"Cardinal", S::tkReserved, "Cardinal", "Reserved word"},
                       {"'a''b'c", S::tkString, "'a''b'", "String"},
                       {"\"a\\\"b\"c", S::tkString, "\"a\\\"b\"", "String"},
                       {"(.", S::tkSymbol, "(.", "Symbol"},
                       {"<", S::tkSymbol, "<", "Symbol"}});
  // "TypeCase" and "longreal" pass in mixed or lower case, while "BEGINS" fails because the extra
  // letter makes it another word.
  EXPECT_TRUE(h.IsKeyword("TypeCase") && h.IsKeyword("longreal"));
  EXPECT_FALSE(h.IsKeyword("BEGINS"));
}

// Key and Preprocessor are bold, Reserved word is plain, and only SyntaxError has a colour.
TEST(M3, AttributeDefaults) {
  CheckAttributes(TQuillM3Syn(), {{"Comment", clNone, fsItalic},
                                  {"Identifier", clNone, 0},
                                  {"Key", clNone, fsBold},
                                  {"Number", clNone, 0},
                                  {"Preprocessor", clNone, fsBold},
                                  {"Reserved word", clNone, 0},
                                  {"Space", clNone, 0},
                                  {"String", clNone, 0},
                                  {"Symbol", clNone, 0},
                                  {"SyntaxError", clRed, 0}});
}

}  // namespace
}  // namespace ql::test
