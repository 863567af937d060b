// Windows that do not wait: Find comes up in front of the main window it belongs to and stays
// there; Notes comes up in front, then lives beside the main window, either in front, also after
// the window it was opened from has closed. The prompts a window asks (a message, the print dialog,
// the new-file wizard's first message) belong to that window, never to the program's hidden
// leader window, and the keys go back to it when they close.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "StackingFixture.h"
#include "app/ReportDatabases.h"
#include "app/menus/MainMenuBar.h"
#include "app/menus/MenuItems.h"
#include "app/windows/NotesWindow.h"
#include "data/DataFiles.h"
#include "entities/AccountWindow.h"
#include "find/FindWindow.h"
#include "mainwindow/PageNavigation.h"
#include "platform/prompts/Prompts.h"
#include "setup/WelcomeWindow.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using WindowStack::belongsTo;
using WindowStack::isAbove;
using WindowStack::shown;

class WindowsBesideTest : public StackingTest {
 protected:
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
  static bool hasKeys(QWidget* w) {
    return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == w->windowHandle(); },
                           20000);
  }
  // The real dialog the next prompt shows, found while it waits: the window it belongs to
  // ("main", "wizard" or "other") goes to `owners`, and it is then answered No.
  void answerWhenShown(QStringList* owners, QWidget* wizard = nullptr) {
    QTimer::singleShot(0, qApp, [this, owners, wizard] {
      QWidget* dialog = nullptr;
      (void)QTest::qWaitFor([&] {
        dialog = QApplication::activeModalWidget();
        return dialog && dialog->isVisible() && dialog != wizard;
      }, 20000);
      if (!dialog || dialog == wizard) return;
      // The owner looked for first, as a wrong one is waited for until the patience ends.
      if (wizard)
        *owners << (belongsTo(dialog, wizard) ? QStringLiteral("wizard") : QStringLiteral("other"));
      else
        *owners << (belongsTo(dialog, main) ? QStringLiteral("main") : QStringLiteral("other"));
      if (wizard) {
        EXPECT_TRUE(isAbove(dialog, wizard));
      }
      shoot(dialog, QString::fromLatin1(dialog->metaObject()->className()));
      if (auto* box = qobject_cast<QDialog*>(dialog)) box->reject();
    });
  }
};

TEST_F(WindowsBesideTest, findStaysInFrontOfItsMainWindowAndNotesLivesBesideIt) {
  ASSERT_TRUE(app()._EditFind_Action());
  FindWindow* find = shown<FindWindow>();
  ASSERT_TRUE(find);
  expectInFront(find, "find opened");
  EXPECT_TRUE(belongsTo(find, main));

  // The main window chosen in the Window menu takes the keys; Find stays in front of it.
  chooseInWindowMenu(main);
  EXPECT_TRUE(isAbove(find, main)) << "Find went behind its main window";
  chooseInWindowMenu(find);
  EXPECT_TRUE(isAbove(find, main));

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

// Find's Export with the real dialogs, from the second of two Find windows as a user opens them:
// the save dialog answered with Return, the export's end message stands over that Find and
// belongs to it, and that Find stays in front of the main window after it, export after export.
TEST_F(WindowsBesideTest, findsExportSaysItsEndOverFindWhichStaysInFront) {
  showCheckingWithOneRow();
  ASSERT_TRUE(app()._EditFind_Action());
  FindWindow* first = shown<FindWindow>();
  ASSERT_TRUE(first);
  activate(main);
  ASSERT_TRUE(app()._EditFind_Action());
  FindWindow* find = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        find = qobject_cast<FindWindow*>(QApplication::activeWindow());
        return find && find != first;
      },
      20000));
  find->DateCheck->setChecked(true);
  find->StartDate->setDate(QDate(2025, 3, 1));
  find->EndDate->setDate(QDate(2025, 3, 31));
  find->Find();
  ASSERT_EQ(find->TxList->RowCount(), 1);
  expectInFront(find, "find with its row");
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    QString target;
    QStringList said;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        // Saved where it proposes, under the name it proposes, with Return as a person presses
        // it: the key goes through the window manager, which then gives the keys back.
        if (!target.isEmpty()) return;
        target = dialog->selectedFiles().value(0);
        EXPECT_TRUE(WindowStack::hasKeyboard(dialog));
        EXPECT_TRUE(WindowStack::pressKey(QStringLiteral("Return")));
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        poll.stop();
        said << box->text()
             << (belongsTo(box, find) ? QStringLiteral("find") : QStringLiteral("other"));
        EXPECT_TRUE(isAbove(box, find));
        shoot(box, QStringLiteral("find export said"));
        box->accept();
      }
    });
    poll.start(20);
    Platform::setPrompts(nullptr);
    find->btnExport->click();
    Platform::setPrompts(prompts.get());
    poll.stop();
    EXPECT_EQ(said.join(u'|').toStdString(),
              (QStringLiteral("1 row was exported to:\n") + QDir::toNativeSeparators(target) +
               QStringLiteral("|find"))
                  .toStdString());
    EXPECT_TRUE(QFile::exists(target));
    ASSERT_TRUE(WindowStack::settle());
    EXPECT_TRUE(isAbove(find, main)) << "Find dropped behind the main window";
    QFile::remove(target);  // the next export asks no replace question
  }
  find->close();
  first->close();
}

// The real dialogs, each found while it waits and checked for the window it belongs to.
TEST_F(WindowsBesideTest, aMessageAndThePrintDialogBelongToTheWindowThatAsks) {
  Platform::setPrompts(nullptr);
  QStringList owners;
  answerWhenShown(&owners);
  Platform::msgBox(QStringLiteral("A message while the main window is in front."));
  // File > Print on a register with a row, as the program lays out its pages.
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  ASSERT_FALSE(failure.failed());
  showCheckingWithOneRow();
  if (!app().PSetup) app().PSetup = std::make_unique<QPrinter>();
  answerWhenShown(&owners);
  main->HandlePrint();
  Platform::setPrompts(prompts.get());
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  App::setBundleResourcesFolderOverride(QString());
  EXPECT_EQ(owners, (QStringList{"main", "main"}));
}

// File > New file: the wizard's first message (Next on the accounts step without an account)
// stands in front of the wizard and belongs to it; Space on the focused Add account opens the
// account editor in front of the wizard, the keys come back to Add account when it closes, and
// Return there opens it again rather than going on.
TEST_F(WindowsBesideTest, theWizardsFirstMessageAndItsAccountEditorBelongToTheWizard) {
  QStringList owners, editors;
  int page = -1;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* editor = qobject_cast<Entities::AccountWindow*>(w)) {
      QWidget* wizard = QApplication::topLevelWidgets().value(0);
      for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<WelcomeWindow*>(top)) wizard = top;
      editors << (belongsTo(editor, wizard) ? QStringLiteral("wizard") : QStringLiteral("other"));
      EXPECT_TRUE(isAbove(editor, wizard));
      editor->close();
      return;
    }
    auto* wizard = qobject_cast<WelcomeWindow*>(w);
    ASSERT_TRUE(wizard) << w->metaObject()->className();
    wizard->FilenameField->setText(QStringLiteral("Keys"));
    wizard->NextButton->Push();
    wizard->NextButton->Push();
    ASSERT_EQ(wizard->mPage, 2);
    shoot(wizard, QStringLiteral("wizard accounts step"));
    Platform::setPrompts(nullptr);
    answerWhenShown(&owners, wizard);
    wizard->NextButton->Push();
    Platform::setPrompts(prompts.get());
    page = wizard->mPage;

    ASSERT_TRUE(hasKeys(wizard));
    ASSERT_EQ(QApplication::focusWidget(), wizard->AddAccountButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(hasKeys(wizard)) << "the keys did not come back to the wizard";
    EXPECT_EQ(QApplication::focusWidget(), wizard->AddAccountButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(wizard->mPage, 2);
    prompts->answerYes();
    wizard->CancelButton->Push();
  });
  prompts->answerYes();  // a file is open: go on to a new one
  ASSERT_TRUE(app()._FileNewFile_Action());
  EXPECT_EQ(page, 2);
  EXPECT_EQ(owners, QStringList{"wizard"});
  EXPECT_EQ(editors, (QStringList{"wizard", "wizard"}));
}

// The wizard is the welcome window it grew from: from the welcome window's Setup it keeps that
// very window, and from File > New file alike it belongs to no other window (never to the
// program's hidden leader window), stands in front and has the keys.
TEST_F(WindowsBesideTest, theWizardIsTheWelcomeWindowItGrewFromAndBelongsToNoOtherWindow) {
  const auto shownWelcome = [] {
    WelcomeWindow* welcome = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<WelcomeWindow*>(top); w && w->isVisible()) welcome = w;
          return welcome && welcome->isActiveWindow();
        },
        20000);
    return welcome;
  };
  for (const bool fromTheWelcomeWindow : {false, true}) {
    SCOPED_TRACE(fromTheWelcomeWindow ? "Setup on the welcome window" : "File > New file");
    quint32 grewFrom = 0;
    bool seen = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* wizard = qobject_cast<WelcomeWindow*>(w);
      if (!wizard) return;
      seen = true;
      ASSERT_TRUE(WindowStack::settle());
      // Step 1 slides in; it is looked at once it stands in place.
      (void)QTest::qWaitFor([&] { return wizard->cnvWizard->pos() == QPoint(0, 0); }, 5000);
      shoot(wizard, fromTheWelcomeWindow ? QStringLiteral("wizard from the welcome window")
                                         : QStringLiteral("wizard from the menu"));
      if (grewFrom) {
        EXPECT_EQ(quint32(wizard->winId()), grewFrom);
      }
      EXPECT_EQ(WindowStack::transientFor(wizard), 0u);
      EXPECT_TRUE(hasKeys(wizard));
      EXPECT_TRUE(WindowStack::hasKeyboard(wizard));
      prompts->answerYes();
      wizard->CancelButton->Push();
    });
    if (fromTheWelcomeWindow) {
      app().LastFile.clear();
      app().MainDatabase.reset();
      main->InitiateWindow();
      WelcomeWindow* welcome = shownWelcome();
      ASSERT_TRUE(welcome);
      grewFrom = quint32(welcome->winId());
      QTest::mouseClick(welcome->SetupButton, Qt::LeftButton);
    } else {
      prompts->answerYes();  // a file is open: go on to a new one
      ASSERT_TRUE(app()._FileNewFile_Action());
    }
    EXPECT_TRUE(seen);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<WelcomeWindow*>(top); w && w->isVisible()) {
        w->mCanceled = false;
        w->close();
      }
  }
}

}  // namespace
