// Run by hand (scripts/pictures): the overview on the generated file, light and dark, at the
// design size and larger, with the budget shown and a pie sector under the pointer; and the
// overview, budget, reminders, reports, invoices and register pages of a copy of the demo file.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPalette>
#include <QTest>

#include "Pictures.h"
#include "WindowLifeFixture.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "data/DemoFile.h"
#include "data/preferences/Preferences.h"
#include "datagen/DataGenerator.h"
#include "entities/investments/InvestmentManagerWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "pages/PagesTestSupport.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Clock.h"
#include "program/ProgramWindows.h"
#include "setup/DemoDates.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

namespace {

// Two hand-run picture routines drive a real main window from page to page and save what it draws
// as PNG files in one folder. Each prepares a data file first, then starts a window on it twice,
// with the light palette and then the dark, and goes through two sizes per start. The application
// palette, clock, staging database and window openers are shared by the whole process, so they are
// set before the window that needs them starts. The palette goes back at the end, and the demo run
// also closes its database and puts the openers back.
class OverviewPictures : public WindowLifeTest {};

CW_PICTURE(OverviewPictures, overviewOnTheGeneratedFile) {
  const QString folder =
      qEnvironmentVariable("CW_OVERVIEW_SHOTS", QStringLiteral("/tmp/cw-overview"));
  QDir().mkpath(folder);
  Bench::DataGeneratorOptions options;
  options.newFileSeed = true;
  options.richData = true;
  // A file left by an earlier run goes first, so the generator writes to a free path.
  QFile::remove(folder + QStringLiteral("/Generated.cwd"));
  const Bench::GeneratedDataFile file =
      Bench::generateDataFile(folder + QStringLiteral("/Generated.cwd"), options);
  ASSERT_FALSE(file.path.isEmpty());
  // The palette found at the start serves as the light one, as the base of the dark one, and as
  // the value restored at the end.
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    // A fixed day and hour keep whatever the pages derive from the clock the same from run to run.
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(12, 0)));
    // Set before the window starts, so its controls are built under the dark palette. The light
    // pass comes first and needs no reset.
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    app().InitialFilename = file.path;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    for (const QSize size : {QSize(1110, 766), QSize(1400, 900)}) {
      // The size is meant for the area below the menu bar. With a bar 22 high, 766 becomes a
      // window 788 high, while the picture's name still says 766.
      w->resize(size.width(), size.height() + w->menuBar()->height());
      w->InitiateColors();
      // Chosen before the switch so that the page is built with it; with no generated budget the
      // window keeps its own choice.
      if (!file.budgetIds.isEmpty()) w->CurrentBudgetId = file.budgetIds[0];
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      QCoreApplication::processEvents();
      OverviewPage& page = *w->findChild<OverviewPage*>();
      const QString name = QStringLiteral("%1/overview-%2x%3-%4")
                               .arg(folder)
                               .arg(size.width())
                               .arg(size.height())
                               .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
      w->grab().save(name + QStringLiteral(".png"));
      // The hover state is set directly, so no real pointer is needed. With no sectors there is
      // nothing to hover over and this picture is left out.
      if (page.mPie.sectorCount() > 0) {
        page.mHoverSector = 0;
        page.cnvExpense->repaint();
        page.cnvExpense->grab().save(name + QStringLiteral("-pie-hover.png"));
      }
    }
    w->close();
  }
  QApplication::setPalette(light);
}

CW_PICTURE(OverviewPictures, overviewAndBudgetOfTheDemoFile) {
  // A copy by value, since the openers are reached through a reference and are assigned back at
  // the end.
  const UI::WindowOpeners saved = UI::windowOpeners();
  // As the start-up does: the program's windows and report builders.
  Program::InstallProgramWindows();
  const QString folder =
      qEnvironmentVariable("CW_OVERVIEW_SHOTS", QStringLiteral("/tmp/cw-overview"));
  QDir().mkpath(folder);
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  const QString copy = QDir(folder).filePath(Data::DemoFileName());
  // QFile::copy refuses to overwrite, so a copy from an earlier run would fail the assertion
  // below.
  QFile::remove(copy);
  ASSERT_TRUE(QFile::copy(
      QDir(QStringLiteral(CW_BUNDLE_RESOURCES_DIR)).filePath(Data::DemoFileName()), copy));
  // The copy takes over the permissions of its source; a read-only resource would otherwise block
  // the date shift and the inserts.
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  {
    // As the Demo button opens it: moved to the present.
    Data::CWDatabase db;
    db.setDatabaseFile(copy);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(Setup::ShiftDemoDates(db, Platform::Clock::today()));
    // The demo has no invoices: two, one of them paid, for the invoices page.
    const QDate today = Platform::Clock::today();
    // The five dates fill the placeholders in order: two for the first row, whose PaidDate is
    // NULL, and three for the second, paid 40 days ago and so 10 days before it was due. Items
    // holds tab-separated fields closed by a newline, its last field equal to Amount.
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Invoices (Name, PayeeID, Number, InvoiceDate, DueDate, "
                       "PaidDate, Items, Amount) VALUES "
                       "('Me', (SELECT MIN(ID) FROM Payees), 'INV-1', ?, ?, NULL, "
                       "'Design\tWork\t1\t12345.67\t12345.67\n', 12345.67), "
                       "('Me', (SELECT MAX(ID) FROM Payees), 'INV-2', ?, ?, ?, "
                       "'Ink\tBlack\t1\t250.5\t250.5\n', 250.5)"),
        {today.addDays(-20), today.addDays(10), today.addDays(-60), today.addDays(-30),
         today.addDays(-40)},
        Data::CommitFlag::Yes);
    // Closed before the main window opens the same file.
    db.Close();
  }
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    // Each appearance as a first start: the light run's maximized splitters are not kept.
    Preferences::RemindersSplitterPos = Preferences::ShortcutsSplitterPos =
        Preferences::InvoicesSplitterPos = Preferences::InvoicesListWidth =
            Preferences::kUnsetGeometry;
    app().InitialFilename = copy;
    MainWindow* w = startWindow();
    app().InitialFilename.clear();
    const qint64 checking =
        app().MainDatabase->SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'"))
            .toLongLong();
    // The design size and a maximized window on a common screen.
    for (const QSize size : {QSize(1110, 766), QSize(1920, 1040)}) {
      w->resize(size.width(), size.height() + w->menuBar()->height());
      w->InitiateColors();
      // The first entry spells out std::pair because the plain braces after it take their type
      // from it. Six pages, two sizes and two appearances give 24 pictures.
      for (const auto& [pageCode, pageName] : {std::pair{PageNavigation::kOverview, "overview"},
                                               {PageNavigation::kBudget, "budget"},
                                               {PageNavigation::kReminders, "reminders"},
                                               {PageNavigation::kReports, "reports"},
                                               {PageNavigation::kInvoices, "invoices"},
                                               {PageNavigation::kRegister, "register"}}) {
        // The register needs an account to show; the other pages get -1.
        w->SwitchPage(pageCode, pageCode == PageNavigation::kRegister ? checking : -1, -1, false);
        if (pageCode == PageNavigation::kReports) {
          if (auto* page = w->findChild<ReportsPage*>()) {
            // The preview is filled after the click returns, so the picture waits until it is
            // idle. After 5 seconds it is taken as it stands.
            page->btnGenerateReport->Push();
            (void)QTest::qWaitFor([&] { return !page->SummaryPreviewCC->isBusy(); }, 5000);
          }
        }
        if (pageCode == PageNavigation::kInvoices)
          if (auto* page = w->findChild<InvoicesPage*>(); page && page->InvoiceList->RowCount()) {
            // Selecting a row brings up its preview, which is awaited in the same way.
            page->InvoiceList->ListIndex(0);
            (void)QTest::qWaitFor([&] { return !page->InvoicePreview->isBusy(); }, 5000);
          }
        QCoreApplication::processEvents();
        w->grab().save(QStringLiteral("%1/demo-%2-%3x%4-%5.png")
                           .arg(folder, QLatin1String(pageName))
                           .arg(size.width())
                           .arg(size.height())
                           .arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
      }
    }
    {
      // Made without a parent, so it is deleted by hand below, while the main window and its file
      // are still open. Its sizes are used as they are, with no menu bar added.
      auto* portfolio = new InvestmentManagerWindow();
      for (const QSize size : {QSize(841, 626), QSize(1920, 1040)}) {
        portfolio->resize(size);
        portfolio->show();
        QCoreApplication::processEvents();
        portfolio->grab().save(QStringLiteral("%1/demo-portfolio-%2x%3-%4.png")
                                   .arg(folder)
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
      }
      portfolio->close();
      delete portfolio;
    }
    w->close();
  }
  QApplication::setPalette(light);
  // The staging database serves both appearances, so it closes only after the last window has.
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  App::setBundleResourcesFolderOverride(QString());
  UI::windowOpeners() = saved;
}

}  // namespace
