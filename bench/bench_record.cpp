// Recording on the generated data file: 1,000 entries with three split lines and two tags each
// through the saver (row, lines, line tags, payee memory, one transaction per entry), next to
// bare inserts of the same rows through one prepared statement each on the plain SQLite API,
// also one transaction per entry.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "data/CWDatabase.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/PlainSql.h"
#include "support/RatioReporter.h"
#include "transactions/TransactionSaver.h"

namespace {

constexpr int kEntries = 1000;

struct Fixture {
  Bench::GeneratedDataFile file;
  std::unique_ptr<Data::CWDatabase> db;
  QStringList tagNames;
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    made->file = Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("record.cwd")));
    made->db = std::make_unique<Data::CWDatabase>();
    made->db->setDatabaseFile(made->file.path);
    if (made->file.path.isEmpty() || !made->db->Connect() || made->file.tagIds.size() < 2) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    for (qint64 id : made->file.tagIds.mid(0, 2)) made->tagNames << made->db->GetTagName(id);
    return made;
  }();
  return *f;
}

Transactions::TransactionDraft draftFor(const Fixture& f, int i) {
  Transactions::TransactionDraft d;
  d.accountId = f.file.checking;
  d.viewingAccountId = f.file.checking;
  d.date = QDate(2026, 1, 1).addDays(i % 365);
  d.payeeId = f.file.payeeIds.at(i % f.file.payeeIds.size());
  d.payeeText = QStringLiteral("payee");
  d.split = true;
  d.categoryText = QStringLiteral("Split");
  d.withdrawal = Platform::Currency::fromDouble(60);
  d.memo = QStringLiteral("bench");
  for (int line = 0; line < 3; ++line) {
    d.splits.push_back({-1, f.file.categoryIds.at((i + line) % f.file.categoryIds.size()),
                        Platform::Currency::fromDouble(-20), 0.0, QStringLiteral("line"),
                        f.tagNames});
  }
  return d;
}

void BM_RecordThroughSaver(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    for (int i = 0; i < kEntries; ++i) {
      if (!Transactions::saveTransaction(*f.db, draftFor(f, i)).saved)
        state.SkipWithError("save failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_RecordThroughSaver)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The same rows through one prepared statement each on the plain SQLite API, one transaction
// per entry as the saver's.
void BM_BareInserts(benchmark::State& state) {
  Fixture& f = fixture();
  sqlite3* h = f.db->handle();
  const qint64 tag1 = f.file.tagIds.at(0), tag2 = f.file.tagIds.at(1);
  for (auto _ : state) {
    Bench::PlainStatement insert(h,
                                 "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                                 "Withdrawal, Memo, Status, Status2) VALUES (?, ?, ?, 60, "
                                 "'bench', 0, 0)");
    Bench::PlainStatement line(h,
                               "INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Memo) "
                               "VALUES (?, ?, 20, 'line')");
    Bench::PlainStatement tag(h, "INSERT INTO TransactionTags (TagID, SplitID) VALUES (?, ?)");
    for (int i = 0; i < kEntries; ++i) {
      Bench::PlainExec(h, "BEGIN");
      insert.run({f.file.checking, QDate(2026, 1, 1).addDays(i % 365),
                  f.file.payeeIds.at(i % f.file.payeeIds.size())});
      const qint64 tx = insert.lastId();
      for (int l = 0; l < 3; ++l) {
        line.run({tx, f.file.categoryIds.at((i + l) % f.file.categoryIds.size())});
        const qint64 split = line.lastId();
        for (qint64 t : {tag1, tag2}) tag.run({t, split});
      }
      Bench::PlainExec(h, "COMMIT");
    }
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareInserts",
                                "Median time relative to the bare inserts (recording: at most "
                                "2):",
                                " x");
  reporter.requireRatio("BM_RecordThroughSaver", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
