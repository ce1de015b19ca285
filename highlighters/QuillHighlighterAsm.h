/** @file QuillHighlighterAsm.h  The x86 assembly highlighter: mnemonics, numbers with radix
 * letters, comments. */
#pragma once

#include "QuillBasicTokenKinds.h"
#include "QuillKeywordBuckets.h"
#include "QuillTableSyn.h"

namespace ql {

// The 9 passed to `TQuillTableSyn` is the number of token kinds taken from
// `TQuillBasicTokenKinds`.
class TQuillAsmSyn : public TQuillTableSyn<TQuillAsmSyn, 9>, public TQuillBasicTokenKinds {
 public:
  // Fails the build if the basic kinds ever stop ending at 9, so the template argument stays in
  // step with them.
  static_assert(tkUnknown + 1 == 9);

  static constexpr const char* SClassName = "TQuillAsmSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillAsmSyn();
  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;

 private:
  friend struct TQuillAsmTables;
  // Stray punctuation such as '$' or '@', and bytes 127 to 255, become identifier tokens rather
  // than unknown ones.
  void IdentifierChar() { UnknownProc(tkIdentifier); }
  void CommentProc() { ToEol(tkComment); }
  void SlashProc();
  void StringProc();
  void NumberProc();
  void LowerProc();    // '<'
  void GreaterProc();  // '>'
  void IdentProc();

  // Words that match no mnemonic fall back to `tkIdentifier`.
  TQuillKeywordBuckets FKeywords{QuillHashRuleA(), tkIdentifier};
};

}  // namespace ql
