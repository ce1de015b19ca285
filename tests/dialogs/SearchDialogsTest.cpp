/** @file SearchDialogsTest.cpp  The find, replace and confirm dialogs driven through the
 * dialog seam: histories, the search state between searches, the confirm dialog's prompts and
 * placement, the not-found message and a whole replace run undone in one step. */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/Main.h"
#include "dialogs/Confirm.h"
#include "dialogs/Find.h"
#include "dialogs/Replace.h"
#include "platform/base/IniFiles.h"
#include "platform/qt/BusyProgress.h"
#include "support/Files.h"

namespace ql {
namespace {

/// Answers each dialog with the next step; a step sees the request and may fill in the form.
using Step = std::function<int(const TDialogRequest&)>;

// Each test gets a fresh main form reading settings from a temporary file; every dialog shown
// through the seam is logged in shown as "Caption | Text" and answered by the next queued step,
// first in, first out.
class SearchDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().SetTitle(AppName);
    // Set before the form is made, so the form reads and writes the temporary settings file.
    TForm1::SettingsFileOverride = Settings();
    form = std::make_unique<TForm1>();
    form->FormShow(nullptr);
    DialogSeam::ClearHistory();
    DialogSeam::SetResponder([this](const TDialogRequest& r) {
      shown.push_back(r.Caption + " | " + r.Text);
      if (steps.empty()) {
        ADD_FAILURE() << "Unexpected dialog: " << r.Caption << " | " << r.Text;
        // A dialog with no step left fails the test and is cancelled, so the code under test still
        // returns.
        return TDialogAnswer{IDCANCEL, {}, 0, clBlack};
      }
      Step s = steps.front();
      steps.erase(steps.begin());
      return TDialogAnswer{s(r), {}, 0, clBlack};
    });
  }
  void TearDown() override {
    DialogSeam::SetResponder(nullptr);
    // A step left over means an expected dialog never appeared.
    EXPECT_TRUE(steps.empty()) << steps.size() << " steps were not used";
    // The form goes before the override is cleared.
    form.reset();
    TForm1::SettingsFileOverride.clear();
  }
  std::string Settings() const { return folder / "settings.ini"; }
  TCustomQuillEdit& Ed() { return *form->se1; }
  std::string Text() { return Ed().GetText(); }

  /// A find or replace dialog confirmed with these texts and options.
  static Step Dialog(const std::string& Search, const std::string& Replace = "",
                     std::function<void(TfrmFind&)> More = nullptr) {
    // Captures by value, since the step runs later inside the form's call; the static_cast relies
    // on this step being queued only for a find or replace form, and dynamic_cast tells the
    // replace form apart.
    return [=](const TDialogRequest& r) {
      auto* f = static_cast<TfrmFind*>(r.Form);
      f->SetSearchText(Search);
      if (auto* rep = dynamic_cast<TfrmReplace*>(f)) rep->SetReplaceText(Replace);
      if (More) More(*f);
      return IDOK;
    };
  }
  static Step Answer(int Result) {
    // For dialogs that need only a button, such as the not-found message or the confirm dialog.
    return [=](const TDialogRequest&) { return Result; };
  }

  test::TempFolder folder{"quillet-search"};
  std::unique_ptr<TForm1> form;
  std::vector<Step> steps;
  std::vector<std::string> shown;
};

TEST_F(SearchDialogsTest, TabGoesFromTheSearchTextToTheReplacement) {
  TfrmReplace dialog(&Ed(), Settings());
  QWidget* search = dialog.cbSearchText.Widget();
  QWidget* next = search->nextInFocusChain();
  // The editable combo box's own line edit comes first.
  while (next != search && (search->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus)))
    next = next->nextInFocusChain();
  QWidget* replace = dialog.cbReplaceText.Widget();
  EXPECT_TRUE(next == replace || replace->isAncestorOf(next));
}

TEST_F(SearchDialogsTest, HistoryMovesAnEntryToTheTopWithTheNewSpelling) {
  {
    TIniFile ini(Settings());
    // Fifteen stored entries, t0 to t14, then entry 3 is overwritten with "Foo".
    for (int i = 0; i < 15; ++i)
      ini.WriteString("Search History", std::to_string(i), "t" + std::to_string(i));
    ini.WriteString("Search History", "3", "Foo");
  }
  Ed().SetText("x foo x");
  // "FOO" matches the stored "Foo" whatever the case, so that entry moves to the top with the new
  // spelling: 0 is FOO, 1 to 3 are t0 to t2, and 4 stays t4, still 15 keys.
  steps = {Dialog("FOO")};
  form->mnuFindClick(nullptr);
  TIniFile ini(Settings());
  EXPECT_EQ(ini.ReadString("Search Strings", "Search Text", ""), "FOO");
  EXPECT_EQ(ini.ReadString("Search History", "0", ""), "FOO");
  EXPECT_EQ(ini.ReadString("Search History", "1", ""), "t0");
  EXPECT_EQ(ini.ReadString("Search History", "3", ""), "t2");
  EXPECT_EQ(ini.ReadString("Search History", "4", ""), "t4");
  EXPECT_FALSE(ini.ValueExists("Search History", "15"));
  // A new text on 15 stored entries writes 16 keys; the next dialog shows the 15 newest.
  std::vector<std::string> items;
  // "new" is not in the text, so the not-found message takes the second step; the third inspects
  // the next find dialog and cancels.
  steps = {Dialog("new"), Answer(IDOK), [&](const TDialogRequest& r) {
             auto* f = static_cast<TfrmFind*>(r.Form);
             for (int i = 0; i < f->cbSearchText.Count(); ++i)
               items.push_back(f->cbSearchText.Item(i));
             EXPECT_EQ(f->SearchText(), "new");
             return IDCANCEL;
           }};
  form->mnuFindClick(nullptr);
  // 15 entries plus "new" give 16 keys, 0 to 15, with t14 pushed to 15.
  EXPECT_EQ(TIniFile(Settings()).ReadString("Search History", "15", ""), "t14");
  form->mnuFindClick(nullptr);
  ASSERT_EQ(items.size(), 15u);
  EXPECT_EQ(items.front(), "new");
  // The list shows 15 items, so the oldest, t14, is left out and t13 is last.
  EXPECT_EQ(items.back(), "t13");
}

TEST_F(SearchDialogsTest, SelectionOverridesTheStoredText) {
  TIniFile(Settings()).WriteString("Search Strings", "Search Text", "stored");
  Ed().SetText("one two\nthree");
  std::string seen;
  Step look = [&](const TDialogRequest& r) {
    seen = static_cast<TfrmFind*>(r.Form)->SearchText();
    return IDCANCEL;
  };
  // Both the find and the replace dialog are cancelled after reading their search text.
  steps = {look, look};
  form->mnuFindClick(nullptr);
  EXPECT_EQ(seen, "stored");
  Ed().SetCaretAndSelection({3, 2}, {5, 1}, {3, 2});
  form->mnuReplaceClick(nullptr);
  EXPECT_EQ(seen, "two\r\nth");
}

TEST_F(SearchDialogsTest, FirstSearchFromTheStartThenFindNextFromTheCaret) {
  Ed().SetText("ab x ab x ab");
  // The caret sits past the second "ab", yet the first search starts from the top and finds column
  // 1.
  Ed().SetCaretXY({8, 1});
  EXPECT_FALSE(form->mnuFagain->Enabled());
  steps = {Dialog("ab")};
  form->mnuFindClick(nullptr);
  EXPECT_TRUE(form->mnuFagain->Enabled());
  EXPECT_EQ(Ed().BlockBegin(), (TBufferCoord{1, 1}));
  // Find again starts from the caret at the end of the first match, so it reaches the "ab" at
  // column 6.
  form->mnuFagainClick(nullptr);
  EXPECT_EQ(Ed().BlockBegin(), (TBufferCoord{6, 1}));
  // Backwards from the caret at that match's end finds it again.
  form->mnuFagain2Click(nullptr);
  EXPECT_EQ(Ed().BlockBegin(), (TBufferCoord{6, 1}));
  // "Search from caret" and backwards: the first search starts at the caret too.
  Ed().SetCaretXY({9, 1});
  steps = {Dialog("ab", "", [](TfrmFind& f) {
    f.cbSearchFromCursor.SetChecked(true);
    f.SetSearchBackwards(true);
  })};
  form->mnuFindClick(nullptr);
  EXPECT_EQ(Ed().BlockBegin(), (TBufferCoord{6, 1}));
  // Two dialogs, both find dialogs: no not-found message came up.
  EXPECT_TRUE(shown.size() == 2);
}

TEST_F(SearchDialogsTest, NotFoundCollapsesTheSelectionInTheSearchDirection) {
  Ed().SetText("abc abc zzz");
  steps = {Dialog("q"), Answer(IDOK)};
  Ed().SetCaretAndSelection({8, 1}, {5, 1}, {8, 1});
  // With FromCaret set, the search begins at the caret, here the end of the selection.
  form->SearchState.FromCaret = true;
  form->mnuFindClick(nullptr);
  EXPECT_EQ(shown.back(), "Quillet | \"q\" could not be found!");
  EXPECT_EQ(form->StatusBar1.PanelText(1), "\"q\" could not be found!");
  EXPECT_FALSE(Ed().SelAvail());
  // The forward search collapses the selection to its end, column 8; the backward one below
  // collapses it to its start, column 5.
  EXPECT_EQ(Ed().CaretXY(), (TBufferCoord{8, 1}));
  Ed().SetCaretAndSelection({8, 1}, {5, 1}, {8, 1});
  // Find again reuses the stored search, so only the not-found message needs an answer.
  steps = {Answer(IDOK)};
  form->mnuFagain2Click(nullptr);
  EXPECT_FALSE(Ed().SelAvail());
  EXPECT_EQ(Ed().CaretXY(), (TBufferCoord{5, 1}));
}

TEST_F(SearchDialogsTest, ReplaceEqualToSearchNeverAsks) {
  Ed().SetText("ab ab");
  steps = {Dialog("ab", "ab")};
  form->mnuReplaceClick(nullptr);
  // Only the replace dialog appears, with no confirm since nothing would change; the text comes
  // back with a trailing CRLF.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(Text(), "ab ab\r\n");
}

TEST_F(SearchDialogsTest, ConfirmPromptsPointerAndOneUndoForTheRun) {
  Ed().SetText("a a\na\na\na");
  std::vector<std::string> pointer;
  auto confirm = [&](int Result) -> Step {
    // Result is captured by value and the pointer log by reference; each prompt records which
    // button holds the pointer.
    return [&, Result](const TDialogRequest& r) {
      auto* c = static_cast<TfrmConfirm*>(r.Form);
      EXPECT_EQ(r.Caption, "Confirm Replace - Quillet");
      EXPECT_EQ(c->lblConfirmation.Caption(), "Replace \"a\" with \"bb\"?");
      pointer.push_back(c->PointerButton()->Caption());
      return Result;
    };
  };
  // Five "a": Yes replaces the first, No skips the second and third, Yes to all takes the last
  // two.
  steps = {Dialog("a", "bb"), confirm(IDYES), confirm(IDNO), confirm(IDNO), confirm(IDYESTOALL)};
  form->mnuReplaceClick(nullptr);
  // The pointer stays on Yes after Yes and moves to No after No.
  EXPECT_EQ(pointer, (std::vector<std::string>{"&Yes", "&Yes", "&No", "&No"}));
  EXPECT_EQ(Text(), "bb a\r\na\r\nbb\r\nbb\r\n");
  // The confirm form is released once the run ends.
  EXPECT_EQ(form->frmConfirm, nullptr);
  // One undo takes back all three replacements, and redo puts them back.
  form->mnuUndoClick(nullptr);
  EXPECT_EQ(Text(), "a a\r\na\r\na\r\na\r\n");
  form->mnuRedoClick(nullptr);
  EXPECT_EQ(Text(), "bb a\r\na\r\nbb\r\nbb\r\n");
  // A new run starts with the pointer on "&Yes"; Cancel stops it.
  pointer.clear();
  steps = {Dialog("a", "bb"), confirm(IDCANCEL)};
  form->mnuReplaceClick(nullptr);
  EXPECT_EQ(pointer, (std::vector<std::string>{"&Yes"}));
  EXPECT_EQ(Text(), "bb a\r\na\r\nbb\r\nbb\r\n");
}

TEST_F(SearchDialogsTest, ConfirmAsksAboutTheOccurrenceAsFoundAndWhatItBecomes) {
  // The prompt quotes the match as found, FOO rather than foo, and the replacement with the
  // backreferences expanded, so \1 and \2 become MAX and 10.
  const struct {
    std::string Text, Search, Replace;
    bool RegExpr;
    std::string Asked;
  } rows[] = {
      {"#define MAX 10", "^#\\s*define\\s+(\\w+)\\s+(\\d+)$", "const int \\1 = \\2;", true,
       "Replace \"#define MAX 10\" with \"const int MAX = 10;\"?"},
      {"x FOO x", "foo", "bar", false, "Replace \"FOO\" with \"bar\"?"},
      // Long texts are cut, never inside a character.
      {std::string(38, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9z", "a+\\S+", "b", true,
       "Replace \"" + std::string(38, 'a') + "\xC3\xA9\xE2\x80\xA6\" with \"b\"?"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Asked);
    Ed().SetText(r.Text);
    std::string asked;
    steps = {Dialog(r.Search, r.Replace,
                    [&](TfrmFind& f) { f.cbRegularExpression.SetChecked(r.RegExpr); }),
             [&](const TDialogRequest& q) {
               asked = static_cast<TfrmConfirm*>(q.Form)->lblConfirmation.Caption();
               return IDCANCEL;
             }};
    form->mnuReplaceClick(nullptr);
    EXPECT_EQ(asked, r.Asked);
  }
}

TEST_F(SearchDialogsTest, HistoryNeverCompletesWhatIsTyped) {
  // A history entry that extends the typed text, or equals it in another case, must never replace
  // what is typed.
  TIniFile(Settings()).WriteString("Search History", "0", "fopen");
  TfrmFind dialog(&Ed(), Settings());
  dialog.FormShow(nullptr);
  QWidget* w = dialog.Widget();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  for (const char* typed : {"fo", "FOPEN", "fopen"}) {
    SCOPED_TRACE(typed);
    dialog.SetSearchText("");
    auto* edit = static_cast<QComboBox*>(dialog.cbSearchText.Widget())->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    // "fo" stays "fo", and "FOPEN" keeps its capitals even with "fopen" in the history.
    EXPECT_EQ(dialog.SearchText(), typed);
  }
}

TEST_F(SearchDialogsTest, AHostileExpressionIsReportedWithItsLineNeverAsNotFound) {
  std::string text = "x\n";
  for (int i = 0; i < 2000; ++i) text += std::string(40, 'a') + "b\n";
  Ed().SetText(text);
  steps = {Dialog("(a+)+$", "", [](TfrmFind& f) { f.cbRegularExpression.SetChecked(true); }),
           Answer(IDOK)};
  form->mnuFindClick(nullptr);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "Quillet | The pattern is too complex for line 2 (match limit exceeded).");
  // The caret goes to the start of the line that failed.
  EXPECT_EQ(Ed().CaretXY(), (TBufferCoord{1, 2})) << "the line is shown";
}

/// A clock that moves on by Ms milliseconds each time it is read.
struct SteppingClock {
  explicit SteppingClock(int64_t Ms) {
    // Every read adds Ms to Now and returns the new value; the destructor puts the default clock
    // back.
    TBusyProgress::SetClock([this, Ms] { return Now += Ms; });
  }
  ~SteppingClock() { TBusyProgress::SetClock(nullptr); }
  int64_t Now = 0;
};

TEST_F(SearchDialogsTest, EscStopsALongReplaceAllThatStaysOneUndoStep) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "int x;\n";
  Ed().SetText(text);
  const std::string before = Text();
  // Each look at the clock finds 300 ms gone: the first progress report (1,024 lines) is
  // within half a second of the start, the second shows the bar and reads the Esc waiting.
  SteppingClock clock(300);
  // The Escape key is queued before the run starts and is read only once the progress bar is
  // shown.
  QCoreApplication::postEvent(Ed().Widget(),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  // The replace dialog, then Yes to all on the first confirm.
  steps = {Dialog("int", "INT"), Answer(IDYESTOALL)};
  form->mnuReplaceClick(nullptr);
  EXPECT_EQ(shown.size(), 2u) << "no message";
  EXPECT_EQ(form->StatusBar1.PanelText(1), "Replace stopped: 2048 replaced; Undo takes them back.");
  // 2048 lines, two progress reports of 1,024 lines each, were replaced: index 2047 is the last
  // changed and 2048 the first left alone.
  EXPECT_EQ(Ed().Lines()[2047], "INT x;");
  EXPECT_EQ(Ed().Lines()[2048], "int x;");
  // After the stop the editor repaints again, and the progress bar is gone from the status bar.
  EXPECT_TRUE(Ed().Widget()->updatesEnabled());
  EXPECT_EQ(form->StatusBar1.Widget()->findChild<QWidget*>("BusyProgress"), nullptr);
  form->mnuUndoClick(nullptr);
  EXPECT_TRUE(Text() == before);
  // A stopped search says so, and not that nothing was found.
  QCoreApplication::postEvent(Ed().Widget(),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  // Only the find dialog is queued, so a not-found message would fail the test.
  steps = {Dialog("absent")};
  form->mnuFindClick(nullptr);
  EXPECT_EQ(form->StatusBar1.PanelText(1), "Search stopped.");
}

TEST_F(SearchDialogsTest, ConfirmDialogGoesAboveAMatchInTheLowerThirdAndBelowOtherwise) {
  const TRect window{100, 50, 1000, 650};  // 900 x 600: the lower third starts at 450
  // The numbers fit a 4-pixel gap: a match from 460 to 476 lies in the lower third, so the
  // 110-pixel-high dialog goes above at 460 − 110 − 4 = 346, and one from 430 to 446 goes below at
  // 446 + 4 = 450.
  EXPECT_EQ(TfrmConfirm::Placement(window, 300, 460, 476, 340, 110), (TPoint{300, 346}));
  EXPECT_EQ(TfrmConfirm::Placement(window, 300, 430, 446, 340, 110), (TPoint{300, 450}));
  // Past the right edge it keeps inside; over a narrow window it is centred on it.
  EXPECT_EQ(TfrmConfirm::Placement(window, 800, 100, 116, 340, 110), (TPoint{660, 120}));
  EXPECT_EQ(TfrmConfirm::Placement({100, 50, 300, 650}, 150, 100, 116, 340, 110),
            (TPoint{30, 120}));
}

TEST_F(SearchDialogsTest, BadExpressionShowsItsErrorAndPosition) {
  Ed().SetText("a(b");
  steps = {Dialog("a(b", "", [](TfrmFind& f) { f.cbRegularExpression.SetChecked(true); }),
           Answer(IDOK)};
  form->mnuFindClick(nullptr);
  ASSERT_EQ(shown.size(), 2u);
  // The message gives the error and its position, and the regular-expression option stays on.
  EXPECT_EQ(shown[1], "Quillet | missing closing parenthesis at position 4 of \"a(b\".");
  EXPECT_TRUE(form->SearchState.RegExpr);
}

TEST_F(SearchDialogsTest, RightPressOnTheToolButtonsMovesToTheFirstOrLastLine) {
  Ed().SetText("1\n2\n3\n4");
  Ed().SetCaretXY({1, 2});
  // A right press on Replace moves the caret to the last line and one on Find to the first; a left
  // press on Find again leaves it there.
  form->btnReplace->OnMouseDown(form->btnReplace, TMouseButton::mbRight, {}, 0, 0);
  EXPECT_EQ(Ed().CaretY(), 4);
  form->btnFind->OnMouseDown(form->btnFind, TMouseButton::mbRight, {}, 0, 0);
  EXPECT_EQ(Ed().CaretY(), 1);
  form->btnFagain->OnMouseDown(form->btnFagain, TMouseButton::mbLeft, {}, 0, 0);
  EXPECT_EQ(Ed().CaretY(), 1);
}

}  // namespace
}  // namespace ql
