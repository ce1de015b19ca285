/** @file LongLinePaintTest.cpp  A long line scrolled far to the right looks as its visible part
 * alone does, selection included; the caret, End and clicks land on the same cells. */
#include <string>

#include "PaintFixture.h"
#include "editor/QuillCellIndex.h"
#include "editor/QuillEditKeyCmds.h"
#include "editor/QuillUnicode.h"

namespace ql::test {
namespace {

/// Tabs, accented, wide and stray bytes, about Bytes long, its width a multiple of 8 cells so
/// that the tab stops after it fall as at the start of a line.
std::string Prefix(size_t Bytes) {
  static const char* const kPieces[] = {"ab\t", "\xC3\xA9", "\xE6\x97\xA5", "\xFF", "xyz"};
  std::string s;
  for (size_t i = 0; s.size() < Bytes; ++i) s += kPieces[i % std::size(kPieces)];
  int width = DisplayWidth(s, 8);
  return s + std::string(static_cast<size_t>((8 - width % 8) % 8), 'a');
}

/// What the window shows of the line's end: wider than the window.
const std::string kTail =
    "\xE6\x97\xA5\xE6\x9C\xAC\tq \xC3\xA9\x01x\x80y\tz"
    "0123456789abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";

class LongLinePaint : public PaintFixture {
 protected:
  /// The text area's band of line 1.
  QImage Band() {
    QImage img = Grab();
    int left = Ed->GutterWidth() + 2;
    return img.copy(left, 0, Ed->CharsInWindow() * Ed->CharWidth(), Ed->LineHeight());
  }
  /// Shows the tail alone from cell LeftCell (1-based), selected from byte column SelFrom to
  /// SelTo of the tail (none when equal); then the long line, scrolled and selected alike.
  void ExpectSameAsTailAlone(int LeftCell, int SelFrom, int SelTo) {
    Ed->SetText(kTail);
    Ed->SetLeftChar(LeftCell);
    Ed->SetBlockBegin({SelFrom, 1});
    Ed->SetBlockEnd({SelTo, 1});
    QImage want = Band();
    std::string prefix = Prefix(TQuillLongLineCells::MinLength + 3000);
    int shift = DisplayWidth(prefix, 8);
    int bytes = static_cast<int>(prefix.size());
    Ed->SetText(prefix + kTail);
    Ed->SetLeftChar(shift + LeftCell);
    ASSERT_EQ(Ed->LeftChar(), shift + LeftCell);
    Ed->SetBlockBegin({SelFrom == 1 ? 1000 : bytes + SelFrom, 1});
    Ed->SetBlockEnd({bytes + SelTo, 1});
    EXPECT_TRUE(Band() == want) << "left cell " << LeftCell << ", selection " << SelFrom << ".."
                                << SelTo;
  }
};

TEST_F(LongLinePaint, FarRightLooksAsTheVisiblePartAlone) {
  TQuillEditorOptions options = Ed->Options();
  Ed->SetOptions(options.Include(eoNoCaret));
  Show();
  ExpectSameAsTailAlone(1, 1, 1);
  ExpectSameAsTailAlone(2, 1, 1);  // the wide character cut at the left edge
  ExpectSameAsTailAlone(5, 1, 1);  // inside the tab
  ExpectSameAsTailAlone(1, 1, 10);
  ExpectSameAsTailAlone(3, 4, 12);
}

TEST_F(LongLinePaint, EndCaretAndClicksLandOnTheCellsOfTheWholeLine) {
  std::string line = Prefix(TQuillLongLineCells::MinLength + 5000) + kTail;
  Ed->SetText(line);
  Show();
  Ed->CommandProcessor(ecLineEnd, "", nullptr);
  int width = DisplayWidth(line, 8);
  EXPECT_EQ(Ed->CaretX(), static_cast<int>(line.size()) + 1);
  EXPECT_EQ(Ed->CaretXPix(), Ed->RowColumnToPixels({width + 1, 1}).x);
  // A click on the left half of each visible cell goes before the character there, on the
  // right half of a wide character after it.
  for (int cell = Ed->LeftChar(); cell < Ed->LeftChar() + Ed->CharsInWindow(); ++cell) {
    TPoint p = Ed->RowColumnToPixels({cell, 1});
    bool inside = false;
    int col = DisplayToByteCol(line, cell, 8, &inside);
    TBufferCoord left = Ed->PixelsToRowColumn(p.x + 1, p.y);
    if (!inside) {
      EXPECT_EQ(left.x, col) << "cell " << cell;
    }
    EXPECT_EQ(Ed->PhysicalToLogicalPos({cell, 1}).x, col) << "cell " << cell;
  }
  // Up and down keep the remembered cell across the long line.
  TQuillEditorOptions options = Ed->Options();
  Ed->SetOptions(options.Include(eoKeepCaretX));
  Ed->SetText(line + "\n" + std::string(20, 'b'));
  Ed->SetCaretXY({1, 1});
  Ed->SetCaretX(static_cast<int>(line.size()) - 3);
  Ed->CommandProcessor(ecDown, "", nullptr);
  Ed->CommandProcessor(ecUp, "", nullptr);
  EXPECT_EQ(Ed->CaretX(), static_cast<int>(line.size()) - 3);
}

TEST_F(LongLinePaint, NewTextAfterScrollingRightStartsAtTheLeftEdge) {
  Ed->SetText(Prefix(2000));
  Show();
  Ed->SetLeftChar(500);
  Grab();
  Ed->SetText("W");
  EXPECT_EQ(Ed->LeftChar(), 1);
  EXPECT_EQ(Ed->RowColumnToPixels({1, 1}).x, Ed->GutterWidth() + 2);
  QImage img = Grab();
  bool ink = false;
  for (int x = Ed->GutterWidth() + 2; x < Ed->GutterWidth() + 2 + Ed->CharWidth(); ++x)
    for (int y = 0; y < Ed->LineHeight(); ++y) ink = ink || Near(img.pixelColor(x, y), kText);
  EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace ql::test
