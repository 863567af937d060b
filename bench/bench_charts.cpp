// The charts at the reports page's largest size, 1100 by 700 points (pictures of 2200 by 1400
// pixels): a 40-sector pie with its labels and image map, next to its floor, the same pie drawn
// with plain QPainter on one thread (its sectors, join lines, label boxes and texts, and the
// image map's text), and a ten-year daily line chart of three data sets next to the same chart
// drawn with plain QPainter on one thread (grid, axes, labels, legend, and each line through the
// same points the chart keeps: per stretch of a line's width in columns its lowest and highest
// point, without those on a straight line between their neighbours); each is held to at most its
// floor in wall time and, since the charts draw in bands on the threads shown, to at most twice
// its floor in the CPU of all the process's threads; each floor must draw the chart's picture
// (and the pie's its image map). The bare fill of a picture of that size is shown for scale. The
// pie and its floor are also drawn with new amounts each time, which lays out all their labels
// afresh.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/charts/Bands.h"
#include "platform/charts/LineChart.h"
#include "platform/charts/PieChart.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

namespace {

const QSize kCanvas(1100, 700);

void BM_BareFill(benchmark::State& state) {
  for (auto _ : state) {
    QImage image(kCanvas * 2, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BareFill)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly();

// ---- The pie's floor: plain QPainter on one thread ----

constexpr double kPi = 3.14159265358979323846;

// The pie's 40 amounts and labels; `shift` moves every amount, so that each label is new.
void pieData(qint64 shift, QList<double>& values, QStringList& labels) {
  values.clear();
  labels.clear();
  for (int i = 0; i < 40; ++i) {
    const double amount = -std::round(90000.0 / (1 + i)) / 100 - double(shift % 100000) / 100;
    values.append(amount);
    labels.append(QStringLiteral("Category %1: %2").arg(i + 1).arg(amount, 0, 'f', 2));
  }
}

QPointF at(QPointF centre, double radius, double degrees) {
  const double a = degrees * kPi / 180.0;
  return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

void appendArea(QByteArray& map, const char* shape, const QList<int>& coords, int sector) {
  map += "<area shape=\"";
  map += shape;
  map += "\" coords=\"";
  for (int i = 0; i < coords.size(); ++i) {
    if (i > 0) map += ',';
    map += QByteArray::number(coords[i]);
  }
  map += "\" href=\"a?sector=";
  map += QByteArray::number(sector);
  map += "\">\n";
}

// The pie as one QPainter draws it: the same ring, sectors, label layout and boxes, join lines
// and texts, and the same image map, written as text.
QString plainPie(QImage& image, const QList<double>& values, const QStringList& labels) {
  const QList<QColor> colours = Charts::expensesPalette();
  const double width = image.width(), height = image.height();
  const QPointF centre(std::trunc(width / 2), std::trunc(height / 2));
  const double outer = std::trunc(height / 6), inner = std::trunc(height / 12);
  const QRectF outerRect(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
  const QRectF innerRect(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  double total = 0;
  for (double v : values) total += std::abs(v);
  QByteArray map;
  QList<int> coords;
  QList<double> mids;
  double from = 110;
  for (int k = 0; k < values.size(); ++k) {
    const double span = 360.0 * std::abs(values[k]) / total;
    const double under = k + 1 < values.size() ? std::min(0.5, 360.0 - span) : 0;
    QPainterPath path;
    path.moveTo(at(centre, outer, from));
    path.arcTo(outerRect, 90.0 - from, -(span + under));
    path.lineTo(at(centre, inner, from + span + under));
    path.arcTo(innerRect, 90.0 - (from + span + under), span + under);
    path.closeSubpath();
    p.fillPath(path, colours[k % colours.size()]);
    const int steps = std::max(2, int(std::ceil(span / 5.0)));
    coords.clear();
    for (int i = 0; i <= steps; ++i) {
      const QPoint v = at(centre, outer, from + span * i / steps).toPoint();
      coords << v.x() << v.y();
    }
    for (int i = steps; i >= 0; --i) {
      const QPoint v = at(centre, inner, from + span * i / steps).toPoint();
      coords << v.x() << v.y();
    }
    appendArea(map, "poly", coords, k);
    mids.append(from + span / 2);
    from += span;
  }
  // The labels' boxes beside the ring, each side spread apart vertically.
  QFont font = QGuiApplication::font();
  font.setPixelSize(18);
  font.setBold(true);
  const QFontMetricsF metrics(font);
  const double boxHeight = std::ceil(metrics.height() + 8);
  QList<QRectF> boxes;
  QList<int> right, left;
  for (int k = 0; k < labels.size(); ++k) {
    const QPointF anchor = at(centre, outer + 36, mids[k]);
    const double boxWidth = std::ceil(metrics.horizontalAdvance(labels[k]) + 16);
    const bool onRight = anchor.x() >= centre.x();
    boxes.append(QRectF(onRight ? anchor.x() : anchor.x() - boxWidth, anchor.y() - boxHeight / 2,
                        boxWidth, boxHeight));
    (onRight ? right : left).append(k);
  }
  for (QList<int>* side : {&right, &left}) {
    std::stable_sort(side->begin(), side->end(),
                     [&](int a, int b) { return boxes[a].center().y() < boxes[b].center().y(); });
    double top = 0;
    for (int k : *side) {
      if (boxes[k].top() < top) boxes[k].moveTop(top);
      top = boxes[k].bottom() + 4;
    }
    double bottom = height;
    for (auto it = side->rbegin(); it != side->rend(); ++it) {
      if (boxes[*it].bottom() > bottom) boxes[*it].moveBottom(bottom);
      bottom = boxes[*it].top() - 4;
    }
    const double clearance = outer + 18;
    for (int k : *side) {
      QRectF& box = boxes[k];
      if (box.top() < 0) box.moveTop(0);
      const double dy = box.top() > centre.y()      ? box.top() - centre.y()
                        : box.bottom() < centre.y() ? centre.y() - box.bottom()
                                                    : 0;
      const double dx = dy < clearance ? std::sqrt(clearance * clearance - dy * dy) : 0;
      if (side == &right)
        box.moveLeft(std::max(box.left(), centre.x() + dx));
      else
        box.moveRight(std::min(box.right(), centre.x() - dx));
      if (box.right() > width) box.moveRight(width);
      if (box.left() < 0) box.moveLeft(0);
    }
  }
  p.setFont(font);
  const QPen joinLine(QColor(0xB3, 0xB3, 0xB3), 2, Qt::SolidLine, Qt::SquareCap);
  for (int k = 0; k < labels.size(); ++k) {
    const QRectF& box = boxes[k];
    const QColor colour = colours[k % colours.size()];
    const bool onRight = box.center().x() >= centre.x();
    p.setPen(joinLine);
    p.drawLine(at(centre, outer, mids[k]),
               QPointF(onRight ? box.left() : box.right(), box.center().y()));
    // The box in its sector's colour, a white sheen fading out over its upper half.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(box, 10, 10);
    QLinearGradient sheen(box.topLeft(), QPointF(box.left(), box.center().y()));
    sheen.setColorAt(0, QColor(255, 255, 255, 140));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.save();
    p.setClipRect(QRectF(box.left(), box.top(), box.width(), box.height() / 2));
    p.setBrush(sheen);
    p.drawRoundedRect(box, 10, 10);
    p.restore();
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, labels[k]);
    const QRect r = box.toAlignedRect();
    appendArea(map, "rect", {r.left(), r.top(), r.right(), r.bottom()}, k);
  }
  p.end();
  return QString::fromLatin1(map);
}

void BM_PlainPie(benchmark::State& state, bool newLabels) {
  QList<double> values;
  QStringList labels;
  pieData(0, values, labels);
  qint64 round = 0, areas = 0;
  for (auto _ : state) {
    if (newLabels) pieData(++round, values, labels);
    QImage image(kCanvas * 2, QImage::Format_ARGB32_Premultiplied);
    const QString map = plainPie(image, values, labels);
    areas = map.count(QLatin1Char('\n'));
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["areas"] = double(areas);
}
BENCHMARK_CAPTURE(BM_PlainPie, same_labels, false)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_PlainPie, new_labels, true)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

void BM_PieChart40Sectors(benchmark::State& state) {
  Charts::PieChartOptions options;
  options.canvas = kCanvas;
  pieData(0, options.values, options.labels);
  qint64 areas = 0;
  for (auto _ : state) {
    const Charts::PieChart chart = Charts::PieChart::draw(options);
    const QString map = chart.imageMapText();
    areas = map.count(QLatin1Char('\n'));
    benchmark::DoNotOptimize(chart.image().constBits());
  }
  state.counters["areas"] = double(areas);
  state.counters["threads"] = Charts::bandThreads();
}
BENCHMARK(BM_PieChart40Sectors)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

// The same pie with other amounts in every drawing: each label is met for the first time, as in
// the first drawing of a period's chart.
void BM_PieChart40SectorsNewLabels(benchmark::State& state) {
  Charts::PieChartOptions options;
  options.canvas = kCanvas;
  qint64 round = 0;
  for (auto _ : state) {
    pieData(++round, options.values, options.labels);
    const Charts::PieChart chart = Charts::PieChart::draw(options);
    benchmark::DoNotOptimize(chart.imageMapText().size());
    benchmark::DoNotOptimize(chart.image().constBits());
  }
}
BENCHMARK(BM_PieChart40SectorsNewLabels)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

// The ten-year daily trend of liabilities, assets and net worth, with its labels and legend.
Charts::LineChartOptions lineOptions() {
  Charts::LineChartOptions options;
  options.canvas = kCanvas;
  const QDate first(2015, 1, 1), last(2024, 12, 31);
  Charts::LineDataSet debt{
      {}, QColor(0xC0392B), QStringLiteral("Liabilities"), false, std::nullopt};
  Charts::LineDataSet assets{{}, QColor(0x27AE60), QStringLiteral("Assets"), false, std::nullopt};
  Charts::LineDataSet net{{}, QColor(0x27AE60), QStringLiteral("Net worth"), true, QColor(0, 0, 0)};
  int i = 0;
  for (QDate d = first; d <= last; d = d.addDays(1), ++i) {
    options.dates.append(d);
    options.xLabels.append(QLocale::c().toString(d, QStringLiteral("MMM yy")));
    debt.values.append(-250000 + 60.0 * i + 3000 * std::sin(i / 45.0));
    assets.values.append(320000 + 95.0 * i + 8000 * std::sin(i / 30.0));
    net.values.append(assets.values.last() + debt.values.last());
  }
  options.dataSets = {debt, assets, net};
  options.numberFormat.thousandsSeparator = QStringLiteral(",");
  options.legendAt = QPoint(110, 90);
  return options;
}

// A line's points as drawn where many share a pixel column: per stretch of `width` columns from
// the plot area's left edge its lowest and highest point in their order (min-max decimation),
// then without each point within a twentieth of a pixel of the straight line between the points
// kept around it (at most 64 points taken into one straight piece). The line looks the same.
QPolygonF reducedLine(const QList<double>& values, const std::vector<int>& columns, int left,
                      int width, const std::function<double(double)>& yOf) {
  QPolygonF kept;
  const int n = int(values.size());
  for (int i = 0; i < n;) {
    const int end = left + ((columns[size_t(i)] - left) / width + 1) * width;
    int low = i, high = i;
    for (; i < n && columns[size_t(i)] < end; ++i) {
      if (values[i] < values[low]) low = i;
      if (values[i] > values[high]) high = i;
    }
    kept << QPointF(columns[size_t(std::min(low, high))], yOf(values[std::min(low, high)]));
    if (low != high)
      kept << QPointF(columns[size_t(std::max(low, high))], yOf(values[std::max(low, high)]));
  }
  if (kept.size() < 3) return kept;
  QPolygonF out;
  out << kept.first();
  qsizetype from = 0;
  for (qsizetype to = 2; to < kept.size(); ++to) {
    const QPointF d = kept[to] - kept[from];
    const double length = std::hypot(d.x(), d.y());
    bool straight = to - from <= 64 && length > 0;
    for (qsizetype j = from + 1; straight && j < to; ++j) {
      const QPointF q = kept[j] - kept[from];
      straight = std::abs(q.x() * d.y() - q.y() * d.x()) <= 0.05 * length;
    }
    if (!straight) {
      from = to - 1;
      out << kept[from];
      to = from + 1;
    }
  }
  out << kept.last();
  return out;
}

// The line chart as one QPainter draws it: the same plot area, value axis of whole ticks with
// its grid and labels, thinned point labels with their grid lines, frame and axes, each data set
// as one wide line through the points that change the picture (reducedLine; dashed where the
// set is), and the legend's swatches and names. Returns the points drawn.
qint64 plainLine(QImage& image, const Charts::LineChartOptions& options) {
  image.fill(options.background);
  QPainter p(&image);
  const QRect plot(120, 16, image.width() - 150, image.height() - 110);
  double low = 0, high = 0;
  bool any = false;
  for (const Charts::LineDataSet& set : options.dataSets)
    for (double v : set.values) {
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
  const double extension = (high - low) * options.autoScaleExtension;
  low -= extension;
  high += extension;
  const double raw = (high - low) / std::max(1, plot.height() / 90);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10 * power;
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) {
      step = m * power;
      break;
    }
  const double minimum = std::floor(low / step) * step, maximum = std::ceil(high / step) * step;
  const auto yOf = [&](double v) -> double {
    return plot.bottom() - std::lround((v - minimum) / (maximum - minimum) * (plot.height() - 1));
  };
  const int n = int(options.dates.size());
  const auto xOf = [&](int i) {
    return plot.left() + int(std::floor((i + 0.5) * plot.width() / n));
  };

  const QFont axisFont = Charts::chartFont(options.axisFontSize);
  const QFontMetricsF axisMetrics(axisFont, &image);
  p.setFont(axisFont);
  for (double v = minimum; v <= maximum + step / 2; v += step) {
    const int y = int(yOf(v));
    p.fillRect(QRect(plot.left(), y, plot.width(), 1), options.gridColour);
    p.setPen(options.textColour);
    p.drawText(QRectF(0, y - axisMetrics.height() / 2, plot.left() - 10, axisMetrics.height()),
               Qt::AlignRight | Qt::AlignVCenter,
               Charts::formatNumber(std::abs(v) < step / 2 ? 0.0 : v, 0, options.numberFormat));
  }
  // The widest of a hundred labels spread over the axis stands for them all, as in the chart.
  double widest = 0;
  const qsizetype sample = std::max<qsizetype>(1, options.xLabels.size() / 100);
  for (qsizetype i = 0; i < options.xLabels.size(); i += sample)
    widest = std::max(widest, axisMetrics.horizontalAdvance(options.xLabels[i]));
  const int stride = std::max(1, int(std::ceil((widest + 12) / (double(plot.width()) / n))));
  for (int i = 0; i < n; i += stride) {
    const int x = xOf(i);
    p.fillRect(QRect(x, plot.top(), 1, plot.height()), options.gridColour);
    p.drawText(QRectF(x - widest, plot.bottom() + 8, 2 * widest, axisMetrics.height()),
               Qt::AlignHCenter | Qt::AlignTop, options.xLabels[i]);
  }
  p.setPen(options.gridColour);
  p.drawRect(plot.adjusted(0, 0, -1, -1));
  p.fillRect(QRect(plot.left(), plot.top(), 1, plot.height()), options.axisColour);
  p.fillRect(QRect(plot.left(), plot.bottom(), plot.width(), 1), options.axisColour);

  qint64 points = 0;
  p.setRenderHint(QPainter::Antialiasing);
  std::vector<int> columns(size_t(std::max(0, n)));
  for (int i = 0; i < n; ++i) columns[size_t(i)] = xOf(i);
  // Only a line denser than its width has points to spare.
  const bool dense = double(plot.width()) / std::max(1, n) < options.lineWidth;
  for (const Charts::LineDataSet& set : options.dataSets) {
    const QPolygonF line =
        reducedLine(set.values, columns, plot.left(), dense ? options.lineWidth : 1, yOf);
    points += line.size();
    QPen pen(set.colour, options.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    if (set.dashed) pen.setDashPattern({1.5, 1.5});
    p.setPen(pen);
    p.drawPolyline(line);
  }

  const QFont legendFont = Charts::chartFont(options.legendFontSize);
  const QFontMetricsF legendMetrics(legendFont, &image);
  p.setFont(legendFont);
  double x = options.legendAt->x();
  const double y = options.legendAt->y();
  for (const Charts::LineDataSet& set : options.dataSets) {
    const double dash = set.dashed ? 9 : 30;
    for (double from = 0; from < 30; from += 2 * dash)
      p.fillRect(QRectF(x + from, y + legendMetrics.height() / 2 - 3, std::min(dash, 30 - from), 6),
                 set.colour);
    x += 38;
    const double w = legendMetrics.horizontalAdvance(set.name);
    p.setPen(options.textColour);
    p.drawText(QRectF(x, y, w + 2, legendMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               set.name);
    x += w + 30;
  }
  p.end();
  return points;
}

void BM_PlainLine(benchmark::State& state) {
  const Charts::LineChartOptions options = lineOptions();
  qint64 points = 0;
  for (auto _ : state) {
    QImage image(kCanvas * 2, QImage::Format_ARGB32_Premultiplied);
    points = plainLine(image, options);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["points"] = double(points);
  state.counters["points_in"] = double(options.dates.size() * options.dataSets.size());
}
BENCHMARK(BM_PlainLine)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

void BM_LineChart10YearsDaily(benchmark::State& state) {
  const Charts::LineChartOptions options = lineOptions();
  for (auto _ : state) {
    const Charts::LineChart chart = Charts::LineChart::draw(options);
    benchmark::DoNotOptimize(chart.image().constBits());
  }
  state.counters["points_in"] = double(options.dates.size() * options.dataSets.size());
  state.counters["threads"] = Charts::bandThreads();
}
BENCHMARK(BM_LineChart10YearsDaily)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

// The largest difference of two pixels' channels.
int channelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The pixels of `a` with no pixel within one step in `b` closer than a quarter of a channel's
// range: an edge that the two ways of smoothing place a pixel apart is no difference.
qint64 unmatched(const QImage& a, const QImage& b) {
  qint64 count = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      bool near = false;
      for (int v = std::max(0, y - 1); !near && v <= std::min(b.height() - 1, y + 1); ++v) {
        const QRgb* other = reinterpret_cast<const QRgb*>(b.constScanLine(v));
        for (int u = std::max(0, x - 1); !near && u <= std::min(b.width() - 1, x + 1); ++u)
          near = channelDifference(row[x], other[u]) <= 64;
      }
      if (!near) ++count;
    }
  }
  return count;
}

// The share of the pixels of either picture that the other does not show nearby, against the
// pixels the chart covers, printed; whether it is at most 2 %. A line chart's square-capped
// pieces leave a pixel's nub here and there at their joins, about one covered pixel in a
// hundred; a point lost or misplaced moves a whole stretch of the line, a sector or label box
// misplaced a whole patch of the pie.
bool samePicture(const char* what, const QImage& ours, const QImage& floor) {
  qint64 covered = 0;
  for (int y = 0; y < ours.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
    covered += std::count_if(row, row + ours.width(), [](QRgb p) { return qAlpha(p) != 0; });
  }
  const qint64 differing = unmatched(ours, floor) + unmatched(floor, ours);
  const double share = covered > 0 ? double(differing) / double(covered) : 1;
  std::printf("%s floor: %lld pixels of the chart's %lld covered differ from the floor's "
              "(%.2f%%, at most 2%%)\n",
              what, differing, covered, 100 * share);
  return share <= 0.02;
}

// Whether the line chart's floor draws the chart's picture.
bool lineFloorMatches() {
  const Charts::LineChartOptions options = lineOptions();
  const Charts::LineChart chart = Charts::LineChart::draw(options);
  QImage floor(kCanvas * 2, QImage::Format_ARGB32_Premultiplied);
  const qint64 points = plainLine(floor, options);
  std::printf("Line chart floor: %lld of %lld points drawn\n", points,
              qint64(options.dates.size() * options.dataSets.size()));
  return samePicture("Line chart", chart.image(), floor);
}

// Whether the pie's floor draws the chart's picture and the same image map.
bool pieFloorMatches() {
  Charts::PieChartOptions options;
  options.canvas = kCanvas;
  pieData(0, options.values, options.labels);
  const Charts::PieChart chart = Charts::PieChart::draw(options);
  QImage floor(kCanvas * 2, QImage::Format_ARGB32_Premultiplied);
  const QString map = plainPie(floor, options.values, options.labels);
  const bool sameMap = map == chart.imageMapText();
  std::printf("Pie floor: image map the chart's: %s\n", sameMap ? "yes" : "NO");
  const bool samePixels = samePicture("Pie", chart.image(), floor);
  return sameMap && samePixels;
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QGuiApplication app(argc, argv);
  // The floor and the charts take turns, so that a busy moment of the machine falls on both.
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareFill",
                                "Median time relative to the floor: each chart's own drawn with plain "
                                "QPainter on one thread (goal: at most 1x each, and 2x in the CPU of all "
                                "threads):",
                                "x");
  reporter.requireRatio("BM_PieChart40Sectors", 1, "BM_PlainPie/same_labels");
  reporter.requireRatio("BM_PieChart40SectorsNewLabels", 1, "BM_PlainPie/new_labels");
  reporter.requireRatio("BM_LineChart10YearsDaily", 1, "BM_PlainLine");
  // The charts draw on several threads: all they spend is held to twice the floor's one thread.
  reporter.requireCpuRatio("BM_PieChart40Sectors", 2, "BM_PlainPie/same_labels");
  reporter.requireCpuRatio("BM_PieChart40SectorsNewLabels", 2, "BM_PlainPie/new_labels");
  reporter.requireCpuRatio("BM_LineChart10YearsDaily", 2, "BM_PlainLine");
  const bool lineSame = lineFloorMatches();
  const bool same = pieFloorMatches() && lineSame;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return same && reporter.goalsMet() ? 0 : 1;
}
