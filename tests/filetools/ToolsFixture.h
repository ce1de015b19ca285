/** @file ToolsFixture.h  A main window in a home of its own: HOME and the XDG folders point into
 * a temporary folder, and the desktop handler only records what it was asked to open. */
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/qt/Shell.h"
#include "support/Files.h"
#include "support/ScriptedDialogs.h"

namespace ql::test {

/// Records what the program asked the desktop to open; answers with OpenResult.
class TRecordingShell : public TShell {
 public:
  bool OpenFile(const std::string& Path) override {
    Opened.push_back(Path);
    return OpenResult;
  }
  bool OpenUrl(const std::string& Url) override {
    Opened.push_back(Url);
    return OpenResult;
  }
  bool OpenFileAt(const std::string& Path, const std::string& Fragment) override {
    Opened.push_back(Path + "#" + Fragment);
    return OpenResult;
  }
  std::vector<std::string> Opened;
  bool OpenResult = true;
};

/// Sets environment variables for the life of the object and puts the old values back.
class TEnvironment {
 public:
  void Set(const std::string& Name, const std::string& Value) {
    if (!FSaved.count(Name)) {
      const char* old = std::getenv(Name.c_str());
      FSaved[Name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(Name.c_str(), Value.c_str(), 1);
  }
  ~TEnvironment() {
    for (auto& [name, value] : FSaved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> FSaved;
};

inline mode_t ModeOf(const std::string& Path) {
  struct stat st;
  return ::lstat(Path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const char* d : {"home", "home/.local/share", "home/.config", "runtime", "docs"})
      fs::create_directories(dir / d);
    fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    env.Set("HOME", (dir / "home").string());
    env.Set("XDG_DATA_HOME", (dir / "home/.local/share").string());
    env.Set("XDG_CONFIG_HOME", (dir / "home/.config").string());
    env.Set("XDG_RUNTIME_DIR", (dir / "runtime").string());
    auto shell = std::make_unique<TRecordingShell>();
    Desktop = shell.get();
    SetShell(std::move(shell));
    Application().SetTitle(AppName);
    TForm1::SettingsFileOverride = (dir / "settings.ini").string();
    form = std::make_unique<TForm1>();
    form->FormShow(nullptr);
  }
  void TearDown() override {
    form.reset();
    TForm1::SettingsFileOverride.clear();
    SetShell(nullptr);
  }
  /// A file under docs/.
  std::string Doc(const std::string& Name, const std::string& Bytes) {
    std::string p = (dir / "docs" / Name).string();
    WriteAll(p, Bytes);
    return p;
  }
  /// Opens Path as the document, as the command line does.
  void Open(const std::string& Path) {
    form->CommandLine = {Path};
    form->OpenCommandLineFile();
  }
  TQuillEdit& Ed() { return *form->se1; }

  TempFolder folder{"quillet-tools"};
  const std::filesystem::path& dir = folder.Path();
  TEnvironment env;
  TRecordingShell* Desktop = nullptr;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
};

}  // namespace ql::test
