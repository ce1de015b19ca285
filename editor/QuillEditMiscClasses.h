/** @file QuillEditMiscClasses.h  The editor's small option objects: gutter, selection colours,
 * bookmark options, and the built-in bookmark glyphs. Each option object tells its owner
 * editor about a change through OnChange. */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/base/Events.h"
#include "platform/base/Graphics.h"
#include "platform/qt/Controls.h"

namespace ql {

class TQuillGutter : public TObject {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  bool ShowLineNumbers() const { return FShowLineNumbers; }
  void SetShowLineNumbers(bool Value);
  int DigitCount() const { return FDigitCount; }
  void SetDigitCount(int Value);
  bool LeadingZeros() const { return FLeadingZeros; }
  void SetLeadingZeros(bool Value);
  bool ZeroStart() const { return FZeroStart; }
  void SetZeroStart(bool Value);
  int LeftOffset() const { return FLeftOffset; }
  void SetLeftOffset(int Value);
  int RightOffset() const { return FRightOffset; }
  void SetRightOffset(int Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool UseFontStyle() const { return FUseFontStyle; }
  void SetUseFontStyle(bool Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  /// The digit count actually used for line numbers.
  int AutoSizeDigitCount() const { return FAutoSizeDigitCount; }

  /// Fits the digit count to the number of lines (see the class comment of the editor).
  void AutoSizeDigitCount(int LinesCount);
  /// Line number right-aligned in the digit count; zeros instead of spaces with LeadingZeros.
  std::string FormatLineNumber(int Line) const;
  /// Pixels the gutter takes for a given character width (0 when hidden).
  int RealGutterWidth(int CharWidth) const;
  /// Copies every value except the cursor and the font-style flag, then fires OnChange.
  void Assign(const TQuillGutter& Source);

  TNotifyEvent OnChange;

 private:
  void Changed() { OnChange(this); }
  template <typename T>
  void Store(T& Field, T Value);

  TColor FColor = clBtnFace;
  int FWidth = 30;
  bool FShowLineNumbers = false;
  int FDigitCount = 4;
  bool FLeadingZeros = false;
  bool FZeroStart = false;
  int FLeftOffset = 16;
  int FRightOffset = 2;
  TCursor FCursor = TCursor::crDefault;
  bool FVisible = true;
  bool FUseFontStyle = false;
  bool FAutoSize = false;
  int FAutoSizeDigitCount = 4;
};

class TQuillSelectedColor : public TObject {
 public:
  TColor Background() const { return FBG; }
  void SetBackground(TColor Value);
  TColor Foreground() const { return FFG; }
  void SetForeground(TColor Value);
  TNotifyEvent OnChange;

 private:
  TColor FBG = clHighlight;
  TColor FFG = clHighlightText;
};

class TQuillBookMarkOpt : public TObject {
 public:
  explicit TQuillBookMarkOpt(TObject* Owner = nullptr) : FOwner(Owner) {}
  /// The image list glyphs are drawn from; none by default (the built-in glyphs are used).
  TObject* BookmarkImages() const { return FBookmarkImages; }
  void SetBookmarkImages(TObject* Value);
  /// The image list is going away: forget it and repaint.
  void BookmarkImagesDestroyed();
  bool DrawBookmarksFirst() const { return FDrawBookmarksFirst; }
  void SetDrawBookmarksFirst(bool Value);
  /// A plain flag: the bookmark commands work only while it is set.
  bool EnableKeys() const { return FEnableKeys; }
  void SetEnableKeys(bool Value) { FEnableKeys = Value; }
  bool GlyphsVisible() const { return FGlyphsVisible; }
  void SetGlyphsVisible(bool Value);
  int LeftMargin() const { return FLeftMargin; }
  void SetLeftMargin(int Value);
  int Xoffset() const { return FXoffset; }
  void SetXoffset(int Value);
  TObject* Owner() const { return FOwner; }
  TNotifyEvent OnChange;

 private:
  TObject* FOwner;
  TObject* FBookmarkImages = nullptr;
  bool FDrawBookmarksFirst = true;
  bool FEnableKeys = true;
  bool FGlyphsVisible = true;
  int FLeftMargin = 2;
  int FXoffset = 12;
};

/// The ten built-in bookmark glyphs: the digits 0 to 9, each on a raised grey button, as one
/// strip of 110 x 14 pixels (colours 0x00BBGGRR). One shared copy, built on first use.
class TQuillInternalImage {
 public:
  static constexpr int Count = 10;
  static constexpr int StripWidth = 110;
  static constexpr int GlyphWidth = (StripWidth + Count / 2) / Count;  // 11
  static constexpr int GlyphHeight = 14;

  static const TQuillInternalImage& Instance();
  /// Pixel (X, Y) of glyph Number (0..9).
  TColor Pixel(int Number, int X, int Y) const {
    return FStrip[Y * StripWidth + Number * GlyphWidth + X];
  }
  const std::array<TColor, StripWidth * GlyphHeight>& Strip() const { return FStrip; }

  /// Which rows of a glyph a line of LineHeight pixels shows, and where: the whole glyph
  /// centred when the line is high enough, else its middle LineHeight rows at the top.
  struct TPlacement {
    int FirstRow, RowCount, OffsetY;
  };
  static TPlacement Place(int LineHeight);

 private:
  TQuillInternalImage();
  std::array<TColor, StripWidth * GlyphHeight> FStrip{};
};

}  // namespace ql
