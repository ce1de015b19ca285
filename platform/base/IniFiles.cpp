/** @file IniFiles.cpp  The settings file. */
#include "IniFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "FileState.h"
#include "FileUtils.h"
#include "SafeFile.h"

namespace ql {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// A header is "[name]" after leading blanks; a header without its ']' names the rest of the line.
bool ParseHeader(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  line.remove_prefix(1);
  size_t close = line.find(']');
  name = Trim(close == std::string_view::npos ? line : line.substr(0, close));
  return true;
}

// A key line is "key=value"; comments (';') and headers are not keys.
bool ParseKey(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return !key.empty();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseInteger(std::string_view s, int& out) {
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  bool hex = false;
  if (s.size() > 2 && s[0] == '0' && LowerAscii(s[1]) == 'x') {
    hex = true;
    s.remove_prefix(2);
  } else if (s.size() > 1 && s[0] == '$') {
    hex = true;
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  uint64_t v = 0;
  for (char c : s) {
    int d = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (d < 0) return false;
    v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    if (v > (hex ? 0xFFFFFFFFull : 0x80000000ull)) return false;
  }
  if (hex) {
    uint32_t bits = static_cast<uint32_t>(v);
    if (negative) bits = 0u - bits;
    out = static_cast<int>(bits);
    return true;
  }
  if (!negative && v > 0x7FFFFFFFull) return false;
  out = negative ? static_cast<int>(-static_cast<int64_t>(v)) : static_cast<int>(v);
  return true;
}

// The whole of a regular file; a FIFO or a device is no settings file and is not read.
bool ReadRegularFile(const std::string& FileName, std::string& Text) {
  int fd;
  try {
    fd = OpenRegularFile(FileName);
  } catch (const EFileStreamError&) {
    return false;
  }
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) Text.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return n == 0;
}

// Keeps a value, key or section name on one line, so that it cannot make lines of its own.
std::string OneLine(const std::string& s) { return s.substr(0, s.find_first_of("\r\n")); }

}  // namespace

TIniFile::TIniFile(const std::string& FileName) : FFileName(FileName) {
  std::string text;
  if (!ReadRegularFile(FileName, text)) return;
  FByteOrderMark = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (FByteOrderMark) text.erase(0, 3);
  size_t p = 0;
  while (p < text.size()) {
    size_t lf = text.find('\n', p);
    size_t end = lf == std::string::npos ? text.size() : lf;
    size_t len = end - p;
    if (len > 0 && text[end - 1] == '\r') --len;
    FLines.emplace_back(text, p, len);
    p = lf == std::string::npos ? text.size() : lf + 1;
  }
}

TIniFile::~TIniFile() {
  if (!FModified) return;
  try {
    UpdateFile();
  } catch (...) {
    // A destructor cannot report; UpdateFile is the way to learn of a failure.
  }
}

namespace {

std::string LowerName(std::string_view Name) {
  std::string r(Name);
  for (char& c : r) c = LowerAscii(c);
  return r;
}

}  // namespace

void TIniFile::BuildIndex() const {
  FIndex.clear();
  FSpans.clear();
  bool open = false;  // the last header seen is its name's first
  std::string_view name;
  for (size_t i = 0; i < FLines.size(); ++i) {
    if (!ParseHeader(FLines[i], name)) continue;
    if (open) FSpans.back().End = i;
    open = FIndex.try_emplace(LowerName(name), FSpans.size()).second;
    if (open) FSpans.push_back({i, i + 1});
  }
  if (open) FSpans.back().End = FLines.size();
  FIndexed = true;
}

void TIniFile::LineInserted(size_t At) {
  if (!FIndexed) return;
  // Only the section holding the new line and those below it move: a few at the file's end.
  auto below = std::lower_bound(FSpans.begin(), FSpans.end(), At,
                                [](const Span& S, size_t Line) { return S.Header < Line; });
  if (below != FSpans.begin() && std::prev(below)->End >= At) ++std::prev(below)->End;
  for (auto it = below; it != FSpans.end(); ++it) {
    ++it->Header;
    ++it->End;
  }
}

bool TIniFile::FindSection(const std::string& Section, Span& S) const {
  if (!FIndexed) BuildIndex();
  auto it = FIndex.find(LowerName(Trim(Section)));
  if (it == FIndex.end()) return false;
  S = FSpans[it->second];
  return true;
}

bool TIniFile::FindKey(const Span& S, const std::string& Ident, size_t& Line,
                       std::string_view* Value) const {
  std::string_view key, value;
  std::string_view wanted = Trim(Ident);
  for (size_t i = S.Header + 1; i < S.End; ++i) {
    if (ParseKey(FLines[i], key, value) && SameText(key, wanted)) {
      Line = i;
      if (Value) *Value = value;
      return true;
    }
  }
  return false;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const {
  Span s;
  size_t line;
  std::string_view value;
  if (FindSection(Section, s) && FindKey(s, Ident, line, &value)) return std::string(value);
  return Default;
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) const {
  int v;
  return ParseInteger(ReadString(Section, Ident, ""), v) ? v : Default;
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident,
                           const std::string& Value) {
  std::string line = OneLine(Ident) + "=" + OneLine(Value);
  Span s;
  if (!FindSection(Section, s)) {
    std::string header = OneLine(Section);
    header.insert(header.begin(), '[');  // not "[" + s: GCC 12 warns falsely (-Wrestrict) on that
    header.push_back(']');
    FLines.push_back(std::move(header));
    FLines.push_back(line);
    std::string_view name;
    if (FIndexed && ParseHeader(FLines[FLines.size() - 2], name) &&
        FIndex.try_emplace(LowerName(name), FSpans.size()).second)
      FSpans.push_back({FLines.size() - 2, FLines.size()});
    FModified = true;
    return;
  }
  size_t at;
  if (FindKey(s, Ident, at, nullptr)) {
    if (FLines[at] != line) {
      FLines[at] = line;
      FModified = true;
    }
    return;
  }
  // After the section's last key, so that comments and blank lines before the next section
  // stay where they are.
  size_t after = s.Header + 1;
  std::string_view key, value;
  for (size_t i = s.Header + 1; i < s.End; ++i)
    if (ParseKey(FLines[i], key, value)) after = i + 1;
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(after), line);
  LineInserted(after);
  FModified = true;
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

bool TIniFile::SectionExists(const std::string& Section) const {
  Span s;
  return FindSection(Section, s);
}

bool TIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
  Span s;
  size_t line;
  return FindSection(Section, s) && FindKey(s, Ident, line, nullptr);
}

void TIniFile::ReadSection(const std::string& Section, TStrings& Idents) const {
  Idents.BeginUpdate();
  Idents.Clear();
  Span s;
  std::string_view key, value;
  if (FindSection(Section, s)) {
    for (size_t i = s.Header + 1; i < s.End; ++i)
      if (ParseKey(FLines[i], key, value)) Idents.Add(std::string(key));
  }
  Idents.EndUpdate();
}

void TIniFile::ReadSections(TStrings& Sections) const {
  Sections.BeginUpdate();
  Sections.Clear();
  std::string_view name;
  for (const auto& line : FLines) {
    if (!ParseHeader(line, name)) continue;
    bool seen = false;
    for (int i = 0; i < Sections.Count() && !seen; ++i) seen = SameText(Sections.Get(i), name);
    if (!seen) Sections.Add(std::string(name));
  }
  Sections.EndUpdate();
}

void TIniFile::ReadSectionValues(const std::string& Section, TStrings& Values) const {
  Values.BeginUpdate();
  Values.Clear();
  Span s;
  std::string_view key, value;
  if (FindSection(Section, s)) {
    for (size_t i = s.Header + 1; i < s.End; ++i)
      if (ParseKey(FLines[i], key, value)) Values.Add(std::string(key) + "=" + std::string(value));
  }
  Values.EndUpdate();
}

void TIniFile::EraseSection(const std::string& Section) {
  Span s;
  while (FindSection(Section, s)) {
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(s.Header),
                 FLines.begin() + static_cast<std::ptrdiff_t>(s.End));
    FIndexed = false;
    FModified = true;
  }
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  Span s;
  size_t line;
  if (!FindSection(Section, s)) return;
  while (FindKey(s, Ident, line, nullptr)) {
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(line));
    --s.End;
    FIndexed = false;
    FModified = true;
  }
}

void TIniFile::UpdateFile() {
  if (FFileName.empty()) return;  // no place to keep settings: they last for this run only
  // The user's settings folder may not exist before the first exit; a dialog that keeps its
  // history writes sooner. Made readable by the user only.
  ForcePrivateDirectories(ExtractFileDir(FFileName));
  size_t total = 0;
  for (const auto& line : FLines) total += line.size() + 2;
  std::string text;
  text.reserve(total + 3);
  if (FByteOrderMark) text.append("\xEF\xBB\xBF", 3);
  for (const auto& line : FLines) {
    text += line;
    text += "\r\n";
  }
  // It holds the files the user opened: private when new, and a link planted at its name is
  // replaced rather than written through.
  SafeWriteFile(FFileName, text, {TInPlace::ipNever, 0600, true});
  FModified = false;
}

}  // namespace ql
