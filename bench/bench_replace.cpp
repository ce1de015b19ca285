/** @file bench_replace.cpp  Wall clock of Replace All and of its undo on a real file, for
 * bench/replace_all.sh to set beside sed; also a Find over the whole file for a text it does
 * not hold, Find Next from the top for a text only a line added at the end holds (case
 * matched and not), and the peak memory.
 *
 *   bench_replace FILE [SEARCH REPLACE]      (default: int INT, case matched)
 */
#include <sys/resource.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/QuillEdit.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point Since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}

long PeakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

/// Find Next from the first line for a text that only a line added at the end holds.
void FindNextAtEnd(ql::TQuillEdit& Ed, const char* FileName) {
  const std::string marker = "quillet_find_next_marker";
  Ed.Lines().Add("/* " + marker + " */");
  const double mb = static_cast<double>(std::filesystem::file_size(FileName)) / 1e6;
  for (bool matchCase : {true, false}) {
    Ed.SetCaretXY({1, 1});
    ql::TQuillSearchOptions options;
    if (matchCase) options.Include(ql::ssoMatchCase);
    auto t = std::chrono::steady_clock::now();
    int found = Ed.SearchReplace(marker, "", options);
    double s = Seconds(t);
    std::printf("find next %-5s%8.3f s  %.0f MB/s, %s on line %d\n", matchCase ? "case" : "any", s,
                mb / s, found == 1 ? "found" : "NOT found", Ed.CaretY());
  }
  Ed.Lines().Delete(Ed.Lines().Count() - 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_replace FILE [SEARCH REPLACE]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const std::string search = argc > 3 ? argv[2] : "int", replace = argc > 3 ? argv[3] : "INT";
  ql::TQuillEdit ed;
  auto t = std::chrono::steady_clock::now();
  ed.Lines().LoadFromFile(argv[1]);
  std::printf("load           %8.3f s  %d lines, peak %ld MB\n", Seconds(t), ed.Lines().Count(),
              PeakMB());
  const long loaded = PeakMB();

  t = std::chrono::steady_clock::now();
  int found = ed.SearchReplace("no such text in the file", "", {ql::ssoEntireScope});
  std::printf("find (absent)  %8.3f s  %d found\n", Seconds(t), found);

  FindNextAtEnd(ed, argv[1]);

  const ql::TQuillSearchOptions all{ql::ssoReplace, ql::ssoReplaceAll, ql::ssoEntireScope,
                                    ql::ssoMatchCase};
  t = std::chrono::steady_clock::now();
  int replaced = ed.SearchReplace(search, replace, all);
  std::printf("replace all    %8.3f s  %d replaced, one undo step: %s\n", Seconds(t), replaced,
              ed.UndoList().ItemCount() == 1 ? "yes" : "no");
  t = std::chrono::steady_clock::now();
  ed.Undo();
  std::printf("undo           %8.3f s\n", Seconds(t));
  std::printf("peak memory    %ld MB after loading, %ld MB at the end\n", loaded, PeakMB());
  return 0;
}
