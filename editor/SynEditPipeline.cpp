/** @file SynEditPipeline.cpp  From a key to ExecuteCommand: the keystroke table, the command
 * processor with its events and hooked handlers. */
#include <algorithm>

#include "SynEdit.h"
#include "SynUnicode.h"

namespace ql {

// ---- Keystrokes ----------------------------------------------------------------------------

void TCustomSynEdit::SetKeystrokes(const TSynEditKeyStrokes* Value) {
  // A null table clears every keystroke, so afterwards no key translates to a command.
  if (Value)
    FKeystrokes.Assign(*Value);
  else
    FKeystrokes.Clear();
}

void TCustomSynEdit::SetDefaultKeystrokes() { FKeystrokes.ResetDefaults(); }

void TCustomSynEdit::AddKey(TSynEditorCommand Command, uint16_t Key, TShiftState Shift,
                            uint16_t Key2, TShiftState Shift2) {
  FKeystrokes.AddKey(Command, Key, Shift, Key2, Shift2);
}

TSynEditorCommand TCustomSynEdit::TranslateKeyCode(uint16_t Code, TShiftState Shift, void*& Data) {
  return FKeyTranslator.TranslateKeyCode(FKeystrokes, Code, Shift, Data);
}

// ---- Keys ----------------------------------------------------------------------------------

void TCustomSynEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  // OnKeyDown runs first and can change Key through its reference, so translation sees the
  // handler's key.
  OnKeyDown(this, Key, Shift);
  void* data = nullptr;
  TSynEditorCommand command = TranslateKeyCode(Key, Shift, data);
  // The platform withholds the character of a key that KeyDown consumed (Key = 0), so no
  // character needs to be ignored afterwards: sfIgnoreNextChar stays clear.
  FStateFlags.Exclude(sfIgnoreNextChar);
  // A key without a command is left to the platform. A translated key is zeroed to mark it
  // consumed, and the Data filled in by the translator travels with the command.
  if (command == ecNone) return;
  Key = 0;
  CommandProcessor(command, "", data);
}

void TCustomSynEdit::KeyUp(uint16_t& Key, TShiftState Shift) { OnKeyUp(this, Key, Shift); }

void TCustomSynEdit::KeyPress(const std::string& Utf8) {
  if (FStateFlags.Contains(sfIgnoreNextChar)) {
    FStateFlags.Exclude(sfIgnoreNextChar);
    return;
  }
  std::string key = Utf8;
  OnKeyPress(this, key);
  // OnKeyPress may rewrite or empty the text. An empty result sends no ecChar.
  if (!key.empty()) CommandProcessor(ecChar, key, nullptr);
}

// ---- The command processor -----------------------------------------------------------------

void TCustomSynEdit::CommandProcessor(TSynEditorCommand Command, const std::string& AChar,
                                      void* Data) {
  std::string ch = AChar;
  // The process handler may rewrite Command and the character. Setting Command to ecNone skips the
  // hooks and execution, but OnCommandProcessed is still called.
  DoOnProcessCommand(Command, ch, Data);
  if (Command != ecNone) {
    NotifyHookedCommandHandlers(false, Command, ch, Data);
    // A before-hook that reports handled turns Command into ecNone, which skips execution.
    // Commands from ecUserFirst up are never executed here; only events and hooks see them.
    if (Command != ecNone && Command < ecUserFirst) ExecuteCommand(Command, ch, Data);
    NotifyHookedCommandHandlers(true, Command, ch, Data);
  }
  DoOnCommandProcessed(Command, ch, Data);
}

void TCustomSynEdit::DoOnProcessCommand(TSynEditorCommand& Command, std::string& AChar,
                                        void* Data) {
  // Built-in commands and user commands go to different events, split at ecUserFirst.
  if (Command < ecUserFirst)
    OnProcessCommand(this, Command, AChar, Data);
  else
    OnProcessUserCommand(this, Command, AChar, Data);
}

void TCustomSynEdit::DoOnCommandProcessed(TSynEditorCommand& Command, std::string& AChar,
                                          void* Data) {
  OnCommandProcessed(this, Command, AChar, Data);
}

// ---- Hooked command handlers ---------------------------------------------------------------

void TCustomSynEdit::RegisterCommandHandler(const THookedCommandEvent& Handler, void* HandlerData) {
  if (!Handler) return;
  // A handler equal to one already registered is ignored, so each handler is called once per
  // notification.
  for (const THookedCommandEntry& e : FHookedCommandHandlers)
    if (e.Event == Handler) return;
  FHookedCommandHandlers.push_back({Handler, HandlerData});
}

void TCustomSynEdit::UnregisterCommandHandler(const THookedCommandEvent& Handler) {
  if (!Handler) return;
  auto it = std::find_if(FHookedCommandHandlers.begin(), FHookedCommandHandlers.end(),
                         [&](const THookedCommandEntry& e) { return e.Event == Handler; });
  // Only the first match is removed, which is enough because registration refuses duplicates.
  if (it != FHookedCommandHandlers.end()) FHookedCommandHandlers.erase(it);
}

void TCustomSynEdit::NotifyHookedCommandHandlers(bool AfterProcessing, TSynEditorCommand& Command,
                                                 std::string& AChar, void* Data) {
  if (FHookedCommandHandlers.empty()) return;
  // One flag is shared by all handlers of a notification: once one sets it, later handlers see it
  // set. Command is cleared only after every handler has run.
  bool handled = false;
  // A handler may unregister itself or others while it runs: walk a copy.
  std::vector<THookedCommandEntry> entries = FHookedCommandHandlers;
  for (const THookedCommandEntry& e : entries)
    e.Event(this, AfterProcessing, handled, Command, AChar, Data, e.Data);
  if (handled) Command = ecNone;
}

}  // namespace ql
