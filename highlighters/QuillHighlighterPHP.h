/** @file QuillHighlighterPHP.h  The PHP highlighter: '$' variables, three comment forms and
 * strings that may go on over several lines. */
#pragma once

#include "QuillKindTableHighlighter.h"

namespace ql {

// Tokens are chosen by a dispatch table on their first character. The range carries an open string
// or block comment from one line to the next.
class TQuillPHPSyn : public TQuillKindTableHighlighter {
 public:
  // The order fixes the attribute list in the constructor and the token name table.
  enum TtkTokenKind {
    tkComment,
    tkIdentifier,
    tkInvalidSymbol,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkVariable
  };
  // StringProc sets rsString34 for a double-quoted string left open and rsString39 for a
  // single-quoted one.
  enum TRangeState { rsUnKnown, rsString39, rsString34, rsComment };

  static constexpr const char* SClassName = "TQuillPHPSyn";
  static std::string ClassLanguageName();

  TQuillPHPSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }

  void Next() override;

  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* InvalidSymbolAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;
  TQuillHighlighterAttributes* VariableAttri;

 private:
  friend struct TQuillPHPTables;
  // '@' is painted as an invalid symbol, one character long.
  void InvalidChar() { UnknownProc(tkInvalidSymbol); }
  void CommentProc() { ToEol(tkComment); }
  void CommentBody();
  void StringBody();
  void SlashProc();
  void StringProc();
  // '$' followed by rule S identifier characters forms one tkVariable token.
  void VariableProc() { PrefixedRun(QuillHashRuleS().Ident, tkVariable); }
  void NumberProc();
  void IdentProc();
  void OperatorProc();
};

}  // namespace ql
