// Pictures of the customize and saved-reports windows and of the printed page documents, light
// and dark, written to CW_SCREENSHOT_DIR (or /tmp/cw-report-windows). Run on request:
// scripts/pictures --gtest_filter='*ReportWindowsPictures*'.
#include <gtest/gtest.h>

#include <QDir>
#include <QPalette>
#include <QPrinter>
#include <QProcess>

#include "Pictures.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/reports/CustomizeReportWindow.h"
#include "mainwindow/reports/SavedReportsWindow.h"
#include "pages/PagesTestSupport.h"
#include "program/ProgramWindows.h"
#include "register/RegisterFixtures.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/CustomListBox.h"

namespace {

// Fills a small file with accounts, payees, a tag, a transaction and saved reports, then goes
// through the same windows and pages twice, first in the light palette and then in the dark one.
// The two report windows are grabbed straight to PNG; the pages go through the PDF export and are
// turned into PNG by an outside tool. The openers, the resources folder, the staging database and
// the palette are shared by the whole process, so the test sets them up before the loop and puts
// them back after it. It asserts nothing about the pictures, which are meant to be looked at.
class ReportWindowsPictures : public RegisterTest::RegisterFileFixture {};

CW_PICTURE(ReportWindowsPictures, windowsAndPrintedPagesLightAndDark) {
  const QString folder =
      qEnvironmentVariable("CW_SCREENSHOT_DIR", QStringLiteral("/tmp/cw-report-windows"));
  QDir().mkpath(folder);
  // Held by value, not by reference: InstallProgramWindows changes the shared openers, and the
  // last line needs them as they were before.
  const UI::WindowOpeners saved = UI::windowOpeners();
  Program::InstallProgramWindows();
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000), "
      "(502, 'Visa', 1, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), -250), "
      "(503, 'Rent', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  exec("INSERT INTO Payees (ID, Name) VALUES (601, 'Grocer'), (602, 'Employer')");
  exec("INSERT INTO Tags (ID, Name) VALUES (1, 'Holiday')");
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Memo) "
      "VALUES (1, 501, '2026-01-02', 503, 45.5, 'groceries')");
  exec("INSERT INTO SavedReports (ID, Name, Favorite) VALUES (1, 'Taxes', 1), (2, 'Rent', 0)");
  const QPalette light = QApplication::palette();
  // Light has to come first, because the dark palette set in the second pass is taken back only
  // after the loop.
  for (const bool dark : {false, true}) {
    const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
    if (dark) QApplication::setPalette(PagesTest::DarkPalette(light));
    // The main window is built again under the palette of this pass, so nothing painted or cached
    // for the other look ends up in the pictures.
    window.reset();
    showAt(1110, 766);
    window->SwitchPage(PageNavigation::kReports, -1, -1, false);
    ReportsPage& page = *window->reportsPage();
    page.RefillFilterLists();
    page.Filters().Reset();
    CustomizeReportWindow customize(page.Filters(), window.get());
    customize.show();
    QCoreApplication::processEvents();
    customize.grab().save(folder + QStringLiteral("/customize-%1.png").arg(look));
    customize.close();
    SavedReportsWindow reports;
    reports.show();
    QCoreApplication::processEvents();
    reports.grab().save(folder + QStringLiteral("/saved-reports-%1.png").arg(look));
    reports.close();
    for (const qint64 p : {PageNavigation::kAccounts, PageNavigation::kRegister,
                           PageNavigation::kReminders, PageNavigation::kBudget}) {
      // The register shows one account, here Checking (501); the other pages take -1.
      window->SwitchPage(p, p == PageNavigation::kRegister ? 501 : -1, -1, false);
      QCoreApplication::processEvents();
      const QString pdf = folder + QStringLiteral("/page%1-%2.pdf").arg(p).arg(look);
      window->HandleExportPDF(pdf);
      // execute waits for the tool to finish. pdftoppm adds the page number and the .png ending to
      // its last argument, so that name has no ending of its own.
      QProcess::execute(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                         folder + QStringLiteral("/page%1-%2").arg(p).arg(look)});
    }
  }
  QApplication::setPalette(light);
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  App::setBundleResourcesFolderOverride(QString());
  UI::windowOpeners() = saved;
}

}  // namespace
