/** @file QuillKeywordBuckets.h  A language's keyword buckets with their hash rule: filled from
 * comma-separated lists, asked for the kind of an identifier.
 *
 * The buckets themselves (TQuillHashEntryList) keep the order and the duplicate check of the
 * scheme. For look-ups they are copied into a keyword index (TQuillKeywordIndex); the answers
 * are the buckets' own.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "QuillHighlighterHashEntries.h"

namespace ql {

class TQuillKeywordBuckets {
 public:
  TQuillKeywordBuckets(const TQuillHashRule& Rule, int DefaultKind);

  /// Adds every word of the comma-separated Keywords with Kind; a word already there (in any
  /// letter case) raises "Keyword "%s" already in list".
  void AddList(int Kind, std::string_view Keywords);
  /// The kind of the identifier at p (the default kind when it is no keyword); Len gets the
  /// measured length.
  int IdentKind(const char* p, const char* End, int& Len) const {
    return FIndex.IdentKind(p, End, Len);
  }
  /// IdentKind, reading from Src16 (TQuillKeywordIndex::IdentKindAt).
  int IdentKindAt(const char* p, const char* End, const char* Src16, int& Len) const {
    return FIndex.IdentKindAt(p, End, Src16, Len);
  }
  const TQuillKeywordIndex& Index() const { return FIndex; }
  /// Whether the whole of Word is a keyword of any kind.
  bool IsKeyword(std::string_view Word) const {
    int len = 0;
    return IdentKind(Word.data(), Word.data() + Word.size(), len) != FDefaultKind &&
           len == static_cast<int>(Word.size());
  }
  const TQuillHashEntryList& List() const { return FList; }

 private:
  void Index();

  const TQuillHashRule& FRule;
  int FDefaultKind;
  TQuillHashEntryList FList;
  TQuillKeywordIndex FIndex;  ///< the buckets' chains, in their order
};

}  // namespace ql
