/** @file QuillEditPrint.cpp  The print job: layout in rows and pages, and drawing a page. */
#include "QuillEditPrint.h"

#include <algorithm>
#include <climits>

#include "editor/QuillDisplayLine.h"
#include "editor/QuillEditMiscProcs.h"
#include "platform/base/Guards.h"
#include "platform/qt/Printers.h"

namespace ql {

/// One source line being drawn: its characters, its rows, the rows of it on this page and
/// the characters waiting to be drawn in one look.
struct TQuillEditPrint::TRun {
  // The line is rebuilt for each source line by WriteLine. Run is shared across the lines of one
  // page.
  TQuillDisplayLine DL;
  // A line wrapped after 80 and 160 characters of 200 gives Bounds {0, 80, 160, 200}. Row r spans
  // Bounds[r] up to Bounds[r+1].
  std::vector<int> Bounds;  ///< first character of each row, then the end of the line
  // The rows printed on this page form a half-open range, RowFrom up to RowTo.
  int RowFrom = 0, RowTo = 0;
  int Top = 0;  ///< y of row RowFrom
  // From and To are the character range waiting to be drawn in FG, BG and Style. From >= To means
  // nothing is pending.
  int From = 0, To = 0;
  TColor FG = clBlack, BG = clWhite;
  TFontStyles Style = 0;
};

TQuillEditPrint::TQuillEditPrint() {
  FFont.Name = "Courier New";
  FFont.Color = clBlack;
  FFont.SetSize(10);
}

TQuillEditPrint::~TQuillEditPrint() = default;

// The copy has its tabs already converted, and the document is dropped. Layout and ranges must be
// redone.
void TQuillEditPrint::SetLines(const TStrings& Value) {
  FDocument = nullptr;
  TConvertTabsProc convert = GetBestConvertTabsProc(TabWidth);
  FLines.BeginUpdate();
  FLines.Clear();
  for (int i = 0; i < Value.Count(); ++i) FLines.Add(convert(Value.Get(i), TabWidth));
  FLines.EndUpdate();
  LinesChanged();
}

// Without a Selection, lines are read live from Doc. With one, they are copied, and FLines stays
// empty when nothing is selected.
void TQuillEditPrint::SetDocument(const TQuillEditDocument* Doc,
                                  const TQuillEditCaretModel* Selection) {
  FDocument = Doc;
  if (Doc && Selection) {
    // Only the selected text: a copy, as small as the selection.
    FDocument = nullptr;
    FLines.BeginUpdate();
    FLines.Clear();
    std::vector<std::string> lines = SplitLines(Selection->SelText(false));
    // A selection that ends with a line break prints no empty line after it.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    if (Selection->SelAvail())
      for (const std::string& line : lines) FLines.Add(line);
    FLines.EndUpdate();
  }
  LinesChanged();
}

int TQuillEditPrint::LineCount() const {
  return FDocument ? FDocument->Lines().Count() : FLines.Count();
}

std::string TQuillEditPrint::LineText(int Index) const {
  return FDocument ? FDocument->Lines().Get(Index) : FLines.Get(Index);
}

void TQuillEditPrint::LinesChanged() {
  // Forgetting the canvas makes the next PrintToCanvas lay the pages out again.
  FRangesValid = FPagesValid = false;
  FCanvas = nullptr;
}

void TQuillEditPrint::SetFont(const TFont& Value) {
  FFont = Value;
  // Only the layout depends on the font. The highlighter ranges stay valid.
  FPagesValid = false;
  FCanvas = nullptr;
}

void TQuillEditPrint::SetHighlighter(TQuillCustomHighlighter* Value) {
  FHighlighter = Value;
  LinesChanged();
}

void TQuillEditPrint::SetPrinter(TPrinter* Value) {
  FPrinter = Value;
  FPagesValid = false;
  FCanvas = nullptr;
}

// When no printer was set, the program's global printer is used.
TPrinter& TQuillEditPrint::PrinterObject() { return FPrinter ? *FPrinter : Printer(); }

// ---- Layout --------------------------------------------------------------------------------

void TQuillEditPrint::UpdatePages(TPrintCanvas& Canvas) {
  // FCanvas must be set first, because InitPrint takes the font metrics from it.
  FCanvas = &Canvas;
  FPrinterInfo.SetPrinter(&PrinterObject());
  FPrinterInfo.UpdatePrinter();
  InitPrint();
  FPagesValid = true;
}

// The canvas is local to this call, so the canvas and drawer pointers are cleared before
// returning. A layout that throws reports 0 pages.
int TQuillEditPrint::GetPageCount() {
  if (FPagesValid) return static_cast<int>(FPages.size());
  try {
    TMeasureCanvas canvas;
    UpdatePages(canvas);
  } catch (const std::exception&) {
    FPagesValid = false;
  }
  FCanvas = nullptr;
  FDrawer = nullptr;
  return FPagesValid ? static_cast<int>(FPages.size()) : 0;
}

// The order is fixed. Metrics come first, then margins and the column limit, then the pages. The
// header and footer come last because they need the page count.
void TQuillEditPrint::InitPrint() {
  FDefaultColor = FFont.Color;
  // The fonts keep their point size at the printer's resolution.
  int dpi = FPrinterInfo.GetYPixPrInch();
  FHeader.SetPixPrInch(dpi);
  FFooter.SetPixPrInch(dpi);
  int points = FFont.Size();
  // The point size is read before PixelsPerInch changes and set again afterwards, so the pixel
  // size is derived for the printer's dpi.
  FFont.PixelsPerInch = dpi;
  FFont.SetSize(points);
  FCanvas->Font = FFont;
  FDrawer = &FCanvas->TextDrawer(FFont);
  FCharWidth = std::max(1, FDrawer->GetCharWidth());
  FLineHeight = std::max(1, FDrawer->GetCharHeight());
  FAscent = FDrawer->GetAscent();
  // Mirrored margins may give even pages another width: rows must fit both.
  InitPage(2);
  int width = FMargins.PixRight - FMargins.PixLeft;
  InitPage(1);
  width = std::min(width, FMargins.PixRight - FMargins.PixLeft);
  // The most cells narrower than the text area.
  FMaxCol = std::max(1, (width + FCharWidth - 1) / FCharWidth - 1);
  CalcPages();
  std::time_t now = Clock ? Clock() : std::time(nullptr);
  int pages = static_cast<int>(FPages.size());
  FHeader.InitPrint(*FCanvas, pages, Title, &FMargins, now);
  FFooter.InitPrint(*FCanvas, pages, Title, &FMargins, now);
  // Highlighting is decided once per layout.
  FHighlighting = Highlight && FHighlighter && LineCount() > 0;
}

int TQuillEditPrint::NumberColumnWidth() const {
  if (!LineNumbers || LineNumbersInMargin) return 0;
  // The number is followed by ": ", hence 2 extra cells. With 250 lines and LineOffset 0, "250"
  // needs 3 + 2 = 5 cells.
  return static_cast<int>(std::to_string(LineCount() + LineOffset).size() + 2) * FCharWidth;
}

void TQuillEditPrint::InitPage(int PageNumber) {
  FMargins.InitPage(PageNumber, FPrinterInfo, NumberColumnWidth());
}

// FRanges[i] is the highlighter's state at the start of line i. It is obtained by scanning line
// i-1 to its end. It is kept until LinesChanged or SetHighlighter runs.
void TQuillEditPrint::InitRanges() {
  if (FRangesValid || !FHighlighter || LineCount() == 0) return;
  FRanges.assign(static_cast<size_t>(LineCount()), 0);
  FHighlighter->ResetRange();
  FRanges[0] = FHighlighter->GetRange();
  for (int i = 1; i < LineCount(); ++i) {
    std::string text = LineText(i - 1);
    FHighlighter->SetLine(text, i - 1);
    FHighlighter->NextToEol();
    FRanges[static_cast<size_t>(i)] = FHighlighter->GetRange();
  }
  FRangesValid = true;
}

// When wrapped, Bounds holds 0, each break from WrapRows, and then the line's end. When unwrapped,
// there is one row, and the characters past the column limit are left out.
void TQuillEditPrint::RowBounds(const TQuillDisplayLine& DL, std::vector<int>& Bounds) const {
  Bounds.assign(1, 0);
  int count = static_cast<int>(DL.Chars.size());
  if (Wrap) {
    for (TWrapPos b : WrapRows(DL, FMaxCol)) Bounds.push_back(b.Index);
    Bounds.push_back(count);
    return;
  }
  // Unwrapped, a line shows what fits in the text area.
  int fit = 0;
  while (fit < count && DL.ColEnd(static_cast<size_t>(fit)) - 1 <= FMaxCol) ++fit;
  Bounds.push_back(fit);
}

// The result must match the row count RowBounds gives. CalcPages counts with it, and PrintPage
// prints by it.
int TQuillEditPrint::RowCount(int Line) {
  if (!Wrap) return 1;
  std::string text = LineText(Line);
  // Without tabs a line takes no more cells than it has bytes.
  if (static_cast<int>(text.size()) <= FMaxCol && text.find('\t') == std::string::npos) return 1;
  TQuillDisplayLine dl;
  dl.Build(text, TabWidth);
  return static_cast<int>(WrapRows(dl, FMaxCol).size()) + 1;
}

// FPages[p] is the line and row that begin page p + 1, and page 1 always begins at {0, 0}. A row
// that would cross PixBottom starts a new page. A row on an empty page stays where it is, even if
// it is too tall, so a page is never left empty.
void TQuillEditPrint::CalcPages() {
  InitRanges();
  FPages.assign(1, TPageLine{});
  int y = FMargins.PixTop;
  for (int i = 0; i < LineCount(); ++i) {
    int rows = RowCount(i);
    for (int r = 0; r < rows; ++r) {
      if (y + FLineHeight > FMargins.PixBottom && y > FMargins.PixTop) {
        FPages.push_back({i, r});
        y = FMargins.PixTop;
      }
      y += FLineHeight;
    }
  }
}

// ---- Printing ------------------------------------------------------------------------------

void TQuillEditPrint::Print() { PrintRange(1, -1); }

// Pages are numbered from 1. A negative EndPage, or one past the end, means the last page.
void TQuillEditPrint::PrintRange(int StartPage, int EndPage) {
  TPrinter& printer = PrinterObject();
  FAbort = false;
  printer.Title = DocTitle.empty() ? Title : DocTitle;
  printer.BeginDoc();
  FPrinting = true;
  // This runs on every exit, including by exception, so a later PrintToCanvas does not reuse the
  // printer's canvas.
  TScopeExit endPrinting([this] {
    FPrinting = false;
    FCanvas = nullptr;
    FDrawer = nullptr;
  });
  {
    // A job that fails halfway is thrown away, not sent to the printer in part.
    TScopeFail abortOnError([&printer] {
      if (printer.Printing()) printer.Abort();
    });
    // OnPrintStatus can cancel the job before any layout is done.
    PrintStatus(psBegin, StartPage, FAbort);
    if (!FAbort) {
      UpdatePages(printer.Canvas());
      int count = static_cast<int>(FPages.size());
      if (EndPage < 0 || EndPage > count) EndPage = count;
      for (int page = std::max(StartPage, 1); page <= EndPage && !FAbort; ++page) {
        PrintPage(page);
        // NewPage runs only between pages, never after the last.
        if (page < EndPage && !FAbort) printer.NewPage();
      }
    }
    PrintStatus(psEnd, EndPage, FAbort);
  }
  // EndDoc runs only while the printer still reports a job in progress.
  if (printer.Printing()) printer.EndDoc();
}

// Draws one page, for example for a preview. FPrinting is false, so a cancel from OnPrintStatus
// does not abort the printer.
void TQuillEditPrint::PrintToCanvas(TPrintCanvas& Canvas, int PageNumber) {
  FAbort = false;
  FPrinting = false;
  // The layout is redone only for another canvas, or after a change has invalidated it.
  if (FCanvas != &Canvas || !FPagesValid) UpdatePages(Canvas);
  PrintPage(PageNumber);
}

void TQuillEditPrint::PrintStatus(TQuillPrintStatus Status, int PageNumber, bool& Abort) {
  Abort = false;
  if (OnPrintStatus) OnPrintStatus(this, Status, PageNumber, Abort);
  if (Abort && FPrinting) PrinterObject().Abort();
}

void TQuillEditPrint::PrintLine(int LineNumber, int PageNumber) {
  if (OnPrintLine) OnPrintLine(this, LineNumber, PageNumber);
}

// The steps are: fill the text area, draw the header, then the rows of the page, then the footer.
// A page number outside the layout gets only the header and the footer.
void TQuillEditPrint::PrintPage(int PageNumber) {
  PrintStatus(psNewPage, PageNumber, FAbort);
  if (FAbort) return;
  InitPage(PageNumber);
  FCanvas->BrushColor = Color;
  FCanvas->FillRect({FMargins.PixLeft, FMargins.PixTop, FMargins.PixRight, FMargins.PixBottom});
  FHeader.Print(*FCanvas, PageNumber + PageOffset);
  int count = static_cast<int>(FPages.size());
  if (PageNumber >= 1 && PageNumber <= count && LineCount() > 0) {
    TPageLine first = FPages[static_cast<size_t>(PageNumber - 1)];
    TPageLine next =
        PageNumber < count ? FPages[static_cast<size_t>(PageNumber)] : TPageLine{LineCount(), 0};
    FYPos = FMargins.PixTop;
    TRun run;
    for (int line = first.Line; line < next.Line || (line == next.Line && next.Row > 0); ++line)
      WriteLine(line, line == first.Line ? first.Row : 0, line == next.Line ? next.Row : INT_MAX,
                PageNumber, run);
  }
  FFooter.Print(*FCanvas, PageNumber + PageOffset);
}

void TQuillEditPrint::WriteLine(int Line, int RowFrom, int RowTo, int PageNumber, TRun& Run) {
  std::string text = LineText(Line);
  Run.DL.Build(text, TabWidth);
  RowBounds(Run.DL, Run.Bounds);
  int rows = static_cast<int>(Run.Bounds.size()) - 1;
  Run.RowFrom = RowFrom;
  // RowTo is clamped, so INT_MAX means up to the line's last row.
  Run.RowTo = std::min(RowTo, rows);
  Run.Top = FYPos;
  Run.From = Run.To = 0;
  // A line continued from the previous page gets no number.
  if (LineNumbers && RowFrom == 0) WriteLineNumber(Line + 1 + LineOffset);
  if (FHighlighting)
    WriteTokens(Line, text, Run);
  else
    DrawChars(Run, 0, static_cast<int>(Run.DL.Chars.size()), FDefaultColor, Color, FFont.Style);
  // The pending characters are drawn before FYPos moves on, because FlushRun places rows from
  // Run.Top.
  FlushRun(Run);
  FYPos += (Run.RowTo - Run.RowFrom) * FLineHeight;
  // This fires only when the line's last row is printed, so a line split across pages is reported
  // once, on the page where it ends.
  if (Run.RowTo == rows) PrintLine(Line + 1, PageNumber);
}

void TQuillEditPrint::WriteLineNumber(int Number) {
  std::string text = std::to_string(Number) + ": ";
  std::u32string chars(text.begin(), text.end());
  std::vector<uint8_t> cells(chars.size(), 1);
  int n = static_cast<int>(chars.size());
  // The number is right-aligned against PixLeft, and each character takes one cell. 42 gives "42:
  // ", which starts 4 cells to the left of PixLeft.
  int x = FMargins.PixLeft - n * FCharWidth;
  FDrawer->SetStyle(0);
  FDrawer->SetForeColor(clBlack);
  FDrawer->ExtTextOut(x, FYPos, false, false, {x, FYPos, FMargins.PixLeft, FYPos + FLineHeight},
                      chars.data(), cells.data(), n);
}

void TQuillEditPrint::WriteTokens(int Line, const std::string& Text, TRun& Run) {
  // Token positions are in bytes. ByteChar turns them into character indices and is read at
  // lineEnd too, so it has an entry one past the last byte.
  const std::vector<int>& byteChar = Run.DL.ByteChar;
  int lineEnd = static_cast<int>(Text.size());
  int drawnTo = 0;
  FHighlighter->SetRange(FRanges[static_cast<size_t>(Line)]);
  FHighlighter->SetLine(Text, Line);
  for (; !FHighlighter->GetEol(); FHighlighter->Next()) {
    int pos = std::min(FHighlighter->GetTokenPos(), lineEnd);
    int end = std::min(pos + static_cast<int>(FHighlighter->GetTokenView().size()), lineEnd);
    TQuillHighlighterAttributes* attr = FHighlighter->GetTokenAttribute();
    TColor fg = FDefaultColor, bg = Color;
    // Colours are taken from the attribute only when Colors is set. The style is taken from it
    // regardless.
    if (attr && Colors) {
      if (attr->Foreground() != clNone) fg = attr->Foreground();
      if (attr->Background() != clNone) bg = attr->Background();
    }
    DrawChars(Run, byteChar[static_cast<size_t>(pos)], byteChar[static_cast<size_t>(end)], fg, bg,
              attr ? attr->Style() : FFont.Style);
    drawnTo = end;
  }
  // The highlighter stops at a NUL byte; what follows prints in the text's own look.
  if (drawnTo < lineEnd)
    DrawChars(Run, byteChar[static_cast<size_t>(drawnTo)], byteChar[static_cast<size_t>(lineEnd)],
              FDefaultColor, Color, FFont.Style);
}

void TQuillEditPrint::DrawChars(TRun& Run, int From, int To, TColor FG, TColor BG,
                                TFontStyles Style) {
  if (From >= To) return;
  // A range that continues the pending one in the same look extends it. For example, characters 0
  // to 4 and 4 to 9 in black are drawn in one call.
  if (Run.From < Run.To && Run.To == From && Run.FG == FG && Run.BG == BG && Run.Style == Style) {
    Run.To = To;
    return;
  }
  FlushRun(Run);
  Run.From = From, Run.To = To, Run.FG = FG, Run.BG = BG, Run.Style = Style;
}

// The pending range is drawn row by row, clipped to each row's bounds. x is measured from the
// row's first column, so every wrapped row starts at PixLeft.
void TQuillEditPrint::FlushRun(TRun& Run) {
  if (Run.From >= Run.To) return;
  const TQuillDisplayLine& dl = Run.DL;
  FDrawer->SetStyle(Run.Style);
  FDrawer->SetForeColor(Run.FG);
  FDrawer->SetBackColor(Run.BG);
  for (int r = Run.RowFrom; r < Run.RowTo; ++r) {
    int rowStart = Run.Bounds[static_cast<size_t>(r)];
    int a = std::max(Run.From, rowStart),
        b = std::min(Run.To, Run.Bounds[static_cast<size_t>(r) + 1]);
    if (a >= b) continue;
    size_t ia = static_cast<size_t>(a);
    int x = FMargins.PixLeft +
            (dl.CharCol[ia] - dl.CharCol[static_cast<size_t>(rowStart)]) * FCharWidth;
    int y = Run.Top + (r - Run.RowFrom) * FLineHeight;
    // The width runs to the end column of the row's last drawn character, so a wide character or a
    // tab counts in full.
    int w = (dl.ColEnd(static_cast<size_t>(b - 1)) - dl.CharCol[ia]) * FCharWidth;
    // The text area is already filled with Color.
    FDrawer->ExtTextOut(x, y, Run.BG != Color, false, {x, y, x + w, y + FLineHeight},
                        dl.Chars.data() + a, dl.Cells.data() + a, b - a);
  }
  Run.From = Run.To = 0;
}

}  // namespace ql
