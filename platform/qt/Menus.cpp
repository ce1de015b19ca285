/** @file Menus.cpp  Menu items over QAction and QMenu. */
#include "Menus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <algorithm>

#include "Forms.h"
#include "QtConvert.h"
#include "VirtualKeysQt.h"

namespace ql {

namespace {
TMenuItem::TImageResolver gImageResolver = nullptr;

/// The items that have a shortcut key. Never destroyed: an item may outlive other statics.
std::vector<TMenuItem*>& ShortcutItems() {
  static auto* items = new std::vector<TMenuItem*>;
  return *items;
}

/// Before Qt looks a key up among the shortcuts, the menus above the item whose shortcut it is
/// update themselves as they do before they open: the item is enabled or not as its menu
/// would show it. Qt asks the focus widget about the key first (ShortcutOverride), which is
/// where this comes in.
class TShortcutUpdater : public QObject {
 public:
  bool eventFilter(QObject* Obj, QEvent* E) override {
    if (E->type() != QEvent::ShortcutOverride || !Obj->isWidgetType()) return false;
    // The key goes to the focus widget and on up to its window: it is looked at once.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? Obj != focus : !static_cast<QWidget*>(Obj)->isWindow()) return false;
    auto* key = static_cast<QKeyEvent*>(E);
    if (key->key() == 0 || key->key() == Qt::Key_unknown || key->isAutoRepeat()) return false;
    const QKeySequence pressed(key->keyCombination());
    for (TMenuItem* item : std::vector<TMenuItem*>(ShortcutItems())) {
      if (item->Action()->shortcut() != pressed) continue;
      std::vector<TMenuItem*> menus;
      for (TMenuItem* m = item->Parent(); m; m = m->Parent()) menus.insert(menus.begin(), m);
      for (TMenuItem* m : menus)
        if (m->OnPopup) Application().Guard([m] { m->OnPopup(m); });
    }
    return false;
  }
};

void WatchShortcuts() {
  static QPointer<TShortcutUpdater> updater;  // gone with the application object
  if (updater || !QCoreApplication::instance()) return;
  updater = new TShortcutUpdater;
  updater->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(updater);
}
}  // namespace

void TMenuItem::SetImageResolver(TImageResolver R) { gImageResolver = R; }

std::string GetLongHint(const std::string& Hint) {
  size_t p = Hint.find('|');
  return p == std::string::npos ? Hint : Hint.substr(p + 1);
}

std::string GetShortHint(const std::string& Hint) {
  size_t p = Hint.find('|');
  return p == std::string::npos ? Hint : Hint.substr(0, p);
}

TMenuItem::TMenuItem(const std::string& Name, const std::string& Caption)
    : FName(Name), FCaption(Caption) {
  FAction = new QAction(Caption == "-" ? QString() : QStr(Caption));
  FAction->setObjectName(QStr(Name));
  FAction->setSeparator(Caption == "-");
  FAction->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(FAction, &QAction::triggered, [this] {
    // Qt toggles checkable actions itself; the item's own state is what counts.
    FAction->setChecked(FChecked);
    Application().Guard([this] { Click(); });
  });
  QObject::connect(FAction, &QAction::hovered,
                   [this] { Application().SetHint(GetLongHint(FHint)); });
}

TMenuItem::~TMenuItem() {
  auto& keyed = ShortcutItems();
  keyed.erase(std::remove(keyed.begin(), keyed.end(), this), keyed.end());
  Clear();
  if (FParent) {
    auto& sib = FParent->FItems;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  delete FMenu;
  delete FAction;
}

void TMenuItem::SetCaption(const std::string& C) {
  FCaption = C;
  FAction->setText(C == "-" ? QString() : QStr(C));
  FAction->setSeparator(C == "-");
}

void TMenuItem::SetEnabled(bool V) {
  FEnabled = V;
  FAction->setEnabled(V);
}

void TMenuItem::SetChecked(bool V) {
  FChecked = V;
  if (V || FAction->isCheckable()) FAction->setCheckable(true);
  FAction->setChecked(V);
  if (V && FRadioItem) SyncRadioGroup();
}

void TMenuItem::SyncRadioGroup() {
  if (!FParent) return;
  for (TMenuItem* sib : FParent->FItems)
    if (sib != this && sib->FRadioItem && sib->FGroupIndex == FGroupIndex && sib->FChecked) {
      sib->FChecked = false;
      sib->FAction->setChecked(false);
    }
}

void TMenuItem::SetVisible(bool V) {
  FVisible = V;
  FAction->setVisible(V);
}

void TMenuItem::SetHint(const std::string& H) {
  FHint = H;
  // The long part reaches the status bar through the application's hint (on hover), not as
  // a status tip, which would cover the status bar's panels.
  FAction->setToolTip(QStr(GetShortHint(H)));
}

void TMenuItem::SetImageIndex(int I) {
  FImageIndex = I;
  if (gImageResolver) gImageResolver(FAction, I);
}

void TMenuItem::SetShortCut(TShortCut S) {
  FShortCut = S;
  FAction->setShortcut(ShortCutToKeySequence(S));
  auto& keyed = ShortcutItems();
  keyed.erase(std::remove(keyed.begin(), keyed.end(), this), keyed.end());
  if (S) {
    keyed.push_back(this);
    WatchShortcuts();
  }
}

void TMenuItem::SetRadioItem(bool V) {
  FRadioItem = V;
  FAction->setCheckable(true);
}

void TMenuItem::Click() {
  if (!FEnabled) return;
  if (AutoCheck) SetChecked(!FChecked);
  if (OnClick) OnClick(this);
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  Item->FParent = this;
  FItems.insert(FItems.begin() + Index, Item);
  RebuildMenu();
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  Item->FParent = nullptr;
  RebuildMenu();
}

void TMenuItem::Delete(int Index) {
  TMenuItem* item = FItems[static_cast<size_t>(Index)];
  Remove(item);
  delete item;
}

void TMenuItem::Clear() {
  while (!FItems.empty()) {
    TMenuItem* item = FItems.back();
    FItems.pop_back();
    item->FParent = nullptr;
    delete item;
  }
  if (FMenu) FMenu->clear();
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i] == Item) return static_cast<int>(i);
  return -1;
}

QAction* TMenuItem::Action() const { return FAction; }

QMenu* TMenuItem::Menu() {
  if (!FMenu) {
    FMenu = new QMenu(QStr(FCaption));
    FMenu->setToolTipsVisible(true);
    QObject::connect(FMenu, &QMenu::aboutToHide,
                     [] { Application().SetHint(Application().DefaultHint); });
    QObject::connect(FMenu, &QMenu::aboutToShow, [this] {
      Application().Guard([this] {
        if (OnPopup) OnPopup(this);
      });
    });
    FAction->setMenu(FMenu);
  }
  return FMenu;
}

void TMenuItem::RebuildMenu() {
  QMenu* m = Menu();
  m->clear();
  for (TMenuItem* item : FItems) m->addAction(item->FAction);
}

TMenuItem* TMenuItem::Find(const std::string& Name) {
  if (FName == Name) return this;
  for (TMenuItem* item : FItems)
    if (TMenuItem* f = item->Find(Name)) return f;
  return nullptr;
}

}  // namespace ql
