// The overview of the demo under a window manager at the sizes a user tries: as it opens,
// maximized, 1024×700, 1280×720 and 900×560 restored, and 900×560 again after a restart with
// the frame the closing stored. The cash-flow figures show whole in the viewport,
// the pie's labels stay in the part of the chart the page shows, and the bills' descriptions
// end in "…" only where the list has no room left for them. CW_OVERVIEW_SHOTS names a folder
// for pictures of the screen.
#include <QDir>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "ColumnsRoomFixture.h"
#include "core/strings/Strings.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/OverviewPageLayout.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/calendarview/MonthLayout.h"
#include "platform/shapes/Shapes.h"
#include "ui/ChooserRoom.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class OverviewRoomTest : public ColumnsRoomTest {
 protected:
  static void shot(const QString& name) { screenShot("CW_OVERVIEW_SHOTS", name); }
  static void maximize(MainWindow* w, bool on) {
    if (on)
      w->showMaximized();
    else
      w->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->isMaximized() == on; }, 10000));
    // The state comes before the window manager's new frame (restored on a screen narrower
    // than the design, as wide as the screen all the same).
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return on ? wideAsTheScreen(w) : !wideAsTheScreen(w) || screenNarrowerThanTheDesign(w);
        },
        10000));
    EXPECT_TRUE(UiTest::resizeSettled(w));
  }
  // The sidebar's edge dragged by `dx` as the mouse drags it.
  static void drag(QWidget* splitter, int dx) {
    const QPoint start(splitter->width() / 2, splitter->height() / 2);
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                          int by) {
      const QPoint at = start + QPoint(by, 0);
      QMouseEvent event(type, QPointF(at), QPointF(splitter->mapToGlobal(at)), button, held,
                        Qt::NoModifier);
      QApplication::sendEvent(splitter, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 0);
    for (int i = 1; i <= 4; ++i) send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, dx * i / 4);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, dx);
  }
  // The pie as its fitting leaves it: its labels clear of the ring and of one another's lines,
  // their type no smaller than its least, a sector's label left out only once every smaller
  // sector's is; and a chart narrower than designed stands beside the figures' widest text,
  // neither over it nor with more than its gap of blank between.
  static void expectPieFitted(OverviewPage& p) {
    EXPECT_TRUE(p.mPie.labelsClear());
    EXPECT_GE(p.mPie.labelFontSize(), OverviewPage::kLeastPieFontSize);
    ASSERT_FALSE(p.mPieSingles.isEmpty());
    EXPECT_FALSE(p.mPie.shownLabel(0).isEmpty()) << "the biggest sector";
    QStringList left;
    for (int k = 1; k < p.mPieSingles.size(); ++k) {
      if (p.mPie.shownLabel(k).isEmpty()) {
        left << p.mPie.titleOf(k);
      } else {
        EXPECT_TRUE(left.isEmpty()) << qPrintable(p.mPie.titleOf(k)) << " labelled, bigger "
                                    << qPrintable(left.join(u',')) << " not";
      }
    }
    int figuresRight = 0;
    for (const Platform::Label* l : {p.lblIncomeSmall, p.lblExpenseSmall, p.lblDifferenceSmall,
                                     p.lblIncome, p.lblExpense, p.lblDifference})
      figuresRight = std::max(
          figuresRight, l->x() + (l->width() + l->fontMetrics().horizontalAdvance(l->text())) / 2);
    for (const QWidget* b : {p.btnChooseAccounts, p.btnChooseCategories})
      figuresRight = std::max(figuresRight, b->geometry().right() + 1);
    EXPECT_GE(p.cnvExpense->x(), figuresRight);
    if (p.cnvExpense->width() < 527)
      EXPECT_LE(p.cnvExpense->x() - figuresRight, Overview::kChartGap + 1);
  }
  static void sizeTo(MainWindow* w, int width, int height) {
    w->resize(width, height);
    (void)QTest::qWaitFor([&] { return w->size() == QSize(width, height); }, 10000);
    EXPECT_TRUE(UiTest::resizeSettled(w));
  }
};

TEST_F(OverviewRoomTest, theFiguresPieLabelsAndBillsKeepToTheRoomAtEverySize) {
  MainWindow* w = openDemo(false);
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  QCoreApplication::processEvents();
  const auto check = [&](const QString& at) {
    SCOPED_TRACE(at.toStdString());
    OverviewPage& p = *w->overviewPage();
    QCoreApplication::processEvents();
    p.scrollOverview->setValue(0);
    // Inside the viewport's frame.
    const QRect view = p.cnvOverview->rect().adjusted(1, 1, -1, -1);
    for (Platform::Label* figure : {p.lblIncome, p.lblExpense, p.lblDifference}) {
      const QRect r(figure->mapTo(p.cnvOverview, QPoint(0, 0)), figure->size());
      EXPECT_TRUE(view.contains(r)) << figure->objectName().toStdString() << " at " << r.y() << "+"
                                    << r.height() << " in " << view.height();
      const QFontMetrics metrics(figure->font());
      EXPECT_LE(metrics.height(), figure->height()) << figure->objectName().toStdString();
      EXPECT_LE(metrics.horizontalAdvance(figure->text()), figure->width())
          << figure->objectName().toStdString();
    }

    // The labels drawn lie in the part of the chart the page shows, apart; the biggest
    // sector keeps its label.
    QRect shownView = view;
    if (!p.scrollOverview->isHidden()) shownView.setRight(p.scrollOverview->x() - 1);
    const QRect shown =
        QRect(p.cnvExpense->mapFrom(p.cnvOverview, shownView.topLeft()), shownView.size())
            .intersected(p.cnvExpense->rect())
            .adjusted(0, p.PieTop(), 0, 0);
    const QList<QRectF> boxes = p.mPie.labelBoxes();
    ASSERT_GT(p.mPie.sectorCount(), 3);
    EXPECT_GE(boxes.size(), 1);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
      const QRectF onCanvas(boxes[i].topLeft() / 2 + QPointF(0, p.PieTop()), boxes[i].size() / 2);
      EXPECT_TRUE(QRectF(shown).contains(onCanvas)) << "label " << i;
      for (qsizetype j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "labels " << i << ", " << j;
    }
    for (int sector = 0; sector < p.mPie.sectorCount(); ++sector)
      EXPECT_FALSE(p.mPie.titleOf(sector).isEmpty()) << "a sector without its tooltip";

    // Dates and amounts whole; a description cut only where the columns fill the list and the
    // due texts keep no room beyond their own.
    CustomListBox& bills = *p.lstReminders;
    ASSERT_GT(bills.RowCount(), 0);
    EXPECT_TRUE(whole(bills, {0, 2}));
    if (!cut(bills, {1}).isEmpty()) {
      EXPECT_EQ(used(bills), bills.ColumnsAreaWidth()) << widthsOf(bills);
      EXPECT_LE(bills.ColumnWidthActual(3), UI::WidestCellWidths(bills, {3})[0]) << widthsOf(bills);
      EXPECT_GE(bills.ColumnWidthActual(1), UI::DigitsWidth(bills, 1, 10)) << widthsOf(bills);
    }
    allInSight(bills);
    shot(QStringLiteral("overview-%1").arg(at));
  };
  const QRect screen = w->screen()->availableGeometry();
  check(QStringLiteral("default"));
  maximize(w, true);
  check(QStringLiteral("maximized-%1x%2").arg(screen.width()).arg(screen.height()));
  maximize(w, false);
  // The smallest last: the closing stores it for the restart.
  for (const QSize size : {QSize(1024, 700), QSize(1280, 720), QSize(900, 560)}) {
    if (size.width() >= screen.width() || size.height() >= screen.height()) continue;
    sizeTo(w, size.width(), size.height() - w->menuBar()->height());
    check(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
  }

  const QString file = app().MainDatabase->DatabaseFile();
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  app().InitialFilename = file;
  w = startWindow();
  app().InitialFilename.clear();
  ASSERT_TRUE(app().MainDatabase);
  // The stored frame, once the window manager has framed it again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->width() < 1000; }, 10000)) << w->width();
  EXPECT_TRUE(UiTest::resizeSettled(w));
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  check(
      QStringLiteral("restarted-%1x%2").arg(w->width()).arg(w->height() + w->menuBar()->height()));
}

// The cash-flow area and the cards share the page's height as a new user meets it, on the
// screen the run gives: at the size the program opens at with fresh settings, maximized, shrunk
// to 820×600, and after a restart at the size the closing stored, at each text size. Both
// choosers show whole in the area unscrolled, with the three amounts; every list keeps a row,
// and its few rows while the amounts' text is above the step at which rows give.
TEST_F(OverviewRoomTest, theChoosersShowWithoutScrollingWhereverThePageHasRoom) {
  for (const int textSize : {0, 1, 2}) {
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false, nullptr, true);
    const auto check = [&](const QString& at) {
      SCOPED_TRACE(QStringLiteral("%1, text size %2, %3x%4")
                       .arg(at)
                       .arg(textSize)
                       .arg(w->width())
                       .arg(w->height())
                       .toStdString());
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      EXPECT_TRUE(UiTest::resizeSettled(w));
      QCoreApplication::processEvents();
      OverviewPage& p = *w->overviewPage();
      p.scrollOverview->setValue(0);
      QCoreApplication::processEvents();
      // Inside the area's frame, left of its scroll bar.
      QRect shown = p.cnvOverview->rect().adjusted(1, 1, -1, -1);
      if (!p.scrollOverview->isHidden()) shown.setRight(p.scrollOverview->x() - 1);
      for (const QWidget* c :
           std::initializer_list<const QWidget*>{p.lblIncome, p.lblExpense, p.lblDifference,
                                                 p.btnChooseAccounts, p.btnChooseCategories}) {
        const QRect r(c->mapTo(p.cnvOverview, QPoint(0, 0)), c->size());
        EXPECT_TRUE(shown.contains(r)) << c->objectName().toStdString() << " at " << r.y() << "+"
                                       << r.height() << " in " << shown.height();
      }
      // Each caption whole, the two apart and left of the chart, under the difference.
      for (const MyBevelButton* b : {p.btnChooseAccounts, p.btnChooseCategories}) {
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width())
            << b->text().toStdString();
        EXPECT_LT(b->geometry().right(), p.cnvExpense->x()) << b->text().toStdString();
        EXPECT_GT(b->y(), p.lblDifference->geometry().bottom()) << b->text().toStdString();
      }
      EXPECT_FALSE(p.btnChooseAccounts->geometry().intersects(p.btnChooseCategories->geometry()));
      // Rows give only for the amounts at that step, and the amounts step below it only once
      // the lists are down to their fewest.
      const int text = p.lblIncome->font().pixelSize();
      for (CustomListBox* list : {p.lstReminders, p.lstBudget}) {
        EXPECT_GE(list->RowsOnScreen(), Overview::kCardFewestRows)
            << list->objectName().toStdString();
        // What the list's own scroll bars leave of it: a row whole at the least.
        EXPECT_GE(list->viewport()->height(), list->RowHeight())
            << list->objectName().toStdString() << " shows no row beside its scroll bars";
        if (text > Overview::kTextBeforeRows && list->RowCount() >= Overview::kCardLeastRows)
          EXPECT_GE(list->RowsOnScreen(), Overview::kCardLeastRows)
              << list->objectName().toStdString() << " gave rows while the amounts are at " << text;
        if (text < Overview::kTextBeforeRows)
          EXPECT_EQ(list->RowsOnScreen(), Overview::kCardFewestRows)
              << list->objectName().toStdString() << " keeps rows while the amounts are at " << text;
      }
      shot(QStringLiteral("overview-choosers-text%1-%2").arg(textSize).arg(at));
    };
    check(QStringLiteral("fresh"));
    maximize(w, true);
    check(QStringLiteral("maximized"));
    maximize(w, false);
    const QRect screen = w->screen()->availableGeometry();
    if (screen.width() > 820 && screen.height() > 600) {
      sizeTo(w, 820, 600 - w->menuBar()->height());
      check(QStringLiteral("shrunk"));
    }

    const QString file = app().MainDatabase->DatabaseFile();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app().InitialFilename = file;
    w = startWindow();
    app().InitialFilename.clear();
    ASSERT_TRUE(app().MainDatabase);
    // The stored frame, once the window manager has framed it again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 10000));
    EXPECT_TRUE(UiTest::resizeSettled(w));
    check(QStringLiteral("stored"));
    TearDown();
    SetUp();
  }
}

// Texts whole before blank across the cards: at each text size, fresh, at 1024×700, 1024×768
// and 1440×900, a card's texts are cut only while the other card's list holds no room beyond
// its widest texts (headings included; the budget's bars as drawn).
TEST_F(OverviewRoomTest, aCardsTextsAreCutOnlyWhileTheOtherCardHoldsNoBlank) {
  for (const int textSize : {0, 1, 2}) {
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false, nullptr, true);
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    const QRect screen = w->screen()->availableGeometry();
    for (const QSize size : {QSize(1024, 700), QSize(1024, 768), QSize(1440, 900)}) {
      if (size.width() > screen.width() || size.height() > screen.height()) continue;
      SCOPED_TRACE(QStringLiteral("text size %1, %2x%3")
                       .arg(textSize)
                       .arg(size.width())
                       .arg(size.height())
                       .toStdString());
      sizeTo(w, size.width(), size.height() - w->menuBar()->height());
      QCoreApplication::processEvents();
      OverviewPage& p = *w->overviewPage();
      CustomListBox& bills = *p.lstReminders;
      CustomListBox& budget = *p.lstBudget;
      ASSERT_GT(bills.RowCount(), 0);
      ASSERT_GT(budget.RowCount(), 0);
      const auto spare = [](const CustomListBox& list, const std::vector<int>& texts, int kept) {
        int need = kept;
        for (const int width : UI::WidestCellWidths(list, texts)) need += width;
        return list.ColumnsAreaWidth() - need;
      };
      const int billsSpare = spare(bills, {0, 1, 2, 3}, 0);
      const int budgetSpare = spare(budget, {1, 2}, budget.ColumnWidthActual(0));
      if (!cut(budget, {1}).isEmpty())
        EXPECT_LE(billsSpare, 0) << join(cut(budget, {1}).mid(0, 4)) << widthsOf(bills);
      if (!cut(bills, {1, 3}).isEmpty())
        EXPECT_LE(budgetSpare, 0) << join(cut(bills, {1, 3}).mid(0, 4)) << widthsOf(budget);
      allInSight(bills);
      allInSight(budget);
      shot(QStringLiteral("overview-cards-text%1-%2x%3")
               .arg(textSize)
               .arg(size.width())
               .arg(size.height()));
    }
    TearDown();
    SetUp();
  }
}

// The bills' due texts read whole at 820×600, 1024×700 and 1366×768, at each text size, with
// the sidebar as it opens and dragged wider: where the cards side by side would cut them, the
// cards stand one over the other, as wide as the area, and the page scrolls down to the budget
// card, which Tab brings into view; side by side the page does not scroll.
TEST_F(OverviewRoomTest, theDueTextsReadWholeTheCardsStandingOneOverTheOtherWhereBesideCutsThem) {
  const auto drag = &OverviewRoomTest::drag;
  for (const int textSize : {0, 1, 2}) {
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false);
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    const auto check = [&](const QString& at, bool dragged) {
      SCOPED_TRACE(QStringLiteral("text size %1, %2%3")
                       .arg(textSize)
                       .arg(at)
                       .arg(dragged ? QStringLiteral(", sidebar dragged") : QString())
                       .toStdString());
      const QString name = QStringLiteral("overview-due-text%1-%2%3")
                               .arg(textSize)
                               .arg(at)
                               .arg(dragged ? QStringLiteral("-dragged") : QString());
      const int sidebar = w->ShortcutsList->width();
      if (dragged) {
        drag(w->NavShortcutsSplitter, 80);
        EXPECT_TRUE(UiTest::resizeSettled(w));
      }
      QCoreApplication::processEvents();
      OverviewPage& p = *w->overviewPage();
      CustomListBox& bills = *p.lstReminders;
      CustomListBox& budget = *p.lstBudget;
      ASSERT_GT(bills.RowCount(), 0);
      EXPECT_TRUE(whole(bills, {0, 2, 3})) << widthsOf(bills);
      EXPECT_TRUE(headingsWhole(bills, {0, 1, 2, 3})) << widthsOf(bills);
      allInSight(bills);
      allInSight(budget);
      const bool oneColumn = p.cnvBudget->y() > p.cnvBillsDue->geometry().bottom();
      if (oneColumn) {
        EXPECT_EQ(p.cnvBillsDue->width(), p.cnvOverview->width());
        EXPECT_EQ(p.cnvBudget->width(), p.cnvOverview->width());
        EXPECT_EQ(p.cnvBudget->x(), p.cnvBillsDue->x());
        // Scrolled down by the wheel as far as it goes: the budget card whole above the foot.
        ASSERT_TRUE(p.scrollPage->isVisible());
        QWheelEvent down(QPointF(5, 5), QPointF(p.mapToGlobal(QPoint(5, 5))), QPoint(),
                         QPoint(0, -120 * 20), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(&p, &down);
        QCoreApplication::processEvents();
        EXPECT_EQ(p.scrollPage->value(), p.scrollPage->maximum());
        EXPECT_LE(p.cnvBudget->geometry().bottom(), p.height() - Overview::kPageFoot);
        EXPECT_GE(p.cnvBudget->y(), 0);
        shot(name + QStringLiteral("-down"));
        // Back up; then Tab into the budget's list brings its card into view.
        p.ScrollPageTo(0);
        EXPECT_EQ(p.cnvOverview->y(), p.Layout()->DesignRect(p.cnvOverview).y());
        EXPECT_GT(p.cnvBudget->geometry().bottom(), p.height());
        bills.setFocus(Qt::TabFocusReason);
        budget.setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_LE(p.cnvBudget->geometry().bottom(), p.height());
        p.ScrollPageTo(0);
      } else {
        EXPECT_TRUE(p.scrollPage->isHidden());
        EXPECT_EQ(p.cnvBudget->y(), p.cnvBillsDue->y());
      }
      shot(name);
      if (dragged) {
        drag(w->NavShortcutsSplitter, sidebar - w->ShortcutsList->width());
        EXPECT_TRUE(UiTest::resizeSettled(w));
      }
    };
    const QRect screen = w->screen()->availableGeometry();
    // The smallest last: the closing stores it for the restart.
    for (const QSize size : {QSize(1366, 768), QSize(1024, 700), QSize(820, 600)}) {
      if (size.width() > screen.width() || size.height() > screen.height()) continue;
      sizeTo(w, size.width(), size.height() - w->menuBar()->height());
      for (const bool dragged : {false, true})
        check(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), dragged);
    }
    const QString file = app().MainDatabase->DatabaseFile();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app().InitialFilename = file;
    w = startWindow();
    app().InitialFilename.clear();
    ASSERT_TRUE(app().MainDatabase);
    // The stored frame, once the window manager has framed it again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->width() < 1000; }, 10000)) << w->width();
    EXPECT_TRUE(UiTest::resizeSettled(w));
    w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
    check(QStringLiteral("stored"), false);
    TearDown();
    SetUp();
  }
}

// The budget's categories read whole wherever the cards stand side by side, as the due texts
// do: at 820×600 and 1024×768, en_US and fr_FR, at each text size, with the sidebar as it
// opens, dragged to its least and dragged wider. Side by side cuts a category only where one
// over the other would give it no more room, which the page's width always does. And the
// pie, narrowed with the page, keeps its labels clear of its ring and of each other's lines.
TEST_F(OverviewRoomTest, theCategoriesReadWholeWhereTheCardsStandSideBySide) {
  const QLocale before;
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const char* locale : {"en_US", "fr_FR"})
    for (const int textSize : {0, 1, 2}) {
      QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false);
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      const QRect screen = w->screen()->availableGeometry();
      for (const QSize size : {QSize(820, 600), QSize(1024, 768)}) {
        if (size.width() > screen.width() || size.height() > screen.height()) continue;
        sizeTo(w, size.width(), size.height() - w->menuBar()->height());
        // To the sidebar's least (it stops there), and wider.
        for (const int dx : {0, -200, 120}) {
          SCOPED_TRACE(testing::Message() << locale << " text " << textSize << ", "
                                          << size.width() << "x" << size.height()
                                          << ", sidebar dragged by " << dx);
          const int sidebar = w->ShortcutsList->width();
          if (dx != 0) {
            drag(w->NavShortcutsSplitter, dx);
            EXPECT_TRUE(UiTest::resizeSettled(w));
          }
          QCoreApplication::processEvents();
          OverviewPage& p = *w->overviewPage();
          CustomListBox& bills = *p.lstReminders;
          CustomListBox& budget = *p.lstBudget;
          ASSERT_GT(budget.RowCount(), 0);
          const bool oneColumn = p.cnvBudget->y() > p.cnvBillsDue->geometry().bottom();
          if (!oneColumn) {
            EXPECT_EQ(join(cut(budget, {1})), std::string()) << widthsOf(budget);
            EXPECT_TRUE(headingsWhole(budget, {1, 2})) << widthsOf(budget);
            EXPECT_TRUE(whole(bills, {0, 2, 3})) << widthsOf(bills);
          }
          allInSight(budget);
          expectPieFitted(p);
          shot(QStringLiteral("overview-categories-%1-text%2-%3x%4-drag%5")
                   .arg(QLatin1String(locale))
                   .arg(textSize)
                   .arg(size.width())
                   .arg(size.height())
                   .arg(dx));
          if (dx != 0) {
            drag(w->NavShortcutsSplitter, sidebar - w->ShortcutsList->width());
            EXPECT_TRUE(UiTest::resizeSettled(w));
          }
        }
      }
      TearDown();
      SetUp();
    }
  Preferences::TextSize = 0;
}

// 800×560, the least a user in the trial dragged the window to: the heading and the net worth
// apart in their row, and in the cards the amounts whole and every column inside its list.
TEST_F(OverviewRoomTest, atTheLeastSizeTheHeadingNetWorthAndCardsKeepApartAndInSight) {
  MainWindow* w = openDemo(false);
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  const QRect screen = w->screen()->availableGeometry();
  for (const QSize size : {QSize(800, 560), QSize(1024, 700), QSize(1366, 768)}) {
    if (size.width() > screen.width() || size.height() > screen.height()) continue;
    SCOPED_TRACE(size.width());
    sizeTo(w, size.width(), size.height() - w->menuBar()->height());
    OverviewPage& p = *w->overviewPage();
    QCoreApplication::processEvents();
    const auto textRect = [](const QLabel& l) {
      const int width = l.fontMetrics().horizontalAdvance(l.text());
      const int left = (l.alignment() & Qt::AlignHCenter) ? l.x() + (l.width() - width) / 2 : l.x();
      return QRect(left, l.y(), width, l.height());
    };
    const QLabel& heading = *w->OverviewLabel;
    const QLabel& worth = *w->lblNetWorth;
    EXPECT_FALSE(textRect(heading).intersects(textRect(worth)))
        << heading.text().toStdString() << " / " << worth.text().toStdString();
    EXPECT_GE(worth.width(), worth.fontMetrics().horizontalAdvance(worth.text()));
    EXPECT_TRUE(heading.text() == Strings::kOverview() || heading.text().endsWith(QChar(0x2026)));
    for (const Platform::Label* amount : {p.lblBillsDue, p.lblBudgetLeft})
      EXPECT_LE(amount->fontMetrics().horizontalAdvance(amount->text()), amount->width())
          << amount->objectName().toStdString() << " " << amount->text().toStdString();
    CustomListBox& bills = *p.lstReminders;
    ASSERT_GT(bills.RowCount(), 0);
    EXPECT_TRUE(whole(bills, {0, 2}));
    allInSight(bills);
    allInSight(*p.lstBudget);
    shot(QStringLiteral("overview-least-%1x%2").arg(size.width()).arg(size.height()));
  }
}

// The other pages' heading rows in a window shrunk to 820×600 and at 1024×700: the budget's
// period button keeps clear of Export, its caption whole or shortened with "…" before its menu
// mark, and the reminders calendar's month title reads whole between its arrows or ends in "…"
// there, never under them.
TEST_F(OverviewRoomTest, shrunkTheBudgetAndRemindersHeadingsKeepClearOfTheirButtons) {
  MainWindow* w = openDemo(false);
  const QRect screen = w->screen()->availableGeometry();
  for (const QSize size : {QSize(820, 600), QSize(1024, 700)}) {
    if (size.width() > screen.width() || size.height() > screen.height()) continue;
    SCOPED_TRACE(size.width());
    sizeTo(w, size.width(), size.height() - w->menuBar()->height());
    w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
    QCoreApplication::processEvents();
    const BudgetPage& budget = *w->budgetPage();
    const MyBevelButton& period = *budget.BudgetPeriodBtn;
    EXPECT_GT(period.x(), budget.btnExportBudget->geometry().right())
        << "Export covers the period button";
    const QString caption = period.text();
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" \u25BE"))) << caption.toStdString();
    EXPECT_LE(period.fontMetrics().horizontalAdvance(caption) + 16, period.width())
        << caption.toStdString();
    // The buttons beside it give their padding before its caption gives a letter, and none
    // lies over the next.
    const QList<const MyBevelButton*> buttons = {budget.BudgetBtn,        budget.NewBudgetButton,
                                                 budget.EditBudgetButton, budget.btnTransferBudget,
                                                 budget.btnExportBudget,  &period};
    const MyBevelButton* before = nullptr;
    for (const MyBevelButton* b : buttons) {
      if (b->isHidden()) continue;
      if (before) {
        EXPECT_GT(b->x(), before->geometry().right()) << b->objectName().toStdString();
      }
      before = b;
      if (b == &period || !caption.contains(QChar(0x2026))) continue;
      EXPECT_LE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 10)
          << b->objectName().toStdString() << " keeps its padding beside \""
          << caption.toStdString() << "\"";
    }
    shot(QStringLiteral("budget-%1x%2").arg(size.width()).arg(size.height()));

    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    QCoreApplication::processEvents();
    const RemindersPage& reminders = *w->remindersPage();
    const Platform::CalendarView& calendar = *reminders.ReminderCalendar;
    const QString title = calendar.ShownMonthTitle();
    EXPECT_TRUE(title == calendar.MonthTitle() || title.endsWith(QChar(0x2026)))
        << title.toStdString();
    // The title, centred, starts after the left arrow and ends before the right one.
    QFont font = calendar.font();
    font.setPixelSize(calendar.MyStyle.MonthTitleSize);
    font.setBold(true);
    const QRect room = Platform::TitleRoom(calendar.Layout().titleRect(),
                                           reminders.CalendarLeftLabel->geometry().right() + 1,
                                           calendar.width() - reminders.CalendarRightLabel->x());
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(title), room.width())
        << title.toStdString() << " between arrows " << room.width() << " apart";
    shot(QStringLiteral("reminders-%1x%2").arg(size.width()).arg(size.height()));

    // The reports page's option row: each control after the one before it on its line or on a
    // line below it, none over another, and the report chooser shows the start of its report's
    // name.
    w->SwitchPage(PageNavigation::kReports, -1, -1, false);
    QCoreApplication::processEvents();
    const ReportsPage& reports = *w->reportsPage();
    const QList<const QWidget*> row = {reports.ReportTypePopup,   reports.TimePeriodLabel,
                                       reports.ReportPeriodPopup, reports.btnCustomizeReport,
                                       reports.btnGenerateReport, reports.btnResetReport};
    for (qsizetype i = 1; i < row.size(); ++i) {
      if (row[i]->y() > row[i - 1]->geometry().bottom()) continue;
      EXPECT_GT(row[i]->x(), row[i - 1]->geometry().right()) << row[i]->objectName().toStdString();
    }
    const QString shown = UI::ChooserShownText(*reports.ReportTypePopup);
    EXPECT_GE(shown.size(), 2) << "the report chooser is an empty box: " << shown.toStdString();
    EXPECT_TRUE(reports.ReportTypePopup->currentText().startsWith(
        shown.endsWith(QChar(0x2026)) ? shown.chopped(1) : shown));
    shot(QStringLiteral("reports-%1x%2").arg(size.width()).arg(size.height()));
  }
}

}  // namespace
