/** @file SysUtils.h  The base exception class, formatting helpers and small shared types. */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

/// The base of every exception the program raises on purpose; the application's
/// exception report shows its message and lets the program go on.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
  virtual const char* ClassName() const { return "Exception"; }
};

/// The silent abort: ends the running command; the exception report ignores it.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
  const char* ClassName() const override { return "EAbort"; }
};

[[noreturn]] void Abort();

/// printf-style formatting into a std::string, of any length.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// The pieces of Text between its line breaks, as views into Text: CR LF, a lone CR and a lone
/// LF each end a piece. With TrailingPiece, Text ending with a break gives an empty last piece
/// and empty Text one empty piece; without it a break at the very end starts no further piece.
std::vector<std::string_view> SplitLineViews(std::string_view Text, bool TrailingPiece = true);
/// SplitLineViews, copied.
std::vector<std::string> SplitLines(std::string_view Text);

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

/// Font style: a set of bold, italic, underline and strike-out (bits 0..3).
enum class TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

/// Shift state of keys and mouse buttons.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

}  // namespace ql
