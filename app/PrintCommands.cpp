/** @file PrintCommands.cpp  Print, Print Preview and Print Setup of the File menu. */
#include "Main.h"
#include "platform/base/FileUtils.h"
#include "platform/qt/Printers.h"

namespace ql {

namespace {
/// Where the header and footer lines sit in their margins, from the sheet's edge.
constexpr double kHeaderShare = 15.0 / 25.0;

/// The PDF beside a document: its name with ".pdf" for its extension (".bashrc" has none).
std::string PdfNameFor(const std::string& Path) {
  const std::string name = ExtractFileName(Path);
  const size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  return ExtractFilePath(Path) + stem + ".pdf";
}
}  // namespace

TQuillEditPrint& TForm1::QuillEditPrint() {
  if (!FQuillEditPrint) {
    FQuillEditPrint = std::make_unique<TQuillEditPrint>();
    TQuillEditPrint& p = *FQuillEditPrint;
    for (THeaderFooter* hf :
         {static_cast<THeaderFooter*>(&p.Header()), static_cast<THeaderFooter*>(&p.Footer())}) {
      hf->DefaultFont.Name = "Arial";
      hf->DefaultFont.SetHeight(-13);
      hf->DefaultFont.Color = clBlack;
    }
    p.TabWidth = 4;
    p.Color = clWhite;
  }
  return *FQuillEditPrint;
}

void TForm1::PreparePrint() {
  TQuillEditPrint& p = QuillEditPrint();
  // What the editor shows, unsaved changes included, read from its document.
  p.SetDocument(&se1->Document());
  p.Colors = !mnuIgnoreColors->Checked();
  TFont font = se1->Font();
  if (font.Color == clWhite) font.Color = clWindowText;
  p.SetFont(font);
  p.SetHighlighter(se1->Highlighter());
  p.TabWidth = se1->TabWidth();
  p.LineNumbers = se1->Gutter().Visible() && se1->Gutter().ShowLineNumbers();
  p.Wrap = mnuWrapp->Checked();
  // The job's name in the queue and a PDF's title.
  p.Title = ExtractFileName(CurrentFileName);
}

void TForm1::mnuPrintClick(TObject*) {
  PreparePrint();
  TQuillEditPrint& p = QuillEditPrint();
  TPrintDialog dlg;
  dlg.PrinterObject = &p.PrinterObject();
  dlg.Title = p.Title;
  if (DocumentHasFile()) dlg.FileName = PdfNameFor(CurrentFileName);
  dlg.MinPage = dlg.FromPage = 1;
  dlg.MaxPage = dlg.ToPage = p.GetPageCount();
  dlg.PageNums = dlg.MaxPage > 1;
  if (!dlg.Execute()) return;
  switch (dlg.PrintRange) {
    case TPrintRange::prAllPages:
      p.Print();
      break;
    case TPrintRange::prPageNums:
      p.PrintRange(dlg.FromPage, dlg.ToPage);
      break;
    case TPrintRange::prSelection:
      break;
  }
}

void TForm1::mnuPrintPreviewClick(TObject*) {
  PreparePrint();
  TQuillEditPrint& p = QuillEditPrint();
  TPrintPreview preview;
  preview.PrinterObject = &p.PrinterObject();
  preview.PaintPages = [&p](TPrinter& Printer) {
    TPrinter& previous = p.PrinterObject();
    p.SetPrinter(&Printer);
    Printer.BeginDoc();
    for (int page = 1;; ++page) {
      p.PrintToCanvas(Printer.Canvas(), page);
      if (page >= static_cast<int>(p.Pages().size())) break;
      Printer.NewPage();
    }
    Printer.EndDoc();
    p.SetPrinter(&previous);
  };
  preview.Execute();
}

void TForm1::mnuPrintSetupClick(TObject*) {
  TQuillEditPrintMargins& m = QuillEditPrint().Margins();
  const TUnitSystem unit = m.UnitSystem();
  m.SetUnitSystem(usMM);
  TPrinterSetupDialog dlg;
  dlg.PrinterObject = &QuillEditPrint().PrinterObject();
  dlg.MarginLeft = m.Left();
  dlg.MarginTop = m.Top();
  dlg.MarginRight = m.Right();
  dlg.MarginBottom = m.Bottom();
  if (dlg.Execute()) {
    m.SetLeft(dlg.MarginLeft);
    m.SetTop(dlg.MarginTop);
    m.SetRight(dlg.MarginRight);
    m.SetBottom(dlg.MarginBottom);
    // The header and footer lines keep their place in the top and bottom margins (15 mm of
    // the first 25).
    m.SetHeader(dlg.MarginTop * kHeaderShare);
    m.SetFooter(dlg.MarginBottom * kHeaderShare);
  }
  m.SetUnitSystem(unit);
}

}  // namespace ql
