// The reports page's Export menu as a user goes through it: Generate on a real main window,
// Export > spreadsheet or PDF, the file chosen in the save dialog, and what the window then
// says: how much it wrote and where, or why nothing was written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "ProgramFileFixture.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Preview.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "program/ReportBuilders.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class ReportExportTest : public ProgramTest::ProgramFileFixture {
 protected:
  // Long enough for any load; the wait ends as soon as its condition holds.
  static constexpr int kPatience = 120000;

  void SetUp() override {
    ProgramFileFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openStaging());
    // Two euros to the dollar: the Euro account's amounts come to half cents.
    exec(
        "INSERT INTO Currencies (ID, Name, Code, Prefix, Suffix, Decimals, Rate, BaseCurrency) "
        "VALUES (9001, 'Test euro', 'TEU', '', 'EUR', 2, 2, 0)");
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1)), "
        "(502, 'Euro checking', 0, 9001)");
    exec(
        "INSERT INTO Accounts (ID, Name, Type, Expense, CurrencyID) VALUES "
        "(503, 'Parking', 10, 1, (SELECT ID FROM Currencies WHERE BaseCurrency = 1)), "
        "(504, 'Wages', 10, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1))");
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, "
        "Deposit) VALUES (1, 502, '2026-01-02', 503, 255.99, NULL), "
        "(2, 501, '2026-01-03', 503, 0.01, NULL), "
        "(3, 502, '2026-01-05', 504, NULL, 0.01)");
  }
  void TearDown() override {
    ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
    ProgramFileFixture::TearDown();
  }
  // The income and expense summary (or the report of the type given, in the detail preview
  // when `detail`) of every account and category, shown.
  ReportsPage& generated(qint64 type = Reports::kIncomeVsExpenseSummary, bool detail = false) {
    showAt(1110, 766);
    window->SwitchPage(2, -1, -1, false);
    ReportsPage& page = *window->reportsPage();
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
    page.RefillFilterLists();
    page.Filters().Accounts.CheckAll(true);
    page.Filters().Categories.CheckAll(true);
    page.Filters().Payees.CheckAll(true);
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return !(detail ? page.DetailPreviewCC : page.SummaryPreviewCC)->isBusy() &&
                 Program::ShownReportCSV(page, detail).contains(QStringLiteral("\"Wages\""));
        },
        kPatience));
    return page;
  }
};

// The start leaves the staging database unmade; the first report makes it, keyed, and shows.
TEST_F(ReportExportTest, theFirstReportMakesTheStagingDatabaseItNeeds) {
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  const QString file = QDir(Data::GetLogFolder()).filePath(ReportDatabases::StagingFileName());
  app().PrepareReportDatabasesAtFirstUse(Data::GetLogFolder(), ReportDatabases::RunTimeKey());
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_FALSE(app().ReportStagingDB);

  generated();
  ASSERT_TRUE(app().ReportStagingDB);
  EXPECT_EQ(app().ReportStagingDB->DatabaseFile(), file);
  EXPECT_GT(app().ReportStagingDB->SelectValue("SELECT count(*) FROM CashFlowSummary").toInt(), 0);
  Platform::SQLiteDatabase withoutKey;
  withoutKey.setDatabaseFile(file);
  EXPECT_FALSE(withoutKey.Connect());
  app().PrepareReportDatabasesAtFirstUse(QString(), QString());
  EXPECT_FALSE(app().ReportStagingDB);
  EXPECT_FALSE(QFileInfo::exists(file));
}

// Each export says what it wrote and where; one that cannot write says why, says nothing of
// success and leaves no file.
TEST_F(ReportExportTest, eachExportSaysWhatItWroteAndWhereOrWhyNot) {
  ReportsPage& page = generated();
  const QString missing = tempPath(QStringLiteral("gone"));
  const QString native = QDir::toNativeSeparators(missing);
  const struct {
    int item;  // of the Export menu: 0 spreadsheet, 1 PDF
    QString file, said, error;
  } cases[] = {
      // The two categories' lines under the heading.
      {0, tempPath("summary.csv"), "2 rows were exported to:\n" + tempPath("summary.csv"), {}},
      {1, tempPath("summary.pdf"), "1 page was exported to:\n" + tempPath("summary.pdf"), {}},
      {0, missing + "/summary.csv", {},
       "Error saving CSV file. Nothing was written to " + native +
           "/summary.csv: its folder " + native + " does not exist."},
      {1, missing + "/summary.pdf", {},
       "Error saving PDF file. Nothing was written to " + native +
           "/summary.pdf: its folder " + native + " does not exist."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    prompts = std::make_unique<Platform::ScriptedPrompts>();
    popupAnswers = {c.item};
    prompts->answerFile(c.file);
    page.btnExportReport->Push();
    QStringList said, errors;
    for (const auto& m : prompts->messages()) said << m.text;
    for (const auto& e : prompts->errors()) errors << e.text;
    if (c.error.isEmpty()) {
      EXPECT_EQ(said.join(u'|').toStdString(), c.said.toStdString());
      EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
      EXPECT_TRUE(QFileInfo(c.file).isFile());
    } else {
      EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
      ASSERT_EQ(errors.size(), 1);
      EXPECT_TRUE(errors[0].startsWith(c.error)) << errors[0].toStdString();
      EXPECT_FALSE(QFileInfo::exists(missing));
    }
  }
  // The spreadsheet holds each figure as the report shows it: 255.99 euros are 127.995 dollars,
  // with the dollar account's cent 128.005, rounded half away from zero; a cent in euros is half
  // a dollar cent, one cent shown.
  QFile csv(tempPath("summary.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(csv.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("\"Parking\",\"-128.01\"\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\"Wages\",\"0.01\"\n"))) << text.toStdString();
}

// The detail's spreadsheet, exported from its own Export button, holds each entry as the
// report shows it: 255.99 euros are -127.995 dollars, shown -128.00; a cent in euros is half a
// dollar cent, one cent shown.
TEST_F(ReportExportTest, theDetailsSpreadsheetHoldsEachEntryAsTheReportShowsIt) {
  ReportsPage& page = generated(Reports::kIncomeVsExpenseDetail, true);
  const QString file = tempPath(QStringLiteral("detail.csv"));
  popupAnswers = {0};
  prompts->answerFile(file);
  page.btnExportReport3->Push();
  EXPECT_TRUE(prompts->errors().isEmpty());
  QFile csv(file);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(csv.readAll());
  for (const char* line : {"\"Euro checking\",\"\",\"-128\"\n", "\"Checking\",\"\",\"-0.01\"\n",
                           "\"Euro checking\",\"\",\"0.01\"\n"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << " in " << text.toStdString();
}

// The end message counts the rows of the report the file holds, never its heading line; a
// report whose spreadsheet has no heading counts every line.
TEST_F(ReportExportTest, theEndMessageCountsTheReportsRowsNotItsHeading) {
  const struct {
    qint64 type;
    bool detail;
    const char* file;
    int lines;  // in the file, counted by hand
    QString said;
  } cases[] = {
      // The three entries under the heading.
      {Reports::kTransactionHistory, true, "history.csv", 4, "3 rows were exported to:\n"},
      // Under the page's heading: the liabilities' caption, the two accounts under it, their
      // sum, the total's caption and the net worth, each a row of the report.
      {Reports::kBalanceSheet, false, "balance.csv", 7, "6 rows were exported to:\n"},
  };
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(c.type));
    page.RefillFilterLists();
    page.Filters().Accounts.CheckAll(true);
    page.Filters().Categories.CheckAll(true);
    page.Filters().Payees.CheckAll(true);
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
    ReportKit::PreviewCC* preview = c.detail ? page.DetailPreviewCC : page.SummaryPreviewCC;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !preview->isBusy() && !Program::ShownReportCSV(page, c.detail).isEmpty();
        },
        kPatience));
    prompts = std::make_unique<Platform::ScriptedPrompts>();
    popupAnswers = {0};
    const QString file = tempPath(QString::fromLatin1(c.file));
    prompts->answerFile(file);
    (c.detail ? page.btnExportReport3 : page.btnExportReport)->Push();
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_EQ(text.count(u'\n'), c.lines) << text.toStdString();
    QStringList said;
    for (const auto& m : prompts->messages()) said << m.text;
    EXPECT_EQ(said.join(u'|').toStdString(), (c.said + file).toStdString());
  }
}

// The balance sheet exported from its Export menu: the file holds both figure columns the page
// shows, under the page's heading, so its totals add up its figures. Euro checking: 100 euros,
// at two to the dollar $ 50.00; Checking $ 20.00; the assets 50 + 20 = 70, the net worth 70.
TEST_F(ReportExportTest, theBalanceSheetsSpreadsheetHoldsBothColumnsOfThePage) {
  exec("DELETE FROM Transactions");
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, "
      "Deposit) VALUES (1, 502, '2026-01-02', 504, NULL, 100), "
      "(2, 501, '2026-01-03', 504, NULL, 20)");
  showAt(1110, 766);
  window->SwitchPage(2, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(Reports::kBalanceSheet));
  page.RefillFilterLists();
  page.Filters().Accounts.CheckAll(true);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !page.SummaryPreviewCC->isBusy() && !Program::ShownReportCSV(page, false).isEmpty();
      },
      kPatience));
  popupAnswers = {0};
  const QString file = tempPath(QStringLiteral("bal.csv"));
  prompts->answerFile(file);
  page.btnExportReport->Push();
  QFile csv(file);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(csv.readAll()),
            QStringLiteral("\"\",\"\",\"Balance\"\n\"Assets\",\"\",\"\"\n"
                           "\"Checking\",\"$ 20.00\",\"$ 20.00\"\n"
                           "\"Euro checking\",\"100.00 EUR\",\"$ 50.00\"\n"
                           "\"\",\"\",\"$ 70.00\"\n\"Total\",\"\",\"\"\n"
                           "\"Net worth\",\"$ 70.00\",\"$ 70.00\"\n"));
  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  EXPECT_EQ(said.join(u'|').toStdString(), ("6 rows were exported to:\n" + file).toStdString());
}

}  // namespace
