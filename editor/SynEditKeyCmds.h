/** @file SynEditKeyCmds.h  Editor command codes and names, and the keystroke table.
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

#include "editor/SynEditKeyConst.h"
#include "platform/base/Events.h"
#include "platform/base/SysUtils.h"

namespace ql {

using TSynEditorCommand = uint16_t;

constexpr TSynEditorCommand ecNone = 0;

constexpr TSynEditorCommand ecLeft = 1;
constexpr TSynEditorCommand ecRight = 2;
constexpr TSynEditorCommand ecUp = 3;
constexpr TSynEditorCommand ecDown = 4;
constexpr TSynEditorCommand ecWordLeft = 5;
constexpr TSynEditorCommand ecWordRight = 6;
constexpr TSynEditorCommand ecLineStart = 7;
constexpr TSynEditorCommand ecLineEnd = 8;
constexpr TSynEditorCommand ecPageUp = 9;
constexpr TSynEditorCommand ecPageDown = 10;
constexpr TSynEditorCommand ecPageLeft = 11;
constexpr TSynEditorCommand ecPageRight = 12;
constexpr TSynEditorCommand ecPageTop = 13;
constexpr TSynEditorCommand ecPageBottom = 14;
constexpr TSynEditorCommand ecEditorTop = 15;
constexpr TSynEditorCommand ecEditorBottom = 16;
constexpr TSynEditorCommand ecGotoXY = 17;

/// Added to a movement command to make it extend the selection.
constexpr TSynEditorCommand ecSelection = 100;
constexpr TSynEditorCommand ecSelLeft = ecLeft + ecSelection;
constexpr TSynEditorCommand ecSelRight = ecRight + ecSelection;
constexpr TSynEditorCommand ecSelUp = ecUp + ecSelection;
constexpr TSynEditorCommand ecSelDown = ecDown + ecSelection;
constexpr TSynEditorCommand ecSelWordLeft = ecWordLeft + ecSelection;
constexpr TSynEditorCommand ecSelWordRight = ecWordRight + ecSelection;
constexpr TSynEditorCommand ecSelLineStart = ecLineStart + ecSelection;
constexpr TSynEditorCommand ecSelLineEnd = ecLineEnd + ecSelection;
constexpr TSynEditorCommand ecSelPageUp = ecPageUp + ecSelection;
constexpr TSynEditorCommand ecSelPageDown = ecPageDown + ecSelection;
constexpr TSynEditorCommand ecSelPageLeft = ecPageLeft + ecSelection;
constexpr TSynEditorCommand ecSelPageRight = ecPageRight + ecSelection;
constexpr TSynEditorCommand ecSelPageTop = ecPageTop + ecSelection;
constexpr TSynEditorCommand ecSelPageBottom = ecPageBottom + ecSelection;
constexpr TSynEditorCommand ecSelEditorTop = ecEditorTop + ecSelection;
constexpr TSynEditorCommand ecSelEditorBottom = ecEditorBottom + ecSelection;
constexpr TSynEditorCommand ecSelGotoXY = ecGotoXY + ecSelection;

constexpr TSynEditorCommand ecSelectAll = 199;

constexpr TSynEditorCommand ecCopy = 201;
constexpr TSynEditorCommand ecScrollUp = 211;
constexpr TSynEditorCommand ecScrollDown = 212;
constexpr TSynEditorCommand ecScrollLeft = 213;
constexpr TSynEditorCommand ecScrollRight = 214;
constexpr TSynEditorCommand ecInsertMode = 221;
constexpr TSynEditorCommand ecOverwriteMode = 222;
constexpr TSynEditorCommand ecToggleMode = 223;
constexpr TSynEditorCommand ecNormalSelect = 231;
constexpr TSynEditorCommand ecColumnSelect = 232;
constexpr TSynEditorCommand ecLineSelect = 233;
constexpr TSynEditorCommand ecMatchBracket = 250;

constexpr TSynEditorCommand ecGotoMarker0 = 301;  // ecGotoMarker0 + n for marker n
constexpr TSynEditorCommand ecGotoMarker1 = 302;
constexpr TSynEditorCommand ecGotoMarker2 = 303;
constexpr TSynEditorCommand ecGotoMarker3 = 304;
constexpr TSynEditorCommand ecGotoMarker4 = 305;
constexpr TSynEditorCommand ecGotoMarker5 = 306;
constexpr TSynEditorCommand ecGotoMarker6 = 307;
constexpr TSynEditorCommand ecGotoMarker7 = 308;
constexpr TSynEditorCommand ecGotoMarker8 = 309;
constexpr TSynEditorCommand ecGotoMarker9 = 310;
constexpr TSynEditorCommand ecSetMarker0 = 351;  // ecSetMarker0 + n for marker n
constexpr TSynEditorCommand ecSetMarker1 = 352;
constexpr TSynEditorCommand ecSetMarker2 = 353;
constexpr TSynEditorCommand ecSetMarker3 = 354;
constexpr TSynEditorCommand ecSetMarker4 = 355;
constexpr TSynEditorCommand ecSetMarker5 = 356;
constexpr TSynEditorCommand ecSetMarker6 = 357;
constexpr TSynEditorCommand ecSetMarker7 = 358;
constexpr TSynEditorCommand ecSetMarker8 = 359;
constexpr TSynEditorCommand ecSetMarker9 = 360;

constexpr TSynEditorCommand ecDeleteLastChar = 501;
constexpr TSynEditorCommand ecDeleteChar = 502;
constexpr TSynEditorCommand ecDeleteWord = 503;
constexpr TSynEditorCommand ecDeleteLastWord = 504;
constexpr TSynEditorCommand ecDeleteBOL = 505;
constexpr TSynEditorCommand ecDeleteEOL = 506;
constexpr TSynEditorCommand ecDeleteLine = 507;
constexpr TSynEditorCommand ecClearAll = 508;
constexpr TSynEditorCommand ecLineBreak = 509;
constexpr TSynEditorCommand ecInsertLine = 510;
constexpr TSynEditorCommand ecChar = 511;
constexpr TSynEditorCommand ecImeStr = 550;

constexpr TSynEditorCommand ecUndo = 601;
constexpr TSynEditorCommand ecRedo = 602;
constexpr TSynEditorCommand ecCut = 603;
constexpr TSynEditorCommand ecPaste = 604;
constexpr TSynEditorCommand ecBlockIndent = 610;
constexpr TSynEditorCommand ecBlockUnindent = 611;
constexpr TSynEditorCommand ecTab = 612;
constexpr TSynEditorCommand ecShiftTab = 613;
constexpr TSynEditorCommand ecAutoCompletion = 650;

constexpr TSynEditorCommand ecUserFirst = 1001;

/// Number of named commands.
constexpr int EditorCommandCount = 90;

/// Raised when a shortcut would duplicate another item's.
class ESynKeyError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "ESynKeyError"; }
};

/// Looks the name up, ignoring ASCII case; false (and Cmd untouched) when it is unknown.
bool IdentToEditorCommand(const std::string& Ident, TSynEditorCommand& Cmd);
/// The name of a code; false (and Ident untouched) when the code has none.
bool EditorCommandToIdent(TSynEditorCommand Cmd, std::string& Ident);
/// The name, or the decimal number when the code has no name.
std::string EditorCommandToCodeString(TSynEditorCommand Cmd);
/// The inverse of EditorCommandToCodeString: a name or a decimal code; ecNone otherwise.
TSynEditorCommand ConvertCodeStringToCommand(const std::string& Code);
/// Always empty: commands carry no descriptions.
std::string EditorCommandToDescrString(TSynEditorCommand Cmd);
/// Calls Proc with each of the 90 names, in table order.
void GetEditorCommandValues(const std::function<void(const std::string&)>& Proc);

/// The English text of a shortcut, modifiers first as "Shift+", "Ctrl+", "Alt+"
/// ("Shift+Ctrl+Z", "Alt+BkSp", "PgUp", "F2", "["); empty for 0 or a key without a name.
std::string ShortCutToText(TShortCut S);
/// Reads the text ShortCutToText writes, modifiers in any order, ignoring case; 0 when unknown.
TShortCut TextToShortCut(const std::string& Text);

class TSynEditKeyStrokes;

/// One row of the keystroke table: a key with modifiers, an optional second key, a command.
class TSynEditKeyStroke {
 public:
  /// A free-standing item has no collection and so no duplicate check.
  explicit TSynEditKeyStroke(TSynEditKeyStrokes* Collection = nullptr) : FCollection(Collection) {}
  TSynEditKeyStroke(const TSynEditKeyStroke&) = delete;
  TSynEditKeyStroke& operator=(const TSynEditKeyStroke&) = delete;

  uint16_t Key() const { return FKey; }
  TShiftState Shift() const { return FShift; }
  uint16_t Key2() const { return FKey2; }
  TShiftState Shift2() const { return FShift2; }
  TSynEditorCommand Command() const { return FCommand; }

  /// Store without any check; duplicates then resolve to the first item in table order.
  void SetKey(uint16_t Value) { FKey = Value; }
  void SetShift(TShiftState Value) { FShift = Value; }
  void SetKey2(uint16_t Value) { FKey2 = Value; }
  void SetShift2(TShiftState Value) { FShift2 = Value; }
  void SetCommand(TSynEditorCommand Value) { FCommand = Value; }

  TShortCut GetShortCut() const { return ShortCut(FKey, FShift); }
  TShortCut GetShortCut2() const { return ShortCut(FKey2, FShift2); }
  /// Raise ESynKeyError "Shortcut already exists", changing nothing, when another item of
  /// the collection already has the resulting pair of shortcuts.
  void SetShortCut(TShortCut Value);
  void SetShortCut2(TShortCut Value);

  void Assign(const TSynEditKeyStroke& Source);
  /// "ecUp - Up", with " " and the second shortcut's text for a chord.
  std::string GetDisplayName() const;

  TSynEditKeyStrokes* Collection() const { return FCollection; }
  /// Position in the collection; -1 for a free-standing item.
  int Index() const;

 private:
  void CheckDuplicate(TShortCut First, TShortCut Second) const;

  TSynEditKeyStrokes* FCollection;
  uint16_t FKey = 0;
  TShiftState FShift = 0;
  uint16_t FKey2 = 0;
  TShiftState FShift2 = 0;
  TSynEditorCommand FCommand = ecNone;
};

/// One row of a built-in table; Key2 0 for a single key.
struct TSynEditKeyDefault {
  uint16_t Key;
  TShiftState Shift;
  TSynEditorCommand Command;
  uint16_t Key2 = 0;
  TShiftState Shift2 = 0;
};

/// The default table, in order (80 rows, no chords).
std::span<const TSynEditKeyDefault> DefaultKeystrokes();

/// The keystroke table: an ordered collection of owned items, remembering its owner.
class TSynEditKeyStrokes {
 public:
  explicit TSynEditKeyStrokes(TObject* Owner = nullptr) : FOwner(Owner) {}
  TSynEditKeyStrokes(const TSynEditKeyStrokes&) = delete;
  TSynEditKeyStrokes& operator=(const TSynEditKeyStrokes&) = delete;

  /// Appends an empty item and returns it.
  TSynEditKeyStroke* Add();
  /// Appends an item with these values, without the duplicate check.
  TSynEditKeyStroke* AddKey(TSynEditorCommand Command, uint16_t Key, TShiftState Shift,
                            uint16_t Key2 = 0, TShiftState Shift2 = 0);
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }

  /// Indexed access; ESynKeyError "List index out of bounds (%d)" outside 0..Count-1.
  TSynEditKeyStroke* GetItem(int Index) const;
  /// Copies Value's fields into the item at Index.
  void SetItem(int Index, const TSynEditKeyStroke& Value);
  TSynEditKeyStroke& operator[](int Index) const { return *GetItem(Index); }
  TObject* GetOwner() const { return FOwner; }

  /// Clears this table and adds a copy of each of Source's items, in order.
  void Assign(const TSynEditKeyStrokes& Source);

  /// Index of the first matching item, or -1.
  int FindCommand(TSynEditorCommand Cmd) const;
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
  /// and SetShortCut2, so duplicates raise ESynKeyError; a malformed text raises
  /// ESynKeyError "Invalid stored keystroke: %s" and leaves the table empty.
  void LoadFromText(const std::string& Text);

 private:
  TObject* FOwner;
  std::vector<std::unique_ptr<TSynEditKeyStroke>> FItems;
};

/// Turns key presses into commands through a table, remembering an unmatched key that may
/// begin a two-key chord. The editor control keeps one.
class TSynEditKeyTranslator {
 public:
  /// Chords first (the remembered key followed by Code), then single keys. An unmatched
  /// key in 30..145 is remembered, any other key forgets the remembered one. Data is left
  /// as it is: the table carries no command data.
  TSynEditorCommand TranslateKeyCode(const TSynEditKeyStrokes& Keys, uint16_t Code,
                                     TShiftState Shift, void*& Data);
  uint16_t LastKey() const { return FLastKey; }
  TShiftState LastShiftState() const { return FLastShiftState; }
  void Reset() { FLastKey = 0, FLastShiftState = 0; }

 private:
  uint16_t FLastKey = 0;
  TShiftState FLastShiftState = 0;
};

}  // namespace ql
