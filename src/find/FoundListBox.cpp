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
      mNamesNow(std::move(namesNow)) {}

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
  const auto day = [&](quint32 p) { return table.day(table.values[p]); };
  const auto tie = [&](quint32 p) {
    const FoundValue& v = table.values[p];
    return std::tuple(table.transactionId(v), table.splitId(v), int(v.kind));
  };
  const auto byDay = [&](quint32 a, quint32 b) {
    return descending ? day(a) > day(b) : day(a) < day(b);
  };
  // Stable: equal keys (one row) keep their order, as the keys' sort keeps them.
  const auto before = [&](quint32 a, quint32 b) {
    if (day(a) != day(b)) return byDay(a, b);
    return descending ? tie(b) < tie(a) : tie(a) < tie(b);
  };
  if (!std::is_sorted(places.begin(), places.end(), byDay)) {
    std::stable_sort(places.begin(), places.end(), before);
    return;
  }
  for (size_t from = 0; from < places.size();) {
    size_t to = from + 1;
    while (to < places.size() && day(places[to]) == day(places[from])) ++to;
    if (to - from > 1)
      std::stable_sort(places.begin() + std::ptrdiff_t(from), places.begin() + std::ptrdiff_t(to),
                       before);
    from = to;
  }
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
      const auto [at, added] = slotOf.insert(FoundTextKey(*rows[r], column), int(texts.size()));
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
