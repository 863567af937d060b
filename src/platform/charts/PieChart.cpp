// Drawing the ring pie chart, its labels and its image map in one pass.
#include "platform/charts/PieChart.h"

#include <QHash>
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
// The letters a label shortened with "…" keeps of its first line, fewer of which would not tell
// it from its neighbours.
constexpr qsizetype kLeastLettersKept = 4;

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
                       const QHash<int, double>& boxHeights, double height) {
  const auto holds = [&](const QList<int>& side, int extra) {
    double sum = extra >= 0 ? boxHeights.value(extra) + kLabelGap : 0;
    for (int k : side) sum += boxHeights.value(k) + kLabelGap;
    return sum - kLabelGap <= height;
  };
  // Degrees from the nearer end of the vertical axis.
  const auto offAxis = [&](int k) {
    const double a = std::fmod(std::fmod(midAngles[k], 360.0) + 360.0, 360.0);
    return std::min({a, std::abs(180.0 - a), 360.0 - a});
  };
  for (auto [from, to] : {std::pair{&right, &left}, std::pair{&left, &right}}) {
    while (!from->isEmpty() && !holds(*from, -1)) {
      const auto nearest = std::min_element(from->begin(), from->end(),
                                            [&](int a, int b) { return offAxis(a) < offAxis(b); });
      if (!holds(*to, *nearest)) break;
      to->append(*nearest);
      from->erase(nearest);
    }
  }
}

// Where a label may break over two lines: after a blank or a colon inside it, never between
// two figures (a grouped amount stays whole).
QList<QStringList> twoLineForms(const QString& label) {
  QList<QStringList> out;
  for (qsizetype i = 1; i + 1 < label.size(); ++i) {
    const QChar c = label[i];
    if (c == u' ' && !(label[i - 1].isDigit() && label[i + 1].isDigit()))
      out.append({label.left(i), label.mid(i + 1)});
    else if (c == u':' && label[i + 1] != u' ')
      out.append({label.left(i + 1), label.mid(i + 1)});
  }
  return out;
}

// A label's lines shortened to `room`: each line wider than the room ends in "…", never right
// after a word's first letters (it steps back to the word's start); `kept` counts the letters
// kept, less a few for each word left out whole, and is -1 where the first line would keep
// fewer than kLeastLettersKept (or a line nothing), which no longer tells the label apart.
struct ShortenedLines {
  QStringList lines;
  int kept = 0;
};
ShortenedLines shortenedLines(const ChartText& text, const QStringList& lines, double room) {
  constexpr int kWordLeftOut = 3;
  const auto separator = [](QChar c) { return c == u' ' || c == u':'; };
  ShortenedLines out;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (text.width(line) <= room) {
      out.lines << line;
      out.kept += int(line.size());
      continue;
    }
    QString stem;
    for (qsizetype keep = line.size() - 1; keep > 0; --keep) {
      stem = line.left(keep);
      if (text.width(stem.trimmed() + QChar(0x2026)) <= room) break;
      stem.clear();
    }
    // The word cut keeps at least three letters, or goes whole.
    qsizetype start = stem.size();
    while (start > 0 && !separator(stem[start - 1])) --start;
    const bool wordCut = start < stem.size() && !separator(line[stem.size()]);
    // Cut where a word starts, the words after it are left out whole.
    bool wordLeftOut = !wordCut;
    if (wordCut && stem.size() - start < 3) {
      stem.truncate(start);
      wordLeftOut = true;
    }
    stem = stem.trimmed();
    if (stem.isEmpty() ||
        (i == 0 && stem.size() < std::min<qsizetype>(kLeastLettersKept, line.size()))) {
      out.kept = -1;
      return out;
    }
    out.lines << stem + QChar(0x2026);
    out.kept += int(stem.size()) - (wordLeftOut ? kWordLeftOut : 0);
  }
  return out;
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

PieChart PieChart::draw(const PieChartOptions& options) { return draw(options, false); }

PieChart PieChart::draw(const PieChartOptions& options, bool shortenToRoom) {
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
  const double lineHeight = text.height();
  const auto boxWidthOf = [&text](const QStringList& lines) {
    double widest = 0;
    for (const QString& line : lines) widest = std::max(widest, text.width(line));
    return std::ceil(widest + 2 * kLabelPadding);
  };
  const auto boxHeightOf = [lineHeight](const QStringList& lines) {
    return std::ceil(lineHeight * double(lines.size()) + kLabelPadding);
  };
  QList<int> labelled;
  for (int k = 0; k < chart.mSectors.size(); ++k) {
    Sector& s = chart.mSectors[k];
    if (s.label.isEmpty()) continue;
    s.lines = QStringList{s.label};
    labelled.append(k);
  }
  QList<bool> onRightOf(chart.mSectors.size(), true);
  const auto layOut = [&] {
    QList<int> onRightSide, onLeftSide;
    QHash<int, double> heights;
    for (int k : labelled) {
      heights[k] = boxHeightOf(chart.mSectors[k].lines);
      (pointAt(centre, outer + kLabelDistance, midAngles[k]).x() >= centre.x() ? onRightSide
                                                                               : onLeftSide)
          .append(k);
    }
    balanceLabelSides(onRightSide, onLeftSide, midAngles, heights, height);
    QList<QRectF*> right, left;
    for (const bool onRight : {true, false})
      for (int k : onRight ? onRightSide : onLeftSide) {
        Sector& s = chart.mSectors[k];
        onRightOf[k] = onRight;
        const QPointF anchor = pointAt(centre, outer + kLabelDistance, midAngles[k]);
        const double boxWidth = boxWidthOf(s.lines);
        const double boxHeight = heights[k];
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
  };
  layOut();
  if (shortenToRoom) {
    const auto overflows = [&](int k) {
      const QRectF& box = chart.mSectors[k].labelBox;
      return box.right() > width || box.left() < 0;
    };
    const auto roomOf = [&](int k) {
      const QRectF& box = chart.mSectors[k].labelBox;
      return (onRightOf[k] ? width - box.left() : box.right()) - 2 * kLabelPadding;
    };
    // A label wider than the room beside the ring where it stands takes the form that keeps
    // the most of it there: its own line or two, each ending in "…" where it must. Two lines
    // may move the others as the box grows taller, so the room is looked at again.
    for (int round = 0; round < 3; ++round) {
      bool wrapped = false;
      for (int k : labelled) {
        Sector& s = chart.mSectors[k];
        if (s.lines.size() > 1 || !overflows(k)) continue;
        const double room = roomOf(k);
        int most = shortenedLines(text, s.lines, room).kept;
        for (const QStringList& form : twoLineForms(s.label))
          if (const int kept = shortenedLines(text, form, room).kept; kept > most) {
            most = kept;
            s.lines = form;
          }
        wrapped = wrapped || s.lines.size() > 1;
      }
      if (!wrapped) break;
      layOut();
    }
    // Still too wide, its lines end in "…" at the picture's edge; one that cannot keep enough
    // of its first line to be told stays as it is, for the fitting to leave out.
    for (int k : labelled) {
      if (!overflows(k)) continue;
      Sector& s = chart.mSectors[k];
      const ShortenedLines cut = shortenedLines(text, s.lines, roomOf(k));
      if (cut.kept < 0) continue;
      s.lines = cut.lines;
      QRectF& box = s.labelBox;
      const double w = boxWidthOf(cut.lines);
      if (onRightOf[k])
        box.setWidth(w);
      else
        box.setLeft(box.right() - w);
    }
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
    if (s.lines.size() == 1) {
      text.draw(box, Qt::AlignCenter, s.lines.front(), options.labelTextColour);
    } else {
      const double top = box.top() + (box.height() - lineHeight * double(s.lines.size())) / 2;
      for (qsizetype i = 0; i < s.lines.size(); ++i)
        text.draw(QRectF(box.left(), top + lineHeight * double(i), box.width(), lineHeight),
                  Qt::AlignCenter, s.lines[i], options.labelTextColour);
    }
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
  if (options.titles.isEmpty()) options.titles = options.labels;
  // At the least type a label too wide for the room beside the ring takes two lines or ends in
  // "…" before any goes.
  chart = draw(options, true);
  if (fits()) return chart;
  // Then the smallest sectors' labels go, as few as it takes (found by halving), so a big
  // sector's label is the last to go.
  const QStringList all = options.labels;
  QList<int> smallestFirst(options.values.size());
  std::iota(smallestFirst.begin(), smallestFirst.end(), 0);
  std::stable_sort(smallestFirst.begin(), smallestFirst.end(), [&](int a, int b) {
    return std::abs(options.values[a]) < std::abs(options.values[b]);
  });
  // Drawn without the `leftOut` smallest sectors' labels; `beside`: also without those that
  // even shortened would stand over the ring, pushed back by the picture's edge.
  const auto drawWithout = [&](int leftOut, bool beside) {
    options.labels = all;
    for (int i = 0; i < leftOut && i < smallestFirst.size(); ++i)
      if (smallestFirst[i] < options.labels.size()) options.labels[smallestFirst[i]].clear();
    chart = draw(options, true);
    for (bool over = beside; over;) {
      over = false;
      for (int k = 0; k < chart.mSectors.size() && k < options.labels.size(); ++k) {
        const Sector& s = chart.mSectors[k];
        if (!s.labelBox.isNull() && !clearOfRing(s.labelBox, chart.mCentre, chart.mOuter)) {
          options.labels[k].clear();
          over = true;
        }
      }
      if (over) chart = draw(options, true);
    }
  };
  const int count = int(smallestFirst.size());
  for (const bool beside : {false, true}) {
    int fitting = count, failing = beside ? -1 : 0;  // labels left out
    while (fitting - failing > 1) {
      const int middle = (fitting + failing) / 2;
      drawWithout(middle, beside);
      (fits() ? fitting : failing) = middle;
    }
    // Where not even the biggest sector's label stands beside the ring, those too wide for
    // any room there go first.
    if (fitting < count || beside) {
      drawWithout(fitting, beside);
      break;
    }
  }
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

QString PieChart::shownLabel(int sector) const {
  return sector >= 0 && sector < mSectors.size() && !mSectors[sector].labelBox.isNull()
             ? mSectors[sector].lines.join(QLatin1Char('\n'))
             : QString();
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
