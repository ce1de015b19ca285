/** @file QuillEditCommands.cpp  What each editor command does (ExecuteCommand): moves and
 * selections, the view, deletions, typing, tabs, block indentation, bookmarks and brackets,
 * with the undo records of every edit. */
#include <algorithm>

#include "QuillEdit.h"
#include "QuillUnicode.h"

namespace ql {

namespace {

const char* const CRLF = "\r\n";

int Len(const std::string& S) { return static_cast<int>(S.size()); }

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

}  // namespace

// ---- Dispatch ------------------------------------------------------------------------------

void TCustomQuillEdit::ExecuteCommand(TQuillEditorCommand Command, const std::string& AChar,
                                      void* Data) {
  TPastEolGuard pastEol(FOptions, Command == ecChar || Command == ecImeStr || Command == ecTab);
  TPaintLockGuard lock(*this);
  if (ExecuteMoveCommand(Command, Data)) return;
  if (ExecuteViewCommand(Command)) return;
  if (!FReadOnly) ExecuteEditCommand(Command, AChar, Data);
}

bool TCustomQuillEdit::ExecuteMoveCommand(TQuillEditorCommand Command, void* Data) {
  const bool select = Command > ecSelection && Command <= ecSelGotoXY;
  const TQuillEditorCommand base =
      select ? static_cast<TQuillEditorCommand>(Command - ecSelection) : Command;
  const TBufferCoord caret = CaretXY();
  switch (base) {
    case ecLeft:
      MoveCaretHorz(-1, select);
      break;
    case ecRight:
      MoveCaretHorz(1, select);
      break;
    case ecUp:
    case ecDown:
      MoveCaretVert(base == ecUp ? -1 : 1, select);
      Update();
      break;
    case ecWordLeft:
    case ecWordRight:
      MoveCaretAndSelection(caret, base == ecWordLeft ? PrevWordPos() : NextWordPos(), select);
      FRememberedCaretX = CaretCell();
      break;
    case ecLineStart:
    case ecLineEnd:
      MoveCaretAndSelection(
          caret, {base == ecLineStart ? 1 : Len(FLines->GetRef(caret.y - 1)) + 1, caret.y}, select);
      FRememberedCaretX = CaretCell();
      break;
    case ecPageUp:
      PageMove(-1, select);
      break;
    case ecPageDown:
      PageMove(1, select);
      break;
    case ecPageLeft:
      MoveCaretHorz(-std::max(CharsInWindow(), 1), select);
      break;
    case ecPageRight:
      MoveCaretHorz(std::max(CharsInWindow(), 1), select);
      break;
    case ecPageTop:
      MoveCaretAndSelection(caret, {caret.x, TopLine()}, select);
      break;
    case ecPageBottom:
      MoveCaretAndSelection(caret, {caret.x, TopLine() + std::max(LinesInWindow(), 1) - 1}, select);
      break;
    case ecEditorTop:
      MoveCaretAndSelection(caret, {1, 1}, select);
      break;
    case ecEditorBottom: {
      int last = std::max(FLines->Count(), 1);
      MoveCaretAndSelection(caret, {Len(FLines->GetRef(last - 1)) + 1, last}, select);
      break;
    }
    case ecGotoXY:
      if (Data) MoveCaretAndSelection(caret, *static_cast<const TBufferCoord*>(Data), select);
      break;
    default:
      if (Command == ecSelectAll)
        SelectAll();
      else if (Command == ecCopy)
        CopyToClipboard();
      else
        return false;
  }
  return true;
}

bool TCustomQuillEdit::ExecuteViewCommand(TQuillEditorCommand Command) {
  switch (Command) {
    case ecScrollUp:
      ScrollView(0, -1);
      break;
    case ecScrollDown:
      ScrollView(0, 1);
      break;
    case ecScrollLeft:
      ScrollView(-1, 0);
      break;
    case ecScrollRight:
      ScrollView(1, 0);
      break;
    case ecInsertMode:
      SetInsertMode(true);
      break;
    case ecOverwriteMode:
      SetInsertMode(false);
      break;
    case ecToggleMode:
      SetInsertMode(!FInsertMode);
      break;
    case ecNormalSelect:
      SetSelectionMode(smNormal);
      break;
    case ecColumnSelect:
      SetSelectionMode(smColumn);
      break;
    case ecLineSelect:
      SetSelectionMode(smLine);
      break;
    case ecMatchBracket:
      FindMatchingBracket();
      break;
    default:
      if (Command >= ecGotoMarker0 && Command <= ecGotoMarker9) {
        if (FBookMarkOpt.EnableKeys()) GotoBookMark(Command - ecGotoMarker0);
      } else if (Command >= ecSetMarker0 && Command <= ecSetMarker9) {
        if (FBookMarkOpt.EnableKeys()) SetMarkerCommand(Command - ecSetMarker0);
      } else {
        return false;
      }
  }
  return true;
}

void TCustomQuillEdit::ExecuteEditCommand(TQuillEditorCommand Command, const std::string& AChar,
                                          void* Data) {
  // An empty column block may still have ends on different lines; an edit must not take them
  // for a selection.
  if (!SelAvail()) SetBlockBegin(CaretXY());
  switch (Command) {
    case ecDeleteLastChar:
      DeleteLastChar();
      break;
    case ecDeleteChar:
      DeleteChar();
      break;
    case ecDeleteWord:
    case ecDeleteEOL: {
      int len = Len(FLines->GetRef(FCaretY - 1));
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
    case ecClearAll:
      ClearAll();
      break;
    case ecLineBreak:
    case ecInsertLine:
      LineBreak(Command == ecLineBreak);
      break;
    case ecChar:
      if (IsTypeable(AChar)) TypeText(AChar);
      break;
    case ecImeStr: {
      // The string comes NUL-terminated in Data, or in AChar when no data is given.
      std::string text = Data ? std::string(static_cast<const char*>(Data)) : AChar;
      if (!text.empty()) TypeText(text);
      break;
    }
    case ecUndo:
      Undo();
      break;
    case ecRedo:
      Redo();
      break;
    case ecCut:
      if (SelAvail()) CutToClipboard();
      break;
    case ecPaste:
      PasteFromClipboard();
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
      break;  // ecShiftTab, ecAutoCompletion and unknown codes do nothing
  }
}

// ---- Moves and the view --------------------------------------------------------------------

void TCustomQuillEdit::PageMove(int Direction, bool Select) {
  int n = LinesInWindow();
  if (FOptions.Contains(eoHalfPageScroll)) n /= 2;
  if (FOptions.Contains(eoScrollByOneLess)) --n;
  n = std::max(n, 1);
  SetTopLine(TopLine() + Direction * n);
  MoveCaretVert(Direction * n, Select);
}

void TCustomQuillEdit::ScrollView(int DX, int DY) {
  if (DY != 0) {
    SetTopLine(TopLine() + DY);
    int bottom = TopLine() + std::max(LinesInWindow(), 1) - 1;
    if (FCaretY < TopLine())
      SetCaretY(TopLine());
    else if (FCaretY > bottom)
      SetCaretY(bottom);
    return;
  }
  SetLeftChar(LeftChar() + DX);
  TBufferCoord display = LogicalToPhysicalPos(CaretXY());
  int right = LeftChar() + std::max(CharsInWindow(), 1);
  int x = std::clamp(display.x, LeftChar(), right);
  if (x != display.x) SetCaretX(PhysicalToLogicalPos({x, display.y}).x);
}

void TCustomQuillEdit::SetMarkerCommand(int Index) {
  int x = 0, y = 0;
  if (GetBookMark(Index, x, y) && y == FCaretY)
    ClearBookMark(Index);
  else
    SetBookMark(Index, FCaretX, FCaretY);
}

void TCustomQuillEdit::FindMatchingBracket() {
  static const std::string Brackets = "()[]{}";
  const std::string& line = FLines->GetRef(FCaretY - 1);
  if (FCaretX > Len(line)) return;
  size_t kind = Brackets.find(line[static_cast<size_t>(FCaretX - 1)]);
  if (kind == std::string::npos) return;
  const char self = Brackets[kind], partner = Brackets[kind ^ 1];
  const int step = kind % 2 == 0 ? 1 : -1;
  int level = 1, y = FCaretY, x = FCaretX + step;  // 1-based column
  while (y >= 1 && y <= FLines->Count()) {
    const std::string& s = FLines->GetRef(y - 1);
    if (step < 0 && x > Len(s)) x = Len(s);
    for (; x >= 1 && x <= Len(s); x += step) {
      char c = s[static_cast<size_t>(x - 1)];
      if (c == self)
        ++level;
      else if (c == partner && --level == 0) {
        SetCaretAndSelection({x, y}, {x, y}, {x, y});
        EnsureCursorPosVisible();
        return;
      }
    }
    y += step;
    x = step > 0 ? 1 : INT32_MAX;
  }
}

// ---- Deleting ------------------------------------------------------------------------------

int TCustomQuillEdit::LeftSpaces(const std::string& Line) const {
  if (!FOptions.Contains(eoAutoIndent)) return 0;
  int n = 0;
  while (n < Len(Line) && Line[static_cast<size_t>(n)] >= 1 && Line[static_cast<size_t>(n)] <= 32)
    ++n;
  return n;
}

void TCustomQuillEdit::DeleteLastChar() {
  if (SelAvail()) {
    ClearSelection();
    return;
  }
  const TBufferCoord caret = CaretXY();
  const std::string line = LineText();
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
        int above = LeftSpaces(FLines->GetRef(y - 1));
        if (above < spaces) {
          target = above;
          break;
        }
      }
      to.x = target + 1;
      StatusChanged({scCaretX});
    }
  } else if (caret.y > 1) {
    // The line joins the one above; that line's trailing spaces go with the break.
    const std::string& prev = FLines->GetRef(caret.y - 2);
    size_t keep = prev.size();
    if (FOptions.Contains(eoTrimTrailingSpaces)) {
      keep = prev.find_last_not_of(' ');
      keep = keep == std::string::npos ? 0 : keep + 1;
    }
    to = {static_cast<int>(keep) + 1, caret.y - 1};
  } else {
    return;
  }
  FDocument.DeleteText(to, caret, smNormal, crSilentDelete,
                       FOptions.Contains(eoTrimTrailingSpaces));
  SetCaretXY(to);
  FRememberedCaretX = CaretCell();
}

void TCustomQuillEdit::DeleteChar() {
  if (SelAvail()) {
    ClearSelection();
    return;
  }
  const TBufferCoord caret = CaretXY();
  const std::string line = LineText();
  const int len = Len(line);
  const bool trim = FOptions.Contains(eoTrimTrailingSpaces);
  if (caret.x <= len) {
    const int n = ClusterLenAt(line, static_cast<size_t>(caret.x - 1));  // with its marks
    FDocument.DeleteText(caret, {caret.x + n, caret.y}, smNormal, crSilentDeleteAfterCursor, trim);
    return;
  }
  if (caret.y >= FLines->Count()) return;
  // The next line joins at the caret: the gap up to it is filled with spaces, recorded as an
  // insertion of its own so that undo gives back the line's exact bytes.
  TUndoBlockGuard block(*this);
  if (caret.x - 1 > len)
    FDocument.InsertText({len + 1, caret.y},
                         std::string(static_cast<size_t>(caret.x - 1 - len), ' '), crInsert, false);
  FDocument.DeleteText(caret, {1, caret.y + 1}, smNormal, crSilentDeleteAfterCursor, trim);
}

void TCustomQuillEdit::DeleteToward(TBufferCoord Target) {
  const TBufferCoord caret = CaretXY();
  if (Target == caret) return;
  const bool after = Before(caret, Target);
  const TBufferCoord b = after ? caret : Target, e = after ? Target : caret;
  FDocument.DeleteText(
      b, e, smNormal, after ? crSilentDeleteAfterCursor : crSilentDelete,
      FOptions.Contains(eoTrimTrailingSpaces) && FOptions.Contains(eoScrollPastEol));
  SetCaretAndSelection(b, b, b);
  FRememberedCaretX = CaretCell();
}

void TCustomQuillEdit::DeleteLine() {
  if (FLines->Count() == 0 || (FLines->Count() == 1 && FLines->GetRef(0).empty())) return;
  if (SelAvail()) SetBlockBegin(CaretXY());
  const TBufferCoord caret = CaretXY();
  const std::string line = LineText();
  // The record spans exactly the bytes removed, so that redo removes them again: the line
  // with the break after it, or before it for the last of several lines.
  // Marks move as they do when the same bytes go through a selection: the line that stays is
  // the caret line itself, or the one above it when the last line goes.
  TBufferCoord from{1, caret.y}, to{1, caret.y + 1};
  if (FLines->Count() == 1)
    to = {Len(line) + 1, 1};
  else if (caret.y == FLines->Count())
    from = {Len(FLines->GetRef(caret.y - 2)) + 1, caret.y - 1}, to = {Len(line) + 1, caret.y};
  FDocument.DeleteText(from, to, smNormal, crDeleteAfterCursor, false);
  SetCaretXY({1, caret.y});
  SetBlockBegin(CaretXY());
}

void TCustomQuillEdit::LineBreak(bool MoveCaret) {
  // A selection and the break it gives way to are one undo step.
  InsertLineBreak(MoveCaret);
}

// ---- Typing --------------------------------------------------------------------------------

void TCustomQuillEdit::TypeText(const std::string& Text) {
  if (SelAvail()) {
    ReplaceSelection(Text, smNormal, crInsert);
  } else if (FInsertMode) {
    // The line keeps its bytes before the caret: a long line's index stays good up to there.
    FLongLines.ExpectChange(FCaretY - 1, static_cast<size_t>(FCaretX - 1));
    ReplaceSelection(Text, smNormal, crInsert);
    FLongLines.ExpectChange(-1, 0);
  } else {
    OverwriteText(Text);
  }
  ScrollAfterTyping();
}

void TCustomQuillEdit::OverwriteText(const std::string& Text) {
  const TBufferCoord caret = CaretXY();
  const std::string line = LineText();
  const int len = Len(line);
  if (caret.x > len) {
    // Nothing to overwrite at the end of a line: the text is appended.
    ReplaceSelection(Text, smNormal, crInsert);
    return;
  }
  // One whole character is replaced per character typed.
  int end = caret.x;
  for (int n = CharCount(Text); n > 0 && end <= len; --n) end = NextCharCol(line, end);
  SetCaretXY(FDocument.ReplaceText(caret, {end, caret.y}, Text, crInsert,
                                   FOptions.Contains(eoTrimTrailingSpaces)));
  FRememberedCaretX = CaretCell();
}

void TCustomQuillEdit::ScrollAfterTyping() {
  int chars = CharsInWindow();
  if (chars <= 0) return;
  if (LogicalToPhysicalPos(CaretXY()).x >= LeftChar() + chars)
    SetLeftChar(LeftChar() + std::min(25, chars - 1));
}

// ---- Tabs and block indentation ------------------------------------------------------------

void TCustomQuillEdit::DoTabKey() {
  const TBufferCoord caret = CaretXY();
  const int cell = ByteToDisplayCol(LineText(), caret.x, FTabWidth);
  int width = 0;
  if (FOptions.Contains(eoSmartTabs)) {
    // Up to the next word of the nearest line above that reaches the caret's column.
    for (int y = caret.y - 1; y >= 1 && width == 0; --y) {
      const std::string& above = FLines->GetRef(y - 1);
      if (DisplayWidth(above, FTabWidth) < cell) continue;
      int x = DisplayToByteCol(above, cell, FTabWidth);
      size_t i = static_cast<size_t>(x - 1);
      while (i < above.size() && above[i] != ' ') ++i;
      while (i < above.size() && above[i] == ' ') ++i;
      width = ByteToDisplayCol(above, static_cast<int>(i) + 1, FTabWidth) - cell;
    }
  }
  if (width <= 0) width = TabCells(cell - 1, FTabWidth);
  ReplaceSelection(std::string(static_cast<size_t>(width), ' '), smNormal, crInsert);
  EnsureCursorPosVisible();
}

void TCustomQuillEdit::DoBlockIndent() {
  if (!SelAvail()) return;
  const TBufferCoord b = BlockBegin(), e = BlockEnd(), caret = CaretXY();
  const int last = e.x == 1 ? e.y - 1 : e.y;
  const std::string spaces(static_cast<size_t>(FTabWidth), ' ');
  std::string inserted;  // the record keeps the spaces, so undo does not depend on the width
  for (int y = b.y; y <= last; ++y) inserted += (y > b.y ? CRLF : "") + spaces;
  // Only a blank line gains trailing spaces to trim; the others keep them.
  FDocument.Indent(b, e, inserted, FOptions.Contains(eoTrimTrailingSpaces));
  TBufferCoord newEnd = e.x == 1 ? TBufferCoord{1, e.y} : TBufferCoord{e.x + FTabWidth, e.y};
  SetCaretAndSelection(caret, {b.x + FTabWidth, b.y}, newEnd);
}

void TCustomQuillEdit::DoBlockUnindent() {
  if (!SelAvail()) return;
  const TBufferCoord b = BlockBegin(), e = BlockEnd(), caret = CaretXY();
  const int last = e.x == 1 ? e.y - 1 : e.y;
  // Leading spaces removed from each line of the block.
  const std::vector<int> counts = FDocument.Unindent(b, e, last, FTabWidth);
  if (counts.empty()) return;
  // Each end of the block moves with its own line's text.
  const int firstRemoved = counts.front();
  const int lastRemoved = e.y <= last ? counts.back() : 0;
  SetCaretAndSelection(caret, {std::max(1, b.x - firstRemoved), b.y},
                       {std::max(1, e.x - lastRemoved), e.y});
}

}  // namespace ql
