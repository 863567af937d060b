// The steps the sidebar's window tests take as a user does: the real pointer's drag of its bar
// and a text size chosen in Preferences.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <functional>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include "ColumnsRoomFixture.h"
#include "ProgramRuns.h"
#include "UiTestSupport.h"
#include "WindowStack.h"
#include "app/App.h"
#include "datawindows/PreferencesWindow.h"
#include "ui/controls/ButtonBars.h"

namespace SidebarSteps {

// An xdotool command, answered once the window manager has handled what it asked.
inline bool xdotool(const QStringList& args) {
  return QProcess::execute(QStringLiteral("xdotool"), args) == 0 && WindowStack::settle();
}

// The real pointer pressed at `at` (global), moved by dx in steps, and let go.
inline void drag(const QPoint& at, int dx) {
  const auto move = [](const QPoint& p) {
    ASSERT_TRUE(
        xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == p; }, 20000));
    QCoreApplication::processEvents();
  };
  move(at);
  ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
  QCoreApplication::processEvents();
  for (int step = 1; step <= 4; ++step) move(at + QPoint(dx * step / 4, 0));
  ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
  QCoreApplication::processEvents();
}

// The text size chosen as the user does: Tools > Preferences, Appearance, the size, OK.
inline void chooseTextSize(QRadioButton* PreferencesWindow::* size) {
  UI::ScopedModalHandler choose([size](QWidget* shown) {
    auto* prefs = qobject_cast<PreferencesWindow*>(shown);
    ASSERT_TRUE(prefs);
    prefs->tabMain->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !prefs->isAnimating() && (prefs->*size)->isVisible(); }, 20000));
    // On its round mark: the button takes a click over its mark and text only.
    QTest::mouseClick(prefs->*size, Qt::LeftButton, {}, QPoint(8, (prefs->*size)->height() / 2));
    ASSERT_TRUE((prefs->*size)->isChecked());
    prefs->OKCancelButtonsContainer1->OKButton()->click();
  });
  app().HandleToolsOptions();
}

// The demo opened and restarted as a user does, every folder of the sidebar open.
class SidebarRunsTest : public ColumnsRoomTest {
 protected:
  // The demo fresh at its first size on this screen, every folder open, at text size `size`.
  MainWindow* freshDemo(int size) {
    Preferences::TextSize = size;
    MainWindow* w = openDemo(false, nullptr, true);
    openEveryFolder(*w->ShortcutsList);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    return w;
  }
  // `atQuit` reads the settings the quit left.
  MainWindow* quitAndStartAgain(MainWindow* w, const std::function<void()>& atQuit = {}) {
    const QString file = app().MainDatabase->DatabaseFile();
    w->close();
    QCoreApplication::processEvents();
    if (atQuit) atQuit();
    const ProgramRuns::SettingsLeft left = ProgramRuns::settingsLeft();
    ProgramRuns::endProgram();
    Preferences::ResetAllToDefaults();
    ProgramRuns::takeSettingsLeft(left);
    app().InitialFilename = file;
    MainWindow* again = startWindow();
    app().InitialFilename.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return again->frameGeometry() != again->geometry(); }, 5000));
    EXPECT_TRUE(WindowStack::sizeSettled(again));
    openEveryFolder(*again->ShortcutsList);
    EXPECT_TRUE(WindowStack::sizeSettled(again));
    return again;
  }
};

}  // namespace SidebarSteps
