/** @file QuillTextDrawer.h  The text drawer and font stock: every character on a fixed grid of
 * equal cells, whatever the style of its token.
 *
 * TheFontsInfoManager keeps one TheSharedFontsInfo per distinct base font (face, pixel height
 * and weight; italic, underline and strike-out do not count); each entry holds the sixteen
 * style variants of the font, created on first use and shared by every drawer of that font.
 * TheFontStock is one drawer's view of an entry. TheTextDrawer measures one cell (the advance
 * of "M", rounded up, in the measuring style) and draws runs of characters with exactly one
 * cell per character (two for an East Asian wide one) through a positioned glyph run.
 *
 * The header is free of Qt: the editor and the print job include it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"
#include "platform/base/SysUtils.h"

namespace ql {

class EheFontStockException : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EheFontStockException"; }
};

class EheTextDrawerException : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EheTextDrawerException"; }
};

struct TheFontHandle;  // the Qt fonts of one style variant (QuillTextDrawer.cpp)

/// One style variant of a shared font: measured when its handle is created.
struct TheFontData {
  TFontStyles Style = 0;
  std::unique_ptr<TheFontHandle> Handle;  ///< none until first use, dropped when unlocked
  int CharAdvance = 0;
  int DBCharAdvance = 0;  ///< advance of a wide character: two cells
  int CharHeight = 0;
  int Ascent = 0;
};

/// One base font shared by all font stocks that use an equal font.
struct TheSharedFontsInfo {
  TheSharedFontsInfo();
  ~TheSharedFontsInfo();
  int RefCount = 0;
  int LockCount = 0;
  TFont BaseFont;
  std::string BaseLogFont;  ///< the comparison key
  bool IsDBCSFont = true;   ///< the fonts here always find wide glyphs through fallback
  bool IsTrueType = true;
  std::array<TheFontData, 16> FontsData;
};

/// The process-wide list of shared fonts.
class TheFontsInfoManager {
 public:
  TheFontsInfoManager() = default;
  ~TheFontsInfoManager();
  TheFontsInfoManager(const TheFontsInfoManager&) = delete;
  TheFontsInfoManager& operator=(const TheFontsInfoManager&) = delete;

  /// The entry of Font (created and appended when new), its reference count incremented.
  TheSharedFontsInfo* GetFontsInfo(const TFont& Font);
  /// Drops a reference; the last one frees the entry (which must not be locked then).
  void ReleaseFontsInfo(TheSharedFontsInfo* Entry);
  void LockFontsInfo(TheSharedFontsInfo* Entry);
  /// At the last unlock every created font handle of the entry is deleted.
  void UnLockFontsInfo(TheSharedFontsInfo* Entry);
  TheSharedFontsInfo* FindFontsInfo(const std::string& LogFont) const;
  int Count() const { return static_cast<int>(FList.size()); }

  /// The comparison key of a font: face, pixel height and weight.
  static std::string RetrieveLogFontForComparison(const TFont& Font);

 private:
  TheSharedFontsInfo* CreateFontsInfo(const TFont& Font, const std::string& LogFont);
  static void DestroyFontHandles(TheSharedFontsInfo& Entry);
  std::vector<std::unique_ptr<TheSharedFontsInfo>> FList;
};

/// The one manager, created on first request.
TheFontsInfoManager& GetFontsInfoManager();

/// A drawer's view of one shared font entry.
class TheFontStock {
 public:
  explicit TheFontStock(const TFont& Font);
  virtual ~TheFontStock();
  TheFontStock(const TheFontStock&) = delete;
  TheFontStock& operator=(const TheFontStock&) = delete;

  virtual void SetBaseFont(const TFont* Font);
  /// Selects the variant for Style, creating and measuring it on first use.
  virtual void SetStyle(TFontStyles Style);
  TFontStyles Style() const { return FCurrentStyle; }
  int GetCharAdvance() const { return FCurrentData->CharAdvance; }
  int GetCharHeight() const { return FCurrentData->CharHeight; }
  int GetDBCharAdvance() const { return FCurrentData->DBCharAdvance; }
  int GetAscent() const { return FCurrentData->Ascent; }
  bool GetIsDBCSFont() const { return FpInfo->IsDBCSFont; }
  bool GetIsTrueType() const { return FpInfo->IsTrueType; }
  const TFont& GetBaseFont() const { return FpInfo->BaseFont; }
  TheSharedFontsInfo* FontsInfo() const { return FpInfo; }
  TheFontHandle* FontHandle() const { return FCurrentData->Handle.get(); }
  void UseFontHandles();
  virtual void ReleaseFontHandles();

 protected:
  /// Measures a variant: cell advance, wide advance, height and ascent.
  virtual void CalcFontAdvance(TheFontData& Data);

 private:
  void ReleaseEntry();
  TheFontData* FCurrentData = nullptr;
  TFontStyles FCurrentStyle = 0;
  TheSharedFontsInfo* FpInfo = nullptr;
  bool FUsingFontHandles = false;
};

/// Draws characters on the fixed grid. Drawing is bracketed by BeginDrawing / EndDrawing on
/// one canvas (nesting on the same canvas only counts).
class TheTextDrawer {
 public:
  /// CalcExtentStyle: the style in which the cell is measured (the editor measures bold).
  TheTextDrawer(TFontStyles CalcExtentStyle, const TFont& BaseFont);
  virtual ~TheTextDrawer();
  TheTextDrawer(const TheTextDrawer&) = delete;
  TheTextDrawer& operator=(const TheTextDrawer&) = delete;

  virtual int GetCharWidth() const { return FCharAdvance + FCharExtra; }
  virtual int GetCharHeight() const { return FCharHeight; }
  /// Pixels from a cell's top to the text baseline.
  int GetAscent() const { return FAscent; }
  virtual void BeginDrawing(TCanvas& Canvas);
  virtual void EndDrawing();
  bool Drawing() const { return FDrawingCount > 0; }

  /// Draws UTF-8 text (one cell per character) with the cell's top-left at (X, Y), no
  /// background.
  virtual void TextOut(int X, int Y, std::string_view Utf8);
  /// Draws Count characters, character i taking Cells[i] cells (0 to 2: a combining mark
  /// with no cell is drawn on the character before it), from (X, Y): the
  /// rectangle R is filled with the background first when Opaque, and the text is clipped to
  /// R when Clipped.
  virtual void ExtTextOut(int X, int Y, bool Opaque, bool Clipped, const TRect& R,
                          const char32_t* Text, const uint8_t* Cells, int Count);

  virtual void SetBaseFont(const TFont* Font);
  virtual void SetBaseStyle(TFontStyles Style);
  TFontStyles BaseStyle() const { return FCalcExtentBaseStyle; }
  virtual void SetStyle(TFontStyles Style);
  TFontStyles Style() const { return FFontStock->Style(); }
  virtual void SetForeColor(TColor Color);
  virtual void SetBackColor(TColor Color);
  TColor ForeColor() const { return FColor; }
  TColor BackColor() const { return FBkColor; }
  virtual void SetCharExtra(int Value);
  int CharExtra() const { return FCharExtra; }
  /// Unlocks the font stock's handles (deleted when no other drawer holds them).
  virtual void ReleaseTemporaryResources();
  /// Length of the per-character advance array (grows in steps of 64).
  int ETODistLength() const { return static_cast<int>(FETODist.size()); }
  const TheFontStock& FontStock() const { return *FFontStock; }

 protected:
  virtual void ReleaseETODist() { FETODist.clear(); }
  virtual void AfterStyleSet();
  virtual void DoSetCharExtra(int Value);

 private:
  void GrowETODist(int Length);
  void DrawRunCellByCell(const char32_t* Text, const uint8_t* Cells, int Count, int X,
                         int Baseline);

  TCanvas* FCanvas = nullptr;
  std::unique_ptr<TheFontStock> FFontStock;
  TFontStyles FCalcExtentBaseStyle;
  int FCharAdvance = 0;
  int FCharHeight = 0;
  int FAscent = 0;
  TheFontHandle* FCurrentFont = nullptr;
  std::vector<int> FETODist;
  TColor FColor = clWindowText;
  TColor FBkColor = clWindow;
  int FCharExtra = 0;
  int FDrawingCount = 0;
};

}  // namespace ql
