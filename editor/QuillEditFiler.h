/** @file QuillEditFiler.h  Buffered line reading and safe line writing of text files. */
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/SafeFile.h"

namespace ql {

/// Line-break styles of a text file.
constexpr uint8_t lbsLF = 0;
constexpr uint8_t lbsCRLF = 1;
constexpr uint8_t lbsCR = 2;  ///< a lone CR, as old Macintosh files have

/// Common part of the reader and the writer: the window buffer and the line-break style.
class TQuillEditFiler {
 public:
  TQuillEditFiler(const TQuillEditFiler&) = delete;
  TQuillEditFiler& operator=(const TQuillEditFiler&) = delete;
  virtual ~TQuillEditFiler() = default;

  uint8_t LineBreakStyle() const { return FLineBreakStyle; }
  void SetLineBreakStyle(uint8_t Style) { FLineBreakStyle = Style; }
  virtual void Flush() {}

  /// Bytes of the window; reading and writing through 1 MiB keeps system calls rare.
  static constexpr size_t DefaultWindowSize = 1 << 20;

 protected:
  explicit TQuillEditFiler(size_t WindowSize) : FWindow(WindowSize) {}

  std::vector<char> FWindow;
  size_t FWindowPos = 0;
  uint8_t FLineBreakStyle = lbsLF;
};

/// Positions are 32-bit numbers: a longer line, or more lines than they can count, is refused.
struct TQuillReadLimits {
  size_t MaxLineBytes = size_t{INT32_MAX} - 1;  ///< a column one past the line's end fits
  int64_t MaxLines = INT32_MAX - 1;
};

/// Reads a file line by line. LF, CR LF and a lone CR each end a line. The first line break
/// sets the style: CR LF gives CR LF, a lone CR gives CR, LF gives LF, a file without one
/// keeps LF. A lone CR in a file of another style ends its line and is written in that style.
/// Every other byte, NUL included, belongs to a line. Lines of any length are read whole.
class TQuillEditFileReader : public TQuillEditFiler {
 public:
  /// Opens the file; raises EFileStreamError (with the system's reason) when it cannot.
  explicit TQuillEditFileReader(const std::string& FileName, size_t WindowSize = DefaultWindowSize,
                                TQuillReadLimits Limits = {});
  ~TQuillEditFileReader() override;

  /// True when every byte has been consumed.
  bool EndOfFile();
  /// Reads the next line (without its break) into Line; false at the end of the file. Raises
  /// EFileStreamError for a line or a line count beyond the limits, before reading it whole.
  bool ReadLine(std::string& Line);

  int64_t BytesRead() const { return FBytesRead; }
  int64_t FileSize() const { return FFileSize; }

 private:
  bool Refill();
  /// Makes room in a line that outgrows the window before Segment more bytes are appended.
  void ReserveLongLine(std::string& Line, size_t Segment) const;

  std::string FFileName;
  int FFile = -1;
  size_t FFill = 0;  ///< bytes of the window that hold file data
  int64_t FBytesRead = 0;
  int64_t FFileSize = 0;
  bool FBreakSeen = false;
  TQuillReadLimits FLimits;
  int64_t FLinesRead = 0;
  [[noreturn]] void TooLarge(const char* What) const;
};

/// Writes lines, each followed by the style's break, into a new version of a file (see
/// TSafeFileWriter). Nothing reaches the target before Commit.
class TQuillEditFileWriter : public TQuillEditFiler {
 public:
  explicit TQuillEditFileWriter(const std::string& FileName, size_t WindowSize = DefaultWindowSize);

  void WriteLine(std::string_view Line);
  void Flush() override;
  /// Flushes the window, syncs the file and renames it over the target.
  void Commit();

  const std::string& TempName() const { return FFile.TempName(); }

 private:
  TSafeFileWriter FFile;
};

}  // namespace ql
