/** @file PipelineTest.cpp  The command processor's events and hooked handlers, key events, the
 * paint lock's combined status report. */
#include <gtest/gtest.h>

#include "support/Markers.h"

namespace ql {
namespace {

using test::Load;
using test::State;

// Logs each notification it hears as "before" or "after", followed by the command's name and the
// data given at registration, read as a C string. With SetHandled it claims each
// before-notification.
struct THookLog {
  std::vector<std::string> Lines;
  bool SetHandled = false;
  void Handler(TObject*, bool After, bool& Handled, TQuillEditorCommand& Command, std::string&,
               void*, void* Data) {
    Lines.push_back(std::string(After ? "after " : "before ") + EditorCommandToCodeString(Command) +
                    " " + static_cast<const char*>(Data));
    if (!After && SetHandled) Handled = true;
  }
};

TEST(QuillEditPipeline, HandledHookStopsTheCommand) {
  TQuillEdit ed;
  Load(ed, "ab|");
  THookLog first, second;
  first.SetHandled = true;
  // These are arrays rather than literals because the registered data is a non-const pointer.
  char one[] = "1", two[] = "2";
  ed.RegisterCommandHandler(THookedCommandEvent::Bind<&THookLog::Handler>(&first), one);
  ed.RegisterCommandHandler(THookedCommandEvent::Bind<&THookLog::Handler>(&second), two);
  std::vector<TQuillEditorCommand> processed;
  ed.OnCommandProcessed = [&](TObject*, TQuillEditorCommand& c, std::string&, void*) {
    processed.push_back(c);
  };
  // The first handler marks the character as handled, so it is never inserted, yet the second
  // handler still hears it.
  ed.CommandProcessor(ecChar, "x", nullptr);
  EXPECT_EQ(State(ed), "ab|");
  // Every handler hears the before-notification; the after-notification carries ecNone.
  EXPECT_EQ(first.Lines, (std::vector<std::string>{"before ecChar 1", "after ecNone 1"}));
  EXPECT_EQ(second.Lines, (std::vector<std::string>{"before ecChar 2", "after ecNone 2"}));
  EXPECT_EQ(processed, std::vector<TQuillEditorCommand>{ecNone});
}

TEST(QuillEditPipeline, HandlerRegistration) {
  TQuillEdit ed;
  THookLog a, b;
  auto ha = THookedCommandEvent::Bind<&THookLog::Handler>(&a);
  auto hb = THookedCommandEvent::Bind<&THookLog::Handler>(&b);
  char d1[] = "1", d2[] = "2";
  EXPECT_EQ(ed.GetHookedCommandHandlersCount(), 0);
  ed.RegisterCommandHandler(ha, d1);
  ed.RegisterCommandHandler(ha, d2);  // same callback: ignored, whatever its data
  // A callback with no target is not registered, so the count below stays at two.
  ed.RegisterCommandHandler(THookedCommandEvent(), d1);
  ed.RegisterCommandHandler(hb, d2);
  EXPECT_EQ(ed.GetHookedCommandHandlersCount(), 2);
  ed.CommandProcessor(ecRight, "", nullptr);
  // Handler a still carries "1", the data from its first registration, and neither notification
  // changes ecRight.
  EXPECT_EQ(a.Lines, (std::vector<std::string>{"before ecRight 1", "after ecRight 1"}));
  ed.UnregisterCommandHandler(ha);
  EXPECT_EQ(ed.GetHookedCommandHandlersCount(), 1);
}

TEST(QuillEditPipeline, ProcessCommandEventCanChangeOrCancel) {
  TQuillEdit ed;
  Load(ed, "ab|");
  ed.OnProcessCommand = [](TObject*, TQuillEditorCommand& c, std::string& ch, void*) {
    // Setting the command to ecNone cancels it, and changing the character changes what gets
    // inserted. So "q" leaves no trace and "u" arrives as "U".
    if (c == ecChar && ch == "q") c = ecNone;
    if (c == ecChar && ch == "u") ch = "U";
  };
  ed.CommandProcessor(ecChar, "q", nullptr);
  ed.CommandProcessor(ecChar, "u", nullptr);
  EXPECT_EQ(State(ed), "abU|");
  // User commands go to their own event and never reach ExecuteCommand.
  std::vector<TQuillEditorCommand> user;
  ed.OnProcessUserCommand = [&](TObject*, TQuillEditorCommand& c, std::string&, void*) {
    user.push_back(c);
  };
  ed.CommandProcessor(ecUserFirst + 3, "", nullptr);
  EXPECT_EQ(user, std::vector<TQuillEditorCommand>{ecUserFirst + 3});
  EXPECT_EQ(State(ed), "abU|");
}

/// Exposes the key handlers, as the platform calls them.
struct TKeyEdit : TQuillEdit {
  using TCustomQuillEdit::KeyDown;
  using TCustomQuillEdit::KeyPress;
};

TEST(QuillEditPipeline, KeyEventsComeFirst) {
  TKeyEdit ed;
  Load(ed, "ab|");
  std::vector<uint16_t> downs;
  // OnKeyDown sees each key before the key table does. Setting the key to 0 there stops it, so
  // VK_LEFT leaves the caret at column 3.
  ed.OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) {
    downs.push_back(Key);
    if (Key == VK_LEFT) Key = 0;  // the application took it
  };
  ed.OnKeyPress = [](TObject*, std::string& Key) {
    if (Key == "a") Key = "\xC3\xA4";
  };
  uint16_t key = VK_LEFT;
  ed.KeyDown(key, 0);
  EXPECT_EQ(State(ed), "ab|");
  key = VK_HOME;
  // VK_HOME has a command: it moves the caret to the line start. The character that OnKeyPress
  // replaced is then inserted there.
  ed.KeyDown(key, 0);
  EXPECT_EQ(key, 0) << "a key with a command is consumed";
  ed.KeyPress("a");
  EXPECT_EQ(State(ed), "\xC3\xA4|ab");
  EXPECT_EQ(downs, (std::vector<uint16_t>{VK_LEFT, VK_HOME}));
}

TEST(QuillEditPipeline, StatusChangesInAPaintLockArriveAsOneCall) {
  TQuillEdit ed;
  Load(ed, "ab|c");
  std::vector<TQuillStatusChanges> calls;
  ed.OnStatusChange = [&](TObject*, TQuillStatusChanges c) { calls.push_back(c); };
  // Between BeginUpdate and EndUpdate the changes are gathered and reported once, as their union,
  // when the lock ends. Typing adds caret and modified, the selecting move adds selection, and the
  // toggle adds insert mode.
  ed.BeginUpdate();
  ed.CommandProcessor(ecChar, "x", nullptr);
  ed.CommandProcessor(ecSelLineStart, "", nullptr);
  ed.CommandProcessor(ecToggleMode, "", nullptr);
  EXPECT_TRUE(calls.empty());
  ed.EndUpdate();
  ASSERT_EQ(calls.size(), 1u);
  for (TQuillStatusChange c : {scCaretX, scModified, scSelection, scInsertMode})
    EXPECT_TRUE(calls[0].Contains(c)) << c;
  calls.clear();
  ed.CommandProcessor(ecRight, "", nullptr);
  EXPECT_EQ(calls.size(), 1u) << "one command, one report";
}

TEST(QuillEditPipeline, PluginsHearInsertedAndDeletedLines) {
  struct TLog : TQuillEditPlugin {
    using TQuillEditPlugin::TQuillEditPlugin;
    std::vector<std::string> Events;
    void AfterPaint(TCanvas&, const TRect&, int, int) override {}
    // Each hook records its First and Count exactly as they arrive.
    void LinesInserted(int First, int Count) override {
      Events.push_back(Format("+%d,%d", First, Count));
    }
    void LinesDeleted(int First, int Count) override {
      Events.push_back(Format("-%d,%d", First, Count));
    }
  };
  TQuillEdit ed;
  Load(ed, "ab|c\nd");
  auto* plugin = new TLog(&ed);
  ed.CommandProcessor(ecLineBreak, "", nullptr);
  ed.CommandProcessor(ecDeleteLastChar, "", nullptr);
  EXPECT_EQ(plugin->Events, (std::vector<std::string>{"+2,1", "-1,1"}));
  EXPECT_EQ(ed.PluginCount(), 1);
}

}  // namespace
}  // namespace ql
