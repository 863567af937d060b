// The covered share of each pixel comes from the signed areas the edges leave in the cells of
// their rows, summed along the row: the sum is the coverage from the cell on, so a row needs
// work only in the cells its edges touch, and the stretches between them take one value.
#include "platform/charts/AreaFill.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/charts/Bands.h"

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
inline int ceilOf(double v) {
  const int i = int(v);
  return i + (double(i) < v ? 1 : 0);
}

inline uint coverageOf(int sum) {
  const int a = sum < 0 ? -sum : sum;
  return a >= kOne ? 255u : uint((int64_t(a) * 255 + kOne / 2) >> 16);
}

inline void blendPixel(QRgb* pixel, QRgb colour, uint coverage) {
  const uint src = coverage == 255 ? colour : ByteMul(colour, coverage);
  const uint inverse = 255 - qAlpha(src);
  // Over a clear pixel (a chart's own background) the colour stands alone.
  const QRgb under = *pixel;
  *pixel = inverse == 0 || under == 0 ? src : src + ByteMul(under, inverse);
}

// Eight pixels a store where the compiler leaves a plain loop at one.
void fillPixels(QRgb* at, int count, QRgb colour) {
  QRgb block[8];
  std::fill_n(block, 8, colour);
  for (; count >= 8; count -= 8, at += 8) std::memcpy(at, block, sizeof block);
  for (; count > 0; --count) *at++ = colour;
}

void blendRun(QRgb* from, int count, QRgb colour, uint coverage) {
  if (coverage == 0 || count <= 0) return;
  const uint src = coverage == 255 ? colour : ByteMul(colour, coverage);
  const uint inverse = 255 - qAlpha(src);
  if (inverse == 0) {
    fillPixels(from, count, src);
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

AreaFill::AreaFill(BandedDrawing& drawing) : mTarget(drawing.image()), mDrawing(&drawing) {}

void AreaFill::addPolygon(const QPointF* points, qsizetype count) {
  if (count < 3) return;
  for (qsizetype i = 0; i < count; ++i) {
    const QPointF& a = points[i];
    const QPointF& b = points[i + 1 == count ? 0 : i + 1];
    // Level in the precision kept, an edge adds no area (and no slope to divide by).
    const float ay = float(a.y()), by = float(b.y());
    if (ay != by) mEdges.push_back({float(a.x()), ay, float(b.x()), by});
  }
}

void AreaFill::fill(const QColor& colour) {
  if (colour.alpha() == 0) {
    mEdges.clear();
    return;
  }
  take(nullptr, qPremultiply(colour.rgba()));
}

void AreaFill::fill(const std::function<QRgb(int row)>& premultipliedOfRow) {
  take(premultipliedOfRow, 0);
}

void AreaFill::take(std::function<QRgb(int row)> ofRow, QRgb single) {
  if (mEdges.empty()) return;
  if (!mDrawing) {
    blend(mTarget, mEdges, ofRow ? &ofRow : nullptr, single, 0, mTarget.height());
    mEdges.clear();
    return;
  }
  float minY = mEdges[0].y0, maxY = minY;
  for (const Edge& e : mEdges) {
    minY = std::min({minY, e.y0, e.y1});
    maxY = std::max({maxY, e.y0, e.y1});
  }
  auto edges = std::make_shared<const std::vector<Edge>>(std::move(mEdges));
  mEdges.clear();
  mDrawing->add(int(std::floor(minY)), int(std::ceil(maxY)) + 1,
                [edges, ofRow = std::move(ofRow), single](Band& band) {
                  blend(band.image(), *edges, ofRow ? &ofRow : nullptr, single, band.top(),
                        band.bottom());
                });
}

void AreaFill::blend(QImage& target, const std::vector<Edge>& edges,
                     const std::function<QRgb(int row)>* ofRow, QRgb single, int rowBegin,
                     int rowEnd) {
  const int width = target.width(), height = target.height();
  if (edges.empty() || width <= 0 || height <= 0) return;
  float minX = edges[0].x0, maxX = minX, minY = edges[0].y0, maxY = minY;
  for (const Edge& e : edges) {
    minX = std::min({minX, e.x0, e.x1});
    maxX = std::max({maxX, e.x0, e.x1});
    minY = std::min({minY, e.y0, e.y1});
    maxY = std::max({maxY, e.y0, e.y1});
  }
  // Outside the picture sideways the area lands on its edge column, which keeps the sums of
  // the columns inside; rows outside are left out.
  const int left = std::clamp(int(std::floor(minX)), 0, width);
  const int right = std::clamp(int(std::ceil(maxX)), 0, width);
  const int top = std::clamp(int(std::floor(minY)), std::max(0, rowBegin), height);
  const int bottom = std::clamp(int(std::ceil(maxY)), 0, std::min(height, rowEnd));
  if (top >= bottom || left >= width || maxX <= 0) return;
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

  const float xLow = float(left), xHigh = float(right);
  int32_t* cells = s.cells.data();
  const auto add = [&](int row, int cell, float value) {
    const float scaled = value * float(kOne);
    cells[size_t(row) * size_t(columns) + size_t(cell)] +=
        int32_t(scaled + (scaled >= 0 ? 0.5f : -0.5f));
  };
  // Rows in picture coordinates, each worked out from the edge's ends alone, so that a band
  // of rows takes the values the whole picture would.
  for (const Edge& edge : edges) {
    float x0 = std::clamp(edge.x0, xLow, xHigh) - xLow, y0 = edge.y0;
    float x1 = std::clamp(edge.x1, xLow, xHigh) - xLow, y1 = edge.y1;
    float dir = 1;
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
      dir = -1;
    }
    const float dxdy = (x1 - x0) / (y1 - y0);
    const int firstRow = std::max(top, floorOf(y0));
    const int endRow = std::min(bottom, ceilOf(y1));
    for (int picRow = firstRow; picRow < endRow; ++picRow) {
      const int row = picRow - top;
      const float rowTop = std::max(float(picRow), y0), rowBottom = std::min(float(picRow + 1), y1);
      const float dy = rowBottom - rowTop;
      const float x = x0 + (rowTop - y0) * dxdy;
      const float next = x0 + (rowBottom - y0) * dxdy;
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
    }
  }

  // Cells past the picture's right edge hold only the area outside it.
  const int shown = width - left;
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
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

std::pair<int, int> lineRows(QPointF from, QPointF to, double width) {
  // The square cap's corners reach at most half the width's diagonal past an end.
  const double reach = width * 0.7072 + 1;
  return {floorOf(std::min(from.y(), to.y()) - reach),
          int(std::ceil(std::max(from.y(), to.y()) + reach)) + 1};
}

void fillLine(QImage& target, QPointF from, QPointF to, double width, Qt::PenCapStyle cap,
              const QColor& colour, int rowBegin, int rowEnd) {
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
  rowBegin = std::max(0, rowBegin);
  rowEnd = std::min(h, rowEnd);
  const int limitLow = steep ? rowBegin : 0, limit = steep ? rowEnd : w;
  const int minorLow = steep ? 0 : rowBegin, minorLimit = steep ? w : rowEnd;
  const int first = std::max(limitLow, floorOf(std::min(m0, m1) - slant - capReach));
  const int last = std::min(limit - 1, ceilOf(std::max(m0, m1) + slant + capReach));
  const double slope = steep ? dx / dy : dy / dx;  // minor per major
  const double minorStart = steep ? from.x() : from.y();
  const double tStep = steep ? ux : uy;  // along the line, per pixel of the minor axis
  for (int m = first; m <= last; ++m) {
    const double centre = minorStart + (m + 0.5 - m0) * slope;
    const double low = centre - reach, high = centre + reach;
    const int lowPixel = floorOf(low), highPixel = floorOf(high);
    const int p0 = std::max(minorLow, lowPixel), p1 = std::min(minorLimit - 1, highPixel);
    if (p0 > p1) continue;
    const double mx = steep ? centre : m + 0.5, my = steep ? m + 0.5 : centre;
    const double along = (mx - from.x()) * ux + (my - from.y()) * uy;
    // Along the line at the first and last pixels' centres, and whether any pixel of the step
    // is cut; each pixel's from its own place, the same in any band of rows.
    const double tFirst = along + (p0 + 0.5 - centre) * tStep;
    const double tLast = along + (p1 + 0.5 - centre) * tStep;
    const bool nearEnd =
        std::min(tFirst, tLast) < before + 0.5 || std::max(tFirst, tLast) > after - 0.5;
    // Pixel p of this step.
    QRgb* const base =
        steep ? reinterpret_cast<QRgb*>(bits + m * stride) : reinterpret_cast<QRgb*>(bits) + m;
    const qsizetype next = steep ? 1 : stride / qsizetype(sizeof(QRgb));
    const auto put = [pen](QRgb * pixel, double cover) __attribute__((always_inline)) {
      if (cover <= 0) return;
      const uint c = cover >= 1 ? 255u : uint(cover * 255 + 0.5);
      if (c == 255 && qAlpha(pen) == 255)
        *pixel = pen;
      else if (c)
        blendPixel(pixel, pen, c);
    };
    // Pixels away from the ends: only the two outer ones of the cross section are cut.
    const auto whole = [&](int from, int to) __attribute__((always_inline)) {
      int p = from;
      QRgb* at = base + p * next;
      if (p == lowPixel) {
        put(at, std::min(high, p + 1.0) - low);
        ++p;
        at += next;
      }
      const int coveredEnd = std::min(to, highPixel - 1);
      if (qAlpha(pen) == 255) {
        if (steep && p <= coveredEnd) {
          std::fill_n(at, coveredEnd - p + 1, pen);
          at += coveredEnd - p + 1;
          p = coveredEnd + 1;
        }
        for (; p <= coveredEnd; ++p, at += next) *at = pen;
      } else {
        for (; p <= coveredEnd; ++p, at += next) blendPixel(at, pen, 255);
      }
      if (p <= to && p == highPixel) put(at, high - p);
    };
    // Pixels an end may cut.
    const auto cut = [&](int from, int to) {
      QRgb* at = base + from * next;
      for (int p = from; p <= to; ++p, at += next) {
        double cover = 1;
        if (p == lowPixel)
          cover = std::min(high, p + 1.0) - low;
        else if (p == highPixel)
          cover = high - p;
        const double tp = along + (p + 0.5 - centre) * tStep;
        cover *= std::clamp(tp - before + 0.5, 0.0, 1.0) * std::clamp(after - tp + 0.5, 0.0, 1.0);
        put(at, cover);
      }
    };
    if (!nearEnd) {
      whole(p0, p1);
      continue;
    }
    if (tStep == 0) {
      cut(p0, p1);
      continue;
    }
    // Where along the step each end's cut begins and ends; a pixel of margin on either side
    // leaves the rounding to the pixel-by-pixel rule.
    // Kept near the step, so that a line all but level cannot overflow the whole numbers.
    const auto pixelAt = [&](double t) {
      return std::clamp((t - along) / tStep + centre - 0.5, p0 - 4.0, p1 + 4.0);
    };
    const double z0 = pixelAt(before - 0.5), z1 = pixelAt(after + 0.5);
    const int reachFrom = std::max(p0, floorOf(std::min(z0, z1)) - 1);
    const int reachTo = std::min(p1, ceilOf(std::max(z0, z1)) + 1);
    const double f0 = pixelAt(before + 0.5), f1 = pixelAt(after - 0.5);
    const int wholeFrom = std::max(reachFrom, ceilOf(std::min(f0, f1)) + 1);
    const int wholeTo = std::min(reachTo, floorOf(std::max(f0, f1)) - 1);
    if (wholeFrom > wholeTo) {
      cut(reachFrom, reachTo);
      continue;
    }
    cut(reachFrom, wholeFrom - 1);
    whole(wholeFrom, wholeTo);
    cut(wholeTo + 1, reachTo);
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
