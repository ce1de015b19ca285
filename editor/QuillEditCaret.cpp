/** @file QuillEditCaret.cpp  Caret and block setters with their clamping, caret moves, word
 * boundaries and word selection. */
#include <algorithm>
#include <climits>

#include "QuillEdit.h"
#include "QuillUnicode.h"
#include "highlighters/QuillEditHighlighter.h"

namespace ql {

int TCustomQuillEdit::MaxCaretColumn(int Line) const {
  int len = static_cast<int>(FLines->GetRef(Line - 1).size());
  // A line longer than MaxLeftChar stays reachable to its end.
  if (FOptions.Contains(eoScrollPastEol)) return std::max(FMaxLeftChar, len + 1);
  return len + 1;
}

int TCustomQuillEdit::MaxBlockColumn(const std::string& Line) const {
  int len = static_cast<int>(Line.size());
  return FSelectionMode == smNormal ? len + 1 : std::max(FMaxLeftChar, len + 1);
}

int TCustomQuillEdit::CaretCell() const { return DisplayColOf(FCaretY, FCaretX, CellTab); }

std::string TCustomQuillEdit::LineText() const {
  if (FCaretY >= 1 && FCaretY <= FLines->Count()) return FLines->Get(FCaretY - 1);
  return "";
}

void TCustomQuillEdit::SetLineText(const std::string& Value) {
  if (FReadOnly) return;
  if (FCaretY < 1 || FCaretY > FLines->Count()) return;
  // Recorded like any edit, so that the undo history still matches the text.
  const int len = static_cast<int>(FLines->GetRef(FCaretY - 1).size());
  TUndoBlockGuard block(*this);
  FDocument.ReplaceText({1, FCaretY}, {len + 1, FCaretY}, Value, crInsert, false);
}

void TCustomQuillEdit::SetCaretInternal(TBufferCoord P) {
  if (P.x != FCaretX) {
    FCaretX = P.x;
    StatusChanged({scCaretX});
  }
  if (P.y != FCaretY) {
    FCaretY = P.y;
    StatusChanged({scCaretY});
  }
}

void TCustomQuillEdit::SetCaretXY(TBufferCoord Value) {
  int y = std::clamp(Value.y, 1, std::max(FLines->Count(), 1));
  int x = std::clamp(Value.x, 1, MaxCaretColumn(y));
  x = CharStartCol(FLines->GetRef(y - 1), x);
  if (x == FCaretX && y == FCaretY) return;
  IncPaintLock();
  SetCaretInternal({x, y});
  EnsureCursorPosVisible();
  FStateFlags.Include(sfCaretChanged).Include(sfScrollbarChanged);
  DecPaintLock();
}

void TCustomQuillEdit::SetCaretX(int Value) {
  SetCaretXY({Value, FCaretY});
  FRememberedCaretX = CaretCell();
}

void TCustomQuillEdit::SetCaretY(int Value) {
  if (!FOptions.Contains(eoKeepCaretX)) FRememberedCaretX = CaretCell();
  int y = std::clamp(Value, 1, std::max(FLines->Count(), 1));
  SetCaretXY({ByteColOf(y, FRememberedCaretX, CellTab), y});
}

TBufferCoord TCustomQuillEdit::BlockBegin() const { return minPoint(FBlockBegin, FBlockEnd); }
TBufferCoord TCustomQuillEdit::BlockEnd() const { return maxPoint(FBlockBegin, FBlockEnd); }

void TCustomQuillEdit::SetBlockBegin(TBufferCoord Value) {
  Value.y = std::clamp(Value.y, 1, std::max(FLines->Count(), 1));
  const std::string& line = FLines->GetRef(Value.y - 1);
  Value.x = CharStartCol(line, std::clamp(Value.x, 1, MaxBlockColumn(line)));
  bool hadSelection = SelAvail();
  TBufferCoord oldBegin = BlockBegin(), oldEnd = BlockEnd();
  bool changed = !(FBlockBegin == Value) || !(FBlockEnd == Value);
  FBlockBegin = FBlockEnd = Value;
  if (hadSelection) InvalidateLines(oldBegin.y, oldEnd.y);
  if (changed) StatusChanged({scSelection});
}

void TCustomQuillEdit::SetBlockEnd(TBufferCoord Value) {
  if (FOptions.Contains(eoNoSelection)) return;
  Value.y = std::clamp(Value.y, 1, std::max(FLines->Count(), 1));
  const std::string& line = FLines->GetRef(Value.y - 1);
  Value.x = CharStartCol(line, std::clamp(Value.x, 1, MaxBlockColumn(line)));
  if (Value == FBlockEnd) return;
  TBufferCoord old = FBlockEnd;
  FBlockEnd = Value;
  if (FSelectionMode == smColumn && old.x != Value.x)
    InvalidateLines(std::min({FBlockBegin.y, old.y, Value.y}),
                    std::max({FBlockBegin.y, old.y, Value.y}));
  else
    InvalidateLines(std::min(old.y, Value.y), std::max(old.y, Value.y));
  StatusChanged({scSelection});
}

bool TCustomQuillEdit::SelAvail() const {
  if (FSelectionMode == smColumn) {
    TCellRange cells = ColumnCells();
    return cells.Left != cells.Right;
  }
  return !(FBlockBegin == FBlockEnd);
}

void TCustomQuillEdit::MoveCaretAndSelection(TBufferCoord From, TBufferCoord To, bool Select) {
  IncPaintLock();
  if (Select) {
    // A column block of zero width over several lines is no selection yet, but it is the
    // start of one: only a block whose ends coincide starts again at From.
    if (FBlockBegin == FBlockEnd) SetBlockBegin(From);
    SetBlockEnd(To);
  } else {
    SetBlockBegin(To);
  }
  SetCaretXY(To);
  DecPaintLock();
}

void TCustomQuillEdit::SetCaretAndSelection(TBufferCoord Caret, TBufferCoord BB, TBufferCoord BE) {
  IncPaintLock();
  SetCaretXY(Caret);
  SetBlockBegin(BB);
  SetBlockEnd(BE);
  DecPaintLock();
}

void TCustomQuillEdit::SelectAll() {
  int last = std::max(FLines->Count(), 1);
  TBufferCoord end{static_cast<int>(FLines->GetRef(last - 1).size()) + 1, last};
  SetCaretAndSelection(end, {1, 1}, end);
}

void TCustomQuillEdit::MoveCaretHorz(int DX, bool Select) {
  TBufferCoord from = CaretXY(), to = from;
  const std::string& line = FLines->GetRef(FCaretY - 1);
  int len = static_cast<int>(line.size());
  bool pastEol = FOptions.Contains(eoScrollPastEol);
  if (!pastEol && DX < 0 && from.x == 1 && from.y > 1) {
    to = {static_cast<int>(FLines->GetRef(from.y - 2).size()) + 1, from.y - 1};
  } else if (!pastEol && DX == 1 && from.x > len && from.y < FLines->Count()) {
    to = {1, from.y + 1};
  } else {
    long long x = std::max(1LL, static_cast<long long>(from.x) + DX);
    if (!pastEol && DX > 0) x = std::min<long long>(x, len + 1);
    to.x = static_cast<int>(std::min<long long>(x, INT_MAX));
    if (to.x >= 2 && to.x <= len && InsideCluster(line, static_cast<size_t>(to.x - 1)))
      to.x = DX > 0 ? CharEndCol(line, to.x) : CharStartCol(line, to.x);
  }
  FTrailByteStepLeft = false;
  MoveCaretAndSelection(from, to, Select);
  FRememberedCaretX = CaretCell();
}

void TCustomQuillEdit::MoveCaretVert(int DY, bool Select) {
  TBufferCoord from = CaretXY(), to = from;
  long long y = static_cast<long long>(from.y) + DY;
  to.y = static_cast<int>(std::clamp<long long>(y, 1, std::max(FLines->Count(), 1)));
  if (to.y != from.y) {
    int cell = FOptions.Contains(eoKeepCaretX) ? FRememberedCaretX : CaretCell();
    if (FTrailByteStepLeft) ++cell;
    FTrailByteStepLeft = false;
    bool inside = false;
    to.x = ByteColOf(to.y, cell, CellTab, &inside);
    // Landing on a wide character's second cell: stop on the character and remember it.
    if (inside) FTrailByteStepLeft = true;
  }
  MoveCaretAndSelection(from, to, Select);
}

// ---- Words ---------------------------------------------------------------------------------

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

TQuillCharSet TCustomQuillEdit::WordChars() const {
  if (FHighlighter) return FHighlighter->GetIdentChars();
  TQuillCharSet set;
  for (int c = 33; c <= 255; ++c) set.set(static_cast<size_t>(c));
  return set;
}

TBufferCoord TCustomQuillEdit::NextWordPos() const {
  const TQuillCharSet word = WordChars();
  int x = FCaretX, y = FCaretY;
  const std::string& line = FLines->GetRef(y - 1);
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
  if (y < FLines->Count()) {
    x = TWordScan{FLines->GetRef(y), word}.Find(1, true);
    return {x == 0 ? 1 : x, y + 1};
  }
  return {x, y};
}

TBufferCoord TCustomQuillEdit::PrevWordPos() const {
  const TQuillCharSet word = WordChars();
  int y = FCaretY;
  const std::string& line = FLines->GetRef(y - 1);
  int x = std::min(FCaretX, static_cast<int>(line.size()) + 1);
  auto endOfPrevLine = [&]() -> TBufferCoord {
    return {static_cast<int>(FLines->GetRef(y - 2).size()) + 1, y - 1};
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

std::string TCustomQuillEdit::GetWordAtRowCol(TBufferCoord Value) const {
  if (Value.y < 1 || Value.y > FLines->Count()) return "";
  const std::string& line = FLines->GetRef(Value.y - 1);
  int len = static_cast<int>(line.size());
  if (Value.x < 1 || Value.x > len + 1) return "";
  TQuillCharSet word;
  if (FHighlighter) {
    word = FHighlighter->GetIdentChars();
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

void TCustomQuillEdit::SetWordBlock(TBufferCoord Value) {
  Value.y = std::clamp(Value.y, 1, std::max(FLines->Count(), 1));
  Value.x = std::max(Value.x, 1);
  const std::string& line = FLines->GetRef(Value.y - 1);
  int len = static_cast<int>(line.size());
  if (Value.x >= len + 1) {
    SetCaretXY({len + 1, Value.y});
    return;
  }
  Value.x = CharStartCol(line, Value.x);
  if (!FHighlighter || IsMultiByteLead(line, static_cast<size_t>(Value.x - 1))) {
    SetWordBlockByClass(Value, line);
    return;
  }
  const TQuillCharSet ident = FHighlighter->GetIdentChars();
  TWordScan scan{line, ident};
  int end = scan.Find(Value.x, false);
  if (end == 0) end = len + 1;
  int begin = scan.After(scan.FindBack(Value.x - 1, false));
  IncPaintLock();
  SetCaretAndSelection({end, Value.y}, {begin, Value.y}, {end, Value.y});
  InvalidateLine(Value.y);
  StatusChanged({scSelection});
  DecPaintLock();
}

void TCustomQuillEdit::SetWordBlockByClass(TBufferCoord Value, const std::string& Line) {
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
  TBufferCoord b{static_cast<int>(begin) + 1, Value.y}, e{static_cast<int>(end) + 1, Value.y};
  IncPaintLock();
  SetCaretAndSelection(e, b, e);
  InvalidateLine(Value.y);
  StatusChanged({scSelection});
  DecPaintLock();
}

void TCustomQuillEdit::SetSelWord() { SetWordBlock(CaretXY()); }

bool TCustomQuillEdit::IsPointInSelection(TBufferCoord Value) const {
  TBufferCoord b = BlockBegin(), e = BlockEnd();
  if (!SelAvail() || Value.y < b.y || Value.y > e.y) return false;
  switch (FSelectionMode) {
    case smLine:
      return true;
    case smNormal:
      if (Value.y == b.y && Value.x < b.x) return false;
      if (Value.y == e.y && Value.x >= e.x) return false;
      return true;
    case smColumn: {
      TCellRange cells = ColumnCells();
      int cell = DisplayColOf(Value.y, Value.x, CellTab);
      return cell >= cells.Left && cell < cells.Right;
    }
  }
  return false;
}

}  // namespace ql
