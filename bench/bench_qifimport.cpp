// The QIF import of the generated 100,000-transaction file, as the QIF export writes it, into a
// new data file, against the floor of bare inserts of the same rows (transactions and split
// lines) in one transaction through the plain SQLite API into a new data file, in the same run
// (goal: at most 2x). Each run checks its row count, and the import's balances
// must equal the original file's account by account (exchange rates left out, since QIF carries
// none); the ratio of the medians is printed after the runs. No other program's import of the
// file is run here to compare with.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include "data/CWDatabase.h"
#include "importexport/QifExport.h"
#include "importexport/QifImport.h"
#include "platform/sqlite/RecordSet.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/PlainSql.h"
#include "support/RatioReporter.h"

namespace {

struct Fixture {
  Bench::GeneratedDataFile file;
  std::unique_ptr<Data::CWDatabase> db;
  QString qif;
  qint64 rows = 0;
  QList<QVariantList> values;  // every Transactions row's columns below
  QList<QVariantList> splitValues;  // every split line's, its transaction by index in values
  QHash<QString, qint64> balances;  // display name → balance count at the end of time
};

const QStringList kColumns = {"AccountID", "TransactionDate", "Number", "PayeeID", "CategoryID",
                              "Withdrawal", "Deposit", "Memo", "Status", "Status2"};
const QStringList kSplitColumns = {"TransactionID", "CategoryID", "Withdrawal", "Deposit", "Memo"};
const QDate kEnd(2100, 1, 1);

Fixture* makeFixture(const char* name, int transactions) {
  auto* made = new Fixture;
  Bench::DataGeneratorOptions options;
  options.transactions = transactions;
  made->file = Bench::generateDataFile(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("%1.cwd").arg(QLatin1String(name))),
      options);
  made->db = std::make_unique<Data::CWDatabase>();
  made->db->setDatabaseFile(made->file.path);
  if (made->file.path.isEmpty() || !made->db->Connect()) {
    std::fprintf(stderr, "could not generate the data file\n");
    std::exit(1);
  }
  made->qif = QDir(Bench::scratchFolder()).filePath(QStringLiteral("%1.qif").arg(QLatin1String(name)));
  if (!ImportExport::QIFExport::Export(*made->db, made->qif).ok) {
    std::fprintf(stderr, "could not export the data file\n");
    std::exit(1);
  }
  Data::RecordSetPtr rs = made->db->SQLSelectSafe(
      QStringLiteral("SELECT ID, %1 FROM Transactions ORDER BY ID").arg(kColumns.join(u',')));
  QHash<qint64, qint64> index;  // transaction id → its position in values
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    QVariantList row;
    for (int c = 2; c <= kColumns.size() + 1; ++c) row << rs->IdxField(c).Value();
    index.insert(rs->IdxField(1).IntegerValue(), made->values.size());
    made->values << row;
  }
  // The split lines are rows the import writes too.
  rs = made->db->SQLSelectSafe(
      QStringLiteral("SELECT %1 FROM Splits").arg(kSplitColumns.join(u',')));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    QVariantList row;
    for (int c = 1; c <= kSplitColumns.size(); ++c) row << rs->IdxField(c).Value();
    row[0] = index.value(rs->IdxField(1).IntegerValue());
    made->splitValues << row;
  }
  made->rows = made->values.size();
  // QIF carries no exchange rate: a transfer between the dollar and the euro accounts comes
  // back with its stored amount on both sides, so the balances to reach are those the file
  // gives without its rates. The export has been written, so the rates are no longer needed.
  made->db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Rate = NULL"), {},
                           Data::CommitFlag::No);
  made->db->SQLExecuteSafe(QStringLiteral("UPDATE Splits SET Rate = NULL"), {},
                           Data::CommitFlag::No);
  for (qint64 id : made->file.accountIds)
    made->balances.insert(made->db->GenerateAccountName(id, false),
                          made->db->GetAccountBalance(id, false, kEnd).count());
  return made;
}

Fixture& fixture() {
  static Fixture* f = makeFixture("qifimport", 100000);
  return *f;
}

// Profiling the import alone: with CW_PERF_CONTROL naming the control FIFO of
// `perf record -D -1 --control fifo:<ctl>`, the recording runs only while the timed inserts or
// import run, not while the fixture is generated and exported or the balances are checked.
void perfControl(const char* command) {
  static const QByteArray fifo = qgetenv("CW_PERF_CONTROL");
  if (fifo.isEmpty()) return;
  QFile ctl(QString::fromLocal8Bit(fifo));
  if (ctl.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) ctl.write(command);
}

// What the last import got wrong, account by account; empty when every balance came back.
QString& balanceMismatch() {
  static QString text;
  return text;
}

std::unique_ptr<Data::CWDatabase> newTarget(const QString& name) {
  const QString path = QDir(Bench::scratchFolder()).filePath(name);
  QFile::remove(path);
  return Data::CWDatabase::CreateNewDatabase(path);
}

// The same rows (transactions, then their split lines) inserted in one transaction through one
// prepared statement each on the plain SQLite API.
void BM_BareInserts(benchmark::State& state) {
  Fixture& f = fixture();
  QStringList marks;
  for (qsizetype i = 0; i < kColumns.size(); ++i) marks << QStringLiteral("?");
  const QByteArray sql = QStringLiteral("INSERT INTO Transactions (%1) VALUES (%2)")
                             .arg(kColumns.join(u','), marks.join(u','))
                             .toUtf8();
  QStringList splitMarks;
  for (qsizetype i = 0; i < kSplitColumns.size(); ++i) splitMarks << QStringLiteral("?");
  const QByteArray splitSql = QStringLiteral("INSERT INTO Splits (%1) VALUES (%2)")
                                  .arg(kSplitColumns.join(u','), splitMarks.join(u','))
                                  .toUtf8();
  qint64 rows = 0, splits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = newTarget(QStringLiteral("bare.cwd"));
    sqlite3* h = target->handle();
    state.ResumeTiming();
    perfControl("enable\n");
    {
      Bench::PlainExec(h, "BEGIN");
      Bench::PlainStatement insert(h, sql.constData());
      Bench::PlainStatement insertSplit(h, splitSql.constData());
      std::vector<qint64> ids;
      ids.reserve(size_t(f.values.size()));
      for (const QVariantList& row : f.values) {
        insert.run(row);
        ids.push_back(insert.lastId());
      }
      for (QVariantList row : f.splitValues) {
        row[0] = ids[size_t(row[0].toLongLong())];
        insertSplit.run(row);
      }
      Bench::PlainExec(h, "COMMIT");
    }
    perfControl("disable\n");
    state.PauseTiming();
    rows = target->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong();
    splits = target->SelectValue(QStringLiteral("SELECT count(*) FROM Splits")).toLongLong();
    target->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
  state.counters["splits"] = double(splits);
  if (rows != f.rows || splits != f.splitValues.size())
    state.SkipWithError("not every row was inserted");
}
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void importInto(benchmark::State& state, Fixture& f) {
  qint64 rows = 0, splits = 0;
  QString mismatch;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = newTarget(QStringLiteral("imported.cwd"));
    state.ResumeTiming();
    perfControl("enable\n");
    const ImportExport::QIFImport::Report r = ImportExport::QIFImport::Import(
        *target, f.qif, {}, {}, {}, nullptr);
    perfControl("disable\n");
    state.PauseTiming();
    mismatch.clear();
    if (!r.completed) mismatch = r.error;
    rows = target->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong();
    splits = target->SelectValue(QStringLiteral("SELECT count(*) FROM Splits")).toLongLong();
    // By the name the export wrote: a sub-account comes back under its parent, whose last four
    // digits the file carries in its name ("Savings 9876:Emergency fund" for "Savings:Emergency
    // fund"), so both sides are compared without a parent's digits.
    static const QRegularExpression parentDigits(QStringLiteral(" \\d{4}:"));
    const auto shown = [](QString name) { return name.replace(parentDigits, QStringLiteral(":")); };
    QHash<QString, qint64> byName;
    for (Data::RecordSetPtr accounts = target->SQLSelectSafe(
             QStringLiteral("SELECT ID FROM Accounts WHERE Type <> 10"));
         !accounts->AfterLastRow(); accounts->MoveNext()) {
      const qint64 id = accounts->Field(QStringLiteral("ID")).IntegerValue();
      byName.insert(shown(target->GenerateAccountName(id, false)), id);
    }
    for (auto it = f.balances.cbegin(); it != f.balances.cend(); ++it) {
      const qint64 id = byName.value(shown(it.key()), -1);
      const qint64 got = id > 0 ? target->GetAccountBalance(id, false, kEnd).count() : -1;
      if (got != it.value())
        mismatch += QStringLiteral("%1: %2 instead of %3; ")
                       .arg(it.key())
                       .arg(double(got) / 10000.0)
                       .arg(double(it.value()) / 10000.0);
    }
    target->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
  state.counters["splits"] = double(splits);
  // The time stands; the run as a whole fails after the report (main).
  if (!mismatch.isEmpty()) balanceMismatch() = mismatch;
  // The file's rows and one opening row per account, each transfer once.
  if (rows < f.rows) state.SkipWithError("rows are missing");
}

void BM_QifImport(benchmark::State& state) { importInto(state, fixture()); }
BENCHMARK(BM_QifImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  // The export writes dates in the user's short form: month, day and year in numbers here.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareInserts",
                                "Median time relative to the bare inserts (import: at most 2):",
                                "x");
  reporter.requireRatio("BM_QifImport", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("Not compared here with another program's import of the same file.\n");
  if (!balanceMismatch().isEmpty()) {
    std::fprintf(stderr, "FAILED: balances after the round trip differ: %s\n",
                 qPrintable(balanceMismatch()));
    return 1;
  }
  std::printf("Every account's balance after the round trip equals the original's.\n");
  return reporter.goalsMet() ? 0 : 1;
}
