/** @file SynHighlighterCpp.h  The C/C++ highlighter. */
#pragma once

#include <array>

#include "SynEditHighlighter.h"

namespace ql {

// Scanner for C and C++ built on TSynScanHighlighter. Its enums give the numbers reported as token
// kinds, as ranges stored at line end, and as sub-kinds of symbol tokens.
class TSynCppSyn : public TSynScanHighlighter {
 public:
  // tkUnknown has to stay last: FKindAttributes is sized tkUnknown + 1, so every kind indexes one
  // attribute slot.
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
  // These values are stored as the range at the end of a line, and GetRangeName turns them into
  // names such as rsUnknown in token dumps.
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
  // Finer kind of a symbol token, stored by Symbol and read through GetExtTokenID. The value only
  // means something while the current token is a symbol.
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

  // Must match the class name in the choice table's C/C++ row, because SynCreateChoiceHighlighter
  // finds registered highlighters by exact comparison with that name.
  static constexpr const char* SClassName = "TSynCppSyn";
  static std::string ClassLanguageName();
  static TSynHighlighterCapabilities ClassCapabilities() { return {hcUserSettings, hcRegistry}; }

  TSynCppSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TSynHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  TSynHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TSynHighlighterAttributes* GetTokenAttribute() const override;
  TSynIdentChars GetIdentChars() const override;
  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;
  void EnumUserSettings(TStrings& Settings) override;
  bool UseUserSettings(int SettingIndex) override;
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TSynRange Range) const override;

  /// The extended kind of the last symbol token.
  TxtkTokenKind GetExtTokenID() const { return FExtTokenID; }

  TSynHighlighterAttributes* AsmAttri;
  TSynHighlighterAttributes* CommentAttri;
  TSynHighlighterAttributes* IdentifierAttri;
  TSynHighlighterAttributes* InvalidAttri;
  TSynHighlighterAttributes* KeyAttri;
  TSynHighlighterAttributes* NumberAttri;
  TSynHighlighterAttributes* SpaceAttri;
  TSynHighlighterAttributes* StringAttri;
  TSynHighlighterAttributes* SymbolAttri;
  TSynHighlighterAttributes* DirecAttri;

 private:
  // TSynCppTables needs access to the private scanning procedures below.
  friend struct TSynCppTables;
  // Len is the number of characters the symbol spans, and Ext is stored in FExtTokenID for
  // GetExtTokenID.
  void Symbol(int Len, TxtkTokenKind Ext);
  void AnsiCProc();
  void CommentBody();
  void DirectiveProc();
  void NullProc() { TSynScanHighlighter::NullProc(); }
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

  // One attribute per token kind, indexed by TtkTokenKind; slots are null until they are filled.
  std::array<TSynHighlighterAttributes*, tkUnknown + 1> FKindAttributes{};
  // Starts as xtkAdd, so GetExtTokenID returns xtkAdd before any symbol has been scanned.
  TxtkTokenKind FExtTokenID = xtkAdd;
  bool FAsmStart = false;
};

}  // namespace ql
