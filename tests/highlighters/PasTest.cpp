/** @file PasTest.cpp  Pascal specifics the dump does not show: the newer-syntax switch, the
 * effective kind inside asm blocks, attributes and the stored filter. */
#include <gtest/gtest.h>

#include "HighlighterTestSupport.h"
#include "QuillHighlighterPas.h"
#include "QuillTokenDump.h"

namespace ql {
namespace {

using S = TQuillPasSyn;

// The newer syntax is on by default: in the dump ("{kind}text" per token) the three words are
// tkKey. After SetD4syntax(false) the same text gives them as identifiers.
TEST(Pas, NewerSyntaxWordsAreKeywordsOnlyWhenSwitchedOn) {
  S h;
  const char* text = "procedure P; overload; reintroduce;\nproperty X: T implements I;\n";
  const std::string on = QuillDumpTokens(h, text);
  EXPECT_NE(on.find("{tkKey}overload"), std::string::npos);
  EXPECT_NE(on.find("{tkKey}reintroduce"), std::string::npos);
  EXPECT_NE(on.find("{tkKey}implements"), std::string::npos);
  h.SetD4syntax(false);
  const std::string off = QuillDumpTokens(h, text);
  EXPECT_NE(off.find("{tkIdentifier}overload"), std::string::npos);
  EXPECT_NE(off.find("{tkIdentifier}reintroduce"), std::string::npos);
  EXPECT_NE(off.find("{tkIdentifier}implements"), std::string::npos);
}

// The text after "@" is the range at each line end. Once ";" closes the declaration, the range is
// rsUnKnown and "read" on the next line is an identifier.
TEST(Pas, PropertyWordsNeedAnOpenPropertyDeclaration) {
  S h;
  EXPECT_EQ(QuillDumpTokens(h, "property Items: Integer read F;\nread\n"),
            "{tkKey}property{tkSpace} {tkIdentifier}Items{tkSymbol}:{tkSpace} "
            "{tkIdentifier}Integer{tkSpace} {tkKey}read{tkSpace} {tkIdentifier}F{tkSymbol};  "
            "@rsUnKnown\n{tkIdentifier}read  @rsUnKnown\n");
  // The declaration goes on over the line end until ';' or "end".
  EXPECT_EQ(QuillDumpTokens(h, "property X: T\n  Read GetX\nend Write\n"),
            "{tkKey}property{tkSpace} {tkIdentifier}X{tkSymbol}:{tkSpace} {tkIdentifier}T  "
            "@rsProperty\n{tkSpace}  {tkKey}Read{tkSpace} {tkIdentifier}GetX  @rsProperty\n"
            "{tkKey}end{tkSpace} {tkIdentifier}Write  @rsUnKnown\n");
}

// "asm" itself is tkKey and moves the range to rsAsm. Tokens inside the block then report tkAsm
// and AsmAttri, while whitespace keeps SpaceAttri.
TEST(Pas, AsmBlockTokensReportTheAssemblerKind) {
  S h;
  h.ResetRange();
  h.SetLine("asm mov", 0);
  EXPECT_EQ(h.GetTokenKind(), S::tkKey);  // the word that opened the block
  EXPECT_EQ(h.GetRange(), S::rsAsm);
  h.Next();
  EXPECT_EQ(h.GetTokenAttribute(), h.SpaceAttri);
  h.Next();
  EXPECT_EQ(h.GetTokenKind(), S::tkAsm);
  EXPECT_EQ(h.GetTokenAttribute(), h.AsmAttri);
}

// "$1F" is a number, "#13" a string, and "|" falls to Symbol. Index 3 of the default attributes is
// StringAttri, and index 5 gives none.
TEST(Pas, TokenKindsMapToAttributes) {
  S h;
  test::ExpectFirstTokenAttributes(h, {{"{ c }", h.CommentAttri},
                                       {"abc", h.IdentifierAttri},
                                       {"begin", h.KeyAttri},
                                       {"$1F", h.NumberAttri},
                                       {" ", h.SpaceAttri},
                                       {"#13", h.StringAttri},
                                       {":=", h.SymbolAttri},
                                       {"|", h.SymbolAttri}});
  EXPECT_EQ(h.GetDefaultAttribute(3), h.StringAttri);
  EXPECT_EQ(h.GetDefaultAttribute(5), nullptr);
  EXPECT_EQ(h.GetLanguageName(), "ObjectPascal");
  EXPECT_TRUE(h.GetCapabilities().Contains(hcUserSettings));
}

// The filter counts as stored only while it differs from the default, so a fresh highlighter
// stores nothing until SetDefaultFilter changes it.
TEST(Pas, FilterIsStoredOnlyWhenChanged) {
  S h;
  EXPECT_EQ(h.GetDefaultFilter(), "Pascal files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc");
  EXPECT_FALSE(h.IsFilterStored());
  h.SetDefaultFilter("Units|*.pas");
  EXPECT_TRUE(h.IsFilterStored());
}

}  // namespace
}  // namespace ql
