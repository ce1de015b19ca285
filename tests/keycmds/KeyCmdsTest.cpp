/** @file KeyCmdsTest.cpp  Command names and codes, and the English shortcut texts. */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/QuillEditKeyCmds.h"

namespace ql {
namespace {

// Collects every command name in the order the callback delivers them.
std::vector<std::string> AllNames() {
  std::vector<std::string> names;
  GetEditorCommandValues([&](const std::string& n) { names.push_back(n); });
  return names;
}

// Each of the 90 names must map to a code and back to the same spelling through both interfaces,
// carry an empty description, and own a code no other name shares.
TEST(CommandNames, EveryNameRoundTripsThroughItsCode) {
  std::vector<std::string> names = AllNames();
  ASSERT_EQ(names.size(), 90u);
  std::set<TQuillEditorCommand> codes;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    TQuillEditorCommand cmd = 0xFFFF;
    ASSERT_TRUE(IdentToEditorCommand(name, cmd));
    codes.insert(cmd);
    std::string back;
    EXPECT_TRUE(EditorCommandToIdent(cmd, back));
    EXPECT_EQ(back, name);
    EXPECT_EQ(EditorCommandToCodeString(cmd), name);
    EXPECT_EQ(ConvertCodeStringToCommand(name), cmd);
    EXPECT_EQ(EditorCommandToDescrString(cmd), "");
  }
  EXPECT_EQ(codes.size(), 90u) << "two names share a code";
}

// Codes follow ranges, not table order: index 48 ecUndo is 601, index 51 ecCopy is 201, and the
// selection moves start at 101.
TEST(CommandNames, TableOrderAndCodes) {
  struct Row {
    size_t Index;
    const char* Name;
    TQuillEditorCommand Code;
  };
  const Row rows[] = {
      {0, "ecNone", 0},
      {17, "ecGotoXY", 17},
      {18, "ecSelLeft", 101},
      {34, "ecSelGotoXY", 117},
      {35, "ecSelectAll", 199},
      {36, "ecDeleteLastChar", 501},
      {46, "ecChar", 511},
      {47, "ecImeStr", 550},
      {48, "ecUndo", 601},
      {51, "ecCopy", 201},
      {52, "ecPaste", 604},
      {59, "ecToggleMode", 223},
      {64, "ecMatchBracket", 250},
      {66, "ecColumnSelect", 232},
      {68, "ecAutoCompletion", 650},
      {69, "ecUserFirst", 1001},
      {70, "ecGotoMarker0", 301},
      {79, "ecGotoMarker9", 310},
      {80, "ecSetMarker0", 351},
      {89, "ecSetMarker9", 360},
  };
  std::vector<std::string> names = AllNames();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    ASSERT_LT(r.Index, names.size());
    EXPECT_EQ(names[r.Index], r.Name);
    TQuillEditorCommand cmd = 0;
    EXPECT_TRUE(IdentToEditorCommand(r.Name, cmd));
    EXPECT_EQ(cmd, r.Code);
  }
}

// Every move from ecLeft to ecGotoXY, offset by ecSelection, must name its ecSel twin. With
// ecGotoXY at 17 and ecSelGotoXY at 117, the offset is 100.
TEST(CommandNames, MovementPairsDifferBySelectionOffset) {
  for (TQuillEditorCommand c = ecLeft; c <= ecGotoXY; ++c) {
    std::string plain = EditorCommandToCodeString(c);
    std::string sel = EditorCommandToCodeString(TQuillEditorCommand(c + ecSelection));
    SCOPED_TRACE(plain);
    // substr(2) drops "ec", so ecLeft must pair with ecSelLeft.
    EXPECT_EQ(sel, "ecSel" + plain.substr(2));
  }
}

TEST(CommandNames, LookupIgnoresCase) {
  for (const char* name : {"ECLEFT", "ecleft", "EcLeFt"}) {
    TQuillEditorCommand cmd = 0;
    EXPECT_TRUE(IdentToEditorCommand(name, cmd)) << name;
    EXPECT_EQ(cmd, ecLeft) << name;
  }
}

// Failed lookups, including a prefix, an extension, an inner space and a bare number, return false
// and leave the output at 777.
TEST(CommandNames, UnknownNameLeavesCodeUnchanged) {
  for (const char* name : {"", "ecFoo", "ecLeftX", "ecLef", "ec Left", "1"}) {
    TQuillEditorCommand cmd = 777;
    EXPECT_FALSE(IdentToEditorCommand(name, cmd)) << name;
    EXPECT_EQ(cmd, 777) << name;
  }
}

// Unnamed codes print as decimal. 1001 has a name but 1002 does not. Parsing accepts a decimal
// code and gives ecNone for 65536, for mixed text and for unknown names.
TEST(CommandNames, CodeWithoutNameIsWrittenAsNumber) {
  std::string ident = "unchanged";
  EXPECT_FALSE(EditorCommandToIdent(1234, ident));
  EXPECT_EQ(ident, "unchanged");
  EXPECT_EQ(EditorCommandToCodeString(1001), "ecUserFirst");
  EXPECT_EQ(EditorCommandToCodeString(1234), "1234");
  EXPECT_EQ(EditorCommandToCodeString(1002), "1002");
  EXPECT_EQ(ConvertCodeStringToCommand("1234"), 1234);
  EXPECT_EQ(ConvertCodeStringToCommand("65536"), ecNone);
  EXPECT_EQ(ConvertCodeStringToCommand("12x"), ecNone);
  EXPECT_EQ(ConvertCodeStringToCommand("ecFoo"), ecNone);
}

// A shortcut and its English text, checked in both directions.
struct TextRow {
  TShortCut SC;
  const char* Text;
};

// Modifiers print in the order Shift, Ctrl, Alt, joined by '+'. Named keys use short forms, and
// punctuation keys print as their own character.
TEST(ShortCutText, WindowsEnglishNames) {
  const TextRow rows[] = {
      {scShift | scCtrl | 'Z', "Shift+Ctrl+Z"},
      {scCtrl | 'Z', "Ctrl+Z"},
      {scAlt | VK_BACK, "Alt+BkSp"},
      {scShift | scAlt | VK_BACK, "Shift+Alt+BkSp"},
      {scShift | scCtrl | scAlt | VK_F1, "Shift+Ctrl+Alt+F1"},
      {VK_F1 + 1, "F2"},
      {scShift | (VK_F1 + 1), "Shift+F2"},
      {VK_F24, "F24"},
      {scAlt | (VK_F1 + 3), "Alt+F4"},
      {VK_PRIOR, "PgUp"},
      {VK_NEXT, "PgDn"},
      {VK_HOME, "Home"},
      {VK_END, "End"},
      {VK_LEFT, "Left"},
      {VK_UP, "Up"},
      {VK_RIGHT, "Right"},
      {VK_DOWN, "Down"},
      {VK_INSERT, "Ins"},
      {VK_DELETE, "Del"},
      {VK_RETURN, "Enter"},
      {VK_ESCAPE, "Esc"},
      {VK_SPACE, "Space"},
      {VK_TAB, "Tab"},
      {scCtrl | '0', "Ctrl+0"},
      {scCtrl | VK_OEM_4, "Ctrl+["},
      {scCtrl | VK_OEM_6, "Ctrl+]"},
      {VK_OEM_1, ";"},
      {VK_OEM_5, "\\"},
      {VK_OEM_7, "'"},
      {VK_NUMPAD0 + 5, "Num 5"},
      {VK_ADD, "Num +"},
  };
  for (const TextRow& r : rows) {
    SCOPED_TRACE(r.Text);
    EXPECT_EQ(ShortCutToText(r.SC), r.Text);
    EXPECT_EQ(TextToShortCut(r.Text), r.SC);
  }
}

// Zero, modifiers alone, a modifier key used as the key, and a key without a name all give empty
// text.
TEST(ShortCutText, NoTextForNothingOrUnnamedKeys) {
  EXPECT_EQ(ShortCutToText(0), "");
  EXPECT_EQ(ShortCutToText(scCtrl), "") << "modifiers without a key";
  EXPECT_EQ(ShortCutToText(scCtrl | VK_SHIFT), "");
  EXPECT_EQ(ShortCutToText(scCtrl | 0xFF), "");
}

// Reading ignores letter case and modifier order. Empty text, a dangling '+', a modifier alone, an
// unknown modifier or an unknown key name give 0.
TEST(ShortCutText, ReadingAcceptsAnyOrderAndCase) {
  const TextRow rows[] = {
      {scShift | scCtrl | 'Z', "ctrl+shift+z"},
      {scShift | scCtrl | 'Z', "SHIFT+CTRL+Z"},
      {scAlt | VK_BACK, "alt+bksp"},
      {scCtrl | VK_NEXT, "Ctrl+pgdn"},
      {0, ""},
      {0, "Ctrl+"},
      {0, "Ctrl"},
      {0, "Hyper+Z"},
      {0, "Ctrl+ZZ"},
  };
  for (const TextRow& r : rows) {
    SCOPED_TRACE(r.Text);
    EXPECT_EQ(TextToShortCut(r.Text), r.SC);
  }
}

// Tries every one-byte key code; each named key must survive text and back under five modifier
// sets, and more than 100 keys must have names.
TEST(ShortCutText, EveryNamedKeyRoundTripsWithEveryModifierSet) {
  int named = 0;
  for (uint16_t k = 1; k <= 0xFF; ++k) {
    if (ShortCutToText(k).empty()) continue;
    ++named;
    for (int mods : {0, int(scShift), int(scCtrl), int(scAlt), scShift | scCtrl | scAlt}) {
      TShortCut sc = TShortCut(k | mods);
      SCOPED_TRACE(ShortCutToText(sc));
      EXPECT_EQ(TextToShortCut(ShortCutToText(sc)), sc);
    }
  }
  EXPECT_GT(named, 100);
}

TEST(ShortCutPacking, SplitsIntoKeyAndModifiers) {
  // Shift is 0x2000 added to the key byte, so Shift+Up is 0x2000 + 0x26 = 8230. Adding Ctrl gives
  // 0x6000 and Alt alone is 0x8000.
  EXPECT_EQ(ShortCut(VK_UP, ssShift), 8230) << "shift + up, as stored forms write it";
  EXPECT_EQ(ShortCut('Z', ssShift | ssCtrl), 0x6000 + 'Z');
  EXPECT_EQ(ShortCut(VK_BACK, ssAlt), 0x8000 + VK_BACK);
  EXPECT_EQ(ShortCut(0x100, 0), 0) << "keys beyond one byte have no shortcut";
  EXPECT_EQ(ShortCut('A', ssLeft), 'A') << "mouse buttons are not modifiers";
  // 0xE000 holds all three modifier bits; ShortCutKey and ShortCutShift split them back apart.
  EXPECT_EQ(ShortCutKey(0xE000 | VK_F1), VK_F1);
  EXPECT_EQ(ShortCutShift(0xE000 | VK_F1), ssShift | ssCtrl | ssAlt);
}

}  // namespace
}  // namespace ql
