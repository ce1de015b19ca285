/** @file main.cpp  quillet-export: writes a text file highlighted as the editor shows it. */
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuillDefaultColors.h"
#include "QuillExport.h"
#include "QuillHighlighterChoice.h"
#include "platform/base/IniFiles.h"
#include "platform/base/SafeFile.h"
#include "platform/qt/Forms.h"
#include "print/QuillEditPrintPdf.h"

namespace {

using namespace ql;

constexpr const char* kUsage =
    "Usage: quillet-export [--syntax NAME] [--format html|ansi|tokens|pdf] [--settings FILE]\n"
    "                      [--no-colors] [--no-wrap] [--line-numbers] [--page a4|letter]\n"
    "                      [-o OUT] [--] FILE\n"
    "\n"
    "Writes FILE highlighted as Quillet shows it.\n"
    "\n"
    "  --syntax NAME    the language, by tag (CPP, HTM, ...) or menu caption (\"C, C++\"),\n"
    "                   in any letter case; by default FILE's extension chooses it, as the\n"
    "                   editor does, and an unknown extension means plain text\n"
    "  --format FORMAT  html (a standalone page, the default), ansi (24-bit terminal\n"
    "                   colours) or tokens (the token dump of the highlighter tests; it needs\n"
    "                   a language), or pdf (the pages Quillet prints; it needs -o)\n"
    "  --settings FILE  take the colours from this settings file (section \"Syntax\");\n"
    "                   without it the default colours of the colour dialog apply\n"
    "  --no-colors      pdf: print every token in black, keeping bold and italic\n"
    "  --no-wrap        pdf: cut long lines at the right margin instead of wrapping\n"
    "  --line-numbers   pdf: print a line number before each line\n"
    "  --page SIZE      pdf: a4 (the default) or letter\n"
    "  -o OUT           write to OUT instead of the standard output; OUT is replaced only\n"
    "                   when the export succeeds, and never when it is FILE itself\n"
    "  --               the next argument is FILE, also when it starts with \"-\"\n"
    "  --help           show this help\n";

struct Options {
  std::string Syntax, Format = "html", Settings, Output, Input, Page = "a4";
  bool Help = false;
  TQuillPdfOptions Pdf;
};

int Fail(const std::string& Message) {
  std::fprintf(stderr, "quillet-export: %s\n", Message.c_str());
  return 2;
}

/// Fills Opt from the arguments; an error message on failure, "" on success. After "--" every
/// argument is a file name.
std::string ParseArgs(int argc, char** argv, Options& Opt) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& Into) {
      if (i + 1 >= argc) return false;
      Into = argv[++i];
      return true;
    };
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h")) {
      Opt.Help = true;
    } else if (options && (a == "--no-colors" || a == "--no-wrap" || a == "--line-numbers")) {
      (a == "--no-colors" ? Opt.Pdf.Colors
       : a == "--no-wrap" ? Opt.Pdf.Wrap
                          : Opt.Pdf.LineNumbers) = a == "--line-numbers";
    } else if (options && (a == "--syntax" || a == "--format" || a == "--settings" || a == "-o" ||
                           a == "--page")) {
      std::string& into = a == "--syntax"     ? Opt.Syntax
                          : a == "--format"   ? Opt.Format
                          : a == "--settings" ? Opt.Settings
                          : a == "--page"     ? Opt.Page
                                              : Opt.Output;
      if (!value(into)) return "option " + a + " needs a value";
    } else if (options && a.size() > 1 && a[0] == '-') {
      return "unknown option " + a + " (see --help)";
    } else if (!Opt.Input.empty()) {
      return "only one input file, please (got \"" + Opt.Input + "\" and \"" + a + "\")";
    } else {
      Opt.Input = a;
    }
  }
  if (!Opt.Help && Opt.Input.empty()) return "no input file (see --help)";
  return "";
}

std::string KnownSyntaxes() {
  std::string s;
  for (const TQuillHighlighterChoice& c : QuillHighlighterChoices())
    if (c.Position != QuillChoiceSeparator) s += (s.empty() ? "" : ", ") + std::string(c.Tag);
  return s;
}

bool ParseFormat(const std::string& Name, TQuillExportFormat& Format) {
  if (Name == "html")
    Format = TQuillExportFormat::Html;
  else if (Name == "ansi")
    Format = TQuillExportFormat::Ansi;
  else if (Name == "tokens")
    Format = TQuillExportFormat::Tokens;
  else
    return false;
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

/// True when both names lead to one file, through links and hard links alike.
bool SameFile(const std::string& A, const std::string& B) {
  struct stat a, b;
  return stat(A.c_str(), &a) == 0 && stat(B.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

/// The output file: the export goes to a temporary file in OUT's folder, which replaces OUT
/// only when everything was written. Stream() gives it as a stdio stream.
class TOutput {
 public:
  TOutput(const std::string& FileName, TInPlace InPlace) : FWriter(FileName, InPlace) {}
  const std::string& TempName() const { return FWriter.TempName(); }
  FilePtr Stream() {
    cookie_io_functions_t io{};
    io.write = [](void* Self, const char* P, size_t N) -> ssize_t {
      auto* self = static_cast<TOutput*>(Self);
      try {
        self->FWriter.Write(P, N);
        return static_cast<ssize_t>(N);
      } catch (const EFileStreamError& e) {
        self->FError = e.what();
        return -1;
      }
    };
    return FilePtr(fopencookie(this, "wb", io));
  }
  /// The first write failure, "" when there was none.
  const std::string& Error() const { return FError; }
  void Commit() { FWriter.Commit(); }

 private:
  TSafeFileWriter FWriter;
  std::string FError;
};

/// Opens the output; a message on failure (the writer's, with the system's reason).
std::string OpenOutput(const std::string& FileName, std::optional<TOutput>& Output,
                       TInPlace InPlace = TInPlace::ipAllowed) {
  try {
    Output.emplace(FileName, InPlace);
  } catch (const EFileStreamError& e) {
    return e.what();
  }
  return "";
}

int RunPdf(const Options& Opt, TQuillCustomHighlighter* Highlighter);

/// An error message when the settings file cannot be read, "" when it can.
std::string CheckSettings(const std::string& FileName) {
  struct stat st;
  if (stat(FileName.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  FilePtr f(std::fopen(FileName.c_str(), "rb"));
  return f ? "" : std::strerror(errno);
}

int Run(const Options& Opt) {
  TQuillExportFormat format = TQuillExportFormat::Html;
  bool pdf = Opt.Format == "pdf";
  if (!pdf && !ParseFormat(Opt.Format, format))
    return Fail("unknown format \"" + Opt.Format + "\" (html, ansi, tokens or pdf)");
  if (pdf && Opt.Output.empty()) return Fail("the pdf format needs an output file (-o OUT)");
  if (Opt.Page != "a4" && Opt.Page != "letter")
    return Fail("unknown page size \"" + Opt.Page + "\" (a4 or letter)");
  int position =
      Opt.Syntax.empty() ? QuillChoiceForFileName(Opt.Input) : QuillChoiceByName(Opt.Syntax);
  if (position < 0)
    return Fail("unknown syntax \"" + Opt.Syntax + "\" (known: " + KnownSyntaxes() + ")");
  const TQuillHighlighterChoice& choice = QuillHighlighterChoices()[static_cast<size_t>(position)];
  std::unique_ptr<TQuillCustomHighlighter> h = QuillCreateChoiceHighlighter(position);
  if (!h && !Opt.Syntax.empty() && position != QuillChoiceNone)
    return Fail("syntax \"" + std::string(choice.Caption) + "\" is not available in this build");
  if (!h && format == TQuillExportFormat::Tokens)
    return Fail("\"" + Opt.Input +
                "\" chooses no highlighter; the tokens format needs one (use --syntax)");

  if (h) QuillApplyChoiceDesign(position, *h);

  if (!Opt.Settings.empty())
    if (std::string why = CheckSettings(Opt.Settings); !why.empty())
      return Fail("cannot read settings file \"" + Opt.Settings + "\": " + why);
  if (h && !Opt.Settings.empty()) {
    TIniFile ini(Opt.Settings);
    QuillReadColors(ini, *h);
  } else if (h) {
    QuillApplyDefaultColors(*h);
  }

  std::error_code ec;
  if (std::filesystem::is_directory(Opt.Input, ec))
    return Fail("cannot open \"" + Opt.Input + "\": it is a folder");
  FilePtr in(std::fopen(Opt.Input.c_str(), "rb"));
  if (!in) return Fail("cannot open \"" + Opt.Input + "\": " + std::strerror(errno));
  if (!Opt.Output.empty() && SameFile(Opt.Input, Opt.Output))
    return Fail("\"" + Opt.Output + "\" is the input file; writing it would destroy the input");
  if (pdf) return RunPdf(Opt, h.get());
  std::optional<TOutput> output;
  FilePtr out;
  if (!Opt.Output.empty()) {
    if (std::string why = OpenOutput(Opt.Output, output); !why.empty())
      return Fail("cannot write the output: " + why);
    out = output->Stream();
    if (!out) return Fail("cannot write \"" + Opt.Output + "\": " + std::strerror(errno));
  }
  std::string title = std::filesystem::path(Opt.Input).filename().string();
  bool done =
      QuillExportStream(in.get(), out ? out.get() : stdout, h.get(), format, title, choice.Tag);
  int err = errno;
  if (out && std::fclose(out.release()) != 0) done = false;
  if (!done)
    return Fail("writing \"" + (Opt.Output.empty() ? std::string("standard output") : Opt.Output) +
                "\" or reading \"" + Opt.Input + "\" failed: " +
                (output && !output->Error().empty() ? output->Error() : std::strerror(err)));
  if (output) output->Commit();
  return 0;
}

/// The print engine on a PDF file: the lines read first, then laid out and printed. The Qt
/// layer starts offscreen when there is no display.
int RunPdf(const Options& Opt, TQuillCustomHighlighter* Highlighter) {
  TStringList lines;
  {
    FilePtr in(std::fopen(Opt.Input.c_str(), "rb"));
    if (!in) return Fail("cannot open \"" + Opt.Input + "\": " + std::strerror(errno));
    TQuillLineReader reader(in.get());
    std::string_view line;
    while (reader.Next(line)) lines.Add(std::string(line));
    if (reader.Failed()) return Fail("reading \"" + Opt.Input + "\" failed");
  }
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static char name[] = "quillet-export";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  Application().Initialize(argc, argv);
  TQuillPdfOptions options = Opt.Pdf;
  options.Letter = Opt.Page == "letter";
  options.Title = std::filesystem::path(Opt.Input).filename().string();
  std::optional<TOutput> output;
  // The pages go to a file by name: never the output itself, written in place.
  if (std::string why = OpenOutput(Opt.Output, output, TInPlace::ipNever); !why.empty())
    return Fail("cannot write the output: " + why);
  // The pages go to the temporary file by name; it replaces the output once they are all there.
  QuillPrintToPdf(lines, Highlighter, QuillDefaultPrintFont(), options, output->TempName());
  Application().Finalize();
  output->Commit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string error = ParseArgs(argc, argv, opt);
  if (!error.empty()) return Fail(error);
  if (opt.Help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  try {
    return Run(opt);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
