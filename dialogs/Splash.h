/** @file Splash.h  The splash window: shown at start-up for a second, and as the About box. */
#pragma once

#include <memory>

#include "platform/qt/Forms.h"
#include "platform/qt/SplashWindow.h"

namespace ql {

class TfrmSplash : public TSplashWindow {
 public:
  /// With TimerEnabled the window closes itself after Timer1's second.
  explicit TfrmSplash(bool TimerEnabled = true);
  TTimer Timer1;

  void Timer1Timer(TObject* Sender);
  void FormClick(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void FormClose(TObject* Sender);
};

/// The text of the splash window's label.
std::string SplashText();

}  // namespace ql
