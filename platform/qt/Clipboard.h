/** @file Clipboard.h  The system clipboard: plain text and data under MIME types of our own. */
#pragma once

#include <string>

namespace ql {

/// One clipboard. The system's is the default; tests may put another in place.
class TClipboardBackend {
 public:
  virtual ~TClipboardBackend() = default;
  /// Replaces the contents by Text as plain text and, when Mime is not empty, by Data under
  /// Mime as well, in one go. False when the clipboard could not be filled.
  virtual bool SetContents(const std::string& Text, const std::string& Mime,
                           const std::string& Data) = 0;
  virtual bool HasText() const = 0;
  virtual bool HasFormat(const std::string& Mime) const = 0;
  /// The plain text as UTF-8 ("" when there is none).
  virtual std::string Text() const = 0;
  /// The data under Mime; false when it is absent or cannot be read.
  virtual bool Data(const std::string& Mime, std::string& Out) const = 0;
};

/// The clipboard in use.
TClipboardBackend& Clipboard();
/// Puts Value in place of the clipboard (null gives back the system's); returns the previous.
TClipboardBackend* SetClipboard(TClipboardBackend* Value);

}  // namespace ql
