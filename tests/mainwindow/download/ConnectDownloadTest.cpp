// The download from the bank-connection service against the local service server: the run on
// its own (its order of requests, the balances, the imports, every ending) and the download
// window as a user reaches it from the main window, with the refresh window, the sign-in, the
// reconcile window's balance button and two workspaces on the file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "../WindowLifeFixture.h"
#include "HttpsTestServer.h"
#include "ServiceServer.h"
#include "core/strings/Strings.h"
#include "datawindows/SmallControls.h"
#include "importexport/DuplicateResolving.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/UndecidedPairs.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "online/CoinwickConnectFIWindow.h"
#include "online/CoinwickConnectSigninWindow.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "online/ConnectClient.h"
#include "online/ConnectDownloadRun.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "platform/services/Clock.h"
#include "platform/webview/WebPage.h"
#include "reconcile/ReconcileWindow.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using CWConnect::ConnectDownloadRun;
using CWConnect::DownloadRow;
using Step = ConnectDownloadRun::Step;
using Platform::Currency;

constexpr int kPatience = 60000;

QJsonObject amount(double v) { return {{"amount", v}, {"currency", "USD"}}; }

QJsonObject onlineAccount(const QString& id, const QString& container, const QString& name,
                          double current, int provider) {
  return {{"id", id},
          {"CONTAINER", container},
          {"accountName", name},
          {"displayedName", "Pat Doe"},
          {"accountNumber", "xxxx" + name.right(4)},
          {"providerAccountId", provider},
          {"currentBalance", amount(current)}};
}

QJsonObject onlineTransaction(const QString& account, int id, const QString& container, double amt,
                              const QString& baseType, const QString& status, const QString& date) {
  return {{"accountId", account}, {"id", id},     {"CONTAINER", container},
          {"amount", amount(amt)}, {"baseType", baseType}, {"status", status},
          {"date", date},          {"merchant", QJsonObject{{"name", "Corner Grocer"}}},
          {"description", QJsonObject{{"original", "CORNER GROCER"}}}};
}

class ConnectDownloadTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Platform::Clock::setNow(QDateTime(QDate(2025, 2, 10), QTime(9, 0)));
    ASSERT_TRUE(server.start());
    Preferences::ServiceHost = server.host();
    Preferences::ServiceCertificateAuthorities = TestSupport::TestPki::instance()->caCertificatePath;
    server.accounts = {
        onlineAccount("101", "bank", "Checking 1234", 2500.75, 9001),
        onlineAccount("102", "creditCard", "Card 9876", 250.5, 9001),
        onlineAccount("103", "bank", "Savings 5555", 1000, 9002),
        QJsonObject{{"id", 105}, {"CONTAINER", "bill"}, {"accountName", "Phone 2222"},
                    {"providerAccountId", 9001}, {"balance", amount(45.99)}},
    };
    server.transactions = {
        onlineTransaction("101", 5001, "bank", 42.17, "DEBIT", "POSTED", "2025-01-03"),
        onlineTransaction("101", 5002, "bank", 1500, "CREDIT", "PENDING", "2025-01-15"),
        onlineTransaction("101", 5003, "bank", 250, "DEBIT", "POSTED", "2025-01-20"),
        onlineTransaction("102", 6001, "creditCard", 30, "DEBIT", "POSTED", "2025-01-12"),
        onlineTransaction("103", 7001, "bank", 100, "CREDIT", "POSTED", "2025-01-25"),
    };

    const QString path = tempPath(QStringLiteral("Download.cwd"));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(
        QStringLiteral(
            "INSERT INTO Accounts (ID, Name, Type, LastFourDigits, InitialBalance, CurrencyID, "
            "YodleeAccountID, Closed, ParentCategoryID) VALUES "
            "(301, 'Checking', 0, '1234', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
            "'101', 0, NULL), "
            "(302, 'Card', 2, NULL, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
            "'102', NULL, NULL), "
            "(303, 'Savings', 0, '5555', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
            "'103', 0, 301), "
            "(304, 'Old loan', 0, NULL, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
            "'104', 1, NULL)"),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Reminders (ID, Description, ReminderDate, "
                                      "AccountID, Withdrawal, YodleeAccountID) VALUES "
                                      "(91, 'Phone bill', '2025-02-15', 301, 40, '105')"),
                       Data::CommitFlag::Yes);
    db->Close();
    app().InitialFilename = path;
    first = startWindow();
    app().InitialFilename.clear();
    second = addWorkspace();
    app().MainWindowPointer = first;
    // The bank-link form is replaced by a recorder: it closes at once.
    UI::windowOpeners().Register<ConnectAutoRefreshWindow::RefreshForm>(
        ConnectAutoRefreshWindow::RefreshFormOpener(),
        [this](QWidget*, const QString& provider) { refreshed << provider; });
  }
  void TearDown() override {
    ServiceClients::TimeoutMs() = 0;
    app().ConnectUsername.clear();
    app().ConnectPassword.clear();
    Platform::Clock::reset();
    ProgramWindowsTest::TearDown();
  }

  static void holdSignIn(const QString& password = QStringLiteral("secret")) {
    app().ConnectUsername = QStringLiteral("me@example.com");
    app().ConnectPassword = password;
  }
  Data::CWDatabase& db() { return *app().MainDatabase; }
  void exec(const QString& sql) { db().SQLExecuteSafe(sql, Data::CommitFlag::Yes); }
  QVariant value(const QString& sql) { return db().SelectValue(sql); }
  qint64 count(const QString& where) {
    return value(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ") + where).toLongLong();
  }
  static QString sidebarBalance(MainWindow* w, qint64 account) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == SidebarTag::account(account))
        return w->ShortcutsList->Cell(row, 1);
    return QStringLiteral("<no row>");
  }
  QStringList messageTexts() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
  // The label's text fits its rectangle, on the lines it wraps to.
  static bool showsWhole(const QLabel* label) {
    const QRect room = label->contentsRect();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                           flags, label->text());
    return needed.width() <= room.width() && needed.height() <= room.height();
  }
  int operationCount(const QString& operation) const {
    return int(server.operations.count(operation));
  }

  // The refresh window runs by itself; it is let finish.
  static bool letRefreshRun(QWidget* shown) {
    auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(shown);
    if (!refresh) return false;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !refresh->isVisible(); }, kPatience));
    return true;
  }

  // Runs the steps of one run as the windows' timers do, until it ends or is refused.
  static Step drive(ConnectDownloadRun& run, CWConnect::Client& client) {
    const auto wait = [&] {
      return QTest::qWaitFor([&] { return client.Error || client.Success; }, kPatience);
    };
    run.SignIn();
    EXPECT_TRUE(wait());
    Step step = run.PollLogin();
    if (step != Step::Went) return step;
    EXPECT_TRUE(wait());
    step = run.PollAccounts();
    if (step != Step::Went) return step;
    while ((step = run.Download()) == Step::Went) {
      EXPECT_TRUE(wait());
      step = run.PollImport();
      if (step != Step::Went) return step;
    }
    return step;
  }

  TestServers::ServiceServer server;
  MainWindow* first = nullptr;
  MainWindow* second = nullptr;
  QStringList refreshed;
};

// ---- The run on its own ------------------------------------------------------------------

TEST_F(ConnectDownloadTest, aRunSignsInTakesOverBalancesAndImportsEachCheckedAccountOnce) {
  holdSignIn();
  QList<DownloadRow> rows = CWConnect::LinkedDownloadRows(db());
  // The closed account is not offered; accounts come first, then the reminder.
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].text, "Checking 1234");
  EXPECT_EQ(rows[2].text, "Checking:Savings 5555");
  EXPECT_EQ(rows[3].LinkKey(), "reminder;91");
  rows[1].checked = false;  // the card: its balance is still taken over

  CWConnect::Client client;
  ConnectDownloadRun run(db(), client, rows);
  QStringList lines;
  run.onAccountLine = [&](const QString& line) { lines << line; };
  EXPECT_EQ(drive(run, client), Step::Finished);
  EXPECT_EQ(server.operations,
            (QStringList{"login", "accounts", "transactions", "transactions"}));
  // A year back for accounts never downloaded, the online id as stored.
  EXPECT_EQ(server.bodies[2].value("fromDate").toString(), "2024-02-10");
  EXPECT_EQ(server.bodies[2].value("accountID").toString(), "101");
  EXPECT_EQ(server.bodies[3].value("accountID").toString(), "103");
  EXPECT_EQ(server.bodies[2].value("userSession").toString(),
            server.bodies[1].value("userSession").toString());
  EXPECT_EQ(lines, (QStringList{"Connecting to Checking 1234...",
                                "Connecting to Checking:Savings 5555...",
                                "Connecting to Phone bill..."}));

  // Checking: two posted rows, the pending one left out; the opening balance makes the
  // balance the service's 2500.75: 2500.75 + 42.17 + 250 = 2792.92.
  EXPECT_EQ(count("AccountID = 301"), 2);
  EXPECT_EQ(value("SELECT InitialBalance FROM Accounts WHERE ID = 301").toDouble(), 2792.92);
  EXPECT_EQ(value("SELECT YodleeLastDate FROM Accounts WHERE ID = 301").toString(), "2025-01-13");
  // The unchecked card: opening balance only, the liability negative.
  EXPECT_EQ(count("AccountID = 302"), 0);
  EXPECT_EQ(value("SELECT InitialBalance FROM Accounts WHERE ID = 302").toDouble(), -250.5);
  EXPECT_EQ(value("SELECT InitialBalance FROM Accounts WHERE ID = 303").toDouble(), 900.0);
  // The bill's amount due is withdrawn by its reminder.
  EXPECT_EQ(value("SELECT Withdrawal FROM Reminders WHERE ID = 91").toDouble(), 45.99);
  EXPECT_TRUE(value("SELECT Deposit FROM Reminders WHERE ID = 91").isNull());
  EXPECT_EQ(run.Totals.stored, 3);
  EXPECT_EQ(run.Totals.notPosted, 1);
  EXPECT_FALSE(db().InTransaction());

  // Again: from the stored date, nothing new.
  server.operations.clear();
  server.bodies.clear();
  CWConnect::Client again;
  ConnectDownloadRun rerun(db(), again, rows);
  EXPECT_EQ(drive(rerun, again), Step::Finished);
  EXPECT_EQ(server.bodies[2].value("fromDate").toString(), "2025-01-13");
  EXPECT_EQ(rerun.Totals.stored, 0);
  EXPECT_EQ(rerun.Totals.alreadyStored, 2);  // 5003 from 2025-01-13, 7001 from 2025-01-18
  EXPECT_EQ(count("AccountID = 301"), 2);
  // A week before today, but not past the record still pending since 2025-01-15.
  EXPECT_EQ(value("SELECT YodleeLastDate FROM Accounts WHERE ID = 301").toString(), "2025-01-15");
  EXPECT_EQ(value("SELECT YodleeLastDate FROM Accounts WHERE ID = 303").toString(), "2025-02-03");
}

TEST_F(ConnectDownloadTest, theBalancesStepWritesOnlyWhatItMayAndAllOrNothing) {
  exec("INSERT INTO Accounts (ID, Name, Type, InitialBalance, YodleeAccountID) VALUES "
       "(310, 'Card', 2, 0, 'ab12'), (311, 'Moved to', 0, 7, 'T1'), (312, 'Split to', 0, 8, 'S1'), "
       "(313, 'Odd', 0, 9, 'ODD'), (314, 'Typed', 0, 500, 'TY')");
  exec("INSERT INTO Transactions (AccountID, CategoryID, Withdrawal) VALUES (301, 311, 5)");
  exec("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) VALUES (1, 312, 1)");
  exec("INSERT INTO Reminders (ID, Description, Withdrawal, Deposit, YodleeAccountID) VALUES "
       "(92, 'Water', 10, NULL, 'b1'), (93, 'Water too', NULL, 3, 'B1'), (94, 'Split bill', 10, "
       "NULL, 'B1'), (95, 'Free', 4, NULL, 'B0')");
  exec("INSERT INTO Splits (ReminderID, CategoryID, Withdrawal) VALUES (94, 1, 10)");
  const auto entry = [](const char* id, const char* type, const char* balance) {
    return CWConnect::Record{{"id", id}, {"type", type}, {"balance", balance}};
  };
  const CWConnect::OnlineBalancesResult r = CWConnect::ApplyOnlineBalances(
      db(), {entry("AB12", "creditCard", "-250.5"), entry("T1", "bank", "80.125"),
             entry("S1", "bank", "1"), entry("ODD", "bank", "--15"),
             entry("B1", "BILL", "-120"), entry("B0", "bill", ""), entry("ZZ", "bank", "3"),
             entry("TY", "bank", "2500.75")});
  ASSERT_FALSE(r.failed);
  const auto initial = [&](int id) {
    return value(QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = %1").arg(id))
        .toDouble();
  };
  EXPECT_EQ(initial(310), -250.5);  // matched without regard to case
  EXPECT_EQ(initial(311), 7.0);     // a transfer names it: kept
  EXPECT_EQ(initial(312), 8.0);     // a split line names it: kept
  EXPECT_EQ(initial(313), 9.0);     // no number: nothing written
  EXPECT_EQ(initial(314), 500.0);   // empty, but its opening balance is the user's: kept
  EXPECT_EQ(value("SELECT Withdrawal || '/' || IFNULL(Deposit, 'null') FROM Reminders WHERE ID = 92").toString(),
            "120.0/null");
  EXPECT_EQ(value("SELECT Withdrawal || '/' || IFNULL(Deposit, 'null') FROM Reminders WHERE ID = 93").toString(),
            "120.0/null");
  EXPECT_EQ(value("SELECT Withdrawal FROM Reminders WHERE ID = 94").toDouble(), 10.0);
  EXPECT_EQ(r.splitRemindersKept, QStringList{"Split bill"});
  // An empty bill amount reads 0: a deposit of 0.
  EXPECT_EQ(value("SELECT IFNULL(Withdrawal, 'null') || '/' || Deposit FROM Reminders WHERE ID = 95").toString(),
            "null/0.0");

  // A write that fails takes the step's earlier writes with it.
  exec("UPDATE Accounts SET InitialBalance = 0 WHERE ID = 310");
  exec("CREATE TRIGGER refuse BEFORE UPDATE ON Reminders BEGIN SELECT RAISE(ABORT, 'no'); END");
  prompts->answerButton(0);
  const CWConnect::OnlineBalancesResult failed = CWConnect::ApplyOnlineBalances(
      db(), {entry("AB12", "creditCard", "-1"), entry("B1", "bill", "-5")});
  EXPECT_TRUE(failed.failed);
  EXPECT_EQ(initial(310), 0.0);
  EXPECT_FALSE(db().InTransaction());
}

TEST_F(ConnectDownloadTest, endingsKeepWhatWasCommittedAndSendNothingMore) {
  holdSignIn();
  const QList<DownloadRow> rows = CWConnect::LinkedDownloadRows(db());
  {
    // The second account's reply is an error object: the first stays, the third is not asked.
    CWConnect::Client client;
    ConnectDownloadRun run(db(), client, rows);
    run.SignIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Success; }, kPatience));
    ASSERT_EQ(run.PollLogin(), Step::Went);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Success; }, kPatience));
    ASSERT_EQ(run.PollAccounts(), Step::Went);
    ASSERT_EQ(run.Download(), Step::Went);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Success; }, kPatience));
    ASSERT_EQ(run.PollImport(), Step::Went);
    server.scripted.insert("transactions",
                           TestServers::jsonReply({{"errorCode", "Y807"}, {"errorMessage", "x"}}, 500));
    ASSERT_EQ(run.Download(), Step::Went);
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Error; }, kPatience));
    EXPECT_EQ(run.PollImport(), Step::Failed);
    EXPECT_FALSE(run.Message.isEmpty());
    EXPECT_EQ(run.state(), ConnectDownloadRun::State::Failed);
    EXPECT_EQ(count("AccountID = 301"), 2);
    EXPECT_EQ(operationCount("transactions"), 2);
    server.scripted.clear();
  }
  // Refusals, and an accounts reply without its list.
  struct Case {
    const char* what;
    const char* operation;
    TestServers::ServiceServer::Reply reply;
    Step expected;
  };
  TestServers::ServiceServer::Reply refusal;
  refusal.status = 401;
  refusal.headers = {{"Content-Type", "text/plain"}};
  refusal.body = "coinwick connect sign in INVALID";
  const Case cases[] = {
      {"refused", "login", refusal, Step::Refused},
      {"no sessions", "login", TestServers::jsonReply({{"cobrandSession", "cobrand-77"}}), Step::Failed},
      {"no list", "accounts", TestServers::jsonReply({{"errorCode", "Y008"}}), Step::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.scripted.clear();
    server.scripted.insert(c.operation, c.reply);
    server.operations.clear();
    CWConnect::Client client;
    ConnectDownloadRun run(db(), client, rows);
    EXPECT_EQ(drive(run, client), c.expected);
    EXPECT_FALSE(server.operations.contains("transactions"));
    // The session value of a half reply is never shown.
    EXPECT_FALSE(run.Message.contains(QLatin1String("cobrand-77"))) << run.Message.toStdString();
  }
  server.scripted.clear();
  {
    // Reconcile: the account's balance, a bill of the same id passed over, nothing written.
    server.accounts.prepend(QJsonObject{{"id", "101"}, {"CONTAINER", "bill"},
                                        {"balance", amount(5)}});
    server.operations.clear();
    CWConnect::Client client;
    ConnectDownloadRun run(db(), client, rows);
    run.Reconcile = true;
    run.ReconcileYodleeAccountID = QStringLiteral("101");
    const double before = value("SELECT InitialBalance FROM Accounts WHERE ID = 303").toDouble();
    EXPECT_EQ(drive(run, client), Step::Reconciled);
    ASSERT_TRUE(run.ReconcileBalance);
    EXPECT_EQ(*run.ReconcileBalance, Currency::fromDouble(2500.75));
    EXPECT_EQ(server.operations, (QStringList{"login", "accounts"}));
    EXPECT_EQ(value("SELECT InitialBalance FROM Accounts WHERE ID = 303").toDouble(), before);
  }
}

TEST_F(ConnectDownloadTest, theFirstDayAskedForIsTheStoredDateElseAYearBack) {
  EXPECT_EQ(CWConnect::DownloadFromDate("2024-03-10", QDate(2025, 2, 10)), "2024-03-10");
  EXPECT_EQ(CWConnect::DownloadFromDate("", QDate(2025, 3, 15)), "2024-03-15");
  EXPECT_EQ(CWConnect::DownloadFromDate("", QDate(2024, 2, 29)), "2023-02-28");
  EXPECT_TRUE(CWConnect::SameOnlineId("ab12", "AB12"));
  EXPECT_FALSE(CWConnect::SameOnlineId(QString::fromUtf8("é1"), QString::fromUtf8("É1")));
}

// The end says why an account brought nothing when its start day is the reason: a day after
// today, from which nothing can come, or one after every record that came. An account that
// stored something, or whose records the file held or are pending, says nothing of it.
TEST_F(ConnectDownloadTest, anAccountThatBringsNothingBecauseOfItsStartDaySaysSo) {
  const auto report = [](int stored, int before, int held = 0, int pending = 0) {
    CWConnect::AggregatorImportReport r;
    r.handled = stored + before + held + pending > 0;
    r.stored = stored;
    r.beforeStartDate = before;
    r.alreadyStored = held;
    r.notPosted = pending;
    return r;
  };
  const QDate today(2027, 1, 1);
  const struct {
    const char* what;
    QDate from;
    CWConnect::AggregatorImportReport report;
    QString note;
  } cases[] = {
      {"from a day after today, nothing came",
       {2027, 1, 20},
       report(0, 0),
       "\u201cChecking\u201d brought nothing: its download starts on 1/20/2027, a day after "
       "today."},
      {"from tomorrow",
       {2027, 1, 2},
       report(0, 0),
       "\u201cChecking\u201d brought nothing: its download starts on 1/2/2027, a day after today."},
      {"every record before the start day",
       {2026, 12, 20},
       report(0, 3),
       "\u201cChecking\u201d brought nothing new: the 3 transactions that came are dated before "
       "12/20/2026, the day its download starts."},
      {"the one record before the start day",
       {2026, 12, 20},
       report(0, 1),
       "\u201cChecking\u201d brought nothing new: the one transaction that came is dated before "
       "12/20/2026, the day its download starts."},
      {"from today, nothing came", today, report(0, 0), ""},
      {"some stored", {2026, 12, 20}, report(2, 3), ""},
      {"the others already in the file", {2026, 12, 20}, report(0, 3, 1), ""},
      {"the others pending", {2026, 12, 20}, report(0, 3, 0, 1), ""},
      {"no day read", {}, report(0, 0), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CWConnect::StartDateNote(QStringLiteral("Checking"), c.from, today, c.report), c.note)
        << c.what;
  // An account's first download asks from the day chosen at its link: when nothing at all
  // came, that day is why; a later download that brings nothing has nothing to explain.
  const struct {
    const char* what;
    QDate from;
    CWConnect::AggregatorImportReport report;
    bool first;
    QString note;
  } firsts[] = {
      {"first, from today, nothing came", today, report(0, 0), true,
       "\u201cChecking\u201d brought nothing: its first download starts on 1/1/2027, and no "
       "transaction came from that day on."},
      {"first, from a week back, nothing came", {2026, 12, 25}, report(0, 0), true,
       "\u201cChecking\u201d brought nothing: its first download starts on 12/25/2026, and no "
       "transaction came from that day on."},
      {"a later download, nothing came", today, report(0, 0), false, ""},
      {"first, the one that came is pending", today, report(0, 0, 0, 1), true, ""},
      {"first, the one that came already in the file", today, report(0, 0, 1), true, ""},
      {"first, some stored", {2026, 12, 25}, report(2, 0), true, ""},
      {"first, every record before the start day", {2026, 12, 20}, report(0, 3), true,
       "\u201cChecking\u201d brought nothing new: the 3 transactions that came are dated before "
       "12/20/2026, the day its download starts."},
  };
  for (const auto& c : firsts)
    EXPECT_EQ(
        CWConnect::StartDateNote(QStringLiteral("Checking"), c.from, today, c.report, c.first),
        c.note)
        << c.what;
}

// ---- The windows, as a user reaches them -----------------------------------------------

TEST_F(ConnectDownloadTest, downloadFromTheMainWindowReachesEveryWorkspace) {
  holdSignIn();
  EXPECT_EQ(sidebarBalance(second, 303), "$ 0.00");
  const int firstRefreshes = first->mRefreshes, secondRefreshes = second->mRefreshes;
  bool sawRefresh = false;
  qint64 result = -1;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(shown)) {
      sawRefresh = true;
      EXPECT_EQ(refresh->Label1->text(), "Refreshing, Please wait...");
      EXPECT_EQ(refresh->ImportAccountIDs,
                (QStringList{"account;301", "account;303", "reminder;91"}));
      EXPECT_TRUE(QTest::qWaitFor([&] { return !refresh->isVisible(); }, kPatience));
      // One step per online account, not per chosen one.
      EXPECT_EQ(refresh->ProgressBar1->maximum(), 4);
      EXPECT_EQ(refresh->ProgressBar1->value(), 4);
      return;
    }
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w) << shown->metaObject()->className();
    EXPECT_EQ(w->windowTitle(), "Coinwick Connect");
    EXPECT_EQ(w->size(), QSize(710, 478));
    ASSERT_EQ(w->AcctList->RowCount(), 4);
    EXPECT_EQ(w->AcctList->Cell(1, 0), "Card");
    if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty())
      w->grab().save(shots + QStringLiteral("/download-choice.png"));
    // Space on the card's row unticks it; Return presses Next.
    w->AcctList->setFocus();
    w->AcctList->ListIndex(1);
    QTest::keyClick(w->AcctList, Qt::Key_Space);
    EXPECT_FALSE(w->AcctList->CellCheck(1, 0));
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_TRUE(sawRefresh);
    EXPECT_EQ(w->height(), 210);
    EXPECT_EQ(w->MainPanel->currentIndex(), 1);
    EXPECT_FALSE(w->OKCancelButtonsContainer1->OKButton()->isEnabled());
    // No way out while it runs.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience));
    EXPECT_EQ(finished->text(), "Finished");
    EXPECT_EQ(w->StatusText->text(), "Finished");
    EXPECT_EQ(w->AccountText->text(),
              Strings::kDownloadSummary().arg(3).arg(0).arg(1).arg(0).arg(0).arg(0));
    EXPECT_TRUE(showsWhole(w->AccountText));
    if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty())
      w->grab().save(shots + QStringLiteral("/download.png"));
    finished->click();
    result = w->ButtonResult;
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_EQ(result, 0);
  // The balances taken over and both accounts' rows are one change: each workspace shows it once.
  EXPECT_EQ(first->mRefreshes, firstRefreshes + 1);
  EXPECT_EQ(second->mRefreshes, secondRefreshes + 1);
  // One refresh per connection, in label order: the card's row comes first but is not chosen.
  EXPECT_EQ(refreshed, (QStringList{"9001", "9002"}));
  EXPECT_EQ(operationCount("login"), 2);  // the refresh window's and the download's
  EXPECT_EQ(count("AccountID = 302"), 0);
  EXPECT_EQ(sidebarBalance(first, 303), "$ 1,000.00");
  EXPECT_EQ(sidebarBalance(second, 303), "$ 1,000.00");
  EXPECT_EQ(value("SELECT InitialBalance FROM Accounts WHERE ID = 301").toDouble(), 2792.92);
  // The end says every opening balance taken over, once each, from before the run: Checking's
  // 2500.75 online plus its two withdrawals of 42.17 and 250; the card's owed 250.50; Savings'
  // 1000 online less its deposit of 100.
  EXPECT_EQ(messageTexts(),
            QStringList{
                "The opening balance of \"Checking 1234\" was changed from $ 0.00 to $ 2,792.92, "
                "so that the account's balance agrees with the statement's closing balance of "
                "$ 2,500.75.\n\n"
                "The opening balance of \"Card\" was changed from $ 0.00 to $ -250.50, so that the "
                "account's balance agrees with the statement's closing balance of $ -250.50.\n\n"
                "The opening balance of \"Checking:Savings 5555\" was changed from $ 0.00 to "
                "$ 900.00, so that the account's balance agrees with the statement's closing "
                "balance of $ 1,000.00."});
}

// The refresh's bank page loads and never reports an end: the refresh window's Cancel, pressed
// while the unseen form waits by the mouse, or from the keyboard by Return (it is the window's
// default button) or by Escape, ends the walk and the download goes on.
enum class CancelWay { Click, Return, Escape };
class RefreshCancelTest : public ConnectDownloadTest,
                          public ::testing::WithParamInterface<CancelWay> {};

TEST_P(RefreshCancelTest, theRefreshIsCancelledWhileItsUnseenFormWaitsAndTheDownloadGoesOn) {
  const CancelWay way = GetParam();
  holdSignIn();
  CWConnect::InstallRefreshWindows();
  CoinwickConnectFIWindow::PageMaker() = [](QObject* parent) {
    return new Platform::WebView::FakeWebPage(parent);
  };
  const auto restore = qScopeGuard([] { CoinwickConnectFIWindow::PageMaker() = nullptr; });
  bool cancelled = false;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(shown)) {
      // The form waits inside the walk's own event loop: it is met from a timer there.
      QPointer<CoinwickConnectFIWindow> form;
      bool clicked = false;
      QTimer poll;
      poll.setInterval(20);
      QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clicked) return;
        for (QWidget* w : UI::windowList())
          if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w); f && f->isVisible()) form = f;
        if (!form || !form->mLoaded) return;
        clicked = true;
        EXPECT_TRUE(form->testAttribute(Qt::WA_DontShowOnScreen));
        EXPECT_EQ(refresh->ProgressBar1->value(), 0);
        CustomPushButton* cancel = refresh->CancelButton;
        EXPECT_EQ(cancel->text(), "Cancel");
        if (way == CancelWay::Click)
          QTest::mouseClick(refresh->windowHandle(), Qt::LeftButton, {},
                            cancel->mapTo(refresh, cancel->rect().center()));
        else
          QTest::keyClick(refresh->windowHandle(),
                          way == CancelWay::Return ? Qt::Key_Return : Qt::Key_Escape);
        cancelled = !refresh->isVisible() && !(form && form->isVisible());
        // A click that did not reach the button leaves both to the test to close.
        if (form) form->close();
      });
      poll.start();
      EXPECT_TRUE(QTest::qWaitFor([&] { return clicked; }, kPatience));
      return;
    }
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w) << shown->metaObject()->className();
    QTest::keyClick(w, Qt::Key_Return);
    CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience));
    EXPECT_EQ(w->StatusText->text(), "Finished");
    finished->click();
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_TRUE(cancelled);
  // The walk ended at the first connection; every chosen account was still downloaded.
  EXPECT_EQ(operationCount("link"), 1);
  EXPECT_EQ(operationCount("transactions"), 3);
  // Only the end's note on the opening balances taken over.
  ASSERT_EQ(messageTexts().size(), 1) << messageTexts().join('|').toStdString();
  EXPECT_TRUE(messageTexts()[0].startsWith("The opening balance of \"Checking 1234\""));
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndKeys, RefreshCancelTest,
                         ::testing::Values(CancelWay::Click, CancelWay::Return, CancelWay::Escape));

TEST_F(ConnectDownloadTest, theChoicePageChecksNothingAndCancelChangesNothing) {
  holdSignIn();
  qint64 result = -1;
  int signIns = 0;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (qobject_cast<CoinwickConnectSigninWindow*>(shown)) {
      ++signIns;  // closed without signing in
      return;
    }
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    // Without a password the sign-in comes first; given up, the choice stays.
    app().ConnectPassword.clear();
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(w->MainPanel->currentIndex(), 0);
    EXPECT_TRUE(w->OKCancelButtonsContainer1->OKButton()->isEnabled());
    w->OKCancelButtonsContainer2->CancelButton()->click();  // Clear
    for (int r = 0; r < w->AcctList->RowCount(); ++r) EXPECT_FALSE(w->AcctList->CellCheck(r, 0));
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(messageTexts(), QStringList{"No item is selected"});
    EXPECT_EQ(w->MainPanel->currentIndex(), 0);
    EXPECT_EQ(w->focusWidget(), w->AcctList);
    w->OKCancelButtonsContainer2->OKButton()->click();  // All
    for (int r = 0; r < w->AcctList->RowCount(); ++r) EXPECT_TRUE(w->AcctList->CellCheck(r, 0));
    Preferences::WebSiteAddress = QStringLiteral("https://example.com");
    w->HelpButton->HelpButton()->click();
    ASSERT_EQ(desktop->addresses.size(), 1);
    EXPECT_TRUE(desktop->addresses[0].toString().endsWith("/help-manual?page=18"))
        << desktop->addresses[0].toString().toStdString();
    w->OKCancelButtonsContainer1->CancelButton()->click();
    result = w->ButtonResult;
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(server.operations.isEmpty());
  EXPECT_TRUE(refreshed.isEmpty());
}

TEST_F(ConnectDownloadTest, aDownloadedRowThatRepeatsOneEnteredByHandIsOfferedForRemoval) {
  holdSignIn();
  exec("INSERT INTO Transactions (ID, AccountID, TransactionDate, Number, Withdrawal) VALUES "
       "(40, 301, '2025-01-20', '1043', 250)");
  int offered = 0;
  const auto download = [&] {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (letRefreshRun(shown)) return;
      if (auto* duplicates = qobject_cast<DuplicateTransactionsWindow*>(shown)) {
        ++offered;
        ASSERT_EQ(duplicates->mPairs.size(), 1u);
        EXPECT_EQ(duplicates->mPairs[0].existingId, 40);
        duplicates->TxList->setFocus();
        duplicates->TxList->ListIndex(0);
        QTest::keyClick(duplicates->TxList, Qt::Key_Space);
        QTest::keyClick(duplicates, Qt::Key_Return);
        return;
      }
      auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
      ASSERT_TRUE(w);
      // Only the checking account: Clear, then Space on its row.
      w->OKCancelButtonsContainer2->CancelButton()->click();
      w->AcctList->setFocus();
      w->AcctList->ListIndex(0);
      QTest::keyClick(w->AcctList, Qt::Key_Space);
      QTest::keyClick(w, Qt::Key_Return);
      CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
      EXPECT_TRUE(QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience));
      finished->click();
    });
    first->_FileDirectConnectCoinwickConnect_Action();
  };
  download();
  EXPECT_EQ(offered, 1);
  // The new copy is gone; the row entered by hand carries the download's id now.
  EXPECT_EQ(count("AccountID = 301"), 2);
  EXPECT_EQ(value("SELECT YodleeTransactionID FROM Transactions WHERE ID = 40").toString(), "5003");
  // Started again: nothing new, nothing offered.
  download();
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(count("AccountID = 301"), 2);
}

// Pairs an earlier import left waiting in the account (it ended while its window waited) are
// asked before the download's own, as every import asks them. Closed by the title bar they
// wait on, and the download's answer to its own pairs leaves them; the next download asks them
// again, and OK takes the copy out.
TEST_F(ConnectDownloadTest, aDownloadAsksThePairsAnImportLeftWaitingFirstAndItsAnswerLeavesThem) {
  holdSignIn();
  exec("INSERT INTO Transactions (ID, AccountID, TransactionDate, Number, Withdrawal) VALUES "
       "(40, 301, '2025-01-20', '1043', 250), (50, 301, '2025-01-08', NULL, 12), "
       "(51, 301, '2025-01-08', NULL, 12)");
  {
    Data::Transaction marking(db());
    ImportExport::MarkUndecided(db(), {301, {51}, {50}, std::nullopt});
    marking.commit();
  }
  const auto waiting = [&] {
    QList<qint64> out;
    for (const ImportExport::UndecidedPairs& p : ImportExport::ReadUndecided(db())) out << p.newIds;
    return out;
  };
  const auto download = [&](bool answerTheOffer) {
    QList<QList<qint64>> windows;  // the new rows each duplicates window lists
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (letRefreshRun(shown)) return;
      if (auto* duplicates = qobject_cast<DuplicateTransactionsWindow*>(shown)) {
        QList<qint64> listed;
        for (const ImportExport::DuplicatePair& p : duplicates->mPairs) listed << p.newId;
        windows << listed;
        if (windows.size() == 1 && !answerTheOffer) {
          duplicates->close();  // the title bar's close
          return;
        }
        QTest::keyClick(duplicates, Qt::Key_Return);  // OK: the exact copies ticked go
        return;
      }
      auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
      ASSERT_TRUE(w);
      w->OKCancelButtonsContainer2->CancelButton()->click();  // Clear, then the checking account
      w->AcctList->setFocus();
      w->AcctList->ListIndex(0);
      QTest::keyClick(w->AcctList, Qt::Key_Space);
      QTest::keyClick(w, Qt::Key_Return);
      CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
      EXPECT_TRUE(QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience));
      finished->click();
    });
    first->_FileDirectConnectCoinwickConnect_Action();
    return windows;
  };
  const QList<QList<qint64>> firstRun = download(false);
  ASSERT_EQ(firstRun.size(), 2);
  EXPECT_EQ(firstRun[0], QList<qint64>{51});
  EXPECT_FALSE(firstRun[1].contains(51));
  EXPECT_EQ(waiting(), QList<qint64>{51});
  EXPECT_EQ(count("ID = 51"), 1);

  // Nothing new is downloaded now; only the waiting copy is asked, and goes.
  EXPECT_EQ(download(true), QList<QList<qint64>>{{51}});
  EXPECT_EQ(count("ID = 51"), 0);
  EXPECT_EQ(count("ID = 50"), 1);
  EXPECT_TRUE(waiting().isEmpty());
}

TEST_F(ConnectDownloadTest, aRefusedSignInAsksAgainAndStartsOverWithTheNewOne) {
  holdSignIn(QStringLiteral("old secret"));
  int signIns = 0, refreshWindows = 0;
  bool finishedRun = false;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(shown)) {
      ++refreshWindows;
      EXPECT_TRUE(QTest::qWaitFor([&] { return !refresh->isVisible(); }, kPatience));
      return;
    }
    if (auto* signin = qobject_cast<CoinwickConnectSigninWindow*>(shown)) {
      ++signIns;
      signin->UsernameField->setFocus();
      signin->UsernameField->selectAll();
      QTest::keyClicks(signin->UsernameField, QStringLiteral("me@example.com"));
      signin->PasswordField->PasswordField()->setFocus();
      QTest::keyClicks(signin->PasswordField->PasswordField(), QStringLiteral("secret"));
      signin->OKCancelButtonsContainer1->OKButton()->click();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !signin->isVisible(); }, kPatience));
      return;
    }
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    w->OKCancelButtonsContainer1->OKButton()->click();
    CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
    finishedRun = QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience);
    // All three accounts and the bill were downloaded.
    EXPECT_EQ(w->AccountText->text(), Strings::kDownloadSummary().arg(4).arg(0).arg(1).arg(0).arg(0).arg(0));
    if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty())
      w->grab().save(shots + QStringLiteral("/download-three.png"));
    finished->click();
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_TRUE(finishedRun);
  // The refusal once (the refresh window leaves it to the download), then the sign-in, then
  // the whole start again.
  // Then the end's note on the opening balances taken over.
  ASSERT_EQ(messageTexts().size(), 2) << messageTexts().join('|').toStdString();
  EXPECT_EQ(messageTexts()[0], "Coinwick Connect Sign In Invalid");
  EXPECT_TRUE(messageTexts()[1].startsWith("The opening balance of "));
  EXPECT_EQ(signIns, 1);
  EXPECT_EQ(refreshWindows, 2);
  EXPECT_EQ(app().ConnectPassword, "secret");
  EXPECT_EQ(count("AccountID = 301"), 2);
}

// A linked account whose download starts after today brings nothing, and the end page says
// so under the totals; the other accounts are downloaded as ever.
TEST_F(ConnectDownloadTest, theEndSaysAnAccountAskedForFromAfterTodayBroughtNothing) {
  holdSignIn();
  exec(QStringLiteral("UPDATE Accounts SET YodleeLastDate = '2025-02-20' WHERE ID = 301"));
  QString end;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (letRefreshRun(shown)) return;
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    QTest::keyClick(w, Qt::Key_Return);
    CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience));
    end = w->AccountText->text();
    EXPECT_TRUE(showsWhole(w->AccountText));
    if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty())
      w->grab().save(shots + QStringLiteral("/download-after-today.png"));
    finished->click();
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  // The card's one and the savings' one; nothing of the checking's (named as the row shows it).
  EXPECT_EQ(end.toStdString(),
            (Strings::kDownloadSummary().arg(2).arg(0).arg(0).arg(0).arg(0).arg(0) +
             QStringLiteral("\n\u201cChecking 1234\u201d brought nothing: its download "
                            "starts on 2/20/2025, a day after today."))
                .toStdString());
  EXPECT_EQ(count("AccountID = 301"), 0);
}

// A newly linked account whose first download, from the day chosen at the link, brings
// nothing: the end names that day as the reason under the totals of zeros.
TEST_F(ConnectDownloadTest, theFirstDownloadOfANewlyLinkedAccountSaysItsStartDayIsWhyNothingCame) {
  holdSignIn();
  // Linked today with today as its start (the link proposes no later day); nothing since.
  exec(QStringLiteral("UPDATE Accounts SET YodleeLastDate = '2025-02-10' WHERE ID = 301"));
  QString end;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (letRefreshRun(shown)) return;
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    QTest::keyClick(w, Qt::Key_Return);
    CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience));
    end = w->AccountText->text();
    EXPECT_TRUE(showsWhole(w->AccountText));
    if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty())
      w->grab().save(shots + QStringLiteral("/download-first-nothing.png"));
    finished->click();
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_EQ(end.toStdString(),
            (Strings::kDownloadSummary().arg(2).arg(0).arg(0).arg(0).arg(0).arg(0) +
             QStringLiteral("\n\u201cChecking 1234\u201d brought nothing: its first download "
                            "starts on 2/10/2025, and no transaction came from that day on."))
                .toStdString());
  EXPECT_EQ(count("AccountID = 301"), 0);
}

TEST_F(ConnectDownloadTest, aServiceErrorEndsTheRunWithFinishedAndKeepsTheAccountsDoneBefore) {
  holdSignIn();
  // The second of the three accounts meets an error object.
  server.transactions = {server.transactions[0]};
  server.scriptedTransactions.insert("102", TestServers::jsonReply({{"errorCode", "Y807"}}, 500));
  bool ended = false;
  qint64 result = -1;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (letRefreshRun(shown)) return;
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    QTest::keyClick(w, Qt::Key_Return);
    CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
    ended = QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience);
    EXPECT_FALSE(w->ProgressWheel1->isVisible());
    // The end page says the run stopped, at which account.
    EXPECT_EQ(w->StatusText->text(), "Not completed");
    EXPECT_TRUE(w->AccountText->text().contains(u"\u201cCard\u201d: ")) << w->AccountText->text().toStdString();
    EXPECT_TRUE(w->AccountText->text().contains(u"Y807")) << w->AccountText->text().toStdString();
    finished->click();
    result = w->ButtonResult;
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_TRUE(ended);
  EXPECT_EQ(result, 1);
  // The error, then what the run kept of the opening balances.
  ASSERT_EQ(messageTexts().size(), 2) << messageTexts().join('|').toStdString();
  EXPECT_TRUE(messageTexts()[1].startsWith("The opening balance of "));
  EXPECT_EQ(operationCount("transactions"), 2);
  EXPECT_EQ(count("AccountID = 301"), 1);
  EXPECT_TRUE(value("SELECT YodleeLastDate FROM Accounts WHERE ID = 303").isNull());
  // What the balances step committed shows in the other workspace: the savings' 1000.
  EXPECT_EQ(sidebarBalance(second, 303), "$ 1,000.00");
  EXPECT_FALSE(db().InTransaction());
}

TEST_F(ConnectDownloadTest, anAccountThatCannotBeStoredIsRolledBackAndTheNextIsStillDownloaded) {
  holdSignIn();
  // The card is in credit: the bank owes the user 15, so it opens at +15.00.
  server.accounts[1] = onlineAccount("102", "creditCard", "Card 9876", -15, 9001);
  exec("CREATE TRIGGER refuse BEFORE INSERT ON Transactions WHEN NEW.AccountID = 301 "
       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  prompts->answerButton(0);
  // The service sends the savings a row from before the first day asked for (2024-02-10).
  server.scriptedTransactions.insert(
      "103", TestServers::jsonReply(
                 {{"transaction",
                   QJsonArray{server.transactions[4],
                              onlineTransaction("103", 7002, "bank", 9, "CREDIT", "POSTED",
                                                "2024-02-09")}}}));
  bool ended = false;
  qint64 result = -1;
  QString summary;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (letRefreshRun(shown)) return;
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    // The card unticked: its balance alone is taken over.
    w->AcctList->setFocus();
    w->AcctList->ListIndex(1);
    QTest::keyClick(w->AcctList, Qt::Key_Space);
    QTest::keyClick(w, Qt::Key_Return);
    CustomPushButton* finished = w->OKCancelButtonsContainer1->CancelButton();
    ended = QTest::qWaitFor([&] { return finished->isEnabled(); }, kPatience);
    summary = w->AccountText->text();
    finished->click();
    result = w->ButtonResult;
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  ASSERT_TRUE(ended);
  // Not completed, said once, and the savings after the checking still downloaded.
  EXPECT_EQ(result, 1);
  // The data layer's error window, once; the end's note besides: the checking keeps the
  // online 2500.75 of the balances step, its rows rolled back; the savings' 1000 online less
  // its deposit of 100, the row before the first day left out.
  ASSERT_EQ(prompts->errors().size(), 1);
  EXPECT_TRUE(prompts->errors()[0].text.contains(u"refused")) << prompts->errors()[0].text.toStdString();
  EXPECT_EQ(messageTexts(),
            QStringList{
                "The opening balance of \"Checking 1234\" was changed from $ 0.00 to $ 2,500.75, "
                "so that the account's balance agrees with the statement's closing balance of "
                "$ 2,500.75.\n\n"
                "The opening balance of \"Card\" was changed from $ 0.00 to $ 15.00, so that the "
                "account's balance agrees with the statement's closing balance of $ 15.00.\n\n"
                "The opening balance of \"Checking:Savings 5555\" was changed from $ 0.00 to "
                "$ 900.00, so that the account's balance agrees with the statement's closing "
                "balance of $ 1,000.00."})
      << messageTexts().join('|').toStdString();
  EXPECT_EQ(operationCount("transactions"), 2);
  EXPECT_EQ(count("AccountID = 301"), 0);
  EXPECT_TRUE(value("SELECT YodleeLastDate FROM Accounts WHERE ID = 301").isNull());
  EXPECT_EQ(count("AccountID = 303"), 1);
  EXPECT_EQ(value("SELECT YodleeLastDate FROM Accounts WHERE ID = 303").toString(), "2025-01-18");
  // The savings' row from before the year asked for is left out and counted.
  EXPECT_TRUE(summary.endsWith(Strings::kDownloadSummaryOne().arg(1).arg(0).arg(0).arg(0).arg(0).arg(1)));
  // The end page names the account that failed, and why.
  EXPECT_TRUE(summary.contains(u"\u201cChecking 1234\u201d: ")) << summary.toStdString();
  EXPECT_TRUE(summary.contains(u"refused")) << summary.toStdString();
  EXPECT_EQ(value("SELECT InitialBalance FROM Accounts WHERE ID = 302").toDouble(), 15.0);
  EXPECT_EQ(sidebarBalance(second, 302), "$ 15.00");
  EXPECT_FALSE(db().InTransaction());
}

TEST_F(ConnectDownloadTest, theReconcileWindowTakesTheOnlineBalanceFromTheDownload) {
  holdSignIn();
  first->SwitchPage(4, 301, -1, false);
  QStringList shownKinds;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    shownKinds << shown->metaObject()->className();
    if (auto* refresh = qobject_cast<ConnectAutoRefreshWindow*>(shown)) {
      EXPECT_EQ(refresh->ImportAccountIDs, QStringList{"account;301"});
      EXPECT_TRUE(QTest::qWaitFor([&] { return !refresh->isVisible(); }, kPatience));
      return;
    }
    if (auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown)) {
      // Already under way: the progress page at its running height.
      EXPECT_EQ(w->MainPanel->currentIndex(), 1);
      EXPECT_EQ(w->height(), 210);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kPatience));
      return;
    }
    auto* prompt = qobject_cast<ReconcileWindow*>(shown);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->YodleeAccountID, "101");
    prompt->btnDownload->click();
    EXPECT_EQ(prompt->BalanceField->text(), "2,500.75");
    // No balance found: the field keeps what the user typed.
    server.accounts = {onlineAccount("999", "bank", "Other", 1, 1)};
    prompt->BalanceField->setText(QStringLiteral("77"));
    prompt->btnDownload->click();
    EXPECT_EQ(prompt->BalanceField->text(), "77");
    prompt->OKCancelButtonsContainer1->CancelButton()->click();
  });
  first->registerPage()->ReconcileButton->Push();
  EXPECT_EQ(shownKinds.count("ImportDirectConnectCoinwickConnectWindow"), 2);
  EXPECT_FALSE(server.operations.contains("transactions"));
  EXPECT_EQ(count("1"), 0);
}

TEST_F(ConnectDownloadTest, noConnectionsSaysSoAndClosesTheDownloadWindow) {
  holdSignIn();
  server.accounts = {};
  int downloadShown = 0;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (letRefreshRun(shown)) return;
    auto* w = qobject_cast<ImportDirectConnectCoinwickConnectWindow*>(shown);
    ASSERT_TRUE(w);
    ++downloadShown;
    w->OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_TRUE(w->ClosedByRun);
    EXPECT_FALSE(w->isVisible());
  });
  first->_FileDirectConnectCoinwickConnect_Action();
  EXPECT_EQ(downloadShown, 1);
  EXPECT_EQ(messageTexts(), QStringList{Strings::kYouDontHaveAnyCoinwickConnectConnections()});
  EXPECT_EQ(server.operations, (QStringList{"login", "accounts"}));
}

}  // namespace
