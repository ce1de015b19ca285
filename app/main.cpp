/** @file main.cpp  Program entry: --help and --version without a display; else the splash window,
 * then the main window and the message loop. */
#include "Main.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/Splash.h"
#include "platform/base/FileUtils.h"
#include "platform/base/IniFiles.h"
#include "platform/base/ProgramFiles.h"

namespace {

constexpr const char* kUsage =
    "Usage: quillet [--help | --version] [QT-OPTION]... [--] [FILE]...\n"
    "\n"
    "Quillet, a programmer's text editor: opens FILE in its window. Each further FILE starts\n"
    "one more Quillet for it, unless the arguments joined by blanks name one file. Without FILE\n"
    "the window starts empty, or with the last file when Options > Start With MRU File is on.\n"
    "\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "  --           every later argument is a FILE, also one that starts with \"-\"\n"
    "\n"
    "Before \"--\", Qt takes its own options: -style NAME, -platform NAME, -display DISPLAY,\n"
    "-reverse and the others of QApplication.\n"
    "\n"
    "Settings: quillet.ini beside the program when that file exists there and no one else\n"
    "may write that folder; otherwise $XDG_CONFIG_HOME/quillet/quillet.ini\n"
    "(~/.config/quillet/quillet.ini).\n"
    "\n"
    "Exit status: 0 when the window closed, and after --help and --version; not 0 when Quillet\n"
    "could not start (no display, for one).\n";

/// The folder of the running program, read before the toolkit starts; "" when unknown.
std::string ProgramFolder() {
  std::string exe(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
  return n > 0 && static_cast<size_t>(n) < exe.size() ? ql::ExtractFileDir(exe.substr(0, n)) : "";
}

/// --help and --version before "--", answered without a display; true when one was.
bool AnswerInfoOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::printf("\nThe user manual (F1): %s\n", ql::ManualFile(ProgramFolder()).c_str());
      return true;
    }
    if (a == "--version") {
      std::printf("quillet %s\n", ql::AppVersion);
      return true;
    }
  }
  return false;
}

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
  if (AnswerInfoOption(qtArgc, argv)) return std::fflush(stdout) == 0 ? 0 : 1;
  ql::Application().Initialize(qtArgc, argv);
  ql::InstallDesktopIdentity();
  ql::Application().SetTitle(ql::AppName);
  int code = RunQuillet(qtArgc, argv, files);
  ql::Application().Finalize();
  return code;
}
