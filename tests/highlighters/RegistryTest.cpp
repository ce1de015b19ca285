/** @file RegistryTest.cpp  The file-backed registry: keys, typed values, persistence. */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Registry.h"

namespace ql {
namespace {

struct RegistryFixture : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    // Each test gets its own folder, named by the random seed and the test name and removed before
    // and after. Stores from other tests or runs never mix in, and the "sub" folder starts out
    // absent.
    dir = std::filesystem::temp_directory_path() /
          ("quillet-reg-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    // The store file is set on the class, not on an object, so it applies to every TRegistry;
    // TearDown clears it again.
    TRegistry::SetStoreFile((dir / "sub" / "registry.ini").string());
  }
  void TearDown() override {
    TRegistry::SetStoreFile("");
    std::filesystem::remove_all(dir);
  }
};

// A lookup on an empty store finds nothing and does not create the file.
TEST_F(RegistryFixture, NothingStoredMeansNothingFound) {
  TRegistry reg;
  EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\Quillet"));
  EXPECT_FALSE(reg.KeyExists("\\Software"));
  EXPECT_FALSE(std::filesystem::exists(TRegistry::StoreFile()));
}

TEST_F(RegistryFixture, ValuesSurviveInTheFileWithTheirTypes) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Quillet\\Colors", true));
    reg.WriteString("Name", "a=b [c]\\d\nline");
    reg.WriteInteger("Foreground Color", -7);
    reg.WriteBool("Flag", true);
    reg.WriteBinaryData("Blob", std::string("\x00\xff\x10", 3));
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\software\\QUILLET\\colors"));  // names ignore case
  EXPECT_EQ(reg.CurrentPath(), "software\\QUILLET\\colors");        // as opened
  EXPECT_EQ(reg.ReadString("name"), "a=b [c]\\d\nline");
  EXPECT_EQ(reg.ReadInteger("Foreground Color"), -7);
  EXPECT_TRUE(reg.ReadBool("Flag"));
  EXPECT_EQ(reg.ReadBinaryData("Blob"), std::string("\x00\xff\x10", 3));
  EXPECT_EQ(reg.ReadString("missing"), "");
  // ReadInteger throws on a string-typed value and on a missing one, while ReadString of a missing
  // name returns "".
  EXPECT_THROW(reg.ReadInteger("Name"), ERegistryException);
  EXPECT_THROW(reg.ReadInteger("missing"), ERegistryException);
  EXPECT_THROW(reg.WriteInteger("x", 1), ERegistryException);  // opened read-only
  TStringList names;
  reg.GetValueNames(names);
  EXPECT_EQ(names.Count(), 4);
}

TEST_F(RegistryFixture, KeysNestRelativeAndAbsolute) {
  TRegistry reg;
  reg.SetRootKey(HKEY_LOCAL_MACHINE);
  // Root is HKEY_LOCAL_MACHINE, and a path without a leading backslash opens under the current
  // key. The key list comes back with "1.0" before "5.0" although "5.0" was made first. DeleteKey
  // takes a name relative to the open key.
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Borland\\C++Builder\\5.0", true));
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Borland\\C++Builder", false));
  ASSERT_TRUE(reg.OpenKey("1.0", true));  // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\Borland\\C++Builder\\1.0");
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Borland\\C++Builder", false));
  TStringList keys;
  reg.GetKeyNames(keys);
  EXPECT_EQ(keys.GetText(), "1.0\r\n5.0\r\n");
  EXPECT_TRUE(reg.DeleteKey("5.0"));
  reg.GetKeyNames(keys);
  EXPECT_EQ(keys.GetText(), "1.0\r\n");
  reg.SetRootKey(HKEY_CURRENT_USER);  // another root sees none of it
  EXPECT_FALSE(reg.KeyExists("\\SOFTWARE\\Borland"));
}

// Both objects write before either closes, and the reader still finds both values, so one object's
// write does not overwrite the other's.
TEST_F(RegistryFixture, TwoRegistryObjectsDoNotUndoEachOthersWrites) {
  TRegistry first, second;
  ASSERT_TRUE(first.OpenKey("\\A", true));
  ASSERT_TRUE(second.OpenKey("\\B", true));
  first.WriteInteger("x", 1);
  second.WriteInteger("y", 2);
  first.CloseKey();
  second.CloseKey();
  TRegistry reader;
  ASSERT_TRUE(reader.OpenKeyReadOnly("\\A"));
  EXPECT_EQ(reader.ReadInteger("x"), 1);
  ASSERT_TRUE(reader.OpenKeyReadOnly("\\B"));
  EXPECT_EQ(reader.ReadInteger("y"), 2);
}

}  // namespace
}  // namespace ql
