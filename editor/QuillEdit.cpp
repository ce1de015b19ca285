/** @file QuillEdit.cpp  The editor control's construction, properties, buffer events, paint
 * lock and status changes. */
#include "QuillEdit.h"

#include <algorithm>

#include "highlighters/QuillEditHighlighter.h"

namespace ql {

TCustomQuillEdit::TCustomQuillEdit()
    : FLines(std::make_unique<TQuillEditStringList>()), FBookMarkOpt(this), FMarkList(this) {
  FLines->OnAdded = TStringListIndexEvent::Bind<&TCustomQuillEdit::ListAdded>(this);
  FLines->OnInserted = TStringListIndexEvent::Bind<&TCustomQuillEdit::ListInserted>(this);
  FLines->OnDeleted = TStringListIndexEvent::Bind<&TCustomQuillEdit::ListDeleted>(this);
  FLines->OnPutted = TStringListIndexEvent::Bind<&TCustomQuillEdit::ListPutted>(this);
  FLines->OnCleared = TNotifyEvent::Bind<&TCustomQuillEdit::ListCleared>(this);
  FLines->OnChanging = TNotifyEvent::Bind<&TCustomQuillEdit::LinesChanging>(this);
  FLines->OnChange = TNotifyEvent::Bind<&TCustomQuillEdit::LinesChanged>(this);
  FLines->SetTabWidth(FTabWidth);
  FUndoList.OnAdded = TNotifyEvent::Bind<&TCustomQuillEdit::UndoRedoAdded>(this);
  FRedoList.OnAdded = TNotifyEvent::Bind<&TCustomQuillEdit::UndoRedoAdded>(this);
  FGutter.OnChange = TNotifyEvent::Bind<&TCustomQuillEdit::GutterChanged>(this);
  FSelectedColor.OnChange = TNotifyEvent::Bind<&TCustomQuillEdit::SelectedColorsChanged>(this);
  FBookMarkOpt.OnChange = TNotifyEvent::Bind<&TCustomQuillEdit::BookMarkOptionsChanged>(this);
  FMarkList.OnChange = TNotifyEvent::Bind<&TCustomQuillEdit::MarkListChange>(this);
  SetCursor(TCursor::crIBeam);
  SetInputMethodEnabled(true);
  // Drags from editor controls are always welcome, dropped files only with eoDropFiles
  // (DragOver decides).
  SetAcceptDrops(true);
  SetSize(200, 150);
  InitPainting();
}

TCustomQuillEdit::~TCustomQuillEdit() {
  FDestroying = true;
  SetHighlighter(nullptr);
  // Plug-ins go from last to first; each one's destructor takes itself off the list.
  while (!FPlugins.empty()) delete FPlugins.back();
  FLines->OnChange = nullptr;
  FLines->OnChanging = nullptr;
  FLines->OnAdded = nullptr;
  FLines->OnInserted = nullptr;
  FLines->OnDeleted = nullptr;
  FLines->OnPutted = nullptr;
  FLines->OnCleared = nullptr;
  FUndoList.OnAdded = nullptr;
  FRedoList.OnAdded = nullptr;
  FMarkList.OnChange = nullptr;
}

// ---- Text ----------------------------------------------------------------------------------

void TCustomQuillEdit::SetLines(const TStrings& Value) { FLines->Assign(Value); }

std::string TCustomQuillEdit::GetText() const { return FLines->GetText(); }

void TCustomQuillEdit::SetText(const std::string& Value) { FLines->SetText(Value); }

void TCustomQuillEdit::ClearAll() { FLines->Clear(); }

// ---- Options and properties ----------------------------------------------------------------

void TCustomQuillEdit::SetOptions(TQuillEditorOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  if (!FOptions.Contains(eoScrollPastEol)) SetCaretX(FCaretX);
}

void TCustomQuillEdit::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  StatusChanged({scReadOnly});
}

void TCustomQuillEdit::SetInsertMode(bool Value) {
  if (FInsertMode == Value) return;
  FInsertMode = Value;
  InitializeCaret();
  StatusChanged({scInsertMode});
}

void TCustomQuillEdit::SetSelectionMode(TQuillSelectionMode Value) {
  if (FSelectionMode == Value) return;
  FSelectionMode = Value;
  if (SelAvail()) Invalidate();
  StatusChanged({scSelection});
}

void TCustomQuillEdit::SetTabWidth(int Value) {
  Value = std::clamp(Value, 1, 256);
  if (Value == FTabWidth) return;
  FTabWidth = Value;
  FLines->SetTabWidth(Value);
  Invalidate();
}

void TCustomQuillEdit::SetMaxLeftChar(int Value) {
  Value = std::clamp(Value, 1, 32767);
  if (Value == FMaxLeftChar) return;
  FMaxLeftChar = Value;
  Invalidate();
}

void TCustomQuillEdit::SetRightEdge(int Value) {
  if (FRightEdge == Value) return;
  FRightEdge = Value;
  Invalidate();
}

void TCustomQuillEdit::SetRightEdgeColor(TColor Value) {
  if (FRightEdgeColor == Value) return;
  FRightEdgeColor = Value;
  Invalidate();
}

void TCustomQuillEdit::SetExtraLineSpacing(int Value) {
  FExtraLineSpacing = Value;
  FontChanged();
}

void TCustomQuillEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  Invalidate();
}

void TCustomQuillEdit::SetInsertCaret(TQuillEditCaretType Value) {
  if (FInsertCaret == Value) return;
  FInsertCaret = Value;
  InitializeCaret();
}

void TCustomQuillEdit::SetOverwriteCaret(TQuillEditCaretType Value) {
  if (FOverwriteCaret == Value) return;
  FOverwriteCaret = Value;
  InitializeCaret();
}

void TCustomQuillEdit::SetHighlighter(TQuillCustomHighlighter* Value) {
  if (Value == FHighlighter) return;
  auto hook = TNotifyEvent::Bind<&TCustomQuillEdit::HighlighterAttrChanged>(this);
  if (FHighlighter) FHighlighter->UnhookAttrChangeEvent(hook);
  FHighlighter = Value;
  if (FDestroying) return;
  if (FHighlighter) {
    FHighlighter->HookAttrChangeEvent(hook);
    FLines->BeginUpdate();
    ListScanRanges();
    FLines->EndUpdate();
  }
  RecalcCharExtent();
  SizeOrFontChanged(true);
  Invalidate();
}

// ---- Paint lock and status changes ---------------------------------------------------------

void TCustomQuillEdit::IncPaintLock() { ++FPaintLock; }

void TCustomQuillEdit::DecPaintLock() {
  if (FPaintLock > 0) --FPaintLock;
  if (FPaintLock != 0) return;
  FlushTrims();
  if (FStateFlags.Contains(sfScrollbarChanged)) UpdateScrollBars();
  if (FStateFlags.Contains(sfCaretChanged)) UpdateCaret();
  if (!FStatusChanges.Empty()) DoOnStatusChange(FStatusChanges);
}

void TCustomQuillEdit::StatusChanged(TQuillStatusChanges Changes) {
  FStatusChanges += Changes;
  if (FPaintLock == 0) DoOnStatusChange(FStatusChanges);
}

void TCustomQuillEdit::DoOnStatusChange(TQuillStatusChanges Changes) {
  // Without a handler the pending set is kept and grows.
  if (!OnStatusChange) return;
  FStatusChanges = {};
  OnStatusChange(this, Changes);
}

// ---- Buffer events -------------------------------------------------------------------------

void TCustomQuillEdit::ShiftPendingTrims(int Index, int Delta) {
  if (FPendingTrims.empty() || Delta == 0) return;
  std::vector<int> kept;
  for (int line : FPendingTrims) {
    if (line < Index)
      kept.push_back(line);
    else if (Delta > 0)
      kept.push_back(line + Delta);
    else if (line >= Index - Delta)
      kept.push_back(line + Delta);  // lines in the removed run go
  }
  FPendingTrims = std::move(kept);
}

void TCustomQuillEdit::ListAdded(int Index) {
  ShiftPendingTrims(Index, FLines->Count() - FTrackedLineCount);
  FTrackedLineCount = FLines->Count();
  RescanAfter(Index);
  InvalidateLines(Index + 1, -1);
  InvalidateGutterLines(Index + 1, -1);
}

void TCustomQuillEdit::ListInserted(int Index) {
  ShiftPendingTrims(Index, FLines->Count() - FTrackedLineCount);
  FTrackedLineCount = FLines->Count();
  if (FLines->Count() > 0) RescanAfter(Index);
  InvalidateLines(Index + 1, FTopLine + 10000);
  InvalidateGutterLines(Index + 1, FTopLine + 10000);
}

void TCustomQuillEdit::ListDeleted(int Index) {
  ShiftPendingTrims(Index, FLines->Count() - FTrackedLineCount);
  FTrackedLineCount = FLines->Count();
  if (FLines->Count() > 0) RescanAfter(Index);
  InvalidateLines(Index + 1, -1);
  InvalidateGutterLines(Index + 1, -1);
}

void TCustomQuillEdit::ListPutted(int Index) {
  int last = Index;
  if (FHighlighter) {
    FHighlighter->SetRange(FLines->GetRange(Index));
    last = ScanFrom(Index);
  }
  InvalidateLines(Index + 1, last + 1);
}

void TCustomQuillEdit::ListCleared(TObject*) {
  FTrackedLineCount = 0;
  FPendingTrims.clear();
  ClearUndo();
  Invalidate();
  FCaretX = FCaretY = 1;
  FBlockBegin = FBlockEnd = {1, 1};
  FTopLine = FLeftChar = 1;
  StatusChanged({scAll});
}

void TCustomQuillEdit::LinesChanging(TObject*) { FStateFlags.Include(sfLinesChanging); }

void TCustomQuillEdit::LinesChanged(TObject*) {
  FStateFlags.Exclude(sfLinesChanging);
  UpdateScrollBars();
  SetBlockBegin(CaretXY());
  if (FGutter.ShowLineNumbers() && FGutter.AutoSize()) FGutter.AutoSizeDigitCount(FLines->Count());
  LinesChangedPaint();
}

void TCustomQuillEdit::RescanAfter(int Index) {
  if (!FHighlighter || FLines->Count() == 0) return;
  if (Index <= 0) {
    FHighlighter->ResetRange();
    FLines->PutRange(0, FHighlighter->GetRange());
    if (FLines->Count() > 1) ScanFrom(0);
  } else {
    FHighlighter->SetRange(FLines->GetRange(Index - 1));
    ScanFrom(Index - 1);
  }
}

int TCustomQuillEdit::ScanFrom(int Index) {
  int count = FLines->Count();
  if (Index >= count - 1) return Index;
  const std::string* line = &FLines->GetRef(Index);
  FHighlighter->SetLine(*line, Index);
  FHighlighter->NextToEol();
  while (++Index < count) {
    TQuillEditRange range = FHighlighter->GetRange();
    if (FLines->GetRange(Index) == range) return Index - 1;
    FLines->PutRange(Index, range);
    if (Index == count - 1) return Index;
    line = &FLines->GetRef(Index);
    FHighlighter->SetLine(*line, Index);
    FHighlighter->NextToEol();
  }
  return count - 1;
}

void TCustomQuillEdit::ListScanRanges() {
  if (!FHighlighter || FLines->Count() == 0) return;
  FHighlighter->ResetRange();
  for (int i = 0; i < FLines->Count(); ++i) {
    FLines->PutRange(i, FHighlighter->GetRange());
    FHighlighter->SetLine(FLines->GetRef(i), i);
    FHighlighter->NextToEol();
  }
}

// ---- Owned objects' callbacks --------------------------------------------------------------

void TCustomQuillEdit::GutterChanged(TObject*) {
  if (FGutter.ShowLineNumbers() && FGutter.AutoSize()) FGutter.AutoSizeDigitCount(FLines->Count());
  int width = FGutter.RealGutterWidth(FCharWidth);
  if (width == FGutterWidth)
    InvalidateGutter();
  else
    SetGutterWidth(width);
}

void TCustomQuillEdit::BookMarkOptionsChanged(TObject*) { InvalidateGutter(); }
void TCustomQuillEdit::MarkListChange(TObject*) { InvalidateGutter(); }
void TCustomQuillEdit::SelectedColorsChanged(TObject*) { Invalidate(); }

void TCustomQuillEdit::HighlighterAttrChanged(TObject*) {
  RecalcCharExtent();
  SizeOrFontChanged(true);
  Invalidate();
}

}  // namespace ql
