/** @file SynEdit.cpp  The editor control's construction, properties, buffer events, paint
 * lock and status changes. */
#include "SynEdit.h"

#include <algorithm>

#include "highlighters/SynEditHighlighter.h"

namespace ql {

// FLines exists before the event bindings, because the member initializers create it. SetTabWidth
// gives the list the control's starting tab width.
TCustomSynEdit::TCustomSynEdit()
    : FLines(std::make_unique<TSynEditStringList>()), FBookMarkOpt(this), FMarkList(this) {
  FLines->OnAdded = TStringListIndexEvent::Bind<&TCustomSynEdit::ListAdded>(this);
  FLines->OnInserted = TStringListIndexEvent::Bind<&TCustomSynEdit::ListInserted>(this);
  FLines->OnDeleted = TStringListIndexEvent::Bind<&TCustomSynEdit::ListDeleted>(this);
  FLines->OnPutted = TStringListIndexEvent::Bind<&TCustomSynEdit::ListPutted>(this);
  FLines->OnCleared = TNotifyEvent::Bind<&TCustomSynEdit::ListCleared>(this);
  FLines->OnChanging = TNotifyEvent::Bind<&TCustomSynEdit::LinesChanging>(this);
  FLines->OnChange = TNotifyEvent::Bind<&TCustomSynEdit::LinesChanged>(this);
  FLines->SetTabWidth(FTabWidth);
  FUndoList.OnAdded = TNotifyEvent::Bind<&TCustomSynEdit::UndoRedoAdded>(this);
  FRedoList.OnAdded = TNotifyEvent::Bind<&TCustomSynEdit::UndoRedoAdded>(this);
  FGutter.OnChange = TNotifyEvent::Bind<&TCustomSynEdit::GutterChanged>(this);
  FSelectedColor.OnChange = TNotifyEvent::Bind<&TCustomSynEdit::SelectedColorsChanged>(this);
  FBookMarkOpt.OnChange = TNotifyEvent::Bind<&TCustomSynEdit::BookMarkOptionsChanged>(this);
  FMarkList.OnChange = TNotifyEvent::Bind<&TCustomSynEdit::MarkListChange>(this);
  SetCursor(TCursor::crIBeam);
  SetInputMethodEnabled(true);
  // Drags from editor controls are always welcome, dropped files only with eoDropFiles
  // (DragOver decides).
  SetAcceptDrops(true);
  SetSize(200, 150);
  InitPainting();
}

// FDestroying is set first, so SetHighlighter only unhooks the attribute event and skips
// rescanning and repainting. Afterwards the handlers of the list, the undo lists and the mark list
// are cleared, so nothing they raise later calls back into this control.
TCustomSynEdit::~TCustomSynEdit() {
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

void TCustomSynEdit::SetLines(const TStrings& Value) { FLines->Assign(Value); }

std::string TCustomSynEdit::GetText() const { return FLines->GetText(); }

void TCustomSynEdit::SetText(const std::string& Value) { FLines->SetText(Value); }

void TCustomSynEdit::ClearAll() { FLines->Clear(); }

// ---- Options and properties ----------------------------------------------------------------

void TCustomSynEdit::SetOptions(TSynEditorOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // When scrolling past the end of a line is turned off, the caret column is set again, so the
  // caret is placed under the new rule.
  if (!FOptions.Contains(eoScrollPastEol)) SetCaretX(FCaretX);
}

void TCustomSynEdit::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  StatusChanged({scReadOnly});
}

void TCustomSynEdit::SetInsertMode(bool Value) {
  if (FInsertMode == Value) return;
  FInsertMode = Value;
  InitializeCaret();
  StatusChanged({scInsertMode});
}

void TCustomSynEdit::SetSelectionMode(TSynSelectionMode Value) {
  if (FSelectionMode == Value) return;
  FSelectionMode = Value;
  if (SelAvail()) Invalidate();
  StatusChanged({scSelection});
}

void TCustomSynEdit::SetTabWidth(int Value) {
  // The width is clamped before the comparison, so 0 becomes 1 and 1000 becomes 256. A value that
  // clamps to the current width changes nothing.
  Value = std::clamp(Value, 1, 256);
  if (Value == FTabWidth) return;
  FTabWidth = Value;
  FLines->SetTabWidth(Value);
  Invalidate();
}

void TCustomSynEdit::SetMaxLeftChar(int Value) {
  Value = std::clamp(Value, 1, 32767);
  if (Value == FMaxLeftChar) return;
  FMaxLeftChar = Value;
  Invalidate();
}

void TCustomSynEdit::SetRightEdge(int Value) {
  if (FRightEdge == Value) return;
  FRightEdge = Value;
  Invalidate();
}

void TCustomSynEdit::SetRightEdgeColor(TColor Value) {
  if (FRightEdgeColor == Value) return;
  FRightEdgeColor = Value;
  Invalidate();
}

void TCustomSynEdit::SetExtraLineSpacing(int Value) {
  // There is no equality check, so every call goes through FontChanged.
  FExtraLineSpacing = Value;
  FontChanged();
}

void TCustomSynEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  Invalidate();
}

void TCustomSynEdit::SetInsertCaret(TSynEditCaretType Value) {
  if (FInsertCaret == Value) return;
  FInsertCaret = Value;
  InitializeCaret();
}

void TCustomSynEdit::SetOverwriteCaret(TSynEditCaretType Value) {
  if (FOverwriteCaret == Value) return;
  FOverwriteCaret = Value;
  InitializeCaret();
}

void TCustomSynEdit::SetHighlighter(TSynCustomHighlighter* Value) {
  if (Value == FHighlighter) return;
  auto hook = TNotifyEvent::Bind<&TCustomSynEdit::HighlighterAttrChanged>(this);
  // The attribute hook moves from the old highlighter to the new one. The whole buffer is then
  // rescanned between BeginUpdate and EndUpdate so the per-line ranges match the new highlighter.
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

void TCustomSynEdit::IncPaintLock() { ++FPaintLock; }

// The lock never goes below zero. Only the call that brings it to zero runs the deferred work:
// pending trims, then scroll bars and caret if flagged, then the collected status changes.
void TCustomSynEdit::DecPaintLock() {
  if (FPaintLock > 0) --FPaintLock;
  if (FPaintLock != 0) return;
  FlushTrims();
  if (FStateFlags.Contains(sfScrollbarChanged)) UpdateScrollBars();
  if (FStateFlags.Contains(sfCaretChanged)) UpdateCaret();
  if (!FStatusChanges.Empty()) DoOnStatusChange(FStatusChanges);
}

void TCustomSynEdit::StatusChanged(TSynStatusChanges Changes) {
  // Changes accumulate in FStatusChanges. Under a paint lock they wait until DecPaintLock releases
  // them as one set.
  FStatusChanges += Changes;
  if (FPaintLock == 0) DoOnStatusChange(FStatusChanges);
}

void TCustomSynEdit::DoOnStatusChange(TSynStatusChanges Changes) {
  // Without a handler the pending set is kept and grows.
  if (!OnStatusChange) return;
  // The set is emptied before the handler runs, so any change the handler itself raises starts a
  // new set instead of being wiped.
  FStatusChanges = {};
  OnStatusChange(this, Changes);
}

// ---- Buffer events -------------------------------------------------------------------------

void TCustomSynEdit::ShiftPendingTrims(int Index, int Delta) {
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

void TCustomSynEdit::ListAdded(int Index) {
  // Delta comes from the difference from the last count seen, so an event that covers several
  // lines shifts by all of them. Buffer indexes are 0-based, while repainting uses 1-based lines,
  // hence Index + 1.
  ShiftPendingTrims(Index, FLines->Count() - FTrackedLineCount);
  FTrackedLineCount = FLines->Count();
  RescanAfter(Index);
  InvalidateLines(Index + 1, -1);
  InvalidateGutterLines(Index + 1, -1);
}

void TCustomSynEdit::ListInserted(int Index) {
  ShiftPendingTrims(Index, FLines->Count() - FTrackedLineCount);
  FTrackedLineCount = FLines->Count();
  if (FLines->Count() > 0) RescanAfter(Index);
  InvalidateLines(Index + 1, FTopLine + 10000);
  InvalidateGutterLines(Index + 1, FTopLine + 10000);
}

void TCustomSynEdit::ListDeleted(int Index) {
  ShiftPendingTrims(Index, FLines->Count() - FTrackedLineCount);
  FTrackedLineCount = FLines->Count();
  if (FLines->Count() > 0) RescanAfter(Index);
  InvalidateLines(Index + 1, -1);
  InvalidateGutterLines(Index + 1, -1);
}

void TCustomSynEdit::ListPutted(int Index) {
  // The changed line is parsed again from the range stored at its start. ScanFrom returns the last
  // 0-based line whose stored range changed, and lines from this one through that line are
  // repainted.
  int last = Index;
  if (FHighlighter) {
    FHighlighter->SetRange(FLines->GetRange(Index));
    last = ScanFrom(Index);
  }
  InvalidateLines(Index + 1, last + 1);
}

void TCustomSynEdit::ListCleared(TObject*) {
  // A cleared buffer resets the line tracking, the undo history, the caret, the selection and the
  // scroll position to their starting values, and reports every status as changed.
  FTrackedLineCount = 0;
  FPendingTrims.clear();
  ClearUndo();
  Invalidate();
  FCaretX = FCaretY = 1;
  FBlockBegin = FBlockEnd = {1, 1};
  FTopLine = FLeftChar = 1;
  StatusChanged({scAll});
}

void TCustomSynEdit::LinesChanging(TObject*) { FStateFlags.Include(sfLinesChanging); }

void TCustomSynEdit::LinesChanged(TObject*) {
  FStateFlags.Exclude(sfLinesChanging);
  UpdateScrollBars();
  // The selection collapses to the caret after any change of the lines.
  SetBlockBegin(CaretXY());
  if (FGutter.ShowLineNumbers() && FGutter.AutoSize()) FGutter.AutoSizeDigitCount(FLines->Count());
  LinesChangedPaint();
}

void TCustomSynEdit::RescanAfter(int Index) {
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

int TCustomSynEdit::ScanFrom(int Index) {
  int count = FLines->Count();
  if (Index >= count - 1) return Index;
  const std::string* line = &FLines->GetRef(Index);
  FHighlighter->SetLine(*line, Index);
  FHighlighter->NextToEol();
  while (++Index < count) {
    TSynEditRange range = FHighlighter->GetRange();
    if (FLines->GetRange(Index) == range) return Index - 1;
    FLines->PutRange(Index, range);
    // The last line's own end state has no line to be stored on, so it is not parsed.
    if (Index == count - 1) return Index;
    line = &FLines->GetRef(Index);
    FHighlighter->SetLine(*line, Index);
    FHighlighter->NextToEol();
  }
  return count - 1;
}

void TCustomSynEdit::ListScanRanges() {
  // This is a full pass. Each line receives the state reached before it is parsed, starting from
  // the reset range.
  if (!FHighlighter || FLines->Count() == 0) return;
  FHighlighter->ResetRange();
  for (int i = 0; i < FLines->Count(); ++i) {
    FLines->PutRange(i, FHighlighter->GetRange());
    FHighlighter->SetLine(FLines->GetRef(i), i);
    FHighlighter->NextToEol();
  }
}

// ---- Owned objects' callbacks --------------------------------------------------------------

void TCustomSynEdit::GutterChanged(TObject*) {
  // The gutter width depends on the character width. It is only resized when the width actually
  // differs, and otherwise only repainted.
  if (FGutter.ShowLineNumbers() && FGutter.AutoSize()) FGutter.AutoSizeDigitCount(FLines->Count());
  int width = FGutter.RealGutterWidth(FCharWidth);
  if (width == FGutterWidth)
    InvalidateGutter();
  else
    SetGutterWidth(width);
}

void TCustomSynEdit::BookMarkOptionsChanged(TObject*) { InvalidateGutter(); }
void TCustomSynEdit::MarkListChange(TObject*) { InvalidateGutter(); }
void TCustomSynEdit::SelectedColorsChanged(TObject*) { Invalidate(); }

void TCustomSynEdit::HighlighterAttrChanged(TObject*) {
  // Attribute changes can change the font style, so the character extent is measured again before
  // resizing and repainting.
  RecalcCharExtent();
  SizeOrFontChanged(true);
  Invalidate();
}

}  // namespace ql
