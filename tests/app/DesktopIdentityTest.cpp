/** @file DesktopIdentityTest.cpp  The names the desktop knows the program by, and its icon: the
 * running program and the desktop entry it installs must agree, or desktops show the windows
 * apart from their launcher. */
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <fstream>
#include <map>
#include <string>

#include "BuildInfo.h"
#include "app/Main.h"
#include "support/Files.h"

namespace ql {
namespace {

/// The keys of the "Desktop Entry" group of a desktop entry file.
std::map<std::string, std::string> DesktopEntry(const std::string& Path) {
  std::ifstream f(Path);
  std::map<std::string, std::string> keys;
  std::string line;
  bool inEntry = false;
  while (std::getline(f, line)) {
    if (!line.empty() && line[0] == '[') inEntry = line == "[Desktop Entry]";
    size_t eq = line.find('=');
    if (inEntry && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

TEST(DesktopIdentity, TheProgramAndItsDesktopEntryAgree) {
  InstallDesktopIdentity();
  const std::string dist = std::string(QUILLET_SOURCE_DIR) + "/dist/";
  auto entry = DesktopEntry(dist + build::DesktopId + ".desktop");
  ASSERT_FALSE(entry.empty()) << "no desktop entry named after the desktop id";
  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), build::DesktopId);
  // Qt's application name is the windows' class (WM_CLASS), which StartupWMClass names.
  EXPECT_EQ(QCoreApplication::applicationName().toStdString(), entry["StartupWMClass"]);
  EXPECT_EQ(entry["Icon"], build::DesktopId);
  EXPECT_EQ(entry["Exec"], "quillet %F");
  EXPECT_TRUE(test::ReadAll(dist + build::DesktopId + ".svg").find("<svg") != std::string::npos);
}

TEST(DesktopIdentity, EveryWindowHasTheIconInTheSizesOfTheIconTheme) {
  InstallDesktopIdentity();
  QList<QSize> sizes = QApplication::windowIcon().availableSizes();
  for (int s : {16, 24, 32, 48, 64, 128, 256})
    EXPECT_TRUE(sizes.contains(QSize(s, s))) << s << " px";
  TForm1 form;
  EXPECT_EQ(form.Window()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
  // The pictures are drawn, not empty: the 32 px one has the page's dark outline.
  QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
  int dark = 0;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (qAlpha(icon.pixel(x, y)) > 200 && qGray(icon.pixel(x, y)) < 80) ++dark;
  EXPECT_GT(dark, 30);
}

}  // namespace
}  // namespace ql
