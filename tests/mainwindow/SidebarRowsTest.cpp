// The sidebar's account rows built without a window: captions, sort keys, parents, hidden
// accounts, balances and the imported-row marks read in blocks of ids.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "data/CWDatabase.h"
#include "mainwindow/sidebar/SidebarRows.h"

namespace {

class SidebarRowsTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Sidebar.cwd")));
    ASSERT_TRUE(db);
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance, ParentCategoryID, "
        "HideSidebar) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 100, NULL, 0), "
        "(502, 'Bills', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, 501, 0), "
        "(503, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 50, NULL, 1), "
        "(504, 'Card', 1, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0, NULL, 0)");
  }
  void TearDown() override {
    db.reset();
    IsolatedTest::TearDown();
  }
  void exec(const char* sql) { db->SQLExecuteSafe(QString::fromUtf8(sql), true); }
  std::vector<Sidebar::AccountRow> bankRows(const QSet<qint64>& imported) {
    return Sidebar::BuildAccountRows(
        *db, QStringLiteral("SELECT * FROM Accounts WHERE Type = ? ORDER BY UPPER(Name)"), {0},
        QDate(), imported);
  }

  std::shared_ptr<Data::CWDatabase> db;
};

TEST_F(SidebarRowsTest, rowsCarryCaptionSortKeyParentHiddenAndBalance) {
  const auto rows = bankRows({503});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].id, 502);
  EXPECT_EQ(rows[0].fullName, QStringLiteral("Checking:Bills"));
  EXPECT_EQ(rows[0].caption, QStringLiteral("     Bills"));
  EXPECT_EQ(rows[0].sortKey, QStringLiteral("0Checking:Bills"));
  EXPECT_FALSE(rows[0].parent);
  EXPECT_EQ(rows[1].id, 501);
  EXPECT_EQ(rows[1].caption, QStringLiteral("Checking"));
  EXPECT_TRUE(rows[1].parent);
  EXPECT_EQ(rows[1].balance, Platform::Currency::fromDouble(100));
  EXPECT_FALSE(rows[1].imported);
  EXPECT_EQ(rows[2].id, 503);
  EXPECT_TRUE(rows[2].hidden);
  EXPECT_TRUE(rows[2].imported);
}

TEST_F(SidebarRowsTest, importedMarksTakeBothSidesOfATransferAcrossBlocksOfIds) {
  // 1,200 imported transactions, more than two blocks; the transfer is the last one.
  db->BeginTransactionSafe();
  for (int i = 1; i < 1200; ++i)
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                                      "Withdrawal) VALUES (?, 504, '2026-01-02', 1)"),
                       {i}, false);
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, CategoryID, "
                                    "TransactionDate, Withdrawal) VALUES (1200, 502, 503, "
                                    "'2026-01-02', 5)"),
                     {}, false);
  db->CommitTransactionSafe();
  QList<qint64> ids;
  for (qint64 i = 1; i <= 1200; ++i) ids << i;
  ids << 99999;  // gone meanwhile: marks nothing
  EXPECT_EQ(Sidebar::AccountsOfTransactions(*db, ids), (QSet<qint64>{502, 503, 504}));
  EXPECT_TRUE(Sidebar::AccountsOfTransactions(*db, {}).isEmpty());
}

}  // namespace

namespace {

TEST(SidebarRowRoomTest, theNameKeepsItsStartBesideTheBalanceElseTheBalanceGivesWay) {
  const struct {
    const char* what;
    int room, rowWidth, name, nameStart, rowEnd, expected;
  } cases[] = {
      {"both whole", 100, 160, 80, 40, 160, 100},
      {"the name cut beside the whole balance", 50, 160, 80, 40, 160, 50},
      {"just its start beside the balance", 40, 160, 80, 40, 160, 40},
      {"short of its start: the balance gives way", 39, 160, 80, 40, 160, 160},
      {"a short name whole beside the balance", 30, 160, 25, 40, 160, 30},
      {"no balance", 160, 160, 200, 40, 160, 160},
      // A sidebar 120 wide beside a balance column of 127 (the name's column 20): the balance
      // ends 27 past the edge, so even a name of 15 leaves it cut: it is not drawn.
      {"a short name beside a balance past the edge", 20, 120, 15, 40, 147, 120},
      {"a long name beside a balance past the edge", 20, 120, 80, 40, 147, 120},
      {"a balance ending at the edge stays", 20, 120, 15, 40, 120, 20},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sidebar::NameRoom(c.room, c.rowWidth, c.name, c.nameStart, c.rowEnd), c.expected)
        << c.what;
  const std::pair<const char*, const char*> starts[] = {
      {"Checking", "Che…"}, {"   Bills", "   Bil…"}, {"Car", "Car"}, {"   Cash", "   Cas…"}, {"", ""}};
  for (const auto& [caption, start] : starts)
    EXPECT_EQ(Sidebar::NameStart(QString::fromUtf8(caption)), QString::fromUtf8(start)) << caption;
}

}  // namespace
