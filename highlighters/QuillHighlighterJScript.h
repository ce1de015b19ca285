/** @file QuillHighlighterJScript.h  The JavaScript highlighter with its browser vocabulary. */
#pragma once

#include "QuillBasicTokenKinds.h"
#include "QuillKindTableHighlighter.h"

namespace ql {

class TQuillJScriptSyn : public TQuillKindTableHighlighter, public TQuillBasicTokenKinds {
 public:
  enum TRangeState { rsUnknown, rsANSI };

  static constexpr const char* SClassName = "TQuillJScriptSyn";
  static std::string ClassLanguageName();

  TQuillJScriptSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }

  void Next() override;

 private:
  friend struct TQuillJScriptTables;
  void CommentBody();
  void SlashProc();
  void StringProc();
  void CharCodeProc() { PrefixedRun(Digits(), tkString); }  // '#' and its digits
  void HexProc() { PrefixedRun(HexDigits(), tkNumber); }    // '$' and its hexadecimal digits
  void NumberProc();
  void IdentProc();
  void OperatorProc();
};

}  // namespace ql
