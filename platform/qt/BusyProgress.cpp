/** @file BusyProgress.cpp  The progress bar of a long command, and Esc to stop it. */
#include "BusyProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <chrono>

#include "Controls.h"
#include "Forms.h"
#include "QtConvert.h"

namespace ql {

namespace {

std::function<int64_t()>& Clock() {
  static std::function<int64_t()> clock;
  return clock;
}

int64_t Now() {
  if (Clock()) return Clock()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// QProgressBar counts in int; positions are mapped onto this range.
constexpr int kRange = 1000;

}  // namespace

void TBusyProgress::SetClock(std::function<int64_t()> C) { Clock() = std::move(C); }

class TBusyProgress::Impl : public QObject {
 public:
  Impl(TStatusBar& Bar, TCustomControl* Frozen, std::string What)
      : FBar(Bar), FFrozen(Frozen ? Frozen->Widget() : nullptr), FWhat(std::move(What)) {}

  ~Impl() override {
    if (FProgress) QApplication::restoreOverrideCursor();
    if (FFrozen && FFroze) FFrozen->setUpdatesEnabled(true);
  }

  void Show() {
    QWidget* status = FBar.Widget();
    FProgress = std::make_unique<QProgressBar>(status);
    FProgress->setObjectName("BusyProgress");
    FProgress->setRange(0, kRange);
    FProgress->setFormat(QStr(FWhat) + QStringLiteral(" %p%   Esc stops"));
    FProgress->setTextVisible(true);
    auto* hints = status->findChild<QLabel*>("panel1");
    QRect area = hints && hints->isVisible() ? hints->geometry() : status->rect();
    FProgress->setGeometry(area);
    FProgress->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The document is changing under the control: it shows it again when the command ends.
    if (FFrozen && FFrozen->updatesEnabled()) {
      FFrozen->setUpdatesEnabled(false);
      FFroze = true;
    }
  }

  void SetValue(int64_t Done, int64_t Total) {
    if (Total <= 0) Total = 1;
    Done = std::clamp<int64_t>(Done, 0, Total);
    FProgress->setValue(static_cast<int>(Done * kRange / Total));
  }

  /// Lets the window repaint and reads the keys pressed meanwhile.
  void Pump() {
    qApp->installEventFilter(this);
    // File notices come through socket notifiers: they wait for the command's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* E) override {
    switch (E->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(E)->key() == Qt::Key_Escape) FEsc = true;
        return true;
      case QEvent::ShortcutOverride:
        // Taken as the focus widget's own key, so no menu command's shortcut runs; the key
        // press that follows is eaten above.
        E->accept();
        return true;
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::InputMethod:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::Enter:
      case QEvent::Leave:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
      case QEvent::HoverMove:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::Close:
      case QEvent::Timer:
        // Timers fire again once the command is over; nothing else may run in between.
        return true;
      default:
        return false;
    }
  }

  TStatusBar& FBar;
  QWidget* FFrozen;
  std::string FWhat;
  std::unique_ptr<QProgressBar> FProgress;
  bool FFroze = false;
  bool FEsc = false;
  bool FPumped = false;
  int64_t FStart = Now();
  int64_t FLastPump = 0;
};

TBusyProgress::TBusyProgress(TStatusBar& Bar, TCustomControl* Frozen, std::string What)
    : FImpl(std::make_unique<Impl>(Bar, Frozen, std::move(What))) {}

TBusyProgress::~TBusyProgress() = default;

bool TBusyProgress::Shown() const { return FImpl->FProgress != nullptr; }

void TBusyProgress::Restart() { FImpl->FStart = Now(); }

bool TBusyProgress::Step(int64_t Done, int64_t Total) {
  if (FStopped) return false;
  Impl& d = *FImpl;
  const int64_t now = Now();
  if (!d.FProgress) {
    if (now - d.FStart < kShowAfterMs) return true;
    d.Show();
  }
  d.SetValue(Done, Total);
  if (d.FPumped && now - d.FLastPump < kPumpEveryMs) return true;
  d.FPumped = true;
  d.FLastPump = now;
  d.Pump();
  FStopped = d.FEsc;
  return !FStopped;
}

}  // namespace ql
