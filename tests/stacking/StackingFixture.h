// The stacking tests' fixture: the real application with the program's windows, a data file
// with one account, a main window on it, and pictures of every step under the window manager
// when asked for (never compared).
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

#include "DemoFileCopy.h"
#include "WindowLifeFixture.h"
#include "WindowStack.h"
#include "mainwindow/PageNavigation.h"
#include "pages/PagesTestSupport.h"
#include "platform/services/Clock.h"

class StackingTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    // Pictures of every step under the window manager, for looking at (never compared):
    // CW_WINDOW_PICTURES names the folder, CW_WINDOW_PICTURES_LOOK=dark the appearance and
    // CW_WINDOW_PICTURES_MAXIMIZED=1 the main window's state.
    pictures = qEnvironmentVariable("CW_WINDOW_PICTURES");
    look = qEnvironmentVariable("CW_WINDOW_PICTURES_LOOK") == QLatin1String("dark")
               ? QStringLiteral("dark")
               : QStringLiteral("light");
    maximized = qEnvironmentVariableIntValue("CW_WINDOW_PICTURES_MAXIMIZED") == 1;
    lightPalette = QApplication::palette();
    if (!pictures.isEmpty() && look == QLatin1String("dark"))
      QApplication::setPalette(PagesTest::DarkPalette(lightPalette));
    app().ImportedTransactionIDs.clear();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
    main = startWindow();
    ASSERT_TRUE(app().MainDatabase);
    if (!pictures.isEmpty() && maximized) {
      main->showMaximized();
      (void)QTest::qWaitFor([&] { return main->isMaximized(); }, 20000);
    }
  }
  void TearDown() override {
    if (!pictures.isEmpty()) QApplication::setPalette(lightPalette);
    app().ImportedTransactionIDs.clear();
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    ProgramWindowsTest::TearDown();
  }
  // The Checking register shown with one withdrawal of 12.50 on 1 March 2025.
  void showCheckingWithOneRow() {
    const qint64 checking = app().MainDatabase->SelectValue(
        QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'")).toLongLong();
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) "
                       "VALUES (%1, '2025-03-01', 12.5)")
            .arg(checking),
        Data::CommitFlag::Yes);
    main->SwitchPage(PageNavigation::kRegister, checking, -1, false);
  }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = tempPath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // The window at this step stands above the main window, and above the one it was opened
  // over when there is one.
  void expectInFront(QWidget* w, const char* step, QWidget* over = nullptr) {
    EXPECT_TRUE(WindowStack::isAbove(w, main)) << step;
    if (over) {
      EXPECT_TRUE(WindowStack::isAbove(w, over)) << step;
    }
    shoot(w, step);
  }
  // The whole screen as the window manager shows it, when pictures are asked for.
  void shoot(QWidget* w, const QString& step) {
    if (pictures.isEmpty()) return;
    (void)QTest::qWaitForWindowExposed(w->window());
    w->window()->repaint();
    WindowStack::settle();
    QCoreApplication::processEvents();
    const QString name =
        QStringLiteral("%1-%2-%3-%4.png")
            .arg(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()),
                 QString(step).replace(u' ', u'-'), maximized ? QStringLiteral("maximized")
                                                              : QStringLiteral("default"),
                 look);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(pictures).filePath(name));
  }
  // The main window again, on the demo file as the welcome page's button opens it.
  void openDemoFile() {
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString copy = TestSupport::CopyDemoFile(temp->path());
    ASSERT_FALSE(copy.isEmpty());
    app().InitialFilename = copy;
    main = startWindow();
    app().InitialFilename.clear();
    ASSERT_TRUE(app().MainDatabase);
    if (maximized) {
      main->showMaximized();
      (void)QTest::qWaitFor([&] { return main->isMaximized(); }, 20000);
    }
  }
  qint64 rows() const {
    return app().MainDatabase->SelectValue("SELECT count(*) FROM Transactions").toLongLong();
  }

  MainWindow* main = nullptr;
  QStringList seen;
  QString pictures, look;
  bool maximized = false;
  QPalette lightPalette;
};

