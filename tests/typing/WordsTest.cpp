/** @file WordsTest.cpp  Words and characters beyond ASCII: letters and digits of every script
 * are word characters for word selection, word moves and Ctrl+T, with a highlighter and
 * without; a character and its combining marks are one caret stop and are deleted together. */
#include <gtest/gtest.h>

#include "highlighters/QuillHighlighterCpp.h"
#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

struct WordCase {
  const char* Name;
  const char* Before;
  TQuillEditorCommand Command;  ///< ecNone: a double click at the caret
  const char* After;
};

void RunWordCases(const std::vector<WordCase>& Cases) {
  TQuillCppSyn cpp;
  for (TQuillCustomHighlighter* hl : {static_cast<TQuillCustomHighlighter*>(&cpp),
                                      static_cast<TQuillCustomHighlighter*>(nullptr)}) {
    for (const WordCase& c : Cases) {
      SCOPED_TRACE(std::string(c.Name) + (hl ? " (C++ highlighter)" : " (no highlighter)"));
      TQuillEdit ed;
      ed.SetHighlighter(hl);
      Load(ed, c.Before);
      if (c.Command == ecNone)
        ed.SetWordBlock(ed.CaretXY());
      else
        ed.CommandProcessor(c.Command, "", nullptr);
      EXPECT_EQ(State(ed), c.After);
    }
  }
}

TEST(QuillEditWords, LettersOfEveryScriptMakeWords) {
  RunWordCases({
      {"double click on a in na\u00EFve", "n|a\u00EFve caf\u00E9", ecNone,
       "[na\u00EFve|] caf\u00E9"},
      {"double click on the \u00EF", "na|\u00EFve x", ecNone, "[na\u00EFve|] x"},
      {"double click after the \u00EF", "na\u00EF|ve x", ecNone, "[na\u00EFve|] x"},
      {"double click in Cyrillic", "x(\u043F\u0440|\u0438\u0432\u0435\u0442)", ecNone,
       "x([\u043F\u0440\u0438\u0432\u0435\u0442|])"},
      {"double click on a decomposed word", "na|i\u0308ve x", ecNone, "[nai\u0308ve|] x"},
      {"word right", "|na\u00EFve caf\u00E9", ecWordRight, "na\u00EFve |caf\u00E9"},
      {"word right from inside", "na\u00EF|ve caf\u00E9", ecWordRight, "na\u00EFve |caf\u00E9"},
      {"word left", "na\u00EFve caf\u00E9|", ecWordLeft, "na\u00EFve |caf\u00E9"},
      {"word left from inside", "na\u00EFv|e", ecWordLeft, "|na\u00EFve"},
      {"word left over a decomposed word", "x nai\u0308ve|", ecWordLeft, "x |nai\u0308ve"},
      {"Ctrl+T", "|na\u00EFve caf\u00E9", ecDeleteWord, "|caf\u00E9"},
      {"Ctrl+Backspace", "x na\u00EFve|", ecDeleteLastWord, "x\u00B7|"},
  });
}

TEST(QuillEditWords, ACharacterAndItsMarksAreOneStop) {
  RunWordCases({
      {"right steps over the marks", "na|i\u0308\u0301ve", ecRight, "nai\u0308\u0301|ve"},
      {"left steps over the marks", "nai\u0308\u0301|ve", ecLeft, "na|i\u0308\u0301ve"},
      {"backspace removes the whole character", "nai\u0308\u0301|ve", ecDeleteLastChar, "na|ve"},
      {"delete removes the whole character", "na|i\u0308\u0301ve", ecDeleteChar, "na|ve"},
      {"select right takes the marks", "na|i\u0308ve", ecSelRight, "na[i\u0308|]ve"},
  });
  TQuillEdit ed;
  Load(ed, "nai\u0308ve");
  ed.SetCaretXY({4, 1});  // between the i and its mark
  EXPECT_EQ(State(ed), "na|i\u0308ve");
}

}  // namespace
}  // namespace ql
