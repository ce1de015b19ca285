/** @file ModelUndoTest.cpp  A session of the caret model's editing commands through the
 * editor, with the tab width and the editing options changing in between: undoing everything
 * gives back the original bytes and caret, redoing everything the final ones. */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

TEST(QuillEditModelUndo, ASessionOfCommandsUndoesAndRedoesExactly) {
  TQuillEdit ed;
  ed.SetTabWidth(4);
  Load(ed, "  int f() {|\n\treturn caf\xC3\xA9;\n}");
  const std::string original = State(ed);
  auto run = [&](TQuillEditorCommand Command, const char* Char = "") {
    ed.CommandProcessor(Command, Char, nullptr);
  };
  auto toggle = [&](TQuillEditorOption Option) {
    ed.SetOptions(ed.Options().Contains(Option) ? ed.Options() - Option : ed.Options() + Option);
  };
  const std::vector<std::function<void()>> steps{
      [&] { run(ecLineBreak); },
      [&] { run(ecChar, "\xE4\xB8\xAD"); },
      [&] { toggle(eoAutoIndent); },
      [&] { run(ecLineBreak); },
      [&] { run(ecTab); },
      [&] { run(ecChar, "\xC3\xA9"); },
      [&] { run(ecDeleteLastChar); },
      [&] { toggle(eoTrimTrailingSpaces); },
      [&] { run(ecInsertLine); },
      [&] { run(ecSelEditorTop); },
      [&] { run(ecBlockIndent); },
      [&] { ed.SetTabWidth(2); },
      [&] { run(ecBlockUnindent); },
      [&] { run(ecEditorBottom); },
      [&] { run(ecDeleteLastWord); },
      [&] { run(ecUp); },
      [&] { run(ecDeleteLine); },
      [&] { toggle(eoAutoIndent); },
      [&] { ed.SetInsertMode(false); },
      [&] { run(ecEditorTop); },
      [&] { run(ecChar, "\xF0\x9F\x98\x80"); },
      [&] { run(ecDeleteWord); },
      [&] { run(ecDeleteEOL); },
      [&] { ed.SetTabWidth(8); },
  };
  for (const auto& step : steps) step();
  const std::string final = State(ed);
  ASSERT_NE(final, original);
  while (ed.CanUndo()) run(ecUndo);
  EXPECT_EQ(State(ed), original);
  toggle(eoTrimTrailingSpaces);
  toggle(eoAutoIndent);
  while (ed.CanRedo()) run(ecRedo);
  EXPECT_EQ(State(ed), final);
}

}  // namespace
}  // namespace ql
