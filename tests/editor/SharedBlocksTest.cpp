/** @file SharedBlocksTest.cpp  A file loaded into tiny shared blocks edits, saves, undoes and
 * redoes exactly like the same text set line by line. */
#include <gtest/gtest.h>

#include <functional>

#include "buffer/FileTestUtil.h"
#include "support/Markers.h"

namespace ql {
namespace {

// Selects From..To in normal mode with the caret at From, then replaces it through
// ReplaceSelection with reason crInsert, so the edit goes into the undo history; From equal to To
// is a plain insert.
void Replace(TCustomQuillEdit& Ed, TPoint From, TPoint To, const std::string& Text) {
  Ed.SetSelectionMode(smNormal);
  Ed.SetCaretXY(From);
  Ed.SetBlockBegin(From);
  Ed.SetBlockEnd(To);
  Ed.ReplaceSelection(Text, smNormal, crInsert);
}

// Puts an LF after every line, the last one included, which is how the file is written here; the
// result is the content expected from SaveToFile.
std::string FileBytes(const TCustomQuillEdit& Ed) {
  std::string out;
  for (int i = 0; i < Ed.Lines().Count(); ++i) out += Ed.Lines().Get(i) + "\n";
  return out;
}

struct TStep {
  const char* Name;
  std::function<void(TCustomQuillEdit&)> Apply;
};

// Lines of 6 bytes in blocks of 16: two lines a block, so every other line break is a block
// boundary; line 6 is longer than a block.
const std::string kLong(100, 'L');
// The steps run in order on the text the earlier ones left, so their line and column numbers refer
// to the edited text, not to the loaded file.
const TStep kSteps[] = {{"a line longer than a block",
                         [](auto& ed) {
                           Replace(ed, {50, 6}, {53, 6}, "mid");
                         }},
                        {"a line changed many times",
                         [](auto& ed) {
                           for (int i = 0; i < 300; ++i)
                             Replace(ed, {1 + i % 7, 3}, {1 + i % 7, 3}, i % 2 ? "a" : "b");
                           Replace(ed, {1, 3}, {200, 3}, "short");
                         }},
                        {"lines inserted at a block boundary",
                         [](auto& ed) {
                           Replace(ed, {7, 2}, {7, 2}, "\r\nA\r\nB\r\nC");
                         }},
                        {"lines deleted across block boundaries",
                         [](auto& ed) {
                           Replace(ed, {3, 4}, {2, 9}, "");
                         }},
                        {"a line break inside the long line", [](auto& ed) {
                           // The earlier steps moved the long line, so this finds the first line
                           // of at least 50 bytes; y is 1-based and Get takes y - 1.
                           int y = 1;
                           while (ed.Lines().Get(y - 1).size() < 50) ++y;
                           Replace(ed, {20, y}, {20, y}, "\r\n");
                         }}};

TEST(SharedBlocks, EditsSavesAndUndoAcrossBlockBoundaries) {
  qltest::TempDir dir;
  std::string original;
  for (int i = 1; i <= 12; ++i)
    original += (i == 6 ? kLong : "line" + std::to_string(i + 10)) + "\n";
  const std::string path = dir / "f.txt";
  qltest::WriteFile(path, original);

  TQuillEdit blocks, whole;
  blocks.Lines().SetBlockSize(16);
  blocks.Lines().LoadFromFile(path);
  whole.SetText(original);
  whole.ClearUndo();
  ASSERT_EQ(FileBytes(blocks), original);
  // Index 5 is the long line: just after loading it is still read from the shared blocks.
  EXPECT_FALSE(blocks.Lines().IsLineCopied(5));

  for (const TStep& step : kSteps) {
    SCOPED_TRACE(step.Name);
    step.Apply(blocks);
    step.Apply(whole);
    // Both editors got the same calls, so the block-backed text and its saved file must match the
    // line-by-line editor after every step.
    ASSERT_EQ(test::JoinedLines(blocks), test::JoinedLines(whole));
    blocks.Lines().SaveToFile(path);
    ASSERT_EQ(qltest::ReadFile(path), FileBytes(whole));
  }
  const std::string final = qltest::ReadFile(path);

  while (blocks.CanUndo()) blocks.Undo();
  // Undoing every step must give back the loaded bytes exactly, and redoing them all must give
  // back the text after the last step.
  blocks.Lines().SaveToFile(path);
  EXPECT_EQ(qltest::ReadFile(path), original);
  while (blocks.CanRedo()) blocks.Redo();
  blocks.Lines().SaveToFile(path);
  EXPECT_EQ(qltest::ReadFile(path), final);
}

TEST(SharedBlocks, LinesCopyOutOnlyWhenChangedAndReferencesHold) {
  qltest::TempDir dir;
  const std::string path = dir / "f.txt";
  qltest::WriteFile(path, "aaaa\nbbbb\ncccc\ndddd\n" + kLong + "\n");
  TQuillEditStringList list;
  list.SetBlockSize(8);
  list.LoadFromFile(path);
  ASSERT_EQ(list.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(list.IsLineCopied(i));
  EXPECT_EQ(list.Get(4), kLong);

  // Two references at once, and one held while its line changes, as with lines kept whole.
  const std::string& b = list.GetRef(1);
  const std::string& c = list.GetRef(2);
  for (int i = 0; i < 1000; ++i) list.Put(1, std::string(static_cast<size_t>(i % 37), 'x'));
  list.Put(1, "B");
  EXPECT_EQ(b, "B");
  EXPECT_EQ(c, "cccc");
  // Only the written line is copied out of its block; its neighbour stays shared.
  EXPECT_TRUE(list.IsLineCopied(1));
  EXPECT_FALSE(list.IsLineCopied(2));

  // Delete, InsertLines and Insert give aaaa, new, B, two empty lines, dddd and the long line, as
  // checked below.
  list.Delete(2);
  list.InsertLines(2, 2);
  list.Insert(1, "new");
  list.PutRange(0, INTPTR_MAX);  // a range wider than the compact record
  EXPECT_EQ(list.GetRange(0), INTPTR_MAX);
  // GetText puts CR LF after every line, while the saved file has LF.
  EXPECT_EQ(list.GetText(), "aaaa\r\nnew\r\nB\r\n\r\n\r\ndddd\r\n" + kLong + "\r\n");
  list.SaveToFile(path);
  EXPECT_EQ(qltest::ReadFile(path), "aaaa\nnew\nB\n\n\ndddd\n" + kLong + "\n");
}

}  // namespace
}  // namespace ql
