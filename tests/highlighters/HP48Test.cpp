/** @file HP48Test.cpp  The HP48 highlighter and its hashed word lists: modes, attributes outside
 * the sorted list, word lists in the registry and in Assign. */
#include <gtest/gtest.h>

#include <filesystem>

#include "LanguageTestSupport.h"
#include "QuillHighlighterHP48.h"
#include "QuillSpeedStringList.h"

namespace ql::test {
namespace {

using S = TQuillHP48Syn;

TEST(SpeedStringList, HashIsTheReflectedCcittCrcFromZero) {
  EXPECT_EQ(TSpeedStringList::Crc("123456789"), 0x2189);  // the published check value
  EXPECT_EQ(TSpeedStringList::Crc(""), 0);
  for (const char* name : {"", "RTN", "::", "\xff\x80"}) {
    int b = TSpeedStringList::Bucket(name);
    EXPECT_TRUE(b >= 1 && b <= 127) << name;
  }
}

TEST(SpeedStringList, FindsExactNamesAndFollowsRenamesAndDeletes) {
  TSpeedStringList list;
  int changes = 0;
  list.OnChange = [&changes](TObject*) { ++changes; };
  list.SetText("GOTO\r\nrtn\nRTN\n\n");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.Count(), 4);  // the empty line is a name too
  EXPECT_TRUE(list.Find("RTN") && list.Find("rtn") && list.Find(""));
  EXPECT_EQ(list.Find("Rtn"), nullptr);
  TSpeedListObject* e = list.Find("GOTO");
  e->SetName("GOSUB");
  EXPECT_EQ(list.Find("GOTO"), nullptr);
  EXPECT_EQ(list.Find("GOSUB"), e);
  EXPECT_EQ(e->SpeedList(), &list);
  list.Delete(list.Find("rtn"));
  EXPECT_EQ(list.Count(), 3);
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list.Get(i)->Name());
  EXPECT_EQ(list.Get(3), nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);
  std::string text;
  for (const std::string& n : names) text += n + "\n";
  EXPECT_EQ(list.GetText(), text);  // bucket by bucket, the same order as Get
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(changes, 2);
}

TEST(HP48, TenAttributesInKindOrderOutsideTheSortedList) {
  S h;
  ASSERT_EQ(h.GetAttribCount(), 10);
  const char* names[] = {"Null", "Asm key",      "Asm",     "Asm comment", "SASM Key",
                         "SASM", "SASM Comment", "Rpl key", "Rpl",         "Rpl comment"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(h.GetAttribute(i)->Name(), names[i]);
  EXPECT_EQ(h.GetAttribute(10), nullptr);
  EXPECT_EQ(h.GetAttribute(-1), nullptr);
  EXPECT_EQ(h.RplComment(), h.GetAttribute(S::tkRplComment));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(h.GetDefaultAttribute(i), nullptr);
  h.SetLine("", 0);
  EXPECT_EQ(h.GetTokenAttribute(), h.GetAttribute(S::tkNull));  // the end of the line has one
  int fired = 0;
  h.HookAttrChangeEvent([&fired](TObject*) { ++fired; });
  h.AsmKey()->SetForeground(clNavy);
  h.AsmKey()->SetForeground(clNavy);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(h.AsmKey()->ForegroundDefault(), clNone);
}

TEST(HP48, ModesSwitchOnTheirWords) {
  S h;
  CheckTokens(h, "( c ) (x) CODEM x",
              {{S::tkRplComment, "("},
               {S::tkRplComment, " c )"},
               {S::tkRpl, " "},
               {S::tkRpl, "(x)"},
               {S::tkRpl, " "},
               {S::tkAsmKey, "CODEM"},
               {S::tkAsm, " "},
               {S::tkAsm, "x"}});
  TQuillRange r = S::rsRpl;
  ScanLine(h, "CODE", r);
  EXPECT_EQ(r, S::rssasm1);
  ScanLine(h, "L1 ENDCODE", r);  // an opcode field "ENDCODE" ends the SASM section
  EXPECT_EQ(r, S::rsRpl);
  r = S::rssasm1;
  ScanLine(h, "ENDCODE x", r);  // and so does a label
  EXPECT_EQ(r, S::rsRpl);
}

TEST(HP48, BaseRangeIsWhereEveryRescanStarts) {
  S h;
  h.SetBaseRange(S::rsAsm);
  CheckTokens(h, "% c", {{S::tkAsmComment, "% c"}});
  CheckTokens(h, "*lbl GOTO", {{S::tkAsmKey, "*lbl"}, {S::tkAsm, " "}, {S::tkAsmKey, "GOTO"}});
  h.SetBaseRange(S::rsRpl);
  CheckTokens(h, "% c", {{S::tkRpl, "%"}, {S::tkRpl, " "}, {S::tkRpl, "c"}});
}

TEST(HP48, TheSasmCommentFieldStartsAtColumn31) {
  S h;
  TQuillRange r = S::rssasm1;
  // An opcode with an operand takes it wherever it stands; the label took the blanks before.
  std::string line = "L" + std::string(2, ' ') + "NOP5" + std::string(30, ' ') + "x";
  auto t = ScanLine(h, line, r);
  EXPECT_EQ(t, (std::vector<Token>{{0, 3, S::tksAsmKey}, {3, 35, S::tksAsm}}));
  // An opcode field that starts with blanks up to column 31 or beyond: the rest is comment.
  r = S::rssasm2;
  t = ScanLine(h, std::string(31, ' ') + "c", r);
  EXPECT_EQ(t, (std::vector<Token>{{0, 31, S::tksAsm}, {31, 1, S::tksAsmComment}}));
  EXPECT_EQ(r, S::rssasm1);
  r = S::rssasm2;
  ScanLine(h, std::string(40, ' '), r);  // blanks to the end: the next line is SASM again
  EXPECT_EQ(r, S::rssasm1);
}

struct HP48Registry : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quillet-hp48-" + std::to_string(::getpid()));
  void SetUp() override { TRegistry::SetStoreFile((dir / "registry.ini").string()); }
  void TearDown() override {
    TRegistry::SetStoreFile("");
    std::filesystem::remove_all(dir);
  }
};

TEST_F(HP48Registry, HP48WordListsAndAttributesRoundTrip) {
  S a;
  a.AsmKeys().SetText("MYOP\n");
  a.RplKeys().SetText("MYWORD\nDUP\n");
  a.SAsmNoField().SetText("NOPE\n");
  a.RplTxt()->SetForeground(clTeal);
  ASSERT_TRUE(a.SaveToRegistry(HKEY_CURRENT_USER, "\\Software\\Quillet\\HP48"));
  S b;
  EXPECT_FALSE(b.LoadFromRegistry(HKEY_CURRENT_USER, "\\Software\\Quillet\\Missing"));
  EXPECT_TRUE(b.AsmKeys().Find("GOTO"));  // nothing read
  ASSERT_TRUE(b.LoadFromRegistry(HKEY_CURRENT_USER, "\\Software\\Quillet\\HP48"));
  EXPECT_EQ(b.AsmKeys().GetText(), "MYOP\n");
  EXPECT_EQ(b.RplKeys().Count(), 2);
  EXPECT_TRUE(b.SAsmNoField().Find("RTN"));  // the SASM list is not stored
  EXPECT_EQ(b.RplTxt()->Foreground(), clTeal);
  CheckTokens(b, "DUP MYWORD", {{S::tkRplKey, "DUP"}, {S::tkRpl, " "}, {S::tkRplKey, "MYWORD"}});
}

TEST(HP48, AssignCopiesAppearancesAndWordLists) {
  S a, b;
  a.RplKeys().SetText("ONLY\n");
  a.AsmComment()->SetStyle(fsItalic);
  a.GetAttribute(S::tkNull)->SetBackground(clRed);
  b.Assign(&a);
  EXPECT_EQ(b.RplKeys().GetText(), "ONLY\n");
  EXPECT_EQ(b.AsmKeys().GetText(), a.AsmKeys().GetText());
  EXPECT_EQ(b.AsmComment()->Style(), fsItalic);
  EXPECT_EQ(b.GetAttribute(S::tkNull)->Background(), clRed);
}

}  // namespace
}  // namespace ql::test
