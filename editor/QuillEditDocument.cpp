/** @file QuillEditDocument.cpp  The document: events of the lines, highlighter ranges,
 * and trailing-space trims; the edit primitives are in QuillEditDocumentEdits.cpp. */
#include "QuillEditDocument.h"

#include <algorithm>
#include <climits>

#include "highlighters/QuillEditHighlighter.h"

namespace ql {

TQuillEditDocument::TQuillEditDocument(TQuillEditDocumentClient* Client)
    : FLines(std::make_unique<TQuillEditStringList>()), FClient(Client) {
  // The line events and the OnAdded of both lists all report to this document; the destructor
  // unbinds every one of them.
  FLines->OnAdded = TStringListIndexEvent::Bind<&TQuillEditDocument::LinesAdded>(this);
  FLines->OnInserted = TStringListIndexEvent::Bind<&TQuillEditDocument::LinesInserted>(this);
  FLines->OnDeleted = TStringListIndexEvent::Bind<&TQuillEditDocument::LinesDeleted>(this);
  FLines->OnPutted = TStringListIndexEvent::Bind<&TQuillEditDocument::LinesPutted>(this);
  FLines->OnCleared = TNotifyEvent::Bind<&TQuillEditDocument::LinesCleared>(this);
  FLines->OnChanging = TNotifyEvent::Bind<&TQuillEditDocument::LinesChanging>(this);
  FLines->OnChange = TNotifyEvent::Bind<&TQuillEditDocument::LinesChanged>(this);
  FUndoList.OnAdded = TNotifyEvent::Bind<&TQuillEditDocument::UndoRecordAdded>(this);
  FRedoList.OnAdded = TNotifyEvent::Bind<&TQuillEditDocument::UndoRecordAdded>(this);
}

void TQuillEditDocument::UndoRecordAdded(TObject* Sender) {
  // One handler serves both lists, and Sender tells them apart.
  const bool undoList = Sender == &FUndoList;
  // A new edit makes what was undone unreachable; what redo records in the undo list does not.
  if (undoList && !FRedoing) FRedoList.Clear();
  if (FClient) FClient->DocUndoRecorded(undoList && !FReplaying);
}

TQuillEditDocument::~TQuillEditDocument() {
  // The client is cleared first so that nothing is reported during teardown.
  FClient = nullptr;
  FLines->OnChange = nullptr;
  FLines->OnChanging = nullptr;
  FLines->OnAdded = nullptr;
  FLines->OnInserted = nullptr;
  FLines->OnDeleted = nullptr;
  FLines->OnPutted = nullptr;
  FLines->OnCleared = nullptr;
  FUndoList.OnAdded = nullptr;
  FRedoList.OnAdded = nullptr;
}

// ---- Marks ---------------------------------------------------------------------------------

void TQuillEditDocument::MarksLinesDeleted(int First, int Count) {
  FMarks.LinesDeleted(First, Count);
  if (FClient) FClient->DocMarksFollowedDeletion(First, Count);
}

void TQuillEditDocument::MarksLinesInserted(int First, int Count) {
  FMarks.LinesInserted(First, Count);
  if (FClient) FClient->DocMarksFollowedInsertion(First, Count);
}

// ---- Events of the lines -------------------------------------------------------------------

void TQuillEditDocument::TrackLineCount(int Index) {
  // Example: with FRangesKnown 50, inserting 3 lines at 10 makes it 53. Deleting 5 lines at 20
  // turns 30 into max(20, 25) = 25, and turns 22 into max(20, 17) = 20.
  const int delta = FLines->Count() - FTrackedLineCount;
  FTrackedLineCount = FLines->Count();
  if (delta > 0 && Index < FRangesKnown) FRangesKnown += delta;
  if (delta < 0 && FRangesKnown > Index) FRangesKnown = std::max(Index, FRangesKnown + delta);
  if (FPendingTrims.empty() || delta == 0) return;
  std::vector<int> kept;
  for (int line : FPendingTrims) {
    if (line < Index)
      kept.push_back(line);
    else if (delta > 0)
      kept.push_back(line + delta);
    else if (line >= Index - delta)
      kept.push_back(line + delta);  // lines in the removed run go
  }
  FPendingTrims = std::move(kept);
}

void TQuillEditDocument::LinesAdded(int Index) {
  // In-place changes still pending above Index are reported before the lines shift; then counts,
  // ranges and the client follow. LinesInserted and LinesDeleted run the same steps.
  FlushBulkAbove(Index);
  TrackLineCount(Index);
  RescanAfter(Index);
  if (FClient) FClient->DocLinesMoved(Index);
}

void TQuillEditDocument::LinesInserted(int Index) {
  FlushBulkAbove(Index);
  TrackLineCount(Index);
  RescanAfter(Index);
  if (FClient) FClient->DocLinesMoved(Index);
}

void TQuillEditDocument::LinesDeleted(int Index) {
  FlushBulkAbove(Index);
  TrackLineCount(Index);
  RescanAfter(Index);
  if (FClient) FClient->DocLinesMoved(Index);
}

void TQuillEditDocument::LinesPutted(int Index) {
  // Inside a bulk bracket the run only grows. FBulkLast < 0 marks an empty run, so its first line
  // is taken fresh.
  if (FBulkDepth > 0) {
    FBulkFirst = FBulkLast < 0 ? Index : std::min(FBulkFirst, Index);
    FBulkLast = std::max(FBulkLast, Index);
    return;
  }
  int last = Index;
  if (FHighlighter) {
    // The rescan starts from the range stored for the line itself, and the client repaints
    // everything down to the last line whose range changed.
    FHighlighter->SetRange(FLines->GetRange(Index));
    last = ScanFrom(Index);
  }
  if (FClient) FClient->DocLinesChanged(Index, last);
}

void TQuillEditDocument::EndBulk() {
  // An EndBulk without a matching BeginBulk, at depth 0, is ignored.
  if (FBulkDepth > 0 && --FBulkDepth == 0) FlushBulk();
}

void TQuillEditDocument::FlushBulkAbove(int Index) {
  // Lines from Index on have moved; the move's own rescan and repaint cover them.
  FBulkLast = std::min(FBulkLast, Index - 1);
  // Example: a run of 5..9 with Index 3 gets last 2, which is below 5, so it empties.
  if (FBulkLast < FBulkFirst) FBulkLast = -1;
  FlushBulk();
}

void TQuillEditDocument::FlushBulk() {
  if (FBulkLast < 0) return;
  const int first = FBulkFirst;
  int last = FBulkLast;
  // The run is emptied before scanning, so it is reported only once.
  FBulkLast = -1;
  if (FHighlighter) {
    // Each changed line is scanned; the scan runs on below the run while ranges differ.
    for (int i = first; i <= last && i < FLines->Count();) {
      FHighlighter->SetRange(FLines->GetRange(i));
      const int scanned = ScanFrom(i);
      // Lines that an earlier scan already covered are skipped. Example: a run of 3..5 whose scan
      // from 3 returns 7 gives i = 8, last = 7, and the report covers 3..7.
      i = std::max(i, scanned) + 1;
      if (i > last) last = std::max(last, scanned);
    }
  }
  if (FClient) FClient->DocLinesChanged(first, last);
}

void TQuillEditDocument::LinesCleared(TObject*) {
  FTrackedLineCount = 0;
  FRangesKnown = 0;
  FPendingTrims.clear();
  // Clearing the lines also empties both history lists.
  FUndoList.Clear();
  FRedoList.Clear();
  if (FClient) FClient->DocCleared();
}

void TQuillEditDocument::LinesChanging(TObject*) {
  if (FClient) FClient->DocChanging();
}

void TQuillEditDocument::LinesChanged(TObject*) {
  if (FClient) FClient->DocChanged();
}

// ---- Highlighter ranges --------------------------------------------------------------------

void TQuillEditDocument::SetHighlighter(TQuillCustomHighlighter* Value) {
  FHighlighter = Value;
  // A null highlighter leaves the stored ranges as they are.
  if (!FHighlighter) return;
  TStringsUpdateGuard update(*FLines);
  ScanAllRanges();
}

void TQuillEditDocument::RescanAfter(int Index) {
  if (!FHighlighter || FLines->Count() == 0) return;
  if (Index <= 0) {
    FHighlighter->ResetRange();
    FLines->PutRange(0, FHighlighter->GetRange());
    FRangesKnown = std::max(FRangesKnown, 1);
    if (FLines->Count() > 1) ScanFrom(0);
  } else {
    // The range at the start of line Index comes from the end of line Index - 1, so the scan
    // begins there.
    FHighlighter->SetRange(FLines->GetRange(Index - 1));
    ScanFrom(Index - 1);
  }
}

// The range at the start of line Index must be right. The scan goes on while the stored
// ranges differ from the new ones; past the eager limit the lines below are marked unknown
// and left to idle time.
int TQuillEditDocument::ScanFrom(int Index) {
  const int count = FLines->Count();
  // The last line has no line below whose range depends on it.
  if (Index >= count - 1) return Index;
  const int limit = FClient ? FClient->DocEagerScanLimit() : INT_MAX;
  // The line's own start range is unknown or past the eager limit, so lines from Index + 1 are
  // marked unknown. With a client the rest waits for idle time; without one it is scanned now.
  if (Index >= FRangesKnown || Index >= limit) {
    FRangesKnown = std::min(FRangesKnown, Index + 1);
    if (FClient)
      FClient->DocScheduleRescan();
    else
      ScanRangesTo(count - 1);
    return Index;
  }
  // Scanning line Index to its end leaves the highlighter holding the start range for line Index +
  // 1.
  FHighlighter->SetLine(FLines->GetView(Index), Index);
  FHighlighter->NextToEol();
  while (++Index < count) {
    TQuillEditRange range = FHighlighter->GetRange();
    // A known range that matches means nothing below changed; this returns the last line scanned.
    if (Index < FRangesKnown && FLines->GetRange(Index) == range) return Index - 1;
    FLines->PutRange(Index, range);
    // FClient is non-null here: without a client the limit is INT_MAX, so only the last line ends
    // the loop.
    if (Index == count - 1 || Index >= limit) {
      FRangesKnown = Index + 1;
      if (Index < count - 1) FClient->DocScheduleRescan();
      return Index;
    }
    FHighlighter->SetLine(FLines->GetView(Index), Index);
    FHighlighter->NextToEol();
  }
  return count - 1;
}

void TQuillEditDocument::ScanAllRanges() {
  FRangesKnown = 0;
  if (!FHighlighter || FLines->Count() == 0) return;
  FHighlighter->ResetRange();
  FLines->PutRange(0, FHighlighter->GetRange());
  FRangesKnown = 1;
  ScanFrom(0);
}

void TQuillEditDocument::ScanRangesTo(int Index) {
  const int count = FLines->Count();
  if (!FHighlighter || count == 0) return;
  Index = std::min(Index, count - 1);
  // StoreRange fires no line events, unlike PutRange in ScanFrom.
  if (FRangesKnown == 0) {
    FHighlighter->ResetRange();
    FLines->StoreRange(0, FHighlighter->GetRange());
    FRangesKnown = 1;
  }
  int i = FRangesKnown - 1;
  if (i >= Index) return;
  FHighlighter->SetRange(FLines->GetRange(i));
  for (; i < Index; ++i) {
    FHighlighter->SetLine(FLines->GetView(i), i);
    FHighlighter->NextToEol();
    FLines->StoreRange(i + 1, FHighlighter->GetRange());
  }
  FRangesKnown = Index + 1;
}

bool TQuillEditDocument::RescanIdle(int Lines) {
  ScanRangesTo(FRangesKnown - 1 + Lines);
  return FHighlighter && FRangesKnown < FLines->Count();
}

void TQuillEditDocument::SetLine(int Index, const std::string& S, bool Trim) {
  if (Index >= FLines->Count())
    FLines->Add(S);
  else
    FLines->Put(Index, S);
  if (Trim) QueueTrim(Index);
}

void TQuillEditDocument::InsertInLine(int Index, size_t Pos, std::string_view S, bool Trim) {
  FLines->InsertText(Index, Pos, S);
  if (Trim) QueueTrim(Index);
}

void TQuillEditDocument::QueueTrim(int Index) {
  // Replay restores exact bytes, so nothing is queued while it runs.
  if (FReplaying) return;
  // Repeats are dropped when the trims are flushed: a search here made a bulk insert of n
  // lines cost n squared.
  if (FPendingTrims.empty() || FPendingTrims.back() != Index) FPendingTrims.push_back(Index);
}

void TQuillEditDocument::FlushTrims() {
  std::vector<int> lines;
  // The queue is taken and emptied before trimming, so each line is trimmed at most once.
  lines.swap(FPendingTrims);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  // One record for the whole edit, however many lines it trimmed: a capacity of 1024 records
  // must not drop a paste of many lines from the history.
  std::string saved;
  TBufferCoord first{0, 0}, last{0, 0};
  TStringsUpdateGuard update(*FLines);
  TDocumentBulkGuard bulk(*this);
  for (int index : lines) {
    if (index >= FLines->Count()) continue;
    const std::string& line = FLines->GetRef(index);
    // Only spaces go, tabs do not. "ab  " keeps 2 bytes, and "   " keeps 0.
    size_t keep = line.find_last_not_of(' ');
    keep = keep == std::string::npos ? 0 : keep + 1;
    if (keep == line.size()) continue;
    if (first.y == 0)
      first = {static_cast<int>(keep) + 1, index + 1};
    else
      for (int y = last.y; y <= index; ++y) saved += "\r\n";
    last = {static_cast<int>(line.size()) + 1, index + 1};
    saved += line.substr(keep);
    FLines->Put(index, line.substr(0, keep));
  }
  // The spaces are removed even when the locked undo list takes no record.
  if (first.y == 0 || FUndoList.Locked()) return;
  auto item = std::make_unique<TQuillEditUndoItem>();
  item->Reason = crTrimTrailingSpaces;
  item->StartPos = first;
  item->EndPos = last;
  item->SavedText = std::move(saved);
  const TQuillEditUndoItem* top = FUndoList.PeekItem();
  // The record joins the group of the top record, so one undo takes back both the edit and its
  // trims; an empty list starts a new group.
  item->GroupNumber = top ? top->GroupNumber : FUndoList.NextGroup();
  FUndoList.PushItem(std::move(item));
}

void TQuillEditDocument::ReplayTrims(const TQuillEditUndoItem& Item, bool Redo) {
  TStringsUpdateGuard update(*FLines);
  TDocumentBulkGuard bulk(*this);
  int y = Item.StartPos.y;
  // Each part belongs to one line, starting at StartPos.y; parts past the end of the document are
  // dropped.
  for (const std::string& part : SplitLines(Item.SavedText)) {
    if (y > FLines->Count()) break;
    const std::string& line = FLines->GetRef(y - 1);
    if (part.empty()) {
    } else if (!Redo) {
      FLines->Put(y - 1, line + part);
    } else if (line.size() >= part.size() &&
               line.compare(line.size() - part.size(), part.size(), part) == 0) {
      FLines->Put(y - 1, line.substr(0, line.size() - part.size()));
    }
    ++y;
  }
}

}  // namespace ql
