/** @file QuillBasicTokenKinds.h  The token kinds of the languages that have no others. */
#pragma once

namespace ql {

/// Comments, identifiers, keywords, the end of the line, numbers, blanks, strings, symbols and
/// unknown characters, with their names for token dumps. A language with just these kinds
/// derives from this as well as from its highlighter base.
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
};

}  // namespace ql
