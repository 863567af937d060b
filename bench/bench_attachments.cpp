// Attaching a 20 MB file and reading it back (1000-byte chunks through the incremental BLOB
// handles, in one transaction), next to a bare BLOB write and read of the same bytes on the plain
// SQLite API: one INSERT binding the whole file and one SELECT of it (goal: at most 2 x the bare
// way).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "attachments/AttachmentStore.h"
#include "data/CWDatabase.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

namespace {

// Stores one generated file in the Attachments table and writes it back to disk in two ways,
// timing both from the source file on disk to the closed copy. A single fixture, built once, holds
// the source, the path of the copy and the open database, and both benchmarks share it. Each
// iteration empties the table, stores and reads back, then checks the result, with the emptying
// and checking outside the timing. The checks gather in one flag, which main reads after the runs
// to choose its exit code.
constexpr qint64 kSize = 20 * 1000 * 1000;

struct Fixture {
  Fixture() {
    source = QDir(Bench::scratchFolder()).filePath(QStringLiteral("scan.pdf"));
    back = QDir(Bench::scratchFolder()).filePath(QStringLiteral("back.pdf"));
    QByteArray bytes(kSize, Qt::Uninitialized);
    // The index is 64-bit because the product reaches about 2.62 billion, past a 32-bit int. The
    // bytes are the same on every run: 0, 16, 32, 49 and so on.
    for (qint64 i = 0; i < kSize; ++i) bytes[i] = char((i * 131) >> 3);
    QFile f(source);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    const QString file = QDir(Bench::scratchFolder()).filePath(QStringLiteral("attachments.cwd"));
    QFile::remove(file);
    db = Data::CWDatabase::CreateNewDatabase(file);
  }
  // The table back to empty between runs, outside the timing.
  void clear() { db->SQLExecute(QStringLiteral("DELETE FROM Attachments")); }
  // One row of the whole length, and the copy read back the same length.
  bool checked() {
    // The length query names no row, so its answer counts only together with a row count of 1.
    const qint64 rows = db->SelectValue(QStringLiteral("SELECT COUNT(*) FROM Attachments")).toLongLong();
    const qint64 length =
        db->SelectValue(QStringLiteral("SELECT length(Data) FROM Attachments")).toLongLong();
    return rows == 1 && length == kSize && QFileInfo(back).size() == kSize;
  }
  QString source, back;
  std::shared_ptr<Data::CWDatabase> db;
  // Only ever turned from true to false, so one failed iteration in either benchmark lasts to the
  // end.
  bool allChecked = true;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_BareBlobWriteAndRead(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    // A row left from the iteration before would make the count 2 and fail the check.
    f.clear();
    state.ResumeTiming();
    QFile in(f.source);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    sqlite3* h = f.db->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Attachments (TransactionID, Name, Size, Data)"
                       " VALUES (1, 'scan.pdf', ?, ?)",
                       -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, kSize);
    // SQLITE_STATIC makes SQLite read the buffer in place, so bytes must stay alive and unchanged
    // until the statement is finalized.
    sqlite3_bind_blob64(st, 2, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE) f.allChecked = false;
    sqlite3_finalize(st);
    QFile out(f.back);
    out.open(QIODevice::WriteOnly);
    sqlite3_prepare_v2(h, "SELECT Data FROM Attachments", -1, &st, nullptr);
    // The blob pointer is valid only until the statement steps again or is finalized, so the write
    // comes first.
    if (sqlite3_step(st) == SQLITE_ROW)
      out.write(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    else
      f.allChecked = false;
    sqlite3_finalize(st);
    // Closing flushes what QFile still buffers; the size check below needs the whole file on disk.
    out.close();
    state.PauseTiming();
    f.allChecked = f.allChecked && f.checked();
    state.ResumeTiming();
  }
  state.counters["rows"] = 1;
}

void BM_AttachAndReadBack(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.clear();
    state.ResumeTiming();
    const Attachments::AddResult added = Attachments::Add(
        *f.db, {0, 1}, f.source, QStringLiteral("scan.pdf"), {}, kSize);
    QFile out(f.back);
    out.open(QIODevice::WriteOnly);
    const bool copied = Attachments::CopyOut(*f.db, added.id, out) == Attachments::CopyOutcome::Copied;
    out.close();
    state.PauseTiming();
    f.allChecked = f.allChecked && added.outcome == Attachments::AddOutcome::Added && copied &&
                   f.checked();
    state.ResumeTiming();
  }
  state.counters["rows"] = 1;
}

BENCHMARK(BM_BareBlobWriteAndRead)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_AttachAndReadBack)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  // Built here so that generating the file and creating the database fall in no benchmark's time.
  fixture();
  Bench::RatioReporter reporter("BM_BareBlobWriteAndRead",
                                "Times relative to the bare BLOB write and read (goal: at most 2):",
                                " x");
  reporter.requireRatio("BM_AttachAndReadBack", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const bool ok = fixture().allChecked;
  std::printf("Every run stored one row of %lld bytes and read it back whole: %s\n",
              static_cast<long long>(kSize), ok ? "yes" : "NO");
  return ok && reporter.goalsMet() ? 0 : 1;
}
