/** @file QuillHighlighterSQL.cpp  Scanning SQL: comments, strings over several lines, quoted
 * names, numbers, operators, variables, and the words of the chosen dialect. */
#include "QuillHighlighterSQL.h"

#include "QuillEditStrConst.h"
#include "QuillLineScan.h"

namespace ql {

// Builds the character dispatch table once, in a function-local static, and shares it between all
// instances. Characters not set below keep the handler given to LineDispatch, SymbolChar. Bytes
// 127 to 255 and '#', '$', '\\' and '`' are routed to UnknownChar.
struct TQuillSQLTables {
  static const TQuillDispatchTable<TQuillSQLSyn>& Dispatch() {
    using S = TQuillSQLSyn;
    static const TQuillDispatchTable<S> table = [] {
      auto t = S::LineDispatch<S>(&S::SymbolChar);
      // '!', '%', '*' and '^' become a two-character symbol when followed by '=', and a
      // one-character symbol otherwise.
      t.Set("!%*^", &S::AssignOpProc)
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
// Indexed by TtkTokenKind, so the order of the names must follow the enumeration exactly;
// kRangeNames follows TRangeState in the same way.
constexpr const char* kTokenNames[] = {
    "tkComment", "tkDatatype", "tkDefaultPackage", "tkException", "tkFunction", "tkIdentifier",
    "tkKey",     "tkNull",     "tkNumber",         "tkSpace",     "tkPLSQL",    "tkSQLPlus",
    "tkString",  "tkSymbol",   "tkUnknown",        "tkVariable"};
constexpr const char* kRangeNames[] = {"rsUnknown", "rsComment", "rsString"};
// The characters a number run is scanned with. Besides the digits, this includes '.' and '-'.
const TQuillCharTable& NumberTable() {
  static const TQuillCharTable t = QuillCharTable("-.0-9");
  return t;
}
}  // namespace

std::string TQuillSQLSyn::ClassLanguageName() { return QLS_LangSQL; }

// The base receives the kind and range names, the null, space, symbol and unknown kinds, the
// starting range, the identifier characters and the file filter. FRule starts on the default rule,
// so it is never null before SetSQLDialect replaces it.
TQuillSQLSyn::TQuillSQLSyn()
    : TQuillKindTableHighlighter({kTokenNames, kRangeNames, tkNull, tkSpace, tkSymbol, tkUnknown,
                                  rsUnknown, "0-9A-Z_a-z", QLS_FilterSQL}),
      FRule(&QuillHashRuleQ()) {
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
  // By TtkTokenKind; unknown characters look like identifiers.
  FinishAttributes({CommentAttri, DataTypeAttri, DefaultPackageAttri, ExceptionAttri, FunctionAttri,
                    IdentifierAttri, KeyAttri, nullptr, NumberAttri, SpaceAttri, PLSQLAttri,
                    SQLPlusAttri, StringAttri, SymbolAttri, IdentifierAttri, VariableAttri},
                   {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri});
  // Builds the shared dispatch table now, not on the first call to Next.
  TQuillSQLTables::Dispatch();
  // FKeywords is still empty here, so the early return in SetSQLDialect cannot fire, and the
  // Sybase word buckets are built even though FDialect starts as sqlStandard.
  SetSQLDialect(sqlSybase);
}

void TQuillSQLSyn::SetSQLDialect(TSQLDialect Value) {
  // Returns early only when the dialect is unchanged and buckets already exist. The first call
  // therefore always builds them.
  if (Value == FDialect && FKeywords) return;
  FDialect = Value;
  // Only sqlMSSQL7 passes true to QuillHashRuleQ. The rule's Ident table is what IdentProc and
  // VariableOrSymbolProc skip over after a word or a variable sign.
  FRule = &QuillHashRuleQ(Value == sqlMSSQL7);
  // New buckets replace the old ones. A word not found in them gets tkIdentifier.
  FKeywords = std::make_unique<TQuillKeywordBuckets>(*FRule, tkIdentifier);
  for (const TWordList& list : DialectWords(Value)) FKeywords->AddList(list.Kind, list.Words);
  DefHighlightChange(this);
}

// Builds a fresh table on each call. MSSQL7 adds '@' to the identifier characters and Oracle adds
// '#' and '$'; every other dialect uses letters, digits and '_'.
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
  // IdentKind reports in len how much of the text the match covered. A match shorter than the
  // whole string is not the word asked about, so it is rejected.
  int kind = FKeywords->IdentKind(AKeyword.data(), AKeyword.data() + AKeyword.size(), len);
  if (len != static_cast<int>(AKeyword.size())) return false;
  // SQL*Plus words, the REM comment words and plain identifiers do not count as keywords.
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

void TQuillSQLSyn::Next() {
  FTokenPos = Run;
  // An open comment or string carries over into the next line. On an empty rest of line the null
  // token is emitted and the range is kept, so the next line resumes the comment or string.
  switch (FRange) {
    case rsComment:
      if (Run >= FLineLen) return NullProc();
      return CommentBody();
    case rsString:
      if (Run >= FLineLen) return NullProc();
      return StringBody();
    default:
      TQuillSQLTables::Dispatch()
          .Call<&TQuillSQLSyn::IdentProc, &TQuillSQLSyn::SpaceProc, &TQuillSQLSyn::SymbolChar>(
              this, UAt(Run));
  }
}

void TQuillSQLSyn::IdentProc() {
  int len = 0;
  FTokenID = KeywordKindAtRun(*FKeywords, len);
  // A word of kind tkComment (REM and its abbreviations) turns the rest of the line into a
  // comment.
  if (FTokenID == tkComment) return ToEol(tkComment);  // REM and its abbreviations
  Run += len;
  // After the looked-up length, any further identifier characters of the dialect are taken into
  // the same token.
  SkipWhile(FRule->Ident);
}

/// Up to the closing "*/" (included) or the end of the line.
void TQuillSQLSyn::CommentBody() {
  if (CommentTo("*/", tkComment)) FRange = rsUnknown;
}

/// Up to the closing apostrophe (included) or the end of the line.
void TQuillSQLSyn::StringBody() {
  FTokenID = tkString;
  // The range is cleared only when the closing apostrophe is found on this line.
  if (QuillScanQuoted(FLine, FLineLen, Run, '\'', false)) FRange = rsUnknown;
}

void TQuillSQLSyn::StringProc() {
  // The range is set before the body is scanned, so an apostrophe left unclosed keeps the string
  // open across lines.
  FRange = rsString;
  ++Run;
  StringBody();
}

/// A backslash and a double quote pass as a pair; a doubled closing quote ends the name after
/// the pair.
void TQuillSQLSyn::QuotedNameProc() {
  // Never sets a range: an unclosed quoted name ends at the end of its line. For the text "x""y",
  // the name ends after the doubled quote and the remaining y" is scanned again from the start.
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

void TQuillSQLSyn::MinusProc() {
  // "--" makes the rest of the line a comment; a single '-' is a one-character symbol.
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

void TQuillSQLSyn::NumberProc() { NumberRun(NumberTable(), tkNumber); }

// With '@': MSSQL7 hands "@@" words to IdentProc, and MySQL and Oracle make a lone symbol of it.
// With ':': only Oracle and Ingres read a variable. In every other case the sign and the
// identifier characters after it form a tkVariable. For example, ":name" in Oracle is one
// five-character variable.
void TQuillSQLSyn::VariableOrSymbolProc() {
  bool at = FLine[Run] == '@';
  if (at && FDialect == sqlMSSQL7 && At(Run + 1) == '@') return IdentProc();  // "@@" names
  if (at && (FDialect == sqlMySQL || FDialect == sqlOracle)) return Symbol(1);
  if (!at && FDialect != sqlOracle && FDialect != sqlIngres) return Symbol(1);
  FTokenID = tkVariable;
  ++Run;
  SkipWhile(FRule->Ident);
}

}  // namespace ql
