/** @file QuillHighlighterSML.cpp  Scanning Standard ML. Comments end with their line. */
#include "QuillHighlighterSML.h"

#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"
#include "QuillLineScan.h"

namespace ql {

// Builds the SML keyword and dispatch tables once each, as function-local statics.
struct TQuillSMLTables {
  static const TQuillKeywordTable& Keywords() {
    static const TQuillKeywordTable table(
        QuillHashRuleS(), 145, TQuillSMLSyn::tkIdentifier,
        {"abstype", "and",     "andalso", "as",        "case",   "datatype",  "do",
         "else",    "end",     "eqtype",  "exception", "fn",     "fun",       "functor",
         "handle",  "if",      "in",      "include",   "infix",  "infixr",    "let",
         "local",   "nonfix",  "of",      "op",        "open",   "orelse",    "raise",
         "rec",     "sharing", "sig",     "signature", "struct", "structure", "then",
         "type",    "val",     "where",   "while",     "with",   "withtype"},
        TQuillSMLSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillSMLSyn>& Dispatch() {
    using S = TQuillSMLSyn;
    static const TQuillDispatchTable<S> table = [] {
      // The first proc takes every character not routed below.
      TQuillDispatchTable<S> t(&S::UnknownChar, &S::NullProc, &S::SpaceProc,
                               &S::LineEnd);  // also "!$%&)?[\]`{|}" and 127-255
      // A '#' may open a character constant, while an apostrophe goes to QuoteProc.
      t.Set('"', &S::StringProc)
          .Set('#', &S::CharacterProc)
          .Set('\'', &S::QuoteProc)
          .Set('(', &S::RoundOpenProc)
          .Set("*+/<=>~-", &S::OperatorChar)
          .Set(",.;", &S::SymbolChar)
          .Set(':', &S::ColonProc)
          .Set("@^", &S::BasisProc)
          .Set("0-9", &S::NumberProc)
          .Set("A-Z_a-z", &S::IdentProc);
      return t;
    }();
    return table;
  }
};

namespace {
// The order follows the token kinds, so a kind's value indexes its name.
constexpr const char* kTokenNames[] = {"tkCharacter", "tkComment", "tkIdentifier",  "tkKey",
                                       "tkNull",      "tkNumber",  "tkOperator",    "tkSpace",
                                       "tkString",    "tkSymbol",  "tkSyntaxError", "tkUnknown"};
/// Characters 33 to 126 except the apostrophe and the grave accent, and character 163.
bool IsValidMLChar(unsigned char c) {
  // Trace: 'a' (97) and '~' (126) pass; the apostrophe (39), the grave accent (96) and the space
  // (32) fail; 163 passes as the only value above 126.
  return (c >= 33 && c <= 126 && c != '\'' && c != '`') || c == 163;
}
}  // namespace

std::string TQuillSMLSyn::ClassLanguageName() { return QLS_LangSML; }

TQuillSMLSyn::TQuillSMLSyn() {
  CharacterAttri = AddAttribute(QLS_AttrCharacter, clBlue);
  CommentAttri = AddAttribute(QLS_AttrComment, clNavy, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clGreen, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber, clRed);
  OperatorAttri = AddAttribute(QLS_AttrOperator, clMaroon);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString, clBlue);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  SyntaxErrorAttri = AddAttribute(QLS_AttrSyntaxError, clRed, clNone, fsBold);
  // Indexed by token kind in the same order as kTokenNames: tkNull has no attribute, and tkUnknown
  // draws like an identifier.
  FKindAttributes = {CharacterAttri, CommentAttri, IdentifierAttri,  KeyAttri,
                     nullptr,        NumberAttri,  OperatorAttri,    SpaceAttri,
                     StringAttri,    SymbolAttri,  SyntaxErrorAttri, IdentifierAttri};
  // Building the tables here makes them exist before the first token is scanned.
  TQuillSMLTables::Keywords();
  TQuillSMLTables::Dispatch();
  FDefaultAttributes = {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri};
  // The kind names, the kind attributes and the defaults are all filled in before Finish, which is
  // given the file filter.
  FKindNames = kTokenNames;
  Finish(QLS_FilterSML);
}

bool TQuillSMLSyn::IsKeyword(const std::string& AKeyword) const {
  // Asks the shared keyword table whether the whole of AKeyword is an entry of kind tkKey.
  return QuillIsWholeKeyword(TQuillSMLTables::Keywords(), AKeyword, tkKey);
}

void TQuillSMLSyn::Next() {
  // Records the token start, then dispatches on the token's first character, read as unsigned.
  FTokenPos = Run;
  TQuillSMLTables::Dispatch()
      .Call<&TQuillSMLSyn::IdentProc, &TQuillSMLSyn::SpaceProc, &TQuillSMLSyn::SymbolChar>(
          this, UAt(Run));
}

/// No escapes: a backslash does not hide a double quote.
void TQuillSMLSyn::StringProc() { QuoteRun('"'); }

/// «#"c"» is a character constant; anything else from '#' is a syntax error that takes as much
/// of that shape as is there.
void TQuillSMLSyn::CharacterProc() {
  // Trace #"a": a quote, a valid character and a closing quote follow, so these four characters
  // form one character token.
  if (At(Run + 1) == '"' && IsValidMLChar(UAt(Run + 2)) && At(Run + 3) == '"') {
    Run += 4;
    FTokenID = tkCharacter;
    return;
  }
  FTokenID = tkSyntaxError;
  // Trace #"'": after the '#' and the quote, the apostrophe is not a valid character and is not a
  // quote, so the error token is #" and scanning resumes at the apostrophe.
  ++Run;
  if (At(Run) == '"') ++Run;
  // The length check keeps UAt inside the line.
  if (Run < FLineLen && IsValidMLChar(UAt(Run))) ++Run;
  if (At(Run) == '"') ++Run;
}

void TQuillSMLSyn::QuoteProc() {
  FTokenID = tkString;
  // Steps past the opening apostrophe so that the scan looks for the next apostrophe instead of
  // stopping on this one.
  ++Run;
  QuillScanPast(FLine, FLineLen, Run, "'");
}

/// "(*" starts a comment that ends after "*)" or with the line; a lone '(' is an identifier.
void TQuillSMLSyn::RoundOpenProc() {
  if (At(Run + 1) != '*') return UnknownProc(tkIdentifier);
  FTokenID = tkComment;
  Run += 2;
  QuillScanPast(FLine, FLineLen, Run, "*)");
}

void TQuillSMLSyn::ColonProc() {
  // "::" is a two-character operator only when FBasis is set; without it, each ':' is a
  // one-character symbol.
  if (FBasis && At(Run + 1) == ':') {
    Run += 2;
    FTokenID = tkOperator;
    return;
  }
  SymbolChar();
}

// '@' and '^' are operators when FBasis is set, and identifiers otherwise.
void TQuillSMLSyn::BasisProc() { UnknownProc(FBasis ? tkOperator : tkIdentifier); }

/// Digits, '.' and the letters "EFLUX" in either case, stopping before a '.' that another '.'
/// follows.
void TQuillSMLSyn::NumberProc() {
  // Trace "0x1F" and "12L": every character is in the set, so each scans as one number token.
  static const TQuillCharTable number = QuillCharTable(".0-9EFLUXeflux");
  FTokenID = tkNumber;
  Run = QuillNumberEnd(FLine, FLineLen, Run, number);
}

void TQuillSMLSyn::IdentProc() {
  // The static reference fetches the table once and keeps it for all later calls.
  static const TQuillKeywordTable& keywords = TQuillSMLTables::Keywords();
  IdentRun(keywords);
}

}  // namespace ql
