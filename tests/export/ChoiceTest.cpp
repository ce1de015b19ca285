/** @file ChoiceTest.cpp  The syntax menu table: choice by file name and by name. */
#include <gtest/gtest.h>

#include <set>

#include "QuillHighlighterChoice.h"

namespace ql::test {
namespace {

// Each name goes through QuillChoiceForFileName, and the tag at that table position is compared.
// The cases show that only the text after the last dot of the last path part counts: "a.b.cpp" is
// CPP, while "dir.cpp/README" is NON. Case is folded, so "PAGE.HTM" is HTM. A name with no dot, a
// bare trailing dot or an extension that no choice lists falls to NON.
TEST(HighlighterChoice, FileNamesChooseByLowerCasedExtension) {
  struct Case {
    const char* Name;
    const char* Tag;
  } cases[] = {
      {"a.cpp", "CPP"},
      {"PAGE.HTM", "HTM"},
      {"README", "NON"},
      {"Untitled", "NON"},
      {"a.b.cpp", "CPP"},
      {"index.asp", "NON"},
      {"unit1.inc", "PAS"},
      {"form1.bas", "BAS"},
      {"CLASSN~1.JAV", "NON"},
      {"x.properties", "JAVA"},
      {"/home/u/dir.cpp/README", "NON"},
      {"noext.", "NON"},
      {"page.xhtml", "NON"},
      {"b.HP", "HP48"},
      {"m.m3", "M3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_STREQ(QuillHighlighterChoices()[QuillChoiceForFileName(c.Name)].Tag, c.Tag);
  }
}

TEST(HighlighterChoice, ExtensionSetsAreDisjointAndLowerCase) {
  std::set<std::string> seen;
  for (const TQuillHighlighterChoice& c : QuillHighlighterChoices())
    for (const char* e : c.Extensions) {
      // insert reports false when the extension is already in the set, so an extension listed
      // under two choices fails here.
      EXPECT_TRUE(seen.insert(e).second) << e;
      // Prefixing "x" makes a file name from the extension, and that name must choose the very
      // entry that lists the extension.
      EXPECT_EQ(QuillChoiceForFileName(std::string("x") + e), c.Position) << e;
    }
}

// Lookup takes either a tag or a caption, with case folded. The separator "-", an empty name and
// an unknown name all give -1.
TEST(HighlighterChoice, NamesMatchTagOrCaptionInAnyCase) {
  struct Case {
    const char* Name;
    int Position;
  } cases[] = {{"cpp", 1},
               {"c, C++", 1},
               {"HTM", 0},
               {"html", 0},
               {"None", QuillChoiceNone},
               {"non", QuillChoiceNone},
               {"-", -1},
               {"", -1},
               {"Klingon", -1},
               {"hp48", 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(QuillChoiceByName(c.Name), c.Position);
  }
}

TEST(HighlighterChoice, FactoriesMakeTheTableClassOrNothing) {
  for (const TQuillHighlighterChoice& c : QuillHighlighterChoices()) {
    SCOPED_TRACE(c.Caption);
    auto h = QuillCreateChoiceHighlighter(c.Position);
    if (h) {
      EXPECT_STREQ(h->ClassName(), c.ClassName);
    }
    // From the separator on, no position makes a highlighter. Before it the factory may still
    // return null for a language that is not built, and the ClassName check above allows for that.
    if (c.Position >= QuillChoiceSeparator) {
      EXPECT_FALSE(h);
    }
  }
  EXPECT_TRUE(QuillCreateChoiceHighlighter(0));
  EXPECT_TRUE(QuillCreateChoiceHighlighter(1));
  EXPECT_FALSE(QuillCreateChoiceHighlighter(-1));
  EXPECT_FALSE(QuillCreateChoiceHighlighter(24));
}

// Once choice 0's design is applied, Identifier, Reserved word and Unknown word carry no font
// style and Symbol is exactly bold. The other attributes are not checked.
TEST(HighlighterChoice, DesignSettingsClearTheInstanceStyles) {
  auto h = QuillCreateChoiceHighlighter(0);
  QuillApplyChoiceDesign(0, *h);
  for (int i = 0; i < h->GetAttribCount(); ++i) {
    TQuillHighlighterAttributes* a = h->GetAttribute(i);
    SCOPED_TRACE(a->Name());
    bool plain =
        a->Name() == "Identifier" || a->Name() == "Reserved word" || a->Name() == "Unknown word";
    if (plain) {
      EXPECT_EQ(a->Style(), 0);
    }
    if (a->Name() == "Symbol") {
      EXPECT_EQ(a->Style(), fsBold);
    }
  }
  // Choice 0's default filter lists both .htm and .html, joined as one description and one pattern
  // list.
  EXPECT_EQ(h->GetDefaultFilter(), "HTML Document (*.htm,*.html)|*.htm;*.html");
}

}  // namespace
}  // namespace ql::test
