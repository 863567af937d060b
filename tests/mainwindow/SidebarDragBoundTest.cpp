// The user's drag of the sidebar's bar beside each page of the demo: beside a page that states
// its least (a register, the budget, the invoices, the reminders) the drag stops where that page
// keeps it, a panel already under it holds the bar where it stands, and either way it is the
// user's drag; beside a page that states none it goes on to the tabs' bound. Dragged back, the
// sidebar is as before.
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"

namespace {

class SidebarDragBoundTest : public ColumnsRoomTest {
 protected:
  // The user's drag of `splitter` by `dx` in four moves, let go where the pointer is: beside the
  // bar where the bar could not follow it.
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
    for (int i = 0; i < 4; ++i) send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, dx / 4);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, dx / 4);
  }
};

TEST_F(SidebarDragBoundTest, aDragStopsWhereThePageShownKeepsItsLeast) {
  const auto back = qScopeGuard([] { Preferences::TextSize = 0; });
  const struct {
    const char* page;
    qint64 code;
  } pages[] = {{"Checking", PageNavigation::kRegister},
               {"budget", PageNavigation::kBudget},
               {"invoices", PageNavigation::kInvoices},
               {"reminders", PageNavigation::kReminders},
               {"overview", PageNavigation::kOverview}};
  for (const int textSize : {0, 1})
    for (const int width : {820, 1024, 1366}) {
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false);
      resizeTo(w, width);
      for (const auto& page : pages) {
        SCOPED_TRACE(testing::Message()
                     << page.page << ", text size " << textSize << ", " << width << " wide");
        if (page.code == PageNavigation::kRegister)
          clickSidebarRow(w, QString::fromLatin1(page.page));
        else
          w->SwitchPage(page.code, -1, -1, false);
        EXPECT_TRUE(UiTest::resizeSettled(w));
        QCoreApplication::processEvents();
        const int before = w->ShortcutsList->width();
        const int least = w->ShownPageDragLeast();
        const int panelBefore = w->MainPanel->width();
        if (page.code == PageNavigation::kOverview)
          EXPECT_EQ(least, 0);
        else
          ASSERT_GT(least, 0);
        drag(w->NavShortcutsSplitter, 2000);
        EXPECT_TRUE(UiTest::resizeSettled(w));
        QCoreApplication::processEvents();
        const int after = w->ShortcutsList->width();
        EXPECT_TRUE(w->NavShortcutsSplitter->Dragged);
        if (least == 0) {
          EXPECT_GT(after, before) << "the drag went nowhere";
        } else if (panelBefore > least) {
          EXPECT_GT(after, before) << "the drag went nowhere";
          EXPECT_GE(w->MainPanel->width(), least) << "sidebar " << before << " to " << after;
        } else {
          EXPECT_EQ(after, before) << "the panel " << panelBefore << " under its least " << least;
        }
        // The register as it stated its least, its frame and scroll bar included.
        if (page.code == PageNavigation::kRegister && panelBefore > least)
          EXPECT_GE(w->registerList()->width(), w->RegistersRoom().second);
        UiTest::dragSplitter(w->NavShortcutsSplitter, before - after);
        EXPECT_TRUE(UiTest::resizeSettled(w));
        QCoreApplication::processEvents();
        EXPECT_EQ(w->ShortcutsList->width(), before) << "dragged back";
      }
    }
}

}  // namespace
