/** @file ScriptLanguagesTest.cpp  Python, Tcl/Tk, batch, Visual Basic, VBScript, Foxpro and
 * Fortran: what the golden dumps do not show (names, attributes, keyword tables, the Tcl/Tk
 * word lists and their persistence). */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "HighlighterTestSupport.h"
#include "QuillDefaultColors.h"
#include "QuillHighlighterChoice.h"
#include "QuillHighlighterTclTk.h"

namespace ql {
namespace {

using test::CreateHighlighter;

// One expected attribute. It is found by Name, and then its foreground colour and font style are
// compared exactly.
struct AttrRow {
  const char* Name;
  TColor Foreground;
  TFontStyles Style;
};

// Everything one highlighter class is expected to report: the language name (also used to look up
// its placeable-list entry), the default file filter, the full attribute set, and which attribute
// GetDefaultAttribute gives for indexes 0 to 4.
struct LanguageLook {
  const char* ClassName;
  const char* Language;
  const char* Filter;
  std::vector<AttrRow> Attributes;  ///< every attribute, in any order
  const char* Defaults[5];          ///< GetDefaultAttribute(0..4) by name; "" for none
};

// Shared by Visual Basic, VBScript and Fortran: seven attributes, every foreground clNone, with
// only Comment italic and Reserved word bold.
const std::vector<AttrRow> kBasicAttrs = {
    {"Comment", clNone, fsItalic}, {"Identifier", clNone, 0}, {"Reserved word", clNone, fsBold},
    {"Number", clNone, 0},         {"Space", clNone, 0},      {"String", clNone, 0},
    {"Symbol", clNone, 0}};
// Rows whose Defaults is written as {} are value-initialised, so Defaults[0] is a null pointer and
// the default-attribute check uses this list instead.
constexpr const char* kAllFive[5] = {"Comment", "Identifier", "Reserved word", "String", "Space"};

// Python differs from kAllFive by giving no attribute for indexes 1 and 3. Batch gives none for
// index 3 and calls its keyword attribute Key. Foxpro sets no colour or style on any attribute.
const LanguageLook kLooks[] = {
    {"TQuillPythonSyn",
     "Python",
     "Python files (*.py)|*.py",
     {{"Comment", clTeal, fsItalic},
      {"Identifier", clNone, 0},
      {"Reserved word", clNone, fsBold},
      {"Number", clBlue, 0},
      {"Space", clNone, 0},
      {"String", clBlue, 0},
      {"Symbol", clNone, 0}},
     {"Comment", "", "Reserved word", "", "Space"}},
    {"TQuillTclTkSyn",
     "Tcl/Tk",
     "Tcl/Tk files (*.tcl)|*.tcl",
     {{"Comment", clNone, fsItalic},
      {"Identifier", clNone, 0},
      {"Reserved word", clNone, fsBold},
      {"Second reserved word", clNone, fsBold},
      {"Number", clNone, 0},
      {"Space", clNone, 0},
      {"String", clNone, 0},
      {"Symbol", clNone, 0}},
     {"Comment", "Identifier", "Reserved word", "String", "Space"}},
    {"TQuillBatSyn",
     "MS-DOS Batch Language",
     "MS-DOS Batch Files (*.bat)|*.bat",
     {{"Comment", clNavy, fsItalic},
      {"Identifier", clNone, 0},
      {"Key", clNone, fsBold},
      {"Number", clBlue, 0},
      {"Space", clNone, 0},
      {"Variable", clGreen, 0}},
     {"Comment", "Identifier", "Key", "", "Space"}},
    {"TQuillVBSyn", "Visual Basic", "Visual Basic files (*.bas)|*.bas", kBasicAttrs, {}},
    {"TQuillVBScriptSyn", "MS VBScript", "VBScript files (*.vbs)|*.vbs", kBasicAttrs, {}},
    {"TQuillFoxproSyn",
     "Foxpro",
     "Foxpro Files (*.prg)|*.prg",
     {{"Comment", clNone, 0},
      {"Identifier", clNone, 0},
      {"Reserved word", clNone, 0},
      {"Number", clNone, 0},
      {"Space", clNone, 0},
      {"String", clNone, 0},
      {"Symbol", clNone, 0}},
     {}},
    {"TQuillFortranSyn", "Fortran", "Fortran Files (*.for)|*.for", kBasicAttrs, {}},
};

// The attribute count must equal the row's count and each listed name must be found with its
// colours. Together these pin the exact attribute set as long as the listed names are distinct.
TEST(ScriptLanguages, NamesFiltersAndAttributeDefaults) {
  for (const LanguageLook& l : kLooks) {
    SCOPED_TRACE(l.ClassName);
    auto h = CreateHighlighter(l.ClassName);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->GetLanguageName(), l.Language);
    // Looking up by language name and by the instance's class must give the same placeable-list
    // entry.
    EXPECT_EQ(GetPlaceableHighlighters().FindByName(l.Language),
              GetPlaceableHighlighters().FindByClass(h.get()));
    EXPECT_EQ(h->GetDefaultFilter(), l.Filter);
    // Exactly hcRegistry, with no other capability bit set.
    EXPECT_EQ(h->GetCapabilities(), TQuillHighlighterCapabilities{hcRegistry});
    ASSERT_EQ(h->GetAttribCount(), static_cast<int>(l.Attributes.size()));
    for (const AttrRow& a : l.Attributes) {
      SCOPED_TRACE(a.Name);
      TQuillHighlighterAttributes* attr = nullptr;
      // Linear search by name; if two attributes shared a name the last one would win. A name not
      // found leaves attr null, and the ASSERT below ends the whole test.
      for (int i = 0; i < h->GetAttribCount(); ++i)
        if (h->GetAttribute(i)->Name() == a.Name) attr = h->GetAttribute(i);
      ASSERT_TRUE(attr);
      EXPECT_EQ(attr->Foreground(), a.Foreground);
      // Background is clNone for every attribute of every language listed.
      EXPECT_EQ(attr->Background(), clNone);
      EXPECT_EQ(attr->Style(), a.Style);
    }
    // A row that spells out its own list must give a non-null first entry, or the whole row falls
    // back to kAllFive.
    const char* const* defaults = l.Defaults[0] ? l.Defaults : kAllFive;
    for (int i = 0; i < 5; ++i) {
      TQuillHighlighterAttributes* d = h->GetDefaultAttribute(i);
      // A null attribute compares as the empty string, which is how "" in the tables means none.
      EXPECT_EQ(d ? d->Name() : "", defaults[i]) << "index " << i;
    }
    // Indexes just outside 0..4 on either side must give null.
    EXPECT_EQ(h->GetDefaultAttribute(5), nullptr);
    EXPECT_EQ(h->GetDefaultAttribute(-1), nullptr);
  }
}

/// The syntax menu, F2, the status panel and `quillet-export --syntax` find a language by its
/// menu position or tag; the settings file finds its colours by class.
TEST(ScriptLanguages, MenuTagsAndColourSettingsReachEachLanguage) {
  // Each menu tag is paired with the class that its choice position must create.
  const std::pair<const char*, const char*> tags[] = {
      {"PY", "TQuillPythonSyn"},  {"TCL", "TQuillTclTkSyn"},    {"BAT", "TQuillBatSyn"},
      {"BAS", "TQuillVBSyn"},     {"VBS", "TQuillVBScriptSyn"}, {"PRG", "TQuillFoxproSyn"},
      {"FTR", "TQuillFortranSyn"}};
  for (const auto& [tag, cls] : tags) {
    SCOPED_TRACE(tag);
    // Tag becomes position, and the position alone drives creation, so a wrong mapping shows up as
    // a wrong class name below.
    int position = QuillChoiceByName(tag);
    auto h = QuillCreateChoiceHighlighter(position);
    ASSERT_TRUE(h);
    EXPECT_STREQ(h->ClassName(), cls);
    // Colour settings are found from the highlighter instance, and every category they list must
    // resolve to one of its attributes.
    const TQuillColorLanguage* colours = QuillFindColorLanguage(*h);
    ASSERT_TRUE(colours);
    for (const TQuillColorCategory& c : colours->Categories)
      EXPECT_TRUE(QuillCategoryAttribute(*h, c)) << c.Caption;
  }
}

// For each character, the first token's kind and attribute are checked, then that one Next reaches
// end of line where no attribute is returned.
TEST(ScriptLanguages, UnknownCharactersPaintAsTheirLanguageSays) {
  struct Row {
    const char* ClassName;
    const char* Line;
    const char* Kind;
    const char* Attr;
  };
  // Rows set a tkUnknown character beside one the same scanner does recognise. The attribute
  // painted for tkUnknown is Symbol in Python and Tcl/Tk and Identifier in the others, while
  // VBScript reads "!" as an identifier.
  const Row rows[] = {{"TQuillPythonSyn", "!", "tkUnknown", "Symbol"},
                      {"TQuillPythonSyn", "\xe9", "tkUnknown", "Symbol"},
                      {"TQuillTclTkSyn", ")", "tkUnknown", "Symbol"},
                      {"TQuillTclTkSyn", "{", "tkSymbol", "Symbol"},
                      {"TQuillBatSyn", ".", "tkUnknown", "Identifier"},
                      {"TQuillBatSyn", "%9", "tkVariable", "Variable"},
                      {"TQuillVBSyn", "!", "tkUnknown", "Identifier"},
                      {"TQuillVBScriptSyn", "!", "tkIdentifier", "Identifier"},
                      {"TQuillFoxproSyn", "$", "tkUnknown", "Identifier"},
                      {"TQuillFoxproSyn", "@", "tkKey", "Reserved word"},
                      {"TQuillFortranSyn", ":", "tkUnknown", "Identifier"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.ClassName) + " " + r.Line);
    auto h = CreateHighlighter(r.ClassName);
    h->ResetRange();
    h->SetLine(r.Line, 0);
    EXPECT_EQ(h->GetTokenKindName(h->GetTokenKind()), r.Kind);
    ASSERT_TRUE(h->GetTokenAttribute());
    EXPECT_EQ(h->GetTokenAttribute()->Name(), r.Attr);
    // Each row is a single token, so one Next must reach end of line.
    h->Next();
    EXPECT_TRUE(h->GetEol());
    EXPECT_EQ(h->GetTokenAttribute(), nullptr);
  }
}

/// The keyword with the greatest hash of each table sits in its last slot: a table one entry
/// shorter would lose it. Letter case never matters, a trailing digit makes another word.
TEST(ScriptLanguages, KeywordTablesReachTheirLastSlot) {
  // Keywords must be found and Others must not. Others are near misses: a trailing digit, an
  // underscore dropped, a word with a space, or a word that belongs to the other Basic class.
  struct Row {
    const char* ClassName;
    std::vector<const char*> Keywords, Others;
  };
  // The VB and VBScript rows cross over: createobject is a keyword only for VB, while ByVal and
  // rem are keywords only for VBScript, so the two classes keep separate tables.
  const Row rows[] = {
      {"TQuillPythonSyn", {"CONTINUE", "Def", "def", "len"}, {"Continue2", "True", "None", ""}},
      {"TQuillBatSyn", {"ERRORLEVEL", "if", "Rem"}, {"if1", "copy", "remark"}},
      {"TQuillVBSyn", {"Property", "ddb", "createobject"}, {"end with", "Rem", "ByVal"}},
      {"TQuillVBScriptSyn", {"PROPERTY", "ByVal", "rem"}, {"Print", "createobject"}},
      {"TQuillFoxproSyn", {"_MSYSMENU", "if", "endscan"}, {"endscan2", "msysmenu"}},
      {"TQuillFortranSyn", {"STRUCTURE", "stucture", "if"}, {"IF2", "goto"}},
      {"TQuillTclTkSyn", {"tk_bisque", "TKERROR", "wm", "After"}, {"puts2", "tkx", "x"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ClassName);
    auto h = CreateHighlighter(r.ClassName);
    for (const char* w : r.Keywords) EXPECT_TRUE(h->IsKeyword(w)) << w;
    for (const char* w : r.Others) EXPECT_FALSE(h->IsKeyword(w)) << w;
  }
}

// The two Basic classes must be two entries of the placeable list, and the VBScript entry must
// carry its own class name.
TEST(ScriptLanguages, VisualBasicAndVBScriptAreTwoClassesOfOneScanner) {
  auto vb = CreateHighlighter("TQuillVBSyn");
  auto vbs = CreateHighlighter("TQuillVBScriptSyn");
  TQuillHighlighterList& list = GetPlaceableHighlighters();
  EXPECT_NE(list.FindByClass(vb.get()), list.FindByClass(vbs.get()));
  EXPECT_EQ(list.GetItem(list.FindByClass(vbs.get()))->ClassName, std::string("TQuillVBScriptSyn"));
}

// ---- Tcl/Tk word lists ----

struct Counter : TObject {
  // Counts attribute-change notifications delivered through the event that Event() binds to
  // Notify.
  int Calls = 0;
  void Notify(TObject*) { ++Calls; }
  TNotifyEvent Event() { return TNotifyEvent::Bind<&Counter::Notify>(this); }
};

// Resets the range and scans Line from its start, returning only the kind name of the first token.
std::string FirstKind(TQuillCustomHighlighter& h, const char* Line) {
  h.ResetRange();
  h.SetLine(Line, 0);
  return h.GetTokenKindName(h.GetTokenKind());
}

// SetSecondKeyWords upper-cases the caller's list in place, keeps one copy of words that differ
// only in case, fires the attribute-change event once, and changes the very next scan.
TEST(TclTk, SecondKeywordsAreUpperCasedInTheCallersListAndRepaint) {
  TQuillTclTkSyn h;
  Counter editor;
  h.HookAttrChangeEvent(editor.Event());
  EXPECT_EQ(FirstKind(h, "MyProc x"), "tkIdentifier");
  // "myproc" and "myProc" become the same word once upper-cased, so the stored list ends with two
  // entries, not three.
  TStringList words{"myproc", "Other", "myProc"};
  h.SetSecondKeyWords(words);
  EXPECT_EQ(words[0], "MYPROC");
  EXPECT_EQ(words[1], "OTHER");
  EXPECT_EQ(editor.Calls, 1);
  // The stored list is sorted and free of duplicates.
  EXPECT_EQ(h.SecondKeyWords(), (std::vector<std::string>{"MYPROC", "OTHER"}));
  EXPECT_EQ(FirstKind(h, "MyProc x"), "tkSecondKey");
  // "set" is in the built-in first list, and a word found in the first list is classed by it.
  EXPECT_EQ(FirstKind(h, "set x"), "tkKey");  // the first list wins
  TStringList both{"set"};
  // Even as the only second keyword, "set" stays tkKey.
  h.SetSecondKeyWords(both);
  EXPECT_EQ(FirstKind(h, "set x"), "tkKey");
}

TEST(TclTk, TheWordListsKeepTheOrderTheirLookupNeeds) {
  TQuillTclTkSyn h;
  const std::vector<std::string>& words = h.KeyWords();
  // The built-in list has 147 words; the storage test uses this count to tell the default list
  // from a loaded one.
  EXPECT_EQ(words.size(), 147u);
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
  // Under a locale's order "TK_BISQUE" sorts after "TKERROR"; ordinally '_' comes first.
  for (const char* w : {"TK", "TK_BISQUE", "TK_SETPALETTE", "TKERROR", "TKVARS", "TKWAIT"})
    EXPECT_TRUE(h.IsKeyword(w)) << w;
  // Stored words are upper-cased, de-duplicated and sorted ordinally. MIDX therefore comes before
  // MID_X, because 'X' (0x58) is below '_' (0x5F).
  TStringList mine{"zeta", "Alpha", "ALPHA", "mid_x", "midx"};
  h.SetKeyWords(mine);
  EXPECT_EQ(h.KeyWords(), (std::vector<std::string>{"ALPHA", "MIDX", "MID_X", "ZETA"}));
  for (const char* w : {"alpha", "Mid_X", "MIDX", "zeta"}) EXPECT_TRUE(h.IsKeyword(w)) << w;
  // SetKeyWords replaces the whole list, so "set" is gone; prefixes such as "mid" or "zet" and the
  // extension "zetaa" of listed words do not match.
  for (const char* w : {"set", "mid", "zet", "zetaa"}) EXPECT_FALSE(h.IsKeyword(w)) << w;
}

// The scan finds the words of both lists in any letter case, the first list first, words
// longer than sixteen characters too; digits are not alike, and a listed word with a character
// that is no word character never matches.
TEST(TclTk, TheScanFindsTheListedWordsInAnyCase) {
  TQuillTclTkSyn h;
  TStringList first{"alpha", "a_very_long_keyword_name", "x1", "odd-word"};
  TStringList second{"beta", "alpha", "zz9"};
  h.SetKeyWords(first);
  h.SetSecondKeyWords(second);
  // "alphA;" ends the word at ';'. "alpha", listed in both lists, gives tkKey. The 24-character
  // word matches only when whole, not one letter shorter or longer. The first token of "odd-word"
  // is just "odd", which is not listed.
  const std::pair<const char*, const char*> rows[] = {
      {"ALPHA", "tkKey"},
      {"alphA;", "tkKey"},
      {"Beta", "tkSecondKey"},
      {"ZZ9", "tkSecondKey"},
      {"zz8", "tkIdentifier"},
      {"a_VERY_long_keyword_name", "tkKey"},
      {"a_very_long_keyword_nam", "tkIdentifier"},
      {"a_very_long_keyword_names", "tkIdentifier"},
      {"x1", "tkKey"},
      {"x2", "tkIdentifier"},
      {"alph", "tkIdentifier"},
      {"odd-word", "tkIdentifier"},
      {"set", "tkIdentifier"},  // the default list was replaced
  };
  for (const auto& [line, kind] : rows) EXPECT_EQ(FirstKind(h, line), kind) << line;
  // IsKeyword checks list membership, not whether the scan can produce the word, so "odd-word"
  // passes here.
  for (const char* w : {"alpha", "x1", "odd-word"}) EXPECT_TRUE(h.IsKeyword(w)) << w;
}

TEST(TclTk, ACommentRangeSetByTheCallerContinuesToItsCloser) {
  using S = TQuillTclTkSyn;
  struct Row {
    S::TRangeState Range;
    const char* Line;
    std::vector<std::string> Tokens;
    S::TRangeState After;
  };
  const Row rows[] = {{S::rsAnsi, "a } */ *) set", {"a } */ *)", " ", "set"}, S::rsUnknown},
                      {S::rsPasStyle, "x *) } y", {"x *) }", " ", "y"}, S::rsUnknown},
                      {S::rsCStyle, "*/", {"*/"}, S::rsUnknown},
                      {S::rsCStyle, "no closer *", {"no closer *"}, S::rsCStyle},
                      {S::rsAnsi, "", {}, S::rsAnsi}};
  S h;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Line);
    // Starts from the row's state; ScanLine updates it to the state after the line.
    TQuillRange range = r.Range;
    std::vector<std::string> tokens;
    // Tokens are cut back out of the line by position and length, so the check also proves where
    // each token ends.
    for (const test::Token& t : test::ScanLine(h, r.Line, range))
      tokens.push_back(
          std::string(r.Line).substr(static_cast<size_t>(t.Pos), static_cast<size_t>(t.Len)));
    EXPECT_EQ(tokens, r.Tokens);
    EXPECT_EQ(range, r.After);
  }
}

// Redirects registry storage to a per-test ini file in the temp directory, named after the test
// and removed first, so each test starts with no stored key.
struct TclStore : ::testing::Test {
  std::filesystem::path file;
  void SetUp() override {
    file = std::filesystem::temp_directory_path() /
           (std::string("quillet-tcl-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
    std::filesystem::remove(file);
    TRegistry::SetStoreFile(file.string());
  }
  void TearDown() override {
    TRegistry::SetStoreFile("");
    std::filesystem::remove(file);
  }
};

// Saving stores the keyword list alongside the attributes and loading restores both. Loading a key
// that does not exist returns false and keeps the 147-word default.
TEST_F(TclStore, KeywordsTravelWithTheAttributes) {
  const std::string key = "\\Software\\Quillet\\TclTk";
  TQuillTclTkSyn saved, loaded;
  EXPECT_FALSE(loaded.LoadFromRegistry(HKEY_CURRENT_USER, key));
  EXPECT_EQ(loaded.KeyWords().size(), 147u);
  TStringList words{"foo", "bar"};
  saved.SetKeyWords(words);
  saved.KeyAttri->SetForeground(clTeal);
  ASSERT_TRUE(saved.SaveToRegistry(HKEY_CURRENT_USER, key));
  ASSERT_TRUE(loaded.LoadFromRegistry(HKEY_CURRENT_USER, key));
  // The list was stored upper-cased and sorted, hence BAR before FOO.
  EXPECT_EQ(loaded.KeyWords(), (std::vector<std::string>{"BAR", "FOO"}));
  EXPECT_EQ(loaded.KeyAttri->Foreground(), clTeal);
  EXPECT_TRUE(loaded.IsKeyword("foo"));
  // The loaded list replaces the default list rather than adding to it.
  EXPECT_FALSE(loaded.IsKeyword("set"));
  // A key without the value keeps the list and still loads the attributes.
  TQuillTclTkSyn plain;
  {
    // Removes only the KeyWords value; the saved attribute values stay under the key.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(key, false));
    ASSERT_TRUE(reg.DeleteValue("KeyWords"));
  }
  ASSERT_TRUE(plain.LoadFromRegistry(HKEY_CURRENT_USER, key));
  // Without a KeyWords value, loading keeps this object's 147-word default, while the attribute
  // colour still arrives.
  EXPECT_EQ(plain.KeyWords().size(), 147u);
  EXPECT_EQ(plain.KeyAttri->Foreground(), clTeal);
}

}  // namespace
}  // namespace ql
