/** @file ConfigTest.cpp  The syntax colour dialog: its working colours, the grid, the colour
 * dialog, Default, Apply, OK and Cancel, answered through the dialog seam. */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <functional>

#include "dialogs/Config.h"
#include "highlighters/QuillHighlighterChoice.h"
#include "platform/base/IniFiles.h"
#include "platform/qt/QtConvert.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"

namespace ql {
namespace {

using test::ScriptedDialogs;

// Finds a language by its caption with a linear scan and throws on an unknown one, so a misspelt
// caption makes the test fail loudly instead of picking some other language.
const TQuillColorLanguage& Lang(const std::string& Caption) {
  for (const TQuillColorLanguage& l : QuillColorLanguages())
    if (Caption == l.Caption) return l;
  throw std::runtime_error("no language " + Caption);
}

int LangIndex(const std::string& Caption) {
  // The index is the distance of the found element from the start of the list's storage, which
  // holds because Lang returns an element of the sequence QuillColorLanguages yields; HTML gives 0
  // and "C, C++" gives 1, the indices the dialog's lists use.
  return static_cast<int>(&Lang(Caption) - QuillColorLanguages().data());
}

// Position of a category inside its language, looked up by caption in the language's own order;
// for HTML, "Key" comes out as 4, after And, ASP, Comment and Identifier. Throws on an unknown
// caption.
int CatIndex(const std::string& Language, const std::string& Category) {
  const TQuillColorLanguage& l = Lang(Language);
  for (size_t i = 0; i < l.Categories.size(); ++i)
    if (Category == l.Categories[i].Caption) return static_cast<int>(i);
  throw std::runtime_error("no category " + Category);
}

/// Every key of section "Syntax" in the order the file must hold them.
std::vector<std::string> KeysInOrder() {
  std::vector<std::string> keys;
  // For each language, all its foreground keys come first and then all its background keys, which
  // is the order the Apply test expects to read back from section "Syntax".
  for (const TQuillColorLanguage& l : QuillColorLanguages())
    for (bool back : {false, true})
      for (const TQuillColorCategory& c : l.Categories) keys.push_back(QuillColorKey(l, c, back));
  return keys;
}

// Builds the highlighter for the given choice position and lays its design colours on it; an empty
// pointer is passed back untouched, and the fixture's SetUp asserts that both positions gave one.
std::unique_ptr<TQuillCustomHighlighter> Designed(int Position) {
  auto h = QuillCreateChoiceHighlighter(Position);
  if (h) QuillApplyChoiceDesign(Position, *h);
  return h;
}

/// Answers the program's own modal dialog with a function of the form.
class ModalAnswer {
 public:
  // While the object lives, every dialog shown through the seam is answered by F run on the
  // configuration form, which lets a test act inside ShowModal; any other form counts as a failure
  // and is cancelled.
  explicit ModalAnswer(std::function<int(TfrmConfig&)> F) {
    DialogSeam::SetResponder([F](const TDialogRequest& r) {
      auto* form = dynamic_cast<TfrmConfig*>(r.Form);
      if (!form) {
        ADD_FAILURE() << "unexpected dialog " << r.Caption;
        return TDialogAnswer{IDCANCEL, {}, 0};
      }
      return TDialogAnswer{F(*form), {}, 0};
    });
  }
  // Clearing the responder on scope exit keeps one test's answers from reaching a later dialog.
  ~ModalAnswer() { DialogSeam::SetResponder(nullptr); }
};

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(html && cpp);
    // Counts each attribute-change notification from the C/C++ highlighter, so tests can tell
    // whether the dialog touched the live highlighter or only its working colours.
    cpp->HookAttrChangeEvent(TNotifyEvent([this](TObject*) { ++cppChanges; }));
  }
  TfrmConfig& Dialog(const TQuillCustomHighlighter* EditorHighlighter = nullptr) {
    // A second call replaces the earlier dialog; FormShow has to run before a test reads the
    // lists, since it fills them and picks the first language and category.
    dialog = std::make_unique<TfrmConfig>(colors, EditorHighlighter, ini);
    dialog->FormShow(nullptr);
    return *dialog;
  }
  void Choose(const std::string& Language, const std::string& Category = "") {
    dialog->lbSyns.SetItemIndex(LangIndex(Language));
    // The click handler is called explicitly after setting the index; it is what refreshes the
    // categories, extensions, captions and preview in these tests.
    dialog->lbSynsClick(&dialog->lbSyns);
    if (Category.empty()) return;
    dialog->lbCols.SetItemIndex(CatIndex(Language, Category));
    dialog->lbColsClick(&dialog->lbCols);
  }
  TColor& Working(const std::string& Language, const std::string& Category, bool Back) {
    // Returns a reference into the dialog's working colours, so a test can also assign to it as if
    // a swatch had been picked.
    return dialog->WorkingColor(LangIndex(Language), CatIndex(Language, Category), Back);
  }
  TQuillHighlighterAttributes* Attr(TQuillCustomHighlighter& H, const std::string& Language,
                                    const std::string& Category) {
    return QuillCategoryAttribute(H, Lang(Language).Categories[CatIndex(Language, Category)]);
  }
  QPoint CellCentre(int Col, int Row) {
    TRect r = dialog->sg1.CellRect(Col, Row);
    // The integer midpoint of the cell rectangle keeps mouse clicks clear of the grid lines.
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  test::TempFolder folder{"quillet-config"};
  // Each test writes its settings into a fresh temporary folder, so whether the file exists shows
  // whether anything was written.
  std::string ini = folder / "quillet.ini";
  // HTML and C/C++ stand for the built languages; every other one is kept as if its
  // highlighter were not built yet, whatever the build holds.
  std::unique_ptr<TQuillCustomHighlighter> html = Designed(0), cpp = Designed(1);
  // Holds the colours of languages that have no built highlighter here; the Apply test expects two
  // entries for each such category.
  TSyntaxColors::TStore store;
  // Declared after html and cpp so that both are built before colors takes their raw pointers;
  // only these two highlighters are treated as built.
  TSyntaxColors colors{{html.get(), cpp.get()}, store};
  std::unique_ptr<TfrmConfig> dialog;
  int cppChanges = 0;
};

// Rows: no editor highlighter, the fixture's own C/C++ one, and a C/C++ highlighter the dialog
// does not know; only the second selects its language, the others fall back to HTML.
TEST_F(ConfigTest, ShowSelectsTheEditorsLanguageElseHtml) {
  struct Row {
    const char* Name;
    const TQuillCustomHighlighter* Editor;
    const char* Selected;
  };
  // Same position and design as cpp but a different object, so the third row checks a match by
  // identity rather than by language.
  auto stranger = Designed(1);  // a C/C++ highlighter that is not one of the dialog's
  for (Row r : {Row{"none", nullptr, "HTML"}, Row{"C/C++", cpp.get(), "C, C++"},
                Row{"not one of the 22", stranger.get(), "HTML"}}) {
    SCOPED_TRACE(r.Name);
    TfrmConfig& d = Dialog(r.Editor);
    EXPECT_EQ(d.lbSyns.Item(d.lbSyns.ItemIndex()), r.Selected);
    // Whatever language is picked on show, the first category is selected and named in the
    // preview.
    EXPECT_EQ(d.lbCols.ItemIndex(), 0);
    EXPECT_EQ(d.lblFore.Caption(), d.lbCols.Item(0));
  }
  EXPECT_EQ(dialog->lbSyns.Count(), 22);
  // Two working colours, foreground and background, for each of the 189 categories of the 22
  // languages: 2 × 189 = 378.
  EXPECT_EQ(dialog->WorkingColors.size(), 378u);
  EXPECT_EQ(dialog->Caption(), "Configuration - Quillet");
}

TEST_F(ConfigTest, ChoosingALanguageFillsCategoriesAndExtensions) {
  struct Row {
    const char* Language;
    std::vector<std::string> Categories;
    const char* Extensions;
  } rows[] = {
      {"HTML",
       {"And", "ASP", "Comment", "Identifier", "Key", "Space", "Symbol", "Text", "Undef Key",
        "Value"},
       "*.htm;*.html"},
      {"C, C++",
       {"Asm", "Comment", "Directive", "Identifier", "Invalid", "Key", "Number", "Space", "String",
        "Symbol"},
       "*.cpp;*.h;*.hpp"},
      // Kept without their highlighter here: the box still shows what the instance will carry.
      {"Delphi",
       {"Asm", "Comment", "Identifier", "Key", "Number", "Space", "String", "Symbol"},
       "*.pas;*.dpr;*.dpk;*.inc"},
      {"Python", {"Comment", "Identifer", "Key", "Number", "Space", "String", "Symbol"}, "*.py"},
      {"HP48",
       {"ASM Comment", "ASM Key", "ASM Text", "Rpl Comment", "Rpl Key", "Rpl Text", "sASM Comment",
        "sASM Key", "sASM Text"},
       "*.s;*.sou;*.a;*.hp"},
      {"Assembly",
       {"Comment", "Identifier", "Key", "Number", "Space", "String", "Symbol"},
       "*.ASM"},
      {"PHP",
       {"Comment", "Identifier", "Invalid Symbol", "Key", "Number", "Space", "String", "Symbol",
        "Variable"},
       "*.php;*.php3;*.phtml;*.inc"},
  };
  // One dialog serves all rows, so each choice must fully replace what the previous language
  // showed.
  TfrmConfig& d = Dialog();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Language);
    Choose(r.Language);
    std::vector<std::string> shown;
    for (int i = 0; i < d.lbCols.Count(); ++i) shown.push_back(d.lbCols.Item(i));
    EXPECT_EQ(shown, r.Categories);
    EXPECT_EQ(d.edtExts.Text(), r.Extensions);
    EXPECT_EQ(d.lblLang.Caption(), r.Language);
    // The Default button names the language it would restore, in both its caption and its hint.
    EXPECT_EQ(d.btnDefault.Caption(), std::string("Default ") + r.Language);
    EXPECT_EQ(d.btnDefault.Hint(), std::string("Restore Default ") + r.Language + " Syntax Colors");
    EXPECT_EQ(d.lbCols.ItemIndex(), 0);
    EXPECT_EQ(d.lblFore.Caption(), r.Categories[0]);
  }
}

TEST_F(ConfigTest, ThePreviewShowsTheCategorysColoursAndNoneAsTheEditors) {
  // Key gets a colour of its own while Asm gets clNone on both sides; the dialog is created
  // afterwards so it copies these into its working colours.
  Attr(*cpp, "C, C++", "Key")->SetForeground(clRed);
  Attr(*cpp, "C, C++", "Asm")->SetForeground(clNone);
  Attr(*cpp, "C, C++", "Asm")->SetBackground(clNone);
  TfrmConfig& d = Dialog();
  // The editor's colours are set before choosing, since clNone in a category is previewed with
  // them: Asm shows navy text on yellow.
  d.EditorColor = clYellow;
  d.EditorFontColor = clNavy;
  Choose("C, C++", "Key");
  EXPECT_EQ(d.lblFore.Caption(), "Key");
  EXPECT_EQ(d.lblFore.FontColor(), clRed);
  Choose("C, C++", "Asm");
  EXPECT_EQ(d.lblFore.FontColor(), clNavy);
  EXPECT_EQ(d.lblFore.Color(), clYellow);
}

TEST_F(ConfigTest, SwatchClicksSetTheWorkingColourOnly) {
  // Left button on a swatch sets the foreground, right sets the background, and the middle button
  // moves the current cell without changing a colour.
  TfrmConfig& d = Dialog(cpp.get());
  Choose("C, C++", "Key");
  TQuillHighlighterAttributes* key = Attr(*cpp, "C, C++", "Key");
  TColor fore = key->Foreground(), back = key->Background();
  QWidget* grid = d.sg1.Widget();
  // The keyboard test reaches the same red cell with two Down presses and one Right from the top
  // left cell.
  QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(1, 2));  // red
  EXPECT_EQ(Working("C, C++", "Key", false), clRed);
  EXPECT_EQ(Working("C, C++", "Key", true), back);
  EXPECT_EQ(d.lblFore.FontColor(), clRed);
  QTest::mouseClick(grid, Qt::RightButton, {}, CellCentre(3, 2));  // yellow
  EXPECT_EQ(Working("C, C++", "Key", true), clYellow);
  EXPECT_EQ(Working("C, C++", "Key", false), clRed);
  EXPECT_EQ(d.lblFore.Color(), clYellow);
  QTest::mouseClick(grid, Qt::MiddleButton, {}, CellCentre(0, 0));
  EXPECT_EQ(Working("C, C++", "Key", false), clRed);
  EXPECT_EQ(Working("C, C++", "Key", true), clYellow);
  EXPECT_EQ(d.sg1.Col(), 0);  // the current cell follows the pointer all the same
  // A category that was not selected keeps the colour it got from the highlighter.
  EXPECT_EQ(Working("C, C++", "Number", false), Attr(*cpp, "C, C++", "Number")->Foreground());
  // Neither the highlighter nor the file changed.
  EXPECT_EQ(key->Foreground(), fore);
  EXPECT_EQ(key->Background(), back);
  // No change notification and no file show that the clicks stayed in the working colours.
  EXPECT_EQ(cppChanges, 0);
  EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(ConfigTest, KeyboardMovesInTheGridAndSetsForegroundOrBackground) {
  TfrmConfig& d = Dialog(cpp.get());
  Choose("C, C++", "Comment");
  QWidget* grid = d.sg1.Widget();
  // From the top left cell, Up and Left cannot move, so the cell stays at column 0, row 0.
  QTest::keyClick(grid, Qt::Key_Up);  // the edges hold the current cell
  QTest::keyClick(grid, Qt::Key_Left);
  EXPECT_EQ(d.sg1.Col(), 0);
  EXPECT_EQ(d.sg1.Row(), 0);
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Right);
  // Space and Return set the foreground, and with Shift they set the background; the path goes red
  // at (1,2), lime at (2,2) and aqua at (2,3).
  QTest::keyClick(grid, Qt::Key_Space);
  EXPECT_EQ(Working("C, C++", "Comment", false), clRed);
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Working("C, C++", "Comment", true), clLime);
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(Working("C, C++", "Comment", true), clAqua);
  QTest::keyClick(grid, Qt::Key_Enter);  // the numeric pad's Enter too
  EXPECT_EQ(Working("C, C++", "Comment", false), clAqua);
  for (int i = 0; i < 5; ++i) QTest::keyClick(grid, Qt::Key_Right);
  // Five Right presses from column 2 stop at column 3, the grid's last column, while the row stays
  // 3.
  EXPECT_EQ(d.sg1.Col(), 3);
  EXPECT_EQ(d.sg1.Row(), 3);
  EXPECT_EQ(cppChanges, 0);
}

TEST_F(ConfigTest, ColourDialogSetsOnConfirmAndKeepsOnCancel) {
  TfrmConfig& d = Dialog();
  d.EditorColor = clWhite;
  Choose("HTML", "Text");
  Working("HTML", "Text", false) = clMaroon;
  // Text starts with maroon text and a clNone background, which the preview shows in the editor
  // colour, white.
  Working("HTML", "Text", true) = clNone;
  ScriptedDialogs answers;
  // Answers in order: the first colour dialog is cancelled, and the next three return the given
  // colours.
  answers.Then(IDCANCEL).ThenColor(0x123456).ThenColor(0x654321).ThenColor(0x0A0B0C);
  QWidget* preview = d.lblFore.Widget();
  // Left click on the preview opens the colour dialog for the foreground, right click for the
  // background.
  QTest::mouseClick(preview, Qt::LeftButton);  // cancelled
  EXPECT_EQ(Working("HTML", "Text", false), clMaroon);
  QTest::mouseClick(preview, Qt::LeftButton);
  EXPECT_EQ(Working("HTML", "Text", false), 0x123456);
  EXPECT_EQ(d.lblFore.FontColor(), 0x123456);
  QTest::mouseClick(preview, Qt::RightButton);
  EXPECT_EQ(Working("HTML", "Text", true), 0x654321);
  EXPECT_EQ(d.lblFore.Color(), 0x654321);
  // From the keyboard: Shift+Space on the preview is the background.
  QTest::keyClick(preview, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(Working("HTML", "Text", true), 0x0A0B0C);
  EXPECT_EQ(Working("HTML", "Text", false), 0x123456);
  // Four dialogs: the cancelled one, two from the mouse and one from the keyboard.
  ASSERT_EQ(answers.Shown().size(), 4u);
  // Each dialog starts from the colour it changes; no colour of its own starts from the shown one.
  EXPECT_EQ(answers.Shown()[0].Kind, TDialogKind::Color);
  EXPECT_EQ(answers.Shown()[0].Color, clMaroon);
  EXPECT_EQ(answers.Shown()[1].Color, clMaroon);
  // The third dialog edits a background that was clNone, so it starts from the white the preview
  // showed; the fourth starts from the background set just before.
  EXPECT_EQ(answers.Shown()[2].Color, clWhite);
  EXPECT_EQ(answers.Shown()[3].Color, 0x654321);
}

TEST_F(ConfigTest, DefaultRestoresTheSelectedLanguageOnly) {
  TfrmConfig& d = Dialog();
  // Filling every working colour with aqua makes each colour Default restores stand out, while any
  // it leaves alone stays aqua.
  std::fill(d.WorkingColors.begin(), d.WorkingColors.end(), clAqua);
  Choose("VB Script");
  d.btnDefault.Click();
  for (const TQuillColorCategory& c : Lang("VB Script").Categories) {
    EXPECT_EQ(Working("VB Script", c.Caption, false), c.Foreground) << c.Caption;
    EXPECT_EQ(Working("VB Script", c.Caption, true), clNone) << c.Caption;
    // Visual Basic has the same category captions as VB Script here but must keep its aqua, since
    // Default covers the selected language only.
    EXPECT_EQ(Working("Visual Basic", c.Caption, false), clAqua) << c.Caption;
  }
  Choose("Python");
  d.btnDefault.Click();
  struct {
    const char* Category;
    TColor Fore;
  } python[] = {{"Comment", clTeal}, {"Identifer", clNone}, {"Key", clNavy},   {"Number", clBlue},
                {"Space", clNone},   {"String", clBlue},    {"Symbol", clNone}};
  // Python's default foregrounds; every default background here is clNone.
  for (auto& p : python) {
    EXPECT_EQ(Working("Python", p.Category, false), p.Fore) << p.Category;
    EXPECT_EQ(Working("Python", p.Category, true), clNone) << p.Category;
  }
  EXPECT_EQ(Working("Visual Basic", "Key", false), clAqua);
  // Earlier languages stay restored, and HTML, not yet restored, keeps its aqua.
  EXPECT_EQ(Working("HTML", "ASP", true), clAqua);
  // HTML's ASP keeps a yellow background by default; the preview shows it at once, the
  // highlighter only after Apply.
  Choose("HTML", "ASP");
  TColor before = Attr(*html, "HTML", "ASP")->Background();
  d.btnDefault.Click();
  EXPECT_EQ(d.lblFore.Color(), clYellow);
  EXPECT_EQ(d.lblFore.FontColor(), clNavy);
  // Default only changes the working colours: the highlighter keeps its background and nothing is
  // written until Apply, BitBtn1, copies them over.
  EXPECT_EQ(Attr(*html, "HTML", "ASP")->Background(), before);
  EXPECT_FALSE(std::filesystem::exists(ini));
  d.BitBtn1.Click();
  EXPECT_EQ(Attr(*html, "HTML", "ASP")->Background(), clYellow);
}

TEST_F(ConfigTest, ApplySetsEveryColourAndWritesThe378KeysInOrder) {
  // The file starts with a comment and another section, both of which must survive the write.
  test::WriteAll(ini, "; mine\r\n[Main]\r\nsplash=1\r\n");
  TfrmConfig& d = Dialog(cpp.get());
  // Each working colour gets its position plus one, so a key read back with value n shows both the
  // order and which working colour landed there.
  for (size_t i = 0; i < d.WorkingColors.size(); ++i) d.WorkingColors[i] = TColor(i + 1);
  d.BitBtn1.Click();
  // Applying to the built C/C++ highlighter fires its change notification at least once.
  EXPECT_GT(cppChanges, 0);  // the editors showing it repaint
  TIniFile file(ini);
  TStringList keys;
  file.ReadSection("Syntax", keys);
  std::vector<std::string> written;
  for (int i = 0; i < keys.Count(); ++i) written.push_back(keys[i]);
  std::vector<std::string> expected = KeysInOrder();
  EXPECT_EQ(written, expected);
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(file.ReadInteger("Syntax", expected[i], -1), int(i + 1)) << expected[i];
  EXPECT_TRUE(file.ReadBool("Main", "splash", false));
  // rfind with start 0 matches only at the beginning, so this checks the file still opens with the
  // comment line.
  EXPECT_EQ(test::ReadAll(ini).rfind("; mine\r\n", 0), 0u);
  // Every colour landed where it lives: on the built attributes, and kept for the others.
  for (const TQuillColorLanguage& l : QuillColorLanguages())
    for (size_t c = 0; c < l.Categories.size(); ++c)
      for (bool back : {false, true}) {
        // Same index arithmetic as LangIndex: the language's position in the list.
        int lang = static_cast<int>(&l - QuillColorLanguages().data());
        ASSERT_EQ(colors.Get(l, l.Categories[c], back), d.WorkingColor(lang, int(c), back))
            << QuillColorKey(l, l.Categories[c], back);
      }
  EXPECT_EQ(Attr(*cpp, "C, C++", "Key")->Foreground(), Working("C, C++", "Key", false));
  // Of the 189 categories, the 20 of HTML and C/C++ live on the built highlighters; the other 169
  // are kept in the store with two colours each, 338 entries.
  EXPECT_EQ(store.size(), 2 * (189u - 20u));
}

TEST_F(ConfigTest, ColoursOfAnUnbuiltLanguageReachItsHighlighterWhenItLands) {
  // A start where HTML is not built: its colours are kept, edited and written all the same.
  TSyntaxColors::TStore kept;
  TSyntaxColors withoutHtml({cpp.get()}, kept);
  // Only C/C++ is built here, yet the dialog still opens on HTML, index 0, with its extensions.
  TfrmConfig d(withoutHtml, nullptr, ini);
  d.FormShow(nullptr);
  EXPECT_EQ(d.lblLang.Caption(), "HTML");
  EXPECT_EQ(d.edtExts.Text(), "*.htm;*.html");
  // Category 4 of HTML is Key and category 1 is ASP.
  d.WorkingColor(0, 4, false) = clRed;  // Key
  d.WorkingColor(0, 1, true) = clAqua;  // ASP background
  // OK applies, writes the file and closes with IDOK; with no HTML highlighter attached, the HTML
  // colours go to the kept store.
  d.btnOKClick(&d.btnOK);
  EXPECT_EQ(d.ModalResult(), IDOK);
  EXPECT_EQ(kept.at("HTMaKey"), clRed);
  // The next start has it built: the highlighter takes the colours from the file.
  TIniFile file(ini);
  // The fixture's colors has HTML built, so reading the written file lays the colours on its
  // attributes.
  colors.Read(file);
  EXPECT_EQ(Attr(*html, "HTML", "Key")->Foreground(), clRed);
  EXPECT_EQ(Attr(*html, "HTML", "ASP")->Background(), clAqua);
}

TEST_F(ConfigTest, CancelWritesNothingAndKeepsWhatApplyDid) {
  // File and highlighter both start with Key at 7, and the counter is reset after that change so
  // only the dialog's own changes count.
  test::WriteAll(ini, "[Syntax]\r\nCPPaKey=7\r\n");
  Attr(*cpp, "C, C++", "Key")->SetForeground(7);
  cppChanges = 0;
  std::string bytes = test::ReadAll(ini);
  int result = 0;
  {
    ModalAnswer answer([&](TfrmConfig& f) {
      // The click lands three pixels inside the red cell's top left corner; the working colour
      // changes, but Cancel must throw it away.
      QTest::mouseClick(f.sg1.Widget(), Qt::LeftButton, {},
                        QPoint(f.sg1.CellRect(1, 2).Left + 3, f.sg1.CellRect(1, 2).Top + 3));
      return IDCANCEL;
    });
    TfrmConfig d(colors, cpp.get(), ini);
    result = d.ShowModal();
  }
  EXPECT_EQ(result, IDCANCEL);
  // The file's bytes are compared whole, so even a rewrite with the same contents would fail.
  EXPECT_EQ(test::ReadAll(ini), bytes);
  EXPECT_EQ(Attr(*cpp, "C, C++", "Key")->Foreground(), 7);
  EXPECT_EQ(cppChanges, 0);
  // Apply, change again, Cancel: the applied colour stays in the highlighter and the file.
  {
    ModalAnswer answer([&](TfrmConfig& f) {
      f.lbCols.SetItemIndex(CatIndex("C, C++", "Key"));
      f.lbColsClick(&f.lbCols);
      // Set to red, applied, then changed again to lime before Cancel; only the applied red may
      // survive.
      f.WorkingColor(1, CatIndex("C, C++", "Key"), false) = clRed;
      f.BitBtn1.Click();
      f.WorkingColor(1, CatIndex("C, C++", "Key"), false) = clLime;
      return IDCANCEL;
    });
    TfrmConfig d(colors, cpp.get(), ini);
    result = d.ShowModal();
  }
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Attr(*cpp, "C, C++", "Key")->Foreground(), clRed);
  EXPECT_EQ(TIniFile(ini).ReadInteger("Syntax", "CPPaKey", 0), clRed);
}

TEST_F(ConfigTest, AWriteFailureIsReportedAndTheDialogStaysOpen) {
  // A file where the settings folder would go: neither the folder nor the file can be made.
  std::ofstream(folder / "not-a-folder") << "x";
  ini = folder / "not-a-folder/quillet.ini";
  TfrmConfig& d = Dialog(cpp.get());
  Choose("C, C++", "Key");
  Working("C, C++", "Key", false) = clPurple;
  ScriptedDialogs answers;
  // The error message is answered with OK; it must be a stop-icon box with only an OK button.
  answers.Then(IDOK);
  d.btnOK.Click();
  ASSERT_EQ(answers.Shown().size(), 1u);
  EXPECT_EQ(answers.Shown()[0].Flags, MB_OK | MB_ICONSTOP);
  EXPECT_EQ(d.ModalResult(), 0);                                   // not closed
  // The colour reaches the highlighter even though the write failed, and the dialog stays open
  // with no modal result.
  EXPECT_EQ(Attr(*cpp, "C, C++", "Key")->Foreground(), clPurple);  // applied all the same
}

// Uses the real Qt colour dialog instead of the seam; the timer fires once the dialog's modal loop
// runs and drives it from inside.
TEST(ColorDialog, TheRealDialogStartsFromTheColourAndGivesTheChoice) {
  struct Row {
    bool Confirm;
    TColor Start, Pick;
  };
  // One row confirms a new colour starting from navy; the other cancels starting from clNone,
  // which the dialog shows as black.
  for (Row r : {Row{true, clNavy, RGB(10, 20, 30)}, Row{false, clNone, clRed}}) {
    QColor seen;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (!d) return ADD_FAILURE() << "no colour dialog";
      seen = d->currentColor();
      d->setCurrentColor(ToQColor(r.Pick));
      r.Confirm ? d->accept() : d->reject();
    });
    TColorDialog dlg;
    dlg.Color = r.Start;
    EXPECT_EQ(dlg.Execute(), r.Confirm);
    EXPECT_EQ(FromQColor(seen), r.Start == clNone ? clBlack : r.Start);
    // Confirming takes the picked colour, while cancelling leaves the starting colour, even
    // clNone, as it was.
    EXPECT_EQ(dlg.Color, r.Confirm ? r.Pick : r.Start);
  }
}

/// The real dialog, shown and driven by keys as a user would; Keys runs once it is up.
int RunShown(TfrmConfig& D, const std::function<void(QWidget*)>& Keys) {
  // The single-shot timer runs Keys once ShowModal's loop is up; closing a window that is still
  // visible afterwards makes ShowModal return. The reference captures outlive the lambda because
  // ShowModal returns only after it has run.
  QTimer::singleShot(0, [&] {
    QWidget* w = D.Widget();
    if (!QTest::qWaitForWindowExposed(w)) ADD_FAILURE() << "the dialog did not appear";
    Keys(w);
    if (w->isVisible()) w->close();
  });
  return D.ShowModal();
}

void Type(Qt::Key Key, Qt::KeyboardModifiers Mods = {}) {
  // Keys go to whatever holds focus, as a user's keystrokes would; with no focus widget, the
  // helper stops the test.
  QWidget* f = QApplication::focusWidget();
  ASSERT_TRUE(f);
  QTest::keyClick(f, Key, Mods);
}

TEST_F(ConfigTest, ShownDialogIsReachedByKeyboard) {
  std::vector<std::string> order;
  TfrmConfig d(colors, cpp.get(), ini);
  // Focus starts on the category list; eleven names are gathered, the starting one plus one after
  // each of ten Tab presses.
  int result = RunShown(d, [&](QWidget*) {
    order.push_back(StdStr(QApplication::focusWidget()->objectName()));
    for (int i = 0; i < 10; ++i) {
      Type(Qt::Key_Tab);
      order.push_back(StdStr(QApplication::focusWidget()->objectName()));
    }
    while (QApplication::focusWidget()->objectName() != "sg1") Type(Qt::Key_Tab);
    Type(Qt::Key_Right);
    // Right moves from the top left cell to maroon, and Space sets it as the foreground of Asm,
    // the category selected on show.
    Type(Qt::Key_Space);  // maroon on C/C++ "Asm"
    Type(Qt::Key_Escape);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(d.WorkingColor(1, 0, false), clMaroon);
  // Escape cancels, so the working colour changed but the highlighter did not.
  EXPECT_NE(Attr(*cpp, "C, C++", "Asm")->Foreground(), clMaroon);
  ASSERT_GE(order.size(), 6u);
  std::vector<std::string> first(order.begin(), order.begin() + 6);
  // The sixth entry is compared with itself: after btnDefault only the presence of OK, Apply,
  // Cancel and the language list somewhere in the cycle is checked, not their order.
  EXPECT_EQ(first, (std::vector<std::string>{"lbCols", "lblFore", "sg1", "edtExts", "btnDefault",
                                             order[5]}));
  for (const char* name : {"btnOK", "BitBtn1", "btnCancel", "lbSyns"})
    EXPECT_NE(std::find(order.begin(), order.end(), name), order.end()) << name;
  // Enter on a swatch sets the colour; Enter in a list is the OK button: apply and close.
  TfrmConfig again(colors, cpp.get(), ini);
  result = RunShown(again, [&](QWidget*) {
    // Focus starts on the category list, so Down selects Comment and two Tabs go through the
    // preview to the grid, where Down reaches navy.
    Type(Qt::Key_Down);  // "Comment"
    Type(Qt::Key_Tab);
    Type(Qt::Key_Tab);
    Type(Qt::Key_Down);  // navy
    Type(Qt::Key_Return);
    Type(Qt::Key_Backtab);
    Type(Qt::Key_Backtab);
    // Two Backtabs return to the category list, where Return acts as OK: apply and close with
    // IDOK.
    Type(Qt::Key_Return);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Attr(*cpp, "C, C++", "Comment")->Foreground(), clNavy);
  EXPECT_EQ(TIniFile(ini).ReadInteger("Syntax", "CPPaCommnet", 0), clNavy);
}

}  // namespace
}  // namespace ql
