/** @file QuillEditPaint.cpp  Painting in phases: gutter (numbers, borders, marks), text runs with
 * token, special-line and selection colours, the rest of each line, the right edge and the
 * caret; and the invalidation of only what changed.
 *
 * A line's bytes become display characters (TDisplayLine): a valid UTF-8 character is one
 * glyph in one cell (two when East Asian wide), a tab blank cells up to its tab stop, a control
 * character its visible control picture, and a byte outside valid UTF-8 its Windows-1252 glyph.
 * A character takes the colours of the token that holds its first byte. Only the characters
 * the window shows are built: a long line's cell index says where the first of them starts.
 */
#include <algorithm>
#include <climits>

#include "QuillDisplayLine.h"
#include "QuillEdit.h"
#include "QuillUnicode.h"
#include "highlighters/QuillEditHighlighter.h"
#include "platform/qt/Canvas.h"

namespace ql {

namespace {

// Paints the editor for one clip rectangle. Paint works out the visible lines and display columns,
// paints the gutter and the text area only where the clip reaches them, then draws the
// input-method composition, the caret, the plugins' AfterPaint and the OnPaint handler on top. For
// each text line, PaintLine builds a display line and fills a TLinePaint with the line's colours
// and selected columns. PaintLineTokens merges tokens into runs, DrawRun cuts each run at the
// selection, DrawPart draws the pieces, and FillLineRest paints past the line's end. FPaintCanvas
// is set only while Paint runs. The invalidation helpers turn line ranges into pixel rectangles;
// while sfLinesChanging is set they merge them into FInvalidateRect, which LinesChangedPaint
// flushes.
bool AllBlank(std::string_view S) {
  return std::all_of(S.begin(), S.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

/// A line as display characters (shared with the print job).
struct TCustomQuillEdit::TDisplayLine : TQuillDisplayLine {};

/// What painting one line needs: its row, colours and the selected display columns.
struct TCustomQuillEdit::TLinePaint {
  // Points at the display line PaintLine built for this line; PaintTextLines reuses that one
  // object for every line, so this is valid only during one line's paint.
  const TDisplayLine* DL = nullptr;
  int Row = 0;      ///< pixel y of the line's top
  int LineEnd = 0;  ///< bytes in the line
  TColor FG = clWindowText, BG = clWindow;
  // Set by OnSpecialLineColors; when true, FG and BG replace every token's colours, and the
  // selection swaps them.
  bool Special = false;
  TColor SelFG = clHighlightText, SelBG = clHighlight;
  // SelRight is INT_MAX when the selection goes on past this line's end.
  int SelLeft = 0, SelRight = 0;  ///< selected display columns [SelLeft, SelRight)
  // When true, every character and the rest of the row take the selection colours, whatever
  // SelLeft and SelRight say.
  bool FullySelected = false;
  bool AnySelection() const { return SelLeft < SelRight; }
};

// ---- Paint ---------------------------------------------------------------------------------

void TCustomQuillEdit::Paint(TCanvas& Canvas, const TRect& ClipRect) {
  FPaintCanvas = &Canvas;
  // Rows below the top line that the clip starts at: with FTextHeight 16, ClipRect.Top 40 and
  // FTopLine 10, firstLine is 40/16 + 10 = 12; the max guards a negative Top.
  int firstLine = std::max(ClipRect.Top / FTextHeight + FTopLine, FTopLine);
  int lastLine =
      std::min((ClipRect.Bottom + FTextHeight - 1) / FTextHeight + FTopLine, FLines->Count());
  int firstCol = FLeftChar;
  // Column 1 starts 2 pixels right of the gutter; whole columns left of the clip are skipped.
  if (ClipRect.Left > FGutterWidth + 2) firstCol += (ClipRect.Left - FGutterWidth - 2) / FCharWidth;
  int lastCol = firstCol + (ClipRect.Right + FCharWidth - FGutterWidth - 3) / FCharWidth;
  // PaintLine and the token loop read each line's stored highlighter range, so ranges must be
  // scanned up to the last painted line (0-based index) first.
  FDocument.ScanRangesTo(lastLine - 1);
  if (ClipRect.Left < FGutterWidth) PaintGutter(Canvas, ClipRect, firstLine, lastLine);
  if (ClipRect.Right > FGutterWidth) {
    TRect clip = ClipRect;
    clip.Left = std::max(clip.Left, FGutterWidth);
    PaintTextLines(Canvas, clip, firstLine, lastLine, firstCol, lastCol);
  }
  // The composition and the inverted caret go after the text, or the text would paint over them.
  PaintPreedit(Canvas);
  PaintCaret(Canvas);
  for (TQuillEditPlugin* plugin : FPlugins)
    plugin->AfterPaint(Canvas, ClipRect, firstLine, lastLine);
  if (OnPaint) {
    Canvas.Font = FFont;
    Canvas.BrushColor = FColor;
    OnPaint(this, Canvas);
  }
  // FillLineRest paints through FPaintCanvas, which is only valid inside Paint.
  FPaintCanvas = nullptr;
}

// The whitespace attribute's background wins over FColor, so empty space matches highlighted
// blanks.
TColor TCustomQuillEdit::EditorBackground() const {
  if (FHighlighter) {
    TQuillHighlighterAttributes* ws = FHighlighter->GetDefaultAttribute(QUILL_ATTR_WHITESPACE);
    if (ws && ws->Background() != clNone) return ws->Background();
  }
  return FColor;
}

// ---- Gutter --------------------------------------------------------------------------------

void TCustomQuillEdit::PaintGutter(TCanvas& Canvas, const TRect& AClip, int FirstLine,
                                   int LastLine) {
  if (FGutterWidth <= 0) return;
  if (FirstLine == 1 && LastLine == 0) LastLine = 1;
  Canvas.BrushColor = FGutter.Color();
  if (FGutter.ShowLineNumbers()) {
    PaintGutterNumbers(Canvas, AClip, FirstLine, LastLine);
  } else {
    Canvas.FillRect({AClip.Left, AClip.Top, std::min(AClip.Right, FGutterWidth), AClip.Bottom});
  }
  // Two one-pixel lines at the gutter's right edge, highlight then shadow, form its raised border.
  if (AClip.Right >= FGutterWidth - 2) {
    Canvas.PenWidth = 1;
    Canvas.PenColor = clBtnHighlight;
    Canvas.MoveTo(FGutterWidth - 2, AClip.Top);
    Canvas.LineTo(FGutterWidth - 2, AClip.Bottom);
    Canvas.PenColor = clBtnShadow;
    Canvas.MoveTo(FGutterWidth - 1, AClip.Top);
    Canvas.LineTo(FGutterWidth - 1, AClip.Bottom);
  }
  if (FBookMarkOpt.GlyphsVisible() && FMarkList.Count() > 0)
    PaintGutterMarks(Canvas, FirstLine, LastLine);
}

void TCustomQuillEdit::PaintGutterNumbers(TCanvas& Canvas, const TRect& AClip, int FirstLine,
                                          int LastLine) {
  TheTextDrawer& drawer = *FTextDrawer;
  drawer.BeginDrawing(Canvas);
  drawer.SetBackColor(FGutter.Color());
  drawer.SetForeColor(FFont.Color);
  drawer.SetStyle(FGutter.UseFontStyle() ? FFont.Style : TFontStyles(0));
  // The numbers' opaque rectangle reaches at least the border at FGutterWidth - 2.
  int right = std::max(AClip.Right, FGutterWidth - 2);
  int y = (FirstLine - FTopLine) * FTextHeight;
  for (int line = FirstLine; line <= LastLine; ++line, y += FTextHeight) {
    std::string number = FGutter.FormatLineNumber(line);
    // Each byte of the formatted number becomes one character of one cell.
    std::u32string chars(number.begin(), number.end());
    std::vector<uint8_t> cells(chars.size(), 1);
    drawer.ExtTextOut(FGutter.LeftOffset(), y, true, true, {AClip.Left, y, right, y + FTextHeight},
                      chars.data(), cells.data(), static_cast<int>(chars.size()));
  }
  drawer.EndDrawing();
  // The brush still holds the gutter colour set by PaintGutter, filling below the last numbered
  // row.
  if (y < AClip.Bottom) Canvas.FillRect({AClip.Left, y, right, AClip.Bottom});
}

void TCustomQuillEdit::PaintGutterMarks(TCanvas& Canvas, int FirstLine, int LastLine) {
  // One running x offset per visible line, so several marks on one line sit side by side.
  std::vector<int> offsets(static_cast<size_t>(std::max(0, LastLine - FirstLine + 1)), 0);
  const TQuillInternalImage& glyphs = TQuillInternalImage::Instance();
  auto draw = [&](TQuillEditMark* mark, bool firstKind) {
    int& offset = offsets[static_cast<size_t>(mark->Line() - FirstLine)];
    // A first-kind mark restarts at offset 0; a second-kind mark on a line with no mark yet starts
    // one Xoffset in. With Xoffset 12 and no bookmark drawn first, two other marks land at
    // LeftMargin + 12 and LeftMargin + 24.
    if (firstKind)
      offset = 0;
    else if (offset == 0)
      offset = FBookMarkOpt.Xoffset();
    int x = FBookMarkOpt.LeftMargin() + offset;
    offset += FBookMarkOpt.Xoffset();
    int number = mark->ImageIndex();
    // Only the built-in glyphs exist here; an image list would draw the others.
    if ((!mark->InternalImage() && FBookMarkOpt.BookmarkImages()) || number < 0 ||
        number >= glyphs.Count)
      return;
    // Place picks the glyph rows that fit FTextHeight and their vertical offset within the row.
    TQuillInternalImage::TPlacement place = TQuillInternalImage::Place(FTextHeight);
    int y = (mark->Line() - FTopLine) * FTextHeight + place.OffsetY;
    // The strip holds all glyphs side by side: start at row FirstRow, column number * GlyphWidth,
    // with StripWidth pixels per row.
    const TColor* pixels =
        glyphs.Strip().data() + place.FirstRow * glyphs.StripWidth + number * glyphs.GlyphWidth;
    Canvas.DrawPixels(x, y, pixels, glyphs.StripWidth, glyphs.GlyphWidth, place.RowCount);
  };
  // Two passes: marks whose IsBookmark equals DrawBookmarksFirst are drawn first, the rest after
  // them.
  for (bool firstKind : {true, false})
    for (int i = 0; i < FMarkList.Count(); ++i) {
      TQuillEditMark* mark = FMarkList.Get(i);
      if (!mark->Visible() || mark->Line() < FirstLine || mark->Line() > LastLine) continue;
      if ((mark->IsBookmark() == FBookMarkOpt.DrawBookmarksFirst()) == firstKind)
        draw(mark, firstKind);
    }
}

// ---- Text ----------------------------------------------------------------------------------

void TCustomQuillEdit::PaintTextLines(TCanvas& Canvas, const TRect& AClip, int FirstLine,
                                      int LastLine, int FirstCol, int LastCol) {
  TColor background = EditorBackground();
  Canvas.BrushColor = background;
  // The 2-pixel strip between gutter border and column 1 is never covered by text runs.
  if (AClip.Left < FGutterWidth + 2)
    Canvas.FillRect({FGutterWidth, AClip.Top, FGutterWidth + 2, AClip.Bottom});
  FTextDrawer->BeginDrawing(Canvas);
  FTextDrawer->SetStyle(FFont.Style);
  // One display line is reused for every line so its buffers are kept between lines.
  TDisplayLine dl;
  for (int line = FirstLine; line <= LastLine; ++line)
    PaintLine(line, FirstCol, LastCol, background, dl);
  FTextDrawer->EndDrawing();
  // Pixel y below the last painted row; 0 when LastLine is before the top line, as in an empty
  // document.
  int bottom = std::max(0, (LastLine - FTopLine + 1) * FTextHeight);
  if (bottom < AClip.Bottom) {
    Canvas.BrushColor = background;
    Canvas.FillRect({std::max(AClip.Left, FGutterWidth + 2), std::max(bottom, AClip.Top),
                     AClip.Right, AClip.Bottom});
  }
  // Drawn after the text and fills so the edge line lies on top.
  PaintRightEdge(Canvas, AClip);
}

void TCustomQuillEdit::PaintRightEdge(TCanvas& Canvas, const TRect& AClip) {
  if (FRightEdge <= 0) return;
  // FTextOffset already holds the horizontal scroll: RightEdge 80, FCharWidth 8 and FTextOffset 42
  // give x = 682.
  int x = FRightEdge * FCharWidth + FTextOffset;
  if (x < std::max(AClip.Left, FGutterWidth + 2) || x >= AClip.Right) return;
  Canvas.PenWidth = 1;
  Canvas.PenColor = FRightEdgeColor;
  Canvas.MoveTo(x, AClip.Top);
  Canvas.LineTo(x, AClip.Bottom);
}

void TCustomQuillEdit::PaintCaret(TCanvas& Canvas) {
  if (!CaretShown() || FCaretRect.Width() <= 0) return;
  // Inversion shows on any background; painting again at the same spot undoes it.
  Canvas.InvertRect(FCaretRect);
}

void TCustomQuillEdit::PaintLine(int Line, int FirstCol, int LastCol, TColor Background,
                                 TDisplayLine& DL) {
  const std::string& text = FLines->GetRef(Line - 1);
  // Builds characters only up to LastCol; for a long line the mark before cell FirstCol - 1 lets
  // building start near the window instead of at byte 0.
  DL.BuildPart(text, FTabWidth, MarkBeforeCell(Line, FirstCol - 1), LastCol);
  TLinePaint lp;
  lp.DL = &DL;
  lp.Row = (Line - FTopLine) * FTextHeight;
  lp.LineEnd = static_cast<int>(text.size());
  lp.FG = FFont.Color;
  lp.BG = Background;
  // The handler may change Special, FG and BG for this line.
  if (OnSpecialLineColors) OnSpecialLineColors(this, Line, lp.Special, lp.FG, lp.BG);
  if (lp.Special) {
    // On a special line the selection shows the line's colours swapped.
    lp.SelFG = lp.BG, lp.SelBG = lp.FG;
  } else {
    lp.SelFG = FSelectedColor.Foreground(), lp.SelBG = FSelectedColor.Background();
  }
  LineSelection(Line, lp);
  if (FHighlighter) {
    // The highlighter starts from the state stored for this line's start, then walks its tokens.
    FHighlighter->SetRange(FLines->GetRange(Line - 1));
    FHighlighter->SetLine(text, Line - 1);
    PaintLineTokens(lp, FirstCol, LastCol);
  } else {
    // Without a highlighter the whole line is a single run in the font's colours.
    DrawRun(lp, 0, static_cast<int>(text.size()), lp.FG, lp.BG, FFont.Style, FirstCol, LastCol);
  }
  FillLineRest(lp, FirstCol, LastCol);
}

void TCustomQuillEdit::LineSelection(int Line, TLinePaint& LP) const {
  // With FHideSelection the selection is not shown while the control lacks focus.
  if (!SelAvail() || (FHideSelection && !Focused())) return;
  TBufferCoord b = BlockBegin(), e = BlockEnd();
  if (Line < b.y || Line > e.y) return;
  const std::string& text = FLines->GetRef(Line - 1);
  switch (SelectionMode()) {
    case smLine:
      // Line mode selects every column of each line in the block.
      LP.SelLeft = 1, LP.SelRight = INT_MAX, LP.FullySelected = true;
      break;
    case smNormal:
      // Normal mode: the first line starts at the begin's display column, the last stops at the
      // end's, and lines between run from 1 to INT_MAX and are fully selected.
      LP.SelLeft = Line == b.y ? DisplayColOf(Line, b.x, FTabWidth) : 1;
      LP.SelRight = Line == e.y ? DisplayColOf(Line, e.x, FTabWidth) : INT_MAX;
      LP.FullySelected = Line != b.y && Line != e.y;
      break;
    case smColumn: {
      int l, r;
      // Column mode: ColumnBytes gives this line's byte columns for the block's cells, which are
      // turned back into display columns.
      ColumnBytes(text, ColumnCells(), l, r);
      LP.SelLeft = DisplayColOf(Line, l, FTabWidth);
      LP.SelRight = DisplayColOf(Line, r, FTabWidth);
      break;
    }
  }
}

void TCustomQuillEdit::PaintLineTokens(const TLinePaint& LP, int FirstCol, int LastCol) {
  const TDisplayLine& dl = *LP.DL;
  int lineEnd = LP.LineEnd;
  struct {
    int From = 0, To = 0;
    TColor FG = 0, BG = 0;
    TFontStyles Style = 0;
  } run;
  bool haveRun = false, cut = false;
  int drawnTo = 0;
  // Display column of the character holding Byte; a byte past the built characters maps to Width +
  // 1, just right of the content.
  auto colOfByte = [&](int Byte) {
    size_t c = dl.CharAt(static_cast<size_t>(std::min(Byte, lineEnd)));
    return c < dl.CharCol.size() ? dl.CharCol[c] : dl.Width + 1;
  };
  for (; !FHighlighter->GetEol(); FHighlighter->Next()) {
    // Token positions are clamped to the line end so a token cannot reach past the text.
    int pos = std::min(FHighlighter->GetTokenPos(), lineEnd);
    std::string_view token = FHighlighter->GetTokenView();
    int end = std::min(pos + static_cast<int>(token.size()), lineEnd);
    drawnTo = end;
    // A token ending at or before FirstCol is skipped, unless it reaches the line end.
    if (colOfByte(end) <= FirstCol && end < lineEnd) continue;
    // The first token starting right of LastCol ends the loop; cut stops the tail run below from
    // being drawn.
    if (colOfByte(pos) > LastCol) {
      cut = true;
      break;
    }
    TQuillHighlighterAttributes* attr = FHighlighter->GetTokenAttribute();
    TColor fg = attr && attr->Foreground() != clNone ? attr->Foreground() : LP.FG;
    TColor bg = attr && attr->Background() != clNone ? attr->Background() : LP.BG;
    TFontStyles style = attr ? attr->Style() : FFont.Style;
    bool blank = AllBlank(token);
    // A blank token looks alike in any style without underline, so it joins the current run.
    bool stylesMatch =
        run.Style == style || (!(style & fsUnderline) && !(run.Style & fsUnderline) && blank);
    // On special or fully selected lines token colours are not shown, so colours always match; a
    // blank token only needs the same background.
    bool coloursMatch = LP.Special || LP.FullySelected || (run.BG == bg && (run.FG == fg || blank));
    if (haveRun && stylesMatch && coloursMatch) {
      run.To = end;
      continue;
    }
    if (haveRun) DrawRun(LP, run.From, run.To, run.FG, run.BG, run.Style, FirstCol, LastCol);
    // Draws nothing yet: the new run waits for following tokens to join it.
    run = {pos, end, fg, bg, style};
    haveRun = true;
  }
  if (haveRun) DrawRun(LP, run.From, run.To, run.FG, run.BG, run.Style, FirstCol, LastCol);
  // The highlighter stops at a NUL byte; what follows is shown in the line's colours.
  if (!cut && drawnTo < lineEnd)
    DrawRun(LP, drawnTo, lineEnd, LP.FG, LP.BG, FFont.Style, FirstCol, LastCol);
}

void TCustomQuillEdit::DrawRun(const TLinePaint& LP, int ByteFrom, int ByteTo, TColor FG, TColor BG,
                               TFontStyles Style, int FirstCol, int LastCol) {
  const TDisplayLine& dl = *LP.DL;
  // Character indexes of the run's first byte and of the byte just after it.
  size_t c0 = dl.CharAt(static_cast<size_t>(ByteFrom));
  size_t c1 = dl.CharAt(static_cast<size_t>(ByteTo));
  // A combining mark is drawn with the character before it, in that character's run.
  auto mark = [&dl](size_t c) { return c > 0 && c < dl.Cells.size() && dl.Cells[c] == 0; };
  while (mark(c1)) ++c1;
  while (mark(c0)) ++c0;
  while (c0 < c1 && dl.ColEnd(c0) <= FirstCol) ++c0;
  while (c1 > c0 && dl.CharCol[c1 - 1] > LastCol) --c1;
  if (c0 >= c1) return;
  FTextDrawer->SetStyle(Style);
  if (LP.FullySelected) {
    DrawPart(LP, int(c0), int(c1), LP.SelFG, LP.SelBG);
    return;
  }
  // On a special line the line's colours replace the token's.
  TColor fg = LP.Special ? LP.FG : FG, bg = LP.Special ? LP.BG : BG;
  if (!LP.AnySelection()) {
    DrawPart(LP, int(c0), int(c1), fg, bg);
    return;
  }
  // Splits the run at the selection: a is the first character at or after SelLeft, b the first at
  // or after SelRight, marks staying with their base. Columns 1..10 with SelLeft 4 and SelRight 7
  // give 1-3 plain, 4-6 selected, 7-10 plain.
  size_t a = c0, b;
  while (a < c1 && (dl.CharCol[a] < LP.SelLeft || mark(a))) ++a;
  b = a;
  while (b < c1 && (dl.CharCol[b] < LP.SelRight || mark(b))) ++b;
  DrawPart(LP, int(c0), int(a), fg, bg);
  DrawPart(LP, int(a), int(b), LP.SelFG, LP.SelBG);
  DrawPart(LP, int(b), int(c1), fg, bg);
}

void TCustomQuillEdit::DrawPart(const TLinePaint& LP, int CharFrom, int CharTo, TColor FG,
                                TColor BG) {
  if (CharFrom >= CharTo) return;
  const TDisplayLine& dl = *LP.DL;
  // x0 is where the first character starts and x1 where the last ends, in pixels.
  int x0 = ColumnToX(dl.CharCol[static_cast<size_t>(CharFrom)]);
  int x1 = ColumnToX(dl.ColEnd(static_cast<size_t>(CharTo - 1)));
  // A wide character cut by the left edge must not spill into the gutter.
  TRect r{std::max(x0, FGutterWidth + 2), LP.Row, x1, LP.Row + FTextHeight};
  if (r.Left >= r.Right) return;
  FTextDrawer->SetForeColor(FG);
  FTextDrawer->SetBackColor(BG);
  // Text still starts at x0 so a clipped wide character keeps its place; Cells gives each
  // character's width in cells.
  FTextDrawer->ExtTextOut(x0, LP.Row, true, true, r, dl.Chars.data() + CharFrom,
                          dl.Cells.data() + CharFrom, CharTo - CharFrom);
}

void TCustomQuillEdit::FillLineRest(const TLinePaint& LP, int FirstCol, int LastCol) {
  // Columns after the content up to LastCol, end exclusive: Width 20, FirstCol 1 and LastCol 80
  // fill columns 21 to 80.
  int from = std::max(LP.DL->Width + 1, FirstCol), to = LastCol + 1;
  if (from >= to) return;
  TCanvas& canvas = *FPaintCanvas;
  auto fill = [&](int c0, int c1, TColor Colour) {
    c0 = std::max(c0, from), c1 = std::min(c1, to);
    if (c0 >= c1) return;
    canvas.BrushColor = Colour;
    canvas.FillRect(
        {std::max(ColumnToX(c0), FGutterWidth + 2), LP.Row, ColumnToX(c1), LP.Row + FTextHeight});
  };
  if (LP.FullySelected) {
    fill(from, to, LP.SelBG);
  } else if (LP.AnySelection()) {
    fill(from, LP.SelLeft, LP.BG);
    // An INT_MAX selection end is cut at the window's last column.
    fill(LP.SelLeft, LP.SelRight == INT_MAX ? to : LP.SelRight, LP.SelBG);
    fill(LP.SelRight == INT_MAX ? to : LP.SelRight, to, LP.BG);
  } else {
    fill(from, to, LP.BG);
  }
}

// ---- Token query ---------------------------------------------------------------------------

bool TCustomQuillEdit::GetHighlighterAttriAtRowCol(TBufferCoord P, std::string& Token,
                                                   TQuillHighlighterAttributes*& Attri) {
  // A false return leaves an empty token and a null attribute.
  Token.clear();
  Attri = nullptr;
  if (!FHighlighter || P.y < 1 || P.y > FLines->Count()) return false;
  // The line's stored range must be valid before the highlighter starts from it.
  FDocument.ScanRangesTo(P.y - 1);
  const std::string& text = FLines->GetRef(P.y - 1);
  FHighlighter->SetRange(FLines->GetRange(P.y - 1));
  FHighlighter->SetLine(text, P.y - 1);
  for (; !FHighlighter->GetEol(); FHighlighter->Next()) {
    int start = FHighlighter->GetTokenPos();
    std::string_view token = FHighlighter->GetTokenView();
    // P.x is a 1-based byte column and the token position 0-based: a token at 4 of length 3 covers
    // P.x 5 to 7.
    if (P.x >= start + 1 && P.x < start + 1 + static_cast<int>(token.size())) {
      Token.assign(token);
      Attri = FHighlighter->GetTokenAttribute();
      return true;
    }
  }
  return false;
}

// ---- Invalidation --------------------------------------------------------------------------

TRect TCustomQuillEdit::TextAreaRect() const {
  // Starts at the gutter edge, so it includes the 2-pixel strip before column 1.
  return {FGutterWidth, 0, ClientWidth(), ClientHeight()};
}

void TCustomQuillEdit::InvalidateRectPending(const TRect& R) {
  if (R.Left >= R.Right || R.Top >= R.Bottom) return;
  // Outside a lines change the rectangle is invalidated at once; during one it is only gathered.
  if (!FStateFlags.Contains(sfLinesChanging)) {
    InvalidateRect(R);
    return;
  }
  TRect& acc = FInvalidateRect;
  // An empty accumulator takes R; otherwise it grows to the box holding both.
  if (acc.Left >= acc.Right || acc.Top >= acc.Bottom) {
    acc = R;
  } else {
    acc = {std::min(acc.Left, R.Left), std::min(acc.Top, R.Top), std::max(acc.Right, R.Right),
           std::max(acc.Bottom, R.Bottom)};
  }
}

namespace {
/// The visible part of lines A..B (either order; a negative B reaches the bottom).
bool VisibleRows(int A, int B, int TopLine, int LinesInWindow, int& First, int& Last) {
  // A negative B reaches the window's last row; the range may be given in either order.
  if (B < 0) B = TopLine + LinesInWindow;
  if (A > B) std::swap(A, B);
  First = std::max(A, TopLine);
  // Last can be one past the full rows, covering a partly shown row at the bottom.
  Last = std::min(B, TopLine + LinesInWindow);
  return First <= Last;
}
}  // namespace

void TCustomQuillEdit::InvalidateLines(int FirstLine, int LastLine) {
  // -1, -1 means the whole text area.
  if (FirstLine == -1 && LastLine == -1) {
    InvalidateRectPending(TextAreaRect());
    return;
  }
  int a, b;
  if (!VisibleRows(FirstLine, LastLine, FTopLine, FLinesInWindow, a, b)) return;
  InvalidateRectPending({FGutterWidth, (a - FTopLine) * FTextHeight, ClientWidth(),
                         (b - FTopLine + 1) * FTextHeight});
}

void TCustomQuillEdit::InvalidateGutterLines(int FirstLine, int LastLine) {
  if (FGutterWidth <= 0) return;
  if (FirstLine == -1 && LastLine == -1) {
    InvalidateRectPending({0, 0, FGutterWidth, ClientHeight()});
    return;
  }
  int a, b;
  if (!VisibleRows(FirstLine, LastLine, FTopLine, FLinesInWindow, a, b)) return;
  InvalidateRectPending(
      {0, (a - FTopLine) * FTextHeight, FGutterWidth, (b - FTopLine + 1) * FTextHeight});
}

void TCustomQuillEdit::InvalidateLine(int Line) {
  if (Line < FTopLine || Line > FTopLine + FLinesInWindow || Line > std::max(1, FLines->Count()))
    return;
  int y = (Line - FTopLine) * FTextHeight;
  // Spans the gutter and the text.
  InvalidateRectPending({0, y, ClientWidth(), y + FTextHeight});
}

void TCustomQuillEdit::InvalidateGutter() { InvalidateGutterLines(-1, -1); }

void TCustomQuillEdit::LinesChangedPaint() {
  TRect r = FInvalidateRect;
  // Cleared before invalidating so the next change starts from an empty rectangle.
  FInvalidateRect = {};
  if (r.Left < r.Right && r.Top < r.Bottom) InvalidateRect(r);
  // Reclamps the top line, which deleted lines may have left past the last allowed top line.
  if (!FOptions.Contains(eoScrollPastEof)) SetTopLine(FTopLine);
}

}  // namespace ql
