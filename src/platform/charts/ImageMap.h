// The clickable areas of a chart picture, in picture pixels: written as the image-map text the
// reports' map parser reads (one area element per line: shape, coords, href "a?sector=N"),
// and hit-tested by the same rule that parser's hit test follows, so the text and a test of
// this object never disagree.
#pragma once

#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <optional>

namespace Charts {

class ImageMap {
 public:
  // A polygon closes from its last vertex to its first.
  void addPolygon(const QPolygon& outline, int sector);
  // Both edges included.
  void addRectangle(const QRect& rect, int sector);

  // One line per area: the polygons first, then the rectangles, each in the order added.
  QString text() const;

  // Rectangles first, then polygons by the even-odd crossing rule; the first area that holds
  // the point gives its sector.
  std::optional<int> sectorAt(QPoint point) const;

  bool isEmpty() const { return mPolygons.isEmpty() && mRectangles.isEmpty(); }

 private:
  struct Polygon {
    QPolygon outline;
    int sector = 0;
  };
  struct Rectangle {
    QRect rect;
    int sector = 0;
  };
  QList<Polygon> mPolygons;
  QList<Rectangle> mRectangles;
};

// The crossing test of one outline: a point on a left or top edge is outside, on a right or
// bottom edge inside.
bool polygonContains(const QPolygon& outline, QPoint point);

}  // namespace Charts
