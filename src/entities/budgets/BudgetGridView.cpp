// The grid's mouse, keys, cell editor and painting.
#include "entities/budgets/BudgetGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include "app/Resources.h"
#include "core/strings/Strings.h"
#include "entities/budgets/BudgetGridModel.h"
#include "platform/prompts/Prompts.h"
#include "ui/AmountFormat.h"

namespace Budgets {

namespace {

// Draws a budget as a tree grid and turns presses and keys into cell edits. Input on an amount row
// ends in EditCell, which opens the delegate's line editor; the delegate notes the cell in the
// view's mEditing, and its event filter commits on Return or Tab and asks MoveEdit for the next
// cell. The model supplies the rows and their kinds and carries out the copy of the first month.
// Columns are refitted after model changes and resizes. The copy arrow's width enters the fitting,
// the hit test and the painting, so all three must keep using the same value.
QSize arrowSize() { return ::rightarrow16().deviceIndependentSize().toSize(); }
int arrowWidth() { return arrowSize().width(); }

}  // namespace

BudgetGridView::BudgetGridView(QWidget* parent) : QTreeView(parent) {
  setObjectName(QStringLiteral("BudgetList"));
  setItemDelegate(new BudgetAmountDelegate(this));
  // No mouse trigger is listed, so a click starts an edit only through mousePressEvent, which
  // first sorts out folders, separators and the copy arrow.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // The user cannot collapse a folder; expandAll after each model reset is what opens them.
  setItemsExpandable(false);
  setRootIsDecorated(false);
  setIndentation(12);
  setSortingEnabled(false);
  setAlternatingRowColors(true);
  setUniformRowHeights(true);
  setDragEnabled(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  header()->setSectionsClickable(false);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  confirmCopy = [] {
    return Platform::yesNo(Strings::kAreYouSureYouWantToCopy(), {}, true,
                           Platform::MessageIcon::Information);
  };
}

BudgetGridModel* BudgetGridView::Model() const { return qobject_cast<BudgetGridModel*>(model()); }

// The connections are made after setModel, so on a reset the tree's own handler runs first and
// expandAll works on the rebuilt rows.
void BudgetGridView::setGridModel(BudgetGridModel* model) {
  setModel(model);
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    expandAll();
    FitColumns();
  });
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] { FitColumns(); });
  connect(model, &QAbstractItemModel::dataChanged, this, [this] { FitColumns(); });
  connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { FitColumns(); });
}

// Example with 12 amount columns of 50, an arrow of 16 and names wanting 250 with a floor of 150:
// the amounts need 616. A viewport of 1000 holds the full 866, so each amount grows to (1000 - 250
// - 16) / 12 = 61. At 800 the name shrinks to 184 and nothing scrolls. At 700 only 84 would be
// left, so the name stops at 150 and the grid scrolls.
GridColumnWidths FitGridColumns(int viewport, int nameWant, int nameFloor, int amountNeed,
                                int amountColumns, int arrow) {
  GridColumnWidths out;
  // Guards the division below; the widths stay zero.
  if (amountColumns < 1) return out;
  out.amount = amountNeed;
  const int amounts = amountColumns * amountNeed + arrow;
  if (nameWant + amounts <= viewport) {
    out.name = nameWant;
    // Integer division rounds down, so the columns may end a few pixels short of the viewport but
    // never pass it.
    out.amount = std::max(amountNeed, (viewport - nameWant - arrow) / amountColumns);
    return out;
  }
  // The floor is capped by nameWant, so short names are not padded out to it.
  out.name = std::max(std::min(nameFloor, nameWant), viewport - amounts);
  out.scrolls = out.name + amounts > viewport;
  return out;
}

void BudgetGridView::FitColumns() {
  BudgetGridModel* m = Model();
  if (!m) return;
  const int columns = m->columnCount();
  if (columns < 2) return;
  // Names are measured in bold and one point larger than the view's font, so text drawn that way
  // fits too.
  QFont bold = font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 1);
  const QFontMetrics strong(bold);
  int want = strong.horizontalAdvance(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString() +
                                      QStringLiteral("AA"));
  // A std::function because the lambda calls itself to reach the rows below each folder.
  std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int r = 0; r < m->rowCount(parent); ++r) {
      const QModelIndex i = m->index(r, 0, parent);
      // Only rows under a parent add the indentation, which takes its space from the name column.
      want = std::max(want, strong.horizontalAdvance(i.data().toString() + QStringLiteral("A")) +
                                (parent.isValid() ? indentation() : 0));
      walk(i);
    }
  };
  walk({});
  const int floor = std::max(header()->sectionSizeHint(0),
                             strong.horizontalAdvance(QString(16, QLatin1Char('x'))));
  // Each cell as its delegate draws it (a figure is bold and larger once it is not zero).
  int need = 0;
  for (int c = 1; c < columns; ++c)
    need = std::max({need, sizeHintForColumn(c), header()->sectionSizeHint(c)});
  const int arrow = m->SeparateMonths() ? arrowWidth() : 0;
  // A little air keeps a right-aligned figure off the next column's left-aligned one.
  const GridColumnWidths fit =
      FitGridColumns(viewport()->width(), want + 50, floor, need + 8, columns - 1, arrow);
  header()->resizeSection(0, fit.name);
  // FitGridColumns returns amount widths without the arrow, so the first amount column gets it
  // added here.
  for (int c = 1; c < columns; ++c) header()->resizeSection(c, fit.amount + (c == 1 ? arrow : 0));
}

void BudgetGridView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  FitColumns();
}

// mEditing may still name a cell whose editor has closed; indexWidget then finds no widget and the
// answer is null.
QWidget* BudgetGridView::OpenEditor() const {
  return mEditing.isValid() ? indexWidget(mEditing) : nullptr;
}

// Rows that hold no amount are ignored, so callers may pass whatever index was hit.
void BudgetGridView::EditCell(const QModelIndex& index) {
  BudgetGridModel* m = Model();
  if (!m || !m->IsAmountRow(index)) return;
  const QModelIndex target = index.column() == 0 ? index.siblingAtColumn(1) : index;
  setCurrentIndex(target);
  edit(target);
}

// Return keeps the column and changes the row. Tab runs through the columns and carries over at
// the ends: with 12 amounts, Tab in column 12 goes to column 1 of the next amount row, and
// Shift+Tab in column 1 goes to column 12 of the previous one. With a single amount column both
// keys simply move by a row.
bool BudgetGridView::MoveEdit(const QModelIndex& from, bool tab, bool backwards) {
  BudgetGridModel* m = Model();
  if (!m) return false;
  const QList<QModelIndex> rows = m->AmountRows();
  // Rows are looked up by their name cell, so the sibling in column 0 stands for whichever cell is
  // being edited.
  const int at = int(rows.indexOf(from.siblingAtColumn(0)));
  if (at < 0) return false;
  const int last = m->AmountColumns();
  int row = at, column = from.column();
  if (!tab) {
    row += backwards ? -1 : 1;
  } else if (!backwards) {
    if (column < last) {
      ++column;
    } else {
      ++row;
      column = 1;
    }
  } else {
    if (column > 1) {
      --column;
    } else {
      --row;
      column = last;
    }
  }
  // There is no wrap from the last row to the first; the caller gets false and no edit opens.
  if (row < 0 || row >= rows.size()) return false;
  EditCell(rows[row].siblingAtColumn(column));
  return true;
}

RowKey RowKeyOf(int key, const QString& text, Qt::KeyboardModifiers modifiers,
                const QString& decimalPoint) {
  // Tested first, so Ctrl with a digit stays a list shortcut. Shift and the keypad modifier are
  // not in the mask and do not stop an edit.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return RowKey::ListOwn;
  if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) return RowKey::OpenEdit;
  if (text.size() == 1 && (text.front().isDigit() || text == decimalPoint))
    return RowKey::OpenAndType;
  return RowKey::ListOwn;
}

void BudgetGridView::keyPressEvent(QKeyEvent* event) {
  BudgetGridModel* m = Model();
  const QModelIndex current = currentIndex();
  // While a cell is being edited, keys are left to the base class.
  if (state() != EditingState && m && current.isValid() && m->IsAmountRow(current)) {
    QString point = UI::GetDecimalPoint();
    // The same fallback as in createEditor, so the character that opens an edit is also one its
    // validator accepts.
    if (point.isEmpty()) point = QStringLiteral(".");
    const RowKey what = RowKeyOf(event->key(), event->text(), event->modifiers(), point);
    if (what != RowKey::ListOwn) {
      // The row's name cell holds no amount: the edit opens where a click on the row opens it.
      EditCell(current);
      if (QWidget* editor = OpenEditor(); editor && what == RowKey::OpenAndType) {
        // The key press went to the list, so the new editor has not seen it. It is sent on as a
        // fresh event, and since setEditorData selected the whole text, typing 5 over 120 leaves
        // 5.
        QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(editor, &typed);
      }
      event->accept();
      return;
    }
  }
  QTreeView::keyPressEvent(event);
}

void BudgetGridView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // A press within the scroll bar's width of the right edge goes to the base class and opens no
  // edit.
  if (verticalScrollBar()->isVisible() &&
      pos.x() >= viewport()->width() - verticalScrollBar()->width()) {
    QTreeView::mousePressEvent(event);
    return;
  }
  const QModelIndex index = indexAt(pos);
  BudgetGridModel* m = Model();
  if (!index.isValid() || !m) {
    QTreeView::mousePressEvent(event);
    return;
  }
  if (!m->IsAmountRow(index)) {
    event->accept();  // folders and separators take no part in the mouse
    return;
  }
  // columnViewportPosition follows sideways scrolling, so the arrow's hit area moves with the
  // column.
  if (m->SeparateMonths() && index.column() == 1 &&
      pos.x() < columnViewportPosition(1) + arrowWidth()) {
    event->accept();
    // Whatever is being typed counts first, so the copy takes what the user sees.
    if (QWidget* editor = OpenEditor()) {
      // Commit has to come before close, because closing discards the editor and its text with it.
      emit itemDelegate()->commitData(editor);
      emit itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // An empty confirmCopy counts as a refusal, so nothing is copied without a yes.
    if (!confirmCopy || !confirmCopy()) return;
    m->CopyFirstMonthToAll(index);
    emit CopiedToAllMonths();
    return;
  }
  // The base class handles selection for every button first; only the left one goes on to open the
  // edit.
  QTreeView::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) EditCell(index);
}

void BudgetGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Folders stay open; a double click edits like a click.
  event->accept();
}

// A folder's background is filled before the base class draws, so the text lands on top of it. A
// separator's band is painted afterwards and covers what the base drew there.
void BudgetGridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  BudgetGridModel* m = Model();
  const GridRow* row = m ? m->RowAt(index) : nullptr;
  if (row && row->kind == RowKind::Folder) {
    painter->fillRect(option.rect, m->data(index, Qt::BackgroundRole).value<QColor>());
  }
  QTreeView::drawRow(painter, option, index);
  if (row && row->kind == RowKind::Separator) {
    QRect band = option.rect;
    // The band is the bottom 19 pixels: in a row from 0 to 29 it starts at 29 - 19 + 1 = 11. A
    // shorter row is covered whole.
    band.setTop(std::max(band.top(), band.bottom() - 19 + 1));
    painter->fillRect(band, palette().color(QPalette::Window));
  }
}

// ---- The cell editor --------------------------------------------------------------------------

BudgetAmountDelegate::BudgetAmountDelegate(BudgetGridView* view)
    : QStyledItemDelegate(view), mView(view) {}

QWidget* BudgetAmountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
  auto* editor = new QLineEdit(parent);
  editor->setObjectName(QStringLiteral("BudgetCellEditor"));
  QString point = UI::GetDecimalPoint();
  if (point.isEmpty()) point = QStringLiteral(".");
  // The decimal point is escaped because a plain dot would match any character. With a dot,
  // 1234567890.1234 is accepted and so is empty text, while a minus sign or a fifth decimal cannot
  // be typed.
  editor->setValidator(new QRegularExpressionValidator(
      QRegularExpression(
          QStringLiteral("\\d{0,10}(%1\\d{0,4})?").arg(QRegularExpression::escape(point))),
      editor));
  editor->setAlignment(index.column() >= 2 ? Qt::AlignRight : Qt::AlignLeft);
  // Recorded as the editor is created, since OpenEditor and the event filter learn the cell from
  // here.
  mView->mEditing = index;
  return editor;
}

void BudgetAmountDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line) return;
  line->setText(index.data(Qt::EditRole).toString());
  line->selectAll();
}

// In the twelve-month layout the first amount cell is drawn shifted right by the arrow's width and
// the arrow goes into the gap, centred vertically. Other cells are painted as usual.
void BudgetAmountDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  auto* m = qobject_cast<const BudgetGridModel*>(index.model());
  if (m && m->SeparateMonths() && index.column() == 1 && m->IsAmountRow(index)) {
    const QSize size = arrowSize();
    QStyleOptionViewItem shifted = option;
    shifted.rect.setLeft(option.rect.left() + size.width());
    QStyledItemDelegate::paint(painter, shifted, index);
    painter->drawPixmap(
        QRect(QPoint(option.rect.left(), option.rect.center().y() - size.height() / 2), size),
        ::rightarrow16());
    return;
  }
  QStyledItemDelegate::paint(painter, option, index);
}

// Return and Tab are taken before the base class sees them, as its own Tab handling would step to
// the next item of the view whether or not it holds an amount. Other keys, Escape among them, go
// to the base class.
bool BudgetAmountDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  // The first click of a double click opened the editor with the amount selected; the second
  // lands here and would select only the digits after the point, so typing replaced just those.
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (auto* line = qobject_cast<QLineEdit*>(object)) {
      line->selectAll();
      return true;
    }
  }
  if (editor && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    const bool returnKey = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool tabKey = k == Qt::Key_Tab || k == Qt::Key_Backtab;
    if (returnKey || tabKey) {
      // A persistent copy, because the commit below changes the model and mEditing is cleared
      // before the move.
      const QPersistentModelIndex from = mView->mEditing;
      // Shift+Tab may arrive as Backtab or as Tab with Shift held; both go backwards.
      const bool backwards = k == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      // Cleared before MoveEdit, whose new editor sets mEditing again; clearing it afterwards
      // would lose the new cell.
      mView->mEditing = QPersistentModelIndex();
      if (from.isValid()) mView->MoveEdit(from, tabKey, backwards);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace Budgets
