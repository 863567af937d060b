// The list box's keys and mouse: standard keys, presses, drags, clicks and double clicks on cells
// and folders, the wheel and the context menu, each raising the owner's handler first.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/listbox/KeyText.h"
#include "platform/listbox/ListBox.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/listbox/ListBoxParts.h"

namespace Platform {

// ---- Keys ----

bool ListBox::event(QEvent* event) {
  // Tab moves the focus before keyPressEvent; the list's KeyDown gets it first.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift is let through, so Shift+Tab is offered to the owner as well; with Ctrl or Alt held
    // the key skips this step.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      // Both directions arrive as the same Tab character. When the handler claims it, the base
      // class is not called and the focus stays here.
      if (Event_KeyDown(QString(QChar(Keys::Tab)))) {
        key->accept();
        return true;
      }
      return QTreeView::event(event);
    }
  }
  return QTreeView::event(event);
}

// Keys are tried in a fixed order: menu shortcuts, then the owner's KeyDown, then the list's
// standard keys. What nobody takes is ignored, so Qt offers it to the parent widget.
void ListBox::keyPressEvent(QKeyEvent* event) {
  static const struct {
    QKeySequence::StandardKey key;
    const char* command;
  } menuKeys[] = {{QKeySequence::Copy, "EditCopy"},
                  {QKeySequence::Paste, "EditPaste"},
                  {QKeySequence::Cut, "EditCut"},
                  {QKeySequence::SelectAll, "EditSelectAll"}};
  for (const auto& m : menuKeys) {
    // A matching shortcut ends here even if the command is refused, so KeyDown never sees it.
    if (event->matches(m.key)) {
      if (HandleMenuCommand(QLatin1String(m.command)))
        event->accept();
      else
        event->ignore();
      return;
    }
  }
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    event->ignore();  // raised in event() already
    return;
  }
  const QString key = keyText(event);
  if (!key.isEmpty() && Event_KeyDown(key)) {
    event->accept();
    return;
  }
  if (!handleStandardKey(event)) event->ignore();
}

// Returns true when the key was dealt with. Other keys are not passed to QTreeView, so its
// type-ahead search does not run on letters.
bool ListBox::handleStandardKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const QModelIndex current = currentIndex();
      // Without a current index the row falls back to ListIndex, and a negative row skips the
      // folder branch.
      const int row = current.isValid() ? current.row() : ListIndex();
      // On a folder, Right opens and Left closes. The keypad flag is masked out, so keypad arrows
      // work too, while Shift+Left goes on to the tree view.
      if (mHierarchical && row >= 0 && mModel->row(row).folder &&
          !(event->modifiers() & ~Qt::KeypadModifier)) {
        Expanded(row, event->key() == Qt::Key_Right);
        event->accept();
        return true;
      }
      QTreeView::keyPressEvent(event);
      return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      QTreeView::keyPressEvent(event);
      return true;
    default:
      return false;
  }
}

void ListBox::keyReleaseEvent(QKeyEvent* event) {
  const QString key = keyText(event);
  // A held key sends repeated releases; only the final one raises KeyUp.
  if (!key.isEmpty() && !event->isAutoRepeat()) Event_KeyUp(key);
  QTreeView::keyReleaseEvent(event);
}

// ---- Mouse ----

void ListBox::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const QPoint listPoint = toListCoordinates(point);
  mContextualClick = event->button() == Qt::RightButton;
  // Reset on each press, so a claim left from an earlier right click cannot suppress this one's
  // menu.
  mContextPressClaimed = false;
  // The owner is asked before anything else. Once claimed, the press changes no selection and
  // commits no edit here, and mMouseClaimed sends the following moves and release to MouseDrag and
  // MouseUp.
  if (Event_MouseDown(listPoint.x(), listPoint.y())) {
    mMouseClaimed = true;
    // A context click the owner claimed (a folder that opens on any button) shows no menu.
    mContextPressClaimed = mContextualClick;
    event->accept();
    return;
  }
  mMouseClaimed = false;
  // Committed before the hit test, because the events it raises run owner code that may change the
  // rows.
  if (mEditor) commitEdit();

  const int row = rowAtViewport(point);
  const int column = mHeader->logicalIndexAt(point.x());
  if (row < 0 || column < 0) {
    // A plain left click on empty space clears the selection, unless the list must keep one. With
    // Shift or Ctrl held the selection stays.
    if (event->button() == Qt::LeftButton && !mRequiresSelection &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
      selectionModel()->clearSelection();
    event->accept();
    return;
  }
  const QRect cell = cellRect(row, column);
  const QPoint inCell = point - cell.topLeft();
  const CellLayout layout = cellLayout(row, column, cell.height());
  if (event->button() == Qt::LeftButton) {
    // The disclosure area only toggles the folder: the return skips both selection and CellClick.
    if (layout.disclosure.contains(inCell)) {
      Expanded(row, !Expanded(row));
      event->accept();
      return;
    }
    // The box accepts clicks up to 3 pixels outside it. The empty test must come first: a default
    // empty rectangle at 0,0 would grow to 6 by 6 and catch clicks in the cell's corner.
    if (!layout.checkBox.isEmpty() && layout.checkBox.adjusted(-3, -3, 3, 3).contains(inCell)) {
      // The user's toggle keeps the row's source: the owner's CellAction answers for the value.
      const int source = RowSource(row);
      // Any state other than Checked becomes Checked.
      CellState(row, column, CellState(row, column) == Checked ? Unchecked : Checked);
      RowSource(row, source);
      Event_CellAction(row, column);
      event->accept();
      return;
    }
  }
  // A claimed cell click stops here, so the row is not selected and no editor opens.
  if (Event_CellClick(row, column, inCell.x(), inCell.y())) {
    event->accept();
    return;
  }
  QTreeView::mousePressEvent(event);
  // Editing starts after the base class has handled selection, so the editor takes the focus last.
  // The row is compared with RowCount again because handlers run in between may have removed rows.
  if (event->button() == Qt::LeftButton && row < RowCount()) {
    const int type = CellType(row, column);
    if (type == TypeTextField || type == TypeTextArea) EditCell(row, column);
  }
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint listPoint = toListCoordinates(event->position().toPoint());
  if (mMouseClaimed) {
    Event_MouseDrag(listPoint.x(), listPoint.y());
    event->accept();
    return;
  }
  // MouseMove is raised only with no button down; an unclaimed drag goes to the tree view alone.
  if (event->buttons() == Qt::NoButton) Event_MouseMove(listPoint.x(), listPoint.y());
  QTreeView::mouseMoveEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (mMouseClaimed) {
    // Cleared before the handler runs, so moves delivered while it is still working are not
    // reported as drags.
    mMouseClaimed = false;
    const QPoint listPoint = toListCoordinates(event->position().toPoint());
    Event_MouseUp(listPoint.x(), listPoint.y());
    event->accept();
    return;
  }
  QTreeView::mouseReleaseEvent(event);
}

// Qt sends the second press of a quick pair here instead of to mousePressEvent, so the owner's
// claim and the cell hit test are repeated.
void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const QPoint listPoint = toListCoordinates(point);
  mContextualClick = event->button() == Qt::RightButton;
  // The second press of a double click is a press too.
  if (Event_MouseDown(listPoint.x(), listPoint.y())) {
    mMouseClaimed = true;
    event->accept();
    return;
  }
  mMouseClaimed = false;
  const int row = rowAtViewport(point);
  const int column = mHeader->logicalIndexAt(point.x());
  if (row >= 0 && column >= 0 && event->button() == Qt::LeftButton) {
    const QRect cell = cellRect(row, column);
    const QPoint inCell = point - cell.topLeft();
    const CellLayout layout = cellLayout(row, column, cell.height());
    if (layout.disclosure.contains(inCell) ||
        (!layout.checkBox.isEmpty() && layout.checkBox.adjusted(-3, -3, 3, 3).contains(inCell))) {
      // Handled as an ordinary press, so two quick clicks on a check box toggle it twice instead
      // of raising DoubleClick.
      mousePressEvent(event);
      return;
    }
    if (Event_CellClick(row, column, inCell.x(), inCell.y())) {
      event->accept();
      return;
    }
  }
  // Raised over empty space too, where row or column is negative. The base class is not called, so
  // its own double-click expansion does not happen.
  if (event->button() == Qt::LeftButton) Event_DoubleClick();
  event->accept();
}

void ListBox::wheelEvent(QWheelEvent* event) {
  const QPoint listPoint = toListCoordinates(event->position().toPoint());
  // Positive deltas scroll down and to the right, about three per notch.
  const int dx = -event->angleDelta().x() / 40;
  // Qt reports 120 per notch, positive away from the user, so one notch up gives -3. Division
  // truncates toward zero: a fine step of 30 gives 0.
  const int dy = -event->angleDelta().y() / 40;
  if (Event_MouseWheel(listPoint.x(), listPoint.y(), dx, dy)) {
    event->accept();
    return;
  }
  QTreeView::wheelEvent(event);
}

void ListBox::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // Only a menu request from the mouse can be swallowed, and only once; one from the keyboard
  // still opens the menu.
  if (event->reason() == QContextMenuEvent::Mouse && mContextPressClaimed) {
    mContextPressClaimed = false;
    return;
  }
  const QPoint listPoint = toListCoordinates(event->pos());
  QMenu menu(this);
  // The menu shows only if the handler agrees and has added something to it.
  if (Event_ConstructContextualMenu(menu, listPoint.x(), listPoint.y()) && !menu.isEmpty()) {
    // Blocks until the menu closes and returns null when it is dismissed. The menu lives on the
    // stack, so the chosen action is handed on before the function ends.
    QAction* hit = menu.exec(event->globalPos());
    if (hit) Event_ContextualMenuAction(hit);
  }
  event->accept();
}

void ListBox::enterEvent(QEnterEvent* event) {
  QTreeView::enterEvent(event);
  Event_MouseEnter();
}

void ListBox::leaveEvent(QEvent* event) {
  QTreeView::leaveEvent(event);
  Event_MouseExit();
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
  // Presses on the header are the list's presses too: MouseDown may claim them.
  if (watched == mHeader->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The header viewport has its own origin, so the point is mapped to the list's coordinates
        // before the owner sees it.
        const QPoint listPoint = mHeader->viewport()->mapTo(this, mouse->position().toPoint());
        mContextualClick = mouse->button() == Qt::RightButton;
        mMouseClaimed = Event_MouseDown(listPoint.x(), listPoint.y());
        // Returning true keeps the press from the header, so a claimed press starts no section
        // resize or click.
        return mMouseClaimed;
      }
      case QEvent::MouseMove:
        // Qt keeps sending moves to the widget that took the press, so a drag begun on the header
        // arrives here and not in mouseMoveEvent, even once the pointer is over the rows.
        if (mMouseClaimed) {
          auto* mouse = static_cast<QMouseEvent*>(event);
          const QPoint listPoint = mHeader->viewport()->mapTo(this, mouse->position().toPoint());
          Event_MouseDrag(listPoint.x(), listPoint.y());
          return true;
        }
        break;
      case QEvent::MouseButtonRelease:
        if (mMouseClaimed) {
          mMouseClaimed = false;
          auto* mouse = static_cast<QMouseEvent*>(event);
          const QPoint listPoint = mHeader->viewport()->mapTo(this, mouse->position().toPoint());
          Event_MouseUp(listPoint.x(), listPoint.y());
          return true;
        }
        break;
      default:
        break;
    }
  }
  return QTreeView::eventFilter(watched, event);
}

}  // namespace Platform
