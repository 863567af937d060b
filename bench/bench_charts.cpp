// The charts at the reports page's largest size, 1100 by 700 points (pictures of 2200 by 1400
// pixels): a 40-sector pie with its labels and image map, and a ten-year daily line chart of
// three data sets, each next to the floor, a bare QPainter fill of a picture of that size on one
// thread. The charts draw in bands on the threads shown. The pie is also drawn with new amounts
// each time, which lays out all its labels afresh.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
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

void BM_PieChart40Sectors(benchmark::State& state) {
  Charts::PieChartOptions options;
  options.canvas = kCanvas;
  for (int i = 0; i < 40; ++i) {
    const double amount = -std::round(90000.0 / (1 + i)) / 100;
    options.values.append(amount);
    options.labels.append(QStringLiteral("Category %1: %2").arg(i + 1).arg(amount, 0, 'f', 2));
  }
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
    ++round;
    options.values.clear();
    options.labels.clear();
    for (int i = 0; i < 40; ++i) {
      const double amount = -std::round(90000.0 / (1 + i)) / 100 - double(round % 100000) / 100;
      options.values.append(amount);
      options.labels.append(QStringLiteral("Category %1: %2").arg(i + 1).arg(amount, 0, 'f', 2));
    }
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
                                "Median time relative to a bare QPainter fill of a 2200x1400 "
                                "picture (goal: at most 3x):",
                                "x");
  reporter.requireRatio("BM_PieChart40Sectors", 3);
  reporter.requireRatio("BM_PieChart40SectorsNewLabels", 3);
  reporter.requireRatio("BM_LineChart10YearsDaily", 3);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
