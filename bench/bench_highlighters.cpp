/** @file bench_highlighters.cpp  Highlighter scanning speed (MB/s) on large real files, and the
 * exporter's end-to-end speed. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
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

constexpr size_t kTarget = 20u << 20;

/// Files under Dir with one of the suffixes, concatenated in name order up to about kTarget bytes.
std::string Concatenate(const char* Dir, std::initializer_list<const char*> Suffixes) {
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(Dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string p = it->path().string();
    for (const char* s : Suffixes)
      if (p.ends_with(s)) files.push_back(p);
  }
  std::sort(files.begin(), files.end());
  std::string text;
  for (const std::string& f : files) {
    if (text.size() >= kTarget) break;
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    text += s.str();
  }
  return text;
}

/// A generated page, repeated up to kTarget, when the machine has too few HTML files.
std::string GeneratedPage() {
  const std::string block =
      "<tr><td class=\"name\">Caf&eacute; &amp; bar</td><td align=right>12&nbsp;&euro;</td></tr>\n"
      "<!-- a comment\n  over two lines --> <p>Some <b>bold</b> and <i>italic</i> text.</p>\n"
      "<% Response.Write(\"x\") %><a href=\"page.htm\" title='t'>link</a><br>\n";
  std::string text;
  while (text.size() < kTarget) text += block;
  return text;
}

const std::string& CppText() {
  static const std::string t = Concatenate("/usr/include", {".h", ".hpp"});
  return t;
}

const std::string& HtmlText() {
  static const std::string t = [] {
    std::string s = Concatenate("/usr/share/doc", {".html", ".htm"});
    return s.size() >= kTarget / 2 ? s : GeneratedPage();
  }();
  return t;
}

void Scan(benchmark::State& State, int Position, const std::string& Text) {
  auto h = QuillCreateChoiceHighlighter(Position);
  std::vector<std::string_view> lines = QuillSplitLines(Text);
  for (auto _ : State) {
    size_t tokens = 0;
    h->ResetRange();
    for (size_t i = 0; i < lines.size(); ++i) {
      for (h->SetLine(lines[i], static_cast<int>(i)); !h->GetEol(); h->Next()) {
        benchmark::DoNotOptimize(h->GetTokenView());
        benchmark::DoNotOptimize(h->GetTokenAttribute());
        ++tokens;
      }
    }
    benchmark::DoNotOptimize(tokens);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
  State.counters["MB"] = static_cast<double>(Text.size()) / (1 << 20);
}

void BM_ScanCpp(benchmark::State& State) { Scan(State, 1, CppText()); }
void BM_ScanHtml(benchmark::State& State) { Scan(State, 0, HtmlText()); }

/// The exporter from a stream of the text to /dev/null, as quillet-export runs it.
void Export(benchmark::State& State, TQuillExportFormat Format) {
  const std::string& text = CppText();
  auto h = QuillCreateChoiceHighlighter(1);
  QuillApplyChoiceDesign(1, *h);
  QuillApplyDefaultColors(*h);
  std::FILE* out = std::fopen("/dev/null", "wb");
  for (auto _ : State) {
    std::FILE* in = ::fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    bool ok = QuillExportStream(in, out, h.get(), Format, "bench", "CPP");
    std::fclose(in);
    if (!ok) State.SkipWithError("export failed");
  }
  std::fclose(out);
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * text.size()));
}

void BM_ExportTokens(benchmark::State& State) { Export(State, TQuillExportFormat::Tokens); }
void BM_ExportHtml(benchmark::State& State) { Export(State, TQuillExportFormat::Html); }
void BM_ExportAnsi(benchmark::State& State) { Export(State, TQuillExportFormat::Ansi); }

BENCHMARK(BM_ScanCpp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTokens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAnsi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
