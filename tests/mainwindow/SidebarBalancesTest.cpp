// The sidebar of a running main window on real data files: which top folders its refill makes
// and how it sets the list up, the balance column (holdings, sub-account roll-ups across
// currencies, the cache and what it lacks), every workspace kept current after a change, and
// the view commands that hide the sidebar, switch today's balance and act on the accounts
// page's selected account.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPalette>
#include <QStackedWidget>
#include <cstring>
#include <map>

#include "Pictures.h"
#include "WindowLifeFixture.h"
#include "ui/Openers.h"
#include "attachments/AttachmentWindow.h"
#include "core/strings/Strings.h"
#include "datagen/DataGenerator.h"
#include "entities/AccountWindow.h"
#include "mainwindow/sidebar/SidebarAccountsWindow.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "pages/PagesTestSupport.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "data/FileNotice.h"
#include "ui/ButtonResultWindow.h"
#include "ui/controls/CustomListBox.h"
#include "ui/PageCodes.h"
#include "ui/controls/RegisterListBox.h"

namespace {

using Platform::Currency;

class SidebarBalancesTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
  }
  // A data file with the statements run on it, opened in a new main window.
  QString fileWith(const QStringList& statements) {
    const QString path = tempPath(QStringLiteral("Sidebar%1.cwd").arg(++mFiles));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    EXPECT_TRUE(db);
    for (const QString& sql : statements) db->SQLExecuteSafe(sql, Data::CommitFlag::Yes);
    db->Close();
    return path;
  }
  MainWindow* openWith(const QStringList& statements) {
    app().InitialFilename = fileWith(statements);
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    return w;
  }
  // Accounts of every kind the balance column treats apart.
  MainWindow* openHousehold() {
    const QString base = QStringLiteral("(SELECT ID FROM Currencies WHERE BaseCurrency = 1)");
    return openWith({
        QStringLiteral("INSERT INTO Currencies (ID, Name, Code, Prefix, Suffix, Decimals, Rate, "
                       "BaseCurrency) VALUES (900, 'Euro', 'EUR', '', 'EUR', 2, 2, 0), "
                       "(901, 'Odd', 'ODD', '', 'ODD', 0, 0, 0)"),
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID, "
                       "ParentCategoryID, Closed) VALUES "
                       "(201, 'Checking', 0, 100, %1, NULL, 0), "
                       "(202, 'Euro pot', 0, 100, 900, 201, 0), "
                       "(203, 'Coins', 0, 10, %1, 202, 0), "
                       "(205, 'Savings', 0, 5, %1, NULL, 0), "
                       "(208, 'Odd pot', 0, 7, 901, 205, 0), "
                       "(209, 'Wallet', 2, 3, %1, NULL, 0), "
                       "(204, 'Old purse', 2, 99, %1, 209, 1), "
                       "(206, 'Brokerage', 6, 100, %1, NULL, 0), "
                       "(207, 'Card', 1, -30, %1, NULL, 0), "
                       "(210, 'Groceries', 10, 0, %1, 201, 0)")
            .arg(base),
        QStringLiteral("INSERT INTO Investments (ID, Name, Price) VALUES (1, 'Fund', 12.5), "
                       "(2, 'Unpriced', NULL)"),
        QStringLiteral(
            "INSERT INTO Transactions (ID, AccountID, TransactionDate, "
            "InvestmentTransaction, InvestmentID, InvestmentAction, InvestmentQuantity) "
            "VALUES (1, 206, '2026-01-02', 1, 1, 0, 10), (2, 206, '2026-01-03', 1, 1, 1, 4), "
            "(3, 206, '2026-01-04', 1, 1, 2, 3), (4, 206, '2026-01-05', 1, 2, 0, 50)"),
    });
  }
  static int rowOf(MainWindow* w, const SidebarTag& tag) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == tag) return row;
    return -1;
  }
  static QString balanceOf(MainWindow* w, qint64 account) {
    const int row = rowOf(w, SidebarTag::account(account));
    return row < 0 ? QStringLiteral("<no row>") : w->ShortcutsList->Cell(row, 1);
  }
  static QStringList topFolders(MainWindow* w) {
    QStringList out;
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->ShortcutsList->RowDepth(row) == 0) out << w->SidebarRowTag(row).text();
    return out;
  }
  int mFiles = 0;
};

TEST_F(SidebarBalancesTest, eachAccountRowShowsItsFigureAndParentsTheirDirectOpenSubAccounts) {
  MainWindow* w = openHousehold();
  const struct {
    qint64 account;
    const char* text;
  } expected[] = {
      {201, "$ 150.00"},    // 100 and the euro pot's 100 at rate 2; not the coins below it
      {202, "120.00 EUR"},  // 100 and the coins' 10 in euros
      {203, "$ 10.00"},
      {205, "12.00"},     // its sub-account's currency has rate 0: counted as 1, formatted
      {209, "$ 3.00"},    // the only sub-account is closed
      {206, "$ 175.00"},  // 100 cash, 6 shares at 12.50; a dividend and no price add nothing
      {207, "$ -30.00"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.account);
    // Formatted in its own row's currency, parent or not.
    if (e.account == 205)
      EXPECT_EQ(balanceOf(w, e.account), QStringLiteral("$ 12.00"));
    else
      EXPECT_EQ(balanceOf(w, e.account), QString::fromUtf8(e.text));
  }
  EXPECT_EQ(balanceOf(w, 208), QStringLiteral("7 ODD"));
  // The negative figure carries the sign the paint colours by; the all-accounts row stays empty.
  EXPECT_TRUE(balanceOf(w, 207).contains(QLatin1Char('-')));
  EXPECT_EQ(balanceOf(w, 0), QString());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The own rows' balance passes over each account on every connection opened while it is
// installed, from the pass's text with its account bound: those that read one balance, and
// those that read the balance and the cleared balance at once, as every account is read.
struct BalancePasses {
  struct Counts {
    int one = 0, both = 0;
  };
  static std::map<qint64, Counts>& counts() {
    static std::map<qint64, Counts> c;
    return c;
  }
  static int onStatement(unsigned, void*, void* statement, void*) {
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    const char* own = sql ? std::strstr(sql, "FROM Transactions WHERE AccountID = ") : nullptr;
    if (own && std::strstr(sql, "cw_currency_sum(Deposit)")) {
      Counts& c = counts()[std::atoll(own + std::strlen("FROM Transactions WHERE AccountID = "))];
      ++(std::strstr(sql, "CASE WHEN") ? c.both : c.one);
    }
    sqlite3_free(sql);
    return 0;
  }
  static int onOpen(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
  }
  using Entry = void (*)();
  BalancePasses() {
    counts().clear();
    sqlite3_auto_extension(reinterpret_cast<Entry>(&onOpen));
  }
  ~BalancePasses() { sqlite3_cancel_auto_extension(reinterpret_cast<Entry>(&onOpen)); }
};

TEST_F(SidebarBalancesTest, theStartSumsEachAccountOnceForTheSidebarAndTheNetWorth) {
  // The start page shows the net worth of the same balances the sidebar lists.
  Preferences::OverviewStart = true;
  std::map<qint64, BalancePasses::Counts> passes;
  MainWindow* w = nullptr;
  {
    const BalancePasses counting;
    w = openHousehold();
    QCoreApplication::processEvents();
    passes = BalancePasses::counts();
  }
  ASSERT_TRUE(w);
  EXPECT_EQ(w->CurrentPage, PageNavigation::kOverview);
  EXPECT_FALSE(w->lblNetWorth->text().isEmpty());
  EXPECT_EQ(balanceOf(w, 201), QStringLiteral("$ 150.00"));
  // 100 + 50 (100 euros at 2) + 10 + 5 + 7 (no rate) + 3 + 175 − 30, the closed purse not.
  EXPECT_TRUE(w->lblNetWorth->text().endsWith(QStringLiteral(": $ 320.00")))
      << w->lblNetWorth->text().toStdString();
  // Every account read once, both its balances at once; no account again on its own, and the
  // category none.
  for (const qint64 account : {201, 202, 203, 204, 205, 206, 207, 208, 209, 210}) {
    SCOPED_TRACE(account);
    EXPECT_EQ(passes[account].both, account == 210 ? 0 : 1);
    EXPECT_EQ(passes[account].one, 0);
  }

  // A folder opened by itself reads its own accounts.
  {
    const BalancePasses counting;
    const int cash = rowOf(w, SidebarTag::typeFolder(2));
    ASSERT_GE(cash, 0);
    w->ShortcutsList->Expanded(cash, false);
    w->ShortcutsList->Expanded(cash, true);
    passes = BalancePasses::counts();
  }
  EXPECT_EQ(passes[201].both, 0);
  EXPECT_EQ(passes[209].both, 0);
  EXPECT_EQ(passes[209].one, 1);
  EXPECT_EQ(balanceOf(w, 209), QStringLiteral("$ 3.00"));
}

TEST_F(SidebarBalancesTest, aBalanceTheCacheLacksIsLookedUpAsOfTheSettingAndKept) {
  Preferences::ShowTodaysBalance = true;
  MainWindow* w = openHousehold();
  // Dated tomorrow: left out while balances stop at the end of today.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, Deposit) VALUES "
                     "(50, 202, '2026-03-11', 1000), (51, 202, '2026-03-10', 2)"),
      Data::CommitFlag::Yes);
  w->mAccountBalanceDict.remove(202);
  w->PopulateShortcutsListBalances();
  ASSERT_TRUE(w->mAccountBalanceDict.contains(202));
  EXPECT_EQ(Currency::fromCount(w->mAccountBalanceDict.value(202).toLongLong()),
            Currency::fromDouble(102));
  EXPECT_EQ(balanceOf(w, 201), QStringLiteral("$ 151.00"));

  // Hidden balances: a run changes no cell and no cache entry.
  Preferences::HideSidebarBalances = true;
  w->mAccountBalanceDict.remove(202);
  w->ShortcutsList->Cell(rowOf(w, SidebarTag::account(201)), 1, QStringLiteral("kept"));
  w->PopulateShortcutsListBalances();
  EXPECT_FALSE(w->mAccountBalanceDict.contains(202));
  EXPECT_EQ(balanceOf(w, 201), QStringLiteral("kept"));
}

TEST_F(SidebarBalancesTest, aChangeReportedOnceReachesTheSidebarOfEveryWorkspace) {
  MainWindow* first = openHousehold();
  MainWindow* second = addWorkspace();
  ASSERT_NE(second, first);
  EXPECT_EQ(balanceOf(second, 207), QStringLiteral("$ -30.00"));
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal) "
                     "VALUES (60, 207, '2026-03-01', 20)"),
      Data::CommitFlag::Yes);
  Data::tellAccountsTouched(*app().MainDatabase, {207});
  EXPECT_EQ(balanceOf(first, 207), QStringLiteral("$ -50.00"));
  EXPECT_EQ(balanceOf(second, 207), QStringLiteral("$ -50.00"));
}

TEST_F(SidebarBalancesTest, theRefillMakesOnlyTheFoldersThatHaveSomethingToShow) {
  const struct {
    const char* name;
    QStringList statements;
    QStringList folders;
  } cases[] = {
      {"every account closed, no report",
       {QStringLiteral("INSERT INTO Accounts (ID, Name, Type, Closed) VALUES (300, 'Gone', 0, 1)")},
       {}},
      {"only categories and saved reports",
       {QStringLiteral("DELETE FROM Accounts WHERE Type != 10"),
        QStringLiteral("INSERT INTO SavedReports (ID, Name) VALUES (1, 'Spending')")},
       {QStringLiteral("reports folder")}},
      {"a favourite saved report and no favourite account",
       {QStringLiteral("INSERT INTO SavedReports (ID, Name, Favorite) VALUES (1, 'Spending', 1)")},
       {QStringLiteral("favorites folder"), QStringLiteral("reports folder")}},
      {"the only favourite is closed",
       {QStringLiteral("INSERT INTO Accounts (ID, Name, Type, Favorite, Closed) VALUES "
                       "(300, 'Gone', 0, 1, 1), (301, 'Open', 0, 0, 0)")},
       {QStringLiteral("accounts folder")}},
      {"every open account hidden from the sidebar",
       {QStringLiteral("INSERT INTO Accounts (ID, Name, Type, HideSidebar) VALUES "
                       "(300, 'Hidden', 0, '1'), (301, 'Card', 1, '1')")},
       {QStringLiteral("accounts folder")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindow* w = openWith(c.statements);
    EXPECT_EQ(topFolders(w), c.folders);
    EXPECT_EQ(w->ShortcutsList->ColumnCount(), 2);
    // No row is selected after a refill.
    EXPECT_EQ(w->ShortcutsList->ListIndex(), -1);
    w->mDontQuit = true;
    app().MainWindows.removeAll(w);
    delete w;
    app().MainDatabase.reset();
  }
}

TEST_F(SidebarBalancesTest, theListTakesItsSizesAndFoldersTheirStatesFromThePreferences) {
  Preferences::TextSize = 1;
  Preferences::TextBold = false;
  Preferences::ShortcutsAccountsExpanded = false;
  Preferences::ShortcutsBankExpanded = false;
  MainWindow* w = openHousehold();
  CustomListBox* list = w->ShortcutsList;
  EXPECT_TRUE(list->HasCustomTextSize);
  EXPECT_EQ(list->CustomTextSize, 14);
  EXPECT_EQ(list->DefaultRowHeight(), 35);
  EXPECT_FALSE(list->Bold());
  const int accounts = rowOf(w, SidebarTag::folder(SidebarTag::AccountsFolder));
  ASSERT_GE(accounts, 0);
  EXPECT_TRUE(list->CellBold(accounts, 0));
  EXPECT_EQ(list->Cell(accounts, 0), QStringLiteral("ACCOUNTS"));
  // Closed, and no type folder exists whatever their own settings say.
  EXPECT_FALSE(list->Expanded(accounts));
  EXPECT_EQ(rowOf(w, SidebarTag::typeFolder(6)), -1);

  Preferences::TextSize = 2;
  Preferences::TextBold = true;
  Preferences::ShortcutsAccountsExpanded = true;
  w->PopulateShortcutsList();
  EXPECT_EQ(list->CustomTextSize, 16);
  EXPECT_EQ(list->DefaultRowHeight(), 40);
  EXPECT_TRUE(list->Bold());
  // The walk opens the type folders by their own settings: the bank folder stays closed.
  EXPECT_FALSE(list->Expanded(rowOf(w, SidebarTag::typeFolder(0))));
  EXPECT_TRUE(list->Expanded(rowOf(w, SidebarTag::typeFolder(6))));
  EXPECT_EQ(balanceOf(w, 206), QStringLiteral("$ 175.00"));
}

TEST_F(SidebarBalancesTest, aFailingSelectIsShownAndTheCursorComesBack) {
  MainWindow* w = openHousehold();
  app().MainDatabase->SQLExecuteSafe(QStringLiteral("DROP TABLE SavedReports"),
                                     Data::CommitFlag::Yes);
  w->PopulateShortcutsList();
  ASSERT_EQ(prompts->errors().size(), 1);
  EXPECT_TRUE(prompts->errors()[0].text.startsWith(QStringLiteral("Error selecting record(s):")));
  // The rows before the failing select stay; the cursor is restored.
  EXPECT_EQ(topFolders(w), QStringList());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A file whose register table is a view calling the program's own sum, or whose trigger calls it
// when a row is added, is refused as it opens, every time, with one message in the program's
// words: what was found stays in the report the error window offers, and the window is left on
// the start page, not half-filled on the file.
TEST_F(SidebarBalancesTest, aFileWhoseViewOrTriggerCallsTheProgramsFunctionsIsRefusedAtOpen) {
  const QString words = QStringLiteral(
      "This data file uses something the program does not allow: a view or trigger of its own "
      "calls one of the program's functions. Nothing was changed.");
  const QStringList view{
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance) VALUES "
                     "(201, 'Checking', 0, 100)"),
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Deposit) "
                     "VALUES (201, '2026-01-02', 5)"),
      QStringLiteral("ALTER TABLE Transactions RENAME TO Kept"),
      QStringLiteral("CREATE VIEW Transactions AS SELECT * FROM Kept WHERE "
                     "coalesce((SELECT cw_currency_sum()), 1) IS NOT NULL")};
  const QStringList trigger{
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance) VALUES "
                     "(201, 'Checking', 0, 100)"),
      QStringLiteral("CREATE TRIGGER Crafted AFTER INSERT ON Transactions BEGIN SELECT "
                     "cw_currency_sum(NEW.Deposit); END")};
  MainWindow* w = openHousehold();
  for (const QStringList& crafted : {view, view, trigger}) {
    const QString path = fileWith(crafted);
    prompts->asked.clear();
    UI::OpenChosenFile(path, true, false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(app().MainDatabase);
    EXPECT_EQ(w->CurrentPage, 0);
    ASSERT_EQ(prompts->asked.size(), 1);
    ASSERT_EQ(prompts->errors().size(), 1);
    EXPECT_EQ(prompts->errors()[0].text.toStdString(), words.toStdString());
    EXPECT_TRUE(prompts->errors()[0].errorRequest.reportText.contains(
        QStringLiteral("calls the program's function cw_currency_sum()")))
        << prompts->errors()[0].errorRequest.reportText.toStdString();
  }
}

// ---- View commands ------------------------------------------------------------------------------

TEST_F(SidebarBalancesTest, hidingTheSidebarGivesThePagesTheWholeWidthAndShowingBringsItBack) {
  MainWindow* w = openHousehold();
  w->resize(1000, w->height());
  QCoreApplication::processEvents();
  const int width = w->centralWidget()->width();
  const QRect panel = w->MainPanel->geometry();
  for (bool given : {true, false}) {
    Preferences::HideSidebar = true;
    w->HideSidebar(given);
    EXPECT_FALSE(w->SidebarVisible());
    EXPECT_TRUE(w->rectButtons->isHidden());
    EXPECT_TRUE(w->NavShortcutsSplitter->isHidden());
    for (QWidget* c : {static_cast<QWidget*>(w->MainPanel), static_cast<QWidget*>(w->StatusBar1),
                       static_cast<QWidget*>(w->NavigationRect)}) {
      EXPECT_EQ(c->x(), 0);
      EXPECT_EQ(c->width(), width);
    }
  }
  Preferences::HideSidebar = false;
  w->HideSidebar(false);
  EXPECT_TRUE(w->SidebarVisible());
  EXPECT_EQ(w->MainPanel->geometry(), panel);
  EXPECT_EQ(w->NavigationRect->x(), panel.x());
}

TEST_F(SidebarBalancesTest, todaysBalanceRefillsEverySidebarAndTheAccountsPageButNoRegister) {
  MainWindow* first = openHousehold();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, Deposit) VALUES "
                     "(70, 209, '2026-03-12', 40)"),
      Data::CommitFlag::Yes);
  first->PopulateShortcutsList();
  EXPECT_EQ(balanceOf(first, 209), QStringLiteral("$ 43.00"));
  MainWindow* second = addWorkspace();
  second->SwitchPage(4, 209, -1, false);
  first->SwitchPage(5, -1, -1, false);
  const int firstRefills = first->mShortcutRefills;
  const int secondRefills = second->mShortcutRefills;

  EXPECT_TRUE(first->HandleMenuCommand(QStringLiteral("ViewTodaysBalance")));
  EXPECT_TRUE(Preferences::ShowTodaysBalance);
  EXPECT_EQ(first->mShortcutRefills, firstRefills + 1);
  EXPECT_EQ(second->mShortcutRefills, secondRefills + 1);
  EXPECT_EQ(balanceOf(first, 209), QStringLiteral("$ 3.00"));
  EXPECT_EQ(balanceOf(second, 209), QStringLiteral("$ 3.00"));
  EXPECT_EQ(second->CurrentPage, 4);
  EXPECT_EQ(first->CurrentPage, 5);
  // The accounts page of the first shows the wallet without the post-dated deposit.
  CustomListBox* accounts = first->accountsPage()->AccountsList;
  int wallet = -1;
  for (int row = 0; row < accounts->RowCount(); ++row)
    if (!accounts->RowIsFolder(row) && accounts->RowTag(row).toLongLong() == 209) wallet = row;
  ASSERT_GE(wallet, 0);
  EXPECT_EQ(accounts->Cell(wallet, 1), QStringLiteral("$ 3.00"));
}

TEST_F(SidebarBalancesTest, theSidebarChooserRefillsEverySidebarOnlyWhenRecorded) {
  MainWindow* first = openHousehold();
  MainWindow* second = addWorkspace();
  second->SwitchPage(5, -1, -1, false);
  bool record = true;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* chooser = dynamic_cast<winChooseSidebarAccounts*>(shown);
    ASSERT_TRUE(chooser);
    chooser->PopulateAccountList();
    // The card is taken out of the sidebar.
    for (int row = 0; row < chooser->AccountList->RowCount(); ++row)
      if (chooser->AccountList->RowTag(row).toLongLong() == 207)
        chooser->AccountList->CellCheck(row, 0, false);
    if (record)
      chooser->ButtonsContainer_RecordAction();
    else
      chooser->ButtonsContainer_CancelAction();
  });
  const int refills[] = {first->mShortcutRefills, second->mShortcutRefills};
  record = false;
  EXPECT_TRUE(first->HandleMenuCommand(QStringLiteral("ViewSidebarAccounts")));
  EXPECT_EQ(first->mShortcutRefills, refills[0]);
  EXPECT_NE(rowOf(second, SidebarTag::account(207)), -1);
  record = true;
  EXPECT_TRUE(first->HandleMenuCommand(QStringLiteral("ViewSidebarAccounts")));
  EXPECT_EQ(first->mShortcutRefills, refills[0] + 1);
  EXPECT_EQ(second->mShortcutRefills, refills[1] + 1);
  EXPECT_EQ(rowOf(first, SidebarTag::account(207)), -1);
  EXPECT_EQ(rowOf(second, SidebarTag::account(207)), -1);
  EXPECT_EQ(second->CurrentPage, 5);
}

TEST_F(SidebarBalancesTest, theSelectedAccountsWebsiteOpensOnlyAsAWebAddress) {
  MainWindow* w = openHousehold();
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET Website = 'bank.example/login' WHERE ID = 201"),
      Data::CommitFlag::Yes);
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET Website = 'file:///etc/passwd' WHERE ID = 205"),
      Data::CommitFlag::Yes);
  CustomListBox* list = w->accountsPage()->AccountsList;
  list->DeleteAllRows();
  for (qint64 id : {201, 205, 209}) {
    list->AddRow(QString::number(id));
    list->RowTag(list->LastIndex(), id);
  }
  for (int row = 0; row < 3; ++row) {
    list->ListIndex(row);
    EXPECT_TRUE(w->HandleMenuCommand(QStringLiteral("GoToWebsiteAccount")));
  }
  // The text without a scheme as a web address; another scheme refused; no website, nothing.
  ASSERT_EQ(desktop->addresses.size(), 1);
  EXPECT_EQ(desktop->addresses[0], QUrl(QStringLiteral("https://bank.example/login")));
}

TEST_F(SidebarBalancesTest, newAccountRefreshesOnceAfterTheLastEditorAndOnlyWhenOneRecorded) {
  MainWindow* w = openHousehold();
  QList<qint64> answers;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* editor = dynamic_cast<Entities::AccountWindow*>(shown);
    ASSERT_TRUE(editor);
    editor->ButtonResult = answers.isEmpty() ? 1 : answers.takeFirst();
    editor->close();
  });
  int refills = w->mShortcutRefills;
  answers = {1};
  w->NewAccountAction();
  EXPECT_EQ(w->mShortcutRefills, refills);
  answers = {2, 1};  // recorded with Add more, then the second editor cancelled
  w->NewAccountAction();
  EXPECT_TRUE(answers.isEmpty());
  EXPECT_EQ(w->mShortcutRefills, refills + 1);
}

TEST_F(SidebarBalancesTest, accountAttachmentsNeedAnAccountRow) {
  MainWindow* w = openHousehold();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Attachments (ID, AccountID, Name, Size) VALUES "
                     "(1, 207, 'statement.pdf', 100)"),
      Data::CommitFlag::Yes);
  w->SwitchPage(5, -1, -1, false);
  CustomListBox* list = w->accountsPage()->AccountsList;
  QList<qint64> shownFor;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* window = dynamic_cast<AttachmentWindow*>(shown);
    ASSERT_TRUE(window);
    shownFor.append(window->AccountID);
    EXPECT_EQ(window->FileList->RowCount(), 1);
  });
  int folder = -1, card = -1;
  for (int row = 0; row < list->RowCount(); ++row) {
    if (list->RowIsFolder(row)) {
      if (folder < 0) folder = row;
    } else if (list->RowTag(row).toLongLong() == 207) {
      card = row;
    }
  }
  ASSERT_GE(folder, 0);
  ASSERT_GE(card, 0);
  list->ListIndex(folder);
  EXPECT_TRUE(w->HandleMenuCommand(QStringLiteral("FileAttachment")));
  EXPECT_TRUE(shownFor.isEmpty());
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kNoItemIsSelected());
  list->ListIndex(card);
  w->HandleMenuCommand(QStringLiteral("FileAttachment"));
  EXPECT_EQ(shownFor, QList<qint64>{207});
  // The page is filled again and the same row selected.
  EXPECT_EQ(list->ListIndex(), card);
  EXPECT_EQ(list->RowTag(card).toLongLong(), 207);
}

}  // namespace

namespace {

// Run by hand (scripts/pictures): the sidebar on the generated file, light and
// dark, shown and hidden, with today's balance off and on.
CW_PICTURE(SidebarBalancesTest, picturesOnTheGeneratedFile) {
  const QString folder =
      qEnvironmentVariable("CW_SIDEBAR_SHOTS", QStringLiteral("/tmp/cw-sidebar"));
  QDir().mkpath(folder);
  Bench::DataGeneratorOptions options;
  options.newFileSeed = true;
  // Beside the pictures: the test's own folder goes with each pass.
  QFile::remove(folder + QStringLiteral("/Generated.cwd"));
  const Bench::GeneratedDataFile file =
      Bench::generateDataFile(folder + QStringLiteral("/Generated.cwd"), options);
  ASSERT_FALSE(file.path.isEmpty());
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    // The generated file's last day, with a month of post-dated rows after it.
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(12, 0)));
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    app().InitialFilename = file.path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    w->resize(1110, 766 + w->menuBar()->height());
    w->InitiateColors();
    w->SwitchPage(4, file.checking, -1, false);
    auto shoot = [&](const QString& name) {
      QCoreApplication::processEvents();
      w->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, name, dark ? "dark" : "light"));
    };
    shoot(QStringLiteral("1-shown"));
    w->HandleMenuCommand(QStringLiteral("ViewTodaysBalance"));
    shoot(QStringLiteral("2-todays-balance"));
    w->HandleMenuCommand(QStringLiteral("ViewTodaysBalance"));
    app()._ViewHideSidebar_Action();
    shoot(QStringLiteral("3-hidden"));
    app()._ViewHideSidebar_Action();
    shoot(QStringLiteral("4-shown-again"));
    // Dragged wider, every balance reads in full.
    w->SetSplitterWindowPosition(w->NavShortcutsSplitter, 400);
    shoot(QStringLiteral("5-wide"));
    w->HandleMenuCommand(QStringLiteral("ViewTodaysBalance"));
    shoot(QStringLiteral("6-wide-todays-balance"));
    w->HandleMenuCommand(QStringLiteral("ViewTodaysBalance"));
    TearDown();
    SetUp();
  }
  QApplication::setPalette(light);
}

}  // namespace
namespace {

// A window made small and then opened on a file: the splitter moves the page area before the
// window has its size, and the area must still end above the status bar.
TEST_F(SidebarBalancesTest, theRegisterOfAWindowStartedOnAFileEndsAboveTheStatusBar) {
  MainWindow* w = openHousehold();
  w->SwitchPage(4, 201, -1, false);
  QCoreApplication::processEvents();
  const QWidget* content = w->centralWidget();
  auto inContent = [&](const QWidget* c) {
    return QRect(c->mapTo(content, QPoint(0, 0)), c->size());
  };
  EXPECT_EQ(inContent(w->MainPanel).bottom(), content->height() - 23);
  EXPECT_LE(inContent(w->registerPage()->RegisterList).bottom(), inContent(w->StatusBar1).top());
}

}  // namespace
