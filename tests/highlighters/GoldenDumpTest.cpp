/** @file GoldenDumpTest.cpp  Every language's sample against its recorded token dump. */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HighlighterTestSupport.h"
#include "QuillTokenDump.h"

namespace ql::test {

// Reads the whole file in binary mode, so the bytes, line breaks included, reach the test
// unchanged. A file that cannot be opened gives an empty string: the tests treat that as a missing
// sample, or as an empty golden dump that then mismatches.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

class GoldenDump : public ::testing::TestWithParam<LanguageRow> {
 protected:
  std::string Dir() const {
    return std::string(QUILLET_SOURCE_DIR "/tests/highlighters/") + GetParam().Folder;
  }
  std::string SamplePath() const { return Dir() + "/" + GetParam().Sample; }
  std::unique_ptr<TQuillCustomHighlighter> Make() const {
    return CreateHighlighter(GetParam().ClassName);
  }
};

// Copies s into out from left to right and replaces each occurrence of from that does not overlap
// another, resuming after it; for example "a\r\nb" with from "\r\n" and to "\n" gives "a\nb".
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

TEST_P(GoldenDump, MatchesRecordedTokens) {
  auto h = Make();
  ASSERT_TRUE(h);
  std::string sample = ReadFile(SamplePath());
  ASSERT_FALSE(sample.empty()) << SamplePath();
  std::string actual = QuillDumpTokens(*h, sample);
  std::string goldenPath = SamplePath() + ".tokens";
  std::string expected = ReadFile(goldenPath);
  if (actual == expected) return;
  // On a mismatch the actual dump is saved next to the golden file as .tokens.new, so it can be
  // inspected or promoted.
  std::ofstream(goldenPath + ".new", std::ios::binary) << actual;
  std::istringstream a(actual), e(expected);
  std::string la, le;
  // line starts at 1 and rises with each matching pair, so it ends as the number of the first line
  // that differs.
  int line = 1;
  while (std::getline(a, la) && std::getline(e, le) && la == le) ++line;
  ADD_FAILURE() << goldenPath << ":" << line << ": first difference\n  expected: " << le
                << "\n  actual:   " << la << "\nwrote " << goldenPath
                << ".new (tools/scripts/promote-tokens.sh accepts it)";
}

TEST_P(GoldenDump, RestartingFromStoredRangesGivesTheSameTokens) {
  auto h = Make();
  std::string sample = ReadFile(SamplePath());
  auto lines = QuillSplitLines(sample);
  // Whole-file scan, remembering the range at the start of each line.
  std::vector<TQuillRange> starts;
  std::vector<std::vector<Token>> tokens;
  TQuillRange range = 0;
  h->ResetRange();
  range = h->GetRange();
  for (auto line : lines) {
    starts.push_back(range);
    tokens.push_back(ScanLine(*h, line, range));
  }
  // Each line alone, from a fresh highlighter and the stored range, in reverse order.
  for (size_t i = lines.size(); i-- > 0;) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    auto fresh = Make();
    TQuillRange r = starts[i];
    EXPECT_EQ(ScanLine(*fresh, lines[i], r), tokens[i]);
    // The range at the end of line i must equal the stored start of line i+1; for the last line it
    // must equal the range left after the whole-file scan.
    EXPECT_EQ(r, i + 1 < lines.size() ? starts[i + 1] : range);
  }
}

TEST_P(GoldenDump, LineBreakStyleDoesNotMatter) {
  auto h = Make();
  // CRLF is turned into LF before lone CRs are, so each CRLF becomes one break and not two.
  std::string lf = Replace(Replace(ReadFile(SamplePath()), "\r\n", "\n"), "\r", "\n");
  std::string dump = QuillDumpTokens(*h, lf);
  // The same highlighter scans all three texts, so the dump must also not depend on an earlier
  // scan.
  EXPECT_EQ(QuillDumpTokens(*h, Replace(lf, "\n", "\r\n")), dump);
  EXPECT_EQ(QuillDumpTokens(*h, Replace(lf, "\n", "\r")), dump);
}

// Each language row becomes one test instance, named after its folder, such as cpp or hp48.
INSTANTIATE_TEST_SUITE_P(Languages, GoldenDump, ::testing::ValuesIn(Languages()),
                         [](const auto& row) { return std::string(row.param.Folder); });

}  // namespace
}  // namespace ql::test
