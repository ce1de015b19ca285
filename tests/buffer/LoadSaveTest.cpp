/** @file LoadSaveTest.cpp  Reading and writing files in every line-break style. */
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "FileTestUtil.h"
#include "editor/QuillEditFiler.h"
#include "editor/QuillEditTextBuffer.h"
#include "support/SpecialFiles.h"

using ql::TQuillEditStringList;
using qltest::Lines;
using qltest::ReadFile;
using qltest::TempDir;
using qltest::WriteFile;

namespace {

struct LoadCase {
  const char* name;
  std::string bytes;
  std::string lines;  // joined by Lines()
  uint8_t style;
  std::string saved;  // what saving the loaded buffer writes
};

const std::string kLong(100000, 'x');

const LoadCase kLoadCases[] = {
    {"Empty", "", "", ql::lbsLF, ""},
    {"SingleByte", "a", "a|", ql::lbsLF, "a\n"},
    {"ALf", "a\n", "a|", ql::lbsLF, "a\n"},
    {"ACrLf", "a\r\n", "a|", ql::lbsCRLF, "a\r\n"},
    {"ALfLf", "a\n\n", "a||", ql::lbsLF, "a\n\n"},
    {"LfRoundTrip", "one\ntwo\n\nfour\n", "one|two||four|", ql::lbsLF, "one\ntwo\n\nfour\n"},
    {"CrLfRoundTrip", "one\r\ntwo\r\n\r\nfour\r\n", "one|two||four|", ql::lbsCRLF,
     "one\r\ntwo\r\n\r\nfour\r\n"},
    {"NoFinalBreak", "one\ntwo", "one|two|", ql::lbsLF, "one\ntwo\n"},
    // A lone CR first makes a CR file, written back with CR alone.
    {"LoneCrs", "a\rb\rc", "a|b|c|", ql::lbsCR, "a\rb\rc\r"},
    {"LoneCrAtEnd", "a\r", "a|", ql::lbsCR, "a\r"},
    {"CrFileRoundTrip", "one\rtwo\r\rfour\r", "one|two||four|", ql::lbsCR, "one\rtwo\r\rfour\r"},
    {"LoneCrInAnLfFile", "a\nb\rc\n", "a|b|c|", ql::lbsLF, "a\nb\nc\n"},
    {"CrCrLf", "a\r\r\nb", "a||b|", ql::lbsCR, "a\r\rb\r"},
    // The first line break sets the style; a mixed file is written in that one style.
    {"MixedBreaks", "a\nb\r\nc\rd\n", "a|b|c|d|", ql::lbsLF, "a\nb\nc\nd\n"},
    {"OneCrLfInAnLfFile", "a\nb\nc\r\nd\n", "a|b|c|d|", ql::lbsLF, "a\nb\nc\nd\n"},
    {"CrLfFirst", "a\r\nb\nc\n", "a|b|c|", ql::lbsCRLF, "a\r\nb\r\nc\r\n"},
    {"LoneCrFirst", "a\rb\nc", "a|b|c|", ql::lbsCR, "a\rb\rc\r"},
    {"OnlyBreaks", "\n\n\n", "|||", ql::lbsLF, "\n\n\n"},
    {"NulBytesKept", std::string("a\0b\n\0\nc\0\0", 9), std::string("a\0b|\0|c\0\0|", 10),
     ql::lbsLF, std::string("a\0b\n\0\nc\0\0\n", 10)},
    {"LongLine", "s\n" + kLong + "\ne\n", "s|" + kLong + "|e|", ql::lbsLF, "s\n" + kLong + "\ne\n"},
};

class LoadSave : public ::testing::TestWithParam<LoadCase> {
 protected:
  TempDir dir;
};

TEST_P(LoadSave, ReadsLinesAndStyleAndWritesThemBack) {
  const LoadCase& c = GetParam();
  std::string in = dir / "in.txt", out = dir / "out.txt";
  WriteFile(in, c.bytes);
  TQuillEditStringList list;
  list.LoadFromFile(in);
  EXPECT_EQ(Lines(list), c.lines);
  EXPECT_EQ(list.LineBreakStyle(), c.style);
  list.SaveToFile(out);
  EXPECT_EQ(ReadFile(out), c.saved);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadSave, ::testing::ValuesIn(kLoadCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A window of a few bytes makes every case cross the buffer's end at every position: a CR LF
// split over two reads, a line longer than the window, a lone CR as the window's last byte.
TEST(FileReader, TinyWindowsGiveTheSameLines) {
  TempDir dir;
  std::string name = dir / "f.txt";
  for (const auto& c : kLoadCases) {
    if (c.bytes.size() > 1000) continue;
    WriteFile(name, c.bytes);
    for (size_t window : {2, 3, 4, 5, 7}) {
      SCOPED_TRACE(std::string(c.name) + " window " + std::to_string(window));
      ql::TQuillEditFileReader reader(name, window);
      std::string all, line;
      while (reader.ReadLine(line)) all += line + "|";
      EXPECT_EQ(all, c.lines);
      EXPECT_EQ(reader.LineBreakStyle(), c.style);
      EXPECT_EQ(reader.BytesRead(), static_cast<int64_t>(c.bytes.size()));
    }
  }
}

TEST(FileWriter, TinyWindowsWriteTheSameBytes) {
  TempDir dir;
  for (size_t window : {2, 3, 8}) {
    SCOPED_TRACE(window);
    {
      ql::TQuillEditFileWriter writer(dir / "w.txt", window);
      writer.SetLineBreakStyle(ql::lbsCRLF);
      for (const char* s : {"", "abc", "a much longer line than the window"}) writer.WriteLine(s);
      writer.Commit();
    }
    EXPECT_EQ(ReadFile(dir / "w.txt"), "\r\nabc\r\na much longer line than the window\r\n");
  }
}

TEST(LoadFromFile, FiresAddedOncePerLineInOneBracket) {
  TempDir dir;
  WriteFile(dir / "f.txt", "x\ny\n");
  TQuillEditStringList list;
  list.Add("old");
  qltest::EventRecorder rec(list);
  list.LoadFromFile(dir / "f.txt");
  EXPECT_EQ(rec.Take(), "Changing Cleared Added(0) Added(1) Change");
}

TEST(LoadFromFile, MissingFileRaisesWithTheReasonAndKeepsTheLines) {
  TempDir dir;
  TQuillEditStringList list;
  list.Add("kept");
  list.SetLineBreakStyle(ql::lbsCRLF);
  for (const std::string& name : {dir / "missing.txt", dir.Path()}) {
    SCOPED_TRACE(name);
    try {
      list.LoadFromFile(name);
      FAIL() << "no exception";
    } catch (const ql::EFileStreamError& e) {
      EXPECT_NE(e.Message().find(name), std::string::npos);
      EXPECT_TRUE(e.Message().find("No such file") != std::string::npos ||
                  e.Message().find("is not a regular file") != std::string::npos)
          << e.Message();
    }
    EXPECT_EQ(Lines(list), "kept|");
    EXPECT_EQ(list.LineBreakStyle(), ql::lbsCRLF);
  }
}

// A file that opens but fails while it is read (/proc/self/mem opens as a regular file and
// fails at its first byte) changes nothing: no half-read text under the old name.
TEST(LoadFromFile, AReadThatFailsHalfwayKeepsTheLinesAsTheyWere) {
  TQuillEditStringList list;
  list.Add("kept");
  list.Add("lines");
  list.SetLineBreakStyle(ql::lbsCR);
  qltest::EventRecorder rec(list);
  EXPECT_THROW(list.LoadFromFile("/proc/self/mem"), ql::EFileStreamError);
  EXPECT_EQ(Lines(list), "kept|lines|");
  EXPECT_EQ(list.LineBreakStyle(), ql::lbsCR);
  EXPECT_EQ(rec.Take(), "") << "the lines were touched";
}

// Lines and columns are counted in 32 bits: a longer line or more lines are refused with a
// message, before the line is read whole (the limits are made small here).
TEST(FileReader, ALineOrALineCountBeyondTheLimitsIsRefused) {
  TempDir dir;
  const std::string name = dir / "f.txt";
  struct Row {
    std::string Bytes;
    ql::TQuillReadLimits Limits;
    const char* Reason;  // "" when it reads
  } rows[] = {
      {"short\n" + std::string(20, 'x') + "\n", {10, 100}, "a line of 2 GiB or more"},
      {"short\r" + std::string(20, 'x') + "\rend", {10, 100}, "a line of 2 GiB or more"},
      {std::string(10, 'x'), {10, 100}, ""},
      {"1\n2\n3\n", {10, 3}, ""},
      {"1\n2\n3\n4", {10, 3}, "2,147,483,647 lines or more"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Bytes);
    WriteFile(name, r.Bytes);
    ql::TQuillEditFileReader reader(name, 4, r.Limits);
    std::string line;
    try {
      while (reader.ReadLine(line)) EXPECT_LE(line.size(), r.Limits.MaxLineBytes);
      EXPECT_STREQ(r.Reason, "");
    } catch (const ql::EFileStreamError& e) {
      EXPECT_NE(e.Message().find(r.Reason), std::string::npos) << e.Message();
      EXPECT_NE(*r.Reason, '\0') << e.Message();
    }
  }
}

TEST(LoadFromFile, SpecialFilesAreRefusedWithoutBlockingOrReading) {
  TempDir dir;
  ql::test::SpecialFiles special(dir.Path());
  TQuillEditStringList list;
  list.Add("kept");
  for (const auto& f : special.List) {
    SCOPED_TRACE(f.Label);
    try {
      list.LoadFromFile(f.Path);
      FAIL() << "no exception";
    } catch (const ql::EFileStreamError& e) {
      EXPECT_EQ(e.Message(), f.Path + " is not a regular file.");
    }
    EXPECT_EQ(Lines(list), "kept|");
  }
}

TEST(LoadFromFile, ProcFilesReadWholeThoughTheirSizeIsZero) {
  TQuillEditStringList list;
  list.LoadFromFile("/proc/self/status");
  ASSERT_GT(list.Count(), 3);
  EXPECT_EQ(list.Get(0).rfind("Name:", 0), 0u) << list.Get(0);
}

TEST(SaveToFile, EmptyBufferWritesAnEmptyFile) {
  TempDir dir;
  WriteFile(dir / "f.txt", "old contents\n");
  TQuillEditStringList list;
  list.SaveToFile(dir / "f.txt");
  EXPECT_EQ(ReadFile(dir / "f.txt"), "");
}

TEST(SaveToFile, ATextThatWasNeverReadHasThePlatformsLineBreak) {
  TempDir dir;
  TQuillEditStringList list;
  list.Add("a");
  list.Add("b");
  list.SaveToFile(dir / "f.txt");
  EXPECT_EQ(ReadFile(dir / "f.txt"), "a\nb\n");
}

}  // namespace
