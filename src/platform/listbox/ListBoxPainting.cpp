// The list box's row layout and painting: rows laid out once for many added, only the cells in
// sight drawn, and the room a cell's text has to run into.
#include <QEvent>
#include <QHeaderView>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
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
  if (mFlatRows) {
    // Nothing to lay out but the bars, and they stand while the rows' number and height and
    // the viewport do; a layout asked for while they are set is that setting's own.
    if (!mInGeometries &&
        !(mLayoutStands && height == mLaidOutRowHeight && mModel->size() == mLaidOutRows &&
          viewport()->size() == mLaidOutViewport))
      QAbstractItemView::doItemsLayout();
    else
      viewport()->update();
    mLaidOutViewport = viewport()->size();
    mLayoutStands = true;
    mLaidOutRowHeight = height;
    mLaidOutRows = mModel->size();
    header()->doItemsLayout();
    return;
  }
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
  const int rh = RowHeight();
  if (!mFlatRows) {
    QTreeView::paintEvent(event);
  } else {
    executeDelayedItemsLayout();
    QPainter rows(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int offset = verticalOffset();
    const int count = RowCount();
    const int width = std::max(viewport()->width(), mHeader->length() - mHeader->offset());
    for (int row = std::max(0, (mPaintRect.top() + offset) / rh); row < count; ++row) {
      const int top = row * rh - offset;
      if (top > mPaintRect.bottom()) break;
      option.rect = QRect(0, top, width, rh);
      drawRow(&rows, option, mModel->index(row, 0));
    }
  }
  mPaintRect = QRect();
  // The rows' slots below the last row get their backgrounds painted too (stripes, lines).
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

namespace Platform {

QModelIndex ListBox::indexAt(const QPoint& point) const {
  if (!mFlatRows) return QTreeView::indexAt(point);
  // Points above or below the viewport hit the rows scrolled out of sight there, as the tree
  // view's do (a shift-click's range starts at a row scrolled away).
  const int column = mHeader->logicalIndexAt(point.x());
  const int row = (point.y() + verticalOffset()) / RowHeight();
  return row < 0 || row >= RowCount() || column < 0 ? QModelIndex() : mModel->index(row, column);
}

QRect ListBox::visualRect(const QModelIndex& index) const {
  if (!mFlatRows) return QTreeView::visualRect(index);
  if (!index.isValid() || index.model() != mModel || mHeader->isSectionHidden(index.column()))
    return QRect();
  return cellRect(index.row(), index.column());
}

void ListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!mFlatRows) return QTreeView::scrollTo(index, hint);
  if (!index.isValid() || index.model() != mModel || index.row() >= RowCount()) return;
  executeDelayedItemsLayout();
  updateGeometries();
  // As the tree view scrolls to a cell: up or down only as far as it takes, then sideways.
  const QRect area = viewport()->rect();
  const QRect rect = cellRect(index.row(), index.column());
  if (rect.isEmpty()) {
  } else if (hint == EnsureVisible && area.contains(rect)) {
    viewport()->update(rect);
  } else {
    const bool above =
        hint == EnsureVisible && (rect.top() < area.top() || area.height() < rect.height());
    const bool below =
        hint == EnsureVisible && rect.bottom() > area.bottom() && rect.height() < area.height();
    int value = verticalScrollBar()->value();
    if (hint == PositionAtTop || above)
      value += rect.top();
    else if (hint == PositionAtBottom || below)
      value += rect.bottom() - area.height();
    else if (hint == PositionAtCenter)
      value += rect.top() - (area.height() - rect.height()) / 2;
    verticalScrollBar()->setValue(value);
  }
  const int viewportWidth = viewport()->width();
  const int offset = mHeader->offset();
  const int position = mHeader->sectionPosition(index.column());
  const int cellWidth = mHeader->sectionSize(index.column());
  if (hint == PositionAtCenter)
    horizontalScrollBar()->setValue(position - (viewportWidth - cellWidth) / 2);
  else if (position - offset < 0 || cellWidth > viewportWidth)
    horizontalScrollBar()->setValue(position);
  else if (position - offset + cellWidth > viewportWidth)
    horizontalScrollBar()->setValue(position - viewportWidth + cellWidth);
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (!mFlatRows) return QTreeView::moveCursor(action, modifiers);
  executeDelayedItemsLayout();
  const int count = RowCount();
  const QModelIndex current = currentIndex();
  if (!current.isValid()) {
    int visual = 0;
    while (visual < mHeader->count() && mHeader->isSectionHidden(mHeader->logicalIndex(visual)))
      ++visual;
    if (count == 0 || visual >= mHeader->count()) return QModelIndex();
    return mModel->index(0, mHeader->logicalIndex(visual));
  }
  if (count == 0) return QModelIndex();
  const int row = std::clamp(current.row(), 0, count - 1);
  const int rh = RowHeight();
  const int page = viewport()->height();
  // The row at a height of the viewport, as the tree view finds it for Page Up and Down.
  const auto rowAt = [&](int y) {
    const int at = (y + verticalScrollBar()->value()) / rh;
    return at < 0 || at >= count ? -1 : at;
  };
  const int top = row * rh - verticalScrollBar()->value();
  int to = row;
  switch (action) {
    case MoveNext:
    case MoveDown:
      to = std::min(row + 1, count - 1);
      break;
    case MovePrevious:
    case MoveUp:
      to = std::max(row - 1, 0);
      break;
    case MovePageUp:
      to = std::max(rowAt(top - page), 0);
      break;
    case MovePageDown: {
      const int at = rowAt(top + page);
      to = at < 0 ? count - 1 : at;
      break;
    }
    case MoveHome:
      to = 0;
      break;
    case MoveEnd:
      to = count - 1;
      break;
    case MoveLeft:
    case MoveRight:
      // The tree view scrolls sideways by a step; its record of rows takes no part in it.
      return QTreeView::moveCursor(action, modifiers);
  }
  return mModel->index(to, current.column());
}

void ListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!mFlatRows) return QTreeView::setSelection(rect, command);
  if (!selectionModel() || rect.isNull()) return;
  executeDelayedItemsLayout();
  const QRect r = rect.normalized();
  const bool rtl = isRightToLeft();
  QModelIndex topLeft = indexAt(QPoint(rtl ? r.right() : r.left(), r.top()));
  QModelIndex bottomRight = indexAt(QPoint(rtl ? r.left() : r.right(), r.bottom()));
  if (!topLeft.isValid() && !bottomRight.isValid()) {
    if (command & QItemSelectionModel::Clear) selectionModel()->clear();
    return;
  }
  const int count = RowCount();
  if (!topLeft.isValid()) topLeft = mModel->index(0, 0);
  if (!bottomRight.isValid())
    bottomRight = mModel->index(count - 1, mHeader->logicalIndex(mHeader->count() - 1));
  const int first = std::min(topLeft.row(), bottomRight.row());
  const int last = std::max(topLeft.row(), bottomRight.row());
  const int left =
      std::min(mHeader->visualIndex(topLeft.column()), mHeader->visualIndex(bottomRight.column()));
  const int right =
      std::max(mHeader->visualIndex(topLeft.column()), mHeader->visualIndex(bottomRight.column()));
  QItemSelection selection;
  // One range per run of columns side by side in the model, as the header shows them.
  for (int visual = left; visual <= right;) {
    const int from = mHeader->logicalIndex(visual);
    int to = from;
    while (visual + 1 <= right && mHeader->logicalIndex(visual + 1) == to + 1) {
      ++visual;
      ++to;
    }
    selection.append(QItemSelectionRange(mModel->index(first, std::min(from, to)),
                                         mModel->index(last, std::max(from, to))));
    ++visual;
  }
  selectionModel()->select(selection, command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection& selection) const {
  if (!mFlatRows) return QTreeView::visualRegionForSelection(selection);
  const int rh = RowHeight();
  const QRect sight = viewport()->rect();
  QRegion region;
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.model() != mModel) continue;
    const QRect rows(0, range.top() * rh - verticalOffset(), sight.width(),
                     (range.bottom() - range.top() + 1) * rh);
    region += rows & sight;
  }
  return region;
}

void ListBox::updateGeometries() {
  if (!mFlatRows) return QTreeView::updateGeometries();
  if (mInGeometries) return;
  // The tree view's own work, the bars set for the rows there are rather than for its record
  // of them: the header above the rows, then the bars per pixel as it sets them for rows of one
  // height (each bar set once, so a layout that leaves the rows as they were changes neither).
  mInGeometries = true;
  int headerHeight = 0;
  if (!mHeader->isHidden())
    headerHeight = std::min(std::max(mHeader->minimumHeight(), mHeader->sizeHint().height()),
                            mHeader->maximumHeight());
  setViewportMargins(0, headerHeight, 0, 0);
  const QRect rows = viewport()->geometry();
  mHeader->setGeometry(rows.left(), rows.top() - headerHeight, rows.width(), headerHeight);
  QMetaObject::invokeMethod(mHeader, "updateGeometries");
  executeDelayedItemsLayout();
  QSize sight = viewport()->size();
  if (!sight.isValid()) sight = QSize(0, 0);
  const int rh = RowHeight();
  QScrollBar* vertical = verticalScrollBar();
  vertical->setRange(0, RowCount() * rh - sight.height());
  vertical->setPageStep(sight.height());
  mVerticalStep.offer(*vertical, std::max(sight.height() / (sight.height() / rh + 1), 2));
  int columnsInSight = 0;
  for (int width = 0, visual = mHeader->count() - 1; visual >= 0; --visual) {
    width += mHeader->sectionSize(mHeader->logicalIndex(visual));
    if (width > sight.width()) break;
    ++columnsInSight;
  }
  if (mHeader->count() > 0) columnsInSight = std::max(1, columnsInSight);
  const int length = mHeader->length();
  const QSize most = maximumViewportSize();
  if (most.width() >= length && vertical->maximum() <= 0) sight = most;
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setPageStep(sight.width());
  horizontal->setRange(0, std::max(length - sight.width(), 0));
  mHorizontalStep.offer(*horizontal, std::max(sight.width() / (columnsInSight + 1), 2));
  mInGeometries = false;
  QAbstractItemView::updateGeometries();
}

void ListBox::ViewStep::offer(QScrollBar& bar, int step) {
  if (&bar != this->bar) *this = {&bar, 0, false};
  // A step someone else set since (the owner's own, such as a row's height) is theirs to keep.
  if (owned || (set != 0 && bar.singleStep() != set)) {
    owned = true;
    return;
  }
  bar.setSingleStep(step);
  set = step;
}

void ListBox::scrollContentsBy(int dx, int dy) {
  // The tree view moves the header along; with no record of rows it leaves the viewport.
  QTreeView::scrollContentsBy(dx, dy);
  if (!mFlatRows || (dx == 0 && dy == 0)) return;
  if (std::abs(dy) >= viewport()->height() || std::abs(dx) >= viewport()->width())
    viewport()->update();
  else
    viewport()->scroll(isRightToLeft() ? -dx : dx, dy);
}

void ListBox::selectAll() {
  if (!mFlatRows) return QTreeView::selectAll();
  const QAbstractItemView::SelectionMode mode = selectionMode();
  if (!selectionModel() || mode == SingleSelection || mode == NoSelection || RowCount() == 0)
    return;
  executeDelayedItemsLayout();
  selectionModel()->select(
      QItemSelection(mModel->index(0, 0), mModel->index(RowCount() - 1, mModel->columnCount() - 1)),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace Platform
