/** @file DefaultColorsTest.cpp  Colour categories: settings keys, defaults, reading and writing. */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "SynDefaultColors.h"
#include "SynHighlighterChoice.h"
#include "platform/base/Classes.h"

namespace ql::test {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<TSynCustomHighlighter> Make(const TSynColorLanguage& l) {
  for (const TSynHighlighterChoice& c : SynHighlighterChoices())
    if (std::string_view(c.ClassName) == l.ClassName) return SynCreateChoiceHighlighter(c.Position);
  return nullptr;
}

struct IniFixture : ::testing::Test {
  void SetUp() override {
    FPath = fs::temp_directory_path() /
            ("quillet-colors-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
    fs::remove(FPath);
  }
  void TearDown() override { fs::remove(FPath); }
  fs::path FPath;
};

TEST(DefaultColors, TwentyTwoLanguagesWith378DistinctKeys) {
  std::set<std::string> keys;
  size_t categories = 0;
  for (const TSynColorLanguage& l : SynColorLanguages()) {
    categories += l.Categories.size();
    for (const TSynColorCategory& c : l.Categories)
      for (bool back : {false, true}) EXPECT_TRUE(keys.insert(SynColorKey(l, c, back)).second);
  }
  EXPECT_EQ(SynColorLanguages().size(), 22u);
  EXPECT_EQ(categories, 189u);
  EXPECT_EQ(keys.size(), 378u);
}

TEST(DefaultColors, CategoriesOfEveryBuiltLanguageAreItsAttributes) {
  int built = 0;
  for (const TSynColorLanguage& l : SynColorLanguages()) {
    auto h = Make(l);
    if (!h) continue;
    ++built;
    SCOPED_TRACE(l.Caption);
    std::set<TSynHighlighterAttributes*> found;
    for (const TSynColorCategory& c : l.Categories) {
      TSynHighlighterAttributes* a = SynCategoryAttribute(*h, c);
      EXPECT_TRUE(a) << c.Caption;
      found.insert(a);
    }
    EXPECT_EQ(found.size(), static_cast<size_t>(h->GetAttribCount()));
    EXPECT_EQ(SynFindColorLanguage(*h), &l);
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
    const TSynColorLanguage* l = SynFindColorLanguage(std::string(c.Prefix));
    ASSERT_TRUE(l);
    auto h = Make(*l);
    ASSERT_TRUE(h);
    h->GetAttribute(0)->SetBackground(clAqua);  // defaults replace whatever was there
    ASSERT_TRUE(SynApplyDefaultColors(*h));
    for (const TSynColorCategory& cat : l->Categories) {
      if (std::string_view(cat.Key) != c.Key) continue;
      TSynHighlighterAttributes* a = SynCategoryAttribute(*h, cat);
      EXPECT_EQ(a->Foreground(), c.Fore);
      EXPECT_EQ(a->Background(), c.Back);
    }
    EXPECT_NE(h->GetAttribute(0)->Background(), clAqua);
  }
}

TEST_F(IniFixture, ReadingAssignsEveryKeyAndClearsMissingOnes) {
  {
    TIniFile ini(FPath.string());
    ini.WriteInteger("Syntax", "HTMaKey", 255);
    ini.WriteString("Syntax", "HTMbText", "not a number");
    ini.UpdateFile();
  }
  const TSynColorLanguage& l = *SynFindColorLanguage(std::string("HTM"));
  auto h = Make(l);
  SynApplyDefaultColors(*h);
  TIniFile ini(FPath.string());
  ASSERT_TRUE(SynReadColors(ini, *h));
  for (const TSynColorCategory& c : l.Categories) {
    SCOPED_TRACE(c.Key);
    TSynHighlighterAttributes* a = SynCategoryAttribute(*h, c);
    EXPECT_EQ(a->Foreground(), std::string_view(c.Key) == "Key" ? clRed : clNone);
    EXPECT_EQ(a->Background(), clNone);
  }
}

TEST_F(IniFixture, WritingGivesForegroundsThenBackgroundsAndReadsBack) {
  const TSynColorLanguage& l = *SynFindColorLanguage(std::string("CPP"));
  auto h = Make(l);
  SynApplyDefaultColors(*h);
  SynCategoryAttribute(*h, l.Categories[3])->SetBackground(clTeal);
  {
    TIniFile ini(FPath.string());
    ASSERT_TRUE(SynWriteColors(ini, *h));
    ini.UpdateFile();
  }
  TIniFile ini(FPath.string());
  TStringList keys;
  ini.ReadSection("Syntax", keys);
  ASSERT_EQ(keys.Count(), 20);
  EXPECT_EQ(keys[0], "CPPaAsm");
  EXPECT_EQ(keys[1], "CPPaCommnet");
  EXPECT_EQ(keys[10], "CPPbAsm");
  EXPECT_EQ(ini.ReadString("Syntax", "CPPaKey", ""), "16711680");
  EXPECT_EQ(ini.ReadString("Syntax", "CPPaSpace", ""), "-2147483643");
  EXPECT_EQ(ini.ReadString("Syntax", "CPPbAsm", ""), "536870911");
  auto back = Make(l);
  SynReadColors(ini, *back);
  for (const TSynColorCategory& c : l.Categories) {
    SCOPED_TRACE(c.Key);
    EXPECT_EQ(SynCategoryAttribute(*back, c)->Foreground(),
              SynCategoryAttribute(*h, c)->Foreground());
    EXPECT_EQ(SynCategoryAttribute(*back, c)->Background(),
              SynCategoryAttribute(*h, c)->Background());
  }
}

}  // namespace
}  // namespace ql::test
