// Row storage and the model signals of the list box.
#include "platform/listbox/ListBoxModel.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "platform/services/Threads.h"

namespace Platform {

quint64 ListRowPartsPlace::of(ListRowParts* parts) {
  const quintptr address = reinterpret_cast<quintptr>(parts);
  constexpr quint64 kReach = quint64(1) << (kBits + kShift);
  if (address % (quintptr(1) << kShift) != 0 || quint64(address) >= kReach)
    throw std::bad_alloc();  // the caller still owns `parts`
  return quint64(address) >> kShift;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= size()) return {};
  const ListCell* cell = cellOf(row(index.row()), index.column());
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

void ListCellSource::makeCell(int source, int column, ListCell& out) const {
  ListRow row;
  makeRow(source, row);
  if (const ListCell* cell = row.cellAt(column)) out = *cell;
}

const QString* ListCellSource::cellText(int, int) const { return nullptr; }

const QPixmap* ListCellSource::picture(int) const { return nullptr; }

QVariant ListCellSource::rowTag(int) const { return {}; }

bool ListCellSource::rowTagNumber(int, qint64&) const { return false; }

bool ListCellSource::lengthRank(int, int, int&, int&) const { return false; }

bool ListCellSource::ranksExact(int) const { return false; }

bool ListCellSource::widthCandidates(int, int, int, std::vector<int>&) const { return false; }

void ListCellSource::prepareWidthCandidates(const std::vector<int>&, int, int) const {}

const std::vector<qsizetype>* ListCellSource::candidateLengths(int) const { return nullptr; }
bool ListCellSource::knownWidthCandidates(int, std::vector<int>&) const { return false; }

bool ListCellSource::orderFree(int, quint64&) const { return false; }

bool ListCellSource::stablePrefix(quint64&, int&) const { return false; }

const ListCell& ListBoxModel::sourceCell(int source, int column) const {
  const quint64 revision = mSource->revision();
  for (const Made& m : mMade)
    if (m.source == source && m.column == column && m.revision == revision) return m.cell;
  Made& m = mMade[mNextMade];
  mNextMade = (mNextMade + 1) % mMade.size();
  m.cell = ListCell{};
  mSource->makeCell(source, column, m.cell);
  m.source = source;
  m.column = column;
  m.revision = revision;
  return m.cell;
}

const ListCell* ListBoxModel::cellOf(const ListRow& row, int column) const {
  if (!row.fromSource || !mSource || row.source < 0) return row.cellAt(column);
  if (column < 0) return nullptr;
  return &sourceCell(row.source, column);
}

const QPixmap* ListBoxModel::pictureOf(const ListRow& row) const {
  if (!row.fromSource || !mSource || row.source < 0) return row.picture();
  return mSource->picture(row.source);
}

QVariant ListBoxModel::tagOf(const ListRow& row) const {
  if (!row.fromSource || row.hasParts() || !mSource || row.source < 0) return row.tag();
  return mSource->rowTag(row.source);
}

bool ListBoxModel::tagNumberOf(const ListRow& row, qint64& out) const {
  if (row.fromSource && !row.hasParts() && mSource && row.source >= 0)
    return mSource->rowTagNumber(row.source, out);
  const QVariant& tag = row.tag();
  if (tag.typeId() != QMetaType::LongLong && tag.typeId() != QMetaType::Int) return false;
  out = tag.toLongLong();
  return true;
}

void ListBoxModel::ownCells(ListRow& row) const {
  ++mSerial;
  if (!row.fromSource) return;
  row.fromSource = false;
  if (!mSource || row.source < 0) return;
  // A row without parts showed the source's tag: it keeps it as its own.
  if (!row.hasParts()) row.setTag(mSource->rowTag(row.source));
  ListRow made;
  mSource->makeRow(row.source, made);
  row.writableCells() = std::move(made.writableCells());
  row.setPicture(made.takePicture());
}

ListCell& ListBoxModel::writableCell(int r, int column) {
  ++mSerial;
  ListRow& row = writableRow(r);
  ownCells(row);
  return row.cell(column);
}

void ListBoxModel::setCellSource(std::unique_ptr<ListCellSource> source) {
  ++mSerial;
  mSource = std::move(source);
  for (Made& m : mMade) m = Made{};
}

void ListBoxModel::ownSources() {
  if (mInOrder == 0) return;
  std::vector<int> sources(static_cast<size_t>(mInOrder));
  std::iota(sources.begin(), sources.end(), 0);
  mInOrder = 0;
  mSources.adopt(std::move(sources));
}

void ListBoxModel::fillInOrder(int count) {
  if (count <= 0) return;
  if (size() != 0 || !mHidden.empty()) {
    std::vector<int> sources(static_cast<size_t>(count));
    std::iota(sources.begin(), sources.end(), 0);
    appendSourceRows(std::move(sources));
    return;
  }
  ++mSerial;
  beginInsertRows(QModelIndex(), 0, count - 1);
  mRows.clear();
  mSources.clear();
  mPlain = true;
  mInOrder = count;
  endInsertRows();
}

void ListBoxModel::ownRows() {
  if (!mPlain) return;
  ownSources();
  std::vector<int> sources = mSources.release();
  std::vector<ListRow> rows(sources.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].source = sources[i];
    rows[i].fromSource = true;
  }
  sources = {};
  mPlain = false;
  mRows.adopt(std::move(rows));
}

void ListBoxModel::insertRow(int position, ListRow&& row) {
  ++mSerial;
  beginInsertRows(QModelIndex(), position, position);
  if (mPlain && isPlain(row)) {
    ownSources();
    mSources.insert(size_t(position), int(row.source));
  } else {
    ownRows();
    mRows.insert(position, std::move(row));
  }
  endInsertRows();
}

void ListBoxModel::appendSourceRows(std::vector<int>&& sources) {
  if (sources.empty()) return;
  // Only a list that holds plain rows alone, or none, takes the plain form: a list filled
  // otherwise keeps its records.
  if ((mPlain || (size() == 0 && mHidden.empty())) &&
      std::all_of(sources.begin(), sources.end(), [](int s) { return s >= 0; })) {
    ++mSerial;
    mPlain = true;
    ownSources();
    const int first = size();
    beginInsertRows(QModelIndex(), first, first + int(sources.size()) - 1);
    addSources(std::move(sources));
    endInsertRows();
    return;
  }
  std::vector<ListRow> rows(sources.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].source = sources[i];
    rows[i].fromSource = true;
  }
  sources = {};
  appendRows(std::move(rows));
}

void ListBoxModel::addSources(std::vector<int>&& sources) {
  if (mSources.empty()) {
    mSources.adopt(std::move(sources));
    return;
  }
  mSources.reserve(mSources.size() + sources.size());
  for (int& source : sources) mSources.push_back(std::move(source));
}

void ListBoxModel::appendRows(std::vector<ListRow>&& rows) {
  ++mSerial;
  if (rows.empty()) return;
  const int first = size();
  beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
  ownRows();
  if (mRows.empty()) {
    // An empty list takes the rows' storage over: no second copy of a long fill's rows.
    mRows.adopt(std::move(rows));
  } else {
    mRows.reserve(mRows.size() + rows.size());
    for (ListRow& row : rows) mRows.push_back(std::move(row));
  }
  endInsertRows();
}

void ListBoxModel::replaceRow(int position, ListRow&& row) {
  ++mSerial;
  if (mPlain && isPlain(row)) {
    // A row put again over its own value leaves the rows in the values' order.
    if (mInOrder == 0 || row.source != position) {
      ownSources();
      mSources[size_t(position)] = row.source;
    }
  } else {
    ownRows();
    row.depth = mRows[position].depth;
    mRows[position] = std::move(row);
  }
  rowChanged(position);
}

void ListBoxModel::removeRows(int first, int count) {
  ++mSerial;
  if (count <= 0) return;
  // Within bulk changes the reset at their end tells the view and the persistent indexes: told
  // of each row, they would be walked once a row.
  const auto erase = [&] {
    if (mInOrder > 0 && first + count == mInOrder) {
      mInOrder = first;  // the last rows: the others stay in order
    } else if (mPlain) {
      ownSources();
      mSources.erase(size_t(first), size_t(count));
    } else {
      mRows.erase(first, count);
    }
  };
  if (mBulkDepth > 0) {
    erase();
    return;
  }
  beginRemoveRows(QModelIndex(), first, first + count - 1);
  erase();
  endRemoveRows();
}

void ListBoxModel::clear() {
  ++mSerial;
  beginResetModel();
  mRows.clear();
  mSources.clear();
  mInOrder = 0;
  mPlain = false;
  std::vector<HiddenRow>().swap(mHidden);
  endResetModel();
}

void ListBoxModel::filterRows(const std::function<bool(const ListRow&)>& keep) {
  ++mSerial;
  beginResetModel();
  // Hidden rows keep their records.
  ownRows();
  const std::size_t shownCount = mRows.size();
  const std::size_t total = shownCount + mHidden.size();
  // The whole list in order, in the shown rows' own storage: hidden rows at their recorded
  // places, rows added since in order. Rows move within one buffer, so a long list's rows are
  // not held twice.
  std::vector<ListRow> all = mRows.release();
  if (!mHidden.empty()) {
    std::vector<int> shownAt(shownCount), hiddenAt(mHidden.size());
    {
      std::size_t v = 0, h = 0;
      for (int position = 0; v < shownCount || h < mHidden.size(); ++position) {
        if (h < mHidden.size() && (v >= shownCount || mHidden[h].position <= position))
          hiddenAt[h++] = position;
        else
          shownAt[v++] = position;
      }
    }
    all.resize(total);
    // From the back, each shown row moves to a place at or after its own, already vacated.
    for (std::size_t v = shownCount; v-- > 0;)
      if (std::size_t(shownAt[v]) != v) all[size_t(shownAt[v])] = std::move(all[v]);
    for (std::size_t h = 0; h < mHidden.size(); ++h)
      all[size_t(hiddenAt[h])] = std::move(mHidden[h].row);
    std::vector<HiddenRow>().swap(mHidden);
  }
  // The test only reads its row, so long lists are split over a few threads.
  std::vector<char> kept(total);
  auto test = [&](std::size_t first, std::size_t last) {
    for (std::size_t k = first; k < last; ++k) kept[k] = keep(all[k]) ? 1 : 0;
  };
  Platform::RunSlices(total,
                      [&](std::size_t, std::size_t first, std::size_t last) { test(first, last); });
  std::vector<HiddenRow> hidden;
  std::size_t shown = 0;
  for (std::size_t k = 0; k < total; ++k) {
    if (kept[k]) {
      if (shown != k) all[shown] = std::move(all[k]);
      ++shown;
    } else {
      hidden.push_back({std::move(all[k]), int(k)});
    }
  }
  all.resize(shown);
  mRows.adopt(std::move(all));
  mHidden = std::move(hidden);
  endResetModel();
}

void ListBoxModel::setColumnCount(int count) {
  ++mSerial;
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
  ++mSerial;
  ++mPermutes;
  const int n = size();
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

  // The few persistent indexes (the current and selected rows) found in one pass over the
  // order, rather than through an inverse of every row's place made for them.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  if (!before.isEmpty()) {
    std::vector<int> wanted;
    wanted.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
      if (index.row() < n) wanted.push_back(index.row());
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<int> movedTo(wanted.size(), -1);
    size_t left = wanted.size();
    // A mark over a block of rows leaves hundreds of them selected: each row of the order is
    // told wanted or not by one read, not a search among them.
    std::vector<char> isWanted(size_t(n), 0);
    for (const int w : wanted) isWanted[size_t(w)] = 1;
    for (int i = 0; i < n && left > 0; ++i) {
      const int from = order[size_t(i)];
      if (from < 0 || from >= n || !isWanted[size_t(from)]) continue;
      const auto it = std::lower_bound(wanted.begin(), wanted.end(), from);
      movedTo[size_t(it - wanted.begin())] = i;
      --left;
    }
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
      if (index.row() >= n) {
        after.append(QModelIndex());
        continue;
      }
      const auto it = std::lower_bound(wanted.begin(), wanted.end(), index.row());
      after.append(createIndex(movedTo[size_t(it - wanted.begin())], index.column()));
    }
  }

  // The rows gathered into their new places in one pass, each read ahead of its turn: the
  // reads go all over the old rows, and waiting on each in turn would cost the most.
  if (mPlain) {
    ownSources();
    std::vector<int> old = mSources.release();
    std::vector<int> sorted;
    sorted.reserve(size_t(n) + GapVector<int>::kAdoptedSpare);
    for (int i = 0; i < n; ++i) sorted.push_back(old[size_t(order[size_t(i)])]);
    old = {};
    mSources.adopt(std::move(sorted));
  } else {
    permuteRows(order);
  }

  if (!before.isEmpty()) changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListBoxModel::permuteRows(const std::vector<int>& order) {
  const int n = size();
  std::vector<ListRow> old = mRows.release();
  std::vector<ListRow> sorted;
  sorted.reserve(size_t(n) + GapVector<ListRow>::kAdoptedSpare);
  constexpr int kAhead = 16;
  for (int i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(&old[size_t(order[size_t(i + kAhead)])]);
    sorted.push_back(std::move(old[size_t(order[size_t(i)])]));
  }
  mRows.adopt(std::move(sorted));
}

void ListBoxModel::cellChanged(int r, int c) {
  ++mSerial;
  const QModelIndex i = index(r, c);
  emit dataChanged(i, i);
}

void ListBoxModel::rowChanged(int r) {
  ++mSerial;
  emit dataChanged(index(r, 0), index(r, std::max(0, mColumnCount - 1)));
}

}  // namespace Platform
