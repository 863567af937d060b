// Image-map text and hit test of a chart picture.
#include "platform/charts/ImageMap.h"

namespace Charts {

void ImageMap::addPolygon(const QPolygon& outline, int sector) {
  mPolygons.append({outline, sector});
}

void ImageMap::addRectangle(const QRect& rect, int sector) { mRectangles.append({rect, sector}); }

QString ImageMap::text() const {
  QString out;
  for (const Polygon& p : mPolygons) {
    out += QStringLiteral("<area shape=\"poly\" coords=\"");
    for (int i = 0; i < p.outline.size(); ++i) {
      if (i > 0) out += QLatin1Char(',');
      out +=
          QString::number(p.outline[i].x()) + QLatin1Char(',') + QString::number(p.outline[i].y());
    }
    out += QStringLiteral("\" href=\"a?sector=%1\">\n").arg(p.sector);
  }
  for (const Rectangle& r : mRectangles)
    out += QStringLiteral("<area shape=\"rect\" coords=\"%1,%2,%3,%4\" href=\"a?sector=%5\">\n")
               .arg(r.rect.left())
               .arg(r.rect.top())
               .arg(r.rect.right())
               .arg(r.rect.bottom())
               .arg(r.sector);
  return out;
}

bool polygonContains(const QPolygon& outline, QPoint point) {
  const double px = point.x(), py = point.y();
  const int n = int(outline.size());
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = outline[i].x(), yi = outline[i].y();
    const double xj = outline[j].x(), yj = outline[j].y();
    if ((yi < py && yj >= py) || (yj < py && yi >= py)) {
      const double cross = (py - yi) / (yj - yi) * (xj - xi) + xi;
      if (px > cross) inside = !inside;
    }
  }
  return inside;
}

std::optional<int> ImageMap::sectorAt(QPoint point) const {
  for (const Rectangle& r : mRectangles)
    if (r.rect.left() <= point.x() && point.x() <= r.rect.right() && r.rect.top() <= point.y() &&
        point.y() <= r.rect.bottom())
      return r.sector;
  for (const Polygon& p : mPolygons)
    if (polygonContains(p.outline, point)) return p.sector;
  return std::nullopt;
}

}  // namespace Charts
