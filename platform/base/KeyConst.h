/** @file KeyConst.h  Virtual-key codes and the packed 16-bit shortcut value.
 *
 * Header only and free of Qt, so that both the keystroke table and the Qt key translation
 * in platform/qt can share the codes. A shortcut packs a virtual key into its low byte and
 * the modifiers into the top bits: scShift 0x2000, scCtrl 0x4000, scAlt 0x8000.
 */
#pragma once

#include <cstdint>

#include "platform/base/SysUtils.h"

namespace ql {

using TShortCut = uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

// Virtual-key codes.
constexpr uint16_t VK_BACK = 8;
constexpr uint16_t VK_TAB = 9;
constexpr uint16_t VK_CLEAR = 12;
constexpr uint16_t VK_RETURN = 13;
constexpr uint16_t VK_SHIFT = 16;
constexpr uint16_t VK_CONTROL = 17;
constexpr uint16_t VK_MENU = 18;  // Alt
constexpr uint16_t VK_PAUSE = 19;
constexpr uint16_t VK_CAPITAL = 20;
constexpr uint16_t VK_ESCAPE = 27;
constexpr uint16_t VK_SPACE = 32;
constexpr uint16_t VK_PRIOR = 33;  // Page Up
constexpr uint16_t VK_NEXT = 34;   // Page Down
constexpr uint16_t VK_END = 35;
constexpr uint16_t VK_HOME = 36;
constexpr uint16_t VK_LEFT = 37;
constexpr uint16_t VK_UP = 38;
constexpr uint16_t VK_RIGHT = 39;
constexpr uint16_t VK_DOWN = 40;
constexpr uint16_t VK_SNAPSHOT = 44;
constexpr uint16_t VK_INSERT = 45;
constexpr uint16_t VK_DELETE = 46;
constexpr uint16_t VK_HELP = 47;
constexpr uint16_t VK_0 = '0';
constexpr uint16_t VK_9 = '9';
constexpr uint16_t VK_A = 'A';
constexpr uint16_t VK_Z = 'Z';
constexpr uint16_t VK_LWIN = 91;
constexpr uint16_t VK_APPS = 93;
constexpr uint16_t VK_NUMPAD0 = 96;
constexpr uint16_t VK_NUMPAD9 = 105;
constexpr uint16_t VK_MULTIPLY = 106;
constexpr uint16_t VK_ADD = 107;
constexpr uint16_t VK_SUBTRACT = 109;
constexpr uint16_t VK_DECIMAL = 110;
constexpr uint16_t VK_DIVIDE = 111;
constexpr uint16_t VK_F1 = 112;
constexpr uint16_t VK_F24 = 135;
constexpr uint16_t VK_NUMLOCK = 144;
constexpr uint16_t VK_SCROLL = 145;
constexpr uint16_t VK_OEM_1 = 186;       // ;
constexpr uint16_t VK_OEM_PLUS = 187;    // =
constexpr uint16_t VK_OEM_COMMA = 188;   // ,
constexpr uint16_t VK_OEM_MINUS = 189;   // -
constexpr uint16_t VK_OEM_PERIOD = 190;  // .
constexpr uint16_t VK_OEM_2 = 191;       // /
constexpr uint16_t VK_OEM_3 = 192;       // `
constexpr uint16_t VK_OEM_4 = 219;       // [
constexpr uint16_t VK_OEM_5 = 220;       // backslash
constexpr uint16_t VK_OEM_6 = 221;       // ]
constexpr uint16_t VK_OEM_7 = 222;       // '

/// The modifiers a keystroke can carry; mouse-button bits of a shift state are not part of it.
constexpr TShiftState ssModifiers = ssShift | ssAlt | ssCtrl;

/// Packs a key and its modifiers; 0 when the key does not fit in the low byte.
constexpr TShortCut ShortCut(uint16_t Key, TShiftState Shift) {
  if (Key > 0xFF) return 0;
  TShortCut r = Key;
  if (Shift & ssShift) r |= scShift;
  if (Shift & ssCtrl) r |= scCtrl;
  if (Shift & ssAlt) r |= scAlt;
  return r;
}

constexpr uint16_t ShortCutKey(TShortCut S) {
  return static_cast<uint16_t>(S & ~(scShift | scCtrl | scAlt));
}

constexpr TShiftState ShortCutShift(TShortCut S) {
  TShiftState r = 0;
  if (S & scShift) r |= ssShift;
  if (S & scCtrl) r |= ssCtrl;
  if (S & scAlt) r |= ssAlt;
  return r;
}

}  // namespace ql
