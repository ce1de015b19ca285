/** @file QuillEditPrintPdf.h  The print job on a PDF file instead of a printer: what the
 * command-line export and the benchmark use. Needs the application object of the Qt layer. */
#pragma once

#include <string>

#include "platform/base/Classes.h"
#include "platform/qt/Canvas.h"

namespace ql {

class TQuillCustomHighlighter;
enum class TPaperSize;

struct TQuillPdfOptions {
  bool Colors = true;
  bool Wrap = true;
  bool LineNumbers = false;
  bool Letter = false;  ///< US Letter paper instead of A4
  int TabWidth = 4;
  std::string Title;
};

/// Prints Lines (tabs kept, expanded when drawn) in Font, highlighted by Highlighter when one
/// is given, to the PDF file FileName; returns the number of pages. Raises on failure.
int QuillPrintToPdf(const TStrings& Lines, TQuillCustomHighlighter* Highlighter, const TFont& Font,
                    const TQuillPdfOptions& Options, const std::string& FileName);

/// The editor's own font, Courier New of 10 points.
TFont QuillDefaultPrintFont();

}  // namespace ql
