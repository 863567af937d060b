// The covered share of each pixel comes from the signed areas the edges leave in the cells of
// their rows, summed along the row: the sum is the coverage from the cell on, so a row needs
// work only in the cells its edges touch, and the stretches between them take one value.
#include "platform/charts/AreaFill.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Charts {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The largest distance, in picture pixels, between a flattened curve and the true one.
constexpr double kTolerance = 0.05;
// Coverage in fixed point: one whole pixel.
constexpr int kOne = 1 << 16;
// Touched stretches kept apart per row; a row with more is worked whole.
constexpr int kStretches = 16;
// Cells kept for the next fill, at most; a bigger fill takes its own for the while.
constexpr size_t kKeptCells = size_t(1) << 22;

struct Stretch {
  int begin, end;  // cells, end excluded
};

// The work space of the fills of one thread: the cells are all zero between fills.
struct Scratch {
  std::vector<int32_t> cells;
  std::vector<Stretch> stretches;
  std::vector<int> counts;  // per row; -1: one stretch from the first to the last touched cell
};

Scratch& scratch() {
  thread_local Scratch s;
  return s;
}

// std::floor without the library call it costs where SSE4.1 is not assumed.
inline int floorOf(double v) {
  const int i = int(v);
  return i - (double(i) > v ? 1 : 0);
}

inline uint coverageOf(int sum) {
  const int a = sum < 0 ? -sum : sum;
  return a >= kOne ? 255u : uint((int64_t(a) * 255 + kOne / 2) >> 16);
}

inline void blendPixel(QRgb* pixel, QRgb colour, uint coverage) {
  const uint src = coverage == 255 ? colour : ByteMul(colour, coverage);
  const uint inverse = 255 - qAlpha(src);
  *pixel = inverse == 0 ? src : src + ByteMul(*pixel, inverse);
}

void blendRun(QRgb* from, int count, QRgb colour, uint coverage) {
  if (coverage == 0 || count <= 0) return;
  const uint src = coverage == 255 ? colour : ByteMul(colour, coverage);
  const uint inverse = 255 - qAlpha(src);
  if (inverse == 0) {
    std::fill_n(from, count, src);
    return;
  }
  for (int i = 0; i < count; ++i) from[i] = src + ByteMul(from[i], inverse);
}

void addStretch(Scratch& s, int row, int begin, int end) {
  int& n = s.counts[row];
  Stretch* st = &s.stretches[size_t(row) * kStretches];
  // Most edges continue the one before them.
  if (n > 0 && st[n - 1].begin <= end && begin <= st[n - 1].end &&
      (n == 1 || st[n - 2].end < begin)) {
    st[n - 1].begin = std::min(st[n - 1].begin, begin);
    st[n - 1].end = std::max(st[n - 1].end, end);
    return;
  }
  if (n < 0) {
    st[0].begin = std::min(st[0].begin, begin);
    st[0].end = std::max(st[0].end, end);
    return;
  }
  int i = 0;
  while (i < n && st[i].end < begin) ++i;
  if (i < n && st[i].begin <= end) {
    st[i].begin = std::min(st[i].begin, begin);
    st[i].end = std::max(st[i].end, end);
    int j = i + 1;
    while (j < n && st[j].begin <= st[i].end) st[i].end = std::max(st[i].end, st[j++].end);
    if (j > i + 1) {
      for (int from = j, to = i + 1; from < n; ++from, ++to) st[to] = st[from];
      n -= j - i - 1;
    }
    return;
  }
  if (n == kStretches) {
    Stretch all{std::min(begin, st[0].begin), std::max(end, st[n - 1].end)};
    st[0] = all;
    n = -1;
    return;
  }
  for (int j = n; j > i; --j) st[j] = st[j - 1];
  st[i] = {begin, end};
  ++n;
}

// Pixel squares of a span of angles on a circle, finely enough for the tolerance.
int stepsFor(double radius, double degrees) {
  if (radius <= kTolerance) return 1;
  const double step = 2 * std::acos(1 - kTolerance / radius) * 180 / kPi;
  return std::max(1, int(std::ceil(std::abs(degrees) / step)));
}

void appendArc(QPolygonF& out, QPointF centre, double radius, double from, double span,
               bool withEnd) {
  const int steps = stepsFor(radius, span);
  out.reserve(out.size() + steps + 1);
  // Turned a step at a time from the start, in degrees clockwise from twelve o'clock.
  const double step = span / steps * kPi / 180.0;
  const double c = std::cos(step), s = std::sin(step);
  const double a = from * kPi / 180.0;
  double x = std::sin(a), y = -std::cos(a);
  for (int i = 0; i < steps + (withEnd ? 1 : 0); ++i) {
    out << QPointF(centre.x() + radius * x, centre.y() + radius * y);
    const double nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
  }
}

}  // namespace

AreaFill::AreaFill(QImage& target) : mTarget(target) {
  Q_ASSERT(target.format() == QImage::Format_ARGB32_Premultiplied);
}

void AreaFill::addPolygon(const QPointF* points, qsizetype count) {
  if (count < 3) return;
  for (qsizetype i = 0; i < count; ++i) {
    const QPointF& a = points[i];
    const QPointF& b = points[i + 1 == count ? 0 : i + 1];
    if (a.y() != b.y()) mEdges.push_back({float(a.x()), float(a.y()), float(b.x()), float(b.y())});
  }
}

void AreaFill::fill(const QColor& colour) {
  if (colour.alpha() == 0) {
    mEdges.clear();
    return;
  }
  blend(nullptr, qPremultiply(colour.rgba()));
}

void AreaFill::fill(const std::function<QRgb(int row)>& premultipliedOfRow) {
  blend(&premultipliedOfRow, 0);
}

void AreaFill::blend(const std::function<QRgb(int row)>* ofRow, QRgb single) {
  const int width = mTarget.width(), height = mTarget.height();
  if (mEdges.empty() || width <= 0 || height <= 0) {
    mEdges.clear();
    return;
  }
  float minX = mEdges[0].x0, maxX = minX, minY = mEdges[0].y0, maxY = minY;
  for (const Edge& e : mEdges) {
    minX = std::min({minX, e.x0, e.x1});
    maxX = std::max({maxX, e.x0, e.x1});
    minY = std::min({minY, e.y0, e.y1});
    maxY = std::max({maxY, e.y0, e.y1});
  }
  // Outside the picture sideways the area lands on its edge column, which keeps the sums of
  // the columns inside; rows outside are left out.
  const int left = std::clamp(int(std::floor(minX)), 0, width);
  const int right = std::clamp(int(std::ceil(maxX)), 0, width);
  const int top = std::clamp(int(std::floor(minY)), 0, height);
  const int bottom = std::clamp(int(std::ceil(maxY)), 0, height);
  if (top >= bottom || left >= width || maxX <= 0) {
    mEdges.clear();
    return;
  }
  const int columns = right - left + 2;
  const int rows = bottom - top;
  const size_t cellCount = size_t(columns) * size_t(rows);

  Scratch& kept = scratch();
  Scratch own;
  Scratch& s = cellCount > kKeptCells ? own : kept;
  if (s.cells.size() < cellCount) s.cells.resize(cellCount, 0);
  if (s.counts.size() < size_t(rows)) {
    s.counts.resize(size_t(rows));
    s.stretches.resize(size_t(rows) * kStretches);
  }
  std::fill_n(s.counts.begin(), rows, 0);

  const float xLow = float(left), xHigh = float(right), yOffset = float(top);
  int32_t* cells = s.cells.data();
  const auto add = [&](int row, int cell, float value) {
    const float scaled = value * float(kOne);
    cells[size_t(row) * size_t(columns) + size_t(cell)] +=
        int32_t(scaled + (scaled >= 0 ? 0.5f : -0.5f));
  };
  for (const Edge& edge : mEdges) {
    float x0 = std::clamp(edge.x0, xLow, xHigh) - xLow, y0 = edge.y0 - yOffset;
    float x1 = std::clamp(edge.x1, xLow, xHigh) - xLow, y1 = edge.y1 - yOffset;
    float dir = 1;
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
      dir = -1;
    }
    const float dxdy = (x1 - x0) / (y1 - y0);
    const int firstRow = std::max(0, int(std::floor(y0)));
    const int endRow = std::min(rows, int(std::ceil(y1)));
    float x = x0 + (float(firstRow) > y0 ? (float(firstRow) - y0) * dxdy : 0.0f);
    for (int row = firstRow; row < endRow; ++row) {
      const float dy = std::min(float(row + 1), y1) - std::max(float(row), y0);
      const float next = x + dxdy * dy;
      const float d = dy * dir;
      const float a = std::clamp(std::min(x, next), 0.0f, float(columns - 2));
      const float b = std::clamp(std::max(x, next), 0.0f, float(columns - 2));
      // Both are at least 0, where truncation rounds down.
      const int ai = int(a);
      const float aFloor = float(ai);
      const int bi = int(b) + (float(int(b)) < b ? 1 : 0);
      if (bi <= ai + 1) {
        const float middle = 0.5f * (a + b) - aFloor;
        add(row, ai, d - d * middle);
        add(row, ai + 1, d * middle);
        addStretch(s, row, ai, ai + 2);
      } else {
        const float inverse = 1.0f / (b - a);
        const float af = a - aFloor;
        const float first = 0.5f * inverse * (1 - af) * (1 - af);
        const float bf = b - float(bi) + 1;
        const float last = 0.5f * inverse * bf * bf;
        add(row, ai, d * first);
        if (bi == ai + 2) {
          add(row, ai + 1, d * (1 - first - last));
        } else {
          const float second = inverse * (1.5f - af);
          add(row, ai + 1, d * (second - first));
          for (int c = ai + 2; c < bi - 1; ++c) add(row, c, d * inverse);
          const float beforeLast = second + float(bi - ai - 3) * inverse;
          add(row, bi - 1, d * (1 - beforeLast - last));
        }
        add(row, bi, d * last);
        addStretch(s, row, ai, bi + 1);
      }
      x = next;
    }
  }
  mEdges.clear();

  // Cells past the picture's right edge hold only the area outside it.
  const int shown = width - left;
  uchar* bits = mTarget.bits();
  const qsizetype stride = mTarget.bytesPerLine();
  for (int row = 0; row < rows; ++row) {
    int n = s.counts[row];
    if (n == 0) continue;
    const Stretch* st = &s.stretches[size_t(row) * kStretches];
    if (n < 0) n = 1;
    const QRgb colour = ofRow ? (*ofRow)(top + row) : single;
    QRgb* line = reinterpret_cast<QRgb*>(bits + (top + row) * stride) + left;
    int32_t* rowCells = cells + size_t(row) * size_t(columns);
    int sum = 0;
    int at = st[0].begin;
    for (int k = 0; k < n; ++k) {
      blendRun(line + at, std::min(st[k].begin, shown) - at, colour, coverageOf(sum));
      for (int c = st[k].begin; c < st[k].end; ++c) {
        sum += rowCells[c];
        rowCells[c] = 0;
        if (c < shown) {
          const uint coverage = coverageOf(sum);
          if (coverage) blendPixel(line + c, colour, coverage);
        }
      }
      at = st[k].end;
    }
  }
}

void fillLine(QImage& target, QPointF from, QPointF to, double width, Qt::PenCapStyle cap,
              const QColor& colour) {
  if (colour.alpha() == 0 || width <= 0) return;
  const double dx = to.x() - from.x(), dy = to.y() - from.y();
  const double length = std::hypot(dx, dy);
  if (length <= 0) return;
  const bool steep = std::abs(dy) >= std::abs(dx);
  // Along the major axis (rows of a steep line, columns of a flat one) the line's cross
  // section is an interval on the minor axis; the ends cut it square to the line.
  const double ux = dx / length, uy = dy / length;
  const double half = width / 2;
  const double major = steep ? std::abs(uy) : std::abs(ux);
  const double reach = half / major;  // half the cross section on the minor axis
  const double before = cap == Qt::SquareCap ? -half : 0, after = length - before;
  const QRgb pen = qPremultiply(colour.rgba());
  const int w = target.width(), h = target.height();
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  // Extent on the major axis, caps and the width's slant included.
  const double m0 = steep ? from.y() : from.x(), m1 = steep ? to.y() : to.x();
  const double slant = half * (steep ? std::abs(ux) : std::abs(uy));
  const double capReach = (cap == Qt::SquareCap ? half : 0) * major;
  const int limit = steep ? h : w, minorLimit = steep ? w : h;
  const int first = std::max(0, floorOf(std::min(m0, m1) - slant - capReach));
  const int last = std::min(limit - 1, int(std::ceil(std::max(m0, m1) + slant + capReach)));
  const double slope = steep ? dx / dy : dy / dx;  // minor per major
  const double minorStart = steep ? from.x() : from.y();
  const double tStep = steep ? ux : uy;  // along the line, per pixel of the minor axis
  for (int m = first; m <= last; ++m) {
    const double centre = minorStart + (m + 0.5 - m0) * slope;
    const double low = centre - reach, high = centre + reach;
    const int lowPixel = floorOf(low), highPixel = floorOf(high);
    const int p0 = std::max(0, lowPixel), p1 = std::min(minorLimit - 1, highPixel);
    if (p0 > p1) continue;
    const double mx = steep ? centre : m + 0.5, my = steep ? m + 0.5 : centre;
    const double along = (mx - from.x()) * ux + (my - from.y()) * uy;
    // Along the line at the first pixel's centre, and whether any pixel of the step is cut.
    double t = along + (p0 + 0.5 - centre) * tStep;
    const double tLast = t + (p1 - p0) * tStep;
    const bool nearEnd = std::min(t, tLast) < before + 0.5 || std::max(t, tLast) > after - 0.5;
    QRgb* at = steep ? reinterpret_cast<QRgb*>(bits + m * stride) + p0
                     : reinterpret_cast<QRgb*>(bits + p0 * stride) + m;
    const qsizetype next = steep ? 1 : stride / qsizetype(sizeof(QRgb));
    for (int p = p0; p <= p1; ++p, at += next, t += tStep) {
      double cover = 1;
      if (p == lowPixel)
        cover = std::min(high, p + 1.0) - low;
      else if (p == highPixel)
        cover = high - p;
      if (nearEnd)
        cover *= std::clamp(t - before + 0.5, 0.0, 1.0) * std::clamp(after - t + 0.5, 0.0, 1.0);
      if (cover <= 0) continue;
      const uint c = cover >= 1 ? 255u : uint(cover * 255 + 0.5);
      if (c == 255 && qAlpha(pen) == 255)
        *at = pen;
      else if (c)
        blendPixel(at, pen, c);
    }
  }
}

QList<QPolygonF> ringSectorOutline(QPointF centre, double outer, double inner, double from,
                                   double span) {
  QList<QPolygonF> out;
  if (span >= 360.0) {
    QPolygonF ring, hole;
    appendArc(ring, centre, outer, 0, 360, false);
    appendArc(hole, centre, inner, 360, -360, false);
    out << ring << hole;
    return out;
  }
  QPolygonF sector;
  appendArc(sector, centre, outer, from, span, true);
  appendArc(sector, centre, inner, from + span, -span, true);
  out << sector;
  return out;
}

QPolygonF roundedRectOutline(const QRectF& rect, double radius) {
  const double r = std::max(0.0, std::min({radius, rect.width() / 2, rect.height() / 2}));
  QPolygonF out;
  if (r <= 0) {
    out << rect.topLeft() << rect.topRight() << rect.bottomRight() << rect.bottomLeft();
    return out;
  }
  // Clockwise from the top-left corner's end on the top edge.
  appendArc(out, QPointF(rect.right() - r, rect.top() + r), r, 0, 90, true);
  appendArc(out, QPointF(rect.right() - r, rect.bottom() - r), r, 90, 90, true);
  appendArc(out, QPointF(rect.left() + r, rect.bottom() - r), r, 180, 90, true);
  appendArc(out, QPointF(rect.left() + r, rect.top() + r), r, 270, 90, true);
  return out;
}

QPolygonF thickLineOutline(QPointF from, QPointF to, double width, Qt::PenCapStyle cap) {
  QPolygonF out;
  const double half = width / 2;
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  if (length <= 0) {
    if (cap == Qt::RoundCap) {
      appendArc(out, from, half, 0, 360, false);
    } else if (cap == Qt::SquareCap) {
      out << from + QPointF(-half, -half) << from + QPointF(half, -half)
          << from + QPointF(half, half) << from + QPointF(-half, half);
    }
    return out;
  }
  const QPointF u = d / length;
  const QPointF n(-u.y() * half, u.x() * half);
  if (cap == Qt::RoundCap) {
    // The angle of the normal, in degrees clockwise from twelve o'clock.
    const double normal = std::atan2(n.x(), -n.y()) * 180 / kPi;
    appendArc(out, to, half, normal + 180, 180, true);
    appendArc(out, from, half, normal, 180, true);
    return out;
  }
  const QPointF along = cap == Qt::SquareCap ? u * half : QPointF();
  out << from - along + n << to + along + n << to + along - n << from - along - n;
  return out;
}

}  // namespace Charts
