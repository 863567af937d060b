// The register page of a main window on a real data file: the refill with running balances,
// projected reminder rows with their balances, the search, hide-cleared, and pictures of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QPalette>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include "Pictures.h"
#include "RegisterFixtures.h"
#include "app/App.h"
#include "app/menus/AppMenuHandlers.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/ProjectedRows.h"
#include "mainwindow/register/RegisterPaneLogic.h"
#include "platform/searchfield/SearchField.h"
#include "platform/services/Clock.h"
#include "ui/HideShowListBox.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

namespace {

class RegisterPageFillTest : public RegisterTest::RegisterFileFixture {
 protected:
  void SetUp() override {
    RegisterFileFixture::SetUp();
    if (HasFatalFailure()) return;
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
        "(502, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(503, 'Rent', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(504, 'Mortgage', 3, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), -100000)");
    exec("UPDATE Accounts SET Interest = 6 WHERE ID = 504");
    exec(
        "INSERT INTO Payees (ID, Name) VALUES (601, 'ABC Store'), (602, 'Landlord'), "
        "(603, 'Employer')");
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, CategoryID, "
        "Withdrawal, Deposit, Memo, Status) VALUES "
        "(1, 501, '2025-12-01', 603, NULL, NULL, 2500, 'salary', 2), "
        "(2, 501, '2025-12-03', 601, 503, 45.5, NULL, 'groceries', 1), "
        "(3, 501, '2025-12-05', 602, 503, 1200, NULL, 'rent', NULL), "
        "(4, 501, '2026-01-02', 601, 502, 300, NULL, 'to savings', 0)");
    // Monthly rent on the 15th, and a mortgage payment on the 20th.
    exec(
        "INSERT INTO Reminders (ID, ReminderDate, TransactionReminder, AccountID, PayeeID, "
        "CategoryID, Withdrawal, Repeat) VALUES (71, '2026-01-15', 1, 501, 602, 503, 1200, "
        "'2,0,15')");
    exec(
        "INSERT INTO Reminders (ID, ReminderDate, TransactionReminder, LoanReminder, AccountID, "
        "PayeeID, CategoryID, Withdrawal, Repeat, LoanAccountID, LoanPaymentsPerYear, "
        "LoanPayment, LoanEscrow) VALUES (72, '2026-01-20', 0, 1, 501, 602, NULL, 800, "
        "'2,0,20', 504, 12, 800, 0)");
    exec("INSERT INTO Splits (ReminderID, CategoryID, Withdrawal) VALUES (72, 504, 800)");
  }
  UI::RegisterColumns cols() const { return UI::RegisterColumns::fromPreferences(); }
  QString balanceOf(const QString& tag) const {
    const int r = rowOf(tag);
    return r < 0 ? QStringLiteral("<none>") : list()->Cell(r, cols().balance);
  }
  void openRegister(qint64 account) { RegisterFileFixture::openRegister(account, 1110); }
};

TEST_F(RegisterPageFillTest, anAccountsRegisterShowsItsRowsWithRunningBalances) {
  openRegister(501);
  ASSERT_EQ(list()->RowCount(), 4);
  EXPECT_FALSE(list()->isHidden());
  // Ascending by date: the newest last, anchored on the account's balance 1000+2500-45.5-1200-300.
  EXPECT_EQ(list()->RowTag(3).toString(), QStringLiteral("4"));
  EXPECT_EQ(balanceOf("4"), QStringLiteral("1,954.50"));
  EXPECT_EQ(balanceOf("3"), QStringLiteral("2,254.50"));
  EXPECT_EQ(balanceOf("2"), QStringLiteral("3,454.50"));
  EXPECT_EQ(balanceOf("1"), QStringLiteral("3,500.00"));
  // The rows hold no cells of their own: they are drawn from the page's model.
  for (int r = 0; r < list()->RowCount(); ++r) EXPECT_TRUE(list()->RowFromSource(r)) << r;
  // Cleared balance for this window's status bar: 1000 + 2500 - 45.5.
  EXPECT_EQ(window->registerPage()->ClearedBalance(), Platform::Currency::fromDouble(3454.5));

  // Hide cleared: a missing status counts as uncleared and stays; balances stay true.
  Preferences::RegisterHideCleared = true;
  window->RefreshRegister();
  EXPECT_EQ(list()->RowCount(), 2);
  EXPECT_EQ(balanceOf("3"), QStringLiteral("2,254.50"));
  EXPECT_EQ(balanceOf("4"), QStringLiteral("1,954.50"));
  Preferences::RegisterHideCleared = false;

  // The receiving side of the transfer.
  openRegister(502);
  ASSERT_EQ(list()->RowCount(), 1);
  EXPECT_EQ(list()->Cell(0, cols().category), QStringLiteral("Checking"));
  EXPECT_EQ(balanceOf("4"), QStringLiteral("300.00"));
}

// A click on a heading, as a user makes it: the rows in the heading's order, the running
// balances walked in that order as a fresh fill of the same order writes them, and every
// column as wide as before (a sort moves no text a column is measured by but the balances).
// A plain transfer typed in a brokerage register (not an investment row) is settled through the
// account it names and moves none of the brokerage's cash: the running balances, from the first
// row to the last, are the sidebar's balance of the account.
TEST_F(RegisterPageFillTest, aBrokerageRegistersRunningBalancesEndOnTheSidebarsBalance) {
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(505, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000)");
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, CategoryID, "
      "Withdrawal, Deposit, Status) VALUES "
      "(11, 505, '2025-12-01', 603, NULL, NULL, 500, 0), "
      "(12, 505, '2025-12-02', 601, 501, 200, NULL, 0), "
      "(13, 505, '2025-12-03', 602, 503, 100, NULL, 0)");
  openRegister(505);
  ASSERT_EQ(list()->RowCount(), 3);
  // 1000 + 500; the transfer to Checking moves none; less the 100 of rent.
  EXPECT_EQ(balanceOf("11"), QStringLiteral("1,500.00"));
  EXPECT_EQ(balanceOf("12"), QStringLiteral("1,500.00"));
  EXPECT_EQ(balanceOf("13"), QStringLiteral("1,400.00"));
  window->RefreshWindowContents(true, false);
  QCoreApplication::processEvents();
  QString sidebar = QStringLiteral("<no row>");
  for (int row = 0; row < window->ShortcutsList->RowCount(); ++row)
    if (window->SidebarRowTag(row) == SidebarTag::account(505))
      sidebar = window->ShortcutsList->Cell(row, 1);
  EXPECT_TRUE(sidebar.endsWith(QStringLiteral("1,400.00"))) << qPrintable(sidebar);
}

TEST_F(RegisterPageFillTest, aHeadingClickOrdersTheRowsWithTheirBalancesAndKeepsTheWidths) {
  openRegister(501);
  ASSERT_EQ(list()->RowCount(), 4);
  const auto clickHeading = [&](int column) {
    QHeaderView* h = list()->header();
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2,
                    h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  };
  const auto order = [&] {
    QStringList tags;
    for (int r = 0; r < list()->RowCount(); ++r) tags.append(list()->RowTag(r).toString());
    return tags.join(u' ');
  };
  const auto balances = [&] {
    QStringList out;
    for (int r = 0; r < list()->RowCount(); ++r) out.append(list()->Cell(r, cols().balance));
    return out;
  };
  const auto widths = [&] {
    QList<int> out;
    for (int c = 0; c < list()->ColumnCount(); ++c) out.append(list()->ColumnWidthActual(c));
    return out;
  };
  const QList<int> before = widths();
  const struct {
    const char* what;
    int column;
    QString order;
    QStringList balances;
  } clicks[] = {
      // The sorted column turned round: the newest first, each row's balance as before.
      {"the date, turned round",
       cols().date,
       QStringLiteral("4 3 2 1"),
       {"1,954.50", "2,254.50", "3,454.50", "3,500.00"}},
      // Memos from A: the newest end is "to savings" with the account's balance, each row
      // above it that less the amounts below it (+300, -2,500, +1,200).
      {"the memo",
       cols().memo,
       QStringLiteral("2 3 1 4"),
       {"954.50", "-245.50", "2,254.50", "1,954.50"}},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.what);
    clickHeading(click.column);
    EXPECT_EQ(order(), click.order);
    EXPECT_EQ(balances(), click.balances);
    EXPECT_EQ(widths(), before);
    // The register filled afresh in the order clicked writes the same balances.
    window->RefreshRegister();
    QCoreApplication::processEvents();
    EXPECT_EQ(order(), click.order);
    EXPECT_EQ(balances(), click.balances);
  }
}

// A long register clicked on each heading twice, as a user turns its order round: the rows,
// their running balances and the balance column's width are those a fresh fill sorted the same
// way shows, and the balance column holds its widest balance whole. Dates, amounts, numbers,
// payees, categories, memos and statuses tie across many rows. Two deposits and two
// withdrawals of 99,999.99 leave the account near -26,000: by deposit the balances before the
// two deposits at the newest end fall near -226,000, by withdrawal they stay within six
// digits, so the orders' widest balances differ.
TEST_F(RegisterPageFillTest, aLongRegistersHeadingClicksShowWhatAFreshFillOfTheOrderShows) {
  exec(
      "INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, CategoryID, "
      "Withdrawal, Deposit, Memo, Status) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + "
      "1 FROM n WHERE i < 2400) SELECT 501, date('2024-01-01', '+' || (i % 97) || ' days'), "
      "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN CAST(i % 40 AS TEXT) WHEN 2 THEN 'ATM' ELSE '' "
      "END, 601 + i % 3, CASE WHEN i % 4 = 0 THEN 502 ELSE 503 END, CASE WHEN i % 1200 = 0 THEN "
      "99999.99 WHEN i % 3 != 0 THEN (i % 7) * 12.5 END, CASE WHEN i % 1200 = 600 THEN 99999.99 "
      "WHEN i % 3 = 0 AND i % 600 != 0 THEN (i % 5) * 20 END, CASE i % 4 WHEN 0 THEN 'b' WHEN 1 "
      "THEN 'B' WHEN 2 THEN 'a' ELSE '' END, i % 3 FROM n");
  openRegister(501);
  ASSERT_GT(list()->RowCount(), 2400);
  const int balance = cols().balance;
  const auto shown = [&] {
    QStringList rows;
    for (int r = 0; r < list()->RowCount(); ++r)
      rows << list()->RowTag(r).toString() + QLatin1Char('|') + list()->Cell(r, balance);
    return rows.join(QLatin1Char(' ')).toStdString();
  };
  // Every balance cell measured, and the heading.
  const auto widest = [&] {
    int width = list()->HeadingWidthNeeded(balance);
    for (int r = 0; r < list()->RowCount(); ++r)
      width = std::max(width, list()->CellWidthNeeded(r, balance));
    return width;
  };
  const auto clickHeading = [&](int column) {
    QHeaderView* h = list()->header();
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2,
                    h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  };
  QSet<int> widths;
  for (int column = 0; column < list()->ColumnCount(); ++column) {
    // The tags have no tie-break: equal ones keep the order the click met, not a fill's.
    if (column == balance || column == cols().tags ||
        list()->HeaderType(column) == Platform::ListBox::HeaderNotSortable)
      continue;
    for (int turn = 0; turn < 2; ++turn) {
      SCOPED_TRACE(testing::Message() << "column " << column << ", click " << turn + 1);
      clickHeading(column);
      ASSERT_EQ(list()->SortedColumn(), column);
      const std::string clicked = shown();
      const int width = list()->ColumnWidthActual(balance);
      EXPECT_EQ(width, widest());
      widths.insert(width);
      window->RefreshRegister();
      QCoreApplication::processEvents();
      EXPECT_EQ(shown(), clicked);
      EXPECT_EQ(list()->ColumnWidthActual(balance), width);
    }
  }
  // The orders gave the balances more than one width.
  EXPECT_GT(widths.size(), 1);
}

TEST_F(RegisterPageFillTest, projectedRowsFormOneBlockWithBalancesFromTheAccountsBalance) {
  Preferences::ShowFutureTransactions = 2;  // 60 days: to 11 March
  for (const bool descending : {false, true}) {
    Preferences::RegisterSortDescending = descending;
    openRegister(501);
    QStringList tags;
    for (int r = 0; r < list()->RowCount(); ++r) tags << list()->RowTag(r).toString();
    // Rent on 15 Jan, 15 Feb; the mortgage payment on 20 Jan, 20 Feb.
    QStringList expected = {"1",           "2",           "3",           "4",
                            "reminder;71", "reminder;72", "reminder;71", "reminder;72"};
    if (descending) std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(tags, expected) << descending;
    const int first = rowOf(QStringLiteral("reminder;71"));  // the first one found
    const int next = descending ? list()->RowCount() - 5 : 4;
    EXPECT_EQ(list()->Cell(next, cols().balance), QStringLiteral("754.50")) << descending;
    EXPECT_EQ(balanceOf("4"), QStringLiteral("1,954.50"));
    (void)first;
  }
  Preferences::RegisterSortDescending = false;

  // The loan's register shows the principal part of each payment; the recorded rows' balance
  // walk is not moved by the projected rows.
  const auto loanRows = Register::BuildProjectedRows(*db, 504, QDate(2026, 3, 11));
  ASSERT_EQ(loanRows.size(), 2u);
  EXPECT_TRUE(loanRows[0].hasDeposit);
  EXPECT_EQ(loanRows[0].deposit, Platform::Currency::fromDouble(300));  // 800 - 500 interest
  EXPECT_GT(loanRows[1].deposit, loanRows[0].deposit);  // interest on a smaller balance
  EXPECT_FALSE(loanRows[0].amountTagged);

  Preferences::ShowFutureTransactions = 0;
  window->RefreshRegister();
  EXPECT_EQ(list()->RowCount(), 4);
}

TEST_F(RegisterPageFillTest, aRefreshSelectsTheLastRowOnOrBeforeTodayAsTheCellsDatesTell) {
  // Today is 10 January: the entry of 2 January, before the projected rows of the 15th on.
  Preferences::ShowFutureTransactions = 2;
  const auto byCells = [&] {
    const QStringList dates = UI::RegisterDateTags(*list(), cols().date);
    std::vector<RegisterPane::RefreshRow> rows;
    for (int r = 0; r < list()->RowCount(); ++r) {
      const QString tag = list()->RowTag(r).toString();
      rows.push_back({!tag.isEmpty(), tag, dates[r]});
    }
    return RegisterPane::chooseRefreshRow(rows, Preferences::RegisterSortColumn == cols().date,
                                          Preferences::RegisterSortDescending,
                                          QStringLiteral("2026-01-10"));
  };
  struct Case {
    qint64 sortColumn;
    bool descending;
    const char* selected;
  };
  // By payee the recorded row nearest the newest end is chosen: Landlord either way.
  for (const Case& c : {Case{cols().date, false, "4"}, Case{cols().date, true, "4"},
                        Case{cols().payee, false, "3"}, Case{cols().payee, true, "3"}}) {
    Preferences::RegisterSortColumn = c.sortColumn;
    Preferences::RegisterSortDescending = c.descending;
    openRegister(501);
    const QString way =
        QStringLiteral("column %1 descending %2").arg(c.sortColumn).arg(c.descending);
    ASSERT_GE(list()->ListIndex(), 0) << way.toStdString();
    EXPECT_EQ(list()->RowTag(list()->ListIndex()).toString(), QLatin1String(c.selected))
        << way.toStdString();
    EXPECT_EQ(list()->ListIndex(), byCells()) << way.toStdString();
    // A row with cells of its own (a row written after an edit) tells its date by its cell.
    list()->Cell(list()->ListIndex(), cols().memo, QStringLiteral("edited"));
    EXPECT_EQ(window->registerPage()->RefreshRowChoice(), byCells()) << way.toStdString();
  }
  Preferences::RegisterSortColumn = cols().date;
  Preferences::RegisterSortDescending = false;
  Preferences::ShowFutureTransactions = 0;
}

TEST_F(RegisterPageFillTest, theSearchHidesAndRestoresRowsKeepingTrueBalances) {
  Preferences::ShowFutureTransactions = 1;
  openRegister(501);
  const int all = list()->RowCount();
  ASSERT_EQ(all, 6);  // 4 recorded, rent 15 Jan, mortgage 20 Jan
  window->PerformSearch(QStringLiteral("abc"));
  EXPECT_EQ(list()->RowCount(), 2);
  EXPECT_EQ(list()->HiddenRowCount(), all - 2);  // hidden, not removed
  // The search is a mask over the model's values.
  const Register::RegisterModel& model = *list()->Model;
  int visible = 0;
  for (int i = 0; i < model.size(); ++i) visible += model.visible(i) ? 1 : 0;
  EXPECT_EQ(visible, 2);
  for (int r = 0; r < list()->RowCount(); ++r) EXPECT_TRUE(model.visible(list()->RowSource(r)));
  EXPECT_EQ(balanceOf("2"), QStringLiteral("3,454.50"));
  // A sort while filtered recomputes balances over every row.
  window->SortDoneTimer_Action();
  EXPECT_EQ(balanceOf("2"), QStringLiteral("3,454.50"));
  EXPECT_EQ(balanceOf("4"), QStringLiteral("1,954.50"));
  window->PerformSearch(QStringLiteral("1,200"));
  EXPECT_EQ(list()->RowCount(), 2);  // the rent and its projection
  // The balance walk reached the hidden rows too: each one is back with its true balance.
  window->SortDoneTimer_Action();
  window->PerformSearch(QStringLiteral("   "));
  EXPECT_EQ(list()->RowCount(), all);
  EXPECT_EQ(balanceOf("2"), QStringLiteral("3,454.50"));
  EXPECT_EQ(balanceOf("4"), QStringLiteral("1,954.50"));
  EXPECT_EQ(HideShowListBox::HiddenRowCount(*list()), 0);
  EXPECT_EQ(list()->HiddenRowCount(), 0);
  EXPECT_TRUE(window->registerPage()->mSetFocusSearch);
  // A refill empties the field and forgets the hidden rows.
  window->registerPage()->sfRegister->setText(QStringLiteral("abc"));
  window->PerformSearch(QStringLiteral("abc"));
  window->RefreshRegister();
  EXPECT_TRUE(window->registerPage()->sfRegister->text().isEmpty());
  EXPECT_EQ(list()->RowCount(), all);
}

// Hide cleared and hide reconciled from the View menu hide rows by the model's mask, without a
// refill, on own rows, transfers in and split lines alike; the search and a sort keep the mask;
// the balances stay the true running balances over every row.
TEST_F(RegisterPageFillTest, hidingClearedOrReconciledRowsIsAMaskKeptBySearchAndSort) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, CategoryID, "
      "Withdrawal, Deposit, Memo, Status, Status2) VALUES "
      "(5, 502, '2025-12-20', 601, 501, 80, NULL, 'in', 0, 1), "
      "(6, 502, '2025-12-25', 603, NULL, 20, NULL, 'parent', 0, NULL)");
  exec(
      "INSERT INTO Splits (ID, TransactionID, CategoryID, Withdrawal, Status) VALUES "
      "(61, 6, 501, 20, 2)");
  Preferences::RegisterHideCleared = false;
  Preferences::RegisterHideReconciled = false;
  openRegister(501);
  app().MainWindows.append(window.get());
  const auto cleanUp = qScopeGuard([&] {
    app().MainWindows.removeAll(window.get());
    Preferences::RegisterHideCleared = false;
    Preferences::RegisterHideReconciled = false;
  });
  const auto shown = [&] {
    QStringList tags;
    for (int r = 0; r < list()->RowCount(); ++r) tags << list()->RowTag(r).toString();
    return tags.join(QLatin1Char(' '));
  };
  const auto run = [&](const char* item) {
    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QLatin1String(item)));
    QCoreApplication::processEvents();
  };
  ASSERT_EQ(shown(), QStringLiteral("1 2 3 5 6;61 4"));
  // 1000 + 2500 - 45.5 - 1200 + 80 + 20 - 300, and cleared 1000 + 2500 - 45.5 + 80 + 20.
  EXPECT_EQ(balanceOf("4"), QStringLiteral("2,054.50"));
  EXPECT_EQ(window->registerPage()->ClearedBalance(), Platform::Currency::fromDouble(3554.5));
  // Changed behind the page's back: a refill would show it, the mask does not.
  exec("UPDATE Transactions SET Memo = 'changed' WHERE ID = 3");

  run("ViewHideClearedTransactions");
  EXPECT_EQ(shown(), QStringLiteral("3 4"));
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("3")), cols().memo), QStringLiteral("rent"));
  EXPECT_EQ(balanceOf("4"), QStringLiteral("2,054.50"));
  EXPECT_EQ(balanceOf("3"), QStringLiteral("2,254.50"));  // the hidden newer rows counted
  EXPECT_EQ(window->registerPage()->ClearedBalance(), Platform::Currency::fromDouble(3554.5));

  // The search works inside the mask, and emptying it brings back only the rows it took out.
  window->PerformSearch(QStringLiteral("abc"));
  EXPECT_EQ(shown(), QStringLiteral("4"));
  window->PerformSearch(QString());
  EXPECT_EQ(shown(), QStringLiteral("3 4"));
  // A sort after hiding orders the shown rows only, with the same balances.
  window->SortRegister(cols().date, true);
  window->SortDoneTimer_Action();
  EXPECT_EQ(shown(), QStringLiteral("4 3"));
  EXPECT_EQ(balanceOf("3"), QStringLiteral("2,254.50"));
  window->SortRegister(cols().date, false);

  // Hide reconciled alone: the cleared rows and the cleared transfer come back.
  run("ViewHideClearedTransactions");
  EXPECT_EQ(shown(), QStringLiteral("1 2 3 5 6;61 4"));
  run("ViewHideReconciledTransactions");
  EXPECT_EQ(shown(), QStringLiteral("2 3 5 4"));
  EXPECT_EQ(balanceOf("5"), QStringLiteral("2,334.50"));
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("3")), cols().memo), QStringLiteral("rent"));

  // A refill reads the change and keeps the mask.
  window->RefreshRegister();
  EXPECT_EQ(shown(), QStringLiteral("2 3 5 4"));
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("3")), cols().memo), QStringLiteral("changed"));
  EXPECT_EQ(balanceOf("5"), QStringLiteral("2,334.50"));
  // After an edit refreshes one row in place, a search and its emptying keep the mask.
  UI::PopulateRegisterList(501, 3, rowOf(QStringLiteral("3")), *list(), {}, {}, {});
  window->PerformSearch(QStringLiteral("rent"));
  window->PerformSearch(QString());
  EXPECT_EQ(shown(), QStringLiteral("2 3 5 4"));
}

// Pictures of the register with rows, running balances, projected rows, a search and
// hide-cleared, light and dark, written to the folder CW_PAGE_SHOTS names. On request:
// scripts/pictures.
CW_PICTURE(RegisterPageFillTest, pictures) {
  const QString folder = qEnvironmentVariable("CW_PAGE_SHOTS", QStringLiteral("/tmp/cw-pages"));
  QDir().mkpath(folder);
  Preferences::ShowFutureTransactions = 2;
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    if (dark) {
      QPalette p = light;
      p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
      p.setColor(QPalette::WindowText, Qt::white);
      p.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
      p.setColor(QPalette::Text, Qt::white);
      QApplication::setPalette(p);
    }
    window.reset();
    // Wide enough for every column at the default widths.
    showAt(1500, 766);
    window->InitiateWindow();
    openRegister(501);
    const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
    window->grab().save(folder + QStringLiteral("/register-") + mode + QStringLiteral(".png"));
    window->registerPage()->sfRegister->setText(QStringLiteral("rent"));
    window->PerformSearch(QStringLiteral("rent"));
    QCoreApplication::processEvents();
    window->grab().save(folder + QStringLiteral("/register-search-") + mode +
                        QStringLiteral(".png"));
    Preferences::RegisterHideCleared = true;
    window->RefreshRegister();
    QCoreApplication::processEvents();
    window->grab().save(folder + QStringLiteral("/register-hidecleared-") + mode +
                        QStringLiteral(".png"));
    Preferences::RegisterHideCleared = false;
  }
  QApplication::setPalette(light);
}

}  // namespace
