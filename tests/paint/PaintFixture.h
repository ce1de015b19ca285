/** @file PaintFixture.h  An editor shown offscreen with plain colours, and pixel helpers. */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "editor/QuillEdit.h"
#include "platform/qt/QtConvert.h"

namespace ql::test {

constexpr TColor kText = clBlack, kBack = clWhite, kSelBack = RGB(0, 0, 160), kSelText = clWhite,
                 kGutter = RGB(200, 200, 200);

class PaintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Ed = std::make_unique<TQuillEdit>();
    Ed->SetColor(kBack);
    TFont f = Ed->Font();
    f.Color = kText;
    f.SetHeight(-20);  // strokes wide enough to hold pixels of the pure colour
    Ed->SetFont(f);
    Ed->SelectedColor().SetBackground(kSelBack);
    Ed->SelectedColor().SetForeground(kSelText);
    Ed->Gutter().SetColor(kGutter);
    Ed->SetRightEdge(0);
    Ed->Widget()->resize(500, 300);
  }
  void Show() {
    QWidget* w = Ed->Widget();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    w->setFocus();
    QApplication::processEvents();
  }
  QImage Grab() {
    QApplication::processEvents();
    return Ed->Widget()->grab().toImage();
  }
  QWidget* Viewport() { return Ed->Widget()->findChild<QWidget*>("qt_scrollarea_viewport"); }
  /// Centre pixel of display cell (Col, Line) on screen.
  QPoint CellCentre(int Col, int Line) {
    TPoint p = Ed->RowColumnToPixels({Col, Line});
    return {p.x + Ed->CharWidth() / 2, p.y - 1 + Ed->LineHeight() / 2};
  }
  /// True when the cell's background (its corner pixels) has the colour.
  bool CellBackground(const QImage& Img, int Col, int Line, TColor C) {
    TPoint p = Ed->RowColumnToPixels({Col, Line});
    QColor want = ToQColor(C);
    return Img.pixelColor(p.x + 1, p.y - 1 + 1) == want &&
           Img.pixelColor(p.x + Ed->CharWidth() - 2, p.y - 1 + 1) == want;
  }
  /// Whether two colours are alike (anti-aliased edges aside).
  static bool Near(QColor A, TColor B, int Tolerance = 90) {
    QColor b = ToQColor(B);
    return std::abs(A.red() - b.red()) + std::abs(A.green() - b.green()) +
               std::abs(A.blue() - b.blue()) <=
           Tolerance;
  }
  /// True when some pixel of the cell has (nearly) the colour.
  bool CellHasInk(const QImage& Img, int Col, int Line, TColor C) {
    TPoint p = Ed->RowColumnToPixels({Col, Line});
    for (int y = p.y - 1; y < p.y - 1 + Ed->LineHeight(); ++y)
      for (int x = p.x; x < p.x + Ed->CharWidth(); ++x)
        if (Near(Img.pixelColor(x, y), C)) return true;
    return false;
  }
  std::unique_ptr<TQuillEdit> Ed;
};

}  // namespace ql::test
