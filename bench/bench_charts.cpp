// The charts at the reports page's largest size, 1100 by 700 points (pictures of 2200 by 1400
// pixels): a 40-sector pie with its labels and image map, next to its floor, the same pie drawn
// with plain QPainter on one thread (its sectors, join lines, label boxes and texts, and the
// image map's text), and held to at most that floor; and a ten-year daily line chart of three
// data sets next to a bare QPainter fill of a picture of that size. The charts draw in bands on
// the threads shown. The pie and its floor are also drawn with new amounts each time, which lays
// out all their labels afresh.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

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
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_PlainPie, new_labels, true)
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
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

void BM_LineChart10YearsDaily(benchmark::State& state) {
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
  for (auto _ : state) {
    const Charts::LineChart chart = Charts::LineChart::draw(options);
    benchmark::DoNotOptimize(chart.image().constBits());
  }
  state.counters["points"] = double(options.dates.size() * options.dataSets.size());
  state.counters["threads"] = Charts::bandThreads();
}
BENCHMARK(BM_LineChart10YearsDaily)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QGuiApplication app(argc, argv);
  // The floor and the charts take turns, so that a busy moment of the machine falls on both.
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareFill",
                                "Median time relative to the floor: the pie's own drawn with plain "
                                "QPainter on one thread (goal: at most 1x), else a bare QPainter "
                                "fill of a 2200x1400 picture (goal: the line chart at most 3x):",
                                "x");
  reporter.requireRatio("BM_PieChart40Sectors", 1, "BM_PlainPie/same_labels");
  reporter.requireRatio("BM_PieChart40SectorsNewLabels", 1, "BM_PlainPie/new_labels");
  reporter.requireRatio("BM_LineChart10YearsDaily", 3);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
