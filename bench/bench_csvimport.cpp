// The CSV import of a generated 1,000,000-row bank statement (date, number, payee, memo, one
// signed amount) into an account of a new data file, against the floor of bare inserts of the
// same rows through the plain SQLite API in one transaction into a new data file, in the same
// run; the ratio of the medians is printed after the runs. The QIF import of the same rows,
// written as a bank register, runs beside it.
//
// Then each import runs once more in a process of its own, and its peak memory (the process's
// largest resident set, less that of a process that only makes the data file) is printed beside
// the file's size: the CSV import holds the file's text and one record at a time (goal: at
// most 4 bytes per byte of the file). A missed goal, or an import that does not store every
// row, fails the run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include "data/CWDatabase.h"
#include "importexport/CsvImport.h"
#include "importexport/QifImport.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

extern char** environ;

namespace {

constexpr int kRows = 1000000;
constexpr double kMemoryGoal = 4.0;  // bytes of peak memory per byte of the file

struct Row {
  QDate date;
  QString number, payee, memo;
  qint64 cents = 0;
};

Row rowAt(int i) {
  Row r;
  r.date = QDate(2000, 1, 1).addDays(i / 200);
  r.number = i % 7 == 0 ? QString::number(1000 + i % 9000) : QString();
  r.payee = QStringLiteral("Payee %1").arg(i % 500);
  r.memo = i % 3 == 0 ? QStringLiteral("memo %1").arg(i) : QString();
  r.cents = (i % 11 == 0 ? 1 : -1) * (100 + (i * 37) % 99900);
  return r;
}

QString amountText(qint64 cents) {
  return QStringLiteral("%1%2.%3")
      .arg(cents < 0 ? "-" : "")
      .arg(std::abs(cents) / 100)
      .arg(std::abs(cents) % 100, 2, 10, QLatin1Char('0'));
}

struct Fixture {
  QString csv, qif;
  qint64 csvBytes = 0, qifBytes = 0;
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    const QDir scratch(Bench::scratchFolder());
    made->csv = scratch.filePath(QStringLiteral("statement.csv"));
    made->qif = scratch.filePath(QStringLiteral("statement.qif"));
    QFile csv(made->csv), qif(made->qif);
    if (!csv.open(QIODevice::WriteOnly) || !qif.open(QIODevice::WriteOnly)) {
      std::fprintf(stderr, "could not write the statements\n");
      std::exit(1);
    }
    csv.write("Date,Number,Payee,Memo,Amount\n");
    qif.write("!Type:Bank\n");
    for (int i = 0; i < kRows; ++i) {
      const Row r = rowAt(i);
      const QString amount = amountText(r.cents);
      csv.write((r.date.toString(u"MM/dd/yyyy") + u',' + r.number + u',' + r.payee + u',' +
                 r.memo + u',' + amount + u'\n')
                    .toUtf8());
      QString record = u'D' + r.date.toString(u"MM/dd/yyyy") + QStringLiteral("\nT") + amount +
                       QStringLiteral("\nP") + r.payee + u'\n';
      if (!r.number.isEmpty()) record += u'N' + r.number + u'\n';
      if (!r.memo.isEmpty()) record += u'M' + r.memo + u'\n';
      qif.write((record + QStringLiteral("^\n")).toUtf8());
    }
    made->csvBytes = csv.size();
    made->qifBytes = qif.size();
    return made;
  }();
  return *f;
}

// A new data file with one bank account (id 1) and the base currency.
// A new data file at `path` with one currency and one checking account for the rows.
std::unique_ptr<Data::CWDatabase> targetAt(const QString& path) {
  QFile::remove(path);
  auto db = std::make_unique<Data::CWDatabase>();
  Bench::CreateSchemaFile(*db, path);
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Currencies (Name, BaseCurrency) VALUES ('Dollar', '1')"), {},
      Data::CommitFlag::No);
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type) VALUES (1, 'Checking', 0)"), {},
      Data::CommitFlag::No);
  return db;
}

std::unique_ptr<Data::CWDatabase> newTarget(const QString& name) {
  return targetAt(QDir(Bench::scratchFolder()).filePath(name));
}

qint64 storedRows(Data::CWDatabase& db) {
  return db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong();
}

void sqliteOrExit(int rc, sqlite3* h) {
  if (rc == SQLITE_OK || rc == SQLITE_DONE) return;
  std::fprintf(stderr, "floor insert failed: %s\n", sqlite3_errmsg(h));
  std::exit(1);
}

// The rows' payees and transactions written with one prepared statement each, in one
// transaction: what any import of the file must at least do.
void BM_BareInserts(benchmark::State& state) {
  fixture();
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = newTarget(QStringLiteral("bare.cwd"));
    state.ResumeTiming();
    sqlite3* h = target->handle();
    sqliteOrExit(sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr), h);
    sqlite3_stmt* payee = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqliteOrExit(sqlite3_prepare_v2(h, "INSERT INTO Payees (Name) VALUES (?)", -1, &payee, nullptr), h);
    sqliteOrExit(sqlite3_prepare_v2(h,
                                    "INSERT INTO Transactions (AccountID, TransactionDate, Number, "
                                    "PayeeID, CategoryID, Withdrawal, Deposit, Memo, Status, "
                                    "Status2) VALUES (1, ?, ?, ?, 0, ?, ?, ?, 1, 0)",
                                    -1, &insert, nullptr),
                 h);
    for (int p = 0; p < 500; ++p) {
      const QByteArray name = QStringLiteral("Payee %1").arg(p).toUtf8();
      sqlite3_bind_text(payee, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
      sqliteOrExit(sqlite3_step(payee), h);
      sqlite3_reset(payee);
    }
    for (int i = 0; i < kRows; ++i) {
      const Row r = rowAt(i);
      const QByteArray date = r.date.toString(u"yyyy-MM-dd").toUtf8();
      const QByteArray number = r.number.toUtf8(), memo = r.memo.toUtf8();
      sqlite3_bind_text(insert, 1, date.constData(), int(date.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, number.constData(), int(number.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert, 3, 1 + i % 500);
      if (r.cents < 0) {
        sqlite3_bind_double(insert, 4, double(-r.cents) / 100.0);
        sqlite3_bind_null(insert, 5);
      } else {
        sqlite3_bind_null(insert, 4);
        sqlite3_bind_double(insert, 5, double(r.cents) / 100.0);
      }
      sqlite3_bind_text(insert, 6, memo.constData(), int(memo.size()), SQLITE_TRANSIENT);
      sqliteOrExit(sqlite3_step(insert), h);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(payee);
    sqlite3_finalize(insert);
    sqliteOrExit(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), h);
    state.PauseTiming();
    rows = storedRows(*target);
    target->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
  if (rows != kRows) state.SkipWithError("not every row was inserted");
}
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

ImportExport::CSVImport::Options csvColumns() {
  ImportExport::CSVImport::Options o;
  o.fromBank = false;
  o.dateColumn = 1, o.numberColumn = 2, o.payeeColumn = 3, o.memoColumn = 4;
  o.withdrawalColumn = o.depositColumn = 5, o.categoryColumn = 0;
  o.startRow = 2;
  return o;
}

bool importCsv(Data::CWDatabase& db, const QString& path) {
  const auto r = ImportExport::CSVImport::importFile(db, path, csvColumns(), 1, std::nullopt,
                                                     ImportExport::CSVImport::Settings{});
  return r.accountId == 1 && r.stored == kRows;
}

bool importQif(Data::CWDatabase& db, const QString& path) {
  ImportExport::QIFImport::Hooks hooks;
  hooks.chooseAccount = [](ImportExport::StatementKind) {
    return ImportExport::QIFImport::ChooserAnswer{1, std::nullopt};
  };
  const auto r = ImportExport::QIFImport::Import(db, path, {}, {}, hooks, nullptr);
  return r.completed && r.stored == kRows;
}

template <bool (*Import)(Data::CWDatabase&, const QString&)>
void BM_Import(benchmark::State& state, bool csv) {
  const Fixture& f = fixture();
  qint64 rows = 0;
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = newTarget(QStringLiteral("imported.cwd"));
    state.ResumeTiming();
    ok = Import(*target, csv ? f.csv : f.qif);
    state.PauseTiming();
    rows = storedRows(*target);
    target->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
  if (!ok || rows != kRows) state.SkipWithError("the import stored another number of rows");
}
void BM_CsvImport(benchmark::State& state) { BM_Import<importCsv>(state, true); }
void BM_QifImport(benchmark::State& state) { BM_Import<importQif>(state, false); }
BENCHMARK(BM_CsvImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_QifImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// ---- Peak memory, one process per import -----------------------------------------------------


// The child's part: "--peak-child csv|qif|none <file> <target>"; 0 when the import stored
// every row, its peak written to <target>.peak.
int peakChild(const QString& kind, const QString& file, const QString& target) {
  auto db = targetAt(target);
  if (kind != u"none" && !(kind == u"csv" ? importCsv(*db, file) : importQif(*db, file))) return 1;
  db->Close();
  QFile peak(target + QStringLiteral(".peak"));
  if (!peak.open(QIODevice::WriteOnly)) return 1;
  peak.write(QByteArray::number(Bench::PeakResidentBytes()));
  return 0;
}

// The peak resident set of a child running one import, in bytes; -1 when it failed.
qint64 childPeak(const char* kind, const QString& file) {
  const QByteArray self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().toLocal8Bit();
  const QByteArray path = file.toLocal8Bit();
  const QByteArray target =
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("peak.cwd")).toLocal8Bit();
  char* argv[] = {const_cast<char*>(self.constData()), const_cast<char*>("--peak-child"),
                  const_cast<char*>(kind), const_cast<char*>(path.constData()),
                  const_cast<char*>(target.constData()), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.constData(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  QFile peak(QString::fromLocal8Bit(target) + QStringLiteral(".peak"));
  if (!peak.open(QIODevice::ReadOnly)) return -1;
  const qint64 bytes = peak.readAll().toLongLong();
  return bytes > 0 ? bytes : -1;
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QCoreApplication app(argc, argv);
  if (argc == 5 && qstrcmp(argv[1], "--peak-child") == 0)
    return peakChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                     QString::fromLocal8Bit(argv[4]));
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter(
      "BM_BareInserts", "Median time relative to the bare inserts (goal: each import at most 2x):",
      "x");
  reporter.requireRatio("BM_CsvImport", 2);
  reporter.requireRatio("BM_QifImport", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const Fixture& f = fixture();
  const qint64 base = childPeak("none", f.csv);
  const qint64 csv = childPeak("csv", f.csv), qif = childPeak("qif", f.qif);
  if (base < 0 || csv < 0 || qif < 0) {
    std::fprintf(stderr, "FAILED: an import in a process of its own did not store every row\n");
    return 1;
  }
  const double csvRatio = double(csv - base) / double(f.csvBytes);
  const double qifRatio = double(qif - base) / double(f.qifBytes);
  std::printf("\nPeak memory of each import beyond the program's own (goal: CSV <= %.0f bytes per "
              "byte of the file):\n"
              "  %-16s %8.1f MB for a file of %8.1f MB: %6.2f per byte\n"
              "  %-16s %8.1f MB for a file of %8.1f MB: %6.2f per byte\n",
              kMemoryGoal, "CSV import", double(csv - base) / 1e6, double(f.csvBytes) / 1e6,
              csvRatio, "QIF import", double(qif - base) / 1e6, double(f.qifBytes) / 1e6,
              qifRatio);
  bool failed = false;
  if (csvRatio > kMemoryGoal) {
    std::fprintf(stderr, "FAILED: the CSV import's peak memory is %.2f bytes per byte of the file\n",
                 csvRatio);
    failed = true;
  }
  // A failed run (a floor whose rows differ) fails the benchmark too.
  if (!Bench::RatioReporter::noRunFailed() || !reporter.goalsMet()) return 1;
  return failed ? 1 : 0;
}
