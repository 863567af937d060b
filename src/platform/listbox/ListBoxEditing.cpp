// The list box's in-cell editing: one line editor laid over a cell, committed when the focus
// leaves it, with the cell events the owners listen to.
#include <QLineEdit>

#include "platform/listbox/ListBox.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/listbox/ListBoxParts.h"

namespace Platform {

QLineEdit* ListBox::ActiveCell() const { return mEditor.data(); }

// Gives -1 without an editor, and also when the edited row has been removed, since the persistent
// index then turns invalid.
int ListBox::EditingRow() const { return mEditor && mEditIndex.isValid() ? mEditIndex.row() : -1; }

int ListBox::EditingColumn() const {
  return mEditor && mEditIndex.isValid() ? mEditIndex.column() : -1;
}

void ListBox::EditCell(int row, int column) {
  checkRow(row);
  checkColumn(column);
  if (column >= ColumnCount()) return;
  // An edit still open elsewhere is stored and its events raised first, because mEditor and
  // mEditIndex can describe one edit only.
  if (mEditor) commitEdit();
  const QModelIndex index = mModel->index(row, column);
  scrollTo(index);
  mEditIndex = QPersistentModelIndex(index);
  auto* editor = new ListBoxCellEditor(this);
  mEditor = editor;
  QFont f = listFont();
  if (CellBold(row, column)) f.setBold(true);
  editor->setFont(f);
  editor->setText(Cell(row, column));
  // The cell's own alignment wins and the column's fills in for AlignDefault. Decimal alignment
  // becomes plain right alignment in the editor.
  const int alignment = CellAlignment(row, column) != AlignDefault ? CellAlignment(row, column)
                                                                   : ColumnAlignment(column);
  editor->setAlignment(alignment == AlignRight || alignment == AlignDecimal ? Qt::AlignRight
                       : alignment == AlignCenter                           ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft);
  // Connected after setText, so filling the editor with the stored text raises no CellTextChange.
  connect(editor, &QLineEdit::textChanged, this, [this] {
    if (mEditor && mEditIndex.isValid())
      Event_CellTextChange(mEditIndex.row(), mEditIndex.column());
  });
  placeEditor();
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
  Event_CellGotFocus(row, column);
}

void ListBox::placeEditor() {
  if (!mEditor || !mEditIndex.isValid()) return;
  QRect rect = cellRect(mEditIndex.row(), mEditIndex.column());
  // Only the left edge moves, so the editor narrows: a cell spanning 100 to 179 with textLeft 20
  // gives an editor from 120 to 179.
  rect.setLeft(rect.left() +
               cellLayout(mEditIndex.row(), mEditIndex.column(), rect.height()).textLeft);
  mEditor->setGeometry(rect);
}

void ListBox::commitEdit() {
  if (!mEditor) return;
  ListBoxCellEditor* editor = mEditor;
  const QPersistentModelIndex index = mEditIndex;
  // Both members are cleared before the focus moves or the editor hides, so a nested commitEdit
  // finds no editor and returns instead of storing twice.
  mEditor = nullptr;
  mEditIndex = QPersistentModelIndex();
  const QString text = editor->text();
  // Take the focus back before the editor goes, so it does not wander to the next control.
  if (editor->hasFocus()) setFocus(Qt::OtherFocusReason);
  editor->hide();
  editor->deleteLater();
  // The row went away during the edit: the text is dropped and no event is raised.
  if (!index.isValid()) return;
  const int row = index.row(), column = index.column();
  // Stored before the events, so their handlers read the new text.
  Cell(row, column, text);
  Event_CellLostFocus(row, column);
  Event_CellAction(row, column);
}

// Same teardown as commitEdit, but the text is discarded and only CellLostFocus is raised, without
// CellAction.
void ListBox::cancelEdit() {
  if (!mEditor) return;
  ListBoxCellEditor* editor = mEditor;
  const QPersistentModelIndex index = mEditIndex;
  mEditor = nullptr;
  mEditIndex = QPersistentModelIndex();
  if (editor->hasFocus()) setFocus(Qt::OtherFocusReason);
  editor->hide();
  editor->deleteLater();
  if (index.isValid()) Event_CellLostFocus(index.row(), index.column());
}

void ListBox::editorFocusLeft(QWidget* newFocus) {
  // Focus returning to the list itself neither commits nor counts as the list losing focus.
  if (newFocus == this) return;
  commitEdit();
  raiseLostFocusOnce();
}

}  // namespace Platform
