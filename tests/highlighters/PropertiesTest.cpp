/** @file PropertiesTest.cpp  Properties every highlighter keeps on real files and hostile lines. */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "HighlighterTestSupport.h"
#include "QuillTokenDump.h"

namespace ql::test {
namespace {

/// Up to Max real files of a language under its folder, spread over the tree, in a stable order.
std::vector<std::string> RealFiles(const LanguageRow& Row, size_t Max) {
  std::vector<std::string> files;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(Row.RealFolder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string p = it->path().string();
    for (const std::string& ending : Row.RealEndings)
      if (p.ends_with(ending)) files.push_back(p);
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> picked;
  for (size_t i = 0; i < files.size() && picked.size() < Max;
       i += std::max<size_t>(1, files.size() / Max))
    picked.push_back(files[i]);
  return picked;
}

class Properties : public ::testing::TestWithParam<LanguageRow> {
 protected:
  std::unique_ptr<TQuillCustomHighlighter> Make() const {
    return CreateHighlighter(GetParam().ClassName);
  }
};

/// Tokens cover the line exactly, in order, non-empty (unless the language makes empty ones),
/// and a rescan from the same range agrees.
void CheckLine(TQuillCustomHighlighter& h, std::string_view line, TQuillRange& range,
               bool AllowEmpty) {
  TQuillRange start = range;
  h.SetRange(start);
  int expected = 0;
  size_t count = 0;
  for (h.SetLine(line, 0); !h.GetEol(); h.Next()) {
    ASSERT_EQ(h.GetTokenPos(), expected);
    if (!AllowEmpty) {
      ASSERT_FALSE(h.GetTokenView().empty()) << "empty token at " << expected;
    }
    ASSERT_LE(count, 2 * line.size() + 2) << "endless empty tokens";
    expected += static_cast<int>(h.GetTokenView().size());
    ASSERT_LE(expected, static_cast<int>(line.size()));
    ++count;
  }
  size_t nul = line.find('\0');
  ASSERT_EQ(expected, static_cast<int>(nul == std::string_view::npos ? line.size() : nul));
  ASSERT_EQ(h.GetTokenPos(), expected);
  range = h.GetRange();
  TQuillRange again = start;
  auto tokens = ScanLine(h, line, again);
  ASSERT_EQ(tokens.size(), count);
  ASSERT_EQ(again, range);
}

TEST_P(Properties, TokensCoverEveryLineOfRealFiles) {
  auto files = RealFiles(GetParam(), 40);
  if (files.empty()) GTEST_SKIP() << "no real files under " << GetParam().RealFolder;
  auto h = Make();
  for (const std::string& f : files) {
    std::string text = ReadFile(f);
    auto lines = QuillSplitLines(text);
    TQuillRange range = 0;
    h->ResetRange();
    range = h->GetRange();
    for (size_t i = 0; i < lines.size(); ++i) {
      CheckLine(*h, lines[i], range, GetParam().EmptyTokens);
      if (HasFatalFailure()) {
        ADD_FAILURE() << f << ":" << i + 1;
        return;
      }
    }
  }
}

/// Lines put together at random from the tokens of the language's own sample: every kind the
/// language makes, next to neighbours the sample never gives it. For the languages that have
/// no files on this machine this is their corpus.
TEST_P(Properties, TokensCoverEveryLineOfAGeneratedCorpus) {
  auto h = Make();
  std::string sample = ReadFile(std::string(QUILLET_SOURCE_DIR "/tests/highlighters/") +
                                GetParam().Folder + "/" + GetParam().Sample);
  std::vector<std::string> pieces;
  h->ResetRange();
  TQuillRange range = h->GetRange();
  for (std::string_view line : QuillSplitLines(sample)) {
    h->SetRange(range);
    for (h->SetLine(line, 0); !h->GetEol(); h->Next()) pieces.push_back(h->GetToken());
    range = h->GetRange();
  }
  ASSERT_FALSE(pieces.empty());
  std::mt19937 random(17);
  std::string corpus;
  for (int i = 0; i < 5000; ++i) {
    for (unsigned n = random() % 12; n > 0; --n) corpus += pieces[random() % pieces.size()];
    corpus += '\n';
  }
  auto lines = QuillSplitLines(corpus);
  h->ResetRange();
  range = h->GetRange();
  for (size_t i = 0; i < lines.size(); ++i) {
    CheckLine(*h, lines[i], range, GetParam().EmptyTokens);
    if (HasFatalFailure()) {
      ADD_FAILURE() << "generated line " << i + 1 << ": " << lines[i];
      return;
    }
  }
}

/// Tokens and scanning steps of one line: character reads are bounded by a constant per
/// character if the steps of a line twice as long grow at most twice (plus slack).
size_t TokenCount(TQuillCustomHighlighter& h, const std::string& line) {
  size_t n = 0;
  h.ResetRange();
  for (h.SetLine(line, 0); !h.GetEol(); h.Next()) ++n;
  return n;
}

TEST_P(Properties, HostileLinesScanInLinearTime) {
  auto h = Make();
  const std::vector<std::string> units = {"a",  " ",  "\"", "'",   "\"'", "/*", "<!--",
                                          "<%", "#",  "\\", "(*",  "{",   "&",  "0x",
                                          "<",  "*)", "$",  "/**", "@@"};
  for (const std::string& unit : units) {
    SCOPED_TRACE(unit);
    std::string oneMb, twoMb;
    while (oneMb.size() < (1 << 20)) oneMb += unit;
    twoMb = oneMb + oneMb;
    // Tokens are non-empty (or at most one empty token per character), so the count bounds the work
    // outside tokens; a quadratic scanner shows itself as a timeout of the whole run long before
    // the counts matter.
    size_t a = TokenCount(*h, oneMb), b = TokenCount(*h, twoMb);
    EXPECT_LE(b, 2 * a + 2);
    EXPECT_LE(a, GetParam().EmptyTokens ? 2 * oneMb.size() + 2 : oneMb.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Properties, ::testing::ValuesIn(Languages()),
                         [](const auto& row) { return std::string(row.param.Folder); });

}  // namespace
}  // namespace ql::test
