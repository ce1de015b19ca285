/** @file QuillTextDrawer.cpp  The text drawer and font stock over QRawFont and QPainter. */
#include "QuillTextDrawer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtMath>
#include <algorithm>

#include "QtConvert.h"

namespace ql {

/// The Qt fonts of one style variant: the font for fallback drawing and its raw font for
/// positioned glyph runs.
struct TheFontHandle {
  // Font keeps underline and strike-out for cell-by-cell drawing; Raw is built from a copy without
  // them.
  QFont Font;
  QRawFont Raw;
};

TheSharedFontsInfo::TheSharedFontsInfo() = default;
TheSharedFontsInfo::~TheSharedFontsInfo() = default;

// ---- TheFontsInfoManager -------------------------------------------------------------------

TheFontsInfoManager& GetFontsInfoManager() {
  // One manager per process, built on first use.
  static TheFontsInfoManager manager;
  return manager;
}

// Drops the handles of entries still listed when the manager dies.
TheFontsInfoManager::~TheFontsInfoManager() {
  for (auto& entry : FList) DestroyFontHandles(*entry);
}

// The key holds the name, the pixel size without the sign of Height, and the weight, separated by
// NUL characters. Italic and underline are not in it because one entry holds every style variant.
// Example: "Mono" with Height −13, not bold, gives "Mono", "13" and "400".
std::string TheFontsInfoManager::RetrieveLogFontForComparison(const TFont& Font) {
  int px = Font.Height() < 0 ? -Font.Height() : Font.Height();
  return Font.Name + '\0' + std::to_string(px) + '\0' + ((Font.Style & fsBold) ? "700" : "400");
}

TheSharedFontsInfo* TheFontsInfoManager::FindFontsInfo(const std::string& LogFont) const {
  for (const auto& entry : FList)
    if (entry->BaseLogFont == LogFont) return entry.get();
  return nullptr;
}

// The entry starts with no references; GetFontsInfo adds the first. Slot i of FontsData gets the
// style whose bit pattern is i.
TheSharedFontsInfo* TheFontsInfoManager::CreateFontsInfo(const TFont& Font,
                                                         const std::string& LogFont) {
  auto entry = std::make_unique<TheSharedFontsInfo>();
  entry->BaseFont = Font;
  entry->BaseLogFont = LogFont;
  for (size_t i = 0; i < entry->FontsData.size(); ++i)
    entry->FontsData[i].Style = static_cast<TFontStyles>(i);
  FList.push_back(std::move(entry));
  return FList.back().get();
}

// Every call adds a reference, also when the entry already existed; each needs one
// ReleaseFontsInfo.
TheSharedFontsInfo* TheFontsInfoManager::GetFontsInfo(const TFont& Font) {
  std::string key = RetrieveLogFontForComparison(Font);
  TheSharedFontsInfo* entry = FindFontsInfo(key);
  if (!entry) entry = CreateFontsInfo(Font, key);
  ++entry->RefCount;
  return entry;
}

// Null is ignored. The last release frees the handles and erases the entry, which deletes it:
// Entry must not be used afterwards.
void TheFontsInfoManager::ReleaseFontsInfo(TheSharedFontsInfo* Entry) {
  if (!Entry || --Entry->RefCount > 0) return;
  DestroyFontHandles(*Entry);
  std::erase_if(FList, [Entry](const auto& e) { return e.get() == Entry; });
}

void TheFontsInfoManager::LockFontsInfo(TheSharedFontsInfo* Entry) { ++Entry->LockCount; }

// The last unlock frees the Qt fonts of every style but keeps the entry and its metrics. An extra
// unlock leaves the count at 0.
void TheFontsInfoManager::UnLockFontsInfo(TheSharedFontsInfo* Entry) {
  if (--Entry->LockCount <= 0) {
    Entry->LockCount = 0;
    DestroyFontHandles(*Entry);
  }
}

void TheFontsInfoManager::DestroyFontHandles(TheSharedFontsInfo& Entry) {
  for (auto& data : Entry.FontsData) data.Handle.reset();
}

// ---- TheFontStock --------------------------------------------------------------------------

TheFontStock::TheFontStock(const TFont& Font) { SetBaseFont(&Font); }

TheFontStock::~TheFontStock() { ReleaseEntry(); }

// Handles are unlocked before the reference is given back, because that release may delete the
// entry.
void TheFontStock::ReleaseEntry() {
  if (!FpInfo) return;
  ReleaseFontHandles();
  GetFontsInfoManager().ReleaseFontsInfo(FpInfo);
  FpInfo = nullptr;
  FCurrentData = nullptr;
}

// The new entry is fetched before the old one is released. For the same key, the extra reference
// is returned at once and the current style and handles stay; otherwise the stock moves to the new
// entry in Font's style.
void TheFontStock::SetBaseFont(const TFont* Font) {
  if (!Font) throw EheFontStockException("SetBaseFont: 'Value' must be specified.");
  TheSharedFontsInfo* entry = GetFontsInfoManager().GetFontsInfo(*Font);
  if (entry == FpInfo) {
    GetFontsInfoManager().ReleaseFontsInfo(entry);
    return;
  }
  ReleaseEntry();
  FpInfo = entry;
  SetStyle(Font->Style);
}

// Each stock locks its entry at most once; the flag keeps lock and unlock paired.
void TheFontStock::UseFontHandles() {
  if (FUsingFontHandles) return;
  GetFontsInfoManager().LockFontsInfo(FpInfo);
  FUsingFontHandles = true;
}

void TheFontStock::ReleaseFontHandles() {
  if (!FUsingFontHandles) return;
  GetFontsInfoManager().UnLockFontsInfo(FpInfo);
  FUsingFontHandles = false;
}

// Only the low four bits choose the variant, so the index is below 16. Handles are created on
// first use and then shared by every stock on the same entry, until the last unlock frees them.
void TheFontStock::SetStyle(TFontStyles Style) {
  int index = Style & 15;
  UseFontHandles();
  TheFontData& data = FpInfo->FontsData[static_cast<size_t>(index)];
  FCurrentData = &data;
  FCurrentStyle = static_cast<TFontStyles>(index);
  if (data.Handle) return;
  TFont f = FpInfo->BaseFont;
  f.Style = static_cast<TFontStyles>(index);
  data.Handle = std::make_unique<TheFontHandle>();
  data.Handle->Font = f.ToQFont();
  // Glyph runs carry no decoration: underline and strike-out are drawn by the run itself.
  QFont plain = data.Handle->Font;
  plain.setUnderline(false);
  plain.setStrikeOut(false);
  data.Handle->Raw = QRawFont::fromFont(plain);
  CalcFontAdvance(data);
}

// The 1e-6 keeps float noise such as 8.0000001 from rounding up to 9. Advance and height are at
// least 1; a double-width character takes two advances.
void TheFontStock::CalcFontAdvance(TheFontData& Data) {
  QFontMetricsF fm(Data.Handle->Font);
  Data.CharAdvance = std::max(1, qCeil(fm.horizontalAdvance(QLatin1Char('M')) - 1e-6));
  Data.CharHeight = std::max(1, qCeil(fm.height() - 1e-6));
  Data.Ascent = qCeil(fm.ascent() - 1e-6);
  Data.DBCharAdvance = 2 * Data.CharAdvance;
}

// ---- TheTextDrawer -------------------------------------------------------------------------

TheTextDrawer::TheTextDrawer(TFontStyles CalcExtentStyle, const TFont& BaseFont)
    : FFontStock(std::make_unique<TheFontStock>(BaseFont)), FCalcExtentBaseStyle(CalcExtentStyle) {
  // The stock already holds BaseFont, so this mainly takes the metrics from the extent style and
  // then selects BaseFont's own style.
  SetBaseFont(&BaseFont);
}

TheTextDrawer::~TheTextDrawer() = default;

// The cell metrics always come from the extent-style variant; only then does the drawer switch to
// the font's own style for drawing. Cached distances are dropped because the advance may change.
void TheTextDrawer::SetBaseFont(const TFont* Font) {
  if (!Font) throw EheTextDrawerException("SetBaseFont: 'Value' must be specified.");
  ReleaseETODist();
  FFontStock->SetBaseFont(Font);
  FFontStock->SetStyle(FCalcExtentBaseStyle);
  FCharAdvance = FFontStock->GetCharAdvance();
  FCharHeight = FFontStock->GetCharHeight();
  FAscent = FFontStock->GetAscent();
  SetStyle(Font->Style);
}

// The metrics change as in SetBaseFont, but the drawing style in use before the call is restored
// afterwards.
void TheTextDrawer::SetBaseStyle(TFontStyles Style) {
  if (Style == FCalcExtentBaseStyle) return;
  FCalcExtentBaseStyle = Style;
  ReleaseETODist();
  TFontStyles current = FFontStock->Style();
  FFontStock->SetStyle(Style);
  FCharAdvance = FFontStock->GetCharAdvance();
  FCharHeight = FFontStock->GetCharHeight();
  FAscent = FFontStock->GetAscent();
  SetStyle(current);
}

void TheTextDrawer::SetStyle(TFontStyles Style) {
  FFontStock->SetStyle(Style);
  AfterStyleSet();
}

// FCurrentFont points into the shared entry's handle; it is null once the handles are released.
void TheTextDrawer::AfterStyleSet() { FCurrentFont = FFontStock->FontHandle(); }

void TheTextDrawer::SetForeColor(TColor Color) { FColor = Color; }
void TheTextDrawer::SetBackColor(TColor Color) { FBkColor = Color; }

// An unchanged value does nothing; a new one drops the cached distances. DoSetCharExtra does
// nothing here.
void TheTextDrawer::SetCharExtra(int Value) {
  if (Value == FCharExtra) return;
  FCharExtra = Value;
  ReleaseETODist();
  DoSetCharExtra(Value);
}

void TheTextDrawer::DoSetCharExtra(int Value) { (void)Value; }

// After this, ExtTextOut draws nothing until SetStyle or BeginDrawing selects a style again.
void TheTextDrawer::ReleaseTemporaryResources() {
  FFontStock->ReleaseFontHandles();
  FCurrentFont = nullptr;
}

// Nested calls on the same canvas only count; the outermost one saves the painter state and
// reacquires the font handles. Another canvas while drawing raises.
void TheTextDrawer::BeginDrawing(TCanvas& Canvas) {
  if (FDrawingCount > 0 && FCanvas != &Canvas)
    throw EheTextDrawerException("BeginDrawing: drawing on another canvas");
  if (FDrawingCount++ > 0) return;
  FCanvas = &Canvas;
  FCanvas->Painter()->save();
  // The handles may have been released since the style was chosen.
  SetStyle(FFontStock->Style());
}

// An unbalanced call is ignored; only the outermost one restores the painter.
void TheTextDrawer::EndDrawing() {
  if (FDrawingCount == 0) return;
  if (--FDrawingCount > 0) return;
  FCanvas->Painter()->restore();
  FCanvas = nullptr;
}

// The size rounds up past the next multiple of 64: Length 70 gives 128, and so does 64. New slots
// take the current character width; existing ones keep their values.
void TheTextDrawer::GrowETODist(int Length) {
  if (static_cast<int>(FETODist.size()) >= Length) return;
  size_t size = static_cast<size_t>((Length & ~63) + 64);
  FETODist.resize(size, GetCharWidth());
}

// Each code point takes one cell, and the rectangle spans n cells of the current width.
void TheTextDrawer::TextOut(int X, int Y, std::string_view Utf8) {
  QString s = QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size()));
  std::u32string chars = s.toStdU32String();
  std::vector<uint8_t> cells(chars.size(), 1);
  int n = static_cast<int>(chars.size());
  TRect r{X, Y, X + n * GetCharWidth(), Y + FCharHeight};
  ExtTextOut(X, Y, false, false, r, chars.data(), cells.data(), n);
}

// Opaque fills the background even when no text follows. The glyph-run path needs one glyph per
// code point, no glyph 0 (absent from the font) and no zero-cell mark; anything else is drawn cell
// by cell.
void TheTextDrawer::ExtTextOut(int X, int Y, bool Opaque, bool Clipped, const TRect& R,
                               const char32_t* Text, const uint8_t* Cells, int Count) {
  if (!FCanvas) return;
  QPainter* p = FCanvas->Painter();
  if (Opaque) p->fillRect(ToQRect(R), ToQColor(FBkColor));
  if (Count <= 0 || !FCurrentFont) return;
  GrowETODist(Count);
  if (Clipped) p->setClipRect(ToQRect(R));
  int baseline = Y + FAscent;
  QString s = QString::fromUcs4(Text, Count);
  QList<quint32> glyphs = FCurrentFont->Raw.glyphIndexesForString(s);
  bool complete = glyphs.size() == Count &&
                  std::find(glyphs.begin(), glyphs.end(), 0u) == glyphs.end() &&
                  std::find(Cells, Cells + Count, 0) == Cells + Count;
  if (!complete) {
    // Qt's font fallback and the placing of combining marks apply only to text drawn as text.
    DrawRunCellByCell(Text, Cells, Count, X, baseline);
  } else {
    // Positions from the run's origin: Qt draws underline and strike-out from that origin.
    QList<QPointF> positions;
    positions.reserve(Count);
    // Each glyph starts where the previous cells end: distance 10 and cells 1, 2, 1 give x
    // positions 0, 10 and 30.
    int x = 0;
    for (int i = 0; i < Count; ++i) {
      positions.append(QPointF(x, 0));
      x += FETODist[static_cast<size_t>(i)] * Cells[i];
    }
    QGlyphRun run;
    run.setRawFont(FCurrentFont->Raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    run.setUnderline(FCurrentFont->Font.underline());
    run.setStrikeOut(FCurrentFont->Font.strikeOut());
    p->setPen(ToQColor(FColor));
    p->drawGlyphRun(QPointF(X, baseline), run);
  }
  if (Clipped) p->setClipping(false);
}

// Each character is drawn as text at its cell's start, so Qt can find it in another font; spaces
// are skipped. A mark in a following zero-cell slot is centred on that cell: width 10 and a mark
// whose ink centre is at 3 draw it at x+2, putting its ink centre at x+5.
void TheTextDrawer::DrawRunCellByCell(const char32_t* Text, const uint8_t* Cells, int Count, int X,
                                      int Baseline) {
  QPainter* p = FCanvas->Painter();
  p->setFont(FCurrentFont->Font);
  p->setPen(ToQColor(FColor));
  int x = X;
  for (int i = 0; i < Count;) {
    int width = FETODist[static_cast<size_t>(i)] * Cells[i];
    if (Text[i] != U' ') p->drawText(QPointF(x, Baseline), QString::fromUcs4(&Text[i], 1));
    // A mark that takes no cell is centred on the character before it: monospaced fonts
    // often give marks a full advance and no attachment of their own.
    for (++i; i < Count && Cells[i] == 0; ++i) {
      QString mark = QString::fromUcs4(&Text[i], 1);
      QPainterPath path;  // its outline, from whichever font the fallback finds it in
      path.addText(0, 0, p->font(), mark);
      QRectF ink = path.boundingRect();
      p->drawText(QPointF(x + width / 2.0 - ink.center().x(), Baseline), mark);
    }
    x += width;
  }
}

}  // namespace ql
