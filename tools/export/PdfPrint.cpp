/** @file PdfPrint.cpp  quillet-export-pdf: the print engine on a PDF file, the only part of the
 * exporter that needs the Qt libraries. */
#include <cstdlib>
#include <optional>

#include "Export.h"
#include "QuillExport.h"
#include "platform/qt/Forms.h"
#include "print/QuillEditPrintPdf.h"

namespace ql {

namespace {

/// The Qt application while the pages are laid out, started offscreen when there is no
/// display. It ends with this object, however the printing ends: left to the program's exit,
/// the application object would be destroyed among the static objects, after Qt's own
/// objects it still uses, and crash.
class TPrintApplication {
 public:
  TPrintApplication() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM"))
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application().Initialize(FArgc, FArgv);
  }
  TPrintApplication(const TPrintApplication&) = delete;
  TPrintApplication& operator=(const TPrintApplication&) = delete;
  ~TPrintApplication() { Application().Finalize(); }

 private:
  // Qt keeps both for the application's whole life.
  char FName[15] = "quillet-export";
  int FArgc = 1;
  char* FArgv[2] = {FName, nullptr};
};

}  // namespace

/// The lines are read first, then laid out and printed.
int RunPdf(const TExportOptions& Opt, std::FILE* In, TQuillCustomHighlighter* Highlighter) {
  TStringList lines;
  TQuillLineReader reader(In);
  std::string_view line;
  while (reader.Next(line)) lines.Add(std::string(line));
  if (reader.Failed()) return ExportFail("reading " + InputShown(Opt.Input) + " failed");
  TPrintApplication application;
  TQuillPdfOptions options;
  options.Colors = Opt.Colors;
  options.Wrap = Opt.Wrap;
  options.LineNumbers = Opt.LineNumbers;
  options.Letter = Opt.Page == "letter";
  options.Title = InputTitle(Opt.Input);
  std::optional<TExportOutput> output;
  // The pages go to a file by name: never the output itself, written in place.
  if (std::string why = OpenExportOutput(Opt.Output, output, TInPlace::ipNever); !why.empty())
    return ExportFail("cannot write the output: " + why);
  // The pages go to the temporary file by name; it replaces the output once they are all there.
  QuillPrintToPdf(lines, Highlighter, QuillDefaultPrintFont(), options, output->TempName());
  output->Commit();
  return 0;
}

}  // namespace ql
