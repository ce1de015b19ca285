/** @file QuillEditFiler.cpp  Buffered line reading and safe line writing of text files. */
#include "QuillEditFiler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/FileState.h"

namespace ql {

TQuillEditFileReader::TQuillEditFileReader(const std::string& FileName, size_t WindowSize,
                                           TQuillReadLimits Limits)
    : TQuillEditFiler(WindowSize < 2 ? 2 : WindowSize), FFileName(FileName), FLimits(Limits) {
  // Only a regular file: a FIFO would block and a device would never end.
  FFile = OpenRegularFile(FileName, &FFileSize);
#ifdef POSIX_FADV_SEQUENTIAL
  (void)posix_fadvise(FFile, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

TQuillEditFileReader::~TQuillEditFileReader() {
  if (FFile >= 0) close(FFile);
}

// Reads until the end of the file rather than up to the size seen at opening, so files whose
// size the system does not know (pipes, /proc) and files that grow are read whole.
bool TQuillEditFileReader::Refill() {
  FWindowPos = 0;
  FFill = 0;
  for (;;) {
    ssize_t n = read(FFile, FWindow.data(), FWindow.size());
    if (n >= 0) {
      FFill = static_cast<size_t>(n);
      FBytesRead += n;
      return n > 0;
    }
    if (errno != EINTR)
      throw EFileStreamError(
          Format("Cannot read file \"%s\". %s", FFileName.c_str(), strerror(errno)));
  }
}

bool TQuillEditFileReader::EndOfFile() { return FWindowPos >= FFill && !Refill(); }

void TQuillEditFileReader::TooLarge(const char* What) const {
  throw EFileStreamError(
      Format("Cannot open \"%s\": %s. Quillet counts lines and columns in "
             "32 bits and cannot edit it.",
             FFileName.c_str(), What));
}

bool TQuillEditFileReader::ReadLine(std::string& Line) {
  Line.clear();
  if (EndOfFile()) return false;
  if (++FLinesRead > FLimits.MaxLines) TooLarge("it has 2,147,483,647 lines or more");
  for (;;) {
    const char* p = FWindow.data() + FWindowPos;
    size_t avail = FFill - FWindowPos;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', avail));
    size_t seg = lf ? static_cast<size_t>(lf - p) : avail;
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', seg));
    // Refused before the line is held whole: it may not even fit in memory.
    if (Line.size() + (cr ? static_cast<size_t>(cr - p) : seg) > FLimits.MaxLineBytes)
      TooLarge("it has a line of 2 GiB or more");
    if (cr) {
      // A CR ends the line; it takes a following LF with it, but no other byte.
      ReserveLongLine(Line, static_cast<size_t>(cr - p));
      Line.append(p, static_cast<size_t>(cr - p));
      FWindowPos += static_cast<size_t>(cr - p) + 1;
      bool pair = !EndOfFile() && FWindow[FWindowPos] == '\n';
      if (pair) ++FWindowPos;
      if (!FBreakSeen) FLineBreakStyle = pair ? lbsCRLF : lbsCR;
      FBreakSeen = true;
      return true;
    }
    ReserveLongLine(Line, seg);
    Line.append(p, seg);
    if (lf) {
      FWindowPos += seg + 1;
      FBreakSeen = true;
      return true;
    }
    FWindowPos = FFill;
    if (EndOfFile()) return true;  // the last line has no break
  }
}

// A line longer than the window takes room for the rest of the file at once, and a little more
// for typing: doubling its string as it grows would touch twice the line's size.
void TQuillEditFileReader::ReserveLongLine(std::string& Line, size_t Segment) const {
  size_t need = Line.size() + Segment;
  if (need <= Line.capacity() || need <= FWindow.size()) return;
  // Files of unknown size (/proc) or that grew since they were opened grow as strings do.
  int64_t rest = FFileSize - (FBytesRead - static_cast<int64_t>(FFill - FWindowPos));
  if (rest < static_cast<int64_t>(Segment)) return;
  size_t want = std::min(Line.size() + static_cast<size_t>(rest), FLimits.MaxLineBytes);
  Line.reserve(want + want / 64);
}

TQuillEditFileWriter::TQuillEditFileWriter(const std::string& FileName, size_t WindowSize)
    : TQuillEditFiler(WindowSize < 2 ? 2 : WindowSize), FFile(FileName) {}

void TQuillEditFileWriter::WriteLine(std::string_view Line) {
  const char* brk = FLineBreakStyle == lbsCRLF ? "\r\n" : FLineBreakStyle == lbsCR ? "\r" : "\n";
  size_t brkLen = FLineBreakStyle == lbsCRLF ? 2 : 1;
  if (FWindowPos + Line.size() + brkLen > FWindow.size()) {
    Flush();
    if (Line.size() + brkLen > FWindow.size()) {
      // Longer than the window: straight to the file, no copy.
      FFile.Write(Line.data(), Line.size());
      FFile.Write(brk, brkLen);
      return;
    }
  }
  std::memcpy(FWindow.data() + FWindowPos, Line.data(), Line.size());
  std::memcpy(FWindow.data() + FWindowPos + Line.size(), brk, brkLen);
  FWindowPos += Line.size() + brkLen;
}

void TQuillEditFileWriter::Flush() {
  if (FWindowPos == 0) return;
  size_t n = FWindowPos;
  FWindowPos = 0;
  FFile.Write(FWindow.data(), n);
}

void TQuillEditFileWriter::Commit() {
  Flush();
  FFile.Commit();
}

}  // namespace ql
