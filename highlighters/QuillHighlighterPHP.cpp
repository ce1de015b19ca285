/** @file QuillHighlighterPHP.cpp  Scanning PHP: comments and strings over several lines,
 * variables, numbers, symbols and keywords. */
#include "QuillHighlighterPHP.h"

#include "QuillEditStrConst.h"
#include "QuillLineScan.h"

namespace ql {

struct TQuillPHPTables {
  static const TQuillKeywordTable& Keywords() {
    // Built once and shared by every instance. The listed words scan as tkKey, and any other word
    // keeps the default tkIdentifier.
    static const TQuillKeywordTable table(QuillHashRuleS(), 206, TQuillPHPSyn::tkIdentifier,
                                          {"__FILE__",
                                           "__LINE__",
                                           "and",
                                           "array",
                                           "break",
                                           "case",
                                           "cfunction",
                                           "class",
                                           "const",
                                           "continue",
                                           "default",
                                           "die",
                                           "do",
                                           "double",
                                           "echo",
                                           "else",
                                           "elseif",
                                           "empty",
                                           "endfor",
                                           "endif",
                                           "endswitch",
                                           "endwhile",
                                           "eval",
                                           "exit",
                                           "extends",
                                           "false",
                                           "float",
                                           "for",
                                           "function",
                                           "global",
                                           "highlight_file",
                                           "highlight_string",
                                           "include",
                                           "int",
                                           "integer",
                                           "isset",
                                           "list",
                                           "new",
                                           "object",
                                           "old_function",
                                           "or",
                                           "print",
                                           "real",
                                           "require",
                                           "return",
                                           "show_source",
                                           "static",
                                           "string",
                                           "switch",
                                           "true",
                                           "unset",
                                           "var",
                                           "while",
                                           "xor"},
                                          TQuillPHPSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillPHPSyn>& Dispatch() {
    using S = TQuillPHPSyn;
    static const TQuillDispatchTable<S> table = [] {
      // Characters not set below, such as '\', '`' and 127 to 255, go to UnknownChar, which paints
      // like an identifier.
      auto t = S::LineDispatch<S>(&S::UnknownChar);  // '\', '`', 127-255
      // Both quote characters share StringProc, which picks the range from the quote it actually
      // finds. '#' starts a comment to the end of the line, '$' a variable and '@' an invalid
      // symbol, while '/' may open either kind of comment.
      t.Set("\"'", &S::StringProc)
          .Set('#', &S::CommentProc)
          .Set('$', &S::VariableProc)
          .Set('@', &S::InvalidChar)
          .Set('/', &S::SlashProc)
          .Set("0-9", &S::NumberProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set("-!%&*+<=>^|", &S::OperatorProc)
          .Set(".,:;?()[]{}~", &S::SymbolChar);
      return t;
    }();
    return table;
  }
};

namespace {
// The order must match TtkTokenKind, which has 11 kinds.
constexpr const char* kTokenNames[] = {"tkComment", "tkIdentifier", "tkInvalidSymbol", "tkKey",
                                       "tkNull",    "tkNumber",     "tkSpace",         "tkString",
                                       "tkSymbol",  "tkUnknown",    "tkVariable"};
// The order must match TRangeState, since range values index it.
constexpr const char* kRangeNames[] = {"rsUnKnown", "rsString39", "rsString34", "rsComment"};
}  // namespace

std::string TQuillPHPSyn::ClassLanguageName() { return QLS_LangPHP; }

// The configuration gives the name tables, the kinds for the terminator, blanks, symbols and
// unknown characters, the starting range, the identifier characters and the file filter.
TQuillPHPSyn::TQuillPHPSyn()
    : TQuillKindTableHighlighter({kTokenNames, kRangeNames, tkNull, tkSpace, tkSymbol, tkUnknown,
                                  rsUnKnown, "0-9A-Z_a-z", QLS_FilterPHP}) {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  InvalidSymbolAttri = AddAttribute(QLS_AttrInvalidSymbol);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  VariableAttri = AddAttribute(QLS_AttrVariable);
  // By TtkTokenKind; unknown characters look like identifiers.
  FinishAttributes(
      {CommentAttri, IdentifierAttri, InvalidSymbolAttri, KeyAttri, nullptr, NumberAttri,
       SpaceAttri, StringAttri, SymbolAttri, IdentifierAttri, VariableAttri},
      {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri});
  // Both static tables are built at construction rather than during the first Next.
  TQuillPHPTables::Keywords();
  TQuillPHPTables::Dispatch();
}

void TQuillPHPSyn::Next() {
  FTokenPos = Run;
  switch (FRange) {
    case rsString39:
    case rsString34:
      if (Run >= FLineLen) return NullProc();
      return StringBody();
    case rsComment:
      if (Run >= FLineLen) return NullProc();
      return CommentBody();
    default:
      // Any other range value is reset to rsUnKnown before the first character is dispatched.
      FRange = rsUnKnown;
      TQuillPHPTables::Dispatch()
          .Call<&TQuillPHPSyn::IdentProc, &TQuillPHPSyn::SpaceProc, &TQuillPHPSyn::SymbolChar,
                &TQuillPHPSyn::VariableProc>(this, UAt(Run));
  }
}

/// Up to the first "*/" (included), which closes the comment, or to the end of the line.
void TQuillPHPSyn::CommentBody() {
  // The range stays rsComment unless CommentTo finds the closer on this line.
  if (CommentTo("*/", tkComment)) FRange = rsUnKnown;
}

/// Up to the closing quote of the open string (included) or to the end of the line; in double
/// quotes a backslash keeps the character after it inside.
void TQuillPHPSyn::StringBody() {
  FTokenID = tkString;
  bool dq = FRange == rsString34;
  // If no closing quote appears before the line end, FRange keeps rsString34 or rsString39, and
  // Next resumes the string on the next line.
  if (QuillScanQuoted(FLine, FLineLen, Run, dq ? '"' : '\'', dq)) FRange = rsUnKnown;
}

void TQuillPHPSyn::StringProc() {
  // The opening quote is skipped before StringBody runs, so it is never taken for the closer.
  FRange = FLine[Run] == '"' ? rsString34 : rsString39;
  ++Run;
  StringBody();
}

void TQuillPHPSyn::SlashProc() {
  switch (At(Run + 1)) {
    case '/':
      return ToEol(tkComment);
    case '*':
      FRange = rsComment;
      Run += 2;
      return CommentBody();
    default:
      return Symbol(At(Run + 1) == '=' ? 2 : 1);
  }
}

// A number runs from the digit at Run over the characters of CNumberChars.
void TQuillPHPSyn::NumberProc() { NumberRun(CNumberChars(), tkNumber); }

// The word is looked up in the shared table and becomes tkKey or tkIdentifier.
void TQuillPHPSyn::IdentProc() { KeywordIdent(TQuillPHPTables::Keywords()); }

// SymbolForms takes the first form that matches, so "<<=" is listed before "<<": on "<<=" it
// yields one symbol of length 3, not "<<" followed by '='.
void TQuillPHPSyn::OperatorProc() {
  switch (FLine[Run]) {
    case '&':
      return SymbolForms({"&&", "&="});
    case '=':
      return SymbolForms({"==", "=>"});
    case '>':
      return SymbolForms({">=", ">>"});
    case '<':
      return SymbolForms({"<<=", "<<", "<="});
    case '-':
      return SymbolForms({"--", "-=", "->"});
    case '|':
      return SymbolForms({"|=", "||"});
    case '+':
      return SymbolForms({"++", "+="});
    default:  // '*', '!', '%', '^': alone or with '='
      return Symbol(At(Run + 1) == '=' ? 2 : 1);
  }
}

}  // namespace ql
