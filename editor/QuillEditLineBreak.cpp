/** @file QuillEditLineBreak.cpp  The line break (ecLineBreak, ecInsertLine) with automatic
 * indentation. The break itself is recorded as crLineBreak and the indentation it writes as an
 * insertion of its own, so that redo gives back exactly the bytes of the break as it was made,
 * whatever eoAutoIndent says by then. */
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

void TCustomQuillEdit::SplitLine(TBufferCoord At) {
  FDocument.BreakLine(At, FOptions.Contains(eoTrimTrailingSpaces));
}

void TCustomQuillEdit::InsertLineBreak(bool MoveCaret) {
  TPaintLockGuard paintLock(*this);
  TBufferCoord to;
  {
    TQuillEditUndoBlockGuard block(FUndoList);
    TStringsUpdateGuard update(*FLines);
    if (SelAvail()) {
      TBufferCoord top;
      int cell = 0;
      const TBufferCoord at = DeleteSelection(true, false, top, cell);
      SetCaretAndSelection(at, at, at);
    }
    const TBufferCoord caret = CaretXY();
    const std::string line = FLines->Count() > 0 ? FLines->Get(caret.y - 1) : std::string();
    const int len = static_cast<int>(line.size());
    const bool autoIndent = FOptions.Contains(eoAutoIndent);
    int indent = 0;   // the caret's column on the new line, less one
    int written = 0;  // spaces the new line receives
    if (len == 0) {
      for (int y = caret.y - 1; y >= 1 && autoIndent; --y)
        if (!FLines->GetRef(y - 1).empty()) {
          indent = LeadingWhite(FLines->GetRef(y - 1));
          break;
        }
    } else if (caret.x > 1) {
      indent = autoIndent ? LeadingWhite(line) : 0;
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
  EnsureCursorPosVisible();
  FRememberedCaretX = CaretCell();
}

}  // namespace ql
