/** @file QuillEdit.h  The editor control: caret, selection, text replacement, undo and redo,
 * marks and bookmarks, options and status reporting.
 *
 * Positions are editor positions (x = 1-based byte column, y = 1-based line). A line's bytes
 * are read as UTF-8 (QuillUnicode.h): the trail bytes of a multi-byte character are never a caret
 * stop nor a selection bound. Column blocks and vertical moves work in display cells (a wide
 * character takes two, a tab one), so a column block is a rectangle on screen.
 *
 * Every edit of the text goes through the document's edit primitives (QuillEditDocument.h),
 * which record what reverses them in the undo list (QuillEditUndoList.h); SetSelTextPrimitive
 * and undo replay use their unrecorded forms. An editing
 * operation records its changes inside a paint lock or an undo block: the trailing spaces that
 * eoTrimTrailingSpaces removes are taken off when the outermost of both ends, and recorded in
 * the same undo group, so that undo gives them back.
 *
 * The caret, the selection, word boundaries and the editing commands are the caret model's
 * (QuillEditCaretModel.h); the control delegates to it. The implementation is split by concern:
 * QuillEdit.cpp (construction, properties, buffer events, paint lock, status changes),
 * QuillEditCaret.cpp (caret, block, moves, words: delegated), QuillEditSelText.cpp (selected text
 * and its replacement), QuillEditUndo.cpp (undo and redo replay), QuillEditMarks.cpp (marks,
 * bookmarks, plug-ins), QuillEditCommands.cpp (the commands).
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QuillCellIndex.h"
#include "QuillEditCaretModel.h"
#include "QuillEditDocument.h"
#include "QuillEditKeyCmds.h"
#include "QuillEditMarkList.h"
#include "QuillEditMiscClasses.h"
#include "QuillEditSearch.h"
#include "QuillEditTextBuffer.h"
#include "QuillEditTypes.h"
#include "QuillEditUndoList.h"
#include "QuillTextDrawer.h"
#include "platform/base/Events.h"
#include "platform/base/Guards.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Forms.h"

namespace ql {

class TCustomQuillEdit;
class TQuillCustomHighlighter;
class TQuillHighlighterAttributes;
class TCanvas;
class TStrings;

class EQuillEditError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EQuillEditError"; }
};

/// An extension told about painting and about inserted and deleted lines.
class TQuillEditPlugin : public TObject {
 public:
  explicit TQuillEditPlugin(TCustomQuillEdit* Owner);
  ~TQuillEditPlugin() override;
  TQuillEditPlugin(const TQuillEditPlugin&) = delete;
  TQuillEditPlugin& operator=(const TQuillEditPlugin&) = delete;
  TCustomQuillEdit* Owner() const { return FOwner; }
  virtual void AfterPaint(TCanvas& ACanvas, const TRect& AClip, int FirstLine, int LastLine) = 0;
  virtual void LinesInserted(int FirstLine, int Count) = 0;
  virtual void LinesDeleted(int FirstLine, int Count) = 0;

 private:
  friend class TCustomQuillEdit;
  TCustomQuillEdit* FOwner;
};

using TStatusChangeEvent = TEvent<TObject*, TQuillStatusChanges>;
using TPlaceMarkEvent = TEvent<TObject*, TQuillEditMark*&>;
using TGutterClickEvent = TEvent<TObject*, int /*X*/, int /*Y*/, int /*Line*/, TQuillEditMark*>;
using TPaintEvent = TEvent<TObject*, TCanvas&>;
using TSpecialLineColorsEvent =
    TEvent<TObject*, int /*Line*/, bool& /*Special*/, TColor& /*FG*/, TColor& /*BG*/>;
/// Sender, var Command, var AChar (UTF-8, one character or empty), Data.
using TProcessCommandEvent = TEvent<TObject*, TQuillEditorCommand&, std::string&, void*>;
/// Sender, AfterProcessing, var Handled, var Command, var AChar, Data, HandlerData.
using THookedCommandEvent =
    TEvent<TObject*, bool, bool&, TQuillEditorCommand&, std::string&, void*, void*>;
using TKeyEvent = TEvent<TObject*, uint16_t&, TShiftState>;
/// Sender, var Key (one typed character as UTF-8).
using TKeyPressEvent = TEvent<TObject*, std::string&>;
/// Sender, the occurrence as found, the text it becomes, Line, Column, var Action.
using TReplaceTextEvent =
    TEvent<TObject*, const std::string&, const std::string&, int, int, TQuillReplaceAction&>;
/// Sender, X, Y (client pixels), the dropped paths in order.
using TDropFilesEvent = TEvent<TObject*, int, int, TStrings&>;

class TCustomQuillEdit : public TCustomControl,
                         public TQuillEditMarkOwner,
                         private TQuillEditDocumentClient,
                         private TQuillEditView {
 public:
  TCustomQuillEdit();
  ~TCustomQuillEdit() override;

  /// The text without the widget: lines, undo and redo, highlighter ranges.
  TQuillEditDocument& Document() { return FDocument; }
  const TQuillEditDocument& Document() const { return FDocument; }
  /// The caret and the selection without the widget.
  TQuillEditCaretModel& CaretModel() { return FCaret; }
  const TQuillEditCaretModel& CaretModel() const { return FCaret; }

  // ---- Text -----------------------------------------------------------------------------
  TQuillEditStringList& Lines() { return *FLines; }
  const TQuillEditStringList& Lines() const { return *FLines; }
  /// Copies the given lines into the buffer.
  void SetLines(const TStrings& Value);
  /// Every line followed by CR LF.
  std::string GetText() const;
  void SetText(const std::string& Value);
  /// The caret line ("" when it does not exist); setting replaces it when it exists.
  std::string LineText() const;
  void SetLineText(const std::string& Value);
  void ClearAll();

  // ---- Caret and selection (QuillEditCaret.cpp) --------------------------------------------
  int CaretX() const { return FCaret.CaretXY().x; }
  int CaretY() const { return FCaret.CaretXY().y; }
  TBufferCoord CaretXY() const { return FCaret.CaretXY(); }
  void SetCaretX(int Value);
  void SetCaretY(int Value);
  void SetCaretXY(TBufferCoord Value);
  /// The earlier / later end of the selection.
  TBufferCoord BlockBegin() const;
  TBufferCoord BlockEnd() const;
  /// The ends as set: the anchor (moved by SetBlockBegin) and the moving end.
  TBufferCoord BlockAnchor() const { return FCaret.BlockAnchor(); }
  TBufferCoord BlockHead() const { return FCaret.BlockHead(); }
  void SetBlockBegin(TBufferCoord Value);
  void SetBlockEnd(TBufferCoord Value);
  bool SelAvail() const;
  void MoveCaretAndSelection(TBufferCoord From, TBufferCoord To, bool Select);
  void SetCaretAndSelection(TBufferCoord Caret, TBufferCoord BlockBegin, TBufferCoord BlockEnd);
  void SelectAll();
  void MoveCaretHorz(int DX, bool Select);
  void MoveCaretVert(int DY, bool Select);
  TBufferCoord NextWordPos() const;
  TBufferCoord PrevWordPos() const;
  void SetWordBlock(TBufferCoord Value);
  void SetSelWord();
  std::string GetWordAtRowCol(TBufferCoord Value) const;
  bool IsPointInSelection(TBufferCoord Value) const;
  /// The display-cell column remembered for vertical moves.
  int RememberedCaretX() const { return FCaret.RememberedCaretX(); }

  // ---- Selected text and replacement (QuillEditSelText.cpp) --------------------------------
  std::string GetSelText() const;
  /// The selected text; column blocks padded to the block's width (as GetSelText) or not.
  std::string SelTextOf(bool PadColumns) const;
  /// Replaces the selection by Value in normal mode (nothing recorded).
  void SetSelText(const std::string& Value);
  /// Deletes the selection in the current mode and inserts Value in mode InsertMode; returns
  /// the number of lines added. PLength, when given, receives the last piece's byte length
  /// of a column insertion. Records nothing: callers record.
  int SetSelTextPrimitive(TQuillSelectionMode PasteMode, const std::string& Value,
                          int* PLength = nullptr);
  /// Replaces the selection by Value as one undoable edit.
  void SetSelTextExternal(const std::string& Value);
  /// Replaces the selection by Value inserted in Mode as one undoable edit whose undo gives
  /// back the bytes exactly, also for column blocks (the model of a paste).
  void ReplaceSelection(const std::string& Value, TQuillSelectionMode Mode,
                        TQuillChangeReason Reason = crInsert);
  void ClearSelection();
  void InsertBlock(TBufferCoord BB, TBufferCoord BE, const std::string& Value);
  /// Stores S in line Index (0-based); with eoTrimTrailingSpaces its trailing spaces go at the
  /// end of the running edit. Index = line count appends.
  void TrimmedSetLine(int Index, const std::string& S);

  // ---- Undo and redo (QuillEditUndo.cpp) ---------------------------------------------------
  void Undo();
  void Redo();
  bool CanUndo() const { return FUndoList.CanUndo(); }
  bool CanRedo() const { return FRedoList.CanUndo(); }
  void ClearUndo();
  void BeginUndoBlock();
  void EndUndoBlock();
  void LockUndo();
  void UnlockUndo();
  int MaxUndo() const { return FUndoList.MaxUndoActions(); }
  void SetMaxUndo(int Value);
  TQuillEditUndoList& UndoList() { return FUndoList; }
  TQuillEditUndoList& RedoList() { return FRedoList; }
  bool Modified() const { return FModified; }
  void SetModified(bool Value);

  // ---- Search and replace (QuillEdit.cpp; the run is QuillEditSearchReplace.cpp) ------------
  /// Finds ASearch in the text or the selection from the caret or the whole scope, selects
  /// it and, with ssoReplace, replaces it (every match with ssoReplaceAll, asking
  /// OnReplaceText with ssoPrompt). Returns the number of matches found. All replacements of
  /// one call are one undo step. Raises EQuillSearchError for a bad expression or a
  /// replacement holding a line break, before anything changes, and EQuillSearchLimit for a
  /// line too complex for the expression engine. Progress may stop a long run (the
  /// replacements made stay, as that one undo step).
  int SearchReplace(const std::string& ASearch, const std::string& AReplace,
                    TQuillSearchOptions AOptions, const TQuillSearchProgress& Progress = {});
  TReplaceTextEvent OnReplaceText;

  // ---- Marks and bookmarks (QuillEditMarks.cpp) --------------------------------------------
  TQuillEditMarkList& Marks() { return FMarkList; }
  void SetBookMark(int BookMark, int X, int Y);
  void ClearBookMark(int BookMark);
  void GotoBookMark(int BookMark);
  bool GetBookMark(int BookMark, int& X, int& Y) const;
  bool IsBookmark(int BookMark) const;
  /// Marks follow the text: lines after FirstLine..FirstLine+Count were removed / Count
  /// lines were inserted at FirstLine (1-based). Plug-ins are told afterwards. The document's
  /// edit primitives do this themselves.
  void DoLinesDeleted(int FirstLine, int Count);
  void DoLinesInserted(int FirstLine, int Count);
  int PluginCount() const { return static_cast<int>(FPlugins.size()); }

  // ---- Options and properties (QuillEdit.cpp) ----------------------------------------------
  TQuillEditorOptions Options() const { return FOptions; }
  void SetOptions(TQuillEditorOptions Value);
  /// While read-only, the commands that edit (ExecuteCommand) and the public operations that
  /// edit (SetSelText, SetSelTextExternal, ReplaceSelection, ClearSelection, InsertBlock,
  /// SetLineText, cut, paste, undo, redo, drops, replacing) do nothing. Loading a whole text
  /// (SetText, SetLines, ClearAll, Lines()) is not an edit.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool InsertMode() const { return FCaret.InsertMode(); }
  void SetInsertMode(bool Value);
  TQuillSelectionMode SelectionMode() const { return FCaret.SelectionMode(); }
  void SetSelectionMode(TQuillSelectionMode Value);
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int Value);
  int MaxLeftChar() const { return FMaxLeftChar; }
  void SetMaxLeftChar(int Value);
  int RightEdge() const { return FRightEdge; }
  void SetRightEdge(int Value);
  TColor RightEdgeColor() const { return FRightEdgeColor; }
  void SetRightEdgeColor(TColor Value);
  int ExtraLineSpacing() const { return FExtraLineSpacing; }
  void SetExtraLineSpacing(int Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  TQuillEditCaretType InsertCaret() const { return FInsertCaret; }
  void SetInsertCaret(TQuillEditCaretType Value);
  TQuillEditCaretType OverwriteCaret() const { return FOverwriteCaret; }
  void SetOverwriteCaret(TQuillEditCaretType Value);
  TQuillCustomHighlighter* Highlighter() const { return FHighlighter; }
  void SetHighlighter(TQuillCustomHighlighter* Value);
  TQuillGutter& Gutter() { return FGutter; }
  /// Copies the given gutter's values into the editor's own.
  void SetGutter(const TQuillGutter& Value) { FGutter.Assign(Value); }
  TQuillSelectedColor& SelectedColor() { return FSelectedColor; }
  TQuillBookMarkOpt& BookMarkOptions() { return FBookMarkOpt; }
  TQuillStateFlags StateFlags() const { return FStateFlags; }
  int TopLine() const { return FTopLine; }
  int LeftChar() const { return FLeftChar; }

  // ---- Paint lock and status changes -----------------------------------------------------
  void BeginUpdate() { IncPaintLock(); }
  void EndUpdate() { DecPaintLock(); }
  void IncPaintLock();
  void DecPaintLock();
  int PaintLock() const { return FPaintLock; }
  /// One step of the user (a command, a public edit). Inside a paint lock that holds several
  /// steps, the caret and selection when a step begins are the Before of the undo group it
  /// records, and those when it ends the group's After.
  void StepBegins();
  void StepEnds();
  void StatusChanged(TQuillStatusChanges Changes);

  // ---- Command pipeline ------------------------------------------------------------------
  /// The command pipeline: events and hooked handlers around ExecuteCommand
  /// (QuillEditPipeline.cpp); ExecuteCommand carries out codes 1..1000 (QuillEditCommands.cpp).
  virtual void CommandProcessor(TQuillEditorCommand Command, const std::string& AChar, void* Data);
  virtual void ExecuteCommand(TQuillEditorCommand Command, const std::string& AChar, void* Data);

  // ---- Events ----------------------------------------------------------------------------
  TNotifyEvent OnChange;
  TStatusChangeEvent OnStatusChange;
  TPlaceMarkEvent OnPlaceBookmark;
  TPlaceMarkEvent OnClearBookmark;
  TGutterClickEvent OnGutterClick;
  TPaintEvent OnPaint;
  TSpecialLineColorsEvent OnSpecialLineColors;

 protected:
  friend class TQuillEditPlugin;

  // Dispatchers of the events.
  virtual void DoOnStatusChange(TQuillStatusChanges Changes);
  virtual void DoOnPlaceMark(TQuillEditMark*& Mark);
  virtual void DoOnClearBookmark(TQuillEditMark*& Mark);

  // What the caret model asks of the view (QuillEdit.cpp).
  void ViewInvalidateLines(int First, int Last) override { InvalidateLines(First, Last); }
  void ViewCaretMoved() override;
  void ViewStatusChanged(TQuillStatusChanges Changes) override { StatusChanged(Changes); }
  void ViewBeginBatch() override { IncPaintLock(); }
  void ViewEndBatch() override { DecPaintLock(); }
  int ViewLinesInWindow() const override { return LinesInWindow(); }
  int ViewDisplayCol(int Line, int Col) const override { return DisplayColOf(Line, Col, CellTab); }
  int ViewByteCol(int Line, int Cell, bool* Inside) const override {
    return ByteColOf(Line, Cell, CellTab, Inside);
  }
  void ViewInsertingAt(int Line, int Col) override;
  void ViewScrollLines(int DY) override { SetTopLine(TopLine() + DY); }
  /// Scrolls ahead of the caret when typing reached the right edge of the window.
  void ViewTextTyped() override;

  // What the marks ask of their editor.
  TCustomQuillEdit* MarkEdit() override { return this; }
  const TQuillEditMarkList& OwnMarks() const override { return FDocument.Marks(); }
  void MarkLinesChanged(int First, int Last) override { InvalidateGutterLines(First, Last); }
  void MarkPlacing(TQuillEditMark*& Mark) override { DoOnPlaceMark(Mark); }
  void MarkClearing(TQuillEditMark*& Mark) override { DoOnClearBookmark(Mark); }

  // What the document reports (QuillEdit.cpp).
  void DocLinesMoved(int Index) override;
  void DocLinesChanged(int First, int Last) override;
  void DocCleared() override;
  void DocChanging() override;
  void DocChanged() override;
  int DocEagerScanLimit() const override;
  void DocScheduleRescan() override;
  void DocMarksFollowedDeletion(int First, int Count) override;
  void DocMarksFollowedInsertion(int First, int Count) override;
  void RescanIdle(TObject* Sender);

  // Owned objects' change callbacks.
  void GutterChanged(TObject* Sender);
  void BookMarkOptionsChanged(TObject* Sender);
  void MarkListChange(TObject* Sender);
  void SelectedColorsChanged(TObject* Sender);
  void HighlighterAttrChanged(TObject* Sender);
  void DocUndoRecorded(bool Edit) override;
  /// Modified := the text is not in the state of the last save point.
  void UpdateModified();

  // Repainting: the lines' rows of the text area (-1, -1: all of it), a line's whole row, and
  // the gutter's rows are marked for the next paint (QuillEditPaint.cpp).
  virtual void InvalidateLines(int FirstLine, int LastLine);
  virtual void InvalidateGutterLines(int FirstLine, int LastLine);
  virtual void InvalidateLine(int Line);
  virtual void InvalidateGutter();
  // Caret and scroll bars (QuillEditScroll.cpp): scroll the caret into view, place the caret
  // and size the scroll bars (deferred to the end of a paint lock), shape the caret after the
  // insert mode.
  virtual void EnsureCursorPosVisible();
  virtual void UpdateCaret();
  virtual void UpdateScrollBars();
  virtual void InitializeCaret();

  // Undo and redo as shown (QuillEditUndo.cpp).
  void ShowReplay(bool Redo);
  /// Breaks the line at At (no indent), recorded as crLineBreak; marks follow.
  void SplitLine(TBufferCoord At);

  // ---- Painting, scrolling, mouse and input method (QuillEditPaint.cpp, QuillEditScroll.cpp,
  // QuillEditMouse.cpp, QuillEditInputMethod.cpp)
 public:
  /// The editor's font; a proportional font only lends its size, style and colour.
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value);
  /// The background of the text area (clWindow by default).
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  /// Pixels of one character cell, of one line (with ExtraLineSpacing), of the gutter.
  int CharWidth() const { return FCharWidth; }
  int LineHeight() const { return FTextHeight; }
  int GutterWidth() const { return FGutterWidth; }
  /// Whole lines and whole character cells the text area shows.
  int LinesInWindow() const { return FLinesInWindow; }
  int CharsInWindow() const { return FCharsInWindow; }
  void SetTopLine(int Value);
  void SetLeftChar(int Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  /// Editor position <-> display position (x in display cells, tabs expanded, wide
  /// characters two cells; beyond the end of a line one cell per column).
  TBufferCoord LogicalToPhysicalPos(TBufferCoord P) const;
  TBufferCoord PhysicalToLogicalPos(TBufferCoord P) const;
  /// ByteToDisplayCol / DisplayToByteCol of line Line (1-based), quick on a long line too.
  int DisplayColOf(int Line, int Col, int TabWidth) const;
  int ByteColOf(int Line, int DispCol, int TabWidth, bool* Inside = nullptr) const;
  /// A walk along line Line with the editor's tab width may start here to find cell Cell
  /// (0-based): a mark of a long line's index, or the line's start.
  TCellMark MarkBeforeCell(int Line, int64_t Cell) const;
  /// Client pixels of the top-left corner of a display position, and back to the editor
  /// position nearest to a point.
  TPoint RowColumnToPixels(TBufferCoord DisplayPos) const;
  TBufferCoord PixelsToRowColumn(int X, int Y) const;
  int CaretXPix() const;
  int CaretYPix() const;
  /// The token at P and its attribute; false (empty token, no attribute) when P is in none.
  bool GetHighlighterAttriAtRowCol(TBufferCoord P, std::string& Token,
                                   TQuillHighlighterAttributes*& Attri);
  /// Measures the character cell again (font, highlighter or attribute change).
  void RecalcCharExtent();
  TheTextDrawer& TextDrawer() { return *FTextDrawer; }
  /// The caret is currently drawn (focus, inside the text area, blink phase on).
  bool CaretShown() const { return FStateFlags.Contains(sfCaretVisible) && FCaretBlinkOn; }
  /// The caret's rectangle in client pixels (empty when it is outside the text area).
  TRect CaretRect() const { return FCaretRect; }

 protected:
  void Paint(TCanvas& Canvas, const TRect& ClipRect) override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  bool MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void DoEnter() override;
  void DoExit() override;
  void ScrollBarChanged(TScrollBarKind Bar, TScrollCode Code, int Pos) override;
  void ImeCommit(const std::string& Utf8) override;
  void ImePreedit(const std::string& Utf8, int Cursor) override;
  TRect ImeCaretRect() const override;
  /// Begins dragging the selection (drag-and-drop editing) once the mouse has moved far
  /// enough from a press inside it.
  virtual void StartDragSelection();

  void PaintGutter(TCanvas& Canvas, const TRect& AClip, int FirstLine, int LastLine);
  void PaintTextLines(TCanvas& Canvas, const TRect& AClip, int FirstLine, int LastLine,
                      int FirstCol, int LastCol);
  void SizeOrFontChanged(bool FontChanged);
  void SetGutterWidth(int Value);
  /// Font, highlighter or line spacing changed: measure again and lay out again.
  void FontChanged();
  /// The end of a buffer change: repaint what it touched, re-clamp the top line.
  void LinesChangedPaint();
  void ShowCaret();
  void HideCaret();

 private:
  struct TDisplayLine;
  struct TLinePaint;
  void InitPainting();
  TColor EditorBackground() const;
  int ColumnToX(int Col) const { return FTextOffset + (Col - 1) * FCharWidth; }
  void PaintGutterNumbers(TCanvas& Canvas, const TRect& AClip, int FirstLine, int LastLine);
  void PaintGutterMarks(TCanvas& Canvas, int FirstLine, int LastLine);
  void PaintRightEdge(TCanvas& Canvas, const TRect& AClip);
  void PaintCaret(TCanvas& Canvas);
  /// The input method's composition at the caret (QuillEditInputMethod.cpp).
  void PaintPreedit(TCanvas& Canvas);
  void PaintLine(int Line, int FirstCol, int LastCol, TColor Background, TDisplayLine& DL);
  void PaintLineTokens(const TLinePaint& LP, int FirstCol, int LastCol);
  void DrawRun(const TLinePaint& LP, int ByteFrom, int ByteTo, TColor FG, TColor BG,
               TFontStyles Style, int FirstCol, int LastCol);
  void DrawPart(const TLinePaint& LP, int CharFrom, int CharTo, TColor FG, TColor BG);
  void FillLineRest(const TLinePaint& LP, int FirstCol, int LastCol);
  void LineSelection(int Line, TLinePaint& LP) const;
  TRect TextAreaRect() const;
  void InvalidateRectPending(const TRect& R);
  int MaxTopLine() const;
  int MaxScrollWidth() const;
  TRect ComputeCaretRect() const;
  void CaretBlinkTick(TObject* Sender);
  void ScrollTimerHandler(TObject* Sender);
  void ComputeCaret(int X, int Y);
  int WheelLinesPerNotch(TShiftState Shift) const;

  TFont FFont;
  TColor FColor = clWindow;
  std::unique_ptr<TheTextDrawer> FTextDrawer;
  int FCharWidth = 8;
  int FTextHeight = 16;
  int FGutterWidth = 0;
  int FTextOffset = 2;  ///< x pixel of column 1
  int FCharsInWindow = 0;
  int FLinesInWindow = 0;
  TRect FInvalidateRect{};  ///< accumulated while the buffer changes
  TScrollStyle FScrollBars = TScrollStyle::ssBoth;
  TCanvas* FPaintCanvas = nullptr;
  TRect FCaretRect{};
  TPoint FCaretOffset{};
  TPoint FCaretSize{};
  bool FCaretBlinkOn = true;
  std::unique_ptr<TTimer> FCaretTimer;
  std::unique_ptr<TTimer> FScrollTimer;
  std::unique_ptr<TTimer> FRescanTimer;  ///< scans the waiting highlighter ranges in idle time
  int FScrollDeltaX = 0, FScrollDeltaY = 0;
  int FMouseDownX = 0, FMouseDownY = 0;
  int FWheelAccumulator = 0;
  std::string FImePreedit;
  int FImePreeditCursor = 0;  ///< byte offset of the input method's cursor in FImePreedit
  /// Cells from the caret to the input method's cursor in its composition.
  int PreeditCursorCells() const;

 private:
  // Caret helpers.
  int CaretCell() const;
  // Selected-text helpers.
  struct TCellRange {
    int Left, Right;  ///< display cells [Left, Right)
  };
  TCellRange ColumnCells() const;
  static void ColumnBytes(const std::string& Line, TCellRange Cells, int& L, int& R);
  // Trimming of trailing spaces at the end of an edit.
  void FlushTrims();
  TQuillEditSearch FSearchEngine;
  // The caret and selection around each undo step: taken when the outermost paint lock or
  // undo block opens, given to the step's records when it closes.
  TQuillEditCaretState CaretState() const;
  void RestoreCaretState(const TQuillEditCaretState& State);
  void EditBegins();
  void EditEnds();
  /// A record of an edit (not of replay) went on the undo list: it joins its step's states.
  void NoteEditRecord();
  /// The group recorded last gets the caret and selection of now as its state after.
  void FinishPendingGroup();
  TQuillEditCaretState FStateBeforeEdit;  ///< when the open edit or its current step began
  int32_t FPendingGroup = 0;  ///< the open edit's last group, still without its state after
  int FStepDepth = 0;

  TQuillEditDocument FDocument;
  TQuillEditStringList* const FLines;  ///< the document's
  TQuillEditUndoList& FUndoList;       ///< the document's
  TQuillEditUndoList& FRedoList;       ///< the document's
  TQuillGutter FGutter;
  TQuillSelectedColor FSelectedColor;
  TQuillBookMarkOpt FBookMarkOpt;
  TQuillEditMarkList& FMarkList;  ///< the document's
  std::vector<TQuillEditPlugin*> FPlugins;

  TQuillEditCaretModel FCaret{FDocument, FOptions, FMaxLeftChar, this};
  TQuillEditorOptions FOptions = QUILLEDIT_DEFAULT_OPTIONS;
  int FTabWidth = 8;
  mutable TQuillLongLineCells FLongLines;  ///< where long lines' characters fall on the grid
  int FMaxLeftChar = 1024;
  TQuillStateFlags FStateFlags;
  bool FModified = false;
  bool FReadOnly = false;
  int FPaintLock = 0;
  TQuillStatusChanges FStatusChanges;
  int FRightEdge = 80;
  TColor FRightEdgeColor = clSilver;
  int FExtraLineSpacing = 0;
  bool FHideSelection = false;
  bool FWantTabs = false;
  TQuillEditCaretType FInsertCaret = ctVerticalLine;
  TQuillEditCaretType FOverwriteCaret = ctBlock;
  TQuillCustomHighlighter* FHighlighter = nullptr;
  int FTopLine = 1, FLeftChar = 1;

  bool FDestroying = false;

  // ---- Commands, pipeline, clipboard, drag and drop (QuillEditCommands.cpp,
  // QuillEditPipeline.cpp, QuillEditClipboard.cpp, QuillEditDragDrop.cpp)
 public:
  TQuillEditKeyStrokes& Keystrokes() { return FKeystrokes; }
  /// Copies the table item by item; none clears it.
  void SetKeystrokes(const TQuillEditKeyStrokes* Value);
  void SetDefaultKeystrokes();
  void AddKey(TQuillEditorCommand Command, uint16_t Key, TShiftState Shift, uint16_t Key2 = 0,
              TShiftState Shift2 = 0);
  /// The command of a key through the keystroke table (chords first); ecNone when none.
  TQuillEditorCommand TranslateKeyCode(uint16_t Code, TShiftState Shift, void*& Data);
  /// Hooked command handlers: told before and after every command, in registration order.
  void RegisterCommandHandler(const THookedCommandEvent& Handler, void* HandlerData);
  void UnregisterCommandHandler(const THookedCommandEvent& Handler);
  int GetHookedCommandHandlersCount() const {
    return static_cast<int>(FHookedCommandHandlers.size());
  }
  /// Stores the option set without the setter's other effects.
  void SetOptionsDirect(TQuillEditorOptions Value) { FOptions = Value; }
  /// Leading bytes in 1..32 of Line; 0 without eoAutoIndent.
  int LeftSpaces(const std::string& Line) const;
  void FindMatchingBracket();
  void DoTabKey();
  void DoBlockIndent();
  void DoBlockUnindent();
  /// The clipboard holds plain text or an editor block.
  bool CanPaste() const;
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  TProcessCommandEvent OnProcessCommand;
  TProcessCommandEvent OnProcessUserCommand;
  TProcessCommandEvent OnCommandProcessed;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TDropFilesEvent OnDropFiles;

 protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(const std::string& Utf8) override;
  bool DragOver(const TDropData& Data, TShiftState Shift, int X, int Y) override;
  void DragDrop(const TDropData& Data, TShiftState Shift, int X, int Y) override;
  void DragLeave() override;
  virtual void DoOnProcessCommand(TQuillEditorCommand& Command, std::string& AChar, void* Data);
  virtual void DoOnCommandProcessed(TQuillEditorCommand& Command, std::string& AChar, void* Data);
  void NotifyHookedCommandHandlers(bool AfterProcessing, TQuillEditorCommand& Command,
                                   std::string& AChar, void* Data);
  /// Puts Text on the clipboard as plain text and as a block in the current selection mode.
  void DoCopyToClipboard(const std::string& Text);
  /// Drags the selection away through the platform's drag loop (the mouse code starts it);
  /// the drop target makes the whole edit.
  void DoDragSelection();

 private:
  struct THookedCommandEntry {
    THookedCommandEvent Event;
    void* Data;
  };
  /// The keystroke table, filled with the default rows when the editor is made.
  struct TDefaultKeyStrokes : TQuillEditKeyStrokes {
    explicit TDefaultKeyStrokes(TObject* Owner) : TQuillEditKeyStrokes(Owner) { ResetDefaults(); }
  };
  /// The commands that need the window's geometry (moves to its edges, scrolling), the modes,
  /// bookmarks, brackets and copying; false for others.
  bool ExecuteViewCommand(TQuillEditorCommand Command);
  void ExecuteEditCommand(TQuillEditorCommand Command, const std::string& AChar, void* Data);
  void ScrollView(int DX, int DY);
  void SetMarkerCommand(int Index);
  void PasteBlock(const std::string& Data);
  TCustomQuillEdit* DragSourceEditor(const TDropData& Data) const;
  void DropText(TCustomQuillEdit& Source, TBufferCoord P, TShiftState Shift);
  void DropFiles(const TDropData& Data, int X, int Y);

  TDefaultKeyStrokes FKeystrokes{this};
  TQuillEditKeyTranslator FKeyTranslator;
  std::vector<THookedCommandEntry> FHookedCommandHandlers;
  bool FDragInside = false;             ///< a drag from an editor is over this control
  TBufferCoord FCaretBeforeDrag{1, 1};  ///< where the caret goes back when the drag leaves
};

using TPaintLockGuard = TBracketGuard<TCustomQuillEdit, &TCustomQuillEdit::IncPaintLock,
                                      &TCustomQuillEdit::DecPaintLock>;
using TUndoBlockGuard = TBracketGuard<TCustomQuillEdit, &TCustomQuillEdit::BeginUndoBlock,
                                      &TCustomQuillEdit::EndUndoBlock>;
using TEditStepGuard =
    TBracketGuard<TCustomQuillEdit, &TCustomQuillEdit::StepBegins, &TCustomQuillEdit::StepEnds>;

/// Turns eoScrollPastEol on for the guard's life, without the option setter's clamping, so
/// that a caret left beyond the end of a line (a trimmed space) stays there.
struct TPastEolGuard {
  TQuillEditorOptions& Options;
  bool WasOff;
  TPastEolGuard(TQuillEditorOptions& O, bool Active)
      : Options(O), WasOff(Active && !O.Contains(eoScrollPastEol)) {
    if (WasOff) Options.Include(eoScrollPastEol);
  }
  ~TPastEolGuard() {
    if (WasOff) Options.Exclude(eoScrollPastEol);
  }
  TPastEolGuard(const TPastEolGuard&) = delete;
  TPastEolGuard& operator=(const TPastEolGuard&) = delete;
};

/// The editor control with its properties published.
class TQuillEdit : public TCustomQuillEdit {
 public:
  TQuillEdit() = default;
};

}  // namespace ql
