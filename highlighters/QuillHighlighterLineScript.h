/** @file QuillHighlighterLineScript.h  What the line-oriented script languages share (Python,
 * Visual Basic, VBScript, Foxpro, Fortran): one set of token kinds, seven attributes, no state
 * from one line to the next, and the small scanners they all use.
 *
 * A language derives from TQuillLineScriptSyn, gives its look to the constructor, builds a
 * static keyword table (rule S) and a static dispatch table of its own class, and implements
 * Next as one dispatch call.
 */
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "QuillBasicTokenKinds.h"
#include "QuillEditHighlighter.h"
#include "QuillHighlighterHashEntries.h"

namespace ql {

class TQuillLineScriptSyn : public TQuillScanHighlighter, public TQuillBasicTokenKinds {
 public:
  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TQuillIdentChars GetIdentChars() const override;
  bool IsKeyword(const std::string& AKeyword) const override;
  /// No range: every line starts alike.
  TQuillRange GetRange() const override { return 0; }
  void SetRange(TQuillRange Value) override { (void)Value; }
  std::string GetTokenKindName(int Kind) const override;

 protected:
  /// A language's attribute defaults and the two places where the languages differ in
  /// painting.
  struct TLook {
    TColor CommentColor = clNone;
    TFontStyles CommentStyle = 0;
    TFontStyles KeyStyle = 0;
    TColor NumberColor = clNone;
    TColor StringColor = clNone;
    TQuillHighlighterAttributes* TQuillLineScriptSyn::*UnknownAttri =
        &TQuillLineScriptSyn::IdentifierAttri;
    bool IdentifierAndStringDefaults = true;  ///< GetDefaultAttribute answers indices 1 and 3
  };
  /// Keywords: the language's table (rule S, default kind tkIdentifier, keywords tkKey).
  TQuillLineScriptSyn(const TLook& Look, const char* Filter, const TQuillKeywordTable& Keywords);

  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(tkSpace); }
  void SpaceProc() { SpaceRun(tkSpace); }
  void UnknownChar() { UnknownProc(tkUnknown); }
  void CommentToEol() { ToEol(tkComment); }
  void Symbol(int Len) {
    Run += Len;
    FTokenID = tkSymbol;
  }
  void SymbolChar() { Symbol(1); }
  /// The first of Forms the line continues with at Run (longest first), else one character.
  void SymbolForms(std::initializer_list<std::string_view> Forms);
  /// A string from the opener at Run up to the next Close, or to the end of the line; with
  /// Triple, three quotes open a string whose scan starts after the first two (QuillStringEnd).
  void StringRun(char Close, bool Triple);
  /// A number from the digit at Run over Chars; with StopAtRange not into a "..".
  void NumberRun(const TQuillCharTable& Chars, bool StopAtRange);
  /// An identifier or keyword from Run.
  void IdentProc();
  /// True when the line continues at Pos with Upper, letters compared without case.
  bool LookingAtNoCase(int Pos, std::string_view Upper) const;

 private:
  const TQuillKeywordTable& FKeywords;
  bool FIdentifierAndStringDefaults;
};

}  // namespace ql
