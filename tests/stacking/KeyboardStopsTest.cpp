// The register page and the sidebar from the real keyboard under a window manager: Tab from the
// search field reaches the page's buttons, the focused one shows its frame on screen, Return on
// it opens its window with the keyboard, and Return on a sidebar row opens that account.
#include <QApplication>
#include <QProcess>
#include <QTimer>

#include "StackingFixture.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/searchfield/SearchField.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

class KeyboardStopsTest : public StackingTest {
 protected:
  static void press(const char* key) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("key"), QString::fromLatin1(key)}),
              0);
  }
  static bool waitForFocus(QWidget* w) {
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == w; }, 20000);
  }
};

TEST_F(KeyboardStopsTest, tabReachesTheRegisterButtonsAndReturnOpensTheEditorWithTheKeyboard) {
  showCheckingWithOneRow();
  activate(main);
  RegisterPage& reg = *main->registerPage();
  // The opened register gives its rows the keys once it has filled; the user goes back from
  // there to the button row, meeting its buttons from the right.
  ASSERT_TRUE(waitForFocus(reg.RegisterList));
  QList<QWidget*> reached;
  for (int i = 0; i < 8 && QApplication::focusWidget() != reg.NewTxButton; ++i) {
    QWidget* before = QApplication::focusWidget();
    press("shift+Tab");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, 20000));
    reached << QApplication::focusWidget();
  }
  QList<QWidget*> expected;
  for (QWidget* b : QList<QWidget*>{reg.ImportBtn, reg.ForecastButton, reg.ReconcileButton,
                                    reg.EditTxButton, reg.NewTxButton})
    if (b->isEnabled()) expected << b;
  ASSERT_EQ(reached, expected);
  // The frame is on screen: the window as the X server shows it holds the ring's colour.
  const QColor ring = reg.NewTxButton->palette().color(QPalette::Active, QPalette::Highlight);
  QImage shown;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    shown = reg.NewTxButton->screen()
                ->grabWindow(0, reg.NewTxButton->mapToGlobal(QPoint(0, 0)).x(),
                             reg.NewTxButton->mapToGlobal(QPoint(0, 0)).y(),
                             reg.NewTxButton->width(), reg.NewTxButton->height())
                .toImage();
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixelColor(x, shown.height() / 2) == ring) return true;
    return false;
  }, 20000));
  shoot(main, QStringLiteral("register-add-has-the-keys"));

  // The editor runs its own loop: it is looked for, and closed, on each turn of that loop.
  QString opened;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || QGuiApplication::focusWindow() != modal->windowHandle())
      return;
    poll.stop();
    opened = QString::fromLatin1(modal->metaObject()->className());
    modal->close();
  });
  poll.start();
  press("Return");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 20000));
  EXPECT_TRUE(opened.contains(QLatin1String("Transaction"))) << opened.toStdString();
}

TEST_F(KeyboardStopsTest, returnOnASidebarRowOpensItsRegister) {
  main->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  activate(main);
  CustomListBox* list = main->ShortcutsList;
  int checking = -1;
  for (int row = 0; row < list->RowCount(); ++row)
    if (main->SidebarRowTag(row).kind == SidebarTag::Account && main->SidebarRowTag(row).id > 0)
      checking = row;
  ASSERT_GE(checking, 0);
  const qint64 id = main->SidebarRowTag(checking).id;
  list->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(waitForFocus(list));
  list->ListIndex(checking - 1);
  press("Down");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->ListIndex() == checking; }, 20000));
  press("Return");
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->CurrentAccountID() == id; }, 20000));
  EXPECT_EQ(main->CurrentPage, PageNavigation::kRegister);
  EXPECT_EQ(main->SidebarCurrentRow(), checking);
  EXPECT_EQ(list->ListIndex(), -1);  // the bar alone is highlighted
  shoot(main, QStringLiteral("sidebar-return-opened"));
}

}  // namespace
