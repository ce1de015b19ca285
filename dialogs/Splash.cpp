/** @file Splash.cpp  The splash window's handlers. */
#include "Splash.h"

#include "BuildInfo.h"
#include "platform/base/KeyConst.h"

namespace ql {

std::string SplashText() {
  return std::string("Version ") + build::Version +
         "\n\n"
         "A programmer's text editor with syntax colouring for 22 languages. "
         "The editor component is Quillet's own.\n\n"
         "Free to use and to pass on unchanged.\n"
         "Copyright (c) 2026 the Quillet developers";
}

TfrmSplash::TfrmSplash(bool TimerEnabled) : TSplashWindow(400, 247, SplashText()) {
  // One tick of the 1000 ms timer closes the window. Built with TimerEnabled false, as the About
  // box, it stays open until a click, Return or Escape.
  Timer1.SetInterval(1000);
  Timer1.OnTimer = TNotifyEvent::Bind<&TfrmSplash::Timer1Timer>(this);
  Timer1.SetEnabled(TimerEnabled);
  OnClick = TNotifyEvent::Bind<&TfrmSplash::FormClick>(this);
  OnKeyDown = decltype(OnKeyDown)::Bind<&TfrmSplash::FormKeyDown>(this);
  OnClose = TNotifyEvent::Bind<&TfrmSplash::FormClose>(this);
}

void TfrmSplash::Timer1Timer(TObject*) { Close(); }
void TfrmSplash::FormClick(TObject*) { Close(); }

void TfrmSplash::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
  // Only Return and Escape close the window; other keys are ignored.
  if (Key == VK_RETURN || Key == VK_ESCAPE) Close();
}

// Stopping the timer on close keeps a tick that comes after closing from calling Close again.
void TfrmSplash::FormClose(TObject*) { Timer1.SetEnabled(false); }

}  // namespace ql
