// The accounts page on a generated 100,000-transaction file: filling its list with every folder
// open (balances, cleared balances, holdings, last reconcile dates, marks, totals, roll-ups) next
// to the bare balance and cleared-balance lookups of the same accounts in the same run. The
// ratio of the fill to the lookups is printed at the end (at most 2 wanted).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"
#include "ui/AppShell.h"
#include "ui/controls/CustomListBox.h"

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
  QList<qint64> openAccounts;
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    made->file = Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("accounts.cwd")));
    auto db = std::make_shared<Data::CWDatabase>();
    db->setDatabaseFile(made->file.path);
    if (made->file.path.isEmpty() || !db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    made->shell.SetMainDatabase(db);
    UI::setShell(&made->shell);
    Preferences::ResetAllToDefaults();
    auto rs = db->SQLSelectSafe(QStringLiteral(
        "SELECT ID FROM Accounts WHERE Type != 10 AND (Closed IS NULL OR Closed = '0')"));
    for (; !rs->AfterLastRow(); rs->MoveNext())
      made->openAccounts.append(rs->IdxField(1).IntegerValue());
    return made;
  }();
  return *f;
}

// The floor: the balance and the cleared balance of every open account, nothing else.
void BM_BareBalances(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    qint64 sum = 0;
    for (qint64 id : f.openAccounts) {
      sum += f.shell.db->GetAccountBalance(id, false, QDate()).count();
      sum += f.shell.db->GetAccountBalance(id, true, QDate()).count();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["accounts"] = double(f.openAccounts.size());
}

void BM_FillAccountsPage(benchmark::State& state) {
  Fixture& f = fixture();
  CustomListBox list;
  list.Hierarchical(true);
  QHash<qint64, QVariant> cache;
  int rows = 0;
  for (auto _ : state) {
    cache.clear();
    AccountsList::Context context{*f.shell.db, cache};
    const AccountsList::Totals totals = AccountsList::Populate(list, context);
    rows = list.RowCount();
    benchmark::DoNotOptimize(totals.count);
  }
  state.counters["rows"] = rows;
}

BENCHMARK(BM_BareBalances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAccountsPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  fixture();
  Bench::RatioReporter reporter("BM_BareBalances",
                                "Times relative to the bare balance lookups (fill: at most 2):",
                                " x");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
