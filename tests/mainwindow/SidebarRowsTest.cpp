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
  void exec(const char* sql) { db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes); }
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

}  // namespace

namespace {

TEST(SidebarRowRoomTest, theNameKeepsItsStartBesideTheBalanceElseTheBalanceGivesWay) {
  // One row: its name's column and the balance's end at `rowEnd`, `rowWidth` of it in sight;
  // the balance leaves its name `room`.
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
  for (const auto& c : cases) {
    const int balance = c.room < c.rowWidth ? c.rowEnd - c.room : 0;
    const bool show = Sidebar::BalancesShow(
        Sidebar::BalancesLeast({{c.name, c.nameStart, balance}}), c.rowEnd, c.rowWidth);
    EXPECT_EQ(Sidebar::NameRoomBesideBalances(c.room, c.rowWidth, show), c.expected) << c.what;
  }
  const std::pair<const char*, const char*> starts[] = {
      {"Checking", "Che…"}, {"   Bills", "   Bil…"}, {"Car", "Car"}, {"   Cash", "   Cas…"}, {"", ""}};
  for (const auto& [caption, start] : starts)
    EXPECT_EQ(Sidebar::NameStart(QString::fromUtf8(caption)), QString::fromUtf8(start)) << caption;
}

// Every balance or none, as a table over the sidebar widths a user meets (the sidebar less its
// scroll bar of 15): the demo's rows as the sidebar measures them, name at its indent, its start
// and balance: Checking 98, 72, "$ 4,218.56" 68; Savings 94, 70, "$ 25,000.00" 80; Emergency
// fund 146, 74, 80; Mortgage 100, 74, "-$ 212,450.18" 98; a folder without a balance 120. The
// bank link's long names: "Checking 1234 (Pat Doe) - xxxx1234" 262, 72 beside the same balances.
// The widest balance with its name's start: Mortgage's 98 + 74 = 172.
TEST(SidebarRowRoomTest, everyRowShowsItsBalanceOrNoneDoes) {
  const std::vector<Sidebar::RowWidths> demo{
      {98, 72, 68}, {94, 70, 80}, {146, 74, 80}, {100, 74, 98}, {120, 72, 0}};
  const std::vector<Sidebar::RowWidths> bank{
      {262, 72, 68}, {250, 70, 80}, {258, 74, 80}, {270, 74, 98}, {120, 72, 0}};
  ASSERT_EQ(Sidebar::BalancesLeast(demo), 172);
  ASSERT_EQ(Sidebar::BalancesLeast(bank), 172);
  ASSERT_EQ(Sidebar::BalancesLeast({{120, 72, 0}}), 0);
  const struct {
    const char* what;
    const std::vector<Sidebar::RowWidths>* rows;
    int sidebar;
    bool shown;
  } cases[] = {
      {"1366×768 and 1600×1000, the demo beside its names: 314", &demo, 314, true},
      {"1024×700, the demo: 265", &demo, 265, true},
      {"1366×768, the long names whole: 537", &bank, 537, true},
      {"1024×700, the long names cut: 265", &bank, 265, true},
      {"the buttons' least: 206", &bank, 206, true},
      {"just the widest balance beside its start: 187", &demo, 187, true},
      // Dragged narrower: Checking's 68 + 72 still fit in 150, Mortgage's 172 does not, so no
      // row shows a balance and every name takes its row.
      {"dragged to 165, one row short", &demo, 165, false},
      {"dragged to 140", &bank, 140, false},
      {"dragged to 110, hardly wider than the widest balance", &demo, 110, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int rowEnd = c.sidebar - 15;
    const int sight = rowEnd;
    EXPECT_EQ(Sidebar::BalancesShow(Sidebar::BalancesLeast(*c.rows), rowEnd, sight), c.shown);
    for (const Sidebar::RowWidths& row : *c.rows) {
      // What the row's balance leaves its name, as the list measures it.
      const int room = row.balance > 0 ? rowEnd - row.balance : rowEnd;
      const int taken = Sidebar::NameRoomBesideBalances(room, sight, c.shown);
      if (row.balance == 0 || !c.shown) {
        EXPECT_EQ(taken, sight);
      } else {
        // The balance whole, the name at least its start beside it.
        EXPECT_EQ(taken, rowEnd - row.balance);
        EXPECT_GE(taken, std::min(row.name, row.nameStart));
      }
    }
  }
  // Columns wider together than the sidebar's sight: no balance ends past its edge.
  EXPECT_FALSE(Sidebar::BalancesShow(172, 240, 239));
  EXPECT_TRUE(Sidebar::BalancesShow(172, 239, 239));
}

// The tooltip of a row shown short keeps its name and balance.
TEST(SidebarRowRoomTest, aRowShownShortKeepsItsNameAndBalanceInItsTooltip) {
  const QString name = QStringLiteral("   Checking 1234 (Pat Doe) - xxxx1234");
  const QString balance = QStringLiteral("$ 4,218.56");
  const QString both = QStringLiteral("Checking 1234 (Pat Doe) - xxxx1234  $ 4,218.56");
  EXPECT_EQ(Sidebar::RowTip(name, balance, false, false), QString());
  EXPECT_EQ(Sidebar::RowTip(name, balance, true, false), both);
  EXPECT_EQ(Sidebar::RowTip(name, balance, false, true), both);
  EXPECT_EQ(Sidebar::RowTip(name, QString(), true, false),
            QStringLiteral("Checking 1234 (Pat Doe) - xxxx1234"));
}

}  // namespace
