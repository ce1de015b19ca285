/** @file QuillEditDocumentUndo.cpp  Undo and redo: the document replays the records of its own
 * lists, without the widget.
 *
 * A record says what reverses one change in terms of a selection: the text between its two
 * ends, in its selection mode, and the text that was there. The replay takes it back through a
 * caret model of its own over the document, where the caret may stand beyond the ends of the
 * lines and selecting is never switched off, so the records mean the same whatever the view's
 * options. Replay never trims trailing spaces: the spaces an edit trimmed have records of their
 * own (crTrimTrailingSpaces), so undo and redo give back the exact bytes.
 */
#include <algorithm>
#include <climits>

#include "QuillEditCaretModel.h"
#include "QuillEditDocument.h"
#include "QuillUnicode.h"

namespace ql {

namespace {

/// The text without one line break at its end.
std::string WithoutFinalBreak(std::string S) {
  if (!S.empty() && S.back() == '\n') S.pop_back();
  if (!S.empty() && S.back() == '\r') S.pop_back();
  return S;
}

/// Replays records through a caret model of its own.
class TReplay {
 public:
  TReplay(TQuillEditDocument& Doc, TQuillEditUndoList& Undo, TQuillEditUndoList& Redo)
      : FDoc(Doc), FLines(Doc.Lines()), FUndo(Undo), FRedo(Redo) {}

  /// Takes back one record of the undo list, recording its reverse in the redo list; with Redo
  /// makes one record of the redo list again, recording its reverse in the undo list.
  void Replay(const TQuillEditUndoItem& Item, bool Redo);
  /// Where the replay left the caret and the block.
  TQuillEditCaretState State() const {
    return {FModel.CaretXY(), FModel.BlockAnchor(), FModel.BlockHead(), FModel.SelectionMode()};
  }

 private:
  void UndoDeletion(const TQuillEditUndoItem& Item);
  void UndoLineBreak(const TQuillEditUndoItem& Item);
  void UndoIndent(const TQuillEditUndoItem& Item, bool Redo);
  void RedoUnindent(const TQuillEditUndoItem& Item);
  void SwapReplacedLines(const TQuillEditUndoItem& Item, bool Redo);
  void ReplayTrim(const TQuillEditUndoItem& Item, bool Redo);
  std::string IndentText(const TQuillEditUndoItem& Item) const;
  void Select(TBufferCoord Caret, TBufferCoord Anchor, TBufferCoord Head) {
    FModel.SetCaretAndSelection(Caret, Anchor, Head);
  }

  TQuillEditDocument& FDoc;
  TQuillEditStringList& FLines;
  TQuillEditUndoList& FUndo;
  TQuillEditUndoList& FRedo;
  const TQuillEditorOptions FOptions{eoScrollPastEol};
  const int FMaxLeftChar = INT_MAX / 2;
  TQuillEditCaretModel FModel{FDoc, FOptions, FMaxLeftChar};
};

void TReplay::Replay(const TQuillEditUndoItem& Item, bool Redo) {
  FModel.SetSelectionMode(Item.SelectionMode);
  const TBufferCoord s = Item.StartPos, e = Item.EndPos;
  switch (Item.Reason) {
    case crInsert:
    case crPaste:
    case crDragDropInsert: {
      // The text between the ends gives way to the saved one; the record of the way back spans
      // what went in, so that replaying it replaces that again.
      Select(s, s, e);
      std::string replaced = FModel.SelText(false);
      FModel.SetSelTextPrimitive(Item.SelectionMode, Item.SavedText);
      const TBufferCoord end = FModel.CaretXY();
      (Redo ? FUndo : FRedo).AddChange(Item.Reason, s, end, replaced, Item.SelectionMode);
      if (!Redo)
        FModel.SetCaretXY(s);
      else if (Item.Reason == crDragDropInsert)
        Select(s, s, end);
      break;
    }
    case crDelete:
    case crSilentDelete:
    case crDeleteAfterCursor:
    case crSilentDeleteAfterCursor:
      if (!Redo) {
        UndoDeletion(Item);
        break;
      }
      // As the deletion itself took it, also where the record's two ends are one point.
      FUndo.AddChange(Item.Reason, s, e, FDoc.TakeSpan(s, e, Item.SelectionMode, false),
                      Item.SelectionMode);
      if (Item.SelectionMode == smLine) {
        Select({1, std::min(s.y, e.y)}, {1, std::min(s.y, e.y)}, {1, std::min(s.y, e.y)});
      } else {
        const TBufferCoord at = minPoint(s, e);
        Select(at, at, at);
      }
      break;
    case crLineBreak:
      if (!Redo) {
        UndoLineBreak(Item);
        break;
      }
      // The break alone: the indent it wrote has its own record.
      Select(s, s, s);
      FDoc.BreakLine(s, false);
      Select({1, s.y + 1}, {1, s.y + 1}, {1, s.y + 1});
      break;
    case crIndent:
      UndoIndent(Item, Redo);
      break;
    case crUnindent:
      if (Redo) {
        RedoUnindent(Item);
        break;
      }
      FRedo.AddChange(Item.Reason, s, e, Item.SavedText, Item.SelectionMode);
      FDoc.InsertLeading(s.y, Item.SavedText);
      Select(s, s, e);
      break;
    case crTrimTrailingSpaces:
      ReplayTrim(Item, Redo);
      break;
    case crReplaceLines:
      SwapReplacedLines(Item, Redo);
      break;
    case crNothing:
      break;
  }
}

void TReplay::UndoDeletion(const TQuillEditUndoItem& Item) {
  const TBufferCoord s = Item.StartPos, e = Item.EndPos;
  TBufferCoord p = minPoint(s, e);
  if (Item.SelectionMode == smColumn) {
    p.y = std::min(s.y, e.y);
    int left = std::min(ByteToDisplayCol(FLines.GetRef(s.y - 1), s.x, CellTab),
                        ByteToDisplayCol(FLines.GetRef(e.y - 1), e.x, CellTab));
    p.x = DisplayToByteCol(FLines.GetRef(p.y - 1), left, CellTab);
    FModel.SetInsertCell(left);
  }
  std::string text = Item.SavedText;
  if (p.y > FLines.Count() && FLines.Count() > 0) {
    // The deleted text was the last line (with the break before it): it comes back after the
    // former last line, without an extra empty line.
    int last = FLines.Count();
    p = {static_cast<int>(FLines.GetRef(last - 1).size()) + 1, last};
    text = "\r\n" + WithoutFinalBreak(text);
  }
  // Deleted lines come back as the text they were, in front of the line now in their place
  // (or into the emptied last line).
  TQuillSelectionMode mode = Item.SelectionMode;
  if (mode == smLine) {
    p.x = 1;
    mode = smNormal;
  }
  Select(p, p, p);
  FModel.SetSelTextPrimitive(mode, text);
  switch (Item.Reason) {
    case crSilentDelete:
      FModel.SetCaretXY(e);
      break;
    case crDelete:
      Select(e, s, e);
      break;
    case crDeleteAfterCursor:
      Select(s, s, e);
      break;
    default:
      FModel.SetCaretXY(s);
      break;
  }
  FRedo.AddChange(Item.Reason, s, e, "", Item.SelectionMode);
}

void TReplay::UndoLineBreak(const TQuillEditUndoItem& Item) {
  const TBufferCoord s = Item.StartPos;
  FRedo.AddChange(Item.Reason, s, Item.EndPos, "", Item.SelectionMode);
  // The line joins the next one as they are: the spaces the break trimmed from the line and
  // the indent it wrote come back or go through their own records.
  if (s.y < FLines.Count()) {
    const int len = static_cast<int>(FLines.GetView(s.y - 1).size());
    FDoc.TakeText({len + 1, s.y}, {1, s.y + 1}, false);
  }
  FModel.SetCaretXY(s);
}

std::string TReplay::IndentText(const TQuillEditUndoItem& Item) const {
  if (!Item.SavedText.empty()) return Item.SavedText;
  // A record made without its text indents by the tab width.
  const int last = Item.EndPos.x == 1 ? Item.EndPos.y - 1 : Item.EndPos.y;
  const size_t width = static_cast<size_t>(std::max(FLines.TabWidth(), 1));
  std::string text;
  for (int y = Item.StartPos.y; y <= last; ++y)
    text += (y > Item.StartPos.y ? "\r\n" : "") + std::string(width, ' ');
  return text;
}

void TReplay::UndoIndent(const TQuillEditUndoItem& Item, bool Redo) {
  const TBufferCoord s = Item.StartPos, e = Item.EndPos;
  const std::string text = IndentText(Item);
  if (!Redo) {
    FDoc.RemoveLeading(s.y, text);
    FRedo.AddChange(Item.Reason, s, e, text, Item.SelectionMode);
    Select(e, s, e);
    return;
  }
  FDoc.InsertLeading(s.y, text);
  FUndo.AddChange(Item.Reason, s, e, text, Item.SelectionMode);
  const std::vector<std::string> parts = SplitLines(text);
  const int x = e.x == 1 ? 1 : e.x + static_cast<int>(parts.back().size());
  Select({1, e.y + 1}, {s.x + static_cast<int>(parts.front().size()), s.y}, {x, e.y});
}

void TReplay::RedoUnindent(const TQuillEditUndoItem& Item) {
  const TBufferCoord s = Item.StartPos, e = Item.EndPos;
  FUndo.AddChange(Item.Reason, s, e, Item.SavedText, smColumn);
  FDoc.RemoveLeading(s.y, Item.SavedText);
  // Each end of the block moves with its own line's text.
  const std::vector<std::string> parts = SplitLines(Item.SavedText);
  const bool endLineIncluded = static_cast<int>(parts.size()) > e.y - s.y;
  const int n = endLineIncluded ? static_cast<int>(parts.back().size()) : 0;
  TBufferCoord start{std::max(1, s.x - static_cast<int>(parts.front().size())), s.y};
  Select(start, start, {std::max(1, e.x - n), e.y});
}

void TReplay::SwapReplacedLines(const TQuillEditUndoItem& Item, bool Redo) {
  std::string back = FDoc.SwapLines(Item.SavedText);
  TQuillEditUndoList& other = Redo ? FUndo : FRedo;
  other.AddChange(crReplaceLines, Item.StartPos, Item.EndPos, std::move(back), smNormal);
  const TBufferCoord caret = Redo ? Item.EndPos : Item.StartPos;
  Select(caret, caret, caret);
}

void TReplay::ReplayTrim(const TQuillEditUndoItem& Item, bool Redo) {
  // The caret and the selection stay where the edit's own records put them.
  FDoc.ReplayTrims(Item, Redo);
  (Redo ? FUndo : FRedo).PushItem(std::make_unique<TQuillEditUndoItem>(Item));
}

}  // namespace

TQuillReplayResult TQuillEditDocument::ReplayGroup(bool Redo) {
  TQuillEditUndoList& from = Redo ? FRedoList : FUndoList;
  TQuillEditUndoList& to = Redo ? FUndoList : FRedoList;
  TQuillReplayResult result;
  const TQuillEditUndoItem* item = from.PeekItem();
  if (!item) return result;
  const int32_t group = item->GroupNumber;
  const TQuillEditCaretState before = item->Before, after = item->After;
  TScopeExit restoreGroup([&to, saved = to.BlockGroup()] { to.SetBlockGroup(saved); });
  to.SetBlockGroup(group);
  FReplaying = true;
  FRedoing = Redo;
  TScopeExit leave([this] { FReplaying = FRedoing = false; });
  TReplay replay(*this, FUndoList, FRedoList);
  do {
    // Taken off its list only once it has been replayed: an error halfway loses no record.
    replay.Replay(*item, Redo);
    from.PopItem();
    item = from.PeekItem();
  } while (item && item->GroupNumber == group);
  to.SetGroupStates(group, &before, &after);
  result.Done = true;
  result.State = Redo ? after : before;
  result.Recorded = result.State.Known();
  if (!result.Recorded) result.State = replay.State();
  return result;
}

}  // namespace ql
