/** @file Printers.h  The printer object, the canvas the print job draws on, and the print,
 * printer set-up and print preview dialogs over Qt PrintSupport.
 *
 * A print canvas measures and draws in the device pixels of its page: plain text for headers,
 * footers and line numbers, rectangles and lines for frames, and grid text through the text
 * drawer, the same drawer the editor control paints the screen with. A test substitutes a
 * canvas of its own with fixed metrics that records what is drawn.
 *
 * The header is free of Qt.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Canvas.h"
#include "QuillTextDrawer.h"
#include "platform/base/Events.h"

class QPrinter;
class QPainter;

namespace ql {

/// Metrics of a font on a device, in its pixels.
struct TTextMetric {
  int Height = 0;  ///< ascent + descent
  int Ascent = 0;
  int Descent = 0;
  int ExternalLeading = 0;
  int AveCharWidth = 0;
};

/// What the print job draws on: a printer page, a preview page or a test's recording.
class TPrintCanvas {
 public:
  virtual ~TPrintCanvas() = default;

  TFont Font;
  TColor BrushColor = clWhite;
  bool BrushClear = false;  ///< rectangles are not filled
  TColor PenColor = clBlack;
  bool PenClear = false;  ///< rectangles have no outline

  virtual TTextMetric TextMetrics() = 0;
  virtual int TextWidth(std::string_view Utf8) = 0;
  /// Draws UTF-8 text in Font and its colour, no background, its baseline at Baseline.
  virtual void TextOutBaseline(int X, int Baseline, std::string_view Utf8) = 0;
  /// Fills R with the brush colour.
  virtual void FillRect(const TRect& R) = 0;
  /// A rectangle filled with the brush (unless clear) and outlined with the pen (unless clear).
  virtual void Rectangle(const TRect& R) = 0;
  /// A solid line in the pen colour.
  virtual void Line(int X1, int Y1, int X2, int Y2) = 0;
  /// The drawer for grid text in BaseFont, drawing on this canvas; valid until the next call
  /// with another font or the end of the canvas.
  virtual TheTextDrawer& TextDrawer(const TFont& BaseFont) = 0;
};

/// A print canvas over a painter that the caller owns and keeps active.
class TPainterPrintCanvas : public TPrintCanvas {
 public:
  explicit TPainterPrintCanvas(QPainter* Painter);
  ~TPainterPrintCanvas() override;
  TTextMetric TextMetrics() override;
  int TextWidth(std::string_view Utf8) override;
  void TextOutBaseline(int X, int Baseline, std::string_view Utf8) override;
  void FillRect(const TRect& R) override;
  void Rectangle(const TRect& R) override;
  void Line(int X1, int Y1, int X2, int Y2) override;
  TheTextDrawer& TextDrawer(const TFont& BaseFont) override;

 protected:
  /// Ends drawing on the painter; for descendants whose painter dies before this base.
  void ReleaseDrawer();

 private:
  QPainter* FPainter;
  TCanvas FCanvas;
  std::unique_ptr<TheTextDrawer> FDrawer;
  TFont FDrawerFont;
};

/// A canvas for measuring only, on a small picture: what the print job uses to count pages
/// before a printer document is open.
class TMeasureCanvas : public TPainterPrintCanvas {
 public:
  TMeasureCanvas();
  ~TMeasureCanvas() override;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  explicit TMeasureCanvas(std::unique_ptr<TImpl> Impl);
};

/// Page geometry of a printer, in its device pixels.
struct TPrinterGeometry {
  int PhysicalWidth = 0, PhysicalHeight = 0;    ///< the whole sheet
  int PrintableWidth = 0, PrintableHeight = 0;  ///< the area that can be drawn on
  int OffsetX = 0, OffsetY = 0;                 ///< where the printable area starts
  int XDpi = 0, YDpi = 0;
};

enum class TPaperSize { A4, Letter };

/// The printer object: a job of pages on the current printer, or a PDF file.
class TPrinter {
 public:
  /// A printer of its own (high resolution, the system's default printer or PDF).
  TPrinter();
  /// A printer over a Qt printer that someone else owns (a preview's).
  explicit TPrinter(QPrinter* External);
  virtual ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  /// The job's name in the print queue.
  std::string Title;

  /// False when there is nothing to print on.
  virtual bool Installed() const;
  virtual TPrinterGeometry Geometry() const;
  /// Starts a document: the canvas is ready for page 1. Raises on failure.
  virtual void BeginDoc();
  virtual void NewPage();
  virtual void EndDoc();
  /// Cancels the running job; EndDoc afterwards only closes what is open.
  virtual void Abort();
  virtual TPrintCanvas& Canvas();
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }

  /// Writes PDF to FileName instead of printing; an empty name prints again.
  void SetOutputFileName(const std::string& FileName);
  void SetPaperSize(TPaperSize Size);
  /// The page margins the printer itself keeps (none for PDF).
  void SetNoMargins();
  QPrinter* QtPrinter() const { return FPrinter; }

 protected:
  bool FPrinting = false;
  bool FAborted = false;

 private:
  std::unique_ptr<QPrinter> FOwned;
  QPrinter* FPrinter;
  std::unique_ptr<QPainter> FPainter;
  std::unique_ptr<TPainterPrintCanvas> FCanvas;
};

/// The program's printer.
TPrinter& Printer();

enum class TPrintRange { prAllPages, prSelection, prPageNums };

/// The print dialog. Execute goes through the dialog seam (kind Print, Form = the dialog); an
/// answer fills PrintRange, FromPage and ToPage and returns IDOK to confirm.
class TPrintDialog : public TObject {
 public:
  int MinPage = 0, MaxPage = 0, FromPage = 0, ToPage = 0;
  TPrintRange PrintRange = TPrintRange::prAllPages;
  /// Offer a page range (from MinPage to MaxPage).
  bool PageNums = false;
  TPrinter* PrinterObject = nullptr;  ///< the printer the dialog sets up; none: Printer()
  /// The document's name: the job's name, and the title of a PDF printed to a file.
  std::string Title;
  /// The file proposed for printing to a PDF file; none: the dialog's own proposal.
  std::string FileName;
  bool Execute();
};

/// The printer set-up dialog: the paper, the orientation and the page margins. The paper stays
/// with the printer; the margins and the orientation are shown from the fields below and are
/// the user's choice in them after Execute confirmed. The printer itself keeps no margins of
/// its own afterwards: a print job measures its margins from the sheet's edges.
class TPrinterSetupDialog : public TObject {
 public:
  TPrinter* PrinterObject = nullptr;
  /// Millimetres from the sheet's edges.
  double MarginLeft = 25, MarginTop = 25, MarginRight = 15, MarginBottom = 25;
  bool Landscape = false;
  bool Execute();
};

/// A preview window over a printer's pages: PaintPages draws the whole document on the
/// printer it is given. Goes through the dialog seam (kind Modal, caption "Print Preview").
class TPrintPreview : public TObject {
 public:
  TPrinter* PrinterObject = nullptr;
  std::function<void(TPrinter&)> PaintPages;
  bool Execute();
};

}  // namespace ql
