// Recording on the generated data file: 1,000 entries with three split lines and two tags each
// through the saver (row, lines, line tags, payee memory, one transaction per entry), next to
// bare inserts of the same rows through one prepared statement each on the plain SQLite API,
// also one transaction per entry.
//
// Then one recorded entry with each register shown in a main window on generated 100,000- and
// 300,000-transaction files (an account's register, the busiest register, the all-accounts
// register), timed from the save through the program's change report to the row shown, beside
// the bare work for the same screen: the INSERT in its own transaction, the new row read back
// with its names, and the balances the screen shows (the account's, summed over its rows). The
// row is checked shown once, the register one row longer, and the balance shown the floor's.
// And entries saved from the Add Transaction form over the busiest register, as a user saves
// them: the New button, the form's fields filled, and its Record button pressed, timed from the
// press to the row shown: with a known payee and category; with a payee the file does not know
// yet; with a new category (its question answered Yes and its window saved, the window's own
// opening left out as the user's time); and a transfer to another account, whose balance the
// sidebar shows too. Each beside its floor: the same rows written bare (the new payee's or
// category's row with the entry), read back, and the balances summed.
// Every goal is at most 2x its floor in wall time and in the CPU of every thread.
//
// CW_RECORD_TRANSACTIONS=n runs one size only (0: none).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Folders.h"
#include "platform/timer/Timer.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/GeneratedFileShell.h"
#include "support/MainWindowStart.h"
#include "support/PlainSql.h"
#include "support/RatioReporter.h"
#include "support/StepFloor.h"
#include "transactions/ItemOpener.h"
#include "transactions/RecordAction.h"
#include "transactions/RecordInApp.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionSaver.h"
#include "transactions/TransactionWindows.h"
#include "ui/AppShell.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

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

// ---- One recorded entry with a register shown ----

// The program's shell, which names the category its window recorded last from the application.
struct RecordShell : Bench::GeneratedFileShell {
  qint64 LastAddedCategoryID() const override { return app().LastAddedCategoryID; }
};

struct WindowFixture {
  RecordShell shell;
  Bench::GeneratedDataFile& file = shell.file;
  MainWindow* window = nullptr;
  qint64 busiest = 0;
  qint64 category = 0;
  qint64 transferTo = 0;  // the other account of the form's transfers
  int entries = 0;  // recorded so far, each on a day of its own
};

WindowFixture* gWindow = nullptr;

WindowFixture* makeWindowFixture(int transactions) {
  auto* f = new WindowFixture;
  Bench::DataGeneratorOptions options;
  options.transactions = transactions;
  f->shell.generate(QStringLiteral("record-%1.cwd").arg(transactions), options);
  f->shell.openAsTheProgramDoes();
  app().MainDatabase = f->shell.db;
  f->busiest = f->shell.busiestAccount();
  f->category = f->file.groceries;
  f->transferTo = f->busiest == f->file.savings ? f->file.checking : f->file.savings;
  Preferences::ResetAllToDefaults();
  f->window = new MainWindow();
  // Listed as the application lists the windows it opens: the change report reaches it.
  app().MainWindows.append(f->window);
  // The Add Transaction form, as the program registers it.
  Transactions::InstallTransactionHosts();
  Transactions::InstallTransactionWindows();
  // The category window a new category opens.
  Entities::InstallEntityWindows();
  f->window->resize(1500, 800);
  f->window->show();
  QCoreApplication::processEvents();
  Bench::settle(*f->window);
  return f;
}

RegisterListBox& list() { return *gWindow->window->registerPage()->RegisterList; }

// Until the register's deferred step after a sort has run.
void settle() { Bench::settleSort(*gWindow->window); }

// The entry of each trial: a withdrawal in the middle of the file's years, so it lands among
// the rows and every later running balance moves.
QDate entryDate() { return QDate(2015, 3, 7).addDays(gWindow->entries % 3000); }
constexpr double kAmount = 12.34;

// The form's side of Record, filled as a user fills it.
struct EntryForm : Transactions::RecordForm {
  Transactions::TransactionDraft d;
  bool checkSplitOpen() override { return false; }
  bool skipReminder() const override { return false; }
  bool validateInput() override { return true; }
  Transactions::TransactionDraft draft() const override { return d; }
  void finish(qint64) override {}
};

// ---- The floors ----

// The account's balance as the screen shows it: its opening balance and every row that moves
// it, its own, the transfers in and the split lines in, summed bare.
qint64 balanceFloor(sqlite3* h, qint64 account) {
  const auto total = [&](const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, account);
    double v = 0;
    if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return v;
  };
  const double sum =
      total("SELECT COALESCE(InitialBalance, 0) FROM Accounts WHERE ID = ?") +
      total("SELECT TOTAL(Deposit) - TOTAL(Withdrawal) FROM Transactions WHERE AccountID = ?") +
      total(
          "SELECT TOTAL(Withdrawal * COALESCE(Rate, 1)) - TOTAL(Deposit * COALESCE(Rate, 1)) "
          "FROM Transactions WHERE CategoryID = ?") +
      total("SELECT TOTAL(Withdrawal) - TOTAL(Deposit) FROM Splits WHERE CategoryID = ?");
  // In the units the window keeps balances in.
  return Platform::Currency::fromDouble(std::round(sum * 100) / 100).count();
}

// What the form's entry brings besides its row.
enum class Entry { KnownNames, NewPayee, NewCategory, Transfer };

// A name no row of the file has yet, one for each entry.
QString newName(const char* what) {
  return QStringLiteral("Bench %1 %2").arg(QLatin1String(what)).arg(gWindow->entries);
}

// The bare work of the screen after one entry: the new payee's or category's row written, each
// in its own transaction as the form commits it, the entry's row in its own, read back with the
// names it shows, and the account's balance summed (and a transfer's other account's). Answers
// the rows read.
int recordFloor(qint64 account, qint64* balance, Entry entry = Entry::KnownNames) {
  sqlite3* h = gWindow->shell.db->handle();
  qint64 payee = gWindow->file.payeeIds.at(0), category = gWindow->category;
  if (entry == Entry::NewPayee) {
    Bench::PlainStatement insert(h, "INSERT INTO Payees (Name) VALUES (?)");
    insert.run({newName("payee")});
    payee = insert.lastId();
  } else if (entry == Entry::NewCategory) {
    Bench::PlainStatement insert(h,
                                 "INSERT INTO Accounts (Name, Type, Expense, TaxRelated, "
                                 "YodleeCategoryID) VALUES (?, 10, 1, 0, -1)");
    insert.run({newName("category")});
    category = insert.lastId();
  } else if (entry == Entry::Transfer) {
    category = gWindow->transferTo;
  }
  Bench::PlainExec(h, "BEGIN");
  Bench::PlainStatement insert(h,
                               "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                               "CategoryID, Withdrawal, Memo, Status, Status2) VALUES (?, ?, ?, "
                               "?, 12.34, 'floor', 0, 0)");
  insert.run({account, entryDate(), payee, category});
  const qint64 id = insert.lastId();
  Bench::PlainExec(h, "COMMIT");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h,
                     "SELECT T.ID, T.TransactionDate, T.Number, P.Name, C.Name, A.Name, "
                     "T.Withdrawal, T.Deposit, T.Memo, T.Status FROM Transactions T LEFT JOIN "
                     "Payees P ON P.ID = T.PayeeID LEFT JOIN Accounts C ON C.ID = T.CategoryID "
                     "JOIN Accounts A ON A.ID = T.AccountID WHERE T.ID = ?",
                     -1, &st, nullptr);
  sqlite3_bind_int64(st, 1, id);
  const int rows = Bench::StepReadingColumns(st);
  sqlite3_finalize(st);
  const qint64 sum = balanceFloor(h, account);
  if (entry == Entry::Transfer) (void)balanceFloor(h, gWindow->transferTo);
  if (balance) *balance = sum;
  return rows;
}

void fail(benchmark::State& state, const QString& why) {
  state.SkipWithError(why.toUtf8().constData());
}

// The register of `shown` (0: every account), filled afresh as its page opens.
void showRegister(qint64 shown) {
  gWindow->window->SwitchPage(4, shown, -1, false);
  QCoreApplication::processEvents();
  settle();
}

void BM_Floor(benchmark::State& state, qint64 account, Entry entry = Entry::KnownNames) {
  int rows = 0;
  for (auto _ : state) {
    rows = recordFloor(account, nullptr, entry);
    ++gWindow->entries;
  }
  state.counters["rows"] = rows;
}

// One entry recorded in `account` while the register of `shown` is on screen.
void BM_Record(benchmark::State& state, qint64 account, qint64 shown) {
  MainWindow& w = *gWindow->window;
  // The floors' rows are the file's too: the register opens on them.
  showRegister(shown);
  int shownRows = 0, before = 0;
  qint64 id = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before = list().RowCount();
    EntryForm form;
    form.d.accountId = account;
    form.d.viewingAccountId = shown;
    form.d.date = entryDate();
    form.d.payeeId = gWindow->file.payeeIds.at(0);
    form.d.payeeText = QStringLiteral("payee");
    form.d.categoryId = gWindow->category;
    form.d.categoryText = QStringLiteral("Groceries");
    form.d.withdrawal = Platform::Currency::fromDouble(kAmount);
    form.d.memo = QStringLiteral("recorded");
    ++gWindow->entries;
    QCoreApplication::processEvents();
    state.ResumeTiming();
    const Transactions::RecordOutcome outcome = Transactions::recordEntryInApp(form, false);
    QCoreApplication::processEvents();
    settle();
    state.PauseTiming();
    id = outcome.save.transactionId;
    shownRows = 0;
    const QString tag = QString::number(id);
    for (int r = 0; r < list().RowCount(); ++r)
      if (list().RowTagRef(r).toString() == tag) ++shownRows;
    if (outcome.kind != Transactions::RecordOutcome::Recorded || shownRows != 1 ||
        list().RowCount() != before + 1) {
      fail(state, QStringLiteral("entry %1 shown %2 times; %3 rows, %4 before")
                      .arg(id)
                      .arg(shownRows)
                      .arg(list().RowCount())
                      .arg(before));
      break;
    }
    state.ResumeTiming();
  }
  state.counters["rows"] = shownRows;
  // The balance the window shows for the account, the floor's sum over the same rows (the
  // floor's own row added to both).
  qint64 floorBalance = 0;
  recordFloor(account, &floorBalance);
  ++gWindow->entries;
  w.RefreshAccountsAfterAdding({account}, {});
  settle();
  const qint64 shownBalance = w.mAccountBalanceDict.value(account).toLongLong();
  if (shownBalance != floorBalance)
    fail(state, QStringLiteral("balance shown %1, floor %2").arg(shownBalance).arg(floorBalance));
}

// Every question answered Yes, as a user who means the new category answers.
class AnswerYes : public Platform::PromptService {
 public:
  int message(const Platform::MessageRequest&) override { return 0; }
  QStringList chooseFiles(const Platform::FileRequest&) override { return {}; }
  void error(const Platform::ErrorRequest&) override {}
  std::optional<QString> password(const Platform::PasswordRequest&) override { return {}; }
};

// One entry saved from the Add Transaction form over the register of `account`: the register's
// New button opens the form, its fields are filled as a user leaves them (untimed), and the
// timing runs from the press of Record to the row shown in the register with its balances. A
// new category's window is the user's to fill: the timing stops while it opens and goes on
// with its Save.
void BM_FormSave(benchmark::State& state, qint64 account, Entry entry = Entry::KnownNames) {
  MainWindow& w = *gWindow->window;
  showRegister(account);
  Preferences::UseTransactionForm = true;
  Data::CWDatabase& db = *gWindow->shell.db;
  const QString knownPayee = db.GetPayeeName(gWindow->file.payeeIds.at(0));
  const QString knownCategory = db.GenerateCategoryName(gWindow->category);
  Platform::PromptService& prompts = Platform::prompts();
  AnswerYes yes;
  if (entry == Entry::NewCategory) Platform::setPrompts(&yes);
  int shownRows = 0, before = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before = list().RowCount();
    const QDate day = entryDate();
    const QString payee = entry == Entry::NewPayee ? newName("payee") : knownPayee;
    const QString category = entry == Entry::NewCategory ? newName("category") : knownCategory;
    ++gWindow->entries;
    QCoreApplication::processEvents();
    bool pressed = false, categorySaved = entry != Entry::NewCategory;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        if (auto* c = qobject_cast<Entities::CategoryWindow*>(shown)) {
          state.PauseTiming();
          QCoreApplication::processEvents();
          categorySaved = c->NameField->text() == category;
          state.ResumeTiming();
          c->RecordButtonsContainer1->RecordButton()->click();
          return;
        }
        auto* e = shown ? shown->findChild<TransactionContainer*>() : nullptr;
        if (!e) return;
        while (e->InitialFocusTimer->isActive())
          QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        e->TransactionDate->setDateValue(QDateTime(day, QTime(0, 0)));
        e->PayeeCombo->setEditText(payee);
        if (entry == Entry::Transfer) {
          // The chooser's row of the other account, as the user picks it.
          const int row = e->CategoryCombo->findData(gWindow->transferTo);
          e->CategoryCombo->setCurrentIndex(row);
          if (row < 0) return;
        } else {
          e->CategoryCombo->setEditText(category);
        }
        e->DebitField->setText(QString::number(kAmount, 'f', 2));
        e->MemoField->setText(QStringLiteral("form"));
        QCoreApplication::processEvents();
        pressed = true;
        state.ResumeTiming();
        e->RecordButtonsContainer1->RecordButton()->click();
      });
      w.registerPage()->NewTxButton->Push();
    }
    if (!pressed) state.ResumeTiming();
    QCoreApplication::processEvents();
    settle();
    state.PauseTiming();
    const qint64 id = app().LastAddedTransactionID;
    shownRows = 0;
    const QString tag = QString::number(id);
    for (int r = 0; r < list().RowCount(); ++r)
      if (list().RowTagRef(r).toString() == tag) ++shownRows;
    // The entry holds the names it was given.
    const auto nameOf = [&](const char* sql) {
      auto rs = db.SQLSelectSafe(QString::fromLatin1(sql), {id});
      return rs->AfterLastRow() ? QString() : rs->IdxField(1).StringValue();
    };
    const qint64 categoryId =
        entry == Entry::Transfer ? gWindow->transferTo : gWindow->category;
    const bool names =
        nameOf("SELECT P.Name FROM Transactions T JOIN Payees P ON P.ID = T.PayeeID WHERE "
               "T.ID = ?") == payee &&
        (entry == Entry::NewCategory
             ? nameOf("SELECT C.Name FROM Transactions T JOIN Accounts C ON C.ID = T.CategoryID "
                      "WHERE T.ID = ?") == category
             : nameOf("SELECT CategoryID FROM Transactions WHERE ID = ?").toLongLong() ==
                   categoryId);
    if (!pressed || !categorySaved || !names || shownRows != 1 ||
        list().RowCount() != before + 1) {
      fail(state, QStringLiteral("entry %1 shown %2 times; %3 rows, %4 before; payee %5, "
                                 "category %6 (%7 given)")
                      .arg(id)
                      .arg(shownRows)
                      .arg(list().RowCount())
                      .arg(before)
                      .arg(nameOf("SELECT PayeeID FROM Transactions WHERE ID = ?"),
                           nameOf("SELECT CategoryID FROM Transactions WHERE ID = ?"),
                           categorySaved ? "as" : "not as"));
      break;
    }
    state.ResumeTiming();
  }
  Platform::setPrompts(&prompts);
  state.counters["rows"] = shownRows;
  // The balances the window shows, the floor's sums over the same rows (the floor's own row
  // added to both); a transfer's other account's too.
  qint64 floorBalance = 0;
  recordFloor(account, &floorBalance);
  ++gWindow->entries;
  w.RefreshAccountsAfterAdding({account}, {});
  settle();
  const qint64 shownBalance = w.mAccountBalanceDict.value(account).toLongLong();
  if (shownBalance != floorBalance)
    fail(state, QStringLiteral("balance shown %1, floor %2").arg(shownBalance).arg(floorBalance));
  if (entry == Entry::Transfer) {
    const qint64 other = gWindow->transferTo;
    const qint64 otherShown = w.mAccountBalanceDict.value(other).toLongLong();
    const qint64 otherFloor = balanceFloor(gWindow->shell.db->handle(), other);
    if (otherShown != otherFloor)
      fail(state, QStringLiteral("the other account's balance shown %1, floor %2")
                      .arg(otherShown)
                      .arg(otherFloor));
  }
}

std::string named(const char* name, int size) {
  char text[128];
  std::snprintf(text, sizeof text, "%s/%d", name, size);
  return text;
}

void registerWindowBenchmarks(int size, Bench::RatioReporter& reporter) {
  const auto add = [&](const char* name, auto fn) {
    benchmark::RegisterBenchmark(named(name, size).c_str(), fn)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        // One entry is a few milliseconds whose single timings spread with the machine's load
        // by a fifth either way: enough of them for the median to hold still.
        ->Repetitions(21)
        ->ReportAggregatesOnly(true)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
  };
  const auto goal = [&](const char* name, const char* floor) {
    reporter.requireRatio(named(name, size), 2, named(floor, size));
    reporter.requireCpuRatio(named(name, size), 2, named(floor, size));
  };
  const qint64 own = gWindow->file.creditCard, busiest = gWindow->busiest;
  // Each wait runs right after its floor, so the two meet the same load.
  add("AccountFloor", [own](benchmark::State& s) { BM_Floor(s, own); });
  add("AccountRegister", [own](benchmark::State& s) { BM_Record(s, own, own); });
  add("BusiestFloor", [busiest](benchmark::State& s) { BM_Floor(s, busiest); });
  add("BusiestRegister", [busiest](benchmark::State& s) { BM_Record(s, busiest, busiest); });
  add("AllAccountsFloor", [busiest](benchmark::State& s) { BM_Floor(s, busiest); });
  add("AllAccountsRegister", [busiest](benchmark::State& s) { BM_Record(s, busiest, 0); });
  add("FormSaveFloor", [busiest](benchmark::State& s) { BM_Floor(s, busiest); });
  add("the form's Save", [busiest](benchmark::State& s) { BM_FormSave(s, busiest); });
  add("NewPayeeFloor", [busiest](benchmark::State& s) { BM_Floor(s, busiest, Entry::NewPayee); });
  add("the form's Save, new payee",
      [busiest](benchmark::State& s) { BM_FormSave(s, busiest, Entry::NewPayee); });
  add("NewCategoryFloor",
      [busiest](benchmark::State& s) { BM_Floor(s, busiest, Entry::NewCategory); });
  add("the form's Save, new category",
      [busiest](benchmark::State& s) { BM_FormSave(s, busiest, Entry::NewCategory); });
  add("TransferFloor", [busiest](benchmark::State& s) { BM_Floor(s, busiest, Entry::Transfer); });
  add("the form's Save, transfer",
      [busiest](benchmark::State& s) { BM_FormSave(s, busiest, Entry::Transfer); });
  goal("AccountRegister", "AccountFloor");
  goal("BusiestRegister", "BusiestFloor");
  goal("AllAccountsRegister", "AllAccountsFloor");
  goal("the form's Save", "FormSaveFloor");
  goal("the form's Save, new payee", "NewPayeeFloor");
  goal("the form's Save, new category", "NewCategoryFloor");
  goal("the form's Save, transfer", "TransferFloor");
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  bool ok = true;
  {
    Bench::RatioReporter reporter("BM_BareInserts",
                                  "Median time relative to the bare inserts (recording: at most "
                                  "2):",
                                  " x");
    benchmark::RegisterBenchmark("BM_RecordThroughSaver", BM_RecordThroughSaver)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("BM_BareInserts", BM_BareInserts)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    reporter.requireRatio("BM_RecordThroughSaver", 2);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    ok = reporter.goalsMet();
  }
  std::vector<int> sizes{100000, 300000};
  if (qEnvironmentVariableIsSet("CW_RECORD_TRANSACTIONS")) {
    const int one = qEnvironmentVariableIntValue("CW_RECORD_TRANSACTIONS");
    sizes = one > 0 ? std::vector<int>{one} : std::vector<int>{};
  }
  for (const int size : sizes) {
    gWindow = makeWindowFixture(size);
    char heading[112];
    std::snprintf(heading, sizeof heading,
                  "One recorded entry with each register shown, %d transactions, beside its "
                  "floor:",
                  size);
    Bench::RatioReporter reporter(named("AccountFloor", size), heading, " x");
    registerWindowBenchmarks(size, reporter);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    ok = reporter.goalsMet() && ok;
    app().MainWindows.removeAll(gWindow->window);
    delete gWindow->window;
    app().MainDatabase.reset();
    gWindow->shell.SetMainDatabase(nullptr);
  }
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
