/** @file QuillHighlighterFortran.h  The Fortran highlighter. */
#pragma once

#include "QuillHighlighterLineScript.h"

namespace ql {

class TQuillFortranSyn : public TQuillLineScriptSyn {
 public:
  static constexpr const char* SClassName = "TQuillFortranSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillFortranSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  void Next() override;

 private:
  friend struct TQuillFortranTables;
  void UpperCProc();  // a comment in the first column, else an identifier
  void NumberProc();
  void DoubleQuoteProc() { StringRun('"', true); }
  void QuoteProc() { StringRun('\'', false); }
  void PointProc();  // the dotted operators .GE. .AND. .TRUE. ...
  void EqualProc() { SymbolForms({"=="}); }
  void GreaterProc() { SymbolForms({">>=", ">>", ">="}); }
  void LowerProc() { SymbolForms({"<<=", "<<", "<="}); }
};

}  // namespace ql
