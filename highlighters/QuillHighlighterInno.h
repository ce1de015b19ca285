/** @file QuillHighlighterInno.h  The Inno Setup highlighter: sections, directive names, flag
 * words, constants in braces and values after '='. */
#pragma once

#include "QuillKeywordBuckets.h"
#include "QuillTableSyn.h"

namespace ql {

class TQuillInnoSyn : public TQuillTableSyn<TQuillInnoSyn, 12> {
 public:
  enum TtkTokenKind {
    tkComment,
    tkConstant,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkParameter,
    tkSection,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };
  static_assert(tkUnknown + 1 == 12);

  static constexpr const char* SClassName = "TQuillInnoSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillInnoSyn();

  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;

  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* InvalidAttri;  ///< configurable; no token uses it
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* ConstantAttri;
  TQuillHighlighterAttributes* SymbolAttri;
  TQuillHighlighterAttributes* ParameterAttri;
  TQuillHighlighterAttributes* SectionAttri;

 private:
  friend struct TQuillInnoTables;
  void SectionOpenProc();  // '['
  void SemiColonProc();
  void ConstantProc();  // '{'
  void EqualProc();
  void StringProc();
  void NumberProc();
  void IdentProc();
  /// Up to and including the next Closer, or to the end of the line.
  void UpTo(char Closer, int Kind);

  TQuillKeywordBuckets FKeywords{QuillHashRuleI(), tkIdentifier};
};

}  // namespace ql
