/** @file QuillHighlighterHashEntries.h  Keyword hashing and character dispatch shared by the
 * languages.
 *
 * A language picks a hash rule (QuillHashRuleS(), QuillHashRuleC()...), builds one static
 * TQuillKeywordTable from its keyword list with that rule and its table size, and one static
 * TQuillDispatchTable mapping every character code to a token procedure. Both are built once
 * per process and shared by all instances; scanning allocates nothing.
 *
 * Languages whose keywords come as comma-separated lists use the bucket scheme instead:
 * TQuillHashEntryList filled through EnumerateKeywords, looked up with QuillBucketIdentKind.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QuillEditHighlighter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define QUILL_QUICK_KEYWORDS 1
#endif

namespace ql {

/// 256 booleans indexed by character code.
using TQuillCharTable = std::array<bool, 256>;

/// A character table from a description such as "0-9A-Z_a-z" (ranges and single characters).
TQuillCharTable QuillCharTable(std::string_view Ranges);

enum class TQuillHashMode {
  Sum,      ///< h += value over the measured characters
  MulMask,  ///< h = h * Mul + value, masked at the end
  Pascal,   ///< letters summed, plus at most one following digit or '_' measured but not hashed
  Html      ///< '!', '/' and letters summed, then each following digit adds its digit value
};

/// One keyword hash rule: which characters are measured, their weights, how they combine and
/// how a candidate keyword is compared.
struct TQuillHashRule {
  TQuillCharTable Ident{};    ///< characters that continue an identifier
  TQuillCharTable Measure{};  ///< characters the hash runs over (Sum and MulMask)
  std::array<int, 256> Value{};
  TQuillHashMode Mode = TQuillHashMode::Sum;
  int Mul = 0;
  int Mask = -1;
  bool CaseSensitive = false;

  /// Hash of the identifier starting at p (never reading at or past End); Len gets the
  /// measured length.
  int Hash(const char* p, const char* End, int& Len) const;
  /// The measured identifier (p, Len) against Keyword: raw characters when case-sensitive,
  /// else by equal hash values.
  bool Comp(const char* p, int Len, std::string_view Keyword) const;
};

// The rules in use (built once).
const TQuillHashRule& QuillHashRuleS();                     ///< standard, case-insensitive
const TQuillHashRule& QuillHashRuleC();                     ///< case-sensitive (C/C++)
const TQuillHashRule& QuillHashRuleJava();                  ///< rule C with '$'
const TQuillHashRule& QuillHashRuleP();                     ///< Perl: raw codes
const TQuillHashRule& QuillHashRuleQ(bool WithAt = false);  ///< SQL (one variant adds '@')
const TQuillHashRule& QuillHashRuleI();                     ///< Inno Setup
const TQuillHashRule& QuillHashRuleM();                     ///< Modula-3
const TQuillHashRule& QuillHashRuleA();                     ///< assembly
const TQuillHashRule& QuillHashRuleD();                     ///< Pascal
const TQuillHashRule& QuillHashRuleH();                     ///< HTML

struct TQuillKeyword {
  std::string_view Word;
  int Kind;
};

/// Keywords by hash value, as the look-ups read them. Slot h holds the keywords of hash value h
/// in the order they are to be compared, with a mask of the lengths there (bit n: a keyword of
/// length n, n above 63 as 63), so most identifiers leave after the hash loop and one bit test.
/// The hash loop makes one table look-up per character (a weight, or -1 where the hashed part
/// ends) for every rule whose weights are not negative.
class TQuillKeywordIndex {
 public:
  TQuillKeywordIndex(const TQuillHashRule& Rule, int DefaultKind);

  /// Empties the index and gives it Count slots (hash values 0..Count-1).
  void Reset(size_t Count);
  /// Appends Word to slot Hash (inside 0..Count-1).
  void Add(size_t Hash, std::string_view Word, int Kind);
  size_t Count() const { return FCount; }
  /// Whether identifiers of up to 15 characters are looked up without a loop (IdentKindAt).
  bool Quick() const { return FQuick; }

  /// IdentKind, reading the identifier sixteen bytes at a time from Src16: the text at p,
  /// with NULs where the text ends (at End) before the sixteenth byte.
  int IdentKindAt(const char* p, const char* End, const char* Src16, int& Len) const {
#ifdef QUILL_QUICK_KEYWORDS
    if (FQuick) {
      // A word of one character (frequent in some languages) without the vector work.
      if (FQShortWords[static_cast<unsigned char>(Src16[0])] &&
          !FQMeasured[static_cast<unsigned char>(Src16[1])]) {
        Len = 1;
        return FDefaultKind;
      }
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Src16));
      __m128i letter, digit;
      unsigned bits = 0, letters = 0;
      QuickClasses(v, letter, digit, bits, letters);
      const unsigned n = QuickLength(bits, letters);
      if (n - 1u < 15u) {  // else none measured, or sixteen and maybe more
        Len = static_cast<int>(n);
        if (!((FQLengths >> n) & 1)) return FDefaultKind;  // no keyword of this length
        return QuickLookup(QuickFolded(v, letter, digit), n);
      }
    }
#else
    (void)Src16;
#endif
    return IdentKind(p, End, Len);
  }

  /// The kind of the identifier at p (DefaultKind when it is no keyword); Len gets the length
  /// the rule measured. Never reads at or past End.
  int IdentKind(const char* p, const char* End, int& Len) const {
    uint32_t h = 0;
    if (FFast) {
      const char* q = p;
      // The multipliers in use as constants: a sum or a shift and add instead of a
      // multiplication in the chain from one character to the next.
      switch (FMul) {
        case 1:
          h = HashRun<1>(q, End);
          break;
        case 3:
          h = HashRun<3>(q, End);
          break;
        case 7:
          h = HashRun<7>(q, End);
          break;
        default:
          h = HashRun<0>(q, End);
      }
      if (FMode == TQuillHashMode::Pascal) {  // one digit or '_' measured, not hashed
        if (q < End && (*q == '_' || (*q >= '0' && *q <= '9'))) ++q;
      } else if (FMode == TQuillHashMode::Html) {  // each digit adds its value
        for (; q < End && *q >= '0' && *q <= '9'; ++q) h += static_cast<uint32_t>(*q - '0');
      }
      Len = static_cast<int>(q - p);
      h &= FMask;
    } else {
      h = static_cast<uint32_t>(FRule.Hash(p, End, Len));
    }
    // A hash outside the slots reads the last length mask, always empty.
    size_t slot = static_cast<int32_t>(h) < 0 ? FCount : std::min<size_t>(h, FCount);
    if (!((FLengths[slot] >> (Len < 63 ? Len : 63)) & 1)) return FDefaultKind;
    for (const Entry& e : FSlots[slot]) {
      if (static_cast<size_t>(Len) != e.Folded.size()) continue;
      int i = 0;
      while (i < Len && FFold[static_cast<unsigned char>(p[i])] == e.Folded[i]) ++i;
      if (i == Len) return e.Kind;
    }
    return FDefaultKind;
  }

 private:
  /// h = h * Mul + weight over the hashed characters from q, moving q past them; Mul 0 stands
  /// for FMul.
  template <uint32_t Mul>
  uint32_t HashRun(const char*& q, const char* End) const {
    uint32_t h = 0;
    for (int v; q < End && (v = FStep[static_cast<unsigned char>(*q)]) >= 0; ++q)
      h = h * (Mul ? Mul : FMul) + static_cast<uint32_t>(v);
    return h;
  }

  struct Entry {
    std::string Folded;  ///< the keyword through FFold
    int Kind;
  };

  // ---- The quick look-up ----
  // An identifier of up to 15 measured characters is classified and folded sixteen bytes at
  // once (the Pascal rule's letters and the one digit or '_' after them, too); its folded bytes
  // (zero after its end) are the key of a hash table of two-entry buckets. The rule's measured
  // characters must be letters (all or none), digits (all or none) and at most four others; the
  // fold must be the identity or the letter case, with at most one further group of characters of
  // equal weight. The constructor checks both against the rule, byte by byte; any rule or keyword
  // outside this shape keeps the loop.
  struct alignas(16) QuickKey {
    uint64_t A = 0, B = 0;  ///< the folded bytes 0-7 and 8-15
    friend bool operator==(const QuickKey&, const QuickKey&) = default;
  };
  struct QuickBucket {
    QuickKey Key0, Key1;  ///< all zero when free (no key is: its first byte is not NUL)
    int Kind0 = 0, Kind1 = 0;
    /// Into the first free entry; false when both are taken.
    bool Put(const QuickKey& Key, int Kind) {
      if (Key0 == QuickKey{}) {
        Key0 = Key;
        Kind0 = Kind;
      } else if (Key1 == QuickKey{}) {
        Key1 = Key;
        Kind1 = Kind;
      } else {
        return false;
      }
      return true;
    }
  };
  /// One multiplication from the key to its bucket; the second half of the key (most keywords
  /// have none) goes in by an add.
  static uint64_t QuickMix(uint64_t A, uint64_t B) { return A + B * 3; }
  struct QuickModel {
    bool Letters = false, Digits = false, FoldCase = false, MergeDigits = false, Pascal = false;
    std::array<unsigned char, 4> Singles{};  ///< other measured characters, repeated to four
    std::array<unsigned char, 3> Merged{};   ///< others of the equal-weight group, NUL padded
    unsigned char Rep = 0;                   ///< what the group folds to
  };
  void QuickSetup();
  /// The folded character of a measured character c, as the quick look-up folds it.
  unsigned char QuickFoldOf(unsigned char c) const;
  /// The key of a keyword; false when it cannot take part (too long or empty).
  bool QuickKeyOf(std::string_view Word, QuickKey& Key);
  void QuickAdd(std::string_view Word, int Kind);
  bool QuickPlace(std::vector<QuickBucket>& Table, int Bits, uint64_t Mul);
  size_t QuickSlot(const QuickKey& Key) const {
    return static_cast<size_t>((QuickMix(Key.A, Key.B) * FQMul) >> FQShift);
  }
#ifdef QUILL_QUICK_KEYWORDS
  /// Which of the sixteen bytes V are letters and digits, which the rule measures (Bits) and
  /// which are letters (Letters).
  void QuickClasses(__m128i v, __m128i& Letter, __m128i& Digit, unsigned& Bits,
                    unsigned& Letters) const {
    const __m128i low = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    Letter = _mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8(25)), low);
    const __m128i dig = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    Digit = _mm_cmpeq_epi8(_mm_min_epu8(dig, _mm_set1_epi8(9)), dig);
    __m128i in = _mm_or_si128(_mm_and_si128(Letter, FQLetterSel), _mm_and_si128(Digit, FQDigitSel));
    in = _mm_or_si128(in,
                      _mm_or_si128(_mm_cmpeq_epi8(v, FQSingle[0]), _mm_cmpeq_epi8(v, FQSingle[1])));
    in = _mm_or_si128(in,
                      _mm_or_si128(_mm_cmpeq_epi8(v, FQSingle[2]), _mm_cmpeq_epi8(v, FQSingle[3])));
    Bits = static_cast<unsigned>(_mm_movemask_epi8(in));
    Letters = static_cast<unsigned>(_mm_movemask_epi8(Letter));
  }
  /// The folded form of the sixteen bytes V, their letters and digits as QuickClasses found.
  __m128i QuickFolded(__m128i v, __m128i Letter, __m128i Digit) const {
    const __m128i f = _mm_or_si128(v, _mm_and_si128(Letter, FQCaseSel));
    __m128i merge =
        _mm_or_si128(_mm_and_si128(Digit, FQMergeDigitSel), _mm_cmpeq_epi8(v, FQMerged[0]));
    merge = _mm_or_si128(
        merge, _mm_or_si128(_mm_cmpeq_epi8(v, FQMerged[1]), _mm_cmpeq_epi8(v, FQMerged[2])));
    return _mm_or_si128(_mm_and_si128(merge, FQRep), _mm_andnot_si128(merge, f));
  }
  /// The measured length N (16 for sixteen and maybe more) from the classes of QuickClasses.
  unsigned QuickLength(unsigned Bits, unsigned Letters) const {
    if (!FQModel.Pascal) return static_cast<unsigned>(__builtin_ctz(~Bits));
    // The letters, and a digit or '_' after them.
    const auto n = static_cast<unsigned>(__builtin_ctz(~Letters));
    return n + ((Bits >> n) & 1u);
  }
  /// The kind of the folded identifier F of n (1..15) characters.
  int QuickLookup(__m128i f, unsigned n) const {
    const __m128i key =
        _mm_and_si128(f, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLenMask + 16 - n)));
    const auto a = static_cast<uint64_t>(_mm_cvtsi128_si64(key));
    const auto b = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(key, key)));
    const QuickBucket& q = FQTable[static_cast<size_t>((QuickMix(a, b) * FQMul) >> FQShift)];
    const auto same = [&key](const QuickKey& k) {
      return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(&k)),
                                              key)) == 0xffff;
    };
    const int kind1 = same(q.Key1) ? q.Kind1 : FDefaultKind;
    return same(q.Key0) ? q.Kind0 : kind1;
  }
  __m128i FQLetterSel{}, FQDigitSel{}, FQCaseSel{}, FQMergeDigitSel{}, FQRep{};
  __m128i FQSingle[4] = {};
  __m128i FQMerged[3] = {};
#endif
  /// Sixteen bytes of 0xff then sixteen of zero: from kLenMask + 16 - n, n bytes kept.
  static const unsigned char kLenMask[32];

  bool FQuick = false;
  bool FQModelOk = false;              ///< the rule fits the quick look-up
  std::array<bool, 256> FQMeasured{};  ///< the characters the rule measures
  /// The measured characters that, alone, make no keyword (none under the Pascal rule, where a
  /// digit or '_' may follow a letter without being measured alike).
  std::array<bool, 256> FQShortWords{};
  QuickModel FQModel;
  std::vector<std::pair<QuickKey, int>> FQEntries;  ///< the keys in the order they came
  std::vector<QuickBucket> FQTable = std::vector<QuickBucket>(2);
  uint64_t FQMul = 1;
  int FQShift = 63;
  uint32_t FQLengths = 0;  ///< bit n: a keyword of n characters in the quick table

  const TQuillHashRule& FRule;
  int FDefaultKind;
  bool FFast;
  TQuillHashMode FMode;  ///< the rule's, kept beside the other facts the look-up reads
  uint32_t FMul;
  uint32_t FMask;                ///< the rule's mask, all ones when it has none
  std::array<int, 256> FStep{};  ///< the weight of a hashed character, -1 for the others
  /// What the comparison sees of a character: itself for a case-sensitive rule, else its weight
  /// (characters of equal weight compare equal).
  std::array<char, 256> FFold{};
  size_t FCount = 0;
  std::vector<std::vector<Entry>> FSlots;
  std::vector<uint64_t> FLengths;  ///< one more than the slots: the empty mask
};

/// The identifier function table: per hash value 0..MaxHash the candidate keywords, compared
/// in list order after a length check. An identifier hashing past MaxHash costs no comparison.
class TQuillKeywordTable {
 public:
  TQuillKeywordTable(const TQuillHashRule& Rule, int MaxHash, int DefaultKind,
                     std::initializer_list<TQuillKeyword> Keywords = {});
  /// Adds every word of Words with Kind.
  TQuillKeywordTable(const TQuillHashRule& Rule, int MaxHash, int DefaultKind,
                     std::initializer_list<std::string_view> Words, int Kind);
  void Add(std::string_view Word, int Kind);

  /// The kind of the identifier at p; Len gets the measured length.
  int IdentKind(const char* p, const char* End, int& Len) const {
    return FIndex.IdentKind(p, End, Len);
  }
  /// IdentKind, reading from Src16 (TQuillKeywordIndex::IdentKindAt).
  int IdentKindAt(const char* p, const char* End, const char* Src16, int& Len) const {
    return FIndex.IdentKindAt(p, End, Src16, Len);
  }
  const TQuillKeywordIndex& Index() const { return FIndex; }
  int KeyHash(const char* p, const char* End, int& Len) const { return FRule.Hash(p, End, Len); }
  const TQuillHashRule& Rule() const { return FRule; }
  int MaxHash() const { return static_cast<int>(FIndex.Count()) - 1; }
  int DefaultKind() const { return FDefaultKind; }
  /// Every keyword's hash value is within the table (a keyword beyond it could never match).
  bool AllReachable() const { return FUnreachable == 0; }

 private:
  const TQuillHashRule& FRule;
  int FDefaultKind;
  int FUnreachable = 0;
  TQuillKeywordIndex FIndex;  ///< per hash value 0..MaxHash, in list order
};

/// The identifier characters of a language as the protocol's character set.
inline TQuillIdentChars QuillIdentCharsOf(const TQuillCharTable& Table) {
  TQuillIdentChars set;
  for (size_t c = 0; c < 256; ++c) set[c] = Table[c];
  return set;
}

/// Whether the whole of Word is a keyword of kind KeyKind in Table.
inline bool QuillIsWholeKeyword(const TQuillKeywordTable& Table, std::string_view Word,
                                int KeyKind) {
  int len = 0;
  return Table.IdentKind(Word.data(), Word.data() + Word.size(), len) == KeyKind &&
         len == static_cast<int>(Word.size());
}

/// The name of a token kind or range from a language's name table; the number when unnamed.
template <size_t N>
std::string QuillNameOf(const char* const (&Names)[N], intptr_t Index) {
  return Index >= 0 && static_cast<size_t>(Index) < N ? Names[Index] : std::to_string(Index);
}

// ---- The bucket scheme ----

/// One keyword of a bucket chain; owns the rest of the chain.
struct TQuillHashEntry {
  TQuillHashEntry(std::string AKeyword, int AKind)
      : KeywordLen(static_cast<int>(AKeyword.size())), Keyword(std::move(AKeyword)), Kind(AKind) {}
  std::unique_ptr<TQuillHashEntry> Next;
  int KeywordLen;
  std::string Keyword;
  int Kind;
  /// Inserts E after all entries not longer than it; raises "Keyword "%s" already in list"
  /// when an entry passed on the way equals it case-insensitively. Returns the new head.
  static std::unique_ptr<TQuillHashEntry> AddEntry(std::unique_ptr<TQuillHashEntry> Head,
                                                   std::unique_ptr<TQuillHashEntry> E);
};

class TQuillHashEntryList {
 public:
  /// The head of bucket Hash, null when empty or outside the list.
  TQuillHashEntry* Get(int Hash) const;
  void Put(int Hash, std::unique_ptr<TQuillHashEntry> Entry);
  void Clear() { FHeads.clear(); }
  int Count() const { return static_cast<int>(FHeads.size()); }

 private:
  std::vector<std::unique_ptr<TQuillHashEntry>> FHeads;
};

using TEnumerateKeywordEvent = std::function<void(const std::string& Keyword, int Kind)>;

/// Splits a comma-separated list into words of IdentChars and calls AddProc per word.
void EnumerateKeywords(int Kind, std::string_view Keywords, const TQuillIdentChars& IdentChars,
                       const TEnumerateKeywordEvent& AddProc);

/// Adds Keyword to List under its hash by Rule.
void QuillAddKeyword(TQuillHashEntryList& List, const TQuillHashRule& Rule,
                     const std::string& Keyword, int Kind);
/// The bucket lookup: the kind of the identifier at p, DefaultKind when no entry matches.
int QuillBucketIdentKind(const TQuillHashEntryList& List, const TQuillHashRule& Rule, const char* p,
                         const char* End, int& Len, int DefaultKind);

// ---- Character dispatch ----

/// 256 token procedures of language T, one per character code.
template <class T>
class TQuillDispatchTable {
 public:
  using TProcTableProc = void (T::*)();
  explicit TQuillDispatchTable(TProcTableProc Default) { FProcs.fill(Default); }
  /// Default for every character, then the end of the line at NUL, blank runs for 1..32 and
  /// line-break tokens for CR and LF.
  TQuillDispatchTable(TProcTableProc Default, TProcTableProc Null, TProcTableProc Space,
                      TProcTableProc LineEnd)
      : TQuillDispatchTable(Default) {
    Set(0, 0, Null).Set(1, 32, Space).Set(10, 10, LineEnd).Set(13, 13, LineEnd);
  }
  /// Assigns Proc to every character of Chars (a QuillCharTable description).
  TQuillDispatchTable& Set(std::string_view Chars, TProcTableProc Proc) {
    TQuillCharTable set = QuillCharTable(Chars);
    for (int c = 0; c < 256; ++c)
      if (set[c]) FProcs[c] = Proc;
    return *this;
  }
  TQuillDispatchTable& Set(int From, int To, TProcTableProc Proc) {
    for (int c = From; c <= To; ++c) FProcs[c] = Proc;
    return *this;
  }
  TQuillDispatchTable& Set(char C, TProcTableProc Proc) {
    FProcs[static_cast<unsigned char>(C)] = Proc;
    return *this;
  }
  void Call(T* Self, unsigned char C) const { (Self->*FProcs[C])(); }
  /// For a language's switch over its frequent tokens: per character, 1 + the position in
  /// Procs of its procedure, 0 for the others.
  std::array<uint8_t, 256> Classes(std::initializer_list<TProcTableProc> Procs) const {
    std::array<uint8_t, 256> classes{};
    for (size_t c = 0; c < 256; ++c) {
      uint8_t i = 1;
      for (TProcTableProc p : Procs) {
        if (FProcs[c] == p) classes[c] = i;
        ++i;
      }
    }
    return classes;
  }
  /// Call, with the procedures Hot (the language's most frequent tokens) called directly when
  /// the table names them: a direct call is cheaper than an indirect one and can be inlined.
  template <auto... Hot>
  void Call(T* Self, unsigned char C) const {
    const TProcTableProc proc = FProcs[C];
    if (!((proc == static_cast<TProcTableProc>(Hot) && ((Self->*Hot)(), true)) || ...))
      (Self->*proc)();
  }

 private:
  std::array<TProcTableProc, 256> FProcs;
};

/// The character dispatch of a language's Next for its frequent tokens: the characters whose
/// table procedure is the i-th of the procedures given to the constructor call the i-th of Hot
/// directly (it may be inlined); the others go through Table(), out of line, so that the frequent
/// paths of Next save no registers. Before it is built (a scan from another file's static
/// initialisation) every character goes through the table.
template <class T, const TQuillDispatchTable<T>& (*Table)(), auto... Hot>
class TQuillHotDispatch {
 public:
  explicit TQuillHotDispatch(std::initializer_list<void (T::*)()> TableProcs)
      : FClass(Table().Classes(TableProcs)) {}
  void Call(T* Self, unsigned char C) const {
    const uint8_t k = FClass[C];
    uint8_t i = 0;
    if (!((++i == k && ((Self->*Hot)(), true)) || ...)) ByTable(Self, C);
  }

 private:
  [[gnu::noinline]] static void ByTable(T* Self, unsigned char C) { Table().Call(Self, C); }
  std::array<uint8_t, 256> FClass;
};

}  // namespace ql
