/** @file ProgramFiles.cpp  Where the program finds the files it ships. */
#include "ProgramFiles.h"

#include <sys/stat.h>

#include <filesystem>

#include "BuildInfo.h"

namespace ql {

std::string ShippedFile(const std::string& ExeDir, const std::string& InstalledDir,
                        const std::string& Name) {
  namespace fs = std::filesystem;
  const fs::path dir(ExeDir);
  struct stat st;
  fs::path beside = dir / Name;
  // stat follows symbolic links, so anything reachable at ExeDir/Name counts, even a folder. A
  // link that points nowhere fails stat and falls through to the installed place.
  if (stat(beside.c_str(), &st) == 0) return beside.lexically_normal().string();
  // InstalledDir is joined below ExeDir, so a relative "../x" climbs out of it. Normalizing folds
  // that away: "/p/bin" with "../x" becomes "/p/x/Name".
  return (dir / InstalledDir / Name).lexically_normal().string();
}

std::string ManualFile(const std::string& ExeDir) {
  return ShippedFile(ExeDir, build::BinToDoc, "manual.html");
}

std::string ExportPdfHelper(const std::string& ExeDir) {
  return ShippedFile(ExeDir, build::BinToLibexec, "quillet-export-pdf");
}

}  // namespace ql
