/** @file DialogForm.cpp  The modal dialog window over a QDialog. */
#include "DialogForm.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "QtConvert.h"

namespace ql {

// QPointer becomes null if Qt deletes the dialog, for example with an owner it was reparented to.
// Buttons is a child of the dialog.
class TDialogForm::Impl {
 public:
  QPointer<QDialog> Dialog;
  QDialogButtonBox* Buttons = nullptr;
};

// A parentless dialog holding the client panel above the button box. On rejection (Esc or the
// close button), IDCANCEL is set only when no result was set before, so a result from
// SetModalResult is kept.
TDialogForm::TDialogForm(const std::string& Name, const std::string& Caption)
    : FImpl(std::make_unique<Impl>()), FClient(std::make_unique<TPanel>(Name + "Client")) {
  auto* d = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowCloseButtonHint);
  FImpl->Dialog = d;
  d->setObjectName(QStr(Name));
  d->setWindowTitle(QStr(Caption));
  auto* box = new QVBoxLayout(d);
  box->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
  box->addWidget(FClient->Widget());
  FImpl->Buttons = new QDialogButtonBox(d);
  box->addWidget(FImpl->Buttons);
  QObject::connect(d, &QDialog::rejected, [this] {
    if (!FModalResult) FModalResult = IDCANCEL;
  });
}

TDialogForm::~TDialogForm() {
  // The client panel goes first, while the dialog holding its widget still exists. If the QPointer
  // is already null, the delete does nothing.
  FClient.reset();
  delete FImpl->Dialog.data();
}

QWidget* TDialogForm::Widget() const { return FImpl->Dialog.data(); }
std::string TDialogForm::Caption() const { return StdStr(FImpl->Dialog->windowTitle()); }

void TDialogForm::AddButton(TButton& Button, TButtonRole Role) {
  // Any role other than accept or apply becomes reject.
  QDialogButtonBox::ButtonRole r = Role == TButtonRole::brAccept  ? QDialogButtonBox::AcceptRole
                                   : Role == TButtonRole::brApply ? QDialogButtonBox::ApplyRole
                                                                  : QDialogButtonBox::RejectRole;
  FImpl->Buttons->addButton(static_cast<QPushButton*>(Button.Widget()), r);
  Button.FForm = this;
}

void TDialogForm::SetModalResult(int Result) {
  FModalResult = Result;
  // Zero is only stored. A nonzero result ends a visible dialog's exec through done.
  if (Result && FImpl->Dialog && FImpl->Dialog->isVisible()) FImpl->Dialog->done(Result);
}

int TDialogForm::Width() const {
  // The size is fitted to the layout first so the answer is right even before the dialog is shown.
  // The frame geometry includes the window border.
  FImpl->Dialog->adjustSize();
  return FImpl->Dialog->frameGeometry().width();
}

int TDialogForm::Height() const {
  FImpl->Dialog->adjustSize();
  return FImpl->Dialog->frameGeometry().height();
}

void TDialogForm::SetPosition(int Left, int Top) {
  FPlaced = true;
  FLeft = Left;
  FTop = Top;
  // The position is stored for the next ShowModal; the dialog moves now only when visible.
  if (FImpl->Dialog->isVisible()) FImpl->Dialog->move(Left, Top);
}

// Clears the result and calls OnShow, then shows the dialog. Unless placed, it is centred on its
// owner's screen. For example, an available area of 1920x1040 has centre (959,519), and a 400x300
// dialog has centre (199,149), so it moves to (760,370). With no screen, it stays where it is. A
// zero result becomes IDCANCEL.
int TDialogForm::ShowModal() {
  FModalResult = 0;
  OnShow(this);
  return ShowModalForm(Caption(), this, [this] {
    QDialog* d = FImpl->Dialog;
    if (QWidget* owner = QApplication::activeWindow(); owner && owner != d)
      d->setParent(owner, d->windowFlags());  // stays above its owner, not in the task bar
    d->setWindowModality(Qt::ApplicationModal);
    d->adjustSize();
    QScreen* s = d->parentWidget() ? d->parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (FPlaced)
      d->move(FLeft, FTop);
    else if (s)
      d->move(s->availableGeometry().center() - d->rect().center());
    d->exec();
    return FModalResult ? FModalResult : IDCANCEL;
  });
}

}  // namespace ql
