/** @file bench_html.cpp  Strip HTML Tags on a 50 MB page: the stripper alone, and the whole
 * command in the main window (selection, strip, one undoable replacement). */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "app/HtmlTools.h"
#include "app/Main.h"

namespace {

/// A page of table rows with tags, a comment and entities, about Size bytes.
const std::string& Page() {
  static const std::string page = [] {
    const std::string row =
        "<tr><td class=\"name\">Fish &amp; chips</td><td>&lt;3.50&gt;</td>"
        "<!-- price, see <b>note</b> --><td>&nbsp;</td></tr>\r\n";
    std::string p;
    p.reserve(50u << 20);
    while (p.size() + row.size() <= (50u << 20)) p += row;
    return p;
  }();
  return page;
}

void BM_StripHtmlTags(benchmark::State& State) {
  const std::string& page = Page();
  for (auto _ : State) benchmark::DoNotOptimize(ql::StripHtmlTags(page));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * page.size()));
}
BENCHMARK(BM_StripHtmlTags)->Unit(benchmark::kMillisecond);

void BM_StripHtmlCommand(benchmark::State& State) {
  ql::TForm1::SettingsFileOverride = "/tmp/quillet-bench-html-" + std::to_string(getpid()) + ".ini";
  ql::TForm1 form;
  form.FormShow(nullptr);
  const std::string& page = Page();
  for (auto _ : State) {
    State.PauseTiming();
    form.se1->SetText(page);
    State.ResumeTiming();
    form.mnuStriphClick(nullptr);
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * page.size()));
  ql::TForm1::SettingsFileOverride.clear();
}
BENCHMARK(BM_StripHtmlCommand)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
