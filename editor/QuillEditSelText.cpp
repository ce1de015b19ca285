/** @file QuillEditSelText.cpp  The selected text, the primitive that replaces it in each
 * selection mode, recorded replacement, and the trimming of trailing spaces. */
#include <algorithm>

#include "QuillEdit.h"
#include "QuillUnicode.h"

namespace ql {

namespace {

const char* const CRLF = "\r\n";

/// Bytes [L, R) of a line (1-based columns), clipped to the line.
std::string Slice(const std::string& Line, int L, int R) {
  int len = static_cast<int>(Line.size());
  L = std::clamp(L, 1, len + 1);
  R = std::clamp(R, L, len + 1);
  return Line.substr(static_cast<size_t>(L - 1), static_cast<size_t>(R - L));
}

}  // namespace

// ---- Column geometry -----------------------------------------------------------------------

TCustomQuillEdit::TCellRange TCustomQuillEdit::ColumnCells() const {
  int a = ByteToDisplayCol(FLines->GetRef(FBlockBegin.y - 1), FBlockBegin.x, CellTab);
  int b = ByteToDisplayCol(FLines->GetRef(FBlockEnd.y - 1), FBlockEnd.x, CellTab);
  return {std::min(a, b), std::max(a, b)};
}

void TCustomQuillEdit::ColumnBytes(const std::string& Line, TCellRange Cells, int& L, int& R) {
  // A bound inside a wide character moves to its right, as off a trail byte.
  bool inside = false;
  L = DisplayToByteCol(Line, Cells.Left, CellTab, &inside);
  if (inside) L = NextCharCol(Line, L);
  R = DisplayToByteCol(Line, Cells.Right, CellTab, &inside);
  if (inside) R = NextCharCol(Line, R);
}

// ---- Selected text -------------------------------------------------------------------------

std::string TCustomQuillEdit::GetSelText() const { return SelTextOf(true); }

std::string TCustomQuillEdit::SelTextOf(bool PadColumns) const {
  if (!SelAvail()) return "";
  TBufferCoord b = BlockBegin(), e = BlockEnd();
  std::string result;
  switch (FSelectionMode) {
    case smNormal:
      if (b.y == e.y) return Slice(FLines->GetRef(b.y - 1), b.x, e.x);
      result = Slice(FLines->GetRef(b.y - 1), b.x, INT32_MAX);
      for (int y = b.y + 1; y < e.y; ++y) result += CRLF + FLines->GetRef(y - 1);
      return result + CRLF + Slice(FLines->GetRef(e.y - 1), 1, e.x);
    case smLine:
      for (int y = b.y; y <= e.y; ++y) {
        result += FLines->GetRef(y - 1);
        if (y < FLines->Count()) result += CRLF;
      }
      return result;
    case smColumn: {
      TCellRange cells = ColumnCells();
      for (int y = b.y; y <= e.y; ++y) {
        const std::string& line = FLines->GetRef(y - 1);
        int l, r;
        ColumnBytes(line, cells, l, r);
        std::string piece = Slice(line, l, r);
        if (PadColumns) {
          int pad = cells.Right - ByteToDisplayCol(line, l, CellTab) - DisplayWidth(piece, CellTab);
          if (pad > 0) piece.append(static_cast<size_t>(pad), ' ');
        }
        if (y > b.y) result += CRLF;
        result += piece;
      }
      return result;
    }
  }
  return result;
}

// ---- Trimming ------------------------------------------------------------------------------

void TCustomQuillEdit::TrimmedSetLine(int Index, const std::string& S) {
  FDocument.SetLine(Index, S, FOptions.Contains(eoTrimTrailingSpaces));
}

void TCustomQuillEdit::FlushTrims() {
  if (!FDocument.TrimsPending() || FPaintLock > 0 || FUndoList.BlockDepth() > 0) return;
  TBufferCoord blockBegin = FBlockBegin, blockEnd = FBlockEnd;
  ++FPaintLock;  // trimming is part of the edit that is ending; no nested flush
  FDocument.FlushTrims();
  FBlockBegin = blockBegin;
  FBlockEnd = blockEnd;
  --FPaintLock;
  // A caret that stood after trimmed spaces stays there, as after a typed space: the next
  // letter lands where the user expects it. Moving off the line brings it back in bounds.
}

// ---- The primitive -------------------------------------------------------------------------

void TCustomQuillEdit::DeleteSelection(TBufferCoord& Caret) {
  TBufferCoord b = BlockBegin(), e = BlockEnd();
  switch (FSelectionMode) {
    case smNormal: {
      std::string joined =
          Slice(FLines->GetRef(b.y - 1), 1, b.x) + Slice(FLines->GetRef(e.y - 1), e.x, INT32_MAX);
      if (FOptions.Contains(eoScrollPastEol))
        TrimmedSetLine(b.y - 1, joined);
      else
        FLines->Put(b.y - 1, joined);
      if (e.y > b.y) FLines->DeleteLines(b.y, e.y - b.y);
      Caret = b;
      if (e.y > b.y) DoLinesDeleted(b.y, e.y - b.y);
      break;
    }
    case smLine:
      if (e.y >= FLines->Count()) {
        if (e.y > b.y) FLines->DeleteLines(b.y - 1, e.y - b.y);
        FLines->Put(b.y - 1, "");
      } else {
        FLines->DeleteLines(b.y - 1, e.y - b.y + 1);
      }
      Caret = {1, b.y};
      DoLinesDeleted(b.y, e.y - b.y + 1);
      break;
    case smColumn: {
      TCellRange cells = ColumnCells();
      for (int y = b.y; y <= e.y; ++y) {
        const std::string& line = FLines->GetRef(y - 1);
        int l, r;
        ColumnBytes(line, cells, l, r);
        TrimmedSetLine(y - 1, Slice(line, 1, l) + Slice(line, r, INT32_MAX));
      }
      Caret = {DisplayToByteCol(FLines->GetRef(e.y - 1), cells.Left, CellTab), e.y};
      if (FInsertCell <= 0) FInsertCell = cells.Left;
      break;
    }
  }
}

int TCustomQuillEdit::InsertNormal(const std::string& Value, TBufferCoord& Caret) {
  if (Caret.y <= FLines->Count() &&
      Caret.x - 1 <= static_cast<int>(FLines->GetRef(Caret.y - 1).size()) &&
      Value.find_first_of("\r\n") == std::string::npos) {
    // Text within a line goes in in place: a long line is not copied for a letter.
    FLongLines.ExpectChange(Caret.y - 1, static_cast<size_t>(Caret.x - 1));
    FDocument.InsertInLine(Caret.y - 1, static_cast<size_t>(Caret.x - 1), Value,
                           FOptions.Contains(eoTrimTrailingSpaces));
    FLongLines.ExpectChange(-1, 0);
    Caret.x += static_cast<int>(Value.size());
    StatusChanged({scCaretX});
    return 0;
  }
  const std::string line = FLines->Get(Caret.y - 1);
  int len = static_cast<int>(line.size());
  std::string left = Slice(line, 1, Caret.x);
  if (Caret.x - 1 > len) left.append(static_cast<size_t>(Caret.x - 1 - len), ' ');
  std::string right = Slice(line, Caret.x, INT32_MAX);
  std::vector<std::string> pieces = SplitLines(Value);
  int added = static_cast<int>(pieces.size()) - 1;
  if (added == 0) {
    TrimmedSetLine(Caret.y - 1, left + pieces[0] + right);
    Caret.x = static_cast<int>(left.size() + pieces[0].size()) + 1;
  } else {
    TrimmedSetLine(Caret.y - 1, left + pieces[0]);
    FLines->InsertLines(Caret.y, added);
    for (int i = 1; i <= added; ++i) {
      bool last = i == added;
      TrimmedSetLine(Caret.y - 1 + i, last ? pieces[static_cast<size_t>(i)] + right
                                           : pieces[static_cast<size_t>(i)]);
    }
    Caret = {static_cast<int>(pieces.back().size()) + 1, Caret.y + added};
  }
  StatusChanged({scCaretX});
  return added;
}

int TCustomQuillEdit::InsertLineMode(const std::string& Value, TBufferCoord& Caret) {
  std::vector<std::string> pieces = SplitLines(Value);
  Caret.x = 1;
  int added = 0;
  for (size_t i = 0; i + 1 < pieces.size(); ++i, ++added, ++Caret.y) {
    FLines->Insert(std::min(Caret.y - 1, FLines->Count()), pieces[i]);
    if (FOptions.Contains(eoTrimTrailingSpaces)) FDocument.QueueTrim(Caret.y - 1);
  }
  const std::string& last = pieces.back();
  if (!last.empty()) {
    if (Caret.y > FLines->Count()) {
      TrimmedSetLine(FLines->Count(), last);
      ++added;
    } else {
      TrimmedSetLine(Caret.y - 1, last + FLines->GetRef(Caret.y - 1));
    }
  }
  Caret.x = static_cast<int>(last.size()) + 1;
  StatusChanged({scCaretX});
  return added;
}

void TCustomQuillEdit::InsertColumn(const std::string& Value, TBufferCoord& Caret, int* PLength) {
  int cell = FInsertCell > 0 ? FInsertCell
                             : ByteToDisplayCol(FLines->GetRef(Caret.y - 1), Caret.x, CellTab);
  std::vector<std::string> pieces = SplitLines(Value);
  int y = Caret.y, x = Caret.x;
  for (size_t i = 0; i < pieces.size(); ++i, ++y) {
    const std::string& piece = pieces[i];
    std::string line = FLines->Get(y - 1);
    bool inside = false;
    x = DisplayToByteCol(line, cell, CellTab, &inside);
    if (inside) x = NextCharCol(line, x);
    if (piece.empty()) continue;
    while (FLines->Count() < y - 1) FLines->Add("");
    int len = static_cast<int>(line.size());
    if (x > len + 1) line.append(static_cast<size_t>(x - len - 1), ' ');
    line.insert(static_cast<size_t>(x - 1), piece);
    TrimmedSetLine(std::min(y - 1, FLines->Count()), line);
  }
  if (PLength) *PLength = static_cast<int>(pieces.back().size());
  Caret = {x + static_cast<int>(pieces.back().size()), y - 1};
}

int TCustomQuillEdit::SetSelTextPrimitive(TQuillSelectionMode PasteMode, const std::string& Value,
                                          int* PLength) {
  int added = 0;
  TBufferCoord caret = CaretXY(), start = caret;
  {
    TPaintLockGuard paintLock(*this);
    TStringsUpdateGuard update(*FLines);
    if (SelAvail()) DeleteSelection(caret);
    start = caret;
    if (!Value.empty()) {
      switch (PasteMode) {
        case smNormal:
          added = InsertNormal(Value, caret);
          break;
        case smLine:
          added = InsertLineMode(Value, caret);
          break;
        case smColumn:
          InsertColumn(Value, caret, PLength);
          break;
      }
    }
    FInsertCell = 0;
    SetCaretInternal(caret);
  }
  IncPaintLock();
  if (added > 0) DoLinesInserted(start.y, added);
  SetCaretXY(caret);
  FRememberedCaretX = CaretCell();
  if (FCaretY < 1) SetCaretXY({FCaretX, 1});
  DecPaintLock();
  return added;
}

void TCustomQuillEdit::SetSelText(const std::string& Value) {
  if (!FReadOnly) SetSelTextPrimitive(smNormal, Value);
}

// ---- Recorded replacement ------------------------------------------------------------------

void TCustomQuillEdit::SetSelTextExternal(const std::string& Value) {
  ReplaceSelection(Value, smNormal, crInsert);
}

void TCustomQuillEdit::ReplaceSelection(const std::string& Value, TQuillSelectionMode Mode,
                                        TQuillChangeReason Reason) {
  if (FReadOnly) return;
  TPaintLockGuard paintLock(*this);
  TUndoBlockGuard block(*this);
  int cell = CaretCell();
  if (SelAvail()) {
    FUndoList.AddChange(crDelete, FBlockBegin, FBlockEnd, SelTextOf(false), FSelectionMode);
    bool column = FSelectionMode == smColumn;
    int top = BlockBegin().y;
    if (column) cell = ColumnCells().Left;
    FUndoList.Lock();
    SetSelTextPrimitive(smNormal, "");
    FUndoList.Unlock();
    // A column block is replaced from its top left corner.
    if (column) {
      const std::string& line = FLines->GetRef(top - 1);
      bool inside = false;
      int x = DisplayToByteCol(line, cell, CellTab, &inside);
      SetCaretXY({inside ? NextCharCol(line, x) : x, top});
    }
  }
  if (!Value.empty()) {
    if (Mode == smColumn) {
      ReplaceColumnRecorded(Value, Reason, cell);
    } else {
      // Insertion from beyond the end of the line records the padding as inserted text.
      int len = static_cast<int>(FLines->GetRef(FCaretY - 1).size());
      TBufferCoord start{Mode == smLine ? 1 : std::min(FCaretX, len + 1), FCaretY};
      SetBlockBegin(CaretXY());  // an empty column block must not become a normal one
      FUndoList.Lock();
      SetSelTextPrimitive(Mode, Value);
      FUndoList.Unlock();
      FUndoList.AddChange(Reason, start, CaretXY(), "", smNormal);
    }
  }
}

void TCustomQuillEdit::ReplaceColumnRecorded(const std::string& Value, TQuillChangeReason Reason,
                                             int Cell) {
  // One normal-mode record per line, so that undo removes exactly what each line received.
  const int cell = Cell;
  TQuillSelectionMode saved = FSelectionMode;
  FSelectionMode = smNormal;
  std::vector<std::string> pieces = SplitLines(Value);
  TBufferCoord end = CaretXY();
  const int firstY = FCaretY;
  for (size_t i = 0; i < pieces.size(); ++i) {
    int y = firstY + static_cast<int>(i);
    while (y > FLines->Count() && FLines->Count() > 0 && !pieces[i].empty()) {
      TBufferCoord eof{static_cast<int>(FLines->GetRef(FLines->Count() - 1).size()) + 1,
                       FLines->Count()};
      SetCaretAndSelection(eof, eof, eof);
      SetSelTextPrimitive(smNormal, CRLF);
      FUndoList.AddChange(Reason, eof, CaretXY(), "", smNormal);
    }
    const std::string& line = FLines->GetRef(y - 1);
    bool inside = false;
    int x = DisplayToByteCol(line, cell, CellTab, &inside);
    if (inside) x = NextCharCol(line, x);
    int len = static_cast<int>(line.size());
    std::string text = pieces[i];
    if (!text.empty() && x > len + 1) text.insert(0, static_cast<size_t>(x - len - 1), ' ');
    TBufferCoord at{std::min(x, len + 1), y};
    if (text.empty()) {
      end = {x, y};
      continue;
    }
    SetCaretAndSelection(at, at, at);
    SetSelTextPrimitive(smNormal, text);
    FUndoList.AddChange(Reason, at, CaretXY(), "", smNormal);
    end = CaretXY();
  }
  FSelectionMode = saved;
  SetCaretAndSelection(end, end, end);
}

void TCustomQuillEdit::ClearSelection() {
  if (SelAvail()) SetSelTextExternal("");
}

void TCustomQuillEdit::InsertBlock(TBufferCoord BB, TBufferCoord BE, const std::string& Value) {
  if (FReadOnly) return;
  IncPaintLock();
  SetSelectionMode(smColumn);
  SetCaretAndSelection(BB, BB, BE);
  SetSelTextPrimitive(smColumn, Value);
  StatusChanged({scSelection});
  DecPaintLock();
}

}  // namespace ql
