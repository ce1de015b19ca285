/** @file QuillEditScroll.cpp  The character cell and window metrics, the font, the visible window
 * over the text (TopLine, LeftChar), the scroll bars, and the caret the control draws and
 * blinks itself. */
#include <algorithm>
#include <climits>

#include "QuillEdit.h"
#include "QuillUnicode.h"
#include "highlighters/QuillEditHighlighter.h"

namespace ql {

namespace {
// Keeps the view over the text: the character cell size from the font and highlighter styles, how
// many columns and rows fit, the top line and left column with their clamping, the scroll bars
// that mirror them, and a caret the control draws by inverting a rectangle and blinks with a
// timer. FTextOffset, the x of column 1, depends on FGutterWidth, FLeftChar and FCharWidth and is
// recomputed when the first two change. While FPaintLock is held, UpdateScrollBars and UpdateCaret
// only set sfScrollbarChanged and sfCaretChanged.
constexpr int CaretBlinkMs = 530;
constexpr int AutoScrollMs = 100;
}  // namespace

void TCustomQuillEdit::InitPainting() {
  FFont.SetSize(10);
  FTextDrawer = std::make_unique<TheTextDrawer>(fsBold, FFont);
  FCaretTimer = std::make_unique<TTimer>();
  FCaretTimer->SetInterval(CaretBlinkMs);
  FCaretTimer->OnTimer = TNotifyEvent::Bind<&TCustomQuillEdit::CaretBlinkTick>(this);
  FScrollTimer = std::make_unique<TTimer>();
  FScrollTimer->SetInterval(AutoScrollMs);
  FScrollTimer->OnTimer = TNotifyEvent::Bind<&TCustomQuillEdit::ScrollTimerHandler>(this);
  TCustomControl::SetScrollBars(FScrollBars);
  // Cell size must be known before the gutter width, which RealGutterWidth computes from
  // FCharWidth.
  RecalcCharExtent();
  FGutterWidth = FGutter.RealGutterWidth(FCharWidth);
  // At LeftChar 1, column 1 starts 2 pixels right of the gutter.
  FTextOffset = FGutterWidth + 2;
  SizeOrFontChanged(true);
}

// ---- Font and metrics ----------------------------------------------------------------------

void TCustomQuillEdit::SetFont(const TFont& Value) {
  // A fixed-pitch font replaces the whole font.
  if (Value.IsFixedPitch()) {
    FFont = Value;
  } else {
    // A proportional font lends its size, style and colour; the face stays fixed-pitch.
    FFont.Color = Value.Color;
    FFont.Style = Value.Style;
    FFont.SetHeight(Value.Height());
  }
  FontChanged();
  // The line-number gutter's width depends on the font.
  if (FGutter.ShowLineNumbers()) GutterChanged(this);
}

void TCustomQuillEdit::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Invalidate();
}

void TCustomQuillEdit::FontChanged() {
  RecalcCharExtent();
  SizeOrFontChanged(true);
}

void TCustomQuillEdit::RecalcCharExtent() {
  // With a highlighter, bold and italic come from any of its attributes instead of the font.
  bool bold = FFont.Style & fsBold, italic = FFont.Style & fsItalic;
  if (FHighlighter) {
    bold = italic = false;
    for (int i = 0; i < FHighlighter->GetAttribCount(); ++i) {
      TFontStyles style = FHighlighter->GetAttribute(i)->Style();
      bold = bold || (style & fsBold);
      italic = italic || (style & fsItalic);
    }
  }
  FTextDrawer->SetBaseFont(&FFont);
  // Height is measured with italic and width with bold when any style uses them, so every style
  // fits one cell; both are at least 1 because they are used as divisors.
  FTextDrawer->SetBaseStyle(italic ? fsItalic : TFontStyles(0));
  FTextHeight = std::max(1, FTextDrawer->GetCharHeight() + FExtraLineSpacing);
  if (bold) FTextDrawer->SetBaseStyle(fsBold);
  FCharWidth = std::max(1, FTextDrawer->GetCharWidth());
}

void TCustomQuillEdit::SizeOrFontChanged(bool FontChanged) {
  // Columns that fit after the gutter and the 2-pixel strip: width 700, gutter 40, cell 8 give 82.
  FCharsInWindow = std::max(0, (ClientWidth() - FGutterWidth - 2) / FCharWidth);
  FLinesInWindow = ClientHeight() / FTextHeight;
  if (FontChanged) {
    if (FGutter.ShowLineNumbers())
      GutterChanged(this);
    else
      UpdateScrollBars();
    InitializeCaret();
    // The caret was just rebuilt, so any pending caret change is dropped.
    FStateFlags.Exclude(sfCaretChanged);
    Invalidate();
  } else {
    UpdateScrollBars();
  }
  FStateFlags.Exclude(sfScrollbarChanged);
  // Reclamps both scroll positions for the new window size.
  if (!FOptions.Contains(eoScrollPastEol)) SetLeftChar(FLeftChar);
  if (!FOptions.Contains(eoScrollPastEof)) SetTopLine(FTopLine);
}

void TCustomQuillEdit::SetGutterWidth(int Value) {
  Value = std::max(Value, 0);
  if (Value == FGutterWidth) return;
  FGutterWidth = Value;
  // Gutter 40, LeftChar 5 and cell 8 give 40 + 2 - 32 = 10, so column 5 starts at pixel 42.
  FTextOffset = FGutterWidth + 2 - (FLeftChar - 1) * FCharWidth;
  FCharsInWindow = std::max(0, (ClientWidth() - FGutterWidth - 2) / FCharWidth);
  UpdateScrollBars();
  UpdateCaret();
  Invalidate();
}

void TCustomQuillEdit::Resize() { SizeOrFontChanged(false); }

// ---- Positions -----------------------------------------------------------------------------

TBufferCoord TCustomQuillEdit::LogicalToPhysicalPos(TBufferCoord P) const {
  // Logical columns are byte columns, physical ones display columns with tabs and wide characters
  // expanded.
  return {DisplayColOf(P.y, P.x, FTabWidth), P.y};
}

TBufferCoord TCustomQuillEdit::PhysicalToLogicalPos(TBufferCoord P) const {
  return {ByteColOf(P.y, P.x, FTabWidth), P.y};
}

int TCustomQuillEdit::DisplayColOf(int Line, int Col, int TabWidth) const {
  return FLongLines.DisplayCol(FLines->GetRef(Line - 1), Line - 1, Col, TabWidth);
}

int TCustomQuillEdit::ByteColOf(int Line, int DispCol, int TabWidth, bool* Inside) const {
  return FLongLines.ByteCol(FLines->GetRef(Line - 1), Line - 1, DispCol, TabWidth, Inside);
}

TCellMark TCustomQuillEdit::MarkBeforeCell(int Line, int64_t Cell) const {
  const std::string& text = FLines->GetRef(Line - 1);
  // Near the line's start no cell index is needed; Prepare readies the long-line cache, and an
  // empty mark means building from the start.
  if (Cell <= TQuillLongLineCells::NearStart) {
    FLongLines.Prepare(text, Line - 1, FTabWidth);
    return {};
  }
  const TQuillCellIndex* index = FLongLines.Find(text, Line - 1, FTabWidth);
  return index ? index->MarkBeforeCell(Cell, FTabWidth) : TCellMark{};
}

TPoint TCustomQuillEdit::RowColumnToPixels(TBufferCoord DisplayPos) const {
  // The y is one pixel into the row.
  return {(DisplayPos.x - 1) * FCharWidth + FTextOffset,
          (DisplayPos.y - FTopLine) * FTextHeight + 1};
}

int TCustomQuillEdit::CaretXPix() const {
  return RowColumnToPixels(LogicalToPhysicalPos(CaretXY())).x;
}
int TCustomQuillEdit::CaretYPix() const { return RowColumnToPixels({1, CaretY()}).y; }

// ---- The visible window --------------------------------------------------------------------

int TCustomQuillEdit::MaxTopLine() const {
  int count = FLines->Count();
  // With eoScrollPastEof the last line may be the top line; otherwise the last full page is the
  // limit.
  if (FOptions.Contains(eoScrollPastEof)) return std::max(1, count);
  return std::max(1, count - FLinesInWindow + 1);
}

int TCustomQuillEdit::MaxScrollWidth() const {
  // One column more than the longest line, so that the caret after its end can be seen; a
  // line longer than MaxLeftChar stays reachable to its end.
  int longest = FLines->GetLengthOfLongestLine() + 1;
  return FOptions.Contains(eoScrollPastEol) ? std::max(FMaxLeftChar, longest) : longest;
}

void TCustomQuillEdit::SetTopLine(int Value) {
  Value = std::clamp(Value, 1, MaxTopLine());
  if (Value == FTopLine) return;
  int delta = FTopLine - Value;
  FTopLine = Value;
  UpdateScrollBars();
  // A shift smaller than the window moves the pixels, so only the uncovered rows need painting.
  if (std::abs(delta) < FLinesInWindow) {
    ScrollWindow(0, delta * FTextHeight, {0, 0, ClientWidth(), ClientHeight()});
    // The caret's pixels moved with the text: repaint where they went.
    TRect moved = FCaretRect;
    moved.Top += delta * FTextHeight, moved.Bottom += delta * FTextHeight;
    InvalidateRect(moved);
  } else {
    Invalidate();
  }
  UpdateCaret();
  StatusChanged({scTopLine});
}

void TCustomQuillEdit::SetLeftChar(int Value) {
  Value = std::clamp(Value, 1, std::max(1, MaxScrollWidth() - FCharsInWindow + 1));
  if (Value == FLeftChar) return;
  FLeftChar = Value;
  FTextOffset = FGutterWidth + 2 - (FLeftChar - 1) * FCharWidth;
  UpdateScrollBars();
  InvalidateRect(TextAreaRect());
  UpdateCaret();
  StatusChanged({scLeftChar});
}

void TCustomQuillEdit::EnsureCursorPosVisible() {
  // Both axes are set under one paint lock, during which scroll bar and caret updates are only
  // marked pending.
  IncPaintLock();
  int x = LogicalToPhysicalPos(CaretXY()).x;
  int columns = std::max(1, FCharsInWindow), rows = std::max(1, FLinesInWindow);
  // A caret left of the window becomes the first column, one right of it the last: LeftChar 1, 80
  // columns and x 100 give LeftChar 21.
  if (x < FLeftChar)
    SetLeftChar(x);
  else if (x >= FLeftChar + columns)
    SetLeftChar(x - columns + 1);
  else
    SetLeftChar(FLeftChar);
  const int y = CaretY();
  if (y < FTopLine)
    SetTopLine(y);
  else if (y > FTopLine + rows - 1)
    SetTopLine(y - rows + 1);
  else
    SetTopLine(FTopLine);
  DecPaintLock();
}

// ---- Scroll bars ---------------------------------------------------------------------------

void TCustomQuillEdit::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  TCustomControl::SetScrollBars(Value);
  UpdateScrollBars();
  Invalidate();
}

void TCustomQuillEdit::UpdateScrollBars() {
  if (FPaintLock > 0) {
    FStateFlags.Include(sfScrollbarChanged);
    return;
  }
  FStateFlags.Exclude(sfScrollbarChanged);
  if (FScrollBars == TScrollStyle::ssNone) return;
  if (FScrollBars != TScrollStyle::ssVertical)
    SetScrollRange(TScrollBarKind::sbHorizontal, 1, MaxScrollWidth(), std::max(1, FCharsInWindow),
                   FLeftChar);
  if (FScrollBars != TScrollStyle::ssHorizontal) {
    // Qt's bars take 32-bit ranges: no scaling of long documents is needed.
    int n = FLines->Count();
    // With eoScrollPastEof the range grows so the last line can reach the top.
    if (FOptions.Contains(eoScrollPastEof)) n += FLinesInWindow - 1;
    SetScrollRange(TScrollBarKind::sbVertical, 1, std::max(1, n), std::max(1, FLinesInWindow),
                   FTopLine);
  }
}

void TCustomQuillEdit::ScrollBarChanged(TScrollBarKind Bar, TScrollCode Code, int Pos) {
  // eoScrollByOneLess pages one less so one row or column stays in view.
  bool oneLess = FOptions.Contains(eoScrollByOneLess);
  if (Bar == TScrollBarKind::sbHorizontal) {
    int page = FCharsInWindow - (oneLess ? 1 : 0);
    switch (Code) {
      case TScrollCode::scLineUp:
        SetLeftChar(FLeftChar - 1);
        break;
      case TScrollCode::scLineDown:
        SetLeftChar(FLeftChar + 1);
        break;
      case TScrollCode::scPageUp:
        SetLeftChar(FLeftChar - page);
        break;
      case TScrollCode::scPageDown:
        SetLeftChar(FLeftChar + page);
        break;
      case TScrollCode::scTop:
        SetLeftChar(1);
        break;
      case TScrollCode::scBottom:
        SetLeftChar(MaxScrollWidth());
        break;
      case TScrollCode::scTrack:
      case TScrollCode::scPosition:
        SetLeftChar(Pos);
        break;
      case TScrollCode::scEndScroll:
        break;
    }
    UpdateScrollBars();
    return;
  }
  int page = FLinesInWindow - (oneLess ? 1 : 0);
  switch (Code) {
    case TScrollCode::scLineUp:
      SetTopLine(FTopLine - 1);
      break;
    case TScrollCode::scLineDown:
      SetTopLine(FTopLine + 1);
      break;
    case TScrollCode::scPageUp:
      SetTopLine(FTopLine - page);
      break;
    case TScrollCode::scPageDown:
      SetTopLine(FTopLine + page);
      break;
    case TScrollCode::scTop:
      SetTopLine(1);
      break;
    case TScrollCode::scBottom:
      // Asks for the last line; SetTopLine clamps it to MaxTopLine.
      SetTopLine(FLines->Count());
      break;
    case TScrollCode::scTrack:
    case TScrollCode::scPosition:
      SetTopLine(Pos);
      if (Code == TScrollCode::scTrack && FOptions.Contains(eoShowScrollHint))
        ShowHintAt(Format("Top Line: %d", FTopLine), {ClientWidth() - 4 - 200, 10});
      break;
    case TScrollCode::scEndScroll:
      ShowHintAt("", {});
      break;
  }
  UpdateScrollBars();
  Update();
}

// ---- Caret ---------------------------------------------------------------------------------

void TCustomQuillEdit::InitializeCaret() {
  TQuillEditCaretType shape = InsertMode() ? FInsertCaret : FOverwriteCaret;
  // Caret height leaves 2 pixels of the row; at least 1.
  int h = std::max(1, FTextHeight - 2);
  switch (shape) {
    case ctVerticalLine:
      // The 2-pixel line starts one pixel left of the cell, straddling the column's boundary.
      FCaretSize = {2, h}, FCaretOffset = {-1, 0};
      break;
    case ctHorizontalLine:
      FCaretSize = {FCharWidth, 2}, FCaretOffset = {0, FTextHeight - 2};
      break;
    case ctHalfBlock:
      FCaretSize = {FCharWidth, h / 2}, FCaretOffset = {0, h / 2};
      break;
    case ctBlock:
      FCaretSize = {FCharWidth, h}, FCaretOffset = {0, 0};
      break;
  }
  HideCaret();
  UpdateCaret();
}

TRect TCustomQuillEdit::ComputeCaretRect() const {
  // While the input method composes, the caret stands at its cursor in the composition.
  int x = CaretXPix() + PreeditCursorCells() * FCharWidth + FCaretOffset.x;
  int y = CaretYPix() + FCaretOffset.y;
  // A caret off the window or left of the text area gets an empty rectangle, which hides it.
  if (x < FGutterWidth + 2 - 1 || x >= ClientWidth() || y < 0 || y >= ClientHeight()) return {};
  return {std::max(x, FGutterWidth + 1), y, x + FCaretSize.x, y + FCaretSize.y};
}

void TCustomQuillEdit::UpdateCaret() {
  // Unfocused or under a paint lock, the caret only marks itself pending.
  if (FPaintLock > 0 || !Focused()) {
    FStateFlags.Include(sfCaretChanged);
    return;
  }
  FStateFlags.Exclude(sfCaretChanged);
  TRect r = ComputeCaretRect();
  if (r.Width() <= 0) {
    HideCaret();
    FCaretRect = {};
  } else {
    // The old rectangle is repainted so the previous caret image is erased.
    if (!(r == FCaretRect)) InvalidateRect(FCaretRect);
    FCaretRect = r;
    ShowCaret();
    // Moving the caret restarts the blink with the caret shown.
    FCaretBlinkOn = true;
    InvalidateRect(FCaretRect);
    FCaretTimer->SetEnabled(true);
  }
  InputMethodUpdate();
}

void TCustomQuillEdit::ShowCaret() {
  // eoNoCaret keeps the caret hidden.
  if (FOptions.Contains(eoNoCaret) || FStateFlags.Contains(sfCaretVisible)) return;
  FStateFlags.Include(sfCaretVisible);
  FCaretBlinkOn = true;
  InvalidateRect(FCaretRect);
  FCaretTimer->SetEnabled(true);
}

void TCustomQuillEdit::HideCaret() {
  if (!FStateFlags.Contains(sfCaretVisible)) return;
  FStateFlags.Exclude(sfCaretVisible);
  FCaretTimer->SetEnabled(false);
  InvalidateRect(FCaretRect);
}

void TCustomQuillEdit::CaretBlinkTick(TObject*) {
  if (!FStateFlags.Contains(sfCaretVisible)) return;
  // Each tick flips the blink state and repaints the caret's rectangle to show or hide it.
  FCaretBlinkOn = !FCaretBlinkOn;
  InvalidateRect(FCaretRect);
}

void TCustomQuillEdit::DoEnter() {
  InitializeCaret();
  // With FHideSelection, selection colours depend on focus, so the text is repainted.
  if (FHideSelection && SelAvail()) Invalidate();
}

void TCustomQuillEdit::DoExit() {
  HideCaret();
  if (FHideSelection && SelAvail()) Invalidate();
}

}  // namespace ql
