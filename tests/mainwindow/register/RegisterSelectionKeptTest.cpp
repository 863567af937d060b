// Long selections in the register as a user makes them: Ctrl+A takes every row in one range, a
// shift-click selection survives a change made in another window, and marking a long selection
// cleared writes every row.
#include <gtest/gtest.h>

#include <QItemSelectionModel>

#include "RegisterFixtures.h"
#include "data/FileNotice.h"
#include "data/preferences/Preferences.h"
#include "platform/timer/Timer.h"
#include "ui/AmountFormat.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

namespace {

class RegisterLongSelectionTest : public RegisterTest::SmallRegisterFixture {
 protected:
  static constexpr int kAdded = 60;
  void SetUp() override {
    SmallRegisterFixture::SetUp();
    if (HasFatalFailure()) return;
    // Sixty withdrawals of 1.00 through 60.00, one a day from 1 October 2025.
    addSixtyWithdrawals();
    openRegister(501);
    // As the application lists the windows it opens: the changes of other windows reach it.
    app().MainWindows.append(window.get());
  }
  void TearDown() override {
    app().MainWindows.clear();
    SmallRegisterFixture::TearDown();
  }
};

TEST_F(RegisterLongSelectionTest, controlAselectsEveryRowInOneRangeAndTheStatusBarTotalsThem) {
  const int rows = list()->RowCount();
  ASSERT_EQ(rows, 5 + kAdded);
  click(0);
  list()->setFocus();
  QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(list()->SelCount(), rows);
  EXPECT_EQ(ranges(), 1);
  // 1 + 2 + ... + 60 = 1,830, with the small file's 10.00 and 7.00: 1,847.00 out; 40.00 in.
  EXPECT_EQ(window->registerPage()->SelectedWithdrawals(), Platform::Currency::fromDouble(-1847));
  EXPECT_EQ(window->registerPage()->SelectedDeposits(), Platform::Currency::fromDouble(40));
  const QString expected = QStringLiteral("%1 selected (Withdrawal: %2, Deposit: %3)")
                               .arg(rows)
                               .arg(UI::FormatAmount(Platform::Currency::fromDouble(-1847), false,
                                                     -1),
                                    UI::FormatAmount(Platform::Currency::fromDouble(40), false, -1));
  EXPECT_TRUE(statusLeft().endsWith(expected)) << statusLeft().toStdString();
}

TEST_F(RegisterLongSelectionTest, aShiftClickSelectionStaysWholeAfterAChangeFromAnotherWindow) {
  // From the first added row to the last, by the rows' tags wherever the sort put them.
  const int first = rowOf(QStringLiteral("100")), last = rowOf(QStringLiteral("159"));
  ASSERT_GE(first, 0);
  ASSERT_GE(last, 0);
  clickShown(first);
  clickShown(last, Qt::ShiftModifier);
  const QStringList before = selectedTags();
  ASSERT_EQ(before.size(), std::abs(last - first) + 1);
  ASSERT_GE(list()->ListIndex(), 0);
  const QString current = list()->RowTag(list()->ListIndex()).toString();

  // Another window changes one of the selected rows and tells this main window, as it tells
  // every main window on the file.
  exec("UPDATE Transactions SET Withdrawal = 99 WHERE ID = 130");
  Data::tellAccountsTouched(*db, {501});
  settle();
  EXPECT_EQ(selectedTags(), before);
  EXPECT_EQ(ranges(), 1);
  // The current row stays the same transaction's.
  ASSERT_GE(list()->ListIndex(), 0);
  EXPECT_EQ(list()->RowTag(list()->ListIndex()).toString(), current);
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("130")), int(UI::GetWithdrawalColumn())),
            QStringLiteral("-99.00"));

  // A header click sorts the rows another way: the same rows stay selected.
  clickHeader(int(Preferences::PayeeColumnIndex()));
  settle();
  EXPECT_EQ(selectedTags(), before);
}

// The row the user was on is deleted in another window: the selection keeps the rest, and with
// no selection of several rows the row chosen is the one a fresh refill chooses.
TEST_F(RegisterLongSelectionTest, aRefreshAfterTheCurrentRowIsDeletedElsewhereChoosesAsARefill) {
  const int balanceColumn = int(Preferences::BalanceColumnIndex());
  const auto shown = [&] {
    QStringList texts;
    for (int r = 0; r < list()->RowCount(); ++r)
      texts << list()->RowTag(r).toString() + QLatin1Char('=') + list()->Cell(r, balanceColumn);
    return texts;
  };
  clickShown(rowOf(QStringLiteral("110")));
  clickShown(rowOf(QStringLiteral("140")), Qt::ShiftModifier);
  QStringList kept = selectedTags();
  ASSERT_EQ(kept.size(), 31);
  ASSERT_EQ(list()->SelCount(), 31);
  ASSERT_GE(list()->ListIndex(), 0);
  const QString current = list()->RowTag(list()->ListIndex()).toString();
  ASSERT_TRUE(kept.contains(current));
  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID = %1").arg(current),
                     Data::CommitFlag::Yes);
  Data::tellAccountsTouched(*db, {501});
  settle();
  kept.removeAll(current);
  EXPECT_EQ(selectedTags(), kept);
  EXPECT_EQ(ranges(), 1);
  ASSERT_GE(list()->ListIndex(), 0);
  EXPECT_TRUE(kept.contains(list()->RowTag(list()->ListIndex()).toString()));
  const QStringList refreshed = shown();

  // One row current, then deleted elsewhere.
  clickShown(rowOf(QStringLiteral("120")));
  exec("DELETE FROM Transactions WHERE ID = 120");
  Data::tellAccountsTouched(*db, {501});
  settle();
  ASSERT_GE(list()->ListIndex(), 0);
  const QString chosen = list()->RowTag(list()->ListIndex()).toString();
  EXPECT_NE(chosen, QStringLiteral("120"));
  EXPECT_EQ(list()->SelCount(), 1);
  QStringList afterSecond = shown();
  window->RefreshRegister();
  settle();
  EXPECT_EQ(list()->RowTag(list()->ListIndex()).toString(), chosen);
  EXPECT_EQ(shown(), afterSecond);
  // The first refresh showed the balances a refill shows, less the 120.00 taken out second.
  EXPECT_EQ(refreshed.size(), afterSecond.size() + 1);
}

TEST_F(RegisterLongSelectionTest, markingEveryRowClearedWritesEachOneAndTheirCells) {
  window->EditSelectAllHandler();
  window->MarkCleared(true);
  EXPECT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = "
                                             "501 AND Status = 1"))
                ->IdxField(1)
                .IntegerValue(),
            4 + kAdded);
  EXPECT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT Status FROM Splits WHERE ID = 91"))
                ->IdxField(1)
                .IntegerValue(),
            1);
  // The savings side of the split's transaction is not this register's to mark.
  EXPECT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT Status FROM Transactions WHERE ID = 5"))
                ->IdxField(1)
                .IntegerValue(),
            0);
  const int column = int(Preferences::ClearedColumnIndex());
  for (int r = 0; r < list()->RowCount(); ++r) {
    EXPECT_TRUE(list()->CellCheck(r, column)) << r;
    EXPECT_EQ(list()->CellTag(r, column).toString(), QStringLiteral("C")) << r;
  }
  EXPECT_EQ(list()->SelCount(), list()->RowCount());
}

// The status bar's cleared balance follows each mark without a refill, a reconciled row keeps
// its mark, and the running balances stay as they were: a mark moves no amount.
TEST_F(RegisterLongSelectionTest, eachMarkShowsTheClearedBalanceAndLeavesTheRunningBalances) {
  exec("UPDATE Transactions SET Status = 2 WHERE ID = 105");
  Data::tellAccountsTouched(*db, {501});
  settle();
  const int balanceColumn = int(Preferences::BalanceColumnIndex());
  const int clearedColumn = int(Preferences::ClearedColumnIndex());
  const auto balances = [&] {
    QStringList texts;
    for (int r = 0; r < list()->RowCount(); ++r) texts << list()->Cell(r, balanceColumn);
    return texts;
  };
  const QStringList before = balances();
  const int fills = window->registerPage()->Fills();
  ASSERT_EQ(window->registerPage()->ClearedBalance(), Platform::Currency::fromDouble(100 - 6));
  const auto rowsOf = [&](std::initializer_list<int> ids) {
    std::vector<int> rows;
    for (const int id : ids) rows.push_back(rowOf(QString::number(id)));
    return rows;
  };
  // From the opening 100.00 with the reconciled 6.00 out: 10.00 out, 5.00 in twice, 7.00 out,
  // 30.00 in by the split line, and the sixty withdrawals of 1.00 through 60.00 (1,830.00).
  // The register's 65 rows: the fixture's four transactions and split line, and the sixty.
  const struct {
    std::vector<int> rows;  // empty: every row, as Ctrl+A takes them
    bool cleared;
    double shown;
    const char* said;
  } steps[] = {
      {rowsOf({100, 101, 102, 103, 104}), true, 94 - 15, "5 transactions marked cleared."},
      {rowsOf({1, 2}), true, 79 - 10 + 5, "2 transactions marked cleared."},
      {rowsOf({101, 1, 3}), false, 74 + 2 + 10, "3 transactions marked uncleared."},
      {{},
       true,
       100 - 10 + 5 + 5 - 7 + 30 - 1830,
       "64 transactions marked cleared; left unchanged: 1 reconciled transaction."},
      {rowsOf({105}), true, 100 - 10 + 5 + 5 - 7 + 30 - 1830,
       "Nothing was changed; left unchanged: 1 reconciled transaction."},
  };
  for (const auto& step : steps) {
    if (step.rows.empty())
      window->EditSelectAllHandler();
    else
      list()->SelectRows(std::vector<int>(step.rows));
    QCoreApplication::processEvents();
    if (step.cleared)
      window->_EditMarkCleared_Action();
    else
      window->_EditMarkUncleared_Action();
    QCoreApplication::processEvents();
    // The bar says what the command did in place of the selection's count.
    EXPECT_TRUE(window->StatusBar1->Text(0).trimmed().endsWith(QString::fromUtf8(step.said)))
        << window->StatusBar1->Text(0).toStdString();
    const Platform::Currency expected = Platform::Currency::fromDouble(step.shown);
    EXPECT_EQ(window->registerPage()->ClearedBalance(), expected) << step.shown;
    // After the currency's symbol.
    EXPECT_TRUE(window->StatusBar1->Text(1).trimmed().endsWith(
        QLatin1Char(' ') + UI::FormatAmount(expected, false, -1)))
        << window->StatusBar1->Text(1).toStdString();
  }
  EXPECT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT Status FROM Transactions WHERE ID = 105"))
                ->IdxField(1)
                .IntegerValue(),
            2);
  EXPECT_EQ(list()->Cell(rowOf(QStringLiteral("105")), clearedColumn), QStringLiteral("R"));
  EXPECT_EQ(balances(), before);
  EXPECT_EQ(window->registerPage()->Fills(), fills);
}

// A mark moves no amount: the register brings the balances it keeps up to date from the marked
// transactions alone, so the header clicks after it walk them in memory; after every kind of
// mark they are the file's, a transfer's other side and a split line included.
TEST_F(RegisterLongSelectionTest, eachMarkKeepsTheRegistersBalancesAsTheFileHasThem) {
  // 12.00 from savings into checking, cleared on neither side.
  exec("INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal) VALUES "
       "(6, 502, '2026-01-05', 501, 12)");
  Data::tellAccountsTouched(*db, {501, 502});
  settle();
  Register::RegisterModel& model = window->registerPage()->Model;
  const auto expectKept = [&](const std::string& what) {
    Register::FillBalances kept;
    ASSERT_TRUE(model.fillBalances(501, db->ChangeStamp(), kept)) << what;
    const Data::CWDatabase::AccountBalances read = db->GetAccountBalances(501);
    EXPECT_EQ(kept.balance, read.balance) << what;
    EXPECT_EQ(kept.cleared, read.cleared) << what;
    EXPECT_EQ(window->registerPage()->ClearedBalance(), read.cleared) << what;
  };
  expectKept("as shown");
  const auto rowsOf = [&](const QStringList& tags) {
    std::vector<int> rows;
    for (const QString& tag : tags) rows.push_back(rowOf(tag));
    return rows;
  };
  QString lineTag;
  for (int r = 0; r < list()->RowCount(); ++r)
    if (list()->RowTag(r).toString().contains(QLatin1Char(';'))) lineTag = list()->RowTag(r).toString();
  ASSERT_FALSE(lineTag.isEmpty());
  const struct {
    const char* what;
    QStringList tags;  // empty: every row, as Ctrl+A takes them
    bool cleared;
  } marks[] = {
      {"own rows", {"100", "101", "1"}, true},
      {"the transfer in and the split line", {"6", lineTag}, true},
      {"some uncleared", {"101", "6"}, false},
      {"every row", {}, true},
      {"every row uncleared", {}, false},
  };
  for (const auto& mark : marks) {
    if (mark.tags.isEmpty())
      window->EditSelectAllHandler();
    else
      list()->SelectRows(rowsOf(mark.tags));
    QCoreApplication::processEvents();
    window->MarkCleared(mark.cleared);
    QCoreApplication::processEvents();
    expectKept(mark.what);
  }
  // One row's box, as Space toggles it.
  clickShown(rowOf(QStringLiteral("2")));
  list()->setFocus();
  QTest::keyClick(list(), Qt::Key_Space);
  QCoreApplication::processEvents();
  settle();
  ASSERT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT Status FROM Transactions WHERE ID = 2"))
                ->IdxField(1)
                .IntegerValue(),
            1);
  expectKept("one box");
  // The click after the marks keeps them as well.
  clickHeader(int(list()->Columns().payee));
  settle();
  expectKept("a header click");
}

}  // namespace
