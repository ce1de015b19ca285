/** @file QuillEditPrintMargins.cpp  Margin units and the pixel values of a page. */
#include "QuillEditPrintMargins.h"

#include <cmath>

#include "QuillEditPrinterInfo.h"

namespace ql {

namespace {

// Millimetres per unit. The margins are stored in millimetres, so Set multiplies by this and Get
// divides: one inch set under usInch is stored as 25.4 and read back as 1.
double MmPerUnit(TUnitSystem U) {
  switch (U) {
    case usCM:
      return 10;
    case usInch:
      return 25.4;
    case muThousandthsOfInches:
      return 25.4 / 1000;
    case usMM:
      break;
  }
  return 1;
}

int RoundEven(double X) { return static_cast<int>(std::nearbyint(X)); }

}  // namespace

double TQuillEditPrintMargins::Get(double Mm) const { return Mm / MmPerUnit(FUnitSystem); }

void TQuillEditPrintMargins::Set(double& Mm, double Value) const {
  Mm = Value * MmPerUnit(FUnitSystem);
}

void TQuillEditPrintMargins::InitPage(int PageNum, TQuillEditPrinterInfo& Info, int NumberColumn) {
  // Odd pages, and every page when margins are not mirrored, put the gutter on the left. Even
  // pages with mirrored margins use the right margin on the left and the left margin plus the
  // gutter on the right.
  if (!MirrorMargins || PageNum % 2 == 1) {
    PixLeft = Info.PixFromLeft(FLeft + FGutter);
    PixRight = Info.GetPrintableWidth() - Info.PixFromRight(FRight);
  } else {
    PixLeft = Info.PixFromLeft(FRight);
    PixRight = Info.GetPrintableWidth() - Info.PixFromRight(FLeft + FGutter);
  }
  // This is added before the indents below are computed, so PixLeftTextIndent moves with the
  // number column.
  PixLeft += NumberColumn;
  PixTop = Info.PixFromTop(FTop);
  PixBottom = Info.GetPrintableHeight() - Info.PixFromBottom(FBottom);
  PixHeader = Info.PixFromTop(FHeader);
  PixFooter = Info.GetPrintableHeight() - Info.PixFromBottom(FFooter);
  PixHFInternalMargin = RoundEven(Info.GetYPixPrmm() * FHFInternalMargin);
  PixGutter = RoundEven(Info.GetXPixPrmm() * FGutter);
  PixRightTextIndent = PixRight - RoundEven(Info.GetXPixPrmm() * FRightHFTextIndent);
  PixLeftTextIndent = PixLeft + RoundEven(Info.GetXPixPrmm() * FLeftHFTextIndent);
}

}  // namespace ql
