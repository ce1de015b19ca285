/** @file StdCtrls.cpp  Labels, edit boxes, buttons, list boxes, panels and page controls over
 * their Qt widgets. */
#include "StdCtrls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ControlWidget.h"
#include "DialogForm.h"
#include "Forms.h"
#include "Menus.h"
#include "QtConvert.h"
#include "VirtualKeys.h"

namespace ql {

class TWinControl::Holder {
 public:
  // QPointer turns null when Qt deletes the widget first (for instance with its parent), so the
  // destructor's delete then does nothing instead of deleting twice.
  QPointer<QWidget> Widget;
};

TWinControl::TWinControl(const std::string& Name, QWidget* Widget)
    : FHolder(std::make_unique<Holder>()) {
  // The control takes ownership of Widget; Name is stored as the Qt object name, which Name()
  // reads back.
  Widget->setObjectName(QStr(Name));
  FHolder->Widget = Widget;
}

TWinControl::~TWinControl() { delete FHolder->Widget.data(); }

QWidget* TWinControl::Widget() const { return FHolder->Widget.data(); }
std::string TWinControl::Name() const { return StdStr(Widget()->objectName()); }

void TWinControl::SetHint(const std::string& Hint) {
  FHint = Hint;
  // FHint keeps the full hint; the tooltip shows only the part GetShortHint returns.
  Widget()->setToolTip(QStr(GetShortHint(Hint)));
}

bool TWinControl::Enabled() const { return Widget()->isEnabled(); }
void TWinControl::SetEnabled(bool Value) { Widget()->setEnabled(Value); }
bool TWinControl::Focused() const { return Widget()->hasFocus(); }
void TWinControl::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }

void TWinControl::SetTabAfter(const TWinControl& Previous) {
  // Focus moves from Previous to this control on Tab.
  QWidget::setTabOrder(Previous.Widget(), Widget());
}

void TWinControl::SetCursor(TCursor Cursor) {
  // Only the hand pointer is mapped; every other value restores the inherited cursor.
  if (Cursor == TCursor::crHandPoint)
    Widget()->setCursor(Qt::PointingHandCursor);
  else
    Widget()->unsetCursor();
}

void TWinControl::SetMinSize(int Width, int Height) { Widget()->setMinimumSize(Width, Height); }
void TWinControl::SetFixedSize(int Width, int Height) { Widget()->setFixedSize(Width, Height); }

TPoint TWinControl::ScreenCenter() const {
  QPoint p = Widget()->mapToGlobal(Widget()->rect().center());
  return {p.x(), p.y()};
}

int TWinControl::TextWidth(const std::string& Utf8) const {
  // Pixel width of the text in this widget's own font, not the application's.
  return Widget()->fontMetrics().horizontalAdvance(QStr(Utf8));
}

namespace {

class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(TLabel* Owner) : FOwner(Owner) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QLabel::mousePressEvent(e);
    // The click takes focus only when SetFocusable made the label focusable.
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    QPoint p = e->position().toPoint();
    TShiftState s = ShiftFromQt(e->modifiers(), e->buttons());
    Application().Guard(
        [&] { FOwner->OnMouseDown(FOwner, ButtonFromQt(e->button()), s, p.x(), p.y()); });
  }
  void keyPressEvent(QKeyEvent* e) override {
    // A key with no virtual-key mapping (0) goes straight to QLabel.
    TVirtualKey k = QtKeyToVirtualKey(e->key(), int(e->modifiers()), e->nativeVirtualKey());
    if (k.Key) {
      Application().Guard([&] { FOwner->OnKeyDown(FOwner, k.Key, k.Shift); });
      // The handler sets Key to 0 through its reference to mark the key as handled; the event is
      // then accepted and QLabel never sees it.
      if (!k.Key) return e->accept();
    }
    QLabel::keyPressEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    // A dotted frame in the text's own colour: the style's focus frame would tint the
    // background, which may be what the label shows.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // Inset so the one-pixel pen stays inside the widget: a 100 x 20 label gets a frame from (2,
    // 2) to (96, 16).
    p.drawRect(rect().adjusted(2, 2, -3, -3));
  }
  void focusInEvent(QFocusEvent* e) override {
    QLabel::focusInEvent(e);
    // Repaints so the focus frame appears or disappears with focus.
    update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLabel::focusOutEvent(e);
    update();
  }

 private:
  TLabel* FOwner;
};

/// A list box sized by its minimum size, not by the toolkit's generous default.
class ListWidget : public QListWidget {
 public:
  // Never smaller than 48 x 48: a minimum of 30 x 100 gives 48 x 100.
  QSize sizeHint() const override { return minimumSize().expandedTo(QSize(48, 48)); }
};

// Unchecked casts, valid only for controls built over these widget types.
QLabel* LabelOf(const TWinControl* c) { return static_cast<QLabel*>(c->Widget()); }
QListWidget* ListOf(const TWinControl* c) { return static_cast<QListWidget*>(c->Widget()); }
QGridLayout* GridOf(const TWinControl* c) {
  // The grid is the layout the TPanel constructor installs.
  return static_cast<QGridLayout*>(c->Widget()->layout());
}

}  // namespace

// TLabel

TLabel::TLabel(const std::string& Name, const std::string& Caption)
    : TWinControl(Name, new LabelWidget(this)) {
  LabelOf(this)->setText(QStr(Caption));
  // Plain text, so a caption containing "<" is shown as written rather than as rich text.
  LabelOf(this)->setTextFormat(Qt::PlainText);
}

std::string TLabel::Caption() const { return StdStr(LabelOf(this)->text()); }
void TLabel::SetCaption(const std::string& Caption) { LabelOf(this)->setText(QStr(Caption)); }

void TLabel::SetAlignment(TAlignment Alignment) {
  // Center centres both ways, and right or left alignment is centred vertically; any other value
  // means left.
  Qt::Alignment a = Alignment == TAlignment::taCenter         ? Qt::AlignCenter
                    : Alignment == TAlignment::taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                                                              : Qt::AlignLeft | Qt::AlignVCenter;
  LabelOf(this)->setAlignment(a);
}

void TLabel::SetFontColor(TColor Color) {
  FFontColor = Color;
  ApplyColors();
}

void TLabel::SetColor(TColor Color) {
  FColor = Color;
  ApplyColors();
}

void TLabel::ApplyColors() {
  QWidget* w = Widget();
  // The palette starts from the application's each time, so clNone restores the default:
  // SetColor(clRed) then SetColor(clNone) gives the normal background again.
  QPalette pal = QApplication::palette(w);
  if (FFontColor != clNone) pal.setColor(QPalette::WindowText, ToQColor(FFontColor));
  if (FColor != clNone) pal.setColor(QPalette::Window, ToQColor(FColor));
  // The background is painted only while a colour is set; otherwise the parent shows through.
  w->setAutoFillBackground(FColor != clNone);
  w->setPalette(pal);
}

void TLabel::SetFontPixelSize(int Pixels) {
  QFont f = Widget()->font();
  f.setPixelSize(Pixels);
  Widget()->setFont(f);
}

void TLabel::SetBold(bool Bold) {
  QFont f = Widget()->font();
  f.setBold(Bold);
  Widget()->setFont(f);
}

void TLabel::SetFocusable(bool Value) {
  // StrongFocus accepts focus from both Tab and click.
  Widget()->setFocusPolicy(Value ? Qt::StrongFocus : Qt::NoFocus);
}

// The label's mnemonic moves focus to Control.
void TLabel::SetFocusControl(TWinControl& Control) { LabelOf(this)->setBuddy(Control.Widget()); }

// TEdit

TEdit::TEdit(const std::string& Name) : TWinControl(Name, new QLineEdit) {}

std::string TEdit::Text() const { return StdStr(static_cast<QLineEdit*>(Widget())->text()); }
void TEdit::SetText(const std::string& Text) {
  static_cast<QLineEdit*>(Widget())->setText(QStr(Text));
}
bool TEdit::ReadOnly() const { return static_cast<QLineEdit*>(Widget())->isReadOnly(); }
void TEdit::SetReadOnly(bool Value) { static_cast<QLineEdit*>(Widget())->setReadOnly(Value); }

void TEdit::SetColor(TColor Color) {
  QPalette pal = QApplication::palette(Widget());
  // clNone resets the base colour to the default, as in TLabel.
  if (Color != clNone) pal.setColor(QPalette::Base, ToQColor(Color));
  Widget()->setPalette(pal);
}

// TButton

TButton::TButton(const std::string& Name, const std::string& Caption)
    : TWinControl(Name, new QPushButton(QStr(Caption))) {
  // The button's clicked signal runs Click, which handles the exception and modal-result logic.
  QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked, [this] { Click(); });
}

std::string TButton::Caption() const { return StdStr(static_cast<QPushButton*>(Widget())->text()); }
void TButton::SetCaption(const std::string& Caption) {
  static_cast<QPushButton*>(Widget())->setText(QStr(Caption));
}
void TButton::SetDefault(bool Value) { static_cast<QPushButton*>(Widget())->setDefault(Value); }

void TButton::Click() {
  try {
    OnClick(this);
  } catch (const std::exception& e) {
    // After an exception the modal result is not applied, so the form stays open.
    Application().HandleException(e);
    return;
  }
  // A nonzero ModalResult closes the owning form, if there is one.
  if (ModalResult && FForm) FForm->SetModalResult(ModalResult);
}

// TListBox

TListBox::TListBox(const std::string& Name) : TWinControl(Name, new ListWidget) {
  QObject::connect(ListOf(this), &QListWidget::currentRowChanged, [this](int) {
    // The signal fires for program changes too; FSetting hides those from OnClick during Clear and
    // SetItemIndex.
    if (!FSetting) Application().Guard([this] { OnClick(this); });
  });
}

void TListBox::Clear() {
  FSetting = true;
  ListOf(this)->clear();
  FSetting = false;
}

void TListBox::Add(const std::string& Item) { ListOf(this)->addItem(QStr(Item)); }
int TListBox::Count() const { return ListOf(this)->count(); }

std::string TListBox::Item(int Index) const {
  QListWidgetItem* i = ListOf(this)->item(Index);
  // An out-of-range index gives an empty string.
  return i ? StdStr(i->text()) : std::string();
}

// -1 when no row is current.
int TListBox::ItemIndex() const { return ListOf(this)->currentRow(); }

void TListBox::SetItemIndex(int Index) {
  FSetting = true;
  ListOf(this)->setCurrentRow(Index);
  FSetting = false;
}

void TListBox::FitWidthTo(const std::vector<std::string>& Texts) {
  QListWidget* l = ListOf(this);
  int widest = 0;
  for (const std::string& t : Texts) widest = std::max(widest, TextWidth(t));
  // Room for the widest text plus two frames, the scroll bar, two focus margins and 8 spare
  // pixels: 120 + 2 + 15 + 4 + 8 = 149.
  int room = widest + 2 * l->frameWidth() + l->verticalScrollBar()->sizeHint().width() +
             2 * l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 8;
  // Only ever raises the minimum width; it never shrinks it.
  l->setMinimumWidth(std::max(l->minimumWidth(), room));
}

// TPanel

TPanel::TPanel(const std::string& Name) : TPanel(Name, new QWidget) {}

TPanel::TPanel(const std::string& Name, QWidget* Widget) : TWinControl(Name, Widget) {
  // The grid becomes the widget's layout and is owned by it; GridOf depends on it being there.
  new QGridLayout(Widget);
}

void TPanel::Place(TWinControl& Control, int Row, int Col, int RowSpan, int ColSpan, int Place) {
  // No flags leave an empty alignment, so the control fills its cell.
  Qt::Alignment a;
  if (Place & plLeft) a |= Qt::AlignLeft;
  if (Place & plRight) a |= Qt::AlignRight;
  if (Place & plHCenter) a |= Qt::AlignHCenter;
  if (Place & plTop) a |= Qt::AlignTop;
  if (Place & plVCenter) a |= Qt::AlignVCenter;
  GridOf(this)->addWidget(Control.Widget(), Row, Col, RowSpan, ColSpan, a);
}

void TPanel::SetRowStretch(int Row, int Stretch) { GridOf(this)->setRowStretch(Row, Stretch); }
void TPanel::SetColumnStretch(int Col, int Stretch) {
  GridOf(this)->setColumnStretch(Col, Stretch);
}
void TPanel::SetSpacing(int Pixels) { GridOf(this)->setSpacing(Pixels); }

// TComboBox

namespace {
QComboBox* ComboOf(const TWinControl* c) { return static_cast<QComboBox*>(c->Widget()); }
}  // namespace

TComboBox::TComboBox(const std::string& Name) : TWinControl(Name, new QComboBox) {
  ComboOf(this)->setEditable(true);
  ComboOf(this)->setInsertPolicy(QComboBox::NoInsert);  // the program keeps the list
  // The text is exactly what was typed: no completion from the list fills in the rest (Enter
  // would take it), and Enter does not swap the text for an entry that differs in case.
  ComboOf(this)->setCompleter(nullptr);
}

std::string TComboBox::Text() const { return StdStr(ComboOf(this)->currentText()); }
void TComboBox::SetText(const std::string& Text) { ComboOf(this)->setEditText(QStr(Text)); }

void TComboBox::Clear() {
  // Item changes can replace the edit text, so the typed text is saved and put back; Insert and
  // Delete do the same.
  QString text = ComboOf(this)->currentText();
  ComboOf(this)->clear();
  ComboOf(this)->setEditText(text);
}

// Adding is inserting after the last item.
void TComboBox::Add(const std::string& Item) { Insert(Count(), Item); }

void TComboBox::Insert(int Index, const std::string& Item) {
  QString text = ComboOf(this)->currentText();
  ComboOf(this)->insertItem(Index, QStr(Item));
  ComboOf(this)->setEditText(text);
}

void TComboBox::Delete(int Index) {
  QString text = ComboOf(this)->currentText();
  ComboOf(this)->removeItem(Index);
  ComboOf(this)->setEditText(text);
}

int TComboBox::Count() const { return ComboOf(this)->count(); }
std::string TComboBox::Item(int Index) const { return StdStr(ComboOf(this)->itemText(Index)); }

// TCheckBox

TCheckBox::TCheckBox(const std::string& Name, const std::string& Caption)
    : TWinControl(Name, new QCheckBox(QStr(Caption))) {}
std::string TCheckBox::Caption() const { return StdStr(static_cast<QCheckBox*>(Widget())->text()); }
bool TCheckBox::Checked() const { return static_cast<QCheckBox*>(Widget())->isChecked(); }
void TCheckBox::SetChecked(bool Value) { static_cast<QCheckBox*>(Widget())->setChecked(Value); }

// TRadioGroup

TRadioGroup::TRadioGroup(const std::string& Name, const std::string& Caption,
                         const std::vector<std::string>& Items)
    : TWinControl(Name, new QGroupBox(QStr(Caption))) {
  auto* box = new QVBoxLayout(Widget());
  // Parented to the box, so GroupOf finds it as a direct child; ids are the item positions, so
  // ItemIndex matches Items. QButtonGroup is exclusive by default.
  auto* group = new QButtonGroup(Widget());
  int id = 0;
  for (const std::string& item : Items) {
    auto* b = new QRadioButton(QStr(item));
    group->addButton(b, id++);
    box->addWidget(b);
  }
}

namespace {
QButtonGroup* GroupOf(const TWinControl* c) {
  return c->Widget()->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

// -1 when no button is checked.
int TRadioGroup::ItemIndex() const { return GroupOf(this)->checkedId(); }

void TRadioGroup::SetItemIndex(int Index) {
  // An index with no button is ignored.
  if (QAbstractButton* b = GroupOf(this)->button(Index)) b->setChecked(true);
}

std::string TRadioGroup::Item(int Index) const {
  QAbstractButton* b = GroupOf(this)->button(Index);
  return b ? StdStr(b->text()) : std::string();
}

// TGroupBox

TGroupBox::TGroupBox(const std::string& Name, const std::string& Caption)
    : TPanel(Name, new QGroupBox(QStr(Caption))) {}

// TPageControl

TPageControl::TPageControl(const std::string& Name) : TWinControl(Name, new QTabWidget) {}
TPageControl::~TPageControl() = default;

TPanel& TPageControl::AddPage(const std::string& Name, const std::string& Caption) {
  // FPages owns the panel, and the tab widget takes its widget as a child; the returned reference
  // stays valid as pages are added. On destruction each panel deletes its widget before the base
  // deletes the tab widget.
  FPages.push_back(std::make_unique<TPanel>(Name));
  static_cast<QTabWidget*>(Widget())->addTab(FPages.back()->Widget(), QStr(Caption));
  return *FPages.back();
}

}  // namespace ql
