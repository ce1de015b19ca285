/** @file QuillEditKeyCmds.cpp  Command names, shortcut texts and the keystroke table. */
#include "editor/QuillEditKeyCmds.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/base/Guards.h"

namespace ql {

namespace {

// Pairs a command code with its identifier; IdentToEditorCommand, EditorCommandToIdent and
// GetEditorCommandValues scan the table below linearly, so a lookup returns the first row that
// matches.
struct TCommandName {
  TQuillEditorCommand Code;
  const char* Name;
};

// Table order is part of the interface: GetEditorCommandValues reports it.
constexpr std::array<TCommandName, EditorCommandCount> CommandNames{{
    {ecNone, "ecNone"},
    {ecLeft, "ecLeft"},
    {ecRight, "ecRight"},
    {ecUp, "ecUp"},
    {ecDown, "ecDown"},
    {ecWordLeft, "ecWordLeft"},
    {ecWordRight, "ecWordRight"},
    {ecLineStart, "ecLineStart"},
    {ecLineEnd, "ecLineEnd"},
    {ecPageUp, "ecPageUp"},
    {ecPageDown, "ecPageDown"},
    {ecPageLeft, "ecPageLeft"},
    {ecPageRight, "ecPageRight"},
    {ecPageTop, "ecPageTop"},
    {ecPageBottom, "ecPageBottom"},
    {ecEditorTop, "ecEditorTop"},
    {ecEditorBottom, "ecEditorBottom"},
    {ecGotoXY, "ecGotoXY"},
    {ecSelLeft, "ecSelLeft"},
    {ecSelRight, "ecSelRight"},
    {ecSelUp, "ecSelUp"},
    {ecSelDown, "ecSelDown"},
    {ecSelWordLeft, "ecSelWordLeft"},
    {ecSelWordRight, "ecSelWordRight"},
    {ecSelLineStart, "ecSelLineStart"},
    {ecSelLineEnd, "ecSelLineEnd"},
    {ecSelPageUp, "ecSelPageUp"},
    {ecSelPageDown, "ecSelPageDown"},
    {ecSelPageLeft, "ecSelPageLeft"},
    {ecSelPageRight, "ecSelPageRight"},
    {ecSelPageTop, "ecSelPageTop"},
    {ecSelPageBottom, "ecSelPageBottom"},
    {ecSelEditorTop, "ecSelEditorTop"},
    {ecSelEditorBottom, "ecSelEditorBottom"},
    {ecSelGotoXY, "ecSelGotoXY"},
    {ecSelectAll, "ecSelectAll"},
    {ecDeleteLastChar, "ecDeleteLastChar"},
    {ecDeleteChar, "ecDeleteChar"},
    {ecDeleteWord, "ecDeleteWord"},
    {ecDeleteLastWord, "ecDeleteLastWord"},
    {ecDeleteBOL, "ecDeleteBOL"},
    {ecDeleteEOL, "ecDeleteEOL"},
    {ecDeleteLine, "ecDeleteLine"},
    {ecClearAll, "ecClearAll"},
    {ecLineBreak, "ecLineBreak"},
    {ecInsertLine, "ecInsertLine"},
    {ecChar, "ecChar"},
    {ecImeStr, "ecImeStr"},
    {ecUndo, "ecUndo"},
    {ecRedo, "ecRedo"},
    {ecCut, "ecCut"},
    {ecCopy, "ecCopy"},
    {ecPaste, "ecPaste"},
    {ecScrollUp, "ecScrollUp"},
    {ecScrollDown, "ecScrollDown"},
    {ecScrollLeft, "ecScrollLeft"},
    {ecScrollRight, "ecScrollRight"},
    {ecInsertMode, "ecInsertMode"},
    {ecOverwriteMode, "ecOverwriteMode"},
    {ecToggleMode, "ecToggleMode"},
    {ecBlockIndent, "ecBlockIndent"},
    {ecBlockUnindent, "ecBlockUnindent"},
    {ecTab, "ecTab"},
    {ecShiftTab, "ecShiftTab"},
    {ecMatchBracket, "ecMatchBracket"},
    {ecNormalSelect, "ecNormalSelect"},
    {ecColumnSelect, "ecColumnSelect"},
    {ecLineSelect, "ecLineSelect"},
    {ecAutoCompletion, "ecAutoCompletion"},
    {ecUserFirst, "ecUserFirst"},
    {ecGotoMarker0, "ecGotoMarker0"},
    {ecGotoMarker1, "ecGotoMarker1"},
    {ecGotoMarker2, "ecGotoMarker2"},
    {ecGotoMarker3, "ecGotoMarker3"},
    {ecGotoMarker4, "ecGotoMarker4"},
    {ecGotoMarker5, "ecGotoMarker5"},
    {ecGotoMarker6, "ecGotoMarker6"},
    {ecGotoMarker7, "ecGotoMarker7"},
    {ecGotoMarker8, "ecGotoMarker8"},
    {ecGotoMarker9, "ecGotoMarker9"},
    {ecSetMarker0, "ecSetMarker0"},
    {ecSetMarker1, "ecSetMarker1"},
    {ecSetMarker2, "ecSetMarker2"},
    {ecSetMarker3, "ecSetMarker3"},
    {ecSetMarker4, "ecSetMarker4"},
    {ecSetMarker5, "ecSetMarker5"},
    {ecSetMarker6, "ecSetMarker6"},
    {ecSetMarker7, "ecSetMarker7"},
    {ecSetMarker8, "ecSetMarker8"},
    {ecSetMarker9, "ecSetMarker9"},
}};

// Both modifiers together, used by the Ctrl+Shift rows of the default table.
constexpr TShiftState CtrlShift = ssCtrl | ssShift;

// Builds a single-key default: the arguments come command first, but the struct is filled key,
// shift, command, and the members not named here take their default initializers or zero.
constexpr TQuillEditKeyDefault D(TQuillEditorCommand Command, uint16_t Key, TShiftState Shift = 0) {
  return TQuillEditKeyDefault{Key, Shift, Command};
}

// The built-in keymap that ResetDefaults copies in row order. Since the Find methods return the
// first match, an earlier row wins over a later one with the same keys. Backspace is bound to
// ecDeleteLastChar both with and without Shift, and Ctrl+M gives a line break like Enter.
constexpr std::array<TQuillEditKeyDefault, 80> DefaultKeys{{
    D(ecUp, VK_UP),
    D(ecSelUp, VK_UP, ssShift),
    D(ecScrollUp, VK_UP, ssCtrl),
    D(ecDown, VK_DOWN),
    D(ecSelDown, VK_DOWN, ssShift),
    D(ecScrollDown, VK_DOWN, ssCtrl),
    D(ecLeft, VK_LEFT),
    D(ecSelLeft, VK_LEFT, ssShift),
    D(ecWordLeft, VK_LEFT, ssCtrl),
    D(ecSelWordLeft, VK_LEFT, CtrlShift),
    D(ecRight, VK_RIGHT),
    D(ecSelRight, VK_RIGHT, ssShift),
    D(ecWordRight, VK_RIGHT, ssCtrl),
    D(ecSelWordRight, VK_RIGHT, CtrlShift),
    D(ecPageDown, VK_NEXT),
    D(ecSelPageDown, VK_NEXT, ssShift),
    D(ecPageBottom, VK_NEXT, ssCtrl),
    D(ecSelPageBottom, VK_NEXT, CtrlShift),
    D(ecPageUp, VK_PRIOR),
    D(ecSelPageUp, VK_PRIOR, ssShift),
    D(ecPageTop, VK_PRIOR, ssCtrl),
    D(ecSelPageTop, VK_PRIOR, CtrlShift),
    D(ecLineStart, VK_HOME),
    D(ecSelLineStart, VK_HOME, ssShift),
    D(ecEditorTop, VK_HOME, ssCtrl),
    D(ecSelEditorTop, VK_HOME, CtrlShift),
    D(ecLineEnd, VK_END),
    D(ecSelLineEnd, VK_END, ssShift),
    D(ecEditorBottom, VK_END, ssCtrl),
    D(ecSelEditorBottom, VK_END, CtrlShift),
    D(ecToggleMode, VK_INSERT),
    D(ecCopy, VK_INSERT, ssCtrl),
    D(ecPaste, VK_INSERT, ssShift),
    D(ecDeleteChar, VK_DELETE),
    D(ecCut, VK_DELETE, ssShift),
    D(ecDeleteLastChar, VK_BACK),
    D(ecDeleteLastChar, VK_BACK, ssShift),
    D(ecDeleteLastWord, VK_BACK, ssCtrl),
    D(ecUndo, VK_BACK, ssAlt),
    D(ecRedo, VK_BACK, ssAlt | ssShift),
    D(ecLineBreak, VK_RETURN),
    D(ecSelectAll, 'A', ssCtrl),
    D(ecCopy, 'C', ssCtrl),
    D(ecBlockIndent, 'I', CtrlShift),
    D(ecLineBreak, 'M', ssCtrl),
    D(ecInsertLine, 'N', ssCtrl),
    D(ecDeleteWord, 'T', ssCtrl),
    D(ecBlockUnindent, 'U', CtrlShift),
    D(ecPaste, 'V', ssCtrl),
    D(ecCut, 'X', ssCtrl),
    D(ecDeleteLine, 'Y', ssCtrl),
    D(ecDeleteEOL, 'Y', CtrlShift),
    D(ecUndo, 'Z', ssCtrl),
    D(ecRedo, 'Z', CtrlShift),
    D(ecGotoMarker0, '0', ssCtrl),
    D(ecGotoMarker1, '1', ssCtrl),
    D(ecGotoMarker2, '2', ssCtrl),
    D(ecGotoMarker3, '3', ssCtrl),
    D(ecGotoMarker4, '4', ssCtrl),
    D(ecGotoMarker5, '5', ssCtrl),
    D(ecGotoMarker6, '6', ssCtrl),
    D(ecGotoMarker7, '7', ssCtrl),
    D(ecGotoMarker8, '8', ssCtrl),
    D(ecGotoMarker9, '9', ssCtrl),
    D(ecSetMarker0, '0', CtrlShift),
    D(ecSetMarker1, '1', CtrlShift),
    D(ecSetMarker2, '2', CtrlShift),
    D(ecSetMarker3, '3', CtrlShift),
    D(ecSetMarker4, '4', CtrlShift),
    D(ecSetMarker5, '5', CtrlShift),
    D(ecSetMarker6, '6', CtrlShift),
    D(ecSetMarker7, '7', CtrlShift),
    D(ecSetMarker8, '8', CtrlShift),
    D(ecSetMarker9, '9', CtrlShift),
    D(ecNormalSelect, 'N', CtrlShift),
    D(ecColumnSelect, 'C', CtrlShift),
    D(ecLineSelect, 'L', CtrlShift),
    D(ecTab, VK_TAB),
    D(ecShiftTab, VK_TAB, ssShift),
    D(ecMatchBracket, 'B', CtrlShift),
}};

// Compares ASCII case-insensitively and needs equal length: SameText("ECUNDO", "ecUndo") is true,
// while "ecUnd" against "ecUndo" ends with b[5] = 'o' not NUL, so it is false. Bytes outside A to
// Z compare as they are.
bool SameText(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    // Adding 32 maps the ASCII capitals onto the small letters.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return i == a.size() && !b[i];
}

}  // namespace

// Looks a name up case-insensitively. Cmd is written only on success, so on failure it keeps
// whatever the caller put there.
bool IdentToEditorCommand(const std::string& Ident, TQuillEditorCommand& Cmd) {
  for (const auto& e : CommandNames) {
    if (SameText(Ident, e.Name)) {
      Cmd = e.Code;
      return true;
    }
  }
  return false;
}

// Reverse lookup by code; a code without a row in CommandNames gives false and leaves Ident
// unchanged.
bool EditorCommandToIdent(TQuillEditorCommand Cmd, std::string& Ident) {
  for (const auto& e : CommandNames) {
    if (e.Code == Cmd) {
      Ident = e.Name;
      return true;
    }
  }
  return false;
}

// A command without a name becomes its decimal number, the form ConvertCodeStringToCommand and the
// stored text both read back.
std::string EditorCommandToCodeString(TQuillEditorCommand Cmd) {
  std::string s;
  if (!EditorCommandToIdent(Cmd, s)) s = std::to_string(Cmd);
  return s;
}

TQuillEditorCommand ConvertCodeStringToCommand(const std::string& Code) {
  TQuillEditorCommand cmd = ecNone;
  if (IdentToEditorCommand(Code, cmd)) return cmd;
  // A name is tried first, then a plain decimal number: "ecUndo" gives ecUndo and "512" gives
  // command 512, while "12x", " 5", "-1" and "70000" all give ecNone.
  unsigned value = 0;
  auto [end, ec] = std::from_chars(Code.data(), Code.data() + Code.size(), value);
  if (ec != std::errc() || end != Code.data() + Code.size() || value > 0xFFFF) return ecNone;
  return static_cast<TQuillEditorCommand>(value);
}

// No descriptions are kept, so every command gets an empty string.
std::string EditorCommandToDescrString(TQuillEditorCommand) { return {}; }

// Calls Proc once per row of CommandNames, with that row's identifier.
void GetEditorCommandValues(const std::function<void(const std::string&)>& Proc) {
  for (const auto& e : CommandNames) Proc(e.Name);
}

// A view over the static table, so it stays valid for the whole run of the program.
std::span<const TQuillEditKeyDefault> DefaultKeystrokes() { return DefaultKeys; }

// --- TQuillEditKeyStroke ---------------------------------------------------------------

int TQuillEditKeyStroke::Index() const {
  // Linear search of the owning collection for this very object; a keystroke that no collection
  // owns reports -1.
  if (!FCollection) return -1;
  for (int i = 0; i < FCollection->Count(); ++i)
    if (FCollection->GetItem(i) == this) return i;
  return -1;
}

// The pair is compared packed, modifiers of both keys included, against every other item.
void TQuillEditKeyStroke::CheckDuplicate(TShortCut First, TShortCut Second) const {
  // A keystroke without a collection is never checked.
  if (!FCollection) return;
  for (int i = 0; i < FCollection->Count(); ++i) {
    const TQuillEditKeyStroke* other = FCollection->GetItem(i);
    if (other != this && other->GetShortCut() == First && other->GetShortCut2() == Second)
      throw EQuillKeyError("Shortcut already exists");
  }
}

// The check runs before the fields change, so a rejected shortcut leaves the old one in place.
// Zero, meaning no key, is stored without a check.
void TQuillEditKeyStroke::SetShortCut(TShortCut Value) {
  if (Value != 0) CheckDuplicate(Value, GetShortCut2());
  FKey = ShortCutKey(Value);
  FShift = ShortCutShift(Value);
}

// The same as SetShortCut, for the second key of a chord, checked together with the current first
// key.
void TQuillEditKeyStroke::SetShortCut2(TShortCut Value) {
  if (Value != 0) CheckDuplicate(GetShortCut(), Value);
  FKey2 = ShortCutKey(Value);
  FShift2 = ShortCutShift(Value);
}

// Copies the command and both keys but not the owning collection, and runs no duplicate check.
void TQuillEditKeyStroke::Assign(const TQuillEditKeyStroke& Source) {
  FCommand = Source.FCommand;
  FKey = Source.FKey;
  FKey2 = Source.FKey2;
  FShift = Source.FShift;
  FShift2 = Source.FShift2;
}

// Gives the command's identifier or number, then " - " and the first shortcut's text, then the
// second shortcut's text only when one is set.
std::string TQuillEditKeyStroke::GetDisplayName() const {
  std::string s = EditorCommandToCodeString(FCommand);
  s.append(" - ").append(ShortCutToText(GetShortCut()));
  if (GetShortCut2() != 0) s.append(" ").append(ShortCutToText(GetShortCut2()));
  return s;
}

// --- TQuillEditKeyStrokes --------------------------------------------------------------

TQuillEditKeyStroke* TQuillEditKeyStrokes::Add() {
  // Items are held through unique_ptr, so a returned pointer stays valid while other items are
  // added or erased, until its own Delete or Clear.
  FItems.push_back(std::make_unique<TQuillEditKeyStroke>(this));
  return FItems.back().get();
}

// Appends a new item and fills it field by field. A Key2 of zero makes a single-key item, the only
// kind FindKeycode matches.
TQuillEditKeyStroke* TQuillEditKeyStrokes::AddKey(TQuillEditorCommand Command, uint16_t Key,
                                                  TShiftState Shift, uint16_t Key2,
                                                  TShiftState Shift2) {
  TQuillEditKeyStroke* k = Add();
  k->SetCommand(Command);
  k->SetKey(Key);
  k->SetShift(Shift);
  k->SetKey2(Key2);
  k->SetShift2(Shift2);
  return k;
}

void TQuillEditKeyStrokes::Delete(int Index) {
  // Called for its bounds check: an index out of range throws before erase could touch the vector.
  GetItem(Index);
  FItems.erase(FItems.begin() + Index);
}

void TQuillEditKeyStrokes::Clear() { FItems.clear(); }

TQuillEditKeyStroke* TQuillEditKeyStrokes::GetItem(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EQuillKeyError(Format("List index out of bounds (%d)", Index));
  return FItems[static_cast<size_t>(Index)].get();
}

void TQuillEditKeyStrokes::SetItem(int Index, const TQuillEditKeyStroke& Value) {
  // Copies into the existing object, so pointers to it stay valid; Assign does no duplicate check
  // on the way.
  GetItem(Index)->Assign(Value);
}

void TQuillEditKeyStrokes::Assign(const TQuillEditKeyStrokes& Source) {
  // Without this guard, Clear would empty the source before it was copied.
  if (&Source == this) return;
  Clear();
  for (const auto& item : Source.FItems) Add()->Assign(*item);
}

// Index of the first item bound to Cmd, or -1.
int TQuillEditKeyStrokes::FindCommand(TQuillEditorCommand Cmd) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[size_t(i)]->Command() == Cmd) return i;
  return -1;
}

int TQuillEditKeyStrokes::FindKeycode(uint16_t Code, TShiftState Shift) const {
  for (int i = 0; i < Count(); ++i) {
    const auto& k = *FItems[size_t(i)];
    // Only single-key items count, so a chord that starts with the same key is not matched here.
    if (k.Key() == Code && k.Shift() == Shift && k.Key2() == 0) return i;
  }
  return -1;
}

// Matches a chord on all four values; TranslateKeyCode calls it with the previous key as Code1.
int TQuillEditKeyStrokes::FindKeycode2(uint16_t Code1, TShiftState Shift1, uint16_t Code2,
                                       TShiftState Shift2) const {
  for (int i = 0; i < Count(); ++i) {
    const auto& k = *FItems[size_t(i)];
    if (k.Key() == Code1 && k.Shift() == Shift1 && k.Key2() == Code2 && k.Shift2() == Shift2)
      return i;
  }
  return -1;
}

// Compares only the first shortcut, so it may find a chord whose first key is SC.
int TQuillEditKeyStrokes::FindShortcut(TShortCut SC) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[size_t(i)]->GetShortCut() == SC) return i;
  return -1;
}

// Matches both packed shortcuts as a pair; LoadFromText uses it to reject a pair already in the
// table.
int TQuillEditKeyStrokes::FindShortcut2(TShortCut SC, TShortCut SC2) const {
  for (int i = 0; i < Count(); ++i) {
    const auto& k = *FItems[size_t(i)];
    if (k.GetShortCut() == SC && k.GetShortCut2() == SC2) return i;
  }
  return -1;
}

// Replaces the whole table with DefaultKeys in table order, so items added by the user are lost.
void TQuillEditKeyStrokes::ResetDefaults() {
  Clear();
  for (const auto& d : DefaultKeys) AddKey(d.Command, d.Key, d.Shift, d.Key2, d.Shift2);
}

// --- TQuillEditKeyTranslator -----------------------------------------------------------

TQuillEditorCommand TQuillEditKeyTranslator::TranslateKeyCode(const TQuillEditKeyStrokes& Keys,
                                                              uint16_t Code, TShiftState Shift,
                                                              void*& Data) {
  (void)Data;
  // The remembered key followed by this one is looked up as a chord first, so a chord beats a
  // single-key binding of its second key: after an unbound key K, a chord K then B wins over a
  // plain binding of B.
  TQuillEditorCommand cmd = ecNone;
  int i = Keys.FindKeycode2(FLastKey, FLastShiftState, Code, Shift);
  if (i < 0) i = Keys.FindKeycode(Code, Shift);
  if (i >= 0) cmd = Keys[i].Command();
  // Keys below 30 (Backspace, Tab, Enter, a modifier alone, Escape) and above 145 never
  // start a chord.
  if (cmd == ecNone && Code >= 30 && Code <= 145) {
    FLastKey = Code;
    FLastShiftState = Shift;
  } else {
    // A match, or a key outside the range, goes to Reset rather than being remembered, so the next
    // key is not taken as a chord's second key.
    Reset();
  }
  return cmd;
}

// --- Shortcut texts --------------------------------------------------------------------

namespace {

// Fixed names come first; then digits and letters, keypad digits as "Num 0" to "Num 9" and F keys
// as "F1" to "F24". Any other key gives an empty name, which makes ShortCutToText return empty and
// TextToShortCut skip that code.
std::string KeyName(uint16_t Key) {
  switch (Key) {
    case VK_BACK:
      return "BkSp";
    case VK_TAB:
      return "Tab";
    case VK_RETURN:
      return "Enter";
    case VK_ESCAPE:
      return "Esc";
    case VK_SPACE:
      return "Space";
    case VK_PRIOR:
      return "PgUp";
    case VK_NEXT:
      return "PgDn";
    case VK_END:
      return "End";
    case VK_HOME:
      return "Home";
    case VK_LEFT:
      return "Left";
    case VK_UP:
      return "Up";
    case VK_RIGHT:
      return "Right";
    case VK_DOWN:
      return "Down";
    case VK_INSERT:
      return "Ins";
    case VK_DELETE:
      return "Del";
    case VK_PAUSE:
      return "Pause";
    case VK_MULTIPLY:
      return "Num *";
    case VK_ADD:
      return "Num +";
    case VK_SUBTRACT:
      return "Num -";
    case VK_DECIMAL:
      return "Num Del";
    case VK_DIVIDE:
      return "Num /";
    case VK_OEM_1:
      return ";";
    case VK_OEM_PLUS:
      return "=";
    case VK_OEM_COMMA:
      return ",";
    case VK_OEM_MINUS:
      return "-";
    case VK_OEM_PERIOD:
      return ".";
    case VK_OEM_2:
      return "/";
    case VK_OEM_3:
      return "`";
    case VK_OEM_4:
      return "[";
    case VK_OEM_5:
      return "\\";
    case VK_OEM_6:
      return "]";
    case VK_OEM_7:
      return "'";
    default:
      break;
  }
  // The key code is cast to one char and used as the name.
  if ((Key >= VK_0 && Key <= VK_9) || (Key >= VK_A && Key <= VK_Z))
    return std::string(1, static_cast<char>(Key));
  // Appending rather than "F" + to_string(): GCC 12 reports a false -Wrestrict on the latter.
  std::string name;
  // For example VK_NUMPAD0 + 2 gives "Num 2", and VK_F1 + 11 gives "F12".
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)
    name.append("Num ").append(std::to_string(Key - VK_NUMPAD0));
  if (Key >= VK_F1 && Key <= VK_F24) name.append("F").append(std::to_string(Key - VK_F1 + 1));
  return name;
}

// Strips one leading modifier word ("Shift+", "Ctrl+", "Alt+", any case) into Shift.
bool StripModifier(std::string_view& Text, TShortCut& Shift) {
  // The words are tried in this order on each call, but TextToShortCut repeats the call, so
  // "Ctrl+Shift+X" and "Shift+Ctrl+X" give the same bits.
  static constexpr std::pair<const char*, TShortCut> mods[] = {
      {"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
  for (const auto& [word, bit] : mods) {
    std::string_view w(word);
    // The strict > keeps at least one character after the prefix, so a text that is only "Ctrl+"
    // is left whole for the key lookup rather than leaving an empty key name.
    if (Text.size() > w.size() && SameText(std::string(Text.substr(0, w.size())), word)) {
      Text.remove_prefix(w.size());
      Shift |= bit;
      return true;
    }
  }
  return false;
}

}  // namespace

// Modifiers are written in the order Shift, Ctrl, Alt, and a key without a name gives an empty
// text, modifiers and all.
std::string ShortCutToText(TShortCut S) {
  // Only the low byte of the key is named.
  std::string name = KeyName(ShortCutKey(S) & 0xFF);
  if (name.empty()) return {};
  std::string prefix;
  if (S & scShift) prefix += "Shift+";
  if (S & scCtrl) prefix += "Ctrl+";
  if (S & scAlt) prefix += "Alt+";
  return prefix + name;
}

// Reads the form ShortCutToText writes, in any case and with modifiers in any order; an unknown
// key name gives 0.
TShortCut TextToShortCut(const std::string& Text) {
  std::string_view rest(Text);
  TShortCut shift = 0;
  while (StripModifier(rest, shift)) {
  }
  std::string key(rest);
  // Reverses KeyName by trying each code from 8 to 255; the first code whose name matches wins,
  // and the modifier bits are ORed onto it.
  for (uint16_t k = 8; k <= 255; ++k) {
    std::string name = KeyName(k);
    if (!name.empty() && SameText(key, name.c_str())) return static_cast<TShortCut>(k | shift);
  }
  return 0;
}

// --- Stored form ---------------------------------------------------------------------

namespace {

// Strips spaces, tabs and CR at both ends; the CR is what getline leaves of a CR LF line break.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

[[noreturn]] void BadStoredForm(std::string_view Line) {
  throw EQuillKeyError(Format("Invalid stored keystroke: %s", std::string(Line).c_str()));
}

// Decimal digits only, covering the whole string, at most 0xFFFF; a sign, a blank or trailing text
// makes it fail.
bool ParseNumber(std::string_view s, unsigned& Value) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), Value);
  return ec == std::errc() && end == s.data() + s.size() && Value <= 0xFFFF;
}

// One item's values, gathered between "item" and "end"; properties left out stay at ecNone and 0.
struct TStoredItem {
  TQuillEditorCommand Command = ecNone;
  TShortCut First = 0, Second = 0;
};

// Reads "Name = Value" with names in any case and blanks trimmed on both sides; a later property
// of the same name overwrites an earlier one. Command takes a name or a number, ShortCut and
// ShortCut2 take only numbers, and anything else, or a line without '=', throws with the line in
// the message.
void ParseProperty(std::string_view Line, TStoredItem& Item) {
  size_t eq = Line.find('=');
  if (eq == std::string_view::npos) BadStoredForm(Line);
  std::string name(Trim(Line.substr(0, eq)));
  std::string_view value = Trim(Line.substr(eq + 1));
  unsigned n = 0;
  if (SameText(name, "Command")) {
    if (!IdentToEditorCommand(std::string(value), Item.Command)) {
      if (!ParseNumber(value, n)) BadStoredForm(Line);
      Item.Command = static_cast<TQuillEditorCommand>(n);
    }
  } else if (SameText(name, "ShortCut") && ParseNumber(value, n)) {
    Item.First = static_cast<TShortCut>(n);
  } else if (SameText(name, "ShortCut2") && ParseNumber(value, n)) {
    Item.Second = static_cast<TShortCut>(n);
  } else {
    BadStoredForm(Line);
  }
}

}  // namespace

// Writes each item as a block such as "item", "  Command = ecUndo", "  ShortCut = " plus the
// packed number, then "end". A property whose value is ecNone or 0 is left out, and LoadFromText
// reads its absence back as that same default.
std::string TQuillEditKeyStrokes::SaveToText() const {
  std::string s;
  for (const auto& k : FItems) {
    s += "item\n";
    if (k->Command() != ecNone)
      s += "  Command = " + EditorCommandToCodeString(k->Command()) + "\n";
    if (k->GetShortCut() != 0) s += "  ShortCut = " + std::to_string(k->GetShortCut()) + "\n";
    if (k->GetShortCut2() != 0) s += "  ShortCut2 = " + std::to_string(k->GetShortCut2()) + "\n";
    s += "end\n";
  }
  return s;
}

// Both shortcuts of an item are checked as one pair, so that a chord may share its first
// key with a single-key item stored before it.
void TQuillEditKeyStrokes::LoadFromText(const std::string& Text) {
  // A successful load replaces the whole table.
  Clear();
  // A broken text leaves no table behind, not half of one.
  TScopeFail clearOnError([this] { Clear(); });
  {
    std::istringstream in(Text);
    std::string raw;
    bool inItem = false;
    TStoredItem item;
    // Blank lines are skipped anywhere; outside an item only "item" is accepted, while inside one
    // "end" closes it and any other line is a property.
    while (std::getline(in, raw)) {
      std::string_view line = Trim(raw);
      if (line.empty()) continue;
      // A property before any "item", or a stray "end", fails here.
      if (!inItem) {
        if (line != "item") BadStoredForm(line);
        inItem = true;
        item = {};
      } else if (line == "end") {
        // Items with no shortcut at all are exempt, so several commands may be stored unbound.
        if (FindShortcut2(item.First, item.Second) >= 0 && (item.First || item.Second))
          throw EQuillKeyError("Shortcut already exists");
        AddKey(item.Command, ShortCutKey(item.First), ShortCutShift(item.First),
               ShortCutKey(item.Second), ShortCutShift(item.Second));
        inItem = false;
      } else {
        ParseProperty(line, item);
      }
    }
    // Text that ends inside an item is rejected as well.
    if (inItem) BadStoredForm("item without end");
  }
}

}  // namespace ql
