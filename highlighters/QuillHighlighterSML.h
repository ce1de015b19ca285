/** @file QuillHighlighterSML.h  The Standard ML highlighter: reserved words, character
 * constants, operators, syntax errors. */
#pragma once

#include "QuillTableSyn.h"

namespace ql {

// Scans Standard ML for a table-driven base that takes this class itself and the number of token
// kinds, 12. Token kinds index the base's tables, so the enumerators must stay dense from zero and
// keep their order.
class TQuillSMLSyn : public TQuillTableSyn<TQuillSMLSyn, 12> {
 public:
  enum TtkTokenKind {
    tkCharacter,
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkOperator,
    tkSpace,
    tkString,
    tkSymbol,
    tkSyntaxError,
    tkUnknown
  };
  // The count handed to the base must match the enumeration. Adding a kind without raising the 12
  // in the base list stops the build here rather than overrunning a table.
  static_assert(tkUnknown + 1 == 12);

  static constexpr const char* SClassName = "TQuillSMLSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillSMLSyn();

  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;

  /// Whether the operators of the Basis library ("::", '@', '^') are coloured as operators.
  bool Basis() const { return FBasis; }
  void SetBasis(bool Value) { FBasis = Value; }

  TQuillHighlighterAttributes* CharacterAttri;
  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* OperatorAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;
  TQuillHighlighterAttributes* SyntaxErrorAttri;

 private:
  friend struct TQuillSMLTables;
  // Operator characters go through the same path as unknown characters but are labelled
  // tkOperator.
  void OperatorChar() { UnknownProc(tkOperator); }
  void StringProc();     // '"'
  void CharacterProc();  // '#'
  void QuoteProc();      // '\''
  void RoundOpenProc();  // '(' and comments
  void ColonProc();
  void BasisProc();  // '@' and '^'
  void NumberProc();
  void IdentProc();

  // Starts true, so "::", '@' and '^' are coloured as operators until SetBasis(false) is called.
  bool FBasis = true;
};

}  // namespace ql
