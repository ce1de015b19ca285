/** @file QuillBasicTokenKinds.h  The token kinds of the languages that have no others, and the
 * attributes that paint them. */
#pragma once

#include <vector>

namespace ql {

class TQuillHighlighterAttributes;

/// Comments, identifiers, keywords, the end of the line, numbers, blanks, strings, symbols and
/// unknown characters, with their names for token dumps and their attributes. A language with
/// just these kinds derives from this as well as from its highlighter base.
struct TQuillBasicTokenKinds {
  enum TtkTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };
  static constexpr const char* KindNames[] = {"tkComment", "tkIdentifier", "tkKey",
                                              "tkNull",    "tkNumber",     "tkSpace",
                                              "tkString",  "tkSymbol",     "tkUnknown"};

  TQuillHighlighterAttributes* CommentAttri = nullptr;
  TQuillHighlighterAttributes* IdentifierAttri = nullptr;
  TQuillHighlighterAttributes* KeyAttri = nullptr;
  TQuillHighlighterAttributes* NumberAttri = nullptr;
  TQuillHighlighterAttributes* SpaceAttri = nullptr;
  TQuillHighlighterAttributes* StringAttri = nullptr;
  TQuillHighlighterAttributes* SymbolAttri = nullptr;

  /// Each kind's attribute by kind (none for the end of the line); unknown characters are
  /// painted with Unknown.
  std::vector<TQuillHighlighterAttributes*> BasicKindAttributes(
      TQuillHighlighterAttributes* Unknown) const {
    return {CommentAttri, IdentifierAttri, KeyAttri,    nullptr, NumberAttri,
            SpaceAttri,   StringAttri,     SymbolAttri, Unknown};
  }
};

}  // namespace ql
