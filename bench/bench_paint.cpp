/** @file bench_paint.cpp  Painting and range rescans: a full repaint of a 1920 x 1080 editor
 * full of highlighted C++, scrolling by a page, a repaint of one screenful of a 100-line and of
 * a 1,000,000-line document, and the rescan after a comment is opened at the top of a
 * 1,000,000-line file. */
#include <benchmark/benchmark.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "editor/QuillEdit.h"
#include "highlighters/QuillHighlighterCpp.h"

namespace {

using namespace ql;

/// C++ text of Lines lines, a few token kinds per line, some lines long.
std::string CppText(int Lines) {
  static const char* kSample[] = {
      "#include <vector>",
      "// A comment line that explains what the next function does.",
      "static int Sum(const std::vector<int>& v) {",
      "  int total = 0;  // running sum",
      "  for (int x : v) total += x * 2 + 0x1F;",
      "  const char* s = \"a string with \\\"escapes\\\" inside\";",
      "  return total > 100 ? total : -1;  // the answer",
      "}",
      "",
      "class Widget : public Base { public: virtual ~Widget() override = default; double f = "
      "1.5e3; };",
  };
  std::string text;
  for (int i = 0; i < Lines; ++i) (text += kSample[i % 10]) += '\n';
  return text;
}

struct Editor {
  explicit Editor(int Lines, int W = 1920, int H = 1080) {
    Ed.Widget()->resize(W, H);
    Ed.Gutter().SetShowLineNumbers(true);
    Ed.Gutter().SetAutoSize(true);
    Ed.SetText(CppText(Lines));
    Ed.SetHighlighter(&Cpp);
    Ed.SetRightEdge(80);
  }
  ~Editor() { Ed.SetHighlighter(nullptr); }
  void Render(QImage& Image) { Ed.Widget()->render(&Image); }
  TQuillCppSyn Cpp;
  TQuillEdit Ed;
};

void BM_FullRepaint1080p(benchmark::State& State) {
  Editor e(2000);
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : State) e.Render(image);
  State.counters["lines"] = e.Ed.LinesInWindow();
}
BENCHMARK(BM_FullRepaint1080p)->Unit(benchmark::kMillisecond);

void BM_ScrollPageAndRepaint(benchmark::State& State) {
  Editor e(20000);
  QImage image(1920, 1080, QImage::Format_RGB32);
  int page = e.Ed.LinesInWindow();
  for (auto _ : State) {
    int top = e.Ed.TopLine() + page;
    e.Ed.SetTopLine(top > 19000 ? 1 : top);
    e.Render(image);
  }
}
BENCHMARK(BM_ScrollPageAndRepaint)->Unit(benchmark::kMillisecond);

/// One screenful (800 x 600) of documents of very different length costs the same.
void BM_ScreenfulOfDocument(benchmark::State& State) {
  Editor e(static_cast<int>(State.range(0)), 800, 600);
  e.Ed.SetTopLine(e.Ed.Lines().Count() / 2);
  QImage image(800, 600, QImage::Format_RGB32);
  for (auto _ : State) e.Render(image);
}
BENCHMARK(BM_ScreenfulOfDocument)->Arg(100)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RescanAfterOpeningComment1M(benchmark::State& State) {
  Editor e(1000000, 800, 600);
  std::string first = e.Ed.Lines().Get(0);
  for (auto _ : State) {
    e.Ed.Lines().Put(0, "/*" + first);  // every following line changes its range
    State.PauseTiming();
    e.Ed.Lines().Put(0, first);
    State.ResumeTiming();
  }
}
BENCHMARK(BM_RescanAfterOpeningComment1M)->Unit(benchmark::kMillisecond);

void BM_TypeOneLetter1M(benchmark::State& State) {
  Editor e(1000000, 800, 600);
  e.Ed.SetCaretXY({3, 500001});
  for (auto _ : State) {
    e.Ed.SetSelText("q");
    e.Ed.SetCaretXY({3, 500001});
    e.Ed.SetBlockBegin({3, 500001});
    e.Ed.SetBlockEnd({4, 500001});
    e.Ed.SetSelText("");
  }
}
BENCHMARK(BM_TypeOneLetter1M)->Unit(benchmark::kMicrosecond);

}  // namespace
