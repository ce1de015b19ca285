/** @file LaunchersTest.cpp  The three launchers: created, detected by the Options menu,
 * removed; accepted by desktop-file-validate; Exec= quoting of awkward program paths. */
#include <sys/wait.h>

#include <cstdlib>

#include "ToolsFixture.h"
#include "app/Launchers.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ModeOf;
using test::ReadAll;
using test::TempFolder;
using test::ToolsTest;
using test::WriteAll;

/// desktop-file-validate's verdict: "" when it accepts the file, else what it printed.
std::string Validate(const std::string& Path) {
  // The tool's output is written next to the checked file, read back, and then removed.
  std::string out = Path + ".validate";
  // Both stdout and stderr go to the file, so any complaint the tool makes is returned.
  std::string cmd = "desktop-file-validate '" + Path + "' > '" + out + "' 2>&1";
  int rc = std::system(cmd.c_str());
  std::string text = ReadAll(out);
  fs::remove(out);
  // Only a normal exit with status 0 counts as acceptance; a signal or a nonzero status returns
  // what the tool printed.
  if (WIFEXITED(rc) && WEXITSTATUS(rc) == 0) return "";
  // Empty output together with a failure means the tool itself could not run.
  return text.empty() ? "desktop-file-validate failed to run" : text;
}

TEST(Launchers, ExecQuotingSurvivesAwkwardProgramPaths) {
  // command -v succeeds only when the tool is on PATH; otherwise the test is skipped.
  if (std::system("command -v desktop-file-validate > /dev/null") != 0)
    GTEST_SKIP() << "desktop-file-validate is not installed (tools/scripts/install-deps.sh)";
  TempFolder tmp("quillet-exec");
  // Each path holds something the Exec key treats specially: spaces, double quotes, a percent
  // sign, a backslash, shell metacharacters, a single quote, a newline or a tab.
  for (const std::string program :
       {"/opt/quillet/quillet", "/home/me/my apps/say \"hi\"/quillet", "/x/100%/quillet",
        "/x/back\\slash/quillet", "/x/$HOME and `cmd`/quillet", "/x/it's/quillet",
        "/x/new\nline\ttab/quillet"}) {
    SCOPED_TRACE(program);
    // Quoting and then splitting must give back the program unchanged, followed by the %f field
    // code as its own argument.
    auto args = DesktopExecArgs(DesktopExecArg(program) + " %f");
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, (std::vector<std::string>{program, "%f"}));
    for (TLauncherPlace place :
         {TLauncherPlace::Desktop, TLauncherPlace::StartMenu, TLauncherPlace::SendTo}) {
      std::string path = tmp / LauncherFileName(place);
      WriteAll(path, LauncherText(place, program));
      EXPECT_EQ(Validate(path), "");
      // LauncherRuns matches only the exact program, so one added character must fail.
      EXPECT_TRUE(LauncherRuns(path, program));
      EXPECT_FALSE(LauncherRuns(path, program + "x"));
    }
  }
  // The argument is wrapped in double quotes and each inner quote gets an escaping backslash. The
  // string escaping of desktop files then doubles that backslash, leaving two backslashes before
  // each quote.
  EXPECT_EQ(DesktopExecArg("/a b/\"q\""), "\"/a b/\\\\\"q\\\\\"\"");
}

TEST(Launchers, ExecValuesOfOtherWriters) {
  // A field code stays an argument of its own.
  EXPECT_EQ(*DesktopExecArgs("quillet %U"), (std::vector<std::string>{"quillet", "%U"}));
  // A quoted program path keeps its space, and a run of blanks separates arguments.
  EXPECT_EQ(*DesktopExecArgs("\"/a b/q\"  --x"), (std::vector<std::string>{"/a b/q", "--x"}));
  // An empty value gives no arguments, while an unterminated quote gives no result at all.
  EXPECT_EQ(*DesktopExecArgs(""), (std::vector<std::string>{}));
  EXPECT_FALSE(DesktopExecArgs("\"/unterminated"));
}

/// A launcher's file name, which carries the program's version: "Quillet-1.01-SendTo.desktop".
std::string Launcher(const std::string& Suffix) {
  return std::string(AppName) + "-" + AppVersion + Suffix + ".desktop";
}

// A menu item's name, the launcher file it should create, and that file's expected permission
// bits.
struct PlaceRow {
  const char* Item;
  fs::path File;
  mode_t Mode;
};

TEST_F(ToolsTest, LaunchersAreCreatedDetectedAndRemoved) {
  const std::string program = Application().ExeName();
  const fs::path apps = dir / "home/.local/share/applications";
  const PlaceRow rows[] = {
      {"mnuDesktopS", dir / "home/Desktop" / Launcher(""), 0755},
      {"mnuStartS", apps / Launcher(""), 0644},
      {"mnuSend2S", apps / Launcher("-SendTo"), 0644},
  };
  auto item = [&](const char* name) { return form->Options1->Find(name); };
  // Before any launcher exists, no item is checked and the hints offer creation.
  form->Options1Click(nullptr);
  EXPECT_EQ(item("mnuShortcut")->Caption(), "Shortcu&t on...");
  for (const PlaceRow& r : rows) EXPECT_FALSE(item(r.Item)->Checked()) << r.Item;
  EXPECT_EQ(item("mnuDesktopS")->Hint(), "Create shortcut on the 'Desktop'");

  // Shortcuts toggles: on an unchecked item it creates the launcher.
  for (const PlaceRow& r : rows) form->Shortcuts(item(r.Item));
  for (const PlaceRow& r : rows) {
    SCOPED_TRACE(r.Item);
    ASSERT_TRUE(fs::exists(r.File));
    EXPECT_EQ(ModeOf(r.File.string()), r.Mode);
    EXPECT_EQ(Validate(r.File.string()), "");
    EXPECT_TRUE(LauncherRuns(r.File.string(), program));
  }
  EXPECT_NE(ReadAll((apps / Launcher("-SendTo")).string()).find("NoDisplay=true"),
            std::string::npos);
  EXPECT_NE(ReadAll((apps / Launcher("")).string()).find("Categories=Development;TextEditor;"),
            std::string::npos);
  // Creating the launchers also installs their icon under the data folder.
  EXPECT_TRUE(fs::exists(LauncherIconPath((dir / "home/.local/share").string())));

  // On reopening the menu, each item is checked because its launcher runs this program.
  form->Options1Click(nullptr);
  for (const PlaceRow& r : rows) EXPECT_TRUE(item(r.Item)->Checked()) << r.Item;
  EXPECT_EQ(item("mnuStartS")->Hint(), "Remove previously created 'Start' menu shortcut");

  // The second toggle of each item removes its launcher and shows no message.
  for (const PlaceRow& r : rows) form->Shortcuts(item(r.Item));
  for (const PlaceRow& r : rows) EXPECT_FALSE(fs::exists(r.File)) << r.Item;
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(ToolsTest, OptionsMenuChecksOnlyALauncherThatRunsThisProgram) {
  const fs::path file = dir / "home/.local/share/applications" / Launcher("");
  fs::create_directories(file.parent_path());
  // A launcher whose Exec names another program does not count as this program's, so the item
  // stays unchecked with its create hint.
  WriteAll(file.string(), LauncherText(TLauncherPlace::StartMenu, "/elsewhere/quillet"));
  form->Options1Click(nullptr);
  EXPECT_FALSE(form->mnuStartS->Checked());
  EXPECT_EQ(form->mnuStartS->Hint(), "Create shortcut over on the 'Start' menu");
  // Written by another tool: blanks around "=", a group before ours, an Exec= of another group.
  WriteAll(file.string(),
           "[Other]\nExec=/elsewhere/quillet\n[Desktop Entry]\nType=Application\n"
           "Name=Q\nExec = " +
               Application().ExeName() + " %U\n");
  // The Exec of the [Desktop Entry] group is found despite the blanks around "=" and the group
  // before it.
  form->Options1Click(nullptr);
  EXPECT_TRUE(form->mnuStartS->Checked());
}

TEST_F(ToolsTest, RemovingALauncherDeletedByHandSaysSo) {
  form->Shortcuts(form->mnuDesktopS);
  const fs::path file = dir / "home/Desktop" / Launcher("");
  ASSERT_TRUE(fs::exists(file));
  // The launcher is removed by hand while the menu item stays checked.
  fs::remove(file);
  dialogs.Then(IDOK);
  form->Shortcuts(form->mnuDesktopS);  // the check mark is still set: this click removes
  ASSERT_EQ(dialogs.Log().size(), 1u);
  // The log joins the caption, the text and the flags, which are 0 here.
  EXPECT_EQ(dialogs.Log()[0],
            "Remove ShortCut - Quillet | Corresponding Shortcut not found.\nThere's nothing to "
            "do! | 0");
}

}  // namespace
}  // namespace ql
