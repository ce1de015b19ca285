/** @file QtConvert.h  Conversions between the layer's plain types and Qt's (Qt code only). */
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string>

#include "platform/base/Graphics.h"
#include "platform/base/SysUtils.h"

namespace ql {

// The channels come from ColorToRGB(c), not from c itself; the QColor is fully opaque.
inline QColor ToQColor(TColor c) {
  TColor rgb = ColorToRGB(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
// The alpha channel is dropped.
inline TColor FromQColor(const QColor& c) {
  return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}
// TRect's Right and Bottom are exclusive edges, so width is Right − Left. FromQRect adds the width
// rather than using QRect::right(): QRect(10,0,5,5) gives Right 15.
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect FromQRect(const QRect& r) {
  return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
// The explicit length keeps embedded NUL characters.
inline QString QStr(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
inline std::string StdStr(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace ql
