// The notes window over the data file's settings row, and the Tools commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "AppTestSupport.h"
#include "Waits.h"
#include "app/CalculatorShell.h"
#include "app/MainWindowBase.h"
#include "app/windows/NotesWindow.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "ui/ButtonResultWindow.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/Openers.h"

namespace {

// Drives the notes window and the Tools commands through the application object and checks what
// reaches the settings row, the window preferences and the recorded prompts. A notes test opens a
// data file, writes the row directly, runs the command, closes the window and, where it needs the
// stored result, calls settle before reading it back. The command tests share one registry of
// window makers: they put simple windows in it or empty it, and clear it again when they have
// filled it. For a modal window the handler must be in place before the command runs, because it
// is what closes the window.
class NotesAndToolsTest : public AppTest::AppFixture {
 protected:
  // A failed assertion here leaves only this helper, not the test that called it. The test then
  // goes on with no open file.
  void openFile() {
    a().MainDatabase = UI::OpenDatabaseFile(nullptr, makeDataFile("Home.cwd"), QString());
    ASSERT_TRUE(a().MainDatabase);
  }
  // Reads the row past the window, and as a QVariant, so a test can tell NULL from an empty text.
  QVariant storedNotes() {
    return a().MainDatabase->SelectValue(
        QStringLiteral("SELECT Notes FROM Hollenmark WHERE ID = 1"));
  }
  // The text is bound, not pasted into the statement: carriage returns arrive unchanged, and a
  // null QVariant is stored as NULL.
  void storeNotes(const QVariant& notes) {
    a().MainDatabase->SQLExecute(QStringLiteral("UPDATE Hollenmark SET Notes = ? WHERE ID = 1"),
                                 {notes});
  }
  // Runs the command and then looks the window up, since the command hands back none. Hidden ones
  // are skipped, because a closed window can stay in the list until it is deleted. Gives null when
  // no notes window is showing.
  NotesWindow* openNotes() {
    a().HandleToolsNotes();
    for (QWidget* w : UI::windowList())
      if (auto* n = qobject_cast<NotesWindow*>(w); n && n->isVisible()) return n;
    return nullptr;
  }
  static void settle() {
    QCoreApplication::processEvents();
    // Outside an event loop processEvents leaves deferred deletions in the queue, so they are sent
    // by hand; the null receiver means those of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  MainWindowBase* addMainWindow() {
    auto* w = new MainWindowBase();
    a().MainWindows.append(w);
    // The first window added becomes the current one; later ones leave the pointer where it is.
    if (!a().MainWindowPointer) a().MainWindowPointer = w;
    w->show();
    return w;
  }
};

TEST_F(NotesAndToolsTest, notesAreReadWithThisPlatformsLineEndingsAndStoredWhenClosed) {
  openFile();
  // One of each line ending. The pair \r\n must count as a single break, so the field shows four
  // lines with three breaks and no empty line between "one" and "two".
  storeNotes(QStringLiteral("one\r\ntwo\rthree\nfour"));
  NotesWindow* notes = openNotes();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->windowTitle(), QStringLiteral("Coinwick Notes"));
  EXPECT_EQ(notes->NotesField->toPlainText(), QStringLiteral("one\ntwo\nthree\nfour"));
  EXPECT_EQ(notes->DateTimeButton->text(), QStringLiteral("&Insert date/time"));
  EXPECT_TRUE(notes->NotesField->tabChangesFocus());
  QTest::qWait(20);
  // The result of the save is not checked, so a folder that cannot be written does not fail the
  // test.
  notes->grab().save(QStringLiteral("/tmp/app-shell-notes-window.png"));

  // A second command brings this one forward.
  EXPECT_EQ(openNotes(), notes);
  // Getting the same pointer back is not proof enough: openNotes returns the first visible window
  // it meets, which could hide a second one. Hence the count.
  int visible = 0;
  for (QWidget* w : UI::windowList())
    if (qobject_cast<NotesWindow*>(w) && w->isVisible()) ++visible;
  EXPECT_EQ(visible, 1);

  notes->NotesField->setPlainText(QStringLiteral("changed"));
  notes->resize(500, 300);
  // Copied before the close, to compare with the window that is opened next from the stored
  // preferences.
  const QRect bounds = notes->geometry();
  notes->close();
  settle();
  EXPECT_EQ(storedNotes().toString(), QStringLiteral("changed"));
  EXPECT_EQ(Preferences::NotesWindowWidth, 500);
  EXPECT_EQ(Preferences::NotesWindowHeight, 300);
  EXPECT_FALSE(Preferences::NotesWindowMaximized);

  notes = openNotes();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->geometry(), bounds);
  notes->close();
}

TEST_F(NotesAndToolsTest, emptyNotesOpenEmptyAndStoreTheEmptyText) {
  openFile();
  // A null variant puts NULL in the row, as opposed to an empty text.
  storeNotes(QVariant());
  NotesWindow* notes = openNotes();
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->NotesField->toPlainText().isEmpty());
  notes->close();
  settle();
  EXPECT_EQ(storedNotes().toString(), QString());
  // This is the check that counts: NULL also reads as an empty string, so the line above would
  // pass even if nothing had been stored.
  EXPECT_FALSE(storedNotes().isNull());
}

TEST_F(NotesAndToolsTest, notesThatFailedToLoadAreNeverOverwritten) {
  openFile();
  storeNotes(QStringLiteral("precious"));
  // With the table renamed the window's read fails, while the file stays open and the row itself
  // survives under the other name.
  a().MainDatabase->SQLExecute(QStringLiteral("ALTER TABLE Hollenmark RENAME TO HollenmarkAway"));
  NotesWindow* notes = openNotes();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(prompts->errors().size(), 1);  // the wrapper's own report
  // The table gets its name back before the close, so a store would succeed and wipe the text.
  // Left renamed, the store would fail anyway and the test would prove nothing.
  a().MainDatabase->SQLExecute(QStringLiteral("ALTER TABLE HollenmarkAway RENAME TO Hollenmark"));
  notes->close();
  settle();
  EXPECT_EQ(storedNotes().toString(), QStringLiteral("precious"));
  // Still the one error from loading: closing tried no statement that failed.
  EXPECT_EQ(prompts->errors().size(), 1);
}

// The notes window opens by the rule every window with a stored frame does: the frame where it
// lies whole on the main screen's free area at the window's least size or more, else over its
// owner at its own size. An edited 64-bit left that a 32-bit cut would bring onto the screen
// (2^32 + 10) is off it.
TEST_F(NotesAndToolsTest, storedBoundsAreUsedOnlyWhenTheyFitTheScreen) {
  openFile();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // 64-bit, so that the last case can add 2^32 without overflow.
  const qint64 left = area.left() + 10, top = area.top() + 40;
  // QRect::right() is the last column inside, hence the + 1. On an area 1920 wide starting at 0,
  // right() is 1919 and left is 10: a width of 1910 covers columns 10 to 1919 and fits, while 1911
  // reaches column 1920 and does not.
  const struct {
    const char* name;
    qint64 left, width, height;
    bool used;
  } cases[] = {
      {"on the screen", left, 400, 300, true},
      {"to the area's right edge", left, area.right() + 1 - left, 300, true},
      {"a point past it", left, area.right() + 2 - left, 300, false},
      {"left of the area", area.left() - 1, 400, 300, false},
      {"a left past 32 bits", (qint64(1) << 32) + left, 400, 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All five are set on every pass, because closing the window in the pass before has stored its
    // own bounds over them.
    Preferences::NotesWindowLeft = c.left;
    Preferences::NotesWindowTop = top;
    Preferences::NotesWindowWidth = c.width;
    Preferences::NotesWindowHeight = c.height;
    Preferences::NotesWindowMaximized = false;
    NotesWindow* notes = openNotes();
    ASSERT_NE(notes, nullptr);
    // Used, it keeps its size and its place but for the border the whole frame keeps on the
    // area; else it has its own 600x400.
    const QRect at = notes->geometry();
    EXPECT_EQ(at.size(), c.used ? QSize(int(c.width), int(c.height)) : QSize(600, 400));
    if (c.used) {
      // The second case leaves no room for a border at the right edge, so the frame may move the
      // window a few pixels. The top has 40 free pixels above it and must match exactly.
      EXPECT_LE(std::abs(at.left() - int(c.left)), 4);
      EXPECT_EQ(at.top(), int(top));
    }
    // Holds for both outcomes: the fallback place over the owner must lie on the free area too.
    EXPECT_TRUE(area.contains(at));
    notes->close();
    settle();
  }
}

TEST_F(NotesAndToolsTest, closedMaximizedTheWindowKeepsItsNormalBoundsAndReopensMaximized) {
  openFile();
  Preferences::NotesWindowLeft = 30;
  Preferences::NotesWindowTop = 40;
  Preferences::NotesWindowWidth = 400;
  Preferences::NotesWindowHeight = 300;
  NotesWindow* notes = openNotes();
  ASSERT_NE(notes, nullptr);
  notes->showMaximized();
  // The flags on the window follow its state change events, so those must be delivered before the
  // flag is read.
  settle();
  EXPECT_TRUE(notes->mMaximized);
  notes->close();
  settle();
  EXPECT_TRUE(Preferences::NotesWindowMaximized);
  // The width from before maximizing, not the screen's. Storing the maximized size would leave
  // nothing to restore to.
  EXPECT_EQ(Preferences::NotesWindowWidth, 400);

  notes = openNotes();
  ASSERT_NE(notes, nullptr);
  EXPECT_TRUE(notes->windowState() & Qt::WindowMaximized);
  // Qt keeps the maximized bit when a maximized window is minimized. The flags must still say
  // minimized only, so that closing from here stores a window that reopens at its normal size.
  notes->showMinimized();
  settle();
  EXPECT_TRUE(notes->mMinimized);
  EXPECT_FALSE(notes->mMaximized);
  notes->close();
  settle();
  EXPECT_FALSE(Preferences::NotesWindowMaximized);
  EXPECT_EQ(Preferences::NotesWindowWidth, 400);
}

TEST_F(NotesAndToolsTest, insertDateTimeReplacesTheSelection) {
  openFile();
  // With the clock fixed, the moment the button inserts equals the one computed below; the real
  // time could pass into the next minute between the two.
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
  NotesWindow* notes = openNotes();
  ASSERT_NE(notes, nullptr);
  notes->NotesField->setPlainText(QStringLiteral("before SELECTED after"));
  QTextCursor cursor = notes->NotesField->textCursor();
  // "before " fills positions 0 to 6, so the word starts at 7 and its eight letters end before 15.
  // The spaces on both sides are outside the selection and must survive.
  cursor.setPosition(7);
  cursor.setPosition(15, QTextCursor::KeepAnchor);
  // textCursor() gives a copy; the selection takes effect only once it is set back.
  notes->NotesField->setTextCursor(cursor);
  notes->DateTimeButton->Push();
  // Made by the window's own function, so the comparison holds whatever date format the default
  // locale has.
  const QString stamp = NotesWindow::DateTimeText(QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
  EXPECT_EQ(notes->NotesField->toPlainText(),
            QStringLiteral("before ") + stamp + QStringLiteral(" after"));
  EXPECT_TRUE(stamp.contains(QStringLiteral("2025")));
  notes->close();
}

TEST_F(NotesAndToolsTest, theWindowOpensInTheTextAndAltInsertsTheMomentThere) {
  openFile();
  storeNotes(QStringLiteral("list"));
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
  NotesWindow* notes = openNotes();
  ASSERT_NE(notes, nullptr);
  // No widget has the keyboard focus until the window is active, and the keys below are sent to
  // the focused one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(notes));
  EXPECT_EQ(QApplication::focusWidget(), notes->NotesField);
  // Without this the typing could land in front of "list".
  notes->NotesField->moveCursor(QTextCursor::End);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" milk "));
  // The letter comes from the ampersand in the button's caption. A button pressed this way can act
  // after a short delay, so the text is awaited rather than read at once.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
  const QString stamp = NotesWindow::DateTimeText(QDateTime(QDate(2025, 3, 7), QTime(9, 5)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return notes->NotesField->toPlainText().contains(stamp); }));
  EXPECT_EQ(QApplication::focusWidget(), notes->NotesField) << "typing goes on in the text";
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("."));
  EXPECT_EQ(notes->NotesField->toPlainText(), QStringLiteral("list milk ") + stamp + ".");
  notes->close();
}

TEST_F(NotesAndToolsTest, theInsertedTimeHasHoursAndMinutesInEveryLocale) {
  struct Case {
    QLocale locale;
    const char* time;
  };
  const Case cases[] = {{QLocale::c(), "09:05"},
                        {QLocale(QStringLiteral("en_US")), "9:05"},
                        {QLocale(QStringLiteral("en_GB")), "09:05"},
                        {QLocale(QStringLiteral("de_DE")), "09:05"}};
  // The 47 seconds are chosen to be recognisable: no digits of the date or of 09:05 form "47", so
  // finding it means that seconds were written.
  const QDateTime moment(QDate(2025, 3, 7), QTime(9, 5, 47));
  for (const Case& c : cases) {
    QLocale::setDefault(c.locale);
    const QString stamp = NotesWindow::DateTimeText(moment);
    EXPECT_TRUE(stamp.contains(QLatin1String(c.time))) << stamp.toStdString();
    EXPECT_FALSE(stamp.contains(QLatin1String("47"))) << stamp.toStdString();
    // Cutting the seconds out of a locale's format could leave their separator behind.
    EXPECT_FALSE(stamp.endsWith(u':')) << stamp.toStdString();
  }
  // The default locale belongs to the whole process. The checks in the loop are EXPECTs, so a
  // failing one still gets here to restore it.
  QLocale::setDefault(QLocale::system());
}

TEST_F(NotesAndToolsTest, savedReportsWithoutAnySayThereAreNoneAndOpenNoWindow) {
  openFile();
  MainWindowBase* w = addMainWindow();
  int made = 0;
  // The maker holds a reference to the local counter, so it must leave the registry before the
  // test ends.
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("SavedReportsWindow"),
                                               [&]() -> QWidget* {
                                                 ++made;
                                                 return new ButtonResultWindow();
                                               });
  a().HandleToolsSavedReports();
  EXPECT_EQ(made, 0);
  EXPECT_EQ(w->mShortcutRefills, 0);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kThereAreNoSavedReports());
  prompts->asked.clear();

  a().MainDatabase->SQLExecute(
      QStringLiteral("INSERT INTO SavedReports (Name) VALUES ('Monthly')"));
  // Stands in for the user: without it the modal window would wait for an answer that never comes.
  UI::ScopedModalHandler handler([](QWidget* window) { window->close(); });
  a().HandleToolsSavedReports();
  EXPECT_EQ(made, 1);
  // Refilled after a plain close, with no confirmation needed, unlike the preferences further
  // down.
  EXPECT_EQ(w->mShortcutRefills, 1);
  UI::windowOpeners().Clear();
}

TEST_F(NotesAndToolsTest, aToolWindowNotAvailableIsNamedByItsCaption) {
  openFile();
  // Without a saved report that command would stop at its "there are none" message and never look
  // for the window.
  a().MainDatabase->SQLExecute(
      QStringLiteral("INSERT INTO SavedReports (Name) VALUES ('Monthly')"));
  UI::windowOpeners().Clear();
  const struct {
    void (App::*command)();
    QString caption;
  } cases[] = {{&App::HandleToolsCategories, QStringLiteral("Categories")},
               {&App::HandleToolsPayees, QStringLiteral("Payees")},
               {&App::HandleToolsOptions, QStringLiteral("Preferences")},
               {&App::HandleToolsSavedReports, QStringLiteral("Saved reports")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    prompts->asked.clear();
    (a().*c.command)();
    ASSERT_EQ(prompts->messages().size(), 1);
    const QString text = prompts->messages().first().text;
    EXPECT_EQ(text, Strings::kWindowNotAvailable().arg(c.caption));
    // Catches the registry's name, such as "PayeesWindow", being shown in place of the caption.
    EXPECT_FALSE(text.contains(QLatin1String("Window"))) << text.toStdString();
  }
}

// What the lists changed is told to every workspace once they close, whatever page it shows.
TEST_F(NotesAndToolsTest, categoriesAndPayeesTellEveryWorkspaceOnceTheyClose) {
  openFile();
  MainWindowBase* w = addMainWindow();
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("CategoriesWindow"),
                                               [] { return new ButtonResultWindow(); });
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("PayeesWindow"),
                                               [] { return new ButtonResultWindow(); });
  UI::ScopedModalHandler handler([](QWidget* window) { window->close(); });
  w->SwitchPage(7, -1, -1, false);
  // Taken after the switch, so that whatever the switch itself counted is left out.
  const int before = w->mPageRefreshes;
  a().HandleToolsCategories();
  EXPECT_EQ(w->mPageRefreshes, before + 1);
  w->SwitchPage(4, 5, -1, false);  // the register shown: one more
  a().HandleToolsCategories();
  a().HandleToolsPayees();
  // One from the first categories call, one from the switch to page 4, then one each from
  // categories and payees: 1 + 1 + 1 + 1.
  EXPECT_EQ(w->mPageRefreshes, before + 4);
  EXPECT_EQ(w->mShortcutRefills, 0);
  UI::windowOpeners().Clear();
}

TEST_F(NotesAndToolsTest, confirmedOptionsRefreshEveryMainWindowAndCancelledNone) {
  openFile();
  MainWindowBase* first = addMainWindow();
  MainWindowBase* second = addMainWindow();
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("PreferencesWindow"),
                                               [] { return new ButtonResultWindow(); });
  {
    // The block ends this handler before the confirming one is installed.
    UI::ScopedModalHandler cancel([](QWidget* window) { window->close(); });
    a().HandleToolsOptions();
  }
  EXPECT_EQ(first->mShortcutRefills + second->mShortcutRefills, 0);
  {
    UI::ScopedModalHandler confirm([](QWidget* window) {
      // Zero is the confirmed result. The handler above leaves the result as the window was made
      // with, which counts as cancelled.
      static_cast<ButtonResultWindow*>(window)->ButtonResult = 0;
      window->close();
    });
    a().HandleToolsOptions();
  }
  EXPECT_EQ(first->mShortcutRefills, 1);
  EXPECT_EQ(second->mShortcutRefills, 1);
  UI::windowOpeners().Clear();
}

TEST_F(NotesAndToolsTest, aToolWindowNotYetAvailableIsSaidSo) {
  openFile();
  UI::windowOpeners().Clear();
  a().HandleToolsPayees();
  ASSERT_EQ(prompts->messages().size(), 1);
}

TEST_F(NotesAndToolsTest, aCalculatorThatCannotStartIsOneMessageSayingWhereToSetIt) {
  a().Initialize();
  writeFile(QDir(appDataFolder()).filePath("Advanced Prefs"),
            "CalculatorProgram=/nonexistent/calculator\n");
  a().HandleToolsCalculator();
  EXPECT_TRUE(prompts->asked.isEmpty());  // the command returns at once
  // The failed start is reported later from the event loop, so it is awaited for up to five
  // seconds.
  ASSERT_WAIT_EQ(prompts->messages().size(), 1, 5000);
  EXPECT_EQ(prompts->messages().first().text,
            Strings::kCalculatorCouldNotBeStarted().arg(
                QStringLiteral("/nonexistent/calculator"),
                QDir::toNativeSeparators(QDir(appDataFolder()).filePath("Advanced Prefs"))));
  // Gives a late second report time to arrive before the check that there is none.
  QTest::qWait(20);
  EXPECT_TRUE(prompts->errors().isEmpty());  // no error report: nothing in the program failed
}

TEST_F(NotesAndToolsTest, escapeClosesTheNotesNumberItemsAndAboutWindows) {
  openFile();
  auto escape = [](QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The key goes to the focused control, or to the window itself when none takes focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
  };
  // The modeless ones, shown by their commands.
  const struct {
    const char* name;
    bool (App::*command)();
  } modeless[] = {{"Notes", &App::_ToolsNotes_Action}, {"About", &App::_HelpAbout_Action}};
  for (const auto& c : modeless) {
    SCOPED_TRACE(c.name);
    (a().*c.command)();
    QWidget* shown = UI::frontmostWindow();
    ASSERT_TRUE(shown);
    escape(shown);
    // Only now: escape still reads the closed window's class name for its failure message, so the
    // deletion has to come after it.
    settle();
  }
  // The number items manager, modal.
  int modal = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    ++modal;
    escape(w);
  });
  a()._ToolsNumberItems_Action();
  // The checks for this window run inside the handler, so without the count a command that opened
  // nothing would pass.
  EXPECT_EQ(modal, 1);
  EXPECT_TRUE(prompts->asked.isEmpty());
}

}  // namespace
