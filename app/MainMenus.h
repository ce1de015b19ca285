/** @file MainMenus.h  Small helpers for building the main window's menus. */
#pragma once

#include "Main.h"
#include "platform/base/KeyConst.h"

namespace ql {

/// The virtual-key code of function key F<n>.
constexpr uint16_t VkF(int n) { return static_cast<uint16_t>(VK_F1 + n - 1); }

template <void (TForm1::*M)(TObject*)>
TNotifyEvent On(TForm1* f) {
  return TNotifyEvent::Bind<M>(f);
}

inline TMenuItem* AddItem(TMenuItem* Parent, const char* Name, const char* Caption,
                          TShortCut Key = 0, const char* Hint = "") {
  auto* m = new TMenuItem(Name, Caption);
  if (Key) m->SetShortCut(Key);
  if (*Hint) m->SetHint(Hint);
  Parent->Add(m);
  return m;
}

inline TMenuItem* AddSeparator(TMenuItem* Parent, const char* Name = "") {
  auto* m = new TMenuItem(Name, "-");
  Parent->Add(m);
  return m;
}

}  // namespace ql
