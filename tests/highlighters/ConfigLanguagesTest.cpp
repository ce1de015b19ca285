/** @file ConfigLanguagesTest.cpp  INI, Inno Setup and CSS: keyword lists, attribute names and
 * defaults, and which attribute paints each token kind. */
#include <gtest/gtest.h>

#include <cctype>

#include "LanguageTestSupport.h"
#include "QuillHighlighterCss.h"
#include "QuillHighlighterIni.h"
#include "QuillHighlighterInno.h"

namespace ql::test {
namespace {

TEST(Ini, FirstTokenKindsAndTheirAttributes) {
  TQuillIniSyn h;
  // Each row gives a line, the kind of its first token, that token's text and the name of the
  // attribute painting it. A quoted string stops at its closing quote, but an unclosed one runs to
  // the line end.
  CheckFirstTokens(h, {{"; c", TQuillIniSyn::tkComment, "; c", "Comment"},
                       {"[S] x", TQuillIniSyn::tkSection, "[S]", "Section"},
                       {"k=v", TQuillIniSyn::tkKey, "k", "Key"},
                       {"=v", TQuillIniSyn::tkSymbol, "=", "Symbol"},
                       {" x", TQuillIniSyn::tkSpace, " ", "Space"},
                       {"'a'b", TQuillIniSyn::tkString, "'a'", "String"},
                       {"\"a", TQuillIniSyn::tkString, "\"a", "String"}});
  // After = the value is text, and a ; there is text too, not a comment; only the trailing digit
  // becomes a number.
  CheckTokens(h, "k=v;1",
              {{TQuillIniSyn::tkKey, "k"},
               {TQuillIniSyn::tkSymbol, "="},
               {TQuillIniSyn::tkText, "v"},
               {TQuillIniSyn::tkText, ";"},
               {TQuillIniSyn::tkNumber, "1"}});
  // INI has no identifier attribute, so that default is null, while the keyword default is the key
  // attribute.
  EXPECT_EQ(h.GetDefaultAttribute(QUILL_ATTR_IDENTIFIER), nullptr);
  EXPECT_EQ(h.GetDefaultAttribute(QUILL_ATTR_KEYWORD), h.KeyAttri);
}

TEST(Ini, AttributeDefaults) {
  // Only comments and sections carry a default style, and the comment's green is the only color
  // that is not clNone.
  CheckAttributes(TQuillIniSyn(), {{"Comment", clGreen, fsItalic},
                                   {"Key", clNone, 0},
                                   {"Number", clNone, 0},
                                   {"Section", clNone, fsBold},
                                   {"Space", clNone, 0},
                                   {"String", clNone, 0},
                                   {"Symbol", clNone, 0},
                                   {"Text", clNone, 0}});
}

TEST(Inno, EveryListedWordIsFoundInAnyCase) {
  TQuillInnoSyn h;
  for (const char* w : {"AdminPrivilegesRequired", "BackColor2", "WorkingDir", "Uninstallable",
                        "UninstallStyle", "Key", "Type", "Types", "HKU", "verysilent",
                        "waituntilidle", "string", "uninsdeletesectionifempty"}) {
    // Each word is checked as listed, upper-cased and lower-cased. Casting to unsigned char first
    // keeps toupper and tolower defined for bytes above 127.
    std::string upper = w, lower = w;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(h.IsKeyword(w) && h.IsKeyword(upper) && h.IsKeyword(lower)) << w;
  }
  // Words close to listed ones, and the empty string, must not be found.
  for (const char* w : {"ignoreversion", "App", "AppNames", "Key1", ""})
    EXPECT_FALSE(h.IsKeyword(w)) << w;
  // After a key and its colon, listed words separated by commas come back as parameters rather
  // than keys.
  CheckTokens(h, "flags: HKLM,ISREADME",
              {{TQuillInnoSyn::tkKey, "flags"},
               {TQuillInnoSyn::tkSymbol, ":"},
               {TQuillInnoSyn::tkSpace, " "},
               {TQuillInnoSyn::tkParameter, "HKLM"},
               {TQuillInnoSyn::tkSymbol, ","},
               {TQuillInnoSyn::tkParameter, "ISREADME"}});
}

TEST(Inno, KindsPaintWithTheirAttributes) {
  TQuillInnoSyn h;
  // Attribute names differ from kind names: constants paint with Directive, parameters with
  // Preprocessor, unknown characters with Identifier and keys with Reserved word. A number stops
  // at the first letter, and a string begun by = runs through the ; and stops before b.
  CheckFirstTokens(h, {{"; c", TQuillInnoSyn::tkComment, "; c", "Comment"},
                       {"{app}x", TQuillInnoSyn::tkConstant, "{app}", "Directive"},
                       {"abc", TQuillInnoSyn::tkIdentifier, "abc", "Identifier"},
                       {"@", TQuillInnoSyn::tkUnknown, "@", "Identifier"},
                       {"Name", TQuillInnoSyn::tkKey, "Name", "Reserved word"},
                       {"12a", TQuillInnoSyn::tkNumber, "12", "Number"},
                       {"nowait", TQuillInnoSyn::tkParameter, "nowait", "Preprocessor"},
                       {"[Setup]", TQuillInnoSyn::tkSection, "[Setup]", "Section"},
                       {"=a;b", TQuillInnoSyn::tkString, "=a;", "String"},
                       {"#", TQuillInnoSyn::tkSymbol, "#", "Symbol"}});
}

TEST(Inno, AttributeDefaults) {
  // Directive is the only attribute combining bold and italic; Illegal char exists with no color
  // or style.
  CheckAttributes(TQuillInnoSyn(), {{"Comment", clGray, fsItalic},
                                    {"Directive", clTeal, fsBold | fsItalic},
                                    {"Identifier", clNone, 0},
                                    {"Illegal char", clNone, 0},
                                    {"Number", clMaroon, 0},
                                    {"Preprocessor", clOlive, fsBold},
                                    {"Reserved word", clNavy, fsBold},
                                    {"Section", clRed, fsBold},
                                    {"Space", clNone, 0},
                                    {"String", clBlue, 0},
                                    {"Symbol", clNone, 0}});
}

TEST(Css, EveryKeywordIsFoundInAnyCase) {
  TQuillCssSyn h;
  // The last two entries check that case does not matter.
  for (const char* w :
       {"align",   "background", "bottom",     "color",  "em",    "face",   "family",
        "font",    "height",     "horizontal", "left",   "line",  "margin", "overflow",
        "padding", "position",   "pt",         "px",     "right", "shape",  "size",
        "text",    "top",        "vertical",   "weight", "width", "WIDTH",  "Font"})
    EXPECT_TRUE(h.IsKeyword(w)) << w;
  // A hyphenated property is not one keyword, and neither are a variant spelling or a keyword with
  // an extra letter.
  for (const char* w : {"body", "colour", "font-size", "ems"}) EXPECT_FALSE(h.IsKeyword(w)) << w;
}

TEST(Css, KindsPaintWithTheirAttributes) {
  TQuillCssSyn h;
  // A # number takes hex digits only, so #fFg stops before g. A brace opens a string that stops
  // before the closing brace, and a colon is unknown yet paints as Identifier.
  CheckFirstTokens(h, {{"/* c */", TQuillCssSyn::tkComment, "/* c */", "Comment"},
                       {"body", TQuillCssSyn::tkIdentifier, "body", "Identifier"},
                       {":", TQuillCssSyn::tkUnknown, ":", "Identifier"},
                       {"color", TQuillCssSyn::tkKey, "color", "Key"},
                       {"#fFg", TQuillCssSyn::tkNumber, "#fF", "Number"},
                       {"'a'", TQuillCssSyn::tkString, "'a'", "String"},
                       {"{1}", TQuillCssSyn::tkString, "{1", "String"},
                       {"(", TQuillCssSyn::tkSymbol, "(", "Symbol"},
                       {"/", TQuillCssSyn::tkSymbol, "/", "Symbol"}});
}

TEST(Css, AnOpenCommentCarriesOverEmptyLines) {
  TQuillCssSyn h;
  TQuillRange r = TQuillCssSyn::rsUnknown;
  EXPECT_EQ(ScanLine(h, "a /*", r).size(), 3u);
  EXPECT_EQ(r, TQuillCssSyn::rsCStyle);
  // An empty line yields no tokens and passes the open comment on unchanged.
  EXPECT_TRUE(ScanLine(h, "", r).empty());
  EXPECT_EQ(r, TQuillCssSyn::rsCStyle);
  EXPECT_EQ(ScanLine(h, "b */ h1", r), (std::vector<Token>{{0, 4, TQuillCssSyn::tkComment},
                                                           {4, 1, TQuillCssSyn::tkSpace},
                                                           {5, 2, TQuillCssSyn::tkIdentifier}}));
  EXPECT_EQ(r, TQuillCssSyn::rsUnknown);
}

TEST(Css, AttributeDefaults) {
  // CSS defaults set styles only: italic comments and bold keys, with no colors.
  CheckAttributes(TQuillCssSyn(), {{"Comment", clNone, fsItalic},
                                   {"Identifier", clNone, 0},
                                   {"Key", clNone, fsBold},
                                   {"Number", clNone, 0},
                                   {"Space", clNone, 0},
                                   {"String", clNone, 0},
                                   {"Symbol", clNone, 0}});
}

}  // namespace
}  // namespace ql::test
