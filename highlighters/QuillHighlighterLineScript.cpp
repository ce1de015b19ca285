/** @file QuillHighlighterLineScript.cpp  The attributes and small scanners of the line-oriented
 * script languages. */
#include "QuillHighlighterLineScript.h"

#include "QuillAttributeLookup.h"
#include "QuillEditStrConst.h"
#include "QuillLineScan.h"
#include "QuillStringEnd.h"

namespace ql {

namespace {
// Built at compile time. Bytes 128 to 255 are never identifier characters.
constexpr TQuillCharTable kIdentChars = [] {  // '0'-'9', 'A'-'Z', '_', 'a'-'z'
  TQuillCharTable t{};
  for (int c = 0; c < 256; ++c)
    t[static_cast<size_t>(c)] =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
  return t;
}();
}  // namespace

// Look supplies the colors and styles that differ between languages. Keywords is the table that
// IsKeyword and IdentProc search.
TQuillLineScriptSyn::TQuillLineScriptSyn(const TLook& Look, const char* Filter,
                                         const TQuillKeywordTable& Keywords)
    : FKeywords(Keywords) {
  CommentAttri = AddAttribute(QLS_AttrComment, Look.CommentColor, clNone, Look.CommentStyle);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrReservedWord, clNone, clNone, Look.KeyStyle);
  NumberAttri = AddAttribute(QLS_AttrNumber, Look.NumberColor);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString, Look.StringColor);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  // Look.UnknownAttri is a pointer to one of the attribute members. It is read only after the
  // lines above have set them, and unknown characters then share that attribute.
  FKindAttributes = BasicKindAttributes(this->*Look.UnknownAttri);
  FIdentifierAndStringDefaults = Look.IdentifierAndStringDefaults;
  FNullKind = tkNull;
  SetDefaultFilter(Filter);
}

// The default slots follow the argument order of QuillDefaultAttribute. When
// FIdentifierAndStringDefaults is false, the identifier and string slots give nullptr.
TQuillHighlighterAttributes* TQuillLineScriptSyn::GetDefaultAttribute(int Index) const {
  return FIdentifierAndStringDefaults
             ? QuillDefaultAttribute(Index, CommentAttri, IdentifierAttri, KeyAttri, StringAttri,
                                     SpaceAttri)
             : QuillDefaultAttribute(Index, CommentAttri, nullptr, KeyAttri, nullptr, SpaceAttri);
}

TQuillIdentChars TQuillLineScriptSyn::GetIdentChars() const {
  return QuillIdentCharsOf(kIdentChars);
}

// True only when the whole word looks up to tkKey in FKeywords.
bool TQuillLineScriptSyn::IsKeyword(const std::string& AKeyword) const {
  return QuillIsWholeKeyword(FKeywords, AKeyword, tkKey);
}

std::string TQuillLineScriptSyn::GetTokenKindName(int Kind) const {
  return QuillNameOf(KindNames, Kind);
}

void TQuillLineScriptSyn::SymbolForms(std::initializer_list<std::string_view> Forms) {
  // Takes the longest listed form found at Run as one symbol token.
  Symbol(QuillLongestForm(FLine, FLineLen, Run, Forms));
}

void TQuillLineScriptSyn::StringRun(char Close, bool Triple) {
  FTokenID = tkString;
  // A triple string finds its end through QuillStringEnd, starting from the opening quote. Any
  // other string skips the opener and scans on to Close.
  if (Triple) {
    Run = QuillStringEnd(FLine, FLineLen, Run, Close);
  } else {
    ++Run;
    QuillScanQuoted(FLine, FLineLen, Run, Close, false);
  }
}

void TQuillLineScriptSyn::NumberRun(const TQuillCharTable& Chars, bool StopAtRange) {
  FTokenID = tkNumber;
  // With StopAtRange, QuillNumberEnd decides where the number ends. Otherwise the first character
  // is taken unconditionally, even when it is not in Chars, and the scan then continues over
  // Chars.
  if (StopAtRange) {
    Run = QuillNumberEnd(FLine, FLineLen, Run, Chars);
  } else {
    ++Run;
    SkipWhile(Chars);
  }
}

void TQuillLineScriptSyn::IdentProc() {
  int len = 0;
  // KeywordKindAtRun reports the kind and the length it matched. SkipWhile then takes any further
  // identifier characters, so the token always ends at a non-identifier character or at the line
  // end.
  FTokenID = KeywordKindAtRun(FKeywords, len);
  Run += len;
  SkipWhile(kIdentChars);
}

// Upper must already be upper case. Only 'a' to 'z' are folded, by subtracting 32, so 'r' (114)
// becomes 'R' (82). Pos is expected within 0 to FLineLen. Example: "rem x" at Pos 0 matches "REM",
// and an empty Upper always matches.
bool TQuillLineScriptSyn::LookingAtNoCase(int Pos, std::string_view Upper) const {
  // Fails at once when fewer characters than Upper's length remain from Pos.
  if (static_cast<size_t>(FLineLen - Pos) < Upper.size()) return false;
  for (size_t i = 0; i < Upper.size(); ++i) {
    char c = FLine[Pos + static_cast<int>(i)];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != Upper[i]) return false;
  }
  return true;
}

}  // namespace ql
