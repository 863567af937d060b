// A one-year balance forecast of the busiest account of the generated file with its reminders:
// the forecast window opened until its list and chart are ready, its closing, the rows alone,
// and the floor: a bare step loop over the same transactions and split lines.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "forecast/BalanceForecastWindow2.h"
#include "forecast/ForecastEntries.h"
#include "platform/services/Folders.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"
#include "support/StepFloor.h"
#include "ui/controls/RegisterListBox.h"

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
    // Opened as the register's Forecast button opens it: shown, which fills the list and
    // draws the chart before show returns.
    auto* w = new BalanceForecastWindow2(s.account, kStart, kEnd);
    w->show();
    rows = w->ForecastList->RowCount();
    if (w->mForecastChartPic.isNull() || !w->hasOpened()) state.SkipWithError("no chart");
    // Closing it later is no part of the wait for it.
    state.PauseTiming();
    delete w;
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["reminders"] = double(s.reminders);
}
BENCHMARK(BM_ForecastWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Closing the window: what the wait above leaves out.
void BM_ForecastWindowClose(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) {
    state.PauseTiming();
    auto* w = new BalanceForecastWindow2(s.account, kStart, kEnd);
    w->show();
    state.ResumeTiming();
    delete w;
  }
}
BENCHMARK(BM_ForecastWindowClose)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_ForecastRows(benchmark::State& state) {
  Setup& s = setup();
  size_t rows = 0;
  for (auto _ : state) {
    auto f = std::make_unique<Forecast::ForecastResult>(
        Forecast::BuildForecast(*s.db, s.account, kEnd, app().BaseDecimalPlaces));
    rows = f->rows.size();
    benchmark::DoNotOptimize(f->balances.data());
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ForecastRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// ---- The floor: the recorded rows the list holds, stepped bare ----

int stepRows(sqlite3* h, const char* sql, qint64 id) { return Bench::StepAllColumns(h, sql, id); }

int floorRows(qint64 account) {
  sqlite3* h = setup().db->handle();
  return stepRows(h,
                  "SELECT ID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, Deposit, "
                  "Memo, Status, InvestmentTransaction, InvestmentID, InvestmentAction, "
                  "InvestmentQuantity, InvestmentPrice FROM Transactions WHERE AccountID = ?",
                  account) +
         stepRows(h,
                  "SELECT ID, AccountID, TransactionDate, Number, PayeeID, Withdrawal, Deposit, "
                  "Rate, Status2, Memo FROM Transactions WHERE CategoryID = ?",
                  account) +
         stepRows(h,
                  "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, "
                  "T.AccountID, T.TransactionDate, T.Number, T.PayeeID FROM Splits S JOIN "
                  "Transactions T ON T.ID = S.TransactionID WHERE S.CategoryID = ? AND "
                  "S.TransactionID IS NOT NULL",
                  account);
}

void BM_Floor(benchmark::State& state) {
  Setup& s = setup();
  int rows = 0;
  for (auto _ : state) rows = floorRows(s.account);
  // The same rows as the forecast's recorded ones, cleared or not: every row but the
  // reminders' projections.
  const Forecast::ForecastResult f =
      Forecast::BuildForecast(*s.db, s.account, kEnd, app().BaseDecimalPlaces);
  const auto recorded = std::count_if(f.rows.begin(), f.rows.end(), [](const auto& r) {
    // Uncleared rows are recorded rows too, listed under a kind of their own.
    return r.kind == Forecast::RowKind::Recorded || r.kind == Forecast::RowKind::Uncleared;
  });
  state.counters["rows"] = rows;
  if (recorded != rows) state.SkipWithError("the floor steps other rows than the forecast lists");
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::FailureWatch watch;
  benchmark::RunSpecifiedBenchmarks(&watch);
  benchmark::Shutdown();
  return watch.failed() ? 1 : 0;
}
