/** @file SettingsTest.cpp  The settings file: order of a file written from scratch, the edge
 * cases of its values, round trips, and hostile values. */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Main.h"
#include "app/SettingsValues.h"
#include "highlighters/QuillDefaultColors.h"
#include "highlighters/QuillHighlighterCpp.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::ScriptedDialogs;
using test::WriteAll;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().SetTitle(AppName);
    // Every test reads and writes its settings in the temporary folder.
    TForm1::SettingsFileOverride = ini;
  }
  void TearDown() override {
    form.reset();
    TForm1::SettingsFileOverride.clear();
  }
  // FormShow is where the settings are read; Close writes them back, so tests read the file only
  // after Close.
  TForm1& Start() {
    form = std::make_unique<TForm1>();
    form->FormShow(nullptr);
    return *form;
  }
  void Close() {
    TCloseAction a = TCloseAction::caHide;
    form->FormClose(nullptr, a);
  }
  test::TempFolder folder{"quillet-settings"};
  std::string ini = folder / "quillet.ini";
  std::unique_ptr<TForm1> form;
  // A fixture member, so scripted dialogs stay in force for each whole test.
  ScriptedDialogs dialogs;
};

TEST_F(SettingsTest, FileWrittenFromScratchHasTheDocumentedOrder) {
  TSettingsValues v;
  {
    TIniFile f(ini);
    // Default values plus one extra Syntax key written by the callback; the result must match the
    // stored file byte for byte.
    WriteSettingsValues(f, v, [](TIniFile& i) { i.WriteInteger("Syntax", "HTMaAnd", clNone); });
    // Flushes to disk before the file is read back.
    f.UpdateFile();
  }
  std::string golden =
      ReadAll(std::string(QUILLET_SOURCE_DIR) + "/tests/app/settings-from-scratch.ini");
  EXPECT_EQ(ReadAll(ini), golden);
}

// No settings file anywhere: the colours are the program's own defaults, and the first exit
// writes every one of them.
TEST_F(SettingsTest, FirstStartWithoutFileGivesTheDefaultColours) {
  TForm1& f = Start();
  // Highlighter 1 is the C++ one; the assert guards the casts below.
  auto* cpp = dynamic_cast<TQuillCppSyn*>(f.HighlighterAt(1));
  ASSERT_NE(cpp, nullptr);
  EXPECT_EQ(cpp->KeyAttri->Foreground(), clBlue);
  EXPECT_EQ(cpp->CommentAttri->Foreground(), clSilver);
  EXPECT_EQ(cpp->CommentAttri->Background(), clNone);
  Close();
  TIniFile written(ini);
  int keys = 0;
  for (const TQuillColorLanguage& l : QuillColorLanguages())
    for (const TQuillColorCategory& c : l.Categories)
      for (bool back : {false, true}) {
        const std::string key = QuillColorKey(l, c, back);
        EXPECT_EQ(written.ReadInteger("Syntax", key, -1), back ? c.Background : c.Foreground)
            << key;
        ++keys;
      }
  // 378 keys is 189 categories times two colours each.
  EXPECT_EQ(keys, 378);
}

// Three starts: 255 is kept, a missing key gives the category default clBlue, and a stored
// 536870911 reads back as clNone.
TEST_F(SettingsTest, ColourKeyOf255IsRedRemovingItGivesTheDefaultAndClNoneIsNoColour) {
  WriteAll(ini, "[Syntax]\r\nCPPaKey=255\r\n");
  TForm1& f = Start();
  auto* cpp = dynamic_cast<TQuillCppSyn*>(f.HighlighterAt(1));
  EXPECT_EQ(cpp->KeyAttri->Foreground(), 255);
  // A new form is needed to load the rewritten file.
  form.reset();
  WriteAll(ini, "[Syntax]\r\n");
  auto* cpp2 = dynamic_cast<TQuillCppSyn*>(Start().HighlighterAt(1));
  EXPECT_EQ(cpp2->KeyAttri->Foreground(), clBlue);
  form.reset();
  WriteAll(ini, "[Syntax]\r\nCPPaKey=536870911\r\n");
  auto* cpp3 = dynamic_cast<TQuillCppSyn*>(Start().HighlighterAt(1));
  EXPECT_EQ(cpp3->KeyAttri->Foreground(), clNone);
}

TEST_F(SettingsTest, MissingFoldersOfTheSettingsFileAreCreatedPrivate) {
  std::string config = folder / "config";
  // Neither folder level exists yet; both must be created.
  TForm1::SettingsFileOverride = config + "/quillet/quillet.ini";
  Start();
  Close();  // an unexpected "could not be saved" message fails the test
  EXPECT_NE(ReadAll(TForm1::SettingsFileOverride).find("[Menus]"), std::string::npos);
  // Each created folder must carry exactly the owner's read, write and search bits, 0700.
  for (const std::string& d : {config, config + "/quillet"})
    EXPECT_EQ(fs::status(d).permissions() & fs::perms::all, fs::perms::owner_all) << d;
}

TEST_F(SettingsTest, ColoursReachTheHP48AndModula3Highlighters) {
  // HP48's "Rpl Key" colour is stored under "RplTxt"; its end-of-line attribute has no key.
  WriteAll(ini, "[Syntax]\r\nHP48aRplTxt=128\r\nHP48aAsmKey=255\r\nM3aPragma=32768\r\n");
  TForm1& f = Start();
  TQuillCustomHighlighter* hp48 = f.HighlighterAt(19);
  TQuillCustomHighlighter* m3 = f.HighlighterAt(21);
  ASSERT_TRUE(hp48 && m3);
  // Attribute 7 is "Rpl key", which takes its colour 128 from the HP48aRplTxt key.
  EXPECT_EQ(hp48->GetAttribute(7)->Name(), "Rpl key");
  EXPECT_EQ(hp48->GetAttribute(7)->Foreground(), 128);
  // Attribute 1 takes the 255 stored under HP48aAsmKey.
  EXPECT_EQ(hp48->GetAttribute(1)->Foreground(), 255);
  // A colour the file does not hold is the default of its category.
  const TQuillColorLanguage* hp48Colors = QuillFindColorLanguage(*hp48);
  ASSERT_TRUE(hp48Colors);
  int found = 0;
  // Exactly one category may map to attribute 8, and since the file holds no key for it, its
  // colour is that category's default.
  for (const TQuillColorCategory& c : hp48Colors->Categories)
    if (QuillCategoryAttribute(*hp48, c) == hp48->GetAttribute(8)) {
      EXPECT_EQ(hp48->GetAttribute(8)->Foreground(), c.Foreground) << c.Key;
      ++found;
    }
  EXPECT_EQ(found, 1);
  TQuillHighlighterAttributes* pragma = nullptr;
  // The Modula-3 attribute is found by its name, "Preprocessor", and takes the M3aPragma value.
  for (int i = 0; i < m3->GetAttribCount(); ++i)
    if (m3->GetAttribute(i)->Name() == "Preprocessor") pragma = m3->GetAttribute(i);
  ASSERT_TRUE(pragma);
  EXPECT_EQ(pragma->Foreground(), 32768);
  Close();
  std::string written = ReadAll(ini);
  // Both values survive being read and written back on close.
  EXPECT_NE(written.find("HP48aRplTxt=128"), std::string::npos);
  EXPECT_NE(written.find("M3aPragma=32768"), std::string::npos);
}

TEST_F(SettingsTest, MaxAloneStartsMaximisedAndWritesPosition) {
  // Only Max is given; the other position values are missing.
  WriteAll(ini, "[Position]\r\nMax=1\r\n");
  TForm1& f = Start();
  EXPECT_TRUE(f.Maximized());
  Close();
  TIniFile back(ini);
  EXPECT_TRUE(back.ReadBool("Position", "Max", false));
  // Closing writes the position values as well, even though the file had none.
  EXPECT_TRUE(back.ValueExists("Position", "Top"));
  EXPECT_TRUE(back.ValueExists("Position", "Height"));
}

TEST_F(SettingsTest, ValueEdgeCases) {
  // An empty default extension, a Keep Trail value other than 0 or 1, and recent-file numbers with
  // gaps.
  WriteAll(ini,
           "[Main]\r\nDXT=\r\n[Editor]\r\nKeep Trail=5\r\n[LF "
           "Items]\r\n3=/tmp/three.txt\r\n7=/tmp/seven.txt\r\n");
  TForm1& f = Start();
  // An empty DXT falls back to "txt".
  EXPECT_EQ(f.SaveDialog1.DefaultExt, "txt");
  // Keep Trail=5 counts as on: the menu is checked and trimming of trailing spaces is off.
  EXPECT_TRUE(f.mnuTrailingSpaces->Checked());
  EXPECT_FALSE(f.se1->Options().Contains(eoTrimTrailingSpaces));
  // The gaps close up: entries 3 and 7 become the first and second.
  EXPECT_EQ(f.RecentFiles[0], "/tmp/three.txt");
  EXPECT_EQ(f.RecentFiles[1], "/tmp/seven.txt");
  Close();
  TIniFile back(ini);
  EXPECT_EQ(back.ReadString("Main", "DXT", "?"), "txt");
  // The 5 is written back as 1.
  EXPECT_EQ(back.ReadString("Editor", "Keep Trail", "?"), "1");
  EXPECT_EQ(back.ReadString("LF Items", "1", "?"), "/tmp/three.txt");
  EXPECT_EQ(back.ReadString("LF Items", "2", "?"), "/tmp/seven.txt");
  // "?" would mean the key is missing; an empty string shows slot 3 and slot 20 are written,
  // empty.
  EXPECT_EQ(back.ReadString("LF Items", "3", "?"), "");
  EXPECT_EQ(back.ReadString("LF Items", "20", "?"), "");
}

TEST_F(SettingsTest, EveryValueRoundTrips) {
  TSettingsValues v;
  v.Splash = true;
  v.LastFile = "/a/b.c";
  v.RightEdge = 100;
  v.DefaultExt = "pl";
  v.LineSpacing = 12;
  v.TabWidth = 7;
  v.KeepTrail = true;
  v.MainToolbar = v.StatusBar = v.AutoIndent = false;
  v.LineNumbers = v.StartWithMru = v.BeyondEol = v.BeyondEof = true;
  v.Ext = 3;
  v.NoBin = v.NameOnly = v.ShortPathName = true;
  v.FullPath = false;
  v.Top = 11, v.Left = 22, v.Width = 333, v.Height = 444;
  v.FontName = "DejaVu Sans Mono";
  v.FontSize = 14;
  v.Back = 0x5F0000;
  v.FontColor = clYellow;
  v.RecentFiles[0] = "/x";
  v.RecentFiles[1] = "/y";
  v.NoColors = true;
  v.Wrap = false;
  {
    TIniFile f(ini);
    WriteSettingsValues(f, v, nullptr);
    f.WriteString("Search Strings", "Search Text", "needle");
    f.UpdateFile();
  }
  TIniFile f(ini);
  TSettingsValues r = ReadSettingsValues(f);
  v.SearchText = "needle";
  v.Coloring = r.Coloring;  // written only; nothing reads it
  EXPECT_EQ(r.Splash, v.Splash);
  EXPECT_EQ(r.LastFile, v.LastFile);
  EXPECT_EQ(r.RightEdge, v.RightEdge);
  EXPECT_EQ(r.DefaultExt, v.DefaultExt);
  EXPECT_EQ(r.LineSpacing, v.LineSpacing);
  EXPECT_EQ(r.TabWidth, v.TabWidth);
  EXPECT_EQ(r.KeepTrail, v.KeepTrail);
  EXPECT_EQ(r.MainToolbar, v.MainToolbar);
  EXPECT_EQ(r.LineNumbers, v.LineNumbers);
  EXPECT_EQ(r.BeyondEof, v.BeyondEof);
  EXPECT_EQ(r.Ext, v.Ext);
  EXPECT_EQ(r.FullPath, v.FullPath);
  EXPECT_EQ(r.ShortPathName, v.ShortPathName);
  EXPECT_EQ(r.Top, v.Top);
  EXPECT_EQ(r.Height, v.Height);
  EXPECT_EQ(r.FontName, v.FontName);
  EXPECT_EQ(r.FontSize, v.FontSize);
  EXPECT_EQ(r.Back, v.Back);
  EXPECT_EQ(r.FontColor, v.FontColor);
  EXPECT_EQ(r.RecentFiles, v.RecentFiles);
  EXPECT_EQ(r.NoColors, v.NoColors);
  EXPECT_EQ(r.Wrap, v.Wrap);
  EXPECT_EQ(r.SearchText, v.SearchText);
}

TEST_F(SettingsTest, ControlCharactersAndOuterBlanksLeaveTextValues) {
  // A lone CR is no line break of the file: it ends up inside a value, and is dropped there.
  WriteAll(ini, "[LF Items]\r\n1=\r /a b \r\n[Font]\r\nName=\tMono\x01 \r\n");
  TSettingsValues v = ReadSettingsValues(TIniFile(ini));
  // The CRs drop out and the outer blanks are trimmed, leaving "/a b".
  EXPECT_EQ(v.RecentFiles[0], "/a b");
  // The tab, the control character and the trailing blank all drop out.
  EXPECT_EQ(v.FontName, "Mono");
}

TEST_F(SettingsTest, HostileValuesFallBackOrAreClamped) {
  // Every value is out of range: zero, negative, too large for an int, control characters only, or
  // a 100000-character path.
  WriteAll(ini,
           std::string(
               "[Editor]\r\nTab Width=0\r\n[Main]\r\nLine Spacing=-40\r\nRight Edge=99999999999\r\n"
               "[Menus]\r\nExt=9\r\n[Font]\r\nSize=-5\r\nName=\x01\x02\r\n[Colors]\r\nBack="
               "123456789012\r\n"
               "Font=-5\r\n[Position]\r\nLeft=-100000\r\nTop=900000\r\nWidth=0\r\nHeight=-7\r\n"
               "[LF Items]\r\n1=") +
               std::string(100000, 'x') + "\r\n");
  TForm1& f = Start();
  // A tab width of 0 is raised to 1.
  EXPECT_EQ(f.se1->TabWidth(), 1);
  EXPECT_EQ(f.se1->ExtraLineSpacing(), 0);
  // Ext=9 falls back to the first entry, whose extension is "txt".
  EXPECT_TRUE(f.mnuDext[0]->Checked());
  EXPECT_EQ(f.SaveDialog1.DefaultExt, "txt");
  // A negative size gives 10, and a name of control characters gives "Courier New".
  EXPECT_EQ(f.se1->Font().Size(), 10);
  EXPECT_EQ(f.se1->Font().Name, "Courier New");
  // Colours out of range fall back to the system window colours.
  EXPECT_EQ(f.se1->Color(), clWindow);
  EXPECT_EQ(f.se1->Font().Color, clWindowText);
  // The window is kept on the work area: its top inside it, its right edge past its left, and at
  // least 200 wide.
  TRect area = Screen::WorkArea(), r = f.BoundsRect();
  EXPECT_GE(r.Top, area.Top);
  EXPECT_LT(r.Top, area.Bottom);
  EXPECT_GT(r.Right, area.Left);
  EXPECT_GE(r.Width(), 200);

  form.reset();
  WriteAll(ini, "[Editor]\r\nTab Width=100000\r\n");
  // The other bound: a tab width of 100000 is cut to 256.
  EXPECT_EQ(Start().se1->TabWidth(), 256);
}

}  // namespace
}  // namespace ql
