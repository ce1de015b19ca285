/** @file SynHighlighterHashEntries.cpp  The hash rules, keyword tables and keyword buckets. */
#include "SynHighlighterHashEntries.h"

#include <cstring>

namespace ql {

// Each character marks itself, and "x-y" marks x through y inclusive, so "0-9A-Z_a-z" marks the
// digits, both letter cases and '_'. A '-' without two characters after it marks itself. A range
// written backwards, such as "z-a", marks nothing.
TSynCharTable SynCharTable(std::string_view Ranges) {
  TSynCharTable t{};
  for (size_t i = 0; i < Ranges.size(); ++i) {
    auto from = static_cast<unsigned char>(Ranges[i]);
    auto to = from;
    if (i + 2 < Ranges.size() && Ranges[i + 1] == '-') {
      to = static_cast<unsigned char>(Ranges[i + 2]);
      i += 2;
    }
    // An int counter is used because an unsigned char loop with to = 255 would wrap and never end.
    for (int c = from; c <= to; ++c) t[c] = true;
  }
  return t;
}

namespace {

/// Letters weighted by alphabet position: upper-case 'A' = UpperBase .. and lower-case likewise.
void LetterValues(TSynHashRule& r, int UpperBase, int LowerBase) {
  // Example: LetterValues(x, 1, 2) gives 'A' = 1 and 'Z' = 26, and 'a' = 2 and 'z' = 27.
  for (int c = 'A'; c <= 'Z'; ++c) r.Value[c] = UpperBase + (c - 'A');
  for (int c = 'a'; c <= 'z'; ++c) r.Value[c] = LowerBase + (c - 'a');
}

void DigitValues(TSynHashRule& r, int Base) {
  for (int c = '0'; c <= '9'; ++c) r.Value[c] = Base + (c - '0');
}

// Measure, the set of characters that keeps the hash going, starts out equal to Ident; rules that
// stop at a different set overwrite it afterwards.
TSynHashRule MakeRule(std::string_view Ident, TSynHashMode Mode, int Mul, int Mask) {
  TSynHashRule r;
  r.Ident = SynCharTable(Ident);
  r.Measure = r.Ident;
  r.Mode = Mode;
  r.Mul = Mul;
  r.Mask = Mask;
  return r;
}

constexpr std::string_view kStdIdent = "0-9A-Z_a-z";

}  // namespace

// Both letter cases weigh 1..26 and the rule is not made case sensitive, so "if" and "IF" both
// hash to 9 + 6 = 15, and Comp treats them as equal.
const TSynHashRule& SynHashRuleS() {
  static const TSynHashRule r = [] {
    TSynHashRule x = MakeRule(kStdIdent, TSynHashMode::Sum, 0, -1);
    LetterValues(x, 1, 1);
    x.Value['_'] = 31;
    return x;
  }();
  return r;
}

// Lower case weighs one more than upper case ('i' = 10, 'f' = 7, so "if" = 17), and Lookup and
// Comp compare bytes exactly.
static TSynHashRule MakeRuleC(std::string_view Ident) {
  TSynHashRule x = MakeRule(Ident, TSynHashMode::Sum, 0, -1);
  LetterValues(x, 1, 2);
  x.CaseSensitive = true;
  return x;
}

const TSynHashRule& SynHashRuleC() {
  static const TSynHashRule r = MakeRuleC(kStdIdent);
  return r;
}

// Same weights as the C rule, but '$' is part of the identifier and of the measured run.
const TSynHashRule& SynHashRuleJava() {
  static const TSynHashRule r = MakeRuleC("0-9A-Z_a-z$");
  return r;
}

// Every character in the wider measure set weighs its own byte value, so "$x" = 36 + 120 = 156.
// The set also takes in '$', '%' and '@', which Ident leaves out.
const TSynHashRule& SynHashRuleP() {
  static const TSynHashRule r = [] {
    TSynHashRule x = MakeRule(kStdIdent, TSynHashMode::Sum, 0, -1);
    x.Measure = SynCharTable("$%0-9@A-Z_a-z");
    for (int c = 0; c < 256; ++c) x.Value[c] = x.Measure[c] ? c : 0;
    x.CaseSensitive = true;
    return x;
  }();
  return r;
}

// Multiplies by 3 and masks to 0..1023: '_' = 1, letters 2..27 in either case, digits 28..37.
// Example "ab": (0·3+2)·3+3 = 9. Both variants are built once, and WithAt chooses whether '@'
// continues an identifier.
const TSynHashRule& SynHashRuleQ(bool WithAt) {
  static const auto make = [](bool at) {
    TSynHashRule x =
        MakeRule(at ? "0-9A-Z_a-z#$@" : "0-9A-Z_a-z#$", TSynHashMode::MulMask, 3, 1023);
    x.Value['_'] = 1;
    LetterValues(x, 2, 2);
    DigitValues(x, 28);
    return x;
  };
  static const TSynHashRule plain = make(false), withAt = make(true);
  return WithAt ? withAt : plain;
}

// Multiplier 7 with mask 511 gives buckets 0..511; no weights are set for digits here.
const TSynHashRule& SynHashRuleI() {
  static const TSynHashRule r = [] {
    TSynHashRule x = MakeRule(kStdIdent, TSynHashMode::MulMask, 7, 511);
    x.Value['_'] = 1;
    LetterValues(x, 2, 2);
    return x;
  }();
  return r;
}

// Multiplier 7 with mask 255: letters 1..26 in either case, '_' = 27, digits 28..37.
const TSynHashRule& SynHashRuleM() {
  static const TSynHashRule r = [] {
    TSynHashRule x = MakeRule(kStdIdent, TSynHashMode::MulMask, 7, 255);
    LetterValues(x, 1, 1);
    x.Value['_'] = 27;
    DigitValues(x, 28);
    return x;
  }();
  return r;
}

// Multiplier 7 with mask 1023: letters 1..26 in either case, digits 27..36.
const TSynHashRule& SynHashRuleA() {
  static const TSynHashRule r = [] {
    TSynHashRule x = MakeRule(kStdIdent, TSynHashMode::MulMask, 7, 1023);
    LetterValues(x, 1, 1);
    DigitValues(x, 27);
    return x;
  }();
  return r;
}

// A copy of SynHashRuleS in Pascal mode: only letters are summed, and one following '_' or digit
// is then counted in the length without being added to the hash.
const TSynHashRule& SynHashRuleD() {
  static const TSynHashRule r = [] {
    TSynHashRule x = SynHashRuleS();
    x.Mode = TSynHashMode::Pascal;
    return x;
  }();
  return r;
}

// Ident is empty; hashing runs over '!', '/' and letters, then adds the face value of any digits
// that follow. Example: "h1" = 8 + 1 = 9, with Len 2.
const TSynHashRule& SynHashRuleH() {
  static const TSynHashRule r = [] {
    TSynHashRule x = MakeRule("", TSynHashMode::Html, 0, -1);
    LetterValues(x, 1, 1);
    x.Value['!'] = 123;
    x.Value['/'] = 122;
    x.Measure = SynCharTable("!/A-Za-z");
    return x;
  }();
  return r;
}

// Len receives the number of characters consumed. The sum wraps in 32 bits, and the mask is
// applied after the conversion to int, so with Mask -1 the result can be negative. Pascal example:
// "end1x" sums e+n+d = 5+14+4 = 23 and then takes '1', so the hash is 23 and Len is 4.
int TSynHashRule::Hash(const char* p, const char* End, int& Len) const {
  const char* s = p;
  auto uc = [](const char* q) { return static_cast<unsigned char>(*q); };
  uint32_t h = 0;  // 32-bit arithmetic; wraps like the original integers
  switch (Mode) {
    case TSynHashMode::Sum:
      for (; p < End && Measure[uc(p)]; ++p) h += static_cast<uint32_t>(Value[uc(p)]);
      break;
    case TSynHashMode::MulMask:
      for (; p < End && Measure[uc(p)]; ++p)
        h = h * static_cast<uint32_t>(Mul) + static_cast<uint32_t>(Value[uc(p)]);
      break;
    case TSynHashMode::Pascal:
      for (; p < End && ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')); ++p)
        h += static_cast<uint32_t>(Value[uc(p)]);
      // At most one trailing '_' or digit is taken, and it adds nothing to the hash.
      if (p < End && (*p == '_' || (*p >= '0' && *p <= '9'))) ++p;
      break;
    case TSynHashMode::Html:
      for (; p < End && Measure[uc(p)]; ++p) h += static_cast<uint32_t>(Value[uc(p)]);
      for (; p < End && *p >= '0' && *p <= '9'; ++p) h += static_cast<uint32_t>(*p - '0');
      break;
  }
  Len = static_cast<int>(p - s);
  int result = static_cast<int>(h);
  return Mask >= 0 ? (result & Mask) : result;
}

// Without case sensitivity, characters match when their weights match, so 'A' and 'a' (both 1
// under SynHashRuleS) compare equal.
bool TSynHashRule::Comp(const char* p, int Len, std::string_view Keyword) const {
  if (static_cast<size_t>(Len) != Keyword.size()) return false;
  for (int i = 0; i < Len; ++i) {
    auto a = static_cast<unsigned char>(p[i]), b = static_cast<unsigned char>(Keyword[i]);
    if (CaseSensitive ? a != b : Value[a] != Value[b]) return false;
  }
  return true;
}

// ---- TSynKeywordTable ----

TSynKeywordTable::TSynKeywordTable(const TSynHashRule& Rule, int MaxHash, int DefaultKind,
                                   std::initializer_list<TSynKeyword> Keywords)
    : FRule(Rule), FDefaultKind(DefaultKind), FBuckets(static_cast<size_t>(MaxHash) + 1) {
  // The fast path needs Sum mode and no negative weight in the measured set, because FStep uses -1
  // to mean "stop here" and otherwise holds the weight.
  FFastSum = Rule.Mode == TSynHashMode::Sum;
  for (size_t c = 0; c < 256; ++c) {
    FStep[c] = Rule.Measure[c] ? Rule.Value[c] : -1;
    if (Rule.Measure[c] && Rule.Value[c] < 0) FFastSum = false;
  }
  for (const TSynKeyword& k : Keywords) Add(k.Word, k.Kind);
}

TSynKeywordTable::TSynKeywordTable(const TSynHashRule& Rule, int MaxHash, int DefaultKind,
                                   std::initializer_list<std::string_view> Words, int Kind)
    : TSynKeywordTable(Rule, MaxHash, DefaultKind) {
  for (std::string_view w : Words) Add(w, Kind);
}

// Example: with SynHashRuleC, "if" hashes to 17 and goes into bucket 17, provided MaxHash is at
// least 17. Words whose hash falls outside 0..MaxHash are counted in FUnreachable and never
// stored, so IdentKind can never find them.
void TSynKeywordTable::Add(std::string_view Word, int Kind) {
  int len = 0;
  int h = FRule.Hash(Word.data(), Word.data() + Word.size(), len);
  if (h < 0 || h > MaxHash()) {
    ++FUnreachable;
    return;
  }
  FBuckets[h].push_back({std::string(Word), Kind});
}

// When FFastSum is false, lookup goes through the rule's own Hash.
int TSynKeywordTable::IdentKind(const char* p, const char* End, int& Len) const {
  if (!FFastSum) return Lookup(p, Len, FRule.Hash(p, End, Len));
  // TSynHashRule::Hash's Sum loop, with the measure and weight tables folded into one.
  const char* q = p;
  uint32_t h = 0;
  for (; q < End; ++q) {
    int v = FStep[static_cast<unsigned char>(*q)];
    if (v < 0) break;
    h += static_cast<uint32_t>(v);
  }
  Len = static_cast<int>(q - p);
  int hash = static_cast<int>(h);
  return Lookup(p, Len, FRule.Mask >= 0 ? (hash & FRule.Mask) : hash);
}

// A hash out of range gives the default kind. The bucket is scanned in insertion order and the
// first match wins, so a duplicate word added later is never returned.
int TSynKeywordTable::Lookup(const char* p, int Len, int Hash) const {
  if (Hash < 0 || Hash > MaxHash()) return FDefaultKind;
  for (const Entry& e : FBuckets[static_cast<size_t>(Hash)]) {
    if (static_cast<size_t>(Len) != e.Word.size()) continue;
    // For a case-sensitive rule, lengths are already known to be equal here, so memcmp gives the
    // same answer as Comp with less work.
    if (FRule.CaseSensitive ? std::memcmp(p, e.Word.data(), e.Word.size()) == 0
                            : FRule.Comp(p, Len, e.Word))
      return e.Kind;
  }
  return FDefaultKind;
}

// ---- The bucket scheme ----

static bool SameText(const std::string& a, const std::string& b) {
  // Upper-cases only 'a'..'z'; used to catch keywords that differ only in case.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Keeps the chain sorted by ascending KeywordLen: the new entry goes after every entry of equal or
// shorter length, so entries of the same length stay in insertion order. Every entry of the same
// length is walked before the insertion point, so a case-insensitive duplicate always throws.
// Returns the possibly new head.
std::unique_ptr<TSynHashEntry> TSynHashEntry::AddEntry(std::unique_ptr<TSynHashEntry> Head,
                                                       std::unique_ptr<TSynHashEntry> E) {
  std::unique_ptr<TSynHashEntry>* link = &Head;
  while (*link && (*link)->KeywordLen <= E->KeywordLen) {
    if (SameText((*link)->Keyword, E->Keyword))
      throw Exception(Format("Keyword \"%s\" already in list", (*link)->Keyword.c_str()));
    link = &(*link)->Next;
  }
  E->Next = std::move(*link);
  *link = std::move(E);
  return Head;
}

// Hashes outside the list give null, which reads as an empty chain.
TSynHashEntry* TSynHashEntryList::Get(int Hash) const {
  return Hash >= 0 && Hash < Count() ? FHeads[Hash].get() : nullptr;
}

// A negative hash is dropped, and a hash past the end grows the list to Hash + 1 buckets.
void TSynHashEntryList::Put(int Hash, std::unique_ptr<TSynHashEntry> Entry) {
  if (Hash < 0) return;
  if (Hash >= Count()) FHeads.resize(static_cast<size_t>(Hash) + 1);
  FHeads[Hash] = TSynHashEntry::AddEntry(std::move(FHeads[Hash]), std::move(Entry));
}

// Words are maximal runs of IdentChars; every other character separates them. Example: "if, else"
// gives "if" and "else", each reported with Kind.
void EnumerateKeywords(int Kind, std::string_view Keywords, const TSynIdentChars& IdentChars,
                       const TEnumerateKeywordEvent& AddProc) {
  if (!AddProc || Keywords.empty()) return;
  auto in = [&](size_t i) { return IdentChars[static_cast<unsigned char>(Keywords[i])]; };
  size_t i = 0, n = Keywords.size();
  while (i < n) {
    while (i < n && !in(i)) ++i;
    if (i >= n) break;
    size_t start = i;
    while (i < n && in(i)) ++i;
    AddProc(std::string(Keywords.substr(start, i - start)), Kind);
    // The character that ended the word is not an identifier character, so it can be skipped.
    ++i;  // past the character that ended the word
  }
}

void SynAddKeyword(TSynHashEntryList& List, const TSynHashRule& Rule, const std::string& Keyword,
                   int Kind) {
  int len = 0;
  int h = Rule.Hash(Keyword.data(), Keyword.data() + Keyword.size(), len);
  List.Put(h, std::make_unique<TSynHashEntry>(Keyword, Kind));
}

// The chain is sorted by length, so once Len is shorter than an entry's length, no later entry can
// match and the loop stops.
int SynBucketIdentKind(const TSynHashEntryList& List, const TSynHashRule& Rule, const char* p,
                       const char* End, int& Len, int DefaultKind) {
  int h = Rule.Hash(p, End, Len);
  for (TSynHashEntry* e = List.Get(h); e; e = e->Next.get()) {
    if (Len < e->KeywordLen) break;
    if (Len == e->KeywordLen && Rule.Comp(p, Len, e->Keyword)) return e->Kind;
  }
  return DefaultKind;
}

}  // namespace ql
