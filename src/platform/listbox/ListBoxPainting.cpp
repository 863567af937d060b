// The list box's row layout and painting: rows laid out once for many added, only the cells in
// sight drawn, and the room a cell's text has to run into.
#include <QEvent>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "platform/listbox/ListBox.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/listbox/ListBoxParts.h"

namespace Platform {

void ListBox::rowsInserted(const QModelIndex&, int, int) {
  // One layout pass before the next paint covers every row added since; the tree view's own
  // handling would also restart a fetch timer for every row of a hidden list.
  scheduleDelayedItemsLayout();
}

void ListBox::doItemsLayout() {
  // The list hides no row through the view and spans none, so the view's rows are the
  // model's by place alone: after a sort, laying them out again would make the same rows.
  const int height = mModel->size() > 0 ? indexRowSizeHint(mModel->index(0, 0)) : -1;
  if (mLayoutStands && height == mLaidOutRowHeight && mModel->size() == mLaidOutRows) {
    // Nor do the scroll bars change while the viewport keeps its size: set again, the bar held
    // to whole rows would take the view's range and then its own, and be painted anew.
    if (viewport()->size() == mLaidOutViewport) {
      viewport()->update();
    } else {
      QAbstractItemView::doItemsLayout();
      mLaidOutViewport = viewport()->size();
    }
    header()->doItemsLayout();
    return;
  }
  QTreeView::doItemsLayout();
  mLaidOutViewport = viewport()->size();
  mLayoutStands = true;
  mLaidOutRowHeight = height;
  mLaidOutRows = mModel->size();
}

bool ListBox::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    mColumnsDirty = true;
    relayoutColumns();
  }
  return QTreeView::viewportEvent(event);
}

void ListBox::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const {
  const int row = index.row();
  // A first column that runs over is painted last, over the cells' room it takes.
  QRect runningOver;
  for (int visual = 0; visual < mHeader->count(); ++visual) {
    const int column = mHeader->logicalIndex(visual);
    const int width = mHeader->sectionSize(column);
    if (mHeader->isSectionHidden(column)) continue;
    // A first column squeezed to nothing still runs over the room its owner gives it.
    if (column == 0 && mFirstColumnRunsOver) {
      runningOver = QRect(mHeader->sectionViewportPosition(column), option.rect.y(),
                          TextRoom(row, 0), option.rect.height());
      continue;
    }
    if (width <= 0) continue;
    const QRect rect(mHeader->sectionViewportPosition(column), option.rect.y(), width,
                     option.rect.height());
    // A row wider than the view would otherwise draw every cell scrolled out of sight.
    if (!mPaintRect.isEmpty() && !rect.intersects(mPaintRect)) continue;
    // A cell the first text covers keeps its background, not its text.
    const bool covered = mFirstColumnRunsOver && onFirstColumnRoom && TextRoom(row, column) == 0;
    mDelegate->paintCell(painter, rect, row, column, !covered);
  }
  if (!runningOver.isEmpty() && (mPaintRect.isEmpty() || runningOver.intersects(mPaintRect)))
    mDelegate->paintCell(painter, runningOver, row, 0);
}

void ListBox::FirstColumnRunsOver(bool on) {
  if (mFirstColumnRunsOver == on) return;
  mFirstColumnRunsOver = on;
  viewport()->update();
}

std::pair<int, int> ListBox::firstColumnRooms(int row) const {
  int room = ColumnWidthActual(0);
  int rowWidth = room;
  bool beside = true;
  const int first = mHeader->visualIndex(0);
  for (int visual = first + 1; visual < mHeader->count(); ++visual) {
    const int next = mHeader->logicalIndex(visual);
    const int width = mHeader->sectionSize(next);
    if (width <= 0 || mHeader->isSectionHidden(next)) continue;
    rowWidth += width;
    if (!beside) continue;
    if (CellRef(row, next).isEmpty()) {
      room += width;
      continue;
    }
    // Measured as painted: a size the owner paints in makes the figure wider. A text that
    // begins at its cell's left edge leaves nothing of its cell before it.
    const int alignment =
        CellAlignment(row, next) != AlignDefault ? CellAlignment(row, next) : ColumnAlignment(next);
    if (alignment == AlignRight)
      room += std::max(0, width - CellWidthNeeded(row, next, PaintedTextSize()));
    beside = false;
  }
  // Columns wider together than the list (a figure kept whole in a narrow sidebar) leave the
  // row's end out of sight: a text cut there would show no "…".
  const int sight = std::max(0, viewport()->width() - mHeader->sectionViewportPosition(0));
  rowWidth = std::min(rowWidth, sight);
  room = std::min(room, rowWidth);
  const int taken =
      onFirstColumnRoom ? std::clamp(onFirstColumnRoom(row, room, rowWidth), room, rowWidth) : room;
  return {room, taken};
}

int ListBox::TextRoom(int row, int column) const {
  const int own = ColumnWidthActual(column);
  if (!mFirstColumnRunsOver || row < 0 || row >= RowCount()) return own;
  const auto [beside, taken] = firstColumnRooms(row);
  if (column == 0) return taken;
  // The cells after the first give their texts up to a first text that takes more.
  return taken > beside && mHeader->visualIndex(column) > mHeader->visualIndex(0) ? 0 : own;
}

void ListBox::paintEvent(QPaintEvent* event) {
  mPaintRect = event->rect();
  ++mPaintSerial;
  QTreeView::paintEvent(event);
  mPaintRect = QRect();
  // The rows' slots below the last row get their backgrounds painted too (stripes, lines).
  const int rh = RowHeight();
  int row = RowCount();
  int y = row * rh - verticalOffset();
  const int bottom = viewport()->height();
  if (y >= bottom) return;
  QPainter painter(viewport());
  for (; y < bottom; ++row, y += rh) {
    for (int visual = 0; visual < mHeader->count(); ++visual) {
      const int column = mHeader->logicalIndex(visual);
      const int width = mHeader->sectionSize(column);
      if (width <= 0) continue;
      const QRect rect(mHeader->sectionViewportPosition(column), y, width, rh);
      if (rect.intersects(event->rect())) mDelegate->paintCell(&painter, rect, row, column);
    }
  }
}

}  // namespace Platform
