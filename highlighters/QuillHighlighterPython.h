/** @file QuillHighlighterPython.h  The Python highlighter: one line at a time, no state between
 * lines. */
#pragma once

#include "QuillHighlighterLineScript.h"

namespace ql {

class TQuillPythonSyn : public TQuillLineScriptSyn {
 public:
  /// Kept for the names only: the range handed out is always 0.
  enum TRangeState { rsANil, rsComment, rsUnKnown };

  static constexpr const char* SClassName = "TQuillPythonSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillPythonSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  void Next() override;
  std::string GetRangeName(TQuillRange Range) const override;

 private:
  friend struct TQuillPythonTables;
  void NumberProc();
  void HexProc();  // '$'
  void StringProc() { StringRun(FLine[Run], true); }
  void PointProc() { SymbolForms({".)", ".."}); }
  void LowerProc() { SymbolForms({"<=", "<>"}); }
  void GreaterProc() { SymbolForms({">="}); }
};

}  // namespace ql
