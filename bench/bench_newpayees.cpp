// Imports whose every row names a payee the file does not hold yet: 10,000 rows with 10,000 new
// payees, as a QIF, a CSV and an OFX file, each through its importer into a fresh copy of a file
// with one empty bank account. The floor does the same inserts through the plain SQLite API (one
// prepared statement per table, one transaction): each payee, then its row, with the online id,
// the downloaded mark, the type as the number and the cleared status for the OFX import, which
// stores them. Every run checks that it stored 10,000 payees and 10,000 rows, and the OFX floor
// that it stored the very rows the import did. Prints each import's median, its floor's, their
// ratio and the goal (at most 2, in wall time and in CPU), and fails when an import misses it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <functional>

#include "data/CWDatabase.h"
#include "importexport/CsvImport.h"
#include "importexport/OfxImport.h"
#include "importexport/QifImport.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kRows = 10000;
constexpr double kGoal = 2.0;

QString scratch(const char* name) { return QDir(Bench::scratchFolder()).filePath(name); }

struct Row {
  QDate date;
  QString payee;
  QString memo;
  double amount = 0;  // > 0 into the account
};

const QList<Row>& rows() {
  static const QList<Row> list = [] {
    QList<Row> out;
    for (int i = 0; i < kRows; ++i) {
      Row r;
      r.date = QDate(2024, 1, 1).addDays(i % 360);
      r.payee = QStringLiteral("Shop %1 Main Street").arg(i, 5, 10, QLatin1Char('0'));
      r.memo = QStringLiteral("CARD 1234");
      r.amount = (i % 3 == 0 ? 1 : -1) * (double(1 + i % 997) + double(i % 100) / 100.0);
      out << r;
    }
    return out;
  }();
  return list;
}

QString amountText(double amount) { return QString::number(amount, 'f', 2); }

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

// The rows as one line or record each, in a file of the scratch folder written once.
QString writeRows(const char* name, const QString& head,
                  const std::function<QString(const Row&, int)>& line, const QString& tail) {
  QString text = head;
  for (int i = 0; i < kRows; ++i) text += line(rows()[i], i);
  text += tail;
  const QString file = scratch(name);
  writeFile(file, text.toUtf8());
  return file;
}

QString usDate(const Row& r) { return r.date.toString(QStringLiteral("MM/dd/yyyy")); }

const QString& qifFile() {
  static const QString path = writeRows(
      "newpayees.qif", QStringLiteral("!Type:Bank\n"),
      [](const Row& r, int) {
        return QStringLiteral("D%1\nT%2\nP%3\nM%4\n^\n")
            .arg(usDate(r), amountText(r.amount), r.payee, r.memo);
      },
      {});
  return path;
}

const QString& csvFile() {
  static const QString path = writeRows(
      "newpayees.csv", {},
      [](const Row& r, int) {
        return QStringLiteral("%1,,%2,%3,%4,\n").arg(usDate(r), amountText(r.amount), r.payee, r.memo);
      },
      {});
  return path;
}

const QString& ofxFile() {
  static const QString path = writeRows(
      "newpayees.ofx",
      QStringLiteral(
          "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n"
          "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
          "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS>"
          "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>5550001<ACCTTYPE>CHECKING"
          "</BANKACCTFROM><BANKTRANLIST>\r\n"),
      [](const Row& r, int i) {
        return QStringLiteral("<STMTTRN><TRNTYPE>%1<DTPOSTED>%2<TRNAMT>%3<FITID>N%4<NAME>%5"
                              "<MEMO>%6</STMTTRN>\r\n")
            .arg(r.amount > 0 ? QStringLiteral("CREDIT") : QStringLiteral("DEBIT"),
                 r.date.toString(QStringLiteral("yyyyMMdd")), amountText(r.amount))
            .arg(i)
            .arg(r.payee, r.memo);
      },
      QStringLiteral("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n"));
  return path;
}

const QString& templateFile() {
  static const QString path = [] {
    const QString file = scratch("newpayees-template.cwd");
    Data::CWDatabase db;
    Bench::CreateSchemaFile(db, file);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Currencies (ID, Name, Code, BaseCurrency) "
                                     "VALUES (1, 'Dollar', 'USD', '1')"),
                      Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, "
                                     "LastFourDigits) VALUES (1, 'Checking', 0, 1, '5550001')"),
                      Data::CommitFlag::No);
    db.Close();
    return file;
  }();
  return path;
}

// What a run stored, in one text: every row's columns with its payee's name, in order. The OFX
// import and its floor must store the same.
QByteArray storedRows(Data::CWDatabase& db) {
  return QCryptographicHash::hash(
      db
          .SelectValue(QStringLiteral(
              "SELECT group_concat(r, char(10)) FROM (SELECT concat_ws('|', t.AccountID, "
              "t.TransactionDate, t.Number, p.Name, t.CategoryID, printf('%.2f', "
              "t.Withdrawal), printf('%.2f', t.Deposit), t.Memo, t.Status, t.Status2, t.FiTId, "
              "t.PlaidTransactionID) AS r FROM Transactions t LEFT JOIN Payees p ON p.ID = "
              "t.PayeeID ORDER BY t.ID)"))
          .toString()
          .toUtf8(),
      QCryptographicHash::Sha256);
}

// The stored rows of the last run of each benchmark.
QHash<QString, QByteArray>& storedBy() {
  static QHash<QString, QByteArray> rows;
  return rows;
}

// A run's counts, checked after it and outside its timing.
void checkCounts(benchmark::State& state, Data::CWDatabase& db, const QString& what) {
  storedBy()[what] = storedRows(db);
  const qint64 payees = db.SelectValue(QStringLiteral("SELECT count(*) FROM Payees")).toLongLong();
  const qint64 stored =
      db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong();
  state.counters["rows"] = double(stored);
  if (payees != kRows || stored != kRows)
    state.SkipWithError(qPrintable(QStringLiteral("stored %1 payees and %2 rows").arg(payees).arg(stored)));
}

void BM_Floor(benchmark::State& state, bool onlineIds) {
  // What the rows hold, made before the timing as every importer gets its file before.
  struct Bound {
    QByteArray date, payee, memo;
    double amount;
  };
  QList<Bound> bound;
  for (const Row& r : rows())
    bound << Bound{r.date.toString(Qt::ISODate).toUtf8(), r.payee.toUtf8(), r.memo.toUtf8(),
                   r.amount};
  for (auto _ : state) {
    state.PauseTiming();
    auto db = Bench::FreshCopy(templateFile(), "newpayees-floor.cwd");
    state.ResumeTiming();
    sqlite3* h = db->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* payee = nullptr;
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Payees (Name) VALUES (?)", -1, &payee, nullptr);
    sqlite3_prepare_v2(h,
                       onlineIds ? "INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                                   "PayeeID, CategoryID, Withdrawal, Deposit, Memo, Status, "
                                   "Status2, FiTId, PlaidTransactionID) VALUES "
                                   "(1, ?1, ?7, ?2, 0, ?3, ?4, ?5, 1, 0, ?6, 1)"
                                 : "INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                                   "PayeeID, CategoryID, Withdrawal, Deposit, Memo, Status, "
                                   "Status2) VALUES (1, ?, '', ?, 0, ?, ?, ?, 0, 0)",
                       -1, &row, nullptr);
    int i = 0;
    for (const Bound& b : bound) {
      sqlite3_bind_text(payee, 1, b.payee.constData(), int(b.payee.size()), SQLITE_STATIC);
      sqlite3_step(payee);
      sqlite3_reset(payee);
      sqlite3_bind_text(row, 1, b.date.constData(), int(b.date.size()), SQLITE_STATIC);
      sqlite3_bind_int64(row, 2, sqlite3_last_insert_rowid(h));
      if (b.amount > 0) {
        sqlite3_bind_null(row, 3);
        sqlite3_bind_double(row, 4, b.amount);
      } else {
        sqlite3_bind_double(row, 3, -b.amount);
        sqlite3_bind_null(row, 4);
      }
      sqlite3_bind_text(row, 5, b.memo.constData(), int(b.memo.size()), SQLITE_STATIC);
      if (onlineIds) {
        const QByteArray id = "N" + QByteArray::number(i);
        sqlite3_bind_text(row, 6, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 7, b.amount > 0 ? "CREDIT" : "DEBIT", -1, SQLITE_STATIC);
      }
      ++i;
      sqlite3_step(row);
      sqlite3_reset(row);
    }
    sqlite3_finalize(payee);
    sqlite3_finalize(row);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    checkCounts(state, *db, onlineIds ? QStringLiteral("online_ids") : QStringLiteral("plain"));
    db->Close();
    state.ResumeTiming();
  }
}

// One import per run into a fresh copy; `run` answers what went wrong, empty when nothing did.
void runImport(benchmark::State& state, const char* copy,
               const std::function<QString(Data::CWDatabase&)>& run) {
  for (auto _ : state) {
    state.PauseTiming();
    auto db = Bench::FreshCopy(templateFile(), copy);
    state.ResumeTiming();
    const QString failure = run(*db);
    state.PauseTiming();
    if (!failure.isEmpty()) state.SkipWithError(qPrintable(failure));
    checkCounts(state, *db, QLatin1String(copy));
    db->Close();
    state.ResumeTiming();
  }
}

void BM_QifImport(benchmark::State& state) {
  qifFile();
  runImport(state, "newpayees-qif.cwd", [](Data::CWDatabase& db) {
    ImportExport::QIFImport::Hooks hooks;
    hooks.chooseAccount = [](ImportExport::StatementKind) {
      return ImportExport::QIFImport::ChooserAnswer{1, std::nullopt};
    };
    const auto report = ImportExport::QIFImport::Import(db, qifFile(), {}, {}, hooks);
    return report.completed ? QString() : QStringLiteral("failed: ") + report.error;
  });
}

void BM_CsvImport(benchmark::State& state) {
  csvFile();
  runImport(state, "newpayees-csv.cwd", [](Data::CWDatabase& db) {
    const auto report = ImportExport::CSVImport::importFile(db, csvFile(), {}, 1, std::nullopt, {});
    return report.accountId == 1 ? QString() : QStringLiteral("failed: ") + report.error;
  });
}

void BM_OfxImport(benchmark::State& state) {
  ofxFile();
  runImport(state, "newpayees-ofx.cwd", [](Data::CWDatabase& db) {
    ImportExport::ImportRun run(db, ImportExport::ImportRun::Hooks{});
    ImportExport::OfxImport::Importer importer(db, {}, {});
    const ImportExport::OfxImport::FileImport done =
        ImportExport::OfxImport::ImportFile(importer, run, ofxFile());
    run.end();
    return done.accounts == QList<qint64>{1}
               ? QString()
               : QStringLiteral("the statement was not imported");
  });
}

// Each floor and import takes turns with the others (the repetitions are interleaved), and
// enough of them that one slow turn on a shared machine leaves the median where it is.
constexpr int kRepetitions = 15;
BENCHMARK_CAPTURE(BM_Floor, plain, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(BM_Floor, online_ids, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_QifImport)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_CsvImport)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_OfxImport)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_Floor/plain",
                                "Imports of 10,000 new payees relative to the plain inserts:", "x");
  reporter.requireCpuRatio("BM_QifImport", kGoal, "BM_Floor/plain");
  reporter.requireCpuRatio("BM_CsvImport", kGoal, "BM_Floor/plain");
  reporter.requireCpuRatio("BM_OfxImport", kGoal, "BM_Floor/online_ids");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  struct Goal {
    const char* import;
    const char* floor;
  };
  bool missed = false;
  std::printf("\nEach import against its own floor (goal: at most %.1fx):\n", kGoal);
  for (const Goal& g : {Goal{"BM_QifImport", "BM_Floor/plain"}, Goal{"BM_CsvImport", "BM_Floor/plain"},
                        Goal{"BM_OfxImport", "BM_Floor/online_ids"}}) {
    const double time = reporter.time(g.import), floor = reporter.time(g.floor);
    if (time <= 0 || floor <= 0) {
      std::fprintf(stderr, "FAILED: %s or %s did not run to its end\n", g.import, g.floor);
      missed = true;
      continue;
    }
    std::printf("  %-14s median %8.1f ms, floor %8.1f ms: %.2fx, goal %.1fx\n", g.import, time,
                floor, time / floor, kGoal);
    if (time / floor > kGoal) {
      std::fprintf(stderr, "FAILED: %s took %.2fx its floor, goal at most %.1fx\n", g.import,
                   time / floor, kGoal);
      missed = true;
    }
  }
  // The OFX floor stores what the import stores, row for row.
  const QByteArray ofx = storedBy().value(QStringLiteral("newpayees-ofx.cwd"));
  const QByteArray ofxFloor = storedBy().value(QStringLiteral("online_ids"));
  if (!ofx.isEmpty() && !ofxFloor.isEmpty() && ofx != ofxFloor) {
    std::fprintf(stderr, "FAILED: BM_Floor/online_ids stores other rows than BM_OfxImport\n");
    missed = true;
  }
  // A failed run (a floor whose rows differ) or a missed CPU goal fails the benchmark too.
  if (!Bench::RatioReporter::noRunFailed() || !reporter.goalsMet()) return 1;
  return missed ? 1 : 0;
}
