/** @file QuillHighlighterPas.h  The Pascal highlighter (object-oriented dialect included). */
#pragma once

#include "QuillKindTableHighlighter.h"

namespace ql {

class TQuillPasSyn : public TQuillKindTableHighlighter {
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

  bool IsFilterStored() const override;
  void Next() override;
  void EnumUserSettings(TStrings& Settings) override;
  bool UseUserSettings(int SettingIndex) override;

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
  void AnsiProc();  // a "(* *)" comment continued on a new line
  void BorProc();   // a "{ }" comment continued on a new line
  void CommentBody(std::string_view Closer, TRangeState AsmRange);
  void CharCodeProc() { PrefixedRun(Digits(), tkString); }
  void HexProc() { PrefixedRun(HexDigits(), tkNumber); }
  void StringProc();
  void RoundOpenProc();
  void PointProc() { SymbolForms({".)", ".."}); }
  void SlashProc();
  void NumberProc();
  void ColonOrGreaterProc() { Symbol(At(Run + 1) == '=' ? 2 : 1); }
  void SemiColonProc();
  void LowerProc() { SymbolForms({"<=", "<>"}); }
  void AddressOpProc() { SymbolForms({"@@"}); }
  void IdentProc();
  void BraceOpenProc();

  bool FD4syntax = true;
  bool FAsmStart = false;  ///< the current token opened an asm block
};

}  // namespace ql
