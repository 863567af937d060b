// Windows that do not wait live beside the main window: Find and Notes come up in front, then
// either window can be in front and each minimizes on its own, also after the window a Notes
// window was opened from has closed. The prompts a window asks (a message, the print dialog)
// belong to that window, never to the program's hidden leader window.
#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "StackingFixture.h"
#include "app/ReportDatabases.h"
#include "app/menus/MainMenuBar.h"
#include "data/DataFiles.h"
#include "app/menus/MenuItems.h"
#include "app/windows/NotesWindow.h"
#include "find/FindWindow.h"
#include "mainwindow/PageNavigation.h"
#include "platform/prompts/Prompts.h"

namespace {

using WindowStack::belongsTo;
using WindowStack::isAbove;

class WindowsBesideTest : public StackingTest {
 protected:
  template <typename W>
  W* shown() {
    W* found = nullptr;
    (void)QTest::qWaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<W*>(w); t && t->isVisible()) found = t;
      return found != nullptr;
    }, 20000);
    return found;
  }
  // The Window menu's entry for the window, as the user chooses it.
  void chooseInWindowMenu(QWidget* window) {
    MenuItemWindow item(QStringLiteral("window"), WindowHandle(window));
    item.RunOwnAction();
  }
  // The window in sight and not minimized, as the window manager shows it.
  static bool inSight(QWidget* w) {
    return QTest::qWaitFor([&] { return w->isVisible() && !w->isMinimized(); }, 20000);
  }
  static bool minimized(QWidget* w) {
    return QTest::qWaitFor([&] { return w->isMinimized(); }, 20000);
  }
};

TEST_F(WindowsBesideTest, findAndNotesComeUpInFrontThenLiveBesideTheMainWindow) {
  ASSERT_TRUE(app()._EditFind_Action());
  FindWindow* find = shown<FindWindow>();
  ASSERT_TRUE(find);
  expectInFront(find, "find opened");
  EXPECT_EQ(WindowStack::transientFor(find), 0u) << "Find belongs to a window";

  // The main window chosen in the Window menu comes in front of Find.
  chooseInWindowMenu(main);
  EXPECT_TRUE(isAbove(main, find)) << "the main window stays behind Find";
  chooseInWindowMenu(find);
  EXPECT_TRUE(isAbove(find, main));

  // Each minimizes on its own.
  find->showMinimized();
  ASSERT_TRUE(minimized(find));
  EXPECT_TRUE(inSight(main)) << "minimizing Find minimized the main window";
  chooseInWindowMenu(find);
  ASSERT_TRUE(inSight(find));
  main->showMinimized();
  ASSERT_TRUE(minimized(main));
  EXPECT_TRUE(inSight(find)) << "minimizing the main window minimized Find";
  chooseInWindowMenu(main);
  ASSERT_TRUE(inSight(main));

  // Notes opened while Find is in front, then Find closes: Notes stays in front of the main
  // window, which again can come in front of it.
  activate(find);
  ASSERT_TRUE(app()._ToolsNotes_Action());
  NotesWindow* notes = shown<NotesWindow>();
  ASSERT_TRUE(notes);
  expectInFront(notes, "notes opened from find", find);
  EXPECT_EQ(WindowStack::transientFor(notes), 0u) << "Notes belongs to a window";
  find->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !find->isVisible(); }, 20000));
  EXPECT_TRUE(isAbove(notes, main)) << "Notes dropped behind the main window";
  chooseInWindowMenu(main);
  EXPECT_TRUE(isAbove(main, notes));
  notes->close();
}

// The real dialogs, each found while it waits and checked for the window it belongs to.
TEST_F(WindowsBesideTest, aMessageAndThePrintDialogBelongToTheWindowThatAsks) {
  Platform::setPrompts(nullptr);
  const auto answerWhenShown = [this](QStringList* owners) {
    QTimer::singleShot(0, qApp, [this, owners] {
      QWidget* dialog = nullptr;
      (void)QTest::qWaitFor([&] {
        dialog = QApplication::activeModalWidget();
        return dialog && dialog->isVisible();
      }, 20000);
      if (!dialog) return;
      *owners << (belongsTo(dialog, main) ? QStringLiteral("main") : QStringLiteral("other"));
      shoot(dialog, QString::fromLatin1(dialog->metaObject()->className()));
      if (auto* box = qobject_cast<QDialog*>(dialog)) box->reject();
    });
  };
  QStringList owners;
  answerWhenShown(&owners);
  Platform::msgBox(QStringLiteral("A message while the main window is in front."));
  // File > Print on a register with a row, as the program lays out its pages.
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  ASSERT_FALSE(failure.failed());
  const qint64 checking = app().MainDatabase->SelectValue(
      QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'")).toLongLong();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) "
                     "VALUES (%1, '2025-03-01', 12.5)").arg(checking), true);
  main->SwitchPage(PageNavigation::kRegister, checking, -1, false);
  if (!app().PSetup) app().PSetup = std::make_unique<QPrinter>();
  answerWhenShown(&owners);
  main->HandlePrint();
  Platform::setPrompts(prompts.get());
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  App::setBundleResourcesFolderOverride(QString());
  EXPECT_EQ(owners, (QStringList{"main", "main"}));
}

}  // namespace
