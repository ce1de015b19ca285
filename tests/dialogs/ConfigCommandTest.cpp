/** @file ConfigCommandTest.cpp  The main window's Configuration command: the dialog recolours
 * the open document and its colours survive a restart. */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "app/Main.h"
#include "dialogs/Config.h"
#include "highlighters/QuillHighlighterCpp.h"
#include "platform/base/IniFiles.h"
#include "support/Files.h"

namespace ql {
namespace {

// Counts strongly red pixels: red above 200 with green and blue both under 60. This keeps the
// anti-aliased edges of other colours out of the count.
int RedPixels(const QImage& Img) {
  int n = 0;
  for (int y = 0; y < Img.height(); ++y)
    for (int x = 0; x < Img.width(); ++x) {
      QColor c = Img.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++n;
    }
  return n;
}

class ConfigCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().SetTitle(AppName);
    TForm1::SettingsFileOverride = folder / "settings.ini";
    Start();
  }
  void TearDown() override {
    DialogSeam::SetResponder(nullptr);
    form.reset();
    TForm1::SettingsFileOverride.clear();
  }
  // Destroying the old form before making a new one acts as a restart, and the new form reads its
  // colours back from the settings file.
  void Start() {
    form.reset();
    form = std::make_unique<TForm1>();
    form->FormShow(nullptr);
  }
  TQuillCppSyn& Cpp() { return *dynamic_cast<TQuillCppSyn*>(form->HighlighterAt(1)); }
  QImage Editor() {
    QWidget* w = form->se1->Widget();
    // A fixed size and one pass of the event loop let the editor lay out and paint before grab
    // captures it.
    w->resize(400, 200);
    QApplication::processEvents();
    return w->grab().toImage();
  }

  test::TempFolder folder{"quillet-configcmd"};
  std::unique_ptr<TForm1> form;
};

TEST_F(ConfigCommandTest, OkRecoloursTheDocumentAndTheColoursSurviveARestart) {
  form->SelectHighlighterForFile("main.c");
  form->se1->SetText("int main; int x; int y;");
  // Keywords are set to blue and symbols to navy, so nothing red is on screen before the dialog
  // runs.
  Cpp().KeyAttri->SetForeground(clBlue);
  Cpp().SymbolAttri->SetForeground(clNavy);
  ASSERT_EQ(RedPixels(Editor()), 0);
  bool sawGlobal = false;
  DialogSeam::SetResponder([&](const TDialogRequest& r) {
    auto* d = dynamic_cast<TfrmConfig*>(r.Form);
    // Any other dialog is cancelled.
    if (!d) return TDialogAnswer{IDCANCEL, {}, 0};
    // Recorded while the dialog is open. The command must publish the dialog through the global
    // frmConfig, which is cleared again afterwards.
    sawGlobal = frmConfig == d;
    EXPECT_EQ(d->lbSyns.Item(d->lbSyns.ItemIndex()), "C, C++");
    d->lbCols.SetItemIndex(5);  // "Key"
    d->lbColsClick(&d->lbCols);
    d->sg1.SetCurrent(1, 2);  // red
    uint16_t key = VK_SPACE;
    d->sg1KeyDown(&d->sg1, key, 0);
    d->btnOK.Click();
    return TDialogAnswer{d->ModalResult(), {}, 0};
  });
  form->mnuConfiguration->Click();
  DialogSeam::SetResponder(nullptr);
  EXPECT_TRUE(sawGlobal);
  EXPECT_EQ(frmConfig, nullptr);
  EXPECT_EQ(Cpp().KeyAttri->Foreground(), clRed);
  EXPECT_GT(RedPixels(Editor()), 20);  // the keywords are red at once
  // OK writes the new key colour to the settings file at once, under Syntax / CPPaKey.
  EXPECT_EQ(TIniFile(TForm1::SettingsFileName()).ReadInteger("Syntax", "CPPaKey", 0), clRed);
  Start();
  // The new form reads the red back from the file.
  EXPECT_EQ(Cpp().KeyAttri->Foreground(), clRed);
}

TEST_F(ConfigCommandTest, AnyLanguagesColoursSurviveExitAndRestart) {
  // Whether or not the Standard ML highlighter is built, its colours are kept.
  const int sml = 20, key = 3;
  // Installs a responder that copies the colour at (sml, key) into Seen when Seen is given. It
  // then either cancels for clNone or stores Set and presses OK.
  auto answer = [&](TColor Set, TColor* Seen) {
    DialogSeam::SetResponder([=](const TDialogRequest& r) {
      auto* d = dynamic_cast<TfrmConfig*>(r.Form);
      if (!d) return TDialogAnswer{IDCANCEL, {}, 0};
      if (Seen) *Seen = d->WorkingColor(sml, key, false);
      if (Set == clNone) return TDialogAnswer{IDCANCEL, {}, 0};
      d->WorkingColor(sml, key, false) = Set;
      d->btnOK.Click();
      return TDialogAnswer{IDOK, {}, 0};
    });
  };
  answer(clLime, nullptr);
  form->mnuConfiguration->Click();
  TCloseAction action = TCloseAction::caFree;
  form->FormClose(nullptr, action);  // exit writes the whole file again
  Start();
  TColor seen = clNone;
  // This pass only reads, so seen shows the colour the restart loaded from the file.
  answer(clNone, &seen);
  form->mnuConfiguration->Click();
  EXPECT_EQ(seen, clLime);
}

}  // namespace
}  // namespace ql
