/** @file Export.h  What the exporter's two executables share: the options, the input, the error
 * message, the output written safely. quillet-export itself loads no Qt; its pdf format is done
 * by quillet-export-pdf, started in its place with the same arguments. */
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/SafeFile.h"

namespace ql {

class TQuillCustomHighlighter;

/// The input file name that stands for the standard input.
inline constexpr const char* kStandardInput = "-";

struct TExportOptions {
  std::string Syntax, Format = "html", Settings, Output, Input, Page = "a4";
  bool Help = false, Version = false;
  bool Colors = true, Wrap = true, LineNumbers = false;  // pdf only
  char** Argv = nullptr;                                 // as the program was started
};

/// Writes "quillet-export: Message" to the standard error; returns the exit code of a failure.
int ExportFail(const std::string& Message);

/// The input as messages name it: quoted, or the standard input.
std::string InputShown(const std::string& Input);
/// The title of the page: the input's file name, or "standard input".
std::string InputTitle(const std::string& Input);

struct TFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

/// Where the export goes: a file, through a temporary file in its folder that replaces it only
/// when everything was written, or the standard output. Stream() gives it as a stdio stream.
class TExportOutput {
 public:
  /// The standard output.
  TExportOutput() = default;
  TExportOutput(const std::string& FileName, TInPlace InPlace)
      : FWriter(std::in_place, FileName, InPlace) {}
  /// The temporary file of a file output.
  const std::string& TempName() const { return FWriter->TempName(); }
  TFilePtr Stream();
  /// The first write failure naming the output and the system's reason, "" when there was
  /// none. Only the first counts: a file writer that failed once is closed, and every later
  /// write would fail for that alone.
  const std::string& Error() const { return FError; }
  void Commit() {
    if (FWriter) FWriter->Commit();
  }

 private:
  void Write(const char* P, size_t N);

  std::optional<TSafeFileWriter> FWriter;
  std::string FError;
};

/// Opens the output; a message on failure (the writer's, with the system's reason).
std::string OpenExportOutput(const std::string& FileName, std::optional<TExportOutput>& Output,
                             TInPlace InPlace = TInPlace::ipAllowed);

/// The pdf format, once the arguments, the language, the settings and the input were checked:
/// quillet-export hands over to quillet-export-pdf, which reads In and prints the pages.
int RunPdf(const TExportOptions& Opt, std::FILE* In, TQuillCustomHighlighter* Highlighter);

}  // namespace ql
