/** @file QuillEdit.cpp  The editor control's construction, properties, buffer events, paint
 * lock and status changes. */
#include "QuillEdit.h"

#include <algorithm>

#include "QuillEditSearchReplace.h"
#include "highlighters/QuillEditHighlighter.h"

namespace ql {

TCustomQuillEdit::TCustomQuillEdit()
    : FDocument(this),
      FLines(&FDocument.Lines()),
      FUndoList(FDocument.UndoList()),
      FRedoList(FDocument.RedoList()),
      FBookMarkOpt(this),
      FMarkList(FDocument.Marks()) {
  // The lines get the initial tab width so their own cell counts match the editor's.
  FMarkList.SetOwner(this);
  FLines->SetTabWidth(FTabWidth);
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
  // FDestroying is set before SetHighlighter so that call only unhooks and clears the document's
  // highlighter, without measuring or repainting a control being torn down.
  FDestroying = true;
  SetHighlighter(nullptr);
  // Plug-ins go from last to first; each one's destructor takes itself off the list.
  while (!FPlugins.empty()) delete FPlugins.back();
  // Detaching the document, and then the mark list's handler and owner, stops callbacks into this
  // object while it dies.
  FDocument.SetClient(nullptr);
  FMarkList.OnChange = nullptr;
  FMarkList.SetOwner(nullptr);
}

// ---- Text ----------------------------------------------------------------------------------

void TCustomQuillEdit::SetLines(const TStrings& Value) { FLines->Assign(Value); }

std::string TCustomQuillEdit::GetText() const { return FLines->GetText(); }

void TCustomQuillEdit::SetText(const std::string& Value) { FLines->SetText(Value); }

void TCustomQuillEdit::ClearAll() { FLines->Clear(); }

// ---- Search and replace --------------------------------------------------------------------

int TCustomQuillEdit::SearchReplace(const std::string& ASearch, const std::string& AReplace,
                                    TQuillSearchOptions AOptions,
                                    const TQuillSearchProgress& Progress) {
  TEditStepGuard step(*this);
  TQuillReplacePrompt prompt;
  if (OnReplaceText)
    prompt = [this](const std::string& Search, const std::string& Replace, int Line, int Col) {
      EnsureCursorPosVisible();
      TQuillReplaceAction action = raCancel;
      OnReplaceText(this, Search, Replace, Line, Col, action);
      return action;
    };
  const int count = SearchReplaceText(FCaret, FSearchEngine, ASearch, AReplace, AOptions, prompt,
                                      FReadOnly, Progress);
  // Only a search that found something scrolls to the caret.
  if (count > 0) EnsureCursorPosVisible();
  return count;
}

// ---- Options and properties ----------------------------------------------------------------

void TCustomQuillEdit::SetOptions(TQuillEditorOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // Dropping eoScrollPastEol passes the caret column through SetCaretX again, so the setter checks
  // it under the new options.
  if (!FOptions.Contains(eoScrollPastEol)) SetCaretX(CaretX());
}

void TCustomQuillEdit::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  StatusChanged({scReadOnly});
}

void TCustomQuillEdit::SetInsertMode(bool Value) {
  if (FCaret.InsertMode() == Value) return;
  FCaret.SetInsertMode(Value);
  // The caret is rebuilt because insert and overwrite mode have separate caret types.
  InitializeCaret();
  StatusChanged({scInsertMode});
}

void TCustomQuillEdit::SetSelectionMode(TQuillSelectionMode Value) {
  FCaret.SetSelectionMode(Value);
}

void TCustomQuillEdit::ViewCaretMoved() {
  EnsureCursorPosVisible();
  FStateFlags.Include(sfCaretChanged).Include(sfScrollbarChanged);
}

void TCustomQuillEdit::SetTabWidth(int Value) {
  // The width is clamped to 1..256 (0 becomes 1) and handed to the lines as well, so their cell
  // counts follow.
  Value = std::clamp(Value, 1, 256);
  if (Value == FTabWidth) return;
  FTabWidth = Value;
  FLines->SetTabWidth(Value);
  Invalidate();
}

void TCustomQuillEdit::SetMaxLeftChar(int Value) {
  // The value is clamped to 1..32767 before the comparison, so 0 and 1 both end as 1.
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
  // No equality check: FontChanged runs on every call.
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
  // The same bound handler serves for unhooking the old highlighter and hooking the new one.
  auto hook = TNotifyEvent::Bind<&TCustomQuillEdit::HighlighterAttrChanged>(this);
  if (FHighlighter) FHighlighter->UnhookAttrChangeEvent(hook);
  FHighlighter = Value;
  if (FDestroying) {
    FDocument.SetHighlighter(nullptr);
    return;
  }
  if (FHighlighter) FHighlighter->HookAttrChangeEvent(hook);
  FDocument.SetHighlighter(FHighlighter);
  RecalcCharExtent();
  SizeOrFontChanged(true);
  Invalidate();
}

// ---- Paint lock and status changes ---------------------------------------------------------

void TCustomQuillEdit::IncPaintLock() {
  // Only the outermost lock calls EditBegins, and only when no undo block is open.
  if (FPaintLock++ == 0 && FUndoList.BlockDepth() == 0) EditBegins();
}

void TCustomQuillEdit::DecPaintLock() {
  // The count never drops below 0. The closing work runs only when the last lock is released, in
  // this order: trims, edit end, scroll bars, caret, then the collected status changes.
  if (FPaintLock > 0) --FPaintLock;
  if (FPaintLock != 0) return;
  FlushTrims();
  if (FUndoList.BlockDepth() == 0) EditEnds();
  if (FStateFlags.Contains(sfScrollbarChanged)) UpdateScrollBars();
  if (FStateFlags.Contains(sfCaretChanged)) UpdateCaret();
  if (!FStatusChanges.Empty()) DoOnStatusChange(FStatusChanges);
}

void TCustomQuillEdit::StatusChanged(TQuillStatusChanges Changes) {
  // Changes are collected, and are reported at once only without a paint lock. Under a lock,
  // DecPaintLock reports them together.
  FStatusChanges += Changes;
  if (FPaintLock == 0) DoOnStatusChange(FStatusChanges);
}

void TCustomQuillEdit::DoOnStatusChange(TQuillStatusChanges Changes) {
  // Without a handler the pending set is kept and grows.
  if (!OnStatusChange) return;
  // The set is emptied before the handler runs, so changes the handler causes collect afresh.
  FStatusChanges = {};
  OnStatusChange(this, Changes);
}

// ---- What the document reports ------------------------------------------------------------

void TCustomQuillEdit::DocLinesMoved(int Index) {
  // The long-line entries follow the move first. Lines from Index + 1 (1-based) to the end are
  // then repainted along with their gutter.
  FLongLines.LinesMoved(Index, FLines->Count());
  InvalidateLines(Index + 1, -1);
  InvalidateGutterLines(Index + 1, -1);
}

void TCustomQuillEdit::DocLinesChanged(int First, int Last) {
  // The document's 0-based lines become the painter's 1-based ones.
  FLongLines.LinesChanged(First, Last);
  InvalidateLines(First + 1, Last + 1);
}

void TCustomQuillEdit::DocCleared() {
  FLongLines.Clear();
  Invalidate();
  FCaret.ResetPosition();
  FTopLine = FLeftChar = 1;
  FTextOffset = FGutterWidth + 2;  // the text starts at the left edge again
  StatusChanged({scAll});
}

void TCustomQuillEdit::DocChanging() { FStateFlags.Include(sfLinesChanging); }

void TCustomQuillEdit::DocChanged() {
  FStateFlags.Exclude(sfLinesChanging);
  UpdateScrollBars();
  // The selection collapses to the caret after any document change.
  SetBlockBegin(CaretXY());
  // An auto-sized gutter showing line numbers is given the new line count for its digit count.
  if (FGutter.ShowLineNumbers() && FGutter.AutoSize()) FGutter.AutoSizeDigitCount(FLines->Count());
  LinesChangedPaint();
}

namespace {
/// Lines below the window an edit rescans at once; later lines are scanned in idle time.
constexpr int kEagerScanLines = 20000;
/// Lines scanned at each idle tick.
constexpr int kIdleScanLines = 10000;
}  // namespace

int TCustomQuillEdit::DocEagerScanLimit() const {
  return FTopLine - 1 + FLinesInWindow + kEagerScanLines;
}

void TCustomQuillEdit::DocScheduleRescan() {
  // The timer is made on first need and only switched on again when it is off.
  if (!FRescanTimer) {
    FRescanTimer = std::make_unique<TTimer>();
    // The timer takes no interval of 0; 1 ms lets paints and keys in between.
    FRescanTimer->SetInterval(1);
    FRescanTimer->OnTimer = TNotifyEvent::Bind<&TCustomQuillEdit::RescanIdle>(this);
  }
  if (!FRescanTimer->Enabled()) FRescanTimer->SetEnabled(true);
}

void TCustomQuillEdit::RescanIdle(TObject*) {
  // A false result means nothing is left to scan, so the timer stops until the next schedule.
  if (!FDocument.RescanIdle(kIdleScanLines)) FRescanTimer->SetEnabled(false);
}

// ---- Owned objects' callbacks --------------------------------------------------------------

void TCustomQuillEdit::GutterChanged(TObject*) {
  if (FGutter.ShowLineNumbers() && FGutter.AutoSize()) FGutter.AutoSizeDigitCount(FLines->Count());
  // Only a change of width reflows the text through SetGutterWidth. Otherwise just the gutter is
  // repainted.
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
  // An attribute change takes the same steps as setting a new highlighter: measure the characters,
  // resize, repaint.
  RecalcCharExtent();
  SizeOrFontChanged(true);
  Invalidate();
}

}  // namespace ql
