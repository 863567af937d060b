// The sidebar beside every page at its least, under a window manager, as a new user goes: the
// demo opened fresh at the larger text size, the Reminders tab clicked, a long account added
// through File > New account… (its name and initial balance typed, Save), then every page
// visited in turn and the program quit and started again. The sidebar follows the new name only
// as far as it leaves the page that needs most its least, and stays as wide from page to page.
#include <QProcess>

#include "ProgramRuns.h"
#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "data/AccountTypes.h"
#include "entities/AccountWindow.h"
#include "mainwindow/pages/BudgetPage.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/shapes/Shapes.h"
#include "ui/controls/CustomAmountField.h"

namespace {

const QString kLongName = QStringLiteral("Livret A vacances d'été de la famille");

class SidebarPagesLeastTest : public ColumnsRoomTest {
 protected:
  static void sizeTo(MainWindow* w, int width, int height) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("windowsize"), QString::number(w->winId()),
                                 QString::number(width), QString::number(height)}),
              0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(width, height); }, 20000))
        << w->width() << "x" << w->height();
    ASSERT_TRUE(WindowStack::sizeSettled(w));
  }
  // A click on a navigation tab's caption (0 Accounts, 1 Reminders, 2 Budget, 4 Invoices,
  // 5 Overview), the page it opens shown.
  static void clickTab(MainWindow* w, int tab, qint64 page) {
    QTest::mouseClick(w->NavTabLabel(tab), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->CurrentPage == page; }, 5000)) << tab;
    ASSERT_TRUE(WindowStack::sizeSettled(w));
  }
  // File > New account…: the name and the initial balance typed, Save.
  static void addAccount(MainWindow* w, const QString& name, const QString& balance) {
    bool typed = false;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* editor = qobject_cast<Entities::AccountWindow*>(shown);
      if (!editor || typed) return;
      ASSERT_TRUE(TestSupport::activateWindow(editor));
      // As typed: a letter beyond ASCII comes as its own key with its text.
      for (const QChar c : name)
        if (c.unicode() < 128)
          QTest::keyClick(editor->NameField, c.toLatin1());
        else
          QTest::sendKeyEvent(QTest::Click, editor->NameField, Qt::Key(c.toUpper().unicode()),
                              QString(c), Qt::NoModifier);
      ASSERT_EQ(editor->NameField->text(), name);
      editor->InitialBalanceField->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(editor->InitialBalanceField, balance);
      QTest::keyClick(editor->InitialBalanceField, Qt::Key_Tab);
      typed = true;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(app()._FileNewAccount_Action());
    ASSERT_TRUE(typed);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
  }
  // What the page that needs most leaves the sidebar right now: the registers at their least,
  // the reminders' list and calendar, the budget's list and the invoices' panes at theirs.
  static int besideEveryPage(MainWindow* w) {
    const int registers = w->RegistersRoom().second;
    const int needs[] = {registers > 0 ? w->PageMargins() + registers : 0,
                         w->PageLeastBesideSidebar(w->RemindersPageLeast()),
                         w->PageLeastBesideSidebar(w->BudgetPageLeast()),
                         w->PageLeastBesideSidebar(w->InvoicesPageLeast())};
    return w->centralWidget()->width() - *std::max_element(std::begin(needs), std::end(needs));
  }
  static MainWindow* quitAndStartAgain(MainWindow* w) {
    const QString file = app().MainDatabase->DatabaseFile();
    w->close();
    QCoreApplication::processEvents();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    ProgramRuns::endProgram();
    Preferences::ResetAllToDefaults();
    ProgramRuns::takeSettingsLeft(left);
    auto* again = new MainWindow();
    app().MainWindowPointer = again;
    app().MainWindows.append(again);
    app().InitialFilename = file;
    again->InitiateWindow();
    app().InitialFilename.clear();
    again->show();
    again->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(again, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->frameGeometry() != again->geometry(); }, 5000));
    EXPECT_TRUE(WindowStack::sizeSettled(again));
    openEveryFolder(*again->ShortcutsList);
    EXPECT_TRUE(WindowStack::sizeSettled(again));
    return again;
  }
};

// The demo as it comes (its registers need most at this size), and the same file with every
// account an investment account, whose registers are never measured: there the reminders'
// page needs most, and beside a window of 1022 (a 1024×700 screen's) it leaves the sidebar
// less than the window's share of 306. Each at Larger, the window fresh at its first size, then
// 1022 wide.
TEST_F(SidebarPagesLeastTest, aLongNameTakesTheSidebarNoWiderThanThePagesLeaveItOnEveryPage) {
  const struct {
    const char* name;
    std::function<void(Data::CWDatabase&)> change;
    int width;
  } files[] = {
      {"the demo, at its first size", nullptr, 0},
      {"the demo, 1022 wide", nullptr, 1022},
      {"the demo's accounts all investments, 1022 wide",
       [](Data::CWDatabase& db) {
         db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Type = ? WHERE " CW_NOT_CATEGORY),
                           {Data::kInvestment}, Data::CommitFlag::Yes);
       },
       1022},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    Preferences::TextSize = 2;
    MainWindow* w = openDemo(false, f.change, true);
    openEveryFolder(*w->ShortcutsList);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    if (f.width > 0) sizeTo(w, f.width, 680);
    clickTab(w, 1, PageNavigation::kReminders);
    addAccount(w, kLongName, QStringLiteral("1234.56"));
    openEveryFolder(*w->ShortcutsList);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    screenShot("CW_WINDOW_PICTURES",
               QStringLiteral("sidebar-pages-least-%1").arg(f.width > 0 ? f.width : w->width()));
    // The new name wants more than the pages leave: the sidebar stops where they leave it, at
    // its own least at most, and the calendar keeps its least beside it where the page has it.
    const int sidebar = w->ShortcutsList->width();
    const int least = w->SidebarLeastWidth();
    EXPECT_LE(sidebar, std::max(least, besideEveryPage(w)));
    EXPECT_GT(w->SidebarWidthNeeded(), sidebar);
    Platform::CalendarView* calendar = w->remindersPage()->ReminderCalendar;
    if (sidebar > least) {
      EXPECT_GE(calendar->width(), calendar->LeastWidth());
    }
    // From page to page, and over a quit and a start again at the same size, as wide.
    for (const auto& [tab, page] : {std::pair{2, PageNavigation::kBudget},
                                    std::pair{4, PageNavigation::kInvoices},
                                    std::pair{0, PageNavigation::kAccounts},
                                    std::pair{5, PageNavigation::kOverview},
                                    std::pair{1, PageNavigation::kReminders}}) {
      clickTab(w, tab, page);
      EXPECT_EQ(w->ShortcutsList->width(), sidebar) << tab;
      EXPECT_LE(w->ShortcutsList->width(), std::max(least, besideEveryPage(w))) << tab;
    }
    const QSize size = w->size();
    w = quitAndStartAgain(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == size; }, 20000))
        << w->width() << "x" << w->height();
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    clickTab(w, 1, PageNavigation::kReminders);
    EXPECT_EQ(w->ShortcutsList->width(), sidebar);
    EXPECT_FALSE(w->NavShortcutsSplitter->Dragged);
    TearDown();
    SetUp();
  }
}

// The sidebar's bound is the least over every page, whichever of them has been shown: the
// overview, the budget opened for the first time and the overview again leave the sidebar as
// wide, fresh and after the program is started again, and the budget is read for it once. The
// demo as it comes at the large text in a window of 820×600 and at the normal size in one of
// 1024×700 (its registers need most there), and a file of investment accounts alone with a long
// name, whose registers are never measured: beside a window of 820 the budget needs most, and
// its least known only once its page was shown narrowed the sidebar there.
TEST_F(SidebarPagesLeastTest, theBudgetShownOrNotTheSidebarIsAsWideOnEveryPage) {
  const auto investments = [](Data::CWDatabase& db) {
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Type = ? WHERE " CW_NOT_CATEGORY),
                      {Data::kInvestment}, Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = ? WHERE Name = 'Visa'"),
                      {kLongName}, Data::CommitFlag::Yes);
  };
  const struct {
    const char* what;
    int textSize, width, height;
    std::function<void(Data::CWDatabase&)> change;
  } states[] = {{"the demo, 820x600 Large", 1, 820, 600, nullptr},
                {"the demo, 1024x700", 0, 1024, 700, nullptr},
                {"investments, 820x600", 0, 820, 600, investments}};
  for (const auto& s : states) {
    SCOPED_TRACE(s.what);
    Preferences::TextSize = s.textSize;
    MainWindow* w = openDemo(false, s.change, true);
    restoreAndSize(w, s.width, s.height);
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    openEveryFolder(*w->ShortcutsList);
    clickTab(w, 5, PageNavigation::kOverview);
    const int sidebar = w->ShortcutsList->width();
    const int budget = w->BudgetPageLeast();
    EXPECT_GT(budget, 0);
    const auto visit = [&](const char* when) {
      for (const auto& [tab, page] :
           {std::pair{5, PageNavigation::kOverview}, std::pair{2, PageNavigation::kBudget},
            std::pair{5, PageNavigation::kOverview}}) {
        clickTab(w, tab, page);
        EXPECT_EQ(w->ShortcutsList->width(), sidebar) << when << " " << tab;
        EXPECT_EQ(w->BudgetPageLeast(), budget) << when << " " << tab;
      }
      EXPECT_EQ(w->budgetPage()->ListLeastMeasures(), 1) << when;
    };
    visit("fresh");
    const QSize size = w->size();
    w = quitAndStartAgain(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == size; }, 20000))
        << w->width() << "x" << w->height();
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    visit("started again");
    TearDown();
    SetUp();
  }
}

}  // namespace
