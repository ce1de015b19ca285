/** @file SynHighlighterChoice.cpp  The syntax menu table and the choice by extension. */
#include "SynHighlighterChoice.h"

namespace ql {

namespace {

using Exts = const char* const[];
// Each extension is lower-case with its leading dot, because SynChoiceForFileName lower-cases the
// file's extension and compares it exactly; if an extension were listed twice, the earlier row in
// kChoices would win.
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

// These arrays hold attribute names, not extensions; SynApplyChoiceDesign sets style 0 on each
// highlighter attribute whose Name equals one of them.
constexpr Exts kHtmPlain = {"Identifier", "Reserved word", "Unknown word"};
constexpr Exts kKeyPlain = {"Reserved word"};

// Row order matters: each row's first field equals its index, and SynCreateChoiceHighlighter and
// SynApplyChoiceDesign index kChoices[Position] directly. A null filter leaves the highlighter's
// own default filter alone, and an empty attribute list restyles nothing.
// SynCreateChoiceHighlighter returns null for any class name that has no registered placeable
// highlighter; RegisterBuiltinHighlighters registers TSynCppSyn and TSynHTMLSyn.
const TSynHighlighterChoice kChoices[SynChoiceCount] = {
    {0, "mnuSynHtml", "HTML", "SynHTMLSyn1", "TSynHTMLSyn", "HTM", kHtm,
     "HTML Document (*.htm,*.html)|*.htm;*.html", kHtmPlain},
    {1, "mnuSynCpp", "C, C++", "SynCppSyn1", "TSynCppSyn", "CPP", kCpp,
     "C++ files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp", kKeyPlain},
    {2, "mnuSynDelphi", "Delphi", "SynPasSyn1", "TSynPasSyn", "PAS", kPas, nullptr, kKeyPlain},
    {3,
     "mnuSynIni",
     "INI (*.ini)",
     "SynIniSyn1",
     "TSynIniSyn",
     "INI",
     kIni,
     "INI Files (*.ini)|*.ini",
     {}},
    {4,
     "mnuSynCss",
     "CSS",
     "SynCssSyn1",
     "TSynCssSyn",
     "CSS",
     kCss,
     "Cascading Stylesheets (*.css)|*.css",
     {}},
    {5,
     "mnuSynJava",
     "Java (*.java)",
     "SynJavaSyn1",
     "TSynJavaSyn",
     "JAVA",
     kJava,
     "Java files (*.java)|*.java",
     {}},
    {6,
     "mnuSynJs",
     "Java Script",
     "SynJScriptSyn1",
     "TSynJScriptSyn",
     "JSC",
     kJs,
     "Javascript files (*.js)|*.js",
     {}},
    {7,
     "mnuSynBat",
     "Batch (*.bat)",
     "SynBatSyn1",
     "TSynBatSyn",
     "BAT",
     kBat,
     "MS-DOS Batch Files (*.bat)|*.bat",
     {}},
    {8,
     "mnuSynIss",
     "Inno Setup (*.iss)",
     "SynInnoSyn1",
     "TSynInnoSyn",
     "ISS",
     kIss,
     "Inno Setup Script files (*.iss)|*.iss",
     {}},
    {9,
     "mnuSynAsm",
     "Assembly (*.asm)",
     "SynAsmSyn1",
     "TSynAsmSyn",
     "ASM",
     kAsm,
     "x86 Assembly Files (*.asm)|*.ASM",
     {}},
    {10,
     "mnuSynPhp",
     "PHP",
     "SynPHPSyn1",
     "TSynPHPSyn",
     "PHP",
     kPhp,
     "PHP files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc",
     {}},
    {11,
     "mnuSynPerl",
     "Perl",
     "SynPerlSyn1",
     "TSynPerlSyn",
     "PERL",
     kPerl,
     "Perl files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi",
     {}},
    {12,
     "mnuSynSql",
     "SQL",
     "SynSQLSyn1",
     "TSynSQLSyn",
     "SQL",
     kSql,
     "SQL files (*.sql)|*.sql",
     {}},
    {13,
     "mnuSynFortran",
     "Fortran (*.for)",
     "SynFortranSyn1",
     "TSynFortranSyn",
     "FTR",
     kFor,
     "Fortran Files (*.for)|*.for",
     {}},
    {14,
     "mnuSynVB",
     "Visual Basic (*.bas)",
     "SynVBSyn1",
     "TSynVBSyn",
     "BAS",
     kBas,
     "Visual Basic files (*.bas)|*.bas",
     {}},
    {15,
     "mnuSynVBScript",
     "VB Script (*.vbs)",
     "SynVBScriptSyn1",
     "TSynVBScriptSyn",
     "VBS",
     kVbs,
     "VBScript files (*.vbs)|*.vbs",
     {}},
    {16,
     "mnuSynPython",
     "Python (*.py)",
     "SynPythonSyn1",
     "TSynPythonSyn",
     "PY",
     kPy,
     "Python files (*.py)|*.py",
     {}},
    {17,
     "mnuSynTclTk",
     "Tcl/Tk (*.tcl)",
     "SynTclTkSyn1",
     "TSynTclTkSyn",
     "TCL",
     kTcl,
     "Tcl/Tk files (*.tcl)|*.tcl",
     {}},
    {18,
     "mnuSynFoxpro",
     "Foxpro (*.prg)",
     "SynFoxproSyn1",
     "TSynFoxproSyn",
     "PRG",
     kPrg,
     "Foxpro Files (*.prg)|*.prg",
     {}},
    {19,
     "mnuSynHP48",
     "HP48 (*.s,*.sou,*.a,*.hp)",
     "SynHP48Syn1",
     "TSynHP48Syn",
     "HP48",
     kHp48,
     "HP48 files (*.s,*.sou,*.a,*.hp)|*.s;*.sou;*.a;*.hp",
     {}},
    {20,
     "mnuSynSML",
     "Standard ML (*.sml)",
     "SynSMLSyn1",
     "TSynSMLSyn",
     "SML",
     kSml,
     "Standard ML Files (*.sml)|*.sml",
     {}},
    {21,
     "mnuSynM3",
     "Modula-3 (*.m3)",
     "SynM3Syn1",
     "TSynM3Syn",
     "M3",
     kM3,
     "Modula-3 files (*.m3)|*.m3",
     {}},
    {22, "N13", "-", "", "", "", {}, nullptr, {}},
    {23, "mnuSynNone", "None", "", "", "NON", {}, nullptr, {}}};

// Lower-cases only 'A'..'Z' (for example 'C', 67, becomes 'c', 99); all other bytes, including
// those above 127, pass through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Lengths are compared first, so a prefix never matches, for example "CP" against "CPP".
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const TSynHighlighterChoice> SynHighlighterChoices() { return kChoices; }

// Searches for the last '.' or '/'. If a slash comes last, the final path component has no dot and
// the result is empty, so "dir.d/file" gives "" and not ".d/file". "src/Main.CPP" gives ".CPP"
// with its case kept, and "name." gives ".".
std::string SynExtractFileExt(std::string_view FileName) {
  size_t dot = FileName.find_last_of("./");
  if (dot == std::string_view::npos || FileName[dot] != '.') return "";
  return std::string(FileName.substr(dot));
}

// Example: "Main.CPP" gives ".cpp", which matches kCpp in row 1, so 1 is returned. Rows are
// searched in table order and the first hit wins. An empty or unknown extension gives
// SynChoiceNone.
int SynChoiceForFileName(std::string_view FileName) {
  std::string ext = SynExtractFileExt(FileName);
  for (char& c : ext) c = Lower(c);
  if (!ext.empty())
    for (const TSynHighlighterChoice& c : kChoices)
      for (const char* e : c.Extensions)
        if (ext == e) return c.Position;
  return SynChoiceNone;
}

// Compares Name with each row's tag and caption, ignoring case, so "cpp" and "c, c++" both return
// 1, and "none" returns 23 through the tag "NON" or the caption. The separator row is skipped so
// that its "-" caption and empty tag never match. The result is -1 when nothing matches.
int SynChoiceByName(std::string_view Name) {
  for (const TSynHighlighterChoice& c : kChoices)
    if (c.Position != SynChoiceSeparator && (SameText(Name, c.Tag) || SameText(Name, c.Caption)))
      return c.Position;
  return -1;
}

// Negative positions, and positions at or past SynChoiceSeparator, give null. Otherwise the row's
// class name is compared case-sensitively with each registered placeable highlighter, and the
// first match creates a new instance owned by the caller.
std::unique_ptr<TSynCustomHighlighter> SynCreateChoiceHighlighter(int Position) {
  if (Position < 0 || Position >= SynChoiceSeparator) return nullptr;
  std::string_view cls = kChoices[Position].ClassName;
  TSynHighlighterList& list = GetPlaceableHighlighters();
  for (int i = 0; i < list.Count(); ++i)
    if (cls == list.GetItem(i)->ClassName) return list.GetItem(i)->Create();
  return nullptr;
}

// Uses the same position guard as SynCreateChoiceHighlighter. Null attribute slots are skipped. An
// attribute whose name appears twice in the list just gets style 0 twice.
void SynApplyChoiceDesign(int Position, TSynCustomHighlighter& Highlighter) {
  if (Position < 0 || Position >= SynChoiceSeparator) return;
  const TSynHighlighterChoice& c = kChoices[Position];
  if (c.DefaultFilter) Highlighter.SetDefaultFilter(c.DefaultFilter);
  for (int i = 0, n = Highlighter.GetAttribCount(); i < n; ++i) {
    TSynHighlighterAttributes* a = Highlighter.GetAttribute(i);
    for (const char* name : c.PlainStyleAttrs)
      if (a && a->Name() == name) a->SetStyle(0);
  }
}

}  // namespace ql
