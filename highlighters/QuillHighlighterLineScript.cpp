/** @file QuillHighlighterLineScript.cpp  The attributes and small scanners of the line-oriented
 * script languages. */
#include "QuillHighlighterLineScript.h"

#include "QuillEditStrConst.h"
#include "QuillScanRuns.h"

namespace ql {

namespace {
constexpr const char* kTokenNames[] = {"tkComment", "tkIdentifier", "tkKey",
                                       "tkNull",    "tkNumber",     "tkSpace",
                                       "tkString",  "tkSymbol",     "tkUnknown"};
}  // namespace

TQuillLineScriptSyn::TQuillLineScriptSyn(const TLook& Look, const char* Filter) {
  CommentAttri = AddAttribute(QLS_AttrComment, Look.CommentColor, clNone, Look.CommentStyle);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, Look.KeyStyle);
  NumberAttri = AddAttribute(QLS_AttrNumber, Look.NumberColor);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString, Look.StringColor);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  FUnknownAttri = this->*Look.UnknownAttri;
  FIdentifierAndStringDefaults = Look.IdentifierAndStringDefaults;
  FNullKind = tkNull;
  SetDefaultFilter(Filter);
}

const TQuillCharTable& TQuillLineScriptSyn::IdentTable() {
  static const TQuillCharTable t = QuillCharTable("0-9A-Z_a-z");
  return t;
}

TQuillHighlighterAttributes* TQuillLineScriptSyn::GetDefaultAttribute(int Index) const {
  switch (Index) {
    case QUILL_ATTR_COMMENT:
      return CommentAttri;
    case QUILL_ATTR_IDENTIFIER:
      return FIdentifierAndStringDefaults ? IdentifierAttri : nullptr;
    case QUILL_ATTR_KEYWORD:
      return KeyAttri;
    case QUILL_ATTR_STRING:
      return FIdentifierAndStringDefaults ? StringAttri : nullptr;
    case QUILL_ATTR_WHITESPACE:
      return SpaceAttri;
    default:
      return nullptr;
  }
}

TQuillHighlighterAttributes* TQuillLineScriptSyn::GetTokenAttribute() const {
  switch (FTokenID) {
    case tkComment:
      return CommentAttri;
    case tkIdentifier:
      return IdentifierAttri;
    case tkKey:
      return KeyAttri;
    case tkNumber:
      return NumberAttri;
    case tkSpace:
      return SpaceAttri;
    case tkString:
      return StringAttri;
    case tkSymbol:
      return SymbolAttri;
    case tkUnknown:
      return FUnknownAttri;
    default:
      return nullptr;
  }
}

TQuillIdentChars TQuillLineScriptSyn::GetIdentChars() const {
  return QuillIdentCharsOf(IdentTable());
}

std::string TQuillLineScriptSyn::GetTokenKindName(int Kind) const {
  return QuillNameOf(kTokenNames, Kind);
}

void TQuillLineScriptSyn::SymbolForms(std::initializer_list<std::string_view> Forms) {
  for (std::string_view f : Forms)
    if (LookingAt(f)) return Symbol(static_cast<int>(f.size()));
  Symbol(1);
}

void TQuillLineScriptSyn::StringRun(char Close, bool Triple) {
  FTokenID = tkString;
  Run = QuillQuotedEnd(FLine, FLineLen, Run, Close, Triple);
}

void TQuillLineScriptSyn::NumberRun(const TQuillCharTable& Chars, bool StopAtRange) {
  FTokenID = tkNumber;
  Run = QuillNumberEnd(FLine, FLineLen, Run, Chars, StopAtRange);
}

void TQuillLineScriptSyn::IdentRun(const TQuillKeywordTable& Keywords) {
  int len = 0;
  FTokenID = Keywords.IdentKind(FLine + Run, FLine + FLineLen, len);
  Run += len;
  SkipWhile(IdentTable());
}

bool TQuillLineScriptSyn::LookingAtNoCase(int Pos, std::string_view Upper) const {
  if (static_cast<size_t>(FLineLen - Pos) < Upper.size()) return false;
  for (size_t i = 0; i < Upper.size(); ++i) {
    char c = FLine[Pos + static_cast<int>(i)];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != Upper[i]) return false;
  }
  return true;
}

}  // namespace ql
