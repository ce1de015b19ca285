/** @file UndoRedoTest.cpp  Undo and redo replay of each change reason, grouping, Modified. */
#include <gtest/gtest.h>

#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

/// Edits through the recorded replacement in a paint lock, as editing commands do.
void Replace(TCustomQuillEdit& Ed, const std::string& Text, TQuillSelectionMode Mode = smNormal,
             TQuillChangeReason Reason = crInsert) {
  Ed.BeginUpdate();
  Ed.ReplaceSelection(Text, Mode, Reason);
  Ed.EndUpdate();
}

struct Case {
  const char* Name;
  TQuillSelectionMode SelMode;
  const char* Before;
  void (*Edit)(TCustomQuillEdit&);
  const char* After;
};

TEST(QuillEditUndo, UndoRestoresAndRedoReplays) {
  const Case cases[] = {
      {"typing", smNormal, "ab|c", [](TCustomQuillEdit& e) { Replace(e, "X"); }, "abX|c"},
      {"over a selection", smNormal, "a[bc]|d", [](TCustomQuillEdit& e) { Replace(e, "XY"); },
       "aXY|d"},
      {"backwards selection", smNormal, "a]|bc[d", [](TCustomQuillEdit& e) { Replace(e, ""); },
       "a|d"},
      {"multi-line paste", smNormal, "a[b\nc]|d",
       [](TCustomQuillEdit& e) { Replace(e, "1\r\n2", smNormal, crPaste); }, "a1\n2|d"},
      {"line block", smLine, "a\n[b\nc]|\nd", [](TCustomQuillEdit& e) { Replace(e, ""); }, "a\n|d"},
      {"last lines", smLine, "a\n[b\nc]|", [](TCustomQuillEdit& e) { Replace(e, ""); }, "a\n|"},
      {"column block", smColumn, "a[bcd\nefg]|h\nxy",
       [](TCustomQuillEdit& e) { Replace(e, "12\r\n3\r\n456", smColumn); }, "a12d\ne3h\nx456|y"},
      {"column past the end", smNormal, "ab|c\nd",
       [](TCustomQuillEdit& e) { Replace(e, "1\r\n2\r\n3", smColumn); }, "ab1c\nd 2\n  3|"},
      {"from virtual space", smNormal, "ab··|", [](TCustomQuillEdit& e) { Replace(e, "x"); },
       "ab  x|"},
      {"line break", smNormal, "  ab|cd",
       [](TCustomQuillEdit& e) { e.CommandProcessor(ecLineBreak, "", nullptr); }, "  ab\n  |cd"},
      {"line break at the end", smNormal, "ab··|",
       [](TCustomQuillEdit& e) { e.CommandProcessor(ecLineBreak, "", nullptr); }, "ab\n|"},
      {"line break at column 1", smNormal, "|ab",
       [](TCustomQuillEdit& e) { e.CommandProcessor(ecLineBreak, "", nullptr); }, "\n|ab"},
      {"trimmed spaces", smNormal, "ab  |cd  ", [](TCustomQuillEdit& e) { Replace(e, "x  "); },
       "ab  x  |cd"},
      {"trimmed by a break", smNormal, "ab  |cd",
       [](TCustomQuillEdit& e) { e.CommandProcessor(ecLineBreak, "", nullptr); }, "ab\n|cd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TQuillEdit ed;
    ed.SetSelectionMode(c.SelMode);
    Load(ed, c.Before);
    std::string before = test::JoinedLines(ed);
    c.Edit(ed);
    EXPECT_EQ(State(ed), c.After);
    EXPECT_TRUE(ed.Modified());
    ed.Undo();
    EXPECT_EQ(test::JoinedLines(ed), before);
    EXPECT_FALSE(ed.CanUndo());
    EXPECT_FALSE(ed.Modified());
    std::string undone = State(ed);
    ed.Redo();
    EXPECT_EQ(State(ed), c.After);
    EXPECT_TRUE(ed.Modified());
    ed.Undo();
    EXPECT_EQ(State(ed), undone);
  }
}

TEST(QuillEditUndo, TypingOverASelectionIsOneGroup) {
  TQuillEdit ed;
  Load(ed, "a[bc]|d");
  Replace(ed, "X");
  ASSERT_EQ(ed.UndoList().ItemCount(), 2);
  EXPECT_EQ(ed.UndoList().Item(0).GroupNumber, ed.UndoList().Item(1).GroupNumber);
  ed.Undo();
  EXPECT_EQ(State(ed), "a[bc|]d");
}

TEST(QuillEditUndo, RedoListEmptiesOnANewEditOnly) {
  TQuillEdit ed;
  Load(ed, "|");
  Replace(ed, "a");
  Replace(ed, "b");
  ed.Undo();
  ed.Undo();
  ed.Redo();
  EXPECT_TRUE(ed.CanRedo());
  Replace(ed, "c");
  EXPECT_FALSE(ed.CanRedo());
  EXPECT_EQ(State(ed), "ac|");
}

TEST(QuillEditUndo, TruncatedHistoryStaysModified) {
  TQuillEdit ed;
  Load(ed, "|");
  ed.SetMaxUndo(2);
  Replace(ed, "a");
  Replace(ed, "b");
  Replace(ed, "c");
  EXPECT_EQ(ed.UndoList().ItemCount(), 2);
  ed.Undo();
  ed.Undo();
  EXPECT_EQ(State(ed), "a|");
  EXPECT_TRUE(ed.Modified());
  ed.Redo();
  ed.Redo();
  EXPECT_EQ(State(ed), "abc|");
  ed.SetMaxUndo(-1);
  EXPECT_EQ(ed.MaxUndo(), 2);
  ed.SetMaxUndo(0);
  ed.ClearUndo();
  ed.SetModified(false);
  Replace(ed, "d");
  EXPECT_FALSE(ed.CanUndo());
  EXPECT_TRUE(ed.Modified());
}

/// Modified follows the save point through undo and redo: each step is an action, then the
/// expected text and Modified. "s" saves (Modified := false), "u" undoes, "r" redoes, "c" clears
/// the undo lists and any other letter is typed.
TEST(QuillEditUndo, ModifiedFollowsTheSavePoint) {
  struct Row {
    const char* Name;
    int MaxUndo;
    std::vector<std::pair<char, std::pair<const char*, bool>>> Steps;
  };
  const Row rows[] = {
      {"undo past the save point and back",
       1024,
       {{'x', {"x|", true}},
        {'s', {"x|", false}},
        {'u', {"|", true}},
        {'r', {"x|", false}},
        {'y', {"xy|", true}},
        {'u', {"x|", false}}}},
      {"two steps past it",
       1024,
       {{'a', {"a|", true}},
        {'b', {"ab|", true}},
        {'s', {"ab|", false}},
        {'u', {"a|", true}},
        {'u', {"|", true}},
        {'r', {"a|", true}},
        {'r', {"ab|", false}}}},
      {"a new edit after undoing past it loses it",
       1024,
       {{'a', {"a|", true}},
        {'s', {"a|", false}},
        {'u', {"|", true}},
        {'c', {"|", true}},
        {'b', {"b|", true}},
        {'u', {"|", true}}}},
      {"clearing at the save point keeps it",
       1024,
       {{'a', {"a|", true}},
        {'s', {"a|", false}},
        {'c', {"a|", false}},
        {'b', {"ab|", true}},
        {'u', {"a|", false}}}},
      {"the saved step dropped by the capacity is still the start",
       2,
       {{'a', {"a|", true}},
        {'s', {"a|", false}},
        {'b', {"ab|", true}},
        {'d', {"abd|", true}},
        {'u', {"ab|", true}},
        {'u', {"a|", false}}}},
      {"a dropped step after the save point cannot lead back",
       2,
       {{'s', {"|", false}},
        {'a', {"a|", true}},
        {'b', {"ab|", true}},
        {'d', {"abd|", true}},
        {'u', {"ab|", true}},
        {'u', {"a|", true}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TQuillEdit ed;
    Load(ed, "|");
    ed.SetMaxUndo(row.MaxUndo);
    ed.SetModified(false);
    for (const auto& [action, expected] : row.Steps) {
      SCOPED_TRACE(action);
      switch (action) {
        case 's':
          ed.SetModified(false);
          break;
        case 'u':
          ed.Undo();
          break;
        case 'r':
          ed.Redo();
          break;
        case 'c':
          ed.ClearUndo();
          break;
        default:
          Replace(ed, std::string(1, action));
      }
      EXPECT_EQ(State(ed), expected.first);
      EXPECT_EQ(ed.Modified(), expected.second);
    }
  }
}

/// A small capacity drops whole steps: undoing everything that is left never produces a text
/// that did not exist (typing over a selection is one step of two records).
TEST(QuillEditUndo, CapacityDropsWholeSteps) {
  TQuillEdit ed;
  Load(ed, "a[bc]|d");
  ed.SetMaxUndo(3);
  Replace(ed, "X");
  Replace(ed, "Y");
  Replace(ed, "Z");
  EXPECT_EQ(State(ed), "aXYZ|d");
  std::vector<std::string> seen;
  while (ed.CanUndo()) {
    ed.Undo();
    seen.push_back(test::JoinedLines(ed));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"aXYd", "aXd"}));
  EXPECT_TRUE(ed.Modified());
}

// The trailing spaces an edit trims take one record however many lines they are on, so a
// paste or a column delete over many lines stays within a small capacity and undoes in one step.
// Undo puts the caret and the selection back where they were before the step, redo where they
// were after it, wherever the caret went in between; the selection mode comes back with them.
TEST(QuillEditUndo, EachStepGivesBackItsCaretAndSelection) {
  TQuillEdit ed;
  ed.SetSelectionMode(smLine);
  Load(ed, "a\n|]b[\nc");
  ed.CommandProcessor(ecChar, "x", nullptr);
  ed.CommandProcessor(ecChar, "y", nullptr);
  EXPECT_EQ(State(ed), "a\nxy|\nc");
  ed.SetSelectionMode(smNormal);
  ed.CommandProcessor(ecEditorTop, "", nullptr);
  ed.Undo();
  EXPECT_EQ(State(ed), "a\nx|\nc") << "before the y";
  ed.Undo();
  EXPECT_EQ(State(ed), "a\n|]b[\nc") << "the line selection, backwards";
  EXPECT_EQ(ed.SelectionMode(), smLine);
  ed.CommandProcessor(ecEditorBottom, "", nullptr);
  ed.Redo();
  EXPECT_EQ(State(ed), "a\nx|\nc") << "after the x";
  // Commands in one undo block are one step: the state from before the first comes back.
  ed.SetSelectionMode(smNormal);
  ed.SetCaretXY({1, 3});
  ed.BeginUndoBlock();
  ed.CommandProcessor(ecChar, "1", nullptr);
  ed.CommandProcessor(ecLineBreak, "", nullptr);
  ed.CommandProcessor(ecChar, "2", nullptr);
  ed.EndUndoBlock();
  EXPECT_EQ(State(ed), "a\nx\n1\n2|c");
  ed.SetCaretXY({1, 1});
  ed.Undo();
  EXPECT_EQ(State(ed), "a\nx\n|c");
  ed.Redo();
  EXPECT_EQ(State(ed), "a\nx\n1\n2|c");
}

// Steps made under one paint lock stay separate steps, each with its own caret before and
// after: undo and redo walk them one at a time.
TEST(QuillEditUndo, StepsUnderOnePaintLockKeepTheirOwnCarets) {
  TQuillEdit ed;
  Load(ed, "|a\nb\nc");
  ed.BeginUpdate();
  ed.CommandProcessor(ecChar, "x", nullptr);
  ed.SetCaretAndSelection({2, 3}, {1, 3}, {2, 3});
  ed.CommandProcessor(ecChar, "y", nullptr);  // replaces the c
  ed.SetCaretXY({1, 2});
  ed.ReplaceSelection("z", smNormal);
  ed.EndUpdate();
  EXPECT_EQ(State(ed), "xa\nz|b\ny");
  const char* const undone[] = {"xa\n|b\ny", "xa\nb\n[c|]", "|a\nb\nc"};
  for (const char* want : undone) {
    ed.Undo();
    EXPECT_EQ(State(ed), want);
  }
  const char* const redone[] = {"x|a\nb\nc", "xa\nb\ny|", "xa\nz|b\ny"};
  for (const char* want : redone) {
    ed.Redo();
    EXPECT_EQ(State(ed), want);
  }
}

TEST(QuillEditUndo, TrimsOfManyLinesAreOneRecord) {
  std::string text, lines;
  for (int i = 0; i < 50; ++i) text += "x  \r\n", lines += "a b\n";
  TQuillEdit ed;
  ed.SetMaxUndo(3);
  Load(ed, lines + "|");
  Replace(ed, text, smNormal, crPaste);
  ed.SetSelectionMode(smColumn);
  ed.SetCaretAndSelection({2, 50}, {2, 1}, {3, 50});
  ed.CommandProcessor(ecDeleteChar, "", nullptr);
  EXPECT_EQ(ed.Lines().Get(0), "ab");
  EXPECT_EQ(ed.Lines().Get(50), "x");
  ed.Undo();
  EXPECT_EQ(ed.Lines().Get(0), "a b");
  ed.Undo();
  EXPECT_EQ(test::JoinedLines(ed), lines);
  ed.Redo();
  ed.Redo();
  EXPECT_EQ(ed.Lines().Get(0), "ab");
  EXPECT_EQ(ed.Lines().Get(50), "x");
  // A column block taller than the capacity, reaching past the last line, is one step too.
  const std::string before = test::JoinedLines(ed);
  std::string column;
  for (int i = 0; i < 60; ++i) column += i ? "\r\nyz" : "yz";
  ed.SetCaretAndSelection({5, 90}, {5, 90}, {5, 90});
  Replace(ed, column, smColumn);
  EXPECT_EQ(ed.Lines().Get(89), "x   yz");
  EXPECT_EQ(ed.Lines().Get(148), "    yz");
  EXPECT_EQ(ed.Lines().Count(), 149);
  ed.Undo();
  EXPECT_EQ(test::JoinedLines(ed), before);
}

TEST(QuillEditUndo, DeletedLastLineComesBackAfterTheFormerLastLine) {
  TQuillEdit ed;
  Load(ed, "a\nb\nc|");
  // What deleting the current line records when it is the last of several lines.
  ed.UndoList().AddChange(crDeleteAfterCursor, {1, 3}, {2, 3}, "c\r\n", smNormal);
  ed.Lines().Delete(2);
  ed.SetCaretXY({1, 2});
  ed.Undo();
  EXPECT_EQ(test::JoinedLines(ed), "a\nb\nc");
}

TEST(QuillEditUndo, IndentAndUnindentRecords) {
  TQuillEdit ed;
  ed.SetTabWidth(2);
  Load(ed, "ab\ncd|");
  // Block indent as the editing command does it: a column of spaces and one record.
  ed.BeginUpdate();
  ed.InsertBlock({1, 1}, {1, 2}, "  \r\n  ");
  ed.UndoList().AddChange(crIndent, {1, 1}, {3, 2}, "", smColumn);
  ed.EndUpdate();
  EXPECT_EQ(test::JoinedLines(ed), "  ab\n  cd");
  ed.Undo();
  EXPECT_EQ(test::JoinedLines(ed), "ab\ncd");
  ed.Redo();
  EXPECT_EQ(test::JoinedLines(ed), "  ab\n  cd");
  // Unindent of the first line only.
  ed.ClearUndo();
  ed.Lines().Put(0, "ab");
  ed.UndoList().AddChange(crUnindent, {3, 1}, {5, 2}, "  \r\n", smColumn);
  ed.Undo();
  EXPECT_EQ(test::JoinedLines(ed), "  ab\n  cd");
  ed.Redo();
  EXPECT_EQ(test::JoinedLines(ed), "ab\n  cd");
}

// Replay applies what the records hold, whatever the options and hooks are by then.
TEST(QuillEditUndo, IndentUndoesAtTheWidthItWasMadeWith) {
  TQuillEdit ed;
  ed.SetTabWidth(4);
  Load(ed, "[ab\ncd]|");
  ed.CommandProcessor(ecBlockIndent, "", nullptr);
  EXPECT_EQ(test::JoinedLines(ed), "    ab\n    cd");
  ed.SetTabWidth(2);
  ed.Undo();
  EXPECT_EQ(State(ed), "[ab\ncd|]");
  ed.SetTabWidth(8);
  ed.Redo();
  EXPECT_EQ(test::JoinedLines(ed), "    ab\n    cd");
}

TEST(QuillEditUndo, LineBreakRedoesWithoutTheIndentOfToday) {
  TQuillEdit ed;
  ed.SetOptions(ed.Options() - TQuillEditorOptions{eoAutoIndent});
  Load(ed, "  ab|cd");
  ed.CommandProcessor(ecLineBreak, "", nullptr);
  EXPECT_EQ(State(ed), "  ab\n|cd");
  ed.Undo();
  ed.SetOptions(ed.Options() + TQuillEditorOptions{eoAutoIndent});
  ed.Redo();
  EXPECT_EQ(State(ed), "  ab\n|cd");
  // And the other way round: an indenting break comes back indented.
  ed.Undo();
  ed.CommandProcessor(ecLineBreak, "", nullptr);
  EXPECT_EQ(State(ed), "  ab\n  |cd");
  ed.Undo();
  ed.SetOptions(ed.Options() - TQuillEditorOptions{eoAutoIndent});
  ed.Redo();
  EXPECT_EQ(State(ed), "  ab\n  |cd");
}

TEST(QuillEditUndo, RedoDoesNotGoThroughTheCommandHooks) {
  TQuillEdit ed;
  Load(ed, "ab|cd");
  ed.CommandProcessor(ecLineBreak, "", nullptr);
  ed.Undo();
  int heard = 0;
  ed.RegisterCommandHandler(
      [&](TObject*, bool, bool& Handled, TQuillEditorCommand& Command, std::string&, void*, void*) {
        ++heard;
        if (Command == ecLineBreak) Handled = true;
      },
      nullptr);
  ed.Redo();
  EXPECT_EQ(State(ed), "ab\n|cd");
  EXPECT_EQ(heard, 0);
  ASSERT_TRUE(ed.CanUndo());
  ed.Undo();
  EXPECT_EQ(State(ed), "ab|cd");
  EXPECT_TRUE(ed.CanRedo());
}

TEST(QuillEditUndo, SetSelTextExternalIsOneUndoStep) {
  TQuillEdit ed;
  Load(ed, "one [two]| three");
  int changes = 0;
  ed.OnChange = [&](TObject*) { ++changes; };
  ed.SetSelTextExternal("2");
  EXPECT_EQ(State(ed), "one 2| three");
  EXPECT_EQ(changes, 2);
  ed.Undo();
  EXPECT_EQ(State(ed), "one [two|] three");
  ed.ClearSelection();
  EXPECT_EQ(State(ed), "one | three");
}

}  // namespace
}  // namespace ql
