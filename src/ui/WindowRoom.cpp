#include "ui/WindowRoom.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"

namespace UI {

// The width the window manager adds to a window: its own once known, before that that of a
// window beside it (the same window manager draws the same frames), else none.
int FrameAllowance(const QWidget& window) {
  const auto added = [](const QWidget& w) { return w.frameGeometry().width() - w.width(); };
  if (added(window) > 0) return added(window);
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->isVisible() && added(*other) > 0) return added(*other);
  return 0;
}

// The room of the list's columns once it has laid out its rows: rows just added show the
// vertical scroll bar only at the list's next layout, and the bar's width is not theirs.
int ColumnsRoom(const CustomListBox& list) {
  const int room = list.ColumnsAreaWidth();
  const QScrollBar* bar = list.verticalScrollBar();
  if (!list.isVisible() || bar->isVisible() ||
      list.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
      qint64(list.RowCount()) * list.RowHeight() <= list.viewport()->height())
    return room;
  return std::max(0, room - list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar));
}

int ColumnsNeed(const CustomListBox& list) {
  // A width the user dragged, and a check box's, count as they stand; the others as their
  // widest texts.
  std::vector<int> measured;
  int need = 0;
  for (int c = 0; c < list.ColumnCount(); ++c) {
    if (list.ColumnWidthChosen(c) || list.ColumnType(c) == Platform::ListBox::TypeCheckBox)
      need += list.ColumnWidthActual(c);
    else
      measured.push_back(c);
  }
  for (const int w : WidestCellWidths(list, measured)) need += w;
  return need;
}

int WindowWidthForColumns(int now, int listRoom, int columnsNeed, int screenRoom) {
  return std::max(now, std::min(now + std::max(0, columnsNeed - listRoom), screenRoom));
}

int WindowLeftOnScreen(int x, int width, int frame, int left, int roomLeft, int roomWidth) {
  if (left <= 0 || left >= frame) left = frame / 2;
  return std::max(roomLeft + left, std::min(x, roomLeft + roomWidth - (frame - left) - width));
}

int WidenedWindowLeft(int x, int now, int wanted, int frame, int left, int roomLeft,
                      int roomWidth) {
  return WindowLeftOnScreen(x - (wanted - now) / 2, wanted, frame, left, roomLeft, roomWidth);
}

namespace {

void widenFor(QWidget& window, const CustomListBox& list, int need, int& widthSet) {
  const QRect room = window.screen()->availableGeometry();
  const int frame = FrameAllowance(window);
  const int wanted =
      WindowWidthForColumns(window.width(), ColumnsRoom(list), need, room.width() - frame);
  if (wanted == window.width()) return;
  // Placed by its own area, not by its frame: until the window manager's answer to the last
  // change arrives, the frame may be known as a whole but not how it parts left and right.
  const QRect client = window.geometry();
  const int x = WidenedWindowLeft(client.x(), window.width(), wanted, frame,
                                  client.x() - window.frameGeometry().x(), room.left(),
                                  room.width());
  window.setGeometry(x, client.y(), wanted, client.height());
  widthSet = window.width();
}

}  // namespace

void WidenForColumns(QWidget& window, const CustomListBox& list, int& widthSet) {
  if (window.width() != widthSet || window.isMaximized() || !window.screen()) return;
  widenFor(window, list, ColumnsNeed(list), widthSet);
}

void WidenForNeed(QWidget& window, const CustomListBox& list, int need) {
  static const char* const kWidthSet = "cwWidthSet";
  const QVariant kept = window.property(kWidthSet);
  int widthSet = kept.isValid() ? kept.toInt() : window.width();
  if (window.width() != widthSet || window.isMaximized() || !window.screen()) return;
  widenFor(window, list, need, widthSet);
  window.setProperty(kWidthSet, widthSet);
}

}  // namespace UI
