/** @file QuillHighlighterPHP.cpp  Scanning PHP: comments and strings over several lines,
 * variables, numbers, symbols and keywords. */
#include "QuillHighlighterPHP.h"

#include "QuillAttributeLookup.h"
#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"
#include "QuillLineScan.h"

namespace ql {

struct TQuillPHPTables {
  static const TQuillKeywordTable& Keywords() {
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
      TQuillDispatchTable<S> t(&S::UnknownChar);  // '\', '`', 127-255
      t.Set(0, 0, &S::NullProc)
          .Set(1, 32, &S::SpaceProc)
          .Set(10, 10, &S::LineEnd)
          .Set(13, 13, &S::LineEnd)
          .Set("\"'", &S::StringProc)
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
constexpr const char* kTokenNames[] = {"tkComment", "tkIdentifier", "tkInvalidSymbol", "tkKey",
                                       "tkNull",    "tkNumber",     "tkSpace",         "tkString",
                                       "tkSymbol",  "tkUnknown",    "tkVariable"};
constexpr const char* kRangeNames[] = {"rsUnKnown", "rsString39", "rsString34", "rsComment"};
const TQuillCharTable& NumberTable() {
  static const TQuillCharTable t = QuillCharTable("-.0-9A-FLXa-flx");
  return t;
}
}  // namespace

std::string TQuillPHPSyn::ClassLanguageName() { return QLS_LangPHP; }

TQuillPHPSyn::TQuillPHPSyn() {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  InvalidSymbolAttri = AddAttribute(QLS_AttrInvalidSymbol);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  VariableAttri = AddAttribute(QLS_AttrVariable);
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  // By TtkTokenKind; none for tkNull, and unknown characters look like identifiers.
  FKindAttributes = {CommentAttri, IdentifierAttri, InvalidSymbolAttri, KeyAttri,
                     nullptr,      NumberAttri,     SpaceAttri,         StringAttri,
                     SymbolAttri,  IdentifierAttri, VariableAttri};
  TQuillPHPTables::Keywords();
  TQuillPHPTables::Dispatch();
  FNullKind = tkNull;
  FInitialRange = rsUnKnown;
  FRange = rsUnKnown;
  SetDefaultFilter(QLS_FilterPHP);
}

TQuillHighlighterAttributes* TQuillPHPSyn::GetDefaultAttribute(int Index) const {
  return QuillDefaultAttribute(Index, CommentAttri, IdentifierAttri, KeyAttri, StringAttri,
                               SpaceAttri);
}

TQuillHighlighterAttributes* TQuillPHPSyn::GetTokenAttribute() const {
  return QuillAttributeOfKind(FKindAttributes, FTokenID);
}

TQuillIdentChars TQuillPHPSyn::GetIdentChars() const {
  return QuillIdentCharsOf(QuillHashRuleS().Ident);
}

std::string TQuillPHPSyn::GetTokenKindName(int Kind) const {
  return QuillNameOf(kTokenNames, Kind);
}

std::string TQuillPHPSyn::GetRangeName(TQuillRange Range) const {
  return QuillNameOf(kRangeNames, Range);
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
      FRange = rsUnKnown;
      TQuillPHPTables::Dispatch().Call(this, UAt(Run));
  }
}

/// Up to the first "*/" (included), which closes the comment, or to the end of the line.
void TQuillPHPSyn::CommentBody() {
  FTokenID = tkComment;
  if (QuillScanPast(FLine, FLineLen, Run, "*/")) FRange = rsUnKnown;
}

/// Up to the closing quote of the open string (included) or to the end of the line; in double
/// quotes a backslash keeps the character after it inside.
void TQuillPHPSyn::StringBody() {
  FTokenID = tkString;
  bool dq = FRange == rsString34;
  if (QuillScanQuoted(FLine, FLineLen, Run, dq ? '"' : '\'', dq)) FRange = rsUnKnown;
}

void TQuillPHPSyn::StringProc() {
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

void TQuillPHPSyn::VariableProc() {
  FTokenID = tkVariable;
  ++Run;
  SkipWhile(QuillHashRuleS().Ident);
}

void TQuillPHPSyn::NumberProc() {
  FTokenID = tkNumber;
  Run = QuillNumberEnd(FLine, FLineLen, Run, NumberTable());
}

void TQuillPHPSyn::IdentProc() {
  static const TQuillKeywordTable& keywords = TQuillPHPTables::Keywords();
  int len = 0;
  FTokenID = keywords.IdentKind(FLine + Run, FLine + FLineLen, len);
  Run += len;
  SkipWhile(QuillHashRuleS().Ident);
}

void TQuillPHPSyn::OperatorProc() {
  const char* l = FLine;
  int n = FLineLen, r = Run;
  switch (FLine[Run]) {
    case '&':
      return Symbol(QuillLongestForm(l, n, r, {"&&", "&="}));
    case '=':
      return Symbol(QuillLongestForm(l, n, r, {"==", "=>"}));
    case '>':
      return Symbol(QuillLongestForm(l, n, r, {">=", ">>"}));
    case '<':
      return Symbol(QuillLongestForm(l, n, r, {"<<=", "<<", "<="}));
    case '-':
      return Symbol(QuillLongestForm(l, n, r, {"--", "-=", "->"}));
    case '|':
      return Symbol(QuillLongestForm(l, n, r, {"|=", "||"}));
    case '+':
      return Symbol(QuillLongestForm(l, n, r, {"++", "+="}));
    default:  // '*', '!', '%', '^': alone or with '='
      return Symbol(At(Run + 1) == '=' ? 2 : 1);
  }
}

}  // namespace ql
