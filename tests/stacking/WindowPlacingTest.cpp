// Where the window manager shows the setup window opened over an open file, the forecast, Find,
// Reconcile and the duplicates window, and what Zoom does to the main window: every window wholly
// on the screen, title bar included, and Zoom a toggle.
#include <QScreen>
#include <algorithm>
#include <QWindow>

#include "StackingFixture.h"
#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "find/FindWindow.h"
#include "forecast/BalanceForecastWindow.h"
#include "forecast/BalanceForecastWindow2.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RegisterPage.h"
#include "reconcile/ReconcileWindow.h"
#include "reconcile/ReconcileWindow2.h"
#include "setup/WelcomeWindow.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/WindowOpening.h"

namespace {

class WindowPlacingTest : public StackingTest {
 protected:
  // The frame as the window manager last reported it. The widget's own frame is kept from its
  // first move and stays the bare window when the window manager frames it later without moving
  // it (as it does on a busy machine).
  static QRect frameOf(const QWidget* w) {
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry();
  }
  // Framed by the window manager, the frame wholly inside the screen's available area.
  static bool framedOnScreen(const QWidget* w) {
    const QRect frame = frameOf(w);
    return w->isVisible() && frame != w->geometry() &&
           w->screen()->availableGeometry().contains(frame);
  }
  static QString where(const QWidget* w) {
    const QRect f = frameOf(w);
    const QRect room = w->screen()->availableGeometry();
    return QStringLiteral("frame %1,%2 %3x%4 on %5,%6 %7x%8")
        .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())
        .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height());
  }
  // The window's frame centred over `over`, moved onto the screen's free area as little as it
  // takes: within the few points a frame guessed before the window manager framed a normal window
  // (the main window maximized) may be off by.
  static bool centredOver(const QWidget* w, const QRect& over) {
    const QRect frame = frameOf(w);
    const QRect room = w->screen()->availableGeometry();
    QRect expected(QPoint(), frame.size());
    expected.moveCenter(over.center());
    expected.moveLeft(std::max(room.left(), std::min(expected.left(), room.right() + 1 - frame.width())));
    expected.moveTop(std::max(room.top(), std::min(expected.top(), room.bottom() + 1 - frame.height())));
    return std::abs(frame.x() - expected.x()) <= 6 && std::abs(frame.y() - expected.y()) <= 6;
  }
  // A window waits for the window manager to frame it and for its move to end.
  static bool settled(const QWidget* w) {
    return framedOnScreen(w) && w->minimumSize() == w->maximumSize() &&
           w->size() == w->minimumSize();
  }
};

TEST_F(WindowPlacingTest, theSetupWindowOverAnOpenFileAndTheWelcomeAfterItsCancelAreOnScreen) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 20000));
  bool handled = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* setup = dynamic_cast<WelcomeWindow*>(w);
    if (!setup) return;
    handled = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled(setup); }, 10000))
        << "setup: " << qPrintable(where(setup));
    // Opened on its own, it stands in the middle of the screen.
    const QPoint off = frameOf(setup).center() -
                       setup->screen()->availableGeometry().center();
    EXPECT_LE(std::abs(off.x()), 2) << qPrintable(where(setup));
    EXPECT_LE(std::abs(off.y()), 2) << qPrintable(where(setup));
    shoot(setup, QStringLiteral("setup over an open file"));
    const QRect wizardFrame = frameOf(setup);

    prompts->answerYes();
    setup->CancelButton->Push();
    ASSERT_EQ(setup->windowTitle(), QStringLiteral("Coinwick 2025"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return settled(setup); }, 10000))
        << "welcome: " << qPrintable(where(setup));
    shoot(setup, QStringLiteral("welcome after the cancel"));
    // The welcome page takes the wizard's place centred where the wizard stood.
    EXPECT_TRUE(centredOver(setup, wizardFrame)) << qPrintable(where(setup));
    // The main window back before this one closes, so the close does not end the program.
    main->show();
  });
  prompts->answerYes();
  ASSERT_TRUE(app()._FileNewFile_Action());
  EXPECT_TRUE(handled) << "the setup window did not open";
}

TEST_F(WindowPlacingTest, zoomMaximizesTheMainWindowAndASecondZoomRestoresIt) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 20000));
  ASSERT_FALSE(main->isMaximized());
  const QRect normal = main->geometry();
  ASSERT_TRUE(main->_WindowZoom_Action());
  ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, 20000));
  ASSERT_TRUE(main->_WindowZoom_Action());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !main->isMaximized() && main->geometry() == normal; }, 20000))
      << main->x() << "," << main->y() << " " << main->width() << "x" << main->height();
}

// Each window opened from the main window at its first size, maximized, and moved to the lower
// right: once the window manager has framed it, its whole frame is on the screen's free area.
// On a 1024×700 screen the forecast's ten rows make it nearly as tall as the screen.
TEST_F(WindowPlacingTest, theWindowsOpenedFromTheMainWindowHaveTheirTitleBarsOnTheScreen) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 20000));
  Data::CWDatabase& db = *app().MainDatabase;
  const qint64 checking =
      db.SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'"))
          .toLongLong();
  // Memos longer than the designed widths, so Reconcile and the duplicates window grow for them.
  const QString memo = QStringLiteral(
      "the whole week of vegetables, bread and cheese from the farmers market on the old square");
  for (const char* date : {"2025-03-01", "2025-03-05"})
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                     "Withdrawal, PayeeID, Memo) VALUES (?, ?, 12.5, 0, ?)"),
                      {checking, QString::fromLatin1(date), memo}, Data::CommitFlag::Yes);
  const QList<qint64> ids = [&] {
    QList<qint64> out;
    auto rs = db.SQLSelectSafe(
        QStringLiteral("SELECT ID FROM Transactions WHERE AccountID = ? ORDER BY ID"), {checking});
    for (; !rs->AfterLastRow(); rs->MoveNext()) out << rs->IdxField(1).IntegerValue();
    return out;
  }();
  ASSERT_EQ(ids.size(), 2);
  const QRect first = main->frameGeometry();
  const auto onScreen = [](QWidget* w, const char* name) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w->isVisible() && frameOf(w) != w->geometry(); }, 60000))
        << name;
    EXPECT_TRUE(WindowStack::settle());
    QCoreApplication::processEvents();
    EXPECT_TRUE(framedOnScreen(w)) << name << ": " << qPrintable(where(w));
  };
  for (const char* state : {"first size", "maximized", "moved"}) {
    SCOPED_TRACE(state);
    const QString s = QString::fromLatin1(state);
    if (s == QLatin1String("maximized")) main->showMaximized();
    if (s == QLatin1String("moved")) {
      main->showNormal();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !main->isMaximized(); }, 20000));
      main->move(first.topLeft() + QPoint(300, 200));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return main->isMaximized() == (s == QLatin1String("maximized")); }, 20000));
    ASSERT_TRUE(WindowStack::sizeSettled(main));
    main->SwitchPage(PageNavigation::kRegister, checking, -1, false);
    activate(main);

    {
      UI::ScopedModalHandler handler([&](QWidget* w) {
        if (auto* prompt = qobject_cast<BalanceForecastWindow*>(w))
          prompt->OKCancelButtonsContainer1->OKButton()->click();
      });
      main->registerPage()->ForecastButton->Push();
    }
    const QList<BalanceForecastWindow2*> forecasts =
        BalanceForecastWindow2::WindowsOf(app().MainDatabase.get());
    ASSERT_EQ(forecasts.size(), 1);
    onScreen(forecasts.first(), "forecast");
    shoot(forecasts.first(), QStringLiteral("forecast, the main window %1").arg(s));
    forecasts.first()->close();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return BalanceForecastWindow2::WindowsOf(app().MainDatabase.get()).isEmpty(); },
        20000));

    app()._EditFind_Action();
    auto* find = WindowStack::shown<FindWindow>();
    ASSERT_TRUE(find);
    onScreen(find, "find");
    shoot(find, QStringLiteral("find, the main window %1").arg(s));
    find->close();

    // Opened fresh each time: a frame the user left stays where it was.
    Preferences::ReconcileWindowWidth = -999999999;
    Preferences::DuplicatesWindowWidth = -999999999;
    bool reconciled = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* w) {
        if (auto* prompt = qobject_cast<ReconcileWindow*>(w)) {
          prompt->BalanceField->setText(QStringLiteral("100"));
          prompt->OKCancelButtonsContainer1->OKButton()->click();
          return;
        }
        auto* reconcile = qobject_cast<ReconcileWindow2*>(w);
        ASSERT_TRUE(reconcile);
        reconciled = true;
        onScreen(reconcile, "reconcile");
        // Grown for its memos, it stands centred over the main window as far as the screen
        // lets it.
        EXPECT_TRUE(centredOver(reconcile, frameOf(main))) << qPrintable(where(reconcile));
        shoot(reconcile, QStringLiteral("reconcile, the main window %1").arg(s));
        reconcile->close();
      });
      main->registerPage()->ReconcileButton->Push();
    }
    EXPECT_TRUE(reconciled);

    DuplicateTransactionsWindow duplicates(checking, {ids[1]}, {ids[0]});
    {
      UI::ScopedModalHandler handler([&](QWidget* w) {
        onScreen(w, "duplicates");
        // Grown for its memos, it stands centred on the screen of the window it came from.
        EXPECT_TRUE(centredOver(w, w->screen()->availableGeometry())) << qPrintable(where(w));
        shoot(w, QStringLiteral("duplicates, the main window %1").arg(s));
        w->close();
      });
      UI::OpenWindow(&duplicates, true, false, main);
    }
  }
}

}  // namespace
