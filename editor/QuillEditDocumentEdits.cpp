/** @file QuillEditDocumentEdits.cpp  The document's edit primitives: every change of the text
 * goes through these, and the recording ones write what reverses them to the undo list. */
#include <algorithm>
#include <climits>
#include <cstring>

#include "QuillEditDocument.h"
#include "QuillUnicode.h"

namespace ql {

namespace {

// Separates lines in every text these methods return or join: the removed text of the Take
// methods, TextOf's result and the breaks InsertColumn adds.
const char* const CRLF = "\r\n";

int Len(const std::string& S) { return static_cast<int>(S.size()); }

/// Bytes [L, R) of a line (1-based columns), clipped to the line.
std::string Slice(const std::string& Line, int L, int R) {
  const int len = Len(Line);
  // Out-of-range columns are clipped, not rejected: for "abc", L=2 and R=INT_MAX give R=4 and
  // "bc"; L=0 becomes 1; R below L becomes L and gives "".
  L = std::clamp(L, 1, len + 1);
  R = std::clamp(R, L, len + 1);
  return Line.substr(static_cast<size_t>(L - 1), static_cast<size_t>(R - L));
}

}  // namespace

// One record is a 4-byte index, a 4-byte byte length (both in the host's byte order, via memcpy)
// and then the line's bytes; SwapLines reads records back in this same layout.
void TQuillEditDocument::AppendLineRecord(std::string& Out, int Index, std::string_view Line) {
  for (uint32_t v : {static_cast<uint32_t>(Index), static_cast<uint32_t>(Line.size())}) {
    char bytes[4];
    std::memcpy(bytes, &v, 4);
    Out.append(bytes, 4);
  }
  Out += Line;
}

// ---- Reading -------------------------------------------------------------------------------

void TQuillEditDocument::ColumnBytes(const std::string& Line, int Left, int Right, int& L, int& R) {
  bool inside = false;
  // A cell that falls inside a character (a tab or a wide character) moves the left edge past that
  // character, so the character is left out.
  L = DisplayToByteCol(Line, Left, CellTab, &inside);
  if (inside) L = NextCharCol(Line, L);
  // At the right edge the same move takes in a character that straddles the edge, so the slice [L,
  // R) includes it.
  R = DisplayToByteCol(Line, Right, CellTab, &inside);
  if (inside) R = NextCharCol(Line, R);
}

void TQuillEditDocument::ColumnCells(TBufferCoord A, TBufferCoord B, int& Left, int& Right) const {
  // Columns are compared in display cells with tabs expanded, so a block stays aligned across
  // lines whose bytes differ.
  const int a = ByteToDisplayCol(FLines->GetRef(A.y - 1), A.x, CellTab);
  const int b = ByteToDisplayCol(FLines->GetRef(B.y - 1), B.x, CellTab);
  Left = std::min(a, b);
  Right = std::max(a, b);
}

std::string TQuillEditDocument::TextOf(TBufferCoord A, TBufferCoord B,
                                       TQuillSelectionMode Mode) const {
  // The ends may come in either order; b is the earlier point and e the later.
  const TBufferCoord b = minPoint(A, B), e = maxPoint(A, B);
  std::string result;
  switch (Mode) {
    case smNormal:
      if (b.y == e.y) return Slice(FLines->GetRef(b.y - 1), b.x, e.x);
      result = Slice(FLines->GetRef(b.y - 1), b.x, INT_MAX);
      // Lines strictly between the ends come whole. For example, from {3,1} to {2,3} over "abcd",
      // "ef", "ghi" the result is "cd\r\nef\r\ng".
      for (int y = b.y + 1; y < e.y; ++y) result += CRLF + FLines->GetRef(y - 1);
      return result + CRLF + Slice(FLines->GetRef(e.y - 1), 1, e.x);
    case smLine:
      for (int y = b.y; y <= e.y; ++y) {
        result += FLines->GetRef(y - 1);
        // The document's last line gets no break after it, so taking every line ends without a
        // break.
        if (y < FLines->Count()) result += CRLF;
      }
      return result;
    case smColumn: {
      int left, right;
      ColumnCells(A, B, left, right);
      for (int y = b.y; y <= e.y; ++y) {
        const std::string& line = FLines->GetRef(y - 1);
        int l, r;
        ColumnBytes(line, left, right, l, r);
        // Each line of the block, even one that gives an empty slice, has its own piece, so the
        // result has one piece per line.
        if (y > b.y) result += CRLF;
        result += Slice(line, l, r);
      }
      return result;
    }
  }
  return result;
}

// ---- Unrecorded changes --------------------------------------------------------------------

void TQuillEditDocument::InsertRun(int Index, std::vector<std::string>&& Lines, bool Trim) {
  // The count is read before the vector is moved from.
  const int n = static_cast<int>(Lines.size());
  FLines->InsertStrings(Index, std::move(Lines));
  if (Trim)
    for (int i = 0; i < n; ++i) QueueTrim(Index + i);
}

std::string TQuillEditDocument::TakeText(TBufferCoord From, TBufferCoord To, bool Trim) {
  // An empty document has nothing to take.
  if (FLines->Count() == 0) return "";
  if (From.y == To.y) {
    // Within a line, in place: a long line is not copied to lose a letter.
    const std::string_view line = FLines->GetView(From.y - 1);
    // Columns below 1 count as 1.
    const size_t from = static_cast<size_t>(std::max(From.x, 1) - 1);
    // Nothing is removed when the start is at or past the end, clipped to the line's length.
    if (from >= std::min(static_cast<size_t>(std::max(To.x, 1) - 1), line.size())) return "";
    const size_t to = std::min(static_cast<size_t>(To.x - 1), line.size());
    std::string removed(line.substr(from, to - from));
    FLines->EraseText(From.y - 1, from, to - from);
    if (Trim) QueueTrim(From.y - 1);
    return removed;
  }
  // The first line and the removed text are read before any line changes.
  const std::string first = FLines->Get(From.y - 1);
  std::string removed = TextOf(From, To, smNormal);
  // The head of the first line before From joins the tail of the last line from To. A From past
  // its line's end keeps the whole line, and the tail then follows directly.
  const std::string joined =
      Slice(first, 1, From.x) + Slice(FLines->GetRef(To.y - 1), To.x, INT_MAX);
  TStringsUpdateGuard update(*FLines);
  SetLine(From.y - 1, joined, Trim);
  if (To.y > From.y) {
    // This deletes lines From.y+1 to To.y, 1-based, since From's line was just rewritten as the
    // joined line.
    FLines->DeleteLines(From.y, To.y - From.y);
    MarksLinesDeleted(From.y, To.y - From.y);
  }
  return removed;
}

std::string TQuillEditDocument::TakeLines(int First, int Last) {
  std::string removed = TextOf({1, First}, {1, Last}, smLine);
  TStringsUpdateGuard update(*FLines);
  if (Last >= FLines->Count()) {
    if (Last > First) FLines->DeleteLines(First - 1, Last - First);
    FLines->Put(First - 1, "");
  } else {
    FLines->DeleteLines(First - 1, Last - First + 1);
  }
  MarksLinesDeleted(First, Last - First + 1);
  return removed;
}

std::string TQuillEditDocument::TakeColumn(int Top, int Bottom, int Left, int Right, bool Trim) {
  std::string removed;
  TStringsUpdateGuard update(*FLines);
  TDocumentBulkGuard bulk(*this);
  for (int y = Top; y <= Bottom; ++y) {
    // A copy, because SetLine replaces the line that the slices are taken from.
    const std::string line = FLines->Get(y - 1);
    int l, r;
    ColumnBytes(line, Left, Right, l, r);
    std::string piece = Slice(line, l, r);
    if (y > Top) removed += CRLF;
    removed += piece;
    // Only lines that lose text are rewritten; a line with nothing in the block still gets its
    // trim queued when Trim is set.
    if (!piece.empty())
      SetLine(y - 1, Slice(line, 1, l) + Slice(line, r, INT_MAX), Trim);
    else if (Trim)
      QueueTrim(y - 1);
  }
  return removed;
}

TBufferCoord TQuillEditDocument::PutText(TBufferCoord At, const std::string& Text, bool Trim) {
  TStringsUpdateGuard update(*FLines);
  // An empty document gets one line, so At.y=1 can be written.
  if (FLines->Count() == 0) FLines->Add("");
  std::vector<std::string> pieces = SplitLines(Text);
  // The fast path needs one piece and a column no farther than one past the line's end.
  if (pieces.size() == 1 && At.x - 1 <= static_cast<int>(FLines->GetView(At.y - 1).size())) {
    // Text within a line goes in in place: a long line is not copied for a letter.
    InsertInLine(At.y - 1, static_cast<size_t>(At.x - 1), pieces[0], Trim);
    return {At.x + Len(pieces[0]), At.y};
  }
  const std::string line = FLines->Get(At.y - 1);
  std::string left = Slice(line, 1, At.x);
  // A column past the end is padded with spaces. For line "ab" and At.x=5, left becomes "ab  " and
  // the text starts at byte column 5.
  if (At.x - 1 > Len(line)) left.append(static_cast<size_t>(At.x - 1 - Len(line)), ' ');
  const std::string right = Slice(line, At.x, INT_MAX);
  if (pieces.size() == 1) {
    SetLine(At.y - 1, left + pieces[0] + right, Trim);
    return {Len(left) + Len(pieces[0]) + 1, At.y};
  }
  // The end is computed before the rest of At's line is attached to the last piece: it is the
  // column just after the inserted text, on the last new line.
  const TBufferCoord end{Len(pieces.back()) + 1, At.y + static_cast<int>(pieces.size()) - 1};
  SetLine(At.y - 1, left + pieces[0], Trim);
  pieces.back() += right;
  // The first piece already sits in At's line; the rest become new lines after it.
  pieces.erase(pieces.begin());
  const int added = static_cast<int>(pieces.size());
  InsertRun(At.y, std::move(pieces), Trim);
  MarksLinesInserted(At.y, added);
  return end;
}

TBufferCoord TQuillEditDocument::PutLines(int Y, const std::string& Text, bool Trim) {
  std::vector<std::string> lines = SplitLines(Text);
  // A trailing empty piece from a text that ends in a break is dropped, so "a\r\nb\r\n" inserts
  // two lines, not three.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  const int n = static_cast<int>(lines.size());
  // Y may be Count+1, which appends after the last line.
  Y = std::clamp(Y, 1, FLines->Count() + 1);
  InsertRun(Y - 1, std::move(lines), Trim);
  MarksLinesInserted(Y, n);
  // The result is the start of the first line after the inserted ones.
  return {1, Y + n};
}

TBufferCoord TQuillEditDocument::PutColumn(int Y, int Cell, const std::string& Text, bool Trim,
                                           int* Length) {
  const std::vector<std::string> pieces = SplitLines(Text);
  TStringsUpdateGuard update(*FLines);
  TDocumentBulkGuard bulk(*this);
  int y = Y, x = 1;
  for (const std::string& piece : pieces) {
    std::string line = FLines->Get(y - 1);
    bool inside = false;
    // Each line maps the same display cell to its own byte column; a cell inside a character moves
    // past it.
    x = DisplayToByteCol(line, Cell, CellTab, &inside);
    if (inside) x = NextCharCol(line, x);
    if (!piece.empty()) {
      while (FLines->Count() < y - 1) FLines->Add("");
      // A line shorter than the cell is padded with spaces up to the cell.
      if (x > Len(line) + 1) line.append(static_cast<size_t>(x - Len(line) - 1), ' ');
      line.insert(static_cast<size_t>(x - 1), piece);
      SetLine(std::min(y - 1, FLines->Count()), line, Trim);
    }
    ++y;
  }
  // Length gets the byte length of the last piece; x stays the byte column found on the last line.
  if (Length) *Length = Len(pieces.back());
  return {x + Len(pieces.back()), y - 1};
}

// ---- Recorded changes ----------------------------------------------------------------------

TBufferCoord TQuillEditDocument::ReplaceText(TBufferCoord From, TBufferCoord To,
                                             const std::string& Text, TQuillChangeReason Reason,
                                             bool Trim) {
  TStringsUpdateGuard update(*FLines);
  if (FLines->Count() == 0) FLines->Add("");
  // The length is read before TakeText can shorten this line.
  const int len = static_cast<int>(FLines->GetView(From.y - 1).size());
  // The recorded start is clipped to one past the line's end.
  const TBufferCoord start{std::min(From.x, len + 1), From.y};
  // A point range takes nothing.
  std::string replaced = From == To ? std::string() : TakeText(From, To, false);
  if (From.x > len + 1 && !(From == To) && !Text.empty()) {
    // The rest of To's line now follows the line's end: the spaces that reach From go in
    // there with the text, not into that rest.
    const std::string padded = std::string(static_cast<size_t>(From.x - len - 1), ' ') + Text;
    const TBufferCoord end = PutText(start, padded, Trim);
    FUndoList.AddChange(Reason, start, end, std::move(replaced), smNormal);
    return end;
  }
  // Without text the change ends where it starts, and the record holds only what was taken.
  const TBufferCoord end = Text.empty() ? start : PutText(From, Text, Trim);
  FUndoList.AddChange(Reason, start, end, std::move(replaced), smNormal);
  return end;
}

std::string TQuillEditDocument::DeleteText(TBufferCoord A, TBufferCoord B, TQuillSelectionMode Mode,
                                           TQuillChangeReason Reason, bool Trim) {
  if (Mode == smNormal) {
    // An end beyond its line's end takes nothing more than the line's end does; recorded
    // there, undo puts the text back where it was instead of after padding spaces.
    for (TBufferCoord* p : {&A, &B})
      if (p->y >= 1 && p->y <= FLines->Count())
        p->x = std::min(p->x, Len(FLines->GetRef(p->y - 1)) + 1);
  }
  std::string text = TakeSpan(A, B, Mode, Trim);
  // The record keeps the (clipped) ends and the taken text in its mode; the replay puts that text
  // back between them.
  FUndoList.AddChange(Reason, A, B, text, Mode);
  return text;
}

// The unrecorded part of DeleteText; redo also calls it directly. Line mode ignores the columns,
// and column mode works on the ends' display cells.
std::string TQuillEditDocument::TakeSpan(TBufferCoord A, TBufferCoord B, TQuillSelectionMode Mode,
                                         bool Trim) {
  switch (Mode) {
    case smNormal:
      return TakeText(minPoint(A, B), maxPoint(A, B), Trim);
    case smLine:
      return TakeLines(std::min(A.y, B.y), std::max(A.y, B.y));
    case smColumn: {
      int left, right;
      ColumnCells(A, B, left, right);
      return TakeColumn(std::min(A.y, B.y), std::max(A.y, B.y), left, right, Trim);
    }
  }
  return "";
}

TBufferCoord TQuillEditDocument::InsertColumn(int Y, int Cell, const std::string& Text,
                                              TQuillChangeReason Reason, bool Trim) {
  const std::vector<std::string> pieces = SplitLines(Text);
  TStringsUpdateGuard update(*FLines);
  TDocumentBulkGuard bulk(*this);
  // Missing lines come first, as one insertion at the end of the text.
  int last = Y - 1;  // the last line that receives text
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].empty()) last = Y + static_cast<int>(i);
  const int count = FLines->Count();
  if (count > 0 && last > count) {
    std::string breaks;
    for (int k = count; k < last; ++k) breaks += CRLF;
    InsertText({Len(FLines->GetRef(count - 1)) + 1, count}, breaks, Reason, Trim);
  }
  // The lines that receive text are one record of their former texts, however many: a tall
  // column stays within the undo capacity.
  std::string saved;
  // Only lines whose piece is non-empty are changed, so only they are saved; SwapLines later swaps
  // exactly these back.
  for (int y = Y; y <= last && y <= FLines->Count(); ++y) {
    if (pieces[static_cast<size_t>(y - Y)].empty()) continue;
    const std::string& line = FLines->GetRef(y - 1);
    AppendLineRecord(saved, y - 1, line);
  }
  const TBufferCoord start{DisplayToByteCol(FLines->GetRef(Y - 1), Cell, CellTab), Y};
  const TBufferCoord end = PutColumn(Y, Cell, Text, Trim);
  // With nothing saved (every piece empty), no replace record is made.
  if (!saved.empty()) FUndoList.AddChange(crReplaceLines, start, end, std::move(saved), smNormal);
  return end;
}

TBufferCoord TQuillEditDocument::InsertLines(int Y, const std::string& Text,
                                             TQuillChangeReason Reason, bool Trim) {
  TStringsUpdateGuard update(*FLines);
  if (FLines->Count() == 0) FLines->Add("");
  // Y is clamped to Count, not Count+1, so the lines go in before an existing line.
  Y = std::clamp(Y, 1, FLines->Count());
  const TBufferCoord end = PutLines(Y, Text, Trim);
  // The record spans the inserted lines with no saved text; replaying it takes the span out.
  FUndoList.AddChange(Reason, {1, Y}, end, "", smNormal);
  return end;
}

void TQuillEditDocument::Indent(TBufferCoord B, TBufferCoord E, const std::string& Text,
                                bool Trim) {
  InsertLeading(B.y, Text, Trim);
  // The record holds the inserted prefixes in column mode, one piece per line; the replay removes
  // them again with RemoveLeading.
  FUndoList.AddChange(crIndent, B, E, Text, smColumn);
}

std::vector<int> TQuillEditDocument::Unindent(TBufferCoord B, TBufferCoord E, int Last, int Width) {
  std::vector<int> counts;
  std::string removed;
  bool any = false;
  for (int y = B.y; y <= Last; ++y) {
    const std::string& line = FLines->GetRef(y - 1);
    size_t n = 0;
    while (n < line.size() && n < static_cast<size_t>(Width) && line[n] == ' ') ++n;
    counts.push_back(static_cast<int>(n));
    // Each line has a piece, even an empty one, so RemoveLeading lines the pieces up with the
    // lines from B.y.
    if (y > B.y) removed += CRLF;
    removed.append(n, ' ');
    any = any || n > 0;
  }
  // When no line had a leading space, nothing changes and no record is made.
  if (!any) return {};
  RemoveLeading(B.y, removed);
  FUndoList.AddChange(crUnindent, B, E, std::move(removed), smColumn);
  return counts;
}

int TQuillEditDocument::BreakLine(TBufferCoord At, bool Trim) {
  if (FLines->Count() == 0) FLines->Add("");
  const std::string line = FLines->Get(At.y - 1);
  const int len = Len(line);
  std::string tail;
  int insertedAt;
  TStringsUpdateGuard update(*FLines);
  // At column 1 or on an empty line, an empty line goes in above, and the whole line counts as the
  // part that moved down.
  if (At.x == 1 || len == 0) {
    tail = line;
    FLines->Insert(At.y - 1, "");
    insertedAt = At.y;
  } else if (At.x > len) {
    FLines->Insert(At.y, "");
    insertedAt = At.y + 1;
  } else {
    tail = line.substr(static_cast<size_t>(At.x - 1));
    SetLine(At.y - 1, line.substr(0, static_cast<size_t>(At.x - 1)), Trim);
    FLines->Insert(At.y, tail);
    insertedAt = At.y + 1;
  }
  MarksLinesInserted(insertedAt, 1);
  // The record keeps the tail at a single point; undo joins the two lines again.
  FUndoList.AddChange(crLineBreak, At, At, tail, smNormal);
  return insertedAt;
}

// ---- Lines replaced in place ---------------------------------------------------------------

void TQuillEditDocument::ReplaceLine(int Index, const std::string& Text,
                                     TQuillReplacedLines& Into) {
  // A line's former text is saved only when the index differs from the last one saved, so repeated
  // replacements of one line in a row keep only its first text.
  if (Index != Into.Last) {
    AppendLineRecord(Into.Saved, Index, FLines->GetView(Index));
    Into.Last = Index;
  }
  FLines->Put(Index, Text);
}

void TQuillEditDocument::RecordReplacedLines(TBufferCoord Start, TBufferCoord End,
                                             TQuillReplacedLines& From) {
  // Without saved lines no record is made, and From is left as it is.
  if (From.Saved.empty()) return;
  FUndoList.AddChange(crReplaceLines, Start, End, std::move(From.Saved), smNormal);
  // Clearing From starts the next batch with no saved text.
  From = {};
}

// Each record's text replaces its line, and the returned records hold the texts they displaced, so
// applying the result swaps the lines back.
std::string TQuillEditDocument::SwapLines(const std::string& Saved) {
  auto read = [&Saved](size_t& Pos) {
    uint32_t v = 0;
    std::memcpy(&v, Saved.data() + Pos, 4);
    Pos += 4;
    return v;
  };
  std::string back;
  back.reserve(Saved.size());
  TStringsUpdateGuard update(*FLines);
  // A record needs its 8 header bytes before its text can be read.
  for (size_t pos = 0; pos + 8 <= Saved.size();) {
    const int index = static_cast<int>(read(pos));
    const size_t len = read(pos);
    // The replay stops at a record whose line no longer exists or whose length overruns the saved
    // text.
    if (index >= FLines->Count() || pos + len > Saved.size()) break;
    AppendLineRecord(back, index, FLines->GetView(index));
    FLines->Put(index, Saved.substr(pos, len));
    pos += len;
  }
  return back;
}

// ---- Leading text --------------------------------------------------------------------------

void TQuillEditDocument::InsertLeading(int Y, const std::string& Text, bool Trim) {
  TStringsUpdateGuard update(*FLines);
  TDocumentBulkGuard bulk(*this);
  for (const std::string& part : SplitLines(Text)) {
    // Pieces beyond the last line are dropped.
    if (Y > FLines->Count()) break;
    if (!part.empty()) {
      std::string line = part + FLines->GetRef(Y - 1);
      // The line is trimmed only when, with its new prefix, it holds nothing but spaces.
      const bool blank = line.find_first_not_of(' ') == std::string::npos;
      SetLine(Y - 1, line, Trim && blank);
    }
    ++Y;
  }
}

void TQuillEditDocument::RemoveLeading(int Y, const std::string& Text) {
  TStringsUpdateGuard update(*FLines);
  TDocumentBulkGuard bulk(*this);
  for (const std::string& part : SplitLines(Text)) {
    if (Y > FLines->Count()) break;
    const std::string& line = FLines->GetRef(Y - 1);
    // A piece comes off only when the line starts with exactly that piece; otherwise the line
    // stays as it is.
    if (!part.empty() && line.compare(0, part.size(), part) == 0)
      FLines->Put(Y - 1, line.substr(part.size()));
    ++Y;
  }
}

}  // namespace ql
