// The main window behind the reconcile window while it opens, under the window manager: the
// prompt has the keys when Next is pressed, so the window was painted inactive under it and stays
// inactive under the working window. Nothing of it is painted again for the opening (its
// register's rows once at most, where they lit up or took the keys for a moment in between),
// and it paints as ever once the window is up.
#include <QCursor>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "ReconcileRoomFixture.h"
#include "WindowStack.h"
#include "mainwindow/pages/RegisterPage.h"
#include "reconcile/ReconcileWindow.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/RegisterListBox.h"

namespace {

class ReconcileOpeningTest : public ReconcileRoomTest {};

// The paints of the widget it watches.
struct Paints : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

TEST_F(ReconcileOpeningTest, theWindowBehindIsNotPaintedAgainWhenNextOpensTheWindow) {
  MainWindow* w = openDemo(false);
  w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Checking")), -1,
                false);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  // The pointer rests outside the register: a row under it would light up whenever the
  // register is not blocked, for a moment between the two windows.
  const QRect screen = w->screen()->geometry();
  QCursor::setPos(screen.bottomRight() - QPoint(2, 2));
  ASSERT_FALSE(w->frameGeometry().contains(QCursor::pos()));
  ASSERT_TRUE(WindowStack::settle());
  QWidget* rows = w->registerPage()->RegisterList->viewport();
  // The menu bar changes with nothing the opening does: painted only when the whole window is.
  QWidget* menus = w->menuBar();
  Paints paints, menuPaints;
  rows->installEventFilter(&paints);
  menus->installEventFilter(&menuPaints);
  int whileOpening = -1, menusWhileOpening = -1, listed = -1;
  bool paintsAfter = false;
  UI::ScopedModalHandler handler([&](QWidget* dialog) {
    if (auto* prompt = qobject_cast<ReconcileWindow*>(dialog)) {
      // As a user answers it: once it has come up with the keys.
      ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
      prompt->BalanceField->setFocus();
      QTest::keyClicks(prompt->BalanceField, QStringLiteral("100"));
      ASSERT_TRUE(WindowStack::settle());
      QCoreApplication::processEvents();
      paints.count = menuPaints.count = 0;
      prompt->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    auto* working = qobject_cast<ReconcileWindow2*>(dialog);
    ASSERT_TRUE(working);
    ASSERT_TRUE(QTest::qWaitForWindowActive(working));
    ASSERT_TRUE(WindowStack::settle());
    QCoreApplication::processEvents();
    whileOpening = paints.count;
    menusWhileOpening = menuPaints.count;
    listed = working->RegisterList->RowCount();
    // Not held: a change of the register is painted while the window is up.
    paints.count = 0;
    rows->update();
    paintsAfter = QTest::qWaitFor([&] { return paints.count > 0; }, 3000);
    working->FinishLaterButton->click();
  });
  w->registerPage()->ReconcileButton->Push();
  rows->removeEventFilter(&paints);
  menus->removeEventFilter(&menuPaints);
  EXPECT_GT(listed, 0);
  EXPECT_EQ(menusWhileOpening, 0);
  EXPECT_LE(whileOpening, 1);
  EXPECT_TRUE(paintsAfter);
}

}  // namespace
