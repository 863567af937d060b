// Printing, PDF and CSV of the pages a user sees, through the program's own wiring: the File
// menu's commands and the pages' buttons on a real main window and file, the staging database
// the start-up makes, and the files read back with the PDF tools and Python's csv module.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include "ProgramFileFixture.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Preview.h"
#include "program/ProgramWindows.h"
#include "program/ReportBuilders.h"
#include "register/RegisterFixtures.h"
#include "ui/PageCodes.h"
#include "ui/ProgressWait.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/MyBevelButton.h"

namespace {

QString run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
  QProcess p;
  p.start(program, args);
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file) {
  const auto m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {file}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The rows of a CSV file as Python's csv module reads them, one line of cells joined by "|".
QStringList csvRows(const QString& file) {
  const QString script = QStringLiteral(
      "import csv,sys\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "    for row in csv.reader(f): print('|'.join(row))\n");
  return run("python3", {"-c", script, file}).split(u'\n', Qt::SkipEmptyParts);
}

// The last save dialog asked for: a written export says its end after it.
Platform::FileRequest lastFileRequest(const Platform::ScriptedPrompts& prompts) {
  for (auto a = prompts.asked.crbegin(); a != prompts.asked.crend(); ++a)
    if (a->kind == Platform::ScriptedPrompts::Kind::Files) return a->fileRequest;
  ADD_FAILURE() << "no save dialog was asked for";
  return {};
}

class PageOutputTest : public ProgramTest::ProgramFileFixture {
 protected:
  void SetUp() override {
    ProgramFileFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openStaging());
    app().PSetup = std::make_unique<QPrinter>();
    app().PSetup->setOutputFormat(QPrinter::PdfFormat);
    app().PSetup->setPageOrientation(QPageLayout::Portrait);
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
        "(502, 'Bed & \"Breakfast\"', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 5),"
        "(503, 'Rent', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
    exec(
        "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
        "VALUES (1, 501, '2026-01-02', 503, 45.5, 'groceries, \"bulk\"'), "
        "(2, 501, '2026-01-03', 503, 12, 'bread')");
    showAt(1110, 766);
  }
  void TearDown() override {
    ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
    app().PSetup.reset();
    App::setBundleResourcesFolderOverride(QString());
    ProgramFileFixture::TearDown();
  }
  void printTo(const QString& name) { app().PSetup->setOutputFileName(tempPath(name)); }
  QString pdfText(const QString& file) { return run("pdftotext", {file, "-"}); }
};

TEST_F(PageOutputTest, theFileMenuWritesEachPagesPdfAndPrintsItInItsOrientation) {
  const struct {
    qint64 page, id;
    QString expected;  // a text the document shows; empty: no document at all
    bool landscape;
  } pages[] = {{PageNavigation::kAccounts, -1, QStringLiteral("Checking"), false},
               {PageNavigation::kRegister, 501, QStringLiteral("groceries"), true},
               {PageNavigation::kReminders, -1, QStringLiteral("Description"), true},
               {PageNavigation::kBudget, -1, Strings::kCategory(), false},
               {PageNavigation::kInvoices, -1, QString(), false},
               {PageNavigation::kOverview, -1, QString(), false}};
  int n = 0;
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    window->SwitchPage(p.page, p.id, -1, false);
    QCoreApplication::processEvents();
    const QString pdf = tempPath(QStringLiteral("page%1.pdf").arg(++n));
    prompts->answerFile(pdf);
    const int asked = int(prompts->asked.size());
    window->HandleMenuCommand(QStringLiteral("FileExportPDF"));
    if (p.expected.isEmpty()) {
      // Nothing to print: no dialog, no file.
      EXPECT_EQ(prompts->asked.size(), asked);
      EXPECT_FALSE(QFile::exists(pdf));
      prompts = std::make_unique<Platform::ScriptedPrompts>();
      continue;
    }
    ASSERT_GE(pdfPages(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains(p.expected)) << pdfText(pdf).toStdString();

    printTo(QStringLiteral("printed%1.pdf").arg(n));
    prompts->answerPrint(Platform::PrintAnswer{1, 99, 1});
    window->HandleMenuCommand(QStringLiteral("FilePrint"));
    const QString printed = tempPath(QStringLiteral("printed%1.pdf").arg(n));
    ASSERT_EQ(pdfPages(printed), pdfPages(pdf));
    // Printed to a file, the print ends saying how many pages went where.
    ASSERT_FALSE(prompts->messages().isEmpty());
    const int pages = pdfPages(printed);
    const QString said = (pages == 1 ? QStringLiteral("1 page was")
                                     : QStringLiteral("%1 pages were").arg(pages)) +
                         QStringLiteral(" printed to:\n") + QDir::toNativeSeparators(printed);
    EXPECT_EQ(prompts->messages().last().text.toStdString(), said.toStdString());
    // Printed in the page's orientation, the user's own setup back afterwards.
    const QString info = run("pdfinfo", {printed});
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_EQ(size.captured(1).toDouble() > size.captured(2).toDouble(), p.landscape);
    EXPECT_EQ(app().PSetup->pageLayout().orientation(), QPageLayout::Portrait);
  }
  // The register prints the title the user sees, "&" and quotes as they are.
  window->SwitchPage(PageNavigation::kRegister, 502, -1, false);
  QCoreApplication::processEvents();
  prompts->answerFile(tempPath("quoted.pdf"));
  window->HandleMenuCommand(QStringLiteral("FileExportPDF"));
  EXPECT_TRUE(pdfText(tempPath("quoted.pdf")).contains(QStringLiteral("Bed & \"Breakfast\"")));
  // A PDF that cannot be written is reported, and the caller is told.
  EXPECT_FALSE(window->HandleExportPDF(tempPath("no/such/folder/x.pdf")));
  ASSERT_EQ(prompts->errors().size(), 1);
  EXPECT_TRUE(prompts->errors()[0].text.startsWith(QStringLiteral("Error saving PDF file.")));
  // Printing to a file that cannot be written says so, and no word of pages printed.
  const int messages = int(prompts->messages().size());
  app().PSetup->setOutputFileName(tempPath("no/such/folder/printed.pdf"));
  prompts->answerPrint(Platform::PrintAnswer{1, 99, 1});
  window->HandleMenuCommand(QStringLiteral("FilePrint"));
  ASSERT_EQ(prompts->errors().size(), 2);
  EXPECT_TRUE(prompts->errors()[1].text.startsWith(QStringLiteral("Error printing.")));
  EXPECT_EQ(prompts->messages().size(), messages);
  // A cancelled print dialog says nothing.
  window->HandleMenuCommand(QStringLiteral("FilePrint"));  // unscripted: cancelled
  EXPECT_EQ(prompts->messages().size(), messages);
  EXPECT_EQ(prompts->errors().size(), 2);
}

// A long PDF tells its progress in pages; Cancel part way leaves the file of the name as it was
// (here an older file) and nothing beside it, and is no error.
TEST_F(PageOutputTest, cancellingALongPdfLeavesNoPartOfIt) {
  exec(
      "INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
      "SELECT 501, date('2025-01-01', '+' || i || ' days'), 503, i, 'row' FROM n");
  window->SwitchPage(PageNavigation::kRegister, 501, -1, false);
  QCoreApplication::processEvents();
  const QString folder = tempPath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString pdf = QDir(folder).filePath(QStringLiteral("history.pdf"));
  {
    QFile older(pdf);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
  }
  int pages = 0, written = 0;
  UI::ProgressWait::setStepHook([&](QProgressDialog& d, int done) {
    if (d.maximum() == 0) return;  // still laying out
    pages = d.maximum();
    written = done;
    if (done == 2) d.cancel();
  });
  EXPECT_FALSE(window->HandleExportPDF(pdf));
  UI::ProgressWait::setStepHook({});
  EXPECT_GT(pages, 2);
  EXPECT_EQ(written, 2);
  QFile kept(pdf);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("older"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("history.pdf")});
  EXPECT_TRUE(prompts->errors().isEmpty());

  // Not cancelled, the same output writes every page it counted.
  EXPECT_TRUE(window->HandleExportPDF(pdf));
  EXPECT_EQ(pdfPages(pdf), pages);
}

TEST_F(PageOutputTest, csvExportWritesTheListShownAndLeavesTheClipboardAlone) {
  QGuiApplication::clipboard()->setText(QStringLiteral("mine"));
  window->SwitchPage(PageNavigation::kRegister, 501, -1, false);
  QCoreApplication::processEvents();
  // The register: the selected rows only, under the heading line.
  list()->ListIndex(rowOf(QStringLiteral("1")));
  const QString register_ = tempPath("register.csv");
  prompts->answerFile(register_);
  window->HandleMenuCommand(QStringLiteral("FileExportCSV"));
  const QStringList rows = csvRows(register_);
  ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
  EXPECT_TRUE(rows[1].contains(QStringLiteral("groceries, \"bulk\""))) << rows[1].toStdString();
  // The end message counts the row, not the heading above it.
  ASSERT_FALSE(prompts->messages().isEmpty());
  EXPECT_EQ(prompts->messages().last().text.toStdString(),
            ("1 row was exported to:\n" + register_).toStdString());

  // The accounts: every row; a cancelled dialog writes nothing.
  window->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  QCoreApplication::processEvents();
  window->HandleMenuCommand(QStringLiteral("FileExportCSV"));  // unscripted: cancelled
  const QString accounts = tempPath("accounts.csv");
  prompts->answerFile(accounts);
  window->HandleMenuCommand(QStringLiteral("FileExportCSV"));
  EXPECT_TRUE(csvRows(accounts).join(u'\n').contains(QStringLiteral("Bed & \"Breakfast\"")));
  EXPECT_EQ(lastFileRequest(*prompts).fileName, QStringLiteral("Export.csv"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));

  // A file that cannot be written is reported.
  prompts->answerFile(tempPath("no/such/folder/x.csv"));
  window->HandleMenuCommand(QStringLiteral("FileExportCSV"));
  ASSERT_EQ(prompts->errors().size(), 1);
  EXPECT_TRUE(prompts->errors().first().text.startsWith(QStringLiteral("Error saving CSV file.")));
}

// A register just opened has the row the program chose selected, not one the user chose: the
// export takes the whole register. Once the user clicks a row, that row alone goes.
TEST_F(PageOutputTest, theRowTheProgramSelectedDoesNotNarrowTheRegistersExport) {
  window->SwitchPage(PageNavigation::kRegister, 501, -1, false);
  QCoreApplication::processEvents();
  ASSERT_EQ(list()->SelCount(), 1);  // the program's own choice
  const struct {
    bool clickFirst;
    int rows;
    const char* said;
  } cases[] = {{false, 2, "2 rows were exported to:\n"}, {true, 1, "1 row was exported to:\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    if (c.clickFirst) {
      // A click on the row's payee cell, as a user makes it.
      const QModelIndex index =
          list()->model()->index(rowOf(QStringLiteral("2")), int(list()->Columns().payee));
      QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(index).center());
      QCoreApplication::processEvents();
    }
    const QString file = tempPath(c.clickFirst ? "clicked.csv" : "opened.csv");
    prompts->answerFile(file);
    window->HandleMenuCommand(QStringLiteral("FileExportCSV"));
    const QStringList rows = csvRows(file);
    ASSERT_EQ(rows.size(), c.rows + 1) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows.filter(QStringLiteral("bread")).size(), 1);
    EXPECT_EQ(rows.filter(QStringLiteral("groceries")).size(), c.clickFirst ? 0 : 1);
    EXPECT_EQ(prompts->messages().last().text.toStdString(), c.said + file.toStdString());
  }
}

// Another local user who can write the export's folder plants links under the names an export
// will likely take; the exports and printing to a file replace the link, and the file it points
// to (one of the victim's) stays as it was.
TEST_F(PageOutputTest, exportsAndPrintingToAFileReplaceAPlantedLinkNotTheFileItPointsTo) {
  window->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  QCoreApplication::processEvents();
  const QString victim = tempPath("victim.txt");
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the victim's own file");
  }
  const auto planted = [&](const QString& name) {
    const QString path = tempPath(name);
    EXPECT_TRUE(QFile::link(victim, path));
    return path;
  };
  const auto victimKept = [&] {
    QFile f(victim);
    return f.open(QIODevice::ReadOnly) && f.readAll() == "the victim's own file";
  };

  const QString csv = planted("Export.csv");
  prompts->answerFile(csv);
  window->HandleMenuCommand(QStringLiteral("FileExportCSV"));
  EXPECT_TRUE(victimKept());
  EXPECT_FALSE(QFileInfo(csv).isSymLink());
  EXPECT_TRUE(csvRows(csv).join(u'\n').contains(QStringLiteral("Checking")));

  const QString pdf = planted("Export.pdf");
  prompts->answerFile(pdf);
  window->HandleMenuCommand(QStringLiteral("FileExportPDF"));
  EXPECT_TRUE(victimKept());
  EXPECT_FALSE(QFileInfo(pdf).isSymLink());
  EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Checking")));

  const QString printed = planted("printed.pdf");
  app().PSetup->setOutputFileName(printed);
  prompts->answerPrint(Platform::PrintAnswer{1, 99, 1});
  window->HandleMenuCommand(QStringLiteral("FilePrint"));
  EXPECT_TRUE(victimKept());
  EXPECT_FALSE(QFileInfo(printed).isSymLink());
  EXPECT_TRUE(pdfText(printed).contains(QStringLiteral("Checking")));
  // The user's setup keeps the name they chose, not the one the file was written under.
  EXPECT_EQ(app().PSetup->outputFileName(), printed);
  EXPECT_TRUE(prompts->errors().isEmpty());
}

// The save dialog of an export starts in the folder of the last export, else the documents
// folder; never in the program's working directory.
TEST_F(PageOutputTest, theExportDialogsStartInTheLastExportFolderElseTheDocumentsFolder) {
  // A home of the test's own, with its documents folder.
  const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
  const QString ownHome = tempPath("home");
  ASSERT_TRUE(QDir().mkpath(ownHome + "/Documents"));
  qputenv("HOME", QFile::encodeName(ownHome));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(ownHome + "/.config"));
  struct Restore {
    QByteArray home, config;
    ~Restore() {
      qputenv("HOME", home);
      if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
      else
        qputenv("XDG_CONFIG_HOME", config);
    }
  } restore{home, config};
  Preferences::LastExportFolder.clear();
  window->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  QCoreApplication::processEvents();

  const QString exports = tempPath("exports");
  ASSERT_TRUE(QDir().mkpath(exports));
  prompts->answerFile(exports + "/accounts.csv");
  window->HandleMenuCommand(QStringLiteral("FileExportCSV"));
  // The save dialog, then the export's end message.
  ASSERT_EQ(prompts->asked.size(), 2);
  EXPECT_EQ(prompts->asked[1].kind, Platform::ScriptedPrompts::Kind::Message);
  EXPECT_EQ(lastFileRequest(*prompts).folder, ownHome + "/Documents");
  ASSERT_TRUE(QFile::exists(exports + "/accounts.csv"));

  // The next export, of either kind, starts where the last one went, after a restart too.
  Preferences::SaveOptions();
  Preferences::LastExportFolder.clear();
  Preferences::LoadOptions();
  prompts->answerFile(exports + "/accounts.pdf");
  window->HandleMenuCommand(QStringLiteral("FileExportPDF"));
  EXPECT_EQ(lastFileRequest(*prompts).folder, exports);
  EXPECT_EQ(lastFileRequest(*prompts).fileName, QStringLiteral("Export.pdf"));

  // A last folder that has gone since: the documents folder again; a cancel changes nothing.
  ASSERT_TRUE(QDir(exports).removeRecursively());
  window->HandleMenuCommand(QStringLiteral("FileExportCSV"));  // unscripted: cancelled
  EXPECT_EQ(lastFileRequest(*prompts).folder, ownHome + "/Documents");
  EXPECT_EQ(Preferences::LastExportFolder, exports);
  EXPECT_TRUE(prompts->errors().isEmpty());
}

TEST_F(PageOutputTest, theReportsPageButtonsPrintAndExportTheReportShown) {
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(Reports::kBalanceSheet));
  page.Filters().Accounts.CheckAll(true);
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page.SummaryPreviewCC->isBusy(); }, 120000));
  const auto shown = page.SummaryPreviewCC->ctlViewer->Document();

  // Export > PDF, then Export > spreadsheet.
  QGuiApplication::clipboard()->setText(QStringLiteral("mine"));
  popupAnswers = {1};
  prompts->answerFile(tempPath("report.pdf"));
  page.btnExportReport->Push();
  EXPECT_TRUE(pdfText(tempPath("report.pdf")).contains(QStringLiteral("Checking")));
  popupAnswers = {0};
  prompts->answerFile(tempPath("report.csv"));
  page.btnExportReport->Push();
  QFile csv(tempPath("report.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(csv.readAll()), Program::ShownReportCSV(page, false));
  // Edit > Copy puts the same text on the clipboard; an export never does.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));
  window->HandleMenuCommand(QStringLiteral("EditCopy"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Program::ShownReportCSV(page, false));

  // Print: the shown document, in portrait; the preview keeps it.
  printTo(QStringLiteral("report-printed.pdf"));
  prompts->answerPrint(Platform::PrintAnswer{1, 1, 1});
  page.btnPrintReport->Push();
  EXPECT_EQ(pdfPages(tempPath("report-printed.pdf")), 1);
  EXPECT_EQ(page.SummaryPreviewCC->ctlViewer->Document(), shown);

  // A chart type with no chart held prints nothing and asks nothing.
  page.ReportPanel->setCurrentIndex(ReportsPage::kPromptPanel);
  page.mReportType = Reports::kExpensesChart;
  page.mReportChartPic = QImage();
  const int asked = int(prompts->asked.size());
  window->HandleMenuCommand(QStringLiteral("FilePrint"));
  EXPECT_EQ(prompts->asked.size(), asked);
}

}  // namespace
