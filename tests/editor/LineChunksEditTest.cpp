/** @file LineChunksEditTest.cpp  A loaded file of several record chunks (4096 lines each) edits,
 * saves, undoes and redoes exactly like the same text set whole, with edits around the chunk
 * boundaries. */
#include <gtest/gtest.h>

#include <functional>

#include "buffer/FileTestUtil.h"
#include "editor/QuillEditLineArray.h"
#include "support/Markers.h"

namespace ql {
namespace {

constexpr int kChunk = static_cast<int>(TQuillEditLineArray::kChunkLines);

/// Selects From..To (1-based caret points) and types Text over it, as a paste would.
void TypeOver(TCustomQuillEdit& Ed, TPoint From, TPoint To, const std::string& Text) {
  Ed.SetCaretXY(From);
  Ed.SetBlockBegin(From);
  Ed.SetBlockEnd(To);
  Ed.SetSelTextExternal(Text);
}

std::string SavedBytes(TCustomQuillEdit& Ed, const std::string& Path) {
  Ed.Lines().SaveToFile(Path);
  return qltest::ReadFile(Path);
}

struct TChunkStep {
  const char* Name;
  std::function<void(TCustomQuillEdit&)> Apply;
};

std::string ManyLines(int Count) {
  std::string out;
  for (int i = 0; i < Count; ++i) out += "pasted " + std::to_string(i) + "\r\n";
  return out;
}

// Line numbers are 1-based: line kChunk is the last of the first chunk.
const TChunkStep kChunkSteps[] = {
    {"a line break on each side of a boundary",
     [](auto& ed) {
       TypeOver(ed, {3, kChunk + 1}, {3, kChunk + 1}, "\r\n");
       TypeOver(ed, {3, kChunk}, {3, kChunk}, "\r\n");
     }},
    {"lines joined across a boundary",
     [](auto& ed) {
       TypeOver(ed, {2, kChunk - 1}, {2, kChunk + 2}, "");
     }},
    {"a line changed many times",
     [](auto& ed) {
       for (int i = 0; i < 300; ++i)
         TypeOver(ed, {1 + i % 5, kChunk}, {1 + i % 5, kChunk}, i % 2 ? "a" : "b");
     }},
    {"more lines than a chunk pasted at a boundary",
     [](auto& ed) {
       TypeOver(ed, {1, kChunk + 1}, {1, kChunk + 1}, ManyLines(kChunk + 300));
     }},
    {"a selection over whole chunks deleted",
     [](auto& ed) {
       TypeOver(ed, {4, kChunk / 2}, {2, 3 * kChunk + 10}, "-");
     }},
};

TEST(LineChunksEdit, EditsSavesAndUndoAroundChunkBoundaries) {
  qltest::TempDir dir;
  std::string original;
  for (int i = 1; i <= 3 * kChunk + 500; ++i)
    original += (i % 11 ? "line " + std::to_string(i) : std::string()) + "\n";
  const std::string path = dir / "f.txt";
  qltest::WriteFile(path, original);

  TQuillEdit chunked, whole;
  chunked.SetMaxUndo(100000);  // every step stays undoable
  chunked.Lines().SetBlockSize(256);
  chunked.Lines().LoadFromFile(path);
  whole.SetText(original);
  whole.ClearUndo();

  for (const TChunkStep& step : kChunkSteps) {
    SCOPED_TRACE(step.Name);
    step.Apply(chunked);
    step.Apply(whole);
    ASSERT_EQ(test::JoinedLines(chunked), test::JoinedLines(whole));
    ASSERT_EQ(SavedBytes(chunked, path), SavedBytes(whole, dir / "whole.txt"));
  }
  const std::string final = qltest::ReadFile(path);

  while (chunked.CanUndo()) chunked.Undo();
  EXPECT_EQ(SavedBytes(chunked, path), original);
  while (chunked.CanRedo()) chunked.Redo();
  EXPECT_EQ(SavedBytes(chunked, path), final);
}

}  // namespace
}  // namespace ql
