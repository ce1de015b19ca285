/** @file QuillHighlighterPython.cpp  Scanning Python: comments, quoted strings, numbers, symbols
 * and a short keyword list. */
#include "QuillHighlighterPython.h"

#include "QuillEditStrConst.h"

namespace ql {

// Holds the Python scanner's keyword and dispatch tables, each built once in a function-local
// static.
struct TQuillPythonTables {
  static const TQuillKeywordTable& Keywords() {
    // Words not listed keep the default kind tkIdentifier; "Len" and "Range" are marked as
    // keywords along with the statement words.
    static const TQuillKeywordTable table(
        QuillHashRuleS(), 101, TQuillPythonSyn::tkIdentifier,
        {"Break",   "Class", "Continue", "Def",    "Del",    "Elif",   "Else", "Except", "Exec",
         "Finally", "For",   "From",     "Global", "If",     "Import", "In",   "Lambda", "Len",
         "Pass",    "Print", "Raise",    "Range",  "Return", "Try",    "While"},
        TQuillPythonSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillPythonSyn>& Dispatch() {
    using S = TQuillPythonSyn;
    static const TQuillDispatchTable<S> table = [] {
      // The first proc takes every character not routed below.
      TQuillDispatchTable<S> t(&S::UnknownChar, &S::NullProc, &S::SpaceProc,
                               &S::LineEnd);  // ! % ? \ ` | ~ and 127-255
      t.Set('#', &S::CommentToEol)
          .Set("\"'", &S::StringProc)
          .Set('$', &S::HexProc)
          .Set("0-9", &S::NumberProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set('.', &S::PointProc)
          .Set('<', &S::LowerProc)
          .Set('>', &S::GreaterProc)
          .Set("-&()*+,/:;=@[]^{}", &S::SymbolChar);
      return t;
    }();
    return table;
  }
};

namespace {
constexpr const char* kRangeNames[] = {"rsANil", "rsComment", "rsUnKnown"};
}  // namespace

std::string TQuillPythonSyn::ClassLanguageName() { return QLS_LangPython; }

TQuillPythonSyn::TQuillPythonSyn()
    : TQuillLineScriptSyn({.CommentColor = clTeal,
                           .CommentStyle = fsItalic,
                           .KeyStyle = fsBold,
                           .NumberColor = clBlue,
                           .StringColor = clBlue,
                           .UnknownAttri = &TQuillLineScriptSyn::SymbolAttri,
                           .IdentifierAndStringDefaults = false},
                          QLS_FilterPython, TQuillPythonTables::Keywords()) {
  // Builds the dispatch table here so that the first Next finds it ready; the keyword table is
  // already built for the base-class argument.
  TQuillPythonTables::Dispatch();
  FInitialRange = FRange = rsUnKnown;
}

std::string TQuillPythonSyn::GetRangeName(TQuillRange Range) const {
  // kRangeNames follows the TRangeState order, so a range value indexes its name.
  return QuillNameOf(kRangeNames, Range);
}

void TQuillPythonSyn::Next() {
  FTokenPos = Run;
  TQuillPythonTables::Dispatch()
      .Call<&TQuillPythonSyn::IdentProc, &TQuillPythonSyn::SpaceProc, &TQuillPythonSyn::SymbolChar>(
          this, UAt(Run));
}

void TQuillPythonSyn::NumberProc() {
  // Digits, '.', 'E' and 'e', so "3.14e5" is one token.
  static const TQuillCharTable chars = QuillCharTable(".0-9Ee");
  NumberRun(chars, true);
}

void TQuillPythonSyn::HexProc() {
  static const TQuillCharTable hex = QuillCharTable("0-9A-Fa-f");
  FTokenID = tkNumber;
  // Trace "$FF": the '$' is passed over and both hex digits join it in one number token; a '$'
  // with no hex digit after it is still a one-character number.
  ++Run;
  SkipWhile(hex);
}

}  // namespace ql
