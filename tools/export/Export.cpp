/** @file Export.cpp  The parts both exporter executables share. */
#include "Export.h"

#include <sys/types.h>

namespace ql {

int ExportFail(const std::string& Message) {
  std::fprintf(stderr, "quillet-export: %s\n", Message.c_str());
  return 2;
}

TFilePtr TExportOutput::Stream() {
  cookie_io_functions_t io{};
  io.write = [](void* Self, const char* P, size_t N) -> ssize_t {
    auto* self = static_cast<TExportOutput*>(Self);
    try {
      self->FWriter.Write(P, N);
      return static_cast<ssize_t>(N);
    } catch (const EFileStreamError& e) {
      self->FError = e.what();
      return -1;
    }
  };
  return TFilePtr(fopencookie(this, "wb", io));
}

std::string OpenExportOutput(const std::string& FileName, std::optional<TExportOutput>& Output,
                             TInPlace InPlace) {
  try {
    Output.emplace(FileName, InPlace);
  } catch (const EFileStreamError& e) {
    return e.what();
  }
  return "";
}

}  // namespace ql
