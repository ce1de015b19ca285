/** @file main.cpp  quillet-export: writes a text file highlighted as the editor shows it. */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "Export.h"
#include "QuillDefaultColors.h"
#include "QuillExport.h"
#include "QuillHighlighterChoice.h"
#include "platform/base/FileState.h"
#include "platform/base/IniFiles.h"
#include "platform/base/SafeFile.h"

namespace {

using namespace ql;

// Printed by main for --help; it promises exit status 2 on any failure, and main returns 2
// directly when flushing this text fails.
constexpr const char* kUsage =
    "Usage: quillet-export [--syntax NAME] [--format html|ansi|tokens|pdf] [--settings FILE]\n"
    "                      [--no-colors] [--no-wrap] [--line-numbers] [--page a4|letter]\n"
    "                      [-o OUT] [--] FILE\n"
    "\n"
    "Writes FILE highlighted as Quillet shows it. FILE is a regular file, or \"-\" for the\n"
    "standard input, which is read to its end.\n"
    "\n"
    "  --syntax NAME    the language, by tag (CPP, HTM, ...) or menu caption (\"C, C++\"),\n"
    "                   in any letter case; by default FILE's extension chooses it, as the\n"
    "                   editor does, and an unknown extension means plain text\n"
    "  --format FORMAT  html (a standalone page, the default), ansi (24-bit terminal\n"
    "                   colours) or tokens (the token dump of the highlighter tests; it needs\n"
    "                   a language), or pdf (the pages Quillet prints; it needs -o)\n"
    "  --settings FILE  take the colours from this settings file (section \"Syntax\");\n"
    "                   a colour it does not hold, or all without it, is the default\n"
    "                   of the colour dialog\n"
    "  --no-colors      pdf: print every token in black, keeping bold and italic\n"
    "  --no-wrap        pdf: cut long lines at the right margin instead of wrapping\n"
    "  --line-numbers   pdf: print a line number before each line\n"
    "  --page SIZE      pdf: a4 (the default) or letter\n"
    "  -o OUT           write to OUT instead of the standard output; OUT is replaced only\n"
    "                   when the export succeeds, and never when it is FILE itself\n"
    "  --               the next argument is FILE, also when it starts with \"-\" (name\n"
    "                   a file called \"-\" as \"./-\")\n"
    "  -h, --help       show this help\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 on success (and after --help and --version), 2 on any failure: a\n"
    "wrong option, an input that cannot be read, an output that cannot be written.\n";

/// Fills Opt from the arguments; an error message on failure, "" on success. After "--" every
/// argument is a file name.
std::string ParseArgs(int argc, char** argv, TExportOptions& Opt) {
  // Cleared by "--"; from then on every argument, even one starting with "-", reaches the
  // file-name branches below.
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the following argument as the option's value and advances i so the loop does not read
    // it again; false when the option is the last argument. For example, "-o --help" names the
    // output "--help" and sets no help flag.
    auto value = [&](std::string& Into) {
      if (i + 1 >= argc) return false;
      Into = argv[++i];
      return true;
    };
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h")) {
      Opt.Help = true;
    } else if (options && a == "--version") {
      Opt.Version = true;
    } else if (options && (a == "--no-colors" || a == "--no-wrap" || a == "--line-numbers")) {
      (a == "--no-colors" ? Opt.Colors
       : a == "--no-wrap" ? Opt.Wrap
                          : Opt.LineNumbers) = a == "--line-numbers";
    } else if (options && (a == "--syntax" || a == "--format" || a == "--settings" || a == "-o" ||
                           a == "--page")) {
      // Binds the field the option fills, so a repeated option keeps only its last value.
      std::string& into = a == "--syntax"     ? Opt.Syntax
                          : a == "--format"   ? Opt.Format
                          : a == "--settings" ? Opt.Settings
                          : a == "--page"     ? Opt.Page
                                              : Opt.Output;
      if (!value(into)) return "option " + a + " needs a value";
      // An explicit empty value such as -o "" is rejected here rather than treated as absent,
      // since empty fields mean "not given" elsewhere.
      if (into.empty()) return "option " + a + " is given an empty value";
    } else if (options && a.size() > 1 && a[0] == '-') {
      // A lone "-" has size 1, so it skips this branch and becomes the input name; "--" was taken
      // earlier.
      return "unknown option " + a + " (see --help)";
    } else if (!Opt.Input.empty()) {
      // A second file name is an error even when it repeats the first.
      return "only one input file, please (got \"" + Opt.Input + "\" and \"" + a + "\")";
    } else if (a.empty()) {
      return "the input file name is empty (\"-\" is the standard input)";
    } else {
      Opt.Input = a;
    }
  }
  // Help and version need no input, but any parse error found earlier still wins over them:
  // "--help --bogus" fails.
  if (!Opt.Help && !Opt.Version && Opt.Input.empty()) return "no input file (see --help)";
  return "";
}

// Joins the tags of all entries except separators with ", ", for the unknown-syntax message.
std::string KnownSyntaxes() {
  std::string s;
  for (const TQuillHighlighterChoice& c : QuillHighlighterChoices())
    if (c.Position != QuillChoiceSeparator) s += (s.empty() ? "" : ", ") + std::string(c.Tag);
  return s;
}

// Format is left untouched on an unknown name; "pdf" is not handled here because Run tests it
// separately.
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

/// True when Name leads to the file In reads, through links and hard links alike.
bool IsFileOf(std::FILE* In, const std::string& Name) {
  // Equal device and inode mean the same file whatever the path; false when either stat fails, for
  // instance when the output does not exist yet.
  struct stat a, b;
  return fstat(fileno(In), &a) == 0 && stat(Name.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

/// Opens the input: the standard input, else a regular file only, as the editor opens files
/// (a FIFO would block, a device such as /dev/zero never end). In is the stream, Owned holds
/// it unless it is the standard input. A message on failure, "" on success.
std::string OpenInput(const std::string& Name, TFilePtr& Owned, std::FILE*& In) {
  // The standard input is not put in Owned, so it is never closed here.
  if (Name == kStandardInput) {
    In = stdin;
    return "";
  }
  int fd;
  try {
    // OpenRegularFile reports failures by throwing; its message becomes the returned error.
    fd = OpenRegularFile(Name);
  } catch (const EFileStreamError& e) {
    return e.what();
  }
  Owned.reset(fdopen(fd, "rb"));
  if (!Owned) {
    // errno is read before close, which could change it; the descriptor belongs to no stream yet,
    // so it must be closed by hand.
    std::string why = std::strerror(errno);
    close(fd);
    return why;
  }
  In = Owned.get();
  return "";
}

/// An error message when the settings file cannot be read, "" when it can.
std::string CheckSettings(const std::string& FileName) {
  struct stat st;
  // stat comes first so a directory or FIFO is refused before fopen, which on a FIFO would wait
  // for a writer.
  if (stat(FileName.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  // Opening proves the file is readable; f closes it on return.
  TFilePtr f(std::fopen(FileName.c_str(), "rb"));
  return f ? "" : std::strerror(errno);
}

int Run(const TExportOptions& Opt) {
  TQuillExportFormat format = TQuillExportFormat::Html;
  // pdf has no TQuillExportFormat value, so format stays Html and goes unused on that path.
  bool pdf = Opt.Format == "pdf";
  if (!pdf && !ParseFormat(Opt.Format, format))
    return ExportFail("unknown format \"" + Opt.Format + "\" (html, ansi, tokens or pdf)");
  // Only the pdf path writes to a file by name, so it cannot use the standard output.
  if (pdf && Opt.Output.empty()) return ExportFail("the pdf format needs an output file (-o OUT)");
  if (Opt.Page != "a4" && Opt.Page != "letter")
    return ExportFail("unknown page size \"" + Opt.Page + "\" (a4 or letter)");
  int position =
      Opt.Syntax.empty() ? QuillChoiceForFileName(Opt.Input) : QuillChoiceByName(Opt.Syntax);
  if (position < 0)
    return ExportFail("unknown syntax \"" + Opt.Syntax + "\" (known: " + KnownSyntaxes() + ")");
  const TQuillHighlighterChoice& choice = QuillHighlighterChoices()[static_cast<size_t>(position)];
  std::unique_ptr<TQuillCustomHighlighter> h = QuillCreateChoiceHighlighter(position);
  // Missing highlighters fail only when --syntax named a language other than none; a language
  // chosen by extension falls back to plain text.
  if (!h && !Opt.Syntax.empty() && position != QuillChoiceNone)
    return ExportFail("syntax \"" + std::string(choice.Caption) +
                      "\" is not available in this build");
  if (!h && format == TQuillExportFormat::Tokens)
    return ExportFail("\"" + Opt.Input +
                      "\" chooses no highlighter; the tokens format needs one (use --syntax)");

  if (h) QuillApplyChoiceDesign(position, *h);

  // Checked even when there is no highlighter, so a bad settings file fails plain text too.
  if (!Opt.Settings.empty())
    if (std::string why = CheckSettings(Opt.Settings); !why.empty())
      return ExportFail("cannot read settings file \"" + Opt.Settings + "\": " + why);
  if (h && !Opt.Settings.empty()) {
    TIniFile ini(Opt.Settings);
    QuillReadColors(ini, *h);
  } else if (h) {
    QuillApplyDefaultColors(*h);
  }

  TFilePtr owned;
  std::FILE* in = nullptr;
  // The input is opened only after every option check has passed.
  if (std::string why = OpenInput(Opt.Input, owned, in); !why.empty())
    return ExportFail("cannot open the input: " + why);
  // Compared against the opened stream, so links and hard links to the input are caught before any
  // output is opened.
  if (!Opt.Output.empty() && IsFileOf(in, Opt.Output))
    return ExportFail("\"" + Opt.Output +
                      "\" is the input file; writing it would destroy the input");
  // RunPdf takes over with the opened input and the highlighter; the text path below is not
  // reached.
  if (pdf) return RunPdf(Opt, in, h.get());
  // A default-constructed TExportOutput stands for the case without -o.
  std::optional<TExportOutput> output;
  if (Opt.Output.empty())
    output.emplace();
  else if (std::string why = OpenExportOutput(Opt.Output, output); !why.empty())
    return ExportFail("cannot write the output: " + why);
  // A null stream leaves errno set, which the message reports.
  TFilePtr out = output->Stream();
  if (!out) return ExportFail("cannot write the output: " + std::string(std::strerror(errno)));
  bool done = QuillExportStream(in, out.get(), h.get(), format, InputTitle(Opt.Input), choice.Tag);
  // Saved at once because fclose and the checks below may overwrite errno before the read-failure
  // message uses it.
  int err = errno;
  // Released so fclose's result can be checked; a failed close, such as a final flush error, marks
  // the export as failed.
  if (std::fclose(out.release()) != 0) done = false;
  // Output errors are reported before read failures, so a full disk is not blamed on the input.
  if (!output->Error().empty()) return ExportFail("cannot write the output: " + output->Error());
  if (!done)
    return ExportFail("reading " + InputShown(Opt.Input) + " failed: " + std::strerror(err));
  // Commit runs only after every check passed, which is how OUT is replaced only on success.
  output->Commit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TExportOptions opt;
  // Kept so the pdf launcher can pass the same arguments to the helper it executes.
  opt.Argv = argv;
  std::string error = ParseArgs(argc, argv, opt);
  if (!error.empty()) return ExportFail(error);
  if (opt.Help || opt.Version) {
    if (opt.Help)
      std::fputs(kUsage, stdout);
    else
      std::printf("quillet-export %s\n", build::Version);
    // A failed flush, such as a closed or full standard output, turns help and version into status
    // 2.
    return std::fflush(stdout) == 0 ? 0 : 2;
  }
  // Any exception thrown by Run ends as a failure message through ExportFail instead of
  // terminating the program.
  try {
    return Run(opt);
  } catch (const std::exception& e) {
    return ExportFail(e.what());
  }
}
