/** @file QuillEditPrinterInfo.h  The printer's page geometry and resolution, and millimetres
 * measured from the paper's edges turned into the printer's pixels. */
#pragma once

namespace ql {

class TPrinter;

class TQuillEditPrinterInfo {
 public:
  /// The printer to read; none means no printer is installed (an A4 sheet at 300 dpi).
  void SetPrinter(TPrinter* Printer);
  /// Reads the geometry again.
  void UpdatePrinter();
  /// The values of an A4 sheet at 300 dpi.
  void FillDefault();

  int GetPhysicalWidth();
  int GetPhysicalHeight();
  int GetPrintableWidth();
  int GetPrintableHeight();
  int GetLeftGutter();
  int GetRightGutter();
  int GetTopGutter();
  int GetBottomGutter();
  int GetXPixPrInch();
  int GetYPixPrInch();
  float GetXPixPrmm();
  float GetYPixPrmm();

  /// Pixels of the printable area from its left edge to a line Mm from the paper's left edge;
  /// the others likewise from their edges.
  int PixFromLeft(double Mm);
  int PixFromRight(double Mm);
  int PixFromTop(double Mm);
  int PixFromBottom(double Mm);

 private:
  void Validate() {
    if (!FIsUpdated) UpdatePrinter();
  }
  void Derive();
  TPrinter* FPrinter = nullptr;
  bool FIsUpdated = false;
  int FPhysicalWidth = 0, FPhysicalHeight = 0, FPrintableWidth = 0, FPrintableHeight = 0;
  int FLeftGutter = 0, FRightGutter = 0, FTopGutter = 0, FBottomGutter = 0;
  int FXPixPrInch = 0, FYPixPrInch = 0;
  float FXPixPrmm = 0, FYPixPrmm = 0;
};

}  // namespace ql
