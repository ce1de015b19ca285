/** @file QuillHighlighterBat.h  The MS-DOS batch file highlighter. */
#pragma once

#include <array>

#include "QuillEditHighlighter.h"

namespace ql {

class TQuillBatSyn : public TQuillScanHighlighter {
 public:
  // The order is alphabetical and must match `kTokenNames` and `FKindAttributes` in the .cpp,
  // which are indexed by these values. `tkNull` maps to no attribute.
  enum TtkTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkUnknown,
    tkVariable
  };

  static constexpr const char* SClassName = "TQuillBatSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillBatSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TQuillIdentChars GetIdentChars() const override;
  bool IsKeyword(const std::string& AKeyword) const override;
  /// No range: every line starts alike.
  TQuillRange GetRange() const override { return 0; }
  // The value is dropped on purpose, since `GetRange` always reports 0.
  void SetRange(TQuillRange Value) override { (void)Value; }
  void Next() override;
  std::string GetTokenKindName(int Kind) const override;

  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* VariableAttri;

 private:
  friend struct TQuillBatTables;
  // A member of this class, so that the dispatch table of `TQuillBatSyn` member pointers can hold
  // it.
  void NullProc() { TQuillScanHighlighter::NullProc(); }
  // A line break is scanned as a space token.
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc() { SpaceRun(tkSpace); }
  void UnknownChar() { UnknownProc(tkUnknown); }
  void IdentProc();
  // Because "Rr" is set after "A-Z_a-z", every word starting with 'r' comes here. For example,
  // "return" becomes the identifier 'r' followed by the word "eturn".
  void RemProc();    // 'R' or 'r': "rem" starts a comment
  void ColonProc();  // "::" starts a comment
  // Takes the '%' plus any digits that follow, so "%1" is one variable. "%PATH%" becomes '%', then
  // the identifier "PATH", then '%'.
  void VariableProc();
  // Digits and dots together form one number, so "1.2.3" is a single token.
  void NumberProc();
};

}  // namespace ql
