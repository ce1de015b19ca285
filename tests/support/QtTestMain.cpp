/** @file QtTestMain.cpp  GoogleTest main for tests that need a QApplication (offscreen). */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The desktop's shared lists (recently used files, the trash) of a private folder, never
  // the user's own.
  char data[] = "/tmp/quillet-test-data-XXXXXX";
  bool ownData = mkdtemp(data) != nullptr;
  if (ownData) setenv("XDG_DATA_HOME", data, 1);
  ::testing::InitGoogleTest(&argc, argv);
  int rc = 0;
  {
    QApplication app(argc, argv);
    rc = RUN_ALL_TESTS();
  }
  std::error_code ec;
  if (ownData) std::filesystem::remove_all(data, ec);
  return rc;
}
