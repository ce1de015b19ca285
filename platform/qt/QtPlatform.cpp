/** @file QtPlatform.cpp  Start-up of the Qt layer: system colours follow the palette. */
#include "QtPlatform.h"

#include <QApplication>
#include <QPalette>

#include "QtConvert.h"

namespace ql {

namespace {

// The resolver for system colour indices. The palette is read on each lookup, so a later palette
// change shows in the next colour asked for. Each listed index picks one palette role; clGrayText
// uses the disabled group's text colour. Any index not listed gets the window colour, as index 4
// does.
TColor PaletteColor(int index) {
  QPalette p = QApplication::palette();
  switch (index) {
    case 5:
      return FromQColor(p.color(QPalette::Base));  // clWindow
    case 8:
      return FromQColor(p.color(QPalette::Text));  // clWindowText
    case 13:
      return FromQColor(p.color(QPalette::Highlight));  // clHighlight
    case 14:
      return FromQColor(p.color(QPalette::HighlightedText));  // clHighlightText
    case 15:
      return FromQColor(p.color(QPalette::Button));  // clBtnFace
    case 16:
      return FromQColor(p.color(QPalette::Mid));  // clBtnShadow
    case 17:
      return FromQColor(p.color(QPalette::Disabled, QPalette::Text));  // clGrayText
    case 18:
      return FromQColor(p.color(QPalette::ButtonText));  // clBtnText
    case 20:
      return FromQColor(p.color(QPalette::Light));  // clBtnHighlight
    case 21:
      return FromQColor(p.color(QPalette::Shadow));  // cl3DDkShadow
    case 22:
      return FromQColor(p.color(QPalette::Midlight));  // cl3DLight
    case 23:
      return FromQColor(p.color(QPalette::ToolTipText));  // clInfoText
    case 24:
      return FromQColor(p.color(QPalette::ToolTipBase));  // clInfoBk
    case 4:
      return FromQColor(p.color(QPalette::Window));  // clMenu
    case 7:
      return FromQColor(p.color(QPalette::WindowText));  // clMenuText
    case 12:
      return FromQColor(p.color(QPalette::Dark));  // clAppWorkSpace
    default:
      return FromQColor(p.color(QPalette::Window));
  }
}

}  // namespace

// Only the function pointer is stored here; lookups later read QApplication's palette, so they
// need a live QApplication.
void InitQtPlatform() { SetSystemColorResolver(&PaletteColor); }

}  // namespace ql
