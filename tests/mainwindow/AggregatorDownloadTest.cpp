// A linked account's download on the application's open file: what it stores shows at once in
// the sidebar of every workspace on the file, and a download that fails leaves them as they were.
#include "WindowLifeFixture.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "online/AggregatorImport.h"
#include "platform/services/Clock.h"
#include "ui/PageCodes.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"

namespace {

using namespace CWConnect;

// Runs ImportLinkedAccount on the application's main database while two workspaces have the same
// file open, then compares what their controls show. SetUp builds that file, closes it and lets
// the application open it, so the tests share two empty accounts, 301 and 302. Figures are read
// from the sidebar cells as formatted text, not from the database.
class AggregatorDownloadTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    // A fixed today keeps the date in posted(), 2 May 2024, in the recent past whatever day the
    // test runs.
    Platform::Clock::setNow(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    const QString path = tempPath(QStringLiteral("Download.cwd"));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID, "
                       "YodleeAccountID) VALUES (301, 'Checking', 0, 0, (SELECT ID FROM "
                       "Currencies WHERE BaseCurrency = 1), 'acc-1'), (302, 'Brokerage', 6, 0, "
                       "(SELECT ID FROM Currencies WHERE BaseCurrency = 1), 'inv-1')"),
        Data::CommitFlag::Yes);
    // SQLite now aborts each insert into Investments, so a download that has to add a security
    // fails inside the database. Plain transactions don't touch that table and go through.
    db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Investments "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                       Data::CommitFlag::Yes);
    db->Close();
    app().InitialFilename = path;
    first = startWindow();
    app().InitialFilename.clear();
    second = addWorkspace();
  }
  // An account without a row gives "<no row>", which fails the comparison with a readable text.
  static QString balanceOf(MainWindow* w, qint64 account) {
    for (int row = 0; row < w->ShortcutsList->RowCount(); ++row)
      if (w->SidebarRowTag(row) == SidebarTag::account(account))
        return w->ShortcutsList->Cell(row, 1);
    return QStringLiteral("<no row>");
  }
  static AggregatorTransaction posted(const QString& id, const QString& amount) {
    AggregatorTransaction t;
    t.id = id;
    t.date = QStringLiteral("2024-05-02");
    t.amount = amount;
    t.payee = QStringLiteral("Shop");
    t.status = QStringLiteral("posted");
    return t;
  }

  MainWindow* first = nullptr;
  MainWindow* second = nullptr;
};

TEST_F(AggregatorDownloadTest, whatADownloadStoresShowsInEveryWorkspace) {
  ASSERT_NE(first, second);
  EXPECT_EQ(balanceOf(second, 301), QStringLiteral("$ 0.00"));
  AggregatorAccount account;
  account.id = QStringLiteral("acc-1");
  // The two rows add up to -20 + 70 = 50, so the $ 250.00 expected below also needs the 200 that
  // only this stated balance accounts for.
  account.balance = QStringLiteral("250.00");
  const LinkedAccountImport result = ImportLinkedAccount(
      *app().MainDatabase, {posted("T1", "-20"), posted("T2", "70")}, {account}, 301);
  ASSERT_FALSE(result.failed);
  // No events are processed after the import, so both sidebars must be current by the time it
  // returns.
  EXPECT_EQ(balanceOf(first, 301), QStringLiteral("$ 250.00"));
  EXPECT_EQ(balanceOf(second, 301), QStringLiteral("$ 250.00"));
  EXPECT_EQ(app().ImportedTransactionIDs, result.newIds);

  // A security the file refuses: the message once, nothing kept, the sidebars as they were.
  prompts->answerButton(0);
  AggregatorTransaction buy = posted("B1", "100");
  buy.investmentTransaction = QStringLiteral("true");
  buy.action = QStringLiteral("BUY");
  buy.symbol = QStringLiteral("acme");
  // C1 is an ordinary row placed before the refused buy: had it been kept, 302 would no longer
  // read $ 0.00.
  const LinkedAccountImport failed =
      ImportLinkedAccount(*app().MainDatabase, {posted("C1", "5"), buy}, {}, 302);
  EXPECT_TRUE(failed.failed);
  EXPECT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(balanceOf(first, 302), QStringLiteral("$ 0.00"));
  EXPECT_EQ(balanceOf(second, 302), QStringLiteral("$ 0.00"));
  // The list still holds the first download's ids: the failed one neither clears nor extends it.
  EXPECT_EQ(app().ImportedTransactionIDs, result.newIds);
}

// The register a workspace shows takes in the downloaded rows, not only its sidebar balance,
// while the other workspace, on another page, keeps its figures right.
TEST_F(AggregatorDownloadTest, theRegisterAnotherWorkspaceShowsTakesInTheDownloadedRows) {
  second->SwitchPage(PageNavigation::kRegister, 301, -1, false);
  QCoreApplication::processEvents();
  // Taken before the import and read after it, so the new rows have to appear in this same
  // control.
  RegisterListBox* list = second->registerPage()->RegisterList;
  const auto shows = [&](qint64 id) {
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->RowTagRef(r).toString() == QString::number(id)) return true;
    return false;
  };
  AggregatorAccount account;
  account.id = QStringLiteral("acc-1");
  account.balance = QStringLiteral("50.00");
  const LinkedAccountImport result = ImportLinkedAccount(
      *app().MainDatabase, {posted("T1", "-20"), posted("T2", "70")}, {account}, 301);
  ASSERT_FALSE(result.failed);
  // With no ids the loop below would check nothing and still pass.
  ASSERT_EQ(result.newIds.size(), 2);
  for (const qint64 id : result.newIds) EXPECT_TRUE(shows(id)) << id;
  // -20 + 70 on an opening of 0.
  EXPECT_EQ(balanceOf(first, 301), QStringLiteral("$ 50.00"));
  EXPECT_EQ(balanceOf(second, 301), QStringLiteral("$ 50.00"));
}

}  // namespace
