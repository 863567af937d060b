// The register on a generated 100,000-transaction file: filling the busiest account's register
// and the all-accounts register next to a bare query of the same rows, sorting the 100,000-row
// register by each column (the rows' typed sort, the list's sort on typed keys as a click on a
// heading runs it, and the list's row comparison for reference), one keystroke of the register
// search, and the memory the all-accounts register takes. Ratios and the memory figure are
// printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <map>

#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/listbox/SortKeys.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "ui/AppShell.h"
#include "ui/HideShowListBox.h"
#include "ui/NameCaches.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

class BenchShell : public UI::AppShell {
 public:
  Data::CWDatabase* MainDatabase() const override { return db.get(); }
  void SetMainDatabase(std::shared_ptr<Data::CWDatabase> d) override { db = std::move(d); }
  std::shared_ptr<Data::CWDatabase> db;
};

struct Fixture {
  Bench::GeneratedDataFile file;
  BenchShell shell;
  qint64 busiest = 0;
  int busiestRows = 0;
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    made->file = Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("register.cwd")));
    auto db = std::make_shared<Data::CWDatabase>();
    db->setDatabaseFile(made->file.path);
    if (made->file.path.isEmpty() || !db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    made->shell.SetMainDatabase(db);
    UI::setShell(&made->shell);
    auto rs = db->SQLSelectSafe(QStringLiteral(
        "SELECT AccountID, COUNT(*) FROM Transactions GROUP BY AccountID ORDER BY 2 DESC LIMIT 1"));
    made->busiest = rs->at(0, 0).toLongLong();
    made->busiestRows = rs->at(0, 1).toInt();
    Preferences::ResetAllToDefaults();
    return made;
  }();
  return *f;
}

long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

void prepare(RegisterListBox& list, qint64 accountId) {
  list.DeleteAllRows();
  list.ColumnCount(accountId == 0 ? 11 : 10);
  list.UseRegisterColumnPreferences();
  list.SortedColumn(int(Preferences::DateColumnIndex()));
  list.ColumnSortDirection(int(Preferences::DateColumnIndex()), 1);
}

// The floor: the same rows read by a plain query into record sets.
void bareQuery(benchmark::State& state, qint64 accountId) {
  Fixture& f = fixture();
  // The same columns as the fill reads, so the ratio compares like with like.
  const QString columns = QStringLiteral(
      "ID, AccountID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, Deposit, Memo, "
      "Status, Status2, Rate, InvestmentTransaction, InvestmentID, InvestmentAction, "
      "InvestmentQuantity, InvestmentPrice");
  const QString sql =
      accountId == 0
          ? QStringLiteral(
                "SELECT %1 FROM Transactions WHERE AccountID IN (SELECT ID FROM "
                "Accounts WHERE Type != 10 AND (Closed IS NULL OR Closed = 0))")
                .arg(columns)
          : QStringLiteral("SELECT %1 FROM Transactions WHERE AccountID = ?").arg(columns);
  for (auto _ : state) {
    auto rs = accountId == 0 ? f.shell.db->SQLSelectSafe(sql)
                             : f.shell.db->SQLSelectSafe(sql, {accountId});
    benchmark::DoNotOptimize(rs->RecordCount());
  }
}

void fill(benchmark::State& state, qint64 accountId) {
  Fixture& f = fixture();
  RegisterListBox list;
  for (auto _ : state) {
    prepare(list, accountId);
    UI::PopulateRegisterList(accountId, -1, -1, list, QDate(), QDate(), {});
    benchmark::DoNotOptimize(list.RowCount());
  }
  state.counters["rows"] = list.RowCount();
  (void)f;
}

void BM_BareQuery_Busiest(benchmark::State& s) { bareQuery(s, fixture().busiest); }
void BM_Fill_Busiest(benchmark::State& s) { fill(s, fixture().busiest); }
void BM_BareQuery_AllAccounts(benchmark::State& s) { bareQuery(s, 0); }
void BM_Fill_AllAccounts(benchmark::State& s) { fill(s, 0); }
BENCHMARK(BM_BareQuery_Busiest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_Busiest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQuery_AllAccounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_AllAccounts)->Unit(benchmark::kMillisecond);

std::vector<Register::RegisterRow>& allRows() {
  static std::vector<Register::RegisterRow> rows = [] {
    Register::BuildOptions o;
    return Register::BuildRegisterRows(*fixture().shell.db, o);
  }();
  return rows;
}

void BM_SortTyped(benchmark::State& state) {
  const auto key = Register::SortKey(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Register::RegisterRow> rows = allRows();
    state.ResumeTiming();
    Register::SortRows(rows, key, state.range(1) != 0);
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["rows"] = double(allRows().size());
}
BENCHMARK(BM_SortTyped)
    ->ArgsProduct({{int(Register::SortKey::Date), int(Register::SortKey::Number),
                    int(Register::SortKey::Payee), int(Register::SortKey::Category),
                    int(Register::SortKey::Withdrawal), int(Register::SortKey::Deposit),
                    int(Register::SortKey::Cleared), int(Register::SortKey::Memo),
                    int(Register::SortKey::Tags), int(Register::SortKey::Account)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The fill of a sorted list for each column of the 100,000-row register (typed sort, then the
// rows written in order).
void BM_FillSortedBy(benchmark::State& state) {
  const int column = int(state.range(0));
  RegisterListBox list;
  for (auto _ : state) {
    state.PauseTiming();
    prepare(list, 0);
    list.SortedColumn(column);
    list.ColumnSortDirection(column, 1);
    state.ResumeTiming();
    UI::PopulateRegisterList(0, -1, -1, list, QDate(), QDate(), {});
  }
}
BENCHMARK(BM_FillSortedBy)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

// The register list sorted through its row comparison alone: the reference the typed keys
// must agree with.
class ComparingRegisterList : public RegisterListBox {
 public:
  bool MakeSortKeys(int, std::vector<Platform::ListSortKey>&) override { return false; }
};

// A click on a heading of the filled 100,000-row register: the list's sort by each column
// (typed keys for every row, then the sort; limit 0.3 s), and the same sort through the row
// comparison for reference.
template <class List>
void listSortBy(benchmark::State& state) {
  const int column = int(state.range(0));
  List list;
  prepare(list, 0);
  UI::PopulateRegisterList(0, -1, -1, list, QDate(), QDate(), {});
  int direction = 1;
  for (auto _ : state) {
    direction = -direction;
    list.SortedColumn(column);
    list.ColumnSortDirection(column, direction);
    list.Sort();
  }
}
void BM_ListSortBy(benchmark::State& s) { listSortBy<RegisterListBox>(s); }
void BM_ListSortByCompareRows(benchmark::State& s) { listSortBy<ComparingRegisterList>(s); }
BENCHMARK(BM_ListSortBy)->DenseRange(0, 10)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortByCompareRows)
    ->DenseRange(0, 10)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// One keystroke of the search on the 100,000-row register: a text that narrows the rows, and
// emptying it again.
void BM_SearchKeystroke(benchmark::State& state) {
  RegisterListBox list;
  prepare(list, 0);
  UI::PopulateRegisterList(0, -1, -1, list, QDate(), QDate(), {});
  // Typed and taken back one character at a time; each iteration is one keystroke.
  const QString texts[] = {QStringLiteral("g"),  QStringLiteral("gr"), QStringLiteral("gro"),
                           QStringLiteral("gr"), QStringLiteral("g"),  QString()};
  int i = 0;
  for (auto _ : state) {
    UI::FilterRegisterList(list, texts[i++ % 6]);
    benchmark::DoNotOptimize(list.RowCount());
  }
  HideShowListBox::ResetHiddenRows(list);
}
BENCHMARK(BM_SearchKeystroke)->Iterations(12)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the quickest run counts: on a busy machine the others
    // measure the load.
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const auto [it, added] =
          times.try_emplace(run.run_name.function_name, run.GetAdjustedRealTime());
      if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [&](const char* fill, const char* bare) {
      const auto a = times.find(fill), b = times.find(bare);
      if (a != times.end() && b != times.end() && b->second > 0)
        std::printf("  %-26s %6.2f x the bare query (limit 2)\n", fill, a->second / b->second);
    };
    std::printf("\n");
    ratio("BM_Fill_Busiest", "BM_BareQuery_Busiest");
    ratio("BM_Fill_AllAccounts", "BM_BareQuery_AllAccounts");
  }

 private:
  std::map<std::string, double> times;
};

void printMemory() {
  fixture();
  const long before = residentKb();
  {
    RegisterListBox list;
    prepare(list, 0);
    UI::PopulateRegisterList(0, -1, -1, list, QDate(), QDate(), {});
    const long after = residentKb();
    std::printf(
        "All-accounts register of %d rows: %.1f MB above the program before it "
        "(limit 200 MB)\n",
        list.RowCount(), (after - before) / 1024.0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  printMemory();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
