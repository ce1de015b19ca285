/** @file HashTest.cpp  Keyword hash rules, the keyword table and the keyword buckets. */
#include <gtest/gtest.h>

#include "SynHighlighterHashEntries.h"

namespace ql {
namespace {

int HashOf(const TSynHashRule& rule, std::string_view s, int* len = nullptr) {
  int l = 0;
  int h = rule.Hash(s.data(), s.data() + s.size(), l);
  if (len) *len = l;
  return h;
}

TEST(HashRules, KnownValues) {
  struct Row { const TSynHashRule& Rule; const char* Word; int Hash; int Len; };
  const Row rows[] = {
      {SynHashRuleS(), "BEGIN", 37, 5}, {SynHashRuleS(), "begin", 37, 5},
      {SynHashRuleS(), "BeGiN", 37, 5}, {SynHashRuleC(), "if", 17, 2},
      {SynHashRuleC(), "IF", 15, 2},    {SynHashRuleP(), "my", 230, 2},
      {SynHashRuleP(), "print", 557, 5}, {SynHashRuleQ(), "select", 664, 6},
      {SynHashRuleQ(), "SELECT", 664, 6}, {SynHashRuleM(), "BEGIN", 25, 5},
      {SynHashRuleD(), "end1", HashOf(SynHashRuleD(), "end"), 4},
      {SynHashRuleD(), "end_x", HashOf(SynHashRuleD(), "end"), 4},
      {SynHashRuleH(), "H1", 8 + 1, 2}, {SynHashRuleH(), "/B", 122 + 2, 2},
      {SynHashRuleS(), "a+b", 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Word);
    int len = 0;
    EXPECT_EQ(HashOf(r.Rule, r.Word, &len), r.Hash);
    EXPECT_EQ(len, r.Len);
  }
}

TEST(KeywordTable, CaseRulesAndTableBounds) {
  TSynKeywordTable s(SynHashRuleS(), 130, 0, {"begin", "end"}, 1);
  TSynKeywordTable c(SynHashRuleC(), 206, 0, {"if"}, 1);
  TSynKeywordTable d(SynHashRuleD(), 191, 0, {"end"}, 1);
  struct Row { const TSynKeywordTable& T; const char* Word; int Kind; };
  const Row rows[] = {{s, "BEGIN", 1}, {s, "BeGiN", 1}, {s, "beginx", 0}, {c, "if", 1},
                      {c, "IF", 0},    {c, "If", 0},    {d, "end1", 0},  {d, "end_x", 0},
                      {d, "END", 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Word);
    int len = 0;
    std::string_view w(r.Word);
    EXPECT_EQ(r.T.IdentKind(w.data(), w.data() + w.size(), len), r.Kind);
  }
  TSynKeywordTable small(SynHashRuleS(), 10, 0, {"zz"}, 1);  // hashes to 52: out of reach
  EXPECT_FALSE(small.AllReachable());
  int len = 0;
  std::string_view zz = "zz";
  EXPECT_EQ(small.IdentKind(zz.data(), zz.data() + 2, len), 0);
}

TEST(KeywordBuckets, EnumerateSplitsListsAndDuplicatesFail) {
  TSynIdentChars ident;
  for (char ch : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789"))
    ident.set(static_cast<unsigned char>(ch));
  std::vector<std::string> words;
  EnumerateKeywords(3, ",select, from,,where ,x", ident,
                    [&](const std::string& w, int kind) { words.push_back(w + std::to_string(kind)); });
  EXPECT_EQ(words, (std::vector<std::string>{"select3", "from3", "where3", "x3"}));

  TSynHashEntryList list;
  EXPECT_EQ(list.Get(5000), nullptr);
  EnumerateKeywords(1, "select,from,sel", ident, [&](const std::string& w, int kind) {
    SynAddKeyword(list, SynHashRuleQ(), w, kind);
  });
  int len = 0;
  std::string_view sel = "SELECT x";
  EXPECT_EQ(SynBucketIdentKind(list, SynHashRuleQ(), sel.data(), sel.data() + sel.size(), len, 0), 1);
  EXPECT_EQ(len, 6);
  try {
    SynAddKeyword(list, SynHashRuleQ(), "FROM", 2);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Keyword \"from\" already in list");
  }
}

TEST(KeywordBuckets, ChainsKeepLengthOrder) {
  std::unique_ptr<TSynHashEntry> head;
  for (const char* w : {"abc", "a", "ab", "xy"})
    head = TSynHashEntry::AddEntry(std::move(head), std::make_unique<TSynHashEntry>(w, 0));
  std::string order;
  for (TSynHashEntry* e = head.get(); e; e = e->Next.get()) order += e->Keyword + ",";
  EXPECT_EQ(order, "a,ab,xy,abc,");
}

}  // namespace
}  // namespace ql
