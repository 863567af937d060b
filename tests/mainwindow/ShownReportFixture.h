// A real main window on a real file with the reports page showing a generated balance sheet in
// the summary preview, through the program's own wiring and the staging database the start-up
// makes.
#pragma once

#include <QComboBox>
#include <QStackedWidget>
#include <QTest>

#include "ProgramFileFixture.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Preview.h"
#include "program/ProgramWindows.h"
#include "register/RegisterFixtures.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/MyBevelButton.h"

namespace ReportsTest {

class ShownReportFixture : public ProgramTest::ProgramFileFixture {
 protected:
  // Long enough for any load; the waits end as soon as their condition holds.
  static constexpr int kPatience = 120000;

  void SetUp() override {
    ProgramFileFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openStaging());
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
        "(503, 'Rent', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal) "
        "VALUES (1, 501, '2026-01-02', 503, 45.5)");
    showAt(1110, 766);
    window->SwitchPage(PageNavigation::kReports, -1, -1, false);
    generate();
  }
  ReportsPage& page() { return *window->reportsPage(); }
  // The balance sheet of every account, shown in the summary preview.
  void generate() {
    ReportsPage& p = page();
    p.ReportTypePopup->setCurrentIndex(p.ReportTypePopup->findData(Reports::kBalanceSheet));
    p.Filters().Accounts.CheckAll(true);
    QTest::mouseClick(p.btnGenerateReport, Qt::LeftButton);
    ASSERT_EQ(p.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.SummaryPreviewCC->isBusy(); }, kPatience));
  }
};

}  // namespace ReportsTest
