/** @file bench_settings.cpp  A 50 MB settings file: reading it and the values of a start, and
 * writing the values of a close and the file. Each part is linear in the file's size. */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/IniFiles.h"

namespace {

/// 50 MB of other programs' sections before the program's own, made once per run.
class Sample {
 public:
  Sample() {
    std::string templ =
        (std::filesystem::temp_directory_path() / "quillet-bench-ini-XXXXXX").string();
    dir_ = mkdtemp(templ.data());
    std::ofstream f(File(), std::ios::binary);
    size_t bytes = 0;
    for (int i = 0; bytes < 50u * 1024 * 1024; ++i) {
      std::string section = "[Other " + std::to_string(i) + "]\r\n";
      std::string keys;
      for (int k = 0; k < 8; ++k) keys += "key" + std::to_string(k) + "=some value here\r\n";
      f << section << keys;
      bytes += section.size() + keys.size();
    }
    f << "[Main]\r\nLast File=/tmp/x.txt\r\n[Syntax]\r\n";
  }
  ~Sample() { std::filesystem::remove_all(dir_); }
  std::string File() const { return dir_ + "/quillet.ini"; }

 private:
  std::string dir_;
};

Sample& TheSample() {
  static Sample s;
  return s;
}

/// Reading the file and 1000 values, as a start does with the colours of every language.
void BM_SettingsRead(benchmark::State& state) {
  Sample& s = TheSample();
  for (auto _ : state) {
    ql::TIniFile ini(s.File());
    int found = 0;
    for (int i = 0; i < 1000; ++i)
      found += ini.ReadString(i % 2 ? "Syntax" : "Main", "Key " + std::to_string(i), "") != "";
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Reading the file, writing 1000 new values into two sections and the file itself.
void BM_SettingsWrite(benchmark::State& state) {
  Sample& s = TheSample();
  std::string copy = s.File() + ".copy";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(s.File(), copy, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    ql::TIniFile ini(copy);
    for (int i = 0; i < 1000; ++i)
      ini.WriteString(i % 2 ? "Syntax" : "Main", "Key " + std::to_string(i), "value");
    ini.UpdateFile();
  }
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
