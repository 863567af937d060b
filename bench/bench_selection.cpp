// Long selections and the windows over long lists on generated 100,000- and 300,000-transaction
// files, each timed from the user's action to the rows shown or changed, beside the plain work
// for the same rows (raw sqlite3 over them, the counts checked equal):
// - Select All in the busiest register and Mark Cleared after it, beside stepping the
//   register's rows and one UPDATE a status column over them;
// - a change from another window while 5,000 rows are selected, beside stepping the rows the
//   refreshed register shows, the selection checked whole afterwards;
// - the reconcile window opening on the busiest account (the register's Reconcile button, timed
//   from the prompt's Next to the working window's rows painted and the event loop idle), beside
//   stepping its unreconciled rows, the cleared balance summed bare and a screenful of those rows
//   painted plainly; its first opening in a new process after the program's start, beside the
//   same bare work as the first of a new process (its fonts loaded, as the start loads them);
//   its Select All and its Mark Cleared, beside stepping its unreconciled rows and the UPDATEs
//   over them, each with the cleared balance the window shows summed bare;
// - the reconcile window's Finish now over the busiest account with 5,000 rows of its register
//   selected and none ticked, through the register's Reconcile button, beside stepping the register's rows, the
//   selection checked whole and the rows counted afterwards;
// - Preferences' OK (the whole window refreshed) with 5,000 rows selected, beside every open
//   account's balance summed bare and the register's rows stepped;
// - Find over all dates with its list shown, beside the search's four plain queries.
// Every goal is at most 2x its floor in wall time and in the CPU of every thread; a floor whose
// count differs fails the run. The windows are shown on a display of their own under a window
// manager (tests/with-window-manager.sh), offscreen where Xvfb or openbox is missing.
//
// CW_SELECTION_TRANSACTIONS=n runs one size only.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "find/FindWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/services/Folders.h"
#include "platform/timer/Timer.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/GeneratedFileShell.h"
#include "support/MainWindowStart.h"
#include "support/PlainBalances.h"
#include "support/RatioReporter.h"
#include "support/StepFloor.h"
#include "support/WindowManagerRun.h"
#include "ui/AppShell.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"

namespace {

struct Fixture {
  Bench::GeneratedFileShell shell;
  Bench::GeneratedDataFile& file = shell.file;
  MainWindow* window = nullptr;
  qint64 busiest = 0;
};

Fixture* gFixture = nullptr;

sqlite3* handle() { return gFixture->shell.db->handle(); }

// The main window on the fixture's file, as the program's start leaves it.
void startWindow(Fixture& f) {
  Preferences::ResetAllToDefaults();
  f.window = new MainWindow();
  f.window->resize(1500, 800);
  f.window->show();
  f.window->activateWindow();
  // Active first, as a user's window is once it has come up: on a display the window manager
  // activates it a moment later, and its activation starts the day's backup, which would
  // otherwise run inside the first timing.
  QElapsedTimer waited;
  waited.start();
  while (!f.window->isActiveWindow() && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QCoreApplication::processEvents();
  // The program settled first: its start-up timers would otherwise run inside a timing.
  Bench::settle(*f.window);
}

void keepStatuses();

Fixture* makeFixture(int transactions) {
  auto* f = new Fixture;
  Bench::DataGeneratorOptions options;
  options.transactions = transactions;
  f->shell.generate(QStringLiteral("selection-%1.cwd").arg(transactions), options);
  f->shell.openAsTheProgramDoes();
  app().MainDatabase = f->shell.db;
  f->busiest = f->shell.busiestAccount();
  startWindow(*f);
  f->window->SwitchPage(4, f->busiest, -1, false);
  QCoreApplication::processEvents();
  gFixture = f;
  keepStatuses();
  return f;
}

RegisterListBox& list() { return *gFixture->window->registerPage()->RegisterList; }

// Until the register's deferred step after a sort has run.
void settle() { Bench::settleSort(*gFixture->window); }

// The statuses of the busiest account's rows as the file was made, kept once: the runs
// interleave, and each run that marks or reconciles rows puts them back when it ends, so every
// run meets the rows as the file has them (a Finish after a Mark Cleared would otherwise
// reconcile every row, and leave the reconcile window's runs none to list).
void keepStatuses() {
  const std::string a = std::to_string(gFixture->busiest);
  for (const std::string& sql :
       {"CREATE TEMP TABLE BenchStatus AS SELECT ID, Status, Status2 FROM Transactions WHERE "
        "AccountID = " + a + " OR CategoryID = " + a,
        "CREATE TEMP TABLE BenchLineStatus AS SELECT ID, Status FROM Splits WHERE CategoryID = " +
            a})
    sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, nullptr);
}

// Written as the program writes, and the register shown again, so what the program keeps of the
// rows knows of it.
void restoreStatuses() {
  Data::CWDatabase& db = *gFixture->shell.db;
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Transactions SET Status = b.Status, Status2 = b.Status2 FROM "
                     "temp.BenchStatus b WHERE b.ID = Transactions.ID AND (b.Status IS NOT "
                     "Transactions.Status OR b.Status2 IS NOT Transactions.Status2)"),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Splits SET Status = b.Status FROM temp.BenchLineStatus "
                                   "b WHERE b.ID = Splits.ID AND b.Status IS NOT Splits.Status"),
                    Data::CommitFlag::Yes);
  gFixture->window->RefreshAccountsAfterAdding({gFixture->busiest}, {});
  settle();
}

// ---- The floors ----

#define CW_COLUMNS                                                                           \
  "ID, AccountID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, Deposit, Memo, " \
  "Status, Status2, Rate, InvestmentTransaction, InvestmentID, InvestmentAction, "           \
  "InvestmentQuantity, InvestmentPrice"

// The rows the account's register lists: its own, the transfers in and the split lines in;
// with `unreconciled` only those not reconciled on the account's side, as a reconciliation
// lists them.
int registerFloor(qint64 account, bool unreconciled) {
  sqlite3* h = handle();
  const std::string own =
      std::string("SELECT " CW_COLUMNS " FROM Transactions WHERE AccountID = ?") +
      (unreconciled ? " AND Status IS NOT 2" : "");
  const std::string in =
      std::string("SELECT " CW_COLUMNS " FROM Transactions WHERE CategoryID = ?") +
      (unreconciled ? " AND Status2 IS NOT 2" : "");
  const std::string lines = std::string(
                                "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, "
                                "T.ID, T.AccountID, T.TransactionDate, T.Number, T.PayeeID FROM "
                                "Splits S JOIN Transactions T ON T.ID = S.TransactionID WHERE "
                                "S.CategoryID = ?") +
                            (unreconciled ? " AND S.Status IS NOT 2" : "");
  return Bench::StepAllColumns(h, own.c_str(), account) +
         Bench::StepAllColumns(h, in.c_str(), account) +
         Bench::StepAllColumns(h, lines.c_str(), account);
}

// The account's cleared balance, the figure the register's status bar and the reconcile
// window show after a mark: its cleared rows summed, own, transfers in and split lines in.
void clearedFloor(qint64 account) {
  sqlite3* h = handle();
  Bench::StepAllColumns(h,
                        "SELECT TOTAL(Deposit) - TOTAL(Withdrawal) FROM Transactions WHERE "
                        "AccountID = ? AND Status != 0",
                        account);
  Bench::StepAllColumns(
      h,
      "SELECT TOTAL(Withdrawal * COALESCE(Rate, 1)) - TOTAL(Deposit * "
      "COALESCE(Rate, 1)) FROM Transactions WHERE CategoryID = ? AND Status2 != 0",
      account);
  Bench::StepAllColumns(h,
                        "SELECT TOTAL(Withdrawal) - TOTAL(Deposit) FROM Splits WHERE CategoryID = "
                        "? AND Status != 0",
                        account);
}

int run(sqlite3* h, const char* sql, qint64 status, qint64 account) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, status);
  sqlite3_bind_int64(st, 2, account);
  sqlite3_step(st);
  sqlite3_finalize(st);
  return sqlite3_changes(h);
}

// Marking the account's rows cleared as the plain statements do it: one UPDATE a status column,
// in one transaction, a reconciled row left as it is, and the cleared balance read again.
// Answers the rows written.
int markFloor(qint64 account) {
  sqlite3* h = handle();
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  const int rows =
      run(h, "UPDATE Transactions SET Status = ?1 WHERE AccountID = ?2 AND Status IS NOT 2", 1,
          account) +
      run(h, "UPDATE Transactions SET Status2 = ?1 WHERE CategoryID = ?2 AND Status2 IS NOT 2", 1,
          account) +
      run(h, "UPDATE Splits SET Status = ?1 WHERE CategoryID = ?2 AND Status IS NOT 2", 1, account);
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  clearedFloor(account);
  return rows;
}

// The recorded rows of a list: no blank entry row, no projected reminder.
int recordedRows(const CustomListBox& l, const std::vector<int>& rows) {
  int n = 0;
  for (const int r : rows) {
    const QVariant tag = l.RowTagRef(r);
    if (tag.isValid() && !tag.toString().isEmpty() &&
        !tag.toString().startsWith(QLatin1String("reminder;")))
      ++n;
  }
  return n;
}

std::vector<int> allRows(const CustomListBox& l) {
  std::vector<int> rows(static_cast<size_t>(l.RowCount()));
  for (int r = 0; r < l.RowCount(); ++r) rows[size_t(r)] = r;
  return rows;
}

void fail(benchmark::State& state, const QString& why) {
  state.SkipWithError(why.toUtf8().constData());
}

void BM_RegisterFloor(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) rows = registerFloor(gFixture->busiest, false);
  state.counters["rows"] = rows;
}

void BM_MarkFloor(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) rows = markFloor(gFixture->busiest);
  state.counters["rows"] = rows;
  restoreStatuses();
}

// ---- The register ----

void BM_RegisterSelectAll(benchmark::State& state) {
  MainWindow& w = *gFixture->window;
  for (auto _ : state) {
    state.PauseTiming();
    list().ListIndex(0);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    w.EditSelectAllHandler();
    QCoreApplication::processEvents();
  }
  const int rows = recordedRows(list(), list().SelectedRows());
  const int floor = registerFloor(gFixture->busiest, false);
  state.counters["rows"] = rows;
  if (list().SelCount() != list().RowCount() || rows != floor)
    fail(state, QStringLiteral("%1 rows selected of %2, floor %3")
                    .arg(rows)
                    .arg(list().RowCount())
                    .arg(floor));
}

void BM_RegisterMarkCleared(benchmark::State& state) {
  MainWindow& w = *gFixture->window;
  int marked = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.EditSelectAllHandler();
    // What the command will write: every recorded row not reconciled on this side.
    const int column = int(Preferences::ClearedColumnIndex());
    marked = 0;
    for (const int r : list().SelectedRows()) {
      if (recordedRows(list(), {r}) &&
          list().CellTagRef(r, column).toString() != QLatin1String("R"))
        ++marked;
    }
    QCoreApplication::processEvents();
    state.ResumeTiming();
    w.MarkCleared(true);
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = marked;
  const int floor = markFloor(gFixture->busiest);
  if (marked != floor)
    fail(state, QStringLiteral("%1 rows marked, floor %2").arg(marked).arg(floor));
  restoreStatuses();
}

// A change from another window to a row of a 5,000-row selection.
void BM_RegisterRefreshKeepingSelection(benchmark::State& state) {
  MainWindow& w = *gFixture->window;
  Data::CWDatabase& db = *gFixture->shell.db;
  const int selected = std::min(5000, list().RowCount() - 10);
  double amount = 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<int> rows(static_cast<size_t>(selected));
    for (int i = 0; i < selected; ++i) rows[size_t(i)] = 5 + i;
    list().SelectRows(std::move(rows));
    const qint64 id = list().RowTagRef(5 + selected / 2).toLongLong();
    amount = amount == 1 ? 2 : 1;
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Withdrawal = %1 WHERE ID = %2 AND "
                                     "Withdrawal IS NOT NULL")
                          .arg(amount)
                          .arg(id),
                      Data::CommitFlag::Yes);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    // What every main window on the file is told after another window's change.
    w.RefreshAccountsAfterAdding({gFixture->busiest}, {});
    settle();
  }
  const int rows = recordedRows(list(), allRows(list()));
  const int floor = registerFloor(gFixture->busiest, false);
  state.counters["rows"] = rows;
  if (list().SelCount() != selected || rows != floor)
    fail(state, QStringLiteral("%1 rows selected of %2 after the refresh; %3 rows, floor %4")
                    .arg(list().SelCount())
                    .arg(selected)
                    .arg(rows)
                    .arg(floor));
  list().ListIndex(0);
}

// ---- The whole window refreshed ----

// What Preferences' OK (every refresh of the whole window) shows again, done bare: every open
// account's balance from its rows (the sidebar's one grouped sum) and the busiest register's
// rows stepped.
void BM_WholeRefreshFloor(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) {
    const Bench::BareFigures figures = Bench::bareFigures(handle());
    benchmark::DoNotOptimize(figures.total);
    rows = registerFloor(gFixture->busiest, false);
  }
  state.counters["rows"] = rows;
}

// Preferences' OK with 5,000 rows of the busiest register selected: the sidebar refilled and
// the register shown again, up to its sort-done step.
void BM_WholeWindowRefresh(benchmark::State& state) {
  MainWindow& w = *gFixture->window;
  const int selected = std::min(5000, list().RowCount() - 10);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<int> rows(static_cast<size_t>(selected));
    for (int i = 0; i < selected; ++i) rows[size_t(i)] = 5 + i;
    list().SelectRows(std::move(rows));
    QCoreApplication::processEvents();
    state.ResumeTiming();
    w.RefreshWindowContents(true, true);
    settle();
  }
  const int rows = recordedRows(list(), allRows(list()));
  const int floor = registerFloor(gFixture->busiest, false);
  state.counters["rows"] = rows;
  if (rows != floor || w.CurrentAccountID() != gFixture->busiest)
    fail(state, QStringLiteral("%1 rows after the refresh, floor %2").arg(rows).arg(floor));
  list().ListIndex(0);
}

// ---- The reconcile window ----

// Until a window's rows have painted (a paint event on a widget `rows` names) and the event
// loop then has nothing left to do: `stopped` runs there, as the loop is about to wait. Watches
// from when it is made.
class PaintedAndIdle : public QObject {
 public:
  PaintedAndIdle(std::function<bool(QObject*)> rows, std::function<void()> stopped)
      : mRows(std::move(rows)), mStopped(std::move(stopped)) {
    qApp->installEventFilter(this);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, dispatcher] {
      if (!mPainted || mDone) return;
      mDone = true;
      mStopped();
      // The wait ahead ends at once: the caller's loop goes on.
      dispatcher->wakeUp();
    });
  }
  ~PaintedAndIdle() override { qApp->removeEventFilter(this); }

  // Runs the event loop until then (a minute at most: a window that never paints fails).
  bool wait() {
    bool late = false;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, this, [&late] { late = true; });
    limit.start(60000);
    while (!mDone && !late) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return mDone;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!mPainted && e->type() == QEvent::Paint && mRows(o)) mPainted = true;
    return false;
  }

 private:
  std::function<bool(QObject*)> mRows;
  std::function<void()> mStopped;
  bool mPainted = false, mDone = false;
};

// The working window's designed size, and its list's, where a screenful of rows is painted.
const QSize kReconcileWindowSize(1011, 600);
const QRect kReconcileListPlace(20, 176, 971, 408);

// The rows a statement steps, every column read; the first `keep` rows' columns also kept as
// texts, for a screenful to paint.
int stepKeeping(sqlite3* h, const char* sql, qint64 account, std::vector<QStringList>& kept,
                size_t keep) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, account);
  int rows = 0;
  const int columns = sqlite3_column_count(st);
  qint64 sum = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++rows;
    const bool keeping = kept.size() < keep;
    QStringList texts;
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
          sum += sqlite3_column_int64(st, c);
          break;
        case SQLITE_FLOAT:
          sum += qint64(sqlite3_column_double(st, c));
          break;
        case SQLITE_TEXT:
          benchmark::DoNotOptimize(sqlite3_column_text(st, c));
          sum += sqlite3_column_bytes(st, c);
          break;
        default:
          break;
      }
      if (keeping)
        texts.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                       sqlite3_column_bytes(st, c)));
    }
    if (keeping) kept.push_back(std::move(texts));
  }
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(st);
  return rows;
}

// A plain window of the working window's size that paints the rows it is given in its list's
// place, ten texts a row under a heading row, and nothing else.
class PlainRowsWindow : public QWidget {
 public:
  explicit PlainRowsWindow(std::vector<QStringList> rows) : mRows(std::move(rows)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kReconcileWindowSize);
  }
  // The rows a screenful of the list holds in this font.
  static size_t screenful() {
    return size_t(std::max(0, kReconcileListPlace.height() / lineHeight() - 1));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int line = lineHeight();
    const int column = kReconcileListPlace.width() / 10;
    for (size_t i = 0; i < mRows.size(); ++i) {
      const int y = kReconcileListPlace.top() + int(i + 2) * line;
      for (int c = 0; c < 10 && c < mRows[i].size(); ++c)
        painter.drawText(kReconcileListPlace.left() + c * column + 4, y, mRows[i][c]);
    }
  }

 private:
  static int lineHeight() { return QFontMetrics(QApplication::font()).height() + 4; }
  std::vector<QStringList> mRows;
};

// The bare work under the reconcile window's opening: the account's unreconciled rows stepped
// (registerFloor's statements), its cleared balance summed, and a plain window shown with the
// first screenful of those rows, until it has painted and the event loop is idle, when
// `stopped` runs; the window goes after. Answers the rows stepped (-1: it never painted);
// `painted` the rows painted.
int reconcileFloor(qint64 account, const std::function<void()>& stopped,
                   int* painted = nullptr) {
  sqlite3* h = handle();
  const size_t screenful = PlainRowsWindow::screenful();
  std::vector<QStringList> kept;
  kept.reserve(screenful);
  int rows = stepKeeping(
      h, "SELECT " CW_COLUMNS " FROM Transactions WHERE AccountID = ? AND Status IS NOT 2",
      account, kept, screenful);
  rows += stepKeeping(
      h, "SELECT " CW_COLUMNS " FROM Transactions WHERE CategoryID = ? AND Status2 IS NOT 2",
      account, kept, screenful);
  rows += stepKeeping(h,
                      "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, "
                      "T.AccountID, T.TransactionDate, T.Number, T.PayeeID FROM Splits S JOIN "
                      "Transactions T ON T.ID = S.TransactionID WHERE S.CategoryID = ? AND "
                      "S.Status IS NOT 2",
                      account, kept, screenful);
  clearedFloor(account);
  if (painted) *painted = int(kept.size());
  PlainRowsWindow window(std::move(kept));
  PaintedAndIdle watch([&window](QObject* o) { return o == &window; }, stopped);
  window.show();
  return watch.wait() ? rows : -1;
}

void BM_ReconcileFloor(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) {
    rows = registerFloor(gFixture->busiest, true);
    clearedFloor(gFixture->busiest);
  }
  state.counters["rows"] = rows;
}

void BM_ReconcileOpenFloor(benchmark::State& state) {
  int rows = 0, painted = 0;
  for (auto _ : state) {
    rows = reconcileFloor(gFixture->busiest, [&] { state.PauseTiming(); }, &painted);
    if (rows < 0) {
      fail(state, QStringLiteral("the plain window never painted"));
      return;
    }
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["painted"] = painted;
  if (const int stepped = registerFloor(gFixture->busiest, true); rows != stepped)
    fail(state, QStringLiteral("the floor stepped %1 rows, the register's statements %2")
                    .arg(rows)
                    .arg(stepped));
}

std::unique_ptr<ReconcileWindow2> openReconcile() {
  auto w = std::make_unique<ReconcileWindow2>(gFixture->busiest, QDateTime(),
                                              QDateTime(QDate(2100, 1, 1), QTime(0, 0)),
                                              Platform::Currency(), false, false);
  w->show();
  QCoreApplication::processEvents();
  return w;
}

// The reconcile window opened as the user opens it: the register's Reconcile button, the
// statement's end and balance typed in the prompt, and its Next, from which `started` to the
// window shown, its rows painted and the event loop idle, when `stopped`; then Finish later
// closes it. Answers the rows it listed and its cleared balance (rows -1: it never opened or
// never painted).
struct Opened {
  int rows = -1;
  Platform::Currency cleared;
};
template <class Started, class Stopped>
Opened openThroughTheButton(Started started, Stopped stopped) {
  Opened out;
  std::optional<PaintedAndIdle> watch;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (auto* prompt = qobject_cast<ReconcileWindow*>(shown)) {
      prompt->EndDate->setDateValue(QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
      prompt->BalanceField->setText(QStringLiteral("0"));
      watch.emplace(
          [](QObject* o) {
            auto* working = qobject_cast<ReconcileWindow2*>(
                o->isWidgetType() ? static_cast<QWidget*>(o)->window() : nullptr);
            return working && o == working->RegisterList->viewport();
          },
          [&] { stopped(); });
      started();
      prompt->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    auto* working = qobject_cast<ReconcileWindow2*>(shown);
    if (!working || !watch) return;
    const bool painted = watch->wait();
    watch.reset();
    if (painted) {
      out.rows = working->RegisterList->RowCount();
      out.cleared = working->CurrentFigures().cleared;
    }
    working->FinishLaterButton->click();
  });
  gFixture->window->registerPage()->ReconcileButton->Push();
  return out;
}

void BM_ReconcileOpen(benchmark::State& state) {
  Opened opened;
  for (auto _ : state) {
    state.PauseTiming();
    opened = openThroughTheButton([&] { state.ResumeTiming(); }, [&] { state.PauseTiming(); });
    if (opened.rows < 0) {
      fail(state, QStringLiteral("the reconcile window never painted its rows"));
      return;
    }
    // The register shown again after the window closed, untimed.
    settle();
    state.ResumeTiming();
  }
  const int rows = opened.rows;
  state.counters["rows"] = rows;
  const int floor = reconcileFloor(gFixture->busiest, [] {});
  // The cleared balance the window shows is the balance passes' own, to the cent.
  const Platform::Currency passes =
      gFixture->shell.db->GetAccountBalance(gFixture->busiest, true, QDate(2100, 1, 1));
  if (rows != floor)
    fail(state, QStringLiteral("%1 rows listed, floor %2").arg(rows).arg(floor));
  else if (opened.cleared != passes)
    fail(state, QStringLiteral("cleared balance %1, the balance passes' %2")
                    .arg(opened.cleared.toDouble(), 0, 'f', 4)
                    .arg(passes.toDouble(), 0, 'f', 4));
}

void BM_ReconcileSelectAll(benchmark::State& state) {
  std::unique_ptr<ReconcileWindow2> w = openReconcile();
  for (auto _ : state) {
    state.PauseTiming();
    w->RegisterList->ListIndex(0);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    w->btnSelectAll->click();
    QCoreApplication::processEvents();
  }
  const int rows = w->RegisterList->SelCount();
  state.counters["rows"] = rows;
  const int floor = registerFloor(gFixture->busiest, true);
  if (rows != w->RegisterList->RowCount() || rows != floor)
    fail(state, QStringLiteral("%1 rows selected, floor %2").arg(rows).arg(floor));
}

// The reconcile rows marked cleared, then uncleared again outside the timing, so each mark
// meets the rows as the window opened with them.
void BM_ReconcileMarkCleared(benchmark::State& state) {
  std::unique_ptr<ReconcileWindow2> w = openReconcile();
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w->RegisterList->ListIndex(0);
    w->btnSelectAll->click();
    rows = w->RegisterList->SelCount();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    w->MarkClearedButton->click();
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = rows;
  const int floor = markFloor(gFixture->busiest);
  if (rows != floor) fail(state, QStringLiteral("%1 rows marked, floor %2").arg(rows).arg(floor));
  w.reset();
  restoreStatuses();
}

// The reconcile window's Finish now with 5,000 rows of the busiest register selected: the
// register's Reconcile button, the statement's end and balance typed (untimed: the balance is
// the cleared balance the window shows, so Finish is allowed), and Finish now pressed, timed to
// the register shown again.
void BM_ReconcileFinish(benchmark::State& state) {
  MainWindow& w = *gFixture->window;
  // Listed as the program lists its windows: the change report reaches it.
  app().MainWindows.append(&w);
  // No row ticked: what is timed is the Finish and the register shown again, the same whatever
  // the runs before this one marked (they are put back when it ends).
  Data::CWDatabase& db = *gFixture->shell.db;
  const QString a = QString::number(gFixture->busiest);
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Transactions SET Status = 0 WHERE AccountID = %1 AND Status = 1")
          .arg(a),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Transactions SET Status2 = 0 WHERE CategoryID = %1 AND Status2 = 1")
          .arg(a),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Splits SET Status = 0 WHERE CategoryID = %1 AND Status = 1").arg(a),
      Data::CommitFlag::Yes);
  w.RefreshAccountsAfterAdding({gFixture->busiest}, {});
  settle();
  const QDate end(2100, 1, 1);
  const Platform::Currency cleared = [] { return openReconcile()->CurrentFigures().cleared; }();
  const int selected = std::min(5000, list().RowCount() - 10);
  bool finished = false;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<int> rows(static_cast<size_t>(selected));
    for (int i = 0; i < selected; ++i) rows[size_t(i)] = 5 + i;
    list().SelectRows(std::move(rows));
    QCoreApplication::processEvents();
    finished = false;
    bool timing = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        if (auto* prompt = qobject_cast<ReconcileWindow*>(shown)) {
          prompt->EndDate->setDateValue(QDateTime(end, QTime(0, 0)));
          prompt->BalanceField->setText(QString::number(cleared.toDouble(), 'f', 2));
          prompt->OKCancelButtonsContainer1->OKButton()->click();
          return;
        }
        auto* working = qobject_cast<ReconcileWindow2*>(shown);
        if (!working || working->CurrentFigures().difference.count() != 0) return;
        QCoreApplication::processEvents();
        timing = true;
        state.ResumeTiming();
        working->FinishNowButton->click();
        finished = working->ButtonResult == 0;
      });
      w.registerPage()->ReconcileButton->Push();
    }
    if (!timing) state.ResumeTiming();
    QCoreApplication::processEvents();
    settle();
    if (!finished) break;
  }
  app().MainWindows.removeAll(&w);
  const int rows = recordedRows(list(), allRows(list()));
  const int floor = registerFloor(gFixture->busiest, false);
  state.counters["rows"] = rows;
  if (!finished)
    fail(state, QStringLiteral("Finish now did not finish"));
  else if (list().SelCount() != selected || rows != floor)
    fail(state, QStringLiteral("%1 rows selected of %2 after Finish; %3 rows, floor %4")
                    .arg(list().SelCount())
                    .arg(selected)
                    .arg(rows)
                    .arg(floor));
  list().ListIndex(0);
  restoreStatuses();
}

// ---- The reconcile window's first opening in a new process ----

// This program run again as the child of a first opening: `kFirstOpeningChild <mode> <file>
// <account>`, the mode "open" (the program's start on the file, then the reconcile window opened
// through the register's Reconcile button) or "floor" (the file opened, then the floor's
// statements). It prints what the timed part read and took: "<rows> <cleared ten-thousandths>
// <wall ns> <cpu ns>".
constexpr char kFirstOpeningChild[] = "--reconcile-first-opening-child";

qint64 cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Ends the child at once: what is left to tear down is no part of what it timed.
[[noreturn]] void leaveChild(qint64 rows, qint64 cleared, qint64 wall, qint64 cpu) {
  std::printf("%lld %lld %lld %lld\n", static_cast<long long>(rows),
              static_cast<long long>(cleared), static_cast<long long>(wall),
              static_cast<long long>(cpu));
  std::fflush(stdout);
  QDir(Bench::scratchFolder()).removeRecursively();
  ::_exit(0);
}

int firstOpeningChild(const QString& mode, const QString& path, qint64 account) {
  auto* f = new Fixture;
  f->shell.db = std::make_shared<Data::CWDatabase>();
  f->shell.db->setDatabaseFile(path);
  if (!f->shell.db->Connect()) return 1;
  UI::setShell(&f->shell);
  f->shell.openAsTheProgramDoes();
  app().MainDatabase = f->shell.db;
  f->busiest = account;
  gFixture = f;
  QElapsedTimer wall;
  if (mode == QLatin1String("floor")) {
    {
      // A first window shown and painted, as the program's start shows its main window before
      // its Reconcile button: the display's and the fonts' first use is no part of the floor.
      PlainRowsWindow first({{QStringLiteral("0123456789 Reconcile")}});
      PaintedAndIdle watch([&first](QObject* o) { return o == &first; }, [] {});
      first.show();
      watch.wait();
    }
    QCoreApplication::processEvents();
    qint64 cpu = 0, spent = 0, elapsed = 0;
    wall.start();
    cpu = cpuNow();
    const int rows = reconcileFloor(account, [&] {
      spent = cpuNow() - cpu;
      elapsed = wall.nsecsElapsed();
    });
    leaveChild(rows, 0, elapsed, spent);
  }
  // The program's start on the busiest register, where its Reconcile button is.
  startWindow(*f);
  f->window->SwitchPage(4, account, -1, false);
  QCoreApplication::processEvents();
  settle();
  qint64 cpu = 0, spent = 0, elapsed = 0;
  const Opened opened = openThroughTheButton(
      [&] {
        wall.start();
        cpu = cpuNow();
      },
      [&] {
        spent = cpuNow() - cpu;
        elapsed = wall.nsecsElapsed();
      });
  leaveChild(opened.rows, opened.cleared.count(), elapsed, spent);
}

struct ChildRun {
  bool ok = false;
  qint64 rows = 0, cleared = 0, wall = 0, cpu = 0;
};

ChildRun runFirstOpeningChild(const char* mode) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QLatin1String(kFirstOpeningChild), QLatin1String(mode), gFixture->file.path,
               QString::number(gFixture->busiest)});
  ChildRun run;
  if (!child.waitForFinished(600000)) {
    child.kill();
    child.waitForFinished();
    return run;
  }
  const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
  if (child.exitCode() != 0 || parts.size() != 4) return run;
  run.rows = parts[0].toLongLong();
  run.cleared = parts[1].toLongLong();
  run.wall = parts[2].toLongLong();
  run.cpu = parts[3].toLongLong();
  run.ok = true;
  return run;
}

// The children's CPU, which the benchmark's own clock does not see, for their goal at the end.
struct FirstOpeningCpu {
  std::vector<qint64> opening, floor;
};
FirstOpeningCpu gFirstCpu;

double medianOf(std::vector<qint64> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? double(v[n / 2]) : (double(v[n / 2 - 1]) + double(v[n / 2])) / 2;
}

// Each iteration one child of `mode`, timed by the child; its CPU kept in `cpu`. The last run.
ChildRun timeChildren(benchmark::State& state, const char* mode, std::vector<qint64>& cpu) {
  ChildRun run;
  for (auto _ : state) {
    run = runFirstOpeningChild(mode);
    if (!run.ok) {
      state.SkipWithError("the child process did not end as it should");
      return run;
    }
    state.SetIterationTime(double(run.wall) / 1e9);
    cpu.push_back(run.cpu);
  }
  state.counters["rows"] = double(run.rows);
  return run;
}

void BM_ReconcileFirstFloor(benchmark::State& state) {
  timeChildren(state, "floor", gFirstCpu.floor);
}

void BM_ReconcileFirstOpen(benchmark::State& state) {
  const ChildRun run = timeChildren(state, "open", gFirstCpu.opening);
  if (!run.ok) return;
  const int floor = reconcileFloor(gFixture->busiest, [] {});
  const Platform::Currency passes =
      gFixture->shell.db->GetAccountBalance(gFixture->busiest, true, QDate(2100, 1, 1));
  if (run.rows != floor)
    fail(state, QStringLiteral("%1 rows listed, floor %2").arg(run.rows).arg(floor));
  else if (run.cleared != passes.count())
    fail(state, QStringLiteral("cleared balance %1, the balance passes' %2")
                    .arg(Platform::Currency::fromCount(run.cleared).toDouble(), 0, 'f', 4)
                    .arg(passes.toDouble(), 0, 'f', 4));
}

// The goal in the children's CPU: at most twice the floor's, as their wall time.
bool firstOpeningCpuMet(int size) {
  const double opening = medianOf(gFirstCpu.opening), floor = medianOf(gFirstCpu.floor);
  const bool met = floor > 0 && opening <= 2 * floor;
  std::printf(
      "The reconcile window's first opening in a new process (%d): %.1f ms of CPU, its "
      "floor %.1f ms: %.2f x (goal 2 x) %s\n",
      size, opening / 1e6, floor / 1e6, floor > 0 ? opening / floor : 0.0, met ? "met" : "MISSED");
  gFirstCpu = {};
  return met;
}

// ---- Find over all dates ----

const char* const kT =
    "SELECT t.ID, t.AccountID, t.TransactionDate, t.Number, t.PayeeID, t.CategoryID, t.Withdrawal, "
    "t.Deposit, t.Memo, t.Rate FROM Transactions t";
const char* const kS =
    "SELECT s.ID, s.TransactionID, s.CategoryID, s.Withdrawal, s.Deposit, s.Memo, s.Rate, "
    "t.AccountID, t.TransactionDate, t.Number, t.PayeeID FROM Splits s JOIN Transactions t ON "
    "t.ID = s.TransactionID";
const char* const kDates =
    " DATE(t.TransactionDate) >= '1900-01-01' AND DATE(t.TransactionDate) <= '2100-12-31'";
const char* const kOther = " JOIN Accounts o ON o.ID = %1.CategoryID AND COALESCE(o.Type, 0) <> 10";

// The search's four passes as plain statements: the transactions, the split lines of those
// the first did not find (none, as every transaction is dated), and both as the other side of
// a transfer sees them.
int findFloor() {
  sqlite3* h = handle();
  const auto step = [h](const std::string& sql) {
    return Bench::StepAllColumns(h, sql.c_str(), std::nullopt);
  };
  const std::string dates = kDates;
  const QByteArray otherT = QString::fromLatin1(kOther).arg(QStringLiteral("t")).toUtf8();
  const QByteArray otherS = QString::fromLatin1(kOther).arg(QStringLiteral("s")).toUtf8();
  return step(std::string(kT) + " WHERE" + dates) +
         step(std::string(kS) + " WHERE s.ReminderID IS NULL AND" + dates + " AND NOT (" + dates +
              ")") +
         step(std::string(kT) + otherT.constData() + " WHERE" + dates) +
         step(std::string(kS) + otherS.constData() + " WHERE s.ReminderID IS NULL AND" + dates);
}

void BM_FindFloor(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) rows = findFloor();
  state.counters["rows"] = rows;
}

void BM_FindAllDates(benchmark::State& state) {
  auto w = std::make_unique<FindWindow>();
  w->show();
  QCoreApplication::processEvents();
  w->DateCheck->setChecked(true);
  w->StartDate->setDateValue(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
  w->EndDate->setDateValue(QDateTime(QDate(2100, 12, 31), QTime(0, 0)));
  int rows = 0;
  for (auto _ : state) {
    w->Find();
    QCoreApplication::processEvents();
    rows = w->TxList->RowCount();
  }
  state.counters["rows"] = rows;
  const int floor = findFloor();
  if (rows != floor) fail(state, QStringLiteral("%1 rows listed, floor %2").arg(rows).arg(floor));
  w->close();
}

std::string named(const char* name, int size) {
  char text[128];
  std::snprintf(text, sizeof text, "%s/%d", name, size);
  return text;
}

void registerBenchmarks(int size, Bench::RatioReporter& reporter) {
  const auto add = [&](const char* name, void (*fn)(benchmark::State&), int repetitions = 9) {
    benchmark::RegisterBenchmark(named(name, size).c_str(), fn)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        // The fill lends work to other threads: the CPU the user's machine spends is the
        // process's.
        ->MeasureProcessCPUTime()
        ->UseRealTime();
  };
  const auto addChild = [&](const char* name, void (*fn)(benchmark::State&)) {
    // Timed by the child itself, from its start of the work to the rows shown.
    benchmark::RegisterBenchmark(named(name, size).c_str(), fn)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true)
        ->UseManualTime();
  };
  const auto goal = [&](const char* name, const char* floor) {
    reporter.requireRatio(named(name, size), 2, named(floor, size));
    reporter.requireCpuRatio(named(name, size), 2, named(floor, size));
  };
  // Each wait runs right after its floor, so the two meet the same load.
  add("RegisterFloor", BM_RegisterFloor);
  add("RegisterSelectAll", BM_RegisterSelectAll);
  add("refresh keeping the selection", BM_RegisterRefreshKeepingSelection);
  add("ReconcileFinishFloor", BM_RegisterFloor);
  add("the reconcile window's Finish", BM_ReconcileFinish, 5);
  add("whole refresh floor", BM_WholeRefreshFloor, 5);
  add("Preferences' OK refreshing the window", BM_WholeWindowRefresh, 5);
  add("MarkFloor", BM_MarkFloor);
  add("RegisterMarkCleared", BM_RegisterMarkCleared);
  add("ReconcileFloor", BM_ReconcileFloor);
  add("ReconcileOpenFloor", BM_ReconcileOpenFloor);
  add("ReconcileOpen", BM_ReconcileOpen, 5);
  add("ReconcileSelectAll", BM_ReconcileSelectAll, 5);
  add("ReconcileMarkCleared", BM_ReconcileMarkCleared, 5);
  addChild("ReconcileFirstFloor", BM_ReconcileFirstFloor);
  addChild("ReconcileFirstOpen", BM_ReconcileFirstOpen);
  add("FindFloor", BM_FindFloor, 5);
  add("Find's list over all dates", BM_FindAllDates, 5);
  goal("RegisterSelectAll", "RegisterFloor");
  goal("refresh keeping the selection", "RegisterFloor");
  goal("the reconcile window's Finish", "ReconcileFinishFloor");
  goal("Preferences' OK refreshing the window", "whole refresh floor");
  goal("RegisterMarkCleared", "MarkFloor");
  goal("ReconcileOpen", "ReconcileOpenFloor");
  goal("ReconcileSelectAll", "ReconcileFloor");
  goal("ReconcileMarkCleared", "MarkFloor");
  // The children's CPU is checked after the run (firstOpeningCpuMet).
  reporter.requireRatio(named("ReconcileFirstOpen", size), 2, named("ReconcileFirstFloor", size));
  goal("Find's list over all dates", "FindFloor");
}

}  // namespace

int main(int argc, char** argv) {
  // The windows shown and painted on a display under a window manager, as the user's are: what
  // the display and the window manager take of an opening is part of the wait. Without them,
  // offscreen, as said.
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
    std::printf("bench_selection: Xvfb or openbox is missing (scripts/install-deps installs "
                "them): the windows are shown offscreen\n");
  else if (const std::optional<int> code = Bench::runAgainUnderWindowManager(
               "bench_selection", CW_WITH_WINDOW_MANAGER, argc, argv))
    return *code;
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  if (argc == 5 && std::strcmp(argv[1], kFirstOpeningChild) == 0)
    return firstOpeningChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             QByteArray(argv[4]).toLongLong());
  Bench::initializeInterleaved(argc, argv);
  std::vector<int> sizes{100000, 300000};
  if (const int one = qEnvironmentVariableIntValue("CW_SELECTION_TRANSACTIONS"); one > 0)
    sizes = {one};
  bool ok = true;
  for (const int size : sizes) {
    gFixture = makeFixture(size);
    char heading[96];
    std::snprintf(
        heading, sizeof heading,
        "Selections and long windows on the %d-transaction file, beside their floors:", size);
    Bench::RatioReporter reporter(named("RegisterFloor", size), heading, " x");
    registerBenchmarks(size, reporter);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    ok = reporter.goalsMet() && ok;
    ok = firstOpeningCpuMet(size) && ok;
    delete gFixture->window;
    app().MainDatabase.reset();
    gFixture->shell.SetMainDatabase(nullptr);
  }
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
