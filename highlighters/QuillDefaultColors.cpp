/** @file QuillDefaultColors.cpp  The colour categories of every language as data, and their
 * settings keys. */
#include "QuillDefaultColors.h"

#include <iterator>

namespace ql {

namespace {

using C = TQuillColorCategory;
// N is short for clNone and keeps the tables narrow. In these tables every background is N except
// the ASP row of HTML.
constexpr TColor N = clNone;

// The fields of a row, in order: the attribute name QuillCategoryAttribute matches, the settings
// key QuillColorKey appends, a readable description, the foreground, and the background. HTML's
// ten rows give twenty settings keys, for example "HTMaComment" and "HTMbComment".
constexpr C kHtml[] = {{"And", "And", "Escape ampersand", clLime, N},
                       {"ASP", "ASP", "Asp", clNavy, clYellow},
                       {"Comment", "Comment", "Comment", clSilver, N},
                       {"Identifier", "Identifier", "Identifier", clRed, N},
                       {"Key", "Key", "Reserved word", 0xFF0080, N},
                       {"Space", "Space", "Space", N, N},
                       {"Symbol", "Symbol", "Symbol", clRed, N},
                       {"Text", "Text", "Text", N, N},
                       {"Undef Key", "UndefKey", "Unknown word", clRed, N},
                       {"Value", "Value", "Value", clFuchsia, N}};
// A key need not equal its attribute name: these rows store colours under "Commnet" and "Direc".
// Renaming a key makes colours already saved under the old key fall back to these defaults when
// read.
constexpr C kCpp[] = {{"Asm", "Asm", "Assembler", N, N},
                      {"Comment", "Commnet", "Comment", clSilver, N},
                      {"Directive", "Direc", "Preprocessor", clFuchsia, N},
                      {"Identifier", "Identifier", "Identifier", N, N},
                      {"Invalid", "Invalid", "Illegal char", N, N},
                      {"Key", "Key", "Reserved word", clBlue, N},
                      {"Number", "Number", "Number", clFuchsia, N},
                      {"Space", "Space", "Space", clWindow, N},
                      {"String", "String", "String", clFuchsia, N},
                      {"Symbol", "Symbol", "Symbol", clRed, N}};
// Eight rows give sixteen keys from "PASaAsm" to "PASbSymbol"; here each key equals its attribute
// name.
constexpr C kPas[] = {{"Asm", "Asm", "Assembler", clRed, N},
                      {"Comment", "Comment", "Comment", clSilver, N},
                      {"Identifier", "Identifier", "Identifier", N, N},
                      {"Key", "Key", "Reserved word", clBlue, N},
                      {"Number", "Number", "Number", clRed, N},
                      {"Space", "Space", "Space", N, N},
                      {"String", "String", "String", clFuchsia, N},
                      {"Symbol", "Symbol", "Symbol", clRed, N}};
constexpr C kIni[] = {{"Comment", "Comment", "Comment", clSilver, N},
                      {"Key", "Key", "Key", N, N},
                      {"Number", "Number", "Number", clBlue, N},
                      {"Section", "Section", "Section", N, N},
                      {"Space", "Space", "Space", N, N},
                      {"String", "String", "String", clFuchsia, N},
                      {"Symbol", "Symbol", "Symbol", clRed, N},
                      {"Text", "Text", "Text", clBlue, N}};
constexpr C kCss[] = {{"Comment", "Comment", "Comment", clSilver, N},
                      {"Identifier", "Identifier", "Identifier", N, N},
                      {"Key", "Key", "Key", clBlue, N},
                      {"Number", "Number", "Number", clRed, N},
                      {"Space", "Space", "Space", N, N},
                      {"String", "String", "String", clFuchsia, N},
                      {"Symbol", "Symbol", "Symbol", clRed, N}};
// Document gets a blue foreground of its own, separate from Comment's silver.
constexpr C kJava[] = {{"Comment", "Comment", "Comment", clSilver, N},
                       {"Document", "Document", "Documentation", clBlue, N},
                       {"Identifier", "Identifier", "Identifier", N, N},
                       {"Invalid", "Invalid", "Invalid symbol", clFuchsia, N},
                       {"Key", "Key", "Reserved word", clNavy, N},
                       {"Number", "Number", "Number", clRed, N},
                       {"Space", "Space", "Space", N, N},
                       {"String", "String", "String", clFuchsia, N},
                       {"Symbol", "Symbol", "Symbol", clBlue, N}};
constexpr C kJScript[] = {{"Comment", "Comment", "Comment", clSilver, N},
                          {"Identifier", "Identifier", "Identifier", N, N},
                          {"Key", "Key", "Reserved word", clBlue, N},
                          {"Number", "Number", "Number", clRed, N},
                          {"Space", "Space", "Space", N, N},
                          {"String", "String", "String", clFuchsia, N},
                          {"Symbol", "Symbol", "Symbol", clRed, N}};
// Batch has six rows and none for String or Symbol. Any such attribute of the Batch highlighter is
// left as it is by the apply, read and write functions.
constexpr C kBat[] = {{"Comment", "Comment", "Comment", clSilver, N},
                      {"Identifier", "Identifier", "Identifier", N, N},
                      {"Key", "Key", "Key", clBlue, N},
                      {"Number", "Number", "Number", clRed, N},
                      {"Space", "Space", "Space", N, N},
                      {"Variable", "Variable", "Variable", clFuchsia, N}};
constexpr C kInno[] = {{"Comment", "Comment", "Comment", clGray, N},
                       {"Constant", "Constant", "Directive", clTeal, N},
                       {"Identifier", "Identifier", "Identifier", N, N},
                       {"Invalid", "Invalid", "Illegal char", N, N},
                       {"Key", "Key", "Reserved word", clNavy, N},
                       {"Number", "Number", "Number", clMaroon, N},
                       {"Parameter", "Parameter", "Preprocessor", clOlive, N},
                       {"Section", "Section", "Section", clRed, N},
                       {"Space", "Space", "Space", N, N},
                       {"String", "String", "String", clBlue, N},
                       {"Symbol", "Symbol", "Symbol", N, N}};
constexpr C kAsm[] = {{"Comment", "Comment", "Comment", clSilver, N},
                      {"Identifier", "Identifier", "Identifier", N, N},
                      {"Key", "Key", "Reserved word", clBlue, N},
                      {"Number", "Number", "Number", clRed, N},
                      {"Space", "Space", "Space", N, N},
                      {"String", "String", "String", clFuchsia, N},
                      {"Symbol", "Symbol", "Symbol", clRed, N}};
// The attribute name "Invalid Symbol" contains a space but its key does not, giving
// "PHPaInvalidSymbol" and "PHPbInvalidSymbol".
constexpr C kPhp[] = {{"Comment", "Comment", "Comment", clSilver, N},
                      {"Identifier", "Identifier", "Identifier", N, N},
                      {"Invalid Symbol", "InvalidSymbol", "Invalid symbol", clFuchsia, N},
                      {"Key", "Key", "Reserved word", clNavy, N},
                      {"Number", "Number", "Number", clRed, N},
                      {"Space", "Space", "Space", N, N},
                      {"String", "String", "String", clFuchsia, N},
                      {"Symbol", "Symbol", "Symbol", clBlue, N},
                      {"Variable", "Variable", "Variable", N, N}};
constexpr C kPerl[] = {{"Comment", "Comment", "Comment", clSilver, N},
                       {"Identifier", "Identifier", "Identifier", N, N},
                       {"Invalid", "Invalid", "Illegal char", clFuchsia, N},
                       {"Key", "Key", "Reserved word", clNavy, N},
                       {"Number", "Number", "Number", clRed, N},
                       {"Operator", "Operator", "Operator", clRed, N},
                       {"Pragma", "Pragma", "Pragma", clTeal, N},
                       {"Space", "Space", "Space", clWindow, N},
                       {"String", "String", "String", clFuchsia, N},
                       {"Symbol", "Symbol", "Symbol", clBlue, N},
                       {"Variable", "Variable", "Variable", clBlue, N}};
// Matching goes by class name, so every SQL dialect of TQuillSQLSyn shares these fourteen rows and
// their twenty-eight keys.
constexpr C kSql[] = {{"Comment", "Comment", "Comment", clSilver, N},
                      {"Data Type", "DataType", "Data type", clRed, N},
                      {"Default Package", "DefaultPackage", "Default packages", clBlue, N},
                      {"Exception", "Exception", "Exception", clRed, N},
                      {"Function", "Function", "Function", clBlue, N},
                      {"Identifier", "Identifier", "Identifier", N, N},
                      {"Key", "Key", "Reserved word", clNavy, N},
                      {"Number", "Number", "Number", clRed, N},
                      {"PLSQL", "PLSQL", "Reserved word (PL/SQL)", clFuchsia, N},
                      {"Space", "Space", "Space", N, N},
                      {"SQL Plus", "SQLPlus", "SQL*Plus command", clRed, N},
                      {"String", "String", "String", clFuchsia, N},
                      {"Symbol", "Symbol", "Symbol", clBlue, N},
                      {"Variable", "Variable", "Variable", N, N}};
// Fortran, Visual Basic, VB Script and Foxpro share one attribute set and one set of defaults.
constexpr C kBasicLike[] = {{"Comment", "Comment", "Comment", clSilver, N},
                            {"Identifier", "Identifier", "Identifier", N, N},
                            {"Key", "Key", "Reserved word", clNavy, N},
                            {"Number", "Number", "Number", clRed, N},
                            {"Space", "Space", "Space", N, N},
                            {"String", "String", "String", clFuchsia, N},
                            {"Symbol", "Symbol", "Symbol", clBlue, N}};
// Comment here is teal and String blue, unlike the silver and fuchsia that most other tables use.
constexpr C kPython[] = {{"Comment", "Comment", "Comment", clTeal, N},
                         {"Identifer", "Identifier", "Identifier", N, N},
                         {"Key", "Key", "Reserved word", clNavy, N},
                         {"Number", "Number", "Number", clBlue, N},
                         {"Space", "Space", "Space", N, N},
                         {"String", "String", "String", clBlue, N},
                         {"Symbol", "Symbol", "Symbol", N, N}};
// Second Key has N for both colours, so it gets no default colour of its own.
constexpr C kTclTk[] = {{"Comment", "Comment", "Comment", clSilver, N},
                        {"Identifier", "Identifier", "Identifier", N, N},
                        {"Key", "Key", "Reserved word", clNavy, N},
                        {"Number", "Number", "Number", clRed, N},
                        {"Second Key", "SecondKey", "Second reserved word", N, N},
                        {"Space", "Space", "Space", N, N},
                        {"String", "String", "String", clFuchsia, N},
                        {"Symbol", "Symbol", "Symbol", clBlue, N}};
// Three of the HP48 keys name another attribute than their own; "RplText" is RplTxt's key.
constexpr C kHP48[] = {{"ASM Comment", "AsmComment", "Asm comment", clSilver, N},
                       {"ASM Key", "AsmKey", "Asm key", clNavy, N},
                       {"ASM Text", "RplComment", "Asm", clTeal, N},
                       {"Rpl Comment", "RplKey", "Rpl comment", clSilver, N},
                       {"Rpl Key", "RplTxt", "Rpl key", clNavy, N},
                       {"Rpl Text", "RplText", "Rpl", clTeal, N},
                       {"sASM Comment", "sAsmComment", "SASM Comment", clSilver, N},
                       {"sASM Key", "sAsmKey", "SASM Key", clNavy, N},
                       {"sASM Text", "sAsmTxt", "SASM", clTeal, N}};
// Keys drop the spaces of the attribute names, as in "Syntax Error" stored under
// "SMLaSyntaxError".
constexpr C kSml[] = {{"Character", "Character", "Character", clBlue, N},
                      {"Comment", "Comment", "Comment", clNavy, N},
                      {"Identifier", "Identifier", "Identifier", N, N},
                      {"Key", "Key", "Reserved word", clGreen, N},
                      {"Number", "Number", "Number", clRed, N},
                      {"Operator", "Operator", "Operator", clMaroon, N},
                      {"Space", "Space", "Space", N, N},
                      {"String", "String", "String", clBlue, N},
                      {"Symbol", "Symbol", "Symbol", N, N},
                      {"Syntax Error", "SyntaxError", "SyntaxError", clRed, N}};
// Key and Reserved are separate categories with separate keys, although both default to navy.
constexpr C kM3[] = {{"Comment", "Comment", "Comment", clSilver, N},
                     {"Identifier", "Identifier", "Identifier", N, N},
                     {"Key", "Key", "Key", clNavy, N},
                     {"Number", "Number", "Number", clRed, N},
                     {"Pragma", "Pragma", "Preprocessor", clTeal, N},
                     {"Reserved", "Reserved", "Reserved word", clNavy, N},
                     {"Space", "Space", "Space", N, N},
                     {"String", "String", "String", clFuchsia, N},
                     {"Symbol", "Symbol", "Symbol", clBlue, N},
                     {"Syntax Error", "SyntaxError", "SyntaxError", clRed, N}};

// The fields of an entry: a display name, the Prefix that starts every settings key and is found
// by QuillFindColorLanguage(Prefix), the class name matched against ClassName(), and the rows.
// Lookups return the first match, so a repeated prefix or class name would hide the later entry.
// Four entries share kBasicLike; their defaults are equal but their keys differ by prefix, as in
// "VBaKey" and "VBSaKey".
const TQuillColorLanguage kLanguages[] = {{"HTML", "HTM", "TQuillHTMLSyn", kHtml},
                                          {"C, C++", "CPP", "TQuillCppSyn", kCpp},
                                          {"Delphi", "PAS", "TQuillPasSyn", kPas},
                                          {"INI", "INI", "TQuillIniSyn", kIni},
                                          {"CSS", "CSS", "TQuillCssSyn", kCss},
                                          {"JAVA", "JAVA", "TQuillJavaSyn", kJava},
                                          {"JAVA Script", "JS", "TQuillJScriptSyn", kJScript},
                                          {"Batch", "BAT", "TQuillBatSyn", kBat},
                                          {"InnoSetup", "INNO", "TQuillInnoSyn", kInno},
                                          {"Assembly", "ASM", "TQuillAsmSyn", kAsm},
                                          {"PHP", "PHP", "TQuillPHPSyn", kPhp},
                                          {"Perl", "PERL", "TQuillPerlSyn", kPerl},
                                          {"SQL", "SQL", "TQuillSQLSyn", kSql},
                                          {"Fortran", "Fortran", "TQuillFortranSyn", kBasicLike},
                                          {"Visual Basic", "VB", "TQuillVBSyn", kBasicLike},
                                          {"VB Script", "VBS", "TQuillVBScriptSyn", kBasicLike},
                                          {"Python", "Python", "TQuillPythonSyn", kPython},
                                          {"Tcl/Tk", "Tcltk", "TQuillTclTkSyn", kTclTk},
                                          {"Foxpro", "Foxpro", "TQuillFoxproSyn", kBasicLike},
                                          {"HP48", "HP48", "TQuillHP48Syn", kHP48},
                                          {"Standard ML", "SML", "TQuillSMLSyn", kSml},
                                          {"Modula-3", "M3", "TQuillM3Syn", kM3}};

}  // namespace

// The span views the static table and stays valid for the whole run.
std::span<const TQuillColorLanguage> QuillColorLanguages() { return kLanguages; }

const TQuillColorLanguage* QuillFindColorLanguage(const TQuillCustomHighlighter& Highlighter) {
  // Matching is on the exact class name. A highlighter whose class is not listed gets null, and
  // the apply, read and write functions then return false without touching anything.
  std::string_view name = Highlighter.ClassName();
  for (const TQuillColorLanguage& l : kLanguages)
    if (name == l.ClassName) return &l;
  return nullptr;
}

const TQuillColorLanguage* QuillFindColorLanguage(const std::string& Prefix) {
  // The comparison is exact and case-sensitive: "HTM" finds HTML, while "htm" finds nothing.
  for (const TQuillColorLanguage& l : kLanguages)
    if (Prefix == l.Prefix) return &l;
  return nullptr;
}

std::string QuillColorKey(const TQuillColorLanguage& Lang, const TQuillColorCategory& Cat,
                          bool Background) {
  return std::string(Lang.Prefix) + (Background ? "b" : "a") + Cat.Key;
}

TQuillHighlighterAttributes* QuillCategoryAttribute(const TQuillCustomHighlighter& Highlighter,
                                                    const TQuillColorCategory& Cat) {
  // Returns the first attribute whose Name() equals the row's attribute name, skipping null
  // entries, so each call costs one pass over the attributes. It returns null when nothing
  // matches, and every caller then skips that row.
  for (int i = 0, n = Highlighter.GetAttribCount(); i < n; ++i) {
    TQuillHighlighterAttributes* a = Highlighter.GetAttribute(i);
    if (a && a->Name() == Cat.AttrName) return a;
  }
  return nullptr;
}

bool QuillApplyDefaultColors(TQuillCustomHighlighter& Highlighter) {
  const TQuillColorLanguage* lang = QuillFindColorLanguage(Highlighter);
  if (!lang) return false;
  // Every foreground is set in one pass before any background. The result is true for any listed
  // language, even when no attribute matched.
  for (const TQuillColorCategory& c : lang->Categories)
    if (TQuillHighlighterAttributes* a = QuillCategoryAttribute(Highlighter, c))
      a->SetForeground(c.Foreground);
  for (const TQuillColorCategory& c : lang->Categories)
    if (TQuillHighlighterAttributes* a = QuillCategoryAttribute(Highlighter, c))
      a->SetBackground(c.Background);
  return true;
}

TColor QuillReadColor(const TIniFile& Ini, const TQuillColorLanguage& Lang,
                      const TQuillColorCategory& Cat, bool Background) {
  // Every key lives in the "Syntax" section. An absent key yields the row's default, so an empty
  // settings file gives the same colours as QuillApplyDefaultColors.
  return Ini.ReadInteger("Syntax", QuillColorKey(Lang, Cat, Background),
                         Background ? Cat.Background : Cat.Foreground);
}

bool QuillReadColors(const TIniFile& Ini, TQuillCustomHighlighter& Highlighter) {
  const TQuillColorLanguage* lang = QuillFindColorLanguage(Highlighter);
  if (!lang) return false;
  // The false pass reads foregrounds and the true pass backgrounds. QuillWriteColors walks the
  // same order, so both work with the same key for each row and side.
  for (bool back : {false, true}) {
    for (const TQuillColorCategory& c : lang->Categories) {
      // The value is read before the attribute is looked up, so a row without an attribute still
      // reads its key, but the result is dropped.
      TColor value = QuillReadColor(Ini, *lang, c, back);
      TQuillHighlighterAttributes* a = QuillCategoryAttribute(Highlighter, c);
      if (!a) continue;
      if (back)
        a->SetBackground(value);
      else
        a->SetForeground(value);
    }
  }
  return true;
}

bool QuillWriteColors(TIniFile& Ini, const TQuillCustomHighlighter& Highlighter) {
  const TQuillColorLanguage* lang = QuillFindColorLanguage(Highlighter);
  if (!lang) return false;
  for (bool back : {false, true}) {
    for (const TQuillColorCategory& c : lang->Categories) {
      const TQuillHighlighterAttributes* a = QuillCategoryAttribute(Highlighter, c);
      // A row without an attribute writes clNone, so every row always gets both of its keys: 2 ×
      // rows entries per language, for example 28 for SQL.
      TColor value = !a ? clNone : back ? a->Background() : a->Foreground();
      Ini.WriteInteger("Syntax", QuillColorKey(*lang, c, back), value);
    }
  }
  return true;
}

}  // namespace ql
