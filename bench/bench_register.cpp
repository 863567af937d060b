// The register on generated 100,000- and 300,000-transaction files, as the main window shows
// it: showing the busiest account's register and the all-accounts register (the fill and every
// refresh step after it, the sort-done step included) next to the floor, a raw sqlite3 step
// loop over the same rows and columns (own rows, incoming transfers, split lines) whose row
// count is checked against the register's; a click on each header, with its sort-done step,
// next to its floor, the same rows' values in a plain vector sorted stably by that column's key
// (texts case-folded, ties by id), moved into their new order and, on an account's register,
// their running balances walked (a heading that does not sort has no floor); a click on the
// Date and Payee headers after a Mark Cleared of some of the busiest register's rows, beside
// the same click before the mark and its floor; emptying the
// search with its sort-done step; deleting half of the busiest register's rows (one
// shift-click's range) through the Delete command, up to the rows gone from the list, next to
// the bare deletes of the same rows (one prepared DELETE a table, stepped once a row, in one
// transaction) and the remaining rows' count read back; and the memory the all-accounts
// register takes. Each figure is the median of repeated runs; the ratios and the memory per
// row are printed at the end, and a figure beyond its limit fails the run.
//
// CW_REGISTER_TRANSACTIONS=n runs one size only.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/prompts/Prompts.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Folders.h"
#include "platform/timer/Timer.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/GeneratedFileShell.h"
#include "support/MainWindowStart.h"
#include "support/PlainSql.h"
#include "support/StepFloor.h"
#include "ui/AppShell.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

struct Fixture {
  int transactions = 0;
  Bench::GeneratedFileShell shell;
  Bench::GeneratedDataFile& file = shell.file;
  MainWindow* window = nullptr;
  qint64 busiest = 0;
  // The register's sort as a new program has it.
  qint64 defaultSortColumn = 0;
  bool defaultSortDescending = false;
  // Memory of the all-accounts register, measured when it was first shown.
  int allRows = 0;
  double allMb = 0;
};

Fixture* gFixture = nullptr;

Fixture* makeFixture(int transactions) {
  auto* f = new Fixture;
  f->transactions = transactions;
  Bench::DataGeneratorOptions options;
  options.transactions = transactions;
  f->shell.generate(QStringLiteral("register-%1.cwd").arg(transactions), options);
  f->shell.openAsTheProgramDoes();
  app().MainDatabase = f->shell.db;
  f->busiest = f->shell.busiestAccount();
  Preferences::ResetAllToDefaults();
  f->defaultSortColumn = Preferences::RegisterSortColumn;
  f->defaultSortDescending = Preferences::RegisterSortDescending;
  f->window = new MainWindow();
  f->window->resize(1500, 800);
  f->window->show();
  QCoreApplication::processEvents();
  // The program settled first: its start-up timers (the daily backup, the reminders) would
  // otherwise run during the show and count as the register's.
  Bench::settle(*f->window);
  QCoreApplication::processEvents();
  const long before = residentKb();
  f->window->SwitchPage(4, 0, -1, false);
  QCoreApplication::processEvents();
  f->allRows = f->window->registerPage()->RegisterList->RowCount();
  f->allMb = (residentKb() - before) / 1024.0;
  return f;
}

RegisterListBox& list() { return *gFixture->window->registerPage()->RegisterList; }

// The register as a user waits for it: the refill and its sort-done step.
void show(qint64 account) {
  MainWindow& w = *gFixture->window;
  if (w.CurrentAccountID() != account) {
    w.SwitchPage(4, account, -1, false);
  } else {
    w.RefreshRegister();
  }
  QCoreApplication::processEvents();
}

// ---- The floor ----

int stepRows(sqlite3* h, const char* sql, qint64 id, bool bind) {
  return Bench::StepAllColumns(h, sql, bind ? std::optional<qint64>(id) : std::nullopt);
}

#define CW_COLUMNS                                                                           \
  "ID, AccountID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, Deposit, Memo, " \
  "Status, Status2, Rate, InvestmentTransaction, InvestmentID, InvestmentAction, "           \
  "InvestmentQuantity, InvestmentPrice"

// The rows a register lists: the account's own, and for one account the transfers and split
// lines other transactions send to it.
int floorRows(qint64 account) {
  sqlite3* h = gFixture->shell.db->handle();
  if (account == 0)
    return stepRows(h,
                    "SELECT " CW_COLUMNS
                    " FROM Transactions WHERE AccountID IN (SELECT ID FROM Accounts WHERE "
                    "Type != 10 AND (Closed IS NULL OR Closed = 0))",
                    0, false);
  return stepRows(h, "SELECT " CW_COLUMNS " FROM Transactions WHERE AccountID = ?", account, true) +
         stepRows(h, "SELECT " CW_COLUMNS " FROM Transactions WHERE CategoryID = ?", account,
                  true) +
         stepRows(h,
                  "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, "
                  "T.AccountID, T.TransactionDate, T.Number, T.PayeeID FROM Splits S JOIN "
                  "Transactions T ON T.ID = S.TransactionID WHERE S.CategoryID = ?",
                  account, true);
}

// The register's own rows: no projected row, nor the blank row of an empty register.
int recordedRows() {
  int rows = 0;
  for (int r = 0; r < list().RowCount(); ++r) {
    const QVariant& tag = list().RowTagRef(r);
    if (tag.isValid() && !tag.toString().startsWith(QLatin1String("reminder;"))) ++rows;
  }
  return rows;
}

void BM_Floor(benchmark::State& state, qint64 account) {
  int rows = 0;
  for (auto _ : state) rows = floorRows(account);
  state.counters["rows"] = rows;
}

void BM_Show(benchmark::State& state, qint64 account) {
  for (auto _ : state) show(account);
  const int rows = recordedRows(), floor = floorRows(account);
  state.counters["rows"] = rows;
  if (rows != floor)
    state.SkipWithError(QStringLiteral("%1 register rows, %2 floor rows")
                            .arg(rows)
                            .arg(floor)
                            .toUtf8()
                            .constData());
}

// The first click on a header of a register just shown, until its rows are drawn in the new
// order: its sort-done step (the balance walk) and the paint after it included. Each repetition
// meets a fresh register, as a user meets it: the register's sort back at the program's
// default, another register shown and then this one again, so no click meets the orders, ranks
// or caches an earlier one made for this register, nor a paint the showing left.
// `marked`: a click after a Mark Cleared of some of the register's own rows, a block of its
// newest rows selected and marked (cleared and uncleared in turns) before each click, outside
// the timing. The mark moves no amount: the click walks the balances the register keeps, as
// before it.
void clickFreshRegister(benchmark::State& state, qint64 account, int column, bool marked) {
  show(account);
  RegisterListBox& l = list();
  // Only the columns the register has are registered: another count is a fault.
  if (column >= l.ColumnCount()) {
    state.SkipWithError("the register has no such column");
    for (auto _ : state) {
    }
    return;
  }
  bool cleared = true;
  for (auto _ : state) {
    state.PauseTiming();
    Preferences::RegisterSortColumn = gFixture->defaultSortColumn;
    Preferences::RegisterSortDescending = gFixture->defaultSortDescending;
    show(account == 0 ? gFixture->busiest : 0);
    show(account);
    Bench::settleSort(*gFixture->window);
    if (marked) {
      std::vector<int> rows;
      for (int r = 0; r < std::min(200, l.RowCount()); ++r) rows.push_back(r);
      l.SelectRows(std::move(rows));
      gFixture->window->MarkCleared(cleared);
      cleared = !cleared;
    }
    // A click on the sorted column turns its direction round.
    const int shownColumn = l.SortedColumn();
    if (column == shownColumn)
      l.ColumnSortDirection(column, l.ColumnSortDirection(column) == 1 ? -1 : 1);
    // The window as the user meets it: the layouts and paints the showing set off, and those
    // they set off in turn, done.
    for (int turn = 0; turn < 5; ++turn) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
    state.ResumeTiming();
    l.PressHeader(column);
    Bench::settleSort(*gFixture->window);
  }
  state.counters["rows"] = marked ? recordedRows() : l.RowCount();
  Preferences::RegisterSortColumn = gFixture->defaultSortColumn;
  Preferences::RegisterSortDescending = gFixture->defaultSortDescending;
}

void BM_HeaderClick(benchmark::State& state, qint64 account, int column) {
  clickFreshRegister(state, account, column, false);
}

void BM_ClickAfterMark(benchmark::State& state, qint64 account, int column) {
  clickFreshRegister(state, account, column, true);
}

// Emptying the search of a register: every row back, the sort and the sort-done step; the
// process's CPU is what the user's machine spends, and what memory the runs left behind.
void BM_EmptySearch(benchmark::State& state, qint64 account) {
  show(account);
  MainWindow& w = *gFixture->window;
  const long before = residentKb();
  for (auto _ : state) {
    state.PauseTiming();
    w.PerformSearch(QStringLiteral("gro"));
    QCoreApplication::processEvents();
    state.ResumeTiming();
    w.PerformSearch(QString());
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = list().RowCount();
  state.counters["grown_MB"] = (residentKb() - before) / 1024.0;
}

// ---- A header click's floor ----

// One register row's values as a plain program holds them.
struct PlainRow {
  qint64 id = 0;
  qint64 day = 0;
  qint64 withdrawal = 0, deposit = 0;  // in cents
  qint64 balance = 0;
  int status = 0;
  QString number, payee, category, memo, account, tags;
};

QString textAt(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? QString::fromUtf8(text, sqlite3_column_bytes(st, column)) : QString();
}

// The rows in the order a register shows them before a click: by date, deposits first on a
// day, then by id.
std::vector<PlainRow>& inShownOrder(std::vector<PlainRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const PlainRow& a, const PlainRow& b) {
    return std::tuple(a.day, a.deposit != 0 ? 0 : 1, a.id) <
           std::tuple(b.day, b.deposit != 0 ? 0 : 1, b.id);
  });
  return rows;
}

// The register's rows (those floorRows counts) with the texts they show, read once outside
// the timings, in the order the register shows them; an account's with its running balances.
std::vector<PlainRow> plainRows(qint64 account) {
  sqlite3* h = gFixture->shell.db->handle();
  QHash<qint64, QString> tags;
  {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT TT.TransactionID, group_concat(G.Name, ', ') FROM TransactionTags "
                       "TT JOIN Tags G ON G.ID = TT.TagID WHERE TT.TransactionID IS NOT NULL "
                       "GROUP BY TT.TransactionID",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) tags.insert(sqlite3_column_int64(st, 0), textAt(st, 1));
    sqlite3_finalize(st);
  }
  std::vector<PlainRow> rows;
  // Columns: id, date, number, payee, category, withdrawal, deposit, status, memo, account;
  // `sign` turns the amounts round for the rows other transactions send to the account.
  const auto read = [&](const char* sql, bool bind, int sign) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (bind) sqlite3_bind_int64(st, 1, account);
    while (sqlite3_step(st) == SQLITE_ROW) {
      PlainRow r;
      r.id = sqlite3_column_int64(st, 0);
      r.day = QDate::fromString(textAt(st, 1).left(10), Qt::ISODate).toJulianDay();
      r.number = textAt(st, 2);
      r.payee = textAt(st, 3);
      r.category = textAt(st, 4);
      const qint64 w = qRound64(sqlite3_column_double(st, 5) * 100);
      const qint64 d = qRound64(sqlite3_column_double(st, 6) * 100);
      r.withdrawal = sign > 0 ? w : d;
      r.deposit = sign > 0 ? d : w;
      r.status = sqlite3_column_int(st, 7);
      r.memo = textAt(st, 8);
      r.account = textAt(st, 9);
      r.tags = tags.value(r.id);
      rows.push_back(std::move(r));
    }
    sqlite3_finalize(st);
  };
#define CW_PLAIN_COLUMNS                                                                        \
  "T.ID, T.TransactionDate, T.Number, P.Name, C.Name, T.Withdrawal, T.Deposit, T.Status, "      \
  "T.Memo, A.Name FROM Transactions T LEFT JOIN Payees P ON P.ID = T.PayeeID LEFT JOIN Accounts " \
  "C ON C.ID = T.CategoryID JOIN Accounts A ON A.ID = T.AccountID "
  if (account == 0) {
    read("SELECT " CW_PLAIN_COLUMNS
         "WHERE T.AccountID IN (SELECT ID FROM Accounts WHERE Type != 10 AND (Closed IS NULL OR "
         "Closed = 0))",
         false, 1);
    return inShownOrder(rows);
  }
  read("SELECT " CW_PLAIN_COLUMNS "WHERE T.AccountID = ?", true, 1);
  read("SELECT " CW_PLAIN_COLUMNS "WHERE T.CategoryID = ?", true, -1);
  read("SELECT T.ID, T.TransactionDate, T.Number, P.Name, A.Name, S.Withdrawal, S.Deposit, "
       "S.Status, S.Memo, A.Name FROM Splits S JOIN Transactions T ON T.ID = S.TransactionID "
       "LEFT JOIN Payees P ON P.ID = T.PayeeID JOIN Accounts A ON A.ID = T.AccountID WHERE "
       "S.CategoryID = ?",
       true, -1);
#undef CW_PLAIN_COLUMNS
  qint64 running = 0;
  for (PlainRow& r : inShownOrder(rows)) {
    running += r.deposit - r.withdrawal;
    r.balance = running;
  }
  return rows;
}

// Each register's plain rows, made once a size.
std::map<qint64, std::vector<PlainRow>> gPlainRows;
std::vector<PlainRow>& plainRowsOf(qint64 account) {
  auto it = gPlainRows.find(account);
  if (it == gPlainRows.end()) it = gPlainRows.emplace(account, plainRows(account)).first;
  return it->second;
}

// What a column sorts by, as the register's columns are laid out.
enum class PlainKey { Date, Number, Payee, Category, Withdrawal, Deposit, Cleared, Memo, Balance,
                      Tags, Account, None };
const char* plainKeyName(PlainKey key) {
  static const char* const names[] = {"date",    "number", "payee",   "category",
                                      "withdrawal", "deposit", "cleared", "memo",
                                      "balance", "tags",   "account", "none"};
  return names[int(key)];
}
PlainKey plainKeyOf(int column) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  if (column == c.date) return PlainKey::Date;
  if (column == c.number) return PlainKey::Number;
  if (column == c.payee) return PlainKey::Payee;
  if (column == c.category) return PlainKey::Category;
  if (column == c.withdrawal) return PlainKey::Withdrawal;
  if (column == c.deposit) return PlainKey::Deposit;
  if (column == c.cleared) return PlainKey::Cleared;
  if (column == c.memo) return PlainKey::Memo;
  if (column == c.balance) return PlainKey::Balance;
  if (column == c.tags) return PlainKey::Tags;
  if (column == c.account) return PlainKey::Account;
  return PlainKey::None;
}

// The columns the clicks after a mark press, as the register's columns are laid out.
UI::RegisterColumns clickColumns() { return UI::RegisterColumns::fromPreferences(); }

// The bare sort of one click: each row's key for the column made from its values (a text
// case-folded, a date with deposits first on it), the rows stably sorted by it with their ids
// last, moved into that order, and on an account's register the running balances walked over
// it. Answers the rows sorted.
int plainSort(std::vector<PlainRow>& rows, PlainKey key, bool descending, bool balances) {
  const size_t n = rows.size();
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  const int sign = descending ? -1 : 1;
  const auto byId = [&](int a, int b) {
    return rows[size_t(a)].id < rows[size_t(b)].id ? -1 : rows[size_t(a)].id > rows[size_t(b)].id;
  };
  const QString PlainRow::*text = key == PlainKey::Number     ? &PlainRow::number
                                  : key == PlainKey::Payee    ? &PlainRow::payee
                                  : key == PlainKey::Category ? &PlainRow::category
                                  : key == PlainKey::Memo     ? &PlainRow::memo
                                  : key == PlainKey::Tags     ? &PlainRow::tags
                                  : key == PlainKey::Account  ? &PlainRow::account
                                                              : nullptr;
  if (text) {
    std::vector<QString> keys(n);
    for (size_t i = 0; i < n; ++i) keys[i] = (rows[i].*text).toCaseFolded();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      int c = QString::compare(keys[size_t(a)], keys[size_t(b)], Qt::CaseSensitive);
      if (c == 0) c = byId(a, b);
      return sign * c < 0;
    });
  } else {
    std::vector<qint64> keys(n);
    for (size_t i = 0; i < n; ++i) {
      const PlainRow& r = rows[i];
      switch (key) {
        case PlainKey::Date:
          keys[i] = r.day * 2 + (r.deposit != 0 ? 0 : 1);
          break;
        case PlainKey::Withdrawal:
          keys[i] = r.withdrawal;
          break;
        case PlainKey::Deposit:
          keys[i] = r.deposit;
          break;
        case PlainKey::Cleared:
          keys[i] = r.status;
          break;
        case PlainKey::Balance:
          keys[i] = balances ? r.balance : 0;
          break;
        default:
          keys[i] = 0;
          break;
      }
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      int c = keys[size_t(a)] < keys[size_t(b)] ? -1 : keys[size_t(a)] > keys[size_t(b)];
      if (c == 0) c = byId(a, b);
      return sign * c < 0;
    });
  }
  std::vector<PlainRow> sorted;
  sorted.reserve(n);
  for (const int i : order) sorted.push_back(std::move(rows[size_t(i)]));
  rows.swap(sorted);
  if (balances) {
    std::vector<qint64> walked(n);
    qint64 running = 0;
    for (size_t k = 0; k < n; ++k) {
      running += rows[k].deposit - rows[k].withdrawal;
      walked[k] = running;
    }
    benchmark::DoNotOptimize(walked.data());
  }
  return int(n);
}

// Each repetition sorts the rows as the click meets them, in the register's order before it,
// and the way round the click sorts: the sorted column turned round, another ascending.
void BM_SortFloor(benchmark::State& state, qint64 account, int column) {
  const std::vector<PlainRow>& shown = plainRowsOf(account);
  const PlainKey key = plainKeyOf(column);
  const bool descending =
      column == gFixture->defaultSortColumn ? !gFixture->defaultSortDescending : false;
  int sorted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<PlainRow> rows = shown;
    state.ResumeTiming();
    sorted = plainSort(rows, key, descending, account != 0);
    state.PauseTiming();
    // The sorted rows go outside the timing, as the click's register keeps its rows.
    std::vector<PlainRow>().swap(rows);
    state.ResumeTiming();
  }
  state.counters["rows"] = sorted;
  if (sorted != floorRows(account))
    state.SkipWithError(QStringLiteral("%1 rows sorted, %2 floor rows")
                            .arg(sorted)
                            .arg(floorRows(account))
                            .toUtf8()
                            .constData());
}

// ---- Half of a list deleted ----

// Every question answered Yes, as a user who means the deletion answers.
class AnswerYes : public Platform::PromptService {
 public:
  int message(const Platform::MessageRequest&) override { return 0; }
  QStringList chooseFiles(const Platform::FileRequest&) override { return {}; }
  void error(const Platform::ErrorRequest&) override { failed = true; }
  std::optional<QString> password(const Platform::PasswordRequest&) override { return {}; }
  bool failed = false;
};

// The account's own rows copied a century earlier, so the copies take one block at the old
// end of the register, half of its rows afterwards (with the transfers and split lines it
// shows). Answers the copies' ids.
QSet<qint64> addOldCopies(qint64 account) {
  sqlite3* h = gFixture->shell.db->handle();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT COALESCE(MAX(ID), 0) FROM Transactions", -1, &st, nullptr);
  sqlite3_step(st);
  const qint64 last = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  Bench::PlainExec(h, "BEGIN");
  sqlite3_prepare_v2(h,
                     "INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, "
                     "CategoryID, Withdrawal, Deposit, Memo, Status, Status2) SELECT AccountID, "
                     "date(TransactionDate, '-100 years'), Number, PayeeID, CategoryID, "
                     "Withdrawal, Deposit, Memo, Status, Status2 FROM Transactions WHERE "
                     "AccountID = ? AND ID <= ?",
                     -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, account);
  sqlite3_bind_int64(st, 2, last);
  sqlite3_step(st);
  sqlite3_finalize(st);
  Bench::PlainExec(h, "COMMIT");
  QSet<qint64> ids;
  sqlite3_prepare_v2(h, "SELECT ID FROM Transactions WHERE ID > ?", -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, last);
  while (sqlite3_step(st) == SQLITE_ROW) ids.insert(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  return ids;
}

// The rows the register lists of the account, counted bare.
qint64 countRows(qint64 account) {
  sqlite3* h = gFixture->shell.db->handle();
  qint64 rows = 0;
  for (const char* sql : {"SELECT COUNT(*) FROM Transactions WHERE AccountID = ?",
                          "SELECT COUNT(*) FROM Transactions WHERE CategoryID = ?",
                          "SELECT COUNT(*) FROM Splits WHERE CategoryID = ?"}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, account);
    if (sqlite3_step(st) == SQLITE_ROW) rows += sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  return rows;
}

// The floor: each copy's rows deleted through one prepared statement a table (the
// transaction, its split lines, tags and attachments), all in one transaction, and the rows
// the register then lists counted.
void BM_HalfDeleteFloor(benchmark::State& state, qint64 account) {
  sqlite3* h = gFixture->shell.db->handle();
  qint64 left = 0, deleted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QSet<qint64> copies = addOldCopies(account);
    state.ResumeTiming();
    Bench::PlainExec(h, "BEGIN");
    deleted = 0;
    {
      sqlite3_stmt* statements[4] = {};
      const char* sql[4] = {"DELETE FROM Transactions WHERE ID = ?",
                            "DELETE FROM Splits WHERE TransactionID = ?",
                            "DELETE FROM TransactionTags WHERE TransactionID = ?",
                            "DELETE FROM Attachments WHERE TransactionID = ?"};
      for (int k = 0; k < 4; ++k) sqlite3_prepare_v2(h, sql[k], -1, &statements[k], nullptr);
      for (const qint64 id : copies)
        for (int k = 0; k < 4; ++k) {
          sqlite3_bind_int64(statements[k], 1, id);
          sqlite3_step(statements[k]);
          if (k == 0) deleted += sqlite3_changes(h);
          sqlite3_reset(statements[k]);
        }
      for (sqlite3_stmt* st : statements) sqlite3_finalize(st);
    }
    Bench::PlainExec(h, "COMMIT");
    left = countRows(account);
  }
  state.counters["rows"] = double(deleted);
  state.counters["left"] = double(left);
}

// Half of the busiest register selected as one shift-click's range (the old copies) and
// deleted through the Delete command, every question answered Yes: timed to the rows gone
// from the list and the register settled.
void BM_HalfDelete(benchmark::State& state, qint64 account) {
  MainWindow& w = *gFixture->window;
  AnswerYes yes;
  Platform::setPrompts(&yes);
  int deleted = 0, left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QSet<qint64> copies = addOldCopies(account);
    show(account);
    Bench::settleSort(w);
    std::vector<int> selected;
    for (int r = 0; r < list().RowCount(); ++r) {
      const QVariant& tag = list().RowTagRef(r);
      bool number = false;
      const qint64 id = tag.toLongLong(&number);
      if (number && copies.contains(id)) selected.push_back(r);
    }
    const int before = list().RowCount();
    if (selected.size() != size_t(copies.size()) || selected.empty() ||
        selected.back() - selected.front() + 1 != int(selected.size())) {
      state.SkipWithError("the copies are not one block of the register");
      state.ResumeTiming();
      break;
    }
    list().SelectRows(selected);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    w.DeleteTx();
    QCoreApplication::processEvents();
    Bench::settleSort(w);
    state.PauseTiming();
    deleted = before - list().RowCount();
    left = recordedRows();
    if (yes.failed || deleted != int(copies.size()) || left != floorRows(account)) {
      state.SkipWithError(QStringLiteral("%1 rows gone of %2, %3 left, %4 floor rows")
                              .arg(deleted)
                              .arg(copies.size())
                              .arg(left)
                              .arg(floorRows(account))
                              .toUtf8()
                              .constData());
      state.ResumeTiming();
      break;
    }
    state.ResumeTiming();
  }
  Platform::setPrompts(nullptr);
  state.counters["rows"] = deleted;
  state.counters["left"] = left;
}

// "name/size" (or "name_column"), made in a buffer: GCC 12 warns wrongly about the lengths of
// concatenated std::strings here.
std::string named(const char* name, int number, char separator = '/') {
  char text[128];
  std::snprintf(text, sizeof text, "%s%c%d", name, separator, number);
  return text;
}

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      // The first repetition of a run: the first click on a fresh register in this process.
      if (run.run_type == Run::RT_Iteration && !first.count(name)) {
        first[name] = run.GetAdjustedRealTime();
        firstCpu[name] = run.GetAdjustedCPUTime();
      }
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[name] = run.GetAdjustedRealTime();
        cpu[name] = run.GetAdjustedCPUTime();
        median[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !median[name]) {
        times[name] = run.GetAdjustedRealTime();
        cpu[name] = run.GetAdjustedCPUTime();
      } else {
        continue;
      }
      for (const char* counter : {"rows", "grown_MB", "left"})
        if (const auto it = run.counters.find(counter); it != run.counters.end())
          counters[name][counter] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The figures of one size against their limits; false when one is missed or did not run.
  bool print(int size) {
    bool ok = true;
    // Other work on the machine stretches the wall times: its load goes beside them.
    QFile load(QStringLiteral("/proc/loadavg"));
    const QByteArray loadText =
        load.open(QIODevice::ReadOnly) ? load.readAll().trimmed() : QByteArray("unknown");
    std::printf("\nRegister of the %d-transaction file (medians; load average %s):\n", size,
                loadText.constData());
    const auto at = [&](const std::string& n, const std::map<std::string, double>& of) {
      const auto it = of.find(named(n.c_str(), size));
      return it == of.end() ? -1.0 : it->second;
    };
    const auto wall = [&](const std::string& n) { return at(n, times); };
    const auto counter = [&](const std::string& n, const char* c) {
      const auto it = counters.find(named(n.c_str(), size));
      return it == counters.end() || !it->second.count(c) ? -1.0 : it->second.at(c);
    };
    for (const char* which : {"Busiest", "AllAccounts"}) {
      const std::string show = std::string("BM_Show_") + which;
      const std::string floorName = std::string("BM_Floor_") + which;
      const double shown = wall(show), floor = wall(floorName);
      const double shownCpu = at(show, cpu), floorCpu = at(floorName, cpu);
      // The wait is held to the limit beside the floor, which takes turns with it and so meets
      // the same load; a long fill reads on several threads to shorten that wait, and the CPU
      // it spends for it has a limit of its own.
      const bool good =
          shown > 0 && floor > 0 && floorCpu > 0 && shown <= 2 * floor && shownCpu <= 2 * floorCpu;
      ok = ok && good;
      if (shown > 0 && floor > 0 && floorCpu > 0)
        std::printf(
            "  %-12s shown in %8.1f ms (CPU %8.1f ms), floor %8.1f ms (CPU %8.1f ms), "
            "%.0f rows: %5.2f x wall (limit 2), %5.2f x CPU (limit 2)%s\n",
            which, shown, shownCpu, floor, floorCpu, counter(show, "rows"), shown / floor,
            shownCpu / floorCpu, good ? "" : "  <- over");
      else
        std::printf("  %-12s shown: did not run\n", which);
    }
    for (const char* which : {"Busiest", "AllAccounts"}) {
      // Every first click is held to the limit: the first repetition of each column, and the
      // median of its repetitions, each on a register shown afresh. With no floor beside it to
      // meet the same load, a click is held to the limit in the CPU the process spends on it,
      // which other work on the machine does not stretch; the wall time is shown beside it.
      double slowest = 0, slowestWall = 0;
      int slowestColumn = -1, columnsRun = 0;
      std::string columns;
      for (int c = 0; c <= 10; ++c) {
        const std::string n = named((std::string("BM_HeaderClick_") + which).c_str(), c, '_');
        const double t = at(n, firstCpu), m = at(n, cpu), tw = at(n, first), mw = wall(n);
        if (t < 0 || m < 0 || tw < 0 || mw < 0) continue;
        ++columnsRun;
        char one[96];
        std::snprintf(one, sizeof one, " %d: %.1f (median %.1f; wall %.1f, %.1f)", c, t, m, tw, mw);
        columns += one;
        slowestWall = std::max({slowestWall, tw, mw});
        if (std::max(t, m) > slowest) {
          slowest = std::max(t, m);
          slowestColumn = c;
        }
      }
      const bool good = columnsRun > 0 && columnsRun == expectedColumns(which) && slowest <= 100;
      ok = ok && good;
      std::printf(
          "  %-12s slowest first header click %8.1f ms CPU (limit 100), wall %.1f ms, column %d, "
          "%d columns%s\n",
          which, slowest, slowestWall, slowestColumn, columnsRun, good ? "" : "  <- over");
      std::printf("  %-12s first click by column, CPU ms:%s\n", which, columns.c_str());
      // Each click beside its floor, the bare sort of the same rows' values by that column.
      for (int c = 0; c < expectedColumns(which); ++c) {
        if (!sortable.count({which, c})) continue;
        const std::string n = named((std::string("BM_HeaderClick_") + which).c_str(), c, '_');
        const std::string f = named((std::string("BM_SortFloor_") + which).c_str(), c, '_');
        const double cw = wall(n), cc = at(n, cpu), fw = wall(f), fc = at(f, cpu);
        const bool met = cw > 0 && cc > 0 && fw > 0 && fc > 0 && cw <= 2 * fw && cc <= 2 * fc;
        ok = ok && met;
        if (cw > 0 && cc > 0 && fw > 0 && fc > 0)
          std::printf(
              "  %-12s sort by column %2d (%-10s) %7.1f ms (CPU %7.1f), floor %7.1f ms (CPU "
              "%7.1f), %.0f rows: %5.2f x wall, %5.2f x CPU (limit 2)%s\n",
              which, c, plainKeyName(plainKeyOf(c)), cw, cc, fw, fc, counter(f, "rows"), cw / fw,
              cc / fc,
              met ? "" : "  <- over");
        else
          std::printf("  %-12s sort by column %2d: did not run  <- over\n", which, c);
      }
    }
    for (const char* which : {"Busiest", "AllAccounts"}) {
      // Held in CPU, as a click is.
      const std::string n = std::string("BM_EmptySearch_") + which;
      const bool good = wall(n) > 0 && at(n, cpu) > 0 && at(n, cpu) <= 100;
      ok = ok && good;
      std::printf(
          "  %-12s emptying the search %8.1f ms, CPU %8.1f ms (limit 100), %.0f rows, "
          "memory grown %.1f MB%s\n",
          which, wall(n), at(n, cpu), counter(n, "rows"), counter(n, "grown_MB"),
          good ? "" : "  <- over");
    }
    for (const int c : {clickColumns().date, clickColumns().payee}) {
      // A click after a mark: as cheap as the same click before it (the median of each), under
      // the click's limit, and beside the bare sort of the same rows.
      const std::string n = named("BM_ClickAfterMark_Busiest", c, '_');
      const std::string b = named("BM_HeaderClick_Busiest", c, '_');
      const std::string f = named("BM_SortFloor_Busiest", c, '_');
      const double aw = wall(n), ac = at(n, cpu), firstCpuMs = at(n, firstCpu);
      const double bc = at(b, cpu), fw = wall(f), fc = at(f, cpu);
      const double rows = counter(n, "rows"), floorRowsSorted = counter(f, "rows");
      const bool ran = aw > 0 && ac > 0 && firstCpuMs > 0 && bc > 0 && fw > 0 && fc > 0;
      const bool good = ran && rows == floorRowsSorted && std::max(ac, firstCpuMs) <= 100 &&
                        ac <= 2 * bc && aw <= 2 * fw && ac <= 2 * fc;
      ok = ok && good;
      if (ran)
        std::printf(
            "  %-12s click on column %2d (%-10s) after a mark %7.1f ms (CPU %7.1f, first %7.1f; "
            "limit 100), before the mark CPU %7.1f, floor %7.1f ms (CPU %7.1f), %.0f rows "
            "(floor %.0f): %5.2f x before, %5.2f x wall, %5.2f x CPU (limit 2)%s\n",
            "Busiest", c, plainKeyName(plainKeyOf(c)), aw, ac, firstCpuMs, bc, fw, fc, rows,
            floorRowsSorted, ac / bc, aw / fw, ac / fc, good ? "" : "  <- over");
      else
        std::printf("  %-12s click on column %2d after a mark: did not run  <- over\n",
                    "Busiest", c);
    }
    {
      // Half of the busiest register deleted, beside the bare deletes of the same rows.
      const double dw = wall("BM_HalfDelete_Busiest"), dc = at("BM_HalfDelete_Busiest", cpu);
      const double fw = wall("BM_HalfDeleteFloor_Busiest");
      const double fc = at("BM_HalfDeleteFloor_Busiest", cpu);
      const double rows = counter("BM_HalfDelete_Busiest", "rows");
      const double floorRowsDeleted = counter("BM_HalfDeleteFloor_Busiest", "rows");
      const bool same = rows > 0 && rows == floorRowsDeleted &&
                        counter("BM_HalfDelete_Busiest", "left") ==
                            counter("BM_HalfDeleteFloor_Busiest", "left");
      const bool good = same && dw > 0 && dc > 0 && fw > 0 && fc > 0 && dw <= 2 * fw &&
                        dc <= 2 * fc;
      ok = ok && good;
      std::printf(
          "  %-12s half deleted %8.1f ms (CPU %8.1f), floor %8.1f ms (CPU %8.1f), %.0f rows "
          "(floor %.0f), %.0f left: %5.2f x wall, %5.2f x CPU (limit 2)%s\n",
          "Busiest", dw, dc, fw, fc, rows, floorRowsDeleted,
          counter("BM_HalfDelete_Busiest", "left"), fw > 0 ? dw / fw : 0.0,
          fc > 0 ? dc / fc : 0.0, good ? "" : "  <- over");
    }
    const double perRow = gFixture->allRows ? gFixture->allMb * 1024.0 / gFixture->allRows : 0.0;
    const bool small = gFixture->allRows > 0 && perRow <= 0.25;
    ok = ok && small;
    std::printf("  all-accounts register: %d rows, %.1f MB, %.3f KB a row (limit 0.25)%s\n",
                gFixture->allRows, gFixture->allMb, perRow, small ? "" : "  <- over");
    return ok;
  }

 private:
  std::map<std::string, double> times;
  std::map<std::string, double> cpu;
  std::map<std::string, bool> median;
  std::map<std::string, double> first;
  std::map<std::string, double> firstCpu;
  std::map<std::string, std::map<std::string, double>> counters;

 public:
  // The columns each register has, as registered.
  int busiestColumns = 0, allColumns = 0;
  // The columns whose heading sorts, each register's: a click on another sorts nothing, so it
  // has no sort beside it (its click is held to the limit all the same).
  std::set<std::pair<std::string, int>> sortable;
  int expectedColumns(const char* which) const {
    return std::string(which) == "Busiest" ? busiestColumns : allColumns;
  }
};

// A click of a few milliseconds is at the mercy of one descheduling on a shared machine: enough
// single clicks, taking turns with their floors' sorts, that a few slow ones leave the median
// where it is.
constexpr int kClickRepetitions = 9;
// A bare sort of a few milliseconds meets the heap as the benchmarks before it left it: a block
// it takes anew may come with its pages to be touched or from memory just given back, two
// figures some 2-3 ms apart on a register of 48,000 rows. Three times the clicks' repetitions,
// so that the median stands on the figure most of them meet.
constexpr int kFloorRepetitions = 3 * kClickRepetitions;

void registerBenchmarks(int size, Reporter& reporter) {
  const qint64 busiest = gFixture->busiest;
  auto add = [&](const std::string& name, auto fn) {
    return benchmark::RegisterBenchmark(named(name.c_str(), size).c_str(), fn)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        // The fill lends work to other threads: the CPU the user's machine spends is the
        // process's.
        ->MeasureProcessCPUTime()
        ->UseRealTime();
  };
  add("BM_Floor_Busiest", [=](benchmark::State& st) { BM_Floor(st, busiest); });
  add("BM_Show_Busiest", [=](benchmark::State& st) { BM_Show(st, busiest); });
  add("BM_Floor_AllAccounts", [](benchmark::State& st) { BM_Floor(st, 0); });
  add("BM_Show_AllAccounts", [](benchmark::State& st) { BM_Show(st, 0); });
  // Each register's own columns: one account's register has fewer than the all-accounts one.
  show(busiest);
  const int busiestColumns = list().ColumnCount();
  show(0);
  const int allColumns = list().ColumnCount();
  reporter.busiestColumns = busiestColumns;
  reporter.allColumns = allColumns;
  reporter.sortable.clear();
  show(busiest);
  for (int c = 0; c < busiestColumns; ++c)
    if (list().HeaderType(c) != Platform::ListBox::HeaderNotSortable)
      reporter.sortable.insert({"Busiest", c});
  show(0);
  for (int c = 0; c < allColumns; ++c)
    if (list().HeaderType(c) != Platform::ListBox::HeaderNotSortable)
      reporter.sortable.insert({"AllAccounts", c});
  const auto sorts = [&](const char* which, int c) { return reporter.sortable.count({which, c}); };
  for (int c = 0; c < std::max(busiestColumns, allColumns); ++c) {
    if (sorts("Busiest", c))
      add(named("BM_SortFloor_Busiest", c, '_'),
          [=](benchmark::State& st) { BM_SortFloor(st, busiest, c); })
          ->Iterations(1)
          ->Repetitions(kFloorRepetitions);
    if (sorts("AllAccounts", c))
      add(named("BM_SortFloor_AllAccounts", c, '_'),
          [c](benchmark::State& st) { BM_SortFloor(st, 0, c); })
          ->Iterations(1)
          ->Repetitions(kFloorRepetitions);
    if (c < busiestColumns)
      add(named("BM_HeaderClick_Busiest", c, '_'),
          [=](benchmark::State& st) { BM_HeaderClick(st, busiest, c); })
          ->Iterations(1)
          ->Repetitions(kClickRepetitions)
          ->ReportAggregatesOnly(false);
    if (c < allColumns)
      add(named("BM_HeaderClick_AllAccounts", c, '_'),
          [c](benchmark::State& st) { BM_HeaderClick(st, 0, c); })
          ->Iterations(1)
          ->Repetitions(kClickRepetitions)
          ->ReportAggregatesOnly(false);
  }
  for (const int c : {clickColumns().date, clickColumns().payee})
    add(named("BM_ClickAfterMark_Busiest", c, '_'),
        [=](benchmark::State& st) { BM_ClickAfterMark(st, busiest, c); })
        ->Iterations(1)
        ->Repetitions(kClickRepetitions)
        ->ReportAggregatesOnly(false);
  add("BM_HalfDeleteFloor_Busiest", [=](benchmark::State& st) {
    BM_HalfDeleteFloor(st, busiest);
  })->Iterations(1)->Repetitions(5);
  add("BM_HalfDelete_Busiest", [=](benchmark::State& st) {
    BM_HalfDelete(st, busiest);
  })->Iterations(1)->Repetitions(5);
  add("BM_EmptySearch_Busiest", [=](benchmark::State& st) {
    BM_EmptySearch(st, busiest);
  })->Iterations(4);
  add("BM_EmptySearch_AllAccounts", [](benchmark::State& st) {
    BM_EmptySearch(st, 0);
  })->Iterations(4);
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  std::vector<int> sizes{100000, 300000};
  if (const int one = qEnvironmentVariableIntValue("CW_REGISTER_TRANSACTIONS"); one > 0)
    sizes = {one};
  Reporter reporter;
  bool ok = true;
  for (const int size : sizes) {
    gFixture = makeFixture(size);
    gPlainRows.clear();
    registerBenchmarks(size, reporter);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    ok = reporter.print(size) && ok;
    // The window and its file go before the next size is made.
    delete gFixture->window;
    app().MainDatabase.reset();
    gFixture->shell.SetMainDatabase(nullptr);
  }
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
