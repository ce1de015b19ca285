/** @file Menus.h  Menu items, main and popup menus over QAction and QMenu. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Events.h"
#include "platform/qt/VirtualKeys.h"

class QAction;
class QMenu;

namespace ql {

class TMenuItem : public TObject {
 public:
  /// Name is the component name (mnuSave); Caption may hold "&" accelerators, "-" is a separator.
  explicit TMenuItem(const std::string& Name = "", const std::string& Caption = "");
  ~TMenuItem() override;
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& Name() const { return FName; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& C);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  bool Checked() const { return FChecked; }
  void SetChecked(bool V);
  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  /// "Short|Long": the short part is the tool tip, the long part goes to the status bar.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& H);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int I);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut S);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool V);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int G) { FGroupIndex = G; }
  bool AutoCheck = false;
  int Tag = 0;

  TNotifyEvent OnClick;
  /// For a submenu: fired just before it opens, so it can update itself, and also before the
  /// shortcut key of an item below it runs: an item's state is current either way.
  TNotifyEvent OnPopup;

  /// Runs the item as a click does: nothing when disabled.
  void Click();

  void Add(TMenuItem* Item);  ///< takes ownership
  void Insert(int Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);  ///< gives ownership back to the caller
  void Delete(int Index);        ///< destroys the item
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems[static_cast<size_t>(Index)]; }
  int IndexOf(const TMenuItem* Item) const;
  TMenuItem* Parent() const { return FParent; }
  bool IsSeparator() const { return FCaption == "-"; }

  QAction* Action() const;
  /// The submenu, created on first use.
  QMenu* Menu();
  /// Finds an item by component name anywhere below this one.
  TMenuItem* Find(const std::string& Name);

  /// Which icon set index maps to which picture is the owner's business.
  using TImageResolver = void (*)(QAction*, int ImageIndex);
  static void SetImageResolver(TImageResolver R);

 private:
  void RebuildMenu();
  void SyncRadioGroup();
  std::string FName, FCaption, FHint;
  bool FEnabled = true, FChecked = false, FVisible = true, FRadioItem = false;
  int FImageIndex = -1, FGroupIndex = 0;
  TShortCut FShortCut = 0;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  QAction* FAction = nullptr;
  QMenu* FMenu = nullptr;
};

/// The long part of a "Short|Long" hint (the whole hint when it has no "|").
std::string GetLongHint(const std::string& Hint);
std::string GetShortHint(const std::string& Hint);

}  // namespace ql
