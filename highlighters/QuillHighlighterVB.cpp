/** @file QuillHighlighterVB.cpp  Scanning Visual Basic and VBScript: apostrophe comments,
 * strings, date literals, numbers, symbols; the two keyword lists. */
#include "QuillHighlighterVB.h"

#include "QuillEditStrConst.h"

namespace ql {

// Builds and holds the tables that both Basic highlighters share. Each table is a function-local
// static, so it is built on first use and then reused by every instance. It is a friend of
// TQuillBasicScanSyn so that it can take the addresses of that class's private token procedures.
struct TQuillBasicTables {
  using S = TQuillBasicScanSyn;

  // Built on the first call and then shared by every TQuillVBSyn. A word found here gets tkKey,
  // and any other identifier gets tkIdentifier.
  static const TQuillKeywordTable& VBKeywords() {
    // "end with" holds a blank: no identifier ever matches it.
    static const TQuillKeywordTable table(
        QuillHashRuleS(), 133, S::tkIdentifier,
        {"abs",       "and",       "appactivate", "array",        "as",           "asc",
         "atn",       "attribute", "base",        "beep",         "begin",        "boolean",
         "byte",      "call",      "case",        "cbool",        "cbyte",        "ccur",
         "cdate",     "cdbl",      "chdir",       "chdrive",      "chr",          "cint",
         "circle",    "class",     "clear",       "clng",         "close",        "command",
         "compare",   "const",     "cos",         "createobject", "csng",         "cstr",
         "curdir",    "currency",  "cvar",        "cverr",        "date",         "dateadd",
         "datediff",  "datepart",  "dateserial",  "datevalue",    "ddb",          "deftype",
         "dim",       "dir",       "do",          "doevents",     "double",       "each",
         "else",      "elseif",    "empty",       "end",          "end with",     "environ",
         "eof",       "eqv",       "erase",       "err",          "error",        "exit",
         "exp",       "explicit",  "fileattr",    "filecopy",     "filedatetime", "filelen",
         "fix",       "for",       "form",        "format",       "freefile",     "function",
         "fv",        "get",       "getattr",     "getobject",    "gosub",        "goto",
         "hex",       "hour",      "if",          "iif",          "imp",          "input",
         "instr",     "int",       "integer",     "ipmt",         "irr",          "is",
         "isarray",   "isdate",    "isempty",     "iserror",      "ismissing",    "isnull",
         "isnumeric", "isobject",  "kill",        "lbound",       "lcase",        "left",
         "len",       "let",       "line",        "loc",          "lock",         "lof",
         "log",       "long",      "loop",        "lset",         "ltrim",        "me",
         "mid",       "minute",    "mirr",        "mkdir",        "mod",          "module",
         "month",     "msgbox",    "name",        "new",          "next",         "not",
         "nothing",   "now",       "nper",        "npv",          "object",       "oct",
         "on",        "open",      "option",      "or",           "pmt",          "ppmt",
         "print",     "private",   "property",    "pset",         "public",       "put",
         "pv",        "qbcolor",   "raise",       "randomize",    "rate",         "redim",
         "reset",     "resume",    "return",      "rgb",          "right",        "rmdir",
         "rnd",       "rset",      "rtrim",       "second",       "seek",         "select",
         "sendkeys",  "set",       "setattr",     "sgn",          "shell",        "sin",
         "single",    "sln",       "space",       "spc",          "sqr",          "static",
         "stop",      "str",       "strcomp",     "strconv",      "string",       "sub",
         "switch",    "syd",       "system",      "tab",          "tan",          "then",
         "time",      "timer",     "timeserial",  "timevalue",    "to",           "trim",
         "typename",  "ubound",    "ucase",       "unlock",       "until",        "val",
         "variant",   "vartype",   "version",     "weekday",      "wend",         "while",
         "width",     "with",      "write",       "xor"},
        S::tkKey);
    return table;
  }

  // Uses the same hash rule, default kind and key kind as the Visual Basic table but holds a much
  // shorter list. It is shared by every TQuillVBScriptSyn.
  static const TQuillKeywordTable& VBScriptKeywords() {
    static const TQuillKeywordTable table(
        QuillHashRuleS(), 133, S::tkIdentifier,
        {"And",      "Byref",  "Byval",     "Call",  "Case", "Class",  "Const", "Dim",
         "Do",       "Each",   "Else",      "End",   "Eqv",  "Erase",  "Error", "Exit",
         "Explicit", "For",    "Function",  "Get",   "If",   "Imp",    "Is",    "Let",
         "Loop",     "Mod",    "Next",      "Not",   "On",   "Option", "Or",    "Private",
         "property", "Public", "Randomize", "ReDim", "Rem",  "Select", "Set",   "Sub",
         "Then",     "Wend",   "While",     "Xor"},
        S::tkKey);
    return table;
  }

  // The character dispatch for both languages; they differ only in what OtherChar reports.
  static const TQuillDispatchTable<S>& Dispatch() {
    static const TQuillDispatchTable<S> table = [] {
      // The four constructor arguments are the procedure for any character not set below, then the
      // procedures for the end of the line, for blanks and for line breaks.
      TQuillDispatchTable<S> t(&S::OtherChar, &S::NullProc, &S::SpaceProc, &S::LineEnd);
      // An apostrophe starts a comment to the end of the line. A '#' starts a date literal,
      // scanned like a string closed by '#' but without the escape flag that strings get. '<' and
      // '>' try their two-character forms first, and the remaining listed punctuation is always a
      // one-character symbol. Characters not listed here, such as '!' or '$', fall to OtherChar.
      t.Set('\'', &S::CommentToEol)
          .Set('"', &S::StringProc)
          .Set('#', &S::DateProc)
          .Set("0-9", &S::NumberProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set('<', &S::LowerProc)
          .Set('>', &S::GreaterProc)
          .Set("-&()*+,./:;=^{}", &S::SymbolChar);
      return t;
    }();
    return table;
  }
};

// Comments are drawn italic and keywords bold. UnknownKind is kept for OtherChar, so unlisted
// characters are reported with the kind that the language passes in.
TQuillBasicScanSyn::TQuillBasicScanSyn(const TQuillKeywordTable& Keywords, int UnknownKind,
                                       const char* Filter)
    : TQuillLineScriptSyn({.CommentStyle = fsItalic, .KeyStyle = fsBold}, Filter, Keywords),
      FUnknownKind(UnknownKind) {
  // Builds the shared dispatch table now, so it exists before the first Next call.
  TQuillBasicTables::Dispatch();
}

// Records where the token starts, then runs the procedure that the table gives for the character
// at Run. The identifier, blank and symbol procedures are also handed to Call as template
// arguments.
void TQuillBasicScanSyn::Next() {
  FTokenPos = Run;
  TQuillBasicTables::Dispatch()
      .Call<&TQuillBasicScanSyn::IdentProc, &TQuillBasicScanSyn::SpaceProc,
            &TQuillBasicScanSyn::SymbolChar>(this, UAt(Run));
}

// The number continues over digits, '.', 'E' and 'e', so "1.5E3" is one number token. A sign after
// the E is not in the table, so the scan stops there.
void TQuillBasicScanSyn::NumberProc() {
  static const TQuillCharTable chars = QuillCharTable(".0-9Ee");
  NumberRun(chars, false);
}

std::string TQuillVBSyn::ClassLanguageName() { return QLS_LangVisualBASIC; }

// Visual Basic reports unlisted characters as tkUnknown.
TQuillVBSyn::TQuillVBSyn()
    : TQuillBasicScanSyn(TQuillBasicTables::VBKeywords(), tkUnknown, QLS_FilterVisualBASIC) {}

std::string TQuillVBScriptSyn::ClassLanguageName() { return QLS_LangVBSScript; }

// VBScript reports unlisted characters as identifiers instead of tkUnknown.
TQuillVBScriptSyn::TQuillVBScriptSyn()
    : TQuillBasicScanSyn(TQuillBasicTables::VBScriptKeywords(), tkIdentifier, QLS_FilterVBScript) {}

}  // namespace ql
