// Row storage and the model signals of the list box.
#include "platform/listbox/ListBoxModel.h"

namespace Platform {

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= size()) return {};
  const ListCell* cell = mRows[index.row()].cellAt(index.column());
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return cell ? cell->text : QString();
  if (role == Qt::CheckStateRole) {
    // Check-box cells show their state to readers of the view (copying, accessibility).
    const ListColumn* column = columnAt(index.column());
    const int type = cell && cell->type ? cell->type : column ? column->type : 0;
    if (type != kCheckBoxType) return {};
    const int check = cell ? cell->check : 0;
    return int(check == 1 ? Qt::Checked : check == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  return {};
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const ListColumn* c = columnAt(section);
  return c ? c->heading : QString();
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListBoxModel::insertRow(int position, ListRow&& row) {
  beginInsertRows(QModelIndex(), position, position);
  mRows.insert(position, std::move(row));
  endInsertRows();
}

void ListBoxModel::appendRows(std::vector<ListRow>&& rows) {
  if (rows.empty()) return;
  const int first = int(mRows.size());
  beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
  mRows.reserve(mRows.size() + rows.size());
  for (ListRow& row : rows) mRows.push_back(std::move(row));
  endInsertRows();
}

void ListBoxModel::replaceRow(int position, ListRow&& row) {
  row.depth = mRows[position].depth;
  mRows[position] = std::move(row);
  rowChanged(position);
}

void ListBoxModel::removeRows(int first, int count) {
  if (count <= 0) return;
  beginRemoveRows(QModelIndex(), first, first + count - 1);
  mRows.erase(first, count);
  endRemoveRows();
}

void ListBoxModel::clear() {
  beginResetModel();
  mRows.clear();
  mHidden.clear();
  endResetModel();
}

void ListBoxModel::filterRows(const std::function<bool(const ListRow&)>& keep) {
  beginResetModel();
  const std::size_t shownCount = mRows.size();
  GapVector<ListRow> shown;
  shown.reserve(shownCount + mHidden.size());
  std::vector<HiddenRow> hidden;
  std::size_t v = 0, h = 0;
  // Hidden rows go back at their recorded places; rows added since fill the rest in order.
  for (int position = 0; v < shownCount || h < mHidden.size(); ++position) {
    ListRow& row = h < mHidden.size() && (v >= shownCount || mHidden[h].position <= position)
                       ? mHidden[h++].row
                       : mRows[v++];
    if (keep(row))
      shown.push_back(std::move(row));
    else
      hidden.push_back({std::move(row), position});
  }
  mRows = std::move(shown);
  mHidden = std::move(hidden);
  endResetModel();
}

void ListBoxModel::setColumnCount(int count) {
  if (count == mColumnCount) return;
  if (count > mColumnCount) {
    beginInsertColumns(QModelIndex(), mColumnCount, count - 1);
    mColumnCount = count;
    endInsertColumns();
  } else {
    beginRemoveColumns(QModelIndex(), count, mColumnCount - 1);
    mColumnCount = count;
    endRemoveColumns();
  }
}

void ListBoxModel::permute(const std::vector<int>& order) {
  const int n = size();
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> newIndexOf(n);
  for (int i = 0; i < n; ++i) newIndexOf[order[i]] = i;

  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before)
    after.append(index.row() < n ? createIndex(newIndexOf[index.row()], index.column())
                                 : QModelIndex());

  GapVector<ListRow> sorted;
  sorted.reserve(n);
  for (int i = 0; i < n; ++i) sorted.push_back(std::move(mRows[order[i]]));
  mRows = std::move(sorted);

  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListBoxModel::cellChanged(int r, int c) {
  const QModelIndex i = index(r, c);
  emit dataChanged(i, i);
}

void ListBoxModel::rowChanged(int r) {
  emit dataChanged(index(r, 0), index(r, std::max(0, mColumnCount - 1)));
}

}  // namespace Platform
