/** @file bench_edits.cpp  Bulk edits that must grow linearly with the lines they touch: a
 * paste of n lines (normal text with trailing spaces to trim, and a line block) into the
 * middle of a 200,000-line document, and a column delete over n lines. The undo between runs is
 * not timed. */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "editor/QuillEdit.h"
#include "highlighters/QuillHighlighterCpp.h"
#include "platform/base/Classes.h"

namespace {

const char* const CLines[] = {
    "static int count_items(const struct item *list, int n) {  ",
    "  int total = 0; // a line comment",
    "  for (int i = 0; i < n; ++i) total += list[i].weight * 2; ",
    "  return total;",
    "}",
    "",
};

void Fill(ql::TCustomQuillEdit& Ed, int Lines) {
  ql::TStringList text;
  for (int i = 0; i < Lines; ++i) text.Add(CLines[i % 6]);
  Ed.Lines().Assign(text);
  Ed.ClearUndo();
}

/// Puts n lines on the clipboard as a block in Mode, copied from an editor of their own.
void CopyLines(int Lines, ql::TQuillSelectionMode Mode) {
  ql::TQuillEdit source;
  Fill(source, Lines + 1);
  source.SetSelectionMode(Mode);
  source.SetCaretAndSelection({1, Lines + 1}, {1, 1}, {1, Lines + 1});
  if (Mode == ql::smLine) source.SetBlockEnd({1, Lines});
  source.CopyToClipboard();
}

void Paste(benchmark::State& State, ql::TQuillSelectionMode Mode) {
  const int lines = static_cast<int>(State.range(0));
  CopyLines(lines, Mode);
  ql::TQuillCppSyn cpp;
  ql::TQuillEdit ed;
  ed.SetHighlighter(&cpp);
  Fill(ed, 200000);
  for (auto _ : State) {
    ed.SetCaretAndSelection({1, 100000}, {1, 100000}, {1, 100000});
    ed.CommandProcessor(ql::ecPaste, "", nullptr);
    State.PauseTiming();
    if (ed.Lines().Count() != 200000 + lines) {
      State.SkipWithError(("the paste gave " + std::to_string(ed.Lines().Count())).c_str());
      break;
    }
    ed.CommandProcessor(ql::ecUndo, "", nullptr);
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * lines);
}

void BM_PasteNormal(benchmark::State& State) { Paste(State, ql::smNormal); }
BENCHMARK(BM_PasteNormal)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_PasteLines(benchmark::State& State) { Paste(State, ql::smLine); }
BENCHMARK(BM_PasteLines)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_ColumnDelete(benchmark::State& State) {
  const int lines = static_cast<int>(State.range(0));
  ql::TQuillCppSyn cpp;
  ql::TQuillEdit ed;
  ed.SetHighlighter(&cpp);
  Fill(ed, lines);
  ed.SetSelectionMode(ql::smColumn);
  for (auto _ : State) {
    ed.SetCaretAndSelection({10, lines}, {3, 1}, {10, lines});
    ed.CommandProcessor(ql::ecDeleteChar, "", nullptr);
    State.PauseTiming();
    if (ed.UndoList().ItemCount() == 0) {
      State.SkipWithError("nothing was deleted");
      break;
    }
    ed.CommandProcessor(ql::ecUndo, "", nullptr);
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * lines);
}
BENCHMARK(BM_ColumnDelete)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
