/** @file PaginationTest.cpp  Pages and rows on a canvas with fixed metrics: page breaks, wrapped
 * lines across a break, line numbers, colours, the status events and abort. */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PrintFake.h"
#include "highlighters/QuillHighlighterCpp.h"

namespace ql::test {
namespace {

using PageLine = TQuillEditPrint::TPageLine;

/// A job on the recording printer with a text area of 12 cells by 4 rows at (100, 100).
class PrintJob : public ::testing::Test {
 protected:
  // Each test starts from a text area of four rows of twelve cells; tests that need a wider or
  // taller area call SetTextArea again before they set text.
  void SetUp() override {
    P.SetPrinter(&Printer);
    SetTextArea(P, 12, 4);
  }
  // The lines are replaced whole and LinesChanged follows. The tests call it after every other
  // change to the lines or to layout options too, such as TabWidth or LineNumbersInMargin.
  void SetText(const std::vector<std::string>& Lines) {
    P.Lines().Clear();
    for (const auto& l : Lines) P.Lines().Add(l);
    P.LinesChanged();
  }
  // Lays the pages out on the recording canvas and returns the page table. Each entry is the
  // source line and the wrapped row at which a page starts, both counted from 0.
  std::vector<PageLine> Layout() {
    P.UpdatePages(Canvas);
    return P.Pages();
  }
  // The canvas is cleared first so the grid holds only this page's pieces. Each piece reads "x,y
  // text".
  std::vector<std::string> PageGrid(int Number) {
    Canvas.Clear();
    P.PrintToCanvas(Canvas, Number);
    return Canvas.Grid();
  }
  TQuillEditPrint P;
  RecordingPrinter Printer;
  RecordingCanvas Canvas;
};

// Line numbers in the text count from 1, so index i holds "line i+1".
std::vector<std::string> Numbered(int Count) {
  std::vector<std::string> out;
  for (int i = 1; i <= Count; ++i) out.push_back("line " + std::to_string(i));
  return out;
}

TEST_F(PrintJob, PagesOfFourRows) {
  struct {
    int Lines;
    std::vector<PageLine> Pages;
  } cases[] = {
      {0, {{0, 0}}},
      {4, {{0, 0}}},
      {5, {{0, 0}, {4, 0}}},
      {9, {{0, 0}, {4, 0}, {8, 0}}},
  };
  for (const auto& c : cases) {
    SetText(Numbered(c.Lines));
    EXPECT_EQ(Layout(), c.Pages) << c.Lines << " lines";
    EXPECT_EQ(P.GetPageCount(), static_cast<int>(c.Pages.size()));
  }
  // With no line numbers, every cell of the area is available for text.
  EXPECT_EQ(P.WrapCols(), 12);
  EXPECT_EQ(PageGrid(3), std::vector<std::string>{"100,100 line 9"});
}

TEST_F(PrintJob, WrappedLineBreaksAcrossPages) {
  SetText({"a", "b", "c", "aaaa bbbb cccc dddd", "e"});
  EXPECT_EQ(Layout(), (std::vector<PageLine>{{0, 0}, {3, 1}}));
  EXPECT_EQ(PageGrid(1), (std::vector<std::string>{"100,100 a", "100,120 b", "100,140 c",
                                                   "100,160 aaaa bbbb "}));
  EXPECT_EQ(PageGrid(2), (std::vector<std::string>{"100,100 cccc dddd", "100,120 e"}));
}

// With no blank to break at, 30 characters are cut into rows of 12, 12 and 6. With Wrap off, only
// the first 12 are printed.
TEST_F(PrintJob, LongLineIsCutWhenItHasNoBreaks) {
  SetText({std::string(30, 'x')});
  EXPECT_EQ(Layout(), (std::vector<PageLine>{{0, 0}}));
  EXPECT_EQ(PageGrid(1), (std::vector<std::string>{"100,100 " + std::string(12, 'x'),
                                                   "100,120 " + std::string(12, 'x'),
                                                   "100,140 " + std::string(6, 'x')}));
  P.Wrap = false;
  EXPECT_EQ(PageGrid(1), std::vector<std::string>{"100,100 " + std::string(12, 'x')});
}

TEST_F(PrintJob, TextIsDrawnAsOnScreen) {
  SetTextArea(P, 40, 4);
  SetText({"a\t\xc3\xa9\xe4\xb8\x80\x80|"});
  // A tab to column 9, a two-byte character, a wide one in two cells, an invalid byte as its
  // Windows-1252 glyph.
  EXPECT_EQ(PageGrid(1),
            std::vector<std::string>{"100,100 a       \xc3\xa9\xe4\xb8\x80\xe2\x82\xac|"});
  // With tab width 4 the tab after "a" takes three blanks instead of seven. LinesChanged makes the
  // job take up the new width.
  P.TabWidth = 4;
  P.LinesChanged();
  EXPECT_EQ(PageGrid(1), std::vector<std::string>{"100,100 a   \xc3\xa9\xe4\xb8\x80\xe2\x82\xac|"});
}

// A document prints without an editor; a caret model over it prints only its selection.
TEST_F(PrintJob, PrintsADocumentAndTheSelectionOfItsCaretModel) {
  // Five CRLF lines give two pages, with page 2 starting at index 4.
  TQuillEditDocument doc;
  doc.Lines().SetText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
  P.SetDocument(&doc);
  EXPECT_EQ(Layout(), (std::vector<PageLine>{{0, 0}, {4, 0}}));
  EXPECT_EQ(PageGrid(2), std::vector<std::string>{"100,100 five"});
  // The page shows the edited line, so the document's text is read at print time rather than
  // copied when it is set.
  doc.Lines().Put(4, "5");
  P.LinesChanged();
  EXPECT_EQ(PageGrid(2), std::vector<std::string>{"100,100 5"}) << "read when printed";
  const TQuillEditorOptions options = QUILLEDIT_DEFAULT_OPTIONS;
  const int maxLeftChar = 1024;
  TQuillEditCaretModel model(doc, options, maxLeftChar);
  // Judging by the output, points are {character, line} from 1, and the end is excluded. The
  // selection runs from the second character of "two" to before the third of "three", which prints
  // "wo" and "th". Column mode takes characters 2 up to 3 of each line, giving "w" and "h".
  model.SetCaretAndSelection({3, 3}, {2, 2}, {3, 3});
  P.SetDocument(&doc, &model);
  EXPECT_EQ(PageGrid(1), (std::vector<std::string>{"100,100 wo", "100,120 th"}));
  model.SetSelectionMode(smColumn);
  P.SetDocument(&doc, &model);
  EXPECT_EQ(PageGrid(1), (std::vector<std::string>{"100,100 w", "100,120 h"}));
  model.SetSelectionMode(smLine);
  P.SetDocument(&doc, &model);
  EXPECT_EQ(PageGrid(1), (std::vector<std::string>{"100,100 two", "100,120 three"}));
  // An empty selection prints no rows at all, not even a blank page's text.
  model.SetCaretAndSelection({1, 1}, {1, 1}, {1, 1});
  P.SetDocument(&doc, &model);
  EXPECT_EQ(PageGrid(1), std::vector<std::string>{}) << "nothing selected, nothing printed";
  // Without a document, the job prints its own lines again.
  P.SetDocument(nullptr);
  SetText({"own"});
  EXPECT_EQ(PageGrid(1), std::vector<std::string>{"100,100 own"});
}

TEST_F(PrintJob, LineNumbersWithOffset) {
  SetText({"one", "aaaa bbbb cccc", "three"});
  P.LineNumbers = true;
  P.LineOffset = 99;
  // Numbers up to 102 and ": " take five cells left of the text.
  EXPECT_EQ(PageGrid(1), (std::vector<std::string>{"100,100 100: ", "150,100 one",
                                                   "100,120 101: ", "150,120 aaaa ",
                                                   "150,140 bbbb ", "150,160 cccc"}));
  EXPECT_EQ(P.WrapCols(), 7);
  // In the margin, the numbers move 50 pixels left of the text area and the text gets all 12 cells
  // back.
  P.LineNumbersInMargin = true;
  P.LinesChanged();
  EXPECT_EQ(PageGrid(1)[0], "50,100 100: ");
  EXPECT_EQ(P.WrapCols(), 12);
}

/// The rows of a page as text by y, each row's pieces put together in x order; fails when a
/// piece lies outside the text area or overlaps another.
std::map<int, std::string> Rows(const RecordingDrawer& D, int Left, int Cols) {
  // Pieces are grouped by y and then ordered by x. Each piece must start where the previous one
  // ended, measuring width as UTF-16 units times kCell.
  std::map<int, std::map<int, std::string>> pieces;
  for (const auto& c : D.Calls) pieces[c.Y][c.X] = c.Text;
  std::map<int, std::string> rows;
  for (const auto& [y, byX] : pieces) {
    int x = Left;
    for (const auto& [px, text] : byX) {
      int cells = static_cast<int>(QString::fromStdString(text).size());
      EXPECT_EQ(px, x) << "gap or overlap at y " << y;
      x = px + cells * kCell;
      EXPECT_LE(x, Left + Cols * kCell) << "beyond the right margin at y " << y;
      rows[y] += text;
    }
  }
  return rows;
}

// Forty rows let all three lines fit on page 1. Since wrapped rows keep their blanks, joining the
// rows in order gives back the source lines exactly.
TEST_F(PrintJob, HighlightedTokensSplitAtRowsInsideTheTextArea) {
  TQuillCppSyn cpp;
  cpp.KeyAttri->SetForeground(clBlue);
  P.SetHighlighter(&cpp);
  P.Colors = true;
  SetTextArea(P, 12, 40);
  SetText({"int main(int argc, char** argv) { return argc; }",
           "/* a comment that runs on */ x = 1;", "\"a string literal, long\";"});
  Layout();
  Canvas.Clear();
  P.PrintToCanvas(Canvas, 1);
  std::string all;
  for (const auto& [y, text] : Rows(Canvas.Drawer, 100, 12)) all += text;
  EXPECT_EQ(all, P.Lines().Get(0) + P.Lines().Get(1) + P.Lines().Get(2));
  const auto& first = Canvas.Drawer.Calls.front();
  EXPECT_EQ(first.Text, "int");
  EXPECT_EQ(first.FG, clBlue);
  EXPECT_EQ(first.Style, fsBold);

  // Without colours keywords keep their style and take the font's colour.
  P.Colors = false;
  Canvas.Clear();
  P.PrintToCanvas(Canvas, 1);
  for (const auto& c : Canvas.Drawer.Calls) EXPECT_EQ(c.FG, P.Font().Color) << c.Text;
  EXPECT_EQ(Canvas.Drawer.Calls.front().Style, fsBold);
}

TEST_F(PrintJob, StatusEventsPageRangeAndLines) {
  SetText(Numbered(9));
  std::vector<std::string> events;
  P.OnPrintStatus = [&](TObject*, TQuillPrintStatus S, int Page, bool&) {
    events.push_back(Format("status %d page %d", int(S), Page));
  };
  P.OnPrintLine = [&](TObject*, int Line, int Page) {
    events.push_back(Format("line %d page %d", Line, Page));
  };
  P.PrintRange(2, 3);
  EXPECT_EQ(Printer.Pages, 2);
  EXPECT_TRUE(Printer.Ended);
  EXPECT_EQ(events,
            (std::vector<std::string>{"status 0 page 2", "status 1 page 2", "line 5 page 2",
                                      "line 6 page 2", "line 7 page 2", "line 8 page 2",
                                      "status 1 page 3", "line 9 page 3", "status 2 page 3"}));
}

TEST_F(PrintJob, AbortFromTheStatusEventStopsThePrinter) {
  SetText(Numbered(9));
  std::vector<int> printed;
  P.OnPrintStatus = [&](TObject*, TQuillPrintStatus S, int Page, bool& Abort) {
    Abort = S == psNewPage && Page == 2;
  };
  P.OnPrintLine = [&](TObject*, int Line, int) { printed.push_back(Line); };
  P.Print();
  EXPECT_TRUE(Printer.Aborted());
  EXPECT_EQ(printed, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(Printer.Printing());
}

TEST_F(PrintJob, AnErrorHalfwayAbortsTheJobAndTheNextJobPrintsWhole) {
  SetText(Numbered(9));
  int lines = 0;
  P.OnPrintLine = [&](TObject*, int Line, int) {
    ++lines;
    if (Line == 5) throw Exception("out of paper");
  };
  EXPECT_THROW(P.Print(), Exception);
  EXPECT_TRUE(Printer.Aborted());
  EXPECT_FALSE(Printer.Printing());
  P.OnPrintLine = [&](TObject*, int, int) { ++lines; };
  lines = 0;
  P.Print();
  EXPECT_TRUE(Printer.Ended);
  EXPECT_EQ(lines, 9);
}

// With tab width 4, "a" plus a tab becomes "a" and three blanks, and a leading tab becomes four
// blanks.
TEST_F(PrintJob, SetLinesExpandsTabs) {
  TStringList src{"a\tb", "\tc"};
  P.TabWidth = 4;
  P.SetLines(src);
  EXPECT_EQ(P.Lines().Get(0), "a   b");
  EXPECT_EQ(P.Lines().Get(1), "    c");
}

}  // namespace
}  // namespace ql::test
