// The pages, the sidebar and the dialogs from the real keyboard under a window manager: Tab from
// the search field reaches the page's buttons, the focused one shows its frame on screen, Return
// on it opens its window with the keyboard, Return on a sidebar row opens that account and on a
// reminder opens it, and Escape closes the date range windows.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <functional>

#include "StackingFixture.h"
#include "app/App.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/searchfield/SearchField.h"
#include "ui/DatePrompts.h"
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
  // Tab, one key at a time, until `w` has the keys: the stops passed on the way (false when
  // `most` Tabs do not reach it).
  static bool tabTo(QWidget* w, int most, QList<QWidget*>* passed = nullptr) {
    for (int i = 0; i < most; ++i) {
      if (QApplication::focusWidget() == w) return true;
      QWidget* before = QApplication::focusWidget();
      press("Tab");
      if (!QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, 20000))
        return false;
      if (passed) *passed << QApplication::focusWidget();
    }
    return QApplication::focusWidget() == w;
  }
  // Return pressed with the real keyboard: the class of the modal window it opens, closed again.
  static QString returnOpens() {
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
    (void)QTest::qWaitFor([&] { return !opened.isEmpty(); }, 20000);
    return opened;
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

// The reminders and invoices pages from the keyboard alone: Tab from wherever the keys are
// comes to the search field, then meets Record, Add, Edit and Delete from the left and the list;
// Down and Return open the second reminder's record form, and on the invoices page Add is two
// Tabs from the search field and Return on it opens the invoice editor.
TEST_F(KeyboardStopsTest, theRemindersAndInvoicesPagesByKeysAlone) {
  for (const char* day : {"2025-03-25", "2025-03-28"})
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                       "AccountID, Withdrawal) VALUES ('Rent', ?, 1, (SELECT ID FROM Accounts "
                       "WHERE Name = 'Checking'), 800)"),
        {QString::fromLatin1(day)}, Data::CommitFlag::Yes);
  main->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  activate(main);
  RemindersPage& rem = *main->remindersPage();
  ASSERT_EQ(rem.ReminderList->RowCount(), 2);
  ASSERT_TRUE(tabTo(rem.sfReminders, 30));
  QList<QWidget*> passed;
  ASSERT_TRUE(tabTo(rem.ReminderList, 6, &passed));
  EXPECT_EQ(passed, (QList<QWidget*>{rem.btnRecordReminder, rem.NewReminderButton,
                                     rem.EditReminderButton, rem.DeleteReminderButton,
                                     rem.ReminderList}));
  // The list has the first row current as it takes the keys: Down selects the next one.
  press("Down");
  ASSERT_TRUE(QTest::qWaitFor([&] { return rem.ReminderList->ListIndex() == 1; }, 20000));
  shoot(main, QStringLiteral("reminders-list-has-the-keys"));
  // The reminder's record form, as a double click on it opens.
  const QString reminder = returnOpens();
  EXPECT_TRUE(reminder.contains(QLatin1String("Transaction"))) << reminder.toStdString();

  main->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
  activate(main);
  InvoicesPage& inv = *main->invoicesPage();
  ASSERT_TRUE(tabTo(inv.sfInvoices, 30));
  passed.clear();
  ASSERT_TRUE(tabTo(inv.NewInvoiceButton, 3, &passed));
  EXPECT_EQ(passed, (QList<QWidget*>{inv.btnRecordInvoice, inv.NewInvoiceButton}));
  shoot(main, QStringLiteral("invoices-add-has-the-keys"));
  const QString invoice = returnOpens();
  EXPECT_TRUE(invoice.endsWith(QLatin1String("InvoiceWindow"))) << invoice.toStdString();
}

// Escape from the real keyboard in View > Custom date range and in the two date ranges window:
// each closes as Cancel does, the register's range and the caller's dates as they were.
TEST_F(KeyboardStopsTest, escapeClosesTheDateRangeWindowsAsCancelDoes) {
  activate(main);
  const struct {
    const char* window;
    std::function<bool()> open;  // true: the window answered OK
  } cases[] = {
      {"View > Custom date range", [] { return app()._ViewCustomDateRange_Action() &&
                                               Preferences::RegisterTxRange == 3; }},
      {"the two date ranges window",
       [] {
         QDateTime a = Platform::Clock::now(), b = a, c = a, d = a;
         return UI::OpenTwoDateRangesWindow(a, b, c, d);
       }},
  };
  const qint64 range = Preferences::RegisterTxRange;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    QWidget* shown = nullptr;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (shown || !modal || !modal->isVisible() ||
          QGuiApplication::focusWindow() != modal->windowHandle())
        return;
      shown = modal;
      shoot(modal, QStringLiteral("date-range-before-escape"));
      press("Escape");
      // A window the key left open must not hold the test.
      QTimer::singleShot(10000, modal, [modal] { modal->close(); });
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(c.open());
    poll.stop();
    ASSERT_TRUE(shown);
    EXPECT_LT(clock.elapsed(), 9000) << "closed only by the test's own timer";
  }
  EXPECT_EQ(Preferences::RegisterTxRange, range);
}

}  // namespace
