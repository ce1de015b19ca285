/** @file QuillEditLineBreak.cpp  The line break (ecLineBreak, ecInsertLine) with automatic
 * indentation, recorded as crLineBreak; redo replays it too. */
#include <algorithm>

#include "QuillEdit.h"

namespace ql {

namespace {
/// Leading bytes in 1..32 (spaces, tabs and control characters).
int LeadingWhite(const std::string& Line) {
  int n = 0;
  while (n < static_cast<int>(Line.size()) && Line[static_cast<size_t>(n)] >= 1 &&
         Line[static_cast<size_t>(n)] <= 32)
    ++n;
  return n;
}
}  // namespace

void TCustomQuillEdit::InsertLineBreak(bool MoveCaret) {
  IncPaintLock();
  if (SelAvail()) {
    FUndoList.AddChange(crDelete, FBlockBegin, FBlockEnd, SelTextOf(false), FSelectionMode);
    SetSelTextPrimitive(FSelectionMode, "");
  }
  const bool autoIndent = FOptions.Contains(eoAutoIndent);
  const TBufferCoord caret = CaretXY();
  if (FLines->Count() == 0) FLines->Add("");
  const std::string line = FLines->Get(caret.y - 1);
  const int len = static_cast<int>(line.size());
  TBufferCoord to = caret;
  int insertedAt;  // 1-based line number the new line took
  FLines->BeginUpdate();
  if (len == 0) {
    FLines->Insert(caret.y - 1, "");
    int indent = 0;
    for (int y = caret.y - 1; y >= 1 && autoIndent; --y)
      if (!FLines->GetRef(y - 1).empty()) {
        indent = LeadingWhite(FLines->GetRef(y - 1));
        break;
      }
    FUndoList.AddChange(crLineBreak, caret, caret, "", smNormal);
    if (MoveCaret) to = {indent + 1, caret.y + 1};
    insertedAt = caret.y;
  } else if (caret.x > len) {
    FUndoList.AddChange(crLineBreak, caret, caret, "", smNormal);
    int indent = autoIndent ? LeadingWhite(line) : 0;
    FLines->Insert(caret.y, MoveCaret ? std::string(static_cast<size_t>(indent), ' ') : "");
    if (MoveCaret) to = {indent + 1, caret.y + 1};
    insertedAt = caret.y + 1;
  } else if (caret.x == 1) {
    FLines->Insert(caret.y - 1, "");
    FUndoList.AddChange(crLineBreak, caret, caret, line, smNormal);
    if (MoveCaret) to = {1, caret.y + 1};
    insertedAt = caret.y;
  } else {
    std::string tail = line.substr(static_cast<size_t>(caret.x - 1));
    TrimmedSetLine(caret.y - 1, line.substr(0, static_cast<size_t>(caret.x - 1)));
    FUndoList.AddChange(crLineBreak, caret, caret, tail, smNormal);
    int indent = autoIndent ? LeadingWhite(line) : 0;
    FLines->Insert(caret.y, std::string(static_cast<size_t>(indent), ' ') + tail);
    if (MoveCaret) to = {indent + 1, caret.y + 1};
    insertedAt = caret.y + 1;
  }
  SetCaretInternal(to);
  FLines->EndUpdate();
  DoLinesInserted(insertedAt, 1);
  SetCaretXY(to);
  EnsureCursorPosVisible();
  FRememberedCaretX = CaretCell();
  DecPaintLock();
}

}  // namespace ql
