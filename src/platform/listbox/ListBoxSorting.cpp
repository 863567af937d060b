// The list box's sorting: the sorted column and direction, the typed-key, text and compare-rows
// orders, and folders sorted with their children kept under them.
#include <QHeaderView>

#include "platform/listbox/ListBox.h"
#include "platform/listbox/ListBoxModel.h"
#include "platform/listbox/ListBoxParts.h"
#include "platform/listbox/SortKeys.h"
#include "platform/listbox/StableSort.h"

namespace Platform {

void ListBox::SortedColumn(int column) {
  if (column < -1 || column >= ColumnCount())
    throw OutOfBoundsException(QStringLiteral("Sort column %1 is out of bounds (%2 columns).")
                                   .arg(column)
                                   .arg(ColumnCount()));
  mSortedColumn = column;
  mHeader->viewport()->update();
}

int ListBox::ColumnSortDirection(int column) const {
  const ListColumn* c = mModel->columnAt(column);
  return c ? c->sortDirection : SortNone;
}

void ListBox::ColumnSortDirection(int column, int direction) {
  checkColumn(column);
  mModel->column(column).sortDirection = direction < 0   ? SortDescending
                                         : direction > 0 ? SortAscending
                                                         : SortNone;
  mHeader->viewport()->update();
}

void ListBox::Sort() {
  if (mSortedColumn < 0 || mSortedColumn >= ColumnCount()) return;
  sortNow(mSortedColumn, ColumnSortDirection(mSortedColumn));
}

bool ListBox::MakeSortKeys(int column, std::vector<ListSortKey>& keys) {
  return onSortKeys && onSortKeys(column, keys);
}

bool ListBox::MakeSortOrder(int, bool, std::vector<int>&) { return false; }

namespace {

// True when `order` holds each of 0..n-1 once.
bool isPermutation(const std::vector<int>& order, int n) {
  if (int(order.size()) != n) return false;
  std::vector<char> seen(size_t(n), 0);
  for (const int i : order) {
    if (i < 0 || i >= n || seen[size_t(i)]) return false;
    seen[size_t(i)] = 1;
  }
  return true;
}

}  // namespace

void ListBox::sortByComparison(int column, int sign, bool flat, std::vector<int>& order) {
  const int n = RowCount();
  // Keys that order the rows as CompareRows does give the same order through the same sort.
  std::vector<ListSortKey> typed;
  const bool useTyped = MakeSortKeys(column, typed) && int(typed.size()) == n;
  // Keys of a list of no folders sort as integers, digit by digit.
  if (useTyped && flat) {
    order = orderByKeys(typed, sign < 0);
    return;
  }
  // Texts for the fallback comparison, case-folded once per row when first needed. With no
  // owner's handler to answer first every row meets them: each distinct text is folded once and
  // the rows compare by its rank among them.
  std::vector<QString> keys;
  std::vector<char> keyMade;
  const auto fold = [&](int row) {
    const ListCell* cell = mModel->cellOf(mModel->row(row), column);
    if (cell) keys[size_t(row)] = cell->text.toCaseFolded();
    keyMade[size_t(row)] = 1;
  };
  std::vector<qint64> textRank;
  if (!useTyped && !onCompareRows) {
    // Copies, since a cell drawn from the owner's values lasts only a few reads.
    std::vector<QString> texts(static_cast<size_t>(n));
    for (int row = 0; row < n; ++row)
      if (const ListCell* cell = mModel->cellOf(mModel->row(row), column))
        texts[size_t(row)] = cell->text;
    const DistinctTexts distinct =
        distinctTexts(n, [&](int row) { return QStringView(texts[size_t(row)]); });
    std::vector<QString> folded;
    folded.reserve(distinct.texts.size());
    for (const QStringView t : distinct.texts) folded.push_back(t.toString().toCaseFolded());
    const std::vector<QStringView> views(folded.begin(), folded.end());
    const std::vector<qint64> ranks = rankEach(views, [](QStringView a, QStringView b) {
      return QtPrivate::compareStrings(a, b, Qt::CaseSensitive);
    });
    textRank.resize(size_t(n));
    for (int row = 0; row < n; ++row)
      textRank[size_t(row)] = ranks[size_t(distinct.slot[size_t(row)])];
  }
  const auto key = [&](int row) -> const QString& {
    if (keys.empty()) {
      keys.resize(size_t(n));
      keyMade.assign(size_t(n), 0);
    }
    if (!keyMade[size_t(row)]) fold(row);
    return keys[size_t(row)];
  };
  const auto blockLess = [&](const std::pair<int, int>& a, const std::pair<int, int>& b) {
    int r = 0;
    if (useTyped)
      r = compareSortKeys(typed[size_t(a.first)], typed[size_t(b.first)]);
    else if (!Event_CompareRows(a.first, b.first, column, r))
      r = textRank.empty() ? QString::compare(key(a.first), key(b.first), Qt::CaseSensitive)
                           : int(textRank[size_t(b.first)] < textRank[size_t(a.first)]) -
                                 int(textRank[size_t(a.first)] < textRank[size_t(b.first)]);
    return sign * (r < 0 ? -1 : r > 0 ? 1 : 0) < 0;
  };

  // Siblings are sorted among themselves; a row's descendants move with it.
  order.reserve(size_t(n));
  struct Sorter {
    ListBox* list;
    const decltype(blockLess)& less;
    std::vector<int>& order;
    void range(int begin, int end) {
      std::vector<std::pair<int, int>> blocks;  // (first row, end of its subtree)
      for (int i = begin; i < end;) {
        const int depth = list->mModel->row(i).depth;
        int j = i + 1;
        while (j < end && list->mModel->row(j).depth > depth) ++j;
        blocks.emplace_back(i, j);
        i = j;
      }
      stableSortGuarded(blocks, less);
      for (const auto& [first, last] : blocks) {
        order.push_back(first);
        if (last - first > 1) range(first + 1, last);
      }
    }
  } sorter{this, blockLess, order};
  sorter.range(0, n);
}

void ListBox::sortNow(int column, int direction) {
  const int n = RowCount();
  if (n < 2) return;
  commitEdit();
  const int sign = direction == SortDescending ? -1 : 1;
  bool flat = true;
  for (int i = 0; i < n && flat; ++i) flat = mModel->row(i).depth == 0;
  // An owner that knows the order outright gives it; else the rows are compared.
  std::vector<int> order;
  const auto leavesInPlace = [&] {
    if (int(order.size()) != n) return false;
    for (int i = 0; i < n; ++i)
      if (order[size_t(i)] != i) return false;
    return true;
  };
  // An order that leaves every row where it is needs no further check: rows added in their
  // places are the common case.
  const bool owned = flat && MakeSortOrder(column, sign < 0, order);
  if (owned && leavesInPlace()) return;
  if (!owned || !isPermutation(order, n)) {
    order.clear();
    sortByComparison(column, sign, flat, order);
  }
  if (leavesInPlace()) return;

  mSuppressChange = true;
  mModel->permute(order);
  mSuppressChange = false;
  // An expansion in progress keeps adding under its folder, wherever the folder went.
  std::vector<int> newIndexOf;
  if (!mExpanding.empty()) {
    newIndexOf.resize(size_t(n));
    for (int i = 0; i < n; ++i) newIndexOf[size_t(order[size_t(i)])] = i;
  }
  for (ExpandContext& c : mExpanding) {
    if (c.folder < 0) continue;
    const int moved = newIndexOf[c.folder];
    c.end = moved + (c.end - c.folder);
    c.folder = moved;
  }
  placeEditor();
}

void ListBox::PressHeader(int column) {
  if (column < 0 || column >= ColumnCount())
    throw OutOfBoundsException(QStringLiteral("Column %1 is out of bounds.").arg(column));
  if (HeaderType(column) == HeaderNotSortable) return;
  const int oldSorted = mSortedColumn;
  const int oldDirection = ColumnSortDirection(column);
  mSortedColumn = column;
  if (oldDirection == SortNone) mModel->column(column).sortDirection = SortAscending;
  if (Event_HeaderPressed(column)) {
    mSortedColumn = oldSorted;
    mModel->column(column).sortDirection = oldDirection;
    return;
  }
  mHeader->viewport()->update();
  if (Event_SortColumn(column)) return;
  Sort();
}

void ListBox::userClickedHeader(int column) {
  if (column < 0 || column >= ColumnCount() || HeaderType(column) == HeaderNotSortable) return;
  const int oldSorted = mSortedColumn;
  const int oldDirection = ColumnSortDirection(column);
  int direction = oldDirection == SortNone ? SortAscending : oldDirection;
  if (column == oldSorted)
    direction = oldDirection == SortDescending ? SortAscending : SortDescending;
  // The handler of HeaderPressed sees the column and direction the list is about to sort by.
  mSortedColumn = column;
  mModel->column(column).sortDirection = direction;
  if (Event_HeaderPressed(column)) {
    mSortedColumn = oldSorted;
    mModel->column(column).sortDirection = oldDirection;
    mHeader->viewport()->update();
    return;
  }
  mHeader->viewport()->update();
  if (Event_SortColumn(column)) return;
  Sort();
}

}  // namespace Platform
