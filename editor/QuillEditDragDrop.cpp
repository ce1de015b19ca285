/** @file QuillEditDragDrop.cpp  Dragging the selection within one editor control or between two
 * (move, Ctrl for a copy; between controls Shift moves), and files dropped from a file
 * manager. */
#include "QuillEdit.h"
#include "platform/base/Classes.h"

namespace ql {

extern const char* const QuillEditClipboardFormat;

namespace {

bool Before(TBufferCoord A, TBufferCoord B) { return A.y < B.y || (A.y == B.y && A.x < B.x); }

}  // namespace

void TCustomQuillEdit::DoDragSelection() {
  if (!SelAvail()) return;
  TDropData data;
  data.HasText = true;
  data.Text = GetSelText();
  data.Mime = QuillEditClipboardFormat;
  data.MimeData = std::string(1, static_cast<char>(SelectionMode())) + data.Text;
  data.Source = this;
  // The target does the whole edit (also the deletion of a moved selection), so the
  // result of the drag loop needs no answer here.
  StartDrag(data);
}

TCustomQuillEdit* TCustomQuillEdit::DragSourceEditor(const TDropData& Data) const {
  return dynamic_cast<TCustomQuillEdit*>(Data.Source);
}

bool TCustomQuillEdit::DragOver(const TDropData& Data, TShiftState Shift, int X, int Y) {
  if (DragSourceEditor(Data)) {
    if (FReadOnly) return false;
    if (!FDragInside) {
      FDragInside = true;
      FCaretBeforeDrag = CaretXY();
    }
    SetDropAction((Shift & ssCtrl) ? TDropAction::daCopy : TDropAction::daMove);
    SetCaretXY(PixelsToRowColumn(X, Y));
    return true;
  }
  if (!Data.Files.empty() && FOptions.Contains(eoDropFiles)) {
    SetDropAction(TDropAction::daCopy);
    return true;
  }
  return false;
}

void TCustomQuillEdit::DragLeave() {
  if (!FDragInside) return;
  FDragInside = false;
  SetCaretXY(FCaretBeforeDrag);
}

void TCustomQuillEdit::DragDrop(const TDropData& Data, TShiftState Shift, int X, int Y) {
  FDragInside = false;
  TCustomQuillEdit* source = DragSourceEditor(Data);
  if (!source) {
    if (!Data.Files.empty() && FOptions.Contains(eoDropFiles)) DropFiles(Data, X, Y);
    return;
  }
  if (FReadOnly || !source->SelAvail()) return;
  TPaintLockGuard paintLock(*this);
  SetCaretXY(PixelsToRowColumn(X, Y));
  DropText(*source, CaretXY(), Shift);
}

void TCustomQuillEdit::DropText(TCustomQuillEdit& Source, TBufferCoord P, TShiftState Shift) {
  const bool inside = &Source == this;
  const TBufferCoord b = BlockBegin(), e = BlockEnd();
  const bool move = inside ? !(Shift & ssCtrl) : (Shift & ssShift) != 0;
  const bool dropAfter = inside && Before(e, P);
  // A drop onto the selection itself changes nothing.
  if (inside && !Before(P, b) && !dropAfter) return;
  const std::string text = Source.GetSelText();
  TPastEolGuard pastEol(FOptions, true);
  TUndoBlockGuard block(*this);
  if (inside && move) {
    // Everything removed lies before a later drop point, so P keeps its distance to the
    // end of its line and to the end of the text.
    const int linesAfter = FLines->Count() - P.y;
    const int fromLineEnd = static_cast<int>(FLines->GetRef(P.y - 1).size()) - P.x;
    ClearSelection();
    if (dropAfter) {
      P.y = FLines->Count() - linesAfter;
      P.x = static_cast<int>(FLines->GetRef(P.y - 1).size()) - fromLineEnd;
    }
  } else if (move) {
    Source.ClearSelection();
  }
  SetCaretAndSelection(P, P, P);
  ReplaceSelection(text, smNormal, inside ? crDragDropInsert : crInsert);
  SetCaretAndSelection(P, P, CaretXY());
}

void TCustomQuillEdit::DropFiles(const TDropData& Data, int X, int Y) {
  if (!OnDropFiles) return;
  TStringList files;
  for (const std::string& f : Data.Files) files.Add(f);
  OnDropFiles(this, X, Y, files);
}

}  // namespace ql
