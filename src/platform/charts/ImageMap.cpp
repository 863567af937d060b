// Image-map text and hit test of a chart picture.
#include "platform/charts/ImageMap.h"

#include <QByteArray>
#include <charconv>

namespace Charts {

// Collects polygon and rectangle areas, each tagged with a sector, in two lists that text() and
// sectorAt() read without changing. Areas may overlap, since the search stops at the first hit, so
// the order of adding decides between two of the same kind.
void ImageMap::addPolygon(const QPolygon& outline, int sector) {
  mPolygons.append({outline, sector});
}

void ImageMap::addRectangle(const QRect& rect, int sector) { mRectangles.append({rect, sector}); }

namespace {

void appendNumber(QByteArray& out, int value) {
  // Room for a sign and the ten digits of a 32-bit int, so the conversion cannot run out of space.
  char digits[12];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end - digits);
}

}  // namespace

QString ImageMap::text() const {
  QByteArray out;
  qsizetype vertices = 0;
  for (const Polygon& p : mPolygons) vertices += p.outline.size();
  // Only an estimate to save reallocations; the array still grows past it.
  out.reserve(vertices * 9 + (mPolygons.size() + mRectangles.size()) * 64);
  for (const Polygon& p : mPolygons) {
    out += "<area shape=\"poly\" coords=\"";
    for (int i = 0; i < p.outline.size(); ++i) {
      if (i > 0) out += ',';
      appendNumber(out, p.outline[i].x());
      out += ',';
      appendNumber(out, p.outline[i].y());
    }
    out += "\" href=\"a?sector=";
    appendNumber(out, p.sector);
    out += "\">\n";
  }
  for (const Rectangle& r : mRectangles) {
    out += "<area shape=\"rect\" coords=\"";
    for (int v : {r.rect.left(), r.rect.top(), r.rect.right(), r.rect.bottom()}) {
      appendNumber(out, v);
      out += ',';
    }
    out.chop(1);
    out += "\" href=\"a?sector=";
    appendNumber(out, r.sector);
    out += "\">\n";
  }
  return QString::fromLatin1(out);
}

bool polygonContains(const QPolygon& outline, QPoint point) {
  const double px = point.x(), py = point.y();
  const int n = int(outline.size());
  bool inside = false;
  // Starting j at the last vertex closes the outline; an empty one skips the loop and holds no
  // point.
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = outline[i].x(), yi = outline[i].y();
    const double xj = outline[j].x(), yj = outline[j].y();
    // One end strictly above the point's row and the other not: a vertex shared by two edges is
    // not counted twice, and level edges drop out, so the division below never meets zero.
    if ((yi < py && yj >= py) || (yj < py && yi >= py)) {
      // For an edge from (0,0) to (10,10) and py = 4, cross is 4: px = 5 toggles, px = 4 does not.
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
