/** @file QuillHighlighterPerl.h  The Perl highlighter: every construct ends with its line. */
#pragma once

#include "QuillKindTableHighlighter.h"

namespace ql {

// Keeps no scanning state between lines, so GetRange, SetRange and ResetRange do nothing. Its word
// lookup and dispatch tables live in TQuillPerlTables.
class TQuillPerlSyn : public TQuillKindTableHighlighter {
 public:
  // The order of these kinds matters: kTokenNames and the first attribute list in the constructor
  // are both indexed by these values.
  enum TtkTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkOperator,
    tkPragma,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkVariable
  };

  static constexpr const char* SClassName = "TQuillPerlSyn";
  static std::string ClassLanguageName();

  TQuillPerlSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }

  /// No state crosses a line end: the range is always 0.
  TQuillRange GetRange() const override { return 0; }
  void SetRange(TQuillRange Value) override { (void)Value; }
  void ResetRange() override {}
  void Next() override;

  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* InvalidAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* OperatorAttri;
  TQuillHighlighterAttributes* PragmaAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;
  TQuillHighlighterAttributes* VariableAttri;

 private:
  friend struct TQuillPerlTables;
  // Marks a variable token Len characters long. IdentProc calls it with 2 or 3 only after checking
  // that those characters are in the line.
  void Variable(int Len) {
    Run += Len;
    FTokenID = tkVariable;
  }
  // A '#' turns the rest of the line into a comment.
  void CommentProc() { ToEol(tkComment); }
  void InterpolatedProc();
  void LiteralProc();
  void NumberOrPointProc();
  void IdentProc();
  void OperatorProc();  // the multi-character operators by their first character
  void Word();
};

}  // namespace ql
