/** @file QuillEditDocument.h  The text an editor shows, without the widget: the lines, the
 * undo and redo lists, the marks and bookmarks on the lines, the highlighter range stored for
 * each line and the trailing spaces waiting to be trimmed.
 *
 * Marks follow the text: the edit primitives that remove or insert lines (also when replay
 * uses them) move the marks below and tell the client, which tells the plug-ins.
 *
 * The document listens to its lines. After a change it rescans the highlighter ranges from the
 * changed line until a stored range matches again, keeps the queued trims on their lines, and
 * then tells its client (the control that shows it) which lines to repaint. Search and
 * printing work on a document without a control; tests drive it without a QApplication.
 *
 * Trailing spaces: an edit stores a line through SetLine(…, Trim = true), which queues the line;
 * the client calls FlushTrims when the outermost edit ends, and the removed spaces go on the
 * undo list as one crTrimTrailingSpaces in the group of the edit, so that undo gives them back.
 * While undo or redo replays (SetReplaying), nothing is queued: replay gives back exact bytes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QuillEditMarkList.h"
#include "QuillEditTextBuffer.h"
#include "QuillEditTypes.h"
#include "QuillEditUndoList.h"
#include "platform/base/Guards.h"

namespace ql {

class TQuillCustomHighlighter;

/// What undo or redo did, for the view to show.
struct TQuillReplayResult {
  bool Done = false;  ///< a group was taken back (or made again)
  /// Where the caret and the block go: the state the group recorded (before it for undo,
  /// after it for redo) when Recorded, else where the replay of its records left them.
  TQuillEditCaretState State;
  bool Recorded = false;
};

/// Lines changed in place, gathered for one crReplaceLines record: a line's former text is
/// kept when it changes first (a run of changes to one line keeps it once).
struct TQuillReplacedLines {
  std::string Saved;  ///< the former texts, as AppendLineRecord writes them
  int Last = -1;      ///< the line (0-based) kept last
};

/// What a document tells the one who shows it. Line numbers are 0-based.
class TQuillEditDocumentClient {
 public:
  virtual ~TQuillEditDocumentClient() = default;
  /// Lines were added, inserted or deleted at Index: everything from there on moved.
  virtual void DocLinesMoved(int Index) = 0;
  /// Lines First..Last changed in place (their text or their highlighter range).
  virtual void DocLinesChanged(int First, int Last) = 0;
  /// Every line went; the undo and redo lists were cleared with them.
  virtual void DocCleared() = 0;
  /// The outermost change of the lines begins / ends.
  virtual void DocChanging() = 0;
  virtual void DocChanged() = 0;
  /// The last line (0-based) an edit rescans at once; the lines below it are left to idle
  /// time, so that an edit near the top of a huge file stays quick.
  virtual int DocEagerScanLimit() const = 0;
  /// Lines below the eager limit wait for their ranges: call RescanIdle until it says done.
  virtual void DocScheduleRescan() = 0;
  /// The marks followed Count lines removed after line First / inserted at line First
  /// (1-based, as TQuillEditMarkList::LinesDeleted / LinesInserted take them).
  /// A record went on the undo or the redo list: Edit when it is an edit's own record on the
  /// undo list, not one that undo or redo wrote while replaying.
  virtual void DocUndoRecorded(bool /*Edit*/) {}
  virtual void DocMarksFollowedDeletion(int /*First*/, int /*Count*/) {}
  virtual void DocMarksFollowedInsertion(int /*First*/, int /*Count*/) {}
};

class TQuillEditDocument {
 public:
  explicit TQuillEditDocument(TQuillEditDocumentClient* Client = nullptr);
  ~TQuillEditDocument();
  TQuillEditDocument(const TQuillEditDocument&) = delete;
  TQuillEditDocument& operator=(const TQuillEditDocument&) = delete;

  /// The client is told about changes; none while it is made or torn down.
  void SetClient(TQuillEditDocumentClient* Client) { FClient = Client; }

  TQuillEditStringList& Lines() { return *FLines; }
  const TQuillEditStringList& Lines() const { return *FLines; }
  TQuillEditUndoList& UndoList() { return FUndoList; }
  TQuillEditUndoList& RedoList() { return FRedoList; }
  const TQuillEditUndoList& UndoList() const { return FUndoList; }
  const TQuillEditUndoList& RedoList() const { return FRedoList; }

  // ---- Marks -------------------------------------------------------------------------------
  TQuillEditMarkList& Marks() { return FMarks; }
  const TQuillEditMarkList& Marks() const { return FMarks; }
  TQuillEditBookmarks& Bookmarks() { return FBookmarks; }
  const TQuillEditBookmarks& Bookmarks() const { return FBookmarks; }
  /// Moves the marks for Count lines removed after line First / inserted at line First
  /// (1-based) and tells the client; the edit primitives call these themselves.
  void MarksLinesDeleted(int First, int Count);
  void MarksLinesInserted(int First, int Count);

  // ---- Highlighter ranges ------------------------------------------------------------------
  /// The highlighter is referenced, not owned; setting one scans every line.
  TQuillCustomHighlighter* Highlighter() const { return FHighlighter; }
  void SetHighlighter(TQuillCustomHighlighter* Value);
  /// Scans every line from the start (after a change of the highlighter's settings).
  void ScanAllRanges();
  /// Rescans from line Index until a stored range matches; returns the last line scanned.
  int ScanFrom(int Index);
  /// Makes the ranges right up to line Index (0-based), as painting needs them. Filling them
  /// in fires no events of the lines: ranges are the highlighter's cache of the text.
  void ScanRangesTo(int Index);
  /// Scans up to Lines more lines whose ranges wait; false when none wait any more.
  bool RescanIdle(int Lines);

  // ---- Trailing spaces ---------------------------------------------------------------------
  /// Stores S in line Index (Index = line count appends); with Trim the line's trailing spaces
  /// go when FlushTrims runs.
  void SetLine(int Index, const std::string& S, bool Trim);
  /// Inserts S into an existing line before its byte Pos (0-based), in place, as SetLine would
  /// store the line with S inserted.
  void InsertInLine(int Index, size_t Pos, std::string_view S, bool Trim);
  void QueueTrim(int Index);
  bool TrimsPending() const { return !FPendingTrims.empty(); }
  /// Removes the trailing spaces of the queued lines and records them in one crTrimTrailingSpaces
  /// in the group of the undo list's top record: StartPos is where the first trimmed line's
  /// spaces began, EndPos where the last one's ended, and SavedText holds the spaces of every
  /// line from the first to the last, one part per line (empty where nothing went), the parts
  /// separated by CR LF.
  void FlushTrims();
  /// Gives the spaces of such a record back (undo) or takes them again (redo).
  void ReplayTrims(const TQuillEditUndoItem& Item, bool Redo);
  /// Inside a bulk bracket, lines changed in place are rescanned and reported once, as one run,
  /// when the outermost bracket ends (or before lines move): a column edit over many lines
  /// costs one pass, not one rescan and repaint per line.
  void BeginBulk() { ++FBulkDepth; }
  void EndBulk();
  bool Replaying() const { return FReplaying; }
  void SetReplaying(bool Value) { FReplaying = Value; }

  // ---- Undo and redo -----------------------------------------------------------------------
  /// Takes back the undo list's top group, record by record, each one's reverse going to the
  /// redo list; Redo makes the redo list's top group again the same way. A record leaves its
  /// list only once it has been replayed, so an error halfway loses none. The caret and the
  /// block are the view's: the result says where they go.
  TQuillReplayResult Undo() { return ReplayGroup(false); }
  TQuillReplayResult Redo() { return ReplayGroup(true); }
  bool CanUndo() const { return FUndoList.CanUndo(); }
  bool CanRedo() const { return FRedoList.CanUndo(); }
  /// True while Redo replays: what it records in the undo list is no new edit, so the redo
  /// list stays.
  bool Redoing() const { return FRedoing; }

  // ---- Edit primitives ---------------------------------------------------------------------
  // Positions are 1-based editor positions; texts separate their lines by CR LF, CR or LF
  // (recorded texts by CR LF). Each recording primitive changes the lines inside one update
  // bracket and records what reverses it (nothing while the undo list is locked); the Put and
  // Take forms record nothing, for replay. Trim queues the lines written for FlushTrims.
  // Marks follow the lines each one removes or inserts (also in replay): a normal-mode
  // deletion From..To moves them as MarksLinesDeleted(From.y, To.y - From.y), a deletion of
  // lines First..Last as MarksLinesDeleted(First, Last - First + 1), an insertion at line Y
  // that adds N lines as MarksLinesInserted(Y, N), and a line break as (its new line, 1).

  /// Replaces the text From..To (normal mode, From not after To) by Text. A From beyond the
  /// end of its line is reached with spaces, which belong to the new text. Records (Reason,
  /// start, end, replaced text, smNormal); returns the end of the new text.
  TBufferCoord ReplaceText(TBufferCoord From, TBufferCoord To, const std::string& Text,
                           TQuillChangeReason Reason, bool Trim);
  TBufferCoord InsertText(TBufferCoord At, const std::string& Text, TQuillChangeReason Reason,
                          bool Trim) {
    return ReplaceText(At, At, Text, Reason, Trim);
  }
  /// Deletes the text between A and B (either order) as Mode takes it and records (Reason, A,
  /// B, the text, Mode). smLine takes the lines from the first to the last, emptying the last
  /// line of the text instead of removing it; smColumn takes the display cells between the
  /// two ends' columns from every line between them. Returns the deleted text.
  std::string DeleteText(TBufferCoord A, TBufferCoord B, TQuillSelectionMode Mode,
                         TQuillChangeReason Reason, bool Trim);
  /// Inserts the pieces of Text at display cell Cell of the lines from Y on, one line each:
  /// a short line is padded, a missing line appended. Missing lines are one (Reason, end of
  /// the text, new end, "", smNormal); the lines that received text one crReplaceLines of
  /// their former texts (start: the insertion point on line Y, end: where the last piece
  /// ends), so that undo takes each padding too. Returns where the last piece ends.
  TBufferCoord InsertColumn(int Y, int Cell, const std::string& Text, TQuillChangeReason Reason,
                            bool Trim);
  /// Inserts the lines of Text as whole lines before line Y (a final line break adds no
  /// empty line), in one step however many; records (Reason, (1, Y), end, "", smNormal) and
  /// returns the end: column 1 of the line that was line Y.
  TBufferCoord InsertLines(int Y, const std::string& Text, TQuillChangeReason Reason, bool Trim);
  /// Puts Text (CR LF between lines) in front of the lines from B.y on and records crIndent
  /// (B, E, Text, smColumn); with Trim a blank line that gains spaces is queued.
  void Indent(TBufferCoord B, TBufferCoord E, const std::string& Text, bool Trim);
  /// Takes up to Width leading spaces from each line B.y..Last and records crUnindent (B, E,
  /// the spaces per line, smColumn) when any went. Returns the count taken per line.
  std::vector<int> Unindent(TBufferCoord B, TBufferCoord E, int Last, int Width);

  /// Unrecorded forms. TakeText deletes From..To (From not after To), trimming the joined line
  /// with Trim; TakeLines and TakeColumn delete as DeleteText does in their modes (Left and
  /// Right are display cells); PutText, PutLines and PutColumn insert as the recording forms
  /// do, PutColumn reporting the last piece's length in Length when given.
  std::string TakeText(TBufferCoord From, TBufferCoord To, bool Trim);
  /// Deletes between A and B as DeleteText does in each mode, recording nothing.
  std::string TakeSpan(TBufferCoord A, TBufferCoord B, TQuillSelectionMode Mode, bool Trim);
  std::string TakeLines(int First, int Last);
  std::string TakeColumn(int Top, int Bottom, int Left, int Right, bool Trim);
  TBufferCoord PutText(TBufferCoord At, const std::string& Text, bool Trim);
  TBufferCoord PutLines(int Y, const std::string& Text, bool Trim);
  TBufferCoord PutColumn(int Y, int Cell, const std::string& Text, bool Trim,
                         int* Length = nullptr);
  /// The text between A and B as Mode takes it (column pieces unpadded).
  std::string TextOf(TBufferCoord A, TBufferCoord B, TQuillSelectionMode Mode) const;
  /// Appends a line's 0-based index and text to the saved text of a crReplaceLines record:
  /// the index and the length as 32-bit numbers in the machine's order, then the bytes.
  static void AppendLineRecord(std::string& Out, int Index, std::string_view Line);
  /// Display cells [Left, Right) of a column block with ends A and B.
  void ColumnCells(TBufferCoord A, TBufferCoord B, int& Left, int& Right) const;
  /// The byte columns [L, R) of display cells [Left, Right) in Line; a bound inside a wide
  /// character moves to its right, as off a trail byte.
  static void ColumnBytes(const std::string& Line, int Left, int Right, int& L, int& R);

  /// Breaks line At.y at column At.x (beyond the end: after the line) and records crLineBreak
  /// with the text that moved to the new line. Returns the 1-based number of the new line
  /// (the line above when the break is at column 1); the marks from it on move down, so that
  /// they stay with their text.
  int BreakLine(TBufferCoord At, bool Trim);
  /// Stores Text in line Index (0-based), keeping the former text in Into; records nothing.
  void ReplaceLine(int Index, const std::string& Text, TQuillReplacedLines& Into);
  /// Records the lines gathered in From as one crReplaceLines (Start, End, their former texts)
  /// and empties it; nothing when no line changed.
  void RecordReplacedLines(TBufferCoord Start, TBufferCoord End, TQuillReplacedLines& From);
  /// Gives each line of a crReplaceLines text its saved text back and returns the texts the
  /// lines had, in the same form: the text for the way back. Records nothing.
  std::string SwapLines(const std::string& Saved);

  /// Puts / takes the CR LF-separated parts of Text in front of the lines from Y (1-based) on;
  /// a part is taken only where the line starts with it. Records nothing: replay uses these.
  void InsertLeading(int Y, const std::string& Text, bool Trim = false);
  void RemoveLeading(int Y, const std::string& Text);

 private:
  void LinesAdded(int Index);
  void LinesInserted(int Index);
  void LinesDeleted(int Index);
  void LinesPutted(int Index);
  void LinesCleared(TObject* Sender);
  void LinesChanging(TObject* Sender);
  void LinesChanged(TObject* Sender);
  /// Follows the line count since the last event: queued trims move with their lines.
  void TrackLineCount(int Index);
  void RescanAfter(int Index);
  /// Rescans and reports the lines changed inside the bulk bracket so far.
  void FlushBulk();
  void FlushBulkAbove(int Index);
  /// Inserts Lines before line Index (0-based) in one step.
  void InsertRun(int Index, std::vector<std::string>&& Lines, bool Trim);
  TQuillReplayResult ReplayGroup(bool Redo);
  void UndoRecordAdded(TObject* Sender);

  std::unique_ptr<TQuillEditStringList> FLines;
  TQuillEditMarkList FMarks;
  TQuillEditBookmarks FBookmarks{FMarks};
  TQuillEditUndoList FUndoList;
  TQuillEditUndoList FRedoList;
  TQuillEditDocumentClient* FClient;
  TQuillCustomHighlighter* FHighlighter = nullptr;
  std::vector<int> FPendingTrims;  ///< 0-based lines to trim when the edit ends
  int FTrackedLineCount = 0;       ///< line count at the last event of the lines
  int FRangesKnown = 0;            ///< lines [0, FRangesKnown) hold their right range
  bool FReplaying = false;
  bool FRedoing = false;
  int FBulkDepth = 0;
  int FBulkFirst = 0, FBulkLast = -1;  ///< lines changed in place inside the bulk bracket
};

using TDocumentBulkGuard =
    TBracketGuard<TQuillEditDocument, &TQuillEditDocument::BeginBulk, &TQuillEditDocument::EndBulk>;

}  // namespace ql
