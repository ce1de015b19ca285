/** @file QuillEditPipeline.cpp  From a key to ExecuteCommand: the keystroke table, the command
 * processor with its events and hooked handlers. */
#include <algorithm>

#include "QuillEdit.h"
#include "QuillUnicode.h"

namespace ql {

// ---- Keystrokes ----------------------------------------------------------------------------

void TCustomQuillEdit::SetKeystrokes(const TQuillEditKeyStrokes* Value) {
  // Turns keys into editor commands and runs them. KeyDown looks up the key in the keystroke table
  // and, when it maps to a command, consumes it and hands it to CommandProcessor; KeyPress sends
  // typed text as ecChar. CommandProcessor works under an edit-step guard: the process-command
  // event may rewrite or cancel the command, hooked handlers see it before and after, and only
  // commands below ecUserFirst reach ExecuteCommand. Hooked handlers are kept without duplicates,
  // and any of them cancels the command by setting handled.
  if (Value)
    FKeystrokes.Assign(*Value);
  else
    FKeystrokes.Clear();
}

void TCustomQuillEdit::SetDefaultKeystrokes() { FKeystrokes.ResetDefaults(); }

void TCustomQuillEdit::AddKey(TQuillEditorCommand Command, uint16_t Key, TShiftState Shift,
                              uint16_t Key2, TShiftState Shift2) {
  FKeystrokes.AddKey(Command, Key, Shift, Key2, Shift2);
}

TQuillEditorCommand TCustomQuillEdit::TranslateKeyCode(uint16_t Code, TShiftState Shift,
                                                       void*& Data) {
  // The translator may fill Data, which then travels with the command.
  return FKeyTranslator.TranslateKeyCode(FKeystrokes, Code, Shift, Data);
}

// ---- Keys ----------------------------------------------------------------------------------

void TCustomQuillEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  // OnKeyDown runs before translation and may change Key.
  OnKeyDown(this, Key, Shift);
  void* data = nullptr;
  TQuillEditorCommand command = TranslateKeyCode(Key, Shift, data);
  // The platform withholds the character of a key that KeyDown consumed (Key = 0), so no
  // character needs to be ignored afterwards: sfIgnoreNextChar stays clear.
  FStateFlags.Exclude(sfIgnoreNextChar);
  if (command == ecNone) return;
  // A zero Key marks the key as consumed by the editor.
  Key = 0;
  CommandProcessor(command, "", data);
}

void TCustomQuillEdit::KeyUp(uint16_t& Key, TShiftState Shift) { OnKeyUp(this, Key, Shift); }

void TCustomQuillEdit::KeyPress(const std::string& Utf8) {
  if (FStateFlags.Contains(sfIgnoreNextChar)) {
    FStateFlags.Exclude(sfIgnoreNextChar);
    return;
  }
  std::string key = Utf8;
  OnKeyPress(this, key);
  // OnKeyPress may empty the text to swallow it.
  if (!key.empty()) CommandProcessor(ecChar, key, nullptr);
}

// ---- The command processor -----------------------------------------------------------------

void TCustomQuillEdit::CommandProcessor(TQuillEditorCommand Command, const std::string& AChar,
                                        void* Data) {
  TEditStepGuard step(*this);
  std::string ch = AChar;
  DoOnProcessCommand(Command, ch, Data);
  if (Command != ecNone) {
    NotifyHookedCommandHandlers(false, Command, ch, Data);
    // The before-handlers may cancel the command; user commands go only to events and handlers.
    if (Command != ecNone && Command < ecUserFirst) ExecuteCommand(Command, ch, Data);
    NotifyHookedCommandHandlers(true, Command, ch, Data);
  }
  DoOnCommandProcessed(Command, ch, Data);
}

void TCustomQuillEdit::DoOnProcessCommand(TQuillEditorCommand& Command, std::string& AChar,
                                          void* Data) {
  if (Command < ecUserFirst)
    OnProcessCommand(this, Command, AChar, Data);
  else
    OnProcessUserCommand(this, Command, AChar, Data);
}

void TCustomQuillEdit::DoOnCommandProcessed(TQuillEditorCommand& Command, std::string& AChar,
                                            void* Data) {
  OnCommandProcessed(this, Command, AChar, Data);
}

// ---- Hooked command handlers ---------------------------------------------------------------

void TCustomQuillEdit::RegisterCommandHandler(const THookedCommandEvent& Handler,
                                              void* HandlerData) {
  if (!Handler) return;
  // A handler already registered is not added twice.
  for (const THookedCommandEntry& e : FHookedCommandHandlers)
    if (e.Event == Handler) return;
  FHookedCommandHandlers.push_back({Handler, HandlerData});
}

void TCustomQuillEdit::UnregisterCommandHandler(const THookedCommandEvent& Handler) {
  if (!Handler) return;
  auto it = std::find_if(FHookedCommandHandlers.begin(), FHookedCommandHandlers.end(),
                         [&](const THookedCommandEntry& e) { return e.Event == Handler; });
  if (it != FHookedCommandHandlers.end()) FHookedCommandHandlers.erase(it);
}

void TCustomQuillEdit::NotifyHookedCommandHandlers(bool AfterProcessing,
                                                   TQuillEditorCommand& Command, std::string& AChar,
                                                   void* Data) {
  if (FHookedCommandHandlers.empty()) return;
  bool handled = false;
  // A handler may unregister itself or others while it runs: walk a copy.
  std::vector<THookedCommandEntry> entries = FHookedCommandHandlers;
  for (const THookedCommandEntry& e : entries)
    e.Event(this, AfterProcessing, handled, Command, AChar, Data, e.Data);
  // Handled from any handler cancels the command, so the after-handlers and OnCommandProcessed
  // receive ecNone.
  if (handled) Command = ecNone;
}

}  // namespace ql
