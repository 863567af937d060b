// Drawing the dated line chart and its hover legend.
#include "platform/charts/LineChart.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/charts/AreaFill.h"
#include "platform/charts/Bands.h"
#include "platform/charts/ChartText.h"

namespace Charts {

namespace {

constexpr int kPlotLeft = 120;
constexpr int kPlotTop = 16;
constexpr int kPlotRightMargin = 30;
constexpr int kPlotBottomMargin = 94;
// Picture pixels between ticks of the value axis, at least.
constexpr int kTickSpacing = 90;

// 1, 2 or 5 times a power of ten, at least the raw step.
double niceStep(double raw) {
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw * (1 - 1e-9)) return m * power;
  return 10 * power;
}

int decimalsOf(double step) {
  if (step >= 1) return 0;
  return std::min(10, int(std::ceil(-std::log10(step) - 1e-9)));
}

// Points of one data set. Where several points share a stretch of columns narrower than half
// the line's width, only each stretch's lowest and highest points (in their order) are kept: the
// line drawn is the same to the eye, for a fraction of the vertices.
QPolygonF linePoints(const LineChart& chart, const QList<double>& values, int bucketWidth,
                     const std::vector<int>& columns) {
  QPolygonF out;
  const int n = int(std::min<qsizetype>(values.size(), qsizetype(columns.size())));
  const int width = std::max(1, bucketWidth), left = chart.plotArea().left();
  out.reserve(std::min(n, 2 * chart.plotArea().width() / width + 4));
  int i = 0;
  while (i < n) {
    // The columns only grow: the stretch ends at the next multiple of the width from the left.
    const int bucket = (columns[size_t(i)] - left) / width;
    const int end = left + (bucket + 1) * width;
    int low = -1, high = -1, count = 0;
    for (; i < n && columns[size_t(i)] < end; ++i) {
      if (!std::isfinite(values[i])) continue;
      ++count;
      if (low < 0 || values[i] < values[low]) low = i;
      if (high < 0 || values[i] > values[high]) high = i;
    }
    if (count == 0) continue;
    const int a = std::min(low, high), b = std::max(low, high);
    out << QPointF(columns[size_t(a)], chart.yCoor(values[a]));
    if (b != a) out << QPointF(columns[size_t(b)], chart.yCoor(values[b]));
  }
  return out;
}

// The points without those within a twentieth of a pixel of the straight line between the points
// kept around them: the line drawn is the same, of fewer overlapping pieces.
QPolygonF straightened(const QPolygonF& points) {
  constexpr double kTolerance = 0.05;
  constexpr qsizetype kLongestRun = 64;
  if (points.size() < 3) return points;
  QPolygonF out;
  out.reserve(points.size());
  out << points.first();
  qsizetype anchor = 0;
  qsizetype end = 2;
  while (end < points.size()) {
    const QPointF a = points[anchor], b = points[end];
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    bool straight = end - anchor <= kLongestRun && length > 0;
    for (qsizetype j = anchor + 1; straight && j < end; ++j) {
      const QPointF p = points[j] - a;
      straight = std::abs(p.x() * dy - p.y() * dx) <= kTolerance * length;
    }
    if (straight) {
      ++end;
      continue;
    }
    anchor = end - 1;
    out << points[anchor];
    end = anchor + 2;
  }
  out << points.last();
  return out;
}

// Each run of pieces that join end to end, straightened.
QList<QLineF> straightenedPieces(const QList<QLineF>& pieces) {
  QList<QLineF> out;
  out.reserve(pieces.size());
  QPolygonF run;
  const auto flush = [&] {
    const QPolygonF kept = straightened(run);
    for (qsizetype i = 1; i < kept.size(); ++i) out.append(QLineF(kept[i - 1], kept[i]));
    run.clear();
  };
  for (const QLineF& piece : pieces) {
    if (!run.isEmpty() && run.last() != piece.p1()) flush();
    if (run.isEmpty()) run << piece.p1();
    run << piece.p2();
  }
  flush();
  return out;
}

QList<QLineF> segments(const QPolygonF& points) {
  QList<QLineF> out;
  out.reserve(points.size());
  for (qsizetype i = 1; i < points.size(); ++i) out.append(QLineF(points[i - 1], points[i]));
  return out;
}

// The dashes of a line, as long as the gaps between them, measured along the line.
QList<QLineF> dashes(const QPolygonF& points, double length) {
  QList<QLineF> out;
  bool on = true;
  double left = length;  // of the current dash or gap
  for (qsizetype i = 1; i < points.size(); ++i) {
    QPointF from = points[i - 1];
    const QPointF to = points[i];
    double remaining = QLineF(from, to).length();
    while (remaining > 0) {
      const double step = std::min(left, remaining);
      const QPointF end = from + (to - from) * (step / remaining);
      if (on) out.append(QLineF(from, end));
      from = end;
      remaining -= step;
      left -= step;
      if (left <= 0) {
        on = !on;
        left = length;
      }
    }
  }
  return out;
}

}  // namespace

QList<QDate> monthEnds(const QDate& current, int count) {
  QList<QDate> out;
  const QDate first(current.year(), current.month(), 1);
  for (int back = count - 1; back >= 0; --back) out.append(first.addMonths(-back + 1).addDays(-1));
  return out;
}

int LineChart::xCoor(int index) const {
  const int n = std::max(1, pointCount());
  return mPlot.left() + int(std::floor((index + 0.5) * mPlot.width() / n));
}

int LineChart::yCoor(double value) const {
  const double share = (value - mMinimum) / (mMaximum - mMinimum);
  return mPlot.bottom() - int(std::lround(share * (mPlot.height() - 1)));
}

int LineChart::nearestIndex(int x) const {
  const int n = pointCount();
  if (n <= 1) return 0;
  // The slot under x, or a neighbour whose column (rounded down) lies nearer.
  int best = std::clamp(int(std::floor(double(x - mPlot.left()) * n / mPlot.width())), 0, n - 1);
  for (int i : {best - 1, best + 1})
    if (i >= 0 && i < n && std::abs(xCoor(i) - x) < std::abs(xCoor(best) - x)) best = i;
  return best;
}

LineChart LineChart::draw(const LineChartOptions& options) {
  LineChart chart;
  chart.mOptions = options;
  const int width = std::max(1, options.canvas.width() * kScale);
  const int height = std::max(1, options.canvas.height() * kScale);
  chart.mImage = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  BandedDrawing drawing(chart.mImage, options.background);
  chart.mPlot = QRect(kPlotLeft, kPlotTop, std::max(2, width - kPlotLeft - kPlotRightMargin),
                      std::max(2, height - kPlotTop - kPlotBottomMargin));
  const QRect plot = chart.mPlot;

  // The value axis: the data's range with its small extension, rounded out to whole ticks.
  double low = 0, high = 0;
  bool any = false;
  for (const LineDataSet& set : options.dataSets)
    for (double v : set.values) {
      if (!std::isfinite(v)) continue;
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
  if (high - low < 1e-9) {
    const double pad = std::max(1.0, std::abs(high) * 0.1);
    low -= pad;
    high += pad;
  }
  const double extension = (high - low) * options.autoScaleExtension;
  low -= extension;
  high += extension;
  const double step = niceStep((high - low) / std::max(1, plot.height() / kTickSpacing));
  chart.mMinimum = std::floor(low / step) * step;
  chart.mMaximum = std::ceil(high / step) * step;
  if (chart.mMaximum - chart.mMinimum < step) chart.mMaximum = chart.mMinimum + step;

  // The grid and axes are whole-pixel rectangles as QPainter's one-pixel lines cover them.
  QImage& image = chart.mImage;
  const auto fillRect = [&image, &drawing](const QRect& r, const QColor& colour) {
    const QRect clipped = r & image.rect();
    if (clipped.isEmpty() || colour.alpha() == 0) return;
    const QRgb src = qPremultiply(colour.rgba());
    drawing.add(clipped.top(), clipped.bottom() + 1, [clipped, src](Band& band) {
      const uint inverse = 255 - qAlpha(src);
      uchar* bits = band.image().bits();
      const qsizetype stride = band.image().bytesPerLine();
      const int last = std::min(clipped.bottom(), band.bottom() - 1);
      for (int y = std::max(clipped.top(), band.top()); y <= last; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride) + clipped.left();
        if (inverse == 0) {
          std::fill_n(line, clipped.width(), src);
        } else {
          for (int x = 0; x < clipped.width(); ++x) line[x] = src + ByteMul(line[x], inverse);
        }
      }
    });
  };
  fillRect(plot, options.plotBackground);
  ChartText axisText(drawing, chartFont(options.axisFontSize));

  // Value ticks: grid lines and labels left of the plot area.
  const int decimals = decimalsOf(step);
  for (double v = chart.mMinimum; v <= chart.mMaximum + step / 2; v += step) {
    const int y = chart.yCoor(v);
    fillRect(QRect(plot.left(), y, plot.width(), 1), options.gridColour);
    const QString text =
        formatNumber(std::abs(v) < step / 2 ? 0.0 : v, decimals, options.numberFormat);
    axisText.draw(QRectF(0, y - axisText.height() / 2, plot.left() - 10, axisText.height()),
                  Qt::AlignRight | Qt::AlignVCenter, text, options.textColour);
  }

  // Point labels: as many as fit side by side, the first always among them.
  const int n = chart.pointCount();
  if (n > 0 && !options.xLabels.isEmpty()) {
    // The widest of at most a hundred labels spread over the axis stands for them all.
    double widest = 0;
    const qsizetype sampleStep = std::max<qsizetype>(1, options.xLabels.size() / 100);
    for (qsizetype i = 0; i < options.xLabels.size(); i += sampleStep)
      widest = std::max(widest, axisText.width(options.xLabels[i]));
    const double slot = double(plot.width()) / n;
    const double needed = options.xLabelAngle != 0 ? axisText.height() * 1.4 : widest + 12;
    const int stride = std::max(1, int(std::ceil(needed / slot)));
    for (int i = 0; i < n && i < options.xLabels.size(); i += stride) {
      const int x = chart.xCoor(i);
      fillRect(QRect(x, plot.top(), 1, plot.height()), options.gridColour);
      const QString& label = options.xLabels[i];
      if (options.xLabelAngle == 0) {
        axisText.draw(QRectF(x - widest, plot.bottom() + 8, 2 * widest, axisText.height()),
                      Qt::AlignHCenter | Qt::AlignTop, label, options.textColour);
      } else {
        // Leaning labels end at their point.
        QTransform turn;
        turn.translate(x, plot.bottom() + 8);
        turn.rotate(-options.xLabelAngle);
        const double w = axisText.width(label);
        const QRectF box(-w, -axisText.ascent() / 2, w, axisText.height());
        const QRect reach = turn.mapRect(box).toAlignedRect();
        const int margin = int(std::ceil(axisText.height() / 3)) + 2;
        drawing.add(
            reach.top() - margin, reach.bottom() + margin + 1,
            [turn, box, label, font = axisText.font(), colour = options.textColour](Band& band) {
              QPainter& p = band.painter();
              p.save();
              p.setFont(font);
              p.setPen(colour);
              p.setTransform(turn, true);
              p.drawText(box, Qt::AlignRight | Qt::AlignTop, label);
              p.restore();
            });
      }
    }
  }

  // The plot area's frame, then the axes over it.
  const QRect frame = plot.adjusted(0, 0, -1, -1);
  fillRect(QRect(frame.left(), frame.top(), frame.width() + 1, 1), options.gridColour);
  fillRect(QRect(frame.left(), frame.bottom() + 1, frame.width() + 1, 1), options.gridColour);
  fillRect(QRect(frame.left(), frame.top(), 1, frame.height() + 1), options.gridColour);
  fillRect(QRect(frame.right() + 1, frame.top(), 1, frame.height() + 1), options.gridColour);
  fillRect(QRect(plot.left(), plot.top(), 1, plot.height()), options.axisColour);
  fillRect(QRect(plot.left(), plot.bottom(), plot.width(), 1), options.axisColour);
  // The bands draw the grid and each line while the next is worked out.
  drawing.publish();

  // The value axis spans every value, so the lines stay inside the plot area unclipped.
  std::vector<int> columns(size_t(std::max(0, n)));
  {
    // xCoor's floor((i + 0.5) * width / n) in whole numbers, (2i + 1) * width / 2n, a step at a
    // time: the same columns without a division per point.
    const qint64 w = plot.width(), denominator = 2 * qint64(std::max(1, n));
    const qint64 step = 2 * w / denominator, stepRest = 2 * w % denominator;
    qint64 quotient = w / denominator, rest = w % denominator;
    for (int i = 0; i < n; ++i) {
      columns[size_t(i)] = plot.left() + int(quotient);
      quotient += step;
      rest += stepRest;
      if (rest >= denominator) {
        rest -= denominator;
        ++quotient;
      }
    }
  }
  for (const LineDataSet& set : options.dataSets) {
    if (set.colour.alpha() == 0) continue;
    const double spacing = double(plot.width()) / std::max(1, n);
    const bool dense = spacing < options.lineWidth;
    const QPolygonF points = linePoints(chart, set.values, dense ? options.lineWidth : 1, columns);
    if (points.size() == 1) {
      const QPointF point = points.first();
      const int reach = options.lineWidth / 2 + 2;
      drawing.add(int(point.y()) - reach, int(point.y()) + reach + 1,
                  [point, colour = set.colour, width = options.lineWidth](Band& band) {
                    QPainter& p = band.painter();
                    p.save();
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
                    p.drawPoint(point);
                    p.restore();
                  });
      continue;
    }
    const QList<QLineF> pieces =
        set.dashed ? dashes(points, 1.5 * options.lineWidth) : segments(points);
    if (dense) {
      // On a dense line, where the corners are too close to see, square-capped segments close
      // the joins, each blended on its own; the dashes keep their places along the line.
      // One operation per line: a band draws the pieces that reach its rows.
      struct Piece {
        QLineF line;
        int top, bottom;
      };
      auto kept = std::make_shared<std::vector<Piece>>();
      int top = image.height(), bottom = 0;
      for (const QLineF& piece : straightenedPieces(pieces)) {
        const auto [from, to] = lineRows(piece.p1(), piece.p2(), options.lineWidth);
        kept->push_back({piece, from, to});
        top = std::min(top, from);
        bottom = std::max(bottom, to);
      }
      drawing.add(top, bottom, [kept, colour = set.colour, width = options.lineWidth](Band& band) {
        for (const Piece& piece : *kept)
          if (piece.top < band.bottom() && band.top() < piece.bottom)
            fillLine(band.image(), piece.line.p1(), piece.line.p2(), width, Qt::SquareCap, colour,
                     band.top(), band.bottom());
      });
    } else {
      // Round caps join the segments as a round-joined line does; filled together, the
      // overlaps count once.
      AreaFill fill(drawing);
      for (const QLineF& piece : pieces)
        fill.addPolygon(thickLineOutline(piece.p1(), piece.p2(), options.lineWidth, Qt::RoundCap));
      fill.fill(set.colour);
    }
    drawing.publish();
  }

  if (options.legendAt) {
    ChartText legendText(drawing, chartFont(options.legendFontSize));
    double x = options.legendAt->x();
    const double y = options.legendAt->y();
    const double middle = y + legendText.height() / 2;
    for (const LineDataSet& set : options.dataSets) {
      if (set.name.isEmpty()) continue;
      // The swatch: six pixels high, thirty long, in dashes of nine for a dashed line.
      AreaFill swatch(drawing);
      const double dash = set.dashed ? 9 : 30;
      for (double from = 0; from < 30; from += 2 * dash)
        swatch.addPolygon(QRectF(x + from, middle - 3, std::min(dash, 30 - from), 6));
      swatch.fill(set.colour);
      x += 38;
      const double w = legendText.width(set.name);
      legendText.draw(QRectF(x, y, w + 2, legendText.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      set.name, options.textColour);
      x += w + 30;
    }
  }
  drawing.run();
  return chart;
}

QImage LineChart::trackLine(int x, std::optional<int> y, QStringList* shown) const {
  if (shown) shown->clear();
  QImage out = mImage.copy();
  if (pointCount() == 0 || x < mPlot.left() || x > mPlot.right()) return out;
  if (y && (*y < mPlot.top() || *y > mPlot.bottom())) return out;
  const int index = nearestIndex(x);
  const int xc = xCoor(index);

  QPainter p(&out);
  QPen track(Qt::black, 2);
  track.setDashPattern({1, 1});
  p.setPen(track);
  p.drawLine(xc, mPlot.top(), xc, mPlot.bottom());

  const QFont font = chartFont(mOptions.hoverFontSize);
  const QFontMetricsF metrics(font, &out);
  p.setFont(font);
  auto box = [&](const QString& text, const QColor& colour, double left, double top) {
    const QRectF r(left, top, metrics.horizontalAdvance(text), metrics.height());
    p.fillRect(r, colour);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
    if (shown) shown->append(text.trimmed());
  };

  const QString date = QLatin1Char(' ') +
                       QLocale().toString(mOptions.dates.value(index), mOptions.dateFormat) +
                       QLatin1Char(' ');
  const double dateWidth = metrics.horizontalAdvance(date);
  const double left = std::max(0.0, std::min(xc - dateWidth / 2, out.width() - dateWidth));
  box(date, Qt::black, std::trunc(left), mPlot.bottom() + mOptions.dateBoxOffset);

  p.setRenderHint(QPainter::Antialiasing);
  const bool leftHalf = xc <= (mPlot.left() + mPlot.right()) / 2.0;
  for (const LineDataSet& set : mOptions.dataSets) {
    if (set.name.isEmpty() || set.colour.alpha() == 0 || index >= set.values.size()) continue;
    const double value = set.values[index];
    if (!std::isfinite(value)) continue;
    const int yc = yCoor(value);
    if (yc < mPlot.top() || yc > mPlot.bottom()) continue;
    const QColor colour = set.hoverColour.value_or(set.colour);
    p.setPen(colour);
    p.setBrush(colour);
    p.drawEllipse(QPointF(xc, yc), 4, 4);
    const QString text = QLatin1Char(' ') +
                         (mOptions.valueText ? mOptions.valueText(value)
                                             : formatSignificant(value, 4, mOptions.numberFormat)) +
                         QLatin1Char(' ');
    const double w = metrics.horizontalAdvance(text);
    box(text, colour, leftHalf ? xc + 5 : xc - 5 - w, yc - metrics.height() / 2);
  }
  return out;
}

}  // namespace Charts
