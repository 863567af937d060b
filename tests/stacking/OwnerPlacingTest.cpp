// Find, the QIF export assistant and the reconcile working window open where their owner is:
// centred over the main window's frame, moved onto the screen's free area as little as it
// takes, their whole frame on it as the window manager draws it; fresh, and Reconcile at the
// size it was closed with elsewhere. The main window at 820×600
// at the screen's left edge and near its lower right corner, at its first size and maximized,
// on the demo file (whose memos widen the reconcile window as its rows come).
#include <QScreen>
#include <QWindow>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "app/menus/AppMenuHandlers.h"
#include "importexport/ExportQifWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "reconcile/ReconcileWindow2.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class OwnerPlacingTest : public ColumnsRoomTest {
 protected:
  // The frame as the window manager last reported it.
  static QRect frameOf(const QWidget* w) {
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry();
  }
  static std::string where(QWidget* w) {
    const QRect f = WindowStack::nativeFrame(w), room = WindowStack::nativeWorkArea();
    return "frame " + std::to_string(f.x()) + "," + std::to_string(f.y()) + " " +
           std::to_string(f.width()) + "x" + std::to_string(f.height()) + " on " +
           std::to_string(room.width()) + "x" + std::to_string(room.height());
  }
  // Framed by the window manager and settled there.
  static void framed(QWidget* w) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w->isVisible() && !WindowStack::nativeFrame(w).isEmpty(); }, 60000));
    EXPECT_TRUE(WindowStack::settle());
    EXPECT_TRUE(WindowStack::standsWhereItSays(w));
    QCoreApplication::processEvents();
  }
  // Its whole frame, title bar and borders, on the free area, centred over `owner`'s frame as
  // far as the area lets it: within the few points by which a frame guessed before the window
  // manager framed a normal window (the main window maximized) may differ from the one drawn.
  static testing::AssertionResult whereItsOwnerIs(QWidget* w, const QRect& owner) {
    const QRect frame = WindowStack::nativeFrame(w), room = WindowStack::nativeWorkArea();
    if (!room.contains(frame)) return testing::AssertionFailure() << "off the screen: " << where(w);
    QRect expected(QPoint(), frame.size());
    expected.moveCenter(owner.center());
    expected.moveLeft(
        std::max(room.left(), std::min(expected.left(), room.right() + 1 - frame.width())));
    expected.moveTop(
        std::max(room.top(), std::min(expected.top(), room.bottom() + 1 - frame.height())));
    if (std::abs(frame.x() - expected.x()) > 6 || std::abs(frame.y() - expected.y()) > 6)
      return testing::AssertionFailure()
             << where(w) << ", centred over its owner it stands at " << expected.x() << ","
             << expected.y();
    return testing::AssertionSuccess();
  }
};

TEST_F(OwnerPlacingTest, findTheQifExportAndReconcileOpenOverTheMainWindow) {
  // Fresh, at the first size the file's texts give it, as a new user meets it.
  MainWindow* w = openDemo(false, nullptr, true);
  ASSERT_TRUE(w);
  const QRect area = w->screen()->availableGeometry();
  const char* const states[] = {"first size", "maximized", "820x600 at the left edge",
                                "820x600 near the lower right"};
  for (const char* state : states) {
    SCOPED_TRACE(state);
    const QString s = QString::fromLatin1(state);
    if (s == QLatin1String("maximized")) {
      maximizeAndWait(w);
    } else if (s != QLatin1String("first size")) {
      // Restored first: the first size may be wider than restoreAndSize waits for.
      if (w->isMaximized()) {
        w->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isMaximized(); }, 10000));
        ASSERT_TRUE(WindowStack::sizeSettled(w));
      }
      restoreAndSize(w, 820, 600);
      const QRect f = w->frameGeometry();
      w->move(s.contains(QLatin1String("left"))
                  ? QPoint(area.left(), area.top() + 40)
                  : area.bottomRight() - QPoint(f.width() + 20, f.height() + 10));
    }
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    ASSERT_TRUE(WindowStack::settle());
    clickSidebarRow(w, QStringLiteral("Checking"));
    activate(w);
    const QRect owner = WindowStack::nativeFrame(w);
    ASSERT_FALSE(owner.isEmpty());

    // Near the lower right Reconcile opens with the frame it was closed with at the left edge:
    // its size kept, its place over the owner again. (Find, which stays open beside the main
    // window, comes back where the user left it: its first opening is the one tested here.)
    const bool stored = s.contains(QLatin1String("lower right"));
    Preferences::FindWindowWidth = Preferences::kUnsetGeometry;
    app()._EditFind_Action();
    FindWindow* find = findInSight();
    ASSERT_TRUE(find);
    framed(find);
    EXPECT_TRUE(whereItsOwnerIs(find, owner)) << "Find";
    screenShot("CW_PLACING_SHOTS", QStringLiteral("find, the main window %1").arg(s));
    find->close();

    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FileExportQIF")));
    ExportQifWindow* assistant = WindowStack::shown<ExportQifWindow>();
    ASSERT_TRUE(assistant);
    framed(assistant);
    EXPECT_TRUE(whereItsOwnerIs(assistant, owner)) << "the QIF export assistant";
    screenShot("CW_PLACING_SHOTS", QStringLiteral("qif export, the main window %1").arg(s));
    assistant->CancelButton->click();

    // Opened fresh each time: a frame the user left stays where it was.
    const QSize reconcileStored(int(Preferences::ReconcileWindowWidth),
                                int(Preferences::ReconcileWindowHeight));
    if (!stored) Preferences::ReconcileWindowWidth = Preferences::kUnsetGeometry;
    bool reconciled = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        if (answerReconcilePrompt(shown)) return;
        auto* reconcile = qobject_cast<ReconcileWindow2*>(shown);
        ASSERT_TRUE(reconcile);
        reconciled = true;
        framed(reconcile);
        // Its rows in, as they widen it for their memos.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reconcile->RegisterList->RowCount() > 0; }, 20000));
        ASSERT_TRUE(UiTest::resizeSettled(reconcile));
        framed(reconcile);
        EXPECT_TRUE(whereItsOwnerIs(reconcile, owner)) << "reconcile";
        if (stored) EXPECT_EQ(reconcile->size(), reconcileStored) << "reconcile";
        screenShot("CW_PLACING_SHOTS", QStringLiteral("reconcile, the main window %1").arg(s));
        reconcile->close();
      });
      w->registerPage()->ReconcileButton->Push();
    }
    EXPECT_TRUE(reconciled);
  }
}

}  // namespace
