/** @file QuillEditCaret.cpp  The caret, the block, their moves and the words: the caret
 * model's, reached through the control. */
#include "QuillEdit.h"

namespace ql {

// ---- Caret and block: the caret model's ---------------------------------------------------

int TCustomQuillEdit::CaretCell() const { return FCaret.CaretCell(); }

// Returns the caret line's bytes, or an empty string when the caret row is not a line of the list.
// For example, with no lines the caret model still keeps CaretY at 1 while Count is 0.
std::string TCustomQuillEdit::LineText() const {
  const int y = CaretY();
  if (y >= 1 && y <= FLines->Count()) return FLines->Get(y - 1);
  return "";
}

// Does nothing when read-only or when the caret row is not a line. Otherwise it replaces the whole
// line, from byte column 1 up to one past its last byte, so the line break after it stays.
void TCustomQuillEdit::SetLineText(const std::string& Value) {
  if (FReadOnly) return;
  const int y = CaretY();
  if (y < 1 || y > FLines->Count()) return;
  // Recorded like any edit, so that the undo history still matches the text.
  const int len = static_cast<int>(FLines->GetRef(y - 1).size());
  // The guard lives until the method returns, so the replacement below happens inside it.
  TUndoBlockGuard block(*this);
  // Example: on the line "abc" len is 3, so the range {1,y}..{4,y} covers all three bytes and
  // stops before the line break.
  FDocument.ReplaceText({1, y}, {len + 1, y}, Value, crInsert, false);
}

// These setters and the queries below pass straight to FCaret, which does the clamping and tells
// the view.
void TCustomQuillEdit::SetCaretXY(TBufferCoord Value) { FCaret.SetCaretXY(Value); }
void TCustomQuillEdit::SetCaretX(int Value) { FCaret.SetCaretX(Value); }
void TCustomQuillEdit::SetCaretY(int Value) { FCaret.SetCaretY(Value); }
TBufferCoord TCustomQuillEdit::BlockBegin() const { return FCaret.BlockBegin(); }
TBufferCoord TCustomQuillEdit::BlockEnd() const { return FCaret.BlockEnd(); }
void TCustomQuillEdit::SetBlockBegin(TBufferCoord Value) { FCaret.SetBlockBegin(Value); }
void TCustomQuillEdit::SetBlockEnd(TBufferCoord Value) { FCaret.SetBlockEnd(Value); }
bool TCustomQuillEdit::SelAvail() const { return FCaret.SelAvail(); }

void TCustomQuillEdit::MoveCaretAndSelection(TBufferCoord From, TBufferCoord To, bool Select) {
  FCaret.MoveCaretAndSelection(From, To, Select);
}

void TCustomQuillEdit::SetCaretAndSelection(TBufferCoord Caret, TBufferCoord BB, TBufferCoord BE) {
  FCaret.SetCaretAndSelection(Caret, BB, BE);
}

void TCustomQuillEdit::SelectAll() { FCaret.SelectAll(); }
void TCustomQuillEdit::MoveCaretHorz(int DX, bool Select) { FCaret.MoveCaretHorz(DX, Select); }
void TCustomQuillEdit::MoveCaretVert(int DY, bool Select) { FCaret.MoveCaretVert(DY, Select); }

bool TCustomQuillEdit::IsPointInSelection(TBufferCoord Value) const {
  return FCaret.IsPointInSelection(Value);
}

// ---- Words: the caret model's -------------------------------------------------------------

TBufferCoord TCustomQuillEdit::NextWordPos() const { return FCaret.NextWordPos(); }
TBufferCoord TCustomQuillEdit::PrevWordPos() const { return FCaret.PrevWordPos(); }
void TCustomQuillEdit::SetWordBlock(TBufferCoord Value) { FCaret.SetWordBlock(Value); }
// Selects the word under the caret by the same rules that SetWordBlock applies at any position.
void TCustomQuillEdit::SetSelWord() { SetWordBlock(CaretXY()); }

std::string TCustomQuillEdit::GetWordAtRowCol(TBufferCoord Value) const {
  return FCaret.GetWordAtRowCol(Value);
}

}  // namespace ql
