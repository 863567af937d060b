// The overview page on the generated 100,000-transaction file with budgets and reminders, filled
// as the user waits for it (bills due, budget panel, net worth, cash flow and the expenses pie)
// for this month and for this year, next to bare SQL aggregates of the same figures stepped on
// the raw connection: the cash flow's net over the counted accounts and categories, the net
// worth of the open accounts (their balances read once and held, as the page reads the balances
// the sidebar holds, and their holdings on every fill), and the reminders up to the period's
// end. At the
// end the two are timed in turn, call by call; the medians, their ratio (held to a goal), the rows
// and whether the figures agree are printed, and a missed goal or a figure that disagrees fails
// the run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/overview/OverviewFigures.h"
#include "mainwindow/pages/OverviewPage.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/TakingTurns.h"
#include "ui/controls/CustomListBox.h"

namespace {

const QDate kToday(2025, 3, 7);

MainWindow* gWindow = nullptr;
Bench::GeneratedDataFile gFile;

struct Period {
  const char* name;
  qint64 code;
  QDate start, end;
};
const Period kPeriods[] = {{"this_month", 1, QDate(2025, 3, 1), QDate(2025, 3, 31)},
                           {"this_year", 2, QDate(2025, 1, 1), QDate(2025, 12, 31)}};

void makeFixture() {
  Bench::DataGeneratorOptions o;
  o.richData = true;
  o.lastDay = kToday;
  gFile = Bench::generateDataFile(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("overview.cwd")), o);
  auto db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(gFile.path);
  if (gFile.path.isEmpty() || !db->Connect() || gFile.budgetIds.isEmpty()) {
    std::fprintf(stderr, "could not generate the data file\n");
    std::exit(1);
  }
  app().MainDatabase = db;
  Preferences::ResetAllToDefaults();
  gWindow = new MainWindow();
  gWindow->resize(1110, 766);
  gWindow->show();
  gWindow->CurrentBudgetId = gFile.budgetIds[0];
  QCoreApplication::processEvents();
}

OverviewPage& page() { return *gWindow->overviewPage(); }

// What the user waits for when the overview shows: every figure read and written to the page.
void fill(const Period& p) {
  Preferences::OverviewTxRange = p.code;
  gWindow->RefreshOverviewPage(false);
  gWindow->PopulateOverviewPage();
}

QString idList(const QList<qint64>& ids) {
  QStringList out;
  for (qint64 id : ids) out << QString::number(id);
  return out.join(QLatin1Char(','));
}

double stepDouble(sqlite3* h, const QString& sql, const QList<QByteArray>& texts) {
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
    std::exit(1);
  }
  for (int i = 0; i < texts.size(); ++i)
    sqlite3_bind_text(st, i + 1, texts[i].constData(), -1, SQLITE_STATIC);
  double sum = 0;
  while (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_double(st, 0);
  sqlite3_finalize(st);
  return sum;
}

struct Bare {
  double cashFlowNet = 0;  // income + expense of the counted rows
  double netWorth = 0;     // of the open accounts in the base currency, holdings included
  double reminders = 0;    // reminders dated up to the period's end
  double billsDue = 0;     // their withdrawals in the base currency
};

// The rate that divides an account's amounts into the base currency.
const char* const kRate =
    "(SELECT CASE WHEN c.BaseCurrency = 1 OR c.Rate IS NULL OR c.Rate <= 0 THEN 1.0 ELSE c.Rate "
    "END FROM Accounts a JOIN Currencies c ON c.ID = a.CurrencyID WHERE a.ID = t.AccountID)";

Bare bare(const Period& p, const Overview::Selection& s) {
  sqlite3* h = app().MainDatabase->handle();
  const QByteArray from = p.start.toString(Qt::ISODate).toLatin1();
  const QByteArray to = p.end.toString(Qt::ISODate).toLatin1();
  const QString accounts = idList(s.accounts), categories = idList(s.categories.mid(1));
  Bare b;
  b.cashFlowNet = stepDouble(
      h,
      QStringLiteral(
          "SELECT TOTAL(COALESCE(t.Deposit, 0) - COALESCE(t.Withdrawal, 0)) / %1 FROM "
          "Transactions t WHERE t.AccountID IN (%2) AND t.CategoryID IN (%3) AND "
          "DATE(t.TransactionDate) BETWEEN ?1 AND ?2 GROUP BY t.AccountID "
          "UNION ALL SELECT TOTAL(COALESCE(sp.Deposit, 0) - COALESCE(sp.Withdrawal, 0)) / %1 "
          "FROM Splits sp JOIN Transactions t ON t.ID = sp.TransactionID WHERE t.AccountID IN "
          "(%2) AND sp.CategoryID IN (%3) AND DATE(t.TransactionDate) BETWEEN ?1 AND ?2 GROUP BY "
          "t.AccountID")
          .arg(QLatin1String(kRate), accounts, categories),
      {from, to});
  // The balances of the open accounts without holdings, in the base currency: read once and held,
  // as the page reads the balances the sidebar holds. Own rows, transfers in and split lines
  // filed to the account, every status, summed per account in one pass and converted once.
  static double held = 0;
  static bool haveHeld = false;
  if (!haveHeld) {
    held = stepDouble(
      h,
      QStringLiteral(
          "WITH m(ID, Amount) AS (SELECT AccountID, COALESCE(Deposit, 0) - COALESCE(Withdrawal, "
          "0) FROM Transactions WHERE AccountID IN (SELECT ID FROM Accounts WHERE Type = 6) AND "
          "(COALESCE(CAST(InvestmentAction AS INTEGER), 0) IN (6, 7) OR "
          "(COALESCE(CAST(InvestmentAction AS INTEGER), 0) NOT IN (3, 10, 11) AND NOT EXISTS "
          "(SELECT "
          "1 FROM Accounts a WHERE a.ID = COALESCE(CAST(Transactions.CategoryID AS INTEGER), 0) "
          "AND COALESCE(CAST(a.Type AS INTEGER), 0) <> 10))) "
          "UNION ALL SELECT AccountID, COALESCE(Deposit, 0) - COALESCE(Withdrawal, 0) FROM "
          "Transactions WHERE AccountID IN (SELECT ID FROM Accounts WHERE Type NOT IN (6, 10)) "
          "UNION ALL SELECT CategoryID, (COALESCE(Withdrawal, 0) - COALESCE(Deposit, 0)) * "
          "COALESCE(Rate, 1) FROM Transactions WHERE CategoryID IN (SELECT ID FROM Accounts WHERE "
          "Type != 10) "
          "UNION ALL SELECT CategoryID, (COALESCE(Withdrawal, 0) - COALESCE(Deposit, 0)) * "
          "COALESCE(Rate, 1) FROM Splits WHERE TransactionID IS NOT NULL AND CategoryID IN "
          "(SELECT ID FROM Accounts WHERE Type != 10)) "
          ", s(ID, Total) AS (SELECT ID, TOTAL(Amount) FROM m GROUP BY ID) "
          "SELECT (a.InitialBalance + COALESCE(s.Total, 0)) / CASE WHEN c.ID IS NULL OR "
          "c.BaseCurrency = 1 OR c.Rate IS NULL OR c.Rate <= 0 THEN 1.0 ELSE c.Rate END FROM "
          "Accounts a LEFT JOIN Currencies c ON c.ID = a.CurrencyID LEFT JOIN s ON s.ID = a.ID "
          "WHERE a.Type != 10 AND (a.Closed IS NULL OR a.Closed = 0)"),
      {});
    haveHeld = true;
  }
  // The holdings of the open investment accounts, read on every fill as the page reads them: net
  // shares at the stored price, in the base currency.
  b.netWorth = held + stepDouble(
      h,
      QStringLiteral(
          "SELECT TOTAL(CASE WHEN COALESCE(t.InvestmentAction, 0) IN (0, 3, 5, 10) THEN 1 WHEN "
          "t.InvestmentAction IN (1, 4, 11) THEN -1 ELSE 0 END * t.InvestmentQuantity * "
          "COALESCE(i.Price, 0)) / %1 FROM Transactions t LEFT JOIN Investments i ON i.ID = "
          "t.InvestmentID WHERE t.InvestmentTransaction = '1' AND t.AccountID IN (SELECT ID FROM "
          "Accounts WHERE Type = 6 AND (Closed IS NULL OR Closed = 0)) GROUP BY t.AccountID")
          .arg(QLatin1String(kRate)),
      {});
  b.reminders =
      stepDouble(h,
                 QStringLiteral("SELECT count(*) FROM Reminders WHERE DATE(ReminderDate) <= ?1 AND "
                                "AccountID IN (%1)")
                     .arg(accounts),
                 {to});
  b.billsDue = stepDouble(
      h,
      QStringLiteral(
          "SELECT TOTAL(r.Withdrawal / (SELECT CASE WHEN c.BaseCurrency = 1 OR c.Rate IS NULL OR "
          "c.Rate <= 0 THEN 1.0 ELSE c.Rate END FROM Accounts a JOIN Currencies c ON c.ID = "
          "a.CurrencyID WHERE a.ID = r.AccountID)) FROM Reminders r WHERE DATE(r.ReminderDate) "
          "<= ?1 AND r.AccountID IN (%1) AND (r.TransactionReminder OR r.LoanReminder)")
          .arg(accounts),
      {to});
  return b;
}

// The overview filled at most this many times the bare aggregates of its figures.
constexpr double kGoal = 2;

const char* yesNo(bool b) { return b ? "yes" : "NO"; }

bool printSummary() {
  std::printf(
      "\nThe overview filled next to bare aggregates of its figures (median of 11 each, taking "
      "turns; goal: at most %.1f x)\n  (load average %s)\n",
      kGoal, Bench::loadAverage().c_str());
  std::printf("%-11s %9s %9s %7s %7s %8s %8s %6s %9s %10s %9s\n", "period", "ours ms",
              "floor ms", "ratio", "goal", "budget", "sectors", "bills", "cash flow", "net worth",
              "bills");
  bool allSame = true;
  const Overview::Selection selection = Overview::LoadSelection(*app().MainDatabase);
  for (const Period& p : kPeriods) {
    fill(p);
    bare(p, selection);
    const Bench::TurnMedians t = Bench::medianInTurns(
        [&] {
          fill(p);
          return 0;
        },
        [&] { return bare(p, selection).cashFlowNet; }, 11);
    const bool met = Bench::ratioMet(t, kGoal);
    const Bare b = bare(p, selection);
    const OverviewPage& o = page();
    const bool cashFlow = std::abs(o.mCashFlow.difference().toDouble() - b.cashFlowNet) < 0.01;
    // The net worth with its holdings, as the page shows it.
    const bool netWorth = o.mNetWorth && std::abs(o.mNetWorth->toDouble() - b.netWorth) < 0.05;
    const int bills = gWindow->lstReminders->RowCount();
    const bool billsSame =
        bills == qint64(b.reminders) && std::abs(o.mBillsDue.toDouble() + b.billsDue) < 0.01;
    std::printf("%-11s %9.3f %9.3f %6.2fx %7s %8zu %8d %6d %9s %10s %9s\n", p.name, t.ours,
                t.floor, t.ratio(), met ? "met" : "MISSED", o.mBudgetRows.size(), o.mPie.sectorCount(), bills, yesNo(cashFlow),
                yesNo(netWorth), yesNo(billsSame));
    if (!netWorth)
      std::printf("  net worth: ours %.2f, bare %.2f\n",
                  o.mNetWorth ? o.mNetWorth->toDouble() : NAN, b.netWorth);
    allSame = allSame && cashFlow && netWorth && billsSame && !o.mBudgetRows.empty() && met;
  }
  return allSame;
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  Platform::Clock::setNow(QDateTime(kToday, QTime(9, 0)));
  App application(argc, argv);
  makeFixture();
  Bench::initializeInterleaved(argc, argv);
  const Overview::Selection selection = Overview::LoadSelection(*app().MainDatabase);
  for (const Period& p : kPeriods) {
    benchmark::RegisterBenchmark((std::string("OverviewFill/") + p.name).c_str(),
                                 [&p](benchmark::State& state) {
                                   for (auto _ : state) fill(p);
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BareAggregates/") + p.name).c_str(),
                                 [&p, &selection](benchmark::State& state) {
                                   for (auto _ : state)
                                     benchmark::DoNotOptimize(bare(p, selection));
                                 })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const bool same = printSummary();
  delete gWindow;
  app().MainDatabase.reset();
  return same ? 0 : 1;
}
