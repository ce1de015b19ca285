/** @file PdfTest.cpp  A C file printed to PDF, read back with poppler: text, page breaks,
 * header and footer, and the keyword colour only with colours on. */
#include <gtest/gtest.h>

#include "PdfPages.h"
#include "highlighters/QuillHighlighterCpp.h"
#include "platform/qt/Printers.h"
#include "print/QuillEditPrint.h"

namespace ql::test {
namespace {

/// About 150 lines of C; line 3 is wider than an A4 page.
std::vector<std::string> CSource() {
  // Four opening lines plus 36 functions of four lines each make 148 lines. Index 2 holds the long
  // string.
  std::vector<std::string> out = {
      "#include <stdio.h>", "",
      "static const char* kLong = \"" + std::string(60, 'a') + ", " + std::string(60, 'b') + "\";",
      ""};
  for (int i = 1; i <= 36; ++i) {
    out.push_back("/* function number " + std::to_string(i) + " */");
    out.push_back("int f" + std::to_string(i) + "(int x) {");
    out.push_back("  return x * " + std::to_string(i) + ";");
    out.push_back("}");
  }
  return out;
}

class PdfPrint : public ::testing::Test {
 protected:
  // The printer writes an A4 PDF with no margins of its own. The keyword colour is set to blue so
  // it can be counted in pixels. Every page gets the title as its header and "Page k of n" as its
  // footer.
  void SetUp() override {
    Printer.SetOutputFileName(Pdf);
    Printer.SetPaperSize(TPaperSize::A4);
    Printer.SetNoMargins();
    Cpp.KeyAttri->SetForeground(clBlue);
    P.SetPrinter(&Printer);
    P.SetHighlighter(&Cpp);
    P.Title = "sample.c";
    P.Header().Add("$TITLE$", nullptr, hfaLeft, 1);
    P.Footer().Add("Page $PAGENUM$ of $PAGECOUNT$", nullptr, hfaRight, 1);
    for (const auto& l : CSource()) P.Lines().Add(l);
    P.LinesChanged();
  }
  TempFolder Dir{"quillet-pdf"};
  std::string Pdf = Dir / "out.pdf";
  TPrinter Printer;
  TQuillCppSyn Cpp;
  TQuillEditPrint P;
};

// For each page, the expected lines are the header, the page's source lines with blank lines
// dropped (as pdftotext output is squeezed), and the footer. Each page must start at row 0 so it
// can be built from whole source lines.
TEST_F(PdfPrint, TextPagesHeaderAndFooter) {
  P.Colors = true;
  int count = P.GetPageCount();
  ASSERT_GE(count, 2);
  P.Print();
  auto pages = PdfPageLines(Pdf);
  ASSERT_EQ(static_cast<int>(pages.size()), count);
  const auto& table = P.Pages();
  std::vector<std::string> source = CSource();
  for (int k = 0; k < count; ++k) {
    std::vector<std::string> want{"sample.c"};
    int end =
        k + 1 < count ? table[static_cast<size_t>(k) + 1].Line : static_cast<int>(source.size());
    ASSERT_EQ(table[static_cast<size_t>(k)].Row, 0);
    for (int i = table[static_cast<size_t>(k)].Line; i < end; ++i) {
      if (i == 2) {
        // The long line wraps after the blank before its string and after its comma.
        want.push_back("static const char* kLong =");
        want.push_back("\"" + std::string(60, 'a') + ",");
        want.push_back(std::string(60, 'b') + "\";");
      } else if (!Squeeze(source[static_cast<size_t>(i)]).empty()) {
        want.push_back(Squeeze(source[static_cast<size_t>(i)]));
      }
    }
    want.push_back("Page " + std::to_string(k + 1) + " of " + std::to_string(count));
    EXPECT_EQ(pages[static_cast<size_t>(k)], want) << "page " << k + 1;
  }
}

// Both jobs write to the same file. The second count of zero comes from a fresh file, which the
// non-empty text confirms.
TEST_F(PdfPrint, KeywordColourOnlyWithColours) {
  P.Colors = true;
  P.Print();
  EXPECT_GT(BluePixels(PdfFirstPage(Pdf, 100)), 20);
  P.Colors = false;
  P.Print();
  EXPECT_EQ(BluePixels(PdfFirstPage(Pdf, 100)), 0);
  EXPECT_FALSE(PdfPageLines(Pdf).empty());
}

// Aborting on page 2 leaves no PDF behind.
TEST_F(PdfPrint, AbortedJobLeavesNoFile) {
  P.OnPrintStatus = [](TObject*, TQuillPrintStatus S, int Page, bool& Abort) {
    Abort = S == psNewPage && Page == 2;
  };
  P.Print();
  EXPECT_TRUE(Printer.Aborted());
  EXPECT_FALSE(std::filesystem::exists(Pdf));
}

}  // namespace
}  // namespace ql::test
