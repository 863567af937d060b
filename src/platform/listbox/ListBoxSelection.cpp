// The list box's selection: rows selected one at a time or as ranges, and what is selected.
#include <QItemSelection>
#include <algorithm>
#include <numeric>

#include "platform/listbox/ListBox.h"
#include "platform/listbox/ListBoxModel.h"

namespace Platform {

// Answers false for a row out of range, where the setter below runs checkRow first. Column 0
// stands for the whole row.
bool ListBox::Selected(int row) const {
  if (row < 0 || row >= RowCount()) return false;
  return selectionModel()->isSelected(mModel->index(row, 0));
}

void ListBox::Selected(int row, bool selected) {
  checkRow(row);
  const QModelIndex index = mModel->index(row, 0);
  if (selected) {
    // With multiple selection the row joins those already selected; otherwise it replaces them.
    const auto mode = mSelectionType == SelectionMultiple ? QItemSelectionModel::Select
                                                          : QItemSelectionModel::ClearAndSelect;
    selectionModel()->select(index, mode | QItemSelectionModel::Rows);
    // A current cell is set only when there is none, and NoUpdate keeps that from changing the
    // selection just made.
    if (!selectionModel()->currentIndex().isValid())
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  } else {
    selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  }
}

// The topmost selected row, or -1 when none is. The ranges come in no set row order, so all of
// them are looked at.
int ListBox::ListIndex() const {
  int first = -1;
  for (const QItemSelectionRange& range : selectionModel()->selection())
    if (first < 0 || range.top() < first) first = range.top();
  return first;
}

void ListBox::ListIndex(int row) {
  // Any negative row deselects everything but leaves the current index where it was.
  if (row < 0) {
    selectionModel()->clearSelection();
    return;
  }
  checkRow(row);
  const QModelIndex index = mModel->index(row, 0);
  selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

int ListBox::SelCount() const {
  // Rows, whatever columns their selection covers (columns may have been added since).
  const QItemSelection selection = selectionModel()->selection();
  if (selection.size() == 1) return selection.front().height();
  // Ranges can share rows, so each row is flagged when first met: ranges 2-4 and 4-6 count 5, not
  // 6.
  std::vector<char> seen(RowCount(), 0);
  int count = 0;
  for (const QItemSelectionRange& range : selection)
    for (int r = range.top(); r <= range.bottom() && r < RowCount(); ++r)
      if (!seen[r]) {
        seen[r] = 1;
        ++count;
      }
  return count;
}

void ListBox::SelectAllRows() {
  const int n = RowCount();
  if (n == 0) return;
  if (mSelectionType != SelectionMultiple) return ListIndex(0);
  std::vector<int> rows(static_cast<size_t>(n));
  std::iota(rows.begin(), rows.end(), 0);
  SelectRows(std::move(rows));
}

// Replaces the selection with `rows`, given in any order; duplicates and rows out of range are
// dropped, and an empty list clears the selection. In a list of 8 rows, {5, 2, 3, 3, 9} becomes
// {2, 3, 5}, selected as ranges 2-3 and 5-5.
void ListBox::SelectRows(std::vector<int> rows) {
  const int n = RowCount();
  // Sorting comes first: unique drops only adjacent duplicates, and the search for runs below
  // needs ascending rows.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  rows.erase(std::remove_if(rows.begin(), rows.end(), [n](int r) { return r < 0 || r >= n; }),
             rows.end());
  // With single selection the lowest valid row wins.
  if (mSelectionType != SelectionMultiple && rows.size() > 1) rows.resize(1);
  // One range for each run of adjacent rows: the selection model then answers for a row
  // without walking one range a row.
  QItemSelection selection;
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    selection.append(QItemSelectionRange(mModel->index(rows[i], 0), mModel->index(rows[j], 0)));
    i = j + 1;
  }
  selectionModel()->select(selection,
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // The current cell stays if it is still selected; otherwise it moves to the first selected row.
  const QModelIndex current = selectionModel()->currentIndex();
  if (!rows.empty() && (!current.isValid() || !selectionModel()->isSelected(current)))
    selectionModel()->setCurrentIndex(mModel->index(rows.front(), 0),
                                      QItemSelectionModel::NoUpdate);
}

std::vector<int> ListBox::SelectedRows() const {
  const int n = RowCount();
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    if (range.parent().isValid()) continue;
    for (int r = std::max(range.top(), 0); r <= range.bottom() && r < n; ++r) rows.push_back(r);
  }
  // Ranges may overlap or be out of order; callers get ascending rows, each once.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void ListBox::RowSelectionType(int type) {
  mSelectionType = type == SelectionMultiple ? SelectionMultiple : SelectionSingle;
  setSelectionMode(mSelectionType == SelectionMultiple ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
  // Changing the mode leaves existing selections alone, so the extra rows are dropped here: with
  // 3, 5 and 8 selected, only 3 stays.
  if (mSelectionType == SelectionSingle && SelCount() > 1) ListIndex(ListIndex());
}

void ListBox::selectionChangedByModel() {
  // sortNow sets this flag while it permutes the rows, so a sort neither raises Event_Change nor
  // advances the serial.
  if (mSuppressChange) return;
  ++mSelectionSerial;
  Event_Change();
}

}  // namespace Platform
