// Amount formatting and the money type over a million amounts, next to Qt's plain number text
// of the same doubles; the ratios to that baseline are printed after the runs. Each is the
// median of five runs taken in turns with the others, so a moment of other work on the machine
// does not stand for a whole figure.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/money/Money.h"
#include "platform/services/Host.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"
#include "ui/AmountFormat.h"

namespace {

constexpr int kValues = 1000000;

// Register-like amounts: cents, both signs, mostly below 10,000. Seeded so runs compare.
const std::vector<double>& amounts() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    v.reserve(kValues);
    QRandomGenerator random(20250101);
    for (int i = 0; i < kValues; ++i) {
      const qint64 cents = qint64(random.bounded(2000000)) - 500000;
      v.push_back(double(cents) / 100.0);
    }
    return v;
  }();
  return values;
}

void BM_QStringNumber(benchmark::State& state) {
  const auto& v = amounts();
  for (auto _ : state)
    for (double d : v) benchmark::DoNotOptimize(QString::number(d, 'f', 2));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_QStringNumber)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The formatted amounts' floor: the same texts from QLocale, its digits grouped as the user's
// amounts are, and with the prefix before them.
void BM_QLocaleAmount(benchmark::State& state) {
  const auto& v = amounts();
  const QLocale locale;
  for (auto _ : state)
    for (double d : v) benchmark::DoNotOptimize(locale.toString(d, 'f', 2));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_QLocaleAmount)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_QLocaleAmountWithPrefix(benchmark::State& state) {
  const auto& v = amounts();
  const QLocale locale;
  const QString prefix = QStringLiteral("$");
  for (auto _ : state)
    for (double d : v) benchmark::DoNotOptimize(prefix + locale.toString(d, 'f', 2));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_QLocaleAmountWithPrefix)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_FormatAmount(benchmark::State& state) {
  const auto& v = amounts();
  for (auto _ : state)
    for (double d : v)
      benchmark::DoNotOptimize(UI::FormatAmount(Platform::Currency::fromDouble(d), false, 2));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_FormatAmount)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_FormatAmountWithPrefix(benchmark::State& state) {
  const auto& v = amounts();
  const QString prefix = QStringLiteral("$");
  for (auto _ : state)
    for (double d : v)
      benchmark::DoNotOptimize(
          UI::FormatAmount(Platform::Currency::fromDouble(d), false, -1, prefix, QString()));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_FormatAmountWithPrefix)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The balance path: a double into the money type, rounded to cents, back as currency.
void BM_MoneyRoundCents(benchmark::State& state) {
  const auto& v = amounts();
  for (auto _ : state)
    for (double d : v) benchmark::DoNotOptimize(Money(d).RoundCentsA().AsCurr());
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_MoneyRoundCents)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Its floor: the same result in plain integers, the amount cut to ten-thousandths (a NaN as 0,
// beyond the type at its ends, as the money type takes a double) and rounded half away from
// zero to whole cents.
void BM_PlainRoundCents(benchmark::State& state) {
  const auto& v = amounts();
  for (auto _ : state)
    for (double d : v) {
      const double t = std::trunc(d * 10000.0);
      const qint64 count = std::isnan(t)                 ? 0
                           : t >= 9.2233720368547758e18  ? std::numeric_limits<qint64>::max()
                           : t <= -9.2233720368547758e18 ? std::numeric_limits<qint64>::min()
                                                         : qint64(t);
      const qint64 r = count % 100;
      benchmark::DoNotOptimize(count - r + (r >= 50 ? 100 : r <= -50 ? -100 : 0));
    }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_PlainRoundCents)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_MoneyAsString(benchmark::State& state) {
  const auto& v = amounts();
  for (auto _ : state)
    for (double d : v) benchmark::DoNotOptimize(Money().LoadA(d).AsString());
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_MoneyAsString)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_MoneyReadText(benchmark::State& state) {
  std::vector<QString> texts;
  texts.reserve(kValues);
  for (double d : amounts()) texts.push_back(QString::number(d, 'f', 2));
  for (auto _ : state)
    for (const QString& t : texts) benchmark::DoNotOptimize(Money::StringToMoneyInt(t, true));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_MoneyReadText)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Its floor: the same texts read by QString::toDouble.
void BM_QStringToDouble(benchmark::State& state) {
  std::vector<QString> texts;
  texts.reserve(kValues);
  for (double d : amounts()) texts.push_back(QString::number(d, 'f', 2));
  for (auto _ : state)
    for (const QString& t : texts) benchmark::DoNotOptimize(t.toDouble());
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_QStringToDouble)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Platform::host().State().BaseDecimalPlaces = 2;
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter(
      "BM_QStringNumber", "Time per million amounts relative to QString::number(d, 'f', 2):", "x");
  // Every formatting at most twice the plain text of the same amount; rounding and reading
  // beside their own.
  reporter.requireRatio("BM_FormatAmount", 2, "BM_QLocaleAmount");
  reporter.requireRatio("BM_FormatAmountWithPrefix", 2, "BM_QLocaleAmountWithPrefix");
  reporter.requireRatio("BM_MoneyAsString", 2);
  reporter.requireRatio("BM_MoneyRoundCents", 2, "BM_PlainRoundCents");
  reporter.requireRatio("BM_MoneyReadText", 2, "BM_QStringToDouble");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark.
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() ? 0 : 1;
}
