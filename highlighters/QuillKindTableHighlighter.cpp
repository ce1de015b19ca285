/** @file QuillKindTableHighlighter.cpp  The parts the table-driven languages share. */
#include "QuillKindTableHighlighter.h"

#include "QuillAttributeLookup.h"
#include "QuillLineScan.h"

namespace ql {

// The identifier characters come from Language.IdentChars, which is "0-9A-Z_a-z" unless the
// language gives its own.
TQuillKindTableHighlighter::TQuillKindTableHighlighter(const TLanguage& Language)
    : FKinds(Language), FIdentChars(QuillIdentCharsOf(QuillCharTable(Language.IdentChars))) {
  FNullKind = Language.Null;
  // The initial range is stored apart from the current range, which starts equal to it.
  FInitialRange = Language.InitialRange;
  FRange = Language.InitialRange;
  SetDefaultFilter(Language.Filter);
}

void TQuillKindTableHighlighter::FinishAttributes(
    std::vector<TQuillHighlighterAttributes*> KindAttributes,
    const std::array<TQuillHighlighterAttributes*, 5>& Defaults) {
  // Every attribute change goes to the base class's DefHighlightChange.
  SetAttributesOnChange(TNotifyEvent::Bind<&TQuillCustomHighlighter::DefHighlightChange>(
      static_cast<TQuillCustomHighlighter*>(this)));
  FKindAttributes = std::move(KindAttributes);
  FDefaults = Defaults;
}

TQuillHighlighterAttributes* TQuillKindTableHighlighter::GetDefaultAttribute(int Index) const {
  return QuillAttributeOfKind(FDefaults, Index);
}

// A kind outside KindNames, whether negative or past its end, is shown as its number: with ten
// names, kind 12 gives "12".
std::string TQuillKindTableHighlighter::GetTokenKindName(int Kind) const {
  return Kind >= 0 && static_cast<size_t>(Kind) < FKinds.KindNames.size()
             ? FKinds.KindNames[static_cast<size_t>(Kind)]
             : std::to_string(Kind);
}

std::string TQuillKindTableHighlighter::GetRangeName(TQuillRange Range) const {
  return Range >= 0 && static_cast<size_t>(Range) < FKinds.RangeNames.size()
             ? FKinds.RangeNames[static_cast<size_t>(Range)]
             : std::to_string(Range);
}

// For example, with forms "<=" and "<>" at "<>x", the first matching form is "<>", so the symbol
// is 2 long; at "<x" nothing matches and the symbol is 1 long.
void TQuillKindTableHighlighter::SymbolForms(std::initializer_list<std::string_view> Forms) {
  Symbol(QuillLongestForm(FLine, FLineLen, Run, Forms));
}

// The prefix character is taken whatever it is; only the characters after it must be in Chars.
void TQuillKindTableHighlighter::PrefixedRun(const TQuillCharTable& Chars, int Kind) {
  FTokenID = Kind;
  ++Run;
  SkipWhile(Chars);
}

// QuillNumberEnd always takes the first character and then stops before a '.' that another '.'
// follows.
void TQuillKindTableHighlighter::NumberRun(const TQuillCharTable& Chars, int Kind) {
  FTokenID = Kind;
  Run = QuillNumberEnd(FLine, FLineLen, Run, Chars);
}

bool TQuillKindTableHighlighter::CommentTo(std::string_view Closer, int Kind) {
  FTokenID = Kind;
  return QuillScanPast(FLine, FLineLen, Run, Closer);
}

// The keyword table measures a length; SkipWhile then takes any identifier characters left past
// that length, so the whole identifier becomes one token.
void TQuillKindTableHighlighter::KeywordIdent(const TQuillKeywordTable& Keywords) {
  int len = 0;
  FTokenID = KeywordKindAtRun(Keywords, len);
  Run += len;
  SkipWhile(Keywords.Rule().Ident);
}

const TQuillCharTable& TQuillKindTableHighlighter::Digits() {
  static const TQuillCharTable t = QuillCharTable("0-9");
  return t;
}

const TQuillCharTable& TQuillKindTableHighlighter::HexDigits() {
  static const TQuillCharTable t = QuillCharTable("0-9A-Fa-f");
  return t;
}

const TQuillCharTable& TQuillKindTableHighlighter::CNumberChars() {
  static const TQuillCharTable t = QuillCharTable("-.0-9A-FLXa-flx");
  return t;
}

}  // namespace ql
