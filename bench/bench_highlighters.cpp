/** @file bench_highlighters.cpp  Highlighter scanning speed (MB/s) on large real files, and the
 * exporter's end-to-end speed. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "QuillDefaultColors.h"
#include "QuillExport.h"
#include "QuillHighlighterChoice.h"
#include "QuillTokenDump.h"

namespace {

using namespace ql;
namespace fs = std::filesystem;

// Every scanned text aims at this size, 20 << 20 = 20,971,520 bytes, so each MB counter reads
// about 20.
constexpr size_t kTarget = 20u << 20;

/// Files under Dir with one of the suffixes, concatenated in name order up to about kTarget bytes.
std::string Concatenate(const char* Dir, std::initializer_list<const char*> Suffixes) {
  // Full paths of the matching files, gathered first so they can be read in a fixed order.
  std::vector<std::string> files;
  std::error_code ec;
  // With the error_code overloads, a folder that is missing or unreadable ends the walk and leaves
  // the list empty instead of throwing.
  for (fs::recursive_directory_iterator it(Dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string p = it->path().string();
    // A path is kept when it ends with any suffix, so ".hpp" files count only because ".hpp" is in
    // the list; ".h" does not match them.
    for (const char* s : Suffixes)
      if (p.ends_with(s)) files.push_back(p);
  }
  // Name order makes the chosen files, and so the text, the same on every run on one machine.
  std::sort(files.begin(), files.end());
  std::string text;
  for (const std::string& f : files) {
    // The size is checked before each file, so the last file read can carry the text past kTarget:
    // files of 15 MB and 10 MB give 25 MB.
    if (text.size() >= kTarget) break;
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    // Streaming the whole buffer reads the file's raw bytes, line ends included.
    s << in.rdbuf();
    text += s.str();
  }
  return text;
}

/// A generated page, repeated up to kTarget, when the machine has too few HTML files.
std::string GeneratedPage() {
  // The block mixes entities, a comment spanning two lines, a <% %> section, quoted and unquoted
  // attribute values and plain text.
  const std::string block =
      "<tr><td class=\"name\">Caf&eacute; &amp; bar</td><td align=right>12&nbsp;&euro;</td></tr>\n"
      "<!-- a comment\n  over two lines --> <p>Some <b>bold</b> and <i>italic</i> text.</p>\n"
      "<% Response.Write(\"x\") %><a href=\"page.htm\" title='t'>link</a><br>\n";
  // About 230 bytes a block, so roughly 91,000 copies fill kTarget.
  std::string text;
  while (text.size() < kTarget) text += block;
  return text;
}

// Declared ahead because the text getters below call it before its definition. Their lambdas
// capture nothing, so they convert to this function pointer.
std::string CorpusOr(const char* Name, std::string (*Fallback)());

const std::string& CppText() {
  // A function-local static is built once, on first use, and shared by every run and repetition.
  // Its loading happens while the argument to Scan is evaluated, before any timed loop.
  static const std::string t = CorpusOr("cpp.cpp", [] {
    return Concatenate("/usr/include", {".h", ".hpp"});
  });
  return t;
}

const std::string& HtmlText() {
  static const std::string t = CorpusOr("html.html", [] {
    std::string s = Concatenate("/usr/share/doc", {".html", ".htm"});
    // Under kTarget / 2 (10 MiB) of local HTML, the generated page is used instead.
    return s.size() >= kTarget / 2 ? s : GeneratedPage();
  });
  return t;
}

// One pass scans every line with a fresh highlighter chosen by Position; only the token loop is
// timed.
void Scan(benchmark::State& State, int Position, const std::string& Text) {
  auto h = QuillCreateChoiceHighlighter(Position);
  // The views refer to Text's characters, so Text must outlive them; every caller passes a static
  // string.
  std::vector<std::string_view> lines = QuillSplitLines(Text);
  size_t tokens = 0;
  for (auto _ : State) {
    // Reset each pass, so tokens holds the count of one full scan when B/token is computed.
    tokens = 0;
    h->ResetRange();
    for (size_t i = 0; i < lines.size(); ++i) {
      // The line index goes in with each line; the loop steps tokens until the highlighter reports
      // the end of the line.
      for (h->SetLine(lines[i], static_cast<int>(i)); !h->GetEol(); h->Next()) {
        // Reading the token text and attribute makes each step do the work an editor's paint
        // needs.
        benchmark::DoNotOptimize(h->GetTokenView());
        benchmark::DoNotOptimize(h->GetTokenAttribute());
        ++tokens;
      }
    }
    benchmark::DoNotOptimize(tokens);
  }
  // Bytes per pass times passes gives the MB/s figure.
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
  // Text.size() / 1,048,576: the 20,971,520-byte target shows as 20.0.
  State.counters["MB"] = static_cast<double>(Text.size()) / (1 << 20);
  // The cost goes by the token: languages of short tokens scan fewer bytes per second.
  State.counters["B/token"] = static_cast<double>(Text.size()) / static_cast<double>(tokens);
}

void BM_ScanCpp(benchmark::State& State) { Scan(State, 1, CppText()); }
void BM_ScanHtml(benchmark::State& State) { Scan(State, 0, HtmlText()); }

/// Text repeated up to kTarget.
std::string Filled(std::string Text) {
  // Without this guard an empty text would never grow and the loop below would not end.
  if (Text.empty()) return Text;
  std::string out;
  while (out.size() < kTarget) out += Text;
  // A 100-byte text becomes 209,716 copies, 20,971,600 bytes: the first length at or past kTarget.
  return out;
}

/// A file of the benchmark corpus (bash make_corpus.sh; $QUILLET_CORPUS, else /tmp/corpus), or
/// the fallback when the corpus lacks it.
std::string CorpusOr(const char* Name, std::string (*Fallback)()) {
  // The environment variable, when set, names the corpus folder; otherwise /tmp/corpus.
  const char* dir = std::getenv("QUILLET_CORPUS");
  // A missing file opens nothing and reads nothing, which leads to the fallback below.
  std::ifstream in(std::string(dir ? dir : "/tmp/corpus") + "/" + Name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // An empty result, from a missing or empty file, calls the fallback; otherwise the file's bytes
  // are used as they are.
  return s.str().empty() ? Fallback() : s.str();
}

// Java and PHP sources are not on these machines: a typical block, repeated.
const char kJavaBlock[] =
    "/** Returns the sum of the values. */\n"
    "public static long sum(final int[] values, int from) {\n"
    "  long total = 0L; // running total\n"
    "  for (int i = from; i < values.length; ++i) {\n"
    "    if ((values[i] & 0x1F) != 0 && total >= -1) total += values[i] * 3.5e2;\n"
    "    else throw new IllegalStateException(\"bad value \\\"\" + i + '\\'');\n"
    "  }\n"
    "  return total >>> 2; /* shifted */\n"
    "}\n";
// Like the Java block, it is short, so Filled repeats it about 60,000 times.
const char kPhpBlock[] =
    "<?php\n"
    "/* Sums the values. */\n"
    "function sum_values($values, $from = 0) {\n"
    "  $total = 0; // running total\n"
    "  foreach ($values as $key => $value) {\n"
    "    if ($key >= $from && is_numeric($value)) $total += $value * 3.5;\n"
    "    else echo \"skipped $key: {$value}\\n\", 'done';\n"
    "  }\n"
    "  return $total; # the sum\n"
    "}\n";

const std::string& PasText() {
  static const std::string t = CorpusOr("pas.pas", [] {
    // Pascal sources under the folder are taken in name order, capped near kTarget by Concatenate.
    return Concatenate("/usr/share/fpcsrc", {".pas", ".pp"});
  });
  return t;
}
const std::string& PerlText() {
  static const std::string t = CorpusOr("perl.pl", [] {
    return Concatenate("/usr/share/perl", {".pm", ".pl"});
  });
  return t;
}
const std::string& SqlText() {
  static const std::string t =
      CorpusOr("sql.sql", [] { return Filled(Concatenate("/usr/share/postgresql", {".sql"})); });
  return t;
}
const std::string& JScriptText() {
  // Reads no corpus file: the machine's JavaScript folder only, repeated to kTarget.
  static const std::string t = Filled(Concatenate("/usr/share/javascript", {".js"}));
  return t;
}
const std::string& JavaText() {
  // The char array becomes a std::string and is repeated up to kTarget.
  static const std::string t = Filled(kJavaBlock);
  return t;
}
const std::string& PhpText() {
  static const std::string t = Filled(kPhpBlock);
  return t;
}

// The first argument picks the highlighter by its choice position and the second is the text it
// scans.
void BM_ScanPascal(benchmark::State& State) { Scan(State, 2, PasText()); }
void BM_ScanPerl(benchmark::State& State) { Scan(State, 11, PerlText()); }
void BM_ScanSql(benchmark::State& State) { Scan(State, 12, SqlText()); }
void BM_ScanJava(benchmark::State& State) { Scan(State, 5, JavaText()); }
void BM_ScanJScript(benchmark::State& State) { Scan(State, 6, JScriptText()); }
void BM_ScanPhp(benchmark::State& State) { Scan(State, 10, PhpText()); }

// The script languages: real files where the machine has them, else a small program of the
// language's usual shape, repeated.
void BM_ScanPython(benchmark::State& State) {
  // Python files come from the corpus when present, else from the system library folder, repeated
  // to size.
  static const std::string t =
      CorpusOr("py.py", [] { return Filled(Concatenate("/usr/lib/python3.11", {".py"})); });
  Scan(State, 16, t);
}
void BM_ScanTclTk(benchmark::State& State) {
  // No corpus lookup for Tcl: only the machine's Tcl folder, repeated.
  static const std::string t = Filled(Concatenate("/usr/share/tcltk", {".tcl"}));
  Scan(State, 17, t);
}
void BM_ScanBatch(benchmark::State& State) {
  // Batch and Basic samples use CRLF line ends, so the split lines come from CRLF text.
  static const std::string t = Filled(
      "@echo off\r\nrem Build the project in the folder given\r\nset SRC=%1\r\n"
      "if \"%SRC%\"==\"\" set SRC=.\r\n:: every source file\r\n"
      "for %%f in (%SRC%\\*.c) do (\r\n  echo Compiling %%f\r\n  cl /c /O2 %%f\r\n"
      "  if errorlevel 1 goto fail\r\n)\r\ncall link.bat 2 3.5\r\ngoto end\r\n:fail\r\n"
      "echo Build failed & pause\r\n:end\r\n");
  Scan(State, 7, t);
}
// One text shared by the VB and VBScript benchmarks, so their figures differ only by highlighter.
const std::string& BasicText() {
  static const std::string t = Filled(
      "' Totals of the order lines\r\nOption Explicit\r\n\r\n"
      "Public Function OrderTotal(ByVal Id As Long, Optional Rate As Double = 1.5) As Currency\r\n"
      "    Dim i As Integer, sum As Currency ' running total\r\n"
      "    For i = LBound(Lines) To UBound(Lines)\r\n"
      "        If Lines(i).OrderId = Id And Lines(i).Qty <> 0 Then\r\n"
      "            sum = sum + Lines(i).Qty * Lines(i).Price * Rate\r\n"
      "        End If\r\n    Next i\r\n"
      "    If sum >= 1000 Then MsgBox \"Large order: \" & Format(sum, \"0.00\"), , \"Orders\"\r\n"
      "    OrderTotal = sum\r\nEnd Function\r\n");
  return t;
}
void BM_ScanVB(benchmark::State& State) { Scan(State, 14, BasicText()); }
void BM_ScanVBScript(benchmark::State& State) { Scan(State, 15, BasicText()); }
void BM_ScanFoxpro(benchmark::State& State) {
  static const std::string t = Filled(
      "* Customers with open orders\r\nPROCEDURE OpenOrders\r\n"
      "  PARAMETERS tcRegion, tnLimit\r\n  LOCAL lnCount && how many were found\r\n"
      "  SET TALK OFF\r\n  USE customer ALIAS cust IN 0 SHARED\r\n"
      "  SELECT cust\r\n  SCAN FOR cust.region == tcRegion .AND. cust.balance > tnLimit\r\n"
      "    lnCount = lnCount + 1\r\n    ? cust.name, cust.balance, {^2024/01/31}\r\n"
      "  ENDSCAN\r\n  IF lnCount = 0 .OR. .NOT. FOUND()\r\n"
      "    WAIT WINDOW 'No customers in ' + tcRegion NOWAIT\r\n  ENDIF\r\n"
      "  RETURN lnCount\r\nENDPROC\r\n");
  Scan(State, 18, t);
}
void BM_ScanFortran(benchmark::State& State) {
  static const std::string t = Filled(
      "C     Solve the tridiagonal system A x = d\r\n"
      "      SUBROUTINE TRIDAG(A, B, C, D, X, N)\r\n      INTEGER N, I\r\n"
      "      REAL A(N), B(N), C(N), D(N), X(N), W ! work value\r\n"
      "      DO 10 I = 2, N\r\n         W = A(I) / B(I-1)\r\n"
      "         B(I) = B(I) - W * C(I-1)\r\n         D(I) = D(I) - W * D(I-1)\r\n"
      "   10 CONTINUE\r\n      X(N) = D(N) / B(N)\r\n"
      "      IF (N .GT. 1 .AND. B(N) .NE. 0.0) THEN\r\n"
      "         PRINT *, 'Last value ', X(N), 1.5E-3\r\n      ENDIF\r\n"
      "      RETURN\r\n      END\r\n");
  Scan(State, 13, t);
}
// INI, Inno Setup, CSS, assembly, HP48, Standard ML, Modula-3: real files where the machine has
// them, else a small program of the language's usual shape, repeated.
void BM_ScanIni(benchmark::State& State) {
  // The literal is appended after any found files, so the text is never empty even without INI or
  // desktop files.
  static const std::string t = Filled(
      Concatenate("/usr/share", {".ini", ".desktop"}) +
      "; settings\n[Main]\nsplash=1\nFileName=/home/user/notes.txt\nname = \"quoted\" 'x'\n");
  Scan(State, 3, t);
}
void BM_ScanCss(benchmark::State& State) {
  static const std::string t = Filled(Concatenate("/usr/share", {".css"}));
  Scan(State, 4, t);
}
void BM_ScanInno(benchmark::State& State) {
  static const std::string t = Filled(
      "; Inno Setup script\n[Setup]\nAppName=My Program\nDefaultDirName={pf}\\My Program\n"
      "[Files]\nSource: \"MyProg.exe\"; DestDir: \"{app}\"; Flags: ignoreversion\n"
      "Root: HKCU; Subkey: \"Software\\My Company\"; ValueType: string; Flags: uninsdeletekey\n");
  Scan(State, 8, t);
}
void BM_ScanAsm(benchmark::State& State) {
  static const std::string t = Filled(
      "; copy a block of memory\nstart:  mov  esi, [ebp+8]      ; source\n"
      "        mov  ecx, 0FFh\n        rep  movsb\n        cmp  al, 'a'\n"
      "        jnz  start           // again\nmsg     db   \"hello\", 0Dh, 0Ah, \"$\"\n");
  Scan(State, 9, t);
}
void BM_ScanHP48(benchmark::State& State) {
  static const std::string t = Filled(
      "* An RPL program\n:: DUP #0=case DROP ( a comment ) 'Name NOTcase2DROP ;\nCODEM\n"
      "  GOSBVL =POP1 % asm comment\n  *label A=0 W\n  RTNCC !RPL\nCODE\n"
      "LBL     A=DAT1  A         operand comment\n        RTNCC             no operand\n"
      "  ENDCODE\n");
  Scan(State, 19, t);
}
void BM_ScanSml(benchmark::State& State) {
  static const std::string t = Filled(
      "(* queues *)\nstructure Queue :> QUEUE = struct\n"
      "  datatype 'a t = Q of 'a list * 'a list\n  fun push (x, Q (f, b)) = Q (f, x :: b)\n"
      "  val c = #\"a\" and s = \"text\" ^ Int.toString 12\n");
  Scan(State, 20, t);
}
void BM_ScanM3(benchmark::State& State) {
  static const std::string t = Filled(
      "(* Modula-3 (* nested *) *)\nMODULE Main EXPORTS Main;\nIMPORT IO, Text;\n"
      "<* INLINE *> PROCEDURE Twice (x: INTEGER): INTEGER =\n  BEGIN RETURN 2 * x END Twice;\n"
      "VAR a := 16_FF; s := \"say \\\"hi\\\"\"; t := 'a';\n");
  Scan(State, 21, t);
}

/// The exporter from a stream of the text to /dev/null, as quillet-export runs it.
void Export(benchmark::State& State, TQuillExportFormat Format) {
  const std::string& text = CppText();
  // The same choice position as BM_ScanCpp, then its design and the default colors applied in that
  // order.
  auto h = QuillCreateChoiceHighlighter(1);
  QuillApplyChoiceDesign(1, *h);
  QuillApplyDefaultColors(*h);
  // Opened once for all passes; only the input stream is opened per pass.
  std::FILE* out = std::fopen("/dev/null", "wb");
  for (auto _ : State) {
    // A fresh memory stream each pass, since export consumes it; fmemopen takes a non-const
    // buffer, but "rb" only reads it.
    std::FILE* in = ::fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    bool ok = QuillExportStream(in, out, h.get(), Format, "bench", "CPP");
    std::fclose(in);
    // A failed export marks the benchmark as skipped with this message.
    if (!ok) State.SkipWithError("export failed");
  }
  std::fclose(out);
  // Throughput counts the input text, not the larger output.
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * text.size()));
}

// Three formats from the same input, so their times show what each writer adds.
void BM_ExportTokens(benchmark::State& State) { Export(State, TQuillExportFormat::Tokens); }
void BM_ExportHtml(benchmark::State& State) { Export(State, TQuillExportFormat::Html); }
void BM_ExportAnsi(benchmark::State& State) { Export(State, TQuillExportFormat::Ansi); }

// Benchmarks run in the order registered here, each reported in milliseconds.
BENCHMARK(BM_ScanCpp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanPython)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanTclTk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanVB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanVBScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanFoxpro)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanFortran)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanIni)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanCss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanInno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanAsm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanHP48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanSml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanM3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanPascal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanPerl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanJava)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanJScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanPhp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTokens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAnsi)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, which parses the benchmark flags and runs the registered benchmarks.
BENCHMARK_MAIN();
