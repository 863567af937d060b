// The budget list's least, which bounds the sidebar on every page, on generated files of 100,000
// and 300,000 transactions with a monthly budget with rollover, over the month of the files'
// last day: the least as the sidebar's room reads it at every layout (kept), the least measured
// again after a change (the budget's figures read and every row's texts measured), and the
// floor, a raw sqlite3 step loop over the rows those figures come from (every transaction and
// split line dated from the rollover start to the month's end). Each pair is timed in turn, call
// by call; the medians, the floor and its rows are printed. A least that is none, or one kept
// that differs from one measured, fails the run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <memory>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/BudgetPage.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "support/BenchSupport.h"
#include "support/GeneratedFileShell.h"
#include "support/StepFloor.h"
#include "support/TakingTurns.h"

namespace {

struct Sized {
  int thousands;
  std::unique_ptr<Bench::GeneratedFileShell> shell;
  MainWindow* window = nullptr;
  QDate from, end;
};

// The rows the budget's figures come from, stepped with every column read.
int floorRows(sqlite3* h, const QDate& from, const QDate& end) {
  int rows = 0;
  const QByteArray f = from.toString(Qt::ISODate).toLatin1();
  const QByteArray e = end.toString(Qt::ISODate).toLatin1();
  for (const char* sql :
       {"SELECT t.CategoryID, t.TransactionDate, t.Withdrawal, t.Deposit, t.Rate, t.AccountID "
        "FROM Transactions t WHERE t.CategoryID IS NOT NULL AND DATE(t.TransactionDate) >= ?1 "
        "AND DATE(t.TransactionDate) <= ?2",
        "SELECT s.CategoryID, t.TransactionDate, s.Withdrawal, s.Deposit, s.Rate, t.AccountID "
        "FROM Splits s JOIN Transactions t ON t.ID = s.TransactionID WHERE s.CategoryID IS NOT "
        "NULL AND DATE(t.TransactionDate) >= ?1 AND DATE(t.TransactionDate) <= ?2"}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, f.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, e.constData(), -1, SQLITE_STATIC);
    rows += Bench::StepReadingColumns(st);
    sqlite3_finalize(st);
  }
  return rows;
}

bool run(Sized& s) {
  Bench::DataGeneratorOptions options;
  options.transactions = s.thousands * 1000;
  options.richData = true;
  s.shell = std::make_unique<Bench::GeneratedFileShell>(
      QStringLiteral("budgetroom-%1k.cwd").arg(s.thousands), options);
  s.shell->openAsTheProgramDoes();
  Data::CWDatabase& db = *s.shell->db;
  app().MainDatabase = s.shell->db;
  if (s.shell->file.budgetIds.size() < 2) return false;
  const qint64 budget = s.shell->file.budgetIds[1];  // monthly, rollover
  s.window = new MainWindow();
  s.window->CurrentBudgetId = budget;
  const QDate rollover = db.SelectValue(QStringLiteral("SELECT RolloverStartDate FROM Budgets "
                                                       "WHERE ID = %1")
                                            .arg(budget))
                             .toDate();
  s.end = QDate(2025, 3, 31);
  s.from = rollover.isValid() ? std::min(rollover, QDate(2025, 3, 1)) : QDate(2025, 3, 1);
  BudgetPage& page = *s.window->budgetPage();
  sqlite3* h = db.handle();
  int rows = 0;
  const auto floor = [&] { return rows = floorRows(h, s.from, s.end); };

  // The least kept: what each layout of the sidebar's room costs.
  const int least = s.window->BudgetPageLeast();
  const Bench::TurnMedians kept =
      Bench::medianInTurns([&] { return s.window->BudgetPageLeast(); }, floor, 21);
  // Measured again: the text size changes at every call, as after a change of the file.
  int measuredLeast = 0;
  const Bench::TurnMedians measured = Bench::medianInTurns(
      [&] {
        Preferences::TextSize = Preferences::TextSize == 0 ? 1 : 0;
        const int now = s.window->BudgetPageLeast();
        if (Preferences::TextSize == 0) measuredLeast = now;
        return now;
      },
      floor, 11);
  Preferences::TextSize = 0;
  const int measures = page.ListLeastMeasures();
  std::printf("%6dk %10lld %12.4f %12.2f %10.2f %8d %8d %9d\n", s.thousands,
              static_cast<long long>(rows), kept.ours, measured.ours, kept.floor, least,
              measuredLeast, measures);
  return least > 0 && measuredLeast == least;
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Preferences::ResetAllToDefaults();
  // "This month" is the month of the generated files' last day.
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
  std::printf(
      "The budget list's least as the sidebar's room reads it (kept) and measured again, next to "
      "the floor: a raw sqlite3 step loop over its figures' rows (medians, ms; load average "
      "%s)\n",
      Bench::loadAverage().c_str());
  std::printf("%7s %10s %12s %12s %10s %8s %8s %9s\n", "file", "rows", "kept ms", "measured ms",
              "floor ms", "least", "again", "measures");
  bool ok = true;
  for (const int thousands : {100, 300}) {
    Sized s{thousands, nullptr, nullptr, {}, {}};
    if (!run(s)) {
      std::printf("  the %dk file's least is none, or not the same measured again\n", thousands);
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
