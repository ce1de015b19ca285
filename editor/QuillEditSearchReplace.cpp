/** @file QuillEditSearchReplace.cpp  A search and replace run over a document and a caret
 * model.
 *
 * Once every further match is to be replaced without asking, a line's matches are replaced
 * in one pass that builds the new line, so a Replace All costs time in proportion to the text
 * and its matches, under one batch of the view and one change bracket of the lines.
 */
#include "QuillEditSearchReplace.h"

#include <algorithm>
#include <cstdlib>

#include "QuillUnicode.h"

namespace ql {

namespace {

/// Keeps a batch of the view and a change bracket of the lines open for as long as it lives.
struct TBulkChange {
  TQuillEditCaretModel& Model;
  bool Active = false;
  int Errors = std::uncaught_exceptions();
  explicit TBulkChange(TQuillEditCaretModel& M) : Model(M) {}
  void Begin() {
    if (Active) return;
    Active = true;
    Model.BeginBatch();
    Model.Document().Lines().BeginUpdate();
  }
  ~TBulkChange() noexcept(false) {
    if (!Active) return;
    EndScope(Errors, [this] {
      TScopeExit endBatch([this] { Model.EndBatch(); });
      Model.Document().Lines().EndUpdate();
    });
  }
  TBulkChange(const TBulkChange&) = delete;
  TBulkChange& operator=(const TBulkChange&) = delete;
};

struct TSearchRun {
  TQuillEditCaretModel& Model;
  TQuillEditDocument& Doc;
  TQuillEditStringList& Lines;
  TQuillEditSearch& Engine;
  const std::string& Replace;
  const TQuillReplacePrompt& Ask;
  const TQuillSearchProgress& Progress;
  bool Backwards, Prompt, DoReplace, ReplaceAll;
  bool SelectedOnly;
  bool FromCaret;
  TQuillSelectionMode RangeMode = smNormal;
  TBufferCoord RangeStart, RangeEnd;
  int CellsLeft = 0, CellsRight = 0;  ///< a column selection's display cells [Left, Right)
  int Count = 0;
  bool Done = false;
  TBufferCoord CaretBefore;
  TQuillReplacedLines Replaced;  ///< former texts of the changed lines
  TBufferCoord LastCaret;        ///< where the caret goes after the last replacement
  size_t SkipBytes = 256;        ///< the size of the next run of lines passed over at once
  int FirstLine = 0, LinesInRange = 0;
  /// Lines and bytes searched since Progress was last asked.
  int LinesSince = 0;
  size_t BytesSince = 0;
  TBulkChange Bulk;

  TSearchRun(TQuillEditCaretModel& M, TQuillEditSearch& E, const std::string& R,
             TQuillSearchOptions O, const TQuillReplacePrompt& P, bool ReadOnly,
             const TQuillSearchProgress& G)
      : Model(M),
        Doc(M.Document()),
        Lines(M.Document().Lines()),
        Engine(E),
        Replace(R),
        Ask(P),
        Progress(G),
        Backwards(O.Contains(ssoBackwards)),
        Prompt(O.Contains(ssoPrompt)),
        DoReplace(O.Contains(ssoReplace) && !ReadOnly),
        ReplaceAll(O.Contains(ssoReplaceAll) && !ReadOnly),
        SelectedOnly(O.Contains(ssoSelectedOnly) && M.SelAvail()),
        FromCaret(!O.Contains(ssoEntireScope)),
        CaretBefore(M.CaretXY()),
        Bulk(M) {
    SetRange();
  }

  int LineLength(int Y) const { return static_cast<int>(Lines.GetView(Y - 1).size()); }

  void SetRange() {
    const int last = std::max(1, Lines.Count());
    if (SelectedOnly) {
      RangeStart = Model.BlockBegin();
      RangeEnd = Model.BlockEnd();
      RangeMode = Model.SelectionMode();
      if (RangeMode == smLine) {
        RangeStart.x = 1;
        RangeEnd.x = LineLength(RangeEnd.y) + 1;
      } else if (RangeMode == smColumn) {
        Model.ColumnCells(CellsLeft, CellsRight);
      }
      return;
    }
    RangeStart = {1, 1};
    RangeEnd = {LineLength(last) + 1, last};
    if (!FromCaret) return;
    if (Backwards)
      RangeEnd = Model.CaretXY();
    else
      RangeStart = Model.CaretXY();
  }

  /// Only a search of the selected text is limited by the selection mode.
  bool InRange(int Y, int Col, int End) const {
    if (RangeMode == smLine) return true;
    if (RangeMode == smColumn) {
      const std::string_view line = Lines.GetView(Y - 1);
      return ByteToDisplayCol(line, Col, CellTab) >= CellsLeft &&
             ByteToDisplayCol(line, End, CellTab) <= CellsRight;
    }
    if (Y == RangeStart.y && Col < RangeStart.x) return false;
    return Y != RangeEnd.y || End <= RangeEnd.x;
  }

  /// An empty match at the caret was the last one found: Find Next goes on past it.
  bool SkipsEmptyAtCaret(int Y, int Col, int Len) const {
    return Len == 0 && FromCaret && !DoReplace && !ReplaceAll &&
           TBufferCoord{Col, Y} == CaretBefore;
  }

  /// The counted matches among results [Lo, Hi) of line Y replaced in one pass; earlier
  /// replacements on the line have moved the results along (FixResults).
  void ReplaceRest(int Y, int Lo, int Hi) {
    const std::string_view line = Lines.GetView(Y - 1);
    std::string out;
    size_t copied = 0;
    int firstCol = 0, lastEnd = 0;
    for (int i = Lo; i < Hi; ++i) {
      const int col = Engine.GetResult(i), len = Engine.GetResultLength(i);
      if (!InRange(Y, col, col + len) || SkipsEmptyAtCaret(Y, col, len)) continue;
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
    if (out != line) Doc.ReplaceLine(Y - 1, out, Replaced);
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
      if (!InRange(Y, col, col + len) || SkipsEmptyAtCaret(Y, col, len)) continue;
      ++Count;
      TBufferCoord b{col, Y}, e{col + len, Y};
      Model.SetCaretAndSelection(Backwards ? b : e, b, e);
      if (!DoReplace && !ReplaceAll) {
        Done = true;
        return;
      }
      TQuillReplaceAction action = raReplace;
      if (Prompt && Ask) {
        const std::string found(
            Lines.GetView(Y - 1).substr(static_cast<size_t>(col - 1), static_cast<size_t>(len)));
        action = Ask(found, Engine.Expand(i, Replace), Y, col);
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
    std::string line = Lines.Get(Y - 1);
    line.replace(static_cast<size_t>(col - 1), static_cast<size_t>(len), repl);
    Doc.ReplaceLine(Y - 1, line, Replaced);
    TBufferCoord after{col + replLen, Y};
    Model.SetCaretAndSelection(after, after, after);
    LastCaret = Backwards ? TBufferCoord{col, Y} : after;
    const int delta = len - replLen;
    if (Backwards || delta == 0) return;
    // Matches pushed right by a longer replacement stay inside the range.
    Engine.FixResults(col, delta);
    if (Y == RangeEnd.y) RangeEnd.x -= delta;
  }

  /// Asks Progress whether to go on once enough was searched since the last time: often for a
  /// regular expression, where one line may take the engine up to its match limit, seldom for
  /// plain text, where a line costs next to nothing. Y is the line the run has got to, after
  /// Searched more lines of Bytes bytes.
  bool GoOn(int Y, int Searched, size_t Bytes) {
    if (!Progress) return true;
    const int linesPerAsk = Engine.RegExpr() ? 16 : 1024;
    constexpr size_t kBytesPerAsk = size_t{1} << 20;
    LinesSince += Searched;
    BytesSince += Bytes;
    if (LinesSince < linesPerAsk && BytesSince < kBytesPerAsk) return true;
    LinesSince = 0;
    BytesSince = 0;
    if (Progress(std::abs(Y - FirstLine) + 1, LinesInRange)) return true;
    Done = true;
    return false;
  }

  /// The first line from Y to Last that may hold a match (Last + 1 when none): runs of lines
  /// without an occurrence of a plain pattern are passed over many at a time. The runs start
  /// short after a candidate and grow while none turns up, so dense matches cost little.
  int NextCandidateLine(int Y, int Last) {
    constexpr size_t kMinSkipBytes = 256, kMaxSkipBytes = size_t{1} << 20;
    if (!Engine.RulesOutText()) return Y;
    while (Y < Last) {
      std::string_view text;
      const int n = Lines.GetContiguousLines(Y - 1, SkipBytes, text);
      if (n <= 1) return Y;
      const size_t at = Engine.FirstCandidate(text);
      if (at == std::string_view::npos) {
        Y += n;
        SkipBytes = std::min(SkipBytes * 2, kMaxSkipBytes);
        if (!GoOn(Y - 1, n, text.size())) return Last + 1;
        continue;
      }
      SkipBytes = kMinSkipBytes;
      for (size_t end = 0;; ++Y) {
        end += Lines.GetView(Y - 1).size();
        if (at < end) return Y;
      }
    }
    return Y;
  }

  void Run() {
    // While the user is asked, the match shows; the batch waits for a run without asking.
    if (ReplaceAll && !Prompt) Bulk.Begin();
    const int first = Backwards ? RangeEnd.y : RangeStart.y;
    const int last = Backwards ? RangeStart.y : RangeEnd.y;
    const int step = Backwards ? -1 : 1;
    FirstLine = first;
    LinesInRange = std::abs(last - first) + 1;
    for (int y = first; !Done; y += step) {
      if (!Backwards && (y = NextCandidateLine(y, last)) > last) break;
      if (y < 1 || y > Lines.Count()) break;
      const std::string_view line = Lines.GetView(y - 1);
      const size_t bytes = line.size();
      int n = 0;
      try {
        n = Engine.FindAll(line);
      } catch (const EQuillSearchLimit& e) {
        throw EQuillSearchLimit(e.Reason(), y);
      }
      if (n > 0) {
        if (ReplaceAll && !Prompt)
          ReplaceRest(y, 0, n);
        else
          VisitMatches(y, n);
      }
      if (y == last || !GoOn(y, 1, bytes)) break;
    }
  }

  void Record() {
    if (Replaced.Saved.empty()) return;
    Model.SetCaretAndSelection(LastCaret, LastCaret, LastCaret);
    Doc.RecordReplacedLines(CaretBefore, LastCaret, Replaced);
  }
};

}  // namespace

int SearchReplaceText(TQuillEditCaretModel& Model, TQuillEditSearch& Engine,
                      const std::string& Search, const std::string& Replace,
                      TQuillSearchOptions Options, const TQuillReplacePrompt& Prompt, bool ReadOnly,
                      const TQuillSearchProgress& Progress) {
  if (Search.empty()) return 0;
  const bool replacing = Options.Contains(ssoReplace) || Options.Contains(ssoReplaceAll);
  if (replacing && Replace.find_first_of("\r\n") != std::string::npos)
    throw EQuillSearchError("The replacement must be one line", 0);
  Engine.SetPattern(Search);
  Engine.SetSensitive(Options.Contains(ssoMatchCase));
  Engine.SetWholeWord(Options.Contains(ssoWholeWord));
  Engine.SetRegExpr(Options.Contains(ssoRegExpr));
  Engine.Prepare();
  TSearchRun run(Model, Engine, Replace, Options, Prompt, ReadOnly, Progress);
  TScopeExit record([&run] { run.Record(); });
  run.Run();
  return run.Count;
}

}  // namespace ql
