/** @file Controls.h  The custom-control base: Qt's widget events as plain virtual methods.
 *
 * A control derives from TCustomControl and overrides Paint, KeyDown, MouseDown and the rest;
 * it never sees a Qt type. The Qt widget behind it is reachable through Widget() for the shell
 * (to place it in a window) and for tests (to send it events).
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Events.h"
#include "platform/base/Graphics.h"
#include "platform/base/SysUtils.h"

class QWidget;

namespace ql {

class TCanvas;
class ControlWidget;
class TMenuItem;

enum class TCursor {
  crDefault,
  crArrow,
  crIBeam,
  crDrag,
  crNoDrop,
  crHandPoint,
  crSizeWE,
  crSizeNS
};

enum class TScrollBarKind { sbHorizontal, sbVertical };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

/// What a scroll-bar action was, in the classic scroll codes.
enum class TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};

class TCustomControl;

/// What a drop does with the dragged data.
enum class TDropAction { daNone, daCopy, daMove };

/// A drop of files (paths) or of data onto a control.
struct TDropData {
  std::vector<std::string> Files;
  bool HasText = false;
  std::string Text;
  std::string Mime;  ///< our private mime type, when present
  std::string MimeData;
  TCustomControl* Source = nullptr;  ///< the control that started the drag, when it is ours
};

class TCustomControl : public TObject {
 public:
  TCustomControl();
  ~TCustomControl() override;
  TCustomControl(const TCustomControl&) = delete;
  TCustomControl& operator=(const TCustomControl&) = delete;

  QWidget* Widget() const;

  int Width() const;
  int Height() const;
  /// The area inside the scroll bars.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetBounds(int Left, int Top, int Width, int Height);
  void SetSize(int Width, int Height);
  bool Visible() const;
  void SetVisible(bool Value);

  void Invalidate();
  void InvalidateRect(const TRect& R);
  /// Paints the invalid parts now.
  void Update();
  /// Moves the pixels of R by (dx, dy) and invalidates what was uncovered.
  void ScrollWindow(int dx, int dy, const TRect& R);

  bool Focused() const;
  void SetFocus();
  void SetCursor(TCursor Cursor);
  TCursor Cursor() const;
  void SetMouseCapture(bool Value);
  bool MouseCapture() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  TPoint MouseClientPos() const;

  void SetScrollBars(TScrollStyle Style);
  void SetScrollRange(TScrollBarKind Bar, int Min, int Max, int Page, int Pos);
  int ScrollPos(TScrollBarKind Bar) const;
  bool ScrollBarVisible(TScrollBarKind Bar) const;

  /// The menu a right click (or the menu key) opens; not owned.
  void SetPopupMenu(TMenuItem* Menu);
  void SetAcceptDrops(bool Value);
  /// Drags Data away from this control (the platform's drag loop, copy or move); returns
  /// what the drop did.
  TDropAction StartDrag(const TDropData& Data);
  void SetInputMethodEnabled(bool Value);
  /// Shows Text as a small hint window near the control's point P (client coordinates);
  /// an empty text hides it.
  void ShowHintAt(const std::string& Text, TPoint P);
  /// Tells the input method that the caret rectangle (ImeCaretRect) moved.
  void InputMethodUpdate();
  /// The desktop's mouse settings: lines per wheel notch, pixels before a drag starts.
  static int WheelScrollLines();
  static int DragDistance();

 protected:
  friend class ControlWidget;
  virtual void Paint(TCanvas& Canvas, const TRect& ClipRect) { (void)Canvas, (void)ClipRect; }
  virtual void Resize() {}
  /// Key is a virtual-key code; setting it to 0 marks the key as handled.
  virtual void KeyDown(uint16_t& Key, TShiftState Shift) { (void)Key, (void)Shift; }
  virtual void KeyUp(uint16_t& Key, TShiftState Shift) { (void)Key, (void)Shift; }
  /// A typed character as UTF-8 bytes (one character).
  virtual void KeyPress(const std::string& Utf8) { (void)Utf8; }
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  virtual void MouseMove(TShiftState Shift, int X, int Y) { (void)Shift, (void)X, (void)Y; }
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  virtual void DblClick() {}
  /// Delta in the classic 120-per-notch unit; true when handled.
  virtual bool MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    (void)Shift, (void)WheelDelta, (void)MousePos;
    return false;
  }
  virtual void DoEnter() {}
  virtual void DoExit() {}
  virtual void ScrollBarChanged(TScrollBarKind Bar, TScrollCode Code, int Pos) {
    (void)Bar, (void)Code, (void)Pos;
  }
  /// Input-method text: the committed string (UTF-8), and the text being composed with the
  /// byte offset of the input method's cursor in it.
  virtual void ImeCommit(const std::string& Utf8) { (void)Utf8; }
  virtual void ImePreedit(const std::string& Utf8, int Cursor) { (void)Utf8, (void)Cursor; }
  /// Where the input method should show its window: the caret rectangle in client pixels.
  virtual TRect ImeCaretRect() const { return {}; }
  /// Drag and drop from outside or from another control: return true to accept.
  virtual bool DragOver(const TDropData& Data, TShiftState Shift, int X, int Y) {
    (void)Data, (void)Shift, (void)X, (void)Y;
    return false;
  }
  virtual void DragDrop(const TDropData& Data, TShiftState Shift, int X, int Y) {
    (void)Data, (void)Shift, (void)X, (void)Y;
  }
  virtual void DragLeave() {}
  /// From DragOver: the action the drop would take, which the drag cursor shows.
  void SetDropAction(TDropAction Action);

 private:
  std::unique_ptr<ControlWidget> FWidget;
  TCursor FCursor = TCursor::crDefault;
};

}  // namespace ql
