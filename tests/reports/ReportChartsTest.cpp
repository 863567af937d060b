// The expenses pie and the net-worth trend over small data files: the figures behind the
// sectors and lines, the labels, the kept state of each caller, and the hit shapes.
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "data/preferences/Preferences.h"
#include "platform/charts/PieChart.h"
#include "platform/shapes/Shapes.h"
#include "reports/ReportCharts.h"
#include "ui/controls/Labels.h"

namespace {

using Reporting::ChartLabels;
using Reporting::ExpensesChartInput;
using Reporting::ExpensesChartState;

class ReportChartsTest : public ReportTest::ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    if (HasFatalFailure()) return;
    bank = addAccount(QStringLiteral("Bank"), 0, 1000, usd);
  }
  qint64 addCategory(const QString& name, bool expense = true, qint64 parent = 0) {
    exec(QStringLiteral("INSERT INTO Accounts (Name, Type, Expense, ParentCategoryID) VALUES (?, "
                        "10, ?, ?)"),
         {name, expense ? 1 : 0, parent ? QVariant(parent) : QVariant()});
    return db->LastRowID();
  }
  void spend(qint64 category, double amount, const QDate& date = QDate(2025, 3, 5),
             qint64 account = 0) {
    exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                        "Withdrawal, Deposit) VALUES (?, ?, ?, ?, ?)"),
         {account ? account : bank, date.toString(Qt::ISODate), category,
          amount > 0 ? QVariant(amount) : QVariant(), amount < 0 ? QVariant(-amount) : QVariant()});
  }
  ExpensesChartInput input(const QList<qint64>& categories, qint64 subtotal = 0) {
    ExpensesChartInput in;
    in.canvas = QSize(400, 300);
    in.dateRanges = {QStringLiteral("2025-03-01:2025-03-31")};
    in.subtotal = subtotal;
    in.accounts = {bank};
    in.payees = {0};
    in.categories = categories;
    return in;
  }
  qint64 bank = 0;
};

TEST_F(ReportChartsTest, thePieDrawsSpendingBiggestFirstWithOtherPastTheTwentyThird) {
  QList<qint64> categories;
  for (int i = 1; i <= 30; ++i) {
    categories << addCategory(QStringLiteral("C%1").arg(i));
    spend(categories.last(), i * 10);
  }
  // A refund beyond spending and income have no sector; a row outside the period counts not.
  const qint64 refunds = addCategory(QStringLiteral("Refunds"));
  spend(refunds, -25);
  const qint64 salary = addCategory(QStringLiteral("Salary"), false);
  spend(salary, -5000);
  spend(categories.first(), 999, QDate(2025, 4, 1));
  categories << refunds << salary;

  ExpensesChartState state;
  AmpersandSafeLabel title;
  Platform::Label date, total;
  const QImage pic =
      Reporting::ExpensesChart(*db, input(categories), {&title, &date, &total}, state, false, {});
  EXPECT_EQ(pic.size(), QSize(800, 600));
  ASSERT_EQ(state.sectorIds.size(), 23);
  EXPECT_EQ(state.sectorIds.first(), categories[29]);  // 300 spent
  EXPECT_EQ(state.otherIds.size(), 7);
  EXPECT_FALSE(state.otherIds.contains(refunds));
  ASSERT_EQ(state.sectorTitles.size(), 24);
  EXPECT_EQ(state.sectorTitles.first(), QStringLiteral("C30: -300.00"));
  EXPECT_EQ(state.sectorTitles.last(), QStringLiteral("Other: -280.00"));  // 10+..+70
  EXPECT_EQ(title.text(), QStringLiteral("Expenses chart"));
  EXPECT_EQ(date.text(), QStringLiteral("3/1/2025 to 3/31/2025"));
  // The expense total covers the refund too; it is spending's net, in the debit colour.
  EXPECT_EQ(total.text(), QStringLiteral("$ -4,625.00"));
  EXPECT_EQ(total.TextColor(), Preferences::ToQColor(Preferences::DebitColor));
  // The shapes find each sector where the layer drew it.
  ASSERT_FALSE(state.polys.isEmpty());
  for (const Reporting::Poly& p : state.polys) EXPECT_LE(p.sector, 23);

  // A chart as low as the reports page gives it in a small window: every label it draws
  // stands whole in the picture, apart from the others, in the chart's own type; a label left
  // out keeps its sector's tooltip.
  for (const QSize canvas : {QSize(400, 300), QSize(480, 165)}) {
    SCOPED_TRACE(canvas.height());
    ExpensesChartInput low = input(categories);
    low.canvas = canvas;
    ExpensesChartState fitted;
    Reporting::ExpensesChart(*db, low, {}, fitted, false, {});
    const QList<QRectF> boxes = fitted.chart.labelBoxes();
    EXPECT_TRUE(Charts::PieLabelsFit(boxes, QSizeF(fitted.chart.image().size())));
    EXPECT_GE(boxes.size(), canvas.height() == 300 ? 24 : 10);
    for (int k = 0; k < fitted.chart.sectorCount(); ++k)
      EXPECT_EQ(fitted.chart.titleOf(k), fitted.sectorTitles[k]) << k;
  }
}

TEST_F(ReportChartsTest, parentSubtotalJoinsChildrenAndNamesBlankAndAmpersandsShowAsTyped) {
  const qint64 food = addCategory(QStringLiteral("Food"));
  const qint64 dining = addCategory(QStringLiteral("Dining"), true, food);
  const qint64 groceries = addCategory(QStringLiteral("Groceries"), true, food);
  spend(food, 1000);
  spend(dining, 200);
  spend(groceries, 34.56);
  ExpensesChartState state;
  AmpersandSafeLabel title;
  ExpensesChartInput in = input({food, dining, groceries}, 1);
  in.reportName = QStringLiteral("Home & Away");
  Reporting::ExpensesChart(*db, in, {&title}, state, false, {});
  EXPECT_EQ(state.sectorIds, QList<qint64>{food});
  EXPECT_EQ(state.sectorTitles, QStringList{QStringLiteral("Food: -1,234.56")});
  EXPECT_EQ(title.text(), QStringLiteral("Home & Away"));

  // Spending filed under no category is named Blank; no spending draws no sector and a zero
  // total in the credit colour.
  spend(0, 12);
  Reporting::ExpensesChart(*db, input({0}), {}, state, false, {});
  EXPECT_EQ(state.sectorTitles, QStringList{QStringLiteral("Blank: -12.00")});
  Platform::Label total;
  Reporting::ExpensesChart(*db, input({food}, 0), {nullptr, nullptr, &total}, state, false, {true});
  ExpensesChartInput empty = input({food});
  empty.dateRanges = {QStringLiteral("2024-01-01:2024-01-31")};
  Reporting::ExpensesChart(*db, empty, {nullptr, nullptr, &total}, state, false, {true});
  EXPECT_TRUE(state.sectorIds.isEmpty() && state.otherIds.isEmpty() && state.polys.isEmpty());
  EXPECT_EQ(total.TextColor(), Preferences::ToQColor(Preferences::CreditColorDark));
}

TEST_F(ReportChartsTest, eachCallerRedrawsItsOwnKeptFiguresAtANewSize) {
  const qint64 rent = addCategory(QStringLiteral("Rent"));
  const qint64 fuel = addCategory(QStringLiteral("Fuel"));
  spend(rent, 800);
  spend(fuel, 60);
  ExpensesChartState page, overview;
  Reporting::ExpensesChart(*db, input({rent}), {}, page, false, {});
  Reporting::ExpensesChart(*db, input({fuel}), {}, overview, false, {});
  // A redraw of the page after the other caller drew: the page's own figures, at the new size.
  ExpensesChartInput bigger = input({fuel});
  bigger.canvas = QSize(600, 400);
  const QImage redrawn = Reporting::ExpensesChart(*db, bigger, {}, page, true, {});
  EXPECT_EQ(redrawn.size(), QSize(1200, 800));
  EXPECT_EQ(page.sectorIds, QList<qint64>{rent});
  EXPECT_EQ(page.sectorTitles, QStringList{QStringLiteral("Rent: -800.00")});
  // A redraw with nothing kept computes.
  ExpensesChartState fresh;
  Reporting::ExpensesChart(*db, input({fuel}), {}, fresh, true, {});
  EXPECT_EQ(fresh.sectorIds, QList<qint64>{fuel});
}

TEST_F(ReportChartsTest, theNetWorthTrendSumsAssetsAndDebtsAtEachMonthEnd) {
  // Today is 2025-03-14 (the fixture's clock). The bank's oldest row is in January.
  const qint64 card = addAccount(QStringLiteral("Card"), 1, 0, usd);
  const qint64 euros = addAccount(QStringLiteral("Euros"), 0, 100, eur);  // rate 2
  const qint64 odd = addAccount(QStringLiteral("Odd"), 4, 50, noRate);    // rate 0: par
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 0, usd);
  addRow(bank, QDate(2025, 1, 31), 0, 100);
  addRow(card, QDate(2025, 2, 28), 0, 300);
  const qint64 fund = addSecurity(10.0);
  addShares(broker, fund, 0, 5, QDate(2025, 3, 1));   // 50 in every month, at today's price
  addShares(broker, fund, 2, 99, QDate(2025, 3, 1));  // a dividend moves no shares

  Reporting::NetWorthChartState state;
  Platform::Label assets, debts, worth;
  AmpersandSafeLabel title;
  const QList<qint64> ids{bank, card, euros, odd, broker};
  Reporting::NetWorthChart(*db, QSize(400, 300), {&title, nullptr, &assets, &debts, &worth}, ids,
                           state, false, {}, QDate(2025, 3, 14));
  ASSERT_EQ(state.monthEnds,
            (QList<QDate>{QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31)}));
  const double base = 1000 + 100 / 2.0 + 50 + 50;
  EXPECT_EQ(state.assetsData, (QList<double>{base - 100, base - 100, base - 100}));
  EXPECT_EQ(state.debtData, (QList<double>{0, -300, -300}));
  EXPECT_EQ(state.netWorthData.last(), base - 400);
  EXPECT_EQ(title.text(), QStringLiteral("Net worth chart - last 12 months"));
  EXPECT_EQ(debts.text(), QStringLiteral("Liabilities: $ -300.00"));
  EXPECT_EQ(debts.TextColor(), Preferences::ToQColor(Preferences::DebitColor));
  EXPECT_EQ(worth.text(), QStringLiteral("Net worth: $ 750.00"));
  EXPECT_EQ(worth.TextColor(), Preferences::ToQColor(Preferences::CreditColor));

  // The month-end balances read in one go are those of the balance lookup day by day.
  exec(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal) "
                      "VALUES (700, ?, '2025-02-10', 12.345)"),
       {bank});
  exec(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Rate) VALUES "
                      "(700, ?, 7.5, 2)"),
       {card});
  exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                      "Deposit, Rate) VALUES (?, '2025-01-31', ?, 40, 0.5)"),
       {euros, bank});
  const QList<QDate> days{QDate(2024, 12, 31), QDate(2025, 1, 31), QDate(2025, 2, 9),
                          QDate(2025, 2, 10), QDate(2025, 3, 31)};
  for (qint64 id : ids) {
    const QList<Platform::Currency> together = db->GetAccountBalancesAt(id, days);
    for (qsizetype i = 0; i < days.size(); ++i)
      EXPECT_EQ(together[i], db->GetAccountBalance(id, false, days[i])) << id << " " << i;
  }

  // A redraw at another size draws the kept months without reading the file again.
  exec(QStringLiteral("DELETE FROM Transactions"));
  const QImage redrawn =
      Reporting::NetWorthChart(*db, QSize(500, 200), {}, ids, state, true, {}, QDate(2025, 3, 14));
  EXPECT_EQ(redrawn.size(), QSize(1000, 400));
  EXPECT_EQ(state.debtData, (QList<double>{0, -300, -300}));
}

TEST_F(ReportChartsTest, aNetWorthBeyondTheMoneyTypeDrawsWhereItIsAndSaysSo) {
  // Two banks of 600,000,000,000,000 each fit the type (922,337,203,685,477.5807), their sum
  // does not; a card owing as much brings the net worth back to 600 trillion.
  const qint64 second = addAccount(QStringLiteral("Second"), 0, 600e12, usd);
  const qint64 card = addAccount(QStringLiteral("Card"), 1, 0, usd);
  exec(QStringLiteral("UPDATE Accounts SET InitialBalance = 600000000000000 WHERE ID = ?"), {bank});
  addRow(card, QDate(2025, 1, 31), 0, 600e12);
  Reporting::NetWorthChartState state;
  Platform::Label assets, debts, worth;
  Reporting::NetWorthChart(*db, QSize(400, 300), {nullptr, nullptr, &assets, &debts, &worth},
                           {bank, second, card}, state, false, {}, QDate(2025, 3, 14));
  ASSERT_FALSE(state.assetsData.isEmpty());
  EXPECT_EQ(state.assetsData.last(), 1.2e15);
  EXPECT_EQ(state.netWorthData.last(), 600e12);
  EXPECT_EQ(assets.text(), QStringLiteral("Assets: > 922,337,203,685,477"));
  EXPECT_EQ(debts.text(), QStringLiteral("Liabilities: $ -600,000,000,000,000.00"));
  EXPECT_EQ(worth.text(), QStringLiteral("Net worth: $ 600,000,000,000,000.00"));
}

TEST_F(ReportChartsTest, theHoverLegendShowsEachValueToTheCent) {
  // Four significant digits would show 1,235 and -12.3.
  addRow(bank, QDate(2025, 3, 1), 234.56, 0);
  const qint64 card = addAccount(QStringLiteral("Card"), 1, 0, usd);
  addRow(card, QDate(2025, 3, 2), 0, 12.3);
  Reporting::NetWorthChartState state;
  Reporting::NetWorthChart(*db, QSize(400, 300), {}, {bank, card}, state, false, {},
                           QDate(2025, 3, 14));
  const Charts::LineChart& chart = state.chart;
  ASSERT_EQ(chart.pointCount(), 1);
  QStringList shown;
  chart.trackLine(chart.xCoor(0), chart.plotArea().center().y(), &shown);
  ASSERT_EQ(shown.size(), 4) << shown.join(u'|').toStdString();
  EXPECT_EQ(shown.mid(1), (QStringList{QStringLiteral("$ -12.30"), QStringLiteral("$ 1,234.56"),
                                       QStringLiteral("$ 1,222.26")}));
  // Off the plot area the legend is not drawn.
  chart.trackLine(chart.plotArea().left() - 1, std::nullopt, &shown);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ReportChartsTest, theTrendStartsAtTheFirstMonthAnyRowMovedTheAccount) {
  const QDate today(2025, 3, 14);
  const qint64 savings = addAccount(QStringLiteral("Savings"), 0, 0, usd);
  Reporting::NetWorthChartState state;
  const auto months = [&] {
    Reporting::NetWorthChart(*db, QSize(400, 300), {}, {savings}, state, false, {}, today);
    return state.monthEnds.size();
  };
  EXPECT_EQ(months(), 12);  // no transaction at all
  addRow(savings, QDate(2025, 6, 1), 5, 0);
  EXPECT_EQ(months(), 12);  // only a future one
  addRow(savings, QDate(2025, 3, 1), 5, 0);
  EXPECT_EQ(months(), 1);
  // A transfer from the bank into the savings in May of the year before: the savings had a
  // balance from then, though none of its own rows is older.
  exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                      "Withdrawal) VALUES (?, '2024-05-31', ?, 20)"),
       {bank, savings});
  EXPECT_EQ(months(), 11);
  EXPECT_EQ(state.monthEnds.first(), QDate(2024, 5, 31));
  EXPECT_EQ(state.assetsData.first(), 20);
  exec(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate) VALUES (900, ?, "
                      "'2023-01-01')"),
       {bank});
  exec(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) VALUES (900, ?, "
                      "5)"),
       {savings});
  EXPECT_EQ(months(), 12);
}

}  // namespace
