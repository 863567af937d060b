// The sidebar beside the registers of a new file as a bank's export fills it: one account of a
// long name, rows with payees longer than ten characters and no category, as the trial's CSV
// import left them. The sidebar cuts its name only where the register that needs most (every
// account's) at its least would leave it cut: its empty Category column gives its heading to
// the cut payees there, and so may not be counted at its whole heading against the names.
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "mainwindow/FirstSize.h"
#include "mainwindow/pages/RegisterPage.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

const QString kLongName = QStringLiteral("Girokonto Stadtsparkasse Düsseldorf Gemeinschaftskonto");

class SidebarBesideRegistersTest : public ColumnsRoomTest {
 protected:
  // The account, its balance 59.15 after eleven rows of 2017 without a category.
  MainWindow* openImported() {
    const QString path = tempPath(QStringLiteral("Haushaltsbuch%1.cwd").arg(++mFiles));
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    EXPECT_TRUE(db);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, InitialBalance, CurrencyID) VALUES "
                       "(201, ?, 0, 1500, (SELECT ID FROM Currencies WHERE BaseCurrency = 1))"),
        {kLongName}, Data::CommitFlag::Yes);
    const struct {
      const char* date;
      const char* payee;
      double amount;
    } rows[] = {{"2017-01-09", "Random Name      GP", 428.03},
                {"2017-01-09", "Éáú üüüümlaut!     GP", 29.50},
                {"2017-01-09", "Random Bill", -512},
                {"2017-04-09", "POS31AUG Online", -20},
                {"2017-04-09", "365 Online", -2000},
                {"2017-05-09", "POS CHG USD        5", -0.08},
                {"2017-05-09", "POS01SEP STATOIL", -111},
                {"2017-05-09", "P0109US  5.00@1.18483", -4.22},
                {"2017-07-09", "CTO", 845.92},
                {"2017-12-09", "POS10SEP DOMINO'S PIZ", -31},
                {"2017-12-09", "POS09SEP CARR", -66}};
    int id = 900;
    for (const auto& r : rows) {
      db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (?, ?)"),
                         {++id, QString::fromUtf8(r.payee)}, Data::CommitFlag::Yes);
      db->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                         "CategoryID, Withdrawal, Deposit, Status) VALUES (201, ?, ?, 0, ?, ?, 1)"),
          {QString::fromLatin1(r.date), id, std::max(0.0, -r.amount), std::max(0.0, r.amount)},
          Data::CommitFlag::Yes);
    }
    db->Close();
    app().InitialFilename = path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    return w;
  }
  int mFiles = 0;
};

// Screens a user sizes the window to, at the normal and the larger text, in German and Dutch;
// on each the Overview, the Reports page, the account's register and every account's register.
// The sidebar is as wide on each page. Where it cuts its name, the name would stay cut beside
// every account's register at its least, so it takes no room from them: the registers keep
// their texts. (The empty Category counted at "C…" in the registers' least, 36 points normal
// and 45 Larger, not its whole heading's 90 and 116.)
TEST_F(SidebarBesideRegistersTest, theSidebarCutsItsNameOnlyWhereTheRegistersAtTheirLeastWould) {
  const QLocale before;
  const auto back = qScopeGuard([&] {
    QLocale::setDefault(before);
    Preferences::TextSize = 0;
  });
  const struct {
    int width, height, textSize;
    const char* locale;
  } cases[] = {
      {1558, 785, 2, "de_DE"}, {1558, 785, 0, "de_DE"}, {1366, 768, 2, "nl_NL"},
      {1024, 700, 0, "nl_NL"}, {1024, 700, 2, "de_DE"}, {820, 600, 0, "nl_NL"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.width << "x" << k.height << " text " << k.textSize
                                    << " " << k.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(k.locale)));
    Preferences::TextSize = k.textSize;
    MainWindow* w = openImported();
    openEveryFolder(*w->ShortcutsList);
    restoreAndSize(w, k.width, k.height);
    ASSERT_TRUE(UiTest::resizeSettled(w));
    const int sidebar = w->ShortcutsList->width();
    for (const qint64 page : {PageNavigation::kOverview, PageNavigation::kReports}) {
      w->SwitchPage(page, -1, -1, false);
      ASSERT_TRUE(UiTest::resizeSettled(w));
      EXPECT_EQ(w->ShortcutsList->width(), sidebar) << page;
    }
    clickSidebarRow(w, kLongName);
    ASSERT_TRUE(UiTest::resizeSettled(w));
    EXPECT_EQ(w->ShortcutsList->width(), sidebar);
    clickSidebarRow(w, QStringLiteral("All transactions"));
    ASSERT_TRUE(UiTest::resizeSettled(w));
    EXPECT_EQ(w->ShortcutsList->width(), sidebar);
    // Where it cuts its name, the name would stay cut beside every account's register at its
    // least, and takes no room from the pages for it.
    if (w->SidebarWidthNeeded() > sidebar) {
      EXPECT_GT(w->SidebarWidthNeeded(),
                w->centralWidget()->width() - w->PageMargins() - w->RegistersRoom().second);
      EXPECT_TRUE(namesAsTheRoomHasThem(w));
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
