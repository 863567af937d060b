// Find belongs to the main window it is opened from, so the window manager keeps it in front
// of that window: a click on the main window leaves it there, and Ctrl+F then opens another
// Find beside it, in front as well. The size the next Find opens at is the one the user gave
// last, whichever Find closes last.
#include <QProcess>
#include <QStyleOption>

#include "StackingFixture.h"
#include "data/preferences/Preferences.h"
#include "find/FindWindow.h"
#include "ui/controls/CaptionControls.h"

namespace {

class FindInFrontTest : public StackingTest {
 protected:
  // Sized through the window manager, as a drag of its border is.
  static bool sizeByWindowManager(QWidget* w, const QSize& size) {
    const int status = QProcess::execute(
        QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QString::number(w->winId()),
                                    QString::number(size.width()), QString::number(size.height())});
    const bool sized = status == 0 && QTest::qWaitFor([&] { return w->size() == size; }, 20000);
    return sized && WindowStack::settle();
  }
  static FindWindow* newFind(const QList<FindWindow*>& before) {
    FindWindow* found = nullptr;
    (void)QTest::qWaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FindWindow*>(w); f && f->isVisible() && !before.contains(f))
          found = f;
      return found != nullptr;
    }, 20000);
    return found;
  }
};

TEST_F(FindInFrontTest, findStaysInFrontOfItsMainWindowAndTheSizeGivenLastIsKept) {
  ASSERT_TRUE(TestSupport::activateWindow(main));
  ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("ctrl+f")));
  FindWindow* first = newFind({});
  ASSERT_TRUE(first);
  EXPECT_TRUE(WindowStack::belongsTo(first, main));
  ASSERT_TRUE(sizeByWindowManager(first, QSize(800, 560)));

  // A click on the main window's foot, beside the Find centred over it.
  const QPoint foot = main->mapToGlobal(QPoint(30, main->height() - 8));
  ASSERT_FALSE(first->frameGeometry().contains(foot));
  ASSERT_TRUE(WindowStack::clickAt(foot));
  EXPECT_TRUE(WindowStack::isAbove(first, main)) << "after a click on the main window";
  shoot(first, "find after a click on the main window");

  // The click gave the main window the keys: Ctrl+F goes to it.
  EXPECT_TRUE(WindowStack::hasKeyboard(main));
  ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("ctrl+f")));
  FindWindow* second = newFind({first});
  ASSERT_TRUE(second);
  EXPECT_TRUE(WindowStack::belongsTo(second, main));
  EXPECT_TRUE(WindowStack::isAbove(second, main));
  EXPECT_TRUE(WindowStack::isAbove(first, main)) << "with a second Find";
  ASSERT_TRUE(sizeByWindowManager(second, QSize(884, 689)));
  shoot(second, "two finds in front of the main window");

  // The later one closed first, the older one last, as a quit closes them.
  second->close();
  first->close();
  const Preferences::WindowFrameSettings settings =
      Preferences::FrameSettingsOf(QStringLiteral("FindWindow"));
  EXPECT_EQ(QSize(int(*settings.Width), int(*settings.Height)), QSize(884, 689));
}

// Find opens with the first control of its form taking the keys and showing that it has them,
// as after a Tab, so a user who types at once sees where the keys go; the same when it comes
// back from the task bar.
TEST_F(FindInFrontTest, findOpensWithItsFirstCriterionTakingTheKeysInSight) {
  const auto focusShown = [](QWidget* w) {
    QStyleOption option;
    option.initFrom(w);
    return QApplication::focusWidget() == w && (option.state & QStyle::State_HasFocus) &&
           (option.state & QStyle::State_KeyboardFocusChange);
  };
  ASSERT_TRUE(TestSupport::activateWindow(main));
  ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("ctrl+f")));
  FindWindow* find = newFind({});
  ASSERT_TRUE(find);
  ASSERT_TRUE(WindowStack::hasKeyboard(find));
  EXPECT_TRUE(QTest::qWaitFor([&] { return focusShown(find->DateCheck); }, 20000))
      << "focus on "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                      : std::string("nothing"));
  shoot(find, "find as it opens");
  // Space ticks it: the keys reach the form.
  ASSERT_TRUE(WindowStack::pressKey(QStringLiteral("space")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return find->DateCheck->isChecked(); }, 20000));

  find->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return find->isMinimized(); }, 20000));
  find->showNormal();
  find->activateWindow();
  ASSERT_TRUE(WindowStack::hasKeyboard(find));
  EXPECT_TRUE(QTest::qWaitFor([&] { return focusShown(find->DateCheck); }, 20000));
  find->close();
}

}  // namespace
