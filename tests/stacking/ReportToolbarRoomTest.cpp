// A report's preview as a user sees it under the window manager in a window maximized on a small
// laptop's screen: its toolbar reads "Page 1 of N" whole beside the output buttons, which give
// their spare room first and show their captions whole, never under the toolbar. Pictures go to
// CW_SHOTS.
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Preview.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class ReportToolbarRoomTest : public ReportsRoomTest {
 protected:
  static void shot(QWidget* window, const QString& name) { UiTest::shotIfAsked(window, name); }
};

TEST_F(ReportToolbarRoomTest, aMaximizedWindowsPreviewReadsItsPageAndCountWholeBesideItsButtons) {
  for (const int type : {Reports::kTransactionHistory, Reports::kIncomeVsExpenseSummary}) {
    SCOPED_TRACE(type);
    MainWindow* w = openDemo(false, nullptr, true);
    maximizeAndWait(w);
    ASSERT_TRUE(WindowStack::resizeSettled(w));
    w->SwitchPage(PageNavigation::kReports, -1, -1, false);
    ReportsPage& page = *w->reportsPage();
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
    const bool detail = type == Reports::kTransactionHistory;
    ReportKit::PreviewCC& preview = detail ? *page.DetailPreviewCC : *page.SummaryPreviewCC;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !preview.isBusy() && !preview.isLayingOut() && preview.ctlViewer->isVisible(); },
        120000));
    for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
    // The page's word, its field and its count, each whole.
    const QWidget* toolbar = preview.PageLabel->parentWidget();
    EXPECT_TRUE(preview.PageLabel->isVisible()) << "toolbar " << toolbar->width();
    EXPECT_TRUE(preview.stPage->isVisible()) << "toolbar " << toolbar->width();
    for (const QLabel* label : {preview.PageLabel, preview.stPage})
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    EXPECT_TRUE(preview.stPage->text().startsWith(QStringLiteral("of ")))
        << preview.stPage->text().toStdString();
    // The buttons side by side, each caption whole, all of them left of the toolbar.
    const QList<MyBevelButton*> buttons =
        detail ? QList<MyBevelButton*>{page.btnSaveReport3, page.btnPrintReport3,
                                       page.btnExportReport3, page.btnEmailReport3}
               : QList<MyBevelButton*>{page.btnSaveReport, page.btnPrintReport,
                                       page.btnExportReport, page.btnEmailReport};
    int right = 0;
    for (const MyBevelButton* b : buttons) {
      if (!b->isVisible()) continue;
      EXPECT_GT(b->x(), right) << b->text().toStdString();
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
          << b->text().toStdString();
      right = b->geometry().right();
    }
    EXPECT_GT(right, 0);
    EXPECT_LT(right, toolbar->x()) << "toolbar from " << toolbar->x();
    shot(w, QStringLiteral("report-toolbar-%1-%2").arg(w->width()).arg(type));
    TearDown();
    SetUp();
  }
}

}  // namespace
