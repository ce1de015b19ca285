/** @file FrameworkTest.cpp  Attributes, notification, Assign, persistence and the class list. */
#include <gtest/gtest.h>

#include <filesystem>

#include "HighlighterTestSupport.h"
#include "QuillHighlighterCpp.h"
#include "QuillHighlighterPas.h"

namespace ql {
namespace {

// Counts change notifications. Event binds Notify to this object, and the unhook below is passed a
// freshly built binding, so two bindings of the same object must compare equal.
struct Counter : TObject {
  int Calls = 0;
  void Notify(TObject*) { ++Calls; }
  TNotifyEvent Event() { return TNotifyEvent::Bind<&Counter::Notify>(this); }
};

TEST(Attributes, OnlyEffectiveChangesNotifyTheHookChain) {
  TQuillCppSyn h;
  Counter editor;
  h.HookAttrChangeEvent(editor.Event());
  // Setting the current foreground and the default style changes nothing, so neither call may
  // notify.
  h.KeyAttri->SetForeground(h.KeyAttri->Foreground());
  h.KeyAttri->SetStyle(fsBold);  // already the default
  EXPECT_EQ(editor.Calls, 0);
  // Two real changes on two different attributes each reach the hooked editor once.
  h.KeyAttri->SetForeground(clBlue);
  h.CommentAttri->SetBackground(clYellow);
  EXPECT_EQ(editor.Calls, 2);
  // After unhooking, further changes no longer reach the counter.
  h.UnhookAttrChangeEvent(editor.Event());
  h.KeyAttri->SetForeground(clRed);
  EXPECT_EQ(editor.Calls, 2);
}

TEST(Attributes, ConstructorValuesBecomeDefaults) {
  TQuillCppSyn h;
  // Values set in the constructor are recorded as defaults, and the style counts as stored only
  // once it differs from its default.
  EXPECT_EQ(h.SpaceAttri->ForegroundDefault(), clWindow);
  EXPECT_EQ(h.CommentAttri->StyleDefault(), fsItalic);
  EXPECT_FALSE(h.CommentAttri->GetFontStyleStored());
  h.CommentAttri->SetStyle(0);
  EXPECT_TRUE(h.CommentAttri->GetFontStyleStored());
}

TEST(Attributes, StyleAsIntegerRoundTrips) {
  TQuillHighlighterAttributes a("x");
  Counter c;
  a.OnChange = c.Event();
  a.SetStyleFromInt(15);
  EXPECT_EQ(a.Style(), fsBold | fsItalic | fsUnderline | fsStrikeOut);
  EXPECT_EQ(c.Calls, 4);  // bold, then italic, underline, strike-out one at a time
  // Every value from 0 to 15 must read back unchanged through GetStyleFromInt.
  for (int n = 0; n < 16; ++n) {
    a.SetStyleFromInt(n);
    EXPECT_EQ(a.GetStyleFromInt(), n);
  }
}

TEST(Attributes, AssignCopiesAppearanceAndNotifiesOnceOnlyWhenItDiffers) {
  TQuillHighlighterAttributes src("Source"), dst("Target");
  src.SetForeground(clRed);
  src.SetBackground(clBlue);
  src.SetStyle(fsBold);
  Counter c;
  dst.OnChange = c.Event();
  // Assign copies the name as well as the colors and style, and the several changes it makes
  // notify only once.
  dst.Assign(&src);
  EXPECT_EQ(c.Calls, 1);
  EXPECT_EQ(dst.Name(), "Source");
  EXPECT_EQ(dst.Background(), clBlue);
  TQuillHighlighterAttributes renamed("Other");
  // OnChange is attached only after this first Assign, so copying the source is not counted.
  renamed.Assign(&src);
  renamed.OnChange = c.Event();
  TQuillHighlighterAttributes sameLook("Third");
  sameLook.Assign(&src);
  renamed.Assign(&sameLook);  // only the name differs
  EXPECT_EQ(c.Calls, 1);
  TQuillCppSyn h;
  // Assigning a whole highlighter to an attribute throws.
  EXPECT_THROW(dst.Assign(&h), Exception);
}

TEST(Highlighter, AttributesAreSortedAndBoundsGiveNull) {
  TQuillCppSyn h;
  // GetAttribute indexes the attributes in name order, and an index outside 0 to count-1 gives
  // null rather than throwing.
  ASSERT_EQ(h.GetAttribCount(), 10);
  std::string names;
  for (int i = 0; i < h.GetAttribCount(); ++i) names += h.GetAttribute(i)->Name() + ",";
  EXPECT_EQ(names,
            "Assembler,Comment,Identifier,Illegal char,Number,Preprocessor,Reserved word,"
            "Space,String,Symbol,");
  EXPECT_EQ(h.GetAttribute(-1), nullptr);
  EXPECT_EQ(h.GetAttribute(h.GetAttribCount()), nullptr);
  // Adding a name that differs from Comment only in case is rejected as a duplicate.
  EXPECT_THROW(h.AddAttribute("comment"), EStringListError);
}

TEST(Highlighter, AssignTakesAttributesOfEqualName) {
  TQuillCppSyn a, b;
  b.KeyAttri->SetForeground(clNavy);
  b.StringAttri->SetStyle(fsUnderline);
  // Assign between highlighters copies each attribute into the one with the same name.
  a.Assign(&b);
  EXPECT_EQ(a.KeyAttri->Foreground(), clNavy);
  EXPECT_EQ(a.StringAttri->Style(), fsUnderline);
  // Assigning a single attribute to a highlighter throws.
  EXPECT_THROW(a.Assign(b.KeyAttri), Exception);
}

TEST(Highlighter, PlaceableListFindsByClassAndExactName) {
  TQuillHighlighterList& list = GetPlaceableHighlighters();
  TQuillCppSyn h;
  int i = list.FindByClass(&h);
  ASSERT_GE(i, 0);
  // FindByName compares names exactly, so the lower-case form is not found.
  EXPECT_EQ(list.FindByName("C++"), i);
  EXPECT_EQ(list.FindByName("c++"), -1);
  int before = list.Count();
  // Registering a class already in the list leaves the count unchanged.
  RegisterPlaceableHighlighter(QuillClassOf<TQuillCppSyn>());
  EXPECT_EQ(list.Count(), before);
  EXPECT_EQ(list.GetItem(i)->GetLanguageName(), "C++");
  EXPECT_EQ(list.GetItem(i)->GetCapabilities(),
            (TQuillHighlighterCapabilities{hcUserSettings, hcRegistry}));
}

TEST(Highlighter, EmptyLineAndNulEndTheLine) {
  TQuillCppSyn h;
  // With an open comment range, an empty line is at Eol at once and hands the range on untouched.
  h.SetRange(TQuillCppSyn::rsAnsiC);
  h.SetLine("", 0);
  EXPECT_TRUE(h.GetEol());
  EXPECT_EQ(h.GetRange(), TQuillCppSyn::rsAnsiC);
  h.ResetRange();
  h.SetLine(std::string_view("ab\0/*", 5), 0);
  EXPECT_EQ(h.GetToken(), "ab");
  h.NextToEol();
  EXPECT_EQ(h.GetRange(), TQuillCppSyn::rsUnknown);
}

// The first NUL ends the line wherever it falls: in a short line, in a whole block of sixteen
// bytes, in the last bytes of a long line. The words before it keep their kinds, the words up
// to the end of the line (keywords included) are read to the new end and no further.
TEST(Highlighter, TheFirstNulEndsTheLineAtAnyPosition) {
  TQuillCppSyn h;
  for (size_t length : {1u, 7u, 15u, 16u, 17u, 31u, 32u, 33u, 50u})
    for (size_t nul = 0; nul <= length; ++nul) {
      std::string line(length, ' ');
      // The line repeats int and a space, so keywords fall across every block boundary. For length
      // 7 and nul 3 the line becomes int, two NULs, then nt, and only int is read.
      for (size_t i = 0; i < length; ++i) line[i] = "int "[i % 4];
      if (nul < length) line[nul] = '\0';
      if (nul + 1 < length) line[nul + 1] = '\0';  // a second NUL changes nothing
      std::string seen;
      for (h.SetLine(line, 0); !h.GetEol(); h.Next()) {
        seen += h.GetToken();
        if (h.GetToken() == "int") {
          EXPECT_EQ(h.GetTokenKind(), TQuillCppSyn::tkKey);
        }
      }
      EXPECT_EQ(seen, line.substr(0, std::min(nul, length))) << length << " " << nul;
    }
}

/// Each test gets its own store file.
struct StoreFixture : ::testing::Test {
  std::filesystem::path file;
  void SetUp() override {
    // The file is named after the current test so tests never share stored settings, and any file
    // left from an earlier run is removed first.
    file = std::filesystem::temp_directory_path() /
           (std::string("quillet-hl-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
    std::filesystem::remove(file);
    // Points the TRegistry store at the per-test file; TearDown sets it back to empty.
    TRegistry::SetStoreFile(file.string());
  }
  void TearDown() override {
    TRegistry::SetStoreFile("");
    std::filesystem::remove(file);
  }
};

TEST_F(StoreFixture, SaveAndLoadRoundTrip) {
  TQuillCppSyn saved, loaded;
  // Nothing is stored yet, so loading fails.
  EXPECT_FALSE(loaded.LoadFromRegistry(HKEY_CURRENT_USER, "\\Software\\Quillet\\Cpp"));
  saved.KeyAttri->SetForeground(clTeal);
  saved.CommentAttri->SetStyleFromInt(6);
  saved.SpaceAttri->SetBackground(clYellow);
  ASSERT_TRUE(saved.SaveToRegistry(HKEY_CURRENT_USER, "\\Software\\Quillet\\Cpp"));
  ASSERT_TRUE(loaded.LoadFromRegistry(HKEY_CURRENT_USER, "\\Software\\Quillet\\Cpp"));
  for (int i = 0; i < saved.GetAttribCount(); ++i) {
    SCOPED_TRACE(saved.GetAttribute(i)->Name());
    EXPECT_EQ(loaded.GetAttribute(i)->Foreground(), saved.GetAttribute(i)->Foreground());
    EXPECT_EQ(loaded.GetAttribute(i)->Background(), saved.GetAttribute(i)->Background());
    EXPECT_EQ(loaded.GetAttribute(i)->Style(), saved.GetAttribute(i)->Style());
  }
  TRegistry reg;
  // Each attribute is saved under a subkey named after it, with integer values for color and
  // style. The default bold style of Reserved word reads back as 1.
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Quillet\\Cpp\\Reserved word"));
  EXPECT_EQ(reg.ReadInteger("Foreground"), clTeal);
  EXPECT_EQ(reg.ReadInteger("Style"), 1);
}

/// Writes one IDE element in the new format.
void PutNewFormat(const std::string& key, int fore, int back, const std::string& bold,
                  const std::string& defFore, const std::string& defBack) {
  // Booleans are written as strings in three spellings, so the loader's reading of each is
  // exercised.
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(key, true));
  reg.WriteInteger("Foreground Color", fore);
  reg.WriteInteger("Background Color", back);
  reg.WriteString("Bold", bold);
  reg.WriteString("Italic", "False");
  reg.WriteString("Underline", "0");
  reg.WriteString("Default Foreground", defFore);
  reg.WriteString("Default Background", defBack);
}

TEST_F(StoreFixture, BorlandOldFormat) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Old\\Highlight", true));
    // The old format keeps an element in one comma-separated string, and the letters B and U
    // become bold and underline. Bad differs in its fields and must not load, nor may the missing
    // value.
    reg.WriteString("Reserved_word", "0,0,BU,0,1,4,15");
    reg.WriteString("Bad", "0,0,B,0,0,4,16");
  }
  TQuillHighlighterAttributes a("x");
  ASSERT_TRUE(
      a.LoadFromBorlandRegistry(HKEY_CURRENT_USER, "\\Old\\Highlight", "Reserved_word", true));
  EXPECT_EQ(a.Background(), clWindow);
  EXPECT_EQ(a.Foreground(), clNavy);
  EXPECT_EQ(a.Style(), fsBold | fsUnderline);
  EXPECT_FALSE(a.LoadFromBorlandRegistry(HKEY_CURRENT_USER, "\\Old\\Highlight", "Missing", true));
  EXPECT_FALSE(a.LoadFromBorlandRegistry(HKEY_CURRENT_USER, "\\Old\\Highlight", "Bad", true));
}

TEST_F(StoreFixture, BorlandNewFormatTruthOfStrings) {
  struct Row {
    const char* defFore;
    TColor expected;
  };
  // False and 0 read as false, so the stored foreground is used. no is not read as false, so the
  // default text color is taken instead; the background default of 1 counts as true.
  for (Row r : {Row{"False", clBlue}, Row{"0", clBlue}, Row{"no", clWindowText}}) {
    SCOPED_TRACE(r.defFore);
    PutNewFormat("\\New\\Highlight\\Comment", 12, 0, "True", r.defFore, "1");
    TQuillHighlighterAttributes a("x");
    ASSERT_TRUE(a.LoadFromBorlandRegistry(HKEY_CURRENT_USER, "\\New\\Highlight", "Comment", false));
    EXPECT_EQ(a.Foreground(), r.expected);
    EXPECT_EQ(a.Background(), clWindow);
    EXPECT_EQ(a.Style(), fsBold);
  }
}

TEST_F(StoreFixture, UserSettingsImportIsAllOrNothing) {
  {
    TRegistry reg;
    // Only a version key is created here, and EnumUserSettings is expected to list it as 5.0.
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Borland\\C++Builder\\5.0", true));
  }
  // The elements use the store's own names, some unlike the attribute names, such as Integer and
  // Whitespace.
  const char* elements[] = {"Assembler",     "Comment",     "Identifier", "Illegal Char",
                            "Reserved word", "Integer",     "Whitespace", "String",
                            "Symbol",        "Preprocessor"};
  for (const char* e : elements)
    if (std::string(e) != "Reserved word")  // the fifth import fails
      PutNewFormat(std::string("\\Software\\Borland\\C++Builder\\5.0\\Editor\\Highlight\\") + e, 9,
                   10, "1", "0", "0");
  TQuillCppSyn h;
  TStringList versions;
  h.EnumUserSettings(versions);
  ASSERT_EQ(versions.GetText(), "5.0\r\n");
  // Index 1 is past the single listed version, and index 0 fails because one element is missing. A
  // failed import leaves every attribute at its default.
  EXPECT_FALSE(h.UseUserSettings(1));
  EXPECT_FALSE(h.UseUserSettings(0));
  for (int i = 0; i < h.GetAttribCount(); ++i) {
    SCOPED_TRACE(h.GetAttribute(i)->Name());
    EXPECT_EQ(h.GetAttribute(i)->Foreground(), h.GetAttribute(i)->ForegroundDefault());
    EXPECT_EQ(h.GetAttribute(i)->Style(), h.GetAttribute(i)->StyleDefault());
  }
  PutNewFormat("\\Software\\Borland\\C++Builder\\5.0\\Editor\\Highlight\\Reserved word", 9, 10, "1",
               "0", "0");
  // With the missing element written, the same import succeeds and applies the stored colors.
  ASSERT_TRUE(h.UseUserSettings(0));
  EXPECT_EQ(h.KeyAttri->Foreground(), clRed);
  EXPECT_EQ(h.DirecAttri->Background(), clLime);
}

TEST_F(StoreFixture, PascalImportsOldFormatForVersionsTwoAndThree) {
  // Both versions get their key, but only 3.0 has old-format values, under the element names of
  // that format.
  for (const char* v : {"3.0", "5.0"}) {
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(std::string("\\SOFTWARE\\Borland\\Delphi\\") + v, true));
  }
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Borland\\Delphi\\3.0\\Highlight", true));
    for (const char* e : {"Assembler", "Comment", "Identifier", "Reserved_word", "Number",
                          "Whitespace", "string", "Symbol"})
      reg.WriteString(e, "0,0,B,0,1,12,0");
  }
  TQuillPasSyn h;
  TStringList versions;
  h.EnumUserSettings(versions);
  ASSERT_EQ(versions.GetText(), "3.0\r\n5.0\r\n");
  EXPECT_FALSE(h.UseUserSettings(1));  // nothing stored for 5.0
  // The failed import leaves the keyword color at its default.
  EXPECT_EQ(h.KeyAttri->Foreground(), h.KeyAttri->ForegroundDefault());
  // All stored strings are the same, so every attribute must come out blue on the window color and
  // bold.
  ASSERT_TRUE(h.UseUserSettings(0));
  for (int i = 0; i < h.GetAttribCount(); ++i) {
    SCOPED_TRACE(h.GetAttribute(i)->Name());
    EXPECT_EQ(h.GetAttribute(i)->Foreground(), clBlue);
    EXPECT_EQ(h.GetAttribute(i)->Background(), clWindow);
    EXPECT_EQ(h.GetAttribute(i)->Style(), fsBold);
  }
}

}  // namespace
}  // namespace ql
