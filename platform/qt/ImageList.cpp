/** @file ImageList.cpp  Pictures by index: theme icons, stock pictures, drawn glyphs. */
#include "ImageList.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include <map>

#include "Forms.h"
#include "Menus.h"
#include "QtConvert.h"

namespace ql {

namespace {

// A function-local map from image index to icon, made on first use and refilled by SetImageList.
std::map<int, QIcon>& Icons() {
  static std::map<int, QIcon> icons;
  return icons;
}

// MakeIcon calls this only when Stock is not None, so None, which reaches the default, never gets
// there from it.
QStyle::StandardPixmap StockPixmap(TStockImage S) {
  switch (S) {
    case TStockImage::File:
      return QStyle::SP_FileIcon;
    case TStockImage::Open:
      return QStyle::SP_DialogOpenButton;
    case TStockImage::Save:
      return QStyle::SP_DialogSaveButton;
    case TStockImage::Reload:
      return QStyle::SP_BrowserReload;
    case TStockImage::Back:
      return QStyle::SP_ArrowBack;
    case TStockImage::Forward:
      return QStyle::SP_ArrowForward;
    case TStockImage::Trash:
      return QStyle::SP_TrashIcon;
    case TStockImage::Close:
      return QStyle::SP_DialogCloseButton;
    case TStockImage::Up:
      return QStyle::SP_ArrowUp;
    case TStockImage::Down:
      return QStyle::SP_ArrowDown;
    case TStockImage::DirOpen:
      return QStyle::SP_DirOpenIcon;
    case TStockImage::Help:
      return QStyle::SP_DialogHelpButton;
    case TStockImage::Info:
      return QStyle::SP_MessageBoxInformation;
    default:
      return QStyle::SP_CustomBase;
  }
}

QPixmap DrawGlyph(const char* Glyph, TColor Color, bool Hot) {
  const int size = 32;  // drawn large and scaled down by the icon
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = ToQColor(Color);
  // The hot glyph uses the same colour made lighter by a factor of 135 (35% brighter).
  if (Hot) c = c.lighter(135);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), 6, 6);
  QFont f = QApplication::font();
  f.setBold(true);
  QString text = QString::fromUtf8(Glyph);
  // The font shrinks as the text grows, counted in QString units: one unit gives 20 px, two give
  // 14 px, three or more give 11 px.
  f.setPixelSize(text.size() > 2 ? 11 : text.size() > 1 ? 14 : 20);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
  return pm;
}

// Falls back in order: theme icon, then stock picture, then the drawn glyph.
QIcon MakeIcon(const TImageSpec& S) {
  QIcon icon;
  if (*S.Theme) icon = QIcon::fromTheme(QString::fromUtf8(S.Theme));
  if (icon.isNull() && S.Stock != TStockImage::None)
    icon = QApplication::style()->standardIcon(StockPixmap(S.Stock));
  if (!icon.isNull()) {
    // The hot image: the same picture, brighter.
    QPixmap hot = icon.pixmap(16, 16);
    QPainter p(&hot);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(hot.rect(), QColor(255, 255, 255, 60));
    // The painter must end before the pixmap is handed to the icon.
    p.end();
    icon.addPixmap(hot, QIcon::Active);
    return icon;
  }
  icon.addPixmap(DrawGlyph(S.Glyph, S.Color, false), QIcon::Normal);
  icon.addPixmap(DrawGlyph(S.Glyph, S.Color, true), QIcon::Active);
  return icon;
}

QIcon IconFor(int Index) {
  auto it = Icons().find(Index);
  // An unknown index yields a null icon, which HasImage reports as false.
  return it == Icons().end() ? QIcon() : it->second;
}

void ApplyToAction(QAction* A, int Index) { A->setIcon(IconFor(Index)); }
void ApplyToButton(QToolButton* B, int Index) { B->setIcon(IconFor(Index)); }
void ApplyToLabel(QLabel* L, int Index) { L->setPixmap(IconFor(Index).pixmap(16, 16)); }

}  // namespace

void SetImageList(const std::vector<TImageSpec>& Images) {
  Icons().clear();
  // The old list is dropped completely; if two specs share an Index, the later one wins.
  for (const TImageSpec& s : Images) Icons()[s.Index] = MakeIcon(s);
  // Menu items pick up a picture only when SetImageIndex runs with a resolver installed, so items
  // indexed before this call get none from it.
  TMenuItem::SetImageResolver(&ApplyToAction);
  TToolBar::SetImageResolver(&ApplyToButton);
  TStatusBar::SetImageResolver(&ApplyToLabel);
}

bool HasImage(int Index) { return !IconFor(Index).isNull(); }

}  // namespace ql
