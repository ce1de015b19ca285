/** @file KeystrokesTest.cpp  The keystroke table: defaults, lookups, chords, duplicates, stored
 * form. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/QuillEditKeyCmds.h"

namespace ql {
namespace {

// Short names for the table's modifier sets, combined with | in the rows below (S | C is
// Shift+Ctrl).
constexpr TShiftState S = ssShift, C = ssCtrl, A = ssAlt;
// Two user commands past ecUserFirst; no default row uses them, and the display-name test expects
// ecUser2 to print as its number, 1002.
constexpr TQuillEditorCommand ecUser2 = ecUserFirst + 1, ecUser3 = ecUserFirst + 2;

/// One line per item, "command key/shift key2/shift2", for whole-table comparisons.
std::string Dump(const TQuillEditKeyStrokes& t) {
  // Prints command, Key/Shift and Key2/Shift2 of every item in order, so equal dumps mean equal
  // tables; a single key shows "0/0" as its second part, e.g. "ecUp 38/0 0/0".
  std::string s;
  for (int i = 0; i < t.Count(); ++i) {
    const TQuillEditKeyStroke& k = t[i];
    s += EditorCommandToCodeString(k.Command()) + " " + std::to_string(k.Key()) + "/" +
         std::to_string(k.Shift()) + " " + std::to_string(k.Key2()) + "/" +
         std::to_string(k.Shift2()) + "\n";
  }
  return s;
}

class DefaultTable : public ::testing::Test {
 protected:
  // Every test in this fixture starts from the 80 default rows and nothing else.
  void SetUp() override { Keys.ResetDefaults(); }
  TQuillEditKeyStrokes Keys;
};

TEST_F(DefaultTable, KeysMapToCommands) {
  struct Row {
    uint16_t Key;
    TShiftState Shift;
    TQuillEditorCommand Command;
  };
  // An ecNone row says no single-key row matches that key and shift, so the key is left to the
  // character path or the application.
  const Row rows[] = {
      {VK_UP, 0, ecUp},
      {VK_UP, S, ecSelUp},
      {VK_UP, C, ecScrollUp},
      {VK_LEFT, S | C, ecSelWordLeft},
      {VK_NEXT, C, ecPageBottom},
      {VK_PRIOR, S | C, ecSelPageTop},
      {VK_HOME, C, ecEditorTop},
      {VK_END, S | C, ecSelEditorBottom},
      {VK_INSERT, 0, ecToggleMode},
      {VK_INSERT, C, ecCopy},
      {VK_INSERT, S, ecPaste},
      {VK_DELETE, S, ecCut},
      {VK_BACK, 0, ecDeleteLastChar},
      {VK_BACK, S, ecDeleteLastChar},
      {VK_BACK, C, ecDeleteLastWord},
      {VK_BACK, A, ecUndo},
      {VK_BACK, A | S, ecRedo},
      {VK_RETURN, 0, ecLineBreak},
      {'M', C, ecLineBreak},
      {'A', C, ecSelectAll},
      {'I', S | C, ecBlockIndent},
      {'U', S | C, ecBlockUnindent},
      {'T', C, ecDeleteWord},
      {'Y', C, ecDeleteLine},
      {'Y', S | C, ecDeleteEOL},
      {'Z', C, ecUndo},
      {'Z', S | C, ecRedo},
      {'0', C, ecGotoMarker0},
      {'7', C, ecGotoMarker7},
      {'0', S | C, ecSetMarker0},
      {'9', S | C, ecSetMarker9},
      {'N', S | C, ecNormalSelect},
      {'C', S | C, ecColumnSelect},
      {'L', S | C, ecLineSelect},
      {VK_TAB, 0, ecTab},
      {VK_TAB, S, ecShiftTab},
      {'B', S | C, ecMatchBracket},
      // Keys the table leaves to the character path or to the application.
      {'A', 0, ecNone},
      {'Z', A, ecNone},
      {VK_ESCAPE, 0, ecNone},
      {VK_F1 + 1, 0, ecNone},
      {VK_OEM_4, C, ecNone},
  };
  // Each row is checked twice: by direct lookup, where index -1 reads as ecNone, and through a
  // translator, which must agree and leave data null.
  for (const Row& r : rows) {
    SCOPED_TRACE(ShortCutToText(ShortCut(r.Key, r.Shift)) + " -> " +
                 EditorCommandToCodeString(r.Command));
    int i = Keys.FindKeycode(r.Key, r.Shift);
    EXPECT_EQ(i < 0 ? ecNone : Keys[i].Command(), r.Command);
    // A fresh translator per row, so no key remembered from an earlier row can turn this one into
    // the second half of a chord.
    TQuillEditKeyTranslator t;
    void* data = nullptr;
    EXPECT_EQ(t.TranslateKeyCode(Keys, r.Key, r.Shift, data), r.Command);
    EXPECT_EQ(data, nullptr);
  }
}

TEST_F(DefaultTable, HasTheDefaultRowsInOrderAndNoShadowedRow) {
  // Both the live table and the default list must hold exactly 80 rows, with spot checks on the
  // first, a middle and the last command.
  ASSERT_EQ(Keys.Count(), 80);
  ASSERT_EQ(DefaultKeystrokes().size(), 80u);
  EXPECT_EQ(Keys[0].Command(), ecUp);
  EXPECT_EQ(Keys[40].Command(), ecLineBreak);
  EXPECT_EQ(Keys[79].Command(), ecMatchBracket);
  for (int i = 0; i < Keys.Count(); ++i) {
    const TQuillEditKeyStroke& k = Keys[i];
    SCOPED_TRACE(k.GetDisplayName());
    EXPECT_EQ(k.Key2(), 0);
    // FindKeycode returns the first matching row, so getting index i back proves no earlier row
    // has the same key and shift; Key2 of 0 proves no default is a chord.
    EXPECT_EQ(Keys.FindKeycode(k.Key(), k.Shift()), i) << "an earlier row hides this one";
  }
}

TEST_F(DefaultTable, ResetDefaultsReplacesWhatWasThere) {
  // ResetDefaults must drop this added row, not append the defaults after it.
  Keys.AddKey(ecUser2, 'K', C);
  Keys.ResetDefaults();
  EXPECT_EQ(Keys.Count(), 80);
  EXPECT_EQ(Keys.FindCommand(ecUser2), -1);
}

TEST_F(DefaultTable, DisplayNames) {
  // Display names are "command - shortcut"; a chord's second key follows after a space, a command
  // with no name prints as its number, and an empty shortcut leaves nothing after "- ".
  EXPECT_EQ(Keys[Keys.FindKeycode('Z', S | C)].GetDisplayName(), "ecRedo - Shift+Ctrl+Z");
  EXPECT_EQ(Keys[Keys.FindKeycode(VK_BACK, A)].GetDisplayName(), "ecUndo - Alt+BkSp");
  Keys.AddKey(ecUser2, 'K', C, 'B', 0);
  EXPECT_EQ(Keys[Keys.Count() - 1].GetDisplayName(), "1002 - Ctrl+K B");
  Keys.AddKey(ecNone, 0, 0);
  EXPECT_EQ(Keys[Keys.Count() - 1].GetDisplayName(), "ecNone - ");
}

TEST_F(DefaultTable, SettingATakenShortcutRaisesAndChangesNothing) {
  TQuillEditKeyStroke* k = Keys.Add();
  k->SetShortCut(ShortCut(VK_F1 + 2, 0));
  try {
    // Shift+Ctrl+Z is already ecRedo's, so this must throw and keep the item's earlier F3
    // shortcut.
    k->SetShortCut(ShortCut('Z', S | C));
    FAIL() << "no exception";
  } catch (const EQuillKeyError& e) {
    EXPECT_STREQ(e.what(), "Shortcut already exists");
  }
  EXPECT_EQ(k->GetShortCut(), ShortCut(VK_F1 + 2, 0));
  // Its own shortcut, and 0, are not duplicates.
  EXPECT_NO_THROW(k->SetShortCut(ShortCut(VK_F1 + 2, 0)));
  // The duplicate check skips the item being changed, and 0 means no shortcut, so neither counts
  // as taken.
  EXPECT_NO_THROW(Keys[0].SetShortCut(Keys[0].GetShortCut()));
  EXPECT_NO_THROW(k->SetShortCut(0));
  EXPECT_EQ(k->GetShortCut(), 0);
}

TEST_F(DefaultTable, DirectFieldsAreNotCheckedAndTheFirstRowWins) {
  // AddKey and the plain setters below do no duplicate check, so this row can copy Ctrl+Z and
  // later Up; lookups still find the earlier default row each time.
  TQuillEditKeyStroke* k = Keys.AddKey(ecUser2, 'Z', C);
  EXPECT_EQ(Keys[Keys.FindKeycode('Z', C)].Command(), ecUndo);
  k->SetCommand(ecUser3);
  k->SetKey(VK_UP);
  k->SetShift(0);
  EXPECT_EQ(Keys[Keys.FindKeycode(VK_UP, 0)].Command(), ecUp);
}

TEST(Keystrokes, ChordDuplicatesCompareBothModifierSets) {
  TQuillEditKeyStrokes keys;
  // Both chords start with Ctrl+K and differ only in the second key's modifiers, so a duplicate
  // must be judged on key and shift of both parts.
  keys.AddKey(ecUser2, 'K', C, 'B', C);  // Ctrl+K, Ctrl+B
  keys.AddKey(ecUser3, 'K', C, 'B', 0);  // Ctrl+K, B
  TQuillEditKeyStroke* k = keys.Add();
  k->SetShortCut2(ShortCut('B', S));
  // With Shift+B as its second part, Ctrl+K is free for this item; changing only the second part
  // to Ctrl+B or plain B then collides with row 0 or row 1.
  EXPECT_NO_THROW(k->SetShortCut(ShortCut('K', C))) << "Ctrl+K, Shift+B is free";
  EXPECT_THROW(k->SetShortCut2(ShortCut('B', C)), EQuillKeyError);
  EXPECT_THROW(k->SetShortCut2(ShortCut('B', 0)), EQuillKeyError);
  EXPECT_EQ(k->GetShortCut2(), ShortCut('B', S));
  // The check also runs when an existing row's second part changes: Ctrl+K, Ctrl+B is row 0's.
  EXPECT_THROW(keys[1].SetShortCut2(ShortCut('B', C)), EQuillKeyError);
}

TEST(Keystrokes, FindsChordsOnlyThroughFindKeycode2) {
  TQuillEditKeyStrokes keys;
  keys.AddKey(ecUser2, 'K', C, 'B', 0);
  keys.AddKey(ecUser3, 'K', C, 'B', S);
  // Both rows start with Ctrl+K, yet FindKeycode finds neither: it matches only rows with no
  // second key.
  EXPECT_EQ(keys.FindKeycode('K', C), -1);
  EXPECT_EQ(keys.FindKeycode2('K', C, 'B', 0), 0);
  EXPECT_EQ(keys.FindKeycode2('K', C, 'B', S), 1);
  EXPECT_EQ(keys.FindKeycode2('K', 0, 'B', 0), -1);
  EXPECT_EQ(keys.FindKeycode2('K', C, 'C', 0), -1);
  // FindShortcut compares only the first part and returns the first chord starting with Ctrl+K,
  // while FindShortcut2 needs both parts, and a zero second part matches no chord here.
  EXPECT_EQ(keys.FindShortcut(ShortCut('K', C)), 0);
  EXPECT_EQ(keys.FindShortcut2(ShortCut('K', C), ShortCut('B', S)), 1);
  EXPECT_EQ(keys.FindShortcut2(ShortCut('K', C), 0), -1);
  EXPECT_EQ(keys.FindCommand(ecUser3), 1);
  EXPECT_EQ(keys.FindCommand(ecUp), -1);
}

TEST(Keystrokes, AssignCopiesEveryItemInOrder) {
  TObject owner;
  TQuillEditKeyStrokes a, b(&owner);
  a.ResetDefaults();
  a.AddKey(ecUser2, 'K', C, 'B', S);
  b.AddKey(ecUser3, VK_F1, 0);
  // Assign replaces b's single row with copies of a's 81 rows but keeps b's owner, and the copies
  // belong to b.
  b.Assign(a);
  EXPECT_EQ(Dump(b), Dump(a));
  EXPECT_EQ(b.GetOwner(), &owner);
  EXPECT_EQ(b[0].Collection(), &b);
  a[0].SetCommand(ecUser3);
  EXPECT_EQ(b[0].Command(), ecUp) << "the copy is independent";
  // Assigning a table to itself keeps its 81 rows rather than clearing or doubling them.
  b.Assign(b);
  EXPECT_EQ(b.Count(), 81);
}

TEST(Keystrokes, ItemAssignAndIndexedAccess) {
  TQuillEditKeyStrokes keys;
  keys.AddKey(ecUp, VK_UP, 0);
  keys.AddKey(ecDown, VK_DOWN, 0);
  TQuillEditKeyStroke src;
  src.SetCommand(ecUser2);
  src.SetShortCut(ShortCut('K', C));
  src.SetShortCut2(ShortCut('B', S));
  // SetItem copies src's fields into slot 1; src stays outside the table with index -1, and the
  // dump shows 'K' as 75 with Ctrl as 4 and 'B' as 66 with Shift as 1.
  keys.SetItem(1, src);
  EXPECT_EQ(Dump(keys), "ecUp 38/0 0/0\n1002 75/4 66/1\n");
  EXPECT_EQ(keys[1].Index(), 1);
  EXPECT_EQ(src.Index(), -1);
  try {
    // Index 5 in a two-row table throws with the bad index in the message.
    keys.GetItem(5);
    FAIL() << "no exception";
  } catch (const EQuillKeyError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
  // Deleting row 0 renumbers the rest, so the former row 1 now reports index 0.
  keys.Delete(0);
  EXPECT_EQ(keys[0].Index(), 0);
  EXPECT_EQ(keys[0].Command(), ecUser2);
}

// Each step presses one key; the expected command follows it.
struct KeyStep {
  uint16_t Key;
  TShiftState Shift;
  TQuillEditorCommand Expected;
};

struct ChordCase {
  const char* Name;
  std::vector<KeyStep> Steps;
};

class Chords : public ::testing::TestWithParam<ChordCase> {};

TEST_P(Chords, TranslateKeyCode) {
  // The table has the defaults plus chords and single keys that share keys with them, so each case
  // tests which one wins.
  TQuillEditKeyStrokes keys;
  keys.ResetDefaults();
  keys.AddKey(ecUser2, 'K', C, 'B', 0);            // Ctrl+K, B
  keys.AddKey(ecUserFirst, 'B', 0);                // B alone
  keys.AddKey(ecUser3, VK_F1, 0, 'X', 0);          // F1, X
  keys.AddKey(ecUser3 + 1, VK_ESCAPE, 0, 'X', 0);  // unreachable: Escape is never kept
  keys.AddKey(ecUser3 + 2, VK_SHIFT, S, 'X', S);   // unreachable: Shift alone is never kept
  keys.AddKey(ecUser3 + 3, VK_OEM_4, C, 'X', 0);   // unreachable: 219 is beyond 145
  // One translator across all steps, so a key one step remembers can become the first half of a
  // chord in the next.
  TQuillEditKeyTranslator t;
  void* data = nullptr;
  for (size_t i = 0; i < GetParam().Steps.size(); ++i) {
    const KeyStep& s = GetParam().Steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + " " + ShortCutToText(ShortCut(s.Key, s.Shift)));
    EXPECT_EQ(t.TranslateKeyCode(keys, s.Key, s.Shift, data), s.Expected);
  }
}

// Each case is a key sequence with the command expected after every press; e.g. Ctrl+K gives
// ecNone and is remembered, B then completes the chord, and a further B, with nothing remembered,
// gives the single-key command.
INSTANTIATE_TEST_SUITE_P(
    Keystrokes, Chords,
    ::testing::Values(ChordCase{"ChordBeatsTheSingleKey",
                                {{'K', C, ecNone}, {'B', 0, ecUser2}, {'B', 0, ecUserFirst}}},
                      ChordCase{"SingleKeyWithoutPrefix", {{'B', 0, ecUserFirst}}},
                      ChordCase{"MatchedKeyForgetsThePrefix",
                                {{'K', C, ecNone}, {VK_UP, 0, ecUp}, {'B', 0, ecUserFirst}}},
                      ChordCase{"UnmatchedKeyReplacesThePrefix",
                                {{'K', C, ecNone}, {'Q', C, ecNone}, {'B', 0, ecUserFirst}}},
                      ChordCase{"ModifiersOfTheFirstKeyCount",
                                {{'K', 0, ecNone}, {'B', 0, ecUserFirst}}},
                      ChordCase{"FunctionKeyStartsAChord", {{VK_F1, 0, ecNone}, {'X', 0, ecUser3}}},
                      ChordCase{"EscapeIsNotKept", {{VK_ESCAPE, 0, ecNone}, {'X', 0, ecNone}}},
                      ChordCase{"ShiftAloneIsNotKept", {{VK_SHIFT, S, ecNone}, {'X', S, ecNone}}},
                      ChordCase{"KeyAbove145IsNotKept", {{VK_OEM_4, C, ecNone}, {'X', 0, ecNone}}},
                      ChordCase{"ShiftBetweenKeysBreaksTheChord",
                                {{'K', C, ecNone}, {VK_SHIFT, S, ecNone}, {'B', 0, ecUserFirst}}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(Keystrokes, TranslatorRemembersOnlyUnmatchedKeysIn30To145) {
  TQuillEditKeyStrokes keys;
  keys.ResetDefaults();
  TQuillEditKeyTranslator t;
  void* data = nullptr;
  struct Row {
    uint16_t Key;
    bool Kept;
  };
  // Alt with these keys matches no default row; only keys 30 to 145 other than Escape and Shift
  // are remembered, with their shift state, and any other unmatched key clears both.
  for (Row r : {Row{29, false}, Row{30, true}, Row{VK_F1, true}, Row{145, true}, Row{146, false},
                Row{VK_ESCAPE, false}, Row{VK_SHIFT, false}}) {
    SCOPED_TRACE(r.Key);
    t.TranslateKeyCode(keys, r.Key, ssAlt, data);
    EXPECT_EQ(t.LastKey(), r.Kept ? r.Key : 0);
    EXPECT_EQ(t.LastShiftState(), r.Kept ? ssAlt : 0);
  }
  t.TranslateKeyCode(keys, 'Q', ssAlt, data);
  // Alt+Q is remembered, then plain Up matches a default row, which must clear it.
  t.TranslateKeyCode(keys, VK_UP, 0, data);
  EXPECT_EQ(t.LastKey(), 0) << "a matched key forgets the remembered one";
}

TEST(StoredForm, WritesCommandsByNameAndShortcutsAsNumbers) {
  TQuillEditKeyStrokes keys;
  keys.AddKey(ecSelUp, VK_UP, S);
  keys.AddKey(1234, 'K', C, 'B', 0);
  keys.AddKey(ecNone, 0, 0);
  // Commands with a name are written by name, others as numbers; a shortcut is written as one
  // number (Shift+Up is 8192 + 38 = 8230, Ctrl+K is 16384 + 75 = 16459); a zero second part and an
  // empty row write no line.
  EXPECT_EQ(keys.SaveToText(),
            "item\n  Command = ecSelUp\n  ShortCut = 8230\nend\n"
            "item\n  Command = 1234\n  ShortCut = 16459\n  ShortCut2 = 66\nend\n"
            "item\nend\n");
}

TEST(StoredForm, RoundTripsTheWholeTable) {
  TQuillEditKeyStrokes a, b;
  a.ResetDefaults();
  a.AddKey(ecUser2, 'K', C);              // a single key ...
  // The single Ctrl+K and a chord starting with Ctrl+K must both load back without a duplicate
  // error.
  a.AddKey(ecUser3, 'K', C, 'B', S | C);  // ... and a chord starting with it
  a.AddKey(ecUserFirst + 40, VK_F1, A);
  b.AddKey(ecUp, VK_F1, 0);
  // Loading replaces b's own row, so b must end equal to a.
  b.LoadFromText(a.SaveToText());
  EXPECT_EQ(Dump(b), Dump(a));
}

TEST(StoredForm, ReadsNamesInAnyCaseAndBlankLines) {
  TQuillEditKeyStrokes keys;
  // Keywords and command names are read in any case, CRLF line ends and blank lines are skipped;
  // 24666 is 16384 + 8192 + 90, Shift+Ctrl+Z.
  keys.LoadFromText("\r\nitem\r\n  command = ECREDO\r\n  ShortCut = 24666\r\nend\r\n\r\n");
  EXPECT_EQ(Dump(keys), "ecRedo 90/5 0/0\n");
}

TEST(StoredForm, BadTextRaisesAndLeavesTheTableEmpty) {
  struct Row {
    const char* Text;
    const char* Message;
  };
  // Unknown names, invalid numbers, unknown keywords, a missing "=", a field outside an item, an
  // item with no end and a repeated shortcut each raise, quoting the bad line where there is one.
  const Row rows[] = {
      {"item\n  Command = ecFoo\nend\n", "Invalid stored keystroke: Command = ecFoo"},
      {"item\n  ShortCut = 70000\nend\n", "Invalid stored keystroke: ShortCut = 70000"},
      {"item\n  Colour = 1\nend\n", "Invalid stored keystroke: Colour = 1"},
      {"item\n  Command ecUp\nend\n", "Invalid stored keystroke: Command ecUp"},
      {"Command = ecUp\n", "Invalid stored keystroke: Command = ecUp"},
      {"item\n  Command = ecUp\n", "Invalid stored keystroke: item without end"},
      {"item\nShortCut = 38\nend\nitem\nShortCut = 38\nend\n", "Shortcut already exists"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Text);
    TQuillEditKeyStrokes keys;
    keys.ResetDefaults();
    try {
      keys.LoadFromText(r.Text);
      ADD_FAILURE() << "no exception";
    } catch (const EQuillKeyError& e) {
      EXPECT_STREQ(e.what(), r.Message);
    }
    // After a failed load the table is empty, though ResetDefaults filled it just before.
    EXPECT_EQ(keys.Count(), 0);
  }
}

}  // namespace
}  // namespace ql
