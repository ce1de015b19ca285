/** @file Canvas.h  Fonts and a canvas over QPainter for controls and the print job. */
#pragma once

#include <memory>
#include <string>

#include "platform/base/Graphics.h"
#include "platform/base/SysUtils.h"

class QPainter;
class QFont;

namespace ql {

/// A font description. Height < 0 is the character height in pixels (as the classic
/// logical font); Size is in points. Setting one recomputes the other at 96 dpi.
class TFont {
 public:
  std::string Name = "Courier New";
  TFontStyles Style = 0;
  TColor Color = clWindowText;

  int Height() const { return FHeight; }
  void SetHeight(int H);
  int Size() const;
  void SetSize(int Points);
  int PixelsPerInch = 96;

  /// The Qt font: a pixel-size font of the family, style applied.
  QFont ToQFont() const;
  bool IsFixedPitch() const;

  friend bool operator==(const TFont& a, const TFont& b) {
    return a.Name == b.Name && a.Style == b.Style && a.Color == b.Color && a.FHeight == b.FHeight;
  }

 private:
  int FHeight = -13;
};

/// Drawing on a widget, a picture or a printer page; the painter belongs to the caller.
class TCanvas {
 public:
  explicit TCanvas(QPainter* Painter);
  ~TCanvas();
  QPainter* Painter() const { return FPainter; }

  TFont Font;
  TColor BrushColor = clWindow;
  TColor PenColor = clBlack;
  int PenWidth = 1;

  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  /// Draws UTF-8 text with its top-left corner at (X, Y) in the font; no background.
  void TextOut(int X, int Y, const std::string& Utf8);
  int TextWidth(const std::string& Utf8);
  int TextHeight(const std::string& Utf8);
  void SetClipRect(const TRect& R);
  /// Inverts the colours of R (the caret).
  void InvertRect(const TRect& R);
  /// Copies Rows x Width pixels (0x00BBGGRR, Stride pixels per row) with the top-left at (X, Y).
  void DrawPixels(int X, int Y, const TColor* Pixels, int Stride, int Width, int Rows);

 private:
  void ApplyFont();
  QPainter* FPainter;
  TPoint FPenPos;
};

}  // namespace ql
