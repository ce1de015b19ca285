/** @file Forms.cpp  The application object, forms, tool bars, status bars, timers, the screen. */
#include "Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDirIterator>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "ControlWidget.h"
#include "Dialogs.h"
#include "QtConvert.h"
#include "QtPlatform.h"
#include "VirtualKeysQt.h"

namespace ql {

// Application

TApplication& Application() {
  // One application object for the whole program, built on first call.
  static TApplication app;
  return app;
}

// Holds the QApplication only when Initialize created it.
class TApplication::Impl {
 public:
  std::unique_ptr<QApplication> App;
};

TApplication::TApplication() : FImpl(std::make_unique<Impl>()) {}
TApplication::~TApplication() = default;

void TApplication::Initialize(int& argc, char** argv) {
  // An existing Qt application is reused and not owned. Qt requires argc and argv to stay valid
  // for the application's lifetime, which is why argc is taken by reference.
  if (!QCoreApplication::instance()) FImpl->App = std::make_unique<QApplication>(argc, argv);
  // Runs whether the application was created here or reused.
  InitQtPlatform();
}

// Blocks until the event loop quits, then returns its exit code.
int TApplication::Run() { return QApplication::exec(); }

// Destroys only a QApplication that Initialize created; a reused one is untouched.
void TApplication::Finalize() { FImpl->App.reset(); }

std::string TApplication::ExeName() const {
  // Empty before any Qt application exists.
  return QCoreApplication::instance() ? StdStr(QCoreApplication::applicationFilePath())
                                      : std::string();
}

void TApplication::SetDesktopIdentity(const std::string& Name,
                                      const std::string& OrganizationDomain,
                                      const std::string& DesktopId) {
  // These are process-wide Qt settings. The desktop file name lets the desktop match the program's
  // windows to their entry.
  QCoreApplication::setApplicationName(QStr(Name));
  QCoreApplication::setOrganizationDomain(QStr(OrganizationDomain));
  QGuiApplication::setDesktopFileName(QStr(DesktopId));
}

bool TApplication::SetIconFolder(const std::string& Folder) {
  QIcon icon;
  // Every .png under Folder, including subfolders, goes into one icon, and Qt picks the size that
  // suits each use. If none is found, the icon stays null, the window icon is unchanged, and the
  // result is false.
  QDirIterator it(QStr(Folder), {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) icon.addFile(it.next());  // each picture's own size
  if (icon.isNull()) return false;
  QApplication::setWindowIcon(icon);
  return true;
}

void TApplication::SetHint(const std::string& H) {
  FHint = H;
  // OnHint runs on every call, even when the text is the same.
  if (OnHint) OnHint(this);
}

void TApplication::HandleException(const std::exception& E) {
  // EAbort passes silently; any other exception shows its text in an error box captioned with the
  // title.
  if (dynamic_cast<const EAbort*>(&E)) return;
  MessageBox(E.what(), FTitle, MB_OK | MB_ICONSTOP);
}

// Handles the events already pending and returns without waiting for new ones.
void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

// Form

class TForm::Impl : public QMainWindow {
 public:
  // Installed on the whole application, so key presses aimed at any child reach eventFilter first.
  // The destructor removes it so no event reaches a destroyed window.
  explicit Impl(TForm* Owner) : FOwner(Owner) { qApp->installEventFilter(this); }
  ~Impl() override { qApp->removeEventFilter(this); }
  TForm* FOwner;
  bool FClosing = false;

 protected:
  void showEvent(QShowEvent* e) override {
    QMainWindow::showEvent(e);
    // Spontaneous shows come from the window system; OnShow runs only for shows the program asks
    // for.
    if (!e->spontaneous() && FOwner->OnShow) FOwner->OnShow(FOwner);
  }

  // OnCloseQuery can veto the close. Otherwise OnClose may change the action, and only caNone
  // keeps the window open. An exception from either handler is reported and also keeps the window
  // open.
  void closeEvent(QCloseEvent* e) override {
    bool canClose = true;
    try {
      if (FOwner->OnCloseQuery) FOwner->OnCloseQuery(FOwner, canClose);
      if (canClose) {
        TCloseAction action = TCloseAction::caHide;
        if (FOwner->OnClose) FOwner->OnClose(FOwner, action);
        canClose = action != TCloseAction::caNone;
      }
    } catch (const std::exception& ex) {
      canClose = false;
      Application().HandleException(ex);
    }
    if (canClose)
      e->accept();
    else
      e->ignore();
  }

  // Key preview: OnKeyDown sees a key before the focused control, and setting the key to 0
  // swallows it.
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !FOwner->KeyPreview || !FOwner->OnKeyDown) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    // The application filter sees every window's events, so only widgets inside this window count.
    if (!w || w->window() != this) return false;
    QWidget* focus = QApplication::focusWidget();
    // Only the press sent to the focus widget, or to the window when nothing has focus, is
    // handled, so each key reaches OnKeyDown once.
    if (focus ? w != focus : w != this) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    TVirtualKey k = KeyEventToVirtualKey(*ke);
    // Keys with no virtual-key mapping pass through untouched.
    if (k.Key == 0) return false;
    uint16_t vk = k.Key;
    try {
      FOwner->OnKeyDown(FOwner, vk, k.Shift);
    } catch (const std::exception& ex) {
      Application().HandleException(ex);
      // When the handler throws, the key is swallowed after the error is shown.
      return true;
    }
    // Returning true stops the event, so the control never sees a key that the handler set to 0.
    return vk == 0;
  }
};

TForm::TForm() : FImpl(std::make_unique<Impl>(this)) {}

TForm::~TForm() {
  // The menu bar only borrows the items' actions.
  FImpl->menuBar()->clear();
}

QMainWindow* TForm::Window() const { return FImpl.get(); }
std::string TForm::Caption() const { return StdStr(FImpl->windowTitle()); }
void TForm::SetCaption(const std::string& C) { FImpl->setWindowTitle(QStr(C)); }
void TForm::Show() {
  // The menu bar is rebuilt on each Show, so items added to FMenu before then appear.
  AttachMenu();
  FImpl->show();
}

void TForm::AttachMenu() {
  QMenuBar* bar = FImpl->menuBar();
  // Cleared first, so that calling this again does not add the items twice.
  bar->clear();
  for (int i = 0; i < FMenu.Count(); ++i) bar->addAction(FMenu.Items(i)->Action());
}
void TForm::Close() { FImpl->close(); }
bool TForm::Visible() const { return FImpl->isVisible(); }
void TForm::SetBounds(int L, int T, int W, int H) { FImpl->setGeometry(L, T, W, H); }
TRect TForm::BoundsRect() const { return FromQRect(FImpl->geometry()); }
bool TForm::Maximized() const { return FImpl->isMaximized(); }

void TForm::SetMaximized(bool V) {
  // Only the maximized flag changes; any other state bits are kept.
  FImpl->setWindowState(V ? (FImpl->windowState() | Qt::WindowMaximized)
                          : (FImpl->windowState() & ~Qt::WindowMaximized));
}

void TForm::SetClientControl(TCustomControl* Control) {
  FImpl->setCentralWidget(Control->Widget());
  // The window does not own the control's widget: the control does.
  Control->Widget()->setParent(FImpl.get());
}

void TForm::SetToolBar(TToolBar* Bar) {
  auto* tb = static_cast<QToolBar*>(Bar->Widget());
  FImpl->addToolBar(Qt::TopToolBarArea, tb);
}

void TForm::SetStatusBar(TStatusBar* Bar) {
  FImpl->setStatusBar(static_cast<QStatusBar*>(Bar->Widget()));
}

// Tool buttons

namespace {
// Shared by every tool bar. While it is null, SetImageIndex only records the index.
TToolBar::TImageResolver gToolImages = nullptr;
}

class TToolButton::Filter : public QObject {
 public:
  explicit Filter(TToolButton* Owner) : FOwner(Owner) {}
  // Entering or moving over the button puts its long hint into the application hint, and leaving
  // restores DefaultHint. Returning false lets the button handle each event as usual.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
      if (FOwner->OnMouseMove) FOwner->OnMouseMove(FOwner);
      Application().SetHint(GetLongHint(FOwner->FHint));
    } else if (e->type() == QEvent::Leave) {
      Application().SetHint(Application().DefaultHint);
    } else if (e->type() == QEvent::MouseButtonPress && FOwner->OnMouseDown) {
      auto* m = static_cast<QMouseEvent*>(e);
      // Coordinates are relative to the button.
      QPoint p = m->position().toPoint();
      TShiftState s = ShiftFromQt(m->modifiers(), m->buttons());
      Application().Guard(
          [&] { FOwner->OnMouseDown(FOwner, ButtonFromQt(m->button()), s, p.x(), p.y()); });
    }
    return false;
  }
  TToolButton* FOwner;
};

TToolButton::TToolButton(const std::string& Name) : FName(Name) {
  FButton = new QToolButton;
  FButton->setObjectName(QStr(Name));
  FButton->setAutoRaise(true);
  FFilter = new Filter(this);
  FButton->installEventFilter(FFilter);
  // Mouse tracking delivers MouseMove without a button held, so the hint follows the pointer.
  FButton->setMouseTracking(true);
  QObject::connect(FButton, &QToolButton::clicked, [this] { Click(); });
}

TToolButton::~TToolButton() {
  // The tool bar owns the button widget (it deletes it with itself); the filter is ours.
  FButton->removeEventFilter(FFilter);
  delete FFilter;
}

void TToolButton::SetEnabled(bool V) {
  FEnabled = V;
  FButton->setEnabled(V);
}

void TToolButton::SetDown(bool V) {
  FDown = V;
  // The first SetDown makes the button checkable from then on; SetDown(false) leaves it checkable
  // but unchecked.
  FButton->setCheckable(true);
  FButton->setChecked(V);
}

void TToolButton::SetHint(const std::string& H) {
  FHint = H;
  // The tooltip shows the short hint; the filter puts the long hint in the application hint.
  FButton->setToolTip(QStr(GetShortHint(H)));
}

void TToolButton::SetImageIndex(int I) {
  FImageIndex = I;
  if (gToolImages) gToolImages(FButton, I);
}

void TToolButton::SetVisible(bool V) {
  FVisible = V;
  FButton->setVisible(V);
}

void TToolButton::SetDropdownMenu(TMenuItem* Menu) {
  FButton->setMenu(Menu ? Menu->Menu() : nullptr);
  // MenuButtonPopup splits the button so the main part clicks and the arrow opens the menu. It is
  // set even when Menu is null.
  FButton->setPopupMode(QToolButton::MenuButtonPopup);
}

void TToolButton::Click() {
  // Both the widget's clicked signal and direct calls arrive here, and a disabled button ignores
  // both.
  if (!FEnabled) return;
  // A drop-down button without a command of its own opens its menu.
  if (!OnClick && FButton->menu()) {
    FButton->showMenu();
    return;
  }
  Application().Guard([this] {
    if (OnClick) OnClick(this);
  });
}

QToolButton* TToolButton::Button() const { return FButton; }

class TToolBar::Impl {
 public:
  QToolBar Bar;
};

TToolBar::TToolBar() : FImpl(std::make_unique<Impl>()) {
  FImpl->Bar.setObjectName("ToolBar1");
  FImpl->Bar.setMovable(false);
  FImpl->Bar.setIconSize(QSize(16, 16));
}

TToolBar::~TToolBar() {
  // Buttons go first, while their widgets still exist.
  FButtons.clear();
}

// The bar owns each TToolButton. The returned pointer stays valid while the bar lives, because a
// unique_ptr keeps its object's address when the vector grows.
TToolButton* TToolBar::Add(const std::string& Name) {
  FButtons.push_back(std::make_unique<TToolButton>(Name));
  FImpl->Bar.addWidget(FButtons.back()->Button());
  return FButtons.back().get();
}

void TToolBar::AddSeparator() { FImpl->Bar.addSeparator(); }

// A linear search where the first match wins; returns null when no button has that name.
TToolButton* TToolBar::Find(const std::string& Name) const {
  for (auto& b : FButtons)
    if (b->Name() == Name) return b.get();
  return nullptr;
}

void TToolBar::SetVisible(bool V) {
  FVisible = V;
  FImpl->Bar.setVisible(V);
}

QWidget* TToolBar::Widget() const { return &FImpl->Bar; }
// Process-wide. Only buttons whose image index is set afterwards use the new resolver.
void TToolBar::SetImageResolver(TImageResolver R) { gToolImages = R; }
TToolBar::TImageResolver TToolBar::ImageResolver() { return gToolImages; }

// Status bar

class TStatusBar::Impl {
 public:
  // Declared before Bar, so it is destroyed after Bar and its labels, and no FontChange can reach
  // a deleted filter.
  std::unique_ptr<FontWatch> Fonts;
  QStatusBar Bar;
  // The labels are not owned here: after addWidget they are children of Bar. Index i matches
  // FPanels[i].
  std::vector<QLabel*> Labels;
};

/// Fits the panels that must show a text whole again when their font changes.
class TStatusBar::FontWatch : public QObject {
 public:
  explicit FontWatch(TStatusBar* Owner) : FOwner(Owner) {}
  bool eventFilter(QObject* Obj, QEvent* E) override {
    // Only a panel sized by SetPanelWidthFor is refitted; a panel with a plain Width keeps it.
    if (E->type() == QEvent::FontChange) {
      auto& labels = FOwner->FImpl->Labels;
      for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == Obj && !FOwner->FPanels[i].Widest.empty())
          FOwner->FitPanel(static_cast<int>(i));
    }
    return false;
  }
  TStatusBar* FOwner;
};

TStatusBar::TStatusBar(int PanelCount)
    : FPanels(static_cast<size_t>(PanelCount)), FImpl(std::make_unique<Impl>()) {
  FImpl->Fonts = std::make_unique<FontWatch>(this);
  FImpl->Bar.setObjectName("StatusBar1");
  FImpl->Bar.setSizeGripEnabled(true);
  for (int i = 0; i < PanelCount; ++i) {
    auto* l = new QLabel;
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setObjectName(QString("panel%1").arg(i));
    l->setMinimumWidth(10);
    l->installEventFilter(FImpl->Fonts.get());
    FImpl->Labels.push_back(l);
    // Panel 1 gets stretch 1 and takes the spare width; every other panel keeps its own width.
    FImpl->Bar.addWidget(l, i == 1 ? 1 : 0);
  }
}

TStatusBar::~TStatusBar() = default;

const std::string& TStatusBar::PanelText(int Index) const {
  return FPanels.at(static_cast<size_t>(Index)).Text;
}

void TStatusBar::SetPanelText(int Index, const std::string& Text) {
  FPanels.at(static_cast<size_t>(Index)).Text = Text;
  // The labels are indexed without a check, but at has already checked the same index on the line
  // before.
  FImpl->Labels[static_cast<size_t>(Index)]->setText(QStr(Text));
}

void TStatusBar::SetPanelWidth(int Index, int Width) {
  FPanels.at(static_cast<size_t>(Index)).Width = Width;
  FitPanel(Index);
}

void TStatusBar::SetPanelWidthFor(int Index, const std::string& Widest) {
  FPanels.at(static_cast<size_t>(Index)).Widest = Widest;
  FitPanel(Index);
}

// The width is the larger of Width and what Widest needs. Example: a text advance of 80, frame 1,
// margin 0 and an average character of 7 give 89. setFixedWidth then keeps the text from resizing
// the panel.
void TStatusBar::FitPanel(int Index) {
  const TStatusPanel& p = FPanels.at(static_cast<size_t>(Index));
  QLabel* l = FImpl->Labels[static_cast<size_t>(Index)];
  int width = p.Width;
  if (!p.Widest.empty()) {
    // The text, the frame on both sides and a little air, as QLabel lays it out.
    const int text = l->fontMetrics().horizontalAdvance(QStr(p.Widest));
    width = std::max(
        width, text + 2 * (l->frameWidth() + l->margin()) + l->fontMetrics().averageCharWidth());
  }
  l->setFixedWidth(width);
}

void TStatusBar::SetPanelCentered(int Index, bool Centered) {
  FPanels.at(static_cast<size_t>(Index)).Centered = Centered;
  FImpl->Labels[static_cast<size_t>(Index)]->setAlignment(
      Centered ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

namespace {
// Shared by every status bar, like the tool-bar resolver.
TStatusBar::TImageResolver gPanelImages = nullptr;
}

void TStatusBar::SetImageResolver(TImageResolver R) { gPanelImages = R; }

void TStatusBar::SetPanelImage(int Index, int ImageIndex) {
  // Without a resolver nothing happens; at still checks the index.
  if (gPanelImages) gPanelImages(FImpl->Labels.at(static_cast<size_t>(Index)), ImageIndex);
}

void TStatusBar::SetVisible(bool V) {
  FVisible = V;
  FImpl->Bar.setVisible(V);
}

QWidget* TStatusBar::Widget() const { return &FImpl->Bar; }

// Timer

TTimer::TTimer() : FTimer(new QTimer) {
  // OnTimer is looked up on each tick, so it can be set or cleared while the timer runs.
  QObject::connect(FTimer, &QTimer::timeout, [this] {
    Application().Guard([this] {
      if (OnTimer) OnTimer(this);
    });
  });
}

// The QTimer has no parent, so TTimer deletes it.
TTimer::~TTimer() { delete FTimer; }

void TTimer::SetInterval(int Ms) {
  FInterval = Ms;
  Restart();
}

void TTimer::SetEnabled(bool V) {
  FEnabled = V;
  Restart();
}

// Each change of interval or enabled state restarts the count from zero. An interval of 0 or less
// keeps the timer stopped even when it is enabled.
void TTimer::Restart() {
  FTimer->stop();
  if (FEnabled && FInterval > 0) FTimer->start(FInterval);
}

// Screen

int Screen::Width() {
  QScreen* s = QGuiApplication::primaryScreen();
  // Gives 1024 x 768 when Qt reports no primary screen.
  return s ? s->geometry().width() : 1024;
}

int Screen::Height() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 768;
}

TRect Screen::WorkArea() {
  QRect all;
  // The bounding rectangle of every screen's free area. When screens are not aligned, it can
  // include space that no screen covers.
  for (QScreen* s : QGuiApplication::screens()) all = all.united(s->availableGeometry());
  if (all.isEmpty()) all = QRect(0, 0, 1024, 768);
  return FromQRect(all);
}

TRect Screen::PrimaryWorkArea() {
  QScreen* s = QGuiApplication::primaryScreen();
  return FromQRect(s ? s->availableGeometry() : QRect(0, 0, 1024, 768));
}

// Takes global screen coordinates.
void Screen::SetCursorPos(int X, int Y) { QCursor::setPos(X, Y); }

TPoint Screen::CursorPos() {
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

}  // namespace ql
