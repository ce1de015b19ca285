/** @file QuillEditCaretModel.h  The caret and the selection over a document, without the
 * widget: where the caret is, the block's two ends and its mode, their clamping, the moves,
 * and the selected text in the three modes.
 *
 * Positions are editor positions (x = 1-based byte column, y = 1-based line). The trail bytes
 * of a multi-byte character are never a caret stop nor a block end. Column blocks and vertical
 * moves work in display cells (a wide character takes two, a tab one).
 *
 * The model tells the one who shows it what to repaint and when the caret moved through a
 * small interface; it needs no QApplication, so its tests drive it on a bare document.
 */
#pragma once

#include <string>

#include "QuillEditDocument.h"
#include "QuillEditTypes.h"

namespace ql {

/// What the caret model tells the view that shows it. Lines are 1-based.
class TQuillEditView {
 public:
  virtual ~TQuillEditView() = default;
  virtual void ViewInvalidateLines(int First, int Last) = 0;
  /// The caret moved: make it visible; caret and scroll bars follow when the batch ends.
  virtual void ViewCaretMoved() = 0;
  virtual void ViewStatusChanged(TQuillStatusChanges Changes) = 0;
  /// Changes inside one batch are shown once, when the outermost batch ends.
  virtual void ViewBeginBatch() = 0;
  virtual void ViewEndBatch() = 0;
  /// Whole lines the window shows.
  virtual int ViewLinesInWindow() const = 0;
  /// The display cell of byte column Col of Line and back (one-cell tabs), as
  /// ByteToDisplayCol / DisplayToByteCol give them: a view that keeps an index of long lines
  /// answers faster. 0 means no answer; the model then reads the line.
  virtual int ViewDisplayCol(int /*Line*/, int /*Col*/) const { return 0; }
  virtual int ViewByteCol(int /*Line*/, int /*Cell*/, bool* /*Inside*/) const { return 0; }
};

class TQuillEditCaretModel {
 public:
  /// The options and the largest caret column are the owner's; the model reads them.
  TQuillEditCaretModel(TQuillEditDocument& Document, const TQuillEditorOptions& Options,
                       const int& MaxLeftChar, TQuillEditView* View = nullptr);
  TQuillEditCaretModel(const TQuillEditCaretModel&) = delete;
  TQuillEditCaretModel& operator=(const TQuillEditCaretModel&) = delete;
  void SetView(TQuillEditView* View) { FView = View; }
  TQuillEditDocument& Document() const { return FDocument; }
  /// Opens and closes a batch of the view (nothing without a view): what changes inside is
  /// shown once, when the outermost batch ends.
  void BeginBatch() {
    if (FView) FView->ViewBeginBatch();
  }
  void EndBatch() {
    if (FView) FView->ViewEndBatch();
  }

  // ---- Caret -------------------------------------------------------------------------------
  TBufferCoord CaretXY() const { return {FCaretX, FCaretY}; }
  /// Clamps to the text (to MaxLeftChar with eoScrollPastEol) and off trail bytes.
  void SetCaretXY(TBufferCoord Value);
  void SetCaretX(int Value);
  void SetCaretY(int Value);
  /// Stores the caret as it is, reporting scCaretX / scCaretY (for edits that know it is right).
  void SetCaretInternal(TBufferCoord P);
  /// The caret's display cell on its line.
  int CaretCell() const;
  int RememberedCaretX() const { return FRememberedCaretX; }
  void RememberCaretX() { FRememberedCaretX = CaretCell(); }

  // ---- Block -------------------------------------------------------------------------------
  TBufferCoord BlockBegin() const { return minPoint(FBlockBegin, FBlockEnd); }
  TBufferCoord BlockEnd() const { return maxPoint(FBlockBegin, FBlockEnd); }
  TBufferCoord BlockAnchor() const { return FBlockBegin; }
  TBufferCoord BlockHead() const { return FBlockEnd; }
  void SetBlockBegin(TBufferCoord Value);
  void SetBlockEnd(TBufferCoord Value);
  TQuillSelectionMode SelectionMode() const { return FSelectionMode; }
  void SetSelectionMode(TQuillSelectionMode Value);
  bool SelAvail() const;
  /// Display cells [Left, Right) of the column block.
  void ColumnCells(int& Left, int& Right) const;
  void MoveCaretAndSelection(TBufferCoord From, TBufferCoord To, bool Select);
  void SetCaretAndSelection(TBufferCoord Caret, TBufferCoord BlockBegin, TBufferCoord BlockEnd);
  void SelectAll();
  void MoveCaretHorz(int DX, bool Select);
  void MoveCaretVert(int DY, bool Select);
  bool IsPointInSelection(TBufferCoord Value) const;
  /// The selected text; column pieces padded to the block's width, or not.
  std::string SelText(bool PadColumns) const;

  // ---- Replacing the selection --------------------------------------------------------------
  // Trailing spaces queued by these are trimmed when the view's outermost batch ends (without
  // a view, call the document's FlushTrims).

  /// Deletes the selection in the current mode and inserts Value in PasteMode; returns the
  /// number of lines added. PLength, when given, receives the last piece's byte length of a
  /// column insertion. Records nothing (undo replay uses it).
  int SetSelTextPrimitive(TQuillSelectionMode PasteMode, const std::string& Value,
                          int* PLength = nullptr);
  /// Replaces the selection by Value inserted in Mode as one undoable step.
  void ReplaceSelection(const std::string& Value, TQuillSelectionMode Mode,
                        TQuillChangeReason Reason);
  /// Deletes the selection, recorded as crDelete when Record says so, and returns where the
  /// caret goes: the selection's start, column 1 of its first line in line mode, the block's
  /// left column on its last line in column mode. Top receives where text replacing the
  /// selection goes in (a column block's top left corner), Cell the block's left cell (0
  /// outside column mode). With KeepLine a line selection leaves one empty line for the text
  /// that replaces it.
  TBufferCoord DeleteSelection(bool Record, bool KeepLine, TBufferCoord& Top, int& Cell);
  /// The display cell the next column insertion goes in at (0: the caret's).
  void SetInsertCell(int Cell) { FInsertCell = Cell; }

 private:
  friend class TCustomQuillEdit;
  int MaxCaretColumn(int Line) const;
  int MaxBlockColumn(const std::string& Line) const;
  TQuillEditStringList& Lines() const { return FDocument.Lines(); }
  int DisplayCol(int Line, int Col) const;
  int ByteCol(int Line, int Cell, bool* Inside = nullptr) const;
  int ColumnRight() const;

  TQuillEditDocument& FDocument;
  const TQuillEditorOptions& FOptions;
  const int& FMaxLeftChar;
  TQuillEditView* FView;
  int FCaretX = 1, FCaretY = 1;
  int FRememberedCaretX = 1;  ///< the display cell vertical moves return to
  TBufferCoord FBlockBegin{1, 1}, FBlockEnd{1, 1};
  TQuillSelectionMode FSelectionMode = smNormal;
  /// The last vertical move stepped left off a wide character's second cell.
  bool FTrailByteStepLeft = false;
  int FInsertCell = 0;
};

}  // namespace ql
