// The income and expense summary on the real reports page: a key without a kind of its own
// (no category) stands on an income row and an expense row, and a click on either row's figure
// opens the detail of that row's entries alone.
#include <gtest/gtest.h>

#include <QTest>

#include "ProgramFileFixture.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/Preview.h"
#include "program/ProgramWindows.h"
#include "program/ReportBuilders.h"
#include "register/RegisterFixtures.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

namespace {

// The fixture stores three entries without a category, opens the file and starts the report
// workers; the tests then drive the window with mouse clicks. clickFigure() finds a summary row by
// the end of its key and clicks its amount, which makes the page open the detail. detailShows()
// waits for that detail's CSV text, while shows() looks once at the document already there, so it
// belongs after a wait. The second test adds transfers and compares three reports made with the
// same filters.
class SummarySidesTest : public ProgramTest::ProgramFileFixture {
 protected:
  void SetUp() override {
    ProgramFileFixture::SetUp();
    if (HasFatalFailure()) return;
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance, IncludeInCashFlow) "
        "VALUES (501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000, "
        "1)");
    // January without categories: 300 paid in; 7.25 and 12.75 paid out (20 in all).
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Deposit, "
        "Withdrawal, Memo) VALUES (1, 501, '2026-01-02', 0, 300, NULL, 'paid in'), "
        "(2, 501, '2026-01-03', 0, NULL, 7.25, 'cash out'), "
        "(3, 501, '2026-01-04', 0, NULL, 12.75, 'card out')");
    ASSERT_TRUE(openStaging());
    // The hook is checked before it is called; without it the test ends here and not in a long
    // wait for a report.
    ASSERT_TRUE(app().CreateReportWorkers);
    app().CreateReportWorkers();
  }
  void TearDown() override {
    // Windows opened besides the main one are closed first, and their events handled, while the
    // application objects they may use still exist.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window.get() && w->isVisible()) w->close();
    QCoreApplication::processEvents();
    ProgramFileFixture::TearDown();
  }

  // Clicks, as a user does, the figure of the summary row whose `CashFlowSummary.SubCategoryID`
  // text ends with `idEnd`; the figure's text, empty when there is no such row.
  QString clickFigure(ReportKit::PreviewCC& preview, const QString& idEnd) {
    // A timeout returns the same empty text as a missing row, so the caller's comparison with the
    // expected figure fails in both cases.
    if (!QTest::qWaitFor([&] { return !preview.isBusy(); }, kPatience)) return {};
    ReportKit::Viewer& viewer = *preview.ctlViewer;
    const auto doc = viewer.Document();
    for (int p = 0; doc && p < doc->PageCount(); ++p)
      for (const auto& group : doc->Page(p)->groups()) {
        const ReportKit::TextItem* id =
            group->textItem(QStringLiteral("CashFlowSummary.SubCategoryID"));
        const ReportKit::TextItem* figure =
            group->textItem(QStringLiteral("CashFlowSummary.Amount"));
        // Both rows stand for the same blank key, and only the ending, ";income" or ";expense",
        // tells them apart. Groups without both items, such as headings, are passed over, and so
        // are rows with a blank amount.
        if (!id || !figure || !id->Text.endsWith(idEnd) || figure->Text.trimmed().isEmpty())
          continue;
        viewer.showItem(p, figure);
        // Read after showItem, as bringing the figure into view can move the page within the
        // viewport.
        const QRect page = viewer.pageRect(p);
        // The figure's rectangle is in the page's own units: it is scaled first, then shifted by
        // the page's corner to give a point in the viewport.
        const QPointF centre = figure->rect.center() * viewer.Scale();
        QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, page.topLeft() + centre.toPoint());
        return figure->Text;
      }
    return {};
  }
  bool detailShows(ReportsPage& page, const QString& text) {
    return QTest::qWaitFor(
        [&] {
          // The CSV text alone is not enough: the viewer has to be visible as well, so that the
          // user sees the detail.
          return page.DetailPreviewCC->ctlViewer->isVisible() &&
                 Program::ShownReportCSV(page, true).contains(text);
        },
        kPatience);
  }

  // Compares the whole text of an item, so "$ 300.00" does not match "$ 1,300.00". Without a
  // document the answer is false.
  static bool shows(ReportKit::PreviewCC& preview, const QString& text) {
    const auto doc = preview.ctlViewer->Document();
    for (int p = 0; doc && p < doc->PageCount(); ++p)
      for (const auto& group : doc->Page(p)->groups())
        for (const auto& item : group->Items)
          if (const auto* t = dynamic_cast<const ReportKit::TextItem*>(item.get()))
            if (t->Text == text) return true;
    return false;
  }

  static constexpr int kPatience = 120000;
};

TEST_F(SummarySidesTest, eachRowOfTheBlankKeyOpensItsOwnEntries) {
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  // The summary is reached through the overview's income label, so the step from that page to the
  // report is covered too.
  QTest::mouseClick(window->overviewPage()->lblIncome, Qt::LeftButton);
  ReportsPage& page = *window->reportsPage();
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Program::ShownReportCSV(page, false).contains(QStringLiteral("Blank")); },
      kPatience));

  // `opened` lists what the detail must hold and `left` what belongs to the other side and must be
  // absent. The expense figure is the sum of its entries: -7.25 - 12.75 = -20.00.
  struct Case {
    const char* side;
    QString figure;
    QStringList opened, left;
  } cases[] = {
      {";income", "$ 300.00", {"paid in", "300"}, {"cash out", "card out"}},
      {";expense", "$ -20.00", {"cash out", "card out", "-7.25", "-12.75"}, {"paid in"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    ASSERT_EQ(clickFigure(*page.SummaryPreviewCC, QString::fromLatin1(c.side)), c.figure);
    ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
    // These waits must come before the checks for absent texts: until the new detail has arrived,
    // a missing text proves nothing. In the second round "cash out" cannot come from the first
    // detail, which was checked not to hold it.
    for (const QString& t : c.opened)
      EXPECT_TRUE(detailShows(page, t))
          << t.toStdString() << " in " << Program::ShownReportCSV(page, true).toStdString();
    // The detail's own total is the row's figure.
    EXPECT_TRUE(shows(*page.DetailPreviewCC, c.figure));
    for (const QString& t : c.left)
      EXPECT_FALSE(Program::ShownReportCSV(page, true).contains(t))
          << t.toStdString() << " in " << Program::ShownReportCSV(page, true).toStdString();
    // The next round clicks in the summary again, so the page has to be back on that panel.
    QTest::mouseClick(page.ReportBackButton, Qt::LeftButton);
    ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  }
}

// Generate on the reports page with every account: 4632.10 moved from Checking to Brokerage
// (recorded in Brokerage, Checking its category) and 420 to Wallet (recorded in Checking) stay
// inside the report. The summary, the detail and the expenses chart then agree: income 300
// (paid in), expense -20 - 30 = -50 (no category, and food), difference 250.
TEST_F(SummarySidesTest, aTransferBetweenTwoAccountsOfTheReportCountsNowhere) {
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, Expense) VALUES "
      "(502, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), NULL), "
      "(503, 'Wallet', 2, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), NULL), "
      "(504, 'Food', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1)");
  // The first two entries name an account as their category, which makes them transfers, once seen
  // from the receiving side and once from the paying side. Only the third has a real category.
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Deposit, "
      "Withdrawal, Memo) VALUES (4, 502, '2026-01-07', 501, 4632.10, NULL, 'moved in'), "
      "(5, 501, '2026-01-08', 503, NULL, 420, 'to the wallet'), "
      "(6, 501, '2026-01-09', 504, NULL, 30, 'food')");
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  // The three reports start from the same reset filters, so their totals can be compared. The
  // reset follows the refill and thus applies to the lists of the chosen type.
  const auto generate = [&](int type) {
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
    page.RefillFilterLists();
    page.Filters().Reset();
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  };
  generate(Reports::kIncomeVsExpenseSummary);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !page.SummaryPreviewCC->isBusy() &&
               Program::ShownReportCSV(page, false).contains(QStringLiteral("Food"));
      },
      kPatience));
  for (const char* t : {"$ 300.00", "$ -50.00", "$ 250.00"})
    EXPECT_TRUE(shows(*page.SummaryPreviewCC, QString::fromLatin1(t))) << t;
  // A transfer counted by mistake would show as a row named after the other account; "4632" would
  // also catch its amount under another name.
  for (const char* t : {"Checking", "Wallet", "4632"})
    EXPECT_FALSE(Program::ShownReportCSV(page, false).contains(QString::fromLatin1(t)))
        << t << " in " << Program::ShownReportCSV(page, false).toStdString();

  generate(Reports::kIncomeVsExpenseDetail);
  // The search minds upper and lower case, so "food" is the entry's memo and not the category
  // "Food". Once it is there, the absence of the transfers' memos means something.
  ASSERT_TRUE(detailShows(page, QStringLiteral("food")));
  for (const char* t : {"$ 300.00", "$ -50.00", "$ 250.00"})
    EXPECT_TRUE(shows(*page.DetailPreviewCC, QString::fromLatin1(t))) << t;
  for (const char* t : {"moved in", "to the wallet"})
    EXPECT_FALSE(Program::ShownReportCSV(page, true).contains(QString::fromLatin1(t)))
        << t << " in " << Program::ShownReportCSV(page, true).toStdString();

  generate(Reports::kExpensesChart);
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kChartPanel);
  // The larger expense comes first, and the 300 of income has no slice. The slices add up to the
  // total: -30 - 20 = -50.
  EXPECT_EQ(page.mReportPie.sectorTitles,
            (QStringList{QStringLiteral("Food: -30.00"), QStringLiteral("Blank: -20.00")}));
  EXPECT_EQ(page.ExpensesChartTotalLabel->text(), QStringLiteral("$ -50.00"));
}

}  // namespace
