/** @file QuillAttributeLookup.h  The attribute of a token kind (a table by kind) and of a
 * GetDefaultAttribute index, for the languages that answer all five indices. */
#pragma once

#include <array>

#include "QuillEditHighlighter.h"

namespace ql {

/// Table[Kind]; null for a kind outside the table or without an attribute.
template <size_t N>
TQuillHighlighterAttributes* QuillAttributeOfKind(
    const std::array<TQuillHighlighterAttributes*, N>& Table, int Kind) {
  return static_cast<unsigned>(Kind) < N ? Table[static_cast<size_t>(Kind)] : nullptr;
}

/// GetDefaultAttribute: 0 comment, 1 identifier, 2 keyword, 3 string, 4 whitespace.
inline TQuillHighlighterAttributes* QuillDefaultAttribute(int Index,
                                                          TQuillHighlighterAttributes* Comment,
                                                          TQuillHighlighterAttributes* Identifier,
                                                          TQuillHighlighterAttributes* Key,
                                                          TQuillHighlighterAttributes* String,
                                                          TQuillHighlighterAttributes* Space) {
  const std::array<TQuillHighlighterAttributes*, 5> five{Comment, Identifier, Key, String, Space};
  return QuillAttributeOfKind(five, Index);
}

}  // namespace ql
