/** @file ReadOnlyTest.cpp  A read-only editor keeps its text: every command of the name table
 * and every public operation that edits leaves the lines, the undo and redo lists and Modified
 * as they were, while moves, selections and copies still work. */
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/Classes.h"
#include "platform/qt/Clipboard.h"
#include "support/Markers.h"

namespace ql {
namespace {

using test::JoinedLines;
using test::Load;

// Makes the protected drop and input-method handlers callable, as the platform calls them.
struct TReadOnlyEdit : TQuillEdit {
  using TCustomQuillEdit::DragDrop;
  using TCustomQuillEdit::DragOver;
  using TCustomQuillEdit::ImeCommit;
};

/// A read-only editor with a selection over two lines, something to undo and something to
/// redo, and text on the clipboard.
void Prepare(TReadOnlyEdit& Ed) {
  // Typing x and y and then undoing y leaves one step to undo and one to redo.
  Load(Ed, "  abcd\n  efgh\nij|");
  Ed.CommandProcessor(ecChar, "x", nullptr);
  Ed.CommandProcessor(ecChar, "y", nullptr);
  Ed.CommandProcessor(ecUndo, "", nullptr);
  Ed.SetCaretAndSelection({5, 2}, {3, 1}, {5, 2});
  // Cleared so that any edit would show up as Modified.
  Ed.SetModified(false);
  Clipboard().SetContents("pasted\nlines", "", "");
  // Set last, because the steps above are edits a read-only editor would refuse.
  Ed.SetReadOnly(true);
}

// Holds what a read-only editor must keep. The defaulted comparison lets EXPECT_EQ compare
// snapshots, and PrintTo below lets googletest print them on failure.
struct TSnapshot {
  std::string Text;
  bool Modified, CanUndo, CanRedo;
  bool operator==(const TSnapshot&) const = default;
};

TSnapshot Snap(const TCustomQuillEdit& Ed) {
  // CanUndo and CanRedo are called through a const_cast because Ed is const here.
  return {JoinedLines(Ed), Ed.Modified(), const_cast<TCustomQuillEdit&>(Ed).CanUndo(),
          const_cast<TCustomQuillEdit&>(Ed).CanRedo()};
}

void PrintTo(const TSnapshot& S, std::ostream* Os) {
  *Os << '"' << S.Text << "\" modified " << S.Modified << " undo " << S.CanUndo << " redo "
      << S.CanRedo;
}

TEST(QuillEditReadOnly, NoCommandOfTheTableChangesTheText) {
  // Each command runs in each of the three selection modes, on a fresh editor, so no command's
  // effect carries into the next.
  for (TQuillEditorCommand mode : {ecNormalSelect, ecColumnSelect, ecLineSelect}) {
    std::vector<std::string> names;
    GetEditorCommandValues([&](const std::string& n) { names.push_back(n); });
    for (const std::string& name : names) {
      SCOPED_TRACE(name + " in selection mode " + std::to_string(mode));
      TQuillEditorCommand cmd = ecNone;
      ASSERT_TRUE(IdentToEditorCommand(name, cmd));
      TReadOnlyEdit ed;
      Prepare(ed);
      ed.CommandProcessor(mode, "", nullptr);
      const TSnapshot before = Snap(ed);
      // Each command is sent twice: once with one character and once with several, including a
      // two-byte one. This covers commands that read the character argument.
      for (const char* ch : {"z", "zz\xC3\xA9"}) ed.CommandProcessor(cmd, ch, nullptr);
      EXPECT_EQ(Snap(ed), before);
    }
  }
}

TEST(QuillEditReadOnly, NoPublicEditingOperationChangesTheText) {
  struct Row {
    const char* Name;
    std::function<void(TReadOnlyEdit&)> Run;
  };
  const Row rows[] = {
      {"SetSelTextExternal", [](TReadOnlyEdit& e) { e.SetSelTextExternal("new"); }},
      {"SetSelText", [](TReadOnlyEdit& e) { e.SetSelText("new"); }},
      {"ReplaceSelection column",
       [](TReadOnlyEdit& e) { e.ReplaceSelection("a\nb", smColumn, crPaste); }},
      {"ClearSelection", [](TReadOnlyEdit& e) { e.ClearSelection(); }},
      {"CutToClipboard", [](TReadOnlyEdit& e) { e.CutToClipboard(); }},
      {"PasteFromClipboard", [](TReadOnlyEdit& e) { e.PasteFromClipboard(); }},
      {"InsertBlock",
       [](TReadOnlyEdit& e) {
         e.InsertBlock({1, 1}, {2, 2}, "p\nq");
       }},
      {"SetLineText", [](TReadOnlyEdit& e) { e.SetLineText("replaced"); }},
      {"Undo", [](TReadOnlyEdit& e) { e.Undo(); }},
      {"Redo", [](TReadOnlyEdit& e) { e.Redo(); }},
      {"input method commit", [](TReadOnlyEdit& e) { e.ImeCommit("\xE4\xB8\xAD"); }},
      {"replace all",
       [](TReadOnlyEdit& e) {
         e.SearchReplace("ab", "XY", {ssoReplace, ssoReplaceAll, ssoEntireScope});
       }},
      {"drop within itself",
       [](TReadOnlyEdit& e) {
         TDropData d;
         d.Source = &e;
         d.HasText = true;
         // DragOver's answer is ignored and DragDrop is called anyway, so the drop handler itself
         // has to refuse.
         e.DragOver(d, 0, 1, 1);
         e.DragDrop(d, 0, 1, 1);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    TReadOnlyEdit ed;
    Prepare(ed);
    const TSnapshot before = Snap(ed);
    r.Run(ed);
    EXPECT_EQ(Snap(ed), before);
  }
}

TEST(QuillEditReadOnly, ADragOutOfAReadOnlyEditorCopiesInsteadOfMoving) {
  TReadOnlyEdit source, target;
  Prepare(source);
  const TSnapshot before = Snap(source);
  Load(target, "|");
  TDropData d;
  d.Source = &source;
  d.HasText = true;
  // Shift would move text between editors, but a read-only source keeps its text, so the target
  // gets a copy of the selection.
  ASSERT_TRUE(target.DragOver(d, ssShift, 1, 1));
  target.DragDrop(d, ssShift, 1, 1);
  EXPECT_EQ(Snap(source), before);
  EXPECT_EQ(JoinedLines(target), "abcd\n  ef");
}

TEST(QuillEditReadOnly, MovesSelectionsAndCopiesStillWork) {
  TReadOnlyEdit ed;
  Prepare(ed);
  ed.CommandProcessor(ecCopy, "", nullptr);
  EXPECT_EQ(Clipboard().Text(), "abcd\n  ef");
  ed.CommandProcessor(ecSelectAll, "", nullptr);
  // The selected text comes back with CR LF between lines, while the clipboard above held plain
  // line feeds.
  EXPECT_EQ(ed.GetSelText(), "  abcd\r\n  efgh\r\nijx");
  ed.CommandProcessor(ecEditorTop, "", nullptr);
  // From the top, a word move skips the two leading spaces and stops at column 3.
  ed.CommandProcessor(ecWordRight, "", nullptr);
  EXPECT_EQ(test::State(ed), "  |abcd\n  efgh\nijx");
}

}  // namespace
}  // namespace ql
