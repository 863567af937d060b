// The import of one download from the bank-connection service: 10,000 posted records of a linked
// account that already holds 100,000 rows (half of them from earlier downloads, with their
// aggregator ids; every tenth a transfer into it, every fiftieth with a split line), through the
// download window's own import (the resolver with its known-id test, the payees, the start date
// of the next download and the duplicate scan of the new rows), each run on a fresh copy of the
// file. Its floor is a raw sqlite3 step loop that inserts the same 10,000 rows inside one
// transaction. The ratio of the medians is printed with the rows each run stored (goal: at
// most 2).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "online/AggregatorImport.h"
#include "online/ConnectDownloadRun.h"
#include "platform/services/Host.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

namespace {

using namespace CWConnect;

constexpr int kTransactions = 10000;
constexpr int kStored = 100000;

QString scratch(const char* name) { return QDir(Bench::scratchFolder()).filePath(name); }

// The records as the client hands them over, read once.
const QList<CWConnect::Record>& records() {
  static const QList<CWConnect::Record> list = [] {
    QList<CWConnect::Record> out;
    for (int i = 0; i < kTransactions; ++i) {
      const bool debit = i % 3 != 0;
      const QString amount = QStringLiteral("%1%2.%3")
                                 .arg(debit ? QStringLiteral("-") : QString())
                                 .arg(i % 997)
                                 .arg(10 + i % 90);
      out << CWConnect::Record{
          {"id", QStringLiteral("NEW%1").arg(i)},
          {"date", QStringLiteral("2024-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
          {"number", i % 7 == 0 ? QString::number(3000 + i % 500) : QStringLiteral("Debit")},
          {"payee", QStringLiteral("Merchant & Co %1").arg(i % 113)},
          {"amount", amount},
          {"memo", QStringLiteral("POS PURCHASE CARD 1234")},
          {"status", QStringLiteral("posted")},
          {"investmentTransaction", QStringLiteral("false")},
          {"categoryID", QString()}};
    }
    return out;
  }();
  return list;
}

const QString& templateFile() {
  static const QString path = [] {
    const QString file = scratch("connect-download-template.cwk");
    Data::CWDatabase db;
    Bench::CreateSchemaFile(db, file);
    Data::Transaction t(db);
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Currencies (Name, BaseCurrency) VALUES ('Dollar', '1')"),
        Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, "
                                     "YodleeAccountID) VALUES (1, 'Checking', 0, 1, 'acc-1'), "
                                     "(2, 'Savings', 0, 1, NULL)"),
                      Data::CommitFlag::No);
    Bench::AddStoredImportRows(db, kStored, QStringLiteral("YodleeTransactionID"));
    t.commit();
    db.Close();
    return file;
  }();
  return path;
}

std::unique_ptr<Data::CWDatabase> freshCopy(const char* name) {
  return Bench::FreshCopy(templateFile(), name);
}

qint64 importedRows(Data::CWDatabase& db) {
  return db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong() -
         kStored;
}

void BM_Download_BareInserts(benchmark::State& state) {
  const AggregatorTransactions rows = CWConnect::AggregatorTransactionsOf(records());
  qint64 stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshCopy("connect-bare.cwk");
    state.ResumeTiming();
    sqlite3* h = db->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, "
                       "CategoryID, Withdrawal, Deposit, Memo, Status, Status2, "
                       "YodleeTransactionID) VALUES (1,?,?,?,0,?,?,?,1,1,?)",
                       -1, &st, nullptr);
    int i = 0;
    for (const AggregatorTransaction& t : rows) {
      const QByteArray date = t.date.toUtf8(), number = t.number.toUtf8(),
                       memo = t.memo.toUtf8(), id = t.id.toUtf8();
      const double amount = t.amount.toDouble();
      sqlite3_bind_text(st, 1, date.constData(), int(date.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, number.constData(), int(number.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 3, 1 + i++ % 113);
      if (amount < 0) {
        sqlite3_bind_double(st, 4, -amount);
        sqlite3_bind_null(st, 5);
      } else {
        sqlite3_bind_null(st, 4);
        sqlite3_bind_double(st, 5, amount);
      }
      sqlite3_bind_text(st, 6, memo.constData(), int(memo.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 7, id.constData(), int(id.size()), SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    stored = importedRows(*db);
    db->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(stored);
  if (stored != kTransactions) state.SkipWithError("not every row was inserted");
}
BENCHMARK(BM_Download_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_Download_Import(benchmark::State& state) {
  AggregatorSettings settings;
  settings.today = QDate(2024, 4, 1);
  qint64 stored = 0, paired = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshCopy("connect-import.cwk");
    Platform::host().State().ImportedTransactionIDs.clear();
    state.ResumeTiming();
    // The records as the run hands them to the import, converted inside the timing.
    const LinkedAccountImport result =
        ImportLinkedAccount(*db, CWConnect::AggregatorTransactionsOf(records()), {}, 1, settings);
    state.PauseTiming();
    if (result.failed) state.SkipWithError("the import failed");
    paired = result.pairedNewIds.size();
    stored = importedRows(*db);
    db->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(stored);
  state.counters["paired"] = double(paired);
  if (stored != kTransactions) state.SkipWithError("the import stored another number of rows");
}
BENCHMARK(BM_Download_Import)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The storing alone, without the next start and the duplicate scan: where the import's time
// goes.
void BM_Download_StoreOnly(benchmark::State& state) {
  AggregatorSettings settings;
  settings.today = QDate(2024, 4, 1);
  qint64 stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshCopy("connect-store.cwk");
    state.ResumeTiming();
    {
      Data::Transaction guard(*db);
      QList<qint64> ids;
      ParseYodleeTransactions(*db, CWConnect::AggregatorTransactionsOf(records()), {}, ids, 1,
                              QStringLiteral("acc-1"), settings);
      guard.commit();
    }
    state.PauseTiming();
    stored = importedRows(*db);
    db->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(stored);
  if (stored != kTransactions) state.SkipWithError("the storing stored another number of rows");
}
BENCHMARK(BM_Download_StoreOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_Download_BareInserts",
                                "The download's import relative to bare inserts of its rows "
                                "(goal <= 2):",
                                " x");
  reporter.requireRatio("BM_Download_Import", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
