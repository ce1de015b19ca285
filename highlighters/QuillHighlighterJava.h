/** @file QuillHighlighterJava.h  The Java highlighter, with documentation comments and the
 * extended kind of every symbol. */
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "QuillEditHighlighter.h"

namespace ql {

class TQuillJavaSyn : public TQuillScanHighlighter {
 public:
  enum TtkTokenKind {
    tkComment,
    tkDocument,
    tkIdentifier,
    tkInvalid,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };
  /// rsANil is never entered.
  enum TRangeState { rsANil, rsComment, rsDocument, rsUnknown };
  enum TxtkTokenKind {
    xtkAdd,
    xtkAddAssign,
    xtkAnd,
    xtkAndAssign,
    xtkAssign,
    xtkBitComplement,
    xtkBraceClose,
    xtkBraceOpen,
    xtkColon,
    xtkCondAnd,
    xtkCondOr,
    xtkDecrement,
    xtkDivide,
    xtkDivideAssign,
    xtkGreaterThan,
    xtkGreaterThanEqual,
    xtkIncOr,
    xtkIncOrAssign,
    xtkIncrement,
    xtkLessThan,
    xtkLessThanEqual,
    xtkLogComplement,
    xtkLogEqual,
    xtkMultiply,
    xtkMultiplyAssign,
    xtkNotEqual,
    xtkPoint,
    xtkQuestion,
    xtkRemainder,
    xtkRemainderAssign,
    xtkRoundClose,
    xtkRoundOpen,
    xtkSemiColon,
    xtkShiftLeft,
    xtkShiftLeftAssign,
    xtkShiftRight,
    xtkShiftRightAssign,
    xtkSquareClose,
    xtkSquareOpen,
    xtkSubtract,
    xtkSubtractAssign,
    xtkUnsignShiftRight,
    xtkUnsignShiftRightAssign,
    xtkXor,
    xtkXorAssign
  };

  static constexpr const char* SClassName = "TQuillJavaSyn";
  static std::string ClassLanguageName();

  TQuillJavaSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }

  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TQuillHighlighterAttributes* GetTokenAttribute() const override;
  TQuillIdentChars GetIdentChars() const override;
  void Next() override;
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TQuillRange Range) const override;

  /// The extended kind of the last symbol token.
  TxtkTokenKind GetExtTokenID() const { return FExtTokenID; }

  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* DocumentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* InvalidAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;

 private:
  friend struct TQuillJavaTables;
  void Symbol(int Len, TxtkTokenKind Ext) {
    Run += Len;
    FTokenID = tkSymbol;
    FExtTokenID = Ext;
  }
  /// The first of Forms the line continues with, as a symbol of the matching extended kind.
  void Symbol(std::initializer_list<std::string_view> Forms,
              std::initializer_list<TxtkTokenKind> Exts);
  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc() { SpaceRun(tkSpace); }
  void UnknownChar() { UnknownProc(tkUnknown); }
  void InvalidChar() { UnknownProc(tkInvalid); }
  void CommentBody();
  void SlashProc();
  void StringProc();
  void NumberProc();
  void IdentProc();
  void OperatorProc();

  std::array<TQuillHighlighterAttributes*, tkUnknown + 1> FKindAttributes{};
  TxtkTokenKind FExtTokenID = xtkAdd;
};

}  // namespace ql
