/** @file MarginsTest.cpp  Margin units and pixels, mirrored pages, header and footer layout and
 * their macros with a fixed clock. */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "PrintFake.h"

namespace ql::test {
namespace {

TEST(Margins, UnitsConvertThroughMillimetres) {
  TQuillEditPrintMargins m;
  EXPECT_DOUBLE_EQ(m.Left(), 25);
  m.SetUnitSystem(usInch);
  m.SetLeft(1);
  m.SetUnitSystem(usMM);
  EXPECT_DOUBLE_EQ(m.Left(), 25.4);
  m.SetUnitSystem(usCM);
  EXPECT_DOUBLE_EQ(m.Left(), 2.54);
  m.SetUnitSystem(muThousandthsOfInches);
  EXPECT_NEAR(m.Left(), 1000, 1e-9);
  m.SetRight(500);
  m.SetUnitSystem(usMM);
  EXPECT_NEAR(m.Right(), 12.7, 1e-9);
}

TEST(Margins, MirroredGutterAlternatesSides) {
  // No printer: an A4 sheet at 300 dpi, printable area offset by 65 and 50 pixels.
  TQuillEditPrinterInfo info;
  TQuillEditPrintMargins m;
  m.MirrorMargins = true;
  m.SetGutter(10);
  m.InitPage(1, info, 0);
  EXPECT_EQ(m.PixLeft, 348);    // 35 mm from the left edge
  EXPECT_EQ(m.PixRight, 2239);  // 15 mm from the right edge
  EXPECT_EQ(m.PixGutter, 118);
  m.InitPage(2, info, 0);
  EXPECT_EQ(m.PixLeft, 112);    // 15 mm from the left edge
  EXPECT_EQ(m.PixRight, 2003);  // 35 mm from the right edge
  m.MirrorMargins = false;
  m.InitPage(2, info, 40);
  EXPECT_EQ(m.PixLeft, 348 + 40);
  EXPECT_EQ(m.PixLeftTextIndent, 388 + 24);  // 2 mm right of the line-number column
  EXPECT_EQ(m.PixTop, 245);
  EXPECT_EQ(m.PixBottom, 3407 - 245);
  EXPECT_EQ(m.PixHFInternalMargin, 6);
}

TEST(Margins, PixelsRoundHalvesToEven) {
  RecordingPrinter printer;  // 10 pixels per millimetre
  TQuillEditPrinterInfo info;
  info.SetPrinter(&printer);
  EXPECT_EQ(info.PixFromLeft(1.25), 12);
  EXPECT_EQ(info.PixFromLeft(1.75), 18);
  EXPECT_EQ(info.PixFromBottom(2.5), 25);
  EXPECT_FLOAT_EQ(info.GetXPixPrmm(), 10);
}

TEST(HeaderFooterItem, Macros) {
  struct {
    const char* Text;
    bool Roman;
    const char* Want;
  } cases[] = {
      {"Page $pagenum$ of $PAGECOUNT$", false, "Page 3 of 7"},
      {"Page $PageNum$ of $PAGECOUNT$", true, "Page III of 7"},
      {"Costs $5 for $TITLE$", false, "Costs $5 for doc.c"},
      {"$$TITLE$", false, "$doc.c"},
      {"$UNKNOWN$ and 50$", false, "$UNKNOWN$ and 50$"},
      {"$DATE$|$TIME$|$DATETIME$|$TIMEDATE$", false, "D|T|D T|T D"},
      {"   ", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    THeaderFooterItem item;
    item.Text = c.Text;
    EXPECT_EQ(item.GetText(7, 3, c.Roman, "doc.c", "T", "D"), c.Want) << c.Text;
  }
}

TEST(HeaderFooter, TextFormRoundTripsAndToleratesMissingFields) {
  THeader h;
  TFont f;
  f.Name = "Mono/Sans\\";
  f.SetSize(12);
  f.Style = fsBold | fsItalic;
  f.Color = clNavy;
  h.Add("a/b\\c $TITLE$", &f, hfaCenter, 3);
  h.Add("second", nullptr, hfaRight, 1);
  THeader copy;
  copy.LoadFromString(h.AsString());
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.AsString(), h.AsString());
  EXPECT_EQ(copy.Get(0).Text, "a/b\\c $TITLE$");
  EXPECT_EQ(copy.Get(0).Font, f);
  EXPECT_EQ(copy.Get(0).Alignment, hfaCenter);
  EXPECT_EQ(copy.Get(0).LineNumber, 3);

  THeaderFooterItem item;
  item.LoadFromString("only text/1/x");
  EXPECT_EQ(item.Text, "only text");
  EXPECT_EQ(item.Font.Color, 0);
  EXPECT_EQ(item.LineNumber, 0);
  EXPECT_EQ(item.Alignment, hfaLeft);
}

class HeaderFooterJob : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "C", 1);
    tzset();
    P.SetPrinter(&Printer);
    SetTextArea(P, 12, 4);
    P.Clock = [] { return std::time_t(1700000000); };  // 2023-11-14 22:13:20 UTC
    P.Title = "doc.c";
    for (int i = 1; i <= 9; ++i) P.Lines().Add("line " + std::to_string(i));
    P.LinesChanged();
  }
  TQuillEditPrint P;
  RecordingPrinter Printer;
};

TEST_F(HeaderFooterJob, EveryPageHasItsHeaderAndFooter) {
  P.Header().Add("$TITLE$", nullptr, hfaLeft, 1);
  P.Header().Add("$DATE$ $TIME$", nullptr, hfaLeft, 3);
  P.Footer().Add("$PAGENUM$/$PAGECOUNT$", nullptr, hfaRight, 1);
  P.Print();
  const RecordingCanvas& c = Printer.Page;
  // Header: frame 2 x 20 + 2 x 5 pixels high ending at 5 mm; lines 1 and 3 are consecutive.
  // Footer: from 5 mm above the bottom, right-aligned 2 mm inside the text area (x 225).
  std::vector<std::string> want;
  for (int page = 1; page <= 3; ++page) {
    want.push_back("120,21 doc.c");
    want.push_back("120,41 11/14/23 22:13:20");
    want.push_back(Format("%d,2941 %d/3", 205 - 30, page));
  }
  EXPECT_EQ(c.Texts, want);
  EXPECT_EQ(c.Shapes[0], "line 100,50-225,50");
  EXPECT_EQ(c.Shapes[1], "line 100,2920-225,2920");
}

TEST_F(HeaderFooterJob, FramesAndEmptyHeader) {
  P.Footer().Add("x", nullptr, hfaCenter, 1);
  P.Footer().FrameTypes = ftBox | ftShaded | ftLine;
  P.Print();
  // No header items: no frame, no line. The footer's box and line.
  EXPECT_EQ(Printer.Page.Shapes,
            (std::vector<std::string>{"rect 100,2920-225,2950", "line 100,2920-225,2920",
                                      "rect 100,2920-225,2950", "line 100,2920-225,2920",
                                      "rect 100,2920-225,2950", "line 100,2920-225,2920"}));
  EXPECT_EQ(Printer.Page.Texts[0], "157,2941 x");
}

TEST_F(HeaderFooterJob, MirrorPositionSwapsOnEvenPages) {
  P.Header().Add("L", nullptr, hfaLeft, 1);
  P.Header().MirrorPosition = true;
  P.Header().RomanNumbers = true;
  P.Header().Add("$PAGENUM$", nullptr, hfaRight, 1);
  P.PrintRange(1, 2);
  EXPECT_EQ(Printer.Page.Texts,
            (std::vector<std::string>{"120,41 L", "195,41 I", "195,41 L", "120,41 II"}));
}

}  // namespace
}  // namespace ql::test
