/** @file QuillHighlighterHashEntries.cpp  The hash rules, keyword tables and keyword buckets. */
#include "QuillHighlighterHashEntries.h"

#include <algorithm>
#include <cstring>

namespace ql {

// Reads Ranges left to right: a character followed by '-' and one more character marks that whole
// inclusive range, and any other character marks only itself. For "0-9A-Z_a-z" that gives
// '0'..'9', 'A'..'Z', '_' and 'a'..'z'. A '-' at the end, or with only one character after it, is
// marked literally.
TQuillCharTable QuillCharTable(std::string_view Ranges) {
  TQuillCharTable t{};
  for (size_t i = 0; i < Ranges.size(); ++i) {
    auto from = static_cast<unsigned char>(Ranges[i]);
    auto to = from;
    if (i + 2 < Ranges.size() && Ranges[i + 1] == '-') {
      to = static_cast<unsigned char>(Ranges[i + 2]);
      i += 2;
    }
    // c is an int, so the loop still ends when to is 255. A range written backwards, with from
    // above to, marks nothing.
    for (int c = from; c <= to; ++c) t[c] = true;
  }
  return t;
}

namespace {

/// Letters weighted by alphabet position: upper-case 'A' = UpperBase .. and lower-case likewise.
void LetterValues(TQuillHashRule& r, int UpperBase, int LowerBase) {
  // For example, LetterValues(r, 1, 2) gives 'A' = 1, 'Z' = 26, 'a' = 2 and 'z' = 27. With equal
  // bases the two cases of a letter share a weight, so a case-insensitive Comp treats them as
  // equal.
  for (int c = 'A'; c <= 'Z'; ++c) r.Value[c] = UpperBase + (c - 'A');
  for (int c = 'a'; c <= 'z'; ++c) r.Value[c] = LowerBase + (c - 'a');
}

void DigitValues(TQuillHashRule& r, int Base) {
  for (int c = '0'; c <= '9'; ++c) r.Value[c] = Base + (c - '0');
}

// Ident and Measure start out equal; rules P and H overwrite Measure afterwards. A Mask of -1
// leaves the result of Hash unmasked in every mode.
TQuillHashRule MakeRule(std::string_view Ident, TQuillHashMode Mode, int Mul, int Mask) {
  TQuillHashRule r;
  r.Ident = QuillCharTable(Ident);
  r.Measure = r.Ident;
  r.Mode = Mode;
  r.Mul = Mul;
  r.Mask = Mask;
  return r;
}

constexpr std::string_view kStdIdent = "0-9A-Z_a-z";

}  // namespace

// Letters of either case weigh 1..26 and '_' weighs 31. Digits are measured but keep weight 0, so
// "ab1" and "ab" both sum to 3.
const TQuillHashRule& QuillHashRuleS() {
  // The lambda runs once, when the function is first called (function-local static), and later
  // calls return the same object.
  static const TQuillHashRule r = [] {
    TQuillHashRule x = MakeRule(kStdIdent, TQuillHashMode::Sum, 0, -1);
    LetterValues(x, 1, 1);
    x.Value['_'] = 31;
    return x;
  }();
  return r;
}

// Upper-case letters weigh 1..26 and lower-case letters 2..27, digits and '_' weigh 0, and Comp
// compares raw bytes because CaseSensitive is set.
static TQuillHashRule MakeRuleC(std::string_view Ident) {
  TQuillHashRule x = MakeRule(Ident, TQuillHashMode::Sum, 0, -1);
  LetterValues(x, 1, 2);
  x.CaseSensitive = true;
  return x;
}

const TQuillHashRule& QuillHashRuleC() {
  static const TQuillHashRule r = MakeRuleC(kStdIdent);
  return r;
}

const TQuillHashRule& QuillHashRuleJava() {
  static const TQuillHashRule r = MakeRuleC("0-9A-Z_a-z$");
  return r;
}

// Every character in Measure weighs its own code, so "$x" hashes to 36 + 120 = 156. Measure adds
// '$', '%' and '@', while Ident stays the standard set.
const TQuillHashRule& QuillHashRuleP() {
  static const TQuillHashRule r = [] {
    TQuillHashRule x = MakeRule(kStdIdent, TQuillHashMode::Sum, 0, -1);
    x.Measure = QuillCharTable("$%0-9@A-Z_a-z");
    for (int c = 0; c < 256; ++c) x.Value[c] = x.Measure[c] ? c : 0;
    x.CaseSensitive = true;
    return x;
  }();
  return r;
}

// Both variants are built on the first call and kept; WithAt only picks which one is returned. '_'
// weighs 1, letters 2..27 in either case, digits 28..37, and '#' and '$' are measured with weight
// 0. For example, "ab" gives (0*3+2)*3+3 = 9, which the mask 1023 leaves unchanged.
const TQuillHashRule& QuillHashRuleQ(bool WithAt) {
  static const auto make = [](bool at) {
    TQuillHashRule x =
        MakeRule(at ? "0-9A-Z_a-z#$@" : "0-9A-Z_a-z#$", TQuillHashMode::MulMask, 3, 1023);
    x.Value['_'] = 1;
    LetterValues(x, 2, 2);
    DigitValues(x, 28);
    if (at) x.Value['@'] = 38;  // one more than '9'
    return x;
  };
  static const TQuillHashRule plain = make(false), withAt = make(true);
  return WithAt ? withAt : plain;
}

// For example, "ab" gives 2*7+3 = 17, which the mask 511 leaves unchanged.
const TQuillHashRule& QuillHashRuleI() {
  static const TQuillHashRule r = [] {
    TQuillHashRule x = MakeRule(kStdIdent, TQuillHashMode::MulMask, 7, 511);
    x.Value['_'] = 1;
    LetterValues(x, 2, 2);
    return x;
  }();
  return r;
}

// Letters weigh 1..26, '_' 27 and digits 28..37, so "if" gives 9*7+6 = 69 under the mask 255.
const TQuillHashRule& QuillHashRuleM() {
  static const TQuillHashRule r = [] {
    TQuillHashRule x = MakeRule(kStdIdent, TQuillHashMode::MulMask, 7, 255);
    LetterValues(x, 1, 1);
    x.Value['_'] = 27;
    DigitValues(x, 28);
    return x;
  }();
  return r;
}

// Letters weigh 1..26 and digits 27..36, while '_' is measured with weight 0.
const TQuillHashRule& QuillHashRuleA() {
  static const TQuillHashRule r = [] {
    TQuillHashRule x = MakeRule(kStdIdent, TQuillHashMode::MulMask, 7, 1023);
    LetterValues(x, 1, 1);
    DigitValues(x, 27);
    return x;
  }();
  return r;
}

// Copies rule S and changes only the mode. Hash then sums the letters and steps over at most one
// '_' or digit without adding it: "ab_c" gives 1+2 = 3 with Len 3, stopping before 'c'.
const TQuillHashRule& QuillHashRuleD() {
  static const TQuillHashRule r = [] {
    TQuillHashRule x = QuillHashRuleS();
    x.Mode = TQuillHashMode::Pascal;
    return x;
  }();
  return r;
}

// Ident is empty, so this rule marks no identifier characters. The hash runs over '!' (123), '/'
// (122) and letters 1..26, then over digits: "/h1" gives 122+8+1 = 131 with Len 3.
const TQuillHashRule& QuillHashRuleH() {
  static const TQuillHashRule r = [] {
    TQuillHashRule x = MakeRule("", TQuillHashMode::Html, 0, -1);
    LetterValues(x, 1, 1);
    x.Value['!'] = 123;
    x.Value['/'] = 122;
    x.Measure = QuillCharTable("!/A-Za-z");
    return x;
  }();
  return r;
}

// Consumes characters from p while the mode's test holds and p is before End; Len is the count
// consumed. With no measured character at p, the result is 0 and Len is 0.
int TQuillHashRule::Hash(const char* p, const char* End, int& Len) const {
  const char* s = p;
  auto uc = [](const char* q) { return static_cast<unsigned char>(*q); };
  uint32_t h = 0;  // 32-bit arithmetic; wraps like the original integers
  switch (Mode) {
    case TQuillHashMode::Sum:
      for (; p < End && Measure[uc(p)]; ++p) h += static_cast<uint32_t>(Value[uc(p)]);
      break;
    case TQuillHashMode::MulMask:
      for (; p < End && Measure[uc(p)]; ++p)
        h = h * static_cast<uint32_t>(Mul) + static_cast<uint32_t>(Value[uc(p)]);
      break;
    case TQuillHashMode::Pascal:
      // Pascal mode ignores Measure and tests for ASCII letters directly.
      for (; p < End && ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')); ++p)
        h += static_cast<uint32_t>(Value[uc(p)]);
      // The one trailing '_' or digit lengthens Len but adds nothing to h.
      if (p < End && (*p == '_' || (*p >= '0' && *p <= '9'))) ++p;
      break;
    case TQuillHashMode::Html:
      for (; p < End && Measure[uc(p)]; ++p) h += static_cast<uint32_t>(Value[uc(p)]);
      // A digit run after the measured run adds each digit's value, so "h10" gives 8+1+0 = 9 with
      // Len 3.
      for (; p < End && *p >= '0' && *p <= '9'; ++p) h += static_cast<uint32_t>(*p - '0');
      break;
  }
  Len = static_cast<int>(p - s);
  // Without a mask, a large 32-bit sum can come back negative; with a mask of 0 or more, the
  // result is never negative.
  int result = static_cast<int>(h);
  return Mask >= 0 ? (result & Mask) : result;
}

// Lengths must match first; then a case-insensitive rule compares weights, so under rule S "Begin"
// matches "BEGIN".
bool TQuillHashRule::Comp(const char* p, int Len, std::string_view Keyword) const {
  if (static_cast<size_t>(Len) != Keyword.size()) return false;
  for (int i = 0; i < Len; ++i) {
    auto a = static_cast<unsigned char>(p[i]), b = static_cast<unsigned char>(Keyword[i]);
    if (CaseSensitive ? a != b : Value[a] != Value[b]) return false;
  }
  return true;
}

// ---- TQuillKeywordIndex ----

TQuillKeywordIndex::TQuillKeywordIndex(const TQuillHashRule& Rule, int DefaultKind)
    : FRule(Rule),
      FDefaultKind(DefaultKind),
      FFast(true),
      FMode(Rule.Mode),
      FMul(Rule.Mode == TQuillHashMode::MulMask ? static_cast<uint32_t>(Rule.Mul) : 1u),
      FMask(Rule.Mask >= 0 ? static_cast<uint32_t>(Rule.Mask) : ~0u),
      FLengths(1) {
  // FStep holds each hashed character's weight, or -1 to stop HashRun. FFast is cleared when a
  // hashed weight is negative, because -1 would then be ambiguous, and IdentKind falls back to
  // FRule.Hash. FFold is what comparisons see: the raw code when the rule is case-sensitive, else
  // the weight.
  for (size_t c = 0; c < 256; ++c) {
    // The Pascal rule hashes the letters only; the others every measured character.
    bool hashed = Rule.Mode == TQuillHashMode::Pascal
                      ? (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
                      : Rule.Measure[c];
    FStep[c] = hashed ? Rule.Value[c] : -1;
    if (hashed && Rule.Value[c] < 0) FFast = false;
    const int fold = Rule.CaseSensitive ? static_cast<int>(c) : Rule.Value[c];
    // FFold stores chars, so a folding weight outside 0..255 cannot be kept.
    if (fold < 0 || fold > 255) throw Exception("Keyword weights must fit in a byte");
    FFold[c] = static_cast<char>(fold);
  }
  // QuickSetup reads FStep and FFold, so it runs only after both are filled.
  QuickSetup();
}

// ---- The quick look-up ----

const unsigned char TQuillKeywordIndex::kLenMask[32] = {
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

namespace {
bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
}  // namespace

// Per character, this does what QuickFolded does per lane: a digit becomes Rep when digits merge,
// a Merged character becomes Rep, a letter is lowered when FoldCase is set, and anything else
// stays itself. The x && test skips the NUL padding in Merged.
unsigned char TQuillKeywordIndex::QuickFoldOf(unsigned char c) const {
  const QuickModel& m = FQModel;
  if (m.MergeDigits && IsDigit(c)) return m.Rep;
  for (unsigned char x : m.Merged)
    if (x && x == c) return m.Rep;
  return m.FoldCase && IsLetter(c) ? static_cast<unsigned char>(c | 0x20) : c;
}

void TQuillKeywordIndex::QuickSetup() {
  // FQuick becomes true only at the very end, so each early return leaves look-ups on the loop.
  FQuick = false;
#ifdef QUILL_QUICK_KEYWORDS
  // Only Sum, MulMask and Pascal rules without negative weights are tried.
  if (!FFast || FMode == TQuillHashMode::Html) return;
  // The Pascal rule measures a run of letters and one digit or '_' after it.
  const bool pascal = FMode == TQuillHashMode::Pascal;
  // Under the Pascal rule every letter, digit and '_' counts as measured; QuickLength then limits
  // the part after the letters to one character.
  auto measured = [&](int c) {
    return pascal ? IsLetter(c) || IsDigit(c) || c == '_' : FStep[static_cast<size_t>(c)] >= 0;
  };
  auto fold = [&](int c) { return FFold[static_cast<size_t>(c)]; };
  QuickModel m;
  int letters = 0, digits = 0;
  std::vector<unsigned char> singles;
  for (int c = 0; c < 256; ++c) {
    if (!measured(c)) continue;
    if (IsLetter(c))
      ++letters;
    else if (IsDigit(c))
      ++digits;
    else
      singles.push_back(static_cast<unsigned char>(c));
  }
  // Refuses a rule that measures NUL (NUL pads both Src16 and keys), that measures only some
  // letters or some digits, that has more than four other measured characters, or that measures
  // nothing.
  if (measured(0) || (letters != 0 && letters != 52) || (digits != 0 && digits != 10) ||
      singles.size() > 4 || letters + digits + singles.size() == 0)
    return;
  m.Letters = letters != 0;
  m.Digits = digits != 0;
  // Unused Singles slots repeat a measured character, so the extra compares in QuickClasses add
  // nothing new.
  const unsigned char any = m.Letters ? 'a' : m.Digits ? '0' : singles[0];
  for (size_t i = 0; i < 4; ++i) m.Singles[i] = i < singles.size() ? singles[i] : any;
  if (m.Letters) {
    int same = 0;
    // fold(c - 32) is the fold of the capital of c. Either all 26 letters fold with their capitals
    // (FoldCase) or none do; a mix is refused.
    for (int c = 'a'; c <= 'z'; ++c) same += fold(c) == fold(c - 32);
    if (same != 0 && same != 26) return;
    m.FoldCase = same == 26;
  }
  // The one group of several characters of equal weight, other than a letter's two cases.
  std::vector<unsigned char> group;
  // Only the first group of equal fold is collected, because the outer loop stops once group is
  // filled. A second group is caught by the pair check below.
  for (int c = 1; c < 256 && group.empty(); ++c) {
    if (!measured(c) || (m.FoldCase && IsLetter(c))) continue;
    for (int d = c + 1; d < 256; ++d)
      if (measured(d) && fold(d) == fold(c) && !(m.FoldCase && IsLetter(d))) {
        if (group.empty()) group.push_back(static_cast<unsigned char>(c));
        group.push_back(static_cast<unsigned char>(d));
      }
  }
  if (!group.empty()) {
    m.Rep = group[0];
    std::vector<unsigned char> rest;
    int groupDigits = 0;
    for (unsigned char c : group) {
      if (IsDigit(c))
        ++groupDigits;
      else
        rest.push_back(c);
    }
    // Digits in the group must be all ten, so one vector test can merge them, and at most three
    // other characters fit in Merged.
    if ((groupDigits != 0 && groupDigits != 10) || rest.size() > 3) return;
    m.MergeDigits = groupDigits == 10;
    for (size_t i = 0; i < rest.size(); ++i) m.Merged[i] = rest[i];
  }
  m.Pascal = pascal;
  FQModel = m;
  // Each selector is all ones or all zeros, so an AND keeps or drops a class; FQCaseSel ORs 0x20
  // into letters to lower them.
  auto set1 = [](unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); };
  FQLetterSel = set1(m.Letters ? 0xff : 0);
  FQDigitSel = set1(m.Digits ? 0xff : 0);
  FQCaseSel = set1(m.FoldCase ? 0x20 : 0);
  FQMergeDigitSel = set1(m.MergeDigits ? 0xff : 0);
  FQRep = set1(m.Rep);
  for (size_t i = 0; i < 4; ++i) FQSingle[i] = set1(m.Singles[i]);
  for (size_t i = 0; i < 3; ++i) FQMerged[i] = set1(m.Merged[i]);
  // The vector code must say of every byte what the rule says: measured or not, and which
  // measured characters compare equal.
  for (int c0 = 0; c0 < 256; c0 += 16) {
    alignas(16) unsigned char bytes[16], folded[16];
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(c0 + i);
    unsigned bits = 0, letterBits = 0;
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    __m128i letter, digit;
    QuickClasses(v, letter, digit, bits, letterBits);
    _mm_store_si128(reinterpret_cast<__m128i*>(folded), QuickFolded(v, letter, digit));
    for (int i = 0; i < 16; ++i) {
      const int c = c0 + i;
      if (((bits >> i) & 1) != static_cast<unsigned>(measured(c)) ||
          ((letterBits >> i) & 1) != static_cast<unsigned>(IsLetter(c)))
        return;
      if (measured(c) && (folded[i] != QuickFoldOf(static_cast<unsigned char>(c)) || !folded[i]))
        return;
    }
  }
  // Two measured characters must compare equal under FFold exactly when the model folds them
  // alike. This catches any group of equal weight that the model leaves out.
  for (int c = 1; c < 256; ++c)
    for (int d = 1; d < 256; ++d)
      if (measured(c) && measured(d) &&
          (fold(c) == fold(d)) != (QuickFoldOf(static_cast<unsigned char>(c)) ==
                                   QuickFoldOf(static_cast<unsigned char>(d))))
        return;
  // QuickAdd later clears FQShortWords for characters that a one-character keyword folds to.
  for (int c = 0; c < 256; ++c) {
    FQMeasured[static_cast<size_t>(c)] = measured(c);
    FQShortWords[static_cast<size_t>(c)] = measured(c) && !pascal;
  }
  // FQModelOk lets Reset turn FQuick back on after a keyword has turned it off.
  FQuick = FQModelOk = true;
#endif
}

// A length of 15 or less leaves at least one zero byte, so the zeroed tail tells keys of different
// length apart. Clearing FQuick here turns the quick path off for every later look-up until Reset.
bool TQuillKeywordIndex::QuickKeyOf(std::string_view Word, QuickKey& Key) {
  if (Word.empty() || Word.size() > 15) return false;  // never the answer of a quick look-up
  unsigned char bytes[16] = {};
  for (size_t i = 0; i < Word.size(); ++i) {
    const auto c = static_cast<unsigned char>(Word[i]);
    // A keyword with a character the rule does not measure is found, if ever, by its hash
    // alone: that is for the loop to decide.
    if (!FQMeasured[c]) FQuick = false;
    bytes[i] = QuickFoldOf(c);
  }
  // memcpy takes bytes 0-7 and 8-15 in memory order, the same halves QuickLookup reads from the
  // lanes with _mm_cvtsi128_si64.
  std::memcpy(&Key.A, bytes, 8);
  std::memcpy(&Key.B, bytes + 8, 8);
  return FQuick;
}

// Builds 2^Bits empty buckets and places every key of FQEntries in arrival order. The slot is the
// top Bits bits of (A + 3B) * Mul. On failure the old FQMul and FQShift come back, so they still
// match FQTable.
bool TQuillKeywordIndex::QuickPlace(std::vector<QuickBucket>& Table, int Bits, uint64_t Mul) {
  Table.assign(size_t{1} << Bits, QuickBucket{});
  const uint64_t savedMul = FQMul;
  const int savedShift = FQShift;
  FQMul = Mul;
  FQShift = 64 - Bits;
  bool ok = true;
  for (const auto& [key, kind] : FQEntries)
    if (!Table[QuickSlot(key)].Put(key, kind)) {
      ok = false;
      break;
    }
  if (!ok) {
    FQMul = savedMul;
    FQShift = savedShift;
  }
  return ok;
}

void TQuillKeywordIndex::QuickAdd(std::string_view Word, int Kind) {
  if (!FQuick) return;
  QuickKey key;
  if (!QuickKeyOf(Word, key)) return;
  // The table holds every key so far: an earlier keyword of equal fold answers first.
  QuickBucket& b = FQTable[QuickSlot(key)];
  if (b.Key0 == key || b.Key1 == key) return;
  FQEntries.emplace_back(key, Kind);
  // Word.size() is at most 15 here, because QuickKeyOf refused longer words, so the bit fits in
  // FQLengths.
  FQLengths |= 1u << Word.size();
  if (Word.size() == 1)  // this character and those it folds with go the vector way
    for (size_t c = 0; c < 256; ++c)
      if (FQMeasured[c] && QuickFoldOf(static_cast<unsigned char>(c)) == (key.A & 0xff))
        FQShortWords[c] = false;
  // Into its bucket while the table stays half-full at most and the bucket has room.
  if (FQEntries.size() <= FQTable.size() && b.Put(key, Kind)) return;
  // Else a new table: the first multiplier that leaves no bucket over two keys.
  int bits = 1;
  while ((size_t{1} << bits) < FQEntries.size()) ++bits;
  std::vector<QuickBucket> table;
  uint64_t mul = 0x9E3779B97F4A7C15u;
  // bits starts at the smallest size with 2^bits at least the number of entries. Up to eight sizes
  // are tried, with sixteen multipliers each, stepping a linear congruential sequence from a fixed
  // seed; mul | 1 keeps the multiplier odd.
  for (const int most = bits + 8; bits < most; ++bits)
    for (int attempt = 0; attempt < 16;
         ++attempt, mul = mul * 6364136223846793005u + 1442695040888963407u)
      if (QuickPlace(table, bits, mul | 1)) {
        FQTable = std::move(table);
        return;
      }
  FQuick = false;  // three keys that no multiplier parts: the loop answers
}

// FSlots and FLengths get Count + 1 entries; the extra one is the always-empty slot that IdentKind
// reads for hashes out of range. FQMul 1 with FQShift 63 sends each key to bucket 0 or 1 of the
// two-bucket table.
void TQuillKeywordIndex::Reset(size_t Count) {
  FCount = Count;
  FQEntries.clear();
  FQTable.assign(2, QuickBucket{});
  FQMul = 1;
  FQShift = 63;
  FQLengths = 0;
  FQuick = FQModelOk;  // a keyword outside the model may have turned it off
  for (size_t c = 0; c < 256; ++c) FQShortWords[c] = FQMeasured[c] && !FQModel.Pascal;
  FSlots.assign(Count + 1, {});
  FLengths.assign(Count + 1, 0);
}

// Stores the keyword already folded, so IdentKind can compare the FFold of each text byte to it
// directly. Lengths above 63 share bit 63.
void TQuillKeywordIndex::Add(size_t Hash, std::string_view Word, int Kind) {
  std::string folded(Word);
  for (char& c : folded) c = FFold[static_cast<unsigned char>(c)];
  FSlots[Hash].push_back({std::move(folded), Kind});
  FLengths[Hash] |= uint64_t{1} << std::min<size_t>(Word.size(), 63);
  QuickAdd(Word, Kind);
}

// ---- TQuillKeywordTable ----

TQuillKeywordTable::TQuillKeywordTable(const TQuillHashRule& Rule, int MaxHash, int DefaultKind,
                                       std::initializer_list<TQuillKeyword> Keywords)
    : FRule(Rule), FDefaultKind(DefaultKind), FIndex(Rule, DefaultKind) {
  // MaxHash + 1 slots give each hash value 0..MaxHash its own slot.
  FIndex.Reset(static_cast<size_t>(MaxHash) + 1);
  for (const TQuillKeyword& k : Keywords) Add(k.Word, k.Kind);
}

TQuillKeywordTable::TQuillKeywordTable(const TQuillHashRule& Rule, int MaxHash, int DefaultKind,
                                       std::initializer_list<std::string_view> Words, int Kind)
    : TQuillKeywordTable(Rule, MaxHash, DefaultKind) {
  for (std::string_view w : Words) Add(w, Kind);
}

// The keyword is hashed by the full rule. One whose hash falls outside 0..MaxHash is counted for
// AllReachable and dropped, because IdentKind sends such hashes to the empty slot.
void TQuillKeywordTable::Add(std::string_view Word, int Kind) {
  int len = 0;
  int h = FRule.Hash(Word.data(), Word.data() + Word.size(), len);
  if (h < 0 || h > MaxHash()) {
    ++FUnreachable;
    return;
  }
  FIndex.Add(static_cast<size_t>(h), Word, Kind);
}

// ---- The bucket scheme ----

static bool SameText(const std::string& a, const std::string& b) {
  // Only 'a'..'z' are raised to upper case, so the comparison ignores ASCII case alone.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::unique_ptr<TQuillHashEntry> TQuillHashEntry::AddEntry(std::unique_ptr<TQuillHashEntry> Head,
                                                           std::unique_ptr<TQuillHashEntry> E) {
  // The chain stays sorted by ascending KeywordLen; a new entry goes after existing entries of
  // equal length. For lengths 2, 3, 5, a new length-3 entry lands between 3 and 5. Every entry of
  // equal length is passed on the way, so the duplicate check sees all of them.
  std::unique_ptr<TQuillHashEntry>* link = &Head;
  while (*link && (*link)->KeywordLen <= E->KeywordLen) {
    if (SameText((*link)->Keyword, E->Keyword))
      throw Exception(Format("Keyword \"%s\" already in list", (*link)->Keyword.c_str()));
    link = &(*link)->Next;
  }
  E->Next = std::move(*link);
  *link = std::move(E);
  return Head;
}

TQuillHashEntry* TQuillHashEntryList::Get(int Hash) const {
  // Returns null for any hash below 0 or at Count and beyond.
  return Hash >= 0 && Hash < Count() ? FHeads[Hash].get() : nullptr;
}

void TQuillHashEntryList::Put(int Hash, std::unique_ptr<TQuillHashEntry> Entry) {
  // A negative hash is dropped. A larger hash grows the list, and the new heads start empty.
  if (Hash < 0) return;
  if (Hash >= Count()) FHeads.resize(static_cast<size_t>(Hash) + 1);
  FHeads[Hash] = TQuillHashEntry::AddEntry(std::move(FHeads[Hash]), std::move(Entry));
}

void EnumerateKeywords(int Kind, std::string_view Keywords, const TQuillIdentChars& IdentChars,
                       const TEnumerateKeywordEvent& AddProc) {
  // A word is a maximal run of IdentChars, so any other character separates words, not just a
  // comma: "begin, end" yields "begin" and "end".
  if (!AddProc || Keywords.empty()) return;
  auto in = [&](size_t i) { return IdentChars[static_cast<unsigned char>(Keywords[i])]; };
  size_t i = 0, n = Keywords.size();
  while (i < n) {
    while (i < n && !in(i)) ++i;
    if (i >= n) break;
    size_t start = i;
    while (i < n && in(i)) ++i;
    AddProc(std::string(Keywords.substr(start, i - start)), Kind);
    ++i;  // past the character that ended the word
  }
}

void QuillAddKeyword(TQuillHashEntryList& List, const TQuillHashRule& Rule,
                     const std::string& Keyword, int Kind) {
  int len = 0;
  // Hashes the whole keyword; a negative hash makes Put drop the entry.
  int h = Rule.Hash(Keyword.data(), Keyword.data() + Keyword.size(), len);
  List.Put(h, std::make_unique<TQuillHashEntry>(Keyword, Kind));
}

int QuillBucketIdentKind(const TQuillHashEntryList& List, const TQuillHashRule& Rule, const char* p,
                         const char* End, int& Len, int DefaultKind) {
  int h = Rule.Hash(p, End, Len);
  // Chains are sorted by length, so the walk stops at the first keyword longer than the measured
  // identifier.
  for (TQuillHashEntry* e = List.Get(h); e; e = e->Next.get()) {
    if (Len < e->KeywordLen) break;
    if (Len == e->KeywordLen && Rule.Comp(p, Len, e->Keyword)) return e->Kind;
  }
  return DefaultKind;
}

}  // namespace ql
