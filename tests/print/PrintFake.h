/** @file PrintFake.h  A print canvas with fixed metrics that records what is drawn, and a
 * printer over it: cells 10 x 20 pixels, a page of 10 pixels per millimetre. */
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/qt/Printers.h"
#include "print/QuillEditPrint.h"

namespace ql::test {

constexpr int kCell = 10, kRow = 20;

/// Grid text as "x,y text" lines (colours and style kept apart).
class RecordingDrawer : public TheTextDrawer {
 public:
  struct Call {
    int X, Y;
    std::string Text;
    TColor FG, BG;
    TFontStyles Style;
  };
  explicit RecordingDrawer(const TFont& F) : TheTextDrawer(0, F) {}
  int GetCharWidth() const override { return kCell; }
  int GetCharHeight() const override { return kRow; }
  void BeginDrawing(TCanvas&) override {}
  void EndDrawing() override {}
  void ExtTextOut(int X, int Y, bool, bool, const TRect&, const char32_t* Text, const uint8_t*,
                  int Count) override {
    Calls.push_back(
        {X, Y, QString::fromUcs4(Text, Count).toStdString(), ForeColor(), BackColor(), Style()});
  }
  std::vector<Call> Calls;
};

class RecordingCanvas : public TPrintCanvas {
 public:
  RecordingCanvas() : Drawer(Font) {}
  TTextMetric TextMetrics() override { return {kRow, 16, 4, 0, kCell}; }
  int TextWidth(std::string_view S) override {
    return kCell * static_cast<int>(QString::fromUtf8(S.data(), qsizetype(S.size())).size());
  }
  void TextOutBaseline(int X, int Baseline, std::string_view S) override {
    Texts.push_back(Format("%d,%d %s", X, Baseline, std::string(S).c_str()));
  }
  void FillRect(const TRect&) override {}
  void Rectangle(const TRect& R) override {
    Shapes.push_back(Format("rect %d,%d-%d,%d", R.Left, R.Top, R.Right, R.Bottom));
  }
  void Line(int X1, int Y1, int X2, int Y2) override {
    Shapes.push_back(Format("line %d,%d-%d,%d", X1, Y1, X2, Y2));
  }
  TheTextDrawer& TextDrawer(const TFont&) override { return Drawer; }
  /// The grid text as "x,y text" lines.
  std::vector<std::string> Grid() const {
    std::vector<std::string> out;
    for (const auto& c : Drawer.Calls) out.push_back(Format("%d,%d %s", c.X, c.Y, c.Text.c_str()));
    return out;
  }
  void Clear() {
    Drawer.Calls.clear();
    Texts.clear();
    Shapes.clear();
  }
  RecordingDrawer Drawer;
  std::vector<std::string> Texts, Shapes;
};

/// A printer with a 2100 x 2970 page at 254 dpi (10 pixels per millimetre, no offsets) that
/// counts its pages and hands out one recording canvas.
class RecordingPrinter : public TPrinter {
 public:
  bool Installed() const override { return true; }
  TPrinterGeometry Geometry() const override { return {2100, 2970, 2100, 2970, 0, 0, 254, 254}; }
  void BeginDoc() override {
    FPrinting = true, FAborted = false;
    Pages = 1, Ended = false;
  }
  void NewPage() override { ++Pages; }
  void EndDoc() override { FPrinting = false, Ended = true; }
  void Abort() override {
    FAborted = true;
    EndDoc();
  }
  TPrintCanvas& Canvas() override { return Page; }
  RecordingCanvas Page;
  int Pages = 0;
  bool Ended = false;
};

/// A text area of Cols cells (plus half a cell) and Rows rows from (100, 100) on the
/// recording printer's page; header and footer 5 mm from the edges.
inline void SetTextArea(TQuillEditPrint& P, int Cols, int Rows) {
  TQuillEditPrintMargins& m = P.Margins();
  m.SetLeft(10);
  m.SetRight(210 - 10 - (Cols * kCell + 5) / 10.0);
  m.SetTop(10);
  m.SetBottom(297 - 10 - Rows * kRow / 10.0);
  m.SetHeader(5);
  m.SetFooter(5);
}

}  // namespace ql::test
