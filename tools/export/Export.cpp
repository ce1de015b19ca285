/** @file Export.cpp  The parts both exporter executables share. */
#include "Export.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ql {

int ExportFail(const std::string& Message) {
  std::fprintf(stderr, "quillet-export: %s\n", Message.c_str());
  return 2;
}

std::string InputShown(const std::string& Input) {
  return Input == kStandardInput ? "the standard input" : "\"" + Input + "\"";
}

std::string InputTitle(const std::string& Input) {
  return Input == kStandardInput ? "standard input"
                                 : std::filesystem::path(Input).filename().string();
}

void TExportOutput::Write(const char* P, size_t N) {
  if (FWriter) return FWriter->Write(P, N);
  // write may take fewer bytes than asked, so the loop goes on until all are out. It retries when
  // a signal interrupts it and throws on any other error.
  while (N > 0) {
    ssize_t n = ::write(STDOUT_FILENO, P, N);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw EFileStreamError(
          Format("Cannot write to the standard output. %s", std::strerror(errno)));
    P += n;
    N -= static_cast<size_t>(n);
  }
}

TFilePtr TExportOutput::Stream() {
  cookie_io_functions_t io{};
  io.write = [](void* Self, const char* P, size_t N) -> ssize_t {
    auto* self = static_cast<TExportOutput*>(Self);
    // After the first failure each write fails at once, so FError keeps only that message.
    if (!self->FError.empty()) return -1;
    // Exceptions must not cross back into stdio, so the message is stored and -1 is reported as
    // the write error.
    try {
      self->Write(P, N);
      return static_cast<ssize_t>(N);
    } catch (const EFileStreamError& e) {
      self->FError = e.what();
      return -1;
    }
  };
  // The stream keeps this object's address, so the object must outlive the stream.
  return TFilePtr(fopencookie(this, "wb", io));
}

std::string OpenExportOutput(const std::string& FileName, std::optional<TExportOutput>& Output,
                             TInPlace InPlace) {
  try {
    // If construction throws, Output is left empty and the writer's message is returned; "" means
    // the output opened.
    Output.emplace(FileName, InPlace);
  } catch (const EFileStreamError& e) {
    return e.what();
  }
  return "";
}

}  // namespace ql
