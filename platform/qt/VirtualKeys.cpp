/** @file VirtualKeys.cpp  Qt key codes to virtual-key codes and back. */
#include "platform/qt/VirtualKeys.h"

#include <Qt>
#include <array>
#include <utility>

namespace ql {

namespace {

// Keys Qt names by function. The first row of a virtual key is its inverse.
constexpr std::array<std::pair<int, uint16_t>, 29> SpecialKeys{{
    {Qt::Key_Backspace, VK_BACK},    {Qt::Key_Tab, VK_TAB},       {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},     {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},   {Qt::Key_Alt, VK_MENU},      {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},  {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},         {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},     {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},     {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},         {Qt::Key_Menu, VK_APPS},     {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_AltGr, VK_MENU},
}};

// Punctuation keys of a US keyboard: the unshifted and the shifted character, and the key.
struct TOemKey {
  // Plain and Shifted are compared directly with Qt key codes. For these punctuation characters,
  // Qt's key code is the character's own code.
  char Plain, Shifted;
  uint16_t Key;
};
// Both characters of a row give the same key, so a shifted character folds back to its key. For
// example, '{' gives VK_OEM_4. The reverse lookup in VirtualKeyToQtKey uses Plain.
constexpr std::array<TOemKey, 11> OemKeys{{
    {';', ':', VK_OEM_1},
    {'=', '+', VK_OEM_PLUS},
    {',', '<', VK_OEM_COMMA},
    {'-', '_', VK_OEM_MINUS},
    {'.', '>', VK_OEM_PERIOD},
    {'/', '?', VK_OEM_2},
    {'`', '~', VK_OEM_3},
    {'[', '{', VK_OEM_4},
    {'\\', '|', VK_OEM_5},
    {']', '}', VK_OEM_6},
    {'\'', '"', VK_OEM_7},
}};

// The shifted characters of the digit row, from 0 to 9.
constexpr char ShiftedDigits[] = ")!@#$%^&*(";

// Key_Period and Key_Comma both give VK_DECIMAL. The reverse lookup keeps the first match, so
// VK_DECIMAL goes back as Key_Period.
constexpr std::array<std::pair<int, uint16_t>, 6> KeypadOperators{{
    {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Plus, VK_ADD},
    {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},
    {Qt::Key_Comma, VK_DECIMAL},
    {Qt::Key_Slash, VK_DIVIDE},
}};

// The numeric-pad digits are contiguous. For example, Key_7 gives VK_NUMPAD0 + 7. A result of 0
// lets TranslateKey go on to the ordinary tables.
uint16_t KeypadKey(int QtKey) {
  if (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9) return uint16_t(VK_NUMPAD0 + (QtKey - Qt::Key_0));
  for (const auto& [qt, vk] : KeypadOperators)
    if (qt == QtKey) return vk;
  return 0;
}

// Lower-case ASCII comes only from the native keysym fallback and is made upper-case: 'q' (113) -
// 32 = 81, which is 'Q'. Qt letter and digit codes pass through unchanged. A shifted digit
// character maps to its digit: '@' sits at index 2, so it gives '2'.
uint16_t CharacterKey(int QtKey) {
  if (QtKey >= 'a' && QtKey <= 'z') return uint16_t(QtKey - 32);
  if ((QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) || (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9))
    return uint16_t(QtKey);
  for (int d = 0; d < 10; ++d)
    if (QtKey == ShiftedDigits[d]) return uint16_t('0' + d);
  for (const auto& o : OemKeys)
    if (QtKey == o.Plain || QtKey == o.Shifted) return o.Key;
  return 0;
}

// The keypad table is tried first, and only with the Keypad flag. Keypad 5 therefore gives
// VK_NUMPAD5, not '5'. Without the flag, the same Qt key reaches the plain tables.
uint16_t TranslateKey(int QtKey, bool Keypad) {
  if (Keypad) {
    if (uint16_t k = KeypadKey(QtKey)) return k;
  }
  for (const auto& [qt, vk] : SpecialKeys)
    if (qt == QtKey) return vk;
  // F-keys are contiguous on both sides. For example, Key_F5 gives VK_F1 + 4.
  if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24) return uint16_t(VK_F1 + (QtKey - Qt::Key_F1));
  return CharacterKey(QtKey);
}

}  // namespace

// Only Shift, Ctrl and Alt are carried over. Meta and Keypad are dropped.
TShiftState QtModifiersToShiftState(int QtModifiers) {
  TShiftState s = 0;
  if (QtModifiers & Qt::ShiftModifier) s |= ssShift;
  if (QtModifiers & Qt::ControlModifier) s |= ssCtrl;
  if (QtModifiers & Qt::AltModifier) s |= ssAlt;
  return s;
}

int ShiftStateToQtModifiers(TShiftState Shift) {
  int m = 0;
  if (Shift & ssShift) m |= Qt::ShiftModifier;
  if (Shift & ssCtrl) m |= Qt::ControlModifier;
  if (Shift & ssAlt) m |= Qt::AltModifier;
  return m;
}

// The steps run in order: the Ctrl digit-row rule, then Backtab, then the tables, then the native
// keysym fallback. Each earlier step returns before the later ones.
TVirtualKey QtKeyToVirtualKey(int QtKey, int QtModifiers, uint32_t NativeVirtualKey,
                              uint32_t NativeScanCode) {
  TVirtualKey r;
  r.Shift = QtModifiersToShiftState(QtModifiers);
  // X key codes of the digit row: 10 is "1" ... 18 is "9", 19 is "0".
  constexpr uint32_t kKeyCode1 = 10, kKeyCode0 = 19;
  // Key code 19 gives '0', and a code from 10 to 18 gives '1' plus its offset. For example, 12
  // gives '3'. This runs before the Qt key is looked at, so whatever character the layout types is
  // ignored.
  if ((r.Shift & ssCtrl) && NativeScanCode >= kKeyCode1 && NativeScanCode <= kKeyCode0) {
    r.Key =
        NativeScanCode == kKeyCode0 ? uint16_t('0') : uint16_t('1' + (NativeScanCode - kKeyCode1));
    return r;
  }
  if (QtKey == Qt::Key_Backtab) {
    // OR-ing in Shift gives the same result whether or not Qt's modifiers already hold Shift.
    r.Key = VK_TAB;
    r.Shift |= ssShift;
    return r;
  }
  r.Key = TranslateKey(QtKey, (QtModifiers & Qt::KeypadModifier) != 0);
  // The keysym fallback runs only for printable ASCII keysyms, 0x20 to 0x7E.
  if (r.Key == 0 && NativeVirtualKey >= 0x20 && NativeVirtualKey < 0x7F)
    r.Key = CharacterKey(int(NativeVirtualKey));
  return r;
}

TQtKey VirtualKeyToQtKey(uint16_t Key, TShiftState Shift) {
  TQtKey r;
  r.Modifiers = ShiftStateToQtModifiers(Shift);
  if (Key == VK_TAB && (Shift & ssShift)) {
    r.Key = Qt::Key_Backtab;
    return r;
  }
  // Virtual codes for digits and letters are the same numbers as Qt's key codes, so they pass
  // through unchanged.
  if ((Key >= VK_0 && Key <= VK_9) || (Key >= VK_A && Key <= VK_Z)) {
    r.Key = Key;
  } else if (Key >= VK_F1 && Key <= VK_F24) {
    r.Key = Qt::Key_F1 + (Key - VK_F1);
  } else if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) {
    r.Key = Qt::Key_0 + (Key - VK_NUMPAD0);
    // The Keypad flag makes QtKeyToVirtualKey take its keypad branch, so the key maps back to
    // VK_NUMPAD0 plus its offset.
    r.Modifiers |= Qt::KeypadModifier;
  } else {
    for (const auto& [qt, vk] : KeypadOperators) {
      // The !r.Key guard keeps the first table match. VK_RETURN gives Key_Return, not Key_Enter,
      // and VK_MENU gives Key_Alt, not Key_AltGr.
      if (vk == Key && !r.Key) {
        r.Key = qt;
        r.Modifiers |= Qt::KeypadModifier;
      }
    }
    for (const auto& [qt, vk] : SpecialKeys)
      if (vk == Key && !r.Key) r.Key = qt;
    for (const auto& o : OemKeys)
      if (o.Key == Key) r.Key = o.Plain;
  }
  // A key with no Qt code also drops its modifiers, so the result is all zero.
  if (!r.Key) r.Modifiers = 0;
  return r;
}

int ShortCutToQtKeyCombination(TShortCut S) {
  // Only the low byte of the shortcut's key is used.
  uint16_t key = ShortCutKey(S) & 0xFF;
  if (key == 0) return 0;
  TQtKey q = VirtualKeyToQtKey(key, ShortCutShift(S));
  // The Shift flag stays in q.Modifiers, so Shift+Tab is written as Tab with Shift.
  if (q.Key == Qt::Key_Backtab) q.Key = Qt::Key_Tab;
  return q.Key ? (q.Key | q.Modifiers) : 0;
}

TShortCut QtKeyCombinationToShortCut(int Combination) {
  // The key and the modifier bits are split with KeyboardModifierMask. No native codes are passed,
  // so neither the digit-row rule nor the keysym fallback can apply.
  TVirtualKey v = QtKeyToVirtualKey(Combination & ~int(Qt::KeyboardModifierMask),
                                    Combination & int(Qt::KeyboardModifierMask));
  return v.Key ? ShortCut(v.Key, v.Shift) : TShortCut(0);
}

}  // namespace ql
