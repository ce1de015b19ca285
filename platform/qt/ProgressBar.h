/** @file ProgressBar.h  A progress bar shown over the hint panel of a status bar while a long
 * command runs; it disappears with the object. */
#pragma once

#include <cstdint>
#include <memory>

class QProgressBar;

namespace ql {

class TStatusBar;

class TStatusProgressBar {
 public:
  /// Shows a bar from 0 to Max over panel 1 of Bar, advancing by Step.
  TStatusProgressBar(TStatusBar& Bar, int64_t Max, int64_t Step);
  ~TStatusProgressBar();
  TStatusProgressBar(const TStatusProgressBar&) = delete;
  TStatusProgressBar& operator=(const TStatusProgressBar&) = delete;
  void StepIt();
  void SetPosition(int64_t Position);
  int64_t Position() const { return FPosition; }

 private:
  int64_t FMax, FStep, FPosition = 0;
  std::unique_ptr<QProgressBar> FBar;
};

}  // namespace ql
