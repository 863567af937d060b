// The portfolio as a user opens it from a running program on a real data file: the entire
// list's figures for a security sold out at a profit beside one still held.
#include <QCoreApplication>
#include <QDir>

#include "WindowLifeFixture.h"
#include "data/CWDatabase.h"
#include "entities/investments/InvestmentManagerWindow.h"
#include "ui/Openers.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

class PortfolioWindowTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    mSavedOpeners = UI::windowOpeners();
    Entities::InstallInvestmentWindows();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    UI::windowOpeners() = mSavedOpeners;
    WindowLifeTest::TearDown();
  }
  static void shoot(QWidget* w, const char* name) {
    if (const QByteArray dir = qgetenv("CW_PORTFOLIO_PICTURES"); !dir.isEmpty())
      w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
  }
  UI::WindowOpeners mSavedOpeners;
};

// Global Bond Fund bought 10 for 100.00 and sold 10 for 100.18: no shares, a cost basis of
// -0.18 and a gain of 0.18, worth nothing, so 0 % (a percentage only of what is still worth
// something). Acme: 10 held at 12.50, bought for 100.00: 125.00, gain 25.00, 25 %. The totals:
// 125.00 worth, 99.82 cost, 25.18 gain, 25.18 / 99.82 = 25.2254 %.
TEST_F(PortfolioWindowTest, aSecuritySoldOutAtAProfitShowsItsGainAndNoPercentage) {
  const QString file = makeDataFile(QStringLiteral("Home.cwd"));
  {
    Data::CWDatabase db;
    db.setDatabaseFile(file);
    ASSERT_TRUE(db.Connect());
    const auto run = [&](const char* sql) {
      db.SQLExecuteSafe(QString::fromLatin1(sql), Data::CommitFlag::Yes);
    };
    run("INSERT INTO Accounts (ID, Name, Type, CurrencyID) VALUES (70, 'Brokerage', 6, "
        "(SELECT ID FROM Currencies WHERE BaseCurrency = '1'))");
    run("INSERT INTO Investments (ID, Name, Symbol, Price, PriceHistory) VALUES "
        "(1, 'Global Bond Fund', 'GBF', 10.018, ''), (2, 'Acme', 'ACME', 12.5, '')");
    run("INSERT INTO Transactions (AccountID, TransactionDate, InvestmentTransaction, "
        "InvestmentID, InvestmentAction, InvestmentQuantity, Withdrawal, Deposit) VALUES "
        "(70, '2026-01-05', 1, 1, 0, 10, 100, NULL), (70, '2026-02-05', 1, 1, 1, 10, NULL, "
        "100.18), (70, '2026-01-06', 1, 2, 0, 10, 100, NULL)");
    db.Close();
  }
  app().LastFile = file;
  startWindow();
  ASSERT_TRUE(app().MainDatabase);

  QStringList rows;  // each row's cells from the name on, joined by "|"
  int shown = 0;
  UI::ScopedModalHandler handler([&](QWidget* d) {
    if (shown++ > 0) return;
    auto* portfolio = qobject_cast<InvestmentManagerWindow*>(d);
    ASSERT_TRUE(portfolio);
    portfolio->ShowPopup->setCurrentIndex(1);  // "Entire list"
    QCoreApplication::processEvents();
    shoot(portfolio, "portfolio-entire-list.png");
    const CustomListBox& list = *portfolio->InvestmentList;
    for (int r = 0; r < list.RowCount(); ++r) {
      QStringList cells;
      for (int c = 1; c < 8; ++c) cells << list.Cell(r, c);
      rows << cells.join(u'|');
    }
    d->close();
  });
  UI::OpenPortfolio();
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(rows, (QStringList{"Acme|12.5000|10.0000|125.0000|100.0000|25.0000|25.0000",
                               "Global Bond Fund|10.0180|0.0000|0.0000|-0.1800|0.1800|0.0000",
                               "|||125.0000|99.8200|25.1800|25.2254"}))
      << rows.join(u'/').toStdString();
}

}  // namespace
