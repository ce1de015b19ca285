/** @file PdfLaunch.cpp  quillet-export's pdf format: quillet-export-pdf (beside this program in
 * the build folder, in libexec/quillet once installed) runs in its place with the same
 * arguments, so that the text formats never load Qt. */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Export.h"
#include "platform/base/ProgramFiles.h"

namespace ql {

// The printer opens the input again; the standard input reaches it unread.
int RunPdf(const TExportOptions& Opt, std::FILE*, TQuillCustomHighlighter*) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ExportFail("cannot find the pdf printer: " + ec.message());
  std::string helper = ExportPdfHelper(self.parent_path().string());
  execv(helper.c_str(), Opt.Argv);
  return ExportFail("cannot start \"" + helper + "\": " + std::strerror(errno));
}

}  // namespace ql
