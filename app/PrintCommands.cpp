/** @file PrintCommands.cpp  Print, Print Preview and Print Setup of the File menu. */
#include "Main.h"
#include "platform/qt/Printers.h"

namespace ql {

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
}

void TForm1::mnuPrintClick(TObject*) {
  PreparePrint();
  TQuillEditPrint& p = QuillEditPrint();
  TPrintDialog dlg;
  dlg.PrinterObject = &p.PrinterObject();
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
  TPrinterSetupDialog dlg;
  dlg.PrinterObject = &QuillEditPrint().PrinterObject();
  dlg.Execute();
}

}  // namespace ql
