/** @file StdCtrls.h  The standard controls of the program's dialogs: labels, edit boxes,
 * buttons, list boxes, panels that lay controls out on a grid, and page controls.
 *
 * Sizes are in the desktop's logical pixels; the toolkit scales them on a HiDPI screen. The
 * controls take the style and the font of the desktop; a layout grows a control past its
 * minimum size when its text needs more room.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "platform/base/Events.h"
#include "platform/base/Graphics.h"

class QWidget;

namespace ql {

class TDialogForm;

/// Mouse press on a control: button, shift state, client position.
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
/// Key press on a control: a virtual-key code, set to 0 when handled.
using TKeyEvent = TEvent<TObject*, uint16_t&, TShiftState>;

/// A control with a toolkit widget of its own. The widget dies with the control (or with the
/// window that holds it, whichever goes first).
class TWinControl : public TObject {
 public:
  ~TWinControl() override;
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;

  QWidget* Widget() const;
  std::string Name() const;
  /// "short|long": the short part is the tool tip.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Hint);
  bool Enabled() const;
  void SetEnabled(bool Value);
  bool Focused() const;
  void SetFocus();
  void SetCursor(TCursor Cursor);
  void SetMinSize(int Width, int Height);
  void SetFixedSize(int Width, int Height);
  /// The centre of the control in screen pixels.
  TPoint ScreenCenter() const;
  /// The width a text takes in the control's font.
  int TextWidth(const std::string& Utf8) const;
  /// Tab moves from Previous to this control (both in one window).
  void SetTabAfter(const TWinControl& Previous);

 protected:
  TWinControl(const std::string& Name, QWidget* Widget);

 private:
  class Holder;
  std::unique_ptr<Holder> FHolder;
  std::string FHint;
};

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

/// A text label. With SetFocusable it takes the keyboard focus, shows it, and hands the keys to
/// OnKeyDown, so what it does with the mouse can be done from the keyboard too.
class TLabel : public TWinControl {
 public:
  TLabel(const std::string& Name, const std::string& Caption);
  std::string Caption() const;
  void SetCaption(const std::string& Caption);
  void SetAlignment(TAlignment Alignment);
  /// Text colour; clNone is the desktop's text colour.
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor Color);
  /// Background; clNone shows what is behind the label.
  TColor Color() const { return FColor; }
  void SetColor(TColor Color);
  void SetFontPixelSize(int Pixels);
  void SetBold(bool Bold);
  void SetFocusable(bool Value);
  /// The control that its "&" letter (Alt+letter) focuses; the letter is shown underlined.
  void SetFocusControl(TWinControl& Control);
  TMouseEvent OnMouseDown;
  TKeyEvent OnKeyDown;

 private:
  void ApplyColors();
  TColor FFontColor = clNone, FColor = clNone;
};

/// A one-line edit box.
class TEdit : public TWinControl {
 public:
  explicit TEdit(const std::string& Name);
  std::string Text() const;
  void SetText(const std::string& Text);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  /// The box's background; clNone keeps the style's.
  void SetColor(TColor Color);
};

/// A push button. Clicking runs OnClick; a button placed on a dialog with a ModalResult
/// then closes the dialog with it.
class TButton : public TWinControl {
 public:
  TButton(const std::string& Name, const std::string& Caption);
  std::string Caption() const;
  void SetCaption(const std::string& Caption);
  /// Enter in the dialog presses it.
  void SetDefault(bool Value);
  int ModalResult = 0;
  TNotifyEvent OnClick;
  /// As a click by the user: OnClick (an error is reported, not passed on), then the
  /// dialog's closing with ModalResult.
  void Click();

 private:
  friend class TDialogForm;
  TDialogForm* FForm = nullptr;
};

/// A list of texts with one chosen item.
class TListBox : public TWinControl {
 public:
  explicit TListBox(const std::string& Name);
  void Clear();
  void Add(const std::string& Item);
  int Count() const;
  std::string Item(int Index) const;
  /// -1 when none is chosen. Setting it does not fire OnClick.
  int ItemIndex() const;
  void SetItemIndex(int Index);
  /// The user chose another item, with the mouse or the keyboard.
  TNotifyEvent OnClick;
  /// Makes the list at least wide enough for each of Texts.
  void FitWidthTo(const std::vector<std::string>& Texts);

 private:
  bool FSetting = false;
};

enum TPlace { plFill = 0, plLeft = 1, plRight = 2, plHCenter = 4, plTop = 8, plVCenter = 16 };

/// A plain area that lays its controls out on a grid of rows and columns.
class TPanel : public TWinControl {
 public:
  explicit TPanel(const std::string& Name);
  /// Puts Control into the cell (Row, Col), spanning RowSpan x ColSpan cells; Place is a
  /// TPlace combination (plFill stretches it over the cells).
  void Place(TWinControl& Control, int Row, int Col, int RowSpan = 1, int ColSpan = 1,
             int Place = plFill);
  void SetRowStretch(int Row, int Stretch);
  void SetColumnStretch(int Col, int Stretch);
  /// Space between cells.
  void SetSpacing(int Pixels);

 protected:
  TPanel(const std::string& Name, QWidget* Widget);
};

/// An edit box with a drop-down list of texts to choose from (a history). Typing never
/// completes from the list: the text is what was typed, or the entry chosen from the list.
class TComboBox : public TWinControl {
 public:
  explicit TComboBox(const std::string& Name);
  std::string Text() const;
  void SetText(const std::string& Text);
  void Clear();
  void Add(const std::string& Item);
  void Insert(int Index, const std::string& Item);
  void Delete(int Index);
  int Count() const;
  std::string Item(int Index) const;
};

/// A check box.
class TCheckBox : public TWinControl {
 public:
  TCheckBox(const std::string& Name, const std::string& Caption);
  std::string Caption() const;
  bool Checked() const;
  void SetChecked(bool Value);
};

/// A framed group with a caption holding one column of radio buttons; one is chosen.
class TRadioGroup : public TWinControl {
 public:
  TRadioGroup(const std::string& Name, const std::string& Caption,
              const std::vector<std::string>& Items);
  /// -1 when none is chosen.
  int ItemIndex() const;
  void SetItemIndex(int Index);
  std::string Item(int Index) const;
};

/// A framed panel with a caption.
class TGroupBox : public TPanel {
 public:
  TGroupBox(const std::string& Name, const std::string& Caption);
};

/// Pages with tabs; each page is a panel.
class TPageControl : public TWinControl {
 public:
  explicit TPageControl(const std::string& Name);
  ~TPageControl() override;
  TPanel& AddPage(const std::string& Name, const std::string& Caption);

 private:
  std::vector<std::unique_ptr<TPanel>> FPages;
};

}  // namespace ql
