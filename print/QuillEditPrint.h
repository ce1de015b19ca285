/** @file QuillEditPrint.h  The print job: lines measured on the printer's grid, long lines
 * broken into rows, rows divided into pages, and each page drawn with line numbers, header,
 * footer and highlighted tokens, on a printer or on any print canvas (a preview).
 *
 * The job depends on the lines and a highlighter only. Text is drawn as the editor shows it,
 * through the text drawer: UTF-8 characters on a grid of equal cells, wide ones in two, tabs
 * expanded at TabWidth, invalid bytes as their Windows-1252 glyphs.
 *
 * Pages are counted in rows: a page may break between the rows of one wrapped line, and every
 * row lies between the top and the bottom margin.
 */
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuillEditPrintHeaderFooter.h"
#include "QuillEditPrintMargins.h"
#include "QuillEditPrinterInfo.h"
#include "editor/QuillEditCaretModel.h"
#include "highlighters/QuillEditHighlighter.h"
#include "platform/base/Classes.h"
#include "platform/qt/Canvas.h"

namespace ql {

class TPrintCanvas;
class TPrinter;
class TheTextDrawer;
struct TQuillDisplayLine;

using TPrintLineEvent = TEvent<TObject*, int, int>;
using TPrintStatusEvent = TEvent<TObject*, TQuillPrintStatus, int, bool&>;

class TQuillEditPrint : public TObject {
 public:
  TQuillEditPrint();
  ~TQuillEditPrint() override;
  TQuillEditPrint(const TQuillEditPrint&) = delete;
  TQuillEditPrint& operator=(const TQuillEditPrint&) = delete;

  THeader& Header() { return FHeader; }
  TFooter& Footer() { return FFooter; }
  TQuillEditPrintMargins& Margins() { return FMargins; }

  /// The job's own text to print (unless a document is set). Filling it directly keeps tabs;
  /// call LinesChanged afterwards.
  TStringList& Lines() { return FLines; }
  /// Replaces the lines with a copy of Value whose tabs are expanded for TabWidth; the job
  /// prints its own lines again.
  void SetLines(const TStrings& Value);
  /// Prints the lines of Doc, read when the pages are laid out and drawn, tabs and all (call
  /// LinesChanged after Doc changes); with Selection only the text selected in it (nothing
  /// when nothing is), copied into the job's own lines. None: the job's own lines again.
  void SetDocument(const TQuillEditDocument* Doc, const TQuillEditCaretModel* Selection = nullptr);
  /// Forgets what was measured from the lines.
  void LinesChanged();
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value);
  TQuillCustomHighlighter* Highlighter() const { return FHighlighter; }
  /// Not owned.
  void SetHighlighter(TQuillCustomHighlighter* Value);
  /// The printer to print on and whose page is laid out; none: the program's printer.
  void SetPrinter(TPrinter* Value);
  TPrinter& PrinterObject();

  std::string Title;     ///< the job's name when DocTitle is empty, and the title macro
  std::string DocTitle;  ///< the job's name
  bool Wrap = true;
  bool Highlight = true;
  bool Colors = false;
  bool LineNumbers = false;
  bool LineNumbersInMargin = false;
  int LineOffset = 0;  ///< added to every printed line number
  int PageOffset = 0;  ///< added to the page number of header and footer
  int TabWidth = 8;
  TColor Color = clWhite;  ///< the text area, and token backgrounds without a colour
  /// The clock of the date and time macros.
  std::function<std::time_t()> Clock = [] { return std::time(nullptr); };

  TPrintLineEvent OnPrintLine;      ///< after a source line's last row is printed
  TPrintStatusEvent OnPrintStatus;  ///< progress; setting Abort ends a running job

  /// All pages on the printer.
  void Print();
  /// Pages StartPage..EndPage (1-based, inclusive) on the printer; EndPage < 0: the last.
  void PrintRange(int StartPage, int EndPage);
  /// Page PageNumber on Canvas, laid out for it first unless it already is.
  void PrintToCanvas(TPrintCanvas& Canvas, int PageNumber);
  /// Lays the pages out on Canvas for the printer's page.
  void UpdatePages(TPrintCanvas& Canvas);
  /// The number of pages, laid out on a measuring canvas when needed; 0 when that fails.
  int GetPageCount();

  /// The first row of a page: source line (0-based) and row within it.
  struct TPageLine {
    int Line = 0;
    int Row = 0;
    friend bool operator==(const TPageLine&, const TPageLine&) = default;
  };
  const std::vector<TPageLine>& Pages() const { return FPages; }
  int CharWidth() const { return FCharWidth; }
  int LineHeight() const { return FLineHeight; }
  /// Cells that fit in a row.
  int WrapCols() const { return FMaxCol; }

 protected:
  virtual void PrintStatus(TQuillPrintStatus Status, int PageNumber, bool& Abort);
  virtual void PrintLine(int LineNumber, int PageNumber);

 private:
  struct TRun;
  /// The lines printed: the document's or the job's own.
  int LineCount() const;
  std::string LineText(int Index) const;
  void InitPrint();
  void InitRanges();
  void CalcPages();
  int NumberColumnWidth() const;
  void InitPage(int PageNumber);
  /// The start (0-based display character) of every row of a line, its end last.
  void RowBounds(const TQuillDisplayLine& DL, std::vector<int>& Bounds) const;
  int RowCount(int Line);
  void PrintPage(int PageNumber);
  void WriteLine(int Line, int RowFrom, int RowTo, int PageNumber, TRun& Run);
  void WriteLineNumber(int Number);
  void WriteTokens(int Line, const std::string& Text, TRun& Run);
  /// Adds characters From..To in one look to the run, drawing what was waiting when the look
  /// changes.
  void DrawChars(TRun& Run, int From, int To, TColor FG, TColor BG, TFontStyles Style);
  /// Draws the waiting characters, row by row.
  void FlushRun(TRun& Run);

  THeader FHeader;
  TFooter FFooter;
  TQuillEditPrintMargins FMargins;
  TQuillEditPrinterInfo FPrinterInfo;
  TStringList FLines;
  const TQuillEditDocument* FDocument = nullptr;  ///< not owned
  TFont FFont;
  TQuillCustomHighlighter* FHighlighter = nullptr;
  TPrinter* FPrinter = nullptr;

  TPrintCanvas* FCanvas = nullptr;
  TheTextDrawer* FDrawer = nullptr;
  std::vector<TPageLine> FPages;
  std::vector<TQuillRange> FRanges;  ///< the highlighter's range at the start of each line
  int FCharWidth = 0, FLineHeight = 0, FMaxCol = 0, FAscent = 0;
  int FYPos = 0;
  bool FHighlighting = false;
  bool FRangesValid = false, FPagesValid = false;
  bool FPrinting = false, FAbort = false;
  TColor FDefaultColor = clBlack;
};

}  // namespace ql
