/** @file CommandsTest.cpp  Edit, view and option commands, the state refresh, the syntax
 * menu and the recent-files list, driven through the main window's handlers. */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/Main.h"
#include "highlighters/QuillHighlighterChoice.h"
#include "platform/qt/Clipboard.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::ScriptedDialogs;

// Each test gets a fresh main window whose settings file lives in its own temporary folder, with
// the first-showing sequence already run, so tests do not see each other's settings or recent
// files.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().SetTitle(AppName);
    // The static override is set before the form is built, so the form reads and writes its
    // settings inside the temporary folder.
    TForm1::SettingsFileOverride = (dir / "settings.ini").string();
    form = std::make_unique<TForm1>();
    form->FormShow(nullptr);
  }
  void TearDown() override {
    // The form is destroyed before the override is cleared, so the form is gone before its
    // settings path is unset.
    form.reset();
    TForm1::SettingsFileOverride.clear();
  }
  std::string File(const std::string& Name, const std::string& Bytes) {
    std::string p = (dir / Name).string();
    test::WriteAll(p, Bytes);
    return p;
  }
  TQuillEdit& Ed() { return *form->se1; }
  // folder is declared before dir, and members are built in declaration order, so the folder
  // exists when dir binds to its path.
  test::TempFolder folder{"quillet-cmd"};
  const fs::path& dir = folder.Path();
  std::unique_ptr<TForm1> form;
  // Tests queue answers with Then and read every dialog that was asked in Shown.
  ScriptedDialogs dialogs;
};

TEST_F(CommandsTest, ShortcutsWorkBeforeTheirMenuWasEverOpened) {
  // A document opened at the start: Delete File and Move reach their commands at once, and
  // the tool button agrees.
  const std::string doc = File("doc.txt", "x\n");
  // The fixture's form is replaced by one that is really shown and active, with a document on its
  // command line, because key presses only reach shortcuts in an exposed, focused window.
  form = std::make_unique<TForm1>();
  form->CommandLine = {doc};
  form->Show();
  QWidget* w = form->Window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_TRUE(form->btnDelf->Enabled());
  // Keys go to the focused widget when there is one and to the window otherwise, each with Ctrl
  // held.
  auto press = [w](Qt::Key Key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : w, Key, Qt::ControlModifier);
  };
  const struct {
    Qt::Key Key;
    const char* Caption;
  } rows[] = {{Qt::Key_D, "Quillet - Delete File"}, {Qt::Key_M, "Move To (Rename As)"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Caption);
    // Counting before each press proves that exactly one dialog came from that shortcut, and
    // IDCANCEL leaves the document untouched.
    const size_t before = dialogs.Shown().size();
    dialogs.Then(IDCANCEL);
    press(r.Key);
    ASSERT_EQ(dialogs.Shown().size(), before + 1);
    EXPECT_EQ(dialogs.Shown().back().Caption, r.Caption);
  }
  // A new document has no file: neither command, nor the button.
  form->mnuNewClick(nullptr);
  EXPECT_FALSE(form->btnDelf->Enabled());
  press(Qt::Key_D);
  // The two dialogs are the ones from the loop: Ctrl+D on an untitled document asked nothing.
  EXPECT_EQ(dialogs.Shown().size(), 2u);
}

TEST_F(CommandsTest, TheCaretPanelShowsLargePlacesWhole) {
  auto* panel = form->StatusBar1.Widget()->findChild<QLabel*>("panel2");
  ASSERT_NE(panel, nullptr);
  // The desktop's font, then a large one chosen for the window.
  for (int pixels : {0, 24}) {
    SCOPED_TRACE(pixels);
    if (pixels) {
      QFont f = form->StatusBar1.Widget()->font();
      f.setPixelSize(pixels);
      form->StatusBar1.Widget()->setFont(f);
    }
    for (const char* place : {"1:1", "527193:21", "9999999:99999"}) {
      form->StatusBar1.SetPanelText(2, place);
      // A panel at least as wide as its size hint shows the longest caret place, up to
      // 9999999:99999, without cutting it.
      EXPECT_GE(panel->width(), panel->sizeHint().width()) << place;
    }
  }
}

struct StateRow {
  const char* Name;
  bool ReadOnly, Selection, Lines, Undo;
};

TEST_F(CommandsTest, UpdateCommandStatesFollowsTheEditor) {
  TForm1& f = *form;
  // Each row builds one editor state and checks every command that depends on it.
  for (StateRow r :
       {StateRow{"empty", false, false, false, false}, StateRow{"lines", false, false, true, false},
        StateRow{"selection", false, true, true, true},
        StateRow{"read-only selection", true, true, true, true},
        StateRow{"read-only no selection", true, false, true, true}}) {
    SCOPED_TRACE(r.Name);
    // Read-only is cleared first because the previous row may have left it on, and the edits below
    // need a writable editor; it is set for the row only after the text is built.
    Ed().SetReadOnly(false);
    Ed().ClearAll();
    Ed().ClearUndo();
    if (r.Lines) Ed().SetText("alpha\nbeta\n");
    // An external insert leaves one step to undo; with lines present the text becomes "xalpha".
    if (r.Undo) Ed().SetSelTextExternal("x");
    if (r.Selection) {
      Ed().SetBlockBegin({1, 1});
      Ed().SetBlockEnd({3, 1});
    }
    f.mnuDel->SetEnabled(true);  // "keeps its state" when read-only with a selection
    Ed().SetReadOnly(r.ReadOnly);
    f.UpdateCommandStates();
    // Undo needs both an undo step and a writable editor; Redo stays off because nothing was
    // undone.
    EXPECT_EQ(f.btnUndo->Enabled(), r.Undo && !r.ReadOnly);
    EXPECT_EQ(f.mnuUndo->Enabled(), f.btnUndo->Enabled());
    EXPECT_EQ(f.mnpUndo->Enabled(), f.btnUndo->Enabled());
    EXPECT_FALSE(f.btnRedo->Enabled());
    EXPECT_EQ(f.btnSave->Enabled(), Ed().Modified());
    EXPECT_EQ(f.btnFind->Enabled(), r.Lines);
    EXPECT_EQ(f.mnuFind->Enabled(), r.Lines);
    for (TMenuItem* m : {f.mnuCopy, f.mnpCopy, f.mnuCut, f.mnpCut})
      EXPECT_EQ(m->Enabled(), r.Selection) << m->Name();
    EXPECT_EQ(f.btnCopy->Enabled(), r.Selection);
    EXPECT_EQ(f.mnuDel->Enabled(), r.Selection);
    EXPECT_EQ(f.btnDel->Enabled(), f.mnuDel->Enabled());
    EXPECT_EQ(f.mnuGoto->Enabled(), r.Lines);
    // Strip, Clear and Replace follow read-only only when there is text; an empty editor turns
    // Strip HTML off.
    if (r.Lines) {
      EXPECT_EQ(f.mnuStriph->Enabled(), !r.ReadOnly);
      EXPECT_EQ(f.mnuClear->Enabled(), !r.ReadOnly);
      EXPECT_EQ(f.btnReplace->Enabled(), !r.ReadOnly);
    } else {
      EXPECT_FALSE(f.mnuStriph->Enabled());
    }
    EXPECT_EQ(f.mnuReplace->Enabled(), f.btnReplace->Enabled());
    EXPECT_EQ(f.mnpStriph->Enabled(), f.mnuStriph->Enabled());
    EXPECT_EQ(f.mnuDateTime->Enabled(), !r.ReadOnly);
    // Paste is only checked as off when read-only; otherwise it follows the clipboard, which other
    // tests fill.
    if (r.ReadOnly) {
      EXPECT_FALSE(f.btnPaste->Enabled());
    }
  }
}

// Text on the clipboard enables Paste; making the editor read-only turns it off again.
TEST_F(CommandsTest, PasteFollowsClipboardAndReadOnly) {
  Clipboard().SetContents("pasted", "", "");
  form->UpdateCommandStates();
  EXPECT_TRUE(form->btnPaste->Enabled());
  Ed().SetReadOnly(true);
  form->UpdateCommandStates();
  EXPECT_FALSE(form->mnuPaste->Enabled());
}

// The editor holds CR LF breaks; Copy All and Copy of a full selection both put only LF breaks on
// the clipboard.
TEST_F(CommandsTest, CopyAllPutsLfLineBreaksAsCopyDoes) {
  Ed().SetText("one\r\ntwo\r\n");
  form->mnuCopyAllClick(nullptr);
  EXPECT_EQ(Clipboard().Text(), "one\ntwo\n");
  Ed().SelectAll();
  form->mnuCopyClick(nullptr);
  EXPECT_EQ(Clipboard().Text().find('\r'), std::string::npos);
}

TEST_F(CommandsTest, InsertDateTimeAndTheLogStampWriteTheSameText) {
  form->mnuDateTimeClick(nullptr);
  std::string inserted = Ed().Lines().Get(0);
  EXPECT_EQ(inserted, TForm1::DateTimeText());
  std::string log = File("diary.txt", ".LOG\nentry\n");
  // The inserted stamp modified the document, so the save question comes first and is answered No
  // before the Open dialog takes the path.
  dialogs.Then(IDNO).Then(IDOK, log);  // save changes? No; Open the diary
  form->mnuOpenClick(nullptr);
  ASSERT_EQ(Ed().Lines().Count(), 4);
  EXPECT_EQ(Ed().Lines().Get(2), inserted);
}

TEST_F(CommandsTest, StatusPanelsCentredAndContextMenuHintsCopied) {
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(form->StatusBar1.PanelCentered(i), i == 2 || i == 3 || (i >= 5 && i <= 7)) << i;
  for (auto [popup, main] : {std::pair{form->mnpCopyAll, form->mnuCopyAll},
                             std::pair{form->mnpCopyPathName, form->mnuCopyPathName}}) {
    EXPECT_FALSE(main->Hint().empty()) << main->Name();
    EXPECT_EQ(popup->Hint(), main->Hint()) << popup->Name();
  }
}

TEST_F(CommandsTest, TrimLeadingSpaces) {
  // Only spaces and tabs at the start of each line go; CR LF breaks, trailing spaces and UTF-8
  // bytes such as é stay.
  EXPECT_EQ(TForm1::TrimLeading("  a\r\n    \r\nb "), "a\r\n\r\nb ");
  EXPECT_EQ(TForm1::TrimLeading("\t x y\n  \xC3\xA9"), "x y\n\xC3\xA9");
  // Trailing-space trimming is switched so that the command below removes leading spaces only.
  form->mnuTrailingSpaces->Click();  // keep trailing spaces, so only the leading ones go
  Ed().SetText("  a\r\n    \r\nb \r\n");
  form->mnuTrimLeadClick(nullptr);
  EXPECT_EQ(Ed().Lines().Get(0), "a");
  EXPECT_EQ(Ed().Lines().Get(1), "");
  EXPECT_EQ(Ed().Lines().Get(2), "b ");
  // One undo restores the first line, so the whole trim is undone in a single step.
  Ed().Undo();
  EXPECT_EQ(Ed().Lines().Get(0), "  a");
}

TEST_F(CommandsTest, GotoLineChecksItsInput) {
  Ed().SetText("1\n2\n3\n4\n5\n");
  struct Row {
    const char* Typed;
    const char* Message;
    int Line;
  };
  for (Row r :
       {Row{"0", "Please enter an integer between 1 and 5.", 1},
        Row{"-3", "Please enter an integer between 1 and 5.", 1},
        Row{"9", "Please enter an integer between 1 and 5.", 1},
        Row{"abc", "Please enter an integer rather than a string.", 1}, Row{"4", nullptr, 4}}) {
    SCOPED_TRACE(r.Typed);
    Ed().SetCaretXY({1, 1});
    DialogSeam::ClearHistory();
    dialogs.Then(IDOK, r.Typed);
    if (r.Message) dialogs.Then(IDOK);
    form->mnuSpecifiedLineClick(nullptr);
    ASSERT_EQ(dialogs.Shown().size(), r.Message ? 2u : 1u);
    EXPECT_EQ(dialogs.Shown()[0].Caption, "Goto Specified Line - Quillet");
    EXPECT_EQ(dialogs.Shown()[0].Text, "Enter a number of the line to go to :");
    // The prompt proposes 5, the number of lines in the editor.
    EXPECT_EQ(dialogs.Shown()[0].Value, "5");
    if (r.Message != nullptr) {
      EXPECT_EQ(dialogs.Shown()[1].Text, r.Message);
      EXPECT_EQ(dialogs.Shown()[1].Caption, "Goto Line - Quillet");
      EXPECT_EQ(dialogs.Shown()[1].Flags, MB_OK | MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(Ed().CaretY(), r.Line);
  }
}

TEST_F(CommandsTest, LineSpacingMenuAndLimits) {
  // Preset 6 sets an extra spacing of 20, and status panel 6 shows it.
  form->mnuSpacing[6]->Click();
  EXPECT_EQ(Ed().ExtraLineSpacing(), 20);
  EXPECT_EQ(form->StatusBar1.PanelText(6), "20");
  dialogs.Then(IDOK, "12");
  form->mnuCustomClick(nullptr);
  // Opening the Line Spacing menu refreshes its check marks: after a custom value only Custom is
  // checked.
  form->mnuLineSpacingClick(nullptr);
  EXPECT_TRUE(form->mnuCustom->Checked());
  EXPECT_FALSE(form->mnuSpacing[6]->Checked());
  // 10000 is the upper limit and 0 the lower one: Increase and Decrease leave a value at a limit
  // unchanged.
  Ed().SetExtraLineSpacing(10000);
  form->mnuIncreaseClick(nullptr);
  EXPECT_EQ(Ed().ExtraLineSpacing(), 10000);
  Ed().SetExtraLineSpacing(0);
  form->mnuDecreaseClick(nullptr);
  EXPECT_EQ(Ed().ExtraLineSpacing(), 0);
}

/// Typed numbers are clamped to the limits the settings file uses for the same values.
TEST_F(CommandsTest, TypedNumbersAreClampedToTheSettingsLimits) {
  // Each row pairs a command with the editor getter it sets, so one loop covers all three commands
  // through member pointers.
  struct Row {
    void (TForm1::*Command)(TObject*);
    const char* Typed;
    int (TQuillEdit::*Value)() const;
    int Expected;
  };
  // The limits the rows show are 0 to 10000 for line spacing, 0 to 100000 for the right edge and 1
  // to 256 for tab width; numbers beyond the range of int clamp the same way instead of failing.
  const Row rows[] = {
      {&TForm1::mnuCustomClick, "-20", &TQuillEdit::ExtraLineSpacing, 0},
      {&TForm1::mnuCustomClick, "25000", &TQuillEdit::ExtraLineSpacing, 10000},
      {&TForm1::mnuCustomClick, "99999999999999999999", &TQuillEdit::ExtraLineSpacing, 10000},
      {&TForm1::mnuVerticalLineClick, "2147483647", &TQuillEdit::RightEdge, 100000},
      {&TForm1::mnuVerticalLineClick, "-5", &TQuillEdit::RightEdge, 0},
      {&TForm1::mnuVerticalLineClick, "120", &TQuillEdit::RightEdge, 120},
      {&TForm1::mnuTabWidthClick, "0", &TQuillEdit::TabWidth, 1},
      {&TForm1::mnuTabWidthClick, "-99999999999", &TQuillEdit::TabWidth, 1},
      {&TForm1::mnuTabWidthClick, "300", &TQuillEdit::TabWidth, 256},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Typed);
    dialogs.Then(IDOK, r.Typed);
    (form.get()->*r.Command)(nullptr);
    EXPECT_EQ((Ed().*r.Value)(), r.Expected);
  }
  // Panel 6 still shows 10000, the spacing left by the last line-spacing row, because the later
  // rows do not touch spacing.
  EXPECT_EQ(form->StatusBar1.PanelText(6), "10000");
}

TEST_F(CommandsTest, TabWidthRejectsNonIntegers) {
  dialogs.Then(IDOK, "abc");
  // Text that is not a number throws, and the tab width keeps its value of 4.
  EXPECT_THROW(form->mnuTabWidthClick(nullptr), Exception);
  EXPECT_EQ(Ed().TabWidth(), 4);
  dialogs.Then(IDOK, "300");
  form->mnuTabWidthClick(nullptr);
  EXPECT_EQ(Ed().TabWidth(), 256);
}

// Reverse swaps the background and text colours; doing it twice restores both.
TEST_F(CommandsTest, ReverseColorsTwiceRestores) {
  TColor back = Ed().Color(), text = Ed().Font().Color;
  form->mnuReverseClick(nullptr);
  EXPECT_EQ(Ed().Color(), text);
  form->mnuReverseClick(nullptr);
  EXPECT_EQ(Ed().Color(), back);
  EXPECT_EQ(Ed().Font().Color, text);
}

TEST_F(CommandsTest, BackgroundMenuChecksSystemScheme) {
  // After the system scheme is chosen, opening the colour popup checks only the system item:
  // neither Recommended nor any fixed colour.
  form->mnpSysColClick(nullptr);
  form->mnpBColorPopup(nullptr);
  EXPECT_TRUE(form->mnpSysCol->Checked());
  EXPECT_FALSE(form->Recommended1->Checked());
  for (TMenuItem* m : form->mnpColors) EXPECT_FALSE(m->Checked());
  // Item 8 of the colour list sets teal.
  form->mnpColors[8]->Click();
  EXPECT_EQ(Ed().Color(), clTeal);
  form->Recommended1Click(nullptr);
  form->mnpBColorPopup(nullptr);
  EXPECT_TRUE(form->Recommended1->Checked());
}

TEST_F(CommandsTest, HighlighterChoiceByExtension) {
  struct Row {
    const char* Name;
    const char* Tag;
  };
  // Only the last extension counts ("a.b.cpp" is C++); names without one, and unknown or truncated
  // extensions such as asp and JAV, get no highlighter, while inc maps to Pascal.
  for (Row r : {Row{"README", "NON"}, Row{"Untitled", "NON"}, Row{"PAGE.HTM", "HTM"},
                Row{"a.b.cpp", "CPP"}, Row{"index.asp", "NON"}, Row{"unit1.inc", "PAS"},
                Row{"form1.bas", "BAS"}, Row{"CLASSN~1.JAV", "NON"}}) {
    SCOPED_TRACE(r.Name);
    form->SelectHighlighterForFile(r.Name);
    EXPECT_EQ(form->StatusBar1.PanelText(5), r.Tag);
    // The form's choice must agree with QuillChoiceForFileName in three places: the status panel,
    // the checked syntax item and the highlighter at that position.
    int p = QuillChoiceForFileName(r.Name);
    EXPECT_TRUE(form->mnuSyns[p]->Checked());
    EXPECT_EQ(Ed().Highlighter(), form->HighlighterAt(p));
  }
}

TEST_F(CommandsTest, SyntaxMenuInstancesTakeTheirDesign) {
  struct Row {
    int Position;
    const char* Plain;  // an attribute the instance shows without font style
  };
  // Each of the first three menu positions has its own highlighter instance, whose named attribute
  // shows no font style.
  for (Row r : {Row{0, "Unknown word"}, Row{1, "Reserved word"}, Row{2, "Reserved word"}}) {
    SCOPED_TRACE(r.Position);
    TQuillCustomHighlighter* h = form->HighlighterAt(r.Position);
    ASSERT_TRUE(h);
    bool found = false;
    for (int i = 0; i < h->GetAttribCount(); ++i)
      if (h->GetAttribute(i)->Name() == r.Plain) {
        found = true;
        EXPECT_EQ(h->GetAttribute(i)->Style(), 0);
      }
    EXPECT_TRUE(found);
  }
  // Choosing item 11 through its click handler sets the Perl highlighter and shows PERL.
  form->mnuSynsClick(form->mnuSyns[11]);
  EXPECT_EQ(form->StatusBar1.PanelText(5), "PERL");
  EXPECT_EQ(Ed().Highlighter()->GetLanguageName(), "Perl");
}

TEST_F(CommandsTest, F2CyclesTheSyntaxMenu) {
  struct Row {
    int From;
    bool Shift;
    int To;
  };
  // F2 goes forward and Shift+F2 backward over positions 0 to 21, wrapping at both ends; from 22
  // or 23, F2 gives 0 and Shift+F2 gives 21.
  for (Row r : {Row{21, false, 0}, Row{23, false, 0}, Row{0, true, 21}, Row{23, true, 21},
                Row{1, false, 2}}) {
    SCOPED_TRACE(r.From);
    form->mnuSyns[r.From]->SetChecked(true);
    // 113 is the virtual-key code of F2.
    uint16_t key = 113;  // F2
    form->FormKeyDown(nullptr, key, r.Shift ? ssShift : 0);
    EXPECT_TRUE(form->mnuSyns[r.To]->Checked());
    EXPECT_EQ(Ed().Highlighter(), form->HighlighterAt(r.To));
  }
  // Choosing None removes the highlighter and shows NON.
  form->mnuSynsClick(form->mnuSynNone);
  EXPECT_EQ(Ed().Highlighter(), nullptr);
  EXPECT_EQ(form->StatusBar1.PanelText(5), "NON");
}

TEST_F(CommandsTest, ConfigurationAndLowLevelFilesGetTheirHighlighters) {
  struct Row {
    const char* Name;
    const char* Tag;
    const char* ClassName;
  };
  // Configuration and assembly-type extensions map to their own classes, and an upper-case
  // extension such as INI matches as well.
  for (Row r : {Row{"php.INI", "INI", "TQuillIniSyn"}, Row{"setup.iss", "ISS", "TQuillInnoSyn"},
                Row{"site.css", "CSS", "TQuillCssSyn"}, Row{"boot.asm", "ASM", "TQuillAsmSyn"},
                Row{"prog.sou", "HP48", "TQuillHP48Syn"}, Row{"q.sml", "SML", "TQuillSMLSyn"},
                Row{"Main.m3", "M3", "TQuillM3Syn"}}) {
    SCOPED_TRACE(r.Name);
    form->SelectHighlighterForFile(r.Name);
    EXPECT_EQ(form->StatusBar1.PanelText(5), r.Tag);
    ASSERT_NE(Ed().Highlighter(), nullptr);
    EXPECT_STREQ(Ed().Highlighter()->ClassName(), r.ClassName);
  }
}

TEST_F(CommandsTest, RecentCaptionsUseDigitsThenLetters) {
  // Twenty paths are added in reverse order, so f0 ends up first and f19 last.
  for (int i = 0; i < 20; ++i) form->AddRecentFile("/src/f" + std::to_string(19 - i) + ".c");
  form->RebuildRecentMenu();
  // Captions number the first nine items 1 to 9 and then go on with letters: index 9 is A and
  // index 15 is G.
  EXPECT_EQ(form->MRU[0]->Caption(), "&1  /src/f0.c");
  EXPECT_EQ(form->MRU[9]->Caption(), "&A  /src/f9.c");
  EXPECT_EQ(form->MRU[15]->Caption(), "&G  /src/f15.c");
  // The toggle switches the captions to file names alone; clicking it again brings back full
  // paths.
  form->mnuNOClick(nullptr);
  form->RebuildRecentMenu();
  EXPECT_EQ(form->MRU[0]->Caption(), "&1  f0.c");
  // A "&" in a name is shown as written, not as an accelerator.
  form->AddRecentFile("/R&D/R&D notes.txt");
  form->RebuildRecentMenu();
  // A & in a path is doubled, so it shows as written rather than marking a key.
  EXPECT_EQ(form->MRU[0]->Caption(), "&1  R&&D notes.txt");
  form->mnuNOClick(nullptr);
  form->RebuildRecentMenu();
  EXPECT_EQ(form->MRU[0]->Caption(), "&1  /R&&D/R&&D notes.txt");
  EXPECT_FALSE(form->mnuEmpty->Visible());
}

TEST_F(CommandsTest, RecentListMovesAndRefreshes) {
  for (int i = 0; i < 20; ++i) form->AddRecentFile("/f" + std::to_string(19 - i));
  // Adding a path already in the full list moves it to the top; the others shift down by one.
  form->AddRecentFile("/f19");  // slot 19 moves to the top
  EXPECT_EQ(form->RecentFiles[0], "/f19");
  EXPECT_EQ(form->RecentFiles[1], "/f0");
  EXPECT_EQ(form->RecentFiles[19], "/f18");
  // Paths compare case-sensitively, so "/F0" is a new entry, and "/f0" moves to index 2.
  form->AddRecentFile("/F0");  // differs only in case: another file
  EXPECT_EQ(form->RecentFiles[0], "/F0");
  EXPECT_EQ(form->RecentFiles[1], "/f19");
  EXPECT_EQ(form->FindRecentFile("/f0"), 2);
  EXPECT_EQ(form->FindRecentFile("/F0"), 0);

  std::string a = File("a.txt", "a"), b = File("b.txt", "b");
  // After clearing, entries are put in place directly: a file, a missing file, another file and a
  // duplicate of the first.
  form->mnuRAllClick(nullptr);
  form->RecentFiles.Put(0, a);
  form->RecentFiles.Put(1, (dir / "missing.txt").string());
  form->RecentFiles.Put(2, b);
  form->RecentFiles.Put(3, a);
  // The refresh removes the missing file and the duplicate, closes the gaps and pads with empty
  // strings, so the list keeps 20 slots.
  form->mnuRLClick(nullptr);
  EXPECT_EQ(form->RecentFiles[0], a);
  EXPECT_EQ(form->RecentFiles[1], b);
  EXPECT_EQ(form->RecentFiles[2], "");
  EXPECT_EQ(form->RecentFiles.Count(), 20);

  form->mnuRAllClick(nullptr);
  form->RebuildRecentMenu();
  // An empty list shows the placeholder item, disabled.
  EXPECT_TRUE(form->mnuEmpty->Visible());
  EXPECT_FALSE(form->mnuEmpty->Enabled());
}

TEST_F(CommandsTest, RecentFileThatIsGoneIsReportedAndRemoved) {
  std::string gone = (dir / "gone.txt").string();
  form->AddRecentFile(gone);
  dialogs.Then(IDOK);
  // Clicking a recent file that no longer exists reports it, leaves the document untitled and
  // removes the entry.
  form->MRU[0]->Click();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Text, "Cannot open the file:\n\n\"" + gone + "\"");
  EXPECT_EQ(dialogs.Shown()[0].Caption, "MRU File - Quillet");
  EXPECT_EQ(form->CurrentFileName, "Untitled");
  EXPECT_EQ(form->FindRecentFile(gone), -1);
}

TEST_F(CommandsTest, ColumnModeRuleAndSelectAll) {
  Ed().SetText("ab\ncd\n");
  // Column mode sets the editor's mode, presses the tool button and checks the menu item.
  form->mnuColSelClick(nullptr);
  EXPECT_EQ(Ed().SelectionMode(), smColumn);
  EXPECT_TRUE(form->btnColSel->Down());
  // Select All returns to normal selection mode, and the selected text joins its lines with CR LF.
  form->mnuSelectAllClick(nullptr);
  EXPECT_EQ(Ed().SelectionMode(), smNormal);
  EXPECT_FALSE(form->mnuColSel->Checked());
  EXPECT_EQ(Ed().GetSelText(), "ab\r\ncd");
}

TEST_F(CommandsTest, ReadOnlyKeepsTheDocumentThroughEveryCommandThatEdits) {
  // A .LOG file gets a stamp when opened, which modifies it; saving below makes the read-only
  // checks start from an unmodified document.
  const std::string path = File("notes.txt", ".LOG\n  <b>bold</b>  \n\tx\n");
  dialogs.Then(IDOK, path);
  form->mnuOpenClick(nullptr);
  ASSERT_EQ(form->CurrentFileName, path);
  // An insert followed by an undo leaves one step to undo and one to redo, so Undo and Redo both
  // have work they could do.
  Ed().SetSelTextExternal("typed");  // something to undo and something to redo
  Ed().Undo();
  form->mnuSaveClick(nullptr);
  ASSERT_FALSE(Ed().Modified());
  const std::string saved = test::ReadAll(path);
  ASSERT_NE(saved.find("<b>"), std::string::npos);
  // ToggleChecks on the Read Only item makes the editor read-only; the clipboard, search and
  // replace texts then give each command something to act on.
  form->ToggleChecks(form->mnuReadOnly);
  ASSERT_TRUE(Ed().ReadOnly());
  Clipboard().SetContents("pasted", "", "");
  form->SearchText = "b";
  form->ReplaceText = "strong";
  struct Row {
    const char* Name;
    void (TForm1::*Handler)(TObject*);
  };
  const Row rows[] = {
      {"Undo", &TForm1::mnuUndoClick},
      {"Redo", &TForm1::mnuRedoClick},
      {"Cut", &TForm1::mnuCutClick},
      {"Paste", &TForm1::mnuPasteClick},
      {"Delete", &TForm1::mnuDelClick},
      {"Clear All", &TForm1::mnuClearClick},
      {"Trim Leading", &TForm1::mnuTrimLeadClick},
      {"Date/Time", &TForm1::mnuDateTimeClick},
      {"Strip HTML", &TForm1::mnuStriphClick},
  };
  const std::string text = Ed().GetText();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // A caret and a selection are set before each command so that every command has text it could
    // change.
    Ed().SetCaretAndSelection({3, 3}, {1, 2}, {3, 3});
    (form.get()->*r.Handler)(nullptr);
    EXPECT_EQ(Ed().GetText(), text);
    EXPECT_FALSE(Ed().Modified());
  }
  // Adding the log stamp and running a replace are covered as well: neither changes the text or
  // the modified flag.
  form->ApplyLogStamp();
  form->ExecuteSearch(true, false);
  EXPECT_EQ(Ed().GetText(), text);
  EXPECT_FALSE(Ed().Modified());
  form->mnuSaveClick(nullptr);
  // Saving afterwards writes the same bytes that were saved before read-only was set.
  EXPECT_EQ(test::ReadAll(path), saved);
}

}  // namespace
}  // namespace ql
