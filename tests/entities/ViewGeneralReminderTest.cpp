// The memo reminder viewer: its text, Record and Cancel, and the advance its caller makes.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include "EntitiesTestSupport.h"
#include "entities/reminders/ViewGeneralReminderWindow.h"
#include "scheduling/AutoRecord.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"

namespace {

class ViewGeneralReminderTest : public EntitiesTest::EditorTest {
 protected:
  // The viewer is installed for each test, since opening a memo reminder goes through it.
  void SetUp() override {
    EditorTest::SetUp();
    Entities::InstallGeneralReminderViewer();
  }
  // An empty viewer replaces the installed one, so it does not carry over into other tests.
  void TearDown() override {
    UI::setGeneralReminderViewer({});
    EditorTest::TearDown();
  }
  // Both type flags are 0, which makes this a memo reminder. Each starts on 2025-03-20, and only
  // the repeat differs: "0,7" moves it on by seven days, "4" happens once.
  qint64 memo(const QString& repeat) {
    return insert(QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, "
                                 "TransactionReminder, LoanReminder, Memo, Repeat) VALUES "
                                 "('Call the plumber', '2025-03-20', 0, 0, 'Ask about the "
                                 "boiler.', ?)"),
                  {repeat});
  }
  QString dateOf(qint64 id) {
    return value(QStringLiteral("SELECT ReminderDate FROM Reminders WHERE ID = ?"), {id})
        .toString();
  }
};

TEST_F(ViewGeneralReminderTest, theTextKeepsItsEmptyLines) {
  const QDate d(2025, 3, 20);
  // The month name depends on the locale, so the expected day is formatted at run time instead of
  // being written out.
  const QString day = QLocale().toString(d, QStringLiteral("MMM d, yyyy"));
  EXPECT_EQ(ViewGeneralReminderWindow::ReminderText(d, QStringLiteral("Plumber"), {}),
            day + QStringLiteral("\nPlumber\n\n"));
  // The layout is day, newline, description, two newlines, memo. With no description the three
  // newlines meet, so the memo keeps its place on the fourth line.
  EXPECT_EQ(ViewGeneralReminderWindow::ReminderText(d, {}, QStringLiteral("memo")),
            day + QStringLiteral("\n\n\nmemo"));
}

TEST_F(ViewGeneralReminderTest, returnRecordsAndMovesTheReminderOnClosingLeavesItDue) {
  const qint64 id = memo(QStringLiteral("0,7"));
  int shown = 0;
  {
    // Plays the user: it runs while the open call below is still in progress, and what it does to
    // the window decides that call's result.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* viewer = qobject_cast<ViewGeneralReminderWindow*>(w);
      ASSERT_TRUE(viewer);
      // Counted so that the check after the block fails if the viewer never appeared; otherwise
      // the expectations in here would be skipped unnoticed.
      ++shown;
      EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Record Reminder"));
      EXPECT_EQ(viewer->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("Record"));
      // Only the end of the text is compared, which leaves out the locale-dependent date.
      EXPECT_TRUE(viewer->ReminderArea->toPlainText().endsWith(
          QStringLiteral("\nCall the plumber\n\nAsk about the boiler.")));
      EXPECT_TRUE(viewer->ReminderArea->isReadOnly());
      const QString folder = QStringLiteral("/tmp/i33-shots");
      QDir().mkpath(folder);
      viewer->grab().save(folder + QStringLiteral("/ViewGeneralReminder-light.png"));
      {
        UiTest::ScopedDarkPalette dark;
        // The viewer was built before the palette changed, so the dark one is handed to it
        // directly.
        viewer->setPalette(QApplication::palette());
        viewer->grab().save(folder + QStringLiteral("/ViewGeneralReminder-dark.png"));
      }
      // Comes last because it ends the viewer, and everything above needs it open.
      QTest::keyClick(viewer->OKCancelButtonsContainer1->OKButton(), Qt::Key_Return);
    });
    EXPECT_TRUE(UI::OpenViewReminderWindow(*db, id, false));
  }
  EXPECT_EQ(shown, 1);
  // Recording moves the date seven days, from 20 to 27 March.
  EXPECT_EQ(dateOf(id), QStringLiteral("2025-03-27"));
  {
    // Closing without Record makes the call return false, and the date stays at 27 March.
    UI::ScopedModalHandler handler([&](QWidget* w) { w->close(); });
    EXPECT_FALSE(UI::OpenViewReminderWindow(*db, id, false));
  }
  EXPECT_EQ(dateOf(id), QStringLiteral("2025-03-27"));

  // A once-only memo reminder recorded is gone.
  const qint64 once = memo(QStringLiteral("4"));
  {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      qobject_cast<ViewGeneralReminderWindow*>(w)->OKCancelButtonsContainer1->OKButton()->click();
    });
    EXPECT_TRUE(UI::OpenViewReminderWindow(*db, once, false));
  }
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Reminders WHERE ID = ?"), {once}), 0);
  // Automatic: no window, the reminder moves on.
  UI::ScopedModalHandler none([&](QWidget*) { ADD_FAILURE() << "a window was shown"; });
  // The last argument selects automatic recording. The handler above stays in place to the end of
  // the test, so showing any window would fail it.
  EXPECT_TRUE(UI::OpenViewReminderWindow(*db, id, true));
  // Seven days after 27 March, across the month's end, is 3 April.
  EXPECT_EQ(dateOf(id), QStringLiteral("2025-04-03"));
}

}  // namespace
