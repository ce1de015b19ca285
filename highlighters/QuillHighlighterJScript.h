/** @file QuillHighlighterJScript.h  The JavaScript highlighter with its browser vocabulary. */
#pragma once

#include <array>

#include "QuillEditHighlighter.h"

namespace ql {

class TQuillJScriptSyn : public TQuillScanHighlighter {
 public:
  enum TtkTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };
  enum TRangeState { rsUnknown, rsANSI };

  static constexpr const char* SClassName = "TQuillJScriptSyn";
  static std::string ClassLanguageName();

  TQuillJScriptSyn();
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
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;

 private:
  friend struct TQuillJScriptTables;
  void Symbol(int Len) {
    Run += Len;
    FTokenID = tkSymbol;
  }
  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc() { SpaceRun(tkSpace); }
  void UnknownChar() { UnknownProc(tkUnknown); }
  void SymbolChar() { Symbol(1); }
  void CommentBody();
  void SlashProc();
  void StringProc();
  void CharCodeProc();  // '#' and its digits
  void HexProc();       // '$' and its hexadecimal digits
  void NumberProc();
  void IdentProc();
  void OperatorProc();

  std::array<TQuillHighlighterAttributes*, tkUnknown + 1> FKindAttributes{};
};

}  // namespace ql
