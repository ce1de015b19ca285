/** @file SplashWindow.h  A borderless, always-on-top picture window with a text label. */
#pragma once

#include <memory>
#include <string>

#include "platform/base/Events.h"
#include "platform/base/SysUtils.h"

class QWidget;

namespace ql {

class TSplashWindow : public TObject {
 public:
  /// Width x Height picture drawn by the program itself; Label is shown over it.
  TSplashWindow(int Width, int Height, const std::string& Label);
  ~TSplashWindow() override;
  QWidget* Widget() const;
  void Show();      ///< shows without waiting and paints at once
  int ShowModal();  ///< shows and waits until closed (through the dialog seam)
  void Close();
  bool Visible() const;
  bool Closed() const { return FClosed; }

  TNotifyEvent OnClick;
  TNotifyEvent OnClose;
  /// Key is a virtual-key code.
  TEvent<TObject*, uint16_t&, TShiftState> OnKeyDown;

 private:
  class Impl;
  std::unique_ptr<Impl> FImpl;
  bool FClosed = false;
  friend class Impl;
};

}  // namespace ql
