/** @file LineChunksTest.cpp  A loaded buffer of several record chunks (4096 lines each) and tiny
 * shared blocks against a plain list of strings: edits around the chunk boundaries, large
 * insertions and deletions, ranges and long lines, with a save after each step. */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FileTestUtil.h"
#include "editor/QuillEditLineArray.h"
#include "editor/QuillEditTextBuffer.h"

using ql::TQuillEditRange;
using ql::TQuillEditStringList;

namespace {

// Lines per record chunk, as an int so it can be mixed with the list's int indices.
constexpr int kChunk = static_cast<int>(ql::TQuillEditLineArray::kChunkLines);

/// The buffer under test and what it must hold.
struct Model {
  std::vector<std::string> lines;
  // Kept index-aligned with lines, since Insert and Erase change both. Lines made by InsertLines
  // are modelled with range 0.
  std::vector<TQuillEditRange> ranges;  // NullRange for lines never given one

  void Insert(int at, const std::string& s, TQuillEditRange range) {
    lines.insert(lines.begin() + at, s);
    ranges.insert(ranges.begin() + at, range);
  }
  // Removes the n lines starting at at, that is, the range [at, at+n).
  void Erase(int at, int n) {
    lines.erase(lines.begin() + at, lines.begin() + at + n);
    ranges.erase(ranges.begin() + at, ranges.begin() + at + n);
  }
  // Every line ends in "\n", which is what SaveToFile is expected to write for this LF file,
  // including the last line.
  std::string File() const {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
  }
};

// Multiples of 997 give 300 to 306 'w's (for example, 997 % 7 = 3 gives 303), so index 0 is long
// too. Then multiples of 13 are empty, and multiples of 5 start with a tab.
std::string LineText(int i) {
  if (i % 997 == 0) return std::string(300 + i % 7, 'w');  // longer than the compact length
  if (i % 13 == 0) return "";
  return (i % 5 == 0 ? "\t" : "") + std::string("line ") + std::to_string(i);
}

class LineChunks : public ::testing::Test {
 protected:
  void SetUp() override {
    // 3*kChunk+100 lines fill three chunks and part of a fourth. The model is built first, written
    // out and then loaded, so both start equal.
    for (int i = 0; i < 3 * kChunk + 100; ++i) model.Insert(i, LineText(i), ql::NullRange);
    qltest::WriteFile(path, model.File());
    // Set before loading, so the loaded text is spread over many 64-byte shared blocks.
    list.SetBlockSize(64);
    list.LoadFromFile(path);
  }

  // Compares the count, then each line's text and range, stopping at the first mismatch. It then
  // saves and compares the file byte for byte.
  void Check(const std::string& step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(list.Count(), static_cast<int>(model.lines.size()));
    for (int i = 0; i < list.Count(); ++i) {
      ASSERT_EQ(list.GetView(i), model.lines[static_cast<size_t>(i)]) << "line " << i;
      ASSERT_EQ(list.GetRange(i), model.ranges[static_cast<size_t>(i)]) << "line " << i;
    }
    list.SaveToFile(path);
    ASSERT_EQ(qltest::ReadFile(path), model.File());
  }

  qltest::TempDir dir;
  std::string path = dir / "f.txt";
  TQuillEditStringList list;
  Model model;
};

TEST_F(LineChunks, EditsAroundChunkBoundariesKeepEveryLine) {
  struct Step {
    const char* name;
    std::function<void(TQuillEditStringList&, Model&)> apply;
  };
  const Step steps[] = {
      {"a line inserted on each side of a boundary",
       [](auto& l, auto& m) {
         // The indices are applied in rising order to both the list and the model, so each
         // insertion shifts the later ones the same way in both.
         for (int at : {kChunk - 1, kChunk, kChunk + 2}) {
           l.Insert(at, "new " + std::to_string(at));
           m.Insert(at, "new " + std::to_string(at), ql::NullRange);
         }
       }},
      {"lines deleted at a boundary",
       [](auto& l, auto& m) {
         // kChunk is deleted before kChunk-1, so the second index is not shifted by the first
         // deletion.
         l.Delete(kChunk);
         l.Delete(kChunk - 1);
         m.Erase(kChunk, 1);
         m.Erase(kChunk - 1, 1);
       }},
      {"a full chunk gets a line in its middle (it splits)",
       [](auto& l, auto& m) {
         // An index in the middle of the third chunk of the loaded layout, which a single
         // insertion turns into a split.
         l.Insert(2 * kChunk + kChunk / 2, "split");
         m.Insert(2 * kChunk + kChunk / 2, "split", ql::NullRange);
       }},
      {"a line changed many times",
       [](auto& l, auto& m) {
         // 500 rewrites of 0 to 40 bytes churn the line's storage. Only the final text matters to
         // the model.
         for (int i = 0; i < 500; ++i) l.Put(kChunk, std::string(static_cast<size_t>(i % 41), 'p'));
         l.Put(kChunk, "settled");
         m.lines[kChunk] = "settled";
       }},
      {"more lines than a chunk inserted across a boundary",
       [](auto& l, auto& m) {
         l.InsertLines(kChunk - 3, kChunk + 500);
         // InsertLines adds empty lines with range 0, so the model inserts kChunk+500 such lines
         // at the same index.
         for (int i = 0; i < kChunk + 500; ++i) m.Insert(kChunk - 3, "", 0);
       }},
      {"the inserted lines filled in",
       [](auto& l, auto& m) {
         // Touches every 501st inserted line. The block runs from kChunk-3 up to just before
         // 2*kChunk+497, its end.
         for (int i = kChunk - 3; i < 2 * kChunk + 497; i += 501) {
           l.Put(i, "filled " + std::to_string(i));
           m.lines[static_cast<size_t>(i)] = "filled " + std::to_string(i);
         }
       }},
      {"a deletion spanning whole chunks",
       [](auto& l, auto& m) {
         // Starts in the middle of the first chunk and removes more than two chunks' worth of
         // lines.
         l.DeleteLines(kChunk / 2, 2 * kChunk + 7);
         m.Erase(kChunk / 2, 2 * kChunk + 7);
       }},
      {"lines exchanged across chunks",
       [](auto& l, auto& m) {
         int last = l.Count() - 1;
         l.Exchange(1, last);
         std::swap(m.lines[1], m.lines[static_cast<size_t>(last)]);
         std::swap(m.ranges[1], m.ranges[static_cast<size_t>(last)]);
       }},
      {"ranges at the edges of what a record holds",
       [](auto& l, auto& m) {
         // Nine values, placed from kChunk-4 to kChunk+4 so they straddle a chunk boundary. The
         // insertion below then shifts most of them by one line.
         const TQuillEditRange ranges[] = {ql::NullRange, 0,  1,          253,       254,
                                           255,           -2, INTPTR_MAX, INTPTR_MIN};
         for (size_t k = 0; k < std::size(ranges); ++k) {
           int at = kChunk - 4 + static_cast<int>(k);
           l.PutRange(at, ranges[k]);
           m.ranges[static_cast<size_t>(at)] = ranges[k];
         }
         l.Insert(kChunk - 3, "between");
         m.Insert(kChunk - 3, "between", ql::NullRange);
       }},
      {"everything but the first and last line deleted, then a chunk's worth added back",
       [](auto& l, auto& m) {
         l.DeleteLines(1, l.Count() - 2);
         m.Erase(1, static_cast<int>(m.lines.size()) - 2);
         for (int i = 0; i < kChunk + 1; ++i) {
           l.Insert(1, std::to_string(i));
           m.Insert(1, std::to_string(i), ql::NullRange);
         }
       }},
  };
  Check("loaded");
  for (const Step& step : steps) {
    step.apply(list, model);
    Check(step.name);
  }
}

TEST_F(LineChunks, RandomEditsMatchAPlainList) {
  // A fixed seed makes every run apply the same 1200 edits.
  std::mt19937 rng(18);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 1200; ++round) {
    int count = list.Count();
    // at may equal count, which appends. The deleting, putting and range cases skip that value.
    int at = pick(count + 1);
    switch (pick(6)) {
      case 0:
        list.Insert(at, "r" + std::to_string(round));
        model.Insert(at, "r" + std::to_string(round), ql::NullRange);
        break;
      case 1: {
        // A large insertion (up to 2*kChunk-1 lines) about one time in three while the list is
        // under 4*kChunk lines, otherwise 0 to 3 lines.
        int n = pick(3) == 0 && count < 4 * kChunk ? pick(2 * kChunk) : pick(4);
        list.InsertLines(at, n);
        for (int i = 0; i < n; ++i) model.Insert(at, "", 0);
        break;
      }
      case 2:
        if (at < count) {
          // Clamped so that no more lines are deleted than exist from at onward.
          int n = std::min(count - at, pick(3) == 0 ? pick(2 * kChunk) : pick(4));
          list.DeleteLines(at, n);
          model.Erase(at, n);
        }
        break;
      case 3:
        if (at < count) {
          list.Put(at,
                   std::string(static_cast<size_t>(pick(300)), 'a' + static_cast<char>(pick(26))));
          model.lines[static_cast<size_t>(at)] = list.Get(at);
        }
        break;
      case 4:
        if (at < count) {
          // One time in four a large value of 1000+round, otherwise -1 to 7.
          TQuillEditRange r = pick(4) == 0 ? 1000 + round : pick(9) - 1;
          list.StoreRange(at, r);
          model.ranges[static_cast<size_t>(at)] = r;
        }
        break;
      default:
        // Picks 4 and 5 land here. A whole chunk of empty lines is appended while the list is
        // under 2*kChunk lines.
        if (count < 2 * kChunk) {
          list.InsertLines(count, kChunk);
          for (int i = 0; i < kChunk; ++i) model.Insert(count, "", 0);
        }
        break;
    }
    // Checks after rounds 299, 599, 899 and 1199, since each Check also saves the whole file.
    if (round % 300 == 299) Check("round " + std::to_string(round));
  }
  Check("end");
}

TEST(LineChunksLong, LinesOfEveryLengthClassLoadAndSaveExactly) {
  qltest::TempDir dir;
  const std::string path = dir / "long.txt";
  std::string text;
  std::vector<std::string> lines;
  // Lengths on each side of 255, 65535 and 3 MiB, plus 0 and 1. Each line uses its own letter, 'a'
  // plus its index.
  for (size_t n : {254u, 255u, 256u, 65534u, 65535u, 65536u, 3u << 20, 0u, 1u})
    lines.push_back(std::string(n, static_cast<char>('a' + lines.size())));
  for (const auto& l : lines) text += l + "\n";
  qltest::WriteFile(path, text);
  // A 16-byte block is shorter than nearly every line, while 1 MiB holds most of them.
  for (size_t block : {size_t{16}, size_t{1} << 20}) {
    SCOPED_TRACE(block);
    TQuillEditStringList list;
    list.SetBlockSize(block);
    list.LoadFromFile(path);
    ASSERT_EQ(list.Count(), static_cast<int>(lines.size()));
    for (int i = 0; i < list.Count(); ++i) {
      EXPECT_EQ(list.GetView(i), lines[static_cast<size_t>(i)]) << i;
      EXPECT_FALSE(list.IsLineCopied(i)) << i;
    }
    list.Insert(3, "x");
    list.Delete(3);
    list.SaveToFile(path);
    EXPECT_EQ(qltest::ReadFile(path), text);
  }
}

}  // namespace

namespace {

// A record reaches 16 MiB of shared text from its chunk's base: a 20 MiB line puts the lines
// after it out of reach of those before it, and records that move between such chunks (a
// merge after a deletion, an exchange) must keep their text.
TEST(LineChunksLong, LinesFarApartInTheBlocksKeepTheirText) {
  qltest::TempDir dir;
  const std::string path = dir / "far.txt";
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) lines.push_back("a" + std::to_string(i));
  // The 20 MiB line sits at index 10, between ten short "a" lines and ten short "b" lines.
  lines.push_back(std::string(20 << 20, 'x'));
  for (int i = 0; i < 10; ++i) lines.push_back("b" + std::to_string(i));
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  qltest::WriteFile(path, text);

  TQuillEditStringList list;
  list.LoadFromFile(path);
  // Removes the long line, so the lines on each side of it can end up in the same record.
  list.Delete(10);
  lines.erase(lines.begin() + 10);
  list.Exchange(0, 15);
  std::swap(lines[0], lines[15]);
  list.Exchange(1, 2);
  std::swap(lines[1], lines[2]);
  list.Insert(5, "new");
  lines.insert(lines.begin() + 5, "new");
  // Deletes four lines starting at index 3, mirrored by erasing [3, 7) from the model.
  list.DeleteLines(3, 4);
  lines.erase(lines.begin() + 3, lines.begin() + 7);
  ASSERT_EQ(list.Count(), static_cast<int>(lines.size()));
  std::string expected;
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_EQ(list.Get(i), lines[static_cast<size_t>(i)]) << i;
    expected += lines[static_cast<size_t>(i)] + "\n";
  }
  list.SaveToFile(path);
  EXPECT_EQ(qltest::ReadFile(path), expected);
}

}  // namespace
