#include "find/FoundListBox.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "find/FoundCells.h"
#include "find/FoundRows.h"
#include "platform/text/FlatHash.h"

namespace Find {

FoundListBox::FoundListBox(QWidget* parent, const FoundTable& table,
                           std::function<const FoundValue&(int)> valueAt,
                           std::function<QString(const FoundValue&, int)> textOf,
                           std::function<void()> namesNow)
    : CustomListBox(parent),
      mTable(table),
      mValueAt(std::move(valueAt)),
      mTextOf(std::move(textOf)),
      mNamesNow(std::move(namesNow)) {
  // Its headings are drawn in the rows' type and measured so: a bold heading's room would stand
  // blank beside "M…" (an empty memo column's heading) in a window short of room.
  HeadingsBold(false);
}

FoundListBox::DateKey FoundListBox::dateKey(const FoundTable& table, const FoundValue& row,
                                            int at) {
  // An invalid date's day is the least, as QDate orders it.
  return {table.day(row), table.transactionId(row), table.splitId(row), int(row.kind), at};
}

void FoundListBox::sortByDate(std::vector<DateKey>& keys, bool descending) {
  const auto tied = [](const DateKey& a, const DateKey& b) {
    return std::tie(a.transaction, a.split, a.kind) < std::tie(b.transaction, b.split, b.kind);
  };
  // Equal keys (one row) keep their order, as a stable sort keeps it.
  const auto before = [&](const DateKey& a, const DateKey& b) {
    if (a.day != b.day) return descending ? a.day > b.day : a.day < b.day;
    if (tied(a, b) || tied(b, a)) return descending ? tied(b, a) : tied(a, b);
    return a.row < b.row;
  };
  const bool byDays =
      std::is_sorted(keys.begin(), keys.end(), [&](const DateKey& a, const DateKey& b) {
        return descending ? a.day > b.day : a.day < b.day;
      });
  if (!byDays) {
    std::sort(keys.begin(), keys.end(), before);
    return;
  }
  for (size_t from = 0; from < keys.size();) {
    size_t to = from + 1;
    while (to < keys.size() && keys[to].day == keys[from].day) ++to;
    if (to - from > 1)
      std::sort(keys.begin() + std::ptrdiff_t(from), keys.begin() + std::ptrdiff_t(to), before);
    from = to;
  }
}

void FoundListBox::sortByDate(const FoundTable& table, std::vector<quint32>& places,
                              bool descending) {
  // Each value is read once, into the keys of its day alone: a day's values lie apart in the
  // table (each pass finds them in the file's order), so its keys are put in order side by side.
  std::vector<DateKey> day;
  std::vector<quint32> sorted;
  size_t from = 0;
  const auto putInOrder = [&] {
    if (day.size() > 1) {
      sortByDate(day, descending);
      sorted.clear();
      for (const DateKey& key : day) sorted.push_back(places[size_t(key.row)]);
      std::copy(sorted.begin(), sorted.end(), places.begin() + std::ptrdiff_t(from));
    }
    day.clear();
  };
  for (size_t i = 0; i < places.size(); ++i) {
    const DateKey key = dateKey(table, table.values[places[i]], int(i));
    if (!day.empty() && key.day != day.back().day) {
      if (descending ? key.day > day.back().day : key.day < day.back().day) {
        // Not a day at a time: every row's key, put in order at once.
        std::vector<DateKey> keys(places.size());
        for (size_t k = 0; k < places.size(); ++k)
          keys[k] = dateKey(table, table.values[places[k]], int(k));
        sortByDate(keys, descending);
        const std::vector<quint32> before = places;
        for (size_t k = 0; k < keys.size(); ++k) places[k] = before[size_t(keys[k].row)];
        return;
      }
      putInOrder();
      from = i;
    }
    day.push_back(key);
  }
  putInOrder();
}

bool FoundListBox::MakeSortOrder(int column, bool descending, std::vector<int>& order) {
  if (column < 0 || column >= kFoundColumns) return false;
  const int n = RowCount();
  order.resize(size_t(n));
  if (column == kDateColumn && descending && mInDateOrder && *mInDateOrder == ContentSerial()) {
    std::iota(order.begin(), order.end(), 0);
    return true;
  }
  std::vector<const FoundValue*> rows(static_cast<size_t>(n));
  for (int r = 0; r < n; ++r) rows[size_t(r)] = &mValueAt(r);
  if (column == kDateColumn) {
    std::vector<DateKey> keys(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) keys[r] = dateKey(mTable, *rows[r], int(r));
    sortByDate(keys, descending);
    for (size_t r = 0; r < keys.size(); ++r) order[r] = keys[r].row;
    return true;
  }
  // compareFoundRows' order on what the values show: a text column by the ranks of its
  // distinct texts (each text read once, and ranked as the texts compare), "#" by its texts'
  // numbers where both are numbers, amounts by value; equal keys by the row's own ties.
  mNamesNow();
  std::vector<qint64> rank;
  std::vector<std::optional<double>> numbers;
  std::vector<QString> texts;
  if (column != kAmountColumn) {
    Platform::FlatMap<quint64, int> slotOf;
    std::vector<int> slot(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      const auto [at, added] =
          slotOf.insert(FoundTextKey(mTable, *rows[r], column), int(texts.size()));
      if (added) texts.push_back(mTextOf(*rows[r], column));
      slot[r] = *at;
    }
    if (column == kNumberColumn) {
      numbers.reserve(texts.size());
      for (const QString& t : texts) numbers.push_back(foundNumber(t));
    }
    std::vector<int> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0);
    const auto compare = [&](int a, int b) {
      return QString::compare(texts[size_t(a)], texts[size_t(b)], Qt::CaseInsensitive);
    };
    std::sort(byText.begin(), byText.end(), [&](int a, int b) { return compare(a, b) < 0; });
    std::vector<qint64> textRank(texts.size());
    for (size_t i = 0; i < byText.size(); ++i)
      textRank[size_t(byText[i])] = i > 0 && compare(byText[i - 1], byText[i]) == 0
                                        ? textRank[size_t(byText[i - 1])]
                                        : qint64(i);
    rank.resize(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) rank[r] = textRank[size_t(slot[r])];
    if (column == kNumberColumn)
      // The slot beside the rank, for the number read from its text.
      for (size_t r = 0; r < rows.size(); ++r) rank[r] = rank[r] * qint64(texts.size()) + slot[r];
  }
  const qint64 slotCount = qint64(std::max<size_t>(texts.size(), 1));
  const auto sign = [](qint64 v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  const auto key = [&](int a, int b) {
    const FoundValue &x = *rows[size_t(a)], &y = *rows[size_t(b)];
    if (column == kAmountColumn) return sign(mTable.amountCount(x) - mTable.amountCount(y));
    if (column == kNumberColumn) {
      const std::optional<double>& p = numbers[size_t(rank[size_t(a)] % slotCount)];
      const std::optional<double>& q = numbers[size_t(rank[size_t(b)] % slotCount)];
      if (p && q) return *p < *q ? -1 : *q < *p ? 1 : 0;
      return sign(rank[size_t(a)] / slotCount - rank[size_t(b)] / slotCount);
    }
    return sign(rank[size_t(a)] - rank[size_t(b)]);
  };
  const auto compareRows = [&](int a, int b) {
    if (const int r = key(a, b)) return r;
    const FoundValue &x = *rows[size_t(a)], &y = *rows[size_t(b)];
    const qint64 xId = mTable.transactionId(x), yId = mTable.transactionId(y);
    if (xId != yId) return sign(xId - yId);
    const qint64 xSplit = mTable.splitId(x), ySplit = mTable.splitId(y);
    if (xSplit != ySplit) return sign(xSplit - ySplit);
    return sign(int(x.kind) - int(y.kind));
  };
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int result = compareRows(a, b);
    return descending ? result > 0 : result < 0;
  });
  return true;
}

}  // namespace Find
