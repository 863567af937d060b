// The sidebar accounts chooser on a real data file: what it lists, what OK writes with the
// parent rule, that Cancel writes nothing, and that a failing statement undoes the whole change.
#include "WindowLifeFixture.h"
#include "data/CWDatabaseException.h"
#include "mainwindow/sidebar/SidebarAccountsWindow.h"
#include "ui/controls/CustomListBox.h"

namespace {

using SidebarAccounts::Choice;

class SidebarAccountsTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    auto db = Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("Home.cwd")));
    ASSERT_TRUE(db);
    const char* statements[] = {
        "INSERT INTO Accounts (ID, Name, Type) VALUES (1, 'Checking', 0)",
        "INSERT INTO Accounts (ID, Name, Type, ParentCategoryID, HideSidebar) VALUES (2, 'Bills', "
        "0, 1, '0')",
        "INSERT INTO Accounts (ID, Name, Type, Favorite) VALUES (3, 'Visa', 1, '1')",
        "INSERT INTO Accounts (ID, Name, Type, Closed, HideSidebar) VALUES (4, 'Old', 0, '1', '1')",
    };
    for (const char* sql : statements)
      db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::Yes);
    app().MainDatabase = std::move(db);
  }
  QPair<QVariant, QVariant> flags(qint64 id) {
    auto rs = app().MainDatabase->SQLSelect(
        QStringLiteral("SELECT HideSidebar, Favorite FROM Accounts WHERE ID = ?"), {id});
    return {rs->Field(QStringLiteral("HideSidebar")).Value(),
            rs->Field(QStringLiteral("Favorite")).Value()};
  }
  bool hidden(qint64 id) { return flags(id).first.toString() == QLatin1String("1"); }
  bool favourite(qint64 id) { return flags(id).second.toString() == QLatin1String("1"); }
};

TEST_F(SidebarAccountsTest, listsOpenAccountsByDisplayNameWithTheirChecks) {
  winChooseSidebarAccounts w;
  w.PopulateAccountList();
  ASSERT_EQ(w.AccountList->RowCount(), 3);
  EXPECT_EQ(w.AccountList->Cell(0, 1), QStringLiteral("Checking"));
  EXPECT_EQ(w.AccountList->Cell(1, 1), QStringLiteral("Checking:Bills"));
  EXPECT_EQ(w.AccountList->Cell(2, 1), QStringLiteral("Visa"));
  // A NULL HideSidebar reads as shown.
  EXPECT_EQ(w.Choices(), (QList<Choice>{{1, true, false}, {2, true, false}, {3, true, true}}));
}

TEST_F(SidebarAccountsTest, okWritesTheChecksAndParentsFollowTheirSubAccounts) {
  Data::CWDatabase& db = *app().MainDatabase;
  // The parent hidden and no favourite, its shown sub-account a favourite: the parent is shown
  // and becomes a favourite.
  SidebarAccounts::Save(db, {{1, false, false}, {2, true, true}, {3, false, false}});
  EXPECT_FALSE(hidden(1));
  EXPECT_TRUE(favourite(1));
  EXPECT_TRUE(hidden(3));
  EXPECT_FALSE(favourite(3));
  EXPECT_EQ(flags(1).first.toString(), QStringLiteral("0"));  // NULL became '0'
  // The closed account is neither listed nor changed.
  EXPECT_TRUE(hidden(4));
  EXPECT_FALSE(db.InTransaction());
}

TEST_F(SidebarAccountsTest, aFailingStatementUndoesEverythingAndKeepsTheDialogOpen) {
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Favorite ON Accounts "
                                   "WHEN NEW.ID = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                    Data::CommitFlag::Yes);
  winChooseSidebarAccounts w;
  w.PopulateAccountList();
  w.AccountList->CellCheck(0, 0, false);  // hide Checking, then fail on Visa
  w.AccountList->CellCheck(2, 2, false);
  w.ButtonsContainer_RecordAction();
  EXPECT_EQ(w.ButtonResult, 1);
  EXPECT_FALSE(db.InTransaction());
  EXPECT_FALSE(hidden(1));  // rolled back
  EXPECT_TRUE(favourite(3));

  // Cancel writes nothing.
  db.SQLExecuteSafe(QStringLiteral("DROP TRIGGER refuse"), Data::CommitFlag::Yes);
  w.ButtonsContainer_CancelAction();
  EXPECT_EQ(w.ButtonResult, 1);
  EXPECT_FALSE(hidden(1));
}

}  // namespace
