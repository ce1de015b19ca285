/** @file QuillKeywordBuckets.cpp  Keyword buckets and their flat look-up index. */
#include "QuillKeywordBuckets.h"

#include <algorithm>

namespace ql {

TQuillKeywordBuckets::TQuillKeywordBuckets(const TQuillHashRule& Rule, int DefaultKind)
    : FRule(Rule),
      FDefaultKind(DefaultKind),
      FFast(Rule.Mode == TQuillHashMode::MulMask && Rule.Mask >= 0) {
  for (size_t c = 0; c < 256; ++c) {
    FStep[c] = Rule.Measure[c] ? Rule.Value[c] : -1;
    if (Rule.Measure[c] && Rule.Value[c] < 0) FFast = false;
  }
}

void TQuillKeywordBuckets::AddList(int Kind, std::string_view Keywords) {
  EnumerateKeywords(
      Kind, Keywords, QuillIdentCharsOf(FRule.Ident),
      [this](const std::string& Word, int K) { QuillAddKeyword(FList, FRule, Word, K); });
  Index();
}

/// Each bucket's chain in its order (by length, then as added), which keeps the answers.
void TQuillKeywordBuckets::Index() {
  if (!FFast) return;
  FFlat.assign(static_cast<size_t>(FRule.Mask) + 1, {});
  FLengths.assign(FFlat.size(), 0);
  for (int h = 0; h < FList.Count() && h <= FRule.Mask; ++h)
    for (const TQuillHashEntry* e = FList.Get(h); e; e = e->Next.get()) {
      FFlat[static_cast<size_t>(h)].push_back({e->Keyword, e->Kind});
      FLengths[static_cast<size_t>(h)] |= uint64_t{1} << std::min(e->KeywordLen, 63);
    }
}

int TQuillKeywordBuckets::IdentKind(const char* p, const char* End, int& Len) const {
  if (!FFast) return QuillBucketIdentKind(FList, FRule, p, End, Len, FDefaultKind);
  const char* q = p;
  uint32_t h = 0;
  for (; q < End; ++q) {
    int v = FStep[static_cast<unsigned char>(*q)];
    if (v < 0) break;
    h = h * static_cast<uint32_t>(FRule.Mul) + static_cast<uint32_t>(v);
  }
  Len = static_cast<int>(q - p);
  auto slot = static_cast<size_t>(h & static_cast<uint32_t>(FRule.Mask));
  if (!((FLengths[slot] >> std::min(Len, 63)) & 1)) return FDefaultKind;
  for (const Entry& e : FFlat[slot])
    if (static_cast<int>(e.Word.size()) == Len && FRule.Comp(p, Len, e.Word)) return e.Kind;
  return FDefaultKind;
}

}  // namespace ql
