/** @file Export.h  What the exporter's two executables share: the options, the error message,
 * the output file written safely. quillet-export itself loads no Qt; its pdf format is done by
 * quillet-export-pdf, started in its place with the same arguments. */
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/SafeFile.h"

namespace ql {

class TQuillCustomHighlighter;

struct TExportOptions {
  std::string Syntax, Format = "html", Settings, Output, Input, Page = "a4";
  bool Help = false;
  bool Colors = true, Wrap = true, LineNumbers = false;  // pdf only
  char** Argv = nullptr;                                 // as the program was started
};

/// Writes "quillet-export: Message" to the standard error; returns the exit code of a failure.
int ExportFail(const std::string& Message);

struct TFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

/// The output file: the export goes to a temporary file in OUT's folder, which replaces OUT
/// only when everything was written. Stream() gives it as a stdio stream.
class TExportOutput {
 public:
  TExportOutput(const std::string& FileName, TInPlace InPlace) : FWriter(FileName, InPlace) {}
  const std::string& TempName() const { return FWriter.TempName(); }
  TFilePtr Stream();
  /// The first write failure, "" when there was none.
  const std::string& Error() const { return FError; }
  void Commit() { FWriter.Commit(); }

 private:
  TSafeFileWriter FWriter;
  std::string FError;
};

/// Opens the output; a message on failure (the writer's, with the system's reason).
std::string OpenExportOutput(const std::string& FileName, std::optional<TExportOutput>& Output,
                             TInPlace InPlace = TInPlace::ipAllowed);

/// The pdf format, once the arguments, the language, the settings and the input were checked:
/// quillet-export hands over to quillet-export-pdf, which prints the pages.
int RunPdf(const TExportOptions& Opt, TQuillCustomHighlighter* Highlighter);

}  // namespace ql
