/** @file RandomKeysTest.cpp  Long random command sequences (every command of the default key
 * table, typed text with multi-byte characters, all three selection modes, the tab width and
 * the editing options changing in between): undoing everything
 * gives back the original bytes, redoing everything the final bytes, and the caret never
 * leaves the text nor stops inside a character. */
#include <gtest/gtest.h>

#include <random>

#include "editor/QuillEdit.h"
#include "editor/QuillUnicode.h"
#include "support/RandomOptions.h"

namespace ql {
namespace {

const char* const Pieces[] = {"a",
                              "b",
                              "Z",
                              " ",
                              "(",
                              ")",
                              "{",
                              "}",
                              "\xC3\xA9",
                              "\xC3\x9F",
                              "\xE4\xB8\xAD",
                              "\xF0\x9F\x98\x80"};

std::string RandomLine(std::mt19937& Rng) {
  std::string s;
  int n = static_cast<int>(Rng() % 12);
  if (Rng() % 3 == 0) s.append(Rng() % 9, ' ');
  for (int i = 0; i < n; ++i) s += Pieces[Rng() % std::size(Pieces)];
  return s;
}

std::vector<TQuillEditorCommand> TableCommands() {
  std::vector<TQuillEditorCommand> out;
  for (const TQuillEditKeyDefault& row : DefaultKeystrokes())
    if (row.Command != ecUndo && row.Command != ecRedo) out.push_back(row.Command);
  return out;
}

void CheckCaret(const TCustomQuillEdit& Ed) {
  int count = std::max(Ed.Lines().Count(), 1);
  ASSERT_GE(Ed.CaretY(), 1);
  ASSERT_LE(Ed.CaretY(), count);
  ASSERT_GE(Ed.CaretX(), 1);
  if (Ed.Lines().Count() == 0) return;
  const std::string& line = Ed.Lines().GetRef(Ed.CaretY() - 1);
  if (Ed.CaretX() <= static_cast<int>(line.size())) {
    ASSERT_FALSE(IsTrailByte(line, static_cast<size_t>(Ed.CaretX() - 1)))
        << "caret inside a character";
  }
}

void RunSequence(unsigned Seed, TQuillEditorOptions Options) {
  std::mt19937 rng(Seed);
  TQuillEdit ed;
  ed.SetOptions(Options);
  ed.SetTabWidth(1 + static_cast<int>(rng() % 8));
  ed.SetMaxUndo(1 << 20);
  int lines = 1 + static_cast<int>(rng() % 6);
  for (int i = 0; i < lines; ++i) ed.Lines().Add(RandomLine(rng));
  const std::string original = ed.GetText();
  static const std::vector<TQuillEditorCommand> commands = TableCommands();
  for (int step = 0; step < 300; ++step) {
    test::RandomOptions(rng, ed);
    unsigned pick = rng() % 10;
    if (pick < 4) {
      ed.CommandProcessor(ecChar, Pieces[rng() % std::size(Pieces)], nullptr);
    } else if (pick == 4) {
      std::string s = RandomLine(rng);
      ed.CommandProcessor(ecImeStr, "", s.data());
    } else if (pick == 5 && ed.CanUndo()) {
      // An undo and its redo change nothing.
      std::string before = ed.GetText();
      ed.CommandProcessor(ecUndo, "", nullptr);
      ed.CommandProcessor(ecRedo, "", nullptr);
      ASSERT_EQ(ed.GetText(), before) << "step " << step;
    } else {
      ed.CommandProcessor(commands[rng() % commands.size()], "", nullptr);
    }
    CheckCaret(ed);
    if (testing::Test::HasFatalFailure()) return;
  }
  const std::string final = ed.GetText();
  test::RandomOptions(rng, ed);
  ed.SetReadOnly(false);  // undo and redo are commands a read-only editor ignores
  while (ed.CanUndo()) ed.CommandProcessor(ecUndo, "", nullptr);
  ASSERT_EQ(ed.GetText(), original);
  CheckCaret(ed);
  test::RandomOptions(rng, ed);
  ed.SetReadOnly(false);
  while (ed.CanRedo()) ed.CommandProcessor(ecRedo, "", nullptr);
  ASSERT_EQ(ed.GetText(), final);
}

TEST(QuillEditRandomKeys, UndoAllAndRedoAllGiveBackTheBytes) {
  const TQuillEditorOptions app{eoAutoIndent,     eoDragDropEditing, eoDropFiles,
                                eoShowScrollHint, eoSmartTabs,       eoTrimTrailingSpaces};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunSequence(seed, seed % 2 ? QUILLEDIT_DEFAULT_OPTIONS : app);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace ql
