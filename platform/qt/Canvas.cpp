/** @file Canvas.cpp  Fonts and a canvas over QPainter. */
#include "Canvas.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "QtConvert.h"

namespace ql {

void TFont::SetHeight(int H) { FHeight = H; }

// The sign of FHeight is ignored and pixels are rounded to the nearest point. At 96 pixels per
// inch, FHeight -16 gives (1152 + 48) / 96 = 12 points.
int TFont::Size() const {
  int h = FHeight < 0 ? -FHeight : FHeight;
  return (h * 72 + PixelsPerInch / 2) / PixelsPerInch;
}

// Points are rounded to pixels and stored negative. At 96 pixels per inch, 12 points give (1152 +
// 36) / 72 = 16, so FHeight becomes -16.
void TFont::SetSize(int Points) { FHeight = -((Points * PixelsPerInch + 36) / 72); }

QFont TFont::ToQFont() const {
  QFont f(QString::fromStdString(Name));
  int px = FHeight < 0 ? -FHeight : FHeight;
  // A height of 0 falls back to 13 pixels.
  f.setPixelSize(px > 0 ? px : 13);
  f.setBold(Style & fsBold);
  f.setItalic(Style & fsItalic);
  f.setUnderline(Style & fsUnderline);
  f.setStrikeOut(Style & fsStrikeOut);
  // The TypeWriter hint asks Qt for a fixed-pitch face when Name cannot be matched.
  f.setStyleHint(QFont::TypeWriter);
  return f;
}

bool TFont::IsFixedPitch() const { return QFontInfo(ToQFont()).fixedPitch(); }

TCanvas::TCanvas(QPainter* Painter) : FPainter(Painter) {}
TCanvas::~TCanvas() = default;

void TCanvas::FillRect(const TRect& R) { FPainter->fillRect(ToQRect(R), ToQColor(BrushColor)); }

void TCanvas::FrameRect(const TRect& R) {
  FPainter->setPen(QPen(ToQColor(BrushColor), 1));
  FPainter->setBrush(Qt::NoBrush);
  // A 1-pixel pen makes drawRect cover width + 1 pixels, so one is taken off to stay inside R.
  // Left 0 and Right 10 frame pixels 0 to 9.
  FPainter->drawRect(QRect(R.Left, R.Top, R.Width() - 1, R.Height() - 1));
}

void TCanvas::MoveTo(int X, int Y) { FPenPos = {X, Y}; }

// Draws from the position set by MoveTo or by the previous LineTo, then moves that position to the
// line's end.
void TCanvas::LineTo(int X, int Y) {
  FPainter->setPen(QPen(ToQColor(PenColor), PenWidth));
  FPainter->drawLine(FPenPos.x, FPenPos.y, X, Y);
  FPenPos = {X, Y};
}

void TCanvas::ApplyFont() {
  FPainter->setFont(Font.ToQFont());
  FPainter->setPen(ToQColor(Font.Color));
}

void TCanvas::TextOut(int X, int Y, const std::string& Utf8) {
  ApplyFont();
  QFontMetrics fm(FPainter->font());
  // Y is the top of the text, but drawText takes a baseline, so the ascent is added.
  FPainter->drawText(X, Y + fm.ascent(), QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size())));
}

int TCanvas::TextWidth(const std::string& Utf8) {
  QFontMetrics fm(Font.ToQFont());
  return fm.horizontalAdvance(QString::fromUtf8(Utf8.data(), qsizetype(Utf8.size())));
}

// The text is ignored: every string gets the line height of the current font.
int TCanvas::TextHeight(const std::string&) {
  QFontMetrics fm(Font.ToQFont());
  return fm.height();
}

void TCanvas::SetClipRect(const TRect& R) { FPainter->setClipRect(ToQRect(R)); }

// Difference mode with white inverts each colour channel. The previous mode is put back so later
// drawing is unchanged.
void TCanvas::InvertRect(const TRect& R) {
  QPainter::CompositionMode mode = FPainter->compositionMode();
  FPainter->setCompositionMode(QPainter::CompositionMode_Difference);
  FPainter->fillRect(ToQRect(R), Qt::white);
  FPainter->setCompositionMode(mode);
}

void TCanvas::DrawPixels(int X, int Y, const TColor* Pixels, int Stride, int Width, int Rows) {
  // Stride counts pixels, not bytes: row y starts at Pixels[y * Stride]. A zero or negative size
  // draws nothing.
  if (Width <= 0 || Rows <= 0) return;
  QImage img(Width, Rows, QImage::Format_RGB32);
  for (int y = 0; y < Rows; ++y)
    for (int x = 0; x < Width; ++x) {
      TColor c = Pixels[y * Stride + x];
      img.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
  FPainter->drawImage(X, Y, img);
}

}  // namespace ql
