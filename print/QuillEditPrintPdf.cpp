/** @file QuillEditPrintPdf.cpp  The print job on a PDF file. */
#include "QuillEditPrintPdf.h"

#include <filesystem>

#include "QuillEditPrint.h"
#include "platform/qt/Printers.h"

namespace ql {

TFont QuillDefaultPrintFont() {
  TFont f;
  f.Name = "Courier New";
  f.Color = clBlack;
  f.SetHeight(-13);
  return f;
}

int QuillPrintToPdf(const TStrings& Lines, TQuillCustomHighlighter* Highlighter, const TFont& Font,
                    const TQuillPdfOptions& Options, const std::string& FileName) {
  // job is declared after printer and is therefore destroyed first, while the pointer SetPrinter
  // gave it still refers to a live printer.
  TPrinter printer;
  printer.SetOutputFileName(FileName);
  printer.SetPaperSize(Options.Letter ? TPaperSize::Letter : TPaperSize::A4);
  TQuillEditPrint job;
  job.SetPrinter(&printer);
  job.Lines().Assign(Lines);
  // Drops whatever the job measured before its lines were filled.
  job.LinesChanged();
  job.SetFont(Font);
  job.SetHighlighter(Highlighter);
  job.Colors = Options.Colors;
  job.Wrap = Options.Wrap;
  job.LineNumbers = Options.LineNumbers;
  job.TabWidth = Options.TabWidth;
  job.Title = Options.Title;
  job.Print();
  // The error_code overload turns a failing check into false instead of throwing, so an unreadable
  // path also ends in the Exception below.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FileName, ec))
    throw Exception("cannot write \"" + FileName + "\"");
  // Pages holds the layout made during Print, one entry per page.
  return static_cast<int>(job.Pages().size());
}

}  // namespace ql
