// The reports page's choices after the user leaves the page and comes back: the type, the period
// (with its own dates) and the filters still say what the report below them shows, whichever page
// was visited on the way, and a saved report's settings stay as it set them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStackedWidget>
#include <QTest>

#include "ShownReportFixture.h"
#include "mainwindow/MainWindow.h"

namespace {

using namespace Reports;

class ReportChoicesKeptTest : public ReportsTest::ShownReportFixture {
 protected:
  static constexpr int kLast6Months = 3, kCustomDateRange = 6;
  struct Way {
    const char* name;
    std::function<void(MainWindow&)> go;
  };
  // Every way a user leaves the reports page, then the Reports tab clicked to come back.
  QList<Way> ways() {
    return {
        {"overview tab", [](MainWindow& w) { w.NavOverviewLabel_MouseDown(0, 0); }},
        {"reminders tab", [](MainWindow& w) { w.NavRemindersLabel_MouseDown(0, 0); }},
        {"budget tab", [](MainWindow& w) { w.NavBudgetLabel_MouseDown(0, 0); }},
        {"accounts tab", [](MainWindow& w) { w.NavAccountsLabel_MouseDown(0, 0); }},
        {"invoices tab", [](MainWindow& w) { w.NavInvoicesLabel_MouseDown(0, 0); }},
        {"an account's register",
         [](MainWindow& w) { w.SwitchPage(PageNavigation::kRegister, 501, -1, false); }},
        {"the reports tab itself", [](MainWindow&) {}},
        {"a refresh of the page shown", [](MainWindow& w) { w.RefreshWindowContents(true, true); }},
    };
  }
  void comeBack() { window->NavReportsLabel_MouseDown(0, 0); }
};

TEST_F(ReportChoicesKeptTest, theBoxesSayTheReportShownAfterEveryWayAwayAndBack) {
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(502, 'Savings', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 10)");
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& p = page();
  ASSERT_EQ(p.Filters().Accounts.CheckedIds(), (QList<qint64>{501, 502}));
  p.ReportTypePopup->setCurrentIndex(p.ReportTypePopup->findData(kDateComparison));
  p.ReportPeriodPopup->setCurrentIndex(p.ReportPeriodPopup->findData(kLast6Months));
  // A filter the user narrowed: only the checking account.
  p.Filters().Accounts.CheckOnly({501});
  QTest::mouseClick(p.btnGenerateReport, Qt::LeftButton);
  ASSERT_EQ(p.mReport.type, kDateComparison);

  for (const Way& way : ways()) {
    way.go(*window);
    comeBack();
    ASSERT_EQ(window->CurrentPage, PageNavigation::kReports) << way.name;
    EXPECT_EQ(p.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel) << way.name;
    EXPECT_EQ(p.ReportTypePopup->currentData().toInt(), kDateComparison) << way.name;
    EXPECT_EQ(p.ReportPeriodPopup->currentData().toInt(), kLast6Months) << way.name;
    EXPECT_EQ(p.Filters().Accounts.CheckedIds(), QList<qint64>{501}) << way.name;
    EXPECT_EQ(p.mReport.type, kDateComparison) << way.name;
  }
  // The history's Back to the reports page comes back to the same boxes.
  window->NavRemindersLabel_MouseDown(0, 0);
  window->btnBackForward_Pressed(0);
  ASSERT_EQ(window->CurrentPage, PageNavigation::kReports);
  EXPECT_EQ(p.ReportTypePopup->currentData().toInt(), kDateComparison);
  EXPECT_EQ(p.ReportPeriodPopup->currentData().toInt(), kLast6Months);

  // Reset still returns every choice to its start.
  p.btnResetReport->Push();
  EXPECT_EQ(p.ReportTypePopup->currentIndex(), 0);
  EXPECT_EQ(p.ReportPeriodPopup->currentIndex(), 0);
  EXPECT_EQ(p.ReportPanel->currentIndex(), ReportsPage::kPromptPanel);
}

TEST_F(ReportChoicesKeptTest, aSavedReportsSettingsStayAsItSetThemAfterAVisitElsewhere) {
  exec(
      "INSERT INTO SavedReports (ID, Name, Type, Period, Subtotal, Accounts, Categories, Payees, "
      "Tags, CustomDateRange) VALUES "
      "(1, 'Winter', 8, '6', 0, 'all', 'all', 'all', '', '2025-11-01:2026-01-31')");
  window->PopulateShortcutsList();
  window->SwitchPage(PageNavigation::kReports, -1, 1, false);
  ReportsPage& p = page();
  ASSERT_EQ(p.mReport.type, kDateComparison);
  ASSERT_EQ(p.ReportPeriodPopup->currentData().toInt(), kCustomDateRange);

  for (const Way& way : ways()) {
    way.go(*window);
    comeBack();
    EXPECT_EQ(p.ReportTypePopup->currentData().toInt(), kDateComparison) << way.name;
    EXPECT_EQ(p.ReportPeriodPopup->currentData().toInt(), kCustomDateRange) << way.name;
    EXPECT_EQ(p.mCustomStart, QDate(2025, 11, 1)) << way.name;
    EXPECT_EQ(p.mCustomEnd, QDate(2026, 1, 31)) << way.name;
    EXPECT_EQ(p.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel) << way.name;
  }
}

}  // namespace
