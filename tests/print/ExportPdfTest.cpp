/** @file ExportPdfTest.cpp  quillet-export --format pdf: the same pages as the print engine,
 * and its options. */
#include <gtest/gtest.h>

#include "PdfPages.h"
#include "highlighters/QuillDefaultColors.h"
#include "highlighters/QuillHighlighterCpp.h"
#include "print/QuillEditPrintPdf.h"

namespace ql::test {
namespace {

class ExportPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 100-character string literal and 80 short functions give a line long enough to need
    // wrapping and more than one page.
    std::string text =
        "#include <stdio.h>\n\nstatic const char* kLong = \"" + std::string(100, 'a') + "\";\n";
    for (int i = 1; i <= 80; ++i)
      text += "int f" + std::to_string(i) + "(int x) { return x * " + std::to_string(i) + "; }\n";
    WriteAll(Source, text);
  }
  /// Runs the tool with Args on the source; its exit code.
  int Export(const std::string& Args, const std::string& Out) {
    // Paths are single-quoted for the shell, and stderr is discarded. The result is std::system's
    // status, nonzero when the tool fails.
    std::string cmd = std::string(QUILLET_EXPORT_EXE) + " --format pdf " + Args + " -o '" + Out +
                      "' '" + Source + "' 2>/dev/null";
    return std::system(cmd.c_str());
  }
  TempFolder Dir{"quillet-exportpdf"};
  std::string Source = Dir / "sample.c";
};

TEST_F(ExportPdf, SamePagesAsThePrintEngine) {
  ASSERT_EQ(Export("", Dir / "tool.pdf"), 0);
  TStringList lines;
  lines.SetText(ReadAll(Source));
  TQuillCppSyn cpp;
  QuillApplyDefaultColors(cpp);
  TQuillPdfOptions options;
  options.Title = "sample.c";
  // The engine gets the same highlighter, default colours and the file name as title, so its pages
  // should match the tool's line for line.
  int pages = QuillPrintToPdf(lines, &cpp, QuillDefaultPrintFont(), options, Dir / "engine.pdf");
  auto tool = PdfPageLines(Dir / "tool.pdf");
  EXPECT_EQ(static_cast<int>(tool.size()), pages);
  EXPECT_EQ(tool, PdfPageLines(Dir / "engine.pdf"));
  // Highlighting has to put blue on the first page. --no-colors must remove all of it while
  // leaving the text unchanged.
  EXPECT_GT(BluePixels(PdfFirstPage(Dir / "tool.pdf", 100)), 20);
  ASSERT_EQ(Export("--no-colors", Dir / "plain.pdf"), 0);
  EXPECT_EQ(BluePixels(PdfFirstPage(Dir / "plain.pdf", 100)), 0);
  EXPECT_EQ(PdfPageLines(Dir / "plain.pdf"), tool);
}

TEST_F(ExportPdf, LineNumbersNoWrapAndLetter) {
  ASSERT_EQ(Export("--line-numbers --no-wrap --page letter", Dir / "out.pdf"), 0);
  auto pages = PdfPageLines(Dir / "out.pdf");
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0][0], "1: #include <stdio.h>");
  // Unwrapped, the long line stops at the right margin and the next line follows.
  EXPECT_EQ(pages[0][1], "2:");
  EXPECT_EQ(pages[0][2].rfind("3: static const char* kLong = \"aaa", 0), 0u);
  EXPECT_EQ(pages[0][2].find('"', 32), std::string::npos);
  EXPECT_EQ(pages[0][3], "4: int f1(int x) { return x * 1; }");
  std::string info = Dir / "info.txt";
  // pdfinfo's report names the page size, which must be letter.
  ASSERT_EQ(std::system(("pdfinfo '" + Dir / "out.pdf" + "' > '" + info + "'").c_str()), 0);
  EXPECT_NE(ReadAll(info).find("(letter)"), std::string::npos);
}

TEST_F(ExportPdf, ErrorsExitNonZero) {
  EXPECT_NE(
      std::system(
          (std::string(QUILLET_EXPORT_EXE) + " --format pdf '" + Source + "' 2>/dev/null").c_str()),
      0);
  EXPECT_NE(Export("--page a5", Dir / "x.pdf"), 0);
  EXPECT_NE(Export("", Dir / "no/such/folder/x.pdf"), 0);
}

}  // namespace
}  // namespace ql::test
