// Applying a cloud sync reply of 10,000 edited payees (ids, version by version, set by column
// name, triggers dropped and put back, one transaction) next to the floor: the same rows updated
// through one prepared statement on the plain SQLite API, triggers dropped and put back, in one
// transaction. Goal: at most 2 x the floor. The files
// are plaintext so that both measure SQL, not the key derivation of attaching keyed files.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "data/CWDatabase.h"
#include "online/cloud/Apply.h"
#include "online/cloud/Tracking.h"
#include "platform/sqlite/RecordSet.h"
#include "support/BenchSupport.h"
#include "support/PlainSql.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kRows = 10000;

QString scratch(const char* name) {
  return QDir(Bench::scratchFolder()).filePath(QLatin1String(name));
}

struct Files {
  QString master = scratch("cloud-master.cwd");
  QString work = scratch("cloud-work.cwd");
  QString changes = scratch("cloud-changes.cwd");
  QString ids = scratch("cloud-ids.cwd");
  QStringList columns;  // of Payees, ID first
  QList<QVariantList> edited;  // the rows as the reply carries them
};

const Files& files() {
  static const Files f = [] {
    Files out;
    for (const QString& p : {out.master, out.changes, out.ids}) QFile::remove(p);
    {
      auto db = Data::CWDatabase::CreateNewDatabase(out.master);
      CWCloud::SetUpTracking(*db);
      db->BeginTransaction();
      for (int i = 1; i <= kRows; ++i)
        db->SQLExecute(QStringLiteral("INSERT INTO Payees (ID, Name, Notes, SyncAddVersion, "
                                      "SyncEditVersion, SyncDeleteVersion, SyncAdd, SyncEdit) "
                                      "VALUES (?, ?, 'n', 0, 0, 0, 0, 0)"),
                       {i, QStringLiteral("Payee %1").arg(i)});
      db->Commit();
      CWCloud::AddTriggers(*db);
      db->Close();
    }
    QFile::copy(out.master, out.changes);
    Platform::SQLiteDatabase changes;
    changes.setDatabaseFile(out.changes);
    changes.Connect();
    CWCloud::DropTriggers(changes);
    changes.SQLExecute(QStringLiteral("UPDATE Payees SET Name = Name || ' (edited)', Notes = "
                                      "'elsewhere', SyncEditVersion = 2"));
    out.columns = CWCloud::TableColumns(changes, QStringLiteral("Payees"));
    auto rs = changes.SQLSelect(QStringLiteral("SELECT * FROM Payees ORDER BY ID"));
    for (int r = 0; r < rs->RecordCount(); ++r) {
      QVariantList row;
      for (int c = 0; c < out.columns.size(); ++c) row.append(rs->at(r, c));
      out.edited.append(row);
    }
    changes.Close();
    Platform::SQLiteDatabase ids;
    ids.setDatabaseFile(out.ids);
    ids.CreateDatabaseFile();
    ids.SQLExecute(QStringLiteral("CREATE TABLE Payees (ID INTEGER, SyncNewID INTEGER, SyncAdd BOOLEAN)"));
    ids.Close();
    return out;
  }();
  return f;
}

std::unique_ptr<Platform::SQLiteDatabase> freshWork() {
  QFile::remove(files().work);
  QFile::copy(files().master, files().work);
  auto db = std::make_unique<Platform::SQLiteDatabase>();
  db->setDatabaseFile(files().work);
  db->Connect();
  return db;
}

qint64 editedRows(Platform::SQLiteDatabase& db) {
  return db.SelectValue(QStringLiteral("SELECT COUNT(*) FROM Payees WHERE Notes = 'elsewhere'"))
      .toLongLong();
}

// The same rows updated through one prepared statement on the plain SQLite API, with the sync
// triggers dropped before and put back after, as the apply does, all in one transaction.
void BM_BareUpdates(benchmark::State& state) {
  const Files& f = files();
  QStringList sets;
  for (int c = 1; c < f.columns.size(); ++c) sets << CWCloud::Quoted(f.columns[c]) + " = ?";
  const QByteArray sql = ("UPDATE Payees SET " + sets.join(',') + " WHERE ID = ?").toUtf8();
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshWork();
    sqlite3* h = db->handle();
    state.ResumeTiming();
    Bench::PlainExec(h, "BEGIN");
    if (!CWCloud::DropTriggers(*db)) state.SkipWithError("the triggers were not dropped");
    {
      Bench::PlainStatement update(h, sql.constData());
      QVariantList values;
      for (const QVariantList& row : f.edited) {
        values = row.mid(1);
        values.append(row.first());
        update.run(values);
      }
    }
    if (!CWCloud::AddTriggers(*db)) state.SkipWithError("the triggers were not put back");
    Bench::PlainExec(h, "COMMIT");
    state.PauseTiming();
    rows = editedRows(*db);
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
  if (rows != kRows) state.SkipWithError("not every row was updated");
}

void BM_ApplySyncReply(benchmark::State& state) {
  const Files& f = files();
  qint64 rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshWork();
    state.ResumeTiming();
    const CWCloud::Outcome outcome = CWCloud::ApplySyncReply(*db, f.changes, f.ids, QString(), 2, {});
    state.PauseTiming();
    if (!outcome.ok) state.SkipWithError(outcome.message.toUtf8().constData());
    rows = editedRows(*db);
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
  if (rows != kRows) state.SkipWithError("not every row was applied");
}

BENCHMARK(BM_BareUpdates)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_ApplySyncReply)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  files();
  Bench::RatioReporter reporter("BM_BareUpdates",
                                "Times relative to the bare updates (apply: at most 2):", " x");
  reporter.requireRatio("BM_ApplySyncReply", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
