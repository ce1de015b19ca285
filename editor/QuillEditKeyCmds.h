/** @file QuillEditKeyCmds.h  Editor command codes and names, and the keystroke table.
 *
 * Every key press of the editor becomes a 16-bit command code through a keystroke table:
 * a key with its modifiers, optionally followed by a second key (a two-key chord), maps to
 * a command. Codes 1..1000 are executed by the editor, codes from ecUserFirst up are passed
 * to the user-command event. Movement commands come in pairs 100 apart: the lower one drops
 * the selection, the upper one extends it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Events.h"
#include "platform/base/KeyConst.h"
#include "platform/base/SysUtils.h"

namespace ql {

using TQuillEditorCommand = uint16_t;

constexpr TQuillEditorCommand ecNone = 0;

constexpr TQuillEditorCommand ecLeft = 1;
constexpr TQuillEditorCommand ecRight = 2;
constexpr TQuillEditorCommand ecUp = 3;
constexpr TQuillEditorCommand ecDown = 4;
constexpr TQuillEditorCommand ecWordLeft = 5;
constexpr TQuillEditorCommand ecWordRight = 6;
constexpr TQuillEditorCommand ecLineStart = 7;
constexpr TQuillEditorCommand ecLineEnd = 8;
constexpr TQuillEditorCommand ecPageUp = 9;
constexpr TQuillEditorCommand ecPageDown = 10;
constexpr TQuillEditorCommand ecPageLeft = 11;
constexpr TQuillEditorCommand ecPageRight = 12;
constexpr TQuillEditorCommand ecPageTop = 13;
constexpr TQuillEditorCommand ecPageBottom = 14;
constexpr TQuillEditorCommand ecEditorTop = 15;
constexpr TQuillEditorCommand ecEditorBottom = 16;
constexpr TQuillEditorCommand ecGotoXY = 17;

/// Added to a movement command to make it extend the selection.
constexpr TQuillEditorCommand ecSelection = 100;
constexpr TQuillEditorCommand ecSelLeft = ecLeft + ecSelection;
constexpr TQuillEditorCommand ecSelRight = ecRight + ecSelection;
constexpr TQuillEditorCommand ecSelUp = ecUp + ecSelection;
constexpr TQuillEditorCommand ecSelDown = ecDown + ecSelection;
constexpr TQuillEditorCommand ecSelWordLeft = ecWordLeft + ecSelection;
constexpr TQuillEditorCommand ecSelWordRight = ecWordRight + ecSelection;
constexpr TQuillEditorCommand ecSelLineStart = ecLineStart + ecSelection;
constexpr TQuillEditorCommand ecSelLineEnd = ecLineEnd + ecSelection;
constexpr TQuillEditorCommand ecSelPageUp = ecPageUp + ecSelection;
constexpr TQuillEditorCommand ecSelPageDown = ecPageDown + ecSelection;
constexpr TQuillEditorCommand ecSelPageLeft = ecPageLeft + ecSelection;
constexpr TQuillEditorCommand ecSelPageRight = ecPageRight + ecSelection;
constexpr TQuillEditorCommand ecSelPageTop = ecPageTop + ecSelection;
constexpr TQuillEditorCommand ecSelPageBottom = ecPageBottom + ecSelection;
constexpr TQuillEditorCommand ecSelEditorTop = ecEditorTop + ecSelection;
constexpr TQuillEditorCommand ecSelEditorBottom = ecEditorBottom + ecSelection;
constexpr TQuillEditorCommand ecSelGotoXY = ecGotoXY + ecSelection;

constexpr TQuillEditorCommand ecSelectAll = 199;

constexpr TQuillEditorCommand ecCopy = 201;
constexpr TQuillEditorCommand ecScrollUp = 211;
constexpr TQuillEditorCommand ecScrollDown = 212;
constexpr TQuillEditorCommand ecScrollLeft = 213;
constexpr TQuillEditorCommand ecScrollRight = 214;
constexpr TQuillEditorCommand ecInsertMode = 221;
constexpr TQuillEditorCommand ecOverwriteMode = 222;
constexpr TQuillEditorCommand ecToggleMode = 223;
constexpr TQuillEditorCommand ecNormalSelect = 231;
constexpr TQuillEditorCommand ecColumnSelect = 232;
constexpr TQuillEditorCommand ecLineSelect = 233;
constexpr TQuillEditorCommand ecMatchBracket = 250;

constexpr TQuillEditorCommand ecGotoMarker0 = 301;  // ecGotoMarker0 + n for marker n
constexpr TQuillEditorCommand ecGotoMarker1 = 302;
constexpr TQuillEditorCommand ecGotoMarker2 = 303;
constexpr TQuillEditorCommand ecGotoMarker3 = 304;
constexpr TQuillEditorCommand ecGotoMarker4 = 305;
constexpr TQuillEditorCommand ecGotoMarker5 = 306;
constexpr TQuillEditorCommand ecGotoMarker6 = 307;
constexpr TQuillEditorCommand ecGotoMarker7 = 308;
constexpr TQuillEditorCommand ecGotoMarker8 = 309;
constexpr TQuillEditorCommand ecGotoMarker9 = 310;
constexpr TQuillEditorCommand ecSetMarker0 = 351;  // ecSetMarker0 + n for marker n
constexpr TQuillEditorCommand ecSetMarker1 = 352;
constexpr TQuillEditorCommand ecSetMarker2 = 353;
constexpr TQuillEditorCommand ecSetMarker3 = 354;
constexpr TQuillEditorCommand ecSetMarker4 = 355;
constexpr TQuillEditorCommand ecSetMarker5 = 356;
constexpr TQuillEditorCommand ecSetMarker6 = 357;
constexpr TQuillEditorCommand ecSetMarker7 = 358;
constexpr TQuillEditorCommand ecSetMarker8 = 359;
constexpr TQuillEditorCommand ecSetMarker9 = 360;

constexpr TQuillEditorCommand ecDeleteLastChar = 501;
constexpr TQuillEditorCommand ecDeleteChar = 502;
constexpr TQuillEditorCommand ecDeleteWord = 503;
constexpr TQuillEditorCommand ecDeleteLastWord = 504;
constexpr TQuillEditorCommand ecDeleteBOL = 505;
constexpr TQuillEditorCommand ecDeleteEOL = 506;
constexpr TQuillEditorCommand ecDeleteLine = 507;
constexpr TQuillEditorCommand ecClearAll = 508;
constexpr TQuillEditorCommand ecLineBreak = 509;
constexpr TQuillEditorCommand ecInsertLine = 510;
constexpr TQuillEditorCommand ecChar = 511;
constexpr TQuillEditorCommand ecImeStr = 550;

constexpr TQuillEditorCommand ecUndo = 601;
constexpr TQuillEditorCommand ecRedo = 602;
constexpr TQuillEditorCommand ecCut = 603;
constexpr TQuillEditorCommand ecPaste = 604;
constexpr TQuillEditorCommand ecBlockIndent = 610;
constexpr TQuillEditorCommand ecBlockUnindent = 611;
constexpr TQuillEditorCommand ecTab = 612;
constexpr TQuillEditorCommand ecShiftTab = 613;
constexpr TQuillEditorCommand ecAutoCompletion = 650;

constexpr TQuillEditorCommand ecUserFirst = 1001;

/// Number of named commands.
constexpr int EditorCommandCount = 90;

/// Raised when a shortcut would duplicate another item's.
class EQuillKeyError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EQuillKeyError"; }
};

/// Looks the name up, ignoring ASCII case; false (and Cmd untouched) when it is unknown.
bool IdentToEditorCommand(const std::string& Ident, TQuillEditorCommand& Cmd);
/// The name of a code; false (and Ident untouched) when the code has none.
bool EditorCommandToIdent(TQuillEditorCommand Cmd, std::string& Ident);
/// The name, or the decimal number when the code has no name.
std::string EditorCommandToCodeString(TQuillEditorCommand Cmd);
/// The inverse of EditorCommandToCodeString: a name or a decimal code; ecNone otherwise.
TQuillEditorCommand ConvertCodeStringToCommand(const std::string& Code);
/// Always empty: commands carry no descriptions.
std::string EditorCommandToDescrString(TQuillEditorCommand Cmd);
/// Calls Proc with each of the 90 names, in table order.
void GetEditorCommandValues(const std::function<void(const std::string&)>& Proc);

/// The English text of a shortcut, modifiers first as "Shift+", "Ctrl+", "Alt+"
/// ("Shift+Ctrl+Z", "Alt+BkSp", "PgUp", "F2", "["); empty for 0 or a key without a name.
std::string ShortCutToText(TShortCut S);
/// Reads the text ShortCutToText writes, modifiers in any order, ignoring case; 0 when unknown.
TShortCut TextToShortCut(const std::string& Text);

class TQuillEditKeyStrokes;

/// One row of the keystroke table: a key with modifiers, an optional second key, a command.
class TQuillEditKeyStroke {
 public:
  /// A free-standing item has no collection and so no duplicate check.
  explicit TQuillEditKeyStroke(TQuillEditKeyStrokes* Collection = nullptr)
      : FCollection(Collection) {}
  TQuillEditKeyStroke(const TQuillEditKeyStroke&) = delete;
  TQuillEditKeyStroke& operator=(const TQuillEditKeyStroke&) = delete;

  uint16_t Key() const { return FKey; }
  TShiftState Shift() const { return FShift; }
  uint16_t Key2() const { return FKey2; }
  TShiftState Shift2() const { return FShift2; }
  TQuillEditorCommand Command() const { return FCommand; }

  /// Store without any check; duplicates then resolve to the first item in table order.
  void SetKey(uint16_t Value) { FKey = Value; }
  void SetShift(TShiftState Value) { FShift = Value; }
  void SetKey2(uint16_t Value) { FKey2 = Value; }
  void SetShift2(TShiftState Value) { FShift2 = Value; }
  void SetCommand(TQuillEditorCommand Value) { FCommand = Value; }

  TShortCut GetShortCut() const { return ShortCut(FKey, FShift); }
  TShortCut GetShortCut2() const { return ShortCut(FKey2, FShift2); }
  /// Raise EQuillKeyError "Shortcut already exists", changing nothing, when another item of
  /// the collection already has the resulting pair of shortcuts.
  void SetShortCut(TShortCut Value);
  void SetShortCut2(TShortCut Value);

  void Assign(const TQuillEditKeyStroke& Source);
  /// "ecUp - Up", with " " and the second shortcut's text for a chord.
  std::string GetDisplayName() const;

  TQuillEditKeyStrokes* Collection() const { return FCollection; }
  /// Position in the collection; -1 for a free-standing item.
  int Index() const;

 private:
  void CheckDuplicate(TShortCut First, TShortCut Second) const;

  TQuillEditKeyStrokes* FCollection;
  uint16_t FKey = 0;
  TShiftState FShift = 0;
  uint16_t FKey2 = 0;
  TShiftState FShift2 = 0;
  TQuillEditorCommand FCommand = ecNone;
};

/// One row of a built-in table; Key2 0 for a single key.
struct TQuillEditKeyDefault {
  uint16_t Key;
  TShiftState Shift;
  TQuillEditorCommand Command;
  uint16_t Key2 = 0;
  TShiftState Shift2 = 0;
};

/// The default table, in order (80 rows, no chords).
std::span<const TQuillEditKeyDefault> DefaultKeystrokes();

/// The keystroke table: an ordered collection of owned items, remembering its owner.
class TQuillEditKeyStrokes {
 public:
  explicit TQuillEditKeyStrokes(TObject* Owner = nullptr) : FOwner(Owner) {}
  TQuillEditKeyStrokes(const TQuillEditKeyStrokes&) = delete;
  TQuillEditKeyStrokes& operator=(const TQuillEditKeyStrokes&) = delete;

  /// Appends an empty item and returns it.
  TQuillEditKeyStroke* Add();
  /// Appends an item with these values, without the duplicate check.
  TQuillEditKeyStroke* AddKey(TQuillEditorCommand Command, uint16_t Key, TShiftState Shift,
                              uint16_t Key2 = 0, TShiftState Shift2 = 0);
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }

  /// Indexed access; EQuillKeyError "List index out of bounds (%d)" outside 0..Count-1.
  TQuillEditKeyStroke* GetItem(int Index) const;
  /// Copies Value's fields into the item at Index.
  void SetItem(int Index, const TQuillEditKeyStroke& Value);
  TQuillEditKeyStroke& operator[](int Index) const { return *GetItem(Index); }
  TObject* GetOwner() const { return FOwner; }

  /// Clears this table and adds a copy of each of Source's items, in order.
  void Assign(const TQuillEditKeyStrokes& Source);

  /// Index of the first matching item, or -1.
  int FindCommand(TQuillEditorCommand Cmd) const;
  int FindKeycode(uint16_t Code, TShiftState Shift) const;  // single keys only
  int FindKeycode2(uint16_t Code1, TShiftState Shift1, uint16_t Code2, TShiftState Shift2) const;
  int FindShortcut(TShortCut SC) const;
  int FindShortcut2(TShortCut SC, TShortCut SC2) const;

  /// Clears the table and adds the default rows, in order.
  void ResetDefaults();

  /// The stored form: one block per item, the command by name and the shortcuts as numbers,
  /// defaults left out:
  ///   item
  ///     Command = ecSelUp
  ///     ShortCut = 8230
  ///   end
  std::string SaveToText() const;
  /// Replaces the table by the items of a stored form. Shortcuts go through SetShortCut
  /// and SetShortCut2, so duplicates raise EQuillKeyError; a malformed text raises
  /// EQuillKeyError "Invalid stored keystroke: %s" and leaves the table empty.
  void LoadFromText(const std::string& Text);

 private:
  TObject* FOwner;
  std::vector<std::unique_ptr<TQuillEditKeyStroke>> FItems;
};

/// Turns key presses into commands through a table, remembering an unmatched key that may
/// begin a two-key chord. The editor control keeps one.
class TQuillEditKeyTranslator {
 public:
  /// Chords first (the remembered key followed by Code), then single keys. An unmatched
  /// key in 30..145 is remembered, any other key forgets the remembered one. Data is left
  /// as it is: the table carries no command data.
  TQuillEditorCommand TranslateKeyCode(const TQuillEditKeyStrokes& Keys, uint16_t Code,
                                       TShiftState Shift, void*& Data);
  uint16_t LastKey() const { return FLastKey; }
  TShiftState LastShiftState() const { return FLastShiftState; }
  void Reset() { FLastKey = 0, FLastShiftState = 0; }

 private:
  uint16_t FLastKey = 0;
  TShiftState FLastShiftState = 0;
};

}  // namespace ql
