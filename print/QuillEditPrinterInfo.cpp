/** @file QuillEditPrinterInfo.cpp  The printer's page geometry and resolution. */
#include "QuillEditPrinterInfo.h"

#include <cmath>

#include "platform/qt/Printers.h"

namespace ql {

namespace {

/// To the nearest integer, halves to even.
int RoundEven(double X) { return static_cast<int>(std::nearbyint(X)); }

}  // namespace

// Clearing FIsUpdated makes the next getter or PixFrom call read the geometry again, from the new
// printer, through Validate.
void TQuillEditPrinterInfo::SetPrinter(TPrinter* Printer) {
  FPrinter = Printer;
  FIsUpdated = false;
}

// With these values Derive gives a right gutter of 2481 − 2358 − 65 = 58 and a bottom gutter of
// 3507 − 3407 − 50 = 50, and 300 / 25.4 ≈ 11.81 pixels per millimetre on both axes.
void TQuillEditPrinterInfo::FillDefault() {
  FPhysicalWidth = 2481;
  FPhysicalHeight = 3507;
  FPrintableWidth = 2358;
  FPrintableHeight = 3407;
  FLeftGutter = 65;
  FTopGutter = 50;
  FXPixPrInch = FYPixPrInch = 300;
  Derive();
}

void TQuillEditPrinterInfo::UpdatePrinter() {
  // The flag is set before anything is read, so later getters reuse these values, whether they
  // came from the printer or from FillDefault, until SetPrinter clears it.
  FIsUpdated = true;
  if (!FPrinter || !FPrinter->Installed()) {
    FillDefault();
    return;
  }
  TPrinterGeometry g = FPrinter->Geometry();
  FPhysicalWidth = g.PhysicalWidth;
  FPhysicalHeight = g.PhysicalHeight;
  FPrintableWidth = g.PrintableWidth;
  FPrintableHeight = g.PrintableHeight;
  FLeftGutter = g.OffsetX;
  FTopGutter = g.OffsetY;
  FXPixPrInch = g.XDpi;
  FYPixPrInch = g.YDpi;
  Derive();
}

void TQuillEditPrinterInfo::Derive() {
  // The right and bottom gutters are what the physical size leaves after the printable area and
  // the left or top offset; 25.4 is millimetres per inch.
  FRightGutter = FPhysicalWidth - FPrintableWidth - FLeftGutter;
  FBottomGutter = FPhysicalHeight - FPrintableHeight - FTopGutter;
  FXPixPrmm = static_cast<float>(FXPixPrInch / 25.4);
  FYPixPrmm = static_cast<float>(FYPixPrInch / 25.4);
}

// The comma operator runs Validate first, so each getter reads the printer on its first use and
// returns the stored field after that.
int TQuillEditPrinterInfo::GetPhysicalWidth() { return Validate(), FPhysicalWidth; }
int TQuillEditPrinterInfo::GetPhysicalHeight() { return Validate(), FPhysicalHeight; }
int TQuillEditPrinterInfo::GetPrintableWidth() { return Validate(), FPrintableWidth; }
int TQuillEditPrinterInfo::GetPrintableHeight() { return Validate(), FPrintableHeight; }
int TQuillEditPrinterInfo::GetLeftGutter() { return Validate(), FLeftGutter; }
int TQuillEditPrinterInfo::GetRightGutter() { return Validate(), FRightGutter; }
int TQuillEditPrinterInfo::GetTopGutter() { return Validate(), FTopGutter; }
int TQuillEditPrinterInfo::GetBottomGutter() { return Validate(), FBottomGutter; }
int TQuillEditPrinterInfo::GetXPixPrInch() { return Validate(), FXPixPrInch; }
int TQuillEditPrinterInfo::GetYPixPrInch() { return Validate(), FYPixPrInch; }
float TQuillEditPrinterInfo::GetXPixPrmm() { return Validate(), FXPixPrmm; }
float TQuillEditPrinterInfo::GetYPixPrmm() { return Validate(), FYPixPrmm; }

int TQuillEditPrinterInfo::PixFromLeft(double Mm) {
  // Millimetres from the paper's left edge become pixels, less the unprintable left gutter: with
  // the default values 10 mm gives 10 × 11.81 − 65 ≈ 53.1, which rounds to 53.
  return Validate(), RoundEven(Mm * FXPixPrmm - FLeftGutter);
}
int TQuillEditPrinterInfo::PixFromRight(double Mm) {
  // The same sum against the right gutter: with the default values 10 mm gives 118.1 − 58 ≈ 60.1,
  // which rounds to 60.
  return Validate(), RoundEven(Mm * FXPixPrmm - FRightGutter);
}
int TQuillEditPrinterInfo::PixFromTop(double Mm) {
  return Validate(), RoundEven(Mm * FYPixPrmm - FTopGutter);
}
int TQuillEditPrinterInfo::PixFromBottom(double Mm) {
  return Validate(), RoundEven(Mm * FYPixPrmm - FBottomGutter);
}

}  // namespace ql
