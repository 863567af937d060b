// An OFX statement of 10,000 rows imported into the busiest account of the generated 100,000-
// and 300,000-transaction files as the user waits for it: from OK in the import window to the
// duplicates window on the screen (the rows read, stored and checked for duplicates). Half of
// the statement's rows are copies of the account's latest rows (the same day, amount, payee,
// memo and number), the other half rows of the same days with amounts a cent apart. Each run
// imports into a fresh copy of the file. Beside that statement of the latest rows, one of rows
// spread evenly over the account's whole history (years of it): the duplicate search must cost
// what the rows imported ask for, not what the days between them hold.
//
// The floor is the bare work for the same result on the plain SQLite API: the same 10,000 rows
// as the import stores them (read back once from a first import) inserted through one prepared
// statement in one transaction, then the account's rows of each new row's day found by the
// account's date index and compared field by field, the copies counted. The duplicates window
// must tick as many copies as the floor counts. Goal: at most 2 times the floor, in wall time and
// in the process's CPU over the same span.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportWindows.h"
#include "platform/services/Folders.h"
#include "program/ProgramWindows.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/PlainSql.h"
#include "support/RatioReporter.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

namespace {

constexpr int kRows = 10000;
const char* const kAccountNumber = "9876543210";

// A row of the statement, as the floor stores it.
struct Row {
  QString day;  // yyyy-MM-dd
  double amount = 0;
  qint64 payeeId = 0;
  QString payee, memo, number;
};

struct Fixture {
  QString templateFile, statementFile;
  qint64 account = 0;
  std::vector<Row> rows;
};

QString xmlText(const QString& text) {
  return text.toHtmlEscaped();
}

// The generated file with the program's lookup indexes and the busiest account numbered as the
// statement names it; the statement from that account's latest rows, or spread over all of them.
Fixture makeFixture(int thousands, bool spread) {
  Fixture f;
  const Bench::GeneratedDataFile& file = Bench::sizedDataFile(QStringLiteral("ofxbusiest"), thousands);
  if (file.path.isEmpty()) return f;
  f.templateFile = file.path;
  Data::CWDatabase db;
  db.setDatabaseFile(file.path);
  if (!db.Connect()) return f;
  for (const QString& sql : Data::schemaLookupIndexStatements()) db.SQLExecute(sql);
  f.account = db.SelectValue(QStringLiteral("SELECT AccountID FROM Transactions GROUP BY "
                                            "AccountID ORDER BY COUNT(*) DESC LIMIT 1"))
                  .toLongLong();
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastFourDigits = '' WHERE ID != ?"),
                    {f.account}, Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastFourDigits = ? WHERE ID = ?"),
                    {QString::fromLatin1(kAccountNumber), f.account}, Data::CommitFlag::Yes);
  db.SQLStepSafe(
      QStringLiteral(
          "SELECT substr(t.TransactionDate, 1, 10), CASE WHEN t.Withdrawal IS NULL THEN "
          "IFNULL(t.Deposit, 0) ELSE -t.Withdrawal END, IFNULL(t.PayeeID, 0), IFNULL(p.Name, ''), "
          "IFNULL(t.Memo, ''), IFNULL(t.Number, '') FROM Transactions t LEFT JOIN Payees p ON "
          "p.ID = t.PayeeID WHERE t.AccountID = ? AND t.PayeeID IS NOT NULL ORDER BY "
          "t.TransactionDate DESC, t.ID LIMIT ?"),
      {f.account, spread ? -1 : kRows}, [&](sqlite3_stmt* st) {
        Row r;
        r.day = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        r.amount = sqlite3_column_double(st, 1);
        r.payeeId = sqlite3_column_int64(st, 2);
        r.payee = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        r.memo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
        r.number = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 5)));
        f.rows.push_back(r);
      });
  db.Close();
  if (spread && f.rows.size() > size_t(kRows)) {
    // Every n-th row from the latest to the first: the rows of a statement over all the years.
    std::vector<Row> every;
    for (size_t k = 0; k < size_t(kRows); ++k) every.push_back(f.rows[k * f.rows.size() / kRows]);
    f.rows = std::move(every);
  }
  // Every other row is no copy: a cent more on the same day.
  for (size_t k = 1; k < f.rows.size(); k += 2)
    f.rows[k].amount += f.rows[k].amount < 0 ? -0.01 : 0.01;
  // The statement in the XML form, the account's number naming the account.
  QString ofx = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" "
      "SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n<OFX><SIGNONMSGSRSV1><SONRS>"
      "<STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS><DTSERVER>20250301120000"
      "</DTSERVER><LANGUAGE>ENG</LANGUAGE></SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS>"
      "<TRNUID>1</TRNUID><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS><STMTRS>"
      "<CURDEF>USD</CURDEF><BANKACCTFROM><BANKID>121000248</BANKID><ACCTID>%1</ACCTID>"
      "<ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM><BANKTRANLIST><DTSTART>19000101</DTSTART>"
      "<DTEND>20991231</DTEND>\n")
                    .arg(QLatin1String(kAccountNumber));
  int i = 0;
  for (const Row& r : f.rows) {
    ofx += QStringLiteral("<STMTTRN><TRNTYPE>%1</TRNTYPE><DTPOSTED>%2</DTPOSTED><TRNAMT>%3"
                          "</TRNAMT><FITID>B%4</FITID>")
               .arg(r.amount < 0 ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"),
                    QString(r.day).remove(u'-'), QString::number(r.amount, 'f', 2))
               .arg(++i);
    if (!r.number.isEmpty()) ofx += QStringLiteral("<CHECKNUM>%1</CHECKNUM>").arg(xmlText(r.number));
    ofx += QStringLiteral("<NAME>%1</NAME>").arg(xmlText(r.payee));
    if (!r.memo.isEmpty()) ofx += QStringLiteral("<MEMO>%1</MEMO>").arg(xmlText(r.memo));
    ofx += QStringLiteral("</STMTTRN>\n");
  }
  ofx += QStringLiteral(
      "</BANKTRANLIST><LEDGERBAL><BALAMT>0</BALAMT><DTASOF>20250301</DTASOF></LEDGERBAL>"
      "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n");
  f.statementFile = QDir(Bench::scratchFolder()).filePath(
      QStringLiteral("busiest-%1k%2.ofx").arg(thousands).arg(spread ? "-spread" : ""));
  QFile out(f.statementFile);
  if (!out.open(QIODevice::WriteOnly)) return {};
  out.write(ofx.toUtf8());
  return f;
}

// The copies each side counted, compared after the runs.
std::map<std::string, std::pair<int, int>> gCopies;  // size: floor's, the window's

// The process's CPU, every thread's, in nanoseconds: what each side spends of the user's machine,
// taken over the same span as its wall time.
qint64 cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}
struct CpuRuns {
  std::vector<qint64> floor, window;
};
std::map<std::string, CpuRuns> gCpu;  // by size

double medianOf(std::vector<qint64> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? double(v[n / 2]) : (double(v[n / 2 - 1]) + double(v[n / 2])) / 2;
}

// The floor: the rows inserted, then each one's day read by the account's date index and its
// copies counted, each existing row counted for one new row at most; a row from an earlier
// download (its FITID) is the known-id test's, never a copy.
void BM_Floor(benchmark::State& state, const Fixture& f, const std::string& size) {
  int copies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = Bench::FreshCopy(f.templateFile, "ofxbusiest-floor.cwd");
    sqlite3* h = db->handle();
    state.ResumeTiming();
    const qint64 cpu = cpuNow();
    Bench::PlainExec(h, "BEGIN");
    qint64 first = 0;
    {
      Bench::PlainStatement insert(
          h,
          "INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, CategoryID, "
          "Withdrawal, Deposit, Memo, Status, FiTId) VALUES (?,?,?,?,0,?,?,?,0,?)");
      int i = 0;
      for (const Row& r : f.rows) {
        insert.run({f.account, r.day, r.number, r.payeeId,
                    r.amount < 0 ? QVariant(-r.amount) : QVariant(),
                    r.amount >= 0 ? QVariant(r.amount) : QVariant(), r.memo,
                    QStringLiteral("B%1").arg(++i)});
        if (!first) first = insert.lastId();
      }
    }
    Bench::PlainExec(h, "COMMIT");
    copies = 0;
    QSet<qint64> taken;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT ID, Withdrawal, Deposit, IFNULL(PayeeID, 0), IFNULL(Memo, ''), "
                       "IFNULL(Number, '') FROM Transactions INDEXED BY Transactions_Index WHERE "
                       "AccountID = ? AND TransactionDate >= ? AND TransactionDate < ? AND ID < ? "
                       "AND (FiTId IS NULL OR FiTId = '') ORDER BY ID",
                       -1, &st, nullptr);
    for (const Row& r : f.rows) {
      const QByteArray from = r.day.toUtf8(),
                       to = QDate::fromString(r.day, Qt::ISODate).addDays(1).toString(Qt::ISODate).toUtf8();
      const QByteArray memo = r.memo.toUtf8(), number = r.number.toUtf8();
      sqlite3_bind_int64(st, 1, f.account);
      sqlite3_bind_text(st, 2, from.constData(), int(from.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 3, to.constData(), int(to.size()), SQLITE_STATIC);
      sqlite3_bind_int64(st, 4, first);
      while (sqlite3_step(st) == SQLITE_ROW) {
        const double amount = sqlite3_column_type(st, 1) == SQLITE_NULL
                                  ? sqlite3_column_double(st, 2)
                                  : -sqlite3_column_double(st, 1);
        const qint64 id = sqlite3_column_int64(st, 0);
        if (amount == r.amount && sqlite3_column_int64(st, 3) == r.payeeId &&
            memo == reinterpret_cast<const char*>(sqlite3_column_text(st, 4)) &&
            number == reinterpret_cast<const char*>(sqlite3_column_text(st, 5)) &&
            !taken.contains(id)) {
          taken.insert(id);
          ++copies;
          break;
        }
      }
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    gCpu[size].floor.push_back(cpuNow() - cpu);
    state.PauseTiming();
    db->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(f.rows.size());
  state.counters["copies"] = copies;
  gCopies[size].first = copies;
}

// One import through the window into a fresh copy of the file: from OK to the duplicates window
// painted, with the pairs it lists and the copies it ticks; -1 when the window did not open.
struct Imported {
  qint64 ns = -1, cpuNs = -1;
  int pairs = 0, ticked = 0;
  std::vector<Row> stored;  // the rows the import stored, when asked for
};
Imported importOnce(const Fixture& f, bool readStored) {
  Imported out;
  std::shared_ptr<Data::CWDatabase> db = Bench::FreshCopy(f.templateFile, "ofxbusiest.cwd");
  app().MainDatabase = db;
  app().ImportedTransactionIDs.clear();
  const qint64 before =
      db->SelectValue(QStringLiteral("SELECT MAX(ID) FROM Transactions")).toLongLong();
  {
    ImportOFXWindow window(f.statementFile);
    window.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    qint64 cpu = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* duplicates = qobject_cast<DuplicateTransactionsWindow*>(w);
      if (!duplicates) return;
      duplicates->repaint();
      out.ns = timer.nsecsElapsed();
      out.cpuNs = cpuNow() - cpu;
      out.pairs = duplicates->TxList->RowCount();
      for (int row = 0; row < out.pairs; ++row) out.ticked += duplicates->TxList->CellCheck(row, 0);
      // Closed with every pair kept: what follows is not waited for here.
      duplicates->OKCancelButtonsContainer1->CancelButton()->click();
      duplicates->hide();
    });
    timer.start();
    cpu = cpuNow();
    window.OKCancelButtonsContainer1->OKButton()->click();
    window.close();
  }
  if (readStored)
    db->SQLStepSafe(
        QStringLiteral("SELECT TransactionDate, CASE WHEN Withdrawal IS NULL THEN IFNULL(Deposit, "
                       "0) ELSE -Withdrawal END, IFNULL(PayeeID, 0), IFNULL(Memo, ''), "
                       "IFNULL(Number, '') FROM Transactions WHERE ID > ? ORDER BY ID"),
        {before}, [&](sqlite3_stmt* st) {
          Row r;
          r.day = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
          r.amount = sqlite3_column_double(st, 1);
          r.payeeId = sqlite3_column_int64(st, 2);
          r.memo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
          r.number = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)));
          out.stored.push_back(r);
        });
  app().MainDatabase.reset();
  db->Close();
  return out;
}

void BM_ImportToDuplicatesWindow(benchmark::State& state, const Fixture& f,
                                 const std::string& size) {
  Imported run;
  for (auto _ : state) {
    run = importOnce(f, false);
    if (run.ns < 0) {
      state.SkipWithError("the duplicates window did not open");
      return;
    }
    state.SetIterationTime(double(run.ns) / 1e9);
    gCpu[size].window.push_back(run.cpuNs);
  }
  state.counters["rows"] = double(f.rows.size());
  state.counters["pairs"] = run.pairs;
  state.counters["copies"] = run.ticked;
  gCopies[size].second = run.ticked;
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Program::InstallProgramWindows();
  Preferences::ResetAllToDefaults();
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_Floor/100k",
                                "An OFX import of 10,000 rows into the busiest account (the latest "
                                "rows, or spread over its years), OK to the duplicates window, beside its floor (goal at most 2):",
                                " x");
  static std::vector<Fixture> fixtures;
  std::vector<int> sizes{100, 300};
  if (const int one = qEnvironmentVariableIntValue("CW_OFXBUSIEST_THOUSANDS"); one > 0)
    sizes = {one};
  // CW_OFXBUSIEST_STATEMENT=latest or spread runs the one statement.
  const QString statement = qEnvironmentVariable("CW_OFXBUSIEST_STATEMENT");
  std::vector<bool> spreads;
  if (statement != QLatin1String("spread")) spreads.push_back(false);
  if (statement != QLatin1String("latest")) spreads.push_back(true);
  fixtures.reserve(sizes.size() * spreads.size());
  for (const int thousands : sizes)
    for (const bool spread : spreads) {
    fixtures.push_back(makeFixture(thousands, spread));
    Fixture& f = fixtures.back();
    if (f.statementFile.isEmpty()) {
      std::fprintf(stderr, "bench_ofxbusiest: could not make the %dk file\n", thousands);
      return 1;
    }
    // The floor stores what the import stores: the rows as one import left them.
    const Imported first = importOnce(f, true);
    if (first.ns < 0 || first.stored.size() != f.rows.size()) {
      std::fprintf(stderr, "bench_ofxbusiest: the first import stored %zu rows of %zu\n",
                   first.stored.size(), f.rows.size());
      return 1;
    }
    f.rows = first.stored;
    const std::string size = "/" + std::to_string(thousands) + (spread ? "k-spread" : "k");
    benchmark::RegisterBenchmark(("BM_Floor" + size).c_str(),
                                 [&f, size](benchmark::State& s) { BM_Floor(s, f, size); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_ImportToDuplicatesWindow" + size).c_str(),
                                 [&f, size](benchmark::State& s) {
                                   BM_ImportToDuplicatesWindow(s, f, size);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->UseManualTime();
    reporter.requireRatio("BM_ImportToDuplicatesWindow" + size, 2, "BM_Floor" + size);
    }
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  bool same = true, cpuMet = true;
  for (const auto& [size, runs] : gCpu) {
    // The goal in CPU as in wall time: the import's other threads count too.
    const double window = medianOf(runs.window), floor = medianOf(runs.floor);
    const bool met = floor > 0 && window > 0 && window <= 2 * floor;
    std::printf("CPU of the import on %s: %.1f ms, its floor %.1f ms, %zu rows: %.2f x (goal 2 x) %s\n",
                size.c_str() + 1, window / 1e6, floor / 1e6, size_t(kRows),
                floor > 0 ? window / floor : 0.0, met ? "met" : "MISSED");
    cpuMet = cpuMet && met;
  }
  for (const auto& [size, copies] : gCopies) {
    std::printf("Copies of the account's rows on %s: the floor found %d, the window ticked %d%s\n",
                size.c_str() + 1, copies.first, copies.second,
                copies.first == copies.second ? "" : ": NOT THE SAME");
    same = same && copies.first == copies.second;
  }
  return reporter.goalsMet() && same && cpuMet ? 0 : 1;
}
