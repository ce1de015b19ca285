/** @file HighlighterTestSupport.h  The languages under test and small scanning helpers. */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "QuillEditHighlighter.h"

namespace ql::test {

/// One row per language: the folder of its golden sample and the highlighter's class name.
struct LanguageRow {
  const char* Folder;  ///< tests/highlighters/<Folder>/sample.*
  const char* Sample;  ///< file name of the sample in that folder
  const char* ClassName;
  /// The language produces empty tokens by design (HTML: the text before an entity that
  /// starts a run, a tag name that measures nothing, an '&' inside a tag).
  bool EmptyTokens = false;
  /// Real files of the language found on the machine: a folder searched recursively and
  /// the file-name endings that count.
  const char* RealFolder = "/usr/include";
  std::vector<std::string> RealEndings = {".h"};
};

inline const std::vector<LanguageRow>& Languages() {
  static const std::vector<LanguageRow> rows = {
      {"cpp", "sample.cpp", "TQuillCppSyn"},
      {"html", "sample.htm", "TQuillHTMLSyn", true, "/usr/share/doc", {".html", ".htm"}},
      {"python", "sample.py", "TQuillPythonSyn", false, "/usr/lib/python3.11", {".py"}},
      {"tcltk", "sample.tcl", "TQuillTclTkSyn", false, "/usr/share/tcltk", {".tcl"}},
      {"batch", "sample.bat", "TQuillBatSyn", false, "/usr/share", {".bat", ".cmd"}},
      {"vb", "sample.bas", "TQuillVBSyn", false, "", {}},  // no files here: generated corpus
      {"vbscript", "sample.vbs", "TQuillVBScriptSyn", false, "", {}},
      {"foxpro", "sample.prg", "TQuillFoxproSyn", false, "", {}},
      {"fortran", "sample.for", "TQuillFortranSyn", false, "", {}},
      {"ini", "sample.ini", "TQuillIniSyn", false, "/usr/share", {".ini", ".desktop"}},
      {"inno", "sample.iss", "TQuillInnoSyn", false, "", {}},
      {"css", "sample.css", "TQuillCssSyn", false, "/usr/share", {".css"}},
      {"asm", "sample.asm", "TQuillAsmSyn", false, "", {}},
      {"sml", "sample.sml", "TQuillSMLSyn", false, "", {}},
      {"m3", "sample.m3", "TQuillM3Syn", false, "", {}},
      {"hp48", "sample.s", "TQuillHP48Syn", true, "", {}},
      {"pas", "sample.pas", "TQuillPasSyn", false, "/usr/share/fpcsrc", {".pas", ".pp"}},
      {"perl", "sample.pl", "TQuillPerlSyn", false, "/usr/share/perl", {".pm", ".pl"}},
      {"sql", "sample.sql", "TQuillSQLSyn", false, "/usr/share/postgresql", {".sql"}},
      {"java", "sample.java", "TQuillJavaSyn", false, "/usr/share/java", {".java"}},
      {"js", "sample.js", "TQuillJScriptSyn", false, "/usr/share/javascript", {".js"}},
      {"php", "sample.php", "TQuillPHPSyn", false, "/usr/share/php", {".php"}},
  };
  return rows;
}

/// A fresh highlighter of the registered class with that name.
inline std::unique_ptr<TQuillCustomHighlighter> CreateHighlighter(const std::string& ClassName) {
  TQuillHighlighterList& list = GetPlaceableHighlighters();
  for (int i = 0; i < list.Count(); ++i)
    if (ClassName == list.GetItem(i)->ClassName) return list.GetItem(i)->Create();
  return nullptr;
}

struct Token {
  int Pos;
  int Len;
  int Kind;
  friend bool operator==(const Token&, const Token&) = default;
};

/// The tokens of one line scanned from Range; Range gets the range at its end.
inline std::vector<Token> ScanLine(TQuillCustomHighlighter& h, std::string_view line,
                                   TQuillRange& range) {
  std::vector<Token> out;
  h.SetRange(range);
  for (h.SetLine(line, 0); !h.GetEol(); h.Next())
    out.push_back({h.GetTokenPos(), static_cast<int>(h.GetTokenView().size()), h.GetTokenKind()});
  range = h.GetRange();
  return out;
}

/// A line and the attribute of its first token.
struct FirstTokenRow {
  const char* Line;
  TQuillHighlighterAttributes* Attr;
};

/// Each line scanned from the reset range gives its first token the row's attribute; the
/// end-of-line token has none.
inline void ExpectFirstTokenAttributes(TQuillCustomHighlighter& h,
                                       std::initializer_list<FirstTokenRow> Rows) {
  for (const FirstTokenRow& r : Rows) {
    h.ResetRange();
    h.SetLine(r.Line, 0);
    EXPECT_EQ(h.GetTokenAttribute(), r.Attr) << r.Line;
  }
  h.SetLine("", 0);
  EXPECT_EQ(h.GetTokenAttribute(), nullptr);
}

std::string ReadFile(const std::string& path);

}  // namespace ql::test
