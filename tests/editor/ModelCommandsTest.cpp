/** @file ModelCommandsTest.cpp  The editing commands of the caret model on a bare document,
 * without Qt: typing and deleting whole characters, word moves, line breaks with automatic
 * indentation, and the records they leave for undo. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/QuillEditCaretModel.h"
#include "highlighters/QuillHighlighterCpp.h"

namespace ql {
namespace {

/// Shows nothing; trims the queued trailing spaces when the outermost batch ends, as the
/// editor does, and notes what the model tells it.
struct TBareView : TQuillEditView {
  TQuillEditDocument& Doc;
  int Depth = 0;
  int Typed = 0;
  int Scrolled = 0;
  explicit TBareView(TQuillEditDocument& D) : Doc(D) {}
  void ViewInvalidateLines(int, int) override {}
  void ViewCaretMoved() override {}
  void ViewStatusChanged(TQuillStatusChanges) override {}
  void ViewBeginBatch() override { ++Depth; }
  void ViewEndBatch() override {
    if (--Depth == 0) Doc.FlushTrims();
  }
  int ViewLinesInWindow() const override { return 10; }
  void ViewTextTyped() override { ++Typed; }
  void ViewScrollLines(int DY) override { Scrolled += DY; }
};

struct Fixture {
  TQuillEditDocument Doc;
  TQuillEditorOptions Options = QUILLEDIT_DEFAULT_OPTIONS;
  int MaxLeftChar = 1024;
  TBareView View{Doc};
  TQuillEditCaretModel Model{Doc, Options, MaxLeftChar, &View};
  explicit Fixture(const std::string& Text) {
    Doc.Lines().SetText(Text);
    Doc.Lines().SetTabWidth(4);
  }
  void Type(const std::string& C) { EXPECT_TRUE(Model.ExecuteEditCommand(ecChar, C)); }
  void Compose(const std::string& S) { EXPECT_TRUE(Model.ExecuteEditCommand(ecImeStr, S)); }
  void Edit(TQuillEditorCommand Command) { EXPECT_TRUE(Model.ExecuteEditCommand(Command)); }
  void Move(TQuillEditorCommand Command) { EXPECT_TRUE(Model.ExecuteMoveCommand(Command)); }
  std::string Line(int Y) const { return Doc.Lines().Get(Y - 1); }
};

const std::string E_ACUTE = "\xC3\xA9";    // é, two bytes
const std::string ZHONG = "\xE4\xB8\xAD";  // 中, three bytes

TEST(QuillEditModelCommands, TypingAndDeletingTakeWholeCharacters) {
  Fixture f("ab");
  f.Model.SetCaretXY({2, 1});
  f.Type(E_ACUTE);
  f.Type(ZHONG);
  EXPECT_EQ(f.Line(1), "a" + E_ACUTE + ZHONG + "b");
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{7, 1}));
  EXPECT_EQ(f.View.Typed, 2);
  f.Move(ecLeft);
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{4, 1})) << "over the whole wide character";
  f.Edit(ecDeleteLastChar);
  EXPECT_EQ(f.Line(1), "a" + ZHONG + "b");
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{2, 1}));
  const TQuillEditUndoItem& back = *f.Doc.UndoList().PeekItem();
  EXPECT_EQ(back.Reason, crSilentDelete);
  EXPECT_EQ(back.SavedText, E_ACUTE) << "the record keeps the character's bytes";
  f.Edit(ecDeleteChar);
  EXPECT_EQ(f.Line(1), "ab");
  EXPECT_EQ(f.Doc.UndoList().PeekItem()->SavedText, ZHONG);
  // Neither control characters nor C1 controls are typed; the command is still the model's.
  for (const std::string& c : {std::string("\x01"), std::string("\x7F"), std::string("\xC2\x85")})
    f.Type(c);
  EXPECT_EQ(f.Line(1), "ab");
  // Overwriting replaces one whole character per character typed.
  f.Model.SetInsertMode(false);
  f.Model.SetCaretXY({1, 1});
  f.Type(ZHONG);
  f.Type("x");
  EXPECT_EQ(f.Line(1), ZHONG + "x");
  f.Type(E_ACUTE);
  EXPECT_EQ(f.Line(1), ZHONG + "x" + E_ACUTE) << "appended at the end of the line";
  EXPECT_FALSE(f.Model.ExecuteEditCommand(ecUndo)) << "undo is not the model's";
  EXPECT_FALSE(f.Model.ExecuteMoveCommand(ecPageTop)) << "the window's top is the view's";
}

// "x = café.naïve(中文, d);" then "  next": word characters are the highlighter's identifier
// characters and letters of any script.
TEST(QuillEditModelCommands, WordMovesOverPunctuationAndNonAsciiLetters) {
  const std::string line = "x = caf" + E_ACUTE + ".na\xC3\xAFve(\xE4\xB8\xAD\xE6\x96\x87, d);";
  Fixture f(line + "\r\n  next");
  // Columns: café 5..9, '.' 10, naïve 11..16, '(' 17, 中文 18..23, ',' 24, d 26, ');' 27..28.
  f.Model.SetCaretXY({5, 1});
  f.Move(ecWordRight);
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{26, 1})) << "without a highlighter only blanks part";
  TQuillCppSyn cpp;
  f.Doc.SetHighlighter(&cpp);
  f.Model.SetCaretXY({1, 1});
  const std::vector<TPoint> stops{{5, 1}, {11, 1}, {18, 1}, {26, 1}, {29, 1}, {3, 2}};
  for (const TPoint& stop : stops) {
    f.Move(ecWordRight);
    EXPECT_EQ(f.Model.CaretXY(), stop) << "right";
  }
  for (size_t i = stops.size() - 1; i-- > 0;) {
    f.Move(ecWordLeft);
    EXPECT_EQ(f.Model.CaretXY(), stops[i]) << "left";
  }
  f.Move(ecWordLeft);
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{1, 1}));
  f.Model.SetCaretXY({11, 1});
  f.Move(ecSelWordRight);
  EXPECT_EQ(f.Model.SelText(false), "na\xC3\xAFve(");
  EXPECT_EQ(f.Model.GetWordAtRowCol({13, 1}), "na\xC3\xAFve") << "inside the two-byte letter";
  f.Model.SetWordBlock({21, 1});
  EXPECT_EQ(f.Model.SelText(false), "\xE4\xB8\xAD\xE6\x96\x87");
  f.Model.SetCaretAndSelection({17, 1}, {17, 1}, {17, 1});
  f.Edit(ecDeleteLastWord);
  f.Edit(ecDeleteWord);
  EXPECT_EQ(f.Line(1), "x = caf" + E_ACUTE + ".\xE4\xB8\xAD\xE6\x96\x87, d);");
  f.Doc.SetHighlighter(nullptr);
}

TEST(QuillEditModelCommands, LineBreaksTakeTheIndentation) {
  Fixture f("    if (x) {\r\n");
  f.Model.SetCaretXY({13, 1});
  const int before = f.Doc.UndoList().ItemCount();
  f.Edit(ecLineBreak);
  EXPECT_EQ(f.Line(2), "    ");
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{5, 2}));
  ASSERT_EQ(f.Doc.UndoList().ItemCount(), before + 2) << "the break and its indentation";
  EXPECT_EQ(f.Doc.UndoList().PeekItem()->Reason, crInsert);
  f.Compose("y;");
  // A break at column 1 moves the line down as it is: nothing is written in front of it.
  f.Model.SetCaretXY({1, 2});
  f.Edit(ecLineBreak);
  EXPECT_EQ(f.Line(2), "");
  EXPECT_EQ(f.Line(3), "    y;");
  // On an empty line the caret goes to the nearest non-empty line's indentation, in virtual
  // space; what is typed there is reached with spaces.
  f.Model.SetCaretXY({1, 2});
  f.Edit(ecLineBreak);
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{5, 3}));
  f.Type("z");
  EXPECT_EQ(f.Line(3), "    z");
  // A tab up to the next stop: its spaces trail, so they go when the edit ends, and the caret
  // stays after them. Backspace in the indentation goes back to the shallower line above.
  f.Edit(ecLineBreak);
  f.Options.Exclude(eoSmartTabs);
  f.Edit(ecTab);
  EXPECT_EQ(f.Line(4), "");
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{9, 4}));
  f.Type("w");
  EXPECT_EQ(f.Line(4), "        w");
  f.Model.SetCaretXY({9, 4});
  f.Edit(ecDeleteLastChar);
  EXPECT_EQ(f.Line(4), "    w");
  // ecInsertLine leaves the caret; without eoAutoIndent nothing is indented.
  f.Options.Exclude(eoAutoIndent);
  f.Model.SetCaretXY({6, 4});
  f.Edit(ecInsertLine);
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{6, 4}));
  f.Model.SetCaretXY({5, 4});
  f.Edit(ecLineBreak);
  EXPECT_EQ(f.Line(4), "") << "the spaces left behind trail";
  EXPECT_EQ(f.Line(5), "w");
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{1, 5}));
}

// A page move scrolls the window by its height, then the caret follows as many lines.
TEST(QuillEditModelCommands, PageMovesScrollByTheWindowsHeight) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  Fixture f(text);
  f.Model.SetCaretXY({3, 2});
  f.Move(ecSelPageDown);
  EXPECT_EQ(f.View.Scrolled, 10);
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{3, 12}));
  EXPECT_EQ(f.Model.BlockBegin(), (TPoint{3, 2})) << "selected";
  f.Options.Include(eoHalfPageScroll);
  f.Options.Include(eoScrollByOneLess);
  f.Move(ecPageUp);
  EXPECT_EQ(f.View.Scrolled, 6);
  EXPECT_EQ(f.Model.CaretXY(), (TPoint{3, 8}));
  EXPECT_FALSE(f.Model.SelAvail());
}

}  // namespace
}  // namespace ql
