/** @file ProgramPlacesTest.cpp  Where the program keeps its settings file (beside itself only
 * when one is there) and where it finds the files it ships (its build folder, else the install
 * prefix around it). */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "BuildInfo.h"
#include "platform/base/ProgramFiles.h"
#include "platform/base/UserFolders.h"
#include "support/Files.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using test::WriteAll;

/// Points XDG_CONFIG_HOME at Dir for the life of the object.
class ConfigHomeAt {
 public:
  explicit ConfigHomeAt(const std::string& Dir) {
    if (const char* was = std::getenv("XDG_CONFIG_HOME")) FSaved = was;
    setenv("XDG_CONFIG_HOME", Dir.c_str(), 1);
  }
  ~ConfigHomeAt() {
    if (FSaved)
      setenv("XDG_CONFIG_HOME", FSaved->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }

 private:
  std::optional<std::string> FSaved;
};

TEST(SettingsPlace, BesideTheProgramOnlyWhenASettingsFileIsAlreadyThere) {
  enum class Beside { None, File, EmptyFile, Link };
  struct Row {
    const char* Name;
    Beside Entry;
    fs::perms FolderMode;
    bool Expected;  // true: beside the program, false: the user's configuration folder
    bool SameForRoot = true;
  } rows[] = {
      // An installed program's folder (/usr/bin): nothing is beside it, so not even root
      // writes a settings file there.
      {"no settings file", Beside::None, fs::perms(0755), false},
      {"a settings file", Beside::File, fs::perms(0755), true},
      {"an empty settings file (a copy made to carry its settings)", Beside::EmptyFile,
       fs::perms(0755), true},
      {"a link at the name (replaced when saved, as ever)", Beside::Link, fs::perms(0755), true},
      {"a settings file, the folder open to others", Beside::File, fs::perms(0777), false},
      {"a settings file, the folder closed to the user", Beside::File, fs::perms(0555), false,
       false},  // root may write any folder
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    if (!r.SameForRoot && geteuid() == 0) continue;
    test::TempFolder folder{"quillet-settings-place"};
    ConfigHomeAt config(folder / "config");
    const std::string program = folder / "bin";
    fs::create_directory(program);
    const std::string beside = program + "/quillet.ini";
    if (r.Entry == Beside::File) WriteAll(beside, "[Main]\r\nsplash=1\r\n");
    if (r.Entry == Beside::EmptyFile) WriteAll(beside, "");
    if (r.Entry == Beside::Link) fs::create_symlink(folder / "elsewhere.ini", beside);
    fs::permissions(program, r.FolderMode);
    std::string problem;
    std::string place = SettingsFilePlace(program, "quillet.ini", &problem);
    EXPECT_EQ(place, r.Expected ? beside : folder / "config/quillet/quillet.ini");
    EXPECT_EQ(problem, "");
    fs::permissions(program, fs::perms::owner_all);
  }
}

// The real folder of an installed program, whoever runs the test (root in CI).
TEST(SettingsPlace, AProgramInUsrBinKeepsItsSettingsInTheConfigurationFolder) {
  if (fs::exists("/usr/bin/quillet.ini")) GTEST_SKIP() << "this machine has /usr/bin/quillet.ini";
  test::TempFolder folder{"quillet-settings-usr-bin"};
  ConfigHomeAt config(folder / "config");
  EXPECT_EQ(SettingsFilePlace("/usr/bin", "quillet.ini"), folder / "config/quillet/quillet.ini");
}

TEST(ShippedFiles, TheBuildFolderFirstThenTheInstalledPlace) {
  struct Row {
    const char* Name;
    const char* Beside;     // made beside the program when not null
    const char* Installed;  // made under the prefix when not null
    const char* Expected;   // relative to the test's folder
  } rows[] = {
      {"run from the build folder", "bin/manual.html", nullptr, "bin/manual.html"},
      {"installed", nullptr, "share/doc/quillet/manual.html", "share/doc/quillet/manual.html"},
      {"both: the build folder's copy", "bin/manual.html", "share/doc/quillet/manual.html",
       "bin/manual.html"},
      {"neither: where it belongs once installed", nullptr, nullptr,
       "share/doc/quillet/manual.html"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    test::TempFolder folder{"quillet-shipped"};
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "share/doc/quillet");
    for (const char* made : {r.Beside, r.Installed})
      if (made) WriteAll(folder / made, "<html></html>\n");
    EXPECT_EQ(ShippedFile(folder / "bin", "../share/doc/quillet", "manual.html"),
              folder / r.Expected);
  }
}

// The layout this build installs, under any prefix (bin/ beside share/doc/quillet/ and
// libexec/quillet/ by default); the path comes out without "..".
TEST(ShippedFiles, TheManualAndThePdfPrinterOfAnInstalledProgram) {
  test::TempFolder folder{"quillet-prefix"};
  const fs::path bin = folder.Path() / "usr/bin";
  const fs::path doc = (bin / build::BinToDoc).lexically_normal();
  const fs::path libexec = (bin / build::BinToLibexec).lexically_normal();
  for (const fs::path& d : {bin, doc, libexec}) fs::create_directories(d);
  WriteAll(doc / "manual.html", "<html></html>\n");
  WriteAll(libexec / "quillet-export-pdf", "");
  EXPECT_EQ(ManualFile(bin), (doc / "manual.html").string());
  EXPECT_EQ(ExportPdfHelper(bin), (libexec / "quillet-export-pdf").string());
  EXPECT_EQ(ManualFile(bin).find(".."), std::string::npos);
}

}  // namespace
}  // namespace ql
