/** @file DocumentTest.cpp  The document's life in the main window: open, save, reload, drop,
 * with every question answered through the dialog seam. */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/Main.h"
#include "platform/base/FileUtils.h"
#include "platform/qt/Shell.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::ScriptedDialogs;
using test::WriteAll;

// Unlike CommandsTest, the fixture only builds the form; each test calls Start with its own
// command line, so the first-showing sequence sees that command line.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().SetTitle(AppName);
    // The settings file lives in the test's temporary folder, so tests that read or write settings
    // do not see each other's files.
    TForm1::SettingsFileOverride = (dir / "settings.ini").string();
    form = std::make_unique<TForm1>();
  }
  void TearDown() override {
    form.reset();
    TForm1::SettingsFileOverride.clear();
  }
  std::string File(const std::string& Name, const std::string& Bytes) {
    std::string p = (dir / Name).string();
    WriteAll(p, Bytes);
    return p;
  }
  /// Shows nothing: runs the first-showing sequence directly.
  void Start(std::vector<std::string> Args = {}) {
    // The command line must be in place before FormShow, which reads it during the first-showing
    // sequence.
    form->CommandLine = std::move(Args);
    form->FormShow(nullptr);
  }
  TQuillEdit& Ed() { return *form->se1; }

  test::TempFolder folder{"quillet-doc"};
  const fs::path& dir = folder.Path();
  std::unique_ptr<TForm1> form;
};

// Without a settings file the form starts untitled and empty, with full path, toolbar and status
// bar on and start-with-last-file off, and it asks nothing.
TEST_F(DocumentTest, FirstStartWithoutSettingsIsUntitledWithFullPathOn) {
  ScriptedDialogs dialogs;
  Start();
  EXPECT_EQ(form->CurrentFileName, "Untitled");
  EXPECT_EQ(form->Caption(), "Untitled - Quillet");
  EXPECT_TRUE(form->mnuFullPath->Checked());
  EXPECT_TRUE(form->mnuToolbar->Checked());
  EXPECT_TRUE(form->mnuStatusBar->Checked());
  EXPECT_FALSE(form->mnuStart->Checked());
  EXPECT_EQ(Ed().Lines().Count(), 0);
  EXPECT_EQ(form->StatusBar1.PanelText(2), "1:1");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(DocumentTest, TheFirstWindowIsCentredOnTwoThirdsOfTheScreen) {
  ScriptedDialogs dialogs;
  Start();
  const TRect area = Screen::PrimaryWorkArea(), r = form->BoundsRect();
  // With no stored place, the window takes two thirds of the work area in each direction; the
  // centre is checked within 1 pixel because of the integer halving.
  EXPECT_EQ(r.Width(), area.Width() * 2 / 3);
  EXPECT_EQ(r.Height(), area.Height() * 2 / 3);
  EXPECT_NEAR(r.Left + r.Width() / 2, area.Left + area.Width() / 2, 1);
  EXPECT_NEAR(r.Top + r.Height() / 2, area.Top + area.Height() / 2, 1);
  // A place of its own, once stored, is where it opens; so is the file dialogs' size.
  form->SetBounds(area.Left + 10, area.Top + 20, 300, 200);
  SetFileDialogSize({700, 500});
  TCloseAction close = TCloseAction::caHide;
  form->FormClose(nullptr, close);
  SetFileDialogSize({});
  form = std::make_unique<TForm1>();
  Start();
  const TRect again = form->BoundsRect();
  EXPECT_EQ(again.Left, area.Left + 10);
  EXPECT_EQ(again.Top, area.Top + 20);
  EXPECT_EQ(again.Width(), 300);
  EXPECT_EQ(FileDialogSize().Width, 700);
  EXPECT_EQ(FileDialogSize().Height, 500);
  // The file-dialog size is reset again so that it does not carry over into later tests.
  SetFileDialogSize({});
}

TEST_F(DocumentTest, CommandLineFileOpensWithFullPathTitle) {
  // The CR LF breaks split the file into two lines; the full path appears in the title and at the
  // top of the recent list.
  std::string p = File("a.txt", "one\r\ntwo\r\n");
  ScriptedDialogs dialogs;
  Start({p});
  EXPECT_EQ(form->CurrentFileName, p);
  EXPECT_EQ(form->Caption(), p + " - Quillet");
  ASSERT_EQ(Ed().Lines().Count(), 2);
  EXPECT_EQ(Ed().Lines().Get(1), "two");
  EXPECT_FALSE(Ed().Modified());
  EXPECT_TRUE(form->mnuFind->Enabled());
  EXPECT_EQ(form->RecentFiles[0], p);
}

/// Records what the desktop would have been asked to do.
class RecordingShell : public TShell {
 public:
  // Each argument is recorded as one start of the program, as "Program argument", and the start
  // always reports success.
  bool StartProgram(const std::string& Program, const std::vector<std::string>& Args) override {
    for (const std::string& a : Args) Started.push_back(Program + " " + a);
    return true;
  }
  void AddRecentDocument(const std::string& Path) override { Recent.push_back(Path); }
  std::vector<std::string> Started, Recent;
};

// Relative arguments are resolved against the temporary folder, which is made the working
// directory for this test only.
TEST_F(DocumentTest, SeveralCommandLineArguments) {
  File("my file.txt", "spaced\n");
  File("a.txt", "A\n");
  File("b.txt", "B\n");
  struct Row {
    std::vector<std::string> Args;
    std::string Opened;
    std::vector<std::string> Started;
  };
  std::string exe = Application().ExeName();
  const Row rows[] = {
      {{"my", "file.txt"}, "my file.txt", {}},
      {{"a.txt", "b.txt", "my"},
       "a.txt",
       {exe + " " + (dir / "b.txt").string(), exe + " " + (dir / "my").string()}},
  };
  fs::path cwd = fs::current_path();
  fs::current_path(dir);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Opened);
    auto shell = std::make_unique<RecordingShell>();
    RecordingShell* seen = shell.get();
    SetShell(std::move(shell));
    form = std::make_unique<TForm1>();
    ScriptedDialogs dialogs;
    Start(r.Args);
    EXPECT_EQ(form->CurrentFileName, (dir / r.Opened).string());
    EXPECT_EQ(seen->Started, r.Started);
  }
  fs::current_path(cwd);
  // The default shell is restored so that later tests do not record into a destroyed object.
  SetShell(nullptr);
}

TEST_F(DocumentTest, OpenedAndSavedFilesGoToTheDesktopsRecentList) {
  std::string p = File("a.txt", "A\n");
  std::string target = (dir / "b.txt").string();
  auto shell = std::make_unique<RecordingShell>();
  RecordingShell* seen = shell.get();
  SetShell(std::move(shell));
  ScriptedDialogs dialogs;
  Start({p});
  Ed().SetSelTextExternal("x");
  form->mnuSaveClick(nullptr);
  dialogs.Then(IDOK, target);
  form->mnuSaveAsClick(nullptr);
  std::vector<std::string> recent = seen->Recent;
  SetShell(nullptr);
  // Opening p, saving it and saving it as target each add one entry to the desktop's recent list,
  // so p appears twice.
  EXPECT_EQ(recent, (std::vector<std::string>{p, p, target}));
}

TEST_F(DocumentTest, BinaryCommandLineFileAsksAndNoLeavesEditorEmpty) {
  // A zero byte marks the file as binary: the question comes with the Sent-to caption, and No
  // leaves the editor empty.
  std::string p = File("b.bin", std::string("ab\0cd", 5));
  ScriptedDialogs dialogs;
  dialogs.Then(IDNO);
  Start({p});
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Sent to-> Quillet");
  EXPECT_EQ(dialogs.Shown()[0].Text,
            "It seems to be an executable or a binary file which cannot be viewed properly with "
            "Quillet!\n\nOpen it anyway?");
  EXPECT_EQ(dialogs.Shown()[0].Flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(Ed().Lines().Count(), 0);
}

TEST_F(DocumentTest, RtfOnCommandLineIsNotQuestionedEvenWithZeroByte) {
  // A file starting with the RTF signature is not asked about, even with a zero byte inside.
  std::string p = File("r.rtf", std::string("{\\rtf1 a\0b\n", 11));
  ScriptedDialogs dialogs;
  Start({p});
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(Ed().Lines().Count(), 1);
}

TEST_F(DocumentTest, MissingCommandLineFileReportsError) {
  std::string p = (dir / "missing.txt").string();
  ScriptedDialogs dialogs;
  dialogs.Then(IDOK);
  Start({p});
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Sent to -> Quillet");
  // The message names the path twice and adds the system's reason; the missing file is not added
  // to the recent list.
  EXPECT_EQ(dialogs.Shown()[0].Text, "Error opening " + p + " !\n\nCannot open file \"" + p +
                                         "\". No such file or directory");
  EXPECT_EQ(dialogs.Shown()[0].Flags, MB_OK | MB_ICONSTOP);
  for (int i = 0; i < form->RecentFiles.Count(); ++i) EXPECT_NE(form->RecentFiles[i], p);
}

TEST_F(DocumentTest, BinaryTestCountsOnlyTheFirst8192Bytes) {
  struct Row {
    size_t ZeroAt;
    size_t Size;
    bool Binary;
  };
  for (Row r :
       {Row{0, 10, true}, Row{8191, 9000, true}, Row{8192, 9000, false}, Row{9999, 4, false}}) {
    std::string bytes(r.Size, 'x');
    if (r.ZeroAt < r.Size) bytes[r.ZeroAt] = '\0';
    std::string p = File("z.dat", bytes);
    SCOPED_TRACE(r.ZeroAt);
    EXPECT_EQ(TForm1::IsBinaryFile(p), r.Binary);
  }
  // A file that does not exist is not binary.
  EXPECT_FALSE(TForm1::IsBinaryFile((dir / "none").string()));
  // The RTF check wants the exact, case-sensitive signature: a shorter start or upper case does
  // not count.
  EXPECT_TRUE(TForm1::IsRtfFile(File("r1", "{\\rtf1")));
  EXPECT_FALSE(TForm1::IsRtfFile(File("r2", "{\\rt")));
  EXPECT_FALSE(TForm1::IsRtfFile(File("r3", "{\\RTF1")));
}

TEST_F(DocumentTest, SaveWritesBackBytesAndKeepsLineBreakStyle) {
  std::string crlf = File("crlf.txt", "a\r\n\tb\r\n");
  std::string lf = File("lf.txt", "a\nb\n");
  // Saving an unchanged text writes back exactly the bytes read, CR LF or LF breaks and tabs
  // included.
  for (const std::string& p : {crlf, lf}) {
    std::string before = ReadAll(p);
    ScriptedDialogs dialogs;
    form = std::make_unique<TForm1>();
    Start({p});
    Ed().SetModified(true);
    form->mnuSaveClick(nullptr);
    EXPECT_EQ(ReadAll(p), before);
    EXPECT_FALSE(Ed().Modified());
  }
}

TEST_F(DocumentTest, SaveChangesPromptCancelAbortsNew) {
  std::string p = File("doc.txt", "x\n");
  ScriptedDialogs dialogs;
  Start({p});
  Ed().SetModified(true);
  dialogs.Then(IDCANCEL);
  // Cancel at the save question throws EAbort, which stops New; the name and the modified flag
  // stay.
  EXPECT_THROW(form->mnuNewClick(nullptr), EAbort);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Quillet - Save");
  EXPECT_EQ(dialogs.Shown()[0].Text, "Save changes to \"doc.txt\"?");
  EXPECT_EQ(dialogs.Shown()[0].Flags, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(form->CurrentFileName, p);
  EXPECT_TRUE(Ed().Modified());
}

TEST_F(DocumentTest, SaveChangesPromptNoThenNewGivesUntitled) {
  std::string p = File("doc.txt", "x\n");
  ScriptedDialogs dialogs;
  Start({p});
  Ed().SetModified(true);
  dialogs.Then(IDNO);
  // No discards the changes: the file on disk keeps its old text and the editor becomes an empty
  // untitled document.
  form->mnuNewClick(nullptr);
  EXPECT_EQ(form->CurrentFileName, "Untitled");
  EXPECT_EQ(Ed().Lines().Count(), 0);
  EXPECT_EQ(ReadAll(p), "x\n");
}

TEST_F(DocumentTest, YesOnUntitledSavesThroughSaveAsThenGoesOn) {
  ScriptedDialogs dialogs;
  Start();
  Ed().SetSelTextExternal("text");
  std::string target = (dir / "kept.txt").string();
  // Yes on an untitled document opens Save As; after that file is written, New goes on and empties
  // the editor.
  dialogs.Then(IDYES).Then(IDOK, target);  // save changes? -> Yes; Save As -> kept.txt
  form->mnuNewClick(nullptr);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].Kind, TDialogKind::SaveFile);
  EXPECT_EQ(dialogs.Shown()[1].Caption, "Save As");
  // The saved file ends with a line break that was not typed.
  EXPECT_EQ(ReadAll(target), "text\n");
  EXPECT_EQ(form->CurrentFileName, "Untitled");
  EXPECT_EQ(Ed().Lines().Count(), 0);
}

TEST_F(DocumentTest, SaveAsProposesTheWholeNameAndPicksFilter) {
  fs::create_directories(dir / "proj.v2");
  struct Row {
    std::string Doc;
    int Filter;
  };
  // Save As proposes the whole path; the filter index follows the extension: 3 for cpp, 11 for
  // ini, and 13 for no extension, a dot file or an unknown extension; a dot in a folder name is no
  // extension.
  for (const Row& r :
       {Row{"proj.v2/README", 13}, Row{".bashrc", 13}, Row{"proj.v2/.config.ini", 11},
        Row{"main.cpp", 3}, Row{"archive.tar.gz", 13}}) {
    SCOPED_TRACE(r.Doc);
    std::string doc = File(r.Doc, "r\n");
    form = std::make_unique<TForm1>();
    ScriptedDialogs dialogs;
    Start({doc});
    dialogs.Then(IDCANCEL);
    form->mnuSaveAsClick(nullptr);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].Value, doc);
    EXPECT_EQ(dialogs.Shown()[0].FilterIndex, r.Filter);
  }
}

TEST_F(DocumentTest, SaveAsAddsAnExtensionOnlyToANameTypedWithout) {
  // The name answered, the file type chosen (1-based) and the default extension: the file
  // written. Answering the proposal unchanged is pressing Enter.
  // The status bar names the highlighter chosen for the name written.
  struct Row {
    std::string Typed;
    int Filter;
    std::string DefaultExt, Written, Syntax;
  };
  // sa2 gets .cpp from the chosen filter rather than the default extension; sa3, under filter 13,
  // gets the default htm; sa5 under filter 1 gets txt; a typed extension, even an empty one after
  // a trailing dot, is kept.
  for (const Row& r :
       {Row{"sa1.c", 3, "txt", "sa1.c", "CPP"}, Row{"sa2", 3, "txt", "sa2.cpp", "CPP"},
        Row{"sa3", 13, "htm", "sa3.htm", "HTM"}, Row{"sa4.h", 3, "txt", "sa4.h", "CPP"},
        Row{"sa5", 1, "pl", "sa5.txt", "NON"}, Row{"sa6.", 13, "txt", "sa6.", "NON"}}) {
    SCOPED_TRACE(r.Typed);
    // The document is sa1.c itself, so the first row saves over the file that is open.
    std::string doc = File("sa1.c", "int main;\n");
    form = std::make_unique<TForm1>();
    ScriptedDialogs dialogs;
    Start({doc});
    form->SaveDialog1.DefaultExt = r.DefaultExt;
    const std::string typed = (dir / r.Typed).string();
    dialogs.Then(IDOK, typed, r.Filter);
    form->mnuSaveAsClick(nullptr);
    const std::string written = (dir / r.Written).string();
    EXPECT_EQ(form->CurrentFileName, written);
    EXPECT_EQ(ReadAll(written), "int main;\n");
    // When an extension is added, no file is created under the name as typed.
    if (r.Typed != r.Written) {
      EXPECT_FALSE(fs::exists(typed));
    }
    // The highlighter is chosen again for the name written, so sa6. gets none.
    EXPECT_EQ(form->StatusBar1.PanelText(5), r.Syntax);
  }
}

TEST_F(DocumentTest, SaveAsWritesNewFileAndNamesDocument) {
  std::string p = File("old.txt", "one\n");
  std::string target = (dir / "new.txt").string();
  ScriptedDialogs dialogs;
  Start({p});
  dialogs.Then(IDOK, target);
  form->mnuSaveAsClick(nullptr);
  EXPECT_EQ(ReadAll(target), "one\n");
  EXPECT_EQ(form->CurrentFileName, target);
  EXPECT_EQ(form->RecentFiles[0], target);
}

TEST_F(DocumentTest, FailedSaveShowsReasonKeepsOldFileAndModified) {
  std::string p = File("keep.txt", "original\n");
  ScriptedDialogs dialogs;
  Start({p});
  Ed().Lines().Put(0, "changed and longer");
  Ed().SetModified(true);
  // A file the program may not replace: its folder cannot be written (even by root, the
  // kernel's own files cannot be replaced).
  form->CurrentFileName = "/proc/version";
  // Free space is stubbed as huge so that the space check passes and the failure comes from the
  // write; the real function is put back right after.
  TForm1::DiskFree = [](const std::string&) { return int64_t(1) << 40; };
  dialogs.Then(IDOK);
  form->mnuSaveClick(nullptr);
  TForm1::DiskFree = &DiskFreeFor;
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Quillet - Save");
  // rfind at position 0 tests that the text begins with this prefix; the system's reason follows
  // it.
  EXPECT_EQ(dialogs.Shown()[0].Text.rfind("Unable to save \"/proc/version\"!\n\n", 0), 0u)
      << dialogs.Shown()[0].Text;
  EXPECT_GT(dialogs.Shown()[0].Text.size(), 40u);  // the system's reason follows
  // The old file keeps its text, and the document stays modified and saveable.
  EXPECT_EQ(ReadAll(p), "original\n");
  EXPECT_TRUE(Ed().Modified());
  EXPECT_TRUE(form->btnSave->Enabled());
}

TEST_F(DocumentTest, GrownFileOnAFullDiskIsNotSaved) {
  std::string p = File("grow.txt", "ab\n");
  ScriptedDialogs dialogs;
  Start({p});
  // freeBytes is static so that the lambda reads each row's value without capturing anything.
  static int64_t freeBytes;
  TForm1::DiskFree = [](const std::string&) { return freeBytes; };
  struct Row {
    int64_t Free;
    bool Grown;
    bool Refused;
  };
  // The file holds "ab\n"; "abcdef" grows it by 4 bytes: 4 bytes free is refused and 5 is enough;
  // shrinking to "a" saves even with 0 bytes free.
  for (Row r : {Row{4, true, true}, Row{5, true, false}, Row{0, false, false}}) {
    SCOPED_TRACE(r.Free);
    freeBytes = r.Free;
    Ed().Lines().Put(0, r.Grown ? "abcdef" : "a");
    Ed().SetModified(true);
    std::string before = ReadAll(p);
    if (r.Refused) dialogs.Then(IDOK);
    // The history is cleared so that Shown holds only this row's dialogs.
    DialogSeam::ClearHistory();
    form->mnuSaveClick(nullptr);
    if (r.Refused) {
      ASSERT_EQ(dialogs.Shown().size(), 1u);
      EXPECT_EQ(dialogs.Shown()[0].Caption, "Quillet - Save");
      EXPECT_EQ(dialogs.Shown()[0].Flags, MB_OK);
      EXPECT_EQ(dialogs.Shown()[0].Text,
                "Unable to save it!\n\nNot enough space !\nPlease free up at least " +
                    std::to_string(Ed().Lines().GetText().size() - 4) + " bytes on drive \"" +
                    MountPointOf(p) + "\" and try again !\n\nCurrently 4 bytes available.");
      EXPECT_EQ(ReadAll(p), before);
      EXPECT_TRUE(Ed().Modified());
    } else {
      EXPECT_TRUE(dialogs.Shown().empty());
      EXPECT_FALSE(Ed().Modified());
    }
  }
  TForm1::DiskFree = &DiskFreeFor;
}

TEST_F(DocumentTest, SavingABinaryFileIsRefusedUntilTheDocumentChanges) {
  std::string p = File("bin.dat", std::string("a\0b\n", 4));
  ScriptedDialogs dialogs;
  // Yes opens the binary file; Save is then refused with a message that points to Save As.
  dialogs.Then(IDYES);
  Start({p});
  dialogs.Then(IDOK);
  form->mnuSaveClick(nullptr);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].Text.rfind("I'm sorry but, binary files are not to be saved with "
                                          "Quillet. So the file is not saved.\n\n",
                                          0),
            0u);
  EXPECT_NE(dialogs.Shown()[1].Text.find("Save As"), std::string::npos) << "says what to do";
  EXPECT_FALSE(form->btnSave->Enabled());
  EXPECT_FALSE(form->mnuSave->Enabled());
  EXPECT_TRUE(form->mnuSaveAs->Enabled()) << "the text can always be kept";

  // Saving comes back as soon as the document changes, and for a new document.
  Ed().SetSelTextExternal("x");
  EXPECT_TRUE(form->mnuSave->Enabled());
  EXPECT_TRUE(form->mnuSaveAs->Enabled());
  EXPECT_TRUE(form->btnSave->Enabled());

  dialogs.Then(IDOK);
  // Saving the edited document is still refused, and Save is turned off again.
  form->mnuSaveClick(nullptr);
  ASSERT_FALSE(form->mnuSave->Enabled());
  // A new document turns Save back on.
  dialogs.Then(IDNO);  // save changes? No
  form->mnuNewClick(nullptr);
  EXPECT_TRUE(form->mnuSave->Enabled());
  EXPECT_TRUE(form->mnuSaveAs->Enabled());
}

TEST_F(DocumentTest, RefusedBinaryFileInOpenChangesNothing) {
  std::string c = File("main.c", "int x;\n");
  std::string bin = File("data.pas", std::string("a\0b\n", 4));
  ScriptedDialogs dialogs;
  Start({c});
  Ed().SetSelTextExternal("typed ");
  int syntax = form->CheckedSyntaxPosition();
  TQuillCustomHighlighter* hl = Ed().Highlighter();
  ASSERT_NE(hl, nullptr);
  // The save question gets No, the Open dialog gets the binary file, and the binary question gets
  // No, which leaves everything as before the command: name, text, highlighter, syntax item, undo,
  // modified flag and recent list.
  dialogs.Then(IDNO).Then(IDOK, bin).Then(IDNO);  // save changes? No; Open bin; open it? No
  form->mnuOpenClick(nullptr);
  ASSERT_EQ(dialogs.Shown().size(), 3u);
  EXPECT_EQ(dialogs.Shown()[2].Caption, "Quillet - Open");
  EXPECT_EQ(form->CurrentFileName, c);
  EXPECT_EQ(Ed().Lines().Get(0), "typed int x;");
  EXPECT_EQ(Ed().Highlighter(), hl);
  EXPECT_EQ(form->CheckedSyntaxPosition(), syntax);
  EXPECT_TRUE(Ed().CanUndo());
  EXPECT_TRUE(form->btnUndo->Enabled());
  EXPECT_TRUE(Ed().Modified());
  EXPECT_EQ(form->RecentFiles[0], c);
}

TEST_F(DocumentTest, FailedOpenSaysWhyAndKeepsTheDocument) {
  std::string c = File("main.c", "int x;\n");
  fs::create_directories(dir / "folder.txt");
  // A missing path and a folder with a text extension both fail to open, with a message that names
  // the path and the reason.
  for (const std::string& bad : {(dir / "missing.txt").string(), (dir / "folder.txt").string()}) {
    SCOPED_TRACE(bad);
    form = std::make_unique<TForm1>();
    ScriptedDialogs dialogs;
    Start({c});
    Ed().SetSelTextExternal("typed ");
    TQuillCustomHighlighter* hl = Ed().Highlighter();
    dialogs.Then(IDNO).Then(IDOK, bad).Then(IDOK);  // save changes? No; Open bad; OK
    form->mnuOpenClick(nullptr);
    ASSERT_EQ(dialogs.Shown().size(), 3u);
    const TDialogRequest& message = dialogs.Shown()[2];
    EXPECT_EQ(message.Caption, "Quillet - Open");
    EXPECT_EQ(message.Flags, MB_OK | MB_ICONSTOP);
    EXPECT_NE(message.Text.find(bad), std::string::npos) << message.Text;
    EXPECT_TRUE(message.Text.find("No such file") != std::string::npos ||
                message.Text.find("is not a regular file.") != std::string::npos)
        << message.Text;
    EXPECT_EQ(form->CurrentFileName, c);
    EXPECT_EQ(Ed().Lines().Get(0), "typed int x;");
    EXPECT_EQ(Ed().Highlighter(), hl);
    EXPECT_TRUE(Ed().CanUndo());
    EXPECT_EQ(form->FindRecentFile(bad), -1);
  }
}

// A file that opens but fails while it is read (/proc/self/mem fails at its first byte): the
// document the user had stays exactly as it was, its name, text, changes and undo included.
TEST_F(DocumentTest, AFileThatFailsWhileReadLeavesTheDocumentAsItWas) {
  const std::string c = File("main.c", "int x;\n"), bad = "/proc/self/mem";
  struct Way {
    const char* Name;
    std::function<void(TForm1&, ScriptedDialogs&)> Open;
  } ways[] = {
      {"Open",
       [&](TForm1& f, ScriptedDialogs& d) {
         d.Then(IDNO).Then(IDOK, bad).Then(IDOK);  // save changes? No; Open it; the message
         f.mnuOpenClick(nullptr);
       }},
      {"drop",
       [&](TForm1& f, ScriptedDialogs& d) {
         d.Then(IDNO);
         TStringList files;
         files.Add(bad);
         // A drop answers No at the save question, then the failure surfaces as an Exception
         // rather than as a message box.
         EXPECT_THROW(f.se1DropFiles(nullptr, 0, 0, files), Exception);
       }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.Name);
    form = std::make_unique<TForm1>();
    ScriptedDialogs dialogs;
    Start({c});
    Ed().SetSelTextExternal("typed ");
    TQuillCustomHighlighter* hl = Ed().Highlighter();
    w.Open(*form, dialogs);
    // Only the Open way shows three dialogs, and its third one carries the system's I/O error.
    if (dialogs.Shown().size() == 3) {
      EXPECT_NE(dialogs.Shown()[2].Text.find("Input/output error"), std::string::npos)
          << dialogs.Shown()[2].Text;
    }
    EXPECT_EQ(form->CurrentFileName, c);
    ASSERT_EQ(Ed().Lines().Count(), 1);
    EXPECT_EQ(Ed().Lines().Get(0), "typed int x;");
    EXPECT_TRUE(Ed().Modified());
    EXPECT_TRUE(Ed().CanUndo());
    EXPECT_EQ(Ed().Highlighter(), hl);
    EXPECT_EQ(form->FindRecentFile(bad), -1);
  }
}

TEST_F(DocumentTest, FailedSaveAsKeepsNameHighlighterAndRecentList) {
  std::string c = File("main.c", "int x;\n");
  ScriptedDialogs dialogs;
  Start({c});
  TQuillCustomHighlighter* hl = Ed().Highlighter();
  // A folder that does not exist makes Save As fail, so the name, highlighter and recent list stay
  // as they were.
  std::string bad = "/proc/no-such-folder/page.html";
  dialogs.Then(IDOK, bad).Then(IDOK);
  form->mnuSaveAsClick(nullptr);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].Caption, "Quillet - Save");
  EXPECT_EQ(form->CurrentFileName, c);
  EXPECT_EQ(Ed().Highlighter(), hl);
  EXPECT_EQ(form->FindRecentFile(bad), -1);
}

TEST_F(DocumentTest, UndoPastTheSavedStateAsksBeforeClosing) {
  std::string p = File("doc.txt", "a\n");
  ScriptedDialogs dialogs;
  Start({p});
  Ed().SetSelTextExternal("x");
  form->mnuSaveClick(nullptr);
  EXPECT_EQ(ReadAll(p), "xa\n");
  // An undo after saving makes the document differ from the file again, so closing asks, and
  // Cancel sets the action to caNone.
  Ed().Undo();
  dialogs.Then(IDCANCEL);
  TCloseAction action = TCloseAction::caHide;
  form->FormClose(nullptr, action);
  EXPECT_EQ(action, TCloseAction::caNone);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Quillet - Save");
}

TEST_F(DocumentTest, SavingAnUntitledDocumentNeverLooksAtAFileNamedUntitled) {
  // A binary file named Untitled in the working directory must not affect the save: the untitled
  // document goes straight to the Save As dialog, and Save stays enabled after Cancel.
  File("Untitled", std::string("bin\0ary", 7));
  fs::path cwd = fs::current_path();
  fs::current_path(dir);
  ScriptedDialogs dialogs;
  Start();
  Ed().SetSelTextExternal("text");
  dialogs.Then(IDCANCEL);
  form->mnuSaveClick(nullptr);
  fs::current_path(cwd);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Kind, TDialogKind::SaveFile);
  EXPECT_TRUE(form->mnuSave->Enabled());
}

TEST_F(DocumentTest, NewDocumentAfterACrLfFileIsSavedWithLf) {
  std::string crlf = File("crlf.txt", "a\r\n");
  std::string target = (dir / "new.txt").string();
  ScriptedDialogs dialogs;
  Start({crlf});
  // The CR LF style of the previous file does not carry over to a new document, which is saved
  // with LF.
  form->mnuNewClick(nullptr);
  Ed().SetSelTextExternal("b");
  dialogs.Then(IDOK, target);
  form->mnuSaveClick(nullptr);
  EXPECT_EQ(ReadAll(target), "b\n");
}

TEST_F(DocumentTest, LogStampAddsDateLineAtTheEnd) {
  std::string log = File("diary.txt", ".LOG\r\nfirst entry\r\n");
  std::string lo = File("short.txt", ".LO\r\n");
  ScriptedDialogs dialogs;
  Start({log});
  ASSERT_EQ(Ed().Lines().Count(), 4);
  EXPECT_EQ(Ed().Lines().Get(1), "");
  // Only the first five characters are compared with a fresh DateTimeText; the rest of the line is
  // accepted as it is.
  EXPECT_EQ(Ed().Lines().Get(2),
            TForm1::DateTimeText().substr(0, 5) + Ed().Lines().Get(2).substr(5));
  EXPECT_EQ(Ed().Lines().Get(3), "first entry");
  form = std::make_unique<TForm1>();
  // ".LO" is not the marker: no stamp is added.
  Start({lo});
  EXPECT_EQ(Ed().Lines().Count(), 1);
}

TEST_F(DocumentTest, DroppingSeveralFilesListsTheirPaths) {
  ScriptedDialogs dialogs;
  Start();
  TStringList files{"/a/one.txt", "/b/two.c", "/c/three"};
  // Dropping several files does not open them: their paths are inserted as lines, and the document
  // stays untitled.
  form->se1DropFiles(nullptr, 0, 0, files);
  EXPECT_EQ(form->CurrentFileName, "Untitled");
  ASSERT_EQ(Ed().Lines().Count(), 3);
  EXPECT_EQ(Ed().Lines().Get(2), "/c/three");
}

TEST_F(DocumentTest, DroppingOneBinaryFileAsksWithDragDropCaption) {
  std::string p = File("x.bin", std::string("\0", 1));
  ScriptedDialogs dialogs;
  Start();
  dialogs.Then(IDNO);
  TStringList files{p};
  // A single dropped binary file is asked about with the drag-and-drop caption; No keeps the
  // untitled document.
  form->se1DropFiles(nullptr, 0, 0, files);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Quillet - Drag & Drop");
  EXPECT_EQ(form->CurrentFileName, "Untitled");
}

TEST_F(DocumentTest, ReloadKeepsCaretAndQuickOpenWithEmptyListDoesNothing) {
  std::string p = File("r.txt", "aaaa\nbbbb\ncccc\n");
  ScriptedDialogs dialogs;
  Start({p});
  // After a reload from disk, the caret stays at the same column and line.
  Ed().SetCaretXY({3, 2});
  WriteAll(p, "AAAA\nBBBB\nCCCC\n");
  form->mnuReloadClick(nullptr);
  EXPECT_EQ(Ed().Lines().Get(1), "BBBB");
  EXPECT_EQ(Ed().CaretX(), 3);
  EXPECT_EQ(Ed().CaretY(), 2);

  form = std::make_unique<TForm1>();
  Start();
  // Reloading an untitled document does nothing and asks nothing.
  form->mnuReloadClick(nullptr);
  EXPECT_EQ(form->CurrentFileName, "Untitled");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(DocumentTest, SettingsWrittenAtCloseAndLastFileReopensWithStartWithMru) {
  std::string p = File("last.txt", "L\n");
  {
    ScriptedDialogs dialogs;
    Start({p});
    // With start-with-last-file on, closing writes "Last File" to the settings, and the next start
    // opens that file.
    form->mnuStart->SetChecked(true);
    TCloseAction action = TCloseAction::caHide;
    form->FormClose(nullptr, action);
    EXPECT_EQ(action, TCloseAction::caHide);
  }
  EXPECT_NE(ReadAll(TForm1::SettingsFileOverride).find("Last File=" + p), std::string::npos);
  form = std::make_unique<TForm1>();
  ScriptedDialogs dialogs;
  Start();
  EXPECT_EQ(form->CurrentFileName, p);
  EXPECT_EQ(Ed().Lines().Get(0), "L");
}

TEST_F(DocumentTest, StartWithMruWhenLastFileIsGoneIsSilent) {
  // The settings name a file that is gone and have start-with-last-file on: the start stays
  // untitled and asks nothing.
  WriteAll(TForm1::SettingsFileOverride,
           "[Main]\r\nLast File=/nowhere/gone.txt\r\n[Menus]\r\nSWF=1\r\n");
  ScriptedDialogs dialogs;
  Start();
  EXPECT_EQ(form->CurrentFileName, "Untitled");
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(DocumentTest, CancelInPromptKeepsWindowOpen) {
  ScriptedDialogs dialogs;
  Start();
  Ed().Lines().Add("x");
  Ed().SetModified(true);
  dialogs.Then(IDCANCEL);
  TCloseAction action = TCloseAction::caHide;
  // Cancel at the save question keeps the window open, and the settings file is not written.
  form->FormClose(nullptr, action);
  EXPECT_EQ(action, TCloseAction::caNone);
  EXPECT_FALSE(fs::exists(TForm1::SettingsFileOverride));
}

}  // namespace
}  // namespace ql
