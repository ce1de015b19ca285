/** @file SpecialFiles.h  Files that are no regular files, made in a test's folder: FIFOs with and
 * without a writer, a socket, a folder, and the devices every system has. */
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace ql::test {

class SpecialFiles {
 public:
  struct Entry {
    std::string Label, Path;
  };
  explicit SpecialFiles(const std::filesystem::path& Dir) {
    std::string fifo = (Dir / "fifo").string(), held = (Dir / "fifo-with-writer").string();
    std::string sock = (Dir / "socket").string(), dir = (Dir / "folder").string();
    ::mkfifo(fifo.c_str(), 0600);
    ::mkfifo(held.c_str(), 0600);
    // Opened for reading and writing, the FIFO has a writer that never closes it.
    FFds.push_back(::open(held.c_str(), O_RDWR | O_CLOEXEC));
    int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, sock.c_str(), sizeof addr.sun_path - 1);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    FFds.push_back(s);
    std::filesystem::create_directory(dir);
    List = {{"FIFO", fifo},  {"FIFO with a writer", held}, {"socket", sock},
            {"folder", dir}, {"/dev/zero", "/dev/zero"},   {"/dev/null", "/dev/null"}};
  }
  ~SpecialFiles() {
    for (int fd : FFds)
      if (fd >= 0) ::close(fd);
  }
  SpecialFiles(const SpecialFiles&) = delete;
  SpecialFiles& operator=(const SpecialFiles&) = delete;

  std::vector<Entry> List;

 private:
  std::vector<int> FFds;
};

}  // namespace ql::test
