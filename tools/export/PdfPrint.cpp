/** @file PdfPrint.cpp  quillet-export-pdf: the print engine on a PDF file, the only part of the
 * exporter that needs the Qt libraries. */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Export.h"
#include "QuillExport.h"
#include "platform/qt/Forms.h"
#include "print/QuillEditPrintPdf.h"

namespace ql {

/// The lines are read first, then laid out and printed. The Qt layer starts offscreen when
/// there is no display.
int RunPdf(const TExportOptions& Opt, TQuillCustomHighlighter* Highlighter) {
  TStringList lines;
  {
    TFilePtr in(std::fopen(Opt.Input.c_str(), "rb"));
    if (!in) return ExportFail("cannot open \"" + Opt.Input + "\": " + std::strerror(errno));
    TQuillLineReader reader(in.get());
    std::string_view line;
    while (reader.Next(line)) lines.Add(std::string(line));
    if (reader.Failed()) return ExportFail("reading \"" + Opt.Input + "\" failed");
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static char name[] = "quillet-export";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  Application().Initialize(argc, argv);
  TQuillPdfOptions options;
  options.Colors = Opt.Colors;
  options.Wrap = Opt.Wrap;
  options.LineNumbers = Opt.LineNumbers;
  options.Letter = Opt.Page == "letter";
  options.Title = std::filesystem::path(Opt.Input).filename().string();
  std::optional<TExportOutput> output;
  // The pages go to a file by name: never the output itself, written in place.
  if (std::string why = OpenExportOutput(Opt.Output, output, TInPlace::ipNever); !why.empty())
    return ExportFail("cannot write the output: " + why);
  // The pages go to the temporary file by name; it replaces the output once they are all there.
  QuillPrintToPdf(lines, Highlighter, QuillDefaultPrintFont(), options, output->TempName());
  Application().Finalize();
  output->Commit();
  return 0;
}

}  // namespace ql
