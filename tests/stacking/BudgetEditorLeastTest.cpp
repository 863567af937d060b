// The budget editor's least under a window manager: a resize by the window manager stops at it,
// and the size it stops at, or one an earlier build kept below it, comes back centred over the
// owner as it stands at the next opening. CW_NARROW_SHOTS names a folder for pictures.
#include <QProcess>
#include <cmath>
#include <QScreen>
#include <QScrollBar>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "entities/budgets/BudgetGridModel.h"
#include "entities/budgets/BudgetGridView.h"
#include "entities/budgets/BudgetWindow.h"
#include "entities/budgets/BudgetWindowRoom.h"
#include "mainwindow/pages/BudgetPage.h"
#include "ui/WindowOpening.h"

namespace {

class BudgetEditorLeastTest : public ColumnsRoomTest {
 protected:
  static void shot(const QString& name) { screenShot("CW_NARROW_SHOTS", name); }
  // At a fractional scale the window manager's pixels round each edge: a point either way.
  static int slack(const QWidget* w) {
    const double scale = w->devicePixelRatio();
    return scale == std::round(scale) ? 0 : 2;
  }
  static bool near(const QSize& a, const QSize& b, int by) {
    return std::abs(a.width() - b.width()) <= by && std::abs(a.height() - b.height()) <= by;
  }
  // Sized through the window manager, as a drag of its border is; answers once the size it
  // asked for or the one the window stopped at has held.
  static bool sizeByWindowManager(QWidget* w, const QSize& size, const QSize& expected) {
    const int status = QProcess::execute(
        QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QString::number(w->winId()),
                                    QString::number(size.width()), QString::number(size.height())});
    const bool sized = status == 0 && QTest::qWaitFor(
                                          [&] { return near(w->size(), expected, slack(w)); },
                                          10000);
    return WindowStack::settle() && sized;
  }
  // The whole frame on the screen's free area, centred over the owner's frame as the window
  // manager drew it (each centre twice: within two pixels for odd sizes and a frame the
  // maximized owner lacks), placed again once the window manager tells its frame.
  static void expectCentredOnTheScreen(QWidget* shown, const QRect& owner) {
    const QRect area = WindowStack::nativeWorkArea();
    QRect drawn;
    QPoint off;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          drawn = WindowStack::nativeFrame(shown);
          off = (drawn.topLeft() + drawn.bottomRight()) - (owner.topLeft() + owner.bottomRight());
          return !drawn.isEmpty() && area.contains(drawn) && std::abs(off.x()) <= 4 &&
                 std::abs(off.y()) <= 4;
        },
        5000))
        << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height()
        << " over " << owner.x() << "," << owner.y() << " " << owner.width() << "x"
        << owner.height() << " on " << area.width() << "x" << area.height();
  }
  // The box's caption whole within the window, and the list's first rows whole under its
  // headings.
  static void expectWholeAtItsLeast(BudgetWindow* editor) {
    const QRect box = editor->chkSeparate->geometry();
    EXPECT_GE(box.width(), editor->chkSeparate->sizeHint().width());
    EXPECT_LE(box.right(), editor->width() - 1);
    QModelIndex row = editor->Grid->index(0, 0);
    for (int i = 1; i < Budgets::EditorRoom::kLeastRows; ++i)
      row = editor->BudgetList->indexBelow(row);
    ASSERT_TRUE(row.isValid());
    EXPECT_LE(editor->BudgetList->visualRect(row).bottom(),
              editor->BudgetList->viewport()->height() - 1);
  }
  // The owner's frame as the window manager drew it.
  static QRect ownerFrame(MainWindow* w) { return WindowStack::nativeFrame(w); }
};

// Over an owner of 820x575, a resize by the window manager to 600x430 stops at the least, the
// screen's room where that is smaller, with the separate-months box whole and four rows of the
// list in sight; closed, that size is kept and comes back centred over the owner grown to
// 1022x743. A 600x430 kept before the editor had a least comes back at the least, centred. At the
// normal text size and the largest.
TEST_F(BudgetEditorLeastTest, aWindowManagersResizeStopsAtTheLeastWhichComesBackOverAGrownOwner) {
  for (const int textSize : {0, 2}) {
    SCOPED_TRACE(QStringLiteral("text %1").arg(textSize).toStdString());
    Preferences::TextSize = textSize;
    Preferences::BudgetWindowMaximized = false;
    Preferences::BudgetWindowLeft = Preferences::BudgetWindowTop = Preferences::kUnsetGeometry;
    Preferences::BudgetWindowWidth = Preferences::BudgetWindowHeight = Preferences::kUnsetGeometry;
    MainWindow* w = openDemo(false);
    w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
    ASSERT_NE(w->CurrentBudgetId, -1);
    const auto sizeOwner = [&](int width, int height) {
      restoreAndSize(w, width, height);
      // Restored, it gets its borders back a moment later; sized again within them.
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return w->frameGeometry().left() < w->geometry().left(); }, 5000));
      restoreAndSize(w, width, height);
      EXPECT_TRUE(UiTest::resizeSettled(w));
    };
    sizeOwner(820, 575);
    QSize least;
    const int by = slack(w);
    bool seen = false;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* editor = qobject_cast<BudgetWindow*>(shown);
        ASSERT_TRUE(editor);
        seen = true;
        const QMargins frame = WindowStack::frameBorder(shown);
        const QSize room = shown->screen()->availableGeometry().size().shrunkBy(frame);
        const Budgets::EditorRoom::Measures m = editor->RoomMeasures();
        least = QSize(Budgets::EditorRoom::LeastWidth(m), Budgets::EditorRoom::LeastHeight(m))
                    .boundedTo(room);
        EXPECT_EQ(shown->minimumSize(), least);
        // The owner's layout, 820x575 or the screen's room, holds the least.
        EXPECT_GE(shown->width(), least.width());
        EXPECT_GE(shown->height(), least.height());
        ASSERT_TRUE(sizeByWindowManager(shown, QSize(600, 430), least))
            << shown->width() << "x" << shown->height() << " for " << least.width() << "x"
            << least.height();
        expectWholeAtItsLeast(editor);
        shot(QStringLiteral("budget-editor-least-text%1-resized").arg(textSize));
      });
      w->budgetPage()->EditBudgetButton_Action();
    }
    ASSERT_TRUE(seen);
    EXPECT_TRUE(near(QSize(int(Preferences::BudgetWindowWidth), int(Preferences::BudgetWindowHeight)),
                     least, by))
        << Preferences::BudgetWindowWidth << "x" << Preferences::BudgetWindowHeight;

    sizeOwner(1022, 743);
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(earlier ? "600x430 kept by an earlier build" : "the size it stopped at");
      if (earlier) {
        const QRect area = w->screen()->availableGeometry();
        Preferences::BudgetWindowLeft = area.left() + 40;
        Preferences::BudgetWindowTop = area.top() + 60;
        Preferences::BudgetWindowWidth = 600;
        Preferences::BudgetWindowHeight = 430;
      }
      const QRect owner = ownerFrame(w);
      seen = false;
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* editor = qobject_cast<BudgetWindow*>(shown);
        ASSERT_TRUE(editor);
        seen = true;
        EXPECT_TRUE(near(shown->size(), least, by)) << shown->width() << "x" << shown->height();
        expectCentredOnTheScreen(shown, owner);
        expectWholeAtItsLeast(editor);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
        EXPECT_TRUE(WindowStack::settle());
        shot(QStringLiteral("budget-editor-least-text%1-reopened%2")
                 .arg(textSize)
                 .arg(earlier ? QStringLiteral("-earlier") : QString()));
      });
      w->budgetPage()->EditBudgetButton_Action();
      EXPECT_TRUE(seen);
    }
    TearDown();
    SetUp();
  }
  Preferences::TextSize = 0;
}

}  // namespace
