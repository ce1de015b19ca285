/** @file QuillEditSearchReplace.cpp  Search and replace in the editor control.
 *
 * A run walks the lines of its range forwards or backwards and visits the matches of each
 * line. Replacements change a line's text in place; the first time a run changes a line it
 * keeps the line's former text, and at the end the run records all of them as one undo
 * record (crReplaceLines), so one undo takes back the whole run however many matches it
 * replaced, and the undo list's capacity never cuts a run in half.
 *
 * Once every further match is to be replaced without asking, a line's matches are replaced
 * in one pass that builds the new line, so a Replace All costs time in proportion to the text
 * and its matches, under one paint lock and one buffer change bracket.
 */
#include <algorithm>
#include <cstring>

#include "QuillEdit.h"
#include "QuillUnicode.h"

namespace ql {

namespace {

void AppendU32(std::string& Out, uint32_t V) {
  char b[4];
  std::memcpy(b, &V, 4);
  Out.append(b, 4);
}

uint32_t ReadU32(const std::string& In, size_t& Pos) {
  uint32_t v = 0;
  if (Pos + 4 <= In.size()) std::memcpy(&v, In.data() + Pos, 4);
  Pos += 4;
  return v;
}

/// Keeps a paint lock and a buffer change bracket for as long as it lives.
struct TBulkChange {
  TCustomQuillEdit& Edit;
  bool Active = false;
  explicit TBulkChange(TCustomQuillEdit& E) : Edit(E) {}
  void Begin() {
    if (Active) return;
    Active = true;
    Edit.IncPaintLock();
    Edit.Lines().BeginUpdate();
  }
  ~TBulkChange() {
    if (!Active) return;
    Edit.Lines().EndUpdate();
    Edit.DecPaintLock();
  }
  TBulkChange(const TBulkChange&) = delete;
  TBulkChange& operator=(const TBulkChange&) = delete;
};

}  // namespace

struct TCustomQuillEdit::TSearchRun {
  TCustomQuillEdit& Edit;
  TQuillEditSearch& Engine;
  const std::string& Search;
  const std::string& Replace;
  bool Backwards, Prompt, DoReplace, ReplaceAll;
  bool SelectedOnly;
  bool FromCaret;
  TQuillSelectionMode RangeMode = smNormal;
  TBufferCoord RangeStart, RangeEnd;
  TCellRange Cells{0, 0};
  int Count = 0;
  bool Done = false;
  TBufferCoord CaretBefore;
  std::string Saved;  ///< former texts of the changed lines
  int LastSaved = -1;
  TBufferCoord LastCaret;  ///< where the caret goes after the last replacement
  size_t SkipBytes = 256;  ///< the size of the next run of lines passed over at once
  TBulkChange Bulk;

  TSearchRun(TCustomQuillEdit& E, const std::string& S, const std::string& R, TQuillSearchOptions O)
      : Edit(E),
        Engine(E.FSearchEngine),
        Search(S),
        Replace(R),
        Backwards(O.Contains(ssoBackwards)),
        Prompt(O.Contains(ssoPrompt)),
        DoReplace(O.Contains(ssoReplace) && !E.ReadOnly()),
        ReplaceAll(O.Contains(ssoReplaceAll) && !E.ReadOnly()),
        SelectedOnly(O.Contains(ssoSelectedOnly) && E.SelAvail()),
        FromCaret(!O.Contains(ssoEntireScope)),
        CaretBefore(E.CaretXY()),
        Bulk(E) {
    SetRange();
  }

  int LineLength(int Y) const { return static_cast<int>(Edit.FLines->GetView(Y - 1).size()); }

  void SetRange() {
    const int last = std::max(1, Edit.FLines->Count());
    if (SelectedOnly) {
      RangeStart = Edit.BlockBegin();
      RangeEnd = Edit.BlockEnd();
      RangeMode = Edit.FSelectionMode;
      if (RangeMode == smLine) {
        RangeStart.x = 1;
        RangeEnd.x = LineLength(RangeEnd.y) + 1;
      } else if (RangeMode == smColumn) {
        Cells = Edit.ColumnCells();
      }
      return;
    }
    RangeStart = {1, 1};
    RangeEnd = {LineLength(last) + 1, last};
    if (!FromCaret) return;
    if (Backwards)
      RangeEnd = Edit.CaretXY();
    else
      RangeStart = Edit.CaretXY();
  }

  /// Only a search of the selected text is limited by the selection mode.
  bool InRange(int Y, int Col, int End) const {
    if (RangeMode == smLine) return true;
    if (RangeMode == smColumn) {
      const std::string_view line = Edit.FLines->GetView(Y - 1);
      return ByteToDisplayCol(line, Col, CellTab) >= Cells.Left &&
             ByteToDisplayCol(line, End, CellTab) <= Cells.Right;
    }
    if (Y == RangeStart.y && Col < RangeStart.x) return false;
    return Y != RangeEnd.y || End <= RangeEnd.x;
  }

  void SaveLine(int Y) {
    if (Y == LastSaved) return;
    LastSaved = Y;
    const std::string_view line = Edit.FLines->GetView(Y - 1);
    AppendU32(Saved, static_cast<uint32_t>(Y - 1));
    AppendU32(Saved, static_cast<uint32_t>(line.size()));
    Saved += line;
  }

  /// The counted matches among results [Lo, Hi) of line Y replaced in one pass; earlier
  /// replacements on the line have moved the results along (FixResults).
  void ReplaceRest(int Y, int Lo, int Hi) {
    const std::string_view line = Edit.FLines->GetView(Y - 1);
    std::string out;
    size_t copied = 0;
    int firstCol = 0, lastEnd = 0;
    for (int i = Lo; i < Hi; ++i) {
      const int col = Engine.GetResult(i), len = Engine.GetResultLength(i);
      if (!InRange(Y, col, col + len)) continue;
      // An empty match at the caret was the last one found: Find Next goes on past it.
      if (len == 0 && FromCaret && !DoReplace && !ReplaceAll && TBufferCoord{col, Y} == CaretBefore)
        continue;
      ++Count;
      if (out.empty()) out.reserve(line.size() + 16);
      out.append(line, copied, static_cast<size_t>(col - 1) - copied);
      if (firstCol == 0) firstCol = static_cast<int>(out.size()) + 1;
      out += Engine.Expand(i, Replace);
      lastEnd = static_cast<int>(out.size()) + 1;
      copied = static_cast<size_t>(col - 1 + len);
    }
    if (firstCol == 0) return;
    out.append(line, copied, std::string::npos);
    LastCaret = {Backwards ? firstCol : lastEnd, Y};
    if (out == line) return;
    SaveLine(Y);
    Edit.FLines->Put(Y - 1, out);
  }

  /// One match at a time: select it, ask, replace it.
  void VisitMatches(int Y, int N) {
    for (int k = 0; k < N && !Done; ++k) {
      const int i = Backwards ? N - 1 - k : k;
      if (ReplaceAll && !Prompt) {
        if (Backwards)
          ReplaceRest(Y, 0, i + 1);
        else
          ReplaceRest(Y, i, N);
        return;
      }
      const int col = Engine.GetResult(i), len = Engine.GetResultLength(i);
      if (!InRange(Y, col, col + len)) continue;
      // An empty match at the caret was the last one found: Find Next goes on past it.
      if (len == 0 && FromCaret && !DoReplace && !ReplaceAll && TBufferCoord{col, Y} == CaretBefore)
        continue;
      ++Count;
      TBufferCoord b{col, Y}, e{col + len, Y};
      Edit.SetCaretAndSelection(Backwards ? b : e, b, e);
      if (!DoReplace && !ReplaceAll) {
        Done = true;
        return;
      }
      TQuillReplaceAction action = raReplace;
      if (Prompt && Edit.OnReplaceText) {
        Edit.EnsureCursorPosVisible();
        action = raCancel;
        Edit.OnReplaceText(&Edit, Search, Replace, Y, col, action);
      }
      if (action == raCancel) {
        Done = true;
        return;
      }
      if (action != raSkip) ReplaceOne(Y, i, action);
      if (!ReplaceAll) Done = true;
    }
  }

  void ReplaceOne(int Y, int I, TQuillReplaceAction Action) {
    if (Action == raReplaceAll) {
      ReplaceAll = true;
      Prompt = false;
      Bulk.Begin();
    }
    const int col = Engine.GetResult(I), len = Engine.GetResultLength(I);
    std::string repl = Engine.Expand(I, Replace);
    const int replLen = static_cast<int>(repl.size());
    SaveLine(Y);
    std::string line = Edit.FLines->Get(Y - 1);
    line.replace(static_cast<size_t>(col - 1), static_cast<size_t>(len), repl);
    Edit.FLines->Put(Y - 1, line);
    TBufferCoord after{col + replLen, Y};
    Edit.SetCaretAndSelection(after, after, after);
    LastCaret = Backwards ? TBufferCoord{col, Y} : after;
    const int delta = len - replLen;
    if (Backwards || delta == 0) return;
    // Matches pushed right by a longer replacement stay inside the range.
    Engine.FixResults(col, delta);
    if (Y == RangeEnd.y) RangeEnd.x -= delta;
  }

  /// The first line from Y to Last that may hold a match (Last + 1 when none): runs of lines
  /// without an occurrence of a plain pattern are passed over many at a time. The runs start
  /// short after a candidate and grow while none turns up, so dense matches cost little.
  int NextCandidateLine(int Y, int Last) {
    constexpr size_t kMinSkipBytes = 256, kMaxSkipBytes = size_t{1} << 20;
    if (!Engine.RulesOutText()) return Y;
    while (Y < Last) {
      std::string_view text;
      const int n = Edit.FLines->GetContiguousLines(Y - 1, SkipBytes, text);
      if (n <= 1) return Y;
      const size_t at = Engine.FirstCandidate(text);
      if (at == std::string_view::npos) {
        Y += n;
        SkipBytes = std::min(SkipBytes * 2, kMaxSkipBytes);
        continue;
      }
      SkipBytes = kMinSkipBytes;
      for (size_t end = 0;; ++Y) {
        end += Edit.FLines->GetView(Y - 1).size();
        if (at < end) return Y;
      }
    }
    return Y;
  }

  void Run() {
    // While the user is asked, the match shows; the paint lock waits for a run without asking.
    if (ReplaceAll && !Prompt) Bulk.Begin();
    const int first = Backwards ? RangeEnd.y : RangeStart.y;
    const int last = Backwards ? RangeStart.y : RangeEnd.y;
    const int step = Backwards ? -1 : 1;
    for (int y = first; !Done; y += step) {
      if (!Backwards && (y = NextCandidateLine(y, last)) > last) break;
      if (y < 1 || y > Edit.FLines->Count()) break;
      const int n = Engine.FindAll(Edit.FLines->GetView(y - 1));
      if (n > 0) {
        if (ReplaceAll && !Prompt)
          ReplaceRest(y, 0, n);
        else
          VisitMatches(y, n);
      }
      if (y == last) break;
    }
  }

  void Record() {
    if (Saved.empty()) return;
    Edit.SetCaretAndSelection(LastCaret, LastCaret, LastCaret);
    Edit.FUndoList.AddChange(crReplaceLines, CaretBefore, LastCaret, std::move(Saved), smNormal);
    Saved.clear();
  }
};

int TCustomQuillEdit::SearchReplace(const std::string& ASearch, const std::string& AReplace,
                                    TQuillSearchOptions AOptions) {
  if (ASearch.empty()) return 0;
  const bool replacing = AOptions.Contains(ssoReplace) || AOptions.Contains(ssoReplaceAll);
  if (replacing && AReplace.find_first_of("\r\n") != std::string::npos)
    throw EQuillSearchError("The replacement must be one line", 0);
  FSearchEngine.SetPattern(ASearch);
  FSearchEngine.SetSensitive(AOptions.Contains(ssoMatchCase));
  FSearchEngine.SetWholeWord(AOptions.Contains(ssoWholeWord));
  FSearchEngine.SetRegExpr(AOptions.Contains(ssoRegExpr));
  FSearchEngine.Prepare();
  TEditStepGuard step(*this);
  TSearchRun run(*this, ASearch, AReplace, AOptions);
  try {
    run.Run();
  } catch (...) {
    run.Record();
    throw;
  }
  run.Record();
  if (run.Count > 0) EnsureCursorPosVisible();
  return run.Count;
}

void TCustomQuillEdit::SwapReplacedLines(const TQuillEditUndoItem& Item, bool Redo) {
  std::string back;
  back.reserve(Item.SavedText.size());
  const std::string& in = Item.SavedText;
  FLines->BeginUpdate();
  try {
    for (size_t pos = 0; pos + 8 <= in.size();) {
      const int index = static_cast<int>(ReadU32(in, pos));
      const size_t len = ReadU32(in, pos);
      if (index >= FLines->Count() || pos + len > in.size()) break;
      const std::string_view now = FLines->GetView(index);
      AppendU32(back, static_cast<uint32_t>(index));
      AppendU32(back, static_cast<uint32_t>(now.size()));
      back += now;
      FLines->Put(index, in.substr(pos, len));
      pos += len;
    }
  } catch (...) {
    FLines->EndUpdate();
    throw;
  }
  FLines->EndUpdate();
  TQuillEditUndoList& other = Redo ? FUndoList : FRedoList;
  other.AddChange(crReplaceLines, Item.StartPos, Item.EndPos, std::move(back), smNormal);
  TBufferCoord caret = Redo ? Item.EndPos : Item.StartPos;
  SetCaretAndSelection(caret, caret, caret);
}

}  // namespace ql
