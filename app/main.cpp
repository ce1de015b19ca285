/** @file main.cpp  Program entry: the splash window, then the main window and the message loop. */
#include "Main.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/Splash.h"
#include "platform/base/IniFiles.h"

namespace {

int RunQuillet(int argc, char** argv, const std::vector<std::string>& Files) {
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
    form.CommandLine.insert(form.CommandLine.end(), Files.begin(), Files.end());
    form.Show();
    return app.Run();
  } catch (const std::exception& e) {
    app.HandleException(e);
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Qt takes its own options (-reverse, -style, ...) out of the arguments it is given; after
  // "--" every argument is a file name, so Qt sees only those before it.
  int qtArgc = argc;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--") continue;
    qtArgc = i;
    files.assign(argv + i + 1, argv + argc);
    break;
  }
  ql::Application().Initialize(qtArgc, argv);
  ql::Application().SetTitle(ql::AppName);
  int code = RunQuillet(qtArgc, argv, files);
  ql::Application().Finalize();
  return code;
}
