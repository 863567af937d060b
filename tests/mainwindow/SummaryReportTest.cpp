// The income and expense summary as a user asks for it: Generate on the reports page of a real
// main window, the summary worker on the open file, the preview busy and then showing the
// report, its CSV text kept with the preview; a newer request replacing an older one, and a
// failing run that ends the busy state with its message.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "Pictures.h"
#include "ProgramFileFixture.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "datagen/DataGenerator.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/Preview.h"
#include "program/CashFlowSummaryBuilder.h"
#include "program/ProgramWindows.h"
#include "program/ReportBuilders.h"
#include "register/RegisterFixtures.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/MyBevelButton.h"

namespace {

// Each test writes its rows into the open file, brings up the reports page, clicks Generate and
// reads back what the preview shows. reportsPage() leaves the page on the summary with accounts,
// categories and payees checked; tests of other reports then switch the type and check the lists
// again. shownWith() joins the test to the background run: it waits for a text in the kept CSV,
// then returns the visible texts of the document's pages. Rows have to be inserted before
// reportsPage(), which refills the filter lists. The database, the window and the host that
// collects errors come from the base fixture.
class SummaryReportTest : public ProgramTest::ProgramFileFixture {
 protected:
  void SetUp() override {
    ProgramFileFixture::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only, so it has to be asked for
    // here before the file is used.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openStaging());
  }
  void TearDown() override { ProgramFileFixture::TearDown(); }
  // One expense of 45.50 and one income of 2000, which leave 1954.50. The currency is looked up by
  // its base flag, so no currency ID is assumed.
  void fill() {
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1))");
    exec(
        "INSERT INTO Accounts (ID, Name, Type, Expense, CurrencyID) VALUES "
        "(503, 'Rent', 10, 1, (SELECT ID FROM Currencies WHERE BaseCurrency = 1)), "
        "(504, 'Wages', 10, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1))");
    // Only the rent entry gets this payee; the wages have none. A "Landlord" in the output
    // therefore comes from the rent entry.
    exec("INSERT INTO Payees (ID, Name) VALUES (7, 'Landlord')");
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, PayeeID, "
        "Withdrawal, Deposit) VALUES (1, 501, '2026-01-02', 503, 7, 45.5, NULL), "
        "(2, 501, '2026-01-05', 504, NULL, NULL, 2000)");
  }
  ReportsPage& reportsPage() {
    showAt(1110, 766);
    window->SwitchPage(2, -1, -1, false);
    ReportsPage& page = *window->reportsPage();
    // The type is found by its data value, so the order of the popup's entries does not matter.
    page.ReportTypePopup->setCurrentIndex(
        page.ReportTypePopup->findData(Reports::kIncomeVsExpenseSummary));
    // The lists are refilled after the type is chosen and before anything is checked, so the
    // checks land on the rows that Generate will use.
    page.RefillFilterLists();
    page.Filters().Accounts.CheckAll(true);
    page.Filters().Categories.CheckAll(true);
    page.Filters().Payees.CheckAll(true);
    return page;
  }
  // Waits for the preview to show a report whose CSV text holds the text.
  static QStringList shownWith(ReportsPage& page, const QString& csvText, bool detail = false) {
    ReportKit::PreviewCC& preview = detail ? *page.DetailPreviewCC : *page.SummaryPreviewCC;
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value. After a
    // timeout the test goes on and the CSV text is printed with the failure.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          // An idle preview alone proves little, as it may still hold an earlier report. The
          // viewer must also be visible and the CSV must hold the text asked for.
          return !preview.isBusy() && preview.ctlViewer->isVisible() &&
                 Program::ShownReportCSV(page, detail).contains(csvText);
        },
        kPatience))
        << Program::ShownReportCSV(page, detail).toStdString();
    QStringList out;
    const auto doc = preview.ctlViewer->Document();
    // A missing document gives an empty list. Items that are not text, or are not visible, are
    // left out, so the list holds what a reader of the page would see.
    for (int p = 0; doc && p < doc->PageCount(); ++p)
      for (const auto& group : doc->Page(p)->groups())
        for (const auto& item : group->Items)
          if (const auto* text = dynamic_cast<const ReportKit::TextItem*>(item.get()))
            if (text->visible) out << text->Text;
    return out;
  }
  // Two minutes in milliseconds. This is only the upper limit: the wait ends as soon as its
  // condition holds.
  static constexpr int kPatience = 120000;
};

TEST_F(SummaryReportTest, generateShowsTheSummaryAndTheLatestRequestWins) {
  fill();
  ReportsPage& page = reportsPage();
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  // The quotes belong to the CSV field, so the wait ends on a data row and not on a heading.
  QStringList shown = shownWith(page, QStringLiteral("\"Rent\""));
  // The list is searched for whole items, so each text must be the full content of one item:
  // "Rent" would not match "Rent total". The last figure is 2,000.00 - 45.50 = 1,954.50.
  for (const char* text : {"Income vs. Expense Summary", "Rent", "Wages",
                           "Total income:", "$ 2,000.00", "$ -45.50", "$ 1,954.50"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text)))
        << text << " in " << shown.join(u'|').toStdString();
  EXPECT_TRUE(Program::ShownReportCSV(page, false)
                  .startsWith(QStringLiteral("Date range,Category,Amount\n")));

  // Asked by category and at once by payee: the payee report is the one shown.
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  // Nothing waits between the two clicks, so the second request is made without the first report
  // having been seen. Waiting for "Landlord" then passes over a category report, which names Rent
  // instead.
  page.Filters().Subtotal.SelectTag(Reports::kByPayee);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  shown = shownWith(page, QStringLiteral("\"Landlord\""));
  EXPECT_TRUE(shown.contains(QStringLiteral("Payee")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Landlord")));
  EXPECT_FALSE(shown.contains(QStringLiteral("Rent")));
  EXPECT_TRUE(
      Program::ShownReportCSV(page, false).startsWith(QStringLiteral("Date range,Payee,Amount\n")));
  // The replaced request must end quietly, without an error reaching the user.
  EXPECT_TRUE(host.errors.isEmpty());
}

// A month of spending only: no income is "$ 0.00", and an amount below one keeps its zero.
TEST_F(SummaryReportTest, noIncomeAndSmallAmountsShowTheirZero) {
  // This test does without fill(), whose wages would give the report an income.
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID) VALUES "
      "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1)), "
      "(503, 'Parking', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1))");
  exec("UPDATE Accounts SET Expense = 1 WHERE ID = 503");
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal) "
      "VALUES (1, 501, '2026-01-02', 503, 0.5)");
  ReportsPage& page = reportsPage();
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  const QStringList shown = shownWith(page, QStringLiteral("\"Parking\""));
  for (const char* text : {"Total income:", "$ 0.00", "$ -0.50"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text)))
        << text << " in " << shown.join(u'|').toStdString();
  // The texts are joined because a search in the list compares whole items; "$ .50" is found only
  // as a part of the text.
  EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("$ .")));
}

TEST_F(SummaryReportTest, generateShowsTheDetailOfEveryEntry) {
  fill();
  ReportsPage& page = reportsPage();
  // reportsPage() left the page on the summary, so the type is switched here and the lists are
  // checked again for the new report.
  page.ReportTypePopup->setCurrentIndex(
      page.ReportTypePopup->findData(Reports::kIncomeVsExpenseDetail));
  page.Filters().Accounts.CheckAll(true);
  page.Filters().Categories.CheckAll(true);
  page.Filters().Payees.CheckAll(true);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  const QStringList shown = shownWith(page, QStringLiteral("\"Landlord\""), true);
  // The leading space in " Total income" is part of the item's text and is needed, since items are
  // compared whole. The summary writes the same label without it and with a colon.
  for (const char* text : {"Income vs. Expense Detail", "Rent", "Landlord", "Checking", "$ -45.50",
                           " Total income", "$ 2,000.00"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text)))
        << text << " in " << shown.join(u'|').toStdString();
  EXPECT_TRUE(Program::ShownReportCSV(page, true)
                  .startsWith(QStringLiteral("Category,Date,Payee,Memo,Account,#,Amount\n")));
  EXPECT_TRUE(host.errors.isEmpty());
}

// The running total starts from an account without an opening balance: -45.50 after the rent, then
// -45.50 + 2000 = 1,954.50 after the wages.
TEST_F(SummaryReportTest, generateShowsTheTransactionHistoryWithItsBalance) {
  fill();
  ReportsPage& page = reportsPage();
  page.ReportTypePopup->setCurrentIndex(
      page.ReportTypePopup->findData(Reports::kTransactionHistory));
  page.Filters().Accounts.CheckAll(true);
  page.Filters().Categories.CheckAll(true);
  page.Filters().Payees.CheckAll(true);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  const QStringList shown = shownWith(page, QStringLiteral("\"Landlord\""), true);
  for (const char* text :
       {"Transaction history", "Rent", "Landlord", "Wages", "$ -45.50", "$ 1,954.50"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text)))
        << text << " in " << shown.join(u'|').toStdString();
  EXPECT_TRUE(
      Program::ShownReportCSV(page, true)
          .startsWith(QStringLiteral("Date,#,Payee,Memo,Category,Tag,Amount,Total,C,Account\n")));
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(SummaryReportTest, generateComparesTheMonthsOfThePeriod) {
  fill();
  // A second month of rent gives the comparison two columns to add up: -40.00 in December and
  // -45.50 in January make -85.50.
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, PayeeID, "
      "Withdrawal) VALUES (3, 501, '2025-12-02', 503, 7, 40)");
  // The ranges come newest first. The months at both ends are cut to the dates asked for, here
  // from 15 November and up to 10 January, while December between them is whole.
  EXPECT_EQ(
      Program::ComparisonRanges(QDate(2025, 11, 15), QDate(2026, 1, 10)),
      (QStringList{QStringLiteral("2026-01-01:2026-01-10"), QStringLiteral("2025-12-01:2025-12-31"),
                   QStringLiteral("2025-11-15:2025-11-30")}));
  ReportsPage& page = reportsPage();
  page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(Reports::kDateComparison));
  // The period has to reach back to December, or the 40 would be missing from the figures below.
  page.ReportPeriodPopup->setCurrentIndex(
      page.ReportPeriodPopup->findText(QStringLiteral("Last 3 months")));
  page.Filters().Accounts.CheckAll(true);
  page.Filters().Categories.CheckAll(true);
  page.Filters().Payees.CheckAll(true);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  const QStringList shown = shownWith(page, QStringLiteral("\"Rent\""));
  for (const char* text :
       {"Date comparison", "Rent", "Wages", "Dec", "-40.00", "-45.50", "$ -85.50"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(text)))
        << text << " in " << shown.join(u'|').toStdString();
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(SummaryReportTest, aRunThatFailsEndsTheBusyStateWithItsMessage) {
  fill();
  // The table is dropped before Generate, so the run itself meets the error while it reads the
  // file.
  exec("DROP TABLE Splits");
  ReportsPage& page = reportsPage();
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  ReportKit::PreviewCC& preview = *page.SummaryPreviewCC;
  // The error and the end of the busy state are waited for one after the other, so the test does
  // not assume that they arrive together.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !host.errors.isEmpty(); }, kPatience));
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.ProgressWheel1->isHidden(); }, kPatience));
  EXPECT_TRUE(preview.cvsMessage->isVisible());
  EXPECT_TRUE(preview.Label2->text().contains(QStringLiteral("Splits")))
      << preview.Label2->text().toStdString();
  // One failure must be reported once, not again for each step that it stops.
  EXPECT_EQ(host.errors.size(), 1);
}

// Run by hand (scripts/pictures): the summary of the generated file by category, parent,
// payee and tag, light and dark.
CW_PICTURE(SummaryReportTest, summaryOnTheGeneratedFile) {
  const QString folder = qEnvironmentVariable("CW_SUMMARY_SHOTS", QStringLiteral("/tmp/i40-shots"));
  QDir().mkpath(folder);
  Bench::DataGeneratorOptions options;
  options.richData = true;
  const Bench::GeneratedDataFile file =
      Bench::generateDataFile(folder + QStringLiteral("/Generated.cwd"), options);
  ASSERT_FALSE(file.path.isEmpty());
  // The fixture's database gives way to the generated file here, before reportsPage() brings up
  // the window.
  db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(file.path);
  ASSERT_TRUE(db->Connect());
  app().MainDatabase = db;
  // Fixed so that periods counted from today cover the same dates of the generated file on each
  // run.
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(12, 0)));
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    ReportsPage& page = reportsPage();
    page.ReportPeriodPopup->setCurrentIndex(5);
    page.Filters().Tags.CheckAll(true);
    // The page offers no tag grouping for this report yet; the picture asks for it anyway.
    if (!page.Filters().Subtotal.SelectTag(Reports::kByTag))
      page.Filters().Subtotal.Rows.append({QStringLiteral("Tag"), Reports::kByTag});
    for (const int subtotal : {0, 1, 2, 3}) {
      page.Filters().Subtotal.SelectTag(subtotal);
      // Tags are checked only for the tag grouping; the other summaries are pictured without a tag
      // filter.
      if (subtotal != 3) page.Filters().Tags.CheckAll(false);
      if (subtotal == 3) page.Filters().Tags.CheckAll(true);
      QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
      shownWith(page, QStringLiteral("Date range,"));
      window->grab().save(QStringLiteral("%1/summary-%2-%3.png")
                              .arg(folder)
                              .arg(subtotal)
                              .arg(dark ? "dark" : "light"));
      // The next subtotal's CSV also begins with "Date range,", so the kept text is emptied;
      // otherwise the next wait could end on the old report and picture it again.
      page.SummaryPreviewCC->setProperty("ReportCSV", QString());
    }
    page.ReportTypePopup->setCurrentIndex(
        page.ReportTypePopup->findData(Reports::kIncomeVsExpenseDetail));
    page.ReportPeriodPopup->setCurrentIndex(0);
    page.Filters().Accounts.CheckAll(true);
    page.Filters().Categories.CheckAll(true);
    page.Filters().Payees.CheckAll(true);
    for (const int subtotal : {0, 1, 2}) {
      page.Filters().Subtotal.SelectTag(subtotal);
      QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
      shownWith(page, QStringLiteral(",#,"), true);
      window->grab().save(QStringLiteral("%1/detail-%2-%3.png")
                              .arg(folder)
                              .arg(subtotal)
                              .arg(dark ? "dark" : "light"));
      page.DetailPreviewCC->setProperty("ReportCSV", QString());
    }
    page.ReportTypePopup->setCurrentIndex(
        page.ReportTypePopup->findData(Reports::kTransactionHistory));
    page.Filters().Accounts.CheckOnly({file.checking});
    page.Filters().Categories.CheckAll(true);
    page.Filters().Payees.CheckAll(true);
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
    // This part of the heading tells the history from the detail, which uses the same preview but
    // has "Account,#,Amount".
    shownWith(page, QStringLiteral("Date,#,"), true);
    window->grab().save(QStringLiteral("%1/history-%2.png").arg(folder, dark ? "dark" : "light"));
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(Reports::kDateComparison));
    page.ReportPeriodPopup->setCurrentIndex(
        page.ReportPeriodPopup->findText(QStringLiteral("Last 6 months")));
    page.Filters().Accounts.CheckAll(true);
    page.Filters().Categories.CheckAll(true);
    page.Filters().Payees.CheckAll(true);
    // The comparison shares this preview with the summary, whose heading "Date
    // range,Category,Amount" also holds the "Category," waited for below.
    page.SummaryPreviewCC->setProperty("ReportCSV", QString());
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
    shownWith(page, QStringLiteral("Category,"));
    window->grab().save(
        QStringLiteral("%1/comparison-%2.png").arg(folder, dark ? "dark" : "light"));
    // The window is dropped so that the dark pass builds its pictures on a new one, with the
    // palette already set.
    window.reset();
  }
  // The palette belongs to the whole application, so it would stay dark for whatever runs next in
  // this process.
  QApplication::setPalette(light);
}

}  // namespace
