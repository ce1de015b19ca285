/** @file OutsideChangeTest.cpp  A file changed by another program after it was opened is not
 * overwritten without the user's Yes. */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/Main.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::ScriptedDialogs;
using test::WriteAll;

class OutsideChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().SetTitle(AppName);
    // The settings path points into the temporary folder, so a run neither reads nor writes a
    // settings file outside it.
    TForm1::SettingsFileOverride = folder / "settings.ini";
    form = std::make_unique<TForm1>();
  }
  void TearDown() override {
    // The form goes before the override is cleared, so anything it does while being destroyed
    // still uses the temporary settings path.
    form.reset();
    TForm1::SettingsFileOverride.clear();
  }
  /// Opens Name from the command line and types a line at its start.
  void OpenAndEdit(const std::string& Name) {
    form->CommandLine = {Name};
    form->FormShow(nullptr);
    // One typed line plus the modified flag gives the save something to write: a Yes must leave
    // "typed\none\n" on disk.
    Ed().Lines().Insert(0, "typed");
    Ed().SetModified(true);
  }
  TQuillEdit& Ed() { return *form->se1; }
  // The dialog text is compared character for character, so this must match the program's question
  // exactly, quotes included.
  static std::string Question(const std::string& Name) {
    return "The file \"" + Name + "\" was changed by another program. Overwrite it with your text?";
  }

  test::TempFolder folder{"quillet-outside"};
  std::unique_ptr<TForm1> form;
};

// Four kinds of outside change, each answered once with No and once with Yes.
TEST_F(OutsideChangeTest, AChangedFileIsOverwrittenOnlyAfterYes) {
  const std::string p = folder / "doc.txt", other = folder / "other.txt";
  struct Case {
    const char* Name;
    void (*Change)(const std::string& P, const std::string& Other);
    // When the change turns the path into a symbolic link, both the question and the write concern
    // the file it leads to, not the link's own name.
    bool NamesTheLinkTarget;
  } cases[] = {
      {"append", [](const std::string& P, const std::string&) { WriteAll(P, "one\nappended\n"); },
       false},
      {"replace by rename",
       [](const std::string& P, const std::string& Other) {
         // The content equals what was loaded, so only the file's identity tells this change apart
         // from no change at all.
         WriteAll(Other, "one\n");  // the same bytes, another file
         fs::rename(Other, P);
       },
       false},
      {"replace by a link",
       [](const std::string& P, const std::string& Other) {
         WriteAll(Other, "someone else's\n");
         fs::remove(P);
         fs::create_symlink(Other, P);
       },
       true},
      {"touched",
       [](const std::string& P, const std::string&) {
         // UTIME_OMIT keeps the access time; only the modification time moves, to 12345 seconds,
         // while the bytes stay the same.
         struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
         utimensat(AT_FDCWD, P.c_str(), times, 0);
       },
       false},
  };
  for (const Case& c : cases) {
    for (int answer : {IDNO, IDYES}) {
      SCOPED_TRACE(std::string(c.Name) + (answer == IDYES ? " yes" : " no"));
      // Earlier cases rename over, link or extend the file, so both paths are rebuilt from scratch
      // on every pass.
      fs::remove(p);
      fs::remove(other);
      WriteAll(p, "one\n");
      ScriptedDialogs dialogs;
      form = std::make_unique<TForm1>();
      OpenAndEdit(p);
      c.Change(p, other);
      const std::string leadsTo = c.NamesTheLinkTarget ? other : p;
      // Taken after the outside change, so the No branch can prove that nothing at all was
      // written.
      const std::string before = ReadAll(leadsTo);
      dialogs.Then(answer);
      form->mnuSaveClick(nullptr);
      ASSERT_EQ(dialogs.Shown().size(), 1u);
      EXPECT_EQ(dialogs.Shown()[0].Caption, "Quillet - Save");
      EXPECT_EQ(dialogs.Shown()[0].Text, Question(leadsTo));
      EXPECT_EQ(dialogs.Shown()[0].Flags & MB_YESNO, MB_YESNO);
      if (answer == IDYES) {
        EXPECT_EQ(ReadAll(leadsTo), "typed\none\n");
        EXPECT_FALSE(Ed().Modified());
        // Our own save is no outside change: the next save asks nothing.
        Ed().SetModified(true);
        form->mnuSaveClick(nullptr);
        EXPECT_EQ(dialogs.Shown().size(), 1u);
      } else {
        // No keeps the other program's bytes, and the editor stays modified with Save still
        // enabled so the text is not lost.
        EXPECT_EQ(ReadAll(leadsTo), before);
        EXPECT_TRUE(Ed().Modified());
        EXPECT_TRUE(form->btnSave->Enabled());
      }
    }
  }
}

TEST_F(OutsideChangeTest, AnUnchangedFileAndALinkThatWasThereAtLoadSaveWithoutAQuestion) {
  const std::string target = folder / "target.txt", link = folder / "link.txt";
  WriteAll(target, "one\n");
  // A relative link made before loading, so it was already there at load and must not count as an
  // outside change.
  fs::create_symlink("target.txt", link);
  for (const std::string& p : {target, link}) {
    SCOPED_TRACE(p);
    // The first pass saved "typed\none\n" into the target, so it is reset before the second pass.
    WriteAll(target, "one\n");
    ScriptedDialogs dialogs;
    form = std::make_unique<TForm1>();
    OpenAndEdit(p);
    form->mnuSaveClick(nullptr);
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(ReadAll(target), "typed\none\n");
    // Saving through the link writes the target and leaves the link a link.
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

TEST_F(OutsideChangeTest, ReloadTakesTheNewStateAsItsOwn) {
  const std::string p = folder / "doc.txt";
  WriteAll(p, "one\n");
  ScriptedDialogs dialogs;
  OpenAndEdit(p);
  WriteAll(p, "one\ntwo\n");
  // Reload first asks whether to save the typed line; No discards it and the file's two new lines
  // are loaded.
  dialogs.Then(IDNO);  // save changes? no
  form->mnuReloadClick(nullptr);
  ASSERT_EQ(Ed().Lines().Count(), 2);
  Ed().Lines().Put(1, "2");
  Ed().SetModified(true);
  form->mnuSaveClick(nullptr);
  // The single dialog is the reload's question; the save after the reload asks nothing, so the
  // reloaded file counts as unchanged.
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(ReadAll(p), "one\n2\n");
}

}  // namespace
}  // namespace ql
