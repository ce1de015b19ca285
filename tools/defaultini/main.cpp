/** @file main.cpp  quillet-defaultini: writes the first-run settings file, holding the default
 * syntax colours, unless a settings file is already there. */
#include <cstdio>
#include <exception>

#include "highlighters/QuillDefaultColors.h"
#include "platform/base/FileUtils.h"
#include "platform/base/IniFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillet-defaultini SETTINGS-FILE\n");
    return 2;
  }
  std::string path = argv[1];
  if (ql::FileExists(path)) return 0;  // a user's settings are never replaced
  try {
    ql::TIniFile ini(path);
    for (const ql::TQuillColorLanguage& lang : ql::QuillColorLanguages())
      for (bool background : {false, true})
        for (const ql::TQuillColorCategory& cat : lang.Categories)
          ini.WriteInteger("Syntax", ql::QuillColorKey(lang, cat, background),
                           background ? cat.Background : cat.Foreground);
    ini.UpdateFile();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillet-defaultini: %s\n", e.what());
    return 1;
  }
  return 0;
}
