/** @file QuillEditPrintHeaderFooter.h  Header and footer: text items on numbered lines, each in
 * its own font and alignment, with macros for the page number, page count, title, date and
 * time, drawn with an optional line, box or shaded frame.
 *
 * Item texts expand these macros (in any letter case): $PAGENUM$, $PAGECOUNT$, $TITLE$,
 * $DATE$, $TIME$, $DATETIME$ and $TIMEDATE$. A "$" that opens no macro stays as it is.
 */
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "QuillEditPrintTypes.h"
#include "platform/qt/Canvas.h"

namespace ql {

class TPrintCanvas;
class TQuillEditPrintMargins;

class THeaderFooterItem {
 public:
  std::string Text;
  TFont Font;
  int LineNumber = 1;  ///< 1-based
  THeaderFooterAlign Alignment = hfaLeft;
  int Index = 0;  ///< its position when added

  /// The text with its macros replaced; empty when the text is empty or only blanks.
  std::string GetText(int NumPages, int PageNum, bool Roman, const std::string& Title,
                      const std::string& ATime, const std::string& ADate) const;
  /// Eleven fields separated by "/": text, 1, colour, height, font name, pitch, pixels per
  /// inch, size, style, line number, alignment; text and name encoded.
  std::string AsString() const;
  /// Reads AsString's form; missing or non-numeric numbers read as 0.
  void LoadFromString(const std::string& Value);
};

class THeaderFooter {
 public:
  explicit THeaderFooter(THeaderFooterType Type);
  ~THeaderFooter();

  TFrameTypes FrameTypes = ftLine;
  TColor ShadedColor = clSilver;
  TColor LineColor = clBlack;
  bool RomanNumbers = false;
  bool MirrorPosition = false;  ///< on even pages left and right alignment swap
  TFont DefaultFont;

  /// Adds an item with a copy of Font (DefaultFont when none); returns its index.
  int Add(const std::string& Text, const TFont* Font, THeaderFooterAlign Alignment, int LineNumber);
  /// Removes the item whose index is Index.
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  THeaderFooterItem& Get(int Position) { return *FItems[static_cast<size_t>(Position)]; }
  /// Every item's font takes Value pixels per inch, keeping its point size.
  void SetPixPrInch(int Value);
  void Assign(const THeaderFooter& Source);
  /// The items' text forms, each encoded again, separated by "/".
  std::string AsString() const;
  /// Replaces the items with those of AsString's form.
  void LoadFromString(const std::string& Value);

  /// Lays the items out for a job: page count, title and margins for the macros and the
  /// layout, the date and time of Now.
  void InitPrint(TPrintCanvas& Canvas, int NumPages, const std::string& Title,
                 TQuillEditPrintMargins* Margins, std::time_t Now);
  /// Draws the frame and the items for page PageNum; nothing at all without items.
  void Print(TPrintCanvas& Canvas, int PageNum);
  /// Height of the frame in pixels after InitPrint; -1 without items.
  int FrameHeight() const { return FFrameHeight; }

 private:
  struct TLineInfo {
    int LineHeight = 0;
    int MaxBaseDist = 0;
  };
  void FixLines();
  void CalcHeight(TPrintCanvas& Canvas);
  void DrawFrame(TPrintCanvas& Canvas);

  THeaderFooterType FType;
  std::vector<std::unique_ptr<THeaderFooterItem>> FItems;
  std::vector<TLineInfo> FLineInfo;
  std::string FDate, FTime, FTitle;
  int FNumPages = 0;
  TQuillEditPrintMargins* FMargins = nullptr;
  int FFrameHeight = -1;
};

class THeader : public THeaderFooter {
 public:
  THeader() : THeaderFooter(hftHeader) {}
};

class TFooter : public THeaderFooter {
 public:
  TFooter() : THeaderFooter(hftFooter) {}
};

}  // namespace ql
