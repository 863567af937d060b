// A one-year balance forecast of the busiest account of the generated file with its reminders:
// the forecast window opened until its list and chart are ready, and the rows alone, each held
// to twice the same work done bare (below).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "forecast/BalanceForecastWindow2.h"
#include "forecast/ForecastEntries.h"
#include "platform/services/Folders.h"
#include "scheduling/ReminderRecurrence.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"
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
BENCHMARK(BM_ForecastWindow)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// Closing the window: what the wait above leaves out. It has no floor of its own, so it runs
// only when asked for (CW_BENCH_PARTS=1), as no case of the run.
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
BENCHMARK(BM_ForecastRows)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// ---- The floors: the same rows, projections and chart points, done bare ----
//
// The recorded rows stepped bare (every column read, the split count a split's category shows
// among them), the reminders that touch the account read bare and projected over the forecast's
// days by the one recurrence engine, the rows ordered by date with the balance after each, and
// for the window the chart's points (one per day, thinned as the chart thins them) drawn once as
// plain lines into a picture of the chart's size. Its counts and end balance are checked against
// the forecast's.

struct FloorResult {
  qint64 opening = 0;
  int recorded = 0;
  int projected = 0;
  qint64 endBalance = 0;  // in the currency's counts
  int points = 0;
  double lastPoint = 0;
};

// One row of the floor: its day, its side (deposits first on a day) and its effect.
struct FloorRow {
  qint64 day;
  bool withdrawal;
  qint64 effect;
};

Forecast::Currency shown(double value) {
  return Forecast::RoundToShown(Forecast::Currency::fromDouble(value), -1, app().BaseDecimalPlaces);
}

qint64 julianDay(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  const int n = sqlite3_column_bytes(st, column);
  if (!text || n < 10) return 0;
  return QDate((text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0'),
               (text[5] - '0') * 10 + (text[6] - '0'), (text[8] - '0') * 10 + (text[9] - '0'))
      .toJulianDay();
}

// A recorded row's effect: `reverse` for the receiving side of a transfer or a split line,
// whose amount came out of the other account at its rate.
void addRecorded(sqlite3_stmt* st, int date, int withdrawal, int deposit, int rate, bool reverse,
                 std::vector<FloorRow>& out) {
  const bool hasDeposit = sqlite3_column_type(st, deposit) != SQLITE_NULL;
  const bool hasWithdrawal = sqlite3_column_type(st, withdrawal) != SQLITE_NULL;
  const double r = rate >= 0 && sqlite3_column_type(st, rate) != SQLITE_NULL
                       ? sqlite3_column_double(st, rate)
                       : 1.0;
  qint64 effect = 0;
  if (hasDeposit || hasWithdrawal) {
    const double v =
        sqlite3_column_double(st, hasDeposit ? deposit : withdrawal) * (reverse ? r : 1.0);
    effect = shown(hasDeposit != reverse ? v : -v).count();
  }
  out.push_back({julianDay(st, date), effect < 0, effect});
}

int stepRecorded(sqlite3* h, const char* sql, qint64 id, int date, int withdrawal, int deposit,
                 int rate, bool reverse, std::vector<FloorRow>& out) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, id);
  int rows = 0;
  const int columns = sqlite3_column_count(st);
  qint64 sum = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sum += sqlite3_column_bytes(st, c);
      } else {
        sum += sqlite3_column_int64(st, c);
      }
    }
    addRecorded(st, date, withdrawal, deposit, rate, reverse, out);
  }
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(st);
  return rows;
}

// The reminders of the account projected over the forecast's days: each of its own or into it
// on every date the recurrence gives up to the end date, and every split line of another
// account's reminder filed to it.
int projectReminders(sqlite3* h, qint64 account, const QDate& end, std::vector<FloorRow>& out) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      h,
      "SELECT R.ID, R.ReminderDate, R.Repeat, R.EndDate, R.AccountID, R.CategoryID, "
      "R.Withdrawal, R.Deposit, R.PayeeID, R.Number, R.Memo, S.Withdrawal, S.Deposit, S.Memo "
      "FROM Reminders R LEFT JOIN Splits S ON S.ReminderID = R.ID AND S.CategoryID = ?1 AND "
      "R.CategoryID IS NULL WHERE (R.TransactionReminder OR R.LoanReminder) AND "
      "(R.AccountID = ?1 OR R.CategoryID = ?1 OR S.ID IS NOT NULL) ORDER BY R.ID, S.ID",
      -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, account);
  int rows = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(st); ++c)
      benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    const auto text = [st](int c) {
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                               sqlite3_column_bytes(st, c));
    };
    const QDate first = QDate::fromString(text(1).left(10), Qt::ISODate);
    const QDate endDate = sqlite3_column_type(st, 3) == SQLITE_NULL
                              ? QDate()
                              : QDate::fromString(text(3).left(10), Qt::ISODate);
    const bool line = sqlite3_column_type(st, 11) != SQLITE_NULL ||
                      sqlite3_column_type(st, 12) != SQLITE_NULL;
    const bool into = !line && sqlite3_column_int64(st, 5) == account &&
                      sqlite3_column_type(st, 5) != SQLITE_NULL;
    qint64 effect = 0;
    if (line) {
      const bool withdrawn = sqlite3_column_type(st, 11) != SQLITE_NULL;
      effect = shown(withdrawn ? sqlite3_column_double(st, 11) : -sqlite3_column_double(st, 12))
                   .count();
    } else if (sqlite3_column_type(st, 6) != SQLITE_NULL) {
      const double w = sqlite3_column_double(st, 6);
      effect = shown(into ? w : -w).count();
    } else {
      const double d = sqlite3_column_double(st, 7);
      effect = shown(into ? -d : d).count();
    }
    Scheduling::ForEachOccurrence(
        first, text(2), end, endDate,
        [&](const QDate& d) {
          out.push_back({d.toJulianDay(), effect < 0, effect});
          ++rows;
        },
        20000);
  }
  sqlite3_finalize(st);
  return rows;
}

FloorResult floorRows(qint64 account, std::vector<FloorRow>& rows) {
  sqlite3* h = setup().db->handle();
  FloorResult r;
  rows.clear();
  r.recorded =
      stepRecorded(h,
                   "SELECT ID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, Deposit, "
                   "Memo, Status, InvestmentTransaction, InvestmentID, InvestmentAction, "
                   "InvestmentQuantity, InvestmentPrice, CASE WHEN CategoryID IS NULL THEN "
                   "(SELECT COUNT(ID) FROM Splits WHERE Splits.TransactionID = Transactions.ID) "
                   "ELSE 0 END FROM Transactions WHERE AccountID = ?",
                   account, 1, 5, 6, -1, false, rows) +
      stepRecorded(h,
                   "SELECT ID, AccountID, TransactionDate, Number, PayeeID, Withdrawal, Deposit, "
                   "Rate, Status2, Memo FROM Transactions WHERE CategoryID = ?",
                   account, 2, 5, 6, 7, true, rows) +
      stepRecorded(h,
                   "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, "
                   "T.AccountID, T.TransactionDate, T.Number, T.PayeeID FROM Splits S JOIN "
                   "Transactions T ON T.ID = S.TransactionID WHERE S.CategoryID = ? AND "
                   "S.TransactionID IS NOT NULL",
                   account, 8, 1, 2, 4, true, rows);
  r.projected = projectReminders(h, account, kEnd, rows);
  // In list order: by day, deposits before withdrawals.
  std::sort(rows.begin(), rows.end(), [](const FloorRow& a, const FloorRow& b) {
    return a.day != b.day ? a.day < b.day : a.withdrawal < b.withdrawal;
  });
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT InitialBalance FROM Accounts WHERE ID = ?", -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, account);
  if (sqlite3_step(st) == SQLITE_ROW)
    r.opening = Forecast::Currency::fromDouble(sqlite3_column_double(st, 0)).count();
  sqlite3_finalize(st);
  qint64 balance = r.opening;
  for (FloorRow& row : rows) {
    balance += row.effect;
    row.effect = balance;  // from here on the balance after the row
  }
  r.endBalance = balance;
  return r;
}

// The chart's points: the balance at the end of each day of the period, thinned to the chart's
// most by dropping every third from the end; then drawn as two plain lines.
void floorChart(const std::vector<FloorRow>& rows, QImage& picture, FloorResult& r) {
  std::vector<double> points;
  qint64 carry = r.opening;
  size_t i = 0;
  const qint64 first = kStart.toJulianDay(), last = kEnd.toJulianDay();
  while (i < rows.size() && rows[i].day < first) carry = rows[i++].effect;
  points.reserve(size_t(last - first + 1));
  for (qint64 d = first; d <= last; ++d) {
    while (i < rows.size() && rows[i].day == d) carry = rows[i++].effect;
    points.push_back(double(carry) / 10000.0);
  }
  while (points.size() > size_t(Forecast::kMaxChartPoints))
    for (qsizetype k = qsizetype(points.size()) - 2; k >= 1; k -= 3) points.erase(points.begin() + k);
  r.points = int(points.size());
  r.lastPoint = points.empty() ? 0 : points.back();

  const auto [low, high] = std::minmax_element(points.begin(), points.end());
  const double lo = std::min(0.0, *low), span = std::max(1.0, std::max(0.0, *high) - lo);
  const QRectF plot(120, 16, picture.width() - 150, picture.height() - 110);
  QPolygonF line, zero;
  for (size_t k = 0; k < points.size(); ++k) {
    const double x = plot.left() + plot.width() * double(k) / double(std::max<size_t>(1, points.size() - 1));
    line << QPointF(x, plot.bottom() - (points[k] - lo) / span * plot.height());
    zero << QPointF(x, plot.bottom() + lo / span * plot.height());
  }
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x2E7D32), 10, Qt::SolidLine, Qt::RoundCap));
  p.drawPolyline(line);
  p.setPen(QPen(QColor(0xC62828), 10, Qt::SolidLine, Qt::RoundCap));
  p.drawPolyline(zero);
}

// What the forecast itself gives for the same checks, counted once.
struct Expected {
  int recorded = 0, projected = 0, points = 0;
  qint64 endBalance = 0;
  double lastPoint = 0;
  QSize picture;
};
const Expected& expected() {
  static const Expected e = [] {
    Setup& s = setup();
    Expected out;
    const Forecast::ForecastResult f =
        Forecast::BuildForecast(*s.db, s.account, kEnd, app().BaseDecimalPlaces);
    for (const auto& row : f.rows)
      ++(row.kind == Forecast::RowKind::Reminder ? out.projected : out.recorded);
    out.endBalance = f.balances.empty() ? f.start.count() : f.balances.back().count();
    auto* w = new BalanceForecastWindow2(s.account, kStart, kEnd);
    w->show();
    out.points = w->cForecast.pointCount();
    out.picture = w->cForecast.image().size();
    const auto& sets = w->cForecast.options().dataSets;
    out.lastPoint = sets.isEmpty() || sets.first().values.isEmpty() ? 0 : sets.first().values.last();
    delete w;
    return out;
  }();
  return e;
}

// The floor's figures against the forecast's: a floor that did other work fails its run.
void checkFloor(benchmark::State& state, const FloorResult& r, bool chart) {
  const Expected& e = expected();
  QString differs;
  if (r.recorded != e.recorded)
    differs = QStringLiteral("recorded rows %1, forecast %2").arg(r.recorded).arg(e.recorded);
  else if (r.projected != e.projected)
    differs = QStringLiteral("projected rows %1, forecast %2").arg(r.projected).arg(e.projected);
  else if (r.endBalance != e.endBalance)
    differs = QStringLiteral("end balance %1, forecast %2").arg(r.endBalance).arg(e.endBalance);
  else if (chart && (r.points != e.points || qAbs(r.lastPoint - e.lastPoint) > 0.00005))
    differs = QStringLiteral("chart points %1 ending %2, forecast %3 ending %4")
                  .arg(r.points)
                  .arg(r.lastPoint)
                  .arg(e.points)
                  .arg(e.lastPoint);
  if (!differs.isEmpty())
    state.SkipWithError((QStringLiteral("the floor differs: ") + differs).toUtf8().constData());
}

void BM_FloorRows(benchmark::State& state) {
  Setup& s = setup();
  expected();
  std::vector<FloorRow> rows;
  FloorResult r;
  for (auto _ : state) {
    r = floorRows(s.account, rows);
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["rows"] = r.recorded + r.projected;
  checkFloor(state, r, false);
}
BENCHMARK(BM_FloorRows)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void BM_FloorWindow(benchmark::State& state) {
  Setup& s = setup();
  const Expected& e = expected();
  QImage picture(e.picture, QImage::Format_ARGB32_Premultiplied);
  std::vector<FloorRow> rows;
  FloorResult r;
  for (auto _ : state) {
    r = floorRows(s.account, rows);
    floorChart(rows, picture, r);
  }
  state.counters["rows"] = r.recorded + r.projected;
  checkFloor(state, r, true);
}
BENCHMARK(BM_FloorWindow)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  if (qEnvironmentVariableIntValue("CW_BENCH_PARTS") > 0)
    benchmark::RegisterBenchmark("BM_ForecastWindowClose", BM_ForecastWindowClose)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly();
  Bench::RatioReporter reporter(
      "BM_FloorRows",
      "The forecast of the busiest account, as a multiple of the same rows, projections and "
      "chart points done bare (median; goal: at most 2 x in wall time and in CPU):",
      " x");
  reporter.requireRatio("BM_ForecastRows", 2, "BM_FloorRows");
  reporter.requireCpuRatio("BM_ForecastRows", 2, "BM_FloorRows");
  reporter.requireRatio("BM_ForecastWindow", 2, "BM_FloorWindow");
  reporter.requireCpuRatio("BM_ForecastWindow", 2, "BM_FloorWindow");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A failed run (a floor whose figures differ) fails the benchmark whatever the goals say.
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() ? 0 : 1;
}
