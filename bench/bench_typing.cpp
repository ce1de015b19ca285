/** @file bench_typing.cpp  The cost of one keystroke at the top of a 1,000,000-line C file
 * with the C/C++ highlighter, of a line break in the middle of a 2.7-million-line one, and of
 * a block indent over 100,000 lines. */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "editor/QuillEdit.h"
#include "highlighters/QuillHighlighterCpp.h"
#include "platform/base/Classes.h"

namespace {

const char* const CLines[] = {
    "/* a block comment that the highlighter carries over lines",
    "   and closes here */",
    "static int count_items(const struct item *list, int n) {",
    "  int total = 0; // a line comment",
    "  for (int i = 0; i < n; ++i) total += list[i].weight * 2;",
    "  return total;",
    "}",
    "",
};

void Fill(ql::TCustomQuillEdit& Ed, int Lines) {
  ql::TStringList text;
  for (int i = 0; i < Lines; ++i) text.Add(CLines[i % 8]);
  Ed.Lines().Assign(text);
}

/// An editor holding Lines lines of C with the C/C++ highlighter, the caret at Caret.
struct TCppDocument {
  ql::TQuillCppSyn Cpp;
  ql::TQuillEdit Ed;
  TCppDocument(int Lines, ql::TBufferCoord Caret) {
    Ed.SetHighlighter(&Cpp);
    Fill(Ed, Lines);
    Ed.SetCaretXY(Caret);
  }
};

void BM_TypeAtTopOfMillionLines(benchmark::State& State) {
  TCppDocument doc(1000000, {1, 1});
  for (auto _ : State) doc.Ed.CommandProcessor(ql::ecChar, "x", nullptr);
  benchmark::DoNotOptimize(doc.Ed.Lines().GetRef(0).size());
}
BENCHMARK(BM_TypeAtTopOfMillionLines)->Iterations(1000)->Unit(benchmark::kMicrosecond);

/// Enter in the middle of a C file of 2.7 million lines (the size of the 100 MB corpus file).
void BM_LineBreakInMiddleOf2700kLines(benchmark::State& State) {
  TCppDocument doc(2728675, {10, 1364337});
  for (auto _ : State) doc.Ed.CommandProcessor(ql::ecLineBreak, "", nullptr);
  benchmark::DoNotOptimize(doc.Ed.Lines().Count());
}
BENCHMARK(BM_LineBreakInMiddleOf2700kLines)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_BlockIndent100kLines(benchmark::State& State) {
  ql::TQuillEdit ed;
  ed.SetTabWidth(4);
  Fill(ed, 100000);
  for (auto _ : State) {
    ed.SelectAll();
    ed.CommandProcessor(ql::ecBlockIndent, "", nullptr);
    State.PauseTiming();
    ed.CommandProcessor(ql::ecUndo, "", nullptr);
    State.ResumeTiming();
  }
}
BENCHMARK(BM_BlockIndent100kLines)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
