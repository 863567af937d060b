// The accounts page's list as a fill leaves it: folders and their order, the remembered open
// folders, the accounts of an opened folder with their figures, marks, order and total, the
// roll-up of sub-accounts by id, the closed accounts, and a failing fill.
#include <gtest/gtest.h>

#include "AccountsPageFixture.h"
#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "ui/DateTexts.h"

namespace {

using AccountsTest::AccountsPageFixture;
using Platform::Currency;

class AccountsListFillTest : public AccountsPageFixture {};

TEST_F(AccountsListFillTest, foldersInTypeOrderWithBlankRowsAndTheClosedFolderLast) {
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 100);
  addAccount(QStringLiteral("Checking"), 0, 10);
  addAccount(QStringLiteral("Euro account"), 0, 50, {}, eur);  // 25 in dollars
  addAccount(QStringLiteral("Car loan"), 3, -300);
  addAccount(QStringLiteral("Old"), 0, 999, {}, 0, true);
  exec(QStringLiteral("INSERT INTO Investments (Name, Price) VALUES ('Fund', 12.5)"));
  const qint64 fund = db->LastRowID();
  exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate,"
                      " InvestmentTransaction, InvestmentID, InvestmentAction, InvestmentQuantity)"
                      " VALUES (?, '2025-01-02', 1, ?, 0, 10)"),
       {broker, fund});
  Preferences::AccountsLoanExpanded = false;
  showAccounts();

  EXPECT_EQ(list().ColumnCount(), 5);
  EXPECT_EQ(list().Heading(2), QStringLiteral("Cleared balance"));
  QStringList tags;
  for (int r = 0; r < list().RowCount(); ++r)
    if (list().RowDepth(r) == 0) tags.append(list().RowTag(r).toString());
  EXPECT_EQ(tags,
            (QStringList{"bank folder", "", "loan folder", "", "investment folder", "", "closed"}));
  const int loan = rowOf(QStringLiteral("loan folder"));
  EXPECT_FALSE(list().Expanded(loan));
  EXPECT_EQ(list().Cell(loan, 0), QStringLiteral("LOAN ACCOUNTS"));
  EXPECT_TRUE(list().CellBold(loan, 0));
  EXPECT_FALSE(list().Expanded(rowOf(QStringLiteral("closed"))));
  EXPECT_TRUE(list().Expanded(rowOf(QStringLiteral("bank folder"))));

  // Closed accounts never count; holdings and currencies do: 10 + 25 - 300 + 100 + 125.
  EXPECT_EQ(window->mAccountCount, 4);
  EXPECT_EQ(window->mAccountTotal, QStringLiteral("$ -40.00"));
}

TEST_F(AccountsListFillTest, anEmptyFileShowsHeadingsAndAZeroTotal) {
  showAccounts();
  EXPECT_EQ(list().RowCount(), 0);
  EXPECT_EQ(list().Heading(0), QStringLiteral("Account"));
  EXPECT_EQ(window->mAccountCount, 0);
  EXPECT_EQ(window->mAccountTotal, QStringLiteral("$ 0.00"));

  // Closed accounts only: the closed folder alone.
  addAccount(QStringLiteral("Old"), 0, 5, {}, 0, true);
  showAccounts();
  EXPECT_EQ(rows(), (QStringList{"CLOSED ACCOUNTS"}));
  EXPECT_EQ(window->mAccountCount, 0);
}

TEST_F(AccountsListFillTest, anOpenedFolderListsItsAccountsWithTheirFigures) {
  const QDate today = Platform::Clock::today();
  const qint64 card = addAccount(QStringLiteral("Visa"), 1, 0, {}, 0, false, 1000);
  addTx(card, today.addDays(-3), 0, 300, 2);  // reconciled
  addTx(card, today.addDays(1), 0, 50);       // tomorrow
  addTx(card, today, 0, 5);                   // today, not cleared
  const qint64 other = addAccount(QStringLiteral("Amex"), 1, -20, {}, eur);
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 0);
  // Reconciled on the receiving side only: the date counts for the card, not for the bank.
  addTx(bank, today.addDays(-1), 0, 40, 0, card, 2);
  Preferences::ShowTodaysBalance = true;
  showAccounts();

  const int visa = rowOf(QVariant::fromValue(card));
  ASSERT_GE(visa, 0);
  const QString reconciled = UI::SafeShortDate(today.addDays(-1));
  EXPECT_EQ(list().Cell(visa, 0), QStringLiteral("Visa"));
  // -300 + 40 - 5, tomorrow left out; cleared on its side: -300 and the transfer in.
  EXPECT_EQ(list().Cell(visa, 1), QStringLiteral("$ -265.00"));
  EXPECT_EQ(list().Cell(visa, 2), QStringLiteral("$ -260.00"));
  EXPECT_EQ(list().Cell(visa, 3), reconciled);
  EXPECT_EQ(list().Cell(visa, 4), QStringLiteral("$ 735.00"));
  EXPECT_EQ(list().CellTag(visa, 0).toString(), QStringLiteral("1Visa"));
  EXPECT_EQ(list().CellTag(visa, 2).toLongLong(), Currency::fromDouble(-260).count());
  const int amex = rowOf(QVariant::fromValue(other));
  EXPECT_EQ(amex + 1, visa);  // by name
  EXPECT_EQ(list().Cell(amex, 3), QStringLiteral("None"));
  EXPECT_EQ(list().Cell(amex, 4), QString());
  EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(bank)), 3), QStringLiteral("None"));

  // The folder's total in dollars, bold, with the balance above it underlined: -265 - 10.
  const int total = visa + 1;
  EXPECT_FALSE(list().RowTag(total).isValid());
  EXPECT_EQ(list().RowDepth(total), 1);
  EXPECT_EQ(list().Cell(total, 1), QStringLiteral("$ -275.00"));
  EXPECT_TRUE(list().CellBold(total, 1));
  EXPECT_TRUE(list().CellUnderline(visa, 1));
  // The balances went into the window's cache.
  EXPECT_EQ(window->mAccountBalanceDict.value(card).toLongLong(),
            Currency::fromDouble(-265).count());

  // Over every date the card counts tomorrow's row too.
  Preferences::ShowTodaysBalance = false;
  showAccounts();
  EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(card)), 1), QStringLiteral("$ -315.00"));
}

TEST_F(AccountsListFillTest, theLastReconcileIsTheNewestEntryReconciledOnTheAccountsSide) {
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 0);
  const qint64 savings = addAccount(QStringLiteral("Savings"), 0, 0);
  const qint64 card = addAccount(QStringLiteral("Visa"), 1, 0);
  // The bank's own rows: newer ones only cleared or not cleared at all.
  addTx(bank, QDate(2025, 1, 10), 5, 0, 2);
  addTx(bank, QDate(2025, 2, 1), 5, 0, 1);
  addTx(bank, QDate(2025, 3, 1), 5, 0, 0);
  // A transfer reconciled on the savings side only, newer than the bank's own.
  addTx(bank, QDate(2025, 1, 20), 0, 50, 0, savings, 2);
  // Split lines filed to the card, dated by their transactions: the reconciled one counts.
  const qint64 older = addTx(bank, QDate(2025, 2, 5), 0, 30);
  const qint64 newer = addTx(bank, QDate(2025, 3, 2), 0, 20);
  exec(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Status)"
                      " VALUES (?, ?, 30, 2), (?, ?, 20, 1)"),
       {older, card, newer, card});
  showAccounts();

  const struct {
    qint64 account;
    QString shown;
  } cases[] = {{bank, UI::SafeShortDate(QDate(2025, 1, 10))},
               {savings, UI::SafeShortDate(QDate(2025, 1, 20))},
               {card, UI::SafeShortDate(QDate(2025, 2, 5))}};
  for (const auto& c : cases)
    EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(c.account)), AccountsList::kReconcileColumn),
              c.shown)
        << c.account;
}

TEST_F(AccountsListFillTest, subAccountsIndentSortAndRollUpByIdFromEveryFolder) {
  const qint64 house = addAccount(QStringLiteral("House"), 0, 1000);
  const qint64 repairs = addAccount(QStringLiteral("Repairs"), 0, 100, house);
  const qint64 roof = addAccount(QStringLiteral("Roof"), 0, 7, repairs);
  addAccount(QStringLiteral("House 2"), 0, 1);
  // In another folder and another currency, still rolled into the house.
  const qint64 card = addAccount(QStringLiteral("House card"), 1, -40, house);
  const qint64 euros = addAccount(QStringLiteral("Euros"), 4, 100, house, eur);
  addAccount(QStringLiteral("Gone"), 0, 500, house, 0, true);
  // A stray top-level marker with parent 0 makes no folder a parent.
  addAccount(QStringLiteral("Zero"), 0, 3, 0);
  addTx(repairs, QDate(2025, 1, 5), 10, 0, 1);  // cleared
  addTx(repairs, QDate(2025, 1, 6), 20, 0, 0);  // not cleared
  showAccounts();

  QStringList bank;
  for (int r = rowOf(QStringLiteral("bank folder")) + 1; list().RowDepth(r) > 0; ++r)
    bank.append(list().Cell(r, 0));
  EXPECT_EQ(bank, (QStringList{"House", "House 2", "     Repairs", "          Roof", "Zero", ""}));

  const int h = rowOf(QVariant::fromValue(house));
  // 1000 + 130 (repairs, not its roof) - 40 + 50 (euros at rate 2); cleared 1000 + 110 - 40 + 50.
  EXPECT_EQ(list().Cell(h, 1), QStringLiteral("$ 1,140.00"));
  EXPECT_EQ(list().Cell(h, 2), QStringLiteral("$ 1,120.00"));
  EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(repairs)), 1), QStringLiteral("$ 137.00"));
  EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(repairs)), 2), QStringLiteral("$ 117.00"));
  EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(roof)), 1), QStringLiteral("$ 7.00"));
  EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(card)), 1), QStringLiteral("$ -40.00"));
  EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(euros)), 1), QStringLiteral("€ 100.00"));
  EXPECT_FALSE(list().RowPicture(h).isNull());  // a parent
  for (int r = 0; r < list().RowCount(); ++r)
    if (list().RowIsFolder(r)) {
      EXPECT_TRUE(list().Cell(r, 1).isEmpty()) << r;
    }
  // The parent keeps its own cleared balance for the next roll-up.
  EXPECT_EQ(list().CellTag(h, 2).toLongLong(), Currency::fromDouble(1000).count());

  // Opening a folder again gives the same figures.
  const int other = rowOf(QStringLiteral("other asset folder"));
  list().Expanded(other, false);
  EXPECT_FALSE(Preferences::AccountsOtherAssetExpanded);
  list().Expanded(rowOf(QStringLiteral("other asset folder")), true);
  EXPECT_TRUE(Preferences::AccountsOtherAssetExpanded);
  EXPECT_EQ(list().Cell(rowOf(QVariant::fromValue(house)), 1), QStringLiteral("$ 1,140.00"));
}

TEST_F(AccountsListFillTest, theClosedFolderListsFullNamesOverEveryDate) {
  const qint64 parent = addAccount(QStringLiteral("Savings"), 0, 0, {}, 0, true);
  const qint64 child =
      addAccount(QStringLiteral("old fund"), 2, 5, parent, 0, true, 0, QStringLiteral("1234"));
  addAccount(QStringLiteral("Archive"), 1, -5, {}, 0, true);
  addTx(child, Platform::Clock::today().addDays(10), 20, 0);
  Preferences::ShowTodaysBalance = true;
  showAccounts();
  const QString widths = list().ColumnWidths();
  const qint64 countBefore = window->mAccountCount;
  list().Expanded(rowOf(QStringLiteral("closed")), true);
  EXPECT_EQ(rows(), (QStringList{"CLOSED ACCOUNTS", ">Archive|$ -5.00",
                                 ">Savings:old fund 1234|$ 25.00", ">Savings|$ 0.00"}));
  EXPECT_EQ(list().ColumnWidths(), widths);
  EXPECT_EQ(window->mAccountCount, countBefore);
}

TEST_F(AccountsListFillTest, attachmentAndImportMarks) {
  const qint64 plain = addAccount(QStringLiteral("A plain"), 0, 0);
  const qint64 clipped = addAccount(QStringLiteral("B clipped"), 0, 0);
  const qint64 imported = addAccount(QStringLiteral("C imported"), 0, 0);
  const qint64 target = addAccount(QStringLiteral("D target"), 0, 0);
  exec(
      QStringLiteral("INSERT INTO Attachments (AccountID, Name) VALUES (?, 'a.pdf'), (?, 'b.pdf')"),
      {clipped, imported});
  const qint64 tx = addTx(imported, QDate(2025, 1, 1), 5, 0, 0, target);
  Platform::host().State().ImportedTransactionIDs = {999, tx};
  showAccounts();
  auto picture = [&](qint64 id) { return list().RowPicture(rowOf(QVariant::fromValue(id))); };
  EXPECT_TRUE(picture(plain).isNull());
  EXPECT_FALSE(picture(clipped).isNull());
  EXPECT_EQ(list().CellAlignmentOffset(rowOf(QVariant::fromValue(clipped)), 0), 6);
  // The import mark wins over the paperclip, and marks both sides of a transfer.
  EXPECT_EQ(picture(imported).toImage(), picture(target).toImage());
  EXPECT_NE(picture(imported).toImage(), picture(clipped).toImage());
}

TEST_F(AccountsListFillTest, aFailingFillIsReportedAndRestoresTheCursor) {
  addAccount(QStringLiteral("Bank"), 0, 5);
  showAccounts();
  exec(QStringLiteral("DROP TABLE Attachments"));  // read by the folder fill, plainly
  exec(QStringLiteral("DROP TABLE Splits"));       // read by every balance, reported
  host.errors.clear();
  window->SwitchPage(5, -1, -1, false);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ASSERT_FALSE(host.errors.isEmpty());
  EXPECT_TRUE(host.errors.first().message.contains(QLatin1String("Error selecting")));
}

}  // namespace

namespace {

// The columns' widths the fit gives: the account's name (widest 264 with a folder's caption),
// the balance whole (133), the cleared balance (117 heading, 121 text), the last reconcile (103,
// 111) and the remaining credit (124 heading over a 95 figure).
TEST(AccountsListFitTest, theHeadingsGiveWayOnlyToNamesBesideFiguresThatAreCut) {
  using AccountsList::kColumnCount;
  const struct {
    const char* what;
    int available, names, namesBesideFigures;
    QList<int> widths;
    int namesFirstLetters = 0;  // the widest name's first letter and "…" after its indent
  } cases[] = {
      // The names beside figures whole with room to spare: the folder's long caption runs over
      // its empty cells, every heading whole.
      {"short names, a long folder caption", 681, 264, 190, {192, 133, 121, 111, 124}},
      // Names cut: the remaining credit's heading gives its room down to its figure.
      {"long names", 681, 420, 420, {221, 133, 121, 111, 95}},
      // Room for all: the names take the spare.
      {"a wide list", 900, 264, 190, {411, 133, 121, 111, 124}},
      // Short of room for the headings (a window of 820×600): no figure is cut for the names'
      // heading; the remaining credit's heading gives way as far as the names keep theirs.
      {"a list short of the headings", 536, 264, 190, {75, 133, 121, 111, 96}},
      // Short of room for the figures (the larger text size there): every figure whole, the
      // names at their heading's first letter and "…", the list scrolling sideways.
      {"a list short of the figures", 400, 264, 190, {30, 133, 121, 111, 95}},
      // There an account in a folder, indented and beside the folder's picture, still shows
      // its first letter: the names no narrower than that.
      {"a list short of the figures, an indented name", 400, 264, 190, {52, 133, 121, 111, 95}, 52},
      // An account deep in a folder or beside the import's picture whose first letter lies
      // past the heading's width (900×650 at the larger text size: the emergency fund's in
      // the savings folder, 108 against the heading's 75) still shows it: the names no
      // narrower than that however narrow their heading.
      {"a list short of the figures, a name past the heading's width", 400, 264, 190,
       {108, 133, 121, 111, 95}, 108},
      {"a list short of the headings, a name past the heading's width", 536, 264, 190,
       {108, 133, 121, 111, 95}, 108},
      // One shorter than the heading's first letter keeps the heading's.
      {"a list short of the figures, a short name", 400, 264, 190, {30, 133, 121, 111, 95}, 24},
  };
  for (const auto& c : cases) {
    UI::ColumnsAsTheyStand now;
    now.designed = {300, 100, 100, 100, 100};
    now.hidden = QList<bool>(kColumnCount, false);
    now.chosen = QList<bool>(kColumnCount, false);
    now.needs = {{0, c.names}, {1, 133}, {2, 121}, {3, 111}, {4, 124}};
    now.headings = {{0, 75}, {2, 117}, {3, 103}, {4, 124}};
    now.shortHeadings = {{0, 30}, {2, 25}, {3, 25}, {4, 25}};
    now.scrollsSideways = true;
    now.cells = {{2, 121}, {3, 111}, {4, 95}};
    EXPECT_EQ(AccountsList::FittedWidths({{2, 121}, {3, 111}, {4, 95}}, c.namesBesideFigures,
                                         c.namesFirstLetters,
                                         [&](const UI::ColumnRoles& roles) {
                                           return UI::GiveTextsTheRest(
                                               UI::ColumnRooms(roles, now), c.available);
                                         }),
              c.widths)
        << c.what;
  }
}

}  // namespace
