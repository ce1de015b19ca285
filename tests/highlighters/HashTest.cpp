/** @file HashTest.cpp  Keyword hash rules, the keyword table and the keyword buckets. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "QuillHighlighterHashEntries.h"

namespace ql {
namespace {

// Wraps the rule's pointer-range Hash for a string_view; the measured length is passed back only
// when a pointer is given.
int HashOf(const TQuillHashRule& rule, std::string_view s, int* len = nullptr) {
  int l = 0;
  int h = rule.Hash(s.data(), s.data() + s.size(), l);
  if (len) *len = l;
  return h;
}

TEST(HashRules, KnownValues) {
  struct Row {
    const TQuillHashRule& Rule;
    const char* Word;
    int Hash;
    int Len;
  };
  // The rows show that rule S ignores letter case while rule C does not ("if" 17, "IF" 15). Under
  // rule D a trailing digit or "_x" leaves the hash equal to that of "end", yet the length is 4.
  // Measuring stops at a character the rule does not take, as '+' in "a+b" gives length 1.
  const Row rows[] = {
      {QuillHashRuleS(), "BEGIN", 37, 5},
      {QuillHashRuleS(), "begin", 37, 5},
      {QuillHashRuleS(), "BeGiN", 37, 5},
      {QuillHashRuleC(), "if", 17, 2},
      {QuillHashRuleC(), "IF", 15, 2},
      {QuillHashRuleP(), "my", 230, 2},
      {QuillHashRuleP(), "print", 557, 5},
      {QuillHashRuleQ(), "select", 664, 6},
      {QuillHashRuleQ(), "SELECT", 664, 6},
      {QuillHashRuleM(), "BEGIN", 25, 5},
      {QuillHashRuleD(), "end1", HashOf(QuillHashRuleD(), "end"), 4},
      {QuillHashRuleD(), "end_x", HashOf(QuillHashRuleD(), "end"), 4},
      {QuillHashRuleH(), "H1", 8 + 1, 2},
      {QuillHashRuleH(), "/B", 122 + 2, 2},
      {QuillHashRuleS(), "a+b", 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Word);
    int len = 0;
    EXPECT_EQ(HashOf(r.Rule, r.Word, &len), r.Hash);
    EXPECT_EQ(len, r.Len);
  }
}

TEST(KeywordTable, CaseRulesAndTableBounds) {
  // Each table gets a maximum hash, then a keyword list whose entries all receive the given kind.
  TQuillKeywordTable s(QuillHashRuleS(), 130, 0, {"begin", "end"}, 1);
  TQuillKeywordTable c(QuillHashRuleC(), 206, 0, {"if"}, 1);
  TQuillKeywordTable d(QuillHashRuleD(), 191, 0, {"end"}, 1);
  struct Row {
    const TQuillKeywordTable& T;
    const char* Word;
    int Kind;
  };
  // A hash match alone is not enough: under rule D, "end1" and "end_x" hash like "end" but the
  // rule's comparison rejects them, while "END" matches, so D compares without regard to case.
  // Under S, "beginx" measures past the keyword and misses.
  const Row rows[] = {{s, "BEGIN", 1}, {s, "BeGiN", 1}, {s, "beginx", 0},
                      {c, "if", 1},    {c, "IF", 0},    {c, "If", 0},
                      {d, "end1", 0},  {d, "end_x", 0}, {d, "END", 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Word);
    int len = 0;
    std::string_view w(r.Word);
    EXPECT_EQ(r.T.IdentKind(w.data(), w.data() + w.size(), len), r.Kind);
  }
  TQuillKeywordTable small(QuillHashRuleS(), 10, 0, {"zz"}, 1);  // hashes to 52: out of reach
  EXPECT_FALSE(small.AllReachable());
  int len = 0;
  std::string_view zz = "zz";
  // An unreachable keyword is not found: the look-up answers 0 instead of reading outside the
  // table.
  EXPECT_EQ(small.IdentKind(zz.data(), zz.data() + 2, len), 0);
}

/// The look-up's answer the long way: the rule's hash, then every keyword of that hash value in
/// the order added, compared by the rule.
int ReferenceKind(const TQuillHashRule& Rule, const std::vector<std::string>& Words, int MaxHash,
                  const char* p, const char* End, int& Len) {
  const int h = Rule.Hash(p, End, Len);
  // A hash outside 0..MaxHash cannot match any slot, so the answer is 0, as in the table.
  if (h < 0 || h > MaxHash) return 0;
  for (size_t i = 0; i < Words.size(); ++i)
    if (HashOf(Rule, Words[i]) == h && Rule.Comp(p, Len, Words[i])) return static_cast<int>(i) + 1;
  return 0;
}

TEST(KeywordTable, AnswersAsTheRuleHashAndCompareDoForEveryRule) {
  struct Rule {
    const char* Name;
    const TQuillHashRule& R;
  };
  const Rule rules[] = {
      {"S", QuillHashRuleS()}, {"C", QuillHashRuleC()}, {"Java", QuillHashRuleJava()},
      {"P", QuillHashRuleP()}, {"Q", QuillHashRuleQ()}, {"Q@", QuillHashRuleQ(true)},
      {"I", QuillHashRuleI()}, {"M", QuillHashRuleM()}, {"A", QuillHashRuleA()},
      {"D", QuillHashRuleD()}, {"H", QuillHashRuleH()}};
  // Words that collide by hash or by weight (digits and letter case), and long ones.
  const std::vector<std::string> words = {
      "begin",    "BEGIN",      "end", "end1", "end_",  "x1", "x2", "H1",    "/b",
      "!doctype", "$var",       "@at", "#t",   "a_b_c", "ab", "ba", "sel",   "select",
      "les",      "abcdefghij", "zz",  "Z9",   "_",     "if", "iF", "while", "elihw"};
  const std::string alphabet = "abeginsdlxzHBEZ_0129$@#%!/ .;";
  uint32_t seed = 12345;
  // A fixed-seed linear congruential generator returning 15 bits, so every run checks the same
  // texts.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  for (const Rule& r : rules) {
    SCOPED_TRACE(r.Name);
    // MaxHash 60 leaves many of these words unreachable; 1100 reaches most of them, so both paths
    // are compared.
    for (int maxHash : {60, 1100}) {
      TQuillKeywordTable table(r.R, maxHash, 0);
      for (size_t i = 0; i < words.size(); ++i) table.Add(words[i], static_cast<int>(i) + 1);
      for (int n = 0; n < 4000; ++n) {
        // An exact-size buffer: reading past the end of the text is caught by the sanitizer.
        std::string text = n < static_cast<int>(words.size()) ? words[static_cast<size_t>(n)] : "";
        for (size_t k = next() % 14; text.size() < k;) text += alphabet[next() % alphabet.size()];
        std::unique_ptr<char[]> buf(new char[text.size() + 1]);
        std::copy(text.begin(), text.end(), buf.get());
        const char* end = buf.get() + text.size();
        // len and refLen start at different values, so a look-up that never sets its length fails
        // the comparison.
        int len = -1, refLen = -2;
        const int kind = table.IdentKind(buf.get(), end, len);
        ASSERT_EQ(kind, ReferenceKind(r.R, words, maxHash, buf.get(), end, refLen)) << text;
        ASSERT_EQ(len, refLen) << text;
      }
    }
  }
}

TEST(KeywordBuckets, EnumerateSplitsListsAndDuplicatesFail) {
  TQuillIdentChars ident;
  for (char ch : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789"))
    ident.set(static_cast<unsigned char>(ch));
  std::vector<std::string> words;
  // The list is split at commas, blanks around each item are dropped and empty items are skipped;
  // every word gets kind 3.
  EnumerateKeywords(3, ",select, from,,where ,x", ident, [&](const std::string& w, int kind) {
    words.push_back(w + std::to_string(kind));
  });
  EXPECT_EQ(words, (std::vector<std::string>{"select3", "from3", "where3", "x3"}));

  TQuillHashEntryList list;
  // An empty list answers any bucket with null.
  EXPECT_EQ(list.Get(5000), nullptr);
  EnumerateKeywords(1, "select,from,sel", ident, [&](const std::string& w, int kind) {
    QuillAddKeyword(list, QuillHashRuleQ(), w, kind);
  });
  int len = 0;
  std::string_view sel = "SELECT x";
  // Rule Q folds case and stops measuring at the blank, so "SELECT x" finds "select", kind 1,
  // length 6.
  EXPECT_EQ(
      QuillBucketIdentKind(list, QuillHashRuleQ(), sel.data(), sel.data() + sel.size(), len, 0), 1);
  EXPECT_EQ(len, 6);
  // "FROM" folds to an existing keyword under rule Q, so adding it throws, and the message names
  // the stored lower-case form.
  try {
    QuillAddKeyword(list, QuillHashRuleQ(), "FROM", 2);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Keyword \"from\" already in list");
  }
}

// The look-up that reads sixteen bytes at once must answer exactly as the loop over the
// characters: the same kind and the same measured length, for every rule, for keywords in
// any letter case, with digits and signs, at and past sixteen characters, and for words that
// end at the end of the text.
TEST(KeywordTable, SixteenBytesAtOnceAnswerAsTheLoop) {
  struct Rule {
    const char* Name;
    const TQuillHashRule& R;
    bool Quick;
  };
  // Every rule except H is expected to switch the quick look-up on for the keywords it fully
  // measures.
  const Rule rules[] = {
      {"S", QuillHashRuleS(), true},       {"C", QuillHashRuleC(), true},
      {"Java", QuillHashRuleJava(), true}, {"P", QuillHashRuleP(), true},
      {"Q", QuillHashRuleQ(), true},       {"Q@", QuillHashRuleQ(true), true},
      {"I", QuillHashRuleI(), true},       {"M", QuillHashRuleM(), true},
      {"A", QuillHashRuleA(), true},       {"D", QuillHashRuleD(), true},
      {"H", QuillHashRuleH(), false},
  };
  const std::vector<std::string> words = {"begin",
                                          "BEGIN",
                                          "End",
                                          "if",
                                          "i",
                                          "do",
                                          "h1",
                                          "h2",
                                          "int64",
                                          "end1",
                                          "end_x",
                                          "_x",
                                          "a_b",
                                          "x$",
                                          "$x",
                                          "@at",
                                          "%h",
                                          "#tmp",
                                          "a#",
                                          "b$c",
                                          "Z9",
                                          "abcdefgh",
                                          "abcdefghi",
                                          "abcdefghijklmno",
                                          "abcdefghijklmnop",
                                          "abcdefghijklmnopqrst",
                                          "zz",
                                          "zZ",
                                          "q_1_2"};
  std::mt19937 rng(7);
  const std::string alphabet = "aAbBeEgGnNzZ019_$@%#-. ";
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.Name);
    // Only keywords the rule measures throughout: another character turns the quick look-up off.
    auto measured = [&](char c) {
      const auto u = static_cast<unsigned char>(c);
      return rule.R.Mode == TQuillHashMode::Pascal ? rule.R.Ident[u] : rule.R.Measure[u];
    };
    TQuillKeywordTable table(rule.R, 4000, -1);
    int kind = 0;
    std::vector<std::string> probes;
    for (const std::string& w : words) {
      if (!std::all_of(w.begin(), w.end(), measured)) continue;
      table.Add(w, ++kind);
      // Each keyword is probed in four spellings; swapped puts lower case at even positions and
      // upper case at odd ones, e.g. "begin" becomes "bEgIn".
      std::string upper = w, lower = w, swapped = w;
      for (size_t i = 0; i < w.size(); ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[i])));
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(w[i])));
        swapped[i] = i % 2 ? upper[i] : lower[i];
      }
      for (const std::string& v : {w, upper, lower, swapped}) {
        probes.push_back(v);
        // One extra character after the word checks where measuring stops; the copy one character
        // short checks a near miss, and for a one-character word it is empty.
        for (char tail : std::string("x1_$@%#-. ")) probes.push_back(v + tail);
        probes.push_back(v.substr(0, v.size() - 1));
        std::string digit = v;
        for (char& c : digit)
          if (c >= '0' && c <= '9') c = c == '9' ? '0' : static_cast<char>(c + 1);
        probes.push_back(digit);
      }
    }
    for (int i = 0; i < 3000; ++i) {
      // Random probes run from 1 to 22 characters, crossing the sixteen-byte width.
      std::string p(1 + rng() % 22, ' ');
      for (char& c : p) c = alphabet[rng() % alphabet.size()];
      probes.push_back(p);
    }
    EXPECT_EQ(table.Index().Quick(), rule.Quick);
    for (const std::string& p : probes) {
      // The word at the end of the text, and followed by more text.
      for (const std::string& text : {p, p + " more text after it"}) {
        // src holds at most the first sixteen characters followed by zero bytes; the quick look-up
        // reads it while the text itself still bounds the word through end.
        char src[32] = {};
        std::memcpy(src, text.data(), std::min<size_t>(text.size(), 16));
        int slowLen = -1, quickLen = -2;
        const char* end = text.data() + text.size();
        const int slow = table.IdentKind(text.data(), end, slowLen);
        const int quick = table.IdentKindAt(text.data(), end, src, quickLen);
        // Both the kind and the measured length must agree, for the bare word and for the word
        // followed by more text.
        ASSERT_EQ(quick, slow) << "\"" << text << "\"";
        ASSERT_EQ(quickLen, slowLen) << "\"" << text << "\"";
      }
    }
  }
  // A keyword with a character the rule does not measure leaves the look-up to the loop.
  TQuillKeywordTable odd(QuillHashRuleS(), 4000, 0, {"a-b", "begin"}, 1);
  // The '-' in "a-b" is not measured by rule S, so adding that keyword switches the quick look-up
  // off for the whole table.
  EXPECT_FALSE(odd.Index().Quick());
}

TEST(KeywordBuckets, ChainsKeepLengthOrder) {
  std::unique_ptr<TQuillHashEntry> head;
  for (const char* w : {"abc", "a", "ab", "xy"})
    head = TQuillHashEntry::AddEntry(std::move(head), std::make_unique<TQuillHashEntry>(w, 0));
  std::string order;
  for (TQuillHashEntry* e = head.get(); e; e = e->Next.get()) order += e->Keyword + ",";
  // The chain is sorted by keyword length, and "ab" before "xy" shows that equal lengths keep the
  // order in which they were added.
  EXPECT_EQ(order, "a,ab,xy,abc,");
}

}  // namespace
}  // namespace ql
