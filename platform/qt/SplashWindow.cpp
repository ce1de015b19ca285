/** @file SplashWindow.cpp  The picture window: drawn in code, dragged by the mouse. */
#include "SplashWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include "Dialogs.h"
#include "QtConvert.h"
#include "VirtualKeysQt.h"

namespace ql {

// The implementation is the top-level widget itself, made without a parent; TSplashWindow owns it
// through FImpl, so destroying the owner destroys the window.
class TSplashWindow::Impl : public QWidget {
 public:
  Impl(TSplashWindow* Owner, int W, int H, const std::string& Label)
      : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen),
        FOwner(Owner),
        FLabel(QStr(Label)) {
    setFixedSize(W, H);
    setObjectName("frmSplash");
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      QRect g = s->geometry();
      // Centres on the primary screen, e.g. a 1920-wide screen at x 0 and W 400 gives x 760; with
      // no screen the window keeps Qt's default place.
      move(g.x() + (g.width() - W) / 2, g.y() + (g.height() - H) / 2);
    }
  }
  TSplashWindow* FOwner;
  QString FLabel;
  QPoint FDragFrom;
  bool FDragging = false;
  QEventLoop* FLoop = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x1E, 0x3A, 0x5F));
    g.setColorAt(1, QColor(0x0B, 0x16, 0x26));
    p.fillRect(rect(), g);
    // A quill over a page: the product's picture.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xF1, 0xE8));
    p.drawRoundedRect(QRect(28, 36, 92, 118), 6, 6);
    p.setPen(QPen(QColor(0x9A, 0xA8, 0xB8), 3));
    // Six page lines at y 60 to 130 with varying lengths: y 60 gives (420 % 50) + 20 = 40 px,
    // ending at x 82.
    for (int y = 60; y < 140; y += 14) p.drawLine(42, y, 42 + ((y * 7) % 50) + 20, y);
    QPainterPath quill;
    quill.moveTo(140, 20);
    quill.cubicTo(120, 60, 100, 110, 72, 150);
    quill.cubicTo(110, 120, 150, 70, 140, 20);
    p.setPen(QPen(QColor(0xE8, 0xB0, 0x4A), 2));
    p.setBrush(QColor(0xF5, 0xC8, 0x6A));
    p.drawPath(quill);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    QFont f = font();
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(160, 40, width() - 170, 44), Qt::AlignLeft | Qt::AlignVCenter, "Quillet");
    f.setPixelSize(11);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0xD8, 0xE0, 0xEA));
    // The label wraps in the area right of the picture and below the title.
    p.drawText(QRect(160, 88, width() - 172, height() - 96), Qt::AlignLeft | Qt::TextWordWrap,
               FLabel);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // The cursor's offset from the window's corner is kept so that the window moves with the
    // cursor without jumping.
    FDragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
    FDragging = false;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // Only a left-button move counts as a drag, and any such move stops the release from counting
    // as a click.
    if (!(e->buttons() & Qt::LeftButton)) return;
    FDragging = true;
    move(e->globalPosition().toPoint() - FDragFrom);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    // OnClick fires only when the press and the release had no drag between them.
    if (!FDragging && FOwner->OnClick) FOwner->OnClick(FOwner);
    FDragging = false;
  }
  void keyPressEvent(QKeyEvent* e) override {
    TVirtualKey k = KeyEventToVirtualKey(*e);
    uint16_t key = k.Key;
    // Unmapped keys (code 0) are not reported; key is a local copy, so a handler changing it has
    // no effect here.
    if (key && FOwner->OnKeyDown) FOwner->OnKeyDown(FOwner, key, k.Shift);
  }
  void closeEvent(QCloseEvent* e) override {
    QWidget::closeEvent(e);
    // Quits the modal loop if one is running, so ShowModal returns whenever the window closes.
    if (FLoop) FLoop->quit();
  }
};

TSplashWindow::TSplashWindow(int Width, int Height, const std::string& Label)
    : FImpl(std::make_unique<Impl>(this, Width, Height, Label)) {}

TSplashWindow::~TSplashWindow() = default;

QWidget* TSplashWindow::Widget() const { return FImpl.get(); }

void TSplashWindow::Show() {
  FImpl->show();
  // repaint paints at once and processEvents lets the window appear before the caller goes on with
  // its work.
  FImpl->repaint();
  QApplication::processEvents();
}

int TSplashWindow::ShowModal() {
  return ShowModalForm("About", this, [this] {
    FImpl->setWindowModality(Qt::ApplicationModal);
    FImpl->show();
    FImpl->activateWindow();
    FImpl->setFocus();
    QEventLoop loop;
    FImpl->FLoop = &loop;
    // If Close already ran, nothing would quit the loop, so it is skipped; the result is always
    // IDOK.
    if (!FClosed) loop.exec();
    // Cleared before the local loop goes out of scope, so a later closeEvent never reaches a
    // destroyed loop.
    FImpl->FLoop = nullptr;
    return IDOK;
  });
}

void TSplashWindow::Close() {
  // Close acts once: OnClose fires at most once and only through this method, not when the window
  // is closed by other means.
  if (FClosed) return;
  FClosed = true;
  FImpl->close();
  if (OnClose) OnClose(this);
}

bool TSplashWindow::Visible() const { return FImpl->isVisible(); }

}  // namespace ql
