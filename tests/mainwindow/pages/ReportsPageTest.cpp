// The reports page at work: the choosers' rows, the periods each type offers, the report panel's
// pages and buttons after Generate, Reset and Back, the checks Generate makes first, the
// customize window's round trip, saved reports in the type chooser, the filter lists refilled
// from the file, and two workspaces that never act on each other's reports.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStackedWidget>
#include <QTest>

#include "PagesTestSupport.h"
#include "Waits.h"
#include "core/strings/Strings.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "ui/AmountFormat.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/dialogs/DateWindows.h"

namespace {

using namespace Reports;

// Fixture that swaps the page's two outward steps for hooks: building a report and opening the
// customize window. The builder hook records each request and reports success, so the page goes on
// to show its panel and buttons while the tests read what was asked for. A test that needs the
// customize window installs its own hook.
class ReportsPageTest : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    // The hook belongs to the class, not to one page, so it catches Generate from every open
    // workspace; the recorded page pointer tells which one asked.
    ReportsPage::SetReportBuilder([this](ReportsPage& page, const Reporting::ReportRequest& r) {
      built.append({&page, int(r.type), r});
      return true;
    });
  }
  void TearDown() override {
    // Both hooks are emptied before the base fixture goes. The builder captures this fixture, and
    // a test's customize hook may capture locals of a body that has already ended, so neither may
    // be called later.
    ReportsPage::SetReportBuilder({});
    ReportsPage::SetCustomizeWindow({});
    PageFixture::TearDown();
  }
  ReportsPage& reports() { return *window->reportsPage(); }
  // Finds the row by its item data, the type constant, so the row order doesn't matter. Choosing
  // the type already shown changes no index, and QComboBox then sends no change signal.
  void choose(int type) {
    QComboBox* popup = reports().ReportTypePopup;
    popup->setCurrentIndex(popup->findData(type));
  }
  QStringList rows(QComboBox* popup) {
    QStringList texts;
    for (int i = 0; i < popup->count(); ++i) texts.append(popup->itemText(i));
    return texts;
  }
  // Reads isHidden and not isVisible: a button on a panel that isn't current is never visible, yet
  // its own hidden flag still tells whether the page offers it. That lets one test check the
  // summary and detail buttons whichever panel is up.
  QList<bool> shown(const QList<MyBevelButton*>& buttons) {
    QList<bool> visible;
    for (MyBevelButton* b : buttons) visible.append(!b->isHidden());
    return visible;
  }
  // One call of the builder. The request is a copy, so it keeps its values when the page generates
  // again; the page pointer is borrowed and only compared.
  struct Built {
    ReportsPage* page;
    int type;
    Reporting::ReportRequest request;
  };
  // In the order of the Generate calls. It starts empty in each test, since gtest makes a new
  // fixture object every time.
  QList<Built> built;
};

// The nine types take rows 0 to 8, the empty text is row 9, and the saved reports follow at 10 and
// 11. April has the higher ID but comes first, so the order is by name.
TEST_F(ReportsPageTest, theTypeChooserListsTheNineReportsThenTheSavedOnesByName) {
  openFile();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO SavedReports (ID, Name, Type) VALUES (4, 'zoo', 0), (9, 'April', 1)"),
      Data::CommitFlag::No);
  showAt(1110, 766);
  ReportsPage& r = reports();
  r.PopulateSavedReportList();
  EXPECT_EQ(
      rows(r.ReportTypePopup),
      (QStringList{"Income vs. Expense Summary", "Income vs. Expense Detail", "Date comparison",
                   "Account history", "Transaction history", "Balance sheet", "Expenses chart",
                   "Net worth trend chart", "Budget report", "", "April", "zoo"}));
  EXPECT_EQ(r.ReportTypePopup->currentIndex(), 0);
  EXPECT_EQ(r.SelectedReportType(), kIncomeVsExpenseSummary);
  // A saved report chosen is loaded once the choice has ended, and the chooser goes back to the
  // first row.
  r.ReportTypePopup->setCurrentIndex(10);
  // Choosing the row only notes the ID and name. These checks must come before anything lets the
  // event loop run, because the load then moves the chooser off row 10.
  EXPECT_EQ(r.TimerSavedReportID, 9);
  EXPECT_EQ(r.TimerSavedReportName, QStringLiteral("April"));
  EXPECT_EQ(r.ReportTypePopup->currentIndex(), 10);
  // Loaded, the chooser shows the saved report's own type (1, the detail report).
  ASSERT_WAIT_EQ(r.ReportTypePopup->currentIndex(), 1, 20000);
  // The test never switches pages itself, so loading the saved report is what leads to page 2, the
  // reports page.
  EXPECT_EQ(window->CurrentPage, 2);
  // Filled again, the saved rows are not doubled.
  r.PopulateSavedReportList();
  EXPECT_EQ(r.ReportTypePopup->count(), 12);
}

// The period is carried over by what it is, not by its row: "Last 6 months" is row 5 in the full
// list and row 1 in the comparison's. The balance sheet has no such period, so the choice falls to
// row 0.
TEST_F(ReportsPageTest, eachTypeOffersItsPeriodsAndKeepsThePeriodChosenWhereItCan) {
  showAt(1110, 766);
  ReportsPage& r = reports();
  EXPECT_EQ(rows(r.ReportPeriodPopup),
            (QStringList{"This month", "Last month", "This week", "Last week", "Last 3 months",
                         "Last 6 months", "Last 9 months", "Last 12 months", "Year-to-date",
                         "This year", "Last year", "Custom date range"}));
  r.ReportPeriodPopup->setCurrentIndex(r.ReportPeriodPopup->findText("Last 6 months"));
  choose(kDateComparison);
  EXPECT_EQ(rows(r.ReportPeriodPopup),
            (QStringList{"Last 3 months", "Last 6 months", "Last 9 months", "Last 12 months",
                         "Custom date range", "Two date ranges"}));
  EXPECT_EQ(r.ReportPeriodPopup->currentText(), QStringLiteral("Last 6 months"));
  choose(kBalanceSheet);
  EXPECT_EQ(rows(r.ReportPeriodPopup), (QStringList{"Today", "Custom day"}));
  EXPECT_EQ(r.ReportPeriodPopup->currentIndex(), 0);
  // No date dialog opened on the way.
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_TRUE(r.ReportPeriodPopup->isEnabled());
  // The trend chart takes no period, so chooser and label go grey together. The budget report
  // after it shows that the next type turns the chooser on again.
  choose(kNetWorthTrendChart);
  EXPECT_FALSE(r.ReportPeriodPopup->isEnabled());
  EXPECT_FALSE(r.TimePeriodLabel->isEnabled());
  choose(kBudgetReport);
  EXPECT_TRUE(r.ReportPeriodPopup->isEnabled());
}

TEST_F(ReportsPageTest, generateShowsTheReportsPageAndItsButtonsAndResetReturnsToThePrompt) {
  openFile();
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& r = reports();
  EXPECT_EQ(r.ReportPanel->currentIndex(), ReportsPage::kPromptPanel);
  // The two lists follow the buttons' places, and Back stands at opposite ends: last for the
  // summary, first for the detail report. The expected flags below have to be read in that order.
  const QList<MyBevelButton*> summary = {r.btnSaveReport, r.btnPrintReport, r.btnExportReport,
                                         r.btnEmailReport, r.ReportBackButton2};
  const QList<MyBevelButton*> detail = {r.ReportBackButton, r.btnSaveReport3, r.btnPrintReport3,
                                        r.btnExportReport3, r.btnEmailReport3};
  EXPECT_EQ(shown(summary), QList<bool>(5, false));

  // Set as if earlier drill-downs had left them behind. Generate has to clear all three, or Back
  // on the new report would leave for the budget or overview page.
  r.mBackToBudget = r.mBackToOverview = r.mBackToOverview2 = true;
  r.btnGenerateReport->Push();
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built[0].page, &r);
  EXPECT_EQ(built[0].type, kIncomeVsExpenseSummary);
  EXPECT_EQ(r.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  EXPECT_EQ(shown(summary), (QList<bool>{true, true, true, true, false}));
  // A detail report offers no Save: place 1 stays empty unless a drill-down led there.
  EXPECT_EQ(shown(detail), (QList<bool>{false, false, true, true, true}));
  EXPECT_FALSE(r.mBackToBudget || r.mBackToOverview || r.mBackToOverview2);

  const struct {
    int type;
    int panel;
  } panels[] = {{kIncomeVsExpenseDetail, ReportsPage::kDetailPanel},
                {kTransactionHistory, ReportsPage::kDetailPanel},
                {kExpensesChart, ReportsPage::kChartPanel},
                {kNetWorthTrendChart, ReportsPage::kChartPanel},
                {kBalanceSheet, ReportsPage::kSummaryPanel},
                {kDateComparison, ReportsPage::kSummaryPanel}};
  // Each pass generates over the previous report with no reset between, so the panel has to change
  // from detail to chart to summary on its own.
  for (const auto& p : panels) {
    choose(p.type);
    r.btnGenerateReport->Push();
    EXPECT_EQ(r.ReportPanel->currentIndex(), p.panel) << p.type;
    EXPECT_EQ(r.mReportType, p.type);
  }

  // Reset also puts both choosers on their first row, which is why the next Generate makes a
  // summary report again although the loop ended on the date comparison.
  r.btnResetReport->Push();
  EXPECT_EQ(r.ReportPanel->currentIndex(), ReportsPage::kPromptPanel);
  EXPECT_EQ(shown(summary + detail), QList<bool>(10, false));
  EXPECT_EQ(r.ReportTypePopup->currentIndex(), 0);
  EXPECT_EQ(r.ReportPeriodPopup->currentIndex(), 0);

  // Opening the page from the navigation keeps the last report on screen with its buttons, so
  // what is seen can still be printed, saved and sent.
  r.btnGenerateReport->Push();
  window->SwitchPage(7, -1, -1, false);
  window->SwitchPage(2, -1, -1, false);
  EXPECT_EQ(r.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  EXPECT_EQ(shown(summary), (QList<bool>{true, true, true, true, false}));
}

// Each push records one menu, in push order: 0 to 2 are the export menus, 3 to 5 the email ones.
// The buttons ending in 2 belong to the chart, so the spreadsheet item is off at 1 and 4.
TEST_F(ReportsPageTest, theChartsMenusOfferOnlyThePdf) {
  showAt(1110, 766);
  ReportsPage& r = reports();
  for (MyBevelButton* b : {r.btnExportReport, r.btnExportReport2, r.btnExportReport3,
                           r.btnEmailReport, r.btnEmailReport2, r.btnEmailReport3})
    b->Push();
  ASSERT_EQ(menus.size(), 6);
  const QList<bool> spreadsheet = {true, false, true, true, false, true};
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(menus[i].items.size(), 2);
    EXPECT_EQ(menus[i].items[0].enabled, spreadsheet[i]) << i;
    EXPECT_TRUE(menus[i].items[1].enabled);
    EXPECT_TRUE(menus[i].items[1].text.endsWith(QStringLiteral("PDF...")));
  }
  EXPECT_EQ(menus[0].items[0].text, QStringLiteral("Export spreadsheet..."));
  EXPECT_EQ(menus[3].items[0].text, QStringLiteral("Email spreadsheet..."));
}

TEST_F(ReportsPageTest, generateStopsWithAMessageWhenTheReportLacksWhatItNeeds) {
  openFile();
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& r = reports();
  // The account history starts with no account checked.
  choose(kAccountHistory);
  r.btnGenerateReport->Push();
  // The check runs before the builder, so a refused report leaves no request, and the panel stays
  // on the prompt.
  EXPECT_TRUE(built.isEmpty());
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, QStringLiteral("Select accounts to include in report"));
  EXPECT_EQ(r.ReportPanel->currentIndex(), ReportsPage::kPromptPanel);
  // A file without budgets gives the budget report nothing to work on.
  choose(kBudgetReport);
  r.btnGenerateReport->Push();
  EXPECT_EQ(prompts->messages().last().text, QStringLiteral("Select budget to include in report"));
  EXPECT_TRUE(built.isEmpty());
}

// Choosing the account history unchecks the accounts, and leaving it must bring back the earlier
// choice, here 43 alone. The generated request is what counts, so the test reads the accounts
// there and not just the checks.
TEST_F(ReportsPageTest, leavingTheAccountHistoryGivesBackTheAccountsCheckedBefore) {
  openFile();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type) VALUES (40, 'Bank', 0), "
                     "(43, 'Cash', 0)"),
      Data::CommitFlag::No);
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& r = reports();
  // Done after the page is shown, because the account rows come from the file and 43 needs a row
  // before it can be checked.
  r.Filters().Accounts.CheckOnly({43});
  choose(kAccountHistory);
  EXPECT_TRUE(r.Filters().Accounts.CheckedIds().isEmpty());
  // In the first pass the history is already chosen, so that line changes nothing. The second goes
  // from the summary back into the history and out to the comparison, so the checks must survive
  // being set aside twice.
  for (int type : {kIncomeVsExpenseSummary, kDateComparison}) {
    choose(kAccountHistory);
    choose(type);
    // Counted anew in each pass, so that last() below is surely this pass's request and not one
    // left from the pass before.
    const qsizetype before = built.size();
    r.btnGenerateReport->Push();
    ASSERT_EQ(built.size(), before + 1) << type;
    EXPECT_EQ(built.last().request.accounts, QList<qint64>{43}) << type;
  }
  EXPECT_TRUE(prompts->messages().isEmpty());
}

TEST_F(ReportsPageTest, aCancelledCustomPeriodGoesBackToTheFirstPeriodAndDialogsStartOnTheClock) {
  openFile();
  // A fixed day lets the test tell the page's clock from the system date: each date window must
  // open on 29 February 2024.
  Platform::Clock::setNow(QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& r = reports();
  QList<QDate> seeded;
  // Answers the date windows as they open: it notes the dates each one starts with, then presses
  // its Cancel button. The list it fills is declared first, so it outlives the handler that refers
  // to it.
  UI::ScopedModalHandler cancel([&](QWidget* w) {
    if (auto* range = qobject_cast<DateRangeWindow*>(w)) {
      seeded << range->SelectedStartDate.date() << range->SelectedEndDate.date();
      range->OKCancelButtonsContainer1->CancelButton()->click();
    } else if (auto* two = qobject_cast<TwoDateRangesWindow*>(w)) {
      seeded << two->SelectedStartDate2.date() << two->SelectedEndDate2.date();
      two->OKCancelButtonsContainer1->CancelButton()->click();
    } else if (auto* day = qobject_cast<DateWindow*>(w)) {
      seeded << day->SelectedStartDate.date();
      day->OKCancelButtonsContainer1->CancelButton()->click();
    }
  });
  const QDate today(2024, 2, 29);
  // The period is item data, not a row number: the comparison's list has only rows 0 to 5, yet
  // holds periods 6 and 12.
  const struct {
    int type;
    int period;
    QString firstRow;
  } cases[] = {{kIncomeVsExpenseSummary, 6, "This month"},
               {kDateComparison, 6, "Last 3 months"},
               {kDateComparison, 12, "Last 3 months"},
               {kBalanceSheet, 10, "Today"}};
  // The balance sheet skips the step to row 1, because its row 1 is the custom day itself and
  // would open the window too early.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period);
    choose(c.type);
    // From another fixed period: the cancel goes to the first row, not back to it.
    if (c.type != kBalanceSheet) r.ReportPeriodPopup->setCurrentIndex(1);
    // Cleared after the type and period moves, so a date found here can only come from a window
    // the next line opened.
    seeded.clear();
    r.ReportPeriodPopup->setCurrentIndex(r.ReportPeriodPopup->findData(c.period));
    ASSERT_FALSE(seeded.isEmpty());
    for (const QDate& d : seeded) EXPECT_EQ(d, today);
    EXPECT_EQ(r.ReportPeriodPopup->currentIndex(), 0);
    EXPECT_EQ(r.ReportPeriodPopup->currentText(), c.firstRow);
  }
  Platform::Clock::setNow(QDateTime());
}

TEST_F(ReportsPageTest, generateHandsTheBuilderTheRequestAndKeepsItAsTheLastReport) {
  openFile();
  auto& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (ID, Name, Type) VALUES (40, 'Bank', 0), "
                                   "(41, 'Food', 10), (42, 'Rent', 10)"),
                    Data::CommitFlag::No);
  Platform::Clock::setNow(QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& r = reports();
  ReportFilterState& f = window->ReportFilters;
  // Categories 41 and 42 and the transfer to the bank account, transfers left out.
  f.Categories.CheckOnly({41, 42, 40});
  f.ExcludeTransfers = true;
  r.ReportPeriodPopup->setCurrentIndex(r.ReportPeriodPopup->findData(2));  // last 3 months
  r.btnGenerateReport->Push();
  ASSERT_EQ(built.size(), 1);
  const Reporting::ReportRequest& q = built[0].request;
  // With the clock on 29 February 2024 the three months run back over the year's end, newest
  // first, and February ends on the 29th.
  EXPECT_EQ(q.dateRanges, (QStringList{"2024-02-01:2024-02-29", "2024-01-01:2024-01-31",
                                       "2023-12-01:2023-12-31"}));
  // The request carries both lists: the checked categories untouched, and the filtered ones
  // without 40, whose account is a bank account. Leaving transfers out doesn't drop 40 from the
  // accounts.
  EXPECT_EQ(q.categories, (QList<qint64>{41, 42, 40}));
  EXPECT_EQ(q.filteredCategories, (QList<qint64>{41, 42}));
  EXPECT_TRUE(q.accounts.contains(40));
  EXPECT_TRUE(r.SummaryPreviewCC->DoubleRows);
  EXPECT_EQ(r.mReport.categories, q.categories);  // kept as checked
  EXPECT_EQ(r.mReportType, kIncomeVsExpenseSummary);

  // A comparison over thirteen months is refused; the summary goes from the panel, so it never
  // stands under the comparison's name, and the last report's request stays.
  choose(kDateComparison);
  // The dates are set by hand, and the flag keeps the period choice from opening its window. From
  // 15 January 2023 to 10 January 2024 is under 365 days but touches thirteen calendar months, so
  // the limit counts months and not days.
  r.mCustomStart = QDate(2023, 1, 15);
  r.mCustomEnd = QDate(2024, 1, 10);
  r.mNoCustomDateRangePopup = true;
  r.ReportPeriodPopup->setCurrentIndex(r.ReportPeriodPopup->findData(6));
  r.mNoCustomDateRangePopup = false;
  r.btnGenerateReport->Push();
  EXPECT_EQ(prompts->messages().last().text,
            Strings::kYouHaveSelectedADateRangeGreaterThanTheMaximumOf12Months());
  EXPECT_EQ(built.size(), 1);
  EXPECT_EQ(r.mReport.type, kIncomeVsExpenseSummary);
  EXPECT_EQ(r.ReportPanel->currentIndex(), ReportsPage::kPromptPanel);
  EXPECT_TRUE(r.btnPrintReport->isHidden());
  // Within twelve months: one column per month, newest first.
  r.mCustomEnd = QDate(2023, 3, 10);
  r.btnGenerateReport->Push();
  ASSERT_EQ(built.size(), 2);
  EXPECT_EQ(
      built[1].request.dateRanges,
      (QStringList{"2023-03-01:2023-03-10", "2023-02-01:2023-02-28", "2023-01-15:2023-01-31"}));
  EXPECT_FALSE(r.SummaryPreviewCC->DoubleRows);

  // The chart types show the chart page; the pie's canvas and the detail viewer point.
  choose(kExpensesChart);
  r.btnGenerateReport->Push();
  EXPECT_EQ(r.ReportPanel->currentIndex(), ReportsPage::kChartPanel);
  EXPECT_EQ(r.ReportChartCanvas->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(r.DetailPreviewCC->ctlViewer->viewport()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(r.SummaryPreviewCC->ctlViewer->viewport()->cursor().shape(), Qt::ArrowCursor);
  Platform::Clock::setNow(QDateTime());
}

TEST_F(ReportsPageTest, theFilterListsComeFromTheOpenFileEachTimeThePageShows) {
  openFile();
  auto& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (5, 'zinc'), (6, 'Acme')"),
                    Data::CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Tags (ID, Name) VALUES (8, 'Trip')"),
                    Data::CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Budgets (ID, Name) VALUES (3, 'Home')"),
                    Data::CommitFlag::No);
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  const ReportFilterState& f = window->ReportFilters;
  // Four rows: <All>, <Blank>, Acme, zinc. The payees are sorted by name, since zinc has the lower
  // ID, and the first item sits at row 2.
  ASSERT_EQ(f.Payees.RowCount(), 4);
  EXPECT_EQ(f.Payees.Row(2).text, QStringLiteral("Acme"));
  EXPECT_EQ(f.Payees.Row(3).id, 5);
  EXPECT_EQ(f.Tags.Row(2).id, 8);
  // Shown without a saved report: everything but the tags checked.
  EXPECT_EQ(f.Payees.Checks(), QList<bool>(4, true));
  EXPECT_EQ(f.Tags.Checks(), QList<bool>(3, false));
  choose(kBudgetReport);
  EXPECT_EQ(f.Budget.SelectedTag(), 3);
  EXPECT_TRUE(f.Budget.Enabled);
  EXPECT_FALSE(f.Accounts.Enabled);
  reports().btnGenerateReport->Push();
  // The budget report is built with only a budget to work on.
  EXPECT_EQ(built.size(), 1);
}

TEST_F(ReportsPageTest, theCategoryFilterListsEveryAccountAsATransferAfterTheCategories) {
  openFile();
  auto& db = *app().MainDatabase;
  // Closed, investment and sub-accounts are transfer targets as well.
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, Closed, ParentCategoryID) "
                     "VALUES (201, 'Savings', 0, 1, 0, NULL), (202, 'Old card', 1, 1, 1, NULL), "
                     "(203, 'Brokerage', 6, 1, 0, NULL), (204, 'Joint', 0, 1, 0, 201), "
                     "(210, 'Zebra food', 10, 1, 1, NULL)"),
      Data::CommitFlag::No);
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  const ReportFilterList& categories = window->ReportFilters.Categories;
  QStringList texts;
  QList<qint64> ids;
  for (const ReportFilterRow& row : categories.Rows()) {
    if (row.kind != ReportFilterRow::Kind::Item) continue;
    texts.append(row.text);
    ids.append(row.id);
  }
  const QString transfer = UI::GetTransferCategoryPrefix();
  const struct {
    qint64 id;
    const char* name;
  } accounts[] = {{201, "Savings"}, {202, "Old card"}, {203, "Brokerage"}, {204, "Joint"}};
  // Starts past the end and moves down to the lowest transfer found, so everything from there on
  // can be checked as one block.
  qsizetype firstTransfer = texts.size();
  for (const auto& a : accounts) {
    SCOPED_TRACE(a.name);
    const qsizetype at = ids.indexOf(a.id);
    ASSERT_GE(at, 0);
    EXPECT_TRUE(texts[at].startsWith(transfer)) << texts[at].toStdString();
    EXPECT_TRUE(texts[at].endsWith(QLatin1String(a.name))) << texts[at].toStdString();
    firstTransfer = std::min(firstTransfer, at);
  }
  // The categories first, the closed one included; the transfers after all of them.
  const qsizetype closedCategory = ids.indexOf(210);
  ASSERT_GE(closedCategory, 0);
  // "Zebra food" would sort after "Savings" by name alone, so this holds only if the categories
  // form a block of their own.
  EXPECT_LT(closedCategory, firstTransfer);
  for (qsizetype i = firstTransfer; i < texts.size(); ++i)
    EXPECT_TRUE(texts[i].startsWith(transfer)) << texts[i].toStdString();
  // One transfer per account, whatever accounts the opened file already had. The account list has
  // a single group row, <All>, hence the minus one.
  EXPECT_EQ(texts.size() - firstTransfer, window->ReportFilters.Accounts.RowCount() - 1);
}

TEST_F(ReportsPageTest, theCustomizeWindowEditsACopyAndItsChecksComeBackBeforeGenerating) {
  openFile();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (5, 'Acme')"), Data::CommitFlag::No);
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  bool onlyOne = true;
  ReportsPage::SetCustomizeWindow([&](ReportsPage&, ReportFilterState& state, bool oneAccount) {
    onlyOne = oneAccount;
    EXPECT_TRUE(state.Payees.Enabled);
    state.Payees.SetChecked(2, false);
    state.ExcludeTransfers = true;
    state.Payees.Enabled = false;  // the page's own flags are not the window's to change
    return true;
  });
  reports().btnCustomizeReport->Push();
  // It began as true, so false also proves that the hook ran.
  EXPECT_FALSE(onlyOne);
  const ReportFilterState& f = window->ReportFilters;
  // Row 2 was Acme, after <All> and <Blank>. With it unchecked only <Blank> is left to give an ID,
  // which is 0; <All> gives none.
  EXPECT_EQ(f.Payees.CheckedIds(), (QList<qint64>{0}));
  EXPECT_TRUE(f.ExcludeTransfers);
  EXPECT_TRUE(f.Payees.Enabled);
  // Accepting the window generates at once, without a push of the Generate button.
  EXPECT_EQ(built.size(), 1);
  // Cancelled, nothing changes and nothing is built.
  ReportsPage::SetCustomizeWindow([](ReportsPage&, ReportFilterState& state, bool) {
    state.ExcludeTransfers = false;
    return false;
  });
  reports().btnCustomizeReport->Push();
  EXPECT_TRUE(f.ExcludeTransfers);
  EXPECT_EQ(built.size(), 1);
}

TEST_F(ReportsPageTest, backLeadsWhereTheDrillDownCameFrom) {
  openFile();
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& r = reports();
  r.btnGenerateReport->Push();
  // Stands in for a drill-down: the detail panel and its Back button are shown by hand over a
  // generated summary.
  r.ReportPanel->setCurrentIndex(ReportsPage::kDetailPanel);
  r.ReportBackButton->show();
  r.ReportBackButton->Push();
  EXPECT_EQ(r.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  EXPECT_TRUE(r.ReportBackButton->isHidden());

  // A chart picture that isn't null tells Back that the detail came from a chart, so it returns
  // there and not to the summary.
  r.mReportChartPic = QImage(4, 4, QImage::Format_RGB32);
  r.ReportPanel->setCurrentIndex(ReportsPage::kDetailPanel);
  r.ReportBackButton->Push();
  EXPECT_EQ(r.ReportPanel->currentIndex(), ReportsPage::kChartPanel);

  // The chart picture is still set, so this also shows that the flag goes before the panels. Back
  // uses the flag up, and the next press can't leave for the budget again.
  r.mBackToBudget = true;
  r.ReportBackButton->Push();
  EXPECT_EQ(window->CurrentPage, 3);
  EXPECT_FALSE(r.mBackToBudget);

  window->SwitchPage(2, -1, -1, false);
  r.mBackToOverview = true;
  r.ReportBackButton->Push();
  EXPECT_EQ(window->CurrentPage, 7);
  EXPECT_FALSE(r.mBackToOverview);

  r.ReportBackButton2->show();
  r.ReportBackButton2->Push();  // no overview report behind it: it only hides itself
  EXPECT_EQ(window->CurrentPage, 7);
  EXPECT_TRUE(r.ReportBackButton2->isHidden());
  r.mBackToOverview2 = true;
  window->SwitchPage(2, -1, -1, false);
  // Set again once the page is up, so the result doesn't hang on whether the switch keeps the
  // flag.
  r.mBackToOverview2 = true;
  r.ReportBackButton2->Push();
  EXPECT_EQ(window->CurrentPage, 7);
}

TEST_F(ReportsPageTest, twoWorkspacesKeepTheirOwnReportsAndFilters) {
  openFile();
  showAt(1110, 766);
  auto other = std::make_unique<MainWindow>();
  other->show();
  window->SwitchPage(2, -1, -1, false);
  other->SwitchPage(2, -1, -1, false);
  // The other window is the application's current one; this one's buttons act on this one.
  app().MainWindowPointer = other.get();
  reports().btnGenerateReport->Push();
  EXPECT_EQ(reports().ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  EXPECT_EQ(other->reportsPage()->ReportPanel->currentIndex(), ReportsPage::kPromptPanel);
  window->ReportFilters.ExcludeTransfers = true;
  // Reset turns the transfer choice off, so the value set in the first window would be lost if the
  // two shared their filters or if Reset went to the wrong one.
  other->reportsPage()->btnResetReport->Push();
  EXPECT_TRUE(window->ReportFilters.ExcludeTransfers);
  EXPECT_EQ(reports().ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built[0].page, &reports());
  // Cleared before the second window is destroyed at the end of the test, or the application would
  // keep a pointer to a dead window.
  app().MainWindowPointer = nullptr;
}

// Two transactions on different accounts, so returning just any row's account would fail. An
// unknown ID gives -1 and counts as no error.
TEST_F(ReportsPageTest, aDrillDownFindsItsTransactionsAccountByABoundId) {
  openFile();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (ID, AccountID) VALUES (12, 3), (13, 4)"),
      Data::CommitFlag::No);
  EXPECT_EQ(ReportsPage::AccountOfTransaction(13), 4);
  EXPECT_EQ(ReportsPage::AccountOfTransaction(99), -1);
  EXPECT_TRUE(host.errors.isEmpty());
}

}  // namespace
