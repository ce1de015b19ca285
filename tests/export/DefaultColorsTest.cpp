/** @file DefaultColorsTest.cpp  Colour categories: settings keys, defaults, reading and writing. */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "QuillDefaultColors.h"
#include "QuillHighlighterChoice.h"
#include "platform/base/Classes.h"

namespace ql::test {
namespace {

namespace fs = std::filesystem;

// Finds the choice whose ClassName equals the colour language's and builds its highlighter. A
// language with no matching choice, or one whose highlighter is not built, gives null, which the
// callers skip or assert against.
std::unique_ptr<TQuillCustomHighlighter> Make(const TQuillColorLanguage& l) {
  for (const TQuillHighlighterChoice& c : QuillHighlighterChoices())
    if (std::string_view(c.ClassName) == l.ClassName)
      return QuillCreateChoiceHighlighter(c.Position);
  return nullptr;
}

struct IniFixture : ::testing::Test {
  // The file name carries the process id and the test name, so concurrent runs and separate tests
  // never share one file. It is removed before and after each test.
  void SetUp() override {
    FPath = fs::temp_directory_path() /
            ("quillet-colors-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
    fs::remove(FPath);
  }
  void TearDown() override { fs::remove(FPath); }
  fs::path FPath;
};

// Every category gives two keys, one for the foreground and one for the background, so 189
// categories over 22 languages make 378 keys. A failed insert means two categories share a
// settings key.
TEST(DefaultColors, TwentyTwoLanguagesWith378DistinctKeys) {
  std::set<std::string> keys;
  size_t categories = 0;
  for (const TQuillColorLanguage& l : QuillColorLanguages()) {
    categories += l.Categories.size();
    for (const TQuillColorCategory& c : l.Categories)
      for (bool back : {false, true}) EXPECT_TRUE(keys.insert(QuillColorKey(l, c, back)).second);
  }
  EXPECT_EQ(QuillColorLanguages().size(), 22u);
  EXPECT_EQ(categories, 189u);
  EXPECT_EQ(keys.size(), 378u);
}

// For each language that builds, every category must resolve to one of the highlighter's
// attributes, and together they must cover all of them except HP48's "Null". The highlighter must
// also map back to this same table entry. At least two languages have to build, or the loop proves
// little.
TEST(DefaultColors, CategoriesOfEveryBuiltLanguageAreItsAttributes) {
  int built = 0;
  for (const TQuillColorLanguage& l : QuillColorLanguages()) {
    auto h = Make(l);
    if (!h) continue;
    ++built;
    SCOPED_TRACE(l.Caption);
    std::set<TQuillHighlighterAttributes*> found;
    for (const TQuillColorCategory& c : l.Categories) {
      TQuillHighlighterAttributes* a = QuillCategoryAttribute(*h, c);
      EXPECT_TRUE(a) << c.Caption;
      found.insert(a);
    }
    // HP48's end-of-line attribute ("Null") has no colour setting of its own.
    size_t uncoloured = h->GetAttribute(0)->Name() == "Null" ? 1 : 0;
    EXPECT_EQ(found.size() + uncoloured, static_cast<size_t>(h->GetAttribCount()));
    EXPECT_EQ(QuillFindColorLanguage(*h), &l);
  }
  EXPECT_GE(built, 2);
}

TEST(DefaultColors, DefaultsFollowTheColourDialog) {
  struct Case {
    const char* Prefix;
    const char* Key;
    TColor Fore, Back;
  } cases[] = {{"HTM", "ASP", clNavy, clYellow},   {"HTM", "Key", 0xFF0080, clNone},
               {"HTM", "UndefKey", clRed, clNone}, {"CPP", "Commnet", clSilver, clNone},
               {"CPP", "Space", clWindow, clNone}, {"CPP", "Key", clBlue, clNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Prefix) + c.Key);
    const TQuillColorLanguage* l = QuillFindColorLanguage(std::string(c.Prefix));
    ASSERT_TRUE(l);
    auto h = Make(*l);
    ASSERT_TRUE(h);
    h->GetAttribute(0)->SetBackground(clAqua);  // defaults replace whatever was there
    ASSERT_TRUE(QuillApplyDefaultColors(*h));
    for (const TQuillColorCategory& cat : l->Categories) {
      if (std::string_view(cat.Key) != c.Key) continue;
      TQuillHighlighterAttributes* a = QuillCategoryAttribute(*h, cat);
      EXPECT_EQ(a->Foreground(), c.Fore);
      EXPECT_EQ(a->Background(), c.Back);
    }
    // Attribute 0 losing its aqua shows that the defaults were applied to it too, whichever key it
    // belongs to.
    EXPECT_NE(h->GetAttribute(0)->Background(), clAqua);
  }
}

// Every attribute is assigned: the file's colour where it holds one (clNone written out is "no
// colour"), the table's default where the key is missing or not a number.
TEST_F(IniFixture, ReadingAssignsEveryKeyAndMissingOnesTakeTheirDefaults) {
  {
    TIniFile ini(FPath.string());
    // The "a" keys are foregrounds and the "b" keys backgrounds. Key gets 255, ASP gets clNone
    // written as a number, and Text's background gets a value that is not a number.
    ini.WriteInteger("Syntax", "HTMaKey", 255);
    ini.WriteInteger("Syntax", "HTMaASP", clNone);
    ini.WriteString("Syntax", "HTMbText", "not a number");
    ini.UpdateFile();
  }
  const TQuillColorLanguage& l = *QuillFindColorLanguage(std::string("HTM"));
  auto h = Make(l);
  for (const TQuillColorCategory& c : l.Categories) {
    // Every attribute is painted aqua first, so one that the read skipped would still show aqua
    // and fail the checks below.
    QuillCategoryAttribute(*h, c)->SetForeground(clAqua);
    QuillCategoryAttribute(*h, c)->SetBackground(clAqua);
  }
  TIniFile ini(FPath.string());
  ASSERT_TRUE(QuillReadColors(ini, *h));
  for (const TQuillColorCategory& c : l.Categories) {
    SCOPED_TRACE(c.Key);
    TQuillHighlighterAttributes* a = QuillCategoryAttribute(*h, c);
    std::string_view key = c.Key;
    // Key's 255 reads back as clRed, and ASP keeps the clNone it was given rather than its
    // default. Every other foreground, and every background including Text's, takes the table
    // default.
    EXPECT_EQ(a->Foreground(), key == "Key" ? clRed : key == "ASP" ? clNone : c.Foreground);
    EXPECT_EQ(a->Background(), c.Background);
  }
}

TEST_F(IniFixture, WritingGivesForegroundsThenBackgroundsAndReadsBack) {
  const TQuillColorLanguage& l = *QuillFindColorLanguage(std::string("CPP"));
  auto h = Make(l);
  QuillApplyDefaultColors(*h);
  // One background is moved off its default, so at least one changed value has to survive the
  // round trip.
  QuillCategoryAttribute(*h, l.Categories[3])->SetBackground(clTeal);
  {
    TIniFile ini(FPath.string());
    ASSERT_TRUE(QuillWriteColors(ini, *h));
    ini.UpdateFile();
  }
  TIniFile ini(FPath.string());
  TStringList keys;
  ini.ReadSection("Syntax", keys);
  // CPP has 10 categories, so there are 20 keys: all ten foregrounds ("a") in table order, then
  // the ten backgrounds ("b"), with CPPbAsm at index 10.
  ASSERT_EQ(keys.Count(), 20);
  EXPECT_EQ(keys[0], "CPPaAsm");
  EXPECT_EQ(keys[1], "CPPaCommnet");
  EXPECT_EQ(keys[10], "CPPbAsm");
  // The writer stores colours as decimal integers. CPP's default keyword foreground is clBlue, and
  // it is written as 16711680.
  EXPECT_EQ(ini.ReadString("Syntax", "CPPaKey", ""), "16711680");
  EXPECT_EQ(ini.ReadString("Syntax", "CPPaSpace", ""), "-2147483643");
  EXPECT_EQ(ini.ReadString("Syntax", "CPPbAsm", ""), "536870911");
  // A fresh highlighter read from the file must match the written one in every colour, the teal
  // background included.
  auto back = Make(l);
  QuillReadColors(ini, *back);
  for (const TQuillColorCategory& c : l.Categories) {
    SCOPED_TRACE(c.Key);
    EXPECT_EQ(QuillCategoryAttribute(*back, c)->Foreground(),
              QuillCategoryAttribute(*h, c)->Foreground());
    EXPECT_EQ(QuillCategoryAttribute(*back, c)->Background(),
              QuillCategoryAttribute(*h, c)->Background());
  }
}

}  // namespace
}  // namespace ql::test
