// A report's preview as a user sees it under the window manager in a window maximized on a small
// laptop's screen: its toolbar reads "Page 1 of N" whole beside the output buttons, which give
// their spare room first and show their captions whole, never under the toolbar. Pictures go to
// CW_SHOTS.
#include <QDir>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "app/ReportDatabases.h"
#include "data/DataFiles.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/reportkit/Preview.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class ReportToolbarRoomTest : public ReportsRoomTest {
 protected:
  static void shot(QWidget* window, const QString& name) { UiTest::shotIfAsked(window, name); }
  // What a chooser needs to show its chosen text whole in the style.
  static int chosenTextNeeds(const QComboBox& menu) {
    QStyleOptionComboBox option;
    option.initFrom(&menu);
    option.currentText = menu.currentText();
    const QSize text(menu.fontMetrics().horizontalAdvance(option.currentText) + 2, menu.height());
    return menu.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &menu).width();
  }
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
        [&] {
          return !preview.isBusy() && !preview.isLayingOut() && preview.ctlViewer->isVisible();
        },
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

// The option row as a new user meets it on the window's first size, at Normal and at Larger, then
// with the sidebar dragged wide: the Reports tab clicked, each chooser's choice and each
// button's caption whole while the page has the room on one line or two (the buttons below the
// choosers, the panel below them); beside the wide sidebar no button a report needs is gone and
// a chooser gives way only where its line keeps no blank. No control over another, none past
// the page's edge or over the panel. Pictures to CW_WINDOW_PICTURES.
TEST_F(ReportToolbarRoomTest, theOptionRowReadsWholeOnOneLineOrTwoBesideTheSidebar) {
  for (const int textSize : {0, 2}) {
    SCOPED_TRACE(textSize == 2 ? "Larger" : "Normal");
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false, nullptr, true);
    ASSERT_TRUE(WindowStack::resizeSettled(w));
    QTest::mouseClick(w->NavTabLabel(3), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CurrentPage == PageNavigation::kReports; }, 5000));
    ASSERT_TRUE(WindowStack::resizeSettled(w));
    ReportsPage& page = *w->reportsPage();
    const QList<QWidget*> row{page.ReportTypeLabel,    page.ReportTypePopup,
                              page.TimePeriodLabel,    page.ReportPeriodPopup,
                              page.btnCustomizeReport, page.btnGenerateReport,
                              page.btnResetReport};
    const auto check = [&](bool dragged) {
      for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
      SCOPED_TRACE(testing::Message() << (dragged ? "dragged, " : "") << "window " << w->width()
                                      << ", sidebar " << w->ShortcutsList->width() << ", page "
                                      << page.width());
      for (qsizetype i = 0; i < row.size(); ++i) {
        const QRect at = row[i]->geometry();
        EXPECT_TRUE(row[i]->isVisible() && at.width() > 0) << row[i]->objectName().toStdString();
        EXPECT_LE(at.right(), page.ReportPanel->geometry().right())
            << row[i]->objectName().toStdString();
        EXPECT_LT(at.bottom(), page.ReportPanel->y()) << row[i]->objectName().toStdString();
        for (qsizetype j = 0; j < i; ++j)
          EXPECT_FALSE(at.intersects(row[j]->geometry()))
              << row[i]->objectName().toStdString() << " over "
              << row[j]->objectName().toStdString();
      }
      bool choicesWhole = true;
      for (const QComboBox* m : {page.ReportTypePopup, page.ReportPeriodPopup})
        choicesWhole = choicesWhole && m->width() >= chosenTextNeeds(*m);
      for (const MyBevelButton* b :
           {page.btnCustomizeReport, page.btnGenerateReport, page.btnResetReport}) {
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width())
            << b->text().toStdString();
        if (!dragged) {
          EXPECT_FALSE(b->text().contains(QChar(0x2026))) << b->text().toStdString();
        }
      }
      if (!dragged) {
        EXPECT_TRUE(choicesWhole) << page.ReportTypePopup->width() << " for "
                                  << chosenTextNeeds(*page.ReportTypePopup);
      } else if (!choicesWhole) {
        // A choice cut keeps no blank on its line: its last control ends at the page's edge.
        int lineEnd = 0;
        for (const QWidget* c : row)
          if (c->y() < page.ReportPeriodPopup->geometry().bottom() &&
              c->geometry().bottom() > page.ReportPeriodPopup->y())
            lineEnd = std::max(lineEnd, c->geometry().right());
        EXPECT_GE(lineEnd, page.ReportPanel->geometry().right() - 1);
      }
    };
    check(false);
    shot(w, QStringLiteral("report-option-row-%1-%2").arg(w->width()).arg(textSize));
    UiTest::dragSplitter(w->NavShortcutsSplitter, 450 - w->ShortcutsList->width());
    ASSERT_TRUE(WindowStack::resizeSettled(w));
    check(true);
    shot(w, QStringLiteral("report-option-row-%1-%2-dragged").arg(w->width()).arg(textSize));
    TearDown();
    SetUp();
  }
}

// A window 1024 wide with its sidebar dragged to 478: the option row and the preview's row
// give way in the one order, never one control over another nor past the page's edge.
TEST_F(ReportToolbarRoomTest, aWideSidebarLeavesTheReportRowsNoControlOverAnother) {
  MainWindow* w = openDemo(false, nullptr, true);
  restoreAndSize(w, 1024, 700);
  ASSERT_TRUE(WindowStack::resizeSettled(w));
  UiTest::dragSplitter(w->NavShortcutsSplitter, 478 - w->ShortcutsList->width());
  ASSERT_TRUE(WindowStack::resizeSettled(w));
  w->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *w->reportsPage();
  page.ReportTypePopup->setCurrentIndex(
      page.ReportTypePopup->findData(Reports::kTransactionHistory));
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  ReportKit::PreviewCC& preview = *page.DetailPreviewCC;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !preview.isBusy() && !preview.isLayingOut() && preview.ctlViewer->isVisible(); },
      120000));
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
  const auto side = [](const QList<QWidget*>& row, int right, const char* what) {
    int before = -1;
    for (const QWidget* c : row) {
      if (!c->isVisible() || c->width() <= 0) continue;
      EXPECT_GT(c->x(), before) << what << ": " << c->objectName().toStdString()
                                << " over the one before";
      EXPECT_LE(c->geometry().right(), right) << what << ": " << c->objectName().toStdString();
      before = c->geometry().right();
    }
  };
  // The buttons side by side after the choosers, or on a line of their own below them.
  const bool ownLine = page.btnCustomizeReport->y() > page.ReportPeriodPopup->geometry().bottom();
  side(ownLine ? QList<QWidget*>{page.ReportTypePopup, page.TimePeriodLabel,
                                 page.ReportPeriodPopup}
               : QList<QWidget*>{page.ReportTypePopup, page.TimePeriodLabel,
                                 page.ReportPeriodPopup, page.btnCustomizeReport,
                                 page.btnGenerateReport, page.btnResetReport},
       page.width() - 1, "options");
  if (ownLine)
    side(QList<QWidget*>{page.btnCustomizeReport, page.btnGenerateReport, page.btnResetReport},
         page.width() - 1, "the options' buttons");
  // No button a report needs leaves its row: a caption short of room ends in "…", its whole
  // text in its tooltip, and reads whole once the sidebar is narrower again.
  const QList<MyBevelButton*> buttons{page.btnCustomizeReport, page.btnGenerateReport,
                                      page.btnResetReport,     page.btnSaveReport3,
                                      page.btnPrintReport3,    page.btnExportReport3,
                                      page.btnEmailReport3};
  QStringList whole;
  for (MyBevelButton* b : buttons) {
    EXPECT_TRUE(b->isVisible() && b->width() > 0) << b->objectName().toStdString();
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width())
        << b->objectName().toStdString() << ": " << b->text().toStdString();
    whole << (b->toolTip().isEmpty() ? b->text() : b->toolTip());
    if (!b->toolTip().isEmpty()) EXPECT_TRUE(b->text().contains(QChar(0x2026)));
  }
  const QWidget* toolbar = preview.PageLabel->parentWidget();
  side(QList<QWidget*>{page.btnSaveReport3, page.btnPrintReport3, page.btnExportReport3,
                       page.btnEmailReport3},
       toolbar->x() - 1, "outputs");
  // The toolbar's own controls side by side within it: whatever gave way, the page field shows.
  EXPECT_TRUE(preview.PageNumField->isVisible());
  side(QList<QWidget*>{preview.PreviousPageButton, preview.NextPageButton, preview.PageLabel,
                       preview.PageNumField, preview.stPage},
       toolbar->width() - 1, "toolbar");
  shot(w, QStringLiteral("report-rows-1024-sidebar-478"));

  // A chart's row by the same rule, within its panel: no button past the frame.
  page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(Reports::kExpensesChart));
  QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.btnEmailReport2->isVisible(); }, 60000));
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
  const QList<MyBevelButton*> chartButtons{page.btnSaveReport2, page.btnPrintReport2,
                                           page.btnExportReport2, page.btnEmailReport2};
  side(QList<QWidget*>(chartButtons.begin(), chartButtons.end()), page.Rectangle1->width() - 2,
       "the chart's outputs");
  for (MyBevelButton* b : chartButtons) {
    EXPECT_TRUE(b->isVisible() && b->width() > 0) << b->objectName().toStdString();
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width())
        << b->objectName().toStdString() << ": " << b->text().toStdString();
  }
  shot(w, QStringLiteral("report-chart-1024-sidebar-478"));
  UiTest::dragSplitter(w->NavShortcutsSplitter, 220 - w->ShortcutsList->width());
  ASSERT_TRUE(WindowStack::resizeSettled(w));
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
  for (qsizetype i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i]->text().trimmed(), whole[i].trimmed()) << whole[i].toStdString();
}

}  // namespace
