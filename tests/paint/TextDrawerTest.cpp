/** @file TextDrawerTest.cpp  Font sharing between drawers, the fixed grid, the advance array. */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/Canvas.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QuillTextDrawer.h"

namespace ql {
namespace {

TFont FontOf(const std::string& Name, int Px) {
  TFont f;
  f.Name = Name;
  f.SetHeight(-Px);
  return f;
}

TEST(FontStock, EqualFontsShareOneEntryAndAnotherFaceGetsItsOwn) {
  TFont mono = FontOf("DejaVu Sans Mono", 17);
  TheTextDrawer a(fsBold, mono), b(0, mono);
  EXPECT_EQ(a.FontStock().FontsInfo(), b.FontStock().FontsInfo());
  EXPECT_EQ(a.FontStock().FontsInfo()->RefCount, 2);
  // Italic does not count in the comparison: the italic variant lives in the same entry.
  TFont italic = mono;
  italic.Style = fsItalic;
  TheTextDrawer c(0, italic);
  EXPECT_EQ(c.FontStock().FontsInfo(), a.FontStock().FontsInfo());
  TFont other = FontOf("Liberation Mono", 17);
  b.SetBaseFont(&other);
  EXPECT_NE(b.FontStock().FontsInfo(), a.FontStock().FontsInfo());
  EXPECT_EQ(a.FontStock().FontsInfo()->RefCount, 2);
  EXPECT_EQ(b.FontStock().FontsInfo()->BaseFont.Name, "Liberation Mono");
}

TEST(FontStock, MissingFontRaises) {
  TheTextDrawer d(0, FontOf("DejaVu Sans Mono", 13));
  EXPECT_THROW(d.SetBaseFont(nullptr), EheTextDrawerException);
  TheFontStock stock(FontOf("DejaVu Sans Mono", 13));
  EXPECT_THROW(stock.SetBaseFont(nullptr), EheFontStockException);
}

TEST(FontStock, ReleasingTheLastDrawerDropsTheEntry) {
  int before = GetFontsInfoManager().Count();
  {
    TheTextDrawer d(0, FontOf("DejaVu Sans Mono", 23));
    EXPECT_EQ(GetFontsInfoManager().Count(), before + 1);
  }
  EXPECT_EQ(GetFontsInfoManager().Count(), before);
}

class DrawerOnImage : public ::testing::Test {
 protected:
  QImage Img{400, 40, QImage::Format_RGB32};
  TheTextDrawer Drawer{fsBold, FontOf("Liberation Mono", 20)};
  /// Leftmost and rightmost column with ink (non-white pixels), or -1.
  std::pair<int, int> InkSpan(int From, int To) {
    int l = -1, r = -1;
    for (int x = From; x < To; ++x)
      for (int y = 0; y < Img.height(); ++y)
        if (Img.pixelColor(x, y) != Qt::white) {
          if (l < 0) l = x;
          r = x;
          break;
        }
    return {l, r};
  }
  void Draw(const std::u32string& Text, TFontStyles Style, int X = 0, int Y = 0) {
    Img.fill(Qt::white);
    QPainter p(&Img);
    TCanvas canvas(&p);
    Drawer.BeginDrawing(canvas);
    Drawer.SetStyle(Style);
    Drawer.SetForeColor(clBlack);
    std::vector<uint8_t> cells(Text.size(), 1);
    Drawer.ExtTextOut(X, Y, false, false, {0, 0, 400, 40}, Text.data(), cells.data(),
                      int(Text.size()));
    Drawer.EndDrawing();
  }
};

TEST_F(DrawerOnImage, EveryStyleAdvancesExactlyOneCellPerCharacter) {
  int cw = Drawer.GetCharWidth();
  for (TFontStyles style : {TFontStyles(0), fsBold, TFontStyles(fsBold | fsItalic)}) {
    SCOPED_TRACE(int(style));
    Draw(U"M      M", style);  // the second M sits in cell 7
    auto [l, r] = InkSpan(4 * cw, 400);
    ASSERT_GE(l, 0);
    EXPECT_GE(l, 7 * cw - 2);
    EXPECT_LE(r, 8 * cw + 2);
  }
}

TEST_F(DrawerOnImage, UnderlineAndStrikeOutRunUnderTheWholeRun) {
  // Spaces have no ink: only the line drawn under or through them does, from the run's
  // first cell to its last, wherever the run starts.
  const int cw = Drawer.GetCharWidth(), x = 3 * cw;
  for (TFontStyles style : {fsUnderline, fsStrikeOut}) {
    SCOPED_TRACE(int(style));
    Draw(U"      ", 0, x, 4);
    EXPECT_EQ(InkSpan(0, 400).first, -1);
    Draw(U"      ", style, x, 4);
    auto [l, r] = InkSpan(0, 400);
    EXPECT_GE(l, x - 1);
    EXPECT_LE(l, x + 1);
    EXPECT_GE(r, x + 6 * cw - 2);
    EXPECT_LE(r, x + 6 * cw + 1);
  }
}

TEST_F(DrawerOnImage, AdvanceArrayGrowsInStepsOf64) {
  EXPECT_EQ(Drawer.ETODistLength(), 0);
  Draw(std::u32string(70, U'x'), 0);
  EXPECT_EQ(Drawer.ETODistLength(), 128);
  Draw(std::u32string(10, U'x'), 0);
  EXPECT_EQ(Drawer.ETODistLength(), 128);
}

TEST_F(DrawerOnImage, SetBaseStyleWithTheCurrentStyleChangesNothing) {
  Draw(std::u32string(5, U'x'), 0);
  int width = Drawer.GetCharWidth();
  Drawer.SetBaseStyle(fsBold);
  EXPECT_EQ(Drawer.ETODistLength(), 64);  // kept: nothing changed
  EXPECT_EQ(Drawer.GetCharWidth(), width);
  Drawer.SetBaseStyle(0);
  EXPECT_EQ(Drawer.ETODistLength(), 0);
}

TEST_F(DrawerOnImage, MissingGlyphFallsBackToAnotherFont) {
  // The control picture of ESC is not in Liberation Mono; Qt's fallback draws it.
  Draw(U"\u241B", 0);
  auto [l, r] = InkSpan(0, 400);
  EXPECT_GE(l, 0);
  EXPECT_LE(r, Drawer.GetCharWidth() + 2);
}

}  // namespace
}  // namespace ql
