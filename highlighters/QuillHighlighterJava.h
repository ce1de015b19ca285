/** @file QuillHighlighterJava.h  The Java highlighter, with documentation comments and the
 * extended kind of every symbol. */
#pragma once

#include <initializer_list>
#include <string_view>

#include "QuillKindTableHighlighter.h"

namespace ql {

// Highlights Java and records an extended kind for every symbol token, besides its token kind. The
// shared tables live in TQuillJavaTables.
class TQuillJavaSyn : public TQuillKindTableHighlighter {
 public:
  // The order matters: kTokenNames and the kind-to-attribute list in the constructor are indexed
  // by these values.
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
  // One value for each symbol form that OperatorProc and SlashProc produce. For example, ">>>="
  // gives xtkUnsignShiftRightAssign.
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

  void Next() override;

  /// The extended kind of the last symbol token.
  TxtkTokenKind GetExtTokenID() const { return FExtTokenID; }

  // Set by the constructor through AddAttribute. InvalidAttri also serves tkUnknown.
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
  // Takes Len characters as one symbol and records Ext. Every symbol token passes through here.
  void Symbol(int Len, TxtkTokenKind Ext) {
    Run += Len;
    FTokenID = tkSymbol;
    FExtTokenID = Ext;
  }
  /// The first of Forms the line continues with, as a symbol of the matching extended kind.
  void Symbol(std::initializer_list<std::string_view> Forms,
              std::initializer_list<TxtkTokenKind> Exts);
  // Scans the character through UnknownProc, but as tkInvalid instead of tkUnknown.
  void InvalidChar() { UnknownProc(tkInvalid); }
  void CommentBody();
  void SlashProc();
  void StringProc();
  void NumberProc();
  void IdentProc();
  void OperatorProc();

  // Keeps the last symbol's value while non-symbol tokens are scanned. It holds xtkAdd until the
  // first symbol.
  TxtkTokenKind FExtTokenID = xtkAdd;
};

}  // namespace ql
