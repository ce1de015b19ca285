/** @file QuillHighlighterFoxpro.h  The Foxpro highlighter. */
#pragma once

#include "QuillHighlighterLineScript.h"

namespace ql {

class TQuillFoxproSyn : public TQuillLineScriptSyn {
 public:
  static constexpr const char* SClassName = "TQuillFoxproSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillFoxproSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  void Next() override;

 private:
  friend struct TQuillFoxproTables;
  void NumberProc();
  void StarProc();       // a comment in the first column, else a symbol
  void AmpersandProc();  // "&&" comment
  void DoubleQuoteProc() { StringRun('"', true); }
  void QuoteProc() { StringRun('\'', false); }
  void BraceProc() { StringRun('}', false); }  // up to the next '}'
  void PointProc();                            // the logical operators .T. .F. .AND. .NOT. .OR.
  void AtProc() {
    ++Run;
    FTokenID = tkKey;
  }
  void EqualProc() { SymbolForms({"=="}); }
  void GreaterProc() { SymbolForms({">>=", ">>", ">="}); }
  void LowerProc() { SymbolForms({"<<=", "<<", "<="}); }
};

}  // namespace ql
