/** @file QuillHighlighterCss.cpp  Scanning style sheets: a hyphenated property name is words and
 * '-' characters; colour codes are numbers. */
#include "QuillHighlighterCss.h"

#include "QuillEditStrConst.h"
#include "QuillHighlighterHashEntries.h"
#include "QuillLineScan.h"

namespace ql {

// Built once on first use, like the C++ tables. The constructor forces both tables to be built
// before the first scan.
struct TQuillCssTables {
  static const TQuillKeywordTable& Keywords() {
    // Property names are matched one word at a time, so in "font-size" the keywords "font" and
    // "size" are found on either side of the '-'.
    static const TQuillKeywordTable table(
        QuillHashRuleS(), 138, TQuillCssSyn::tkIdentifier,
        {"align",   "background", "bottom",     "color",  "em",    "face",   "family",
         "font",    "height",     "horizontal", "left",   "line",  "margin", "overflow",
         "padding", "position",   "pt",         "px",     "right", "shape",  "size",
         "text",    "top",        "vertical",   "weight", "width"},
        TQuillCssSyn::tkKey);
    return table;
  }

  static const TQuillDispatchTable<TQuillCssSyn>& Dispatch() {
    using S = TQuillCssSyn;
    static const TQuillDispatchTable<S> table = [] {
      // BaseDispatch supplies the common entries with UnknownChar as the fallback; each Set below
      // overrides the entry for its characters.
      TQuillDispatchTable<S> t = S::BaseDispatch(&S::UnknownChar);
      t.Set('/', &S::SlashProc)
          .Set("#$", &S::HexProc)
          .Set("0-9", &S::NumberProc)
          .Set('\'', &S::StringProc)
          .Set("{}", &S::BraceProc)
          .Set("()", &S::SymbolChar)
          .Set("A-Z_a-z", &S::IdentProc);
      return t;
    }();
    return table;
  }

  using THot = TQuillHotDispatch<TQuillCssSyn, &Dispatch, &TQuillCssSyn::IdentProc,
                                 &TQuillCssSyn::BlankRun, &TQuillCssSyn::UnknownChar>;
  static const THot kHot;
};

// Defined outside the class because kHot is a static data member of TQuillCssTables.
const TQuillCssTables::THot TQuillCssTables::kHot{
    &TQuillCssSyn::IdentProc, &TQuillCssSyn::SpaceProc, &TQuillCssSyn::UnknownChar};

namespace {
constexpr const char* kRangeNames[] = {"rsUnknown", "rsCStyle"};
}  // namespace

std::string TQuillCssSyn::ClassLanguageName() { return QLS_LangCSS; }

TQuillCssSyn::TQuillCssSyn() {
  CommentAttri = AddAttribute(QLS_AttrComment, clNone, clNone, fsItalic);
  IdentifierAttri = AddAttribute(QLS_AttrIdentifier);
  KeyAttri = AddAttribute(QLS_AttrKey, clNone, clNone, fsBold);
  NumberAttri = AddAttribute(QLS_AttrNumber);
  SpaceAttri = AddAttribute(QLS_AttrSpace);
  StringAttri = AddAttribute(QLS_AttrString);
  SymbolAttri = AddAttribute(QLS_AttrSymbol);
  FKindAttributes = BasicKindAttributes(IdentifierAttri);
  TQuillCssTables::Keywords();
  TQuillCssTables::Dispatch();
  FDefaultAttributes = {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri};
  FKindNames = KindNames;
  FRangeNames = kRangeNames;
  FInitialRange = FRange = rsUnknown;
  Finish(QLS_FilterCSS);
}

bool TQuillCssSyn::IsKeyword(const std::string& AKeyword) const {
  return QuillIsWholeKeyword(TQuillCssTables::Keywords(), AKeyword, tkKey);
}

// The end of the line is checked before the range, so an open comment still yields the null token
// there. The character is cast to unsigned so bytes of 128 and above index the table as 128..255.
void TQuillCssSyn::Next() {
  const int run = Run;
  FTokenPos = run;
  if (run >= FLineLen) return NullProc();
  if (FRange == rsCStyle) return CommentBody();
  TQuillCssTables::kHot.Call(this, static_cast<unsigned char>(FLine[run]));
}

void TQuillCssSyn::SlashProc() {
  if (At(Run + 1) != '*') return SymbolChar();
  Run += 2;
  FRange = rsCStyle;
  CommentBody();
}

/// Up to the first "*/" (included), which closes the comment, or to the end of the line.
void TQuillCssSyn::CommentBody() {
  FTokenID = tkComment;
  if (QuillScanPast(FLine, FLineLen, Run, "*/")) FRange = rsUnknown;
}

void TQuillCssSyn::HexProc() {
  static const TQuillCharTable hex = QuillCharTable("0-9A-Fa-f");
  CharsRun(tkNumber, hex);
}

/// Digits, '.', 'E' and 'e', stopping before a '.' that another '.' follows.
void TQuillCssSyn::NumberProc() {
  // 'e' is in the set, so "1.5em" scans as the number "1.5e" followed by the identifier "m".
  static const TQuillCharTable number = QuillCharTable(".0-9Ee");
  FTokenID = tkNumber;
  Run = QuillNumberEnd(FLine, FLineLen, Run, number);
}

// Only single quotes start a string here.
void TQuillCssSyn::StringProc() { QuoteRun('\''); }

/// A brace and the decimal digits after it, painted as a string.
void TQuillCssSyn::BraceProc() {
  static const TQuillCharTable digits = QuillCharTable("0-9");
  // "{12" is a single string token; a brace with no digits after it is a one-character token.
  CharsRun(tkString, digits);
}

void TQuillCssSyn::IdentProc() {
  // The static reference binds once, so later calls skip the accessor.
  static const TQuillKeywordTable& keywords = TQuillCssTables::Keywords();
  IdentRun(keywords);
}

}  // namespace ql
