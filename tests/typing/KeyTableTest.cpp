/** @file KeyTableTest.cpp  Every row of the default keystroke table, sent as a Qt key event to
 * the editor's widget, reaches its command; chords after an unmatched key. */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "editor/QuillEdit.h"
#include "platform/qt/VirtualKeys.h"

namespace ql {
namespace {

/// Records the commands that reach the processor and cancels them.
struct TCommandRecorder {
  std::vector<TQuillEditorCommand> Commands;
  std::vector<std::string> Chars;
  void Attach(TCustomQuillEdit& Ed) {
    auto record = [this](TObject*, TQuillEditorCommand& Command, std::string& AChar, void*) {
      Commands.push_back(Command);
      Chars.push_back(AChar);
      Command = ecNone;
    };
    Ed.OnProcessCommand = record;
    Ed.OnProcessUserCommand = record;
  }
};

void Click(TCustomQuillEdit& Ed, uint16_t Key, TShiftState Shift) {
  TQtKey q = VirtualKeyToQtKey(Key, Shift);
  ASSERT_NE(q.Key, 0) << "virtual key " << Key;
  QTest::keyClick(Ed.Widget(), static_cast<Qt::Key>(q.Key), Qt::KeyboardModifiers(q.Modifiers));
}

TEST(QuillEditKeyTable, EveryDefaultRowReachesItsCommand) {
  TQuillEdit ed;
  ed.Widget()->show();
  TCommandRecorder rec;
  rec.Attach(ed);
  for (const TQuillEditKeyDefault& row : DefaultKeystrokes()) {
    SCOPED_TRACE(EditorCommandToCodeString(row.Command) + " " +
                 ShortCutToText(ShortCut(row.Key, row.Shift)));
    rec.Commands.clear();
    Click(ed, row.Key, row.Shift);
    ASSERT_EQ(rec.Commands.size(), 1u);
    EXPECT_EQ(rec.Commands[0], row.Command);
  }
}

TEST(QuillEditKeyTable, NamedKeys) {
  struct Row {
    uint16_t Key;
    TShiftState Shift;
    TQuillEditorCommand Command;
  };
  const Row rows[] = {
      {'Z', ssCtrl | ssShift, ecRedo}, {'Z', ssCtrl, ecUndo},
      {VK_BACK, ssAlt, ecUndo},        {VK_BACK, ssAlt | ssShift, ecRedo},
      {VK_RETURN, 0, ecLineBreak},     {VK_TAB, ssShift, ecShiftTab},
  };
  TQuillEdit ed;
  ed.Widget()->show();
  TCommandRecorder rec;
  rec.Attach(ed);
  for (const Row& r : rows) {
    rec.Commands.clear();
    Click(ed, r.Key, r.Shift);
    ASSERT_EQ(rec.Commands.size(), 1u);
    EXPECT_EQ(rec.Commands[0], r.Command) << EditorCommandToCodeString(r.Command);
  }
}

TEST(QuillEditKeyTable, ChordAfterAnUnmatchedKey) {
  TQuillEdit ed;
  ed.Widget()->show();
  ed.AddKey(ecUserFirst + 7, 'K', ssCtrl, 'B', 0);
  ed.AddKey(ecMatchBracket, 'B', 0);  // B alone has a command too: the chord wins
  TCommandRecorder rec;
  rec.Attach(ed);
  Click(ed, 'K', ssCtrl);
  Click(ed, 'B', 0);
  Click(ed, 'B', 0);
  Click(ed, 'K', ssCtrl);
  Click(ed, VK_ESCAPE, 0);  // not a chord start: forgets Ctrl+K
  Click(ed, 'B', 0);
  EXPECT_EQ(rec.Commands,
            (std::vector<TQuillEditorCommand>{ecUserFirst + 7, ecMatchBracket, ecMatchBracket}));
}

TEST(QuillEditKeyTable, TypedCharactersBecomeEcChar) {
  TQuillEdit ed;
  ed.Widget()->show();
  // As X delivers them: a letter key, a Latin-1 key, and characters with no key of their own.
  const std::pair<Qt::Key, const char*> typed[] = {{Qt::Key_A, "a"},
                                                   {Qt::Key_Eacute, "\xC3\xA9"},
                                                   {Qt::Key_unknown, "\xE4\xB8\xAD"},
                                                   {Qt::Key_unknown, "\xF0\x9F\x98\x80"}};
  for (auto [key, text] : typed) {
    QTest::sendKeyEvent(QTest::Press, ed.Widget(), key, QString::fromUtf8(text), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, ed.Widget(), key, QString::fromUtf8(text), Qt::NoModifier);
  }
  EXPECT_EQ(ed.Lines().Get(0), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  EXPECT_EQ(ed.CaretX(), 11);
  QTest::keyClick(ed.Widget(), Qt::Key_Backspace);
  QTest::keyClick(ed.Widget(), Qt::Key_Backspace);
  EXPECT_EQ(ed.Lines().Get(0), "a\xC3\xA9");
}

}  // namespace
}  // namespace ql
