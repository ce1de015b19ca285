/** @file RandomEditTest.cpp  Random edits in all selection modes, with the tab width and the
 * editing options changing in between: undoing everything gives back the original bytes and
 * redoing everything the final ones. */
#include <gtest/gtest.h>

#include <random>

#include "support/Markers.h"
#include "support/RandomOptions.h"

namespace ql {
namespace {

std::string RandomText(std::mt19937& Rng, int MaxPieces) {
  static const char* const Atoms[] = {
      "a",    "b",  "x",  " ", "  ", "\t", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
      "\r\n", "\n", "\r", "z "};
  std::string s;
  int n = std::uniform_int_distribution<int>(0, MaxPieces)(Rng);
  for (int i = 0; i < n; ++i)
    s += Atoms[std::uniform_int_distribution<size_t>(0, std::size(Atoms) - 1)(Rng)];
  return s;
}

TPoint RandomPoint(std::mt19937& Rng, const TCustomQuillEdit& Ed) {
  int y = std::uniform_int_distribution<int>(1, std::max(1, Ed.Lines().Count()))(Rng);
  int len = static_cast<int>(Ed.Lines().Get(y - 1).size());
  return {std::uniform_int_distribution<int>(1, len + 3)(Rng), y};
}

void RandomStep(std::mt19937& Rng, TCustomQuillEdit& Ed) {
  test::RandomOptions(Rng, Ed);
  Ed.SetReadOnly(false);  // a read-only editor ignores every edit
  auto mode = static_cast<TQuillSelectionMode>(std::uniform_int_distribution<int>(0, 2)(Rng));
  Ed.SetSelectionMode(mode);
  Ed.SetCaretXY(RandomPoint(Rng, Ed));
  Ed.SetBlockBegin(Ed.CaretXY());
  if (Rng() % 3 != 0) Ed.SetBlockEnd(RandomPoint(Rng, Ed));
  Ed.BeginUpdate();
  if (Rng() % 6 == 0) {
    // The line break is the editing command's; it starts from an empty selection here.
    Ed.SetBlockBegin(Ed.CaretXY());
    Ed.CommandProcessor(ecLineBreak, "", nullptr);
  } else if (Rng() % 8 == 0) {
    Ed.CommandProcessor(Rng() % 2 ? ecBlockIndent : ecBlockUnindent, "", nullptr);
  } else {
    auto pasteMode =
        static_cast<TQuillSelectionMode>(std::uniform_int_distribution<int>(0, 2)(Rng));
    std::string text = RandomText(Rng, 5);
    Ed.ReplaceSelection(text, pasteMode, Rng() % 2 ? crInsert : crPaste);
  }
  Ed.EndUpdate();
}

class RandomEdits : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomEdits, UndoAllAndRedoAllAreExact) {
  for (bool trim : {true, false}) {
    SCOPED_TRACE(trim ? "trimming" : "not trimming");
    std::mt19937 rng(GetParam() * 2 + trim);
    TQuillEdit ed;
    TQuillEditorOptions options = QUILLEDIT_DEFAULT_OPTIONS;
    if (!trim) options -= TQuillEditorOptions{eoTrimTrailingSpaces};
    if (GetParam() % 2) options -= TQuillEditorOptions{eoScrollPastEol};
    ed.SetOptions(options);
    ed.SetText("first line  \r\n\tsecond \xE4\xB8\xAD\xE4\xB8\xAD line\r\n\r\nlast \xC3\xA9 \r\n");
    ed.ClearUndo();
    const std::string original = ed.GetText();
    for (int step = 0; step < 250; ++step) {
      SCOPED_TRACE(step);
      RandomStep(rng, ed);
    }
    const std::string final = ed.GetText();
    ASSERT_NE(final, original);
    ASSERT_GT(ed.UndoList().ItemCount(), 200);  // the history holds the whole sequence
    test::RandomOptions(rng, ed);
    ed.SetReadOnly(false);
    while (ed.CanUndo()) ed.Undo();
    ASSERT_EQ(ed.GetText(), original);
    EXPECT_FALSE(ed.Modified());
    test::RandomOptions(rng, ed);
    ed.SetReadOnly(false);
    while (ed.CanRedo()) ed.Redo();
    ASSERT_EQ(ed.GetText(), final);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace ql
