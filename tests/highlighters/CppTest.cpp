/** @file CppTest.cpp  C/C++ specifics the dumps do not show: extended kinds, line ends, tables. */
#include <gtest/gtest.h>

#include "QuillHighlighterCpp.h"
#include "QuillHighlighterHashEntries.h"

namespace ql {
namespace {

using S = TQuillCppSyn;

TEST(Cpp, EverySymbolHasItsExtendedKind) {
  struct Row {
    const char* Text;
    S::TxtkTokenKind Ext;
  };
  // C++ has its own extended kinds, including ->, ::, ... and the comma. The size check after the
  // table expects one row for each value through xtkXorAssign.
  const Row rows[] = {{"+", S::xtkAdd},
                      {"+=", S::xtkAddAssign},
                      {"&", S::xtkAnd},
                      {"&=", S::xtkAndAssign},
                      {"->", S::xtkArrow},
                      {"=", S::xtkAssign},
                      {"~", S::xtkBitComplement},
                      {"}", S::xtkBraceClose},
                      {"{", S::xtkBraceOpen},
                      {":", S::xtkColon},
                      {",", S::xtkComma},
                      {"--", S::xtkDecrement},
                      {"/", S::xtkDivide},
                      {"/=", S::xtkDivideAssign},
                      {"...", S::xtkEllipse},
                      {">", S::xtkGreaterThan},
                      {">=", S::xtkGreaterThanEqual},
                      {"|", S::xtkIncOr},
                      {"|=", S::xtkIncOrAssign},
                      {"++", S::xtkIncrement},
                      {"<", S::xtkLessThan},
                      {"<=", S::xtkLessThanEqual},
                      {"&&", S::xtkLogAnd},
                      {"!", S::xtkLogComplement},
                      {"==", S::xtkLogEqual},
                      {"||", S::xtkLogOr},
                      {"%", S::xtkMod},
                      {"%=", S::xtkModAssign},
                      {"*=", S::xtkMultiplyAssign},
                      {"!=", S::xtkNotEqual},
                      {".", S::xtkPoint},
                      {"?", S::xtkQuestion},
                      {")", S::xtkRoundClose},
                      {"(", S::xtkRoundOpen},
                      {"::", S::xtkScopeResolution},
                      {";", S::xtkSemiColon},
                      {"<<", S::xtkShiftLeft},
                      {"<<=", S::xtkShiftLeftAssign},
                      {">>", S::xtkShiftRight},
                      {">>=", S::xtkShiftRightAssign},
                      {"]", S::xtkSquareClose},
                      {"[", S::xtkSquareOpen},
                      {"*", S::xtkStar},
                      {"-", S::xtkSubtract},
                      {"-=", S::xtkSubtractAssign},
                      {"^", S::xtkXor},
                      {"^=", S::xtkXorAssign}};
  ASSERT_EQ(std::size(rows), static_cast<size_t>(S::xtkXorAssign) + 1);
  S h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Text);
    h.ResetRange();
    std::string line = std::string(r.Text) + "x";  // the following character never joins
    h.SetLine(line, 0);
    EXPECT_EQ(h.GetTokenKind(), S::tkSymbol);
    EXPECT_EQ(h.GetToken(), r.Text);
    EXPECT_EQ(h.GetExtTokenID(), r.Ext);
  }
}

TEST(Cpp, LineBreakCharactersInsideALineAreSpaceTokens) {
  struct Row {
    const char* Line;
    std::vector<std::string> Tokens;
  };
  // A CR LF pair is one token but LF CR is two, lone CRs are separate, and the control byte joins
  // the tab and space in one whitespace run.
  const Row rows[] = {{"a\r\nb", {"a", "\r\n", "b"}},
                      {"a\n\rb", {"a", "\n", "\r", "b"}},
                      {"\r\r", {"\r", "\r"}},
                      {"\t \x01x", {"\t \x01", "x"}}};
  // One highlighter serves every row; ResetRange clears the range before each.
  S h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Line);
    std::vector<std::string> tokens;
    h.ResetRange();
    // Tokens are collected by SetLine followed by Next until GetEol, the same walk the other tests
    // use.
    for (h.SetLine(r.Line, 0); !h.GetEol(); h.Next()) tokens.push_back(h.GetToken());
    EXPECT_EQ(tokens, r.Tokens);
  }
}

TEST(Cpp, KeywordsAreAllReachableAndCaseSensitive) {
  S h;
  // Compiler extensions and C++ casts are listed alongside the plain keywords.
  for (const char* w : {"__asm", "reinterpret_cast", "wchar_t", "__published", "if", "while"})
    EXPECT_TRUE(h.IsKeyword(w)) << w;
  // Keywords match case exactly, and words absent from the table, such as nullptr, are not
  // keywords.
  for (const char* w : {"IF", "If", "iff", "nullptr", "int8"}) EXPECT_FALSE(h.IsKeyword(w)) << w;
}

TEST(Cpp, TokenKindsMapToAttributes) {
  S h;
  struct Row {
    const char* Line;
    S::TtkTokenKind Kind;
    TQuillHighlighterAttributes* Attr;
  };
  // Each kind maps to one attribute; a lone backslash is unknown and paints with the invalid
  // attribute.
  const Row rows[] = {
      {"// c", S::tkComment, h.CommentAttri},      {"#x", S::tkDirective, h.DirecAttri},
      {"abc", S::tkIdentifier, h.IdentifierAttri}, {"int", S::tkKey, h.KeyAttri},
      {"12", S::tkNumber, h.NumberAttri},          {" ", S::tkSpace, h.SpaceAttri},
      {"'a'", S::tkString, h.StringAttri},         {";", S::tkSymbol, h.SymbolAttri},
      {"\\", S::tkUnknown, h.InvalidAttri}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Line);
    h.ResetRange();
    h.SetLine(r.Line, 0);
    EXPECT_EQ(h.GetTokenKind(), r.Kind);
    EXPECT_EQ(h.GetTokenAttribute(), r.Attr);
  }
  // An empty line has no token, so it has no attribute either.
  h.SetLine("", 0);
  EXPECT_EQ(h.GetTokenAttribute(), nullptr);
  EXPECT_EQ(h.GetDefaultAttribute(4), h.SpaceAttri);
  EXPECT_EQ(h.GetDefaultAttribute(5), nullptr);
  // The filter is a description and a pattern list joined by |.
  EXPECT_EQ(h.GetDefaultFilter(), "C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp");
  // Unlike Java, C++ accepts _ but not $ in identifiers.
  EXPECT_TRUE(h.GetIdentChars()['_']);
  EXPECT_FALSE(h.GetIdentChars()['$']);
}

}  // namespace
}  // namespace ql
