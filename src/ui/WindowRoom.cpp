#include "ui/WindowRoom.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"

namespace UI {

int WindowWidthForColumns(int now, int listRoom, int columnsNeed, int screenRoom) {
  return std::max(now, std::min(now + std::max(0, columnsNeed - listRoom), screenRoom));
}

QRect FrameToStore(const QRect& geometry, const QRect& normalGeometry, bool maximized) {
  return maximized && normalGeometry.isValid() ? normalGeometry : geometry;
}

void WidenForColumns(QWidget& window, const CustomListBox& list, int& widthSet) {
  if (window.width() != widthSet || window.isMaximized() || !window.screen()) return;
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
  const QRect room = window.screen()->availableGeometry();
  // The frame the window manager adds; before it has added one, what it usually adds.
  constexpr int kFrameAllowance = 16;
  const int frame = window.frameGeometry().width() > window.width()
                        ? window.frameGeometry().width() - window.width()
                        : kFrameAllowance;
  const int wanted =
      WindowWidthForColumns(window.width(), list.ColumnsAreaWidth(), need, room.width() - frame);
  if (wanted == window.width()) return;
  window.resize(wanted, window.height());
  widthSet = window.width();
  // Kept on the screen: a window grown past its right edge moves left.
  const int right = window.x() + wanted + frame;
  if (right > room.right() + 1)
    window.move(std::max(room.left(), window.x() - (right - room.right() - 1)), window.y());
}

}  // namespace UI
