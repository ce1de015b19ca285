/** @file LineReaderTest.cpp  The exporter's line reader splits streams as the editor splits text.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "QuillExport.h"
#include "QuillTokenDump.h"

namespace ql::test {
namespace {

std::vector<std::string> ReadAll(const std::string& Text, size_t Chunk) {
  // The reader takes its data from a read-only memory stream over the text.
  std::FILE* f = ::fmemopen(const_cast<char*>(Text.data()), Text.size(), "rb");
  // An empty text reads from an empty temporary file instead of a zero-length memory stream.
  if (Text.empty()) f = std::tmpfile();
  std::vector<std::string> lines;
  // Chunk is the number of bytes the reader takes at a time. It gives the same lines at any size.
  TQuillLineReader r(f, Chunk);
  std::string_view line;
  while (r.Next(line)) lines.emplace_back(line);
  // Reaching the end is not a failure, so Failed must stay false once Next returns false.
  EXPECT_FALSE(r.Failed());
  std::fclose(f);
  return lines;
}

TEST(LineReader, AnyChunkSizeSplitsLikeTheBuffer) {
  // Chunk sizes 1-4 put CR, LF and CR LF on every chunk boundary.
  const std::string texts[] = {"",
                               "a",
                               "a\n",
                               "\n",
                               "\r\n",
                               "\r",
                               "a\r\nb\rc\nd",
                               "\r\r\n\n\r",
                               "ab\r\ncd\r\n",
                               "long line without a break",
                               "x\ry\r",
                               "a\0b\n"};
  for (const std::string& t : texts) {
    std::vector<std::string> expected;
    // QuillSplitLines on the whole string gives the lines the editor's buffer would hold.
    for (std::string_view v : QuillSplitLines(t)) expected.emplace_back(v);
    // 4096 is larger than any of these texts, so that chunk size reads each one in a single piece.
    for (size_t chunk : {1u, 2u, 3u, 4u, 4096u}) {
      SCOPED_TRACE("chunk " + std::to_string(chunk) + " text \"" + t + "\"");
      EXPECT_EQ(ReadAll(t, chunk), expected);
    }
  }
}

}  // namespace
}  // namespace ql::test
