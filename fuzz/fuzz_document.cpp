/** @file fuzz_document.cpp  Arbitrary bytes as a session of edits on a document without a view:
 * replacing, inserting and deleting text in the three selection modes, breaking lines, whole
 * lines and columns, indenting, with undo and redo in between. Nothing crashes, and undoing
 * everything gives back the first text, redoing everything the last one. */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/QuillEditDocument.h"
#include "editor/QuillUnicode.h"

namespace {

using namespace ql;

void Check(bool Condition) {
  if (!Condition) std::abort();
}

/// Reads the session's bytes one by one; 0 when they are used up.
struct TInput {
  const uint8_t* P;
  size_t N;
  uint8_t Next() {
    if (N == 0) return 0;
    --N;
    return *P++;
  }
  bool Empty() const { return N == 0; }
};

std::string TextOf(const TQuillEditDocument& Doc) {
  std::string s;
  for (int i = 0; i < Doc.Lines().Count(); ++i) s += (i ? "\n" : "") + Doc.Lines().Get(i);
  return s;
}

/// A caret stop of the text: a line that exists, a column on a character's first byte, up to
/// a few columns beyond the line's end.
TBufferCoord Pos(TInput& In, const TQuillEditDocument& Doc) {
  const int count = std::max(Doc.Lines().Count(), 1);
  const int y = 1 + In.Next() % count;
  const std::string_view line = Doc.Lines().GetView(y - 1);
  const int x = 1 + static_cast<int>((In.Next() | In.Next() << 8) % (line.size() + 3));
  return {CharStartCol(line, x), y};
}

std::string Text(TInput& In) {
  static const char* const kPieces[] = {"a",  "\r\n", " ",  "\t", "\xC3\xA9", "\xE4\xB8\xAD",
                                        "xy", "\n",   "\r", "  ", "\xFF",     "word"};
  std::string s;
  for (int n = In.Next() % 5; n > 0; --n) s += kPieces[In.Next() % 12];
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TInput in{Data, Size};
  TQuillEditDocument doc;
  for (const char* line : {"first line", "\tsecond", "",
                           "th\xC3\xAD"
                           "rd \xE4\xB8\xAD"})
    doc.Lines().Add(line);
  doc.Lines().SetTabWidth(4);
  const std::string first = TextOf(doc);
  const bool trim = in.Next() & 1;
  for (int step = 0; step < 64 && !in.Empty(); ++step) {
    TQuillEditUndoBlockGuard oneStep(doc.UndoList());
    TBufferCoord a = Pos(in, doc), b = Pos(in, doc);
    if (b.y < a.y || (b.y == a.y && b.x < a.x)) std::swap(a, b);
    const TQuillSelectionMode mode = static_cast<TQuillSelectionMode>(in.Next() % 3);
    switch (in.Next() % 9) {
      case 0:
        doc.ReplaceText(a, b, Text(in), crInsert, trim);
        break;
      case 1:
        doc.InsertText(a, Text(in), crPaste, trim);
        break;
      case 2:
        doc.DeleteText(a, b, mode, crDelete, trim);
        break;
      case 3:
        doc.BreakLine(a, trim);
        break;
      case 4:
        doc.InsertLines(a.y, Text(in), crInsert, trim);
        break;
      case 5:
        doc.InsertColumn(a.y, 1 + in.Next() % 12, Text(in), crInsert, trim);
        break;
      case 6:
        doc.Unindent(a, b, b.y, 1 + in.Next() % 4);
        break;
      case 7:
        doc.Undo();
        break;
      case 8:
        doc.Redo();
        break;
    }
    doc.FlushTrims();
  }
  // The steps undone since the last edit come back first.
  while (doc.CanRedo()) Check(doc.Redo().Done);
  const std::string done = TextOf(doc);
  while (doc.CanUndo()) Check(doc.Undo().Done);
  Check(TextOf(doc) == first);
  while (doc.CanRedo()) Check(doc.Redo().Done);
  Check(TextOf(doc) == done);
  return 0;
}
