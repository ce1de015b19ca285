/** @file Registry.h  A small registry of keys and values kept in a text file of our own.
 *
 * Keys form a tree under a root (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE...); key and value
 * names compare case-insensitively. Values are strings, integers or binary data. The store
 * lives in one file per process ($XDG_CONFIG_HOME/quillet/registry.ini, else
 * $HOME/.config/quillet/registry.ini; tests point it elsewhere with SetStoreFile). A
 * TRegistry reads the file when it is created; its changes are written back, atomically
 * (temporary file + rename), by CloseKey and by the destructor, replayed onto the file's
 * current content so that two registry objects do not undo each other's writes.
 *
 * File format, one key per section:
 *   [HKEY_CURRENT_USER\Software\Foo]
 *   Name=s:text        (string)
 *   Count=i:42         (integer)
 *   Blob=b:0aff        (binary, hex)
 * Backslash escapes \\ \n \r \= \[ \] keep names and values on one line; an empty name
 * is the key's default value.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "SysUtils.h"

namespace ql {

using HKEY = uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u, HKEY_CURRENT_USER = 0x80000001u,
               HKEY_LOCAL_MACHINE = 0x80000002u, HKEY_USERS = 0x80000003u;

class ERegistryException : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "ERegistryException"; }
};

enum class TRegDataType { rdUnknown, rdString, rdInteger, rdBinary };

struct TRegStore;  // the parsed file

class TRegistry : public TObject {
 public:
  TRegistry();
  ~TRegistry() override;
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey() const { return FRootKey; }
  /// Closes the open key and changes the root.
  void SetRootKey(HKEY Root);
  /// The open key's path below the root, without a leading backslash ("" when none).
  const std::string& CurrentPath() const { return FCurrentPath; }

  /// Opens Key: relative to the open key, or absolute when it starts with '\'. With
  /// CanCreate the key (and its parents) are created if missing.
  bool OpenKey(const std::string& Key, bool CanCreate);
  bool OpenKeyReadOnly(const std::string& Key);
  /// Writes pending changes and forgets the open key.
  void CloseKey();
  bool CreateKey(const std::string& Key);
  /// Deletes Key with all its subkeys and values.
  bool DeleteKey(const std::string& Key);
  bool KeyExists(const std::string& Key) const;
  bool HasSubKeys() const;

  bool ValueExists(const std::string& Name) const;
  bool DeleteValue(const std::string& Name);
  TRegDataType GetDataType(const std::string& Name) const;
  /// Names of the open key's direct subkeys / values (the list is cleared first).
  void GetKeyNames(TStrings& Strings) const;
  void GetValueNames(TStrings& Strings) const;

  /// Reading a missing string gives ""; a missing or mistyped integer or binary value raises.
  std::string ReadString(const std::string& Name) const;
  int ReadInteger(const std::string& Name) const;
  bool ReadBool(const std::string& Name) const;
  std::string ReadBinaryData(const std::string& Name) const;
  /// Writing needs a key opened for writing; otherwise raises.
  void WriteString(const std::string& Name, const std::string& Value);
  void WriteInteger(const std::string& Name, int Value);
  void WriteBool(const std::string& Name, bool Value);
  void WriteBinaryData(const std::string& Name, const std::string& Data);

  /// Writes the pending changes now; false when the file could not be written.
  bool Flush();

  /// The process-wide store file; an empty path restores the default location.
  static void SetStoreFile(const std::string& Path);
  static std::string StoreFile();

 private:
  std::string FullPath(const std::string& Key) const;
  std::string OpenFull() const;
  void CheckWritable() const;
  void Apply(std::function<void(TRegStore&)> Change);

  HKEY FRootKey = HKEY_CURRENT_USER;
  std::string FCurrentPath;
  bool FKeyOpen = false;
  bool FReadOnly = false;
  std::unique_ptr<TRegStore> FStore;
  std::vector<std::function<void(TRegStore&)>> FPending;
};

}  // namespace ql
