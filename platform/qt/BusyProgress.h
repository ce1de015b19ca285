/** @file BusyProgress.h  A long command's progress: once it has worked for half a second, a bar
 * in the status bar shows how far it has got, and Esc stops it.
 *
 * The command runs on the user interface's thread and calls Step now and then. Step lets the
 * window repaint the bar and reads the keyboard, but hands no other input, no timer and no
 * file notice to the program while the command runs: the document is half changed, and only
 * Esc may act on it. A control named as frozen does not repaint until the command ends.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ql {

class TStatusBar;
class TCustomControl;

class TBusyProgress {
 public:
  /// Work done before the bar shows, in milliseconds.
  static constexpr int64_t kShowAfterMs = 500;
  /// The least time between two looks at the keyboard, in milliseconds.
  static constexpr int64_t kPumpEveryMs = 50;

  /// What: the bar's text ("Replacing"). Frozen may be null.
  TBusyProgress(TStatusBar& Bar, TCustomControl* Frozen, std::string What);
  ~TBusyProgress();
  TBusyProgress(const TBusyProgress&) = delete;
  TBusyProgress& operator=(const TBusyProgress&) = delete;

  /// Done of Total steps are over; false once Esc was pressed (and from then on).
  bool Step(int64_t Done, int64_t Total);
  /// The clock starts again: time the command spent waiting for the user does not count.
  void Restart();
  bool Shown() const;
  bool Stopped() const { return FStopped; }

  /// The clock, in milliseconds from any start; tests set one of their own (none: the
  /// steady clock).
  static void SetClock(std::function<int64_t()> Clock);

 private:
  class Impl;
  std::unique_ptr<Impl> FImpl;
  bool FStopped = false;
};

}  // namespace ql
