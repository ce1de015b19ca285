/** @file QuillKindTableHighlighter.h  What the table-driven languages with token kinds of their
 * own share: the attribute of each kind by table, the five default attributes, the names of kinds
 * and ranges for dumps, and the small token procedures their dispatch tables point to.
 *
 * A language derives from TQuillKindTableHighlighter, passes its kinds and names (TLanguage) to
 * the constructor, adds its attributes and calls FinishAttributes, then builds its static
 * dispatch table from LineDispatch. Its dispatch table may name the shared procedures through
 * the language's own class ("&TQuillPasSyn::SpaceProc").
 */
#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "QuillEditHighlighter.h"
#include "QuillHighlighterHashEntries.h"

namespace ql {

class TQuillKindTableHighlighter : public TQuillScanHighlighter {
 public:
  /// 0 comment, 1 identifier, 2 keyword, 3 string, 4 whitespace; null otherwise.
  TQuillHighlighterAttributes* GetDefaultAttribute(int Index) const override;
  TQuillIdentChars GetIdentChars() const override { return FIdentChars; }
  std::string GetTokenKindName(int Kind) const override;
  std::string GetRangeName(TQuillRange Range) const override;

 protected:
  /// A language's kinds: their names, the ordinals the shared procedures produce, its range
  /// names (none: the range is shown as a number), its identifier characters and file filter.
  struct TLanguage {
    std::span<const char* const> KindNames;
    std::span<const char* const> RangeNames;
    int Null, Space, Symbol, Unknown;
    TQuillRange InitialRange = 0;
    std::string_view IdentChars = "0-9A-Z_a-z";
    const char* Filter = "";
  };
  explicit TQuillKindTableHighlighter(const TLanguage& Language);

  /// After the attributes are added: every change of one notifies the hooked editors and their
  /// present look becomes their default. KindAttributes: each kind's attribute, by ordinal
  /// (null for the end of the line); Defaults: comment, identifier, keyword, string, whitespace.
  void FinishAttributes(std::vector<TQuillHighlighterAttributes*> KindAttributes,
                        const std::array<TQuillHighlighterAttributes*, 5>& Defaults);

  /// A dispatch table of language T: Default for every character, then the end of the line,
  /// blanks (characters 1..32) and line breaks (CR LF as one token).
  template <class T>
  static TQuillDispatchTable<T> LineDispatch(void (T::*Default)()) {
    using B = TQuillKindTableHighlighter;
    return TQuillDispatchTable<T>(Default, &B::NullProc, &B::SpaceProc, &B::LineEnd);
  }

  void NullProc() { TQuillScanHighlighter::NullProc(); }
  void LineEnd() { LineEndProc(FKinds.Space); }
  void SpaceProc() { SpaceRun(FKinds.Space); }
  /// SpaceProc, inlined where a language calls its frequent tokens directly (TQuillHotDispatch).
  void BlankRun() { SpaceRunInline(FKinds.Space); }
  void UnknownChar() { UnknownProc(FKinds.Unknown); }
  void SymbolChar() { Symbol(1); }
  void Symbol(int Len) {
    Run += Len;
    FTokenID = FKinds.Symbol;
  }
  /// The first of Forms (longest first) the line continues with at Run, else one character.
  void SymbolForms(std::initializer_list<std::string_view> Forms);
  /// The character at Run and the characters of Chars after it, as Kind ("#13", "$1F", "$x").
  void PrefixedRun(const TQuillCharTable& Chars, int Kind);
  /// A number from Run over Chars, not into a "..".
  void NumberRun(const TQuillCharTable& Chars, int Kind);
  /// From Run up to Closer (included) or the end of the line, as Kind; true when closed.
  bool CommentTo(std::string_view Closer, int Kind);
  /// An identifier from Run, its kind from Keywords, over the characters of their rule.
  void KeywordIdent(const TQuillKeywordTable& Keywords);

  /// Characters often scanned over.
  static const TQuillCharTable& Digits();     ///< 0-9
  static const TQuillCharTable& HexDigits();  ///< 0-9 A-F a-f
  /// The characters of a number in Java and PHP: "-.0-9A-FLXa-flx" ("1-2" is one number).
  static const TQuillCharTable& CNumberChars();

 private:
  TLanguage FKinds;
  TQuillIdentChars FIdentChars;
  std::array<TQuillHighlighterAttributes*, 5> FDefaults{};
};

}  // namespace ql
