/** @file ControlWidget.h  The Qt widget behind a TCustomControl (Qt code only). */
#pragma once

#include <QAbstractScrollArea>

#include "Controls.h"

namespace ql {

// The scroll area behind a TCustomControl: it turns each Qt event into the owner's plain virtual
// call and lets the owner drive its bars through SetScrollRange.
class ControlWidget : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit ControlWidget(TCustomControl* Owner);
  TCustomControl* Owner() const { return FOwner; }
  // True while SetScrollRange writes a bar, so that ScrollAction does not report those writes back
  // to the owner as user scrolling.
  bool FSettingScroll = false;
  // Mirrors SetMouseCapture so that MouseCapture can answer.
  bool FCaptured = false;
  // Not owned; when it is null, a context-menu request does nothing.
  TMenuItem* FPopupMenu = nullptr;
  // Reset to daNone before each DragOver; AcceptDrop reads it to choose the drop action.
  TDropAction FDropAction = TDropAction::daNone;  ///< set by the owner's DragOver

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  // Empty, so Qt never shifts the viewport itself; the owner moves the pixels through
  // ScrollWindow.
  void scrollContentsBy(int, int) override {}
  // Returning false keeps Tab from moving focus along the chain.
  bool focusNextPrevChild(bool) override { return false; }
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  bool DispatchEvent(QEvent* e);
  void ScrollAction(TScrollBarKind Bar, int Action);
  void AcceptDrop(QDropEvent* e);
  TCustomControl* FOwner;
};

/// Shift state from Qt modifiers and buttons.
TShiftState ShiftFromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);
// Any button other than right or middle maps to left.
TMouseButton ButtonFromQt(Qt::MouseButton b);

}  // namespace ql
