/** @file FileWatcher.h  Notice of changes on disk to one file: written, replaced or deleted. */
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ql {

/// Watches one file and its folder, so that a file replaced by a rename or deleted and made
/// again is noticed as well as one written in place. OnChange runs from the message loop once
/// the file has rested a moment (a fifth of a second) after a change; it may still run more
/// than once for one change, so it compares what it finds with what it knows.
class TFileWatcher {
 public:
  TFileWatcher();
  ~TFileWatcher();
  TFileWatcher(const TFileWatcher&) = delete;
  TFileWatcher& operator=(const TFileWatcher&) = delete;

  /// Watches FileName from now on, instead of the file watched before; "" watches nothing.
  void Watch(const std::string& FileName);
  const std::string& FileName() const { return FFileName; }

  std::function<void()> OnChange;

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
  std::string FFileName;
};

}  // namespace ql
