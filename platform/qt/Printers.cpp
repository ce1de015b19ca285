/** @file Printers.cpp  The printer object, print canvases and print dialogs over Qt. */
#include "Printers.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "Dialogs.h"
#include "QtConvert.h"

namespace ql {

// ---- TPainterPrintCanvas -------------------------------------------------------------------

TPainterPrintCanvas::TPainterPrintCanvas(QPainter* Painter) : FPainter(Painter), FCanvas(Painter) {}

// Ends the drawer's drawing session here, while the painter it restores is still alive; the drawer
// member alone would be destroyed without calling EndDrawing.
TPainterPrintCanvas::~TPainterPrintCanvas() { ReleaseDrawer(); }

// EndDrawing restores the painter state the drawer saved in BeginDrawing. A second call finds no
// drawer and does nothing, so a descendant's destructor and this base's may both call it.
void TPainterPrintCanvas::ReleaseDrawer() {
  if (FDrawer) FDrawer->EndDrawing();
  FDrawer.reset();
}

// Measured with the painter's device, so on a high-resolution printer the values are printer
// pixels, not screen pixels. Height leaves the leading out, and a negative leading counts as zero.
TTextMetric TPainterPrintCanvas::TextMetrics() {
  QFontMetrics fm(Font.ToQFont(), FPainter->device());
  TTextMetric m;
  m.Ascent = fm.ascent();
  m.Descent = fm.descent();
  m.Height = fm.ascent() + fm.descent();
  m.ExternalLeading = std::max(0, fm.leading());
  m.AveCharWidth = fm.averageCharWidth();
  return m;
}

int TPainterPrintCanvas::TextWidth(std::string_view Utf8) {
  QFontMetrics fm(Font.ToQFont(), FPainter->device());
  return fm.horizontalAdvance(QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size())));
}

void TPainterPrintCanvas::TextOutBaseline(int X, int Baseline, std::string_view Utf8) {
  // The font is rebuilt for the painter's device so that drawing uses the same sizes that
  // TextMetrics and TextWidth measured.
  FPainter->setFont(QFont(Font.ToQFont(), FPainter->device()));
  FPainter->setPen(ToQColor(Font.Color));
  FPainter->drawText(X, Baseline, QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size())));
}

void TPainterPrintCanvas::FillRect(const TRect& R) {
  FPainter->fillRect(ToQRect(R), ToQColor(BrushColor));
}

// The fill comes first so the outline lies on top of it. The outline is a cosmetic pen (width 0,
// one device pixel). Its rectangle is one pixel smaller because drawRect covers width+1 pixels:
// for Left 10 and Right 20 it draws from 10 to 19, inside R.
void TPainterPrintCanvas::Rectangle(const TRect& R) {
  if (!BrushClear) FillRect(R);
  if (PenClear) return;
  FPainter->setPen(QPen(ToQColor(PenColor), 0));
  // Without NoBrush, drawRect would also fill with whatever brush the painter still holds.
  FPainter->setBrush(Qt::NoBrush);
  FPainter->drawRect(QRect(R.Left, R.Top, R.Width() - 1, R.Height() - 1));
}

void TPainterPrintCanvas::Line(int X1, int Y1, int X2, int Y2) {
  FPainter->setPen(QPen(ToQColor(PenColor), 0));
  FPainter->drawLine(X1, Y1, X2, Y2);
}

// The drawer is created on the first call and begins drawing only once, on the canvas wrapping
// this painter. Later calls only swap its base font when the font differs. It stays in drawing
// state until ReleaseDrawer.
TheTextDrawer& TPainterPrintCanvas::TextDrawer(const TFont& BaseFont) {
  if (!FDrawer) {
    // fsBold is the extent style, so the drawer takes its cell advance and height from the bold
    // variant of BaseFont.
    FDrawer = std::make_unique<TheTextDrawer>(fsBold, BaseFont);
    FDrawer->BeginDrawing(FCanvas);
  } else if (!(FDrawerFont == BaseFont)) {
    FDrawer->SetBaseFont(&BaseFont);
  }
  FDrawerFont = BaseFont;
  return *FDrawer;
}

// ---- TMeasureCanvas ------------------------------------------------------------------------

struct TMeasureCanvas::TImpl {
  // The 8×8 image only gives the painter a device to measure against. Image is declared before
  // Painter, so it exists when the painter begins on it.
  QImage Image{8, 8, QImage::Format_RGB32};
  QPainter Painter{&Image};
};

// Bases are built before members, yet the base needs the painter. The TImpl is therefore made
// first and passed as a parameter, so the base receives &Impl->Painter before Impl moves into
// FImpl.
TMeasureCanvas::TMeasureCanvas() : TMeasureCanvas(std::make_unique<TImpl>()) {}

TMeasureCanvas::TMeasureCanvas(std::unique_ptr<TImpl> Impl)
    : TPainterPrintCanvas(&Impl->Painter), FImpl(std::move(Impl)) {}

// FImpl, which owns the painter, is destroyed before the base destructor runs, so the drawer must
// restore the painter now.
TMeasureCanvas::~TMeasureCanvas() { ReleaseDrawer(); }

// ---- TPrinter ------------------------------------------------------------------------------

TPrinter::TPrinter()
    : FOwned(std::make_unique<QPrinter>(QPrinter::HighResolution)), FPrinter(FOwned.get()) {}

// FOwned stays empty: the external Qt printer is never deleted here.
TPrinter::TPrinter(QPrinter* External) : FPrinter(External) {}

// A job still open at destruction is closed as EndDoc closes it, including removing the file of an
// aborted PDF job.
TPrinter::~TPrinter() {
  if (FPrinting) EndDoc();
}

bool TPrinter::Installed() const { return FPrinter && FPrinter->isValid(); }

// paperRect is the whole sheet and pageRect the printable area, both in device pixels. The offsets
// are their difference: paper left 0 and page left 118.1 give OffsetX 118.
TPrinterGeometry TPrinter::Geometry() const {
  TPrinterGeometry g;
  QRectF paper = FPrinter->paperRect(QPrinter::DevicePixel);
  QRectF page = FPrinter->pageRect(QPrinter::DevicePixel);
  g.PhysicalWidth = qRound(paper.width());
  g.PhysicalHeight = qRound(paper.height());
  g.PrintableWidth = qRound(page.width());
  g.PrintableHeight = qRound(page.height());
  g.OffsetX = qRound(page.left() - paper.left());
  g.OffsetY = qRound(page.top() - paper.top());
  g.XDpi = FPrinter->logicalDpiX();
  g.YDpi = FPrinter->logicalDpiY();
  return g;
}

// A second BeginDoc during a job raises and leaves the running job untouched.
void TPrinter::BeginDoc() {
  if (FPrinting) throw Exception("Printing in progress");
  FPrinter->setDocName(QStr(Title));
  FPainter = std::make_unique<QPainter>();
  // On failure the painter is dropped and FPrinting stays false, so EndDoc and the destructor find
  // nothing to close.
  if (!FPainter->begin(FPrinter)) {
    FPainter.reset();
    throw Exception("Printing failed: the printer did not accept the document");
  }
  // The canvas wraps the painter only after begin succeeded.
  FCanvas = std::make_unique<TPainterPrintCanvas>(FPainter.get());
  FPrinting = true;
  FAborted = false;
}

// Outside a job, or after Abort, no page is added.
void TPrinter::NewPage() {
  if (FPrinting && !FAborted) FPrinter->newPage();
}

// The canvas goes first: its drawer restores the painter, which must still be active. FAborted is
// left as it is, so Aborted() still reports the cancelled job after EndDoc.
void TPrinter::EndDoc() {
  if (!FPrinting) return;
  FCanvas.reset();
  FPainter->end();
  FPainter.reset();
  FPrinting = false;
  // An aborted job leaves no document behind, also when it went to a file.
  if (FAborted && FPrinter->outputFormat() == QPrinter::PdfFormat &&
      !FPrinter->outputFileName().isEmpty())
    QFile::remove(FPrinter->outputFileName());
}

// FAborted is set before EndDoc so that EndDoc deletes a partly written PDF file.
void TPrinter::Abort() {
  if (!FPrinting) return;
  FAborted = true;
  FPrinter->abort();
  EndDoc();
}

// Valid only between BeginDoc and EndDoc; the reference dies with EndDoc.
TPrintCanvas& TPrinter::Canvas() {
  if (!FCanvas) throw Exception("Printer is not printing");
  return *FCanvas;
}

// "out.pdf" switches to PDF output into that file; "" returns to the native printer.
void TPrinter::SetOutputFileName(const std::string& FileName) {
  FPrinter->setOutputFormat(FileName.empty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
  FPrinter->setOutputFileName(QStr(FileName));
}

// Any size other than Letter gives A4.
void TPrinter::SetPaperSize(TPaperSize Size) {
  FPrinter->setPageSize(QPageSize(Size == TPaperSize::Letter ? QPageSize::Letter : QPageSize::A4));
}

void TPrinter::SetNoMargins() { FPrinter->setPageMargins(QMarginsF(0, 0, 0, 0)); }

TPrinter& Printer() {
  // Reachable until exit: a Qt printer must not outlive the application object's teardown
  // in a static destructor.
  static TPrinter* printer = new TPrinter;
  return *printer;
}

// ---- Dialogs -------------------------------------------------------------------------------

namespace {

// A null printer means the program's printer.
QPrinter* QtPrinterOf(TPrinter* P) { return (P ? P : &Printer())->QtPrinter(); }

}  // namespace

// The lambda shows the real dialog; ShowModalForm decides whether it runs. The answer is IDOK or
// IDCANCEL, and only IDOK confirms.
bool TPrintDialog::Execute() {
  auto real = [this] {
    QPrinter* printer = QtPrinterOf(PrinterObject);
    // Reset on each call, so the dialog opens on all pages whatever the last job chose.
    printer->setPrintRange(QPrinter::AllPages);
    printer->setDocName(QStr(Title));
    QPrintDialog dlg(printer, QApplication::activeWindow());
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The page-range choice exists only with PageNums; the limits and the proposed range are
    // passed only then.
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, PageNums);
    if (PageNums) {
      dlg.setMinMax(MinPage, MaxPage);
      dlg.setFromTo(FromPage, ToPage);
    }
    // Qt proposes the name in the current or the home folder; the document's own folder is
    // the better place. The box is the one of Qt's own dialog on Linux.
    if (auto* file = dlg.findChild<QLineEdit*>("filename"); file && !FileName.empty())
      file->setText(QStr(FileName));
    // A cancel leaves PrintRange, FromPage and ToPage as they were.
    if (dlg.exec() != QDialog::Accepted) return IDCANCEL;
    // FromPage and ToPage change only for a page range; otherwise they keep the values passed in.
    PrintRange = TPrintRange::prAllPages;
    if (dlg.printRange() == QAbstractPrintDialog::PageRange) {
      PrintRange = TPrintRange::prPageNums;
      FromPage = dlg.fromPage();
      ToPage = dlg.toPage();
    } else if (dlg.printRange() == QAbstractPrintDialog::Selection) {
      PrintRange = TPrintRange::prSelection;
    }
    return IDOK;
  };
  return ShowModalForm("Print", this, real, TDialogKind::Print) == IDOK;
}

bool TPrinterSetupDialog::Execute() {
  QPrinter* printer = QtPrinterOf(PrinterObject);
  // Landscape starts from the printer's current orientation, replacing the value the field held
  // before Execute.
  Landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
  auto real = [this, printer] {
    // The fields are written into the printer first, so the dialog opens showing them; the margins
    // are in millimetres, as the fields are.
    printer->setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setPageMargins(QMarginsF(MarginLeft, MarginTop, MarginRight, MarginBottom),
                            QPageLayout::Millimeter);
    QPageSetupDialog dlg(printer, QApplication::activeWindow());
    const int result = dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    const QPageLayout layout = printer->pageLayout();
    if (result == IDOK) {
      const QMarginsF m = layout.margins(QPageLayout::Millimeter);
      MarginLeft = m.left();
      MarginTop = m.top();
      MarginRight = m.right();
      MarginBottom = m.bottom();
      Landscape = layout.orientation() == QPageLayout::Landscape;
    }
    return result;
  };
  const bool confirmed =
      ShowModalForm("Print Setup", this, real, TDialogKind::PrinterSetup) == IDOK;
  // The orientation in Landscape is applied once more, so the printer matches the field whatever
  // produced the confirmation.
  if (confirmed)
    printer->setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The least margins the printer allows: the print job places the text by the margins above.
  printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  return confirmed;
}

// Each paintRequested hands over a Qt printer owned by the dialog. A temporary TPrinter wraps it
// without owning it, and its destructor closes any document PaintPages left open. Without
// PaintPages the preview stays empty.
bool TPrintPreview::Execute() {
  auto real = [this] {
    QPrintPreviewDialog dlg(QtPrinterOf(PrinterObject), QApplication::activeWindow());
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, [this](QPrinter* P) {
      TPrinter preview(P);
      if (PaintPages) PaintPages(preview);
    });
    return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  };
  return ShowModalForm("Print Preview", this, real) == IDOK;
}

}  // namespace ql
