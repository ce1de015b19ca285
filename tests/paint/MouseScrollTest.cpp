/** @file MouseScrollTest.cpp  Mouse clicks and drags land the caret and the selection; top line
 * limits; the wheel with its remainder. */
#include <QMouseEvent>
#include <QWheelEvent>

#include "PaintFixture.h"
#include "highlighters/QuillHighlighterCpp.h"

namespace ql::test {
namespace {

class MouseFixture : public PaintFixture {
 protected:
  // Shows and focuses the editor before each test, so the mouse events below reach a mapped
  // viewport and the caret and focus checks run on a real window.
  void SetUp() override {
    PaintFixture::SetUp();
    Show();
  }
  /// A pixel in display cell (Col, Line) at Fraction of its width.
  QPoint At(int Col, int Line, double Fraction = 0.25) {
    // Fraction picks the side of the cell a click falls on: 0.25 is in the left half and 0.75 in
    // the right. The y is the middle of the line.
    TPoint p = Ed->RowColumnToPixels({Col, Line});
    return {p.x + int(Ed->CharWidth() * Fraction), p.y + Ed->LineHeight() / 2};
  }
  // Delivers one mouse event at viewport point P synchronously. Buttons is the set of buttons held
  // after the event, so releases pass NoButton.
  void Send(QEvent::Type Type, QPoint P, Qt::MouseButtons Buttons,
            Qt::KeyboardModifiers Mods = {}) {
    QPointF global = Viewport()->mapToGlobal(QPointF(P));
    // Moves carry no triggering button, as Qt requires. Presses, releases and double clicks all
    // report the left button.
    Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(Type, QPointF(P), global, button, Buttons, Mods);
    QApplication::sendEvent(Viewport(), &e);
  }
  void Click(QPoint P, Qt::KeyboardModifiers Mods = {}) {
    Send(QEvent::MouseButtonPress, P, Qt::LeftButton, Mods);
    Send(QEvent::MouseButtonRelease, P, Qt::NoButton, Mods);
  }
  // Sends a vertical angle delta only, with no pixel delta, at a fixed point inside the viewport.
  // In Qt's units 120 is one notch, and the test below shows that a negative Delta scrolls toward
  // the end.
  void Wheel(int Delta) {
    QPointF p(50, 50);
    QWheelEvent e(p, Viewport()->mapToGlobal(p), QPoint(), QPoint(0, Delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &e);
  }
};

struct ClickCase {
  const char* Name;
  const char* Text;
  int Col, Line;    ///< display cell clicked
  double Fraction;  ///< where in the cell
  // Expected caret in buffer coordinates. Its column counts bytes, so after a tab or a multi-byte
  // character it differs from the clicked display column.
  TBufferCoord Caret;
};

class ClickPlacesCaret : public MouseFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickPlacesCaret, OnTheNearerSideOfTheCharacter) {
  const ClickCase& c = GetParam();
  Ed->SetText(c.Text);
  Click(At(c.Col, c.Line, c.Fraction));
  // In the wide case the three escaped bytes are columns 2 to 4 and fill cells 2 and 3, so the
  // right half of cell 3 gives column 5.
  EXPECT_EQ(Ed->CaretXY(), c.Caret);
  EXPECT_FALSE(Ed->SelAvail());
}

// The tab fills cells 1 to 8, so a is in cell 9. Its left half puts the caret before a (column 2)
// and its right half after it (column 3). In the marked cases e is byte 2 and its mark bytes 3 and
// 4, so the right half of cell 2 gives column 5, past the mark, never between e and it.
// BeyondTheEnd shows the caret may stand past the line's end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickPlacesCaret,
    ::testing::Values(ClickCase{"LeftHalf", "abcdef\n", 3, 1, 0.25, {3, 1}},
                      ClickCase{"RightHalf", "abcdef\n", 3, 1, 0.75, {4, 1}},
                      ClickCase{"RightHalfAfterTab", "\tab\n", 9, 1, 0.75, {3, 1}},
                      ClickCase{"LeftHalfAfterTab", "\tab\n", 9, 1, 0.25, {2, 1}},
                      ClickCase{"BeyondTheEnd", "ab\n", 6, 1, 0.25, {6, 1}},
                      ClickCase{"WideCharacterRightHalf", "a\xE6\xBC\xA2z\n", 3, 1, 0.6, {5, 1}},
                      ClickCase{"SecondLine", "abc\nxyz\n", 2, 2, 0.1, {2, 2}},
                      ClickCase{"MarkedCharacterLeftHalf", "ae\u0301z\n", 2, 1, 0.25, {2, 1}},
                      ClickCase{"MarkedCharacterRightHalf", "ae\u0301z\n", 2, 1, 0.75, {5, 1}}),
    [](const auto& Row) { return std::string(Row.param.Name); });

TEST_F(MouseFixture, DragSelectsFromPressToRelease) {
  Ed->SetText("abcdef\nghijkl\n");
  Send(QEvent::MouseButtonPress, At(2, 1), Qt::LeftButton);
  Send(QEvent::MouseMove, At(4, 2), Qt::LeftButton);
  Send(QEvent::MouseMove, At(5, 2), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, At(5, 2), Qt::NoButton);
  EXPECT_EQ(Ed->BlockBegin(), (TBufferCoord{2, 1}));
  EXPECT_EQ(Ed->BlockEnd(), (TBufferCoord{5, 2}));
  EXPECT_EQ(Ed->CaretXY(), (TBufferCoord{5, 2}));
  // The selected text joins the lines with CR LF, although the text was set with LF alone.
  EXPECT_EQ(Ed->GetSelText(), "bcdef\r\nghij");
}

TEST_F(MouseFixture, ShiftClickExtendsAndAltDragSelectsAColumn) {
  Ed->SetText("abcdef\nghijkl\n");
  Click(At(2, 1));
  Click(At(4, 2), Qt::ShiftModifier);
  EXPECT_EQ(Ed->GetSelText(), "bcdef\r\nghi");
  Ed->SetOptions(Ed->Options() + eoAltSetsColumnMode);
  // Clears the first selection so the Alt drag starts a new one.
  Click(At(1, 1));
  // With eoAltSetsColumnMode on, Alt during the drag gives a column block, and each line yields
  // its columns 2 to 3: bc and hi.
  Send(QEvent::MouseButtonPress, At(2, 1), Qt::LeftButton, Qt::AltModifier);
  Send(QEvent::MouseMove, At(4, 2), Qt::LeftButton, Qt::AltModifier);
  Send(QEvent::MouseButtonRelease, At(4, 2), Qt::NoButton, Qt::AltModifier);
  EXPECT_EQ(Ed->SelectionMode(), smColumn);
  EXPECT_EQ(Ed->GetSelText(), "bc\r\nhi");
}

TEST_F(MouseFixture, DoubleClickSelectsTheWord) {
  Ed->SetText("one two three\n");
  // Press, release, double click, release is the order Qt delivers for a real double click. Cell 6
  // lies inside two, which spans cells 5 to 7.
  Send(QEvent::MouseButtonPress, At(6, 1), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, At(6, 1), Qt::NoButton);
  Send(QEvent::MouseButtonDblClick, At(6, 1), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, At(6, 1), Qt::NoButton);
  EXPECT_EQ(Ed->GetSelText(), "two");
}

/// Records the mouse grab at the moment a drag of the selection would start its drag loop.
struct TDragRecorder : TQuillEdit {
  int Drags = 0;
  bool CapturedAtDrag = false;
  QWidget* GrabberAtDrag = nullptr;
  // Stands in for the drag loop: it counts calls and records whether the editor or Qt still holds
  // the mouse at that moment.
  void StartDragSelection() override {
    ++Drags;
    CapturedAtDrag = MouseCapture();
    GrabberAtDrag = QWidget::mouseGrabber();
  }
};

TEST_F(MouseFixture, DraggingTheSelectionLeavesNoMouseGrabBehind) {
  // The recorder replaces the fixture's editor and is a new, unsized widget, so it is resized and
  // shown again as in SetUp.
  auto* recorder = new TDragRecorder;
  Ed.reset(recorder);
  Ed->Widget()->resize(500, 300);
  Show();
  Ed->SetText("abcdef\n");
  Ed->SetBlockBegin({2, 1});
  Ed->SetBlockEnd({5, 1});
  Send(QEvent::MouseButtonPress, At(3, 1), Qt::LeftButton);
  EXPECT_EQ(QWidget::mouseGrabber(), Viewport()) << "a press grabs the mouse";
  Send(QEvent::MouseMove, At(3, 2), Qt::LeftButton);
  ASSERT_EQ(recorder->Drags, 1);
  // The drag loop takes the mouse and its release: the editor must not hold a grab that
  // no release of its own would ever end.
  EXPECT_FALSE(recorder->CapturedAtDrag);
  EXPECT_EQ(recorder->GrabberAtDrag, nullptr);
  // The editor's own capture flag and Qt's grabber must both still be clear after the drag call
  // returns.
  EXPECT_FALSE(Ed->MouseCapture());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(MouseFixture, DoubleClickSelectsAWordWithLettersBeyondAscii) {
  TQuillCppSyn cpp;
  Ed->SetHighlighter(&cpp);
  Ed->SetText("x = na\u00EFve;\n");
  Send(QEvent::MouseButtonPress, At(6, 1), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, At(6, 1), Qt::NoButton);
  Send(QEvent::MouseButtonDblClick, At(6, 1), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, At(6, 1), Qt::NoButton);
  EXPECT_EQ(Ed->GetSelText(), "na\u00EFve");
  // Detached before the local highlighter goes out of scope, since the editor outlives it.
  Ed->SetHighlighter(nullptr);
}

TEST_F(MouseFixture, TopLineLimitsWithAndWithoutScrollPastEof) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\n";
  Ed->SetText(text);
  int visible = Ed->LinesInWindow();
  ASSERT_GT(visible, 2);
  Ed->SetOptions(Ed->Options() - eoScrollPastEof);
  Ed->SetTopLine(1000);
  EXPECT_EQ(Ed->TopLine(), 100 - visible + 1);
  Ed->SetTopLine(-5);
  EXPECT_EQ(Ed->TopLine(), 1);
  // With the option, the last line may reach the top of the window, so 1000 clamps to 100.
  Ed->SetOptions(Ed->Options() + eoScrollPastEof);
  Ed->SetTopLine(1000);
  EXPECT_EQ(Ed->TopLine(), 100);
}

// Page Down scrolls the window by its height and the caret keeps its row in it.
TEST_F(MouseFixture, PageDownScrollsByTheWindowsHeight) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line\n";
  Ed->SetText(text);
  const int visible = Ed->LinesInWindow();
  ASSERT_GT(visible, 2);
  Ed->SetCaretXY({3, 2});
  Ed->CommandProcessor(ecPageDown, "", nullptr);
  EXPECT_EQ(Ed->TopLine(), 1 + visible);
  EXPECT_EQ(Ed->CaretXY(), (TPoint{3, 2 + visible}));
  Ed->CommandProcessor(ecPageUp, "", nullptr);
  EXPECT_EQ(Ed->TopLine(), 1);
  EXPECT_EQ(Ed->CaretXY(), (TPoint{3, 2}));
}

TEST_F(MouseFixture, WheelDeltasOfFortyThreeTimesScrollOnce) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line\n";
  Ed->SetText(text);
  Ed->SetTopLine(50);
  // One notch scrolls the system's wheel lines, but never more than a window.
  int step = std::min(QApplication::wheelScrollLines(), Ed->LinesInWindow());
  Wheel(-40);
  Wheel(-40);
  // Two deltas of -40 make -80, short of a notch, so nothing scrolls yet. The remainder is kept,
  // and the third delta completes -120, one notch down.
  EXPECT_EQ(Ed->TopLine(), 50);
  Wheel(-40);
  EXPECT_EQ(Ed->TopLine(), 50 + step);
  Wheel(120);
  EXPECT_EQ(Ed->TopLine(), 50);
}

TEST_F(MouseFixture, CaretAndScrollBarReachTheEndOfAVeryLongLine) {
  // Column 200001 lies just past the 200000 x's. The caret must reach it, and LeftChar must scroll
  // so that the column is inside the window.
  Ed->SetText(std::string(200000, 'x') + "\nshort\n");
  Ed->SetCaretXY({200001, 1});
  EXPECT_EQ(Ed->CaretX(), 200001);
  EXPECT_GE(Ed->LeftChar() + Ed->CharsInWindow() - 1, 200001);
  EXPECT_LE(Ed->LeftChar(), 200001);
  // The end of the line is painted: the last x sits left of the caret.
  QImage img = Grab();
  EXPECT_TRUE(CellHasInk(img, 200000, 1, kText));
}

TEST_F(MouseFixture, ScrollingKeepsTheCaretInTheTextArea) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line\n";
  Ed->SetText(text);
  Ed->SetCaretXY({1, 80});
  EXPECT_LE(Ed->TopLine(), 80);
  EXPECT_GE(Ed->TopLine() + Ed->LinesInWindow() - 1, 80);
  EXPECT_TRUE(Ed->CaretShown());
}

}  // namespace
}  // namespace ql::test
