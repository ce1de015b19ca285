/** @file PlatformTest.cpp  The Qt layer's seams: message boxes (also a real one), file dialog
 * filters, menu items, colours and the exception report. */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/base/Graphics.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Forms.h"
#include "platform/qt/Menus.h"
#include "platform/qt/QtPlatform.h"
#include "support/ScriptedDialogs.h"

namespace ql {
namespace {

TEST(DialogSeam, RealMessageBoxIsAnsweredByClickingItsButton) {
  QTimer::singleShot(50, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Quillet - Save");
    EXPECT_EQ(box->text(), "Save changes?");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MessageBox("Save changes?", "Quillet - Save", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
}

TEST(DialogSeam, ScriptedAnswersAreGivenInOrderAndRecorded) {
  test::ScriptedDialogs dialogs;
  dialogs.Then(IDYES).Then(IDOK, "42");
  EXPECT_EQ(MessageBox("Text", "Caption", MB_YESNO | MB_ICONSTOP), IDYES);
  std::string v = "7";
  EXPECT_TRUE(InputQuery("Tab Width - Quillet", "Enter an integer for the tab width.", v));
  EXPECT_EQ(v, "42");
  ASSERT_EQ(dialogs.Log().size(), 2u);
  EXPECT_EQ(dialogs.Log()[0], "Caption | Text | " + std::to_string(MB_YESNO | MB_ICONSTOP));
  EXPECT_EQ(dialogs.Shown()[1].Value, "7");
}

TEST(FileDialogs, WindowsFiltersBecomeQtFilters) {
  auto f = ConvertFilter(
      "Text Files (*.txt)|*.txt|HTML Files (*.htm(l),*.shtm(l))|*.htm; *.html; *.shtm|All Files "
      "(*.*)|*.*");
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0], "Text Files (*.txt) (*.txt)");
  EXPECT_EQ(f[1], "HTML Files (*.htm(l),*.shtm(l)) (*.htm *.html *.shtm)");
  EXPECT_EQ(f[2], "All Files (*.*) (*)");
  EXPECT_TRUE(ConvertFilter("").empty());
}

TEST(FileDialogs, SaveDialogKeepsFilterIndexAndAddsDefaultExtension) {
  test::ScriptedDialogs dialogs;
  dialogs.Then(IDOK, "/tmp/notes", 3).Then(IDOK, "/tmp/page.htm").Then(IDCANCEL);
  TSaveDialog d;
  d.Filter = "A|*.a|B|*.b|C|*.c";
  d.FilterIndex = 2;
  d.DefaultExt = "txt";
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/notes.txt");
  EXPECT_EQ(d.FilterIndex, 3);
  EXPECT_EQ(dialogs.Shown()[0].FilterIndex, 2);
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/page.htm");
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/page.htm");
}

TEST(MenuItems, ClickRadioGroupsAndAccelerators) {
  TMenuItem root("root");
  auto* a = new TMenuItem("a", "&Alpha");
  auto* b = new TMenuItem("b", "&Beta");
  root.Add(a);
  root.Add(b);
  int clicks = 0;
  a->OnClick = [&](TObject*) { ++clicks; };
  a->Click();
  a->SetEnabled(false);
  a->Click();
  EXPECT_EQ(clicks, 1);
  a->SetRadioItem(true);
  b->SetRadioItem(true);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_EQ(root.Find("b"), b);
  EXPECT_EQ(root.IndexOf(b), 1);
  auto* sep = new TMenuItem("N1", "-");
  root.Add(sep);
  EXPECT_TRUE(sep->IsSeparator());
  EXPECT_EQ(GetShortHint("Save|Save the document"), "Save");
  EXPECT_EQ(GetLongHint("Save|Save the document"), "Save the document");
  EXPECT_EQ(GetLongHint("plain"), "plain");
}

TEST(Colours, SystemColoursFollowThePalette) {
  InitQtPlatform();
  QPalette p = QApplication::palette();
  QColor base = p.color(QPalette::Base);
  EXPECT_EQ(ColorToRGB(clWindow),
            RGB(uint8_t(base.red()), uint8_t(base.green()), uint8_t(base.blue())));
  EXPECT_EQ(ColorToRGB(clNavy), 0x800000);
  EXPECT_EQ(ColorToString(clWindowText), "clWindowText");
  EXPECT_EQ(static_cast<int32_t>(clWindow), -2147483643);
  TColor c = 0;
  EXPECT_TRUE(IdentToColor("clfuchsia", c));
  EXPECT_EQ(c, clFuchsia);
}

TEST(Application, ExceptionReportShowsTheMessageButNotTheSilentAbort) {
  test::ScriptedDialogs dialogs;
  dialogs.Then(IDOK);
  Application().SetTitle("Quillet");
  Application().Guard([] { throw Exception("Invalid stringlist index 5"); });
  Application().Guard([] { Abort(); });
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].Text, "Invalid stringlist index 5");
  EXPECT_EQ(dialogs.Shown()[0].Caption, "Quillet");
}

}  // namespace
}  // namespace ql
