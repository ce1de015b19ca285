/** @file SaveChangesTest.cpp  The save-changes prompt: a Yes that does not end with the
 * document saved stops the command that asked, for every command that asks. */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/Main.h"
#include "platform/base/FileUtils.h"
#include "support/Files.h"
#include "support/Markers.h"
#include "support/ScriptedDialogs.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ScriptedDialogs;

// Unlike the other fixtures, no form is made in SetUp; each case starts its own through Start,
// sometimes after queuing dialog answers.
class SaveChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().SetTitle(AppName);
    TForm1::SettingsFileOverride = folder / "settings.ini";
  }
  void TearDown() override {
    form.reset();
    TForm1::SettingsFileOverride.clear();
    // Some cases swap the free-space query for a fixed value, so the real one is put back.
    TForm1::DiskFree = &DiskFreeFor;
  }

 public:
  std::string File(const std::string& Name, const std::string& Bytes) {
    std::string p = folder / Name;
    test::WriteAll(p, Bytes);
    return p;
  }
  void Start(std::vector<std::string> Args = {}) {
    form = std::make_unique<TForm1>();
    form->CommandLine = std::move(Args);
    form->FormShow(nullptr);
  }
  TQuillEdit& Ed() { return *form->se1; }

  test::TempFolder folder{"quillet-savechanges"};
  std::unique_ptr<TForm1> form;
};

/// A way of answering Yes that leaves the document unsaved: it prepares the document and gives
/// the answers to the dialogs that follow the Yes.
struct FailedYes {
  const char* Name;
  // Starts a form with a modified document and returns the answers for the dialogs that come after
  // the Yes; some cases also queue answers needed while opening.
  std::function<std::vector<TDialogAnswer>(SaveChangesTest&, ScriptedDialogs&)> Prepare;
};

/// A command that asks the save-changes question first; true when it stopped silently.
struct Asker {
  const char* Name;
  std::function<bool(TForm1&, const std::string& Other)> Run;
};

// True only when the command throws EAbort; it returns normally otherwise, and any other exception
// passes on to the test.
bool Aborts(const std::function<void()>& Command) {
  try {
    Command();
  } catch (const EAbort&) {
    return true;
  }
  return false;
}

TEST_F(SaveChangesTest, YesWithoutASaveStopsEveryCommandThatAsks) {
  const FailedYes ways[] = {
      {"Esc in Save As",
       [](SaveChangesTest& t, ScriptedDialogs&) {
         t.Start();
         // An untitled document, so Yes leads to Save As, where IDCANCEL stands for Esc.
         t.Ed().SetSelTextExternal("typed text");
         return std::vector<TDialogAnswer>{{IDCANCEL, ""}};
       }},
      {"Save As that fails",
       [](SaveChangesTest& t, ScriptedDialogs&) {
         t.Start();
         t.Ed().SetSelTextExternal("typed text");
         // The first IDOK picks a path that cannot be created; the second answers the error
         // message that follows.
         return std::vector<TDialogAnswer>{{IDOK, "/proc/no-such-folder/typed.txt"}, {IDOK, ""}};
       }},
      {"save that fails",
       [](SaveChangesTest& t, ScriptedDialogs&) {
         t.Start({t.File("doc.txt", "doc\n")});
         t.Ed().SetSelTextExternal("changed ");
         // The kernel's own files cannot be replaced, not even by root.
         t.form->CurrentFileName = "/proc/version";
         // 1 << 40 bytes, 1 TiB, so the free-space check passes and only the write itself fails.
         TForm1::DiskFree = [](const std::string&) { return int64_t(1) << 40; };
         return std::vector<TDialogAnswer>{{IDOK, ""}};
       }},
      {"binary file refused",
       [](SaveChangesTest& t, ScriptedDialogs& d) {
         std::string bin = t.File("bin.dat", std::string("a\0b\n", 4));
         // Queued before Start because opening a file with a zero byte asks first.
         d.Then(IDYES);  // open it anyway
         t.Start({bin});
         t.Ed().SetSelTextExternal("changed ");
         return std::vector<TDialogAnswer>{{IDOK, ""}};
       }},
      {"too little free space",
       [](SaveChangesTest& t, ScriptedDialogs&) {
         t.Start({t.File("doc.txt", "doc\n")});
         t.Ed().SetSelTextExternal("grown ");
         // One byte free is less than the grown document needs, so the save is refused before
         // writing.
         TForm1::DiskFree = [](const std::string&) { return int64_t(1); };
         return std::vector<TDialogAnswer>{{IDOK, ""}};
       }},
  };
  const Asker askers[] = {
      {"Close",
       [](TForm1& f, const std::string&) {
         // caHide goes in; caNone coming back means the close was cancelled.
         TCloseAction action = TCloseAction::caHide;
         f.FormClose(nullptr, action);
         return action == TCloseAction::caNone;
       }},
      {"New",
       [](TForm1& f, const std::string&) { return Aborts([&] { f.mnuNewClick(nullptr); }); }},
      {"Open",
       [](TForm1& f, const std::string&) { return Aborts([&] { f.mnuOpenClick(nullptr); }); }},
      {"Reload or Quick Open",
       [](TForm1& f, const std::string&) { return Aborts([&] { f.mnuReloadClick(nullptr); }); }},
      {"recent file",
       [](TForm1& f, const std::string&) { return Aborts([&] { f.MRUClick(f.MRU[0]); }); }},
      {"dropped file",
       [](TForm1& f, const std::string& Other) {
         TStringList files{Other};
         return Aborts([&] { f.se1DropFiles(nullptr, 0, 0, files); });
       }},
  };
  std::string other = File("other.txt", "other file\n");
  for (const FailedYes& way : ways) {
    for (const Asker& asker : askers) {
      SCOPED_TRACE(std::string(way.Name) + " / " + asker.Name);
      // Closing the window writes the settings file, so removing it first lets its absence prove
      // the window stayed open.
      fs::remove(TForm1::SettingsFileOverride);
      {
        ScriptedDialogs dialogs;
        std::vector<TDialogAnswer> afterYes = way.Prepare(*this, dialogs);
        form->AddRecentFile(other);
        std::string name = form->CurrentFileName, text = test::JoinedLines(Ed());
        // Dialogs raised while preparing are cleared so that the first one checked is the
        // save-changes question.
        DialogSeam::ClearHistory();
        // Yes answers the save-changes question; the prepared answers follow in order.
        dialogs.Then(IDYES);
        for (const TDialogAnswer& a : afterYes) dialogs.Then(a.Result, a.Value);
        EXPECT_TRUE(asker.Run(*form, other));
        EXPECT_EQ(dialogs.Shown().at(0).Caption, "Quillet - Save");
        // A stopped command must leave the same file name, the same text and the modified flag, so
        // nothing is lost.
        EXPECT_EQ(form->CurrentFileName, name);
        EXPECT_EQ(test::JoinedLines(Ed()), text);
        EXPECT_TRUE(Ed().Modified());
      }
      EXPECT_FALSE(fs::exists(TForm1::SettingsFileOverride));  // the window stayed open
      // Reset after every run because two preparations replace the free-space query, and the next
      // preparation expects the real one.
      TForm1::DiskFree = &DiskFreeFor;
    }
  }
}

}  // namespace
}  // namespace ql
