/** @file main.cpp  Program entry: the splash window, then the main window and the message loop. */
#include <QApplication>
#include <memory>

#include "Main.h"
#include "dialogs/Splash.h"
#include "platform/base/IniFiles.h"
#include "platform/qt/QtPlatform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ql::InitQtPlatform();
  ql::Application().SetTitle(ql::AppName);
  try {
    std::unique_ptr<ql::TfrmSplash> splash;
    {
      ql::TIniFile ini(ql::TForm1::SettingsFileName());
      if (!ini.ReadBool("Main", "splash", false)) {
        splash = std::make_unique<ql::TfrmSplash>();
        splash->Show();
      }
    }
    ql::TForm1 form;
    for (int i = 1; i < argc; ++i) form.CommandLine.push_back(argv[i]);
    form.Show();
    if (splash) splash->Widget()->raise();
    return app.exec();
  } catch (const std::exception& e) {
    ql::Application().HandleException(e);
    return 1;
  }
}
