/** @file QuillHighlighterChoice.cpp  The syntax menu table and the choice by extension. */
#include "QuillHighlighterChoice.h"

namespace ql {

namespace {

using Exts = const char* const[];
// Each list is compared with exact equality against the extension after it is lower-cased, so
// every entry must be lower case and include its dot. The lists are searched in table order and
// the first hit wins: ".inc" is only in kPas, so "a.inc" chooses position 2. The filter strings in
// kChoices are never consulted for this choice.
constexpr Exts kHtm = {".htm", ".html", ".shtm", ".shtml", ".xml", ".xsl"};
constexpr Exts kCpp = {".cpp", ".cxx", ".c", ".h", ".hpp", ".bpr", ".bpk", ".bpg", ".mak"};
constexpr Exts kPas = {".pas", ".dpr", ".dpk", ".inc"};
constexpr Exts kIni = {".ini"};
constexpr Exts kCss = {".css"};
constexpr Exts kJava = {".java", ".properties"};
constexpr Exts kJs = {".js"};
constexpr Exts kBat = {".bat"};
constexpr Exts kIss = {".iss"};
constexpr Exts kAsm = {".asm"};
constexpr Exts kPhp = {".php", ".php3", ".php4"};
constexpr Exts kPerl = {".pl", ".pm", ".cgi"};
constexpr Exts kSql = {".sql"};
constexpr Exts kFor = {".for"};
constexpr Exts kBas = {".bas"};
constexpr Exts kVbs = {".vbs"};
constexpr Exts kPy = {".py"};
constexpr Exts kTcl = {".tcl"};
constexpr Exts kPrg = {".prg"};
constexpr Exts kHp48 = {".s", ".sou", ".a", ".hp"};
constexpr Exts kSml = {".sml"};
constexpr Exts kM3 = {".m3"};

// Attribute names that QuillApplyChoiceDesign sets to style 0. Each is matched case-sensitively
// against an attribute's Name(), so it must spell that name exactly.
constexpr Exts kHtmPlain = {"Identifier", "Reserved word", "Unknown word"};
constexpr Exts kKeyPlain = {"Reserved word"};

// Each entry's Position must equal its index. QuillCreateChoiceHighlighter and
// QuillApplyChoiceDesign index this array by Position, while the lookups return the stored
// Position. An empty {} gives an empty span, so the separator and "None" can never match an
// extension, and a language with {} plain attributes keeps every attribute's style.
const TQuillHighlighterChoice kChoices[QuillChoiceCount] = {
    {0, "mnuSynHtml", "HTML", "QuillHTMLSyn1", "TQuillHTMLSyn", "HTM", kHtm,
     "HTML Document (*.htm,*.html)|*.htm;*.html", kHtmPlain},
    {1, "mnuSynCpp", "C, C++", "QuillCppSyn1", "TQuillCppSyn", "CPP", kCpp,
     "C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp", kKeyPlain},
    {2, "mnuSynDelphi", "Delphi", "QuillPasSyn1", "TQuillPasSyn", "PAS", kPas, nullptr, kKeyPlain},
    {3,
     "mnuSynIni",
     "INI (*.ini)",
     "QuillIniSyn1",
     "TQuillIniSyn",
     "INI",
     kIni,
     "INI Files (*.ini)|*.ini",
     {}},
    {4,
     "mnuSynCss",
     "CSS",
     "QuillCssSyn1",
     "TQuillCssSyn",
     "CSS",
     kCss,
     "Cascading Stylesheets (*.css)|*.css",
     {}},
    {5,
     "mnuSynJava",
     "Java (*.java)",
     "QuillJavaSyn1",
     "TQuillJavaSyn",
     "JAVA",
     kJava,
     "Java files (*.java)|*.java",
     {}},
    {6,
     "mnuSynJs",
     "Java Script",
     "QuillJScriptSyn1",
     "TQuillJScriptSyn",
     "JSC",
     kJs,
     "Javascript files (*.js)|*.js",
     {}},
    {7,
     "mnuSynBat",
     "Batch (*.bat)",
     "QuillBatSyn1",
     "TQuillBatSyn",
     "BAT",
     kBat,
     "MS-DOS Batch Files (*.bat)|*.bat",
     {}},
    {8,
     "mnuSynIss",
     "Inno Setup (*.iss)",
     "QuillInnoSyn1",
     "TQuillInnoSyn",
     "ISS",
     kIss,
     "Inno Setup Script files (*.iss)|*.iss",
     {}},
    {9,
     "mnuSynAsm",
     "Assembly (*.asm)",
     "QuillAsmSyn1",
     "TQuillAsmSyn",
     "ASM",
     kAsm,
     "x86 Assembly Files (*.asm)|*.ASM",
     {}},
    {10,
     "mnuSynPhp",
     "PHP",
     "QuillPHPSyn1",
     "TQuillPHPSyn",
     "PHP",
     kPhp,
     "PHP files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc",
     {}},
    {11,
     "mnuSynPerl",
     "Perl",
     "QuillPerlSyn1",
     "TQuillPerlSyn",
     "PERL",
     kPerl,
     "Perl files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi",
     {}},
    {12,
     "mnuSynSql",
     "SQL",
     "QuillSQLSyn1",
     "TQuillSQLSyn",
     "SQL",
     kSql,
     "SQL files (*.sql)|*.sql",
     {}},
    {13,
     "mnuSynFortran",
     "Fortran (*.for)",
     "QuillFortranSyn1",
     "TQuillFortranSyn",
     "FTR",
     kFor,
     "Fortran Files (*.for)|*.for",
     {}},
    {14,
     "mnuSynVB",
     "Visual Basic (*.bas)",
     "QuillVBSyn1",
     "TQuillVBSyn",
     "BAS",
     kBas,
     "Visual Basic files (*.bas)|*.bas",
     {}},
    {15,
     "mnuSynVBScript",
     "VB Script (*.vbs)",
     "QuillVBScriptSyn1",
     "TQuillVBScriptSyn",
     "VBS",
     kVbs,
     "VBScript files (*.vbs)|*.vbs",
     {}},
    {16,
     "mnuSynPython",
     "Python (*.py)",
     "QuillPythonSyn1",
     "TQuillPythonSyn",
     "PY",
     kPy,
     "Python files (*.py)|*.py",
     {}},
    {17,
     "mnuSynTclTk",
     "Tcl/Tk (*.tcl)",
     "QuillTclTkSyn1",
     "TQuillTclTkSyn",
     "TCL",
     kTcl,
     "Tcl/Tk files (*.tcl)|*.tcl",
     {}},
    {18,
     "mnuSynFoxpro",
     "Foxpro (*.prg)",
     "QuillFoxproSyn1",
     "TQuillFoxproSyn",
     "PRG",
     kPrg,
     "Foxpro Files (*.prg)|*.prg",
     {}},
    {19,
     "mnuSynHP48",
     "HP48 (*.s,*.sou,*.a,*.hp)",
     "QuillHP48Syn1",
     "TQuillHP48Syn",
     "HP48",
     kHp48,
     "HP48 files (*.s,*.sou,*.a,*.hp)|*.s;*.sou;*.a;*.hp",
     {}},
    {20,
     "mnuSynSML",
     "Standard ML (*.sml)",
     "QuillSMLSyn1",
     "TQuillSMLSyn",
     "SML",
     kSml,
     "Standard ML Files (*.sml)|*.sml",
     {}},
    {21,
     "mnuSynM3",
     "Modula-3 (*.m3)",
     "QuillM3Syn1",
     "TQuillM3Syn",
     "M3",
     kM3,
     "Modula-3 files (*.m3)|*.m3",
     {}},
    {22, "N13", "-", "", "", "", {}, nullptr, {}},
    {23, "mnuSynNone", "None", "", "", "NON", {}, nullptr, {}}};

// ASCII only: 'A' + 32 gives 'a', and every byte outside 'A'..'Z', including bytes of 128 and
// above, is returned unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Unequal lengths fail before any character is compared. Equal lengths are compared byte by byte
// after Lower, so "cpp" matches "CPP", but "c++" does not match "C, C++".
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

// The span views the static table, so it stays valid for the whole program and always has
// QuillChoiceCount entries.
std::span<const TQuillHighlighterChoice> QuillHighlighterChoices() { return kChoices; }

// find_last_of("./") finds the last dot or slash, whichever is later. If that is a slash, the name
// part has no dot: "dir.v2/readme" gives "". "a/b.tar.gz" gives ".gz" and "file." gives ".". A
// backslash is not a separator, so "dir.v2\readme" gives ".v2\readme".
std::string QuillExtractFileExt(std::string_view FileName) {
  size_t dot = FileName.find_last_of("./");
  if (dot == std::string_view::npos || FileName[dot] != '.') return "";
  return std::string(FileName.substr(dot));
}

// The extension is lower-cased in place before the search, so "Main.CPP" gives ".cpp", which is
// found in kCpp and returns 1. A name with no extension skips the search and falls to
// QuillChoiceNone.
int QuillChoiceForFileName(std::string_view FileName) {
  std::string ext = QuillExtractFileExt(FileName);
  for (char& c : ext) c = Lower(c);
  if (!ext.empty())
    for (const TQuillHighlighterChoice& c : kChoices)
      for (const char* e : c.Extensions)
        if (ext == e) return c.Position;
  return QuillChoiceNone;
}

// Each entry's Tag and Caption are both tried, and the first entry in table order wins. "non" and
// "NONE" both return 23. The separator is skipped even though its caption "-" could otherwise
// match.
int QuillChoiceByName(std::string_view Name) {
  for (const TQuillHighlighterChoice& c : kChoices)
    if (c.Position != QuillChoiceSeparator && (SameText(Name, c.Tag) || SameText(Name, c.Caption)))
      return c.Position;
  return -1;
}

// The bound rejects negatives, the separator and "None" before kChoices is indexed, so their empty
// ClassName is never searched for. The registered list is searched by exact class name, and the
// first match's Create builds the instance.
std::unique_ptr<TQuillCustomHighlighter> QuillCreateChoiceHighlighter(int Position) {
  if (Position < 0 || Position >= QuillChoiceSeparator) return nullptr;
  std::string_view cls = kChoices[Position].ClassName;
  TQuillHighlighterList& list = GetPlaceableHighlighters();
  for (int i = 0; i < list.Count(); ++i)
    if (cls == list.GetItem(i)->ClassName) return list.GetItem(i)->Create();
  return nullptr;
}

// The same bound makes this a no-op for the separator, "None" and any out-of-range position. A
// null DefaultFilter leaves the highlighter's own filter untouched.
void QuillApplyChoiceDesign(int Position, TQuillCustomHighlighter& Highlighter) {
  if (Position < 0 || Position >= QuillChoiceSeparator) return;
  const TQuillHighlighterChoice& c = kChoices[Position];
  if (c.DefaultFilter) Highlighter.SetDefaultFilter(c.DefaultFilter);
  // Every attribute is checked against every plain name. A null attribute is skipped, and a
  // matching one gets style 0, which clears styles such as bold that its constructor gave it.
  for (int i = 0, n = Highlighter.GetAttribCount(); i < n; ++i) {
    TQuillHighlighterAttributes* a = Highlighter.GetAttribute(i);
    for (const char* name : c.PlainStyleAttrs)
      if (a && a->Name() == name) a->SetStyle(0);
  }
}

}  // namespace ql
