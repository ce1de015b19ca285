/** @file PreviewCopies.h  The browser's preview copies "qlt_~0.htm": made without following a
 * link, private to the user, and the only files of that name the program ever deletes. */
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

namespace ql {

class TPreviewCopies {
 public:
  TPreviewCopies() = default;
  TPreviewCopies(const TPreviewCopies&) = delete;
  TPreviewCopies& operator=(const TPreviewCopies&) = delete;
  /// Removes every copy still in place and the private folder.
  ~TPreviewCopies();

  /// Writes Data as the preview copy in Folder ("" for the private folder) and returns its
  /// path: "qlt_~0.htm" when that name is free or holds this run's own copy, else the next
  /// free "qlt_~N.htm". The file is created with mode 0600 and never through a link; a copy of
  /// ours is replaced whole (temporary file and rename). Raises EFileStreamError on failure.
  std::string Write(const std::string& Folder, const std::string& Data);
  /// Deletes the copies this run made in Folder that are still the files it wrote.
  void RemoveIn(const std::string& Folder);
  void RemoveAll();
  /// A folder of mode 0700 for documents without a folder of their own; made on first use.
  const std::string& PrivateFolder();

 private:
  /// Where a copy is and what it looked like when written: a file of the same inode number
  /// but another change time is someone else's.
  struct TCopy {
    std::string Path;
    dev_t Dev;
    ino_t Ino;
    off_t Size;
    timespec Changed;
  };
  void Remember(const std::string& Path);
  /// True when the file at Path is still the one this run wrote there.
  bool Own(const std::string& Path) const;
  std::vector<TCopy> FCopies;
  std::string FPrivate;
};

}  // namespace ql
