/** @file AcceleratorsTest.cpp  Every menu and every dialog of the program, in each state that
 * changes a caption: no accelerator letter reaches two items of one menu or one dialog. */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QWidget>
#include <cctype>
#include <functional>
#include <map>
#include <vector>

#include "app/Main.h"
#include "dialogs/Config.h"
#include "dialogs/Confirm.h"
#include "dialogs/Find.h"
#include "dialogs/Replace.h"
#include "platform/qt/QtConvert.h"
#include "support/Files.h"

namespace ql {
namespace {

/// The letter after a single "&", lower-cased; 0 for none ("&&" is a literal ampersand).
char Accelerator(const std::string& Caption) {
  for (size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != '&') continue;
    if (Caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(Caption[i + 1])));
  }
  return 0;
}

/// "where: letter in caption, caption" for each letter that reaches more than one caption.
void Clashes(const std::string& Where, const std::vector<std::string>& Captions,
             std::vector<std::string>& Out) {
  std::map<char, std::vector<std::string>> byLetter;
  for (const std::string& c : Captions)
    if (char k = Accelerator(c)) byLetter[k].push_back(c);
  for (const auto& [letter, captions] : byLetter) {
    if (captions.size() < 2) continue;
    std::string line = Where + ": " + letter + " in";
    for (const std::string& c : captions) line += " \"" + c + "\"";
    Out.push_back(line);
  }
}

/// A menu and its submenus, as a user sees them: visible items only.
void MenuClashes(TMenuItem& Menu, const std::string& Where, std::vector<std::string>& Out) {
  if (Menu.OnPopup) Menu.OnPopup(&Menu);  // what it does before it opens
  std::vector<std::string> captions;
  for (int i = 0; i < Menu.Count(); ++i) {
    TMenuItem* m = Menu.Items(i);
    if (m->IsSeparator() || !m->Visible()) continue;
    captions.push_back(m->Caption());
    if (m->Count() > 0) MenuClashes(*m, Where + " > " + m->Caption(), Out);
  }
  Clashes(Where, captions, Out);
}

/// Every caption of a dialog's buttons, check boxes, labels, group boxes and pages.
void DialogClashes(QWidget* Dialog, const std::string& Where, std::vector<std::string>& Out) {
  std::vector<std::string> captions;
  for (QWidget* w : Dialog->findChildren<QWidget*>()) {
    if (w->isHidden()) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) captions.push_back(StdStr(b->text()));
    if (auto* l = qobject_cast<QLabel*>(w)) captions.push_back(StdStr(l->text()));
    if (auto* g = qobject_cast<QGroupBox*>(w)) captions.push_back(StdStr(g->title()));
    if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) captions.push_back(StdStr(t->tabText(i)));
  }
  Clashes(Where, captions, Out);
}

class Accelerators : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().SetTitle(AppName);
    TForm1::SettingsFileOverride = folder / "settings.ini";
    form = std::make_unique<TForm1>();
    form->FormShow(nullptr);
  }
  void TearDown() override {
    form.reset();
    TForm1::SettingsFileOverride.clear();
  }
  /// A document with a file, and a full list of recent files.
  void OpenWithRecentFiles() {
    const std::string doc = folder / "doc.txt";
    test::WriteAll(doc, "text\n");
    form->CommandLine = {doc};
    form->OpenCommandLineFile();
    for (int i = 0; i < 20; ++i) form->AddRecentFile(folder / ("r" + std::to_string(i) + ".txt"));
  }
  test::TempFolder folder{"quillet-accel"};
  std::unique_ptr<TForm1> form;
};

TEST_F(Accelerators, NoLetterReachesTwoItemsOfOneMenuOrDialog) {
  const struct {
    const char* Name;
    std::function<void(std::vector<std::string>&)> Check;
  } rows[] = {
      {"menus of an untitled document",
       [&](auto& Out) { MenuClashes(form->Menu(), "menu bar", Out); }},
      {"menus of a document with a file and twenty recent files",
       [&](auto& Out) {
         OpenWithRecentFiles();
         MenuClashes(form->Menu(), "menu bar", Out);
       }},
      {"context menu",
       [&](auto& Out) {
         MenuClashes(form->PopupMenu1, "context menu", Out);
         OpenWithRecentFiles();
         form->UpdateReloadCommand();
         MenuClashes(form->PopupMenu1, "context menu with a file", Out);
       }},
      {"background colour menu",
       [&](auto& Out) { MenuClashes(form->mnpBColor, "background colours", Out); }},
      {"find dialog",
       [&](auto& Out) {
         TfrmFind f(form->se1.get(), form->SettingsFileOverride);
         DialogClashes(f.Widget(), "find", Out);
       }},
      {"replace dialog",
       [&](auto& Out) {
         TfrmReplace f(form->se1.get(), form->SettingsFileOverride);
         DialogClashes(f.Widget(), "replace", Out);
       }},
      {"confirm dialog",
       [&](auto& Out) {
         TfrmConfirm f;
         DialogClashes(f.Widget(), "confirm", Out);
       }},
      {"configuration dialog",
       [&](auto& Out) {
         TSyntaxColors colors = form->SyntaxColors();
         TfrmConfig f(colors, nullptr, form->SettingsFileOverride);
         DialogClashes(f.Widget(), "configuration", Out);
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Name);
    std::vector<std::string> clashes;
    r.Check(clashes);
    EXPECT_EQ(clashes, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ql
