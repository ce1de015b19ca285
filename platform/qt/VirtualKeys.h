/** @file VirtualKeys.h  Qt key events as virtual-key codes and shift states, and back.
 *
 * Plain integers on purpose: the header carries no Qt, so code that only needs the codes
 * can use it. Qt names a key by the character it types, so a shifted punctuation key
 * arrives as its shifted character ("{" for Shift+[) and Shift+Tab as Key_Backtab; both are
 * folded back to the key's virtual code (US layout) with ssShift.
 */
#pragma once

#include <cstdint>

#include "platform/base/KeyConst.h"
#include "platform/base/SysUtils.h"

namespace ql {

struct TVirtualKey {
  uint16_t Key = 0;  // 0 when the Qt key has no virtual-key code
  TShiftState Shift = 0;
  friend bool operator==(const TVirtualKey&, const TVirtualKey&) = default;
};

/// A Qt key and modifier flags (Qt::Key, Qt::KeyboardModifiers as ints).
struct TQtKey {
  int Key = 0;  // 0 when the virtual key has no Qt key
  int Modifiers = 0;
  friend bool operator==(const TQtKey&, const TQtKey&) = default;
};

/// Shift, Ctrl and Alt of Qt modifier flags; Meta and Keypad are not part of a shift state.
TShiftState QtModifiersToShiftState(int QtModifiers);
int ShiftStateToQtModifiers(TShiftState Shift);

/// Translates a key event. NativeVirtualKey (the X keysym) is used only when Qt's key code
/// has no translation and the keysym is a printable ASCII character. With Ctrl held, a key of
/// the digit row (NativeScanCode, the X key code 10..19) is its digit on every layout, so
/// the bookmark keys Ctrl+0..9 and Ctrl+Shift+0..9 work on AZERTY and German keyboards.
TVirtualKey QtKeyToVirtualKey(int QtKey, int QtModifiers, uint32_t NativeVirtualKey = 0,
                              uint32_t NativeScanCode = 0);

/// The key event that QtKeyToVirtualKey translates back into Key and Shift: what a key
/// click in a test sends. Shift+Tab gives Key_Backtab, numeric-pad keys carry Keypad.
TQtKey VirtualKeyToQtKey(uint16_t Key, TShiftState Shift);

/// A shortcut as an int-coded key combination (key | modifiers) for a QKeySequence;
/// 0 for 0 or a key without a Qt key. Shift+Tab stays Tab with Shift, as menus write it.
int ShortCutToQtKeyCombination(TShortCut S);
/// The inverse; 0 when the key has no virtual-key code.
TShortCut QtKeyCombinationToShortCut(int Combination);

}  // namespace ql
