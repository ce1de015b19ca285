/** @file IniFiles.h  The settings file: an INI file read whole, edited in memory and written
 * back safely, with the private-profile rules of the classic Windows settings files.
 *
 * Section and key names match without regard to ASCII case; the first matching section and,
 * in it, the first matching key count. Keys and values are trimmed of surrounding spaces and
 * tabs on reading. Every line that is not a key being written (comments, unknown keys and
 * sections, blank lines) is kept as it is. A new key goes after the last key of its section,
 * a new section at the end of the file. Lines end with CR LF when written; reading accepts
 * CR LF and LF. Any bytes are accepted: binary junk only makes lines that are not keys.
 */
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Classes.h"

namespace ql {

class TIniFile {
 public:
  /// Reads the file if it exists; a missing or unreadable file is an empty one.
  explicit TIniFile(const std::string& FileName);
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;
  /// Writes what is still unwritten (as UpdateFile does), ignoring failures; call UpdateFile
  /// to learn of them.
  ~TIniFile();

  const std::string& FileName() const { return FFileName; }

  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const;
  /// Decimal with an optional sign, or hexadecimal as "0x..." (or "$..."); anything else,
  /// or a number outside 32 bits, gives Default. Hexadecimal wraps to 32 bits as colours need.
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
  /// Any integer other than 0 is true; a value that is no integer gives Default.
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;

  /// A value holding a line break is cut at it: the file has no way to hold it.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

  bool SectionExists(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Ident) const;
  /// The key names of a section, in file order.
  void ReadSection(const std::string& Section, TStrings& Idents) const;
  /// The section names, in file order, each once.
  void ReadSections(TStrings& Sections) const;
  /// The section's keys as "key=value" lines.
  void ReadSectionValues(const std::string& Section, TStrings& Values) const;
  /// Removes every section of that name with all its lines.
  void EraseSection(const std::string& Section);
  void DeleteKey(const std::string& Section, const std::string& Ident);

  /// Writes the whole file through a temporary file in the same folder that replaces it
  /// once safely on disk, readable by the user only when it is new (its folder, when missing,
  /// is made readable by the user only too); a symbolic link at its
  /// name is replaced, never followed. Raises an Exception (EFileStreamError) with the
  /// system's reason on failure; the old file is then intact. A file named "" is never
  /// written.
  void UpdateFile();
  bool Modified() const { return FModified; }

 private:
  struct Span {
    size_t Header;  ///< the section's header line
    size_t End;     ///< one past its last line
  };
  bool FindSection(const std::string& Section, Span& S) const;
  /// The span of the first section of each name (in lower case), so that finding a section
  /// does not read the whole file each time; made on first use, kept up to date when a line
  /// is inserted or a section added, and made again after lines are erased.
  void BuildIndex() const;
  void LineInserted(size_t At);
  mutable std::vector<Span> FSpans;                        ///< in file order
  mutable std::unordered_map<std::string, size_t> FIndex;  ///< name -> its place in FSpans
  mutable bool FIndexed = false;
  bool FindKey(const Span& S, const std::string& Ident, size_t& Line,
               std::string_view* Value) const;

  std::string FFileName;
  std::vector<std::string> FLines;
  bool FModified = false;
  bool FByteOrderMark = false;  ///< the file began with a UTF-8 byte-order mark, kept on writing
};

}  // namespace ql
