/** @file Registry.cpp  The file-backed key/value store behind TRegistry. */
#include "Registry.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "UserFolders.h"

namespace ql {

namespace {

// Only ASCII letters are folded, and UTF-8 bytes pass unchanged. The stores' maps key on this, so
// names differing only in ASCII case are one entry.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// Every root other than the four named ones maps to "HKEY_OTHER", so all such roots share one tree
// in the store.
const char* RootName(HKEY Root) {
  switch (Root) {
    case HKEY_CLASSES_ROOT:
      return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
      return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
      return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
      return "HKEY_USERS";
    default:
      return "HKEY_OTHER";
  }
}

// A function-local static shared by every TRegistry in the process; empty means the default
// location from StoreFile.
std::string& StoreFileOverride() {
  static std::string path;
  return path;
}

/// Joins, drops empty components and trailing/leading backslashes.
std::string Normalize(const std::string& path) {
  std::string out, part;
  std::istringstream in(path);
  // Empty parts come from leading, trailing or doubled backslashes and are skipped. For example
  // "\A\\B\" gives "A\B".
  while (std::getline(in, part, '\\')) {
    if (part.empty()) continue;
    if (!out.empty()) out += '\\';
    out += part;
  }
  return out;
}

// Escaping newlines keeps each value on one line for getline in Load. '=' would end a name early,
// and '[' or ']' would be taken for a section header.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '=':
        out += "\\=";
        break;
      case '[':
        out += "\\[";
        break;
      case ']':
        out += "\\]";
        break;
      default:
        out += c;
    }
  }
  return out;
}

/// Unescapes s from pos up to an unescaped Stop (or the end); pos ends on the stop.
std::string Unescape(const std::string& s, size_t& pos, char Stop) {
  std::string out;
  for (; pos < s.size() && s[pos] != Stop; ++pos) {
    // An escaped character never matches Stop, because the stop test runs before the escape is
    // read. A backslash as the last byte is kept literally. Any escaped character other than n or
    // r stands for itself, so "\=" gives "=".
    if (s[pos] == '\\' && pos + 1 < s.size()) {
      char c = s[++pos];
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += s[pos];
    }
  }
  return out;
}

}  // namespace

struct TRegValue {
  std::string Name;
  TRegDataType Type = TRegDataType::rdUnknown;
  // Data for an integer holds its decimal text, and for binary the raw bytes. Hex exists only in
  // the file.
  std::string Data;  // text, decimal integer, or raw bytes
};

struct TRegKey {
  // The spelling of the first creation is kept. Creating the same key later with other letter case
  // does not rename it.
  std::string Path;                         // as first created, root name first
  std::map<std::string, TRegValue> Values;  // by lower-case name
};

struct TRegStore {
  std::map<std::string, TRegKey> Keys;  // by lower-case full path

  TRegKey* Find(const std::string& full) {
    auto it = Keys.find(Lower(full));
    return it == Keys.end() ? nullptr : &it->second;
  }
  // Every backslash-separated prefix becomes a key of its own, so "R\A\B" makes "R", "R\A" and
  // "R\A\B". The search starts at pos + 1 so the first byte is never a separator. When find gives
  // npos, substr takes the whole string and the loop returns.
  TRegKey& Create(const std::string& full) {
    size_t pos = 0;
    for (;;) {
      pos = full.find('\\', pos + 1);
      std::string prefix = full.substr(0, pos);
      auto& key = Keys[Lower(prefix)];
      if (key.Path.empty()) key.Path = prefix;
      if (pos == std::string::npos) return key;
    }
  }
  void Delete(const std::string& full) {
    std::string low = Lower(full);
    for (auto it = Keys.begin(); it != Keys.end();) {
      // The prefix includes the trailing backslash, so deleting "R\A" removes "R\A\B" but not
      // "R\AB".
      if (it->first == low || it->first.rfind(low + "\\", 0) == 0)
        it = Keys.erase(it);
      else
        ++it;
    }
  }

  void Load(const std::string& file);
  bool Save(const std::string& file) const;
};

// A missing file reads as an empty store. Value lines before the first header have no key and are
// dropped. A later line with the same name replaces an earlier one.
void TRegStore::Load(const std::string& file) {
  Keys.clear();
  std::ifstream in(file, std::ios::binary);
  std::string line;
  TRegKey* key = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    // Starts after the '['. The header is normalized, so "[R\\A]" and "[R\A]" are the same key.
    size_t pos = 1;
    if (line[0] == '[') {
      key = &Create(Normalize(Unescape(line, pos, ']')));
      continue;
    }
    pos = 0;
    std::string name = Unescape(line, pos, '=');
    // pos rests on the '=' (or the end when there is none), so the type letter and ':' must follow
    // it. For "Count=i:42": pos is 5, line[6] is 'i', line[7] is ':', and the data "42" starts at
    // 8.
    if (!key || pos + 2 >= line.size() || line[pos + 2] != ':') continue;
    char type = line[pos + 1];
    pos += 3;
    // A getline line holds no '\n', so this reads to the line's end.
    std::string data = Unescape(line, pos, '\n');
    TRegValue v{name, TRegDataType::rdUnknown, data};
    if (type == 's') v.Type = TRegDataType::rdString;
    if (type == 'i') v.Type = TRegDataType::rdInteger;
    if (type == 'b') {
      v.Type = TRegDataType::rdBinary;
      v.Data.clear();
      // Hex is read two digits at a time; a trailing odd digit is dropped.
      for (size_t i = 0; i + 1 < data.size(); i += 2)
        v.Data += static_cast<char>(std::strtol(data.substr(i, 2).c_str(), nullptr, 16));
    }
    // Lines with a type other than s, i or b are dropped.
    if (v.Type != TRegDataType::rdUnknown) key->Values[Lower(name)] = v;
  }
}

bool TRegStore::Save(const std::string& file) const {
  std::error_code ec;
  std::filesystem::path p(file);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // The process id in the temporary name keeps two processes saving at once from writing the same
  // temporary file.
  std::string tmp = file + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // The first line starts with ';', which Load skips.
    out << "; Quillet registry store\n";
    // Keys and values come out in the order of their lower-case names, not in the order they were
    // created.
    for (const auto& [low, key] : Keys) {
      out << '[' << Escape(key.Path) << "]\n";
      for (const auto& [vlow, v] : key.Values) {
        out << Escape(v.Name) << '=';
        if (v.Type == TRegDataType::rdBinary) {
          out << "b:";
          static const char* hex = "0123456789abcdef";
          for (unsigned char c : v.Data) out << hex[c >> 4] << hex[c & 15];
        } else {
          out << (v.Type == TRegDataType::rdInteger ? "i:" : "s:") << Escape(v.Data);
        }
        out << '\n';
      }
    }
    out.flush();
    if (!out) {
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  // The rename replaces the old file in one step, so readers see either the old content or the
  // whole new one.
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

// ---- TRegistry ----

void TRegistry::SetStoreFile(const std::string& Path) { StoreFileOverride() = Path; }

std::string TRegistry::StoreFile() {
  if (!StoreFileOverride().empty()) return StoreFileOverride();
  // The user's own configuration folder, by the same rules as the settings file's.
  const std::string config = ConfigHome();
  // An empty result means there is no store; the constructor then loads nothing and Flush returns
  // false.
  return config.empty() ? config : config + "/quillet/registry.ini";
}

TRegistry::TRegistry() : FStore(std::make_unique<TRegStore>()) {
  std::string file = StoreFile();
  if (!file.empty()) FStore->Load(file);
}

TRegistry::~TRegistry() { Flush(); }

void TRegistry::SetRootKey(HKEY Root) {
  CloseKey();
  FRootKey = Root;
}

std::string TRegistry::FullPath(const std::string& Key) const {
  std::string rel = Key;
  // A Key starting with '\' is taken from the root. Other keys are relative to the open key, if
  // one is open. An empty Key gives the root itself, not the open key.
  if (!Key.empty() && Key[0] != '\\' && FKeyOpen && !FCurrentPath.empty())
    rel = FCurrentPath + "\\" + Key;
  std::string path = Normalize(rel);
  return path.empty() ? RootName(FRootKey) : std::string(RootName(FRootKey)) + "\\" + path;
}

// The leading backslash makes FullPath treat the open path as absolute, so it is not prefixed
// twice. With no key open, this is the root.
std::string TRegistry::OpenFull() const { return FullPath("\\" + FCurrentPath); }

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  std::string full = FullPath(Key);
  if (!FStore->Find(full)) {
    if (!CanCreate) return false;
    // Creation goes through Apply so it is replayed onto the file's content at Flush.
    Apply([full](TRegStore& s) { s.Create(full); });
  }
  // Strips the root name; Normalize then drops the backslash that followed it.
  std::string rel = full.substr(std::string(RootName(FRootKey)).size());
  FCurrentPath = Normalize(rel);
  FKeyOpen = true;
  FReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  if (!OpenKey(Key, false)) return false;
  FReadOnly = true;
  return true;
}

void TRegistry::CloseKey() {
  Flush();
  FKeyOpen = false;
  FReadOnly = false;
  FCurrentPath.clear();
}

bool TRegistry::CreateKey(const std::string& Key) {
  std::string full = FullPath(Key);
  Apply([full](TRegStore& s) { s.Create(full); });
  return true;
}

bool TRegistry::DeleteKey(const std::string& Key) {
  std::string full = FullPath(Key);
  // Existence is checked only against this object's view. Whether the key is still in the file is
  // settled at Flush.
  if (!FStore->Find(full)) return false;
  Apply([full](TRegStore& s) { s.Delete(full); });
  return true;
}

bool TRegistry::KeyExists(const std::string& Key) const { return FStore->Find(FullPath(Key)); }

bool TRegistry::HasSubKeys() const {
  TStringList names;
  GetKeyNames(names);
  return names.Count() > 0;
}

bool TRegistry::ValueExists(const std::string& Name) const {
  return GetDataType(Name) != TRegDataType::rdUnknown;
}

TRegDataType TRegistry::GetDataType(const std::string& Name) const {
  if (!FKeyOpen) return TRegDataType::rdUnknown;
  TRegKey* key = FStore->Find(OpenFull());
  if (!key) return TRegDataType::rdUnknown;
  auto it = key->Values.find(Lower(Name));
  return it == key->Values.end() ? TRegDataType::rdUnknown : it->second.Type;
}

bool TRegistry::DeleteValue(const std::string& Name) {
  CheckWritable();
  if (!ValueExists(Name)) return false;
  std::string full = OpenFull();
  // The key is looked up again when replayed, since the file may have lost it by then.
  Apply([full, Name](TRegStore& s) {
    if (TRegKey* k = s.Find(full)) k->Values.erase(Lower(Name));
  });
  return true;
}

void TRegistry::GetKeyNames(TStrings& Strings) const {
  Strings.Clear();
  std::string prefix = Lower(OpenFull()) + "\\";
  for (const auto& [low, key] : FStore->Keys)
    if (low.rfind(prefix, 0) == 0 && low.find('\\', prefix.size()) == std::string::npos)
      Strings.Add(key.Path.substr(prefix.size()));
}

void TRegistry::GetValueNames(TStrings& Strings) const {
  Strings.Clear();
  if (TRegKey* key = FStore->Find(OpenFull()); key && FKeyOpen)
    for (const auto& [low, v] : key->Values) Strings.Add(v.Name);
}

std::string TRegistry::ReadString(const std::string& Name) const {
  TRegDataType t = GetDataType(Name);
  if (t == TRegDataType::rdUnknown) return "";
  if (t != TRegDataType::rdString)
    throw ERegistryException(Format("Invalid data type for '%s'", Name.c_str()));
  return FStore->Find(OpenFull())->Values[Lower(Name)].Data;
}

int TRegistry::ReadInteger(const std::string& Name) const {
  if (GetDataType(Name) != TRegDataType::rdInteger)
    throw ERegistryException(Format("Invalid data type for '%s'", Name.c_str()));
  const std::string& d = FStore->Find(OpenFull())->Values[Lower(Name)].Data;
  try {
    // A value in the file that is not a number raises the same error as a wrong type.
    return static_cast<int>(std::stoll(d));
  } catch (const std::exception&) {
    throw ERegistryException(Format("Invalid data type for '%s'", Name.c_str()));
  }
}

bool TRegistry::ReadBool(const std::string& Name) const { return ReadInteger(Name) != 0; }

std::string TRegistry::ReadBinaryData(const std::string& Name) const {
  if (GetDataType(Name) != TRegDataType::rdBinary)
    throw ERegistryException(Format("Invalid data type for '%s'", Name.c_str()));
  return FStore->Find(OpenFull())->Values[Lower(Name)].Data;
}

void TRegistry::CheckWritable() const {
  if (!FKeyOpen || FReadOnly)
    throw ERegistryException("Failed to set data: key not open for writing");
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  CheckWritable();
  std::string full = OpenFull();
  Apply([=](TRegStore& s) {
    // Create in the replayed change restores the key if another writer deleted it meanwhile.
    // Writing again with other letter case updates the stored name's spelling.
    s.Create(full).Values[Lower(Name)] = {Name, TRegDataType::rdString, Value};
  });
}

void TRegistry::WriteInteger(const std::string& Name, int Value) {
  CheckWritable();
  std::string full = OpenFull();
  std::string data = std::to_string(Value);
  Apply([=](TRegStore& s) {
    s.Create(full).Values[Lower(Name)] = {Name, TRegDataType::rdInteger, data};
  });
}

void TRegistry::WriteBool(const std::string& Name, bool Value) {
  WriteInteger(Name, Value ? 1 : 0);
}

void TRegistry::WriteBinaryData(const std::string& Name, const std::string& Data) {
  CheckWritable();
  std::string full = OpenFull();
  Apply([=](TRegStore& s) {
    s.Create(full).Values[Lower(Name)] = {Name, TRegDataType::rdBinary, Data};
  });
}

void TRegistry::Apply(std::function<void(TRegStore&)> Change) {
  // Applied at once so reads see the change, and queued in order for replay at Flush.
  Change(*FStore);
  FPending.push_back(std::move(Change));
}

bool TRegistry::Flush() {
  if (FPending.empty()) return true;
  std::string file = StoreFile();
  if (file.empty()) return false;
  // Changes from other writers that were saved since this object loaded are picked up here rather
  // than overwritten.
  TRegStore fresh;  // replay onto what the file holds now
  fresh.Load(file);
  for (auto& change : FPending) change(fresh);
  // The queue is emptied whether or not the save succeeds; the changes then remain only in memory.
  FPending.clear();
  bool ok = fresh.Save(file);
  *FStore = std::move(fresh);
  return ok;
}

}  // namespace ql
