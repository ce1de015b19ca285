/** @file PaintTest.cpp  Pixels of the painted editor: selection in each mode, token colours,
 * the right edge, the caret, the gutter, the font rule. */
#include <QInputMethodEvent>

#include "PaintFixture.h"
#include "highlighters/QuillHighlighterCpp.h"

namespace ql::test {
namespace {

struct SelectionCase {
  const char* Name;
  const char* Text;
  TQuillSelectionMode Mode;
  // Buffer coordinates with columns in bytes. End is exclusive in normal and column mode, as the
  // cases show.
  TBufferCoord Begin, End;
  // Display cells, so a tab or a wide character covers several of them. Each cell is judged by its
  // corner pixels.
  std::vector<TBufferCoord> Selected;  ///< display cells (column, line)
  std::vector<TBufferCoord> Unselected;
};

// The whole tab, cells 1 to 8, is painted even when a column block reaches only cell 1. In the
// multi-byte case, bytes 2 to 6 cover the two escaped characters, which fill cells 2 to 4.
class SelectionPaint : public PaintFixture, public ::testing::WithParamInterface<SelectionCase> {};

// Sets the mode, then both block ends, grabs once and checks every listed cell. SCOPED_TRACE names
// any failing cell.
TEST_P(SelectionPaint, SelectedCellsAndOnlyThoseHaveTheSelectionBackground) {
  const SelectionCase& c = GetParam();
  Ed->SetText(c.Text);
  Ed->SetSelectionMode(c.Mode);
  Ed->SetBlockBegin(c.Begin);
  Ed->SetBlockEnd(c.End);
  QImage img = Grab();
  for (TBufferCoord p : c.Selected) {
    SCOPED_TRACE(testing::Message() << "selected cell " << p.x << "," << p.y);
    EXPECT_TRUE(CellBackground(img, p.x, p.y, kSelBack));
  }
  for (TBufferCoord p : c.Unselected) {
    SCOPED_TRACE(testing::Message() << "unselected cell " << p.x << "," << p.y);
    EXPECT_TRUE(CellBackground(img, p.x, p.y, kBack));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SelectionPaint,
                         ::testing::Values(SelectionCase{"Normal",
                                                         "abcdef\nghijkl\n",
                                                         smNormal,
                                                         {3, 1},
                                                         {4, 2},
                                                         {{3, 1}, {6, 1}, {10, 1}, {1, 2}, {3, 2}},
                                                         {{2, 1}, {4, 2}, {10, 2}}},
                                           SelectionCase{"Line",
                                                         "abc\ndefgh\nij\n",
                                                         smLine,
                                                         {2, 1},
                                                         {2, 2},
                                                         {{1, 1}, {3, 1}, {10, 1}, {1, 2}, {10, 2}},
                                                         {{1, 3}, {5, 3}}},
                                           SelectionCase{"Column",
                                                         "abcdef\nab\nabcdef\n",
                                                         smColumn,
                                                         {2, 1},
                                                         {4, 3},
                                                         {{2, 1}, {3, 1}, {2, 2}, {3, 2}, {3, 3}},
                                                         {{1, 1}, {4, 1}, {4, 2}, {4, 3}}},
                                           SelectionCase{"NormalOverTab",
                                                         "\tab\n",
                                                         smNormal,
                                                         {1, 1},
                                                         {2, 1},
                                                         {{1, 1}, {8, 1}},
                                                         {{9, 1}, {10, 1}}},
                                           SelectionCase{"NormalOverMultiByte",
                                                         "a\xC3\xA9\xE6\xBC\xA2"
                                                         "b\n",
                                                         smNormal,
                                                         {2, 1},
                                                         {7, 1},
                                                         {{2, 1}, {3, 1}, {4, 1}},
                                                         {{1, 1}, {5, 1}}},
                                           SelectionCase{"ColumnOverTab",
                                                         "\tx\nabcdefghij\n",
                                                         smColumn,
                                                         {1, 1},
                                                         {2, 2},
                                                         {{1, 1}, {8, 1}, {1, 2}},
                                                         {{9, 1}, {2, 2}}}),
                         [](const auto& Row) { return std::string(Row.param.Name); });

// The keyword int takes its attribute's yellow background and red ink in cell 1. The identifier x
// in cell 5 has clNone as background, so the editor's own background shows there.
TEST_F(PaintFixture, TokenColoursComeFromTheAttributes) {
  TQuillCppSyn cpp;
  cpp.KeyAttri->SetForeground(clRed);
  cpp.KeyAttri->SetBackground(clYellow);
  cpp.IdentifierAttri->SetForeground(clGreen);
  cpp.IdentifierAttri->SetBackground(clNone);
  Ed->SetHighlighter(&cpp);
  Ed->SetText("int x;\n");
  QImage img = Grab();
  EXPECT_TRUE(CellBackground(img, 1, 1, clYellow));
  EXPECT_TRUE(CellHasInk(img, 1, 1, clRed));
  EXPECT_TRUE(CellBackground(img, 5, 1, kBack));
  EXPECT_TRUE(CellHasInk(img, 5, 1, clGreen));
  Ed->SetHighlighter(nullptr);
}

TEST_F(PaintFixture, RightEdgeIsDrawnAtItsColumn) {
  Ed->SetRightEdge(10);
  Ed->SetRightEdgeColor(clRed);
  Ed->SetText("short\n");
  QImage img = Grab();
  // The edge for column 10 is drawn at the left pixel of column 11, one pixel wide: the pixel to
  // its left is still background. The heights checked reach well below the text.
  int x = Ed->RowColumnToPixels({11, 1}).x;
  for (int y : {2, 40, 150}) {
    EXPECT_EQ(img.pixelColor(x, y), ToQColor(clRed)) << y;
    EXPECT_EQ(img.pixelColor(x - 1, y), ToQColor(kBack)) << y;
  }
}

TEST_F(PaintFixture, CaretIsDrawnAtTheCaretPosition) {
  Ed->SetText("abcdef\n  xyz\n");
  // Shown so the caret can be displayed; the assertion below stops the test if it is not.
  Show();
  Ed->SetCaretXY({3, 2});
  QImage img = Grab();
  ASSERT_TRUE(Ed->CaretShown());
  int x = Ed->CaretXPix(), y = Ed->CaretYPix();
  EXPECT_EQ(x, Ed->RowColumnToPixels({3, 2}).x);
  // The vertical-line caret: two pixel columns around the cell's left edge, inverted (the
  // column left of the edge holds no glyph ink).
  for (int dy = 0; dy < Ed->LineHeight() - 2; ++dy)
    EXPECT_TRUE(Near(img.pixelColor(x - 1, y + dy), clBlack)) << dy;
  // One pixel below the line, and a pixel past the cell's right side, stay white, so the inversion
  // stays in its narrow band.
  EXPECT_TRUE(Near(img.pixelColor(x - 1, y + Ed->LineHeight()), clWhite));
  EXPECT_TRUE(Near(img.pixelColor(x + Ed->CharWidth() + 2, y + 1), clWhite));
  // Overwrite mode shows a block over the whole cell.
  Ed->SetInsertMode(false);
  img = Grab();
  // The block inverts the white cell to black, so its corner pixels read black.
  EXPECT_TRUE(CellBackground(img, 3, 2, clBlack));
}

TEST_F(PaintFixture, HiddenSelectionReturnsWithTheFocus) {
  Ed->SetText("abcdef\n");
  // Before Show the editor has no focus, so the hidden selection is painted as plain background.
  // Gaining focus brings the selection colour back.
  Ed->SetHideSelection(true);
  Ed->SetBlockBegin({1, 1});
  Ed->SetBlockEnd({4, 1});
  EXPECT_TRUE(CellBackground(Grab(), 2, 1, kBack));
  Show();
  ASSERT_TRUE(Ed->Focused());
  EXPECT_TRUE(CellBackground(Grab(), 2, 1, kSelBack));
}

TEST_F(PaintFixture, GutterGrowsByOneCellAtTenThousandLines) {
  Ed->Gutter().SetShowLineNumbers(true);
  Ed->Gutter().SetAutoSize(true);
  std::string text;
  // 9999 lines need four-digit numbers. The 10000th line needs a fifth digit, so the auto-sized
  // gutter grows by exactly one character width.
  for (int i = 0; i < 9999; ++i) text += "x\n";
  Ed->SetText(text);
  int narrow = Ed->GutterWidth();
  EXPECT_EQ(narrow, Ed->Gutter().RealGutterWidth(Ed->CharWidth()));
  // Adding through Lines alone makes the editor resize the gutter.
  Ed->Lines().Add("x");
  EXPECT_EQ(Ed->GutterWidth(), narrow + Ed->CharWidth());
  // Column 1 moved right with the gutter.
  EXPECT_EQ(Ed->RowColumnToPixels({1, 1}).x, Ed->GutterWidth() + 2);
}

TEST_F(PaintFixture, GutterShowsLineNumbersInTheFontColour) {
  Ed->Gutter().SetShowLineNumbers(true);
  Ed->SetText("a\nb\n");
  QImage img = Grab();
  bool ink = false;
  // Searches the first line of the gutter, short of its last two pixel columns, for a pixel within
  // 30 of the font colour: a digit drawn in kText.
  for (int x = 0; x < Ed->GutterWidth() - 2 && !ink; ++x)
    for (int y = 0; y < Ed->LineHeight(); ++y) ink = ink || Near(img.pixelColor(x, y), kText, 30);
  EXPECT_TRUE(ink);
  // Far below the two lines, at x 1, the gutter keeps its own plain colour.
  EXPECT_EQ(img.pixelColor(1, Ed->LineHeight() * 5), ToQColor(kGutter));
}

TEST_F(PaintFixture, ProportionalFontLendsOnlySizeStyleAndColour) {
  TFont f;
  f.Name = "DejaVu Sans";
  f.SetHeight(-20);
  f.Color = clRed;
  f.Style = fsBold;
  // The proportional face is not taken: the name stays Courier New, while the given height, colour
  // and bold style are.
  Ed->SetFont(f);
  EXPECT_EQ(Ed->Font().Name, "Courier New");
  EXPECT_EQ(Ed->Font().Height(), -20);
  EXPECT_EQ(Ed->Font().Color, clRed);
  EXPECT_EQ(Ed->Font().Style, fsBold);
  TFont mono;
  mono.Name = "DejaVu Sans Mono";
  Ed->SetFont(mono);
  EXPECT_EQ(Ed->Font().Name, "DejaVu Sans Mono");
}

TEST_F(PaintFixture, BytesShowAsUtf8WithVisibleControlsAndCp1252ForStrayBytes) {
  // A control character and a stray byte take one cell each; the wide character two.
  Ed->SetText(
      std::string("\x01"
                  "\x80"
                  "\xE6\xBC\xA2"
                  "z\n"));
  // Byte 6 is z. The control byte takes cell 1, the stray byte cell 2 and the three escaped bytes
  // cells 3 and 4, so z is in cell 5.
  EXPECT_EQ(Ed->LogicalToPhysicalPos({6, 1}).x, 5);
  Ed->SetSelectionMode(smNormal);
  // Bytes 6 to 7 cover z alone: cell 5 takes the selection colour, and cell 4, the second half of
  // the wide character, does not.
  Ed->SetBlockBegin({6, 1});
  Ed->SetBlockEnd({7, 1});
  QImage img = Grab();
  EXPECT_TRUE(CellBackground(img, 5, 1, kSelBack));
  EXPECT_TRUE(CellBackground(img, 4, 1, kBack));
  // None of the first three cells is left blank: the control byte and the stray byte both leave
  // ink.
  for (int col : {1, 2, 3}) EXPECT_TRUE(CellHasInk(img, col, 1, kText)) << col;
}

TEST_F(PaintFixture, CombiningMarksAreDrawnOnTheirCharacterAndTakeNoCell) {
  auto cell = [this](const QImage& Img, int Col) {
    TPoint p = Ed->RowColumnToPixels({Col, 1});
    return Img.copy(p.x, p.y - 1, Ed->CharWidth(), Ed->LineHeight());
  };
  Ed->SetText("e\u0301x\n");
  // The mark's two bytes follow e at bytes 2 and 3, so x, byte 4, is in display cell 2.
  EXPECT_EQ(Ed->LogicalToPhysicalPos({4, 1}).x, 2);
  QImage marked = Grab();
  Ed->SetText("ex\n");
  QImage plain = Grab();
  EXPECT_NE(cell(marked, 1), cell(plain, 1)) << "the accent is on the e";
  EXPECT_EQ(cell(marked, 2), cell(plain, 2)) << "the x keeps its own cell";
  EXPECT_EQ(cell(marked, 3), cell(plain, 3));
  // A selection or token starting after the marks leaves them on their character.
  Ed->SetText("e\u0301x\n");
  // The selection starts right after the mark, and the e's cell must look as it did unselected.
  Ed->SetBlockBegin({4, 1});
  Ed->SetBlockEnd({5, 1});
  QImage selected = Grab();
  EXPECT_EQ(cell(selected, 1), cell(marked, 1));
  EXPECT_TRUE(CellBackground(selected, 2, 1, kSelBack));
}

TEST_F(PaintFixture, InputMethodCompositionIsDrawnUnderlinedAtTheCaret) {
  auto send = [this](const QString& Preedit, const QString& Commit) {
    QInputMethodEvent e(Preedit, {});
    e.setCommitString(Commit);
    QApplication::sendEvent(Ed->Widget(), &e);
  };
  // Some row of pixels is ink from the first to the last of the cells: an underline.
  auto underlined = [this](const QImage& Img, int From, int To) {
    // One pixel is skipped at each end of the span for anti-aliased edges; a qGray below 160
    // counts as ink.
    int left = Ed->RowColumnToPixels({From, 1}).x, right = Ed->RowColumnToPixels({To + 1, 1}).x;
    int top = Ed->RowColumnToPixels({From, 1}).y - 1;
    for (int y = top; y < top + Ed->LineHeight(); ++y) {
      bool row = true;
      for (int x = left + 1; x < right - 1 && row; ++x) row = qGray(Img.pixel(x, y)) < 160;
      if (row) return true;
    }
    return false;
  };
  Ed->SetText("ab\n");
  Ed->SetCaretXY({2, 1});
  // The preedit xyz at caret column 2 is drawn in cells 2 to 4 and underlined, but not stored in
  // the line.
  send("xyz", "");
  QImage composing = Grab();
  EXPECT_EQ(Ed->Lines().Get(0), "ab") << "a composition is not text yet";
  for (int col : {2, 3, 4}) EXPECT_TRUE(CellHasInk(composing, col, 1, kText)) << col;
  EXPECT_TRUE(underlined(composing, 2, 4));
  // An empty preedit with a commit inserts xyz at the caret, which moves past it to column 5, and
  // the underline goes.
  send("", "xyz");
  QImage committed = Grab();
  EXPECT_EQ(Ed->Lines().Get(0), "axyzb");
  EXPECT_EQ(Ed->CaretXY(), (TBufferCoord{5, 1}));
  EXPECT_FALSE(underlined(committed, 2, 4));
  // A new preedit q is drawn underlined in the caret's new cell, 5.
  send("q", "");
  EXPECT_TRUE(underlined(Grab(), 5, 5));
  // An empty preedit and commit end the composition with no change, so the image must equal the
  // one taken after the commit.
  send("", "");
  EXPECT_EQ(Grab(), committed) << "a cancelled composition leaves nothing behind";
  Ed->SetReadOnly(true);
  send("q", "");
  EXPECT_EQ(Grab(), committed) << "a read-only editor takes no composition";
}

TEST_F(PaintFixture, TheCaretStandsAtTheCompositionsCursor) {
  Ed->SetText("ab\n");
  Show();
  Ed->SetCaretXY({2, 1});
  auto compose = [this](const QString& Preedit, QList<QInputMethodEvent::Attribute> Attributes) {
    QInputMethodEvent e(Preedit, Attributes);
    QApplication::sendEvent(Ed->Widget(), &e);
    QApplication::processEvents();
  };
  // The caret rectangle's left pixel before any composition, and one cell's width to count from.
  const int start = Ed->CaretRect().Left, cw = Ed->CharWidth();
  // A Cursor attribute at 2 puts the caret after x and é, two cells right of the start, since each
  // of the three characters takes one cell.
  compose("x\u00E9z", {{QInputMethodEvent::Cursor, 2, 1}});
  EXPECT_EQ(Ed->CaretRect().Left, start + 2 * cw);
  compose("x\u00E9z", {});  // no cursor given: at the end
  EXPECT_EQ(Ed->CaretRect().Left, start + 3 * cw);
  // Clearing the preedit brings the caret's pixel back to the start and leaves the buffer caret at
  // column 2.
  compose("", {});
  EXPECT_EQ(Ed->CaretRect().Left, start);
  EXPECT_EQ(Ed->CaretXY(), (TBufferCoord{2, 1}));
}

}  // namespace
}  // namespace ql::test
