/** @file main.cpp  savekill TARGET MEGABYTES: loads TARGET, appends MEGABYTES of numbered lines
 * and saves the buffer over TARGET. A test kills it while it saves. */
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "SaveKillText.h"
#include "editor/QuillEditTextBuffer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: savekill TARGET MEGABYTES\n");
    return 2;
  }
  try {
    ql::TQuillEditStringList list;
    list.LoadFromFile(argv[1]);
    long n = savekill::LineCount(std::atol(argv[2]));
    for (long i = 0; i < n; ++i) list.Add(savekill::Line(i));
    list.SaveToFile(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "savekill: %s\n", e.what());
    return 1;
  }
  return 0;
}
