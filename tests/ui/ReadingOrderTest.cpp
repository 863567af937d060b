// Tab's order as a person reads a window: lines from the top, each from the left.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "ui/ReadingOrder.h"

namespace {

TEST(ReadingOrderTest, linesFromTheTopEachFromTheLeft) {
  const struct {
    const char* what;
    QList<QRect> places;
    QList<int> order;
  } cases[] = {
      // Two buttons on one line, the right one listed first (as a bar lists OK before Cancel).
      {"a bar's buttons", {{114, 4, 104, 22}, {3, 4, 104, 22}}, {1, 0}},
      // A list under the buttons and a button at the bottom listed before them all.
      {"a window", {{664, 505, 80, 22}, {637, 84, 104, 22}, {526, 84, 104, 22}, {20, 124, 724, 368}},
       {2, 1, 3, 0}},
      // A taller control beside a short one whose middle is level with it: one line.
      {"controls of different heights", {{200, 10, 80, 40}, {20, 25, 80, 20}}, {1, 0}},
      // A control below a line's first one's bottom starts a new line, however far left.
      {"a lower line", {{300, 10, 80, 20}, {10, 40, 80, 20}}, {0, 1}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(UI::ReadingOrder(c.places), c.order) << c.what;
}

TEST(ReadingOrderTest, tabWalksTheControlsInThatOrder) {
  QWidget window;
  window.resize(300, 200);
  auto* bottom = new QPushButton(QStringLiteral("OK"), &window);
  bottom->setGeometry(200, 160, 80, 24);
  auto* right = new QPushButton(QStringLiteral("All"), &window);
  right->setGeometry(200, 10, 80, 24);
  auto* left = new QPushButton(QStringLiteral("Clear"), &window);
  left->setGeometry(100, 10, 80, 24);
  const QList<QWidget*> order = UI::TabInReadingOrder(window, {bottom, right, left});
  EXPECT_EQ(order, (QList<QWidget*>{left, right, bottom}));
  // The controls Tab reaches next (the window itself takes no focus).
  const auto next = [](QWidget* from) {
    QWidget* w = from->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
    return w;
  };
  EXPECT_EQ(next(left), right);
  EXPECT_EQ(next(right), bottom);
  EXPECT_EQ(next(bottom), left);
}

}  // namespace
