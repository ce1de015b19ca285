/** @file main.cpp  Program entry: the splash window, then the main window and the message loop. */
#include "Main.h"

#include <memory>

#include "dialogs/Splash.h"
#include "platform/base/IniFiles.h"

namespace {

int RunQuillet(int argc, char** argv) {
  ql::TApplication& app = ql::Application();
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
    return app.Run();
  } catch (const std::exception& e) {
    app.HandleException(e);
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  ql::Application().Initialize(argc, argv);
  ql::Application().SetTitle(ql::AppName);
  int code = RunQuillet(argc, argv);
  ql::Application().Finalize();
  return code;
}
