// A one-year balance forecast of the busiest account of the generated file with its reminders:
// the forecast window opened until its list and chart are ready, and the rows alone.
#include <benchmark/benchmark.h>

#include <QDir>
#include <cstdio>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "forecast/BalanceForecastWindow2.h"
#include "forecast/ForecastEntries.h"
#include "platform/services/Folders.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterRows.h"

namespace {

struct Setup {
  std::shared_ptr<Data::CWDatabase> db;
  qint64 account = 0;
  qint64 reminders = 0;
};

Setup& setup() {
  static Setup s = [] {
    Bench::DataGeneratorOptions o;
    o.richData = true;
    auto made = Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("forecast.cwd")), o);
    Setup out;
    out.db = std::make_shared<Data::CWDatabase>();
    out.db->setDatabaseFile(made.path);
    if (made.path.isEmpty() || !out.db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    out.account =
        out.db
            ->SelectValue(QStringLiteral("SELECT AccountID FROM Transactions GROUP BY AccountID "
                                         "ORDER BY count(*) DESC LIMIT 1"))
            .toLongLong();
    out.reminders =
        out.db->SelectValue(QStringLiteral("SELECT count(*) FROM Reminders")).toLongLong();
    app().MainDatabase = out.db;
    return out;
  }();
  return s;
}

const QDate kStart = QDate::currentDate().addDays(1 - QDate::currentDate().day());
const QDate kEnd = kStart.addYears(1);

void BM_ForecastWindow(benchmark::State& state) {
  Setup& s = setup();
  int rows = 0;
  for (auto _ : state) {
    BalanceForecastWindow2 w(s.account, kStart, kEnd);
    w.runOpen();
    rows = w.ForecastList->RowCount();
    if (w.mForecastChartPic.isNull()) state.SkipWithError("no chart");
  }
  state.counters["rows"] = rows;
  state.counters["reminders"] = double(s.reminders);
}
BENCHMARK(BM_ForecastWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_ForecastRows(benchmark::State& state) {
  Setup& s = setup();
  size_t rows = 0;
  for (auto _ : state) {
    const Forecast::ForecastResult f =
        Forecast::BuildForecast(*s.db, s.account, kEnd, app().BaseDecimalPlaces);
    rows = f.rows.size();
    benchmark::DoNotOptimize(f.balances.data());
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ForecastRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The account's register rows alone, as the register reads them: most of what the rows cost.
void BM_RegisterRowsOnly(benchmark::State& state) {
  Setup& s = setup();
  size_t rows = 0;
  for (auto _ : state) {
    Register::BuildOptions o;
    o.accountId = s.account;
    rows = Register::BuildRegisterRows(*s.db, o).size();
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RegisterRowsOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
