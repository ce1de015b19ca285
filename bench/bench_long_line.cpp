/** @file bench_long_line.cpp  A file of one line of LONGLINE_MB megabytes (300 by default) in an
 * 800 x 600 editor: End, a caret step, a click, a horizontal scroll, a typed letter, Backspace,
 * Delete and an overwritten letter, each with the repaint that follows; and building the cell index
 * of such a line, plain ASCII and mixed (tabs, accented and wide characters, stray bytes). */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "editor/QuillCellIndex.h"
#include "editor/QuillEdit.h"
#include "editor/QuillEditKeyCmds.h"

namespace {

using namespace ql;

size_t LineBytes() {
  static const size_t bytes = [] {
    const char* mb = std::getenv("LONGLINE_MB");
    return static_cast<size_t>(mb ? std::atoi(mb) : 300) * 1000000;
  }();
  return bytes;
}

/// Base64-like letters, or with Mixed a tab, "é", "日本" and a stray byte now and then.
std::string LongLine(bool Mixed) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  static const char* const kMixed[] = {
      "abc\t", "\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC", "xxxxxxxxxxxxxxxxxxxx", "\t\t", "\xFF", "z"};
  std::string s;
  s.reserve(LineBytes() + 16);
  uint32_t r = 12345;
  while (s.size() < LineBytes()) {
    r = r * 1103515245 + 12345;
    if (Mixed)
      s += kMixed[(r >> 16) % 7];
    else
      s += kLetters[(r >> 16) % 64];
  }
  return s;
}

/// The editor, loaded once from a file as the program loads it (with LONGLINE_MIXED set, the
/// mixed line).
struct Editor {
  Editor() {
    char path[] = "/tmp/bench_long_line_XXXXXX";
    int fd = mkstemp(path);
    close(fd);
    std::ofstream(path, std::ios::binary) << LongLine(std::getenv("LONGLINE_MIXED")) << '\n';
    Ed.Widget()->resize(800, 600);
    Ed.Lines().LoadFromFile(path);
    std::remove(path);
    Render();
  }
  void Render() { Ed.Widget()->render(&Image); }
  void Command(TQuillEditorCommand C, const std::string& Char = "") {
    Ed.CommandProcessor(C, Char, nullptr);
    Render();
  }
  TQuillEdit Ed;
  QImage Image{800, 600, QImage::Format_RGB32};
};

Editor& Shared() {
  static Editor e;
  return e;
}

void BM_End(benchmark::State& State) {
  Editor& e = Shared();
  for (auto _ : State) {
    State.PauseTiming();
    e.Command(ecLineStart);
    State.ResumeTiming();
    e.Command(ecLineEnd);
  }
}
BENCHMARK(BM_End)->Unit(benchmark::kMillisecond);

void BM_CaretLeftNearEnd(benchmark::State& State) {
  Editor& e = Shared();
  e.Command(ecLineEnd);
  for (auto _ : State) e.Command(ecLeft);
}
BENCHMARK(BM_CaretLeftNearEnd)->Unit(benchmark::kMillisecond);

void BM_ClickNearEnd(benchmark::State& State) {
  Editor& e = Shared();
  e.Command(ecLineEnd);
  int x = e.Ed.GutterWidth() + 200;
  for (auto _ : State) {
    e.Ed.SetCaretXY(e.Ed.PixelsToRowColumn(x, 5));
    e.Render();
    x = x == e.Ed.GutterWidth() + 200 ? e.Ed.GutterWidth() + 400 : e.Ed.GutterWidth() + 200;
  }
}
BENCHMARK(BM_ClickNearEnd)->Unit(benchmark::kMillisecond);

void BM_ScrollHalfway(benchmark::State& State) {
  Editor& e = Shared();
  int half = static_cast<int>(LineBytes() / 2);
  int left = half;
  for (auto _ : State) {
    e.Ed.SetLeftChar(left);
    e.Render();
    left = left == half ? half + 1000 : half;
  }
}
BENCHMARK(BM_ScrollHalfway)->Unit(benchmark::kMillisecond);

void BM_TypeAtEnd(benchmark::State& State) {
  Editor& e = Shared();
  e.Command(ecLineEnd);
  for (auto _ : State) e.Command(ecChar, "q");
}
BENCHMARK(BM_TypeAtEnd)->Unit(benchmark::kMillisecond);

// Backspace, Delete and overwriting near the end of the line: each changes the line in
// place, as typing does, instead of copying it. The letter each one takes is put back (or
// taken again) outside the timing, so every round starts from the same line.
void BM_BackspaceAtEnd(benchmark::State& State) {
  Editor& e = Shared();
  e.Command(ecLineEnd);
  for (auto _ : State) {
    State.PauseTiming();
    e.Command(ecChar, "q");
    State.ResumeTiming();
    e.Command(ecDeleteLastChar);
  }
}
BENCHMARK(BM_BackspaceAtEnd)->Unit(benchmark::kMillisecond);

void BM_DeleteNearEnd(benchmark::State& State) {
  Editor& e = Shared();
  e.Command(ecLineEnd);
  for (auto _ : State) {
    State.PauseTiming();
    e.Command(ecChar, "q");
    e.Command(ecLeft);
    State.ResumeTiming();
    e.Command(ecDeleteChar);
  }
}
BENCHMARK(BM_DeleteNearEnd)->Unit(benchmark::kMillisecond);

void BM_OverwriteNearEnd(benchmark::State& State) {
  Editor& e = Shared();
  e.Command(ecLineEnd);
  e.Command(ecLeft);
  e.Ed.SetInsertMode(false);
  for (auto _ : State) {
    e.Command(ecChar, "q");
    State.PauseTiming();
    e.Command(ecLeft);
    State.ResumeTiming();
  }
  e.Ed.SetInsertMode(true);
}
BENCHMARK(BM_OverwriteNearEnd)->Unit(benchmark::kMillisecond);

void BM_BuildCellIndex(benchmark::State& State) {
  std::string line = LongLine(State.range(0) != 0);
  TQuillCellIndex index;
  for (auto _ : State) index.Build(line, 8);
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * line.size()));
}
BENCHMARK(BM_BuildCellIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
