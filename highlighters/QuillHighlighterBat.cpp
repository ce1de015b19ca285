/** @file QuillHighlighterBat.cpp  Scanning batch files: "rem" and "::" comments, "%" variables,
 * numbers and the keyword list. */
#include "QuillHighlighterBat.h"

#include "QuillAttributeLookup.h"
#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"

namespace ql {

namespace {
constexpr const char* kTokenNames[] = {"tkComment", "tkIdentifier", "tkKey",     "tkNull",
                                       "tkNumber",  "tkSpace",      "tkUnknown", "tkVariable"};
const TQuillCharTable& IdentTable() {
  static const TQuillCharTable t = QuillCharTable("0-9A-Z_a-z");
  return t;
}
}  // namespace

struct TQuillBatTables {
  static const TQuillKeywordTable& Keywords() {
    // "rem" never meets the table: an 'r' is scanned on its own.
    static const TQuillKeywordTable table(
        QuillHashRuleS(), 130, TQuillBatSyn::tkIdentifier,
        {"call", "do", "echo", "errorlevel", "exist", "for", "goto", "if", "in", "not", "pause",
         "rem", "set", "shift"},
        TQuillBatSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillBatSyn>& Dispatch() {
    using S = TQuillBatSyn;
    static const TQuillDispatchTable<S> table = [] {
      TQuillDispatchTable<S> t(&S::UnknownChar, &S::NullProc, &S::SpaceProc, &S::LineEnd);
      t.Set("A-Z_a-z", &S::IdentProc)
          .Set("Rr", &S::RemProc)
          .Set(':', &S::ColonProc)
          .Set('%', &S::VariableProc)
          .Set("0-9", &S::NumberProc);
      return t;
    }();
    return table;
  }
};

std::string TQuillBatSyn::ClassLanguageName() { return QLS_LangBatch; }

TQuillBatSyn::TQuillBatSyn() {
  CommentAttri = AddAttribute(QLS_AttrComment, clNavy, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrKey, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber, clBlue);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  VariableAttri = AddAttribute(QLS_AttrVariable, clGreen);
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  FKindAttributes = {CommentAttri, IdentifierAttri, KeyAttri,        nullptr,
                     NumberAttri,  SpaceAttri,      IdentifierAttri, VariableAttri};
  TQuillBatTables::Keywords();
  TQuillBatTables::Dispatch();
  FNullKind = tkNull;
  SetDefaultFilter(QLS_FilterBatch);
}

TQuillHighlighterAttributes* TQuillBatSyn::GetDefaultAttribute(int Index) const {
  return QuillDefaultAttribute(Index, CommentAttri, IdentifierAttri, KeyAttri, nullptr, SpaceAttri);
}

TQuillIdentChars TQuillBatSyn::GetIdentChars() const { return QuillIdentCharsOf(IdentTable()); }

bool TQuillBatSyn::IsKeyword(const std::string& AKeyword) const {
  return QuillIsWholeKeyword(TQuillBatTables::Keywords(), AKeyword, tkKey);
}

std::string TQuillBatSyn::GetTokenKindName(int Kind) const {
  return QuillNameOf(kTokenNames, Kind);
}

void TQuillBatSyn::Next() {
  FTokenPos = Run;
  TQuillBatTables::Dispatch().Call<&TQuillBatSyn::IdentProc, &TQuillBatSyn::SpaceProc>(this,
                                                                                       UAt(Run));
}

void TQuillBatSyn::IdentProc() {
  int len = 0;
  // Batch words are short commands: the loop over their characters is the quicker look-up.
  FTokenID = TQuillBatTables::Keywords().IdentKind(FLine + Run, FLine + FLineLen, len);
  Run += len;
  SkipWhile(IdentTable());
}

/// "rem" in any case starts a comment, also at the start of a longer word ("remark"); any
/// other 'r' is an identifier of its own and the rest of the word a new token.
void TQuillBatSyn::RemProc() {
  char e = At(Run + 1), m = At(Run + 2);
  if ((e == 'E' || e == 'e') && (m == 'M' || m == 'm')) return ToEol(tkComment);
  UnknownProc(tkIdentifier);
}

void TQuillBatSyn::ColonProc() {
  if (At(Run + 1) == ':') return ToEol(tkComment);
  UnknownProc(tkIdentifier);
}

void TQuillBatSyn::VariableProc() {
  static const TQuillCharTable digits = QuillCharTable("0-9");
  UnknownProc(tkVariable);
  SkipWhile(digits);
}

void TQuillBatSyn::NumberProc() {
  static const TQuillCharTable chars = QuillCharTable(".0-9");
  UnknownProc(tkNumber);
  SkipWhile(chars);
}

}  // namespace ql
