/** @file ExportToolTest.cpp  The quillet-export command: formats, colours, language choice, errors.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "QuillHighlighterChoice.h"
#include "platform/base/FileState.h"

namespace ql::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  // Reads the whole file as bytes. A file that was never created gives an empty string, which Run
  // relies on when the output went elsewhere.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const fs::path& p, const std::string& text) {
  // The bytes go out exactly as given, so the CR-only and CR LF texts reach the tool unchanged.
  std::ofstream(p, std::ios::binary) << text;
}

std::string Sample(const std::string& rel) {
  // Each sample under this folder has its golden dump beside it under the same name plus
  // ".tokens".
  return QUILLET_SOURCE_DIR "/tests/highlighters/" + rel;
}

struct Result {
  // Code is the exit status, or -1 when the shell did not exit normally, for example when it was
  // killed by a signal.
  int Code;
  std::string Out, Err;
};

class ExportTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id and the test name. It is emptied and recreated, so no
    // files from an earlier run are counted.
    FDir = fs::temp_directory_path() /
           ("quillet-export-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }

  /// Runs the tool with Args (already quoted for the shell).
  Result Run(const std::string& Args) { return Shell(Tool() + " " + Args); }
  /// Runs a shell command line; its standard output goes to Out when given, else it is kept.
  Result Shell(const std::string& Command, const std::string& Out = "") {
    // The braces group the whole command line, pipes and several commands included, so that one
    // redirection catches all of its output. The newline ends the last command before the closing
    // brace, as the shell requires.
    std::string cmd =
        "{ " + Command + "\n} >" + (Out.empty() ? Q(FDir / "out") : Out) + " 2>" + Q(FDir / "err");
    // When Out names another file, "out" is never written; removing it first makes Slurp return ""
    // rather than an earlier run's text.
    fs::remove(FDir / "out");
    int status = std::system(cmd.c_str());
    // WIFEXITED is false when the shell was killed by a signal, and that case reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(FDir / "out"), Slurp(FDir / "err")};
  }
  // The tool path and every path passed through Q are wrapped in single quotes, so spaces in them
  // reach the shell intact.
  static std::string Tool() { return "'" QUILLET_EXPORT_EXE "'"; }
  static std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }
  /// Numbered C lines, more than a pipe holds and than the exporter reads at once.
  void WriteManyLines(const fs::path& p, int Lines) {
    std::string text;
    // Each line is about two dozen bytes, so 30000 lines come to several hundred kilobytes.
    for (int i = 0; i < Lines; ++i) text += "int v" + std::to_string(i) + "; // a comment\n";
    Write(p, text);
  }

  fs::path FDir;
};

TEST_F(ExportTool, TokensEqualTheGoldenDumps) {
  for (const char* rel : {"cpp/sample.cpp", "html/sample.htm"}) {
    SCOPED_TRACE(rel);
    Result r = Run("--format tokens " + Q(Sample(rel)));
    EXPECT_EQ(r.Code, 0) << r.Err;
    // The token dump must match the stored golden file byte for byte.
    EXPECT_EQ(r.Out, Slurp(Sample(std::string(rel) + ".tokens")));
  }
}

TEST_F(ExportTool, EveryLineBreakStyleGivesTheSameOutput) {
  std::string lf = "int a; /* x\ny */\n\nchar b;\n";
  std::string mixed = "int a; /* x\r\ny */\r\rchar b;\r";
  Write(FDir / "lf.cpp", lf);
  Write(FDir / "mixed.cpp", mixed);
  for (const char* format : {"tokens", "ansi"}) {
    SCOPED_TRACE(format);
    std::string a = Run(std::string("--format ") + format + " " + Q(FDir / "lf.cpp")).Out;
    std::string b = Run(std::string("--format ") + format + " " + Q(FDir / "mixed.cpp")).Out;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 4);
  }
}

/// The class of the CSS rule commented with the attribute name, and the rule's text.
std::string RuleOf(const std::string& Page, const std::string& AttrName, std::string& Class) {
  size_t at = Page.find("/* " + AttrName + " */");
  if (at == std::string::npos) return "";
  // When the comment sits on the first line, rfind returns npos and the +1 wraps to 0, the page's
  // start.
  size_t start = Page.rfind('\n', at) + 1;
  Class = Page.substr(start + 1, Page.find(' ', start) - start - 1);
  return Page.substr(start, at - start);
}

TEST_F(ExportTool, HtmlPagesColourKeywordsFromDefaultsOrSettings) {
  struct Case {
    std::string Settings, Rule;
  } cases[] = {
      {"", "color:#0000ff;"},  // clBlue, without the class's bold: the editor's instance has none
      {QUILLET_SOURCE_DIR "/tests/export/fixtures/red-keys.ini",
       "color:#ff0000;background:#00ff00;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Settings);
    std::string args = (c.Settings.empty() ? "" : "--settings " + Q(c.Settings) + " ");
    Result r = Run(args + Q(Sample("cpp/sample.cpp")));
    ASSERT_EQ(r.Code, 0) << r.Err;
    std::string cls;
    std::string rule = RuleOf(r.Out, "Reserved word", cls);
    EXPECT_EQ(rule, "." + cls + " { " + c.Rule + " } ");
    // Keywords must use the class found in the rule, and "<stdio.h>" in the sample must appear
    // escaped.
    EXPECT_NE(r.Out.find("<span class=\"" + cls + "\">int"), std::string::npos);
    EXPECT_NE(r.Out.find("&lt;stdio.h&gt;"), std::string::npos);
  }
}

// A colour the settings file does not hold is the default, as without a settings file; "no
// colour" is clNone written out.
TEST_F(ExportTool, ColoursTheSettingsDoNotHoldAreTheDefaults) {
  struct Case {
    const char* Ini;
    const char* Rule;  // of the keywords; null for none
  } cases[] = {
      {"[Main]\nsplash=1\n", "color:#0000ff;"},
      {"[Syntax]\nCPPaKey=536870911\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Ini);
    Write(FDir / "settings.ini", c.Ini);
    Result r = Run("--settings " + Q(FDir / "settings.ini") + " " + Q(Sample("cpp/sample.cpp")));
    ASSERT_EQ(r.Code, 0) << r.Err;
    std::string cls;
    std::string rule = RuleOf(r.Out, "Reserved word", cls);
    if (c.Rule) {
      EXPECT_EQ(rule, "." + cls + " { " + c.Rule + " } ");
      // The blank after "int" stays inside the keyword span, and "x" follows outside it.
      EXPECT_NE(r.Out.find("<span class=\"" + cls + "\">int </span>x"), std::string::npos);
    } else {
      EXPECT_EQ(rule, "");  // no colour, no style: no rule at all
      // With no rule for keywords, "int x" is written bare between other spans.
      EXPECT_NE(r.Out.find("</span>int x<span"), std::string::npos);
    }
    // The sample's comment keeps class a1 in both cases, so a change to one attribute's colours
    // does not renumber the classes.
    EXPECT_NE(r.Out.find("<span class=\"a1\">// user settings</span>"), std::string::npos);
  }
}

TEST_F(ExportTool, TheFileNameChoosesTheLanguage) {
  struct Case {
    const char* Name;
    const char* Tag;
    int Position;
  } cases[] = {{"a.cpp", "CPP", 1},
               {"PAGE.HTM", "HTM", 0},
               {"README", "NON", QuillChoiceNone},
               {"x.inc", "PAS", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Write(FDir / c.Name, "int x; <b>\n");
    Result r = Run(Q(FDir / c.Name));
    ASSERT_EQ(r.Code, 0) << r.Err;
    // The meta tag names the chosen language even when its highlighter is not built.
    EXPECT_NE(r.Out.find(std::string("<meta name=\"syntax\" content=\"") + c.Tag + "\">"),
              std::string::npos);
    // A language whose highlighter is not built shows as plain text, like "None".
    bool highlighted = QuillCreateChoiceHighlighter(c.Position) != nullptr;
    EXPECT_EQ(r.Out.find("<span") != std::string::npos, highlighted);
    if (!highlighted) {
      // Unhighlighted text is escaped and written in one pre block with no spans.
      EXPECT_NE(r.Out.find("<pre>int x; &lt;b&gt;\n</pre>"), std::string::npos);
    }
  }
}

TEST_F(ExportTool, AnsiColoursEveryTokenAndResetsAtEachLineEnd) {
  Write(FDir / "a.cpp", "int x;\n\n// c\n");
  Result r = Run("--format ansi " + Q(FDir / "a.cpp"));
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "\x1b[0;38;2;0;0;255;48;2;255;255;255mint "  // a blank stays in the style before it
            "\x1b[0;38;2;0;0;0;48;2;255;255;255mx"       // Identifier: black on white
            "\x1b[0;38;2;255;0;0;48;2;255;255;255m;\x1b[0m\n"
            "\n"
            "\x1b[0;38;2;192;192;192;48;2;255;255;255;3m// c\x1b[0m\n");
}

TEST_F(ExportTool, SyntaxOptionTakesTagOrCaptionInAnyCase) {
  Write(FDir / "plain.txt", "<b>x</b>\n");
  // The dump taken with the tag HTM is the expected text. The lower-case caption must give the
  // same dump, and a caption with a comma, a space and "+" must be accepted.
  std::string expected = Run("--format tokens --syntax HTM " + Q(FDir / "plain.txt")).Out;
  EXPECT_NE(expected.find("{tkKey}b"), std::string::npos);
  EXPECT_EQ(Run("--format tokens --syntax html " + Q(FDir / "plain.txt")).Out, expected);
  EXPECT_EQ(Run("--format tokens --syntax 'c, C++' " + Q(FDir / "plain.txt")).Code, 0);
}

TEST_F(ExportTool, ErrorsExitNonZeroWithAMessage) {
  Write(FDir / "a.cpp", "int x;\n");
  Write(FDir / "README", "text\n");
  struct Case {
    std::string Args, Message;
  } cases[] = {
      {Q(FDir / "missing.cpp"), "cannot open"},
      {Q(FDir), "cannot open"},
      {"--syntax Klingon " + Q(FDir / "a.cpp"), "unknown syntax \"Klingon\""},
      {"--format rtf " + Q(FDir / "a.cpp"), "unknown format"},
      {"-o " + Q(FDir / "no/such/dir/out.html") + " " + Q(FDir / "a.cpp"), "cannot write"},
      {"--settings " + Q(FDir / "missing.ini") + " " + Q(FDir / "a.cpp"), "settings file"},
      {"--format tokens " + Q(FDir / "README"), "needs one"},
      {"--bogus " + Q(FDir / "a.cpp"), "unknown option"},
      {"", "no input file"},
      {"--syntax", "needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args);
    Result r = Run(c.Args);
    EXPECT_NE(r.Code, 0);
    // Every message starts with the tool's name followed by ": ".
    EXPECT_NE(r.Err.find("quillet-export: "), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
  }
}

TEST_F(ExportTool, HelpPrintsUsage) {
  Result r = Run("--help");
  EXPECT_EQ(r.Code, 0);
  // The usage text starts at the very first byte of the standard output.
  EXPECT_EQ(r.Out.rfind("Usage: quillet-export", 0), 0u);
}

// The text formats start without the Qt libraries; only the pdf printer beside the tool has them.
TEST_F(ExportTool, TextFormatsNeedNoQtLibraries) {
  // ldd lists the shared libraries the executable loads at start.
  std::string cmd = "ldd '" QUILLET_EXPORT_EXE "' >" + Q(FDir / "libs");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string libs = Slurp(FDir / "libs");
  EXPECT_NE(libs.find("libc.so"), std::string::npos) << libs;
  EXPECT_EQ(libs.find("libQt"), std::string::npos) << libs;
}

TEST_F(ExportTool, PdfWithoutItsPrinterFailsAndWritesNothing) {
  // The tool is copied alone into the test folder, so the pdf printer that normally sits beside it
  // is absent.
  fs::copy_file(QUILLET_EXPORT_EXE, FDir / "quillet-export");
  Write(FDir / "a.cpp", "int a;\n");
  std::string cmd = Q(FDir / "quillet-export") + " --format pdf -o " + Q(FDir / "a.pdf") + " " +
                    Q(FDir / "a.cpp") + " 2>" + Q(FDir / "err");
  int status = std::system(cmd.c_str());
  // Exit code 2 and "cannot start" show that the pdf run failed, and no pdf may be left behind.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  EXPECT_NE(Slurp(FDir / "err").find("cannot start"), std::string::npos) << Slurp(FDir / "err");
  EXPECT_FALSE(fs::exists(FDir / "a.pdf"));
}

TEST_F(ExportTool, OutputFileHoldsThePage) {
  Result r = Run("-o " + Q(FDir / "page.html") + " " + Q(Sample("html/sample.htm")));
  ASSERT_EQ(r.Code, 0) << r.Err;
  // With -o, the standard output stays empty and the whole page goes to the file.
  EXPECT_EQ(r.Out, "");
  std::string page = Slurp(FDir / "page.html");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("</pre>\n</body>\n</html>\n"), std::string::npos);
  // The sample's entity text comes out escaped, so its "&" becomes "&amp;".
  EXPECT_NE(page.find("&amp;AMP;"), std::string::npos);  // the entity's text, escaped
}

TEST_F(ExportTool, EveryGoldenSampleExportsAsItsDumpByExtensionAndBySyntaxName) {
  int samples = 0;
  for (const auto& dir : fs::directory_iterator(Sample(""))) {
    if (!dir.is_directory()) continue;
    for (const auto& f : fs::directory_iterator(dir.path())) {
      std::string name = f.path().filename().string();
      // Only the source samples count: their ".tokens" dumps, and any ".new" files beside them,
      // are skipped.
      if (!name.starts_with("sample.") || name.ends_with(".tokens") || name.ends_with(".new"))
        continue;
      SCOPED_TRACE(f.path().string());
      ++samples;
      const TQuillHighlighterChoice& choice =
          QuillHighlighterChoices()[static_cast<size_t>(QuillChoiceForFileName(name))];
      ASSERT_TRUE(QuillCreateChoiceHighlighter(choice.Position)) << choice.Caption;
      std::string expected = Slurp(f.path().string() + ".tokens");
      Result r = Run("--format tokens " + Q(f.path()));
      ASSERT_EQ(r.Code, 0) << r.Err;
      EXPECT_EQ(r.Out, expected);
      // As plain.txt the file is no longer chosen by its extension, so naming the tag alone must
      // give the same dump.
      fs::copy_file(f.path(), FDir / "plain.txt", fs::copy_options::overwrite_existing);
      EXPECT_EQ(
          Run("--format tokens --syntax " + std::string(choice.Tag) + " " + Q(FDir / "plain.txt"))
              .Out,
          expected);
    }
  }
  // At least 8 samples must be found, so an empty or moved sample folder cannot pass unnoticed.
  EXPECT_GE(samples, 8);
}

TEST_F(ExportTool, RefusesToWriteOverItsInput) {
  const std::string text = "int keep; // every byte stays\n";
  Write(FDir / "a.cpp", text);
  fs::create_symlink(FDir / "a.cpp", FDir / "link.html");
  fs::create_hard_link(FDir / "a.cpp", FDir / "hard.html");
  for (const std::string& out :
       {Q(FDir / "a.cpp"), Q(FDir / "." / "a.cpp"), Q(FDir / "link.html"), Q(FDir / "hard.html")}) {
    for (const char* format : {"html", "pdf"}) {
      SCOPED_TRACE(out + " " + format);
      Result r = Run(std::string("--format ") + format + " -o " + out + " " + Q(FDir / "a.cpp"));
      EXPECT_EQ(r.Code, 2);
      EXPECT_NE(r.Err.find("is the input file"), std::string::npos) << r.Err;
      EXPECT_EQ(Slurp(FDir / "a.cpp"), text);
    }
  }
  // The same spelled relative to the working folder.
  std::string cmd = "cd " + Q(FDir) + " && '" QUILLET_EXPORT_EXE "' -o ./a.cpp a.cpp 2>/dev/null";
  int status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_EQ(Slurp(FDir / "a.cpp"), text);
}

TEST_F(ExportTool, AFailedExportLeavesTheOldOutputWhole) {
  // Reading /proc/self/mem from its start fails after the output has been opened.
  Write(FDir / "page.html", "the old page\n");
  // A failure has to happen after the output is opened, for the old file's survival to mean
  // anything.
  Result r = Run("--syntax HTML -o " + Q(FDir / "page.html") + " /proc/self/mem");
  EXPECT_EQ(r.Code, 2) << r.Err;
  EXPECT_EQ(Slurp(FDir / "page.html"), "the old page\n");
  // Exactly three entries remain, so no temporary file was left next to the page.
  EXPECT_EQ(std::distance(fs::directory_iterator(FDir), fs::directory_iterator()), 3)
      << "only page.html, out and err";
}

TEST_F(ExportTool, OutputReplacesTheFileALinkPointsTo) {
  Write(FDir / "a.cpp", "int x;\n");
  Write(FDir / "target.html", "old\n");
  fs::create_symlink("target.html", FDir / "link.html");
  Result r = Run("-o " + Q(FDir / "link.html") + " " + Q(FDir / "a.cpp"));
  ASSERT_EQ(r.Code, 0) << r.Err;
  // The link stays a link, and the page is written into the file it points to.
  EXPECT_TRUE(fs::is_symlink(FDir / "link.html"));
  EXPECT_EQ(Slurp(FDir / "target.html").rfind("<!DOCTYPE html>", 0), 0u);
}

TEST_F(ExportTool, UnreadableSettingsFileIsAnError) {
  Write(FDir / "a.cpp", "int x;\n");
  Write(FDir / "locked.ini", "[Syntax]\n");
  fs::permissions(FDir / "locked.ini", fs::perms::none);
  // Root reads any file; run as nobody then.
  std::string prefix =
      ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
  // Here stdout and stderr are redirected directly rather than through Shell, so the setpriv
  // prefix applies only to the tool.
  std::string cmd = prefix + "'" QUILLET_EXPORT_EXE "' --settings " + Q(FDir / "locked.ini") + " " +
                    Q(FDir / "a.cpp") + " >/dev/null 2>" + Q(FDir / "err");
  int status = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  std::string err = Slurp(FDir / "err");
  EXPECT_NE(err.find("cannot read settings file"), std::string::npos) << err;
  // The message carries the system's reason as well as the tool's own words.
  EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
}

TEST_F(ExportTool, DoubleDashEndsTheOptions) {
  // A file whose name starts with "-" is reached only after "--".
  Write(FDir / "-notes.cpp", "int x;\n");
  std::string cmd = "cd " + Q(FDir) + " && '" QUILLET_EXPORT_EXE "' --format tokens -- -notes.cpp";
  // The name is given both as an absolute path and, through cd, as a bare "-notes.cpp".
  Result r = Run("--format tokens -- " + Q(FDir / "-notes.cpp"));
  EXPECT_EQ(r.Code, 0) << r.Err;
  int status = std::system((cmd + " >" + Q(FDir / "out") + " 2>&1").c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << Slurp(FDir / "out");
  EXPECT_NE(Slurp(FDir / "out").find("Identifier"), std::string::npos) << Slurp(FDir / "out");
  // After "--", "--help" is an input name. No such file exists, so the exit code is 2 rather than
  // the help's 0.
  EXPECT_EQ(Run("-- --help").Code, 2) << "a file named --help";
}

TEST_F(ExportTool, RefusesWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo((FDir / "fifo").c_str(), 0600), 0);
  // A writer waits on the FIFO, so that a tool opening it would read it to its end instead of
  // waiting forever; opening the FIFO here afterwards lets the writer finish either way.
  std::string fifo = "printf 'int x;\\n' >" + Q(FDir / "fifo") + " & " + Tool() + " " +
                     Q(FDir / "fifo") + "; st=$?; exec 3<>" + Q(FDir / "fifo") + "; wait; exit $st";
  struct Case {
    std::string Name, Command;
  } cases[] = {
      // /dev/null stands for every device: /dev/zero or /dev/urandom would never end.
      {"/dev/null", Tool() + " /dev/null"},
      {(FDir / "fifo").string(), fifo},
      {FDir.string(), Tool() + " " + Q(FDir)},
      {"/dev/null", Tool() + " --format pdf -o " + Q(FDir / "a.pdf") + " /dev/null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Command);
    Result r = Shell(c.Command);
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Out, "");
    // The whole error text is fixed: it names the path and gives NotRegularFileText's wording for
    // that kind of file.
    EXPECT_EQ(r.Err, "quillet-export: cannot open the input: " + NotRegularFileText(c.Name) + "\n");
  }
  // The pdf case must refuse /dev/null before it creates its output.
  EXPECT_FALSE(fs::exists(FDir / "a.pdf"));
}

TEST_F(ExportTool, DashReadsTheStandardInputToItsEnd) {
  WriteManyLines(FDir / "a.cpp", 30000);
  std::string expected = Run("--format tokens " + Q(FDir / "a.cpp")).Out;
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 30000);
  for (const std::string& command :
       {"cat " + Q(FDir / "a.cpp") + " | " + Tool() + " --format tokens --syntax CPP -",
        Tool() + " --format tokens --syntax CPP - <" + Q(FDir / "a.cpp"),
        "cat " + Q(FDir / "a.cpp") + " | " + Tool() + " --format tokens --syntax CPP -- -"}) {
    SCOPED_TRACE(command);
    Result r = Shell(command);
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, expected);
  }
  Result page = Shell("printf 'a < b\\n' | " + Tool() + " -");
  EXPECT_EQ(page.Code, 0) << page.Err;
  // Read from the standard input, the page's title is "standard input", and its text is escaped as
  // usual.
  EXPECT_NE(page.Out.find("<title>standard input</title>"), std::string::npos) << page.Out;
  EXPECT_NE(page.Out.find("<pre>a &lt; b\n</pre>"), std::string::npos) << page.Out;
}

/// The number of pages of a PDF file written by Qt.
size_t PdfPages(const std::string& Pdf) {
  size_t pages = 0;
  // A newline must directly follow "/Type /Page", so the "/Type /Pages" tree node is not counted.
  // The search restarts one byte past each match.
  for (size_t at = 0; (at = Pdf.find("/Type /Page\n", at)) != std::string::npos; ++at) ++pages;
  return pages;
}

// The pdf printer runs in the tool's place and reads the standard input the tool left unread.
TEST_F(ExportTool, PdfPrintsTheStandardInput) {
  WriteManyLines(FDir / "a.cpp", 200);
  // The page count from the file read by name is the yardstick for the piped run.
  ASSERT_EQ(Run("--format pdf -o " + Q(FDir / "byname.pdf") + " " + Q(FDir / "a.cpp")).Code, 0);
  Result r = Shell("cat " + Q(FDir / "a.cpp") + " | " + Tool() + " --format pdf -o " +
                   Q(FDir / "a.pdf") + " -");
  ASSERT_EQ(r.Code, 0) << r.Err;
  std::string pdf = Slurp(FDir / "a.pdf");
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  // 200 lines need more than one page, so a printer that stopped reading early would give fewer
  // pages.
  EXPECT_GT(PdfPages(pdf), 1u);
  EXPECT_EQ(PdfPages(pdf), PdfPages(Slurp(FDir / "byname.pdf")));
}

// Qt is running when the printer finds it cannot write; it must still end before the exit.
TEST_F(ExportTool, PdfFailuresExitCleanly) {
  Write(FDir / "a.cpp", "int a;\n");
  // A folder named folder.pdf makes the output name unwritable as a file.
  fs::create_directory(FDir / "folder.pdf");
  struct Case {
    std::string Args, Message;
  } cases[] = {
      {"-o " + Q(FDir / "missing/a.pdf") + " " + Q(FDir / "a.cpp"), "cannot write the output"},
      {"-o " + Q(FDir / "folder.pdf") + " " + Q(FDir / "a.cpp"), "cannot write the output"},
      {"-o " + Q(FDir / "a.pdf") + " /proc/self/mem", "reading \"/proc/self/mem\" failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args);
    Result r = Run("--format pdf " + c.Args);
    EXPECT_EQ(r.Code, 2) << r.Err;
    EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
  }
  // Four entries remain, so none of the failures left a partial pdf or a temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(FDir), fs::directory_iterator()), 4)
      << "only a.cpp, folder.pdf, out and err";
}

// A writer that failed once is closed: the reason of the first failure is the one to tell.
TEST_F(ExportTool, AWriteFailureTellsTheSystemsReason) {
  WriteManyLines(FDir / "a.cpp", 10000);
  std::string args = " -o " + Q(FDir / "full/a.html") + " " + Q(FDir / "a.cpp");
  fs::create_directory(FDir / "full");
  // A tmpfs too small for the page, mounted where only this command sees it.
  bool canMount = std::system(("unshare -m sh -c \"mount -t tmpfs -o size=64k tmpfs " +
                               Q(FDir / "full") + "\" 2>/dev/null")
                                  .c_str()) == 0;
  struct Case {
    std::string Command, Out, Reason;
    bool Mounts;
  } cases[] = {
      {Tool() + " " + Q(FDir / "a.cpp"), "/dev/full",
       "cannot write the output: Cannot write to the standard output. No space left on device",
       false},
      {"unshare -m sh -c \"mount -t tmpfs -o size=64k tmpfs " + Q(FDir / "full") + " && exec " +
           Tool() + args + "\"",
       "", "No space left on device", true},
      // A file size limit of a few kilobytes; its signal ignored, a write fails with EFBIG.
      {"sh -c \"ulimit -f 16; trap '' XFSZ; exec " + Tool() + args + "\"", "", "File too large",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Command);
    if (c.Mounts && !canMount) continue;
    Result r = Shell(c.Command, c.Out);
    EXPECT_EQ(r.Code, 2);
    EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << r.Err;
    // "Bad file descriptor" would mean a later write to the already closed writer was reported
    // instead of the first failure.
    EXPECT_EQ(r.Err.find("Bad file descriptor"), std::string::npos) << r.Err;
  }
  // The real "full" folder must be empty afterwards: the mount and the size limit both failed
  // mid-write, and neither may leave a temporary file there.
  EXPECT_TRUE(fs::is_empty(FDir / "full")) << "no temporary file left";
  if (!canMount) GTEST_SKIP() << "no private mount namespace here: the full disk was not tried";
}

TEST_F(ExportTool, EmptyNamesAreRefused) {
  Write(FDir / "a.cpp", "int x;\n");
  struct Case {
    std::string Args, Message;
  } cases[] = {
      {"-o '' " + Q(FDir / "a.cpp"), "option -o is given an empty value"},
      {"--format pdf -o '' " + Q(FDir / "a.cpp"), "option -o is given an empty value"},
      {"--settings '' " + Q(FDir / "a.cpp"), "option --settings is given an empty value"},
      {"--syntax '' " + Q(FDir / "a.cpp"), "option --syntax is given an empty value"},
      {"''", "the input file name is empty"},
      {"'' " + Q(FDir / "a.cpp"), "the input file name is empty"},
      {"-- ''", "the input file name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args);
    Result r = Run(c.Args);
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("quillet-export: " + c.Message), std::string::npos) << r.Err;
  }
}

}  // namespace
}  // namespace ql::test
