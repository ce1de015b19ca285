/** @file fuzz_settings.cpp  Arbitrary bytes as the settings file: reading never crashes, every
 * value comes out within its limits, and writing the values and reading them back gives the
 * same values. */
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SettingsValues.h"

namespace {

std::string TempPath(const char* Stem) {
  static const std::string dir = [] {
    // A memory file system keeps the safe writer's flushes cheap.
    char tmpl[] = "/dev/shm/quillet-fuzz-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d ? d : "/tmp");
  }();
  return dir + "/" + Stem;
}

void Check(bool Condition) {
  if (!Condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string in = TempPath("in.ini"), out = TempPath("out.ini");
  if (FILE* f = std::fopen(in.c_str(), "wb")) {
    std::fwrite(Data, 1, Size, f);
    std::fclose(f);
  }
  ql::TSettingsValues v;
  {
    ql::TIniFile ini(in);
    v = ql::ReadSettingsValues(ini);
  }
  Check(v.TabWidth >= 1 && v.TabWidth <= 256);
  Check(v.LineSpacing >= 0 && v.LineSpacing <= 10000);
  Check(v.Ext >= 0 && v.Ext <= 4);
  Check(v.FontSize >= 4 && v.FontSize <= 200);
  Check(!v.FontName.empty() && !v.DefaultExt.empty() && !v.LastFile.empty());
  Check(v.Width >= 100 && v.Height >= 100);

  std::remove(out.c_str());
  {
    ql::TIniFile ini(out);
    ql::WriteSettingsValues(ini, v, nullptr);
    ini.UpdateFile();
  }
  ql::TIniFile back(out);
  ql::TSettingsValues w = ql::ReadSettingsValues(back);
  Check(w.LastFile == v.LastFile && w.FontName == v.FontName && w.DefaultExt == v.DefaultExt);
  Check(w.RecentFiles == v.RecentFiles && w.TabWidth == v.TabWidth && w.Back == v.Back);
  Check(w.Top == v.Top && w.Left == v.Left && w.Width == v.Width && w.Height == v.Height);
  return 0;
}
