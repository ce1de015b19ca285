/** @file QuillEditPrintMargins.h  Page margins in a chosen unit, kept in millimetres, and their
 * device pixels on one page. */
#pragma once

#include "QuillEditPrintTypes.h"

namespace ql {

class TQuillEditPrinterInfo;

class TQuillEditPrintMargins {
 public:
  TUnitSystem UnitSystem() const { return FUnitSystem; }
  void SetUnitSystem(TUnitSystem Value) { FUnitSystem = Value; }

  // Each in the current unit.
  double Left() const { return Get(FLeft); }
  void SetLeft(double V) { Set(FLeft, V); }
  double Right() const { return Get(FRight); }
  void SetRight(double V) { Set(FRight, V); }
  double Top() const { return Get(FTop); }
  void SetTop(double V) { Set(FTop, V); }
  double Bottom() const { return Get(FBottom); }
  void SetBottom(double V) { Set(FBottom, V); }
  double Header() const { return Get(FHeader); }
  void SetHeader(double V) { Set(FHeader, V); }
  double Footer() const { return Get(FFooter); }
  void SetFooter(double V) { Set(FFooter, V); }
  double LeftHFTextIndent() const { return Get(FLeftHFTextIndent); }
  void SetLeftHFTextIndent(double V) { Set(FLeftHFTextIndent, V); }
  double RightHFTextIndent() const { return Get(FRightHFTextIndent); }
  void SetRightHFTextIndent(double V) { Set(FRightHFTextIndent, V); }
  double HFInternalMargin() const { return Get(FHFInternalMargin); }
  void SetHFInternalMargin(double V) { Set(FHFInternalMargin, V); }
  double Gutter() const { return Get(FGutter); }
  void SetGutter(double V) { Set(FGutter, V); }

  bool MirrorMargins = false;

  void Assign(const TQuillEditPrintMargins& Source) { *this = Source; }

  /// The pixel values for page PageNum: the left and right margins swap on even pages when
  /// mirrored, and NumberColumn pixels (the line-number column, 0 for none) move the text
  /// and the header and footer text to the right.
  void InitPage(int PageNum, TQuillEditPrinterInfo& PrinterInfo, int NumberColumn);

  int PixLeft = 0, PixRight = 0, PixTop = 0, PixBottom = 0, PixHeader = 0, PixFooter = 0;
  int PixLeftTextIndent = 0, PixRightTextIndent = 0, PixHFInternalMargin = 0, PixGutter = 0;

 private:
  double Get(double Mm) const;
  void Set(double& Mm, double Value) const;
  TUnitSystem FUnitSystem = usMM;
  double FLeft = 25, FRight = 15, FTop = 25, FBottom = 25, FHeader = 15, FFooter = 15;
  double FLeftHFTextIndent = 2, FRightHFTextIndent = 2, FHFInternalMargin = 0.5, FGutter = 0;
};

}  // namespace ql
