/** @file QuillHighlighterM3.h  The Modula-3 highlighter: two keyword classes, nested comments and
 * pragmas, based numbers. */
#pragma once

#include "QuillKeywordBuckets.h"
#include "QuillTableSyn.h"

namespace ql {

class TQuillM3Syn : public TQuillTableSyn<TQuillM3Syn, 12> {
 public:
  enum TtkTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkPragma,
    tkReserved,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkSyntaxError
  };
  static_assert(tkSyntaxError + 1 == 12);
  enum TTokenRange { trNone, trComment, trPragma };

  /// The range is the TTokenRange in the lowest byte and the nesting depth in bits 16 to 31.
  static TQuillRange MakeRange(TTokenRange Kind, int Depth) {
    return static_cast<TQuillRange>(Kind) | (static_cast<TQuillRange>(Depth) << 16);
  }
  static TTokenRange RangeKind(TQuillRange Range) { return static_cast<TTokenRange>(Range & 0xFF); }
  static int RangeDepth(TQuillRange Range) { return static_cast<int>((Range >> 16) & 0xFFFF); }
  /// Deeper nesting than the range can hold counts as this depth.
  static constexpr int MaxDepth = 0xFFFF;

  static constexpr const char* SClassName = "TQuillM3Syn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillM3Syn();

  bool IsKeyword(const std::string& AKeyword) const override;
  void Next() override;
  std::string GetRangeName(TQuillRange Range) const override;

  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* NumberAttri;
  TQuillHighlighterAttributes* PragmaAttri;
  TQuillHighlighterAttributes* ReservedAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* StringAttri;
  TQuillHighlighterAttributes* SymbolAttri;
  TQuillHighlighterAttributes* SyntaxErrorAttri;

 private:
  friend struct TQuillM3Tables;
  void RoundOpenProc();  // '(': a comment, "(." or '('
  void LowerProc();      // '<': a pragma or '<'
  void StringProc() { QuotedProc('"', true, tkString); }
  void CharProc();  // '\''
  void NumberProc();
  void IdentProc();
  /// Opens a comment or pragma at Run ("(*" or "<*") one level deeper.
  void OpenNested(TTokenRange Kind, int TokenKind);
  /// The rest of an open comment or pragma on this line.
  void ContinueNested();
  /// Scans nested text from Run until the construct closes or the line ends.
  void NestedBody();

  TQuillKeywordBuckets FKeywords{QuillHashRuleM(), tkIdentifier};
};

}  // namespace ql
