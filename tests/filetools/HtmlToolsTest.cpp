/** @file HtmlToolsTest.cpp  New Web Page and Strip HTML Tags: the outline byte for byte, the
 * stripper as a table, the command with and without a selection, and a large page. */
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

#include "ToolsFixture.h"
#include "app/HtmlTools.h"
#include "highlighters/QuillHighlighterHTML.h"

namespace ql {
namespace {

using test::ToolsTest;

// One table case: a name printed on failure, the input, and the text expected after stripping.
struct StripRow {
  const char* Name;
  std::string In, Out;
};

TEST(StripHtmlTags, Cases) {
  // Tags and comments go whole, even with > or tags inside a comment. Only the six listed entities
  // are decoded, and "&xyzamp;" still gives "&" by the name just before the ;. A < or & with
  // nothing to close it stays as text. In "<<b>>" only the inner <b> goes, and the zero-byte row
  // is built with an explicit length so the NUL stays in the string.
  const StripRow rows[] = {
      {"word in tags", "<b>word</b>", "word"},
      {"comment with a > inside", "a<!-- x > y -->b", "ab"},
      {"tags inside a comment", "<!-- <b>bold</b> -->z", "z"},
      {"empty comment", "x<!---->y", "xy"},
      {"six entities", "&nbsp;&amp;&quot;&lt;&gt;&#39;", " &\"<>'"},
      {"other entity stays", "&copy; &#40;", "&copy; &#40;"},
      {"only the name before ; counts", "&xyzamp;", "&"},
      {"entity without ;", "fish & chips", "fish & chips"},
      {"< without a later >", "a <b and more", "a <b and more"},
      {"< at the end", "a<", "a<"},
      {"& at the end", "a&", "a&"},
      {"> outside a tag", "a > b", "a > b"},
      {"nested <", "<<b>>", "<>"},
      {"entity in text", "<p>1 &lt; 2</p>", "1 < 2"},
      {"entity inside a tag goes with it", "<a title=\"&amp;\">x</a>", "x"},
      {"& removed with its tag is no entity", "<b&>lt;", "lt;"},
      {"lines kept", "<p>\r\nline</p>\r\n", "\r\nline\r\n"},
      {"empty", "", ""},
      {"zero byte is text", std::string("a\0<b>c", 6), std::string("a\0c", 3)},
  };
  // The row name is streamed so that a failure says which case broke.
  for (const StripRow& r : rows) EXPECT_EQ(StripHtmlTags(r.In), r.Out) << r.Name;
}

TEST(StripHtmlTags, ReportsEachTenth) {
  int calls = 0;
  // A report at each tenth of 100 positions gives 10 calls.
  StripHtmlTags(std::string(99, 'x'), [&] { ++calls; });  // 100 positions with the end
  EXPECT_EQ(calls, 10);
  calls = 0;
  // A four-character input is expected to report nothing at all.
  StripHtmlTags("tiny", [&] { ++calls; });
  EXPECT_EQ(calls, 0);
}

// GECOS fields are comma-separated and only the first one, the full name, is kept; a null, empty
// or blank first field gives an empty name.
TEST(AuthorName, FirstGecosFieldKeptWhole) {
  EXPECT_EQ(GecosFullName("Ada Lovelace,Room 1,555,"), "Ada Lovelace");
  EXPECT_EQ(GecosFullName(",,,"), "");
  EXPECT_EQ(GecosFullName(""), "");
  EXPECT_EQ(GecosFullName(nullptr), "");
  // A 120-character name must come back whole, with no length limit cutting it.
  std::string longName(120, 'n');
  EXPECT_EQ(GecosFullName((longName + ",x").c_str()), longName);
}

// Gives a fixed author so the Author META line can be compared byte for byte.
std::string FixedAuthor() { return "Ada Lovelace"; }

TEST_F(ToolsTest, NewWebPageInsertsTheOutline) {
  // AuthorName is a static hook: the old value is saved and put back so later tests see the normal
  // lookup.
  auto saved = TForm1::AuthorName;
  TForm1::AuthorName = &FixedAuthor;
  // Autoindent is switched off first so the end of the test can show that the command turns it
  // back on.
  form->mnuAutoindent->SetChecked(false);
  form->mnuPageClick(nullptr);
  TForm1::AuthorName = saved;

  const std::string expected =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
      "<HTML>\r\n"
      "\r\n"
      "<HEAD>\r\n"
      "\t<TITLE>New Web Page</TITLE>\r\n"
      "\t<META name=\"Generator\" CONTENT=\"Quillet " +
      std::string(AppVersion) +
      "\">\r\n"
      "\t<META http-equiv=\"Content-Type\" CONTENT=\"text/html\">\r\n"
      "\t<META name=\"Author\" CONTENT=\"Ada Lovelace\">\r\n"
      "\t<META name=\"Description\" CONTENT=\"\">\r\n"
      "</HEAD>\r\n"
      "\r\n"
      "<BODY bgcolor=\"#FFFFFF\" text=\"#000000\">\r\n"
      "\r\n"
      "\r\n"
      "\r\n"
      "</BODY>\r\n"
      "</HTML>\r\n";
  // The outline uses CRLF line ends throughout and a tab before each HEAD entry.
  EXPECT_EQ(WebPageOutline("Ada Lovelace"), expected);
  // The buffer holds the 17 lines and the empty 18th one.
  EXPECT_EQ(Ed().Lines().Count(), 18);
  EXPECT_EQ(Ed().GetText(), expected + "\r\n");
  EXPECT_EQ(Ed().CaretXY(), (TBufferCoord{1, 14}));
  // Like a fresh document, the inserted outline cannot be undone and leaves the buffer unmodified.
  EXPECT_FALSE(Ed().CanUndo());
  EXPECT_FALSE(Ed().Modified());
  EXPECT_FALSE(form->mnuUndo->Enabled());
  // The document is treated as HTML: the HTML highlighter is set and status panel 5 reads HTM.
  EXPECT_NE(dynamic_cast<TQuillHTMLSyn*>(Ed().Highlighter()), nullptr);
  EXPECT_EQ(form->StatusBar1.PanelText(5), "HTM");
  EXPECT_TRUE(form->mnuAutoindent->Checked());
  EXPECT_EQ(form->CurrentFileName, "Untitled");
}

TEST_F(ToolsTest, StripWithoutSelectionKeepsTheCaret) {
  Ed().SetText("<p>one &amp; two</p>\r\n<!-- gone -->three\r\n");
  Ed().SetCaretXY({4, 2});
  form->mnuStriphClick(nullptr);
  EXPECT_EQ(Ed().GetText(), "one & two\r\nthree\r\n");
  EXPECT_EQ(Ed().CaretXY(), (TBufferCoord{4, 2}));
  Ed().Undo();  // one undoable change
  EXPECT_EQ(Ed().GetText(), "<p>one &amp; two</p>\r\n<!-- gone -->three\r\n");
}

// Undo of the command gives back the caret, the selection and the view it found, not the whole
// text selected with the view at its end.
TEST_F(ToolsTest, UndoOfStripBringsBackTheCaretTheSelectionAndTheView) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "<p>line " + std::to_string(i) + "</p>\r\n";
  for (bool selection : {false, true}) {
    SCOPED_TRACE(selection ? "a selection" : "no selection");
    Ed().SetText(text);
    Ed().SetTopLine(40);
    if (selection)
      Ed().SetCaretAndSelection({4, 45}, {2, 44}, {4, 45});
    else
      Ed().SetCaretXY({6, 45});
    // Caret, anchor, head and top line are recorded before the command, so undo can be compared
    // with exactly what it found.
    const TBufferCoord caret = Ed().CaretXY(), anchor = Ed().BlockAnchor(), head = Ed().BlockHead();
    const int top = Ed().TopLine();
    form->mnuStriphClick(nullptr);
    ASSERT_NE(Ed().GetText(), text);
    Ed().SetTopLine(150);  // scrolled away meanwhile
    Ed().Undo();
    EXPECT_EQ(Ed().GetText(), text);
    EXPECT_EQ(Ed().CaretXY(), caret);
    EXPECT_EQ(Ed().BlockAnchor(), anchor);
    EXPECT_EQ(Ed().BlockHead(), head);
    EXPECT_EQ(Ed().TopLine(), top);
  }
}

TEST_F(ToolsTest, StripWithSelectionTouchesOnlyTheSelection) {
  Ed().SetText("<b>keep</b>\r\n<i>strip</i> &lt;\r\n<u>keep</u>\r\n");
  Ed().SetBlockBegin({1, 2});
  Ed().SetBlockEnd({18, 2});
  form->mnuStriphClick(nullptr);
  EXPECT_EQ(Ed().GetText(), "<b>keep</b>\r\nstrip <\r\n<u>keep</u>\r\n");
  // The same coordinates as before, clamped to the shorter line.
  EXPECT_EQ(Ed().BlockBegin(), (TBufferCoord{1, 2}));
  // "strip <" has 7 characters, so the end at column 18 falls back to column 8.
  EXPECT_EQ(Ed().BlockEnd(), (TBufferCoord{8, 2}));
}

/// Watches the status bar's progress bar: whether it showed and the last value it painted.
class ProgressWatch : public QObject {
 public:
  // Filters every event of the application, so a progress bar created and destroyed inside the
  // command is seen without holding a pointer to it.
  ProgressWatch() { qApp->installEventFilter(this); }
  ~ProgressWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* O, QEvent* E) override {
    if (auto* bar = qobject_cast<QProgressBar*>(O)) {
      if (E->type() == QEvent::Show) Shown = true;
      // The value is taken at paint time, which is what was actually drawn. The comma operator
      // sets both fields.
      if (E->type() == QEvent::Paint) LastValue = bar->value(), MaxValue = bar->maximum();
    }
    // Returning false lets every event still reach its target.
    return false;
  }
  bool Shown = false;
  int LastValue = -1, MaxValue = 0;
};

class StripTest : public ToolsTest {
 protected:
  // The window is shown and waited for until exposed, so that its progress bar can get show and
  // paint events.
  void ShowForm() {
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
  }
};

TEST_F(StripTest, StripsATenMegabytePageWithAProgressBar) {
  std::string page;
  const std::string row = "<tr><td class=\"x\">cell &amp; more</td><!-- note --></tr>\r\n";
  while (page.size() < 10 * 1024 * 1024) page += row;
  page.resize(page.size() - 2);  // the last line has no break of its own
  Ed().SetText(page);
  ShowForm();
  ProgressWatch watch;
  form->mnuStriphClick(nullptr);
  // The expected text comes from calling the stripper directly without a callback; the buffer adds
  // one final CRLF.
  std::string expected = StripHtmlTags(page);
  EXPECT_EQ(Ed().GetText(), expected + "\r\n");
  // Each row strips down to "cell & more" plus its line break.
  EXPECT_EQ(expected.substr(0, 17), "cell & more\r\ncell");
  EXPECT_TRUE(watch.Shown);
  // The last value painted equals the maximum, so the bar reached its end before it went away.
  EXPECT_EQ(watch.LastValue, watch.MaxValue);
  // The bar is removed from the status bar once the command ends.
  EXPECT_EQ(form->StatusBar1.Widget()->findChild<QProgressBar*>(), nullptr);
}

TEST_F(StripTest, SmallStripShowsNoProgressBar) {
  Ed().SetText("<b>x</b>");
  ShowForm();
  ProgressWatch watch;
  form->mnuStriphClick(nullptr);
  EXPECT_EQ(Ed().GetText(), "x\r\n");
  // An eight-character page never shows the bar.
  EXPECT_FALSE(watch.Shown);
}

// Each command is run through its menu item, tool button or context menu item rather than by
// calling its handler.
TEST_F(ToolsTest, MenusToolBarAndContextMenuRunTheCommands) {
  form->btnPage->Click();
  EXPECT_EQ(Ed().Lines().Get(0).rfind("<!DOCTYPE", 0), 0u);
  Ed().SetText("<b>x</b>");
  // Command states are refreshed after the text changes, before the context menu item is clicked.
  form->UpdateCommandStates();
  form->mnpStriph->Click();
  EXPECT_EQ(Ed().GetText(), "x\r\n");
  form->mnuBrowser->Click();
  EXPECT_EQ(Desktop->Opened.size(), 1u);
  // The Options menu is opened first so its launcher items are set up before the Send To item is
  // clicked.
  form->Options1->OnPopup(form->Options1);
  EXPECT_EQ(form->mnuSend2S->Hint(), "Create Windows Explorer 'Send To' shortcut");
  form->mnuSend2S->Click();
  EXPECT_TRUE(
      std::filesystem::exists(dir / "home/.local/share/applications" /
                              (std::string(AppName) + "-" + AppVersion + "-SendTo.desktop")));
  const std::string p = Doc("f.txt", "f");
  Open(p);
  form->File1->OnPopup(form->File1);
  // The move dialog is cancelled and the delete is answered No; only the captions of the two
  // dialogs are checked.
  dialogs.Then(IDCANCEL).Then(IDNO);
  form->mnuMVF->Click();
  form->btnDelf->Click();
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Move To (Rename As)");
  EXPECT_EQ(dialogs.Shown()[1].Caption, "Quillet - Delete File");
}

}  // namespace
}  // namespace ql
