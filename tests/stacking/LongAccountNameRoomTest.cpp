// A long account name added under a window manager on a laptop's screen, maximized, at the large
// text in German (File > New account…, its name typed, Save): the sidebar follows the name as far
// as the registers keep their least, and the register beside it then holds that least, its
// payees and categories ten characters each and its figures whole; the reminders beside it keep
// theirs, their descriptions ten characters beside whole dates, amounts and states.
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
  qint64 textSizeBefore = Preferences::TextSize;
};

// A name that reads whole beside the registers at their least, and one far longer: the first
// takes its width, the second the registers' bound, and Checking beside it holds its least.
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
    if (names <= bound) {
      EXPECT_EQ(sidebar, names);
    } else {
      EXPECT_EQ(sidebar, std::max(bound, w->SidebarLeastWidth()));
    }
    EXPECT_TRUE(atItsLeast(list)) << "sidebar " << sidebar << " of " << names;
    // The reminders beside the same sidebar hold their least too.
    w->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("long-account-name-reminders-%1").arg(name.size()));
    EXPECT_EQ(w->ShortcutsList->width(), sidebar);
    EXPECT_TRUE(remindersAtTheirLeast(*w->remindersPage()));
    TearDown();
    SetUp();
  }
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
