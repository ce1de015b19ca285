/** @file ClipboardTest.cpp  Copy, cut and paste through the system clipboard (in-process under
 * the offscreen platform) and the two clipboard failures. */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>

#include "platform/qt/Clipboard.h"
#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

TEST(QuillEditClipboard, ColumnBlockPastesAsAColumnInAnotherEditor) {
  TQuillEdit from, to;
  from.SetSelectionMode(smColumn);
  Load(from, "a[bc\ndef|]\ng");
  from.CommandProcessor(ecCopy, "", nullptr);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "bc\nef")
      << "plain text with LF for others";
  EXPECT_TRUE(to.CanPaste());
  Load(to, "1|234\n5678\n9");
  to.CommandProcessor(ecPaste, "", nullptr);
  EXPECT_EQ(test::JoinedLines(to), "1bc234\n5ef678\n9");
  EXPECT_EQ(to.CaretXY(), (TPoint{2, 3})) << "below the block's left column";
  to.CommandProcessor(ecUndo, "", nullptr);
  EXPECT_EQ(State(to), "1|234\n5678\n9");
  EXPECT_FALSE(to.CanUndo()) << "one paste, one undo";
}

TEST(QuillEditClipboard, TextFromAnotherProgramArrivesAsNormalText) {
  QGuiApplication::clipboard()->setText(QString::fromUtf8("x\xC3\xA9\ny"));
  TQuillEdit ed;
  ed.SetSelectionMode(smColumn);
  Load(ed, "a|b\ncd");
  ed.PasteFromClipboard();
  EXPECT_EQ(State(ed), "ax\xC3\xA9\ny|b\ncd");
}

TEST(QuillEditClipboard, LineBlockPastesWholeLines) {
  TQuillEdit ed;
  ed.SetSelectionMode(smLine);
  Load(ed, "a[b\ncd|]\nef");
  ed.CopyToClipboard();
  ed.SetSelectionMode(smNormal);
  ed.CommandProcessor(ecEditorBottom, "", nullptr);
  ed.PasteFromClipboard();
  EXPECT_EQ(test::JoinedLines(ed), "ab\ncd\nab\ncd\nef");
}

TEST(QuillEditClipboard, CutAndUndo) {
  TQuillEdit ed;
  Load(ed, "a[bc|]d");
  ed.CommandProcessor(ecCut, "", nullptr);
  EXPECT_EQ(State(ed), "a|d");
  ed.CommandProcessor(ecUndo, "", nullptr);
  EXPECT_EQ(State(ed), "a[bc|]d");
  ed.SetReadOnly(true);
  ed.CommandProcessor(ecCut, "", nullptr);
  EXPECT_EQ(State(ed), "a[bc|]d") << "read-only: no cut";
  ed.CommandProcessor(ecCopy, "", nullptr);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "bc") << "but copy works";
}

/// A clipboard that cannot be filled, or holds a damaged block.
struct TBrokenClipboard : TClipboardBackend {
  std::string Block;
  bool SetContents(const std::string&, const std::string&, const std::string&) override {
    return false;
  }
  bool HasText() const override { return false; }
  bool HasFormat(const std::string&) const override { return true; }
  std::string Text() const override { return ""; }
  bool Data(const std::string&, std::string& Out) const override {
    Out = Block;
    return !Block.empty();
  }
};

TEST(QuillEditClipboard, FailuresRaiseTheirMessages) {
  TBrokenClipboard broken;
  TClipboardBackend* previous = SetClipboard(&broken);
  TQuillEdit ed;
  Load(ed, "a[bc|]d");
  std::string copyMessage, pasteMessage;
  try {
    ed.CopyToClipboard();
  } catch (const EQuillEditError& e) {
    copyMessage = e.Message();
  }
  for (const char* block : {"", "\x07text"}) {
    broken.Block = block;
    try {
      ed.PasteFromClipboard();
    } catch (const EQuillEditError& e) {
      pasteMessage = e.Message();
    }
    EXPECT_EQ(pasteMessage, "Clipboard paste operation failed.");
    pasteMessage.clear();
  }
  SetClipboard(previous);
  EXPECT_EQ(copyMessage, "Clipboard copy operation failed");
  EXPECT_EQ(State(ed), "a[bc|]d");
  EXPECT_EQ(ed.UndoList().BlockDepth(), 0) << "the undo block was closed";
}

// A space the user typed stays under the caret, whatever command came last: the trimmed space
// is kept as a virtual one, so the next letter lands after it, also when the caret may not
// otherwise go beyond the end of a line.
TEST(QuillEditClipboard, ATypedSpaceSurvivesBackspaceDeleteAndPaste) {
  struct Row {
    const char* Name;
    const char* Before;
    TQuillEditorCommand Command;
  };
  const Row rows[] = {
      {"backspace", "foo b|", ecDeleteLastChar},
      {"delete", "foo |b", ecDeleteChar},
      {"paste", "foo|", ecPaste},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    QGuiApplication::clipboard()->setText(" ");
    TQuillEdit ed;
    ed.SetOptions(ed.Options() + eoTrimTrailingSpaces - eoScrollPastEol);
    Load(ed, r.Before);
    ed.CommandProcessor(r.Command, "", nullptr);
    ed.CommandProcessor(ecChar, "x", nullptr);
    EXPECT_EQ(State(ed), "foo x|");
  }
}

// Line and column blocks give the text a user expects: copied lines that include the last
// line paste whole above the caret line, typing over a line selection puts the character on a
// line of its own, and a column block goes over a column selection from its top. Each step
// undoes in one go.
TEST(QuillEditClipboard, LineAndColumnBlocksGiveTheExpectedText) {
  struct Row {
    const char* Name;
    TQuillSelectionMode Mode;
    const char* Before;
    std::function<void(TQuillEdit&)> Do;
    const char* After;
    bool Recorded = true;  ///< InsertBlock records nothing
  };
  auto copyThenPasteAtTop = [](TQuillEdit& Ed) {
    Ed.CommandProcessor(ecCopy, "", nullptr);
    Ed.CommandProcessor(ecEditorTop, "", nullptr);
    Ed.CommandProcessor(ecPaste, "", nullptr);
  };
  auto typeX = [](TQuillEdit& Ed) { Ed.CommandProcessor(ecChar, "x", nullptr); };
  const Row rows[] = {
      {"last line pasted above", smLine, "a\nb\n[c|]", copyThenPasteAtTop, "c\n|a\nb\nc"},
      {"two last lines pasted above", smLine, "a\n[b\nc|]", copyThenPasteAtTop, "b\nc\n|a\nb\nc"},
      {"typed over a middle line", smLine, "a\n[b|]\nc", typeX, "a\nx|\nc"},
      {"typed over the last lines", smLine, "a\n[b\nc|]", typeX, "a\nx|"},
      {"typed over every line", smLine, "[a\nb|]", typeX, "x|"},
      {"column block over a column selection", smColumn, "a[bc\ndef|]\ngh",
       [](TQuillEdit& Ed) { Ed.InsertBlock(Ed.BlockAnchor(), Ed.BlockHead(), "12\r\n34"); },
       "a12\nd34|\ngh", false},
      {"column paste over a column selection", smColumn, "a[bc\ndef|]\ngh",
       [](TQuillEdit& Ed) {
         QGuiApplication::clipboard()->clear();
         Ed.CommandProcessor(ecCopy, "", nullptr);
         Ed.CommandProcessor(ecPaste, "", nullptr);
       },
       "abc\ndef\ng|h"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    TQuillEdit ed;
    ed.SetSelectionMode(r.Mode);
    Load(ed, r.Before);
    const std::string before = test::JoinedLines(ed);
    r.Do(ed);
    EXPECT_EQ(State(ed), r.After);
    if (!r.Recorded) continue;
    while (ed.CanUndo()) ed.Undo();
    EXPECT_EQ(test::JoinedLines(ed), before);
  }
}

}  // namespace
}  // namespace ql
