/** @file QuillHighlighterPas.h  The Pascal highlighter (object-oriented dialect included). */
#pragma once

#include <array>

#include "QuillEditHighlighter.h"

namespace ql {

class TQuillPasSyn : public TQuillScanHighlighter {
 public:
  enum TtkTokenKind {
    tkAsm,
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
  /// rsANil is never entered; rsUnKnown is normal code.
  enum TRangeState { rsANil, rsAnsi, rsAnsiAsm, rsAsm, rsBor, rsBorAsm, rsProperty, rsUnKnown };

  static constexpr const char* SClassName = "TQuillPasSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcUserSettings, hcRegistry}; }

  TQuillPasSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TQuillHighlighterAttributes* GetTokenAttribute() const override;
  TQuillIdentChars GetIdentChars() const override;
  bool IsFilterStored() const override;
  void Next() override;
  void EnumUserSettings(TStrings& Settings) override;
  bool UseUserSettings(int SettingIndex) override;
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TQuillRange Range) const override;

  /// When false, "overload", "Reintroduce" and "Implements" are ordinary identifiers.
  bool D4syntax() const { return FD4syntax; }
  void SetD4syntax(bool Value) { FD4syntax = Value; }

  TQuillHighlighterAttributes* AsmAttri;
  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;

 private:
  friend struct TQuillPasTables;
  void Symbol(int Len) {
    Run += Len;
    FTokenID = tkSymbol;
  }
  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc() { SpaceRun(tkSpace); }
  void UnknownChar() { UnknownProc(tkUnknown); }
  void SymbolChar() { Symbol(1); }
  void AnsiProc();  // a "(* *)" comment continued on a new line
  void BorProc();   // a "{ }" comment continued on a new line
  void CommentBody(std::string_view Closer, TRangeState AsmRange);
  void CharCodeProc();
  void HexProc();
  void StringProc();
  void RoundOpenProc();
  void PointProc();
  void SlashProc();
  void NumberProc();
  void ColonOrGreaterProc();
  void SemiColonProc();
  void LowerProc();
  void AddressOpProc();
  void IdentProc();
  void BraceOpenProc();

  std::array<TQuillHighlighterAttributes*, tkUnknown + 1> FKindAttributes{};
  bool FD4syntax = true;
  bool FAsmStart = false;  ///< the current token opened an asm block
};

}  // namespace ql
