/** @file QuillHighlighterVB.h  Visual Basic and VBScript: one scanner, two keyword lists. */
#pragma once

#include "QuillHighlighterLineScript.h"

namespace ql {

/// The scanner both Basic highlighters use; a language gives its keyword table and the kind
/// of the characters it does not know.
class TQuillBasicScanSyn : public TQuillLineScriptSyn {
 public:
  void Next() override;

 protected:
  TQuillBasicScanSyn(const TQuillKeywordTable& Keywords, int UnknownKind, const char* Filter);

 private:
  friend struct TQuillBasicTables;
  void NumberProc();
  void StringProc() { StringRun('"', true); }
  void DateProc() { StringRun('#', false); }
  void LowerProc() { SymbolForms({"<=", "<>"}); }
  void GreaterProc() { SymbolForms({">="}); }
  void OtherChar() { UnknownProc(FUnknownKind); }

  int FUnknownKind;
};

class TQuillVBSyn : public TQuillBasicScanSyn {
 public:
  static constexpr const char* SClassName = "TQuillVBSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillVBSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }
};

/// VBScript: the Visual Basic scanner with a short keyword list; a character it does not know
/// is an identifier.
class TQuillVBScriptSyn : public TQuillBasicScanSyn {
 public:
  static constexpr const char* SClassName = "TQuillVBScriptSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillVBScriptSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }
};

}  // namespace ql
