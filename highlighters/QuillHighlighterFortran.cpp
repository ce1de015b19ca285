/** @file QuillHighlighterFortran.cpp  Scanning Fortran: column-one and '!' comments, strings,
 * dotted operators, numbers and the keyword list. */
#include "QuillHighlighterFortran.h"

#include "QuillEditStrConst.h"

namespace ql {

// Builds the Fortran keyword and dispatch tables once, as function-local statics shared by every
// instance; as a friend of TQuillFortranSyn it can take pointers to the private handlers.
struct TQuillFortranTables {
  // Listed words scan as tkKey, and any other word falls back to tkIdentifier.
  static const TQuillKeywordTable& Keywords() {
    // "stucture" is listed beside "structure".
    static const TQuillKeywordTable table(
        QuillHashRuleS(), 145, TQuillFortranSyn::tkIdentifier,
        {"allocatable", "allocate",    "call",    "case",       "character", "common",
         "continue",    "cycle",       "data",    "deallocate", "default",   "dimension",
         "do",          "else",        "elseif",  "end",        "enddo",     "endif",
         "entry",       "equivalence", "exit",    "external",   "format",    "function",
         "if",          "include",     "integer", "interface",  "logical",   "map",
         "open",        "parameter",   "print",   "program",    "read",      "real",
         "record",      "return",      "save",    "select",     "stop",      "structure",
         "stucture",    "subroutine",  "then",    "type",       "union",     "value",
         "while",       "write"},
        TQuillFortranSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillFortranSyn>& Dispatch() {
    using S = TQuillFortranSyn;
    static const TQuillDispatchTable<S> table = [] {
      TQuillDispatchTable<S> t(&S::UnknownChar, &S::NullProc, &S::SpaceProc, &S::LineEnd);
      // 'C' is set after the "A-Z_a-z" range, so an uppercase C goes to UpperCProc while a
      // lowercase c stays with IdentProc.
      t.Set('!', &S::CommentToEol)
          .Set('"', &S::DoubleQuoteProc)
          .Set('\'', &S::QuoteProc)
          .Set('.', &S::PointProc)
          .Set("0-9", &S::NumberProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set('C', &S::UpperCProc)
          .Set('=', &S::EqualProc)
          .Set('>', &S::GreaterProc)
          .Set('<', &S::LowerProc)
          .Set("-%()*+,/;", &S::SymbolChar);
      return t;
    }();
    return table;
  }
};

std::string TQuillFortranSyn::ClassLanguageName() { return QLS_LangFortran; }

TQuillFortranSyn::TQuillFortranSyn()
    : TQuillLineScriptSyn({.CommentStyle = fsItalic, .KeyStyle = fsBold}, QLS_FilterFortran,
                          TQuillFortranTables::Keywords()) {
  // Builds the shared dispatch table now rather than on the first Next.
  TQuillFortranTables::Dispatch();
}

void TQuillFortranSyn::Next() {
  // The token starts where Run stands; the handler picked from the byte there moves Run past it.
  FTokenPos = Run;
  TQuillFortranTables::Dispatch()
      .Call<&TQuillFortranSyn::IdentProc, &TQuillFortranSyn::SpaceProc,
            &TQuillFortranSyn::SymbolChar>(this, UAt(Run));
}

// Only a C at position 0 comments out the line: "C = 1" in the first column is all comment, while
// " C = 1" scans C as an identifier.
void TQuillFortranSyn::UpperCProc() { Run == 0 ? CommentToEol() : IdentProc(); }

void TQuillFortranSyn::NumberProc() {
  // Digits, '.', and E, F, X in either case continue a number, so "1.5e3" is one token.
  static const TQuillCharTable chars = QuillCharTable(".0-9EFXefx");
  NumberRun(chars, true);
}

void TQuillFortranSyn::PointProc() {
  // After the dot, the dotted words are tried without regard to case; for ".and." the match "AND."
  // has 4 characters, so Symbol(5) takes the whole ".and.".
  for (std::string_view op :
       {"GE.", "LT.", "LE.", "NE.", "EQ.", "OR.", "AND.", "NOT.", "TRUE.", "FALSE."})
    if (LookingAtNoCase(Run + 1, op)) return Symbol(1 + static_cast<int>(op.size()));
  // No dotted word follows, so the dot stands alone; ".5" scans as '.' and then the number 5.
  SymbolChar();
}

}  // namespace ql
