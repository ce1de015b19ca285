/** @file QuillEditModelCommands.cpp  The editing commands of the caret model: caret and block
 * moves, deletions, typing, line breaks, tabs and block indentation, with the undo records of
 * every edit. */
#include <algorithm>
#include <cstdint>

#include "QuillEditCaretModel.h"
#include "QuillUnicode.h"

namespace ql {

namespace {

const char* const CRLF = "\r\n";

/// Tells the view, while it lives, that line Y changes from byte column Col on and keeps its
/// bytes before it: a view that indexes a long line keeps the index up to there.
class TLineChange {
 public:
  TLineChange(TQuillEditView* View, int Y, int Col) : FView(View) {
    if (FView) FView->ViewInsertingAt(Y, Col);
  }
  ~TLineChange() {
    if (FView) FView->ViewInsertingAt(0, 0);
  }
  TLineChange(const TLineChange&) = delete;
  TLineChange& operator=(const TLineChange&) = delete;

 private:
  TQuillEditView* FView;
};

int Len(std::string_view S) { return static_cast<int>(S.size()); }

bool Before(TBufferCoord A, TBufferCoord B) { return A.y < B.y || (A.y == B.y && A.x < B.x); }

/// Number of characters (UTF-8 sequences or single bytes) in S.
int CharCount(const std::string& S) {
  int n = 0;
  for (size_t i = 0; i < S.size(); i += static_cast<size_t>(CharLenAt(S, i))) ++n;
  return n;
}

/// A character that ecChar accepts: a single byte from 32 to 255 except 127, or one printable
/// multi-byte character (C1 control characters are not).
bool IsTypeable(const std::string& C) {
  if (C.empty()) return false;
  if (C.size() == 1) {
    auto b = static_cast<unsigned char>(C[0]);
    return b >= 32 && b != 127;
  }
  return CodePointAt(C, 0) >= 0xA0;
}

/// The commands ExecuteEditCommand carries out.
bool IsModelEdit(TQuillEditorCommand Command) {
  switch (Command) {
    case ecDeleteLastChar:
    case ecDeleteChar:
    case ecDeleteWord:
    case ecDeleteEOL:
    case ecDeleteLastWord:
    case ecDeleteBOL:
    case ecDeleteLine:
    case ecLineBreak:
    case ecInsertLine:
    case ecChar:
    case ecImeStr:
    case ecBlockIndent:
    case ecBlockUnindent:
    case ecTab:
    case ecShiftTab:
      return true;
    default:
      return false;
  }
}

}  // namespace

int TQuillEditCaretModel::TabWidth() const {
  const int width = Lines().TabWidth();
  return width > 0 ? width : 8;
}

TQuillEditorCommand TQuillEditCaretModel::MoveOf(TQuillEditorCommand Command, bool& Select) {
  Select = Command > ecSelection && Command <= ecSelGotoXY;
  return Select ? static_cast<TQuillEditorCommand>(Command - ecSelection) : Command;
}

// ---- Moves ---------------------------------------------------------------------------------

bool TQuillEditCaretModel::ExecuteMoveCommand(TQuillEditorCommand Command,
                                              const TBufferCoord* Target) {
  if (Command == ecSelectAll) {
    SelectAll();
    return true;
  }
  bool select = false;
  const TQuillEditorCommand base = MoveOf(Command, select);
  const TBufferCoord caret = CaretXY();
  switch (base) {
    case ecLeft:
    case ecRight:
      MoveCaretHorz(base == ecLeft ? -1 : 1, select);
      break;
    case ecUp:
    case ecDown:
      MoveCaretVert(base == ecUp ? -1 : 1, select);
      break;
    case ecWordLeft:
    case ecWordRight:
      MoveCaretAndSelection(caret, base == ecWordLeft ? PrevWordPos() : NextWordPos(), select);
      RememberCaretX();
      break;
    case ecLineStart:
    case ecLineEnd:
      MoveCaretAndSelection(
          caret, {base == ecLineStart ? 1 : Len(Lines().GetRef(caret.y - 1)) + 1, caret.y}, select);
      RememberCaretX();
      break;
    case ecPageUp:
    case ecPageDown:
      PageMove(base == ecPageUp ? -1 : 1, select);
      break;
    case ecEditorTop:
      MoveCaretAndSelection(caret, {1, 1}, select);
      break;
    case ecEditorBottom: {
      const int last = std::max(Lines().Count(), 1);
      MoveCaretAndSelection(caret, {Len(Lines().GetRef(last - 1)) + 1, last}, select);
      break;
    }
    case ecGotoXY:
      if (Target) MoveCaretAndSelection(caret, *Target, select);
      break;
    default:
      return false;
  }
  return true;
}

void TQuillEditCaretModel::PageMove(int Direction, bool Select) {
  int n = FView ? FView->ViewLinesInWindow() : 0;
  if (FOptions.Contains(eoHalfPageScroll)) n /= 2;
  if (FOptions.Contains(eoScrollByOneLess)) --n;
  n = std::max(n, 1);
  TQuillEditViewBatch batch(*this);
  if (FView) FView->ViewScrollLines(Direction * n);
  MoveCaretVert(Direction * n, Select);
}

void TQuillEditCaretModel::FindMatchingBracket() {
  static const std::string Brackets = "()[]{}";
  const std::string& line = Lines().GetRef(FCaretY - 1);
  if (FCaretX > Len(line)) return;
  size_t kind = Brackets.find(line[static_cast<size_t>(FCaretX - 1)]);
  if (kind == std::string::npos) return;
  const char self = Brackets[kind], partner = Brackets[kind ^ 1];
  const int step = kind % 2 == 0 ? 1 : -1;
  int level = 1, y = FCaretY, x = FCaretX + step;  // 1-based column
  while (y >= 1 && y <= Lines().Count()) {
    const std::string& s = Lines().GetRef(y - 1);
    if (step < 0 && x > Len(s)) x = Len(s);
    for (; x >= 1 && x <= Len(s); x += step) {
      char c = s[static_cast<size_t>(x - 1)];
      if (c == self)
        ++level;
      else if (c == partner && --level == 0) {
        TQuillEditViewBatch batch(*this);
        SetCaretAndSelection({x, y}, {x, y}, {x, y});
        if (FView) FView->ViewCaretMoved();
        return;
      }
    }
    y += step;
    x = step > 0 ? 1 : INT32_MAX;
  }
}

// ---- Dispatch of the edits -----------------------------------------------------------------

bool TQuillEditCaretModel::ExecuteEditCommand(TQuillEditorCommand Command,
                                              const std::string& Text) {
  if (!IsModelEdit(Command)) return false;
  TQuillEditViewBatch batch(*this);
  // An empty column block may still have ends on different lines; an edit must not take them
  // for a selection.
  if (!SelAvail()) SetBlockBegin(CaretXY());
  switch (Command) {
    case ecDeleteLastChar:
    case ecDeleteChar:
      if (SelAvail())
        ReplaceSelection("", smNormal, crInsert);  // the selection goes, nothing else
      else if (Command == ecDeleteLastChar)
        DeleteLastChar();
      else
        DeleteChar();
      break;
    case ecDeleteWord:
    case ecDeleteEOL: {
      const int len = Len(Lines().GetRef(FCaretY - 1));
      if (FCaretX > len + 1) SetCaretXY({len + 1, FCaretY});
      DeleteToward(Command == ecDeleteWord ? NextWordPos() : TBufferCoord{len + 1, FCaretY});
      break;
    }
    case ecDeleteLastWord:
      DeleteToward(PrevWordPos());
      break;
    case ecDeleteBOL:
      DeleteToward({1, FCaretY});
      break;
    case ecDeleteLine:
      DeleteLine();
      break;
    case ecLineBreak:
    case ecInsertLine:
      // A selection and the break it gives way to are one undo step.
      InsertLineBreak(Command == ecLineBreak);
      break;
    case ecChar:
      if (IsTypeable(Text)) TypeText(Text);
      break;
    case ecImeStr:
      if (!Text.empty()) TypeText(Text);
      break;
    case ecBlockIndent:
      DoBlockIndent();
      break;
    case ecBlockUnindent:
      DoBlockUnindent();
      break;
    case ecTab:
      DoTabKey();
      break;
    default:
      break;  // ecShiftTab does nothing
  }
  return true;
}

// ---- Deleting ------------------------------------------------------------------------------

int TQuillEditCaretModel::LeftSpaces(std::string_view Line) const {
  if (!FOptions.Contains(eoAutoIndent)) return 0;
  int n = 0;
  while (n < Len(Line) && Line[static_cast<size_t>(n)] >= 1 && Line[static_cast<size_t>(n)] <= 32)
    ++n;
  return n;
}

void TQuillEditCaretModel::DeleteLastChar() {
  const TBufferCoord caret = CaretXY();
  // A view, not a copy: a letter off a line of hundreds of megabytes costs next to nothing.
  const std::string_view line = Lines().GetView(caret.y - 1);
  const int len = Len(line);
  TBufferCoord to = caret;
  if (caret.x > len + 1) {
    to.x = caret.x - 1;
  } else if (caret.x > 1) {
    int spaces = LeftSpaces(line);
    if (static_cast<unsigned char>(line[static_cast<size_t>(caret.x - 2)]) > 32 ||
        caret.x - 1 != spaces) {
      to.x = PrevCharCol(line, caret.x);
    } else {
      // Unindent to the nearest shallower line above, or to column 1.
      int target = 0;
      for (int y = caret.y - 1; y >= 1; --y) {
        int above = LeftSpaces(Lines().GetRef(y - 1));
        if (above < spaces) {
          target = above;
          break;
        }
      }
      to.x = target + 1;
      if (FView) FView->ViewStatusChanged({scCaretX});
    }
  } else if (caret.y > 1) {
    // The line joins the one above; that line's trailing spaces go with the break.
    const std::string& prev = Lines().GetRef(caret.y - 2);
    size_t keep = prev.size();
    if (FOptions.Contains(eoTrimTrailingSpaces)) {
      keep = prev.find_last_not_of(' ');
      keep = keep == std::string::npos ? 0 : keep + 1;
    }
    to = {static_cast<int>(keep) + 1, caret.y - 1};
  } else {
    return;
  }
  {
    TLineChange change(FView, to.y, to.x);
    FDocument.DeleteText(to, caret, smNormal, crSilentDelete,
                         FOptions.Contains(eoTrimTrailingSpaces));
  }
  SetCaretXY(to);
  RememberCaretX();
}

void TQuillEditCaretModel::DeleteChar() {
  const TBufferCoord caret = CaretXY();
  const std::string_view line = Lines().GetView(caret.y - 1);
  const int len = Len(line);
  const bool trim = FOptions.Contains(eoTrimTrailingSpaces);
  if (caret.x <= len) {
    const int n = ClusterLenAt(line, static_cast<size_t>(caret.x - 1));  // with its marks
    TLineChange change(FView, caret.y, caret.x);
    FDocument.DeleteText(caret, {caret.x + n, caret.y}, smNormal, crSilentDeleteAfterCursor, trim);
    return;
  }
  if (caret.y >= Lines().Count()) return;
  // The next line joins at the caret: the gap up to it is filled with spaces, recorded as an
  // insertion of its own so that undo gives back the line's exact bytes.
  TQuillEditViewBatch batch(*this);
  TQuillEditUndoBlockGuard block(FDocument.UndoList());
  if (caret.x - 1 > len)
    FDocument.InsertText({len + 1, caret.y},
                         std::string(static_cast<size_t>(caret.x - 1 - len), ' '), crInsert, false);
  FDocument.DeleteText(caret, {1, caret.y + 1}, smNormal, crSilentDeleteAfterCursor, trim);
}

void TQuillEditCaretModel::DeleteToward(TBufferCoord Target) {
  const TBufferCoord caret = CaretXY();
  if (Target == caret) return;
  const bool after = Before(caret, Target);
  const TBufferCoord b = after ? caret : Target, e = after ? Target : caret;
  FDocument.DeleteText(
      b, e, smNormal, after ? crSilentDeleteAfterCursor : crSilentDelete,
      FOptions.Contains(eoTrimTrailingSpaces) && FOptions.Contains(eoScrollPastEol));
  SetCaretAndSelection(b, b, b);
  RememberCaretX();
}

void TQuillEditCaretModel::DeleteLine() {
  if (Lines().Count() == 0 || (Lines().Count() == 1 && Lines().GetRef(0).empty())) return;
  if (SelAvail()) SetBlockBegin(CaretXY());
  const TBufferCoord caret = CaretXY();
  const std::string line = Lines().GetRef(caret.y - 1);
  // The record spans exactly the bytes removed, so that redo removes them again: the line
  // with the break after it, or before it for the last of several lines.
  // Marks move as they do when the same bytes go through a selection: the line that stays is
  // the caret line itself, or the one above it when the last line goes.
  TBufferCoord from{1, caret.y}, to{1, caret.y + 1};
  if (Lines().Count() == 1)
    to = {Len(line) + 1, 1};
  else if (caret.y == Lines().Count())
    from = {Len(Lines().GetRef(caret.y - 2)) + 1, caret.y - 1}, to = {Len(line) + 1, caret.y};
  FDocument.DeleteText(from, to, smNormal, crDeleteAfterCursor, false);
  SetCaretXY({1, caret.y});
  SetBlockBegin(CaretXY());
}

// ---- Line breaks ---------------------------------------------------------------------------

void TQuillEditCaretModel::SplitLine(TBufferCoord At) {
  FDocument.BreakLine(At, FOptions.Contains(eoTrimTrailingSpaces));
}

void TQuillEditCaretModel::InsertLineBreak(bool MoveCaret) {
  TQuillEditViewBatch outer(*this);
  TBufferCoord to;
  {
    TQuillEditUndoBlockGuard block(FDocument.UndoList());
    TStringsUpdateGuard update(Lines());
    if (SelAvail()) {
      TBufferCoord top;
      int cell = 0;
      const TBufferCoord at = DeleteSelection(true, false, top, cell);
      SetCaretAndSelection(at, at, at);
    }
    const TBufferCoord caret = CaretXY();
    const std::string line = Lines().Count() > 0 ? Lines().Get(caret.y - 1) : std::string();
    const int len = Len(line);
    const bool autoIndent = FOptions.Contains(eoAutoIndent);
    int indent = 0;   // the caret's column on the new line, less one
    int written = 0;  // spaces the new line receives
    if (len == 0) {
      for (int y = caret.y - 1; y >= 1 && autoIndent; --y)
        if (!Lines().GetRef(y - 1).empty()) {
          indent = LeftSpaces(Lines().GetRef(y - 1));
          break;
        }
    } else if (caret.x > 1) {
      indent = LeftSpaces(line);
      // Beyond the end of the line, a break that leaves the caret where it is writes nothing.
      written = caret.x > len && !MoveCaret ? 0 : indent;
    }
    SplitLine(caret);
    if (written > 0) {
      FDocument.InsertText({1, caret.y + 1}, std::string(static_cast<size_t>(written), ' '),
                           crInsert, false);
    }
    to = MoveCaret ? TBufferCoord{indent + 1, caret.y + 1} : caret;
    SetCaretInternal(to);
  }
  SetCaretXY(to);
  if (FView) FView->ViewCaretMoved();
  RememberCaretX();
}

// ---- Typing --------------------------------------------------------------------------------

void TQuillEditCaretModel::TypeText(const std::string& Text) {
  if (SelAvail()) {
    ReplaceSelection(Text, smNormal, crInsert);
  } else if (FInsertMode) {
    // The line keeps its bytes before the caret.
    if (FView) FView->ViewInsertingAt(FCaretY, FCaretX);
    ReplaceSelection(Text, smNormal, crInsert);
    if (FView) FView->ViewInsertingAt(0, 0);
  } else {
    OverwriteText(Text);
  }
  if (FView) FView->ViewTextTyped();
}

void TQuillEditCaretModel::OverwriteText(const std::string& Text) {
  const TBufferCoord caret = CaretXY();
  const std::string_view line = Lines().GetView(caret.y - 1);
  const int len = Len(line);
  if (caret.x > len) {
    // Nothing to overwrite at the end of a line: the text is appended.
    ReplaceSelection(Text, smNormal, crInsert);
    return;
  }
  // One whole character is replaced per character typed.
  int end = caret.x;
  for (int n = CharCount(Text); n > 0 && end <= len; --n) end = NextCharCol(line, end);
  TBufferCoord after;
  {
    TLineChange change(FView, caret.y, caret.x);
    after = FDocument.ReplaceText(caret, {end, caret.y}, Text, crInsert,
                                  FOptions.Contains(eoTrimTrailingSpaces));
  }
  SetCaretXY(after);
  RememberCaretX();
}

// ---- Tabs and block indentation ------------------------------------------------------------

void TQuillEditCaretModel::DoTabKey() {
  const TBufferCoord caret = CaretXY();
  const int tabWidth = TabWidth();
  const int cell = ByteToDisplayCol(Lines().GetRef(caret.y - 1), caret.x, tabWidth);
  int width = 0;
  if (FOptions.Contains(eoSmartTabs)) {
    // Up to the next word of the nearest line above that reaches the caret's column.
    for (int y = caret.y - 1; y >= 1 && width == 0; --y) {
      const std::string& above = Lines().GetRef(y - 1);
      if (DisplayWidth(above, tabWidth) < cell) continue;
      int x = DisplayToByteCol(above, cell, tabWidth);
      size_t i = static_cast<size_t>(x - 1);
      while (i < above.size() && above[i] != ' ') ++i;
      while (i < above.size() && above[i] == ' ') ++i;
      width = ByteToDisplayCol(above, static_cast<int>(i) + 1, tabWidth) - cell;
    }
  }
  if (width <= 0) width = TabCells(cell - 1, tabWidth);
  TQuillEditViewBatch batch(*this);
  ReplaceSelection(std::string(static_cast<size_t>(width), ' '), smNormal, crInsert);
  if (FView) FView->ViewCaretMoved();
}

void TQuillEditCaretModel::DoBlockIndent() {
  if (!SelAvail()) return;
  const TBufferCoord b = BlockBegin(), e = BlockEnd(), caret = CaretXY();
  const int last = e.x == 1 ? e.y - 1 : e.y;
  const int tabWidth = TabWidth();
  const std::string spaces(static_cast<size_t>(tabWidth), ' ');
  std::string inserted;  // the record keeps the spaces, so undo does not depend on the width
  for (int y = b.y; y <= last; ++y) inserted += (y > b.y ? CRLF : "") + spaces;
  TQuillEditViewBatch batch(*this);
  // Only a blank line gains trailing spaces to trim; the others keep them.
  FDocument.Indent(b, e, inserted, FOptions.Contains(eoTrimTrailingSpaces));
  TBufferCoord newEnd = e.x == 1 ? TBufferCoord{1, e.y} : TBufferCoord{e.x + tabWidth, e.y};
  SetCaretAndSelection(caret, {b.x + tabWidth, b.y}, newEnd);
}

void TQuillEditCaretModel::DoBlockUnindent() {
  if (!SelAvail()) return;
  const TBufferCoord b = BlockBegin(), e = BlockEnd(), caret = CaretXY();
  const int last = e.x == 1 ? e.y - 1 : e.y;
  TQuillEditViewBatch batch(*this);
  // Leading spaces removed from each line of the block.
  const std::vector<int> counts = FDocument.Unindent(b, e, last, TabWidth());
  if (counts.empty()) return;
  // Each end of the block moves with its own line's text.
  const int firstRemoved = counts.front();
  const int lastRemoved = e.y <= last ? counts.back() : 0;
  SetCaretAndSelection(caret, {std::max(1, b.x - firstRemoved), b.y},
                       {std::max(1, e.x - lastRemoved), e.y});
}

}  // namespace ql
