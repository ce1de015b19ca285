/** @file QuillHighlighterCpp.h  The C/C++ highlighter. */
#pragma once

#include <array>

#include "QuillEditHighlighter.h"

namespace ql {

// A line scanner for C and C++. Next produces one token per call. The range state carries an open
// block comment or a backslash-continued directive from one line to the next.
class TQuillCppSyn : public TQuillScanHighlighter {
 public:
  // The order is fixed: kTokenNames and FKindAttributes are both indexed by these values, and
  // FKindAttributes holds a null entry at tkNull.
  enum TtkTokenKind {
    tkAsm,
    tkComment,
    tkDirective,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };
  // GetRangeName looks each value up in kRangeNames by position, so any new state must be added to
  // both lists in the same place.
  enum TRangeState {
    rsUnknown,
    rsAnsiC,
    rsAnsiCAsm,
    rsAnsiCAsmBlock,
    rsAsm,
    rsAsmBlock,
    rsDirective,
    rsDirectiveComment,
    rsString34,
    rsString39
  };
  // These values refine tkSymbol. Symbol stores one for each operator token and leaves it in place
  // across any tokens that are not symbols.
  enum TxtkTokenKind {
    xtkAdd,
    xtkAddAssign,
    xtkAnd,
    xtkAndAssign,
    xtkArrow,
    xtkAssign,
    xtkBitComplement,
    xtkBraceClose,
    xtkBraceOpen,
    xtkColon,
    xtkComma,
    xtkDecrement,
    xtkDivide,
    xtkDivideAssign,
    xtkEllipse,
    xtkGreaterThan,
    xtkGreaterThanEqual,
    xtkIncOr,
    xtkIncOrAssign,
    xtkIncrement,
    xtkLessThan,
    xtkLessThanEqual,
    xtkLogAnd,
    xtkLogComplement,
    xtkLogEqual,
    xtkLogOr,
    xtkMod,
    xtkModAssign,
    xtkMultiplyAssign,
    xtkNotEqual,
    xtkPoint,
    xtkQuestion,
    xtkRoundClose,
    xtkRoundOpen,
    xtkScopeResolution,
    xtkSemiColon,
    xtkShiftLeft,
    xtkShiftLeftAssign,
    xtkShiftRight,
    xtkShiftRightAssign,
    xtkSquareClose,
    xtkSquareOpen,
    xtkStar,
    xtkSubtract,
    xtkSubtractAssign,
    xtkXor,
    xtkXorAssign
  };

  static constexpr const char* SClassName = "TQuillCppSyn";
  static std::string ClassLanguageName();
  // hcUserSettings goes with EnumUserSettings and UseUserSettings, which import colours from
  // registry settings.
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcUserSettings, hcRegistry}; }

  TQuillCppSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TQuillIdentChars GetIdentChars() const override;
  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;
  void EnumUserSettings(TStrings& Settings) override;
  bool UseUserSettings(int SettingIndex) override;
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TQuillRange Range) const override;

  /// The extended kind of the last symbol token.
  TxtkTokenKind GetExtTokenID() const { return FExtTokenID; }

  // Each pointer is set from AddAttribute in the constructor. FKindAttributes and UseUserSettings
  // refer to these same objects.
  TQuillHighlighterAttributes* AsmAttri;
  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* InvalidAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;
  TQuillHighlighterAttributes* DirecAttri;

 private:
  // Lets TQuillCppTables take the addresses of the private scanning procs for its dispatch table.
  friend struct TQuillCppTables;
  void Symbol(int Len, TxtkTokenKind Ext);
  void AnsiCProc();
  void CommentBody();
  void DirectiveProc();
  void NullProc() { TQuillScanHighlighter::NullProc(); }
  // An end of line is reported as a tkSpace token.
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc() { SpaceRun(tkSpace); }
  void UnknownChar() { UnknownProc(tkUnknown); }
  void IdentProc();
  void NumberProc();
  void StringProc() { QuotedProc('"', true, tkString); }
  void CharProc() { QuotedProc('\'', true, tkString); }
  void SlashProc();
  void BraceOpenProc();
  void OperatorProc();  // every other operator and punctuation character
  // Stays xtkAdd until the first symbol is scanned.
  TxtkTokenKind FExtTokenID = xtkAdd;
  // Set by '{' and by the asm keywords; Next clears it on every call.
  bool FAsmStart = false;
};

}  // namespace ql
