/** @file IniFileTest.cpp  The settings file: reading rules, writing order, kept lines, safe update.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "buffer/FileTestUtil.h"
#include "platform/base/IniFiles.h"

using ql::TIniFile;
using qltest::ReadFile;
using qltest::TempDir;
using qltest::WriteFile;

namespace {

// Mixes CRLF and LF endings and contains a comment line, a padded key and value, a value holding
// '=', a line with no '=', a blank line, a lower-case section header, numbers in several forms and
// an extra section. Both the read tests and the rewrite tests are checked against this text.
const char* const kSample =
    "; user settings\r\n"
    "[Main]\r\n"
    "splash=1\r\n"
    "  Right Edge =  96  \r\n"
    "Last File=C:\\docs\\a=b.txt\r\n"
    "junk line without equals\r\n"
    "\r\n"
    "[menus]\n"
    "SWF=2\n"
    "cbeol=abc\n"
    "cbeof=0\n"
    "Ext=-3\n"
    "Hex=0x1F\n"
    "Big=99999999999\n"
    "Neg=-2147483643\n"
    "Empty=\n"
    "[Unknown Section]\r\n"
    "whatever=kept\r\n";

class IniFile : public ::testing::Test {
 protected:
  // Each test starts from a fresh copy of kSample in its own temp directory.
  void SetUp() override { WriteFile(Name(), kSample); }
  std::string Name() const { return dir / "quillet.ini"; }
  TempDir dir;
};

// Section and key names compare without case, keys and values are trimmed, and the value is
// everything after the first '='. Comment lines and lines without '=' are never keys.
TEST_F(IniFile, ReadsStringsWithTrimmingAndCaseInsensitiveNames) {
  TIniFile ini(Name());
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Main", "splash", "1"},
      {"MAIN", "SPLASH", "1"},
      {"main", "right edge", "96"},
      {"Main", "Last File", "C:\\docs\\a=b.txt"},
      {"Menus", "Empty", ""},
      {"Main", "missing", "dflt"},
      {"Nowhere", "splash", "dflt"},
      {"Main", "junk line without equals", "dflt"},
      {"Main", "; user settings", "dflt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.expected);
  }
}

// ReadInteger falls back to 7 for non-numbers, empty values and the overflowing Big. ReadBool
// gives false only for a value reading as 0, true for any other number, and its default when the
// text is not a number.
TEST_F(IniFile, ReadsIntegersAndBooleansOrTheDefault) {
  TIniFile ini(Name());
  struct Case {
    const char* key;
    int integer;   // read with default 7
    bool boolean;  // read with default true
  };
  const Case cases[] = {
      {"SWF", 2, true},           {"cbeol", 7, true}, {"cbeof", 0, false},
      {"Ext", -3, true},          {"Hex", 31, true},  {"Big", 7, true},
      {"Neg", -2147483643, true}, {"Empty", 7, true}, {"Missing", 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.ReadInteger("Menus", c.key, 7), c.integer);
    EXPECT_EQ(ini.ReadBool("Menus", c.key, true), c.boolean);
  }
  // With default false, the non-numeric "abc" reads as false, so it gives the default rather than
  // true.
  EXPECT_FALSE(ini.ReadBool("Menus", "cbeol", false));
  // The padded line "  Right Edge =  96  " still reads as 96.
  EXPECT_EQ(ini.ReadInteger("Main", "Right Edge", 80), 96);
}

// Each text is the only value in the file and is read with default 5. Signs and 0x or $ hex are
// accepted, while trailing text, inner spaces, decimals and values beyond 32 bits give the
// default. Hex up to 0xFFFFFFFF wraps to a negative int, so 0xFFFFFFFF gives -1, but decimal
// 2147483648 does not.
TEST_F(IniFile, IntegerForms) {
  struct Case {
    const char* text;
    int value;  // 5 = the default
  };
  const Case cases[] = {{"0", 0},
                        {"-0", 0},
                        {"+12", 12},
                        {"12abc", 5},
                        {"1 2", 5},
                        {"-", 5},
                        {"0x", 5},
                        {"0xFFFFFFFF", -1},
                        {"$1F", 31},
                        {"2147483647", 2147483647},
                        {"-2147483648", INT32_MIN},
                        {"2147483648", 5},
                        {"0x1FFFFFFFF", 5},
                        {"1.5", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFile(Name(), std::string("[S]\nk=") + c.text + "\n");
    TIniFile ini(Name());
    EXPECT_EQ(ini.ReadInteger("S", "k", 5), c.value);
  }
}

// Starting from no file, sections appear in first-write order and keys in first-write order within
// them. A rewritten key keeps its place, booleans are written as 1 and 0, and every line ends in
// CRLF.
TEST(IniFileScratch, WritesSectionsAndKeysInWriteOrderWithCrLf) {
  TempDir dir;
  {
    TIniFile ini(dir / "new.ini");
    ini.WriteBool("Menus", "Main Toolbar", true);
    ini.WriteString("Main", "DXT", "txt");
    ini.WriteInteger("Main", "Right Edge", -80);
    ini.WriteBool("Menus", "Nbin", false);
    ini.WriteString("Main", "DXT", "htm");
    // Writes set Modified, and UpdateFile clears it once the file is written.
    EXPECT_TRUE(ini.Modified());
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
  }
  EXPECT_EQ(ReadFile(dir / "new.ini"),
            "[Menus]\r\nMain Toolbar=1\r\nNbin=0\r\n[Main]\r\nDXT=htm\r\nRight Edge=-80\r\n");
}

// A matched key line is replaced whole, taking the spelling of the write call (SPLASH). A new key
// goes after the section's last key line, ahead of its junk and blank lines. Every other line
// comes back unchanged, LF lines now ending in CRLF.
TEST_F(IniFile, ReplacesInPlaceAndKeepsEveryOtherLine) {
  {
    TIniFile ini(Name());
    ini.WriteString("main", "SPLASH", "0");
    ini.WriteString("Main", "New Key", "v");
    ini.WriteString("Unknown Section", "added", "x");
    ini.UpdateFile();
  }
  EXPECT_EQ(
      ReadFile(Name()),
      "; user settings\r\n[Main]\r\nSPLASH=0\r\n  Right Edge =  96  \r\nLast "
      "File=C:\\docs\\a=b.txt\r\n"
      "New Key=v\r\njunk line without equals\r\n\r\n[menus]\r\nSWF=2\r\ncbeol=abc\r\ncbeof=0\r\n"
      "Ext=-3\r\nHex=0x1F\r\nBig=99999999999\r\nNeg=-2147483643\r\nEmpty=\r\n"
      "[Unknown Section]\r\nwhatever=kept\r\nadded=x\r\n");
}

// Sections list in file order with their own spelling. ReadSection gives trimmed key names and
// ReadSectionValues gives trimmed key=value pairs. An absent section empties the list, and a key
// with an empty value still exists.
TEST_F(IniFile, ListsSectionsKeysAndValues) {
  TIniFile ini(Name());
  ql::TStringList list;
  ini.ReadSections(list);
  EXPECT_EQ(list.GetText(), "Main\r\nmenus\r\nUnknown Section\r\n");
  ini.ReadSection("MAIN", list);
  EXPECT_EQ(list.GetText(), "splash\r\nRight Edge\r\nLast File\r\n");
  ini.ReadSectionValues("Main", list);
  EXPECT_EQ(list.GetText(), "splash=1\r\nRight Edge=96\r\nLast File=C:\\docs\\a=b.txt\r\n");
  ini.ReadSection("Nowhere", list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(ini.SectionExists("MENUS"));
  EXPECT_FALSE(ini.SectionExists("Menu"));
  EXPECT_TRUE(ini.ValueExists("menus", "empty"));
  EXPECT_FALSE(ini.ValueExists("menus", "splash"));
}

// EraseSection drops the header and every line up to the next section. DeleteKey drops one key
// line and ignores a key that is not there. The junk and blank lines of Main stay.
TEST_F(IniFile, EraseSectionAndDeleteKey) {
  {
    TIniFile ini(Name());
    ini.EraseSection("menus");
    ini.DeleteKey("Main", "right edge");
    ini.DeleteKey("Main", "not there");
    EXPECT_FALSE(ini.SectionExists("Menus"));
    EXPECT_EQ(ini.ReadInteger("Main", "Right Edge", 80), 80);
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadFile(Name()),
            "; user settings\r\n[Main]\r\nsplash=1\r\nLast File=C:\\docs\\a=b.txt\r\n"
            "junk line without equals\r\n\r\n[Unknown Section]\r\nwhatever=kept\r\n");
}

TEST_F(IniFile, SectionsAreFoundAfterEveryKindOfEdit) {
  // Inserted lines move the sections below them; erased ones move them back; a section
  // added at the end and a repeated section name both follow the reading rules.
  WriteFile(Name(), "[A]\r\na=1\r\n[B]\r\nb=2\r\n[a]\r\na=shadowed\r\n[C]\r\nc=3\r\n");
  TIniFile ini(Name());
  EXPECT_EQ(ini.ReadString("C", "c", ""), "3");
  for (int i = 0; i < 3; ++i) ini.WriteString("A", "new" + std::to_string(i), "x");
  ini.WriteString("B", "b2", "y");
  // D does not exist yet, so it is appended after C, with d2 following d.
  ini.WriteString("D", "d", "4");
  ini.WriteString("D", "d2", "5");
  EXPECT_EQ(ini.ReadString("a", "a", ""), "1");
  EXPECT_EQ(ini.ReadString("A", "new2", ""), "x");
  EXPECT_EQ(ini.ReadString("b", "b2", ""), "y");
  EXPECT_EQ(ini.ReadString("C", "c", ""), "3");
  EXPECT_EQ(ini.ReadString("d", "d2", ""), "5");
  // Deleting and erasing shift the lines below them; lookups afterwards must still land on C and
  // on the remaining new A keys.
  ini.DeleteKey("A", "new0");
  ini.EraseSection("B");
  EXPECT_EQ(ini.ReadString("C", "c", ""), "3");
  EXPECT_EQ(ini.ReadString("A", "new1", ""), "x");
  EXPECT_FALSE(ini.SectionExists("B"));
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(Name()),
            "[A]\r\na=1\r\nnew1=x\r\nnew2=x\r\n[a]\r\na=shadowed\r\n[C]\r\nc=3\r\n"
            "[D]\r\nd=4\r\nd2=5\r\n");
}

// A 100 KiB value with an '=' inside must read back whole, because only the first '=' on the line
// splits key from value.
TEST(IniFileScratch, LongValuesAreKeptWhole) {
  TempDir dir;
  std::string value(100 * 1024, 'v');
  value[5000] = '=';
  {
    TIniFile ini(dir / "long.ini");
    ini.WriteString("S", "long", value);
  }  // unwritten changes are written when the object goes
  TIniFile ini(dir / "long.ini");
  EXPECT_EQ(ini.ReadString("S", "long", ""), value);
}

// A value holding CR LF and a section line reads back as only the text before the first break, and
// no extra key appears in S.
TEST(IniFileScratch, LineBreaksInAValueCannotAddKeys) {
  TempDir dir;
  {
    TIniFile ini(dir / "x.ini");
    ini.WriteString("S", "name", "evil\r\n[S]\r\ninjected=1");
    ini.UpdateFile();
  }
  TIniFile ini(dir / "x.ini");
  EXPECT_EQ(ini.ReadString("S", "name", ""), "evil");
  EXPECT_FALSE(ini.ValueExists("S", "injected"));
}

// Each malformed file must open, list its sections and accept a write of S/k that then reads back
// as 2.
TEST(IniFileScratch, HostileFilesReadWithoutHarm) {
  TempDir dir;
  std::string junk;
  // 7919 is odd, so each run of 256 bytes takes every byte value once, NUL and line breaks
  // included.
  for (int i = 0; i < 20000; ++i) junk += static_cast<char>((i * 7919) % 256);
  const std::string files[] = {
      junk,
      std::string("[S\nk=1\n[T]]\nx=\0y\n", 17),
      std::string(300000, '['),
      "[S]\n" + std::string(300000, ' ') + "k = v",
      "\xEF\xBB\xBF[S]\r\nk=bom\r\n",
      "k=before any section\n[S]\nk=1\r\r\n",
  };
  for (const auto& bytes : files) {
    WriteFile(dir / "h.ini", bytes);
    TIniFile ini(dir / "h.ini");
    ql::TStringList list;
    ini.ReadSections(list);
    ini.WriteString("S", "k", "2");
    EXPECT_EQ(ini.ReadString("S", "k", ""), "2");
  }
  // The three bytes before [S] are not part of the section name, and a rewrite keeps them in front
  // of the file.
  WriteFile(dir / "h.ini", "\xEF\xBB\xBF[S]\r\nk=bom\r\n");
  {
    TIniFile ini(dir / "h.ini");
    EXPECT_EQ(ini.ReadString("s", "K", ""), "bom");
    ini.WriteString("S", "k", "kept");
  }
  EXPECT_EQ(ReadFile(dir / "h.ini"), "\xEF\xBB\xBF[S]\r\nk=kept\r\n");
  // A header missing its ']' still opens section S for the key that follows.
  WriteFile(dir / "m.ini", "[S\nk=1\n");
  TIniFile ini(dir / "m.ini");
  EXPECT_EQ(ini.ReadString("S", "k", ""), "1");
}

TEST(IniFileScratch, FailedUpdateLeavesTheOldFile) {
  TempDir dir;
  std::string name = dir / "s.ini";
  WriteFile(name, "[Main]\r\nsplash=0\r\n");
  // Without write permission on the directory, no file can be created or renamed there.
  chmod(dir.Path().c_str(), 0555);
  // Runs in an unprivileged child so the directory's mode bits apply; the result reports whether
  // the child threw and with what message.
  auto result = qltest::RunInChild(qltest::ChildMode::Unprivileged, [&] {
    TIniFile ini(name);
    ini.WriteBool("Main", "splash", true);
    ini.UpdateFile();
  });
  EXPECT_TRUE(result.threw);
  EXPECT_NE(result.message.find("Permission denied"), std::string::npos) << result.message;
  EXPECT_EQ(ReadFile(name), "[Main]\r\nsplash=0\r\n");
  // No temporary or partial file is left beside the original.
  EXPECT_EQ(qltest::ListDir(dir.Path()), std::vector<std::string>{"s.ini"});
}

}  // namespace
