/** @file QuillHighlighterCss.h  The CSS highlighter: property-name parts, numbers, colour codes,
 * comments. */
#pragma once

#include "QuillBasicTokenKinds.h"
#include "QuillTableSyn.h"

namespace ql {

// The template's 9 must equal the number of basic token kinds; the static_assert below stops the
// build if they differ.
class TQuillCssSyn : public TQuillTableSyn<TQuillCssSyn, 9>, public TQuillBasicTokenKinds {
 public:
  static_assert(tkUnknown + 1 == 9);
  // rsCStyle marks a block comment still open at the end of a line; kRangeNames names these values
  // in order.
  enum TRangeState { rsUnknown, rsCStyle };

  static constexpr const char* SClassName = "TQuillCssSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillCssSyn();

  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;

 private:
  friend struct TQuillCssTables;
  void SlashProc();
  void CommentBody();
  void HexProc();  // '#' and '$'
  void NumberProc();
  void StringProc();
  void BraceProc();
  void IdentProc();
  // Whitespace is a tkSpace run.
  void BlankRun() { SpaceRunInline(tkSpace); }
};

}  // namespace ql
