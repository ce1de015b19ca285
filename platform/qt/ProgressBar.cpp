/** @file ProgressBar.cpp  The status bar's progress bar over QProgressBar. */
#include "ProgressBar.h"

#include <QLabel>
#include <QProgressBar>

#include "Forms.h"

namespace ql {

namespace {
// QProgressBar counts in int; positions are mapped onto this range.
constexpr int kRange = 1000;
}  // namespace

// FMax is at least 1, so SetPosition never divides by zero. The bar is a child of the status
// widget, laid over the "panel1" label two pixels narrower than it, or over half the status bar
// when there is no such label. It sits centred vertically, one pixel lower, and the repaint shows
// it at once.
TStatusProgressBar::TStatusProgressBar(TStatusBar& Bar, int64_t Max, int64_t Step)
    : FMax(Max > 0 ? Max : 1), FStep(Step), FBar(std::make_unique<QProgressBar>(Bar.Widget())) {
  QWidget* status = Bar.Widget();
  auto* hints = status->findChild<QLabel*>("panel1");
  int width = hints ? hints->width() - 2 : status->width() / 2;
  int height = FBar->sizeHint().height() + 1;
  FBar->setObjectName("ProgressBar1");
  FBar->setTextVisible(false);
  FBar->setRange(0, kRange);
  FBar->setValue(0);
  FBar->setGeometry(20, (status->height() - height) / 2 + 1, width > 0 ? width : 1, height);
  FBar->show();
  status->repaint();
}

TStatusProgressBar::~TStatusProgressBar() = default;

void TStatusProgressBar::StepIt() { SetPosition(FPosition + FStep); }

// The position is clamped to 0..FMax, then scaled to 0..kRange in int64_t: with Max 250 and
// position 100, the value is 100*1000/250 = 400.
void TStatusProgressBar::SetPosition(int64_t Position) {
  FPosition = Position < 0 ? 0 : Position > FMax ? FMax : Position;
  FBar->setValue(static_cast<int>(FPosition * kRange / FMax));
  FBar->repaint();
}

}  // namespace ql
