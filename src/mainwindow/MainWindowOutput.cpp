// Printing and export of the page a main window shows: one dispatch by page for print and PDF
// (the page documents come from the report builders the program installs), and the CSV of the
// page's list or of the report shown.
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QStackedWidget>
#include <algorithm>

#include "app/App.h"
#include "app/PrintSaying.h"
#include "core/strings/Strings.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/files/ReplacingFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Output.h"
#include "ui/ExportFile.h"
#include "ui/ListUtilities.h"
#include "ui/PageCodes.h"
#include "ui/ProgressWait.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"

namespace {

MainWindow::PageOutputs& outputs() {
  static MainWindow::PageOutputs installed;
  return installed;
}

bool printable(qint64 page) {
  using namespace PageNavigation;
  return page == kReports || page == kReminders || page == kAccounts || page == kRegister ||
         page == kInvoices || page == kBudget;
}

// A long output shows how far it is, with Cancel.
ReportKit::PdfResult writePdfWithProgress(const ReportKit::Document& document,
                                          const QString& file) {
  UI::ProgressWait progress(QStringLiteral("Saving the PDF file…"), 0, true);
  return ReportKit::WritePdf(document, file, [&progress](int done, int pages) {
    // The layout's pages, then those written out of their count.
    if (pages > 0) progress.setSteps(pages);
    return progress.step(done);
  });
}

// Why an export wrote nothing, with the file's path: its folder is missing, or else the file
// could not be written. Both writers replace the file whole, so a file of that name stays as
// it was.
QString notWrittenText(const QString& kind, const QString& target) {
  const QDir folder = QFileInfo(target).absoluteDir();
  const QString why = folder.exists() ? QStringLiteral("it could not be written")
                                      : QStringLiteral("its folder %1 does not exist")
                                            .arg(QDir::toNativeSeparators(folder.absolutePath()));
  return QStringLiteral("Error saving %1 file. Nothing was written to %2: %3.")
      .arg(kind, QDir::toNativeSeparators(target), why);
}

// The spreadsheet's rows: its line ends outside quoted cells, and a last line without one.
int csvRowCount(const QString& text) {
  int rows = 0;
  bool quoted = false;
  for (const QChar c : text) {
    if (c == u'"')
      quoted = !quoted;
    else if (c == u'\n' && !quoted)
      ++rows;
  }
  if (!text.isEmpty() && !text.endsWith(u'\n')) ++rows;
  return rows;
}

// The list a page exports: the register's selected rows, the other lists whole; none on the
// pages without one.
const CustomListBox* pageList(const MainWindow& window) {
  using namespace PageNavigation;
  switch (window.CurrentPage) {
    case kRegister:
      return window.registerPage()->RegisterList;
    case kAccounts:
      return window.accountsPage()->AccountsList;
    case kReminders:
      return window.remindersPage()->ReminderList;
    case kBudget:
      return window.budgetPage()->BudgetList;
    default:
      return nullptr;
  }
}

// The rows the user reads in a spreadsheet: its lines but the heading line, when it has one.
int exportedRowCount(const QString& text, bool headed) {
  return std::max(0, csvRowCount(text) - (headed ? 1 : 0));
}

}  // namespace

void MainWindow::SetPageOutputs(PageOutputs o) { outputs() = std::move(o); }

void MainWindow::HandlePrint() {
  if (!printable(CurrentPage) || !outputs().document || !app().PSetup) return;
  const PageDocument page = outputs().document(*this);
  PrintAndSay(page.document.get(), *app().PSetup, page.landscape,
              QStringLiteral("MainWindow.HandlePrint"));
}

bool MainWindow::HandleExportPDF(const QString& file) {
  if (!printable(CurrentPage) || !outputs().document) return false;
  const PageDocument page = outputs().document(*this);
  // One page laid out tells an empty document; the rest is laid out with the output's progress.
  if (!page.document) return false;
  page.document->layOutMore([] { return true; });
  if (page.document->laidOutCount() == 0) return false;
  QString target = file;
  const bool asked = target.isEmpty();
  if (asked) {
    target = UI::ChooseExportFile(Strings::kExportPDF(), QStringLiteral("Export.pdf"),
                                  QStringLiteral("PDF (*.pdf)"));
    if (target.isEmpty()) return false;
  }
  // Callers that send the file rely on this answer: a file not written is never sent.
  const ReportKit::PdfResult written = writePdfWithProgress(*page.document, target);
  if (written == ReportKit::PdfResult::Cancelled) return false;
  if (written != ReportKit::PdfResult::Written) {
    app().ShowError(notWrittenText(QStringLiteral("PDF"), target), 0,
                    QStringLiteral("MainWindow.HandleExportPDF"));
    return false;
  }
  // A file given by the caller is the caller's to report (an e-mail's attachment).
  if (asked)
    Platform::msgBox(UI::ExportedText(page.document->PageCount(), QStringLiteral("page"),
                                      QStringLiteral("pages"), target));
  return true;
}

QString MainWindow::PageExportText() {
  using namespace PageNavigation;
  const UI::WaitCursorScope wait;
  if (CurrentPage == kReports) return outputs().reportCsv ? outputs().reportCsv(*this) : QString();
  // The export is the file only: the clipboard changes on Edit > Copy alone.
  const CustomListBox* list = pageList(*this);
  // The register exports the rows the user selected; the row the program chose itself when it
  // filled the register is no choice of theirs, and the whole register goes.
  const bool selectedOnly =
      CurrentPage == kRegister && !registerPage()->SelectionIsTheProgramsOwn();
  return list ? UI::CopyToSpreadsheet(*list, selectedOnly, true, 44) : QString();
}

bool MainWindow::FileExportCSVMenuHandler(const QString& file) {
  const QString text = PageExportText();
  QString target = file;
  const bool asked = target.isEmpty();
  if (asked) {
    target = UI::ChooseExportFile(Strings::kExportSpreadsheet(),
                                  Strings::kExport() + QStringLiteral(".csv"),
                                  QStringLiteral("CSV (*.csv *.CSV)"));
    if (target.isEmpty()) return false;
  }
  const QFileDevice::FileError error = Platform::WriteWholeFile(target, text.toUtf8());
  if (error != QFileDevice::NoError) {
    app().ShowError(notWrittenText(QStringLiteral("CSV"), target), qint64(error),
                    QStringLiteral("MainWindow.FileExportCSVMenuHandler"));
    return false;
  }
  if (asked) {
    // A list's spreadsheet starts with its heading line, as a report's does but the account
    // history's, whose lines are all the report's.
    bool headed = false;
    if (CurrentPage == PageNavigation::kReports) {
      const int type = reportsPage()->mReportType;
      headed = type != Reports::kAccountHistory;
    } else if (const CustomListBox* list = pageList(*this)) {
      headed = !list->isHeaderHidden();
    }
    Platform::msgBox(UI::ExportedText(exportedRowCount(text, headed), QStringLiteral("row"),
                                      QStringLiteral("rows"), target));
  }
  return true;
}

bool MainWindow::CopyShownReport() {
  if (CurrentPage != PageNavigation::kReports || !outputs().reportCsv) return false;
  const int panel = reportsPage()->ReportPanel->currentIndex();
  if (panel != ReportsPage::kSummaryPanel && panel != ReportsPage::kDetailPanel) return false;
  QGuiApplication::clipboard()->setText(outputs().reportCsv(*this));
  return true;
}
