// Anti-aliased filling of polygons straight into a premultiplied 32-bit picture, for the chart
// shapes drawn by the thousand (ring sectors, label boxes, thick and thin lines). Each pixel
// takes the share of its square the polygons cover, summed and clamped to one, so the pieces of
// one fill (the segments of a line, a ring with its hole) count once where they overlap; the
// colour is blended over the picture as QPainter blends a solid brush. Runs of whole coverage
// are written without a per-pixel sum, which is what makes it cheaper than QPainter's general
// path filling for these shapes.
#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <climits>
#include <functional>
#include <utility>
#include <vector>

namespace Charts {

class BandedDrawing;

// A premultiplied pixel times a coverage of 0..255, each channel rounded.
inline uint ByteMul(uint x, uint a) {
  uint t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
  x &= 0xff00ff00;
  return x | t;
}

class AreaFill {
 public:
  // The picture must be Format_ARGB32_Premultiplied and outlive the fill.
  explicit AreaFill(QImage& target);
  // Each fill becomes an operation of the drawing, blended when it runs.
  explicit AreaFill(BandedDrawing& drawing);

  // A closed outline in picture pixels; its direction does not matter, but a hole must run the
  // other way round from the outline it cuts.
  void addPolygon(const QPointF* points, qsizetype count);
  void addPolygon(const QPolygonF& outline) { addPolygon(outline.constData(), outline.size()); }
  bool isEmpty() const { return mEdges.empty(); }

  // Blends the area added since the last fill and starts empty again: in one colour, or in a
  // colour per picture row (the glass boxes' sheen).
  void fill(const QColor& colour);
  void fill(const std::function<QRgb(int row)>& premultipliedOfRow);

 private:
  struct Edge {
    float x0, y0, x1, y1;
  };
  void take(std::function<QRgb(int row)> ofRow, QRgb single);
  static void blend(QImage& target, const std::vector<Edge>& edges,
                    const std::function<QRgb(int row)>* ofRow, QRgb single, int rowBegin,
                    int rowEnd);

  QImage& mTarget;
  BandedDrawing* mDrawing = nullptr;
  std::vector<Edge> mEdges;
};

// A straight line of a width with a flat or square cap, each pixel covered by the share of the
// line's cross section it holds: a fraction of the cost of an outline's fill for the long thin
// lines. Lines drawn one after another blend over each other where they meet. Only the rows
// from rowBegin to rowEnd (excluded) are drawn.
void fillLine(QImage& target, QPointF from, QPointF to, double width, Qt::PenCapStyle cap,
              const QColor& colour, int rowBegin = 0, int rowEnd = INT_MAX);
// The rows such a line can touch, bottom excluded.
std::pair<int, int> lineRows(QPointF from, QPointF to, double width);

// Outlines of the chart shapes, their curves flattened finely enough that no corner shows at
// the pictures' scale.

// A ring sector between two radii, from an angle clockwise over a span, in degrees clockwise
// from twelve o'clock; a span of 360 or more gives the whole ring as outline and hole.
QList<QPolygonF> ringSectorOutline(QPointF centre, double outer, double inner, double from,
                                   double span);
QPolygonF roundedRectOutline(const QRectF& rect, double radius);
// A straight line of a width with QPainter's cap styles: flat, square (half the width beyond
// each end) or round.
QPolygonF thickLineOutline(QPointF from, QPointF to, double width, Qt::PenCapStyle cap);

}  // namespace Charts
