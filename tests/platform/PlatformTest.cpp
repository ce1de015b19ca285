/** @file PlatformTest.cpp  The Qt layer's seams: message boxes (also a real one), file dialog
 * filters, menu items, colours and the exception report. */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "platform/base/Graphics.h"
#include "platform/base/KeyConst.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Forms.h"
#include "platform/qt/Menus.h"
#include "platform/qt/QtPlatform.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"

namespace ql {
namespace {

TEST(DialogSeam, RealMessageBoxIsAnsweredByClickingItsButton) {
  // MessageBox blocks inside the box's own event loop, so the answer has to come from this
  // single-shot timer, which fires inside that loop once the box is the active modal widget. An
  // ASSERT failure in the lambda only returns from the lambda, not from the test.
  QTimer::singleShot(50, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Quillet - Save");
    EXPECT_EQ(box->text(), "Save changes?");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    box->button(QMessageBox::No)->click();
  });
  // MB_YESNOCANCEL with MB_ICONQUESTION has to become a Qt box with a Question icon and a No
  // button. Clicking No is reported as IDNO.
  EXPECT_EQ(MessageBox("Save changes?", "Quillet - Save", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
}

TEST(DialogSeam, ScriptedAnswersAreGivenInOrderAndRecorded) {
  // While dialogs lives, MessageBox and InputQuery take their answers from its queue in the order
  // given instead of opening windows. The second answer also supplies the text "typed" into the
  // query.
  test::ScriptedDialogs dialogs;
  dialogs.Then(IDYES).Then(IDOK, "42");
  EXPECT_EQ(MessageBox("Text", "Caption", MB_YESNO | MB_ICONSTOP), IDYES);
  std::string v = "7";
  EXPECT_TRUE(InputQuery("Tab Width - Quillet", "Enter an integer for the tab width.", v));
  EXPECT_EQ(v, "42");
  ASSERT_EQ(dialogs.Log().size(), 2u);
  // The log records each dialog as "caption | text | flags". Shown keeps the value the query
  // started with ("7"), not the scripted answer.
  EXPECT_EQ(dialogs.Log()[0], "Caption | Text | " + std::to_string(MB_YESNO | MB_ICONSTOP));
  EXPECT_EQ(dialogs.Shown()[1].Value, "7");
}

TEST(FileDialogs, WindowsFiltersBecomeQtFilters) {
  // Each Windows "description|patterns" pair becomes "description (patterns)". The description is
  // kept as written, even with its own parentheses. Semicolons between patterns become spaces, and
  // "*.*" becomes "*", for example "*.htm; *.html; *.shtm" gives "(*.htm *.html *.shtm)".
  auto f = ConvertFilter(
      "Text Files (*.txt)|*.txt|HTML Files (*.htm(l),*.shtm(l))|*.htm; *.html; *.shtm|All Files "
      "(*.*)|*.*");
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0], "Text Files (*.txt) (*.txt)");
  EXPECT_EQ(f[1], "HTML Files (*.htm(l),*.shtm(l)) (*.htm *.html *.shtm)");
  EXPECT_EQ(f[2], "All Files (*.*) (*)");
  EXPECT_TRUE(ConvertFilter("").empty());
}

TEST(FileDialogs, SaveDialogKeepsFilterIndexAndAddsTheChosenTypesExtension) {
  test::ScriptedDialogs dialogs;
  // Each answer gives the typed name and, optionally, the 1-based type the user picked. Index 3 is
  // "C|*.c; *.h", so "notes" gains ".c". Index 4 is "*.*", which has no extension, so "list" falls
  // back to DefaultExt. "page.htm" already has an extension and is kept.
  dialogs.Then(IDOK, "/tmp/notes", 3)
      .Then(IDOK, "/tmp/page.htm")
      .Then(IDOK, "/tmp/list", 4)
      .Then(IDCANCEL)
      .Then(IDOK, "/tmp/Makefile", 3);
  TSaveDialog d;
  d.Filter = "A|*.a|B|*.b|C|*.c; *.h|All|*.*";
  d.FilterIndex = 2;
  d.DefaultExt = "txt";
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/notes.c");
  EXPECT_EQ(d.FilterIndex, 3);
  // The dialog opened on the caller's index 2, and Execute wrote the user's choice, 3, back into
  // FilterIndex.
  EXPECT_EQ(dialogs.Shown()[0].FilterIndex, 2);
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/page.htm");
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/list.txt");
  EXPECT_FALSE(d.Execute());
  // A cancelled dialog returns false and leaves FileName as the last accepted name.
  EXPECT_EQ(d.FileName, "/tmp/list.txt");
  // A rename: the name exactly as typed.
  d.AddExtension = false;
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/Makefile");
  EXPECT_FALSE(dialogs.Shown().back().AddExtension);
}

TEST(FileDialogs, SaveExtensionIsTheFirstOfTheChosenType) {
  const std::string filter =
      "Text Files (*.txt)|*.txt|C, C++ Files (*.c,*.cpp)|*.cpp; *.c| Any |*| Odd |x.*; *.y|All "
      "Files (*.*)|*.*";
  const struct {
    int Index;
    const char* Expected;
  } rows[] = {{1, "txt"},  {2, "cpp"},  {3, "dflt"}, {4, "dflt"},
              {5, "dflt"}, {0, "dflt"}, {9, "dflt"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Index);
    // Only the first pattern of the chosen type counts, and only when it is "*.ext". So "x.*; *.y"
    // gives the default rather than "y". "*", "*.*" and the out-of-range indexes 0 and 9 also give
    // the default.
    EXPECT_EQ(SaveExtension(filter, r.Index, "dflt"), r.Expected);
  }
}

TEST(FileDialogs, FirstSizeSuitsTheScreen) {
  const struct {
    TDialogSize Hint, Area, Expected;
  } rows[] = {{{624, 408}, {1920, 1080}, {1280, 720}},
              {{624, 408}, {800, 600}, {624, 408}},
              {{624, 408}, {640, 400}, {576, 360}}};
  for (const auto& r : rows) {
    // The rows agree with the larger of the hint and two thirds of the area, capped at nine tenths
    // of the area. For 640x400, the hint 624x408 is capped to 576x360.
    TDialogSize s = FirstFileDialogSize(r.Hint, r.Area);
    EXPECT_EQ(s.Width, r.Expected.Width);
    EXPECT_EQ(s.Height, r.Expected.Height);
  }
}

/// QTreeView::sizeHintForColumn, which is protected: the width a column's contents need.
struct ColumnWidth : QTreeView {
  using QTreeView::sizeHintForColumn;
};

TEST(FileDialogs, ColumnsShowWholeTheSuffixFollowsTheTypeAndTheSizeIsKept) {
  test::TempFolder dir{"quillet-filedialog"};
  test::WriteAll(dir / "big.c", std::string(20000, 'x'));  // "19.53 KiB"
  SetFileDialogSize({});
  TSaveDialog d;
  d.Filter = "C, C++ Files|*.cpp; *.c|All Files (*.*)|*.*";
  d.FilterIndex = 1;
  d.DefaultExt = "txt";
  d.InitialDir = dir.Path().string();
  std::vector<QSize> opened;
  std::vector<QString> suffixes;
  auto inspect = [&](bool Columns) {
    // Execute blocks in the dialog's loop, so each inspection is queued on a timer before the call
    // it inspects.
    QTimer::singleShot(50, [&, Columns] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      opened.push_back(dlg->size());
      suffixes.push_back(dlg->defaultSuffix());
      if (Columns) {
        auto* view = dlg->findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        // The folder's rows arrive after the dialog opens, and column widths are only meaningful
        // once they are there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()); }));
        // Size, type and date: as wide as what they show, once the rows are laid out.
        auto cut = [&] {
          std::vector<int> columns;
          for (int i = 1; i < view->header()->count(); ++i)
            if (view->header()->sectionSize(i) < (view->*&ColumnWidth::sizeHintForColumn)(i))
              columns.push_back(i);
          return columns;
        };
        (void)QTest::qWaitFor([&] { return cut().empty(); });  // the check below says why
        EXPECT_EQ(cut(), std::vector<int>{});
        // The user picks another type: a name without extension gets the default.
        auto* types = dlg->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        types->setFocus();
        // Down moves to "All Files (*.*)". That type has no extension, so the default suffix
        // becomes DefaultExt, "txt".
        QTest::keyClick(types, Qt::Key_Down);
        suffixes.push_back(dlg->defaultSuffix());
      }
      // Resizing before reject makes 700x500 the remembered size, which the second open must start
      // at.
      dlg->resize(700, 500);
      dlg->reject();
    });
  };
  inspect(true);
  EXPECT_FALSE(d.Execute());
  inspect(false);
  EXPECT_FALSE(d.Execute());
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], QSize(700, 500)) << "the size it was closed at";
  EXPECT_EQ(FileDialogSize().Width, 700);
  // A cancelled dialog keeps FilterIndex 1, so the second open again starts with the first
  // pattern, "cpp".
  EXPECT_EQ(suffixes, (std::vector<QString>{"cpp", "txt", "cpp"}));
  SetFileDialogSize({});
}

TEST(MenuItems, AShortcutFindsItsItemAsItsMenuWouldShowIt) {
  TForm form;
  auto* file = new TMenuItem("File1", "&File");
  form.Menu().Add(file);
  auto* act = new TMenuItem("mnuAct", "&Act");
  file->Add(act);
  act->SetShortCut(scCtrl | 'K');
  act->SetEnabled(false);
  bool allowed = true;
  int clicks = 0;
  // The item starts disabled and is only enabled by its menu's OnPopup. The shortcut must
  // therefore run that handler before deciding whether to click, every time: the true, false, true
  // loop checks both directions.
  file->OnPopup = [&](TObject*) { act->SetEnabled(allowed); };
  act->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  form.Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
  for (bool a : {true, false, true}) {
    SCOPED_TRACE(a);
    allowed = a;
    clicks = 0;
    QTest::keyClick(form.Window(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(clicks, a ? 1 : 0);
    EXPECT_EQ(act->Enabled(), a);
  }
}

TEST(MenuItems, ClickRadioGroupsAndAccelerators) {
  TMenuItem root("root");
  auto* a = new TMenuItem("a", "&Alpha");
  auto* b = new TMenuItem("b", "&Beta");
  root.Add(a);
  root.Add(b);
  int clicks = 0;
  a->OnClick = [&](TObject*) { ++clicks; };
  // Click does nothing on a disabled item, so only the first call counts.
  a->Click();
  a->SetEnabled(false);
  a->Click();
  EXPECT_EQ(clicks, 1);
  a->SetRadioItem(true);
  b->SetRadioItem(true);
  // Radio items under one parent exclude each other: checking b unchecks a.
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_EQ(root.Find("b"), b);
  EXPECT_EQ(root.IndexOf(b), 1);
  // A caption of "-" makes the item a separator.
  auto* sep = new TMenuItem("N1", "-");
  root.Add(sep);
  EXPECT_TRUE(sep->IsSeparator());
  EXPECT_EQ(GetShortHint("Save|Save the document"), "Save");
  EXPECT_EQ(GetLongHint("Save|Save the document"), "Save the document");
  // Hints split at '|'. Text without a bar serves as the long hint unchanged.
  EXPECT_EQ(GetLongHint("plain"), "plain");
}

TEST(Colours, SystemColoursFollowThePalette) {
  InitQtPlatform();
  QPalette p = QApplication::palette();
  QColor base = p.color(QPalette::Base);
  EXPECT_EQ(ColorToRGB(clWindow),
            RGB(uint8_t(base.red()), uint8_t(base.green()), uint8_t(base.blue())));
  // ColorToRGB keeps the RGB macro's layout with red in the low byte, so navy (blue 128) reads as
  // 0x800000. clWindow instead resolves through the palette's Base colour.
  EXPECT_EQ(ColorToRGB(clNavy), 0x800000);
  EXPECT_EQ(ColorToString(clWindowText), "clWindowText");
  EXPECT_EQ(static_cast<int32_t>(clWindow), -2147483643);
  TColor c = 0;
  // The lookup ignores case: "clfuchsia" finds clFuchsia.
  EXPECT_TRUE(IdentToColor("clfuchsia", c));
  EXPECT_EQ(c, clFuchsia);
}

TEST(Application, ExceptionReportShowsTheMessageButNotTheSilentAbort) {
  test::ScriptedDialogs dialogs;
  dialogs.Then(IDOK);
  Application().SetTitle("Quillet");
  // Guard catches the exception and shows its message under the application's title.
  Application().Guard([] { throw Exception("Invalid stringlist index 5"); });
  // Abort shows no dialog, so only one of the two guards used the single scripted answer.
  Application().Guard([] { Abort(); });
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Text, "Invalid stringlist index 5");
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Quillet");
}

}  // namespace
}  // namespace ql
