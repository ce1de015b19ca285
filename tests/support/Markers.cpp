/** @file Markers.cpp  Parsing and printing of the marked-up editor state. */
#include "support/Markers.h"

#include <algorithm>
#include <vector>

namespace ql::test {

namespace {
// The middle dot as two UTF-8 bytes. The parser skips both bytes and counts them as one column.
const std::string Dot = "\xC2\xB7";
}

// Walks the bytes with a 1-based column x and line y, so a two-byte character takes two columns.
// Markers record the position without adding text. For example, "a[bc|]d" gives the text "abcd", a
// block begin at (2,1), and the caret and block end at (4,1).
TMarked ParseMarked(const std::string& Marked) {
  TMarked m;
  bool begin = false, end = false;
  int x = 1, y = 1;
  for (size_t i = 0; i < Marked.size(); ++i) {
    char c = Marked[i];
    if (c == '|')
      m.Caret = {x, y};
    else if (c == '[')
      m.BlockBegin = {x, y}, begin = true;
    else if (c == ']')
      m.BlockEnd = {x, y}, end = true;
    else if (Marked.compare(i, Dot.size(), Dot) == 0)
      ++x, i += Dot.size() - 1;
    else if (c == '\n')
      m.Text += c, x = 1, ++y;
    else
      m.Text += c, ++x;
  }
  m.HasBlock = begin || end;
  // A lone bracket makes an empty block at its own place. With neither bracket, both ends fall on
  // the caret.
  if (!begin) m.BlockBegin = end ? m.BlockEnd : m.Caret;
  if (!end) m.BlockEnd = m.BlockBegin;
  return m;
}

void Load(TCustomQuillEdit& Edit, const std::string& Marked) {
  TMarked m = ParseMarked(Marked);
  Edit.Lines().Clear();
  size_t start = 0;
  while (true) {
    size_t nl = m.Text.find('\n', start);
    Edit.Lines().Add(
        m.Text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // Loading must not count as an edit, because tests expect CanUndo to be false right after it.
  Edit.ClearUndo();
  Edit.SetModified(false);
  Edit.SetCaretXY(m.Caret);
  Edit.SetBlockBegin(m.HasBlock ? m.BlockBegin : m.Caret);
  Edit.SetBlockEnd(m.HasBlock ? m.BlockEnd : m.Caret);
  // The caret is set again last, so the loaded caret is the marked one whatever the block setters
  // did to it.
  Edit.SetCaretXY(m.Caret);
}

std::string JoinedLines(const TCustomQuillEdit& Edit) {
  std::string s;
  for (int i = 0; i < Edit.Lines().Count(); ++i) s += (i ? "\n" : "") + Edit.Lines().Get(i);
  return s;
}

// The inverse of ParseMarked. Each line runs to the farthest of its length plus one and any marker
// on it, with a dot for each column past the text. For example, line "ab" with the caret at column
// 4 prints "ab·|".
std::string State(const TCustomQuillEdit& Edit) {
  TPoint caret = Edit.CaretXY(), anchor = Edit.BlockAnchor(), head = Edit.BlockHead();
  // Uses the anchor and head rather than begin and end, so a backward selection prints "]" before
  // "[".
  bool showBlock = !(anchor == head);
  std::string out;
  int count = std::max(Edit.Lines().Count(), 1);
  for (int y = 1; y <= count; ++y) {
    std::string line = Edit.Lines().Get(y - 1);
    int last = static_cast<int>(line.size()) + 1;
    for (TPoint p : {caret, anchor, head})
      if (p.y == y) last = std::max(last, p.x);
    if (y > 1) out += '\n';
    for (int x = 1; x <= last; ++x) {
      if (showBlock && anchor == TPoint{x, y}) out += '[';
      if (caret == TPoint{x, y}) out += '|';
      if (showBlock && head == TPoint{x, y}) out += ']';
      if (x <= static_cast<int>(line.size()))
        out += line[static_cast<size_t>(x - 1)];
      else if (x < last)
        out += Dot;
    }
  }
  return out;
}

}  // namespace ql::test
