/** @file bench_buffer.cpp  Loading and saving a 100 MB file of 80-byte lines through the text
 * buffer (saving includes the flush to disk that makes it safe), and inserting lines into a
 * large buffer, at its end and in its middle. */
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/QuillEditTextBuffer.h"

namespace {

constexpr int64_t kBytes = 100LL * 1024 * 1024;

/// A temporary folder holding the 100 MB sample, made once per run and removed at exit.
class Sample {
 public:
  Sample() {
    std::string templ = (std::filesystem::temp_directory_path() / "quillet-bench-XXXXXX").string();
    dir_ = mkdtemp(templ.data());
    std::string line(79, 'x');
    std::string text;
    text.reserve(static_cast<size_t>(kBytes));
    for (int64_t i = 0; static_cast<int64_t>(text.size()) < kBytes; ++i) {
      std::string n = std::to_string(i);
      line.replace(0, n.size(), n);
      text += line;
      text += '\n';
    }
    FILE* f = std::fopen(Source().c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    bytes_ = static_cast<int64_t>(text.size());
  }
  ~Sample() { std::filesystem::remove_all(dir_); }
  std::string Source() const { return dir_ + "/sample.txt"; }
  std::string Target() const { return dir_ + "/saved.txt"; }
  int64_t Bytes() const { return bytes_; }

 private:
  std::string dir_;
  int64_t bytes_ = 0;
};

Sample& TheSample() {
  static Sample s;
  return s;
}

void BM_LoadFromFile(benchmark::State& state) {
  Sample& s = TheSample();
  for (auto _ : state) {
    ql::TQuillEditStringList list;
    list.LoadFromFile(s.Source());
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetBytesProcessed(state.iterations() * s.Bytes());
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveToFile(benchmark::State& state) {
  Sample& s = TheSample();
  ql::TQuillEditStringList list;
  list.LoadFromFile(s.Source());
  for (auto _ : state) list.SaveToFile(s.Target());
  state.SetBytesProcessed(state.iterations() * s.Bytes());
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LongestLine(benchmark::State& state) {
  Sample& s = TheSample();
  ql::TQuillEditStringList list;
  list.LoadFromFile(s.Source());
  for (auto _ : state) {
    list.SetTabWidth(list.TabWidth() == 8 ? 4 : 8);
    benchmark::DoNotOptimize(list.GetLengthOfLongestLine());
  }
  state.SetBytesProcessed(state.iterations() * s.Bytes());
}
BENCHMARK(BM_LongestLine)->Unit(benchmark::kMillisecond)->UseRealTime();

/// One empty line appended to a buffer of a million lines: the record array grows by a share
/// of its size, not to the exact count, so most calls move nothing.
void BM_InsertLinesAtEnd(benchmark::State& state) {
  ql::TQuillEditStringList list;
  list.InsertLines(0, 1000000);
  for (auto _ : state) list.InsertLines(list.Count(), 1);
  benchmark::DoNotOptimize(list.Count());
}
BENCHMARK(BM_InsertLinesAtEnd)->Unit(benchmark::kMicrosecond);

/// A line break in the middle of a buffer of 2.7 million lines (the line count of the 100 MB
/// C file): the line is cut in two, its head put back and its tail inserted after it.
void BM_LineBreakInMiddle(benchmark::State& state) {
  ql::TQuillEditStringList list;
  list.InsertLines(0, 2728675);
  for (int i = 0; i < list.Count(); i += 1000) list.Put(i, "  int total = count_items(list, n);");
  int middle = list.Count() / 2;
  for (auto _ : state) {
    std::string line = list.Get(middle);
    list.Put(middle, line.substr(0, line.size() / 2));
    list.Insert(middle + 1, line.substr(line.size() / 2));
  }
  benchmark::DoNotOptimize(list.Count());
}
BENCHMARK(BM_LineBreakInMiddle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
