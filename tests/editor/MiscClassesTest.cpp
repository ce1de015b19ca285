/** @file MiscClassesTest.cpp  Gutter numbering and sizing, option notifications, glyphs. */
#include <gtest/gtest.h>

#include "editor/QuillEditMiscClasses.h"

namespace ql {
namespace {

TQuillGutter NumberedGutter() {
  TQuillGutter g;
  g.SetShowLineNumbers(true);
  g.SetAutoSize(true);
  return g;
}

// With auto-size on, 1000 lines fit in four digits and raise no OnChange, while 10000 needs a
// fifth digit, one change, and with a character width of 8 a gutter 8 wider.
TEST(QuillGutter, AutoSizeKeepsTheMinimumDigits) {
  TQuillGutter g = NumberedGutter();
  int changes = 0;
  g.OnChange = [&](TObject*) { ++changes; };
  g.AutoSizeDigitCount(1000);
  EXPECT_EQ(g.AutoSizeDigitCount(), 4);
  EXPECT_EQ(changes, 0);
  int before = g.RealGutterWidth(8);
  g.AutoSizeDigitCount(10000);
  EXPECT_EQ(g.AutoSizeDigitCount(), 5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(g.RealGutterWidth(8) - before, 8);
}

TEST(QuillGutter, FormatsNumbers) {
  struct Row {
    bool ZeroStart, LeadingZeros;
    int Line;
    const char* Text;
  } rows[] = {
      {false, false, 7, "   7"}, {false, true, 7, "0007"},      {true, false, 1, "   0"},
      {true, true, 1, "0000"},   {false, true, 12345, "12345"},
  };
  for (const Row& r : rows) {
    TQuillGutter g = NumberedGutter();
    g.SetZeroStart(r.ZeroStart);
    g.SetLeadingZeros(r.LeadingZeros);
    EXPECT_EQ(g.FormatLineNumber(r.Line), r.Text);
  }
  TQuillGutter g = NumberedGutter();
  g.SetZeroStart(true);
  g.SetDigitCount(2);
  // With ZeroStart, 10 lines are numbered 0..9 and need one digit, so the count stays at the set
  // minimum of 2.
  g.AutoSizeDigitCount(10);  // numbers 0..9 need only the minimum
  EXPECT_EQ(g.AutoSizeDigitCount(), 2);
}

TEST(QuillGutter, ClampsAndAssigns) {
  TQuillGutter g;
  // SetDigitCount clamps to 2..12, and a negative width clamps to 0.
  g.SetDigitCount(1);
  EXPECT_EQ(g.DigitCount(), 2);
  g.SetDigitCount(99);
  EXPECT_EQ(g.DigitCount(), 12);
  g.SetWidth(-3);
  EXPECT_EQ(g.Width(), 0);
  EXPECT_EQ(g.RealGutterWidth(8), 0 + 0);
  g.SetVisible(false);
  EXPECT_EQ(g.RealGutterWidth(8), 0);
  TQuillGutter src;
  src.SetLeftOffset(2);
  src.SetUseFontStyle(true);
  src.SetCursor(TCursor::crArrow);
  TQuillGutter dst;
  int changes = 0;
  dst.OnChange = [&](TObject*) { ++changes; };
  // Assign copies LeftOffset but here leaves UseFontStyle and Cursor at their defaults, and
  // reports a single OnChange.
  dst.Assign(src);
  EXPECT_EQ(dst.LeftOffset(), 2);
  EXPECT_FALSE(dst.UseFontStyle());
  EXPECT_EQ(dst.Cursor(), TCursor::crDefault);
  EXPECT_EQ(changes, 1);
}

TEST(QuillBookMarkOpt, NotifiesChangesButNotEnableKeys) {
  TQuillBookMarkOpt o;
  int changes = 0;
  o.OnChange = [&](TObject*) { ++changes; };
  o.SetXoffset(12);
  o.SetEnableKeys(false);
  EXPECT_EQ(changes, 0);
  o.SetLeftMargin(5);
  o.SetGlyphsVisible(false);
  EXPECT_EQ(changes, 2);
}

TEST(QuillInternalImage, GlyphsAreDistinctButtons) {
  const auto& img = TQuillInternalImage::Instance();
  EXPECT_EQ(TQuillInternalImage::GlyphWidth, 11);
  EXPECT_EQ(img.Pixel(3, 0, 0), 0xFFFFFF);    // raised: light top-left edge
  EXPECT_EQ(img.Pixel(3, 10, 13), 0x000000);  // dark bottom-right edge
  // Each of the ten 11 by 14 glyphs must differ from every other in at least one pixel.
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b) {
      bool differ = false;
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 11; ++x) differ |= img.Pixel(a, x, y) != img.Pixel(b, x, y);
      EXPECT_TRUE(differ) << a << " " << b;
    }
  // A 10-high line shows rows 2..11, the middle (14-10)/2=2 rows off each end; an 18-high line
  // shows all 14 rows, offset (18-14)/2=2 down.
  auto p = TQuillInternalImage::Place(10);  // a short line shows the middle rows
  EXPECT_EQ(p.FirstRow, 2);
  EXPECT_EQ(p.RowCount, 10);
  EXPECT_EQ(p.OffsetY, 0);
  p = TQuillInternalImage::Place(18);
  EXPECT_EQ(p.FirstRow, 0);
  EXPECT_EQ(p.OffsetY, 2);
}

}  // namespace
}  // namespace ql
