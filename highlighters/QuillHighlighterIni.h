/** @file QuillHighlighterIni.h  The INI highlighter: sections, keys, comments and values. */
#pragma once

#include "QuillTableSyn.h"

namespace ql {

// The INI highlighter. It plugs its own type and its count of 10 token kinds into the table-driven
// base.
class TQuillIniSyn : public TQuillTableSyn<TQuillIniSyn, 10> {
 public:
  // The order must match kTokenNames and FKindAttributes in the .cpp, which both index by these
  // values.
  enum TtkTokenKind {
    tkComment,
    tkText,
    tkSection,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };
  // Keeps the enum in step with the kind count passed to the base class.
  static_assert(tkUnknown + 1 == 10);

  static constexpr const char* SClassName = "TQuillIniSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillIniSyn();

  void Next() override;

  // Each of these is set once in the constructor; FKindAttributes maps token kinds onto them.
  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* TextAttri;
  TQuillHighlighterAttributes* SectionAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;

 private:
  friend struct TQuillIniTables;
  // The fallback for characters with no handler of their own, and for '[' or ';' after column 0.
  void TextProc() { UnknownProc(tkText); }
  void SectionOpenProc();  // '['
  void SemiColonProc();
  void KeyProc();  // anything else at the start of the line
  void EqualProc() { UnknownProc(tkSymbol); }
  void NumberProc();
  void StringProc();  // '"' and '\''
};

}  // namespace ql
