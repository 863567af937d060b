// A long account name added under a window manager on a laptop's screen, maximized, at the large
// text in German (File > New account…, its name typed, Save): the sidebar follows a name the
// registers at their least leave room for, and the register beside it then holds that least, its
// payees and categories ten characters each and its figures whole; the reminders beside it keep
// theirs, their descriptions ten characters beside whole dates, amounts and states. A name that
// stays cut there takes no room from them.
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "entities/AccountWindow.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/reminders/RemindersCalendar.h"
#include "ui/controls/CustomAmountField.h"

namespace {

class LongAccountNameRoomTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = textSizeBefore;
    ColumnsRoomTest::TearDown();
  }
  static void addAccount(MainWindow* w, const QString& name) {
    bool typed = false;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* editor = qobject_cast<Entities::AccountWindow*>(shown);
      if (!editor || typed) return;
      ASSERT_TRUE(TestSupport::activateWindow(editor));
      QTest::keyClicks(editor->NameField, name);
      ASSERT_EQ(editor->NameField->text(), name);
      editor->InitialBalanceField->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(editor->InitialBalanceField, QStringLiteral("0"));
      QTest::keyClick(editor->InitialBalanceField, Qt::Key_Tab);
      typed = true;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(app()._FileNewAccount_Action());
    ASSERT_TRUE(typed);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
  }
  // The widest cell of a column, as the list draws it.
  static int widestCell(const CustomListBox& list, int column) {
    int widest = 0;
    for (int row = 0; row < list.RowCount(); ++row)
      widest = std::max(widest, list.CellWidthNeeded(row, column, size(list)));
    return widest;
  }
  // Whether the register holds its least: its payees and categories ten characters (their
  // widest where that is narrower) and every figure whole.
  static testing::AssertionResult atItsLeast(const CustomListBox& list) {
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    for (const int column : {c.payee, c.category}) {
      const int least = std::min(UI::PayeeLeastWidth(list, column), widestCell(list, column));
      if (list.ColumnWidthActual(column) < least)
        return testing::AssertionFailure() << list.Heading(column).toStdString() << " "
                                           << list.ColumnWidthActual(column) << " under " << least
                                           << widthsOf(list);
    }
    const QStringList figures = cut(list, {c.date, c.withdrawal, c.deposit, c.balance});
    if (!figures.filter(QRegularExpression(QStringLiteral("^\\d"))).isEmpty())
      return testing::AssertionFailure() << "figures cut: " << join(figures);
    return testing::AssertionSuccess();
  }
  // Whether the reminders' list holds its least: its descriptions ten characters (their widest
  // where that is narrower) beside whole dates, amounts and states, the calendar at its least or
  // wider.
  static testing::AssertionResult remindersAtTheirLeast(const RemindersPage& page) {
    const CustomListBox& list = *page.ReminderList;
    constexpr int kDescription = 1;
    const int least = std::max(list.HeadingWidthNeeded(kDescription),
                               std::min(UI::PayeeLeastWidth(list, kDescription),
                                        widestCell(list, kDescription)));
    const int calendar = page.ReminderCalendar->width();
    if (list.ColumnWidthActual(kDescription) < least || calendar < page.ReminderCalendar->LeastWidth())
      return testing::AssertionFailure()
             << "descriptions " << list.ColumnWidthActual(kDescription) << " of " << least
             << " (widest " << widestCell(list, kDescription) << "), calendar " << calendar
             << " least " << page.ReminderCalendar->LeastWidth() << " readable "
             << page.ReminderCalendar->ReadableLeastWidth() << widthsOf(list);
    const QStringList figures = cut(list, {0, 2, 3});
    if (!figures.isEmpty()) return testing::AssertionFailure() << "cut: " << join(figures);
    return testing::AssertionSuccess() << "descriptions " << list.ColumnWidthActual(kDescription)
                                       << " calendar " << calendar;
  }
  static QList<int> columnWidths(const CustomListBox& list) {
    QList<int> widths;
    for (int column = 0; column < list.ColumnCount(); ++column)
      widths << list.ColumnWidthActual(column);
    return widths;
  }
  qint64 textSizeBefore = Preferences::TextSize;
};

// A name that reads whole beside the registers at their least, and one far longer that stays
// cut there: the first takes its width; the second none, the sidebar, Checking and the
// reminders' descriptions ("Renew passport" among them) beside it as before it was added.
// Before, the German name took the sidebar from 374 to 461 at 1366 and the reminders read
// "Renew passp…".
TEST_F(LongAccountNameRoomTest, aLongNameAddedLeavesTheRegisterItsLeast) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  for (const QString& name : {QStringLiteral("Haushaltskonto Familie B."),
                              QStringLiteral("Gemeinsames Haushaltskonto der Familie Beispielmann")}) {
    SCOPED_TRACE(name.toStdString());
    Preferences::TextSize = 1;
    MainWindow* w = openDemo(false, nullptr, true);
    maximizeAndWait(w);
    openEveryFolder(*w->ShortcutsList);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    clickSidebarRow(w, QStringLiteral("Checking"));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    CustomListBox& list = *w->registerPage()->RegisterList;
    EXPECT_TRUE(atItsLeast(list));
    const int without = w->ShortcutsList->width();
    const QList<int> registerBefore = columnWidths(list);
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    const QList<int> remindersBefore = columnWidths(*w->remindersPage()->ReminderList);
    addAccount(w, name);
    openEveryFolder(*w->ShortcutsList);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    clickSidebarRow(w, QStringLiteral("Checking"));
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("long-account-name-%1").arg(name.size()));
    const int bound =
        w->centralWidget()->width() - w->PageMargins() - w->RegistersRoom().second;
    const int sidebar = w->ShortcutsList->width();
    const int names = w->SidebarWidthNeeded();
    EXPECT_TRUE(namesAsTheRoomHasThem(w));
    if (names <= bound) {
      EXPECT_EQ(sidebar, names);
    } else {
      EXPECT_EQ(sidebar, without);
      EXPECT_EQ(columnWidths(list), registerBefore);
    }
    EXPECT_TRUE(atItsLeast(list)) << "sidebar " << sidebar << " of " << names;
    // The reminders beside the same sidebar hold their least too, as before where it stayed.
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("long-account-name-reminders-%1").arg(name.size()));
    EXPECT_EQ(w->ShortcutsList->width(), sidebar);
    EXPECT_TRUE(remindersAtTheirLeast(*w->remindersPage()));
    if (names > bound) {
      EXPECT_EQ(columnWidths(*w->remindersPage()->ReminderList), remindersBefore);
      EXPECT_TRUE(whole(*w->remindersPage()->ReminderList, {1}));
    }
    TearDown();
    SetUp();
  }
}

// The long name at the larger text, the window shrunk to 820×600 and maximized again: the
// sidebar as at the first maximize (where the name stays cut, as before it was added), its
// names as the room has them there and in the small window, Checking at its least.
TEST_F(LongAccountNameRoomTest, atTheLargerTextAShrinkAndBackLeavesTheSidebarAsItWas) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(false, nullptr, true);
  maximizeAndWait(w);
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int without = w->ShortcutsList->width();
  addAccount(w, QStringLiteral("Gemeinsames Haushaltskonto der Familie Beispielmann"));
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const int maximized = w->ShortcutsList->width();
  EXPECT_TRUE(namesAsTheRoomHasThem(w));
  if (w->SidebarWidthNeeded() > maximized) {
    EXPECT_EQ(maximized, without);
  }
  w->showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized(); }, 10000));
  restoreAndSize(w, 820, 600);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_TRUE(namesAsTheRoomHasThem(w));
  maximizeAndWait(w);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("long-account-name-larger-regrown"));
  EXPECT_EQ(w->ShortcutsList->width(), maximized);
  EXPECT_TRUE(namesAsTheRoomHasThem(w));
  clickSidebarRow(w, QStringLiteral("Checking"));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_TRUE(atItsLeast(*w->registerPage()->RegisterList));
}

// A report saved under a long name, maximized at the normal text: the name takes the sidebar
// only as far as the registers keep every payee and category they showed whole, whatever the
// page shown, and Checking beside it holds at least its least.
TEST_F(LongAccountNameRoomTest, aLongSavedReportNameLeavesTheRegistersTheirTexts) {
  MainWindow* w = openDemo(false, nullptr, true);
  maximizeAndWait(w);
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  CustomListBox& list = *w->registerPage()->RegisterList;
  const auto registerCuts = [&] {
    clickSidebarRow(w, QStringLiteral("Checking"));
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    return cut(list, {c.payee, c.category}).size();
  };
  const qsizetype cutBefore = registerCuts();
  const int unsaved = w->ShortcutsList->width();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO SavedReports (Name, Type, Period) VALUES (?, 1, 0)"),
      {QStringLiteral("Monthly expenses by category and payee for the household review meeting "
                      "with the tax adviser")},
      Data::CommitFlag::Yes);
  w->PopulateShortcutsList();
  openEveryFolder(*w->ShortcutsList);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  EXPECT_EQ(registerCuts(), cutBefore);
  EXPECT_TRUE(atItsLeast(list));
  const int sidebar = w->ShortcutsList->width();
  // Wider only as far as the registers read whole beside it.
  EXPECT_LE(sidebar, std::max(unsaved, w->centralWidget()->width() - w->PageMargins() -
                                           w->RegistersRoom().first));
  w->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  screenShot("CW_WINDOW_PICTURES", QStringLiteral("long-saved-report-name"));
  EXPECT_EQ(w->ShortcutsList->width(), sidebar);
}

}  // namespace
