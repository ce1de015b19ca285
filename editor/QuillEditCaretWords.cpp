/** @file QuillEditCaretWords.cpp  Word boundaries of the caret model: word moves, the word at
 * a position and word selection. */
#include <algorithm>

#include "QuillEditCaretModel.h"
#include "QuillUnicode.h"
#include "highlighters/QuillEditHighlighter.h"

namespace ql {

namespace {

/// A line's characters as word characters or others: a byte of the set, or a letter, digit or
/// combining mark of any script. A character's marks go with it; a NUL byte is neither.
struct TWordScan {
  std::string_view Line;
  const TQuillCharSet& Word;

  int Len() const { return static_cast<int>(Line.size()); }
  bool IsWord(int Col) const {
    auto i = static_cast<size_t>(Col - 1);
    if (Word.test(static_cast<unsigned char>(Line[i]))) return true;
    return IsMultiByteLead(Line, i) && IsWordCodePoint(CodePointAt(Line, i));
  }
  bool IsOther(int Col) const { return Line[static_cast<size_t>(Col - 1)] != '\0' && !IsWord(Col); }
  bool Is(int Col, bool AWord) const { return AWord ? IsWord(Col) : IsOther(Col); }
  /// The first character at or after Col that is a word character (AWord) or another one; 0
  /// when none.
  int Find(int Col, bool AWord) const {
    for (int c = CharStartCol(Line, Col); c <= Len(); c = NextCharCol(Line, c))
      if (Is(c, AWord)) return c;
    return 0;
  }
  /// The last such character at or before Col; 0 when none.
  int FindBack(int Col, bool AWord) const {
    for (int c = CharStartCol(Line, std::min(Col, Len())); c >= 1; c = PrevCharCol(Line, c)) {
      if (Is(c, AWord)) return c;
      if (c == 1) break;
    }
    return 0;
  }
  /// The column after the character at Col, or 1 when there is none.
  int After(int Col) const { return Col == 0 ? 1 : NextCharCol(Line, Col); }
};

}  // namespace

TQuillCharSet TQuillEditCaretModel::WordChars() const {
  if (const TQuillCustomHighlighter* h = FDocument.Highlighter()) return h->GetIdentChars();
  TQuillCharSet set;
  for (int c = 33; c <= 255; ++c) set.set(static_cast<size_t>(c));
  return set;
}

TBufferCoord TQuillEditCaretModel::NextWordPos() const {
  const TQuillCharSet word = WordChars();
  int x = FCaretX, y = FCaretY;
  const std::string& line = Lines().GetRef(y - 1);
  int len = static_cast<int>(line.size());
  // The end of the line is a word boundary of its own: from the last character the caret
  // stops there before it goes on to the next line.
  if (x <= len) {
    TWordScan scan{line, word};
    x = CharStartCol(line, x);
    if (scan.IsWord(x)) x = scan.Find(x, false);
    if (x > 0) x = scan.Find(x, true);
    return {x == 0 ? len + 1 : x, y};
  }
  if (y < Lines().Count()) {
    x = TWordScan{Lines().GetRef(y), word}.Find(1, true);
    return {x == 0 ? 1 : x, y + 1};
  }
  return {x, y};
}

TBufferCoord TQuillEditCaretModel::PrevWordPos() const {
  const TQuillCharSet word = WordChars();
  int y = FCaretY;
  const std::string& line = Lines().GetRef(y - 1);
  int x = std::min(FCaretX, static_cast<int>(line.size()) + 1);
  auto endOfPrevLine = [&]() -> TBufferCoord {
    return {static_cast<int>(Lines().GetRef(y - 2).size()) + 1, y - 1};
  };
  if (x > 1) {
    TWordScan scan{line, word};
    int c = PrevCharCol(line, x);  // the character before the caret
    if (scan.IsOther(c)) c = scan.FindBack(c, true);
    if (c > 0) return {scan.After(scan.FindBack(c - 1, false)), y};
    if (y > 1) return endOfPrevLine();
    return {1, y};
  }
  if (y > 1) return endOfPrevLine();
  return {1, y};
}

std::string TQuillEditCaretModel::GetWordAtRowCol(TBufferCoord Value) const {
  if (Value.y < 1 || Value.y > Lines().Count()) return "";
  const std::string& line = Lines().GetRef(Value.y - 1);
  int len = static_cast<int>(line.size());
  if (Value.x < 1 || Value.x > len + 1) return "";
  TQuillCharSet word;
  if (const TQuillCustomHighlighter* h = FDocument.Highlighter()) {
    word = h->GetIdentChars();
  } else {
    for (int c = 'A'; c <= 'Z'; ++c)
      word.set(static_cast<size_t>(c)).set(static_cast<size_t>(c + 32));
  }
  TWordScan scan{line, word};
  int start = CharStartCol(line, Value.x), stop = start;
  while (start > 1 && scan.IsWord(PrevCharCol(line, start))) start = PrevCharCol(line, start);
  while (stop <= len && scan.IsWord(stop)) stop = NextCharCol(line, stop);
  return line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(stop - start));
}

void TQuillEditCaretModel::SetWordBlock(TBufferCoord Value) {
  Value.y = std::clamp(Value.y, 1, std::max(Lines().Count(), 1));
  Value.x = std::max(Value.x, 1);
  const std::string& line = Lines().GetRef(Value.y - 1);
  int len = static_cast<int>(line.size());
  if (Value.x >= len + 1) {
    SetCaretXY({len + 1, Value.y});
    return;
  }
  Value.x = CharStartCol(line, Value.x);
  const TQuillCustomHighlighter* h = FDocument.Highlighter();
  if (!h || IsMultiByteLead(line, static_cast<size_t>(Value.x - 1))) {
    SetWordBlockByClass(Value, line);
    return;
  }
  const TQuillCharSet ident = h->GetIdentChars();
  TWordScan scan{line, ident};
  int end = scan.Find(Value.x, false);
  if (end == 0) end = len + 1;
  SelectOnLine(Value.y, scan.After(scan.FindBack(Value.x - 1, false)), end);
}

void TQuillEditCaretModel::SetWordBlockByClass(TBufferCoord Value, const std::string& Line) {
  auto classAt = [&](size_t i) { return CharClassOf(CodePointAt(Line, i)); };
  size_t at = static_cast<size_t>(Value.x - 1);
  const TCharClass cls = classAt(at);
  size_t begin = at, end = at + static_cast<size_t>(ClusterLenAt(Line, at));
  if (cls != ccLoneSymbol) {
    while (begin > 0) {
      size_t prev = static_cast<size_t>(PrevCharCol(Line, static_cast<int>(begin) + 1) - 1);
      if (classAt(prev) != cls) break;
      begin = prev;
    }
    while (end < Line.size() && classAt(end) == cls)
      end += static_cast<size_t>(ClusterLenAt(Line, end));
  }
  SelectOnLine(Value.y, static_cast<int>(begin) + 1, static_cast<int>(end) + 1);
}

void TQuillEditCaretModel::SelectOnLine(int Y, int Begin, int End) {
  TQuillEditViewBatch batch(*this);
  SetCaretAndSelection({End, Y}, {Begin, Y}, {End, Y});
  if (!FView) return;
  FView->ViewInvalidateLines(Y, Y);
  FView->ViewStatusChanged({scSelection});
}

}  // namespace ql
