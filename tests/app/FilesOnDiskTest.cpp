/** @file FilesOnDiskTest.cpp  Files that are not what they seem: a file another program changed
 * after it was opened is not overwritten without the user's Yes; FIFOs, devices, sockets and
 * folders are refused by every way of opening. */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/Main.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::ScriptedDialogs;
using test::WriteAll;

class FilesOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().SetTitle(AppName);
    TForm1::SettingsFileOverride = folder / "settings.ini";
    form = std::make_unique<TForm1>();
  }
  void TearDown() override {
    form.reset();
    TForm1::SettingsFileOverride.clear();
  }
  /// Opens Name from the command line and types a line at its start.
  void OpenAndEdit(const std::string& Name) {
    form->CommandLine = {Name};
    form->FormShow(nullptr);
    Ed().Lines().Insert(0, "typed");
    Ed().SetModified(true);
  }
  TQuillEdit& Ed() { return *form->se1; }
  static std::string Question(const std::string& Name) {
    return "The file \"" + Name + "\" was changed by another program. Overwrite it with your text?";
  }

  test::TempFolder folder{"quillet-outside"};
  std::unique_ptr<TForm1> form;
};

TEST_F(FilesOnDiskTest, AChangedFileIsOverwrittenOnlyAfterYes) {
  const std::string p = folder / "doc.txt", other = folder / "other.txt";
  struct Case {
    const char* Name;
    void (*Change)(const std::string& P, const std::string& Other);
    bool NamesTheLinkTarget;
  } cases[] = {
      {"append", [](const std::string& P, const std::string&) { WriteAll(P, "one\nappended\n"); },
       false},
      {"replace by rename",
       [](const std::string& P, const std::string& Other) {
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
         struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
         utimensat(AT_FDCWD, P.c_str(), times, 0);
       },
       false},
  };
  for (const Case& c : cases) {
    for (int answer : {IDNO, IDYES}) {
      SCOPED_TRACE(std::string(c.Name) + (answer == IDYES ? " yes" : " no"));
      fs::remove(p);
      fs::remove(other);
      WriteAll(p, "one\n");
      ScriptedDialogs dialogs;
      form = std::make_unique<TForm1>();
      OpenAndEdit(p);
      c.Change(p, other);
      const std::string leadsTo = c.NamesTheLinkTarget ? other : p;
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
        EXPECT_EQ(ReadAll(leadsTo), before);
        EXPECT_TRUE(Ed().Modified());
        EXPECT_TRUE(form->btnSave->Enabled());
      }
    }
  }
}

TEST_F(FilesOnDiskTest, AnUnchangedFileAndALinkThatWasThereAtLoadSaveWithoutAQuestion) {
  const std::string target = folder / "target.txt", link = folder / "link.txt";
  WriteAll(target, "one\n");
  fs::create_symlink("target.txt", link);
  for (const std::string& p : {target, link}) {
    SCOPED_TRACE(p);
    WriteAll(target, "one\n");
    ScriptedDialogs dialogs;
    form = std::make_unique<TForm1>();
    OpenAndEdit(p);
    form->mnuSaveClick(nullptr);
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(ReadAll(target), "typed\none\n");
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

TEST_F(FilesOnDiskTest, ReloadTakesTheNewStateAsItsOwn) {
  const std::string p = folder / "doc.txt";
  WriteAll(p, "one\n");
  ScriptedDialogs dialogs;
  OpenAndEdit(p);
  WriteAll(p, "one\ntwo\n");
  dialogs.Then(IDNO);  // save changes? no
  form->mnuReloadClick(nullptr);
  ASSERT_EQ(Ed().Lines().Count(), 2);
  Ed().Lines().Put(1, "2");
  Ed().SetModified(true);
  form->mnuSaveClick(nullptr);
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(ReadAll(p), "one\n2\n");
}

struct Way {
  const char* Name;
  bool AsksForTheName;
  /// Opens Path in the form; Doc is a regular file the way may use.
  void (*Open)(TForm1& Form, const std::string& Path, const std::string& Doc);
};

void Start(TForm1& Form, std::vector<std::string> Args = {}) {
  Form.CommandLine = std::move(Args);
  Form.FormShow(nullptr);
}

const Way kWays[] = {
    {"command line", false,
     [](TForm1& F, const std::string& P, const std::string&) { Start(F, {P}); }},
    {"Open", true,
     [](TForm1& F, const std::string&, const std::string&) {
       Start(F);
       F.mnuOpenClick(nullptr);
     }},
    {"recent file", false,
     [](TForm1& F, const std::string& P, const std::string&) {
       Start(F);
       F.AddRecentFile(P);
       F.RebuildRecentMenu();
       F.MRUClick(F.MRU[0]);
     }},
    {"F4 quick open", false,
     [](TForm1& F, const std::string& P, const std::string&) {
       Start(F);
       F.AddRecentFile(P);
       F.mnuReloadClick(nullptr);
     }},
    {"Last File at start", false,
     [](TForm1& F, const std::string& P, const std::string&) {
       WriteAll(TForm1::SettingsFileOverride, "[Main]\nLast File=" + P + "\n[Menus]\nSWF=1\n");
       Start(F);
     }},
    {"drop", false,
     [](TForm1& F, const std::string& P, const std::string&) {
       Start(F);
       TStringList files{P};
       F.se1DropFiles(nullptr, 0, 0, files);
     }},
    {"Reload", false,
     [](TForm1& F, const std::string& P, const std::string& Doc) {
       Start(F, {Doc});
       fs::remove(Doc);
       fs::create_symlink(P, Doc);
       F.mnuReloadClick(nullptr);
     }},
};

TEST_F(FilesOnDiskTest, SpecialFilesAreRefusedByEveryWayOfOpening) {
  test::SpecialFiles special(folder.Path());
  const std::string doc = folder / "doc.txt";
  for (const Way& way : kWays) {
    for (const auto& f : special.List) {
      SCOPED_TRACE(std::string(way.Name) + ": " + f.Label);
      fs::remove(doc);
      fs::remove(TForm1::SettingsFileOverride);
      WriteAll(doc, "doc\n");
      ScriptedDialogs dialogs;
      if (way.AsksForTheName) dialogs.Then(IDOK, f.Path);
      dialogs.Then(IDOK);
      form = std::make_unique<TForm1>();
      way.Open(*form, f.Path, doc);
      const bool reload = std::string(way.Name) == "Reload";
      const std::string named = reload ? doc : f.Path;
      ASSERT_EQ(dialogs.Log().size(), way.AsksForTheName ? 2u : 1u);
      EXPECT_EQ(dialogs.Log().back(), "Quillet - Open | " + named + " is not a regular file. | " +
                                          std::to_string(MB_OK | MB_ICONSTOP));
      EXPECT_EQ(form->CurrentFileName, reload ? doc : "Untitled");
      if (reload) {
        EXPECT_EQ(Ed().Lines().Get(0), "doc");
      }
      for (int i = 0; i < form->RecentFiles.Count(); ++i) EXPECT_NE(form->RecentFiles[i], f.Path);
      // What cannot be opened is not the last file of the next start either.
      TCloseAction action = TCloseAction::caHide;
      form->FormClose(nullptr, action);
      EXPECT_EQ(ReadAll(TForm1::SettingsFileOverride).find("Last File=" + f.Path),
                std::string::npos);
    }
  }
}

TEST_F(FilesOnDiskTest, ASpecialSettingsFileGivesTheDefaults) {
  test::SpecialFiles special(folder.Path());
  for (const auto& f : special.List) {
    SCOPED_TRACE(f.Label);
    TForm1::SettingsFileOverride = f.Path;
    ScriptedDialogs dialogs;
    form = std::make_unique<TForm1>();
    Start(*form);
    EXPECT_EQ(form->CurrentFileName, "Untitled");
    EXPECT_TRUE(form->mnuFullPath->Checked());
  }
}

TEST_F(FilesOnDiskTest, ANameHoldingANewlineIsLeftOutOfTheRecentListAndLastFile) {
  const std::string p = folder / "two\nlines.txt";
  WriteAll(p, "text\n");
  ScriptedDialogs dialogs;
  Start(*form, {p});
  EXPECT_EQ(form->CurrentFileName, p);
  EXPECT_EQ(Ed().Lines().Get(0), "text");
  EXPECT_EQ(form->RecentFiles[0], "");
  TCloseAction action = TCloseAction::caHide;
  form->FormClose(nullptr, action);
  const std::string settings = ReadAll(TForm1::SettingsFileOverride);
  EXPECT_NE(settings.find("Last File=Untitled"), std::string::npos) << settings;
  EXPECT_EQ(settings.find("two"), std::string::npos) << settings;
}

/// Runs the message loop until Done, for two seconds at most.
bool WaitFor(const std::function<bool()>& Done) {
  for (int i = 0; i < 200 && !Done(); ++i) {
    Application().ProcessMessages();
    ::usleep(10000);
  }
  return Done();
}

TEST_F(FilesOnDiskTest, AWatchedFileIsReloadedWhenUnmodifiedAndNotedWhenModified) {
  const std::string p = folder / "doc.txt", other = folder / "other.txt";
  WriteAll(p, "one\ntwo\nthree\n");
  ScriptedDialogs dialogs;
  Start(*form, {p});
  Ed().SetCaretXY({2, 3});
  WriteAll(p, "ONE\nTWO\nTHREE\nFOUR\n");  // written in place
  ASSERT_TRUE(WaitFor([&] { return Ed().Lines().Count() == 4; }));
  EXPECT_EQ(Ed().Lines().Get(0), "ONE");
  EXPECT_EQ(Ed().CaretY(), 3);
  EXPECT_FALSE(Ed().Modified());
  // Emptied, then filled a moment later: the empty file is never shown, the caret stays.
  WriteAll(p, "");
  for (int i = 0; i < 5; ++i) {
    Application().ProcessMessages();
    ::usleep(10000);
  }
  WriteAll(p, "1\n2\n3\n4\n5\n");
  ASSERT_TRUE(WaitFor([&] { return Ed().Lines().Count() == 5; }));
  EXPECT_EQ(Ed().CaretY(), 3);
  WriteAll(other, "new\n");
  fs::rename(other, p);  // replaced
  ASSERT_TRUE(WaitFor([&] { return Ed().Lines().Get(0) == "new"; }));

  const auto noted = [&] {
    return form->StatusBar1.PanelText(1).find("changed by another program") != std::string::npos;
  };
  Ed().Lines().Put(0, "mine");
  Ed().SetModified(true);
  WriteAll(p, "theirs\n");
  ASSERT_TRUE(WaitFor(noted));
  EXPECT_EQ(Ed().Lines().Get(0), "mine");
  EXPECT_TRUE(Ed().Modified());

  // Our own save is no outside change.
  form->StatusBar1.SetPanelText(1, "");
  dialogs.Then(IDYES);
  form->mnuSaveClick(nullptr);
  EXPECT_EQ(ReadAll(p), "mine\n");
  EXPECT_FALSE(WaitFor([&] { return noted() || Ed().Lines().Get(0) != "mine"; }));
  EXPECT_EQ(dialogs.Shown().size(), 1u);
}

TEST_F(FilesOnDiskTest, AHardLinkedFileIsSavedInPlaceAndAFailureNamesWhatCannotBeWritten) {
  const std::string p = folder / "doc.txt", other = folder / "other.txt";
  const std::string cache = folder / "cache", blocked = folder / "blocked";
  WriteAll(p, "one\n");
  fs::create_hard_link(p, other);
  WriteAll(blocked, "a file where the backup folder would go");
  const char* was = std::getenv("XDG_CACHE_HOME");
  const std::string saved = was ? was : "";
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  ScriptedDialogs dialogs;
  OpenAndEdit(p);
  form->mnuSaveClick(nullptr);
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(ReadAll(other), "typed\none\n");
  EXPECT_FALSE(Ed().Modified());
  EXPECT_TRUE(fs::is_empty(cache + "/quillet"));

  // No backup, no write: the file stays as it was and the text stays modified.
  setenv("XDG_CACHE_HOME", blocked.c_str(), 1);
  Ed().Lines().Put(0, "again");
  Ed().SetModified(true);
  dialogs.Then(IDOK);
  form->mnuSaveClick(nullptr);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Quillet - Save");
  const std::string& text = dialogs.Shown()[0].Text;
  EXPECT_NE(text.find("\"" + blocked + "/quillet\""), std::string::npos) << text;
  EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
  EXPECT_EQ(ReadAll(p), "typed\none\n");
  EXPECT_TRUE(Ed().Modified());
  if (was)
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
}

TEST_F(FilesOnDiskTest, ProcFilesOpen) {
  ScriptedDialogs dialogs;
  Start(*form, {"/proc/self/status"});
  EXPECT_TRUE(dialogs.Shown().empty());
  ASSERT_GT(Ed().Lines().Count(), 3);
  EXPECT_EQ(Ed().Lines().Get(0).rfind("Name:", 0), 0u);
}

// While the overwrite question is open the file is swapped for a link to a private file: Yes
// holds only for the file the question named, so the text never reaches the private file.
TEST_F(FilesOnDiskTest, ALinkSwappedInWhileTheQuestionIsOpenIsNeverWrittenThrough) {
  struct Case {
    const char* Name;
    mode_t FolderMode;
    uid_t LinkOwner;  // -1: the saver's own link
    bool Refused;     // another user's link in a shared folder is never followed
  } cases[] = {
      {"own folder, own link: asked again", 0755, static_cast<uid_t>(-1), false},
      {"shared sticky folder, another user's link: refused", 01777, 65534, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.LinkOwner != static_cast<uid_t>(-1) && geteuid() != 0)
      GTEST_SKIP() << "needs root to give a link to another user";
    test::TempFolder shared{std::string("quillet-swap-") + (c.Refused ? "s" : "o")};
    chmod(shared.Path().c_str(), c.FolderMode);
    const std::string p = shared / "notes.txt", secret = folder / "secret";
    WriteAll(secret, "private\n");
    chmod(secret.c_str(), 0600);
    WriteAll(p, "one\n");
    ScriptedDialogs dialogs;
    form = std::make_unique<TForm1>();
    OpenAndEdit(p);
    WriteAll(p, "one\nappended\n");  // another program's change: Save asks
    dialogs.ThenDo(IDYES, [&] {
      fs::remove(p);
      fs::create_symlink(secret, p);
      if (c.LinkOwner != static_cast<uid_t>(-1)) {
        ASSERT_EQ(lchown(p.c_str(), c.LinkOwner, -1), 0);
      }
    });
    dialogs.Then(c.Refused ? IDOK : IDNO);
    form->mnuSaveClick(nullptr);
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[0].Text, Question(p));
    EXPECT_EQ(dialogs.Shown()[0].Flags & MB_DEFBUTTON2, MB_DEFBUTTON2) << "No is the default";
    if (c.Refused) {
      EXPECT_NE(dialogs.Shown()[1].Text.find("is a link of another user"), std::string::npos)
          << dialogs.Shown()[1].Text;
    } else {
      EXPECT_EQ(dialogs.Shown()[1].Text, Question(secret)) << "asked again, naming the target";
    }
    EXPECT_EQ(ReadAll(secret), "private\n");
    EXPECT_TRUE(fs::is_symlink(p));
    EXPECT_TRUE(Ed().Modified());
    fs::remove(p);
  }
}

// A zero byte another program wrote into the file does not make the user's text binary: the
// save asks about the outside change as for any other, and Save As is never taken away.
TEST_F(FilesOnDiskTest, AZeroByteWrittenByAnotherProgramDoesNotTrapTheText) {
  const std::string p = folder / "doc.txt";
  WriteAll(p, "one\n");
  ScriptedDialogs dialogs;
  OpenAndEdit(p);
  WriteAll(p, std::string("other\0program", 13));
  dialogs.Then(IDYES);
  form->mnuSaveClick(nullptr);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Text, Question(p));
  EXPECT_EQ(ReadAll(p), "typed\none\n");
  EXPECT_FALSE(Ed().Modified());
  EXPECT_TRUE(form->mnuSave->Enabled());
  EXPECT_TRUE(form->mnuSaveAs->Enabled());
}

// A file deleted while open: the window holds the only copy, so the document counts as
// modified, closing asks, and Save writes the file again at its name.
TEST_F(FilesOnDiskTest, AFileDeletedWhileOpenIsKeptAndSavedAgainAtItsName) {
  const std::string p = folder / "doc.txt";
  WriteAll(p, "one\r\ntwo\r\n");
  ScriptedDialogs dialogs;
  Start(*form, {p});
  ASSERT_FALSE(Ed().Modified());
  fs::remove(p);
  ASSERT_TRUE(WaitFor([&] { return Ed().Modified(); })) << "the deletion went unnoticed";
  EXPECT_NE(form->StatusBar1.PanelText(1).find("deleted by another program"), std::string::npos)
      << form->StatusBar1.PanelText(1);
  EXPECT_TRUE(form->btnSave->Enabled());
  // Closing asks; Yes saves at the old name, with no Save As dialog.
  dialogs.Then(IDYES);
  form->QuerySaveChanges();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Text, "Save changes to \"doc.txt\"?");
  EXPECT_EQ(ReadAll(p), "one\r\ntwo\r\n");
  EXPECT_EQ(form->CurrentFileName, p);
  EXPECT_FALSE(Ed().Modified());
  // Watched again: an outside change after the save is noticed as before.
  Ed().Lines().Put(0, "mine");
  Ed().SetModified(true);
  WriteAll(p, "theirs\n");
  EXPECT_TRUE(WaitFor([&] {
    return form->StatusBar1.PanelText(1).find("changed by another program") != std::string::npos;
  }));
}

// A write in place that fails puts the old bytes back; that is no outside change, and the
// status bar says what did happen.
TEST_F(FilesOnDiskTest, AFailedSaveInPlaceIsToldAsSuchNotAsAnOutsideChange) {
  const std::string p = folder / "doc.txt", other = folder / "other.txt";
  const std::string cache = folder / "cache";
  WriteAll(p, "one\n");
  fs::create_hard_link(p, other);  // saved in place
  const char* was = std::getenv("XDG_CACHE_HOME");
  const std::string saved = was ? was : "";
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  ScriptedDialogs dialogs;
  OpenAndEdit(p);
  Ed().Lines().Put(0, std::string(200 * 1024, 'x'));
  // Writes past 64 KiB fail, as on a full disk.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = {64 * 1024, old.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  dialogs.Then(IDOK);
  form->mnuSaveClick(nullptr);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldSignal);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_NE(dialogs.Shown()[0].Text.find("put back as it was"), std::string::npos)
      << dialogs.Shown()[0].Text;
  EXPECT_EQ(ReadAll(p), "one\n");
  EXPECT_TRUE(Ed().Modified());
  const std::string status = form->StatusBar1.PanelText(1);
  EXPECT_NE(status.find("Not saved: Cannot write file"), std::string::npos) << status;
  EXPECT_NE(status.find("File too large"), std::string::npos) << status;
  // The watcher's notice of the restore changes nothing.
  EXPECT_FALSE(WaitFor(
      [&] { return form->StatusBar1.PanelText(1).find("another program") != std::string::npos; }));
  // And the next save asks nothing: the file is as the save found it.
  Ed().Lines().Put(0, "short");
  form->mnuSaveClick(nullptr);
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(ReadAll(other), "short\none\n");
  if (was)
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace ql
