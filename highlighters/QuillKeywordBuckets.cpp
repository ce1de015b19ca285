/** @file QuillKeywordBuckets.cpp  Keyword buckets and their flat look-up index. */
#include "QuillKeywordBuckets.h"

#include <algorithm>

namespace ql {

TQuillKeywordBuckets::TQuillKeywordBuckets(const TQuillHashRule& Rule, int DefaultKind)
    : FRule(Rule), FDefaultKind(DefaultKind), FIndex(Rule, DefaultKind) {}

void TQuillKeywordBuckets::AddList(int Kind, std::string_view Keywords) {
  EnumerateKeywords(
      Kind, Keywords, QuillIdentCharsOf(FRule.Ident),
      [this](const std::string& Word, int K) { QuillAddKeyword(FList, FRule, Word, K); });
  Index();
}

/// Each bucket's chain in its order (by length, then as added), which keeps the answers.
void TQuillKeywordBuckets::Index() {
  FIndex.Reset(static_cast<size_t>(FList.Count()));
  for (int h = 0; h < FList.Count(); ++h)
    for (const TQuillHashEntry* e = FList.Get(h); e; e = e->Next.get())
      FIndex.Add(static_cast<size_t>(h), e->Keyword, e->Kind);
}

}  // namespace ql
