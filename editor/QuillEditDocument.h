/** @file QuillEditDocument.h  The text an editor shows, without the widget: the lines, the
 * undo and redo lists, the highlighter range stored for each line and the trailing spaces
 * waiting to be trimmed.
 *
 * The document listens to its lines. After a change it rescans the highlighter ranges from the
 * changed line until a stored range matches again, keeps the queued trims on their lines, and
 * then tells its client (the control that shows it) which lines to repaint. Search and
 * printing work on a document without a control; tests drive it without a QApplication.
 *
 * Trailing spaces: an edit stores a line through SetLine(…, Trim = true), which queues the line;
 * the client calls FlushTrims when the outermost edit ends, and the removed spaces go on the
 * undo list as crTrimTrailingSpaces in the group of the edit, so that undo gives them back.
 * While undo or redo replays (SetReplaying), nothing is queued: replay gives back exact bytes.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QuillEditTextBuffer.h"
#include "QuillEditTypes.h"
#include "QuillEditUndoList.h"

namespace ql {

class TQuillCustomHighlighter;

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
  /// Removes the trailing spaces of the queued lines and records each removal in the group of
  /// the undo list's top record.
  void FlushTrims();
  bool Replaying() const { return FReplaying; }
  void SetReplaying(bool Value) { FReplaying = Value; }

  // ---- Edit primitives ---------------------------------------------------------------------
  /// Breaks line At.y at column At.x (beyond the end: after the line) and records crLineBreak
  /// with the text that moved to the new line. Returns the 1-based number of the new line
  /// (the line above when the break is at column 1, so that marks stay with the text).
  int BreakLine(TBufferCoord At, bool Trim);
  /// Puts / takes the CR LF-separated parts of Text in front of the lines from Y (1-based) on;
  /// a part is taken only where the line starts with it. Records nothing: replay uses these.
  void InsertLeading(int Y, const std::string& Text);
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

  std::unique_ptr<TQuillEditStringList> FLines;
  TQuillEditUndoList FUndoList;
  TQuillEditUndoList FRedoList;
  TQuillEditDocumentClient* FClient;
  TQuillCustomHighlighter* FHighlighter = nullptr;
  std::vector<int> FPendingTrims;  ///< 0-based lines to trim when the edit ends
  int FTrackedLineCount = 0;       ///< line count at the last event of the lines
  int FRangesKnown = 0;            ///< lines [0, FRangesKnown) hold their right range
  bool FReplaying = false;
};

}  // namespace ql
