/** @file QuillEditMiscClasses.cpp  Gutter, selection colours, bookmark options, bookmark glyphs. */
#include "QuillEditMiscClasses.h"

#include <algorithm>

namespace ql {

// Fires OnChange only when the value really changes, so setting the same value repaints nothing.
template <typename T>
void TQuillGutter::Store(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TQuillGutter::SetColor(TColor Value) { Store(FColor, Value); }
void TQuillGutter::SetWidth(int Value) { Store(FWidth, std::max(0, Value)); }
void TQuillGutter::SetShowLineNumbers(bool Value) { Store(FShowLineNumbers, Value); }
// Digit counts are clamped: 1 becomes 2 and 20 becomes 12.
void TQuillGutter::SetDigitCount(int Value) { Store(FDigitCount, std::clamp(Value, 2, 12)); }
void TQuillGutter::SetLeadingZeros(bool Value) { Store(FLeadingZeros, Value); }
void TQuillGutter::SetZeroStart(bool Value) { Store(FZeroStart, Value); }
void TQuillGutter::SetLeftOffset(int Value) { Store(FLeftOffset, std::max(0, Value)); }
void TQuillGutter::SetRightOffset(int Value) { Store(FRightOffset, std::max(0, Value)); }
void TQuillGutter::SetVisible(bool Value) { Store(FVisible, Value); }
void TQuillGutter::SetUseFontStyle(bool Value) { Store(FUseFontStyle, Value); }
void TQuillGutter::SetAutoSize(bool Value) { Store(FAutoSize, Value); }

// Example: 1000 lines with ZeroStart number up to 999, three digits, so DigitCount 4 still wins;
// 12345 lines give 5. Outside auto-size the configured count is copied without OnChange.
void TQuillGutter::AutoSizeDigitCount(int LinesCount) {
  if (FVisible && FAutoSize && FShowLineNumbers) {
    int n = FZeroStart ? LinesCount - 1 : LinesCount;
    int digits = static_cast<int>(std::to_string(std::max(n, 0)).size());
    digits = std::max(digits, FDigitCount);
    if (digits != FAutoSizeDigitCount) {
      FAutoSizeDigitCount = digits;
      Changed();
    }
  } else {
    FAutoSizeDigitCount = FDigitCount;
  }
}

std::string TQuillGutter::FormatLineNumber(int Line) const {
  std::string num = std::to_string(FZeroStart ? Line - 1 : Line);
  int width = FAutoSizeDigitCount;
  // A number as wide as the field or wider is returned whole, unpadded.
  if (static_cast<int>(num.size()) >= width) return num;
  // Leading zeros replace the padding only, never the last position.
  return std::string(static_cast<size_t>(width) - num.size(), FLeadingZeros ? '0' : ' ') + num;
}

int TQuillGutter::RealGutterWidth(int CharWidth) const {
  if (!FVisible) return 0;
  // Width is ignored while numbers show; e.g. offsets 16 and 2, CharWidth 8 and 4 digits give 16 +
  // 2 + 32 + 2 = 52 pixels.
  if (FShowLineNumbers) return FLeftOffset + FRightOffset + CharWidth * FAutoSizeDigitCount + 2;
  return FWidth;
}

void TQuillGutter::Assign(const TQuillGutter& Source) {
  FColor = Source.FColor;
  FVisible = Source.FVisible;
  FWidth = Source.FWidth;
  FShowLineNumbers = Source.FShowLineNumbers;
  FLeadingZeros = Source.FLeadingZeros;
  FZeroStart = Source.FZeroStart;
  FLeftOffset = Source.FLeftOffset;
  FDigitCount = Source.FDigitCount;
  FRightOffset = Source.FRightOffset;
  FAutoSize = Source.FAutoSize;
  FAutoSizeDigitCount = Source.FAutoSizeDigitCount;
  // OnChange fires even when nothing differed.
  Changed();
}

void TQuillSelectedColor::SetBackground(TColor Value) {
  if (FBG == Value) return;
  FBG = Value;
  OnChange(this);
}

void TQuillSelectedColor::SetForeground(TColor Value) {
  if (FFG == Value) return;
  FFG = Value;
  OnChange(this);
}

namespace {
// Like TQuillGutter::Store, but for classes that pass the sender and event explicitly.
template <typename T>
void StoreAndNotify(T& Field, T Value, TObject* Sender, const TNotifyEvent& OnChange) {
  if (Field == Value) return;
  Field = Value;
  OnChange(Sender);
}
}  // namespace

void TQuillBookMarkOpt::SetBookmarkImages(TObject* Value) {
  StoreAndNotify(FBookmarkImages, Value, this, OnChange);
}
void TQuillBookMarkOpt::BookmarkImagesDestroyed() {
  // Unlike the setters, this fires OnChange unconditionally.
  FBookmarkImages = nullptr;
  OnChange(this);
}
void TQuillBookMarkOpt::SetDrawBookmarksFirst(bool Value) {
  StoreAndNotify(FDrawBookmarksFirst, Value, this, OnChange);
}
void TQuillBookMarkOpt::SetGlyphsVisible(bool Value) {
  StoreAndNotify(FGlyphsVisible, Value, this, OnChange);
}
void TQuillBookMarkOpt::SetLeftMargin(int Value) {
  StoreAndNotify(FLeftMargin, Value, this, OnChange);
}
void TQuillBookMarkOpt::SetXoffset(int Value) { StoreAndNotify(FXoffset, Value, this, OnChange); }

namespace {

// The digits as 5 x 7 pixel rows, most significant of the five bits on the left.
constexpr uint8_t DigitRows[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
};
constexpr TColor ButtonFace = 0xC0C0C0, ButtonLight = 0xFFFFFF, ButtonShadow = 0x808080,
                 ButtonDark = 0x000000, DigitColor = 0x000000;
constexpr int DigitLeft = 3, DigitTop = 3;

}  // namespace

TQuillInternalImage::TQuillInternalImage() {
  // The dark test comes before the light one, so corners shared by both take the darker shade:
  // pixel (0, 13) becomes ButtonDark.
  for (int n = 0; n < Count; ++n)
    for (int y = 0; y < GlyphHeight; ++y)
      for (int x = 0; x < GlyphWidth; ++x) {
        TColor c = ButtonFace;
        if (x == GlyphWidth - 1 || y == GlyphHeight - 1)
          c = ButtonDark;
        else if (x == GlyphWidth - 2 || y == GlyphHeight - 2)
          c = ButtonShadow;
        else if (x == 0 || y == 0)
          c = ButtonLight;
        // The digit's box starts at column 3, row 3 and spans 5 x 7 pixels, overwriting the face;
        // shifting by 4 - dx puts each row's high bit at the box's left column.
        int dx = x - DigitLeft, dy = y - DigitTop;
        if (dx >= 0 && dx < 5 && dy >= 0 && dy < 7 && (DigitRows[n][dy] >> (4 - dx) & 1))
          c = DigitColor;
        // Glyphs sit side by side in one row-major strip: glyph 2, pixel (1, 0) lands at index 0 *
        // 110 + 22 + 1 = 23.
        FStrip[static_cast<size_t>(y * StripWidth + n * GlyphWidth + x)] = c;
      }
}

const TQuillInternalImage& TQuillInternalImage::Instance() {
  // A function-local static is built once, on the first call, with thread-safe initialization.
  static const TQuillInternalImage image;
  return image;
}

TQuillInternalImage::TPlacement TQuillInternalImage::Place(int LineHeight) {
  // Example: LineHeight 18 gives rows 0..13 placed 2 pixels down; LineHeight 10 gives rows 2..11
  // at the top; a negative height shows no rows.
  if (LineHeight >= GlyphHeight) return {0, GlyphHeight, (LineHeight - GlyphHeight) / 2};
  int rows = std::max(LineHeight, 0);
  return {(GlyphHeight - rows) / 2, rows, 0};
}

}  // namespace ql
