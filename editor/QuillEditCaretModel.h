/** @file QuillEditCaretModel.h  The caret and the selection over a document, without the
 * widget: where the caret is, the block's two ends and its mode, their clamping, the moves,
 * word boundaries, the selected text in the three modes and the editing commands.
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
#include "QuillEditKeyCmds.h"
#include "QuillEditMiscProcs.h"
#include "QuillEditTypes.h"
#include "platform/base/Guards.h"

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
  /// Text is about to go in at byte column Col of Line, leaving the line's bytes before it as
  /// they were (a view that indexes long lines keeps the index up to there); Line 0: that
  /// insertion is over.
  virtual void ViewInsertingAt(int /*Line*/, int /*Col*/) {}
  /// Text was typed at the caret: the view may scroll further ahead than the caret needs.
  virtual void ViewTextTyped() {}
  /// A page move scrolls the window by DY lines before the caret follows.
  virtual void ViewScrollLines(int /*DY*/) {}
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
  /// Caret and block back to the start of the text, silently (the text was cleared).
  void ResetPosition();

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
  // Trailing spaces queued by the edits are trimmed when the view's outermost batch ends
  // (without a view, call FlushTrims).

  /// Trims the document's queued lines; the block stays as it was even where the lines'
  /// change events moved it.
  void FlushTrims();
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

  // ---- Words (QuillEditCaretWords.cpp) -------------------------------------------------------
  // Word characters are the highlighter's identifier characters (without one, every byte from
  // 33 on) and the letters, digits and combining marks of any script.

  /// Where a word move from the caret stops: the start of the next word, the end of the line
  /// before the next line / the start of the word before the caret, the end of the line above.
  TBufferCoord NextWordPos() const;
  TBufferCoord PrevWordPos() const;
  /// Selects the word at Value (without a highlighter, or on a non-ASCII character: the run of
  /// characters of its class) and puts the caret at its end; at or beyond the end of the line
  /// only the caret goes there.
  void SetWordBlock(TBufferCoord Value);
  /// The word at Value: the highlighter's identifier characters, ASCII letters without one.
  std::string GetWordAtRowCol(TBufferCoord Value) const;

  // ---- Editing commands (QuillEditModelCommands.cpp) -----------------------------------------
  /// Typing inserts (or overwrites one character per character typed).
  bool InsertMode() const { return FInsertMode; }
  void SetInsertMode(bool Value) { FInsertMode = Value; }
  /// The lines' tab width, which tabs and block indentation use (8 when they have none).
  int TabWidth() const;
  /// Carries out a command that moves the caret or the selection: ecLeft..ecGotoXY and their
  /// selecting forms, and ecSelectAll, but for the moves to the window's top, bottom, left and
  /// right page, which only the view knows. Target is ecGotoXY's position (none: no move).
  /// False for any other command.
  bool ExecuteMoveCommand(TQuillEditorCommand Command, const TBufferCoord* Target = nullptr);
  /// The move of a move command and whether it selects (ecSelWordLeft: ecWordLeft, true).
  static TQuillEditorCommand MoveOf(TQuillEditorCommand Command, bool& Select);
  /// Carries out a command that edits the text: the deletions (but ecClearAll), the line
  /// breaks, ecChar (Text: the character; only printable ones go in) and ecImeStr (Text: the
  /// string), ecTab, ecShiftTab (nothing) and the block indentation. False for any other
  /// command (undo, the clipboard and ecClearAll are the owner's).
  bool ExecuteEditCommand(TQuillEditorCommand Command, const std::string& Text = {});
  /// Leading bytes in 1..32 of Line; 0 without eoAutoIndent.
  int LeftSpaces(std::string_view Line) const;
  /// From a bracket at the caret to its partner (nothing when there is none).
  void FindMatchingBracket();
  /// Spaces up to the next tab stop (with eoSmartTabs: up to the next word of the nearest
  /// line above that reaches the caret's column) replace the selection.
  void DoTabKey();
  /// The selected lines gain / lose up to TabWidth leading spaces, as one undoable step.
  void DoBlockIndent();
  void DoBlockUnindent();
  /// The line break of ecLineBreak (MoveCaret) / ecInsertLine, recorded as crLineBreak. With
  /// eoAutoIndent the caret goes to the caret line's indentation (on an empty line: that of
  /// the nearest non-empty line above); the spaces written for it are an insertion of their
  /// own, so that redo gives back the break as it was made.
  void InsertLineBreak(bool MoveCaret);
  /// Breaks the line at At (no indent), recorded as crLineBreak; marks follow.
  void SplitLine(TBufferCoord At);

 private:
  // Words.
  TQuillCharSet WordChars() const;
  void SetWordBlockByClass(TBufferCoord Value, const std::string& Line);
  /// Selects Begin..End of line Y, the caret at End.
  void SelectOnLine(int Y, int Begin, int End);
  // Commands.
  /// ecPageUp / ecPageDown: the window scrolls by its height (half of it with
  /// eoHalfPageScroll, one line less with eoScrollByOneLess, at least one line), the caret
  /// moves as many lines.
  void PageMove(int Direction, bool Select);
  // Backspace and Delete without a selection:
  void DeleteLastChar();
  void DeleteChar();
  void DeleteToward(TBufferCoord Target);
  void DeleteLine();
  void TypeText(const std::string& Text);
  void OverwriteText(const std::string& Text);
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
  bool FInsertMode = true;
};

/// A batch of the model's view for the scope (nothing without a view).
using TQuillEditViewBatch = TBracketGuard<TQuillEditCaretModel, &TQuillEditCaretModel::BeginBatch,
                                          &TQuillEditCaretModel::EndBatch>;

}  // namespace ql
