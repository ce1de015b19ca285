/** @file DocumentModelTest.cpp  The document against a plain string: random edit primitives
 * applied to both, the texts compared after every step; then the document's own undo takes
 * every step back, one at a time, and its redo makes them all again. No control and no Qt. */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "editor/QuillEditDocument.h"

namespace ql {
namespace {

/// The document's text with LF between lines.
std::string TextOf(const TQuillEditDocument& Doc) {
  std::string s;
  for (int i = 0; i < Doc.Lines().Count(); ++i) s += (i ? "\n" : "") + Doc.Lines().Get(i);
  return s;
}

/// The plain model: the text as one string, lines separated by LF.
struct TPlainText {
  std::string Text;

  /// The offset of an editor position (1-based column and line) that lies inside the text.
  size_t Offset(TBufferCoord P) const {
    size_t at = 0;
    for (int y = 1; y < P.y; ++y) at = Text.find('\n', at) + 1;
    return at + static_cast<size_t>(P.x - 1);
  }
  size_t LineLength(int Y) const {
    const size_t start = Offset({1, Y}), end = Text.find('\n', start);
    return (end == std::string::npos ? Text.size() : end) - start;
  }
  int LineCount() const { return static_cast<int>(std::count(Text.begin(), Text.end(), '\n')) + 1; }
  void Replace(TBufferCoord From, TBufferCoord To, const std::string& S) {
    const size_t a = Offset(From), b = Offset(To);
    Text.replace(a, b - a, S);
  }
};

/// A random position inside the text of both, never inside a character: a caret stop.
TBufferCoord RandomPos(std::mt19937& R, const TPlainText& M) {
  const int y = 1 + static_cast<int>(R() % static_cast<unsigned>(M.LineCount()));
  int x = 1 + static_cast<int>(R() % (M.LineLength(y) + 1));
  while (x > 1 && (static_cast<unsigned char>(M.Text[M.Offset({x, y})]) & 0xC0) == 0x80) --x;
  return {x, y};
}

std::string RandomText(std::mt19937& R) {
  static const char* const kPieces[] = {"a",    "bc",       " ",    "\t",   "\n",
                                        "x\ny", "\xC3\xA9", "word", "\n\n", "end\n"};
  std::string s;
  for (int n = static_cast<int>(R() % 4); n >= 0; --n) s += kPieces[R() % 10];
  return s;
}

/// Lines separated by CR LF, as the primitives take recorded texts.
std::string WithCrLf(const std::string& S) {
  std::string out;
  for (char c : S) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(DocumentModel, RandomEditsMatchAPlainStringAndUndoAndRedoEveryStep) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 r(seed);
    TQuillEditDocument doc;
    TPlainText model{"first line\nsecond\n\nlast"};
    for (const char* line : {"first line", "second", "", "last"}) doc.Lines().Add(line);
    std::vector<std::string> history{model.Text};
    for (int step = 0; step < 1000; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      TQuillEditUndoBlockGuard oneStep(doc.UndoList());
      TBufferCoord a = RandomPos(r, model), b = RandomPos(r, model);
      if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
      switch (r() % 5) {
        case 0: {  // replace a span
          const std::string s = RandomText(r);
          doc.ReplaceText(a, b, WithCrLf(s), crInsert, false);
          model.Replace(a, b, s);
          break;
        }
        case 1:  // insert at a point
        case 2: {
          const std::string s = RandomText(r);
          doc.InsertText(a, WithCrLf(s), crInsert, false);
          model.Replace(a, a, s);
          break;
        }
        case 3:  // delete a span
          doc.DeleteText(a, b, smNormal, crDelete, false);
          model.Replace(a, b, "");
          break;
        case 4:  // break a line
          doc.BreakLine(a, false);
          model.Replace(a, a, "\n");
          break;
      }
      ASSERT_EQ(TextOf(doc), model.Text);
      history.push_back(model.Text);
    }
    // Every step back, one at a time, then every step again.
    for (size_t i = history.size() - 1; i > 0; --i) {
      ASSERT_TRUE(doc.CanUndo());
      ASSERT_TRUE(doc.Undo().Done);
      ASSERT_EQ(TextOf(doc), history[i - 1]) << "undo of step " << i - 1;
    }
    EXPECT_FALSE(doc.CanUndo());
    for (size_t i = 1; i < history.size(); ++i) {
      ASSERT_TRUE(doc.Redo().Done);
      ASSERT_EQ(TextOf(doc), history[i]) << "redo of step " << i - 1;
    }
    EXPECT_FALSE(doc.CanRedo());
  }
}

// Ends beyond the ends of their lines (the caret may stand there): the text comes out as the
// line's end would have it, and undo and redo give back exactly the bytes.
TEST(DocumentModel, EditsFromBeyondALinesEndUndoExactly) {
  struct Row {
    const char* Name;
    std::function<void(TQuillEditDocument&)> Edit;
    const char* After;
  } rows[] = {
      {"delete from beyond the end",
       [](TQuillEditDocument& d) {
         d.DeleteText({13, 1}, {1, 3}, smNormal, crDelete, false);
       },
       "first linelast"},
      {"replace from beyond the end",
       [](TQuillEditDocument& d) {
         d.ReplaceText({13, 1}, {3, 3}, "X", crInsert, false);
       },
       "first line  Xst"},
      {"delete a last line in line mode, one point",
       [](TQuillEditDocument& d) {
         d.DeleteText({2, 3}, {2, 3}, smLine, crDelete, false);
       },
       "first line\nsecond\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    TQuillEditDocument doc;
    for (const char* line : {"first line", "second", "last"}) doc.Lines().Add(line);
    const std::string before = TextOf(doc);
    r.Edit(doc);
    EXPECT_EQ(TextOf(doc), r.After);
    while (doc.CanUndo()) doc.Undo();
    EXPECT_EQ(TextOf(doc), before);
    while (doc.CanRedo()) doc.Redo();
    EXPECT_EQ(TextOf(doc), r.After);
  }
}

// A step recorded with the caret where it was comes back with that caret; one made without
// a caret state tells where its replay leaves the caret.
TEST(DocumentModel, UndoTellsWhereTheCaretGoes) {
  TQuillEditDocument doc;
  doc.Lines().Add("hello");
  doc.InsertText({6, 1}, " world", crInsert, false);
  TQuillReplayResult undone = doc.Undo();
  ASSERT_TRUE(undone.Done);
  EXPECT_FALSE(undone.Recorded);
  EXPECT_EQ(undone.State.Caret, (TBufferCoord{6, 1}));
  EXPECT_EQ(TextOf(doc), "hello");

  {
    TQuillEditUndoBlockGuard step(doc.UndoList());
    doc.DeleteText({1, 1}, {3, 1}, smNormal, crDelete, false);
  }
  const TQuillEditCaretState before{{3, 1}, {1, 1}, {3, 1}, smNormal};
  const TQuillEditCaretState after{{1, 1}, {1, 1}, {1, 1}, smNormal};
  doc.UndoList().SetGroupStates(doc.UndoList().PeekItem()->GroupNumber, &before, &after);
  undone = doc.Undo();
  EXPECT_TRUE(undone.Recorded);
  EXPECT_EQ(undone.State.Caret, before.Caret);
  EXPECT_EQ(undone.State.Anchor, before.Anchor);
  EXPECT_EQ(TextOf(doc), "hello");
  const TQuillReplayResult redone = doc.Redo();
  EXPECT_TRUE(redone.Recorded);
  EXPECT_EQ(redone.State.Caret, after.Caret);
  EXPECT_EQ(TextOf(doc), "llo");
  EXPECT_FALSE(doc.Redo().Done) << "nothing left to redo";
}

}  // namespace
}  // namespace ql
