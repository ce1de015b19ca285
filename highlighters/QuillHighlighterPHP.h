/** @file QuillHighlighterPHP.h  The PHP highlighter: '$' variables, three comment forms and
 * strings that may go on over several lines. */
#pragma once

#include <array>

#include "QuillEditHighlighter.h"

namespace ql {

class TQuillPHPSyn : public TQuillScanHighlighter {
 public:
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
  enum TRangeState { rsUnKnown, rsString39, rsString34, rsComment };

  static constexpr const char* SClassName = "TQuillPHPSyn";
  static std::string ClassLanguageName();

  TQuillPHPSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }

  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TQuillHighlighterAttributes* GetTokenAttribute() const override;
  TQuillIdentChars GetIdentChars() const override;
  void Next() override;
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TQuillRange Range) const override;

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
  void Symbol(int Len) {
    Run += Len;
    FTokenID = tkSymbol;
  }
  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc() { SpaceRun(tkSpace); }
  void UnknownChar() { UnknownProc(tkUnknown); }
  void InvalidChar() { UnknownProc(tkInvalidSymbol); }
  void SymbolChar() { Symbol(1); }
  void CommentProc() { ToEol(tkComment); }
  void CommentBody();
  void StringBody();
  void SlashProc();
  void StringProc();
  void VariableProc();
  void NumberProc();
  void IdentProc();
  void OperatorProc();

  std::array<TQuillHighlighterAttributes*, tkVariable + 1> FKindAttributes{};
};

}  // namespace ql
