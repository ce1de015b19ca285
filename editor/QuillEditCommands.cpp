/** @file QuillEditCommands.cpp  What each editor command does (ExecuteCommand): the caret
 * model carries out the moves and the edits; the control does what needs the window's
 * geometry (moves to its edges, scrolling), the modes, bookmarks, the clipboard and undo. */
#include <algorithm>

#include "QuillEdit.h"

namespace ql {

// ---- Dispatch ------------------------------------------------------------------------------

void TCustomQuillEdit::ExecuteCommand(TQuillEditorCommand Command, const std::string& AChar,
                                      void* Data) {
  // The guard is armed only for ecChar, ecImeStr and ecTab, the commands that type text, and it
  // lasts until the command returns.
  TPastEolGuard pastEol(FOptions, Command == ecChar || Command == ecImeStr || Command == ecTab);
  TPaintLockGuard lock(*this);
  bool select = false;
  // Only the move matters here: the caret model handles the selecting flag itself, and this value
  // decides whether Update follows.
  const TQuillEditorCommand move = TQuillEditCaretModel::MoveOf(Command, select);
  // The caret model gets the first try, view commands the second and edit commands the last, so a
  // read-only editor still moves, scrolls, copies and switches modes.
  if (FCaret.ExecuteMoveCommand(Command, static_cast<const TBufferCoord*>(Data))) {
    if (move == ecUp || move == ecDown) Update();
    return;
  }
  if (ExecuteViewCommand(Command)) return;
  if (!FReadOnly) ExecuteEditCommand(Command, AChar, Data);
}

// Returns true when the command was one of the view's own, including bookmark keys that are
// disabled and so do nothing.
bool TCustomQuillEdit::ExecuteViewCommand(TQuillEditorCommand Command) {
  bool select = false;
  const TQuillEditorCommand move = TQuillEditCaretModel::MoveOf(Command, select);
  const TBufferCoord caret = CaretXY();
  switch (move) {
    case ecPageLeft:
    case ecPageRight:
      // The step is the window's width in characters, but at least 1 so a window with no width
      // still moves; with 80 characters, ecPageLeft moves the caret by -80.
      MoveCaretHorz((move == ecPageLeft ? -1 : 1) * std::max(CharsInWindow(), 1), select);
      return true;
    case ecPageTop:
      MoveCaretAndSelection(caret, {caret.x, TopLine()}, select);
      return true;
    case ecPageBottom:
      MoveCaretAndSelection(caret, {caret.x, TopLine() + std::max(LinesInWindow(), 1) - 1}, select);
      return true;
    default:
      break;
  }
  // This second switch tests the raw command, because none of these commands has a selecting form.
  switch (Command) {
    case ecCopy:
      CopyToClipboard();
      break;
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
      SetInsertMode(!InsertMode());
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
      // The marker codes are contiguous, so subtracting the first code gives the index 0..9.
      if (Command >= ecGotoMarker0 && Command <= ecGotoMarker9) {
        if (FBookMarkOpt.EnableKeys()) GotoBookMark(Command - ecGotoMarker0);
      } else if (Command >= ecSetMarker0 && Command <= ecSetMarker9) {
        if (FBookMarkOpt.EnableKeys()) SetMarkerCommand(Command - ecSetMarker0);
      } else {
        // False hands the command on to ExecuteEditCommand, unless the editor is read-only.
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
    case ecClearAll:
      ClearAll();
      break;
    case ecImeStr:
      // The string comes NUL-terminated in Data, or in AChar when no data is given.
      FCaret.ExecuteEditCommand(Command,
                                Data ? std::string(static_cast<const char*>(Data)) : AChar);
      break;
    case ecUndo:
      Undo();
      break;
    case ecRedo:
      Redo();
      break;
    case ecCut:
      // This does the same SelAvail test as CutToClipboard.
      if (SelAvail()) CutToClipboard();
      break;
    case ecPaste:
      PasteFromClipboard();
      break;
    default:
      // ecAutoCompletion and unknown codes do nothing.
      FCaret.ExecuteEditCommand(Command, AChar);
      break;
  }
}

// ---- What the caret model carries out ------------------------------------------------------

int TCustomQuillEdit::LeftSpaces(const std::string& Line) const { return FCaret.LeftSpaces(Line); }
void TCustomQuillEdit::FindMatchingBracket() { FCaret.FindMatchingBracket(); }
void TCustomQuillEdit::DoTabKey() { FCaret.DoTabKey(); }
void TCustomQuillEdit::DoBlockIndent() { FCaret.DoBlockIndent(); }
void TCustomQuillEdit::DoBlockUnindent() { FCaret.DoBlockUnindent(); }
void TCustomQuillEdit::SplitLine(TBufferCoord At) { FCaret.SplitLine(At); }

void TCustomQuillEdit::ViewInsertingAt(int Line, int Col) {
  // Converts the 1-based line and column to a 0-based line and byte offset; a column below 1
  // becomes offset 0.
  FLongLines.ExpectChange(Line - 1, static_cast<size_t>(std::max(Col - 1, 0)));
}

// ---- Moves and the view --------------------------------------------------------------------

void TCustomQuillEdit::ScrollView(int DX, int DY) {
  if (DY != 0) {
    SetTopLine(TopLine() + DY);
    int bottom = TopLine() + std::max(LinesInWindow(), 1) - 1;
    if (CaretY() < TopLine())
      SetCaretY(TopLine());
    else if (CaretY() > bottom)
      SetCaretY(bottom);
    return;
  }
  SetLeftChar(LeftChar() + DX);
  // The clamp works in display columns because LeftChar counts display cells; the caret is
  // converted back only when it actually moved.
  TBufferCoord display = LogicalToPhysicalPos(CaretXY());
  int right = LeftChar() + std::max(CharsInWindow(), 1);
  int x = std::clamp(display.x, LeftChar(), right);
  if (x != display.x) SetCaretX(PhysicalToLogicalPos({x, display.y}).x);
}

void TCustomQuillEdit::SetMarkerCommand(int Index) {
  int x = 0, y = 0;
  // The command toggles: on the caret's own line it clears the bookmark, and anywhere else it sets
  // the bookmark or moves it to the caret.
  if (GetBookMark(Index, x, y) && y == CaretY())
    ClearBookMark(Index);
  else
    SetBookMark(Index, CaretX(), CaretY());
}

void TCustomQuillEdit::ViewTextTyped() {
  int chars = CharsInWindow();
  if (chars <= 0) return;
  // Scrolls by 25 columns, but by at most one less than the window's width: 80 characters scroll
  // 25, 10 characters scroll 9.
  if (LogicalToPhysicalPos(CaretXY()).x >= LeftChar() + chars)
    SetLeftChar(LeftChar() + std::min(25, chars - 1));
}

}  // namespace ql
