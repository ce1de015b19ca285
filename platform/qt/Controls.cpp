/** @file Controls.cpp  The custom-control base over a QAbstractScrollArea. */
#include "Controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "Canvas.h"
#include "ControlWidget.h"
#include "Forms.h"
#include "Menus.h"
#include "QtConvert.h"
#include "VirtualKeysQt.h"

namespace ql {

// Sets one flag for each modifier and each held button; for example, Ctrl+Shift with the left
// button down gives ssShift | ssCtrl | ssLeft. Other modifiers and buttons are dropped.
TShiftState ShiftFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (b & Qt::LeftButton) s |= ssLeft;
  if (b & Qt::RightButton) s |= ssRight;
  if (b & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

TMouseButton ButtonFromQt(Qt::MouseButton b) {
  if (b == Qt::RightButton) return TMouseButton::mbRight;
  if (b == Qt::MiddleButton) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

// Source is set only when the drag started in one of our ControlWidgets; otherwise the cast gives
// null. Only local file URLs become Files.
static TDropData DropDataFrom(const QDropEvent* e) {
  TDropData d;
  if (auto* source = qobject_cast<ControlWidget*>(e->source())) d.Source = source->Owner();
  const QMimeData* md = e->mimeData();
  if (!md) return d;
  if (md->hasUrls())
    for (const QUrl& u : md->urls())
      if (u.isLocalFile()) d.Files.push_back(StdStr(u.toLocalFile()));
  if (md->hasText()) {
    d.HasText = true;
    d.Text = StdStr(md->text());
  }
  // Every format with the prefix is read in turn and overwrites the previous one, so when there
  // are several, the last in formats() order is the one kept.
  for (const QString& f : md->formats())
    if (f.startsWith("application/x-quillet")) {
      d.Mime = StdStr(f);
      QByteArray b = md->data(f);
      d.MimeData.assign(b.constData(), size_t(b.size()));
    }
  return d;
}

// No background is erased before painting, so Paint must cover the rectangle it is given. Mouse
// tracking makes MouseMove arrive with no button held. Both bars stay off until SetScrollBars.
ControlWidget::ControlWidget(TCustomControl* Owner) : FOwner(Owner) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);
  viewport()->setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int a) { ScrollAction(TScrollBarKind::sbHorizontal, a); });
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
          [this](int a) { ScrollAction(TScrollBarKind::sbVertical, a); });
  // When the thumb is released after a drag, the owner gets scEndScroll with the final value.
  connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
    FOwner->ScrollBarChanged(TScrollBarKind::sbHorizontal, TScrollCode::scEndScroll,
                             horizontalScrollBar()->value());
  });
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
    FOwner->ScrollBarChanged(TScrollBarKind::sbVertical, TScrollCode::scEndScroll,
                             verticalScrollBar()->value());
  });
}

// Maps the Qt slider action to a classic code; actions with no mapping, such as SliderNoAction,
// are reported as scPosition.
void ControlWidget::ScrollAction(TScrollBarKind Bar, int Action) {
  if (FSettingScroll) return;
  QScrollBar* sb =
      Bar == TScrollBarKind::sbHorizontal ? horizontalScrollBar() : verticalScrollBar();
  TScrollCode code = TScrollCode::scPosition;
  switch (Action) {
    case QAbstractSlider::SliderSingleStepAdd:
      code = TScrollCode::scLineDown;
      break;
    case QAbstractSlider::SliderSingleStepSub:
      code = TScrollCode::scLineUp;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = TScrollCode::scPageDown;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = TScrollCode::scPageUp;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = TScrollCode::scTop;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = TScrollCode::scBottom;
      break;
    case QAbstractSlider::SliderMove:
      code = TScrollCode::scTrack;
      break;
    default:
      break;
  }
  // The slider position after the action; the control decides and sets the bar back.
  FOwner->ScrollBarChanged(Bar, code, sb->sliderPosition());
}

// The painter and canvas live only for this call; the rectangle passed to Paint is the region Qt
// asks to repaint.
void ControlWidget::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  TCanvas c(&p);
  FOwner->Paint(c, FromQRect(e->rect()));
  // For the start-up benchmark: QUILLET_QUIT_AFTER_PAINT=1 closes the window, as Alt+F4 does,
  // once a control has painted for the first time.
  static bool quitAfterPaint = std::getenv("QUILLET_QUIT_AFTER_PAINT") != nullptr;
  // The flag is read once and then cleared, so only the first paint of any control starts the
  // close. The zero-delay timer lets painting finish before the window closes.
  if (quitAfterPaint) {
    quitAfterPaint = false;
    QTimer::singleShot(0, window(), &QWidget::close);
  }
}

void ControlWidget::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  FOwner->Resize();
}

bool ControlWidget::event(QEvent* e) {
  // An error of the control's own code is reported and the program goes on; it must never
  // unwind through the toolkit.
  try {
    return DispatchEvent(e);
  } catch (const std::exception& ex) {
    Application().HandleException(ex);
    // The event counts as handled, so Qt does not process it further.
    return true;
  }
}

// Mouse and paint events arrive through the viewport and reach the owner from here, so they get
// the same guard.
bool ControlWidget::viewportEvent(QEvent* e) {
  try {
    return QAbstractScrollArea::viewportEvent(e);
  } catch (const std::exception& ex) {
    Application().HandleException(ex);
    return true;
  }
}

void ControlWidget::contextMenuEvent(QContextMenuEvent* e) {
  // With no menu, the event is not accepted and goes on to the parent. exec blocks until the menu
  // closes.
  if (!FPopupMenu) return;
  FPopupMenu->Menu()->exec(e->globalPos());
  e->accept();
}

bool ControlWidget::DispatchEvent(QEvent* e) {
  // Tab and Shift+Tab are keys of the editor, not focus moves.
  if (e->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(e);
    // QWidget::event would use Tab for a focus change, so these keys go straight to keyPressEvent
    // before the base class sees them.
    if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
      keyPressEvent(ke);
      return true;
    }
  }
  if (e->type() == QEvent::ShortcutOverride) {
    // Keys the control handles itself must not fire a window shortcut first.
    auto* ke = static_cast<QKeyEvent*>(e);
    // Printable keys without Ctrl or Alt are claimed, so a shortcut on a plain letter cannot take
    // the letter. Ctrl+S and similar keys still reach window shortcuts.
    if (!ke->text().isEmpty() && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      e->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

// The key first goes to KeyDown as a virtual key. If KeyDown sets it to 0, the typed text is
// dropped; otherwise each character goes to KeyPress.
void ControlWidget::keyPressEvent(QKeyEvent* e) {
  TVirtualKey k = KeyEventToVirtualKey(*e);
  if (k.Key != 0) {
    FOwner->KeyDown(k.Key, k.Shift);
    // KeyDown takes k.Key by reference, so this reads the owner's verdict.
    if (k.Key == 0) return;
  }
  QString t = e->text();
  if (!t.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // One KeyPress per character, as typed.
    for (auto it = t.cbegin(); it != t.cend();) {
      char32_t cp = it->unicode();
      int n = 1;
      // A surrogate pair becomes one code point; for example, U+1F600 arrives as D83D DE00 and
      // gives a single four-byte KeyPress. A high surrogate at the end of the text is passed on by
      // itself.
      if (it->isHighSurrogate() && it + 1 != t.cend()) {
        cp = QChar::surrogateToUcs4(*it, *(it + 1));
        n = 2;
      }
      it += n;
      // Control characters such as Enter, Backspace, Tab and DEL produce text, but they reach the
      // owner only through KeyDown.
      if (cp < 0x20 || cp == 0x7F) continue;
      FOwner->KeyPress(StdStr(QString::fromUcs4(&cp, 1)));
    }
  }
}

void ControlWidget::keyReleaseEvent(QKeyEvent* e) {
  // Holding a key repeats KeyDown, but KeyUp comes only on the real release.
  if (e->isAutoRepeat()) return;
  TVirtualKey k = KeyEventToVirtualKey(*e);
  if (k.Key != 0) FOwner->KeyUp(k.Key, k.Shift);
}

void ControlWidget::mousePressEvent(QMouseEvent* e) {
  // Focus is requested before MouseDown runs.
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  QPoint p = e->position().toPoint();
  FOwner->MouseDown(ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons()), p.x(),
                    p.y());
}

void ControlWidget::mouseMoveEvent(QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  FOwner->MouseMove(ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
}

// e->buttons() no longer includes the released button, so Shift lacks its flag.
void ControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  FOwner->MouseUp(ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons()), p.x(),
                  p.y());
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click is a press followed by the double-click notice, as on the classic platform.
  QPoint p = e->position().toPoint();
  FOwner->MouseDown(ButtonFromQt(e->button()), ShiftFromQt(e->modifiers(), e->buttons()) | ssDouble,
                    p.x(), p.y());
  // Only the left button gets DblClick; other buttons get just the second MouseDown with ssDouble.
  if (e->button() == Qt::LeftButton) FOwner->DblClick();
}

void ControlWidget::wheelEvent(QWheelEvent* e) {
  QPoint p = e->position().toPoint();
  // angleDelta is in eighths of a degree, so a standard notch is 120, the classic unit. Horizontal
  // wheel motion is ignored. If the owner declines, the scroll area handles the wheel itself.
  if (FOwner->MouseWheel(ShiftFromQt(e->modifiers(), e->buttons()), e->angleDelta().y(),
                         {p.x(), p.y()}))
    e->accept();
  else
    QAbstractScrollArea::wheelEvent(e);
}

// The base class runs first, then DoEnter; focus-out mirrors this with DoExit.
void ControlWidget::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  FOwner->DoEnter();
}

void ControlWidget::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  FOwner->DoExit();
}

void ControlWidget::inputMethodEvent(QInputMethodEvent* e) {
  const QString preedit = e->preeditString();
  // The cursor attribute's start is clamped to 0..length, then converted from UTF-16 units to
  // UTF-8 bytes. For example, preedit "né" with the cursor at 2 gives 3 bytes. Any commit is
  // delivered after the preedit update.
  qsizetype cursor = preedit.size();  // without a cursor of its own: at the end
  for (const QInputMethodEvent::Attribute& a : e->attributes())
    if (a.type == QInputMethodEvent::Cursor) cursor = std::clamp<qsizetype>(a.start, 0, cursor);
  FOwner->ImePreedit(StdStr(preedit), static_cast<int>(preedit.left(cursor).toUtf8().size()));
  if (!e->commitString().isEmpty()) FOwner->ImeCommit(StdStr(e->commitString()));
  e->accept();
}

QVariant ControlWidget::inputMethodQuery(Qt::InputMethodQuery q) const {
  switch (q) {
    // Both the cursor and the anchor are the owner's caret rectangle, so the candidate window
    // opens at the caret.
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
      TRect r = FOwner->ImeCaretRect();
      return QRect(r.Left, r.Top, r.Width(), r.Height());
    }
    case Qt::ImEnabled:
      return true;
    default:
      return QAbstractScrollArea::inputMethodQuery(q);
  }
}

// Takes the owner's choice from SetDropAction when the source allows it, else the proposed action.
// For example, if the owner asks for move but the source offers only copy, the proposed action is
// accepted.
void ControlWidget::AcceptDrop(QDropEvent* e) {
  Qt::DropAction a = FDropAction == TDropAction::daCopy   ? Qt::CopyAction
                     : FDropAction == TDropAction::daMove ? Qt::MoveAction
                                                          : e->proposedAction();
  if (e->possibleActions() & a) {
    e->setDropAction(a);
    e->accept();
  } else {
    e->acceptProposedAction();
  }
}

// Entering is the first move over the control.
void ControlWidget::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

void ControlWidget::dragMoveEvent(QDragMoveEvent* e) {
  QPoint p = e->position().toPoint();
  // Cleared first so a choice from an earlier move does not carry over. The drop data is rebuilt
  // on every move, with all clipboard-style data read each time.
  FDropAction = TDropAction::daNone;
  if (FOwner->DragOver(DropDataFrom(e), ShiftFromQt(e->modifiers()), p.x(), p.y()))
    AcceptDrop(e);
  else
    e->ignore();
}

void ControlWidget::dragLeaveEvent(QDragLeaveEvent*) { FOwner->DragLeave(); }

void ControlWidget::dropEvent(QDropEvent* e) {
  QPoint p = e->position().toPoint();
  // DragDrop is called without a fresh DragOver, so the action reported to the source comes from
  // the last DragOver. The drop is accepted whatever DragDrop did.
  FOwner->DragDrop(DropDataFrom(e), ShiftFromQt(e->modifiers()), p.x(), p.y());
  AcceptDrop(e);
}

// TCustomControl

TCustomControl::TCustomControl() : FWidget(std::make_unique<ControlWidget>(this)) {}
// Defined here, where ControlWidget is complete, so the unique_ptr can delete the widget.
TCustomControl::~TCustomControl() = default;

QWidget* TCustomControl::Widget() const { return FWidget.get(); }
int TCustomControl::Width() const { return FWidget->width(); }
int TCustomControl::Height() const { return FWidget->height(); }
// The viewport's size, which excludes the scroll bars.
int TCustomControl::ClientWidth() const { return FWidget->viewport()->width(); }
int TCustomControl::ClientHeight() const { return FWidget->viewport()->height(); }
void TCustomControl::SetBounds(int L, int T, int W, int H) { FWidget->setGeometry(L, T, W, H); }
void TCustomControl::SetSize(int W, int H) { FWidget->resize(W, H); }
bool TCustomControl::Visible() const { return FWidget->isVisible(); }
void TCustomControl::SetVisible(bool V) { FWidget->setVisible(V); }
// update schedules a repaint for later; Update below calls repaint, which paints at once.
void TCustomControl::Invalidate() { FWidget->viewport()->update(); }
void TCustomControl::InvalidateRect(const TRect& R) { FWidget->viewport()->update(ToQRect(R)); }
void TCustomControl::Update() { FWidget->viewport()->repaint(); }

// Qt moves the viewport pixels inside R and schedules a repaint of the uncovered strip.
void TCustomControl::ScrollWindow(int dx, int dy, const TRect& R) {
  FWidget->viewport()->scroll(dx, dy, ToQRect(R));
}

bool TCustomControl::Focused() const { return FWidget->hasFocus(); }
void TCustomControl::SetFocus() { FWidget->setFocus(Qt::OtherFocusReason); }

void TCustomControl::SetCursor(TCursor C) {
  // The requested cursor is kept for Cursor() even though crDefault, crArrow and any unlisted
  // value are all shown as the arrow.
  FCursor = C;
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (C) {
    case TCursor::crIBeam:
      shape = Qt::IBeamCursor;
      break;
    case TCursor::crDrag:
      shape = Qt::DragCopyCursor;
      break;
    case TCursor::crNoDrop:
      shape = Qt::ForbiddenCursor;
      break;
    case TCursor::crHandPoint:
      shape = Qt::PointingHandCursor;
      break;
    case TCursor::crSizeWE:
      shape = Qt::SizeHorCursor;
      break;
    case TCursor::crSizeNS:
      shape = Qt::SizeVerCursor;
      break;
    default:
      break;
  }
  FWidget->viewport()->setCursor(shape);
}

TCursor TCustomControl::Cursor() const { return FCursor; }

void TCustomControl::SetMouseCapture(bool V) {
  FWidget->FCaptured = V;
  // The grab is on the viewport, so mouse events keep reaching the control outside its bounds.
  if (V)
    FWidget->viewport()->grabMouse();
  else
    FWidget->viewport()->releaseMouse();
}

bool TCustomControl::MouseCapture() const { return FWidget->FCaptured; }

// All three conversions are relative to the viewport, the same origin as the mouse events and
// Paint.
TPoint TCustomControl::ClientToScreen(TPoint P) const {
  QPoint q = FWidget->viewport()->mapToGlobal(QPoint(P.x, P.y));
  return {q.x(), q.y()};
}

TPoint TCustomControl::ScreenToClient(TPoint P) const {
  QPoint q = FWidget->viewport()->mapFromGlobal(QPoint(P.x, P.y));
  return {q.x(), q.y()};
}

TPoint TCustomControl::MouseClientPos() const {
  QPoint q = FWidget->viewport()->mapFromGlobal(QCursor::pos());
  return {q.x(), q.y()};
}

void TCustomControl::SetScrollBars(TScrollStyle S) {
  // ssNone gives false for both, so both bars are switched off.
  bool h = S == TScrollStyle::ssHorizontal || S == TScrollStyle::ssBoth;
  bool v = S == TScrollStyle::ssVertical || S == TScrollStyle::ssBoth;
  // Shown bars stay: a bar that has nothing to scroll is disabled, not hidden.
  FWidget->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  FWidget->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TCustomControl::SetScrollRange(TScrollBarKind Bar, int Min, int Max, int Page, int Pos) {
  QScrollBar* sb = Bar == TScrollBarKind::sbHorizontal ? FWidget->horizontalScrollBar()
                                                       : FWidget->verticalScrollBar();
  FWidget->FSettingScroll = true;
  // A classic range Min..Max with a page covers Max - Page + 1 positions.
  sb->setRange(Min, std::max(Min, Max - std::max(Page, 1) + 1));
  sb->setPageStep(std::max(Page, 1));
  sb->setSingleStep(1);
  sb->setValue(Pos);
  sb->setEnabled(sb->maximum() > sb->minimum());
  FWidget->FSettingScroll = false;
}

int TCustomControl::ScrollPos(TScrollBarKind Bar) const {
  return Bar == TScrollBarKind::sbHorizontal ? FWidget->horizontalScrollBar()->value()
                                             : FWidget->verticalScrollBar()->value();
}

bool TCustomControl::ScrollBarVisible(TScrollBarKind Bar) const {
  // isVisible is also false while the window itself is not shown.
  return Bar == TScrollBarKind::sbHorizontal ? FWidget->horizontalScrollBar()->isVisible()
                                             : FWidget->verticalScrollBar()->isVisible();
}

void TCustomControl::SetPopupMenu(TMenuItem* Menu) { FWidget->FPopupMenu = Menu; }

void TCustomControl::SetAcceptDrops(bool V) {
  // Set on both the scroll area and its viewport.
  FWidget->setAcceptDrops(V);
  FWidget->viewport()->setAcceptDrops(V);
}

// Text, private data and file URLs are added only when present. exec runs the platform drag loop
// until the drop, with move as the default action. Any result other than copy or move, such as
// ignore or link, gives daNone.
TDropAction TCustomControl::StartDrag(const TDropData& Data) {
  auto* md = new QMimeData;
  if (Data.HasText) md->setText(QStr(Data.Text));
  if (!Data.Mime.empty())
    md->setData(QStr(Data.Mime), QByteArray(Data.MimeData.data(), qsizetype(Data.MimeData.size())));
  QList<QUrl> urls;
  for (const std::string& f : Data.Files) urls.push_back(QUrl::fromLocalFile(QStr(f)));
  if (!urls.isEmpty()) md->setUrls(urls);
  auto* drag = new QDrag(FWidget.get());
  drag->setMimeData(md);
  switch (drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction)) {
    case Qt::CopyAction:
      return TDropAction::daCopy;
    case Qt::MoveAction:
      return TDropAction::daMove;
    default:
      return TDropAction::daNone;
  }
}

void TCustomControl::SetDropAction(TDropAction Action) { FWidget->FDropAction = Action; }

void TCustomControl::SetInputMethodEnabled(bool V) {
  FWidget->setAttribute(Qt::WA_InputMethodEnabled, V);
}

void TCustomControl::InputMethodUpdate() {
  // Only while focused; the input method then asks inputMethodQuery, which calls ImeCaretRect.
  if (FWidget->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

int TCustomControl::WheelScrollLines() { return QApplication::wheelScrollLines(); }
int TCustomControl::DragDistance() { return QApplication::startDragDistance(); }

// An empty text hides any shown hint. P is mapped from viewport coordinates to the screen.
void TCustomControl::ShowHintAt(const std::string& Text, TPoint P) {
  if (Text.empty()) {
    QToolTip::hideText();
    return;
  }
  QPoint g = FWidget->viewport()->mapToGlobal(QPoint(P.x, P.y));
  QToolTip::showText(g, QStr(Text), FWidget->viewport());
}

}  // namespace ql
