// A fixture for the main window's life: the real application object as the host (so the
// preferences, the last file and the errors are the application's own), scripted prompts, a
// recording desktop that notes the quit instead of ending the test, and real data files.
#pragma once

#include <QApplication>
#include <QTest>

#include "TestSupport.h"
#include "UiTestSupport.h"
#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/WindowGeometry.h"
#include "mainwindow/MainWindow.h"
#include "platform/desktop/Desktop.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

// A date field's text replaced as a person replaces it: selected whole with Ctrl+A (no
// backspaces), or erased from its end with Backspace; then typed.
inline void eraseThenType(QWidget* field, int backspaces, const QString& typed) {
  if (backspaces == 0) QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  if (backspaces > 0) QTest::keyClick(field, Qt::Key_End);
  for (int i = 0; i < backspaces; ++i) QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, typed);
}

class WindowLifeTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Platform::setHost(&app());
    Preferences::ResetAllToDefaults();
    // As after the start-up work, which read the preferences file.
    app().PreferencesLoaded = true;
    app().LastFile.clear();
    app().InitialFilename.clear();
    app().CloudSignedIn = false;
    app().CloudUsername.clear();
    app().MainWindowFactory = [] { return new MainWindow(); };
    desktop = std::make_unique<Platform::Desktop::RecordingHandler>();
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !qobject_cast<MainWindowBase*>(w)) w->hide();
    const auto windows = app().MainWindows;
    for (const auto& w : windows) {
      if (!w) continue;
      w->mDontQuit = true;
      delete w.data();
    }
    app().MainWindows.clear();
    app().MainWindowPointer = nullptr;
    if (app().MainDatabase) app().MainDatabase->Close();
    app().MainDatabase.reset();
    app().MainWindowFactory = nullptr;
    app().LastFile.clear();
    app().PreferencesLoaded = false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    desktop.reset();
    IsolatedTest::TearDown();
  }

  // A new data file on disk, closed again; an encrypted one with a key.
  QString makeDataFile(const QString& name, const QString& key = {}) {
    const QString path = tempPath(name);
    auto db = Data::CWDatabase::CreateNewDatabase(path);
    EXPECT_TRUE(db);
    if (!db) return path;
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Checking', 1)"),
                       Data::CommitFlag::Yes);
    if (!key.isEmpty()) {
      EXPECT_TRUE(db->Encrypt(key));
    }
    db->Close();
    return path;
  }

  // What the first document event does: a new main window, current and listed, set up.
  MainWindow* startWindow() {
    auto* w = new MainWindow();
    app().MainWindowPointer = w;
    app().MainWindows.append(w);
    w->InitiateWindow();
    activate(w);
    return w;
  }
  // A window opened with fresh settings takes its first size for the file's texts once its
  // frame is known; tests of the design's size give it that size back, as a user would.
  static void backToTheDesignSize(MainWindow* w) {
    if (Preferences::MainWindowWidth != Preferences::kUnsetGeometry || Preferences::MainWindowMaximized) return;
    (void)QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000);
    QCoreApplication::processEvents();
    if (w->width() <= MainWindow::kDesignWidth) return;
    w->resize(MainWindow::kDesignWidth, w->height());
    (void)QTest::qWaitFor([&] { return w->width() == MainWindow::kDesignWidth; }, 10000);
    EXPECT_TRUE(UiTest::resizeSettled(w));
  }
  // The new-workspace command.
  MainWindow* addWorkspace() {
    EXPECT_TRUE(app()._FileNewWorkspace_Action());
    auto* w = qobject_cast<MainWindow*>(app().MainWindows.last().data());
    activate(w);
    return w;
  }
  void activate(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
  }

  std::unique_ptr<Platform::Desktop::RecordingHandler> desktop;
};

// The same over the program's own window openers, as the program installs them at start-up
// (the registry as it was comes back afterwards).
class ProgramWindowsTest : public WindowLifeTest {
 protected:
  void SetUp() override {
    WindowLifeTest::SetUp();
    mSavedOpeners = UI::windowOpeners();
    Program::InstallProgramWindows();
  }
  void TearDown() override {
    UI::windowOpeners() = mSavedOpeners;
    WindowLifeTest::TearDown();
  }
  // Every window and the file gone without a quit, so that the next case starts a fresh
  // program.
  void closeProgram() {
    for (const auto& m : app().MainWindows)
      if (m) m->mDontQuit = true;
    for (const auto& m : app().MainWindows) delete m.data();
    app().MainWindows.clear();
    app().MainWindowPointer = nullptr;
    if (app().MainDatabase) app().MainDatabase->Close();
    app().MainDatabase.reset();
    desktop->quits.clear();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private:
  UI::WindowOpeners mSavedOpeners;
};
