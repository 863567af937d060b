// The QIF export of the generated 100,000-transaction file against the floor of a bare read of
// the same rows written as text, in the same run; the ratio of the medians is printed after the
// runs, and the row count is checked against the file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "data/CWDatabase.h"
#include "importexport/QifExport.h"
#include "platform/sqlite/RecordSet.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

namespace {

struct Fixture {
  Bench::GeneratedDataFile file;
  std::unique_ptr<Data::CWDatabase> db;
  qint64 rows = 0;
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    made->file =
        Bench::generateDataFile(QDir(Bench::scratchFolder()).filePath(QStringLiteral("qif.cwd")));
    made->db = std::make_unique<Data::CWDatabase>();
    made->db->setDatabaseFile(made->file.path);
    if (made->file.path.isEmpty() || !made->db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    made->rows =
        made->db->SQLSelectSafe(QStringLiteral("SELECT count(*) FROM Transactions"))->IdxField(1).IntegerValue();
    return made;
  }();
  return *f;
}

// Every transaction row read and written as one text line per column value, on the plain SQLite
// API.
void BM_BareReadAsText(benchmark::State& state) {
  Fixture& f = fixture();
  const QString path = QDir(Bench::scratchFolder()).filePath(QStringLiteral("bare.txt"));
  qint64 rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.db->handle(),
                       "SELECT * FROM Transactions ORDER BY AccountID, TransactionDate", -1, &st,
                       nullptr);
    QByteArray bytes;
    rows = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++rows;
      for (int c = 0; c < columns; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        bytes.append(text ? text : "", sqlite3_column_bytes(st, c));
        bytes += '\n';
      }
    }
    sqlite3_finalize(st);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
  }
  state.counters["rows"] = double(rows);
  if (rows != f.rows) state.SkipWithError("not every row was read");
}
BENCHMARK(BM_BareReadAsText)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_QifExport(benchmark::State& state) {
  Fixture& f = fixture();
  const QString path = QDir(Bench::scratchFolder()).filePath(QStringLiteral("export.qif"));
  for (auto _ : state) ImportExport::QIFExport::Export(*f.db, path);
  state.counters["rows"] = double(f.rows);
  QFile written(path);
  written.open(QIODevice::ReadOnly);
  // Every row is one record, closed by its own "^" line (with accounts, categories and more).
  if (written.readAll().count("\n^\n") < f.rows) state.SkipWithError("rows are missing");
}
BENCHMARK(BM_QifExport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareReadAsText", "Median time relative to the bare read:",
                                "x");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
