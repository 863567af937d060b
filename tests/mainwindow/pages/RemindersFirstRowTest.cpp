// The reminders page of a new file without reminders: the first one added through the real
// editor, the last one deleted and another added, each leaves the page as a restart shows it,
// every column whole and nothing to scroll sideways, in the default and a maximized window.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "PagesTestSupport.h"
#include "app/App.h"
#include "data/CWDatabase.h"
#include "entities/reminders/ReminderWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RemindersPage.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/services/Clock.h"
#include "platform/splitter/WindowSplitter.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"

namespace {

// What a user sees of the page: where the splitter stands and the list's column widths.
struct Seen {
  int splitter = 0;
  QList<int> columns;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  out << "splitter " << s.splitter << ", columns";
  for (int w : s.columns) out << ' ' << w;
  return out;
}

class RemindersFirstRowTest : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2026, 12, 31), QTime(9, 30)));
    saved = UI::windowOpeners();
    Program::InstallProgramWindows();
    // As the new-file wizard leaves it: the seed data, the categories and one account.
    std::shared_ptr<Data::CWDatabase> db =
        Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("New.cwd")));
    ASSERT_TRUE(db);
    {
      Data::Transaction t(*db);
      db->AddDefaultCategories();
      t.commit();
    }
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('Girokonto', 0, "
                       "(SELECT ID FROM Currencies WHERE BaseCurrency = 1))"),
        Data::CommitFlag::No);
    app().MainDatabase = db;
  }
  void TearDown() override {
    UI::windowOpeners() = saved;
    PageFixture::TearDown();
  }

  RemindersPage& page() { return *window->remindersPage(); }

  // A window opened on the file at the size, on the reminders page once it is laid out.
  void openPage(int width, int height) {
    window.reset();
    showAt(width, height);
    window->InitiateWindow();
    window->SwitchPage(PageNavigation::kReminders, -1, -1, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().RemindersSplitter->LaidOut; }, 20000));
    QCoreApplication::processEvents();
  }

  Seen seen() {
    QCoreApplication::processEvents();
    Seen s;
    s.splitter = page().RemindersSplitter->Position();
    CustomListBox& list = *page().ReminderList;
    for (int c = 0; c < list.header()->count(); ++c) s.columns << list.header()->sectionSize(c);
    return s;
  }

  // Add, the editor filled and saved as the user did.
  void addRent() {
    int editors = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* e = qobject_cast<ReminderWindow*>(w);
      if (!e) return;
      ++editors;
      e->DescriptionField->setFocus(Qt::OtherFocusReason);
      QTest::keyClicks(e->DescriptionField, QStringLiteral("Miete"));
      e->DebitField->setFocus(Qt::OtherFocusReason);
      QTest::keyClicks(e->DebitField, QStringLiteral("850"));
      e->NextDateField->setDateValue(QDateTime(QDate(2027, 1, 15), QTime()));
      e->MonthCheckBoxes[14]->click();
      e->RecordButtonsContainer1->RecordButton()->click();
    });
    page().NewReminderButton->Push();
    ASSERT_EQ(editors, 1);
    ASSERT_EQ(page().ReminderList->RowCount(), 1);
  }

  // Every column shows its texts whole beside the others, nothing beyond the list's width.
  void expectWhole(const char* when) {
    SCOPED_TRACE(when);
    QCoreApplication::processEvents();
    CustomListBox& list = *page().ReminderList;
    const QFontMetrics metrics(list.listFont());
    int used = 0;
    for (int c = 0; c < list.header()->count(); ++c) {
      used += list.header()->sectionSize(c);
      EXPECT_GT(list.header()->sectionSize(c), metrics.horizontalAdvance(list.Cell(0, c))) << c;
      EXPECT_GE(list.header()->sectionSize(c), list.HeadingWidthNeeded(c)) << c;
    }
    EXPECT_LE(used, list.viewport()->width());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
  }

  UI::WindowOpeners saved;
};

TEST_F(RemindersFirstRowTest, theFirstReminderAndOneAfterTheLastDeletedShowAsAfterARestart) {
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"the default window", 1110, 766}, {"maximized on 1280 x 720", 1280, 690}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    app().MainDatabase->SQLExecuteSafe(QStringLiteral("DELETE FROM Reminders"),
                                       Data::CommitFlag::No);
    ASSERT_NO_FATAL_FAILURE(openPage(size.width, size.height));
    // Nothing to list: the list at its designed width, the calendar the rest.
    EXPECT_EQ(Platform::WindowSplitter::currentGeometry(page().ReminderList).width(), 444);
    const Seen empty = seen();

    ASSERT_NO_FATAL_FAILURE(addRent());
    expectWhole("the first one added");
    const Seen added = seen();
    ASSERT_NO_FATAL_FAILURE(openPage(size.width, size.height));
    expectWhole("after a restart");
    EXPECT_EQ(added, seen());

    // The last one deleted: as empty as before; one added again: as after the restart.
    page().ReminderList->ListIndex(0);
    prompts->answerYes();
    page().DeleteReminderButton->Push();
    ASSERT_EQ(page().ReminderList->RowCount(), 0);
    EXPECT_EQ(seen().splitter, empty.splitter);
    ASSERT_NO_FATAL_FAILURE(addRent());
    expectWhole("added after the last was deleted");
    EXPECT_EQ(seen(), added);
  }
}

}  // namespace
