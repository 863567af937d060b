// The income and expense summary by category on the generated 100,000-transaction file, over
// all dates and over the last year: the cash-flow engine alone and the whole report to its first
// page in the preview, each next to a bare SQL GROUP BY of the same figures; and, side by side,
// hledger's balance of the same postings written as a journal, run as a whole process, beside
// our own summary run as a whole process too (bench/tools/SummaryByCategory.cpp): hledger's
// median must be at least 10 times ours. The key counts of engine and GROUP BY, and every
// category's total of engine, our process and hledger (where it is installed), must agree:
// otherwise the benchmark fails.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdio>

#include "app/ReportDatabases.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/Preview.h"
#include "reports/CashFlow.h"
#include "reports/CashFlowSummary.h"
#include "reports/ReportTemplates.h"
#include "support/BenchSupport.h"
#include "support/GeneratedFileShell.h"
#include "support/RatioReporter.h"
#include "ui/NameCaches.h"

namespace {

using Platform::Currency;

const char* const kRanges[] = {"1800-01-01:2025-03-07", "2024-03-08:2025-03-07"};

struct Fixture {
  Bench::GeneratedFileShell shell{QStringLiteral("cashflow.cwd")};
  std::unique_ptr<Platform::SQLiteDatabase> staging;
  QList<qint64> accounts, payees, categories;
  QString journal;
  bool failed = false;
};

QList<qint64> ids(Data::CWDatabase& db, const char* sql) {
  QList<qint64> out;
  db.SQLStepSafe(QString::fromLatin1(sql), {},
                 [&](sqlite3_stmt* s) { out.append(sqlite3_column_int64(s, 0)); });
  return out;
}

// The rate that divides an account's amounts into the base currency, as the engine takes it.
const char* const kRate =
    "(SELECT CASE WHEN c.BaseCurrency = 1 OR c.Rate IS NULL OR c.Rate = 0 THEN 1.0 ELSE c.Rate "
    "END FROM Accounts a JOIN Currencies c ON c.ID = a.CurrencyID WHERE a.ID = t.AccountID)";

// Every counted row once, dated, in the base currency: the postings of the journal.
void writeJournal(Fixture& f) {
  f.journal = QDir(Bench::scratchFolder()).filePath(QStringLiteral("cashflow.journal"));
  QFile out(f.journal);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) std::exit(1);
  QTextStream s(&out);
  const QString sql =
      QStringLiteral(
          "SELECT DATE(t.TransactionDate), t.AccountID, t.CategoryID, t.Withdrawal, t.Deposit, "
          "%1 FROM Transactions t WHERE t.CategoryID IN (SELECT ID FROM Accounts) AND "
          "t.AccountID IN (SELECT ID FROM Accounts WHERE Type != 10) "
          "UNION ALL SELECT DATE(t.TransactionDate), t.AccountID, sp.CategoryID, sp.Withdrawal, "
          "sp.Deposit, %1 FROM Splits sp JOIN Transactions t ON t.ID = sp.TransactionID WHERE "
          "sp.CategoryID IN (SELECT ID FROM Accounts) AND t.AccountID IN (SELECT ID FROM "
          "Accounts WHERE Type != 10) ORDER BY 1")
          .arg(QLatin1String(kRate));
  f.shell.db->SQLStepSafe(sql, {}, [&](sqlite3_stmt* st) {
    const double rate = sqlite3_column_double(st, 5);
    Currency amount;
    if (sqlite3_column_type(st, 3) != SQLITE_NULL)
      amount = Currency::fromDouble(-sqlite3_column_double(st, 3) / rate);
    else if (sqlite3_column_type(st, 4) != SQLITE_NULL)
      amount = Currency::fromDouble(sqlite3_column_double(st, 4) / rate);
    const QString value = QString::number(amount.toDouble(), 'f', 4);
    s << reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
      << " row\n    cat:" << sqlite3_column_int64(st, 2) << "  " << value
      << "\n    acct:" << sqlite3_column_int64(st, 1) << "\n\n";
  });
}

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    Data::CWDatabase& db = *made->shell.db;
    made->accounts = ids(db, "SELECT ID FROM Accounts WHERE Type != 10");
    made->payees = ids(db, "SELECT ID FROM Payees");
    made->categories = ids(db, "SELECT ID FROM Accounts");  // transfers included
    Preferences::ResetAllToDefaults();
    ReportDatabases::Failure failure;
    made->staging = ReportDatabases::PrepareStagingDatabase(Bench::scratchFolder(),
                                                            QStringLiteral("bench"), &failure);
    Reporting::SetTemplateFolder([] { return QStringLiteral(CW_REPORT_TEMPLATES_DIR); });
    writeJournal(*made);
    return made;
  }();
  return *f;
}

Reporting::CashFlowQuery query(const Fixture& f, int range) {
  Reporting::CashFlowQuery q;
  q.setRange(QString::fromLatin1(kRanges[range]));
  q.accounts = f.accounts;
  q.payees = f.payees;
  q.categories = f.categories;
  return q;
}

// The same figures by a plain GROUP BY: the rows of the chosen accounts and categories in the
// range, divided by their account's rate.
int bareGroupBy(sqlite3* db, int range) {
  const QString r = QString::fromLatin1(kRanges[range]);
  // Each account's rate joined once, not looked up per row.
  const QByteArray sql = QByteArrayLiteral(
      "WITH r(ID, Rate) AS (SELECT a.ID, CASE WHEN c.BaseCurrency = 1 OR c.Rate IS NULL OR "
      "c.Rate = 0 THEN 1.0 ELSE c.Rate END FROM Accounts a JOIN Currencies c ON c.ID = "
      "a.CurrencyID WHERE a.Type != 10) "
      "SELECT CategoryID, SUM(Amount) FROM (SELECT t.CategoryID, COALESCE(-t.Withdrawal, "
      "t.Deposit, 0) / r.Rate AS Amount FROM Transactions t JOIN r ON r.ID = t.AccountID WHERE "
      "DATE(t.TransactionDate) BETWEEN ?1 AND ?2 AND t.CategoryID IN (SELECT ID FROM Accounts) "
      "UNION ALL SELECT sp.CategoryID, COALESCE(-sp.Withdrawal, sp.Deposit, 0) / r.Rate FROM "
      "Splits sp JOIN Transactions t ON t.ID = sp.TransactionID JOIN r ON r.ID = t.AccountID "
      "WHERE DATE(t.TransactionDate) BETWEEN ?1 AND ?2 AND sp.CategoryID IN (SELECT ID FROM "
      "Accounts)) GROUP BY CategoryID");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
  const QByteArray from = r.section(u':', 0, 0).toUtf8(), to = r.section(u':', 1).toUtf8();
  sqlite3_bind_text(st, 1, from.constData(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, to.constData(), -1, SQLITE_TRANSIENT);
  int rows = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_double(st, 1));
    ++rows;
  }
  sqlite3_finalize(st);
  return rows;
}

int gBareKeys[2] = {0, 0}, gEngineKeys[2] = {0, 0}, gPeerKeys[2] = {0, 0};
bool gPeerAgrees[2] = {true, true};
bool gPeerMissing = false;

void BM_BareGroupBy(benchmark::State& state) {
  Fixture& f = fixture();
  const int range = int(state.range(0));
  for (auto _ : state) gBareKeys[range] = bareGroupBy(f.shell.db->handle(), range);
  state.counters["keys"] = gBareKeys[range];
}

void BM_Engine(benchmark::State& state) {
  Fixture& f = fixture();
  const int range = int(state.range(0));
  size_t rows = 0;
  for (auto _ : state) {
    const auto r = Reporting::DetermineCashFlow(*f.shell.db, query(f, range));
    gEngineKeys[range] = int(r.keys.size());
    rows = r.details.size();
  }
  state.counters["keys"] = gEngineKeys[range];
  state.counters["rows"] = double(rows);
}

// Generate to the first page shown: the engine, the rows, staging, template and layout.
void BM_FirstPage(benchmark::State& state) {
  Fixture& f = fixture();
  const int range = int(state.range(0));
  ReportKit::PreviewCC preview;
  preview.resize(1000, 700);
  preview.show();
  Reporting::SummaryRequest request;
  request.dateRanges = {QString::fromLatin1(kRanges[range])};
  request.accounts = f.accounts;
  request.payees = f.payees;
  request.categories = f.categories;
  Reporting::ReportContext context;
  context.staging = f.staging.get();
  context.data = f.shell.db.get();
  context.preview = &preview;
  for (auto _ : state) {
    QString csv;
    Reporting::CashFlowSummary(request, context, false, &csv);
    while (preview.isBusy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  state.counters["pages"] = preview.ctlViewer->Document()->PageCount();
}

using Totals = QHash<qint64, Currency>;

// Runs the program to its end and reads the "cat:<id>" rows of the CSV it prints, as hledger
// prints its balance; false when it does not start, fails or prints no such row.
bool runForTotals(const QString& program, const QStringList& arguments, Totals& totals) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                 p.readAllStandardError().constData());
    return false;
  }
  totals.clear();
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
  for (const QString& line : lines) {
    const QStringList cells = line.split(u',');
    if (cells.size() != 2 || !cells[0].startsWith(QLatin1String("\"cat:"))) continue;
    const qint64 key = cells[0].mid(5).chopped(1).toLongLong();
    totals.insert(key, Currency::fromDouble(cells[1].mid(1).chopped(1).toDouble()));
  }
  return !totals.isEmpty();
}

// Whether the totals are the engine's, key for key; each one that differs is printed.
bool sameAsEngine(const Totals& totals, const Reporting::CashFlowResult& engine,
                  const char* whose) {
  bool agree = totals.size() == qsizetype(engine.keys.size());
  for (const qint64 key : engine.keys)
    if (totals.value(key) != engine.total(key)) {
      std::fprintf(stderr, "category %lld: engine %.4f, %s %.4f\n", key,
                   engine.total(key).toDouble(), whose, totals.value(key).toDouble());
      agree = false;
    }
  return agree;
}

QString hledgerProgram() { return QStandardPaths::findExecutable(QStringLiteral("hledger")); }

// The rows both processes sum over the range: the engine's details.
void countRows(benchmark::State& state, const Reporting::CashFlowResult& engine) {
  state.counters["keys"] = double(engine.keys.size());
  state.counters["rows"] = double(engine.details.size());
}

// hledger's balance of the categories over the range, started and read as a whole process; its
// totals are checked against the engine's.
void BM_Hledger(benchmark::State& state) {
  Fixture& f = fixture();
  const int range = int(state.range(0));
  const QString hledger = hledgerProgram();
  // A peer, not a dependency: without it the totals are not compared, and the run says so.
  if (hledger.isEmpty()) {
    state.SkipWithError("hledger is not installed (scripts/install-deps --bench)");
    gPeerMissing = true;
    return;
  }
  const QString r = QString::fromLatin1(kRanges[range]);
  const QString end =
      QDate::fromString(r.section(u':', 1), Qt::ISODate).addDays(1).toString(Qt::ISODate);
  Totals peer;
  for (auto _ : state) {
    if (!runForTotals(hledger,
                      {QStringLiteral("-f"), f.journal, QStringLiteral("balance"),
                       QStringLiteral("^cat:"), QStringLiteral("-b"), r.section(u':', 0, 0),
                       QStringLiteral("-e"), end, QStringLiteral("-E"), QStringLiteral("-N"),
                       QStringLiteral("--flat"), QStringLiteral("-O"), QStringLiteral("csv")},
                      peer)) {
      state.SkipWithError("hledger failed");
      f.failed = true;
      return;
    }
  }
  const auto ours = Reporting::DetermineCashFlow(*f.shell.db, query(f, range));
  gPeerKeys[range] = int(peer.size());
  gPeerAgrees[range] = sameAsEngine(peer, ours, "hledger");
  countRows(state, ours);
}

int gOurKeys[2] = {0, 0};
bool gOursAgree[2] = {false, false};

// Our summary by category over the range as a whole process (the file opened read-only, the
// engine run, the totals printed), started and read as hledger is; its totals are checked
// against the engine's in this process, and so against hledger's.
void BM_OurProcess(benchmark::State& state) {
  Fixture& f = fixture();
  const int range = int(state.range(0));
  const QString r = QString::fromLatin1(kRanges[range]);
  Totals totals;
  for (auto _ : state) {
    if (!runForTotals(QStringLiteral(CW_SUMMARY_TOOL),
                      {f.shell.file.path, r.section(u':', 0, 0), r.section(u':', 1)}, totals)) {
      state.SkipWithError("the summary process failed");
      f.failed = true;
      return;
    }
  }
  const auto engine = Reporting::DetermineCashFlow(*f.shell.db, query(f, range));
  gOurKeys[range] = int(totals.size());
  gOursAgree[range] = sameAsEngine(totals, engine, "our process");
  countRows(state, engine);
}

BENCHMARK(BM_BareGroupBy)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Engine)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_FirstPage)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Hledger)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_OurProcess)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareGroupBy/0",
                                "The summary by category, as a multiple of the bare GROUP BY over "
                                "all dates (median; /0 all dates, /1 the last year; goal: the "
                                "engine and the first page at most 2 x the GROUP BY of the same "
                                "range; our process at most 0.1 x hledger's of the same range, "
                                "both whole processes):",
                                " x");
  const bool peerInstalled = !hledgerProgram().isEmpty();
  for (const char* range : {"/0", "/1"}) {
    reporter.requireRatio(std::string("BM_Engine") + range, 2,
                          std::string("BM_BareGroupBy") + range);
    reporter.requireRatio(std::string("BM_FirstPage") + range, 2,
                          std::string("BM_BareGroupBy") + range);
    // hledger at least 10 times as long as we are, from process start to the last figure.
    if (peerInstalled)
      reporter.requireRatio(std::string("BM_OurProcess") + range, 0.1,
                            std::string("BM_Hledger") + range);
  }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bool ok = !fixture().failed;
  for (int range = 0; range < 2; ++range) {
    const bool keys = gBareKeys[range] == gEngineKeys[range];
    std::printf(
        "%s: keys bare %d, engine %d, our process %d, hledger %d%s%s%s%s\n", kRanges[range],
        gBareKeys[range], gEngineKeys[range], gOurKeys[range], gPeerKeys[range],
        keys ? "" : "  (KEY COUNTS DIFFER)",
        gOursAgree[range] ? "" : "  (OUR PROCESS'S TOTALS DIFFER)",
        gPeerAgrees[range] ? "" : "  (HLEDGER TOTALS DIFFER)",
        gPeerMissing ? "  (hledger not installed: totals not compared, 10x not judged)" : "");
    ok = ok && keys && gOursAgree[range] && gPeerAgrees[range];
  }
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark too.
  if (!Bench::RatioReporter::noRunFailed()) return 1;
  return ok && reporter.goalsMet() ? 0 : 1;
}
