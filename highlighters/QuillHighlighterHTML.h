/** @file QuillHighlighterHTML.h  The HTML highlighter: text, entities, tags, comments and "<% %>"
 * blocks. */
#pragma once

#include "QuillEditHighlighter.h"

namespace ql {

class TQuillHTMLSyn : public TQuillScanHighlighter {
 public:
  enum TtkTokenKind {
    tkAmpersand,
    tkASP,
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkSpace,
    tkString,
    tkSymbol,
    tkText,
    tkUndefKey,
    tkValue
  };
  enum TRangeState { rsAmpersand, rsASP, rsComment, rsKey, rsParam, rsText, rsUnKnown, rsValue };

  static constexpr const char* SClassName = "TQuillHTMLSyn";
  static std::string ClassLanguageName();
  static TQuillHighlighterCapabilities ClassCapabilities() { return {hcRegistry}; }

  TQuillHTMLSyn();
  const char* ClassName() const override { return SClassName; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TQuillHighlighterCapabilities GetCapabilities() const override { return ClassCapabilities(); }

  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TQuillIdentChars GetIdentChars() const override;
  bool IsKeyword(const std::string& AKeyword) const override;
  void SetLine(std::string_view NewValue, int LineNumber) override;
  void Next() override;
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TQuillRange Range) const override;

  /// The number of character entities recognised in text, and the text of entry Index.
  static int EscapeAmpCount();
  static std::string_view EscapeAmp(int Index);

  TQuillHighlighterAttributes* ASPAttri;
  TQuillHighlighterAttributes* CommentAttri;
  TQuillHighlighterAttributes* IdentifierAttri;
  TQuillHighlighterAttributes* KeyAttri;
  TQuillHighlighterAttributes* SpaceAttri;
  TQuillHighlighterAttributes* SymbolAttri;
  TQuillHighlighterAttributes* TextAttri;
  TQuillHighlighterAttributes* UndefKeyAttri;
  TQuillHighlighterAttributes* ValueAttri;
  TQuillHighlighterAttributes* AndAttri;

 private:
  friend struct TQuillHTMLTables;
  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc();
  void TextProc();
  void AmpersandProc();
  void BraceOpenProc();   // '<'
  void BraceCloseProc();  // '>'
  void EqualProc();
  void StringProc();
  void IdentProc();  // tag name, attribute name or unquoted value, by range
  /// The rest of a comment or script block: up to a '>' preceded by Closer on the line.
  void BlockProc(int Kind, std::string_view Closer);
  /// Index of the entity that the text at Pos begins with; -1 when none.
  int MatchEntity(int Pos) const;

  int FAndCode = -1;  ///< entity found by the text scan, consumed by the next token
};

}  // namespace ql
