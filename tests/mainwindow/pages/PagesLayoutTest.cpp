// Every page's controls: where they lie at the window's design size and how they follow a larger
// window, their captions once opened, the keyboard order, and the reports page's Reset within
// the window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QScrollBar>
#include <QStackedWidget>

#include "PagesTestSupport.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/reportkit/Preview.h"
#include "platform/searchfield/SearchField.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

using namespace Platform;
using PagesTest::atDesignSize;
using PagesTest::atLargerSize;

// The tests share the fixture's single window: showAt settles it at a content size, showPage
// brings a page forward, and inWindow measures a control against the central widget, so the menu
// bar's height does not enter an expected rectangle. Call showAt first, since it creates the
// window that showPage and inWindow dereference.
class PagesLayoutTest : public PagesTest::PageFixture {};

// A control of a page at its design rectangle with its anchors.
struct Placed {
  // Index into MainPanel, the same number showPage takes. It must name an existing page, because
  // QStackedWidget::widget gives null for an index out of range.
  int page;
  // The control's objectName, matched exactly by findChild; a renamed object has to be renamed
  // here too.
  const char* name;
  // Not yet the expected place: atDesignSize first moves the rectangle 70 points up, so
  // NewTxButton at y 169 is expected at y 99.
  QRect design;
  Anchors anchors;
};

// With the right anchor but not the left, a control keeps its width and moves with the right edge:
// sfRegister at x 897 is expected at x 1097 when the window is 200 wider.
const Anchors TR = AnchorTop | AnchorRight;
// Top and bottom together stretch the height while the right anchor moves the control.
// RemindersSplitter, designed at {635, 199, 20, 533}, is expected at {635, 129, 20, 603} at the
// design size and at {835, 129, 20, 703} in the larger window.
const Anchors TRB = AnchorTop | AnchorRight | AnchorBottom;

// The controls that lie directly on their page, in the design's window coordinates.
const Placed kOnPages[] = {
    {4, "PortfolioButton", {765, 169, 110, 22}, AnchorLT},
    {4, "ForecastButton", {545, 169, 100, 22}, AnchorLT},
    {4, "ReconcileButton", {440, 169, 100, 22}, AnchorLT},
    {4, "EditTxButton", {335, 169, 100, 22}, AnchorLT},
    {4, "NewTxButton", {230, 169, 100, 22}, AnchorLT},
    {4, "ImportBtn", {650, 169, 110, 22}, AnchorLT},
    {4, "sfRegister", {897, 124, 205, 22}, TR},
    {4, "RegisterList", {230, 206, 870, 525}, AnchorAll},
    {5, "EditAccountButton", {430, 169, 100, 22}, AnchorLT},
    {5, "AddAccountButton", {325, 169, 100, 22}, AnchorLT},
    {5, "DeleteAccountButton", {535, 169, 90, 22}, AnchorLT},
    {5, "ImportBtn1", {630, 169, 120, 22}, AnchorLT},
    {5, "ViewAccountButton", {230, 169, 90, 22}, AnchorLT},
    {5, "AccountsList", {230, 206, 870, 525}, AnchorAll},
    {7, "btnOverviewPeriod", {916, 129, 180, 22}, TR},
    {1, "DeleteReminderButton", {1012, 159, 90, 22}, TR},
    {1, "EditReminderButton", {917, 159, 90, 22}, TR},
    {1, "NewReminderButton", {822, 159, 90, 22}, TR},
    {1, "btnRecordReminder", {727, 159, 90, 22}, TR},
    {1, "sfReminders", {897, 124, 205, 22}, TR},
    {1, "ReminderCalendar", {230, 199, 405, 533}, AnchorAll},
    {1, "ReminderList", {655, 199, 444, 533}, TRB},
    {1, "RemindersSplitter", {635, 199, 20, 533}, TRB},
    {3, "NewBudgetButton", {310, 169, 88, 22}, AnchorLT},
    {3, "EditBudgetButton", {404, 169, 90, 22}, AnchorLT},
    {3, "BudgetBtn", {230, 169, 75, 22}, AnchorLT},
    {3, "BudgetPeriodBtn", {921, 169, 180, 22}, TR},
    {3, "btnExportBudget", {596, 169, 112, 22}, AnchorLT},
    {3, "sfBudget", {897, 124, 205, 22}, TR},
    {3, "BudgetList", {230, 206, 870, 525}, AnchorAll},
    {3, "btnTransferBudget", {500, 169, 90, 22}, AnchorLT},
    {6, "DeleteInvoiceButton", {1012, 159, 90, 22}, TR},
    {6, "EditInvoiceButton", {917, 159, 90, 22}, TR},
    {6, "NewInvoiceButton", {822, 159, 90, 22}, TR},
    {6, "btnRecordInvoice", {727, 159, 90, 22}, TR},
    {6, "sfInvoices", {897, 124, 205, 22}, TR},
    {6, "InvoiceList", {655, 199, 444, 533}, TRB},
    {6, "InvoicesSplitter", {635, 199, 20, 533}, TRB},
    {6, "InvoicePreview", {230, 199, 404, 531}, AnchorAll},
    {6, "btnEmailInvoice", {472, 200, 112, 22}, AnchorLT},
    {6, "btnExportInvoice", {355, 200, 112, 22}, AnchorLT},
    {6, "btnPrintInvoice", {239, 200, 112, 22}, AnchorLT},
    {2, "ReportTypePopup", {281, 162, 235, 20}, AnchorLT},
    {2, "ReportTypeLabel", {230, 161, 46, 20}, AnchorLT},
    {2, "TimePeriodLabel", {520, 161, 70, 20}, AnchorLT},
    {2, "ReportPeriodPopup", {595, 162, 160, 20}, AnchorLT},
    {2, "ReportPanel", {230, 199, 866, 531}, AnchorAll},
};

// Searches the whole subtree of one page, so a control of the same name on another page cannot
// match. Returns null when the page has no such widget.
QWidget* control(MainWindow& w, int page, const char* name) {
  return w.MainPanel->widget(page)->findChild<QWidget*>(QLatin1String(name));
}

// Runs through the table twice, at the design size and then 200 wider and 100 taller. The page is
// shown before its control is measured, because a stacked widget lays out its current page and one
// in the background can still have an old geometry.
TEST_F(PagesLayoutTest, everyPageControlLiesAtItsDesignPlaceAndFollowsItsAnchors) {
  showAt(1110, 766);
  for (const Placed& p : kOnPages) {
    showPage(p.page);
    QWidget* c = control(*window, p.page, p.name);
    // Comes before the skip below, so the three output buttons are looked up as well. The second
    // loop relies on this and measures without a null check of its own.
    ASSERT_NE(c, nullptr) << p.name;
    // The invoice preview's designed width is short of its output buttons and its toolbar: the
    // buttons close up to their captions there, and stand at their places in a wider window.
    if (QList<QByteArray>{"btnPrintInvoice", "btnExportInvoice", "btnEmailInvoice"}.contains(
            p.name))
      continue;
    // For RegisterList, designed at {230, 206, 870, 525} and anchored on all sides, this expects
    // {230, 136, 870, 595}: 70 points up and 70 points taller.
    EXPECT_EQ(inWindow(c), atDesignSize(p.design, p.anchors)) << p.name;
  }
  showAt(1310, 866);
  // Nothing is skipped in this pass. The invoice preview is expected 604 wide instead of 404,
  // which leaves room for its output buttons, so btnPrintInvoice must be exactly at {239, 130,
  // 112, 22}.
  for (const Placed& p : kOnPages) {
    showPage(p.page);
    EXPECT_EQ(inWindow(control(*window, p.page, p.name)),
              atLargerSize(p.design, p.anchors, 200, 100))
        << p.name;
  }
}

TEST_F(PagesLayoutTest, theReportPanelsPagesShareTheFourPlacesOfTheirButtons) {
  showAt(1110, 766);
  showPage(2);
  ReportsPage& r = *window->reportsPage();
  // The previews start 10 points below the panel; the summary preview is one point wider.
  r.ReportPanel->setCurrentIndex(ReportsPage::kDetailPanel);
  QCoreApplication::processEvents();
  // ReportPanel is expected at {230, 129, 866, 601} at this size. The preview starts 10 points
  // lower and ends at the same bottom edge, hence y 139 and height 591.
  EXPECT_EQ(inWindow(r.DetailPreviewCC), QRect(230, 139, 866, 591));
  // One inner list for each place, gathering the buttons of the three panel pages that share it.
  // The order must match the rectangles in the list that follows, as both are read with the same
  // index.
  const QList<QList<MyBevelButton*>> places = {
      {r.ReportBackButton, r.btnSaveReport3, r.btnSaveReport2, r.btnSaveReport,
       r.ReportBackButton2},
      {r.btnPrintReport3, r.btnPrintReport2, r.btnPrintReport},
      {r.btnExportReport3, r.btnExportReport2, r.btnExportReport},
      {r.btnEmailReport3, r.btnEmailReport2, r.btnEmailReport}};
  const QList<QRect> at = {
      {233, 140, 170, 22}, {407, 140, 112, 22}, {524, 140, 112, 22}, {645, 140, 112, 22}};
  for (int page :
       {ReportsPage::kSummaryPanel, ReportsPage::kChartPanel, ReportsPage::kDetailPanel}) {
    r.ReportPanel->setCurrentIndex(page);
    QCoreApplication::processEvents();
    for (int place = 0; place < 4; ++place) {
      for (MyBevelButton* b : places[place]) {
        // The lists mix buttons of different panel pages; those outside the current one are passed
        // over, since their page is not the one laid out now.
        if (r.ReportPanel->currentWidget()->isAncestorOf(b)) {
          EXPECT_EQ(inWindow(b), at[place]) << b->objectName().toStdString();
        }
      }
    }
  }
  r.ReportPanel->setCurrentIndex(ReportsPage::kSummaryPanel);
  QCoreApplication::processEvents();
  EXPECT_EQ(inWindow(r.SummaryPreviewCC), QRect(230, 139, 867, 591));
  // The chart grows with the window; its totals keep to the bottom.
  r.ReportPanel->setCurrentIndex(ReportsPage::kChartPanel);
  // The resize happens while the chart is the current panel page, so the new size reaches it
  // before it is measured.
  showAt(1310, 866);
  // The panel is now expected to span x 230 to 1296 and to end at y 830. The canvas keeps 31
  // points from its left edge and 30 from its right, and the totals label below ends at 821, 9
  // points above the bottom.
  EXPECT_EQ(inWindow(r.ReportChartCanvas), QRect(261, 254, 1005, 502));
  EXPECT_EQ(inWindow(r.ExpensesChartTotalLabel3), QRect(261, 797, 1005, 24));
  EXPECT_EQ(inWindow(r.ExpensesChartLabel), QRect(261, 194, 1005, 39));
}

// Checks order and limits instead of exact rectangles. QRect::right() is the last column inside
// the rectangle (left + width - 1), so a left edge greater than the neighbour's right() means the
// two do not overlap, though they may touch.
TEST_F(PagesLayoutTest, resetShowsBesideGenerateWithinTheWindowAtTheDesignWidth) {
  showAt(1110, 766);
  showPage(2);
  ReportsPage& r = *window->reportsPage();
  const QRect customize = inWindow(r.btnCustomizeReport);
  const QRect generate = inWindow(r.btnGenerateReport);
  const QRect reset = inWindow(r.btnResetReport);
  EXPECT_TRUE(r.btnResetReport->isVisible());
  // The content is 1110 wide, so this leaves a margin of at least 9 columns to the right of Reset.
  EXPECT_LE(reset.right(), 1100);
  EXPECT_GT(customize.left(), inWindow(r.ReportPeriodPopup).right());
  EXPECT_GT(generate.left(), customize.right());
  EXPECT_GT(reset.left(), generate.right());
  EXPECT_EQ(reset.top(), generate.top());
}

TEST_F(PagesLayoutTest, onANarrowerPageTheReportOptionRowStaysWholeWithinThePanel) {
  // A sidebar widened for its balances leaves the page about this much less than the design.
  showAt(990, 766);
  showPage(2);
  ReportsPage& r = *window->reportsPage();
  // Measured at the narrow size instead of computed from the design, so the row is held to the
  // panel as it really lies.
  const QRect panel = inWindow(r.ReportPanel);
  // Listed from left to right; the loop compares each control with the one before it, so the order
  // matters.
  const QList<QWidget*> row = {r.ReportTypeLabel,    r.ReportTypePopup,   r.TimePeriodLabel,
                               r.ReportPeriodPopup,  r.btnCustomizeReport, r.btnGenerateReport,
                               r.btnResetReport};
  for (int i = 0; i < row.size(); ++i) {
    const QRect at = inWindow(row[i]);
    EXPECT_LE(at.right(), panel.right()) << row[i]->objectName().toStdString();
    if (i > 0) {
      EXPECT_GT(at.left(), inWindow(row[i - 1]).right()) << row[i]->objectName().toStdString();
    }
  }
  // The caption is measured in the button's own font, which counts the bold one at its true width.
  // The 10 extra points are the least room around the text, so a button may shrink but not cut its
  // caption.
  for (MyBevelButton* b : {r.btnCustomizeReport, r.btnGenerateReport, r.btnResetReport})
    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 10)
        << b->objectName().toStdString();
  // Back at the design width, the design's places return.
  showAt(1110, 766);
  // Guards against widths squeezed at 990 staying behind after the window grows again. The popup
  // is expected back at {281, 92, 235, 20}.
  EXPECT_EQ(inWindow(r.ReportTypePopup), atDesignSize({281, 162, 235, 20}, AnchorLT));
  EXPECT_EQ(r.btnGenerateReport->width(), 140);
}

// The captions are compared in full, with the leading space and the arrow or symbol that some of
// them carry. No page is brought forward, so each text has to be in place without a visit to its
// page.
TEST_F(PagesLayoutTest, theCaptionsReadAsTheirButtonsOpen) {
  showAt(1110, 766);
  const struct {
    int page;
    const char* name;
    QString caption;
  } captions[] = {
      {4, "NewTxButton", "Add"},
      {4, "EditTxButton", " Edit ▾"},
      {4, "ImportBtn", " Import ▾"},
      {4, "ReconcileButton", "Reconcile"},
      {5, "ImportBtn1", " Import ▾"},
      {5, "ViewAccountButton", "View"},
      {3, "BudgetBtn", " View ▾"},
      {3, "NewBudgetButton", " New ▾"},
      {3, "BudgetPeriodBtn", " Period ▾"},
      {3, "btnExportBudget", " Export ▾"},
      {3, "EditBudgetButton", "Edit"},
      {3, "btnTransferBudget", "Transfer"},
      {1, "btnRecordReminder", "Record"},
      {6, "btnEmailInvoice", "Email"},
      {6, "btnExportInvoice", "Export"},
      {7, "btnOverviewPeriod", " This month ▾"},
      {2, "btnGenerateReport", "✓  Generate report"},
      {2, "btnCustomizeReport", "⚙  Customize"},
      {2, "btnResetReport", "✕  Reset"},
      {2, "ReportBackButton", "❮  Back"},
      {2, "ReportBackButton2", "❮  Back"},
      {2, "btnExportReport2", " Export ▾"},
      {2, "btnEmailReport3", " Email ▾"},
      {2, "btnSaveReport", "Save report"},
  };
  for (const auto& c : captions) {
    // qobject_cast passes a null through, so the check below catches both a missing name and a
    // control that is not a push button.
    auto* b = qobject_cast<QPushButton*>(control(*window, c.page, c.name));
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b->text(), c.caption) << c.name;
  }
  ReportsPage& r = *window->reportsPage();
  EXPECT_EQ(r.ReportTypeLabel->text(), QStringLiteral("Report:"));
  EXPECT_EQ(r.TimePeriodLabel->text(), QStringLiteral("Period:"));
  EXPECT_EQ(r.lblGenerateReport->text(),
            QStringLiteral("Choose your report options and click Generate."));
  EXPECT_TRUE(r.btnGenerateReport->font().bold());
  EXPECT_FALSE(r.btnResetReport->font().bold());
  EXPECT_FALSE(window->invoicesPage()->btnPrintInvoice->font().bold());
  EXPECT_EQ(window->registerPage()->sfRegister->Hint(), QStringLiteral("Search"));
  EXPECT_EQ(window->remindersPage()->CalendarLeftLabel->text(), QStringLiteral("❮"));
}

TEST_F(PagesLayoutTest, tabFollowsEachPagesReadingOrder) {
  showAt(1110, 766);
  // Walks Qt's focus chain to the next widget that Tab could reach and that is visible within the
  // window. The chain is a ring, so stopping at the start ends the walk and returns the widget
  // itself when there is no other stop. Enabled state is not looked at: a disabled button still
  // counts as a stop.
  auto next = [](QWidget* w) {
    QWidget* n = w->nextInFocusChain();
    while (n != w && !(n->focusPolicy() & Qt::TabFocus && n->isVisibleTo(w->window())))
      n = n->nextInFocusChain();
    return n;
  };
  RegisterPage& reg = *window->registerPage();
  // Controls on a background page are not visible to the window and the walk would pass them over,
  // so the page comes first.
  showPage(4);
  // Every button of the register page is a stop; a click leaves the focus where it was.
  const QList<QWidget*> stops{reg.sfRegister,      window->btnFind,     reg.NewTxButton,
                              reg.EditTxButton,    reg.ReconcileButton, reg.ForecastButton,
                              reg.ImportBtn,       reg.PortfolioButton, reg.RegisterList};
  // Leaves out the two ends, the search field and the list. The policy must be exactly TabFocus;
  // StrongFocus contains that flag too but would also take the focus on a click.
  for (qsizetype i = 1; i + 1 < stops.size(); ++i)
    EXPECT_EQ(stops[i]->focusPolicy(), Qt::TabFocus) << stops[i]->objectName().toStdString();
  // The walk skips a hidden button, which would make Import lead straight to the list.
  reg.PortfolioButton->show();
  for (qsizetype i = 0; i + 1 < stops.size(); ++i)
    EXPECT_EQ(next(stops[i]), stops[i + 1]) << stops[i]->objectName().toStdString();

  ReportsPage& rep = *window->reportsPage();
  showPage(2);
  EXPECT_EQ(next(rep.ReportTypePopup), rep.ReportPeriodPopup);
  EXPECT_EQ(next(rep.ReportPeriodPopup), rep.btnCustomizeReport);
  EXPECT_EQ(next(rep.btnCustomizeReport), rep.btnGenerateReport);
  EXPECT_EQ(next(rep.btnGenerateReport), rep.btnResetReport);

  // Every other page by the same rule: its buttons are stops, read by lines from the top.
  BudgetPage& bud = *window->budgetPage();
  InvoicesPage& inv = *window->invoicesPage();
  RemindersPage& rem = *window->remindersPage();
  AccountsPage& acc = *window->accountsPage();
  // Within a line the stops run by x. On the budget page that is 230, 310, 404, 500, 596 and 921;
  // on the invoices page the four buttons at y 159 come before the three at y 200.
  const struct {
    int page;
    QList<QWidget*> stops;
  } pages[] = {
      {3,
       {bud.sfBudget, bud.BudgetBtn, bud.NewBudgetButton, bud.EditBudgetButton,
        bud.btnTransferBudget, bud.btnExportBudget, bud.BudgetPeriodBtn, bud.BudgetList}},
      {6,
       {inv.sfInvoices, inv.btnRecordInvoice, inv.NewInvoiceButton, inv.EditInvoiceButton,
        inv.DeleteInvoiceButton, inv.btnPrintInvoice, inv.btnExportInvoice, inv.btnEmailInvoice,
        inv.InvoiceList}},
      {1,
       {rem.sfReminders, rem.btnRecordReminder, rem.NewReminderButton, rem.EditReminderButton,
        rem.DeleteReminderButton, rem.ReminderList}},
      {5,
       {acc.ViewAccountButton, acc.AddAccountButton, acc.EditAccountButton,
        acc.DeleteAccountButton, acc.ImportBtn1, acc.AccountsList}},
  };
  // A list of n stops gives n - 1 pairs; what follows the last stop is not compared here.
  for (const auto& p : pages) {
    showPage(p.page);
    for (qsizetype i = 0; i + 1 < p.stops.size(); ++i)
      EXPECT_EQ(next(p.stops[i]), p.stops[i + 1])
          << p.page << " " << p.stops[i]->objectName().toStdString();
  }
  // The preview's own controls after the buttons over its top edge and the list beside it.
  showPage(6);
  // isAncestorOf is false for the widget itself, so the focus has to land on a control inside the
  // preview, not on the preview.
  EXPECT_TRUE(inv.InvoicePreview->isAncestorOf(next(inv.InvoiceList)));
}

// These rectangles are literal content coordinates, without the 70-point shift of the page
// controls. The bar ends at y 33, 8 points above the first line, and the two one-point lines lie
// directly under each other.
TEST_F(PagesLayoutTest, theSidebarBarSitsOverTheListWithItsTwoLinesAndFiveSegments) {
  showAt(1110, 766);
  EXPECT_EQ(inWindow(window->shortcutButtons), QRect(12, 9, 182, 24));
  EXPECT_EQ(inWindow(window->rectButtonsBorder), QRect(0, 41, 220, 1));
  EXPECT_EQ(inWindow(window->rectButtonsBorder1), QRect(0, 42, 220, 1));
  EXPECT_EQ(window->shortcutButtons->SegmentCount(), 5);
  EXPECT_EQ(window->shortcutButtons->focusPolicy(), Qt::NoFocus);
  showAt(1310, 866);
  // The line keeps its width of 220 and its height on the window: neither of the added 200 and 100
  // points goes to it.
  EXPECT_EQ(inWindow(window->rectButtonsBorder1), QRect(0, 42, 220, 1));
}

TEST_F(PagesLayoutTest, theCloudButtonAndTheResetLinkLieInsideTheWindow) {
  showAt(1110, 766);
  // Starts at (0, 0) because inWindow returns coordinates of the central widget.
  const QRect content(QPoint(0, 0), window->centralWidget()->size());
  EXPECT_TRUE(content.contains(inWindow(window->btnCloudSync)));
  EXPECT_TRUE(content.contains(inWindow(window->lblResetView)));
  // Both rectangles can be compared while the widgets are hidden, since a hidden widget still has
  // a geometry.
  EXPECT_FALSE(inWindow(window->btnCloudSync).intersects(inWindow(window->lblResetView)));
  // The link stays hidden, on the register too, where it would cover the status bar.
  EXPECT_FALSE(window->lblResetView->isVisible());
  showPage(4);
  EXPECT_FALSE(window->lblResetView->isVisible());
  showPage(5);
  EXPECT_FALSE(window->lblResetView->isVisible());
  EXPECT_FALSE(window->btnCloudSync->isVisible());
  showAt(1310, 866);
  // Follows the bottom right corner: the button ends at x 1306 and y 864, which is 4 and 2 points
  // inside the 1310 by 866 content.
  EXPECT_EQ(inWindow(window->btnCloudSync), QRect(1226, 844, 80, 20));
}

}  // namespace
