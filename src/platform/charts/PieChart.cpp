// Drawing the ring pie chart, its labels and its image map in one pass.
#include "platform/charts/PieChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/charts/AreaFill.h"
#include "platform/charts/Bands.h"
#include "platform/charts/ChartText.h"

namespace Charts {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Picture pixels between the ring and its labels, inside a label box, and between two boxes.
constexpr double kLabelDistance = 36;
constexpr double kLabelPadding = 8;
constexpr double kLabelGap = 4;
constexpr double kCornerRadius = 10;

// A point at an angle in degrees clockwise from twelve o'clock.
QPointF pointAt(QPointF centre, double radius, double degrees) {
  const double a = degrees * kPi / 180.0;
  return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

QPolygon sectorOutline(QPointF centre, double outer, double inner, double from, double span) {
  // One vertex every five degrees keeps the map's outline within a pixel of the drawn arc.
  const int steps = std::max(2, int(std::ceil(span / 5.0)));
  QPolygon out;
  for (int i = 0; i <= steps; ++i) out << pointAt(centre, outer, from + span * i / steps).toPoint();
  for (int i = steps; i >= 0; --i) out << pointAt(centre, inner, from + span * i / steps).toPoint();
  return out;
}

QPainterPath sectorPath(QPointF centre, double outer, double inner, double from, double span) {
  const QRectF outerRect(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
  const QRectF innerRect(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
  QPainterPath path;
  if (span >= 360.0) {
    // A whole ring: the inner circle cuts the hole.
    path.addEllipse(outerRect);
    path.addEllipse(innerRect);
    path.setFillRule(Qt::OddEvenFill);
    return path;
  }
  // Qt's angles run counter-clockwise from three o'clock.
  path.moveTo(pointAt(centre, outer, from));
  path.arcTo(outerRect, 90.0 - from, -span);
  path.lineTo(pointAt(centre, inner, from + span));
  path.arcTo(innerRect, 90.0 - (from + span), span);
  path.closeSubpath();
  return path;
}

// Moves the boxes of one side apart vertically, keeping them inside the picture where there is
// room for them.
void spreadBoxes(QList<QRectF*>& boxes, double height) {
  std::stable_sort(boxes.begin(), boxes.end(), [](const QRectF* a, const QRectF* b) {
    return a->center().y() < b->center().y();
  });
  double floor = 0;
  for (QRectF* box : boxes) {
    if (box->top() < floor) box->moveTop(floor);
    floor = box->bottom() + kLabelGap;
  }
  double ceiling = height;
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
    if ((*it)->bottom() > ceiling) (*it)->moveBottom(ceiling);
    ceiling = (*it)->top() - kLabelGap;
  }
  for (QRectF* box : boxes)
    if (box->top() < 0) box->moveTop(0);
}

// Where more labels stand on one side of the ring than its height holds and the other side has
// room, those nearest the vertical axis (around twelve and six o'clock, which read as well on
// either side) cross over until the side holds them; the small sectors of a ring sorted by size
// gather on one side.
void balanceLabelSides(QList<int>& right, QList<int>& left, const QList<double>& midAngles,
                       double boxHeight, double height) {
  const auto holds = [&](qsizetype count) {
    return count * (boxHeight + kLabelGap) - kLabelGap <= height;
  };
  // Degrees from the nearer end of the vertical axis.
  const auto offAxis = [&](int k) {
    const double a = std::fmod(std::fmod(midAngles[k], 360.0) + 360.0, 360.0);
    return std::min({a, std::abs(180.0 - a), 360.0 - a});
  };
  for (auto [from, to] : {std::pair{&right, &left}, std::pair{&left, &right}}) {
    while (!holds(from->size()) && holds(to->size() + 1)) {
      const auto nearest = std::min_element(from->begin(), from->end(), [&](int a, int b) {
        return offAxis(a) < offAxis(b);
      });
      to->append(*nearest);
      from->erase(nearest);
    }
  }
}

// The glass look: the box in its sector's colour, a light sheen fading out over its upper half.
void drawLabelBox(AreaFill& fill, const QRectF& box, const QColor& colour) {
  const QRgb base = colour.rgb();
  const double sheenTop = box.top(), sheenBottom = box.top() + box.height() / 2;
  fill.addPolygon(roundedRectOutline(box, kCornerRadius));
  fill.fill([base, sheenTop, sheenBottom](int row) -> QRgb {
    const double t = (row + 0.5 - sheenTop) / (sheenBottom - sheenTop);
    if (row < std::round(sheenTop) || row >= std::round(sheenBottom) || t >= 1) return base;
    // White at 140 of 255 at the top, clear at the middle, over the opaque colour.
    const int a = int(std::lround(140 * (1 - std::max(0.0, t))));
    const auto over = [a](int c) { return (255 * a + c * (255 - a) + 127) / 255; };
    return qRgb(over(qRed(base)), over(qGreen(base)), over(qBlue(base)));
  });
}

}  // namespace

PieSectorOrder orderPieSectors(const QList<double>& amounts, int maxSingles) {
  QList<int> order(amounts.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return amounts[a] < amounts[b]; });
  PieSectorOrder out;
  if (order.size() <= maxSingles) {
    out.singles = order;
  } else {
    out.singles = order.mid(0, maxSingles);
    out.other = order.mid(maxSingles);
  }
  return out;
}

PieChart PieChart::draw(const PieChartOptions& options) {
  PieChart chart;
  chart.mOptions = options;
  const int width = std::max(1, options.canvas.width() * kScale);
  const int height = std::max(1, options.canvas.height() * kScale);
  chart.mImage = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  BandedDrawing drawing(chart.mImage, options.background);

  // The ring's geometry: centred, outer radius a sixth of the height, inner a twelfth.
  const QPointF centre(std::trunc(width - width / 2.0), std::trunc(height - height / 2.0));
  const double outer = std::trunc(height / 6.0);
  const double inner = std::trunc(height / 12.0);

  double total = 0;
  for (double v : options.values)
    if (std::isfinite(v)) total += std::abs(v);
  if (total <= 0 || options.colours.isEmpty()) {
    drawing.run();
    return chart;
  }

  AreaFill fill(drawing);
  ChartText text(drawing, chartFont(options.labelFontSize, true));

  QList<double> midAngles;
  double from = options.startAngle;
  for (int k = 0; k < options.values.size(); ++k) {
    const double v = std::isfinite(options.values[k]) ? std::abs(options.values[k]) : 0;
    const double span = 360.0 * v / total;
    Sector s;
    s.colour = options.colours[k % options.colours.size()];
    s.label = k < options.labels.size() ? options.labels[k] : QString();
    s.title = k < options.titles.size() ? options.titles[k] : s.label;
    s.from = from;
    s.span = span;
    chart.mMap.addPolygon(sectorOutline(centre, outer, inner, from, span), k);
    midAngles.append(from + span / 2);
    chart.mSectors.append(s);
    from += span;
  }
  chart.mCentre = centre;
  chart.mOuter = outer;
  chart.mInner = inner;

  // Sectors, each reaching a little under the next one so no seam shows between them (an
  // outline in the sector's colour would do the same at several times the cost).
  for (int k = 0; k < chart.mSectors.size(); ++k) {
    const Sector& s = chart.mSectors[k];
    if (s.span > 0) {
      const double under = k + 1 < chart.mSectors.size() ? std::min(0.5, 360.0 - s.span) : 0;
      for (const QPolygonF& outline :
           ringSectorOutline(centre, outer, inner, s.from, s.span + under))
        fill.addPolygon(outline);
      fill.fill(s.colour);
    }
  }
  // The bands draw the ring while its labels are laid out.
  drawing.publish();

  // Labels around the ring, each side spread so no two boxes overlap.
  QList<QRectF*> right, left;
  const double boxHeight = std::ceil(text.height() + kLabelPadding);
  QList<int> onRightSide, onLeftSide;
  for (int k = 0; k < chart.mSectors.size(); ++k) {
    if (chart.mSectors[k].label.isEmpty()) continue;
    (pointAt(centre, outer + kLabelDistance, midAngles[k]).x() >= centre.x() ? onRightSide
                                                                             : onLeftSide)
        .append(k);
  }
  balanceLabelSides(onRightSide, onLeftSide, midAngles, boxHeight, height);
  for (const bool onRight : {true, false})
    for (int k : onRight ? onRightSide : onLeftSide) {
      Sector& s = chart.mSectors[k];
      const QPointF anchor = pointAt(centre, outer + kLabelDistance, midAngles[k]);
      const double boxWidth = std::ceil(text.width(s.label) + 2 * kLabelPadding);
      s.labelBox = QRectF(onRight ? std::max(anchor.x(), centre.x()) : anchor.x() - boxWidth,
                          anchor.y() - boxHeight / 2, boxWidth, boxHeight);
      if (!onRight) s.labelBox.moveRight(std::min(s.labelBox.right(), centre.x()));
      (onRight ? right : left).append(&s.labelBox);
    }
  spreadBoxes(right, height);
  spreadBoxes(left, height);
  // A box moved up or down keeps clear of the ring sideways.
  const double clearance = outer + kLabelDistance / 2;
  for (QRectF* box : right + left) {
    const double dy = box->top() > centre.y()      ? box->top() - centre.y()
                      : box->bottom() < centre.y() ? centre.y() - box->bottom()
                                                   : 0;
    const double dx = dy < clearance ? std::sqrt(clearance * clearance - dy * dy) : 0;
    if (right.contains(box))
      box->moveLeft(std::max(box->left(), centre.x() + dx));
    else
      box->moveRight(std::min(box->right(), centre.x() - dx));
  }

  for (int k = 0; k < chart.mSectors.size(); ++k) {
    Sector& s = chart.mSectors[k];
    if (s.label.isEmpty()) continue;
    QRectF& box = s.labelBox;
    if (box.right() > width) box.moveRight(width);
    if (box.left() < 0) box.moveLeft(0);
    const bool onRight = box.center().x() >= centre.x();
    const QPointF edge = pointAt(centre, outer, midAngles[k]);
    const QPointF end(onRight ? box.left() : box.right(), box.center().y());
    s.lineFrom = edge;
    s.lineTo = end;
    const auto [lineTop, lineBottom] = lineRows(edge, end, 2);
    drawing.add(lineTop, lineBottom, [edge, end, colour = options.joinLineColour](Band& band) {
      fillLine(band.image(), edge, end, 2, Qt::SquareCap, colour, band.top(), band.bottom());
    });
    drawLabelBox(fill, box, s.colour);
    text.draw(box, Qt::AlignCenter, s.label, options.labelTextColour);
    chart.mMap.addRectangle(box.toAlignedRect(), k);
  }
  drawing.run([&chart] { chart.mMapText = chart.mMap.text(); });
  return chart;
}

bool PieLabelsFit(const QList<QRectF>& boxes, const QSizeF& picture) {
  const QRectF inside(QPointF(0, 0), picture);
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    if (!inside.contains(boxes[i])) return false;
    for (qsizetype j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].intersects(boxes[j])) return false;
  }
  return true;
}

namespace {

// Whether the segment from `a` to `b` enters the rectangle's inside (Liang-Barsky clipping).
bool segmentEnters(QPointF a, QPointF b, const QRectF& r) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  double t0 = 0, t1 = 1;
  const auto clip = [&](double p, double q) {
    if (p == 0) return q > 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  return clip(-dx, a.x() - r.left()) && clip(dx, r.right() - a.x()) &&
         clip(-dy, a.y() - r.top()) && clip(dy, r.bottom() - a.y()) && t0 < t1;
}

// The box's point nearest the ring's centre keeps a gap's air outside the ring.
bool clearOfRing(const QRectF& box, QPointF centre, double outer) {
  const QPointF nearest(std::clamp(centre.x(), box.left(), box.right()),
                        std::clamp(centre.y(), box.top(), box.bottom()));
  return std::hypot(nearest.x() - centre.x(), nearest.y() - centre.y()) >= outer + kLabelGap;
}

}  // namespace

bool PieLabelsClear(const QList<PieLabelPlace>& labels, const QSizeF& picture, QPointF centre,
                    double outer) {
  QList<QRectF> boxes;
  for (const PieLabelPlace& l : labels) boxes << l.box;
  if (!PieLabelsFit(boxes, picture)) return false;
  for (const PieLabelPlace& l : labels)
    if (!clearOfRing(l.box, centre, outer)) return false;
  // A line may cross another box's padding and rounded corners, not its text.
  for (qsizetype i = 0; i < labels.size(); ++i)
    for (qsizetype j = 0; j < labels.size(); ++j)
      if (i != j &&
          segmentEnters(labels[i].lineFrom, labels[i].lineTo,
                        labels[j].box.adjusted(kLabelPadding, kLabelPadding / 2, -kLabelPadding,
                                               -kLabelPadding / 2)))
        return false;
  return true;
}

bool PieChart::labelsClear() const {
  return PieLabelsClear(labelPlaces(), QSizeF(mImage.size()), mCentre, mOuter);
}

PieChart PieChart::drawFitted(PieChartOptions options, int leastFontSize) {
  PieChart chart;
  const auto fits = [&chart] { return chart.labelsClear(); };
  for (int size = options.labelFontSize;; size -= 2) {
    options.labelFontSize = size;
    chart = draw(options);
    if (size - 2 < leastFontSize || fits()) break;
  }
  if (fits()) return chart;
  options.titles = options.labels;
  // Drawn with `labels`, less those the picture's side pushes back over the ring: wider than
  // the room beside it where they stand, they go whatever their sector's size, as fewer other
  // labels would not make room for them.
  const auto drawBesideTheRing = [&](const QStringList& labels) {
    options.labels = labels;
    chart = draw(options);
    for (bool over = true; over;) {
      over = false;
      for (int k = 0; k < chart.mSectors.size() && k < options.labels.size(); ++k) {
        const Sector& s = chart.mSectors[k];
        if (!s.labelBox.isNull() && !clearOfRing(s.labelBox, chart.mCentre, chart.mOuter)) {
          options.labels[k].clear();
          over = true;
        }
      }
      if (over) chart = draw(options);
    }
  };
  const QStringList all = options.labels;
  drawBesideTheRing(all);
  if (fits()) return chart;
  // Then the smallest sectors' labels go, as many as it takes, found by halving.
  QList<int> smallestFirst(options.values.size());
  std::iota(smallestFirst.begin(), smallestFirst.end(), 0);
  std::stable_sort(smallestFirst.begin(), smallestFirst.end(), [&](int a, int b) {
    return std::abs(options.values[a]) < std::abs(options.values[b]);
  });
  const auto drawWithout = [&](int leftOut) {
    QStringList labels = all;
    for (int i = 0; i < leftOut && i < smallestFirst.size(); ++i)
      if (smallestFirst[i] < labels.size()) labels[smallestFirst[i]].clear();
    drawBesideTheRing(labels);
  };
  int fitting = int(smallestFirst.size()), failing = 0;  // labels left out
  while (fitting - failing > 1) {
    const int middle = (fitting + failing) / 2;
    drawWithout(middle);
    (fits() ? fitting : failing) = middle;
  }
  drawWithout(fitting);
  return chart;
}

QList<QRectF> PieChart::labelBoxes() const {
  QList<QRectF> out;
  for (const Sector& s : mSectors)
    if (!s.labelBox.isNull()) out << s.labelBox;
  return out;
}

QList<PieLabelPlace> PieChart::labelPlaces() const {
  QList<PieLabelPlace> out;
  for (const Sector& s : mSectors)
    if (!s.labelBox.isNull()) out << PieLabelPlace{s.labelBox, s.lineFrom, s.lineTo};
  return out;
}

QString PieChart::titleOf(int sector) const {
  return sector >= 0 && sector < mSectors.size() ? mSectors[sector].title : QString();
}

QImage PieChart::highlighted(int sector) const {
  QImage out = mImage.copy();
  if (sector < 0 || sector >= mSectors.size()) return out;
  const Sector& s = mSectors[sector];
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(s.colour.darker(160), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(s.colour.lighter(112));
  p.drawPath(sectorPath(mCentre, mOuter, mInner, s.from, s.span));
  if (!s.labelBox.isNull()) {
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(s.labelBox, kCornerRadius, kCornerRadius);
  }
  return out;
}

}  // namespace Charts
