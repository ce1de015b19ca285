/** @file DialogForm.h  A modal dialog window of the program: a client panel above a row of
 * buttons, shown through the dialog seam so that tests fill it in instead of a user. */
#pragma once

#include <memory>
#include <string>

#include "StdCtrls.h"

namespace ql {

/// Where a button goes in the button row; the desktop's style orders the roles.
enum class TButtonRole { brAccept, brApply, brReject };

class TDialogForm : public TObject {
 public:
  TDialogForm(const std::string& Name, const std::string& Caption);
  ~TDialogForm() override;
  TDialogForm(const TDialogForm&) = delete;
  TDialogForm& operator=(const TDialogForm&) = delete;

  QWidget* Widget() const;
  std::string Caption() const;
  /// The area above the buttons.
  TPanel& Client() { return *FClient; }
  /// Puts Button into the button row. Its click runs its OnClick and then, when the button
  /// has a ModalResult and OnClick raised nothing, closes the dialog with that result.
  void AddButton(TButton& Button, TButtonRole Role);

  /// Runs OnShow, then shows the dialog centred on the screen and waits until it closes
  /// (a test's responder answers instead). The modal result: IDCANCEL when the window was
  /// closed or Escape pressed.
  int ShowModal();
  int ModalResult() const { return FModalResult; }
  /// A result other than 0 closes the dialog.
  void SetModalResult(int Result);
  /// The dialog's outer size once laid out.
  int Width() const;
  int Height() const;
  /// Shows the dialog with its top-left corner there (screen pixels) instead of centred.
  void SetPosition(int Left, int Top);
  bool Placed() const { return FPlaced; }
  int Left() const { return FLeft; }
  int Top() const { return FTop; }

  TNotifyEvent OnShow;

 private:
  class Impl;
  std::unique_ptr<Impl> FImpl;
  std::unique_ptr<TPanel> FClient;
  int FModalResult = 0;
  bool FPlaced = false;
  int FLeft = 0, FTop = 0;
};

}  // namespace ql
