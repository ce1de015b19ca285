/** @file QuillHighlighterSQL.cpp  Scanning SQL: comments, strings over several lines, quoted
 * names, numbers, operators, variables, and the words of the chosen dialect. */
#include "QuillHighlighterSQL.h"

#include "QuillAttributeLookup.h"
#include "QuillEditStrConst.h"
#include "QuillLineScan.h"

namespace ql {

struct TQuillSQLTables {
  static const TQuillDispatchTable<TQuillSQLSyn>& Dispatch() {
    using S = TQuillSQLSyn;
    static const TQuillDispatchTable<S> table = [] {
      TQuillDispatchTable<S> t(&S::SymbolChar);
      t.Set(0, 0, &S::NullProc)
          .Set(1, 32, &S::SpaceProc)
          .Set(10, 10, &S::LineEnd)
          .Set(13, 13, &S::LineEnd)
          .Set("!%*^", &S::AssignOpProc)
          .Set('"', &S::QuotedNameProc)
          .Set("#$\\`", &S::UnknownChar)
          .Set(127, 255, &S::UnknownChar)
          .Set('&', &S::AndProc)
          .Set('\'', &S::StringProc)
          .Set('+', &S::PlusProc)
          .Set('-', &S::MinusProc)
          .Set('/', &S::SlashProc)
          .Set("0-9", &S::NumberProc)
          .Set(":@", &S::VariableOrSymbolProc)
          .Set('<', &S::LowerProc)
          .Set('=', &S::EqualProc)
          .Set('>', &S::GreaterProc)
          .Set("A-Z_a-z", &S::IdentProc)
          .Set('|', &S::OrProc);
      return t;
    }();
    return table;
  }
};

namespace {
constexpr const char* kTokenNames[] = {
    "tkComment", "tkDatatype", "tkDefaultPackage", "tkException", "tkFunction", "tkIdentifier",
    "tkKey",     "tkNull",     "tkNumber",         "tkSpace",     "tkPLSQL",    "tkSQLPlus",
    "tkString",  "tkSymbol",   "tkUnknown",        "tkVariable"};
constexpr const char* kRangeNames[] = {"rsUnknown", "rsComment", "rsString"};
const TQuillCharTable& NumberTable() {
  static const TQuillCharTable t = QuillCharTable("-.0-9");
  return t;
}
}  // namespace

std::string TQuillSQLSyn::ClassLanguageName() { return QLS_LangSQL; }

TQuillSQLSyn::TQuillSQLSyn() : FRule(&QuillHashRuleQ()) {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  DataTypeAttri = AddAttribute(QLS_AttrDataType, clNone, clNone, fsBold);
  DefaultPackageAttri = AddAttribute(QLS_AttrDefaultPackage, clNone, clNone, fsBold);
  ExceptionAttri = AddAttribute(QLS_AttrException, clNone, clNone, fsItalic);
  FunctionAttri = AddAttribute(QLS_AttrFunction, clNone, clNone, fsBold);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  PLSQLAttri = AddAttribute(QLS_AttrPLSQL, clNone, clNone, fsBold);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  SQLPlusAttri = AddAttribute(QLS_AttrSQLPlus, clNone, clNone, fsBold);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  VariableAttri = AddAttribute(QLS_AttrVariable);
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  // By TtkTokenKind; none for tkNull, and unknown characters look like identifiers.
  FKindAttributes = {CommentAttri,   DataTypeAttri, DefaultPackageAttri,
                     ExceptionAttri, FunctionAttri, IdentifierAttri,
                     KeyAttri,       nullptr,       NumberAttri,
                     SpaceAttri,     PLSQLAttri,    SQLPlusAttri,
                     StringAttri,    SymbolAttri,   IdentifierAttri,
                     VariableAttri};
  TQuillSQLTables::Dispatch();
  FNullKind = tkNull;
  FInitialRange = rsUnknown;
  FRange = rsUnknown;
  SetDefaultFilter(QLS_FilterSQL);
  SetSQLDialect(sqlSybase);
}

void TQuillSQLSyn::SetSQLDialect(TSQLDialect Value) {
  if (Value == FDialect) return;
  FDialect = Value;
  FKeywords.Clear();
  FRule = &QuillHashRuleQ(Value == sqlMSSQL7);
  TQuillIdentChars chars = GetIdentChars();
  for (const TWordList& list : DialectWords(Value))
    EnumerateKeywords(list.Kind, list.Words, chars, [this](const std::string& Word, int Kind) {
      QuillAddKeyword(FKeywords, *FRule, Word, Kind);
    });
  DefHighlightChange(this);
}

TQuillHighlighterAttributes* TQuillSQLSyn::GetDefaultAttribute(int Index) const {
  return QuillDefaultAttribute(Index, CommentAttri, IdentifierAttri, KeyAttri, StringAttri,
                               SpaceAttri);
}

TQuillHighlighterAttributes* TQuillSQLSyn::GetTokenAttribute() const {
  return QuillAttributeOfKind(FKindAttributes, FTokenID);
}

TQuillIdentChars TQuillSQLSyn::GetIdentChars() const {
  switch (FDialect) {
    case sqlMSSQL7:
      return QuillIdentCharsOf(QuillCharTable("0-9A-Z_a-z@"));
    case sqlOracle:
      return QuillIdentCharsOf(QuillCharTable("0-9A-Z_a-z#$"));
    default:
      return QuillIdentCharsOf(QuillCharTable("0-9A-Z_a-z"));
  }
}

bool TQuillSQLSyn::IsKeyword(const std::string& AKeyword) const {
  int len = 0;
  int kind = WordKind(AKeyword.data(), AKeyword.data() + AKeyword.size(), len);
  if (len != static_cast<int>(AKeyword.size())) return false;
  switch (kind) {
    case tkDatatype:
    case tkDefaultPackage:
    case tkException:
    case tkFunction:
    case tkKey:
    case tkPLSQL:
      return true;
    default:
      return false;
  }
}

std::string TQuillSQLSyn::GetTokenKindName(int Kind) const {
  return QuillNameOf(kTokenNames, Kind);
}

std::string TQuillSQLSyn::GetRangeName(TQuillRange Range) const {
  return QuillNameOf(kRangeNames, Range);
}

void TQuillSQLSyn::Next() {
  FTokenPos = Run;
  switch (FRange) {
    case rsComment:
      if (Run >= FLineLen) return NullProc();
      return CommentBody();
    case rsString:
      if (Run >= FLineLen) return NullProc();
      return StringBody();
    default:
      TQuillSQLTables::Dispatch().Call(this, UAt(Run));
  }
}

/// The kind of the word at p by the dialect's hash, compared with the standard character
/// values; Len gets the measured length.
int TQuillSQLSyn::WordKind(const char* p, const char* End, int& Len) const {
  int h = FRule->Hash(p, End, Len);
  const TQuillHashRule& compare = QuillHashRuleQ();
  for (TQuillHashEntry* e = FKeywords.Get(h); e; e = e->Next.get()) {
    if (Len < e->KeywordLen) break;
    if (Len == e->KeywordLen && compare.Comp(p, Len, e->Keyword)) return e->Kind;
  }
  return tkIdentifier;
}

void TQuillSQLSyn::IdentProc() {
  int len = 0;
  FTokenID = WordKind(FLine + Run, FLine + FLineLen, len);
  if (FTokenID == tkComment) return ToEol(tkComment);  // REM and its abbreviations
  Run += len;
  SkipWhile(FRule->Ident);
}

/// Up to the closing "*/" (included) or the end of the line.
void TQuillSQLSyn::CommentBody() {
  FTokenID = tkComment;
  if (QuillScanPast(FLine, FLineLen, Run, "*/")) FRange = rsUnknown;
}

/// Up to the closing apostrophe (included) or the end of the line.
void TQuillSQLSyn::StringBody() {
  FTokenID = tkString;
  if (QuillScanQuoted(FLine, FLineLen, Run, '\'', false)) FRange = rsUnknown;
}

void TQuillSQLSyn::StringProc() {
  FRange = rsString;
  ++Run;
  StringBody();
}

/// A backslash and a double quote pass as a pair; a doubled closing quote ends the name after
/// the pair.
void TQuillSQLSyn::QuotedNameProc() {
  FTokenID = tkString;
  ++Run;
  while (Run < FLineLen) {
    char c = FLine[Run];
    if (c == '\\' && At(Run + 1) == '"') {
      Run += 2;
      continue;
    }
    ++Run;
    if (c == '"') {
      if (At(Run) == '"') ++Run;
      return;
    }
  }
}

void TQuillSQLSyn::AssignOpProc() { Symbol(At(Run + 1) == '=' ? 2 : 1); }

void TQuillSQLSyn::AndProc() { Symbol(QuillLongestForm(FLine, FLineLen, Run, {"&&", "&="})); }

void TQuillSQLSyn::PlusProc() { Symbol(QuillLongestForm(FLine, FLineLen, Run, {"++", "+="})); }

void TQuillSQLSyn::MinusProc() {
  if (At(Run + 1) == '-') return ToEol(tkComment);
  Symbol(1);
}

void TQuillSQLSyn::SlashProc() {
  switch (At(Run + 1)) {
    case '*':
      FRange = rsComment;
      Run += 2;
      return CommentBody();
    case '=':
      return Symbol(2);
    default:
      return Symbol(1);
  }
}

void TQuillSQLSyn::NumberProc() {
  FTokenID = tkNumber;
  Run = QuillNumberEnd(FLine, FLineLen, Run, NumberTable());
}

void TQuillSQLSyn::VariableOrSymbolProc() {
  bool at = FLine[Run] == '@';
  if (at && FDialect == sqlMSSQL7 && At(Run + 1) == '@') return IdentProc();  // "@@" names
  if (at && (FDialect == sqlMySQL || FDialect == sqlOracle)) return Symbol(1);
  if (!at && FDialect != sqlOracle && FDialect != sqlIngres) return Symbol(1);
  FTokenID = tkVariable;
  ++Run;
  SkipWhile(FRule->Ident);
}

void TQuillSQLSyn::LowerProc() {
  Symbol(QuillLongestForm(FLine, FLineLen, Run, {"<<=", "<<", "<="}));
}

void TQuillSQLSyn::EqualProc() { Symbol(QuillLongestForm(FLine, FLineLen, Run, {"==", "=>"})); }

void TQuillSQLSyn::GreaterProc() { Symbol(QuillLongestForm(FLine, FLineLen, Run, {">=", ">>"})); }

void TQuillSQLSyn::OrProc() { Symbol(QuillLongestForm(FLine, FLineLen, Run, {"||", "|="})); }

}  // namespace ql
