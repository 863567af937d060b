// The register list's row order (RegisterRowOrder.h) as typed keys: for a column, one key per
// row whose part-by-part order is the comparison's answer for every pair of rows, so a sort of
// the register compares integers. A column of no kind gets the list's own fallback, its texts
// case-folded in code-unit order.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/listbox/SortKeys.h"
#include "ui/controls/RegisterRowOrder.h"

namespace RegisterRowOrder {

namespace detail {

// The text a tag compares as (compareTagTexts): a text tag itself, anything else its text form,
// kept in `owned` so the view stays valid.
inline QStringView tagText(const QVariant& tag, std::vector<QString>& owned) {
  if (tag.metaType().id() == QMetaType::QString)
    return *static_cast<const QString*>(tag.constData());
  owned.push_back(tag.toString());
  return owned.back();
}

inline int compareCodeUnits(QStringView a, QStringView b) { return sign(a.compare(b)); }

// readsAsNumber with each text that is no plain number read once: words such as "ATM" repeat
// over the rows, and the general parse they fall to is slow.
class NumberReader {
 public:
  bool read(const QString& text, double& value) {
    const QChar first = text.isEmpty() ? QChar() : text.front();
    if (first.isDigit() && first.unicode() < 128) return readsAsNumber(text, &value);
    auto it = mMemo.constFind(text);
    if (it == mMemo.constEnd()) {
      std::pair<bool, double> read{false, 0.0};
      read.first = readsAsNumber(text, &read.second);
      it = mMemo.insert(text, read);
    }
    value = it->second;
    return it->first;
  }

 private:
  QHash<QString, std::pair<bool, double>> mMemo;
};

}  // namespace detail

// Fills `keys` with one key per row 0..count-1 for a sort by `column` of `rows` (anything with
// CellRef, CellTagRef and RowTagRef, as for compare()).
template <class Rows>
void makeSortKeys(const Rows& rows, int count, const Columns& c, int column,
                  std::vector<Platform::ListSortKey>& keys) {
  using Platform::orderedDouble;
  keys.assign(size_t(std::max(count, 0)), Platform::ListSortKey{});
  const auto id = [&](int r) { return tagInteger(rows.RowTagRef(r)); };
  detail::NumberReader numbers;
  std::vector<QString> owned;  // a QString's characters stay in place when it moves
  const auto tagRanks = [&](int col) {
    std::vector<QStringView> texts;
    texts.reserve(keys.size());
    for (int r = 0; r < count; ++r)
      texts.push_back(detail::tagText(rows.CellTagRef(r, col), owned));
    return Platform::rankTexts(
        count, [&](int r) { return texts[size_t(r)]; }, detail::compareCodeUnits);
  };
  const auto upperRanks = [&](int col) {
    return Platform::rankTexts(
        count, [&](int r) { return QStringView(rows.CellRef(r, col)); }, compareUpper);
  };
  switch (ruleFor(c, column)) {
    case Rule::Date: {
      const std::vector<qint64> dates = tagRanks(int(c.date));
      for (int r = 0; r < count; ++r) {
        auto& k = keys[size_t(r)].part;
        k[0] = dates[size_t(r)];
        k[1] = rows.CellRef(r, int(c.deposit)).isEmpty() ? 1 : 0;  // deposits first
        double value = 0;
        // Texts that are no number first, then numbers by their whole value.
        k[2] = numbers.read(rows.CellRef(r, int(c.number)), value)
                   ? orderedDouble(std::trunc(value))
                   : std::numeric_limits<qint64>::min();
        k[3] = id(r);
      }
      break;
    }
    case Rule::Status: {
      const std::vector<qint64> statuses = tagRanks(int(c.cleared));
      for (int r = 0; r < count; ++r) {
        keys[size_t(r)].part[0] = statuses[size_t(r)];
        keys[size_t(r)].part[1] = id(r);
      }
      break;
    }
    case Rule::Amount:
      for (int r = 0; r < count; ++r) {
        keys[size_t(r)].part[0] = orderedDouble(tagNumber(rows.CellTagRef(r, column)));
        keys[size_t(r)].part[1] = id(r);
      }
      break;
    case Rule::Number: {
      // The empty text first, then numbers by value, then the other texts upper-cased.
      std::vector<int> wordy;  // the rows whose text is no number
      for (int r = 0; r < count; ++r) {
        auto& k = keys[size_t(r)].part;
        const QString& text = rows.CellRef(r, column);
        double value = 0;
        if (text.isEmpty()) {
          k[0] = 0;
        } else if (numbers.read(text, value)) {
          k[0] = 1;
          k[1] = orderedDouble(value);
        } else {
          k[0] = 2;
          wordy.push_back(r);
        }
        k[2] = id(r);
      }
      const std::vector<qint64> ranks = Platform::rankTexts(
          int(wordy.size()),
          [&](int i) { return QStringView(rows.CellRef(wordy[size_t(i)], column)); }, compareUpper);
      for (size_t i = 0; i < wordy.size(); ++i) keys[size_t(wordy[i])].part[1] = ranks[i];
      break;
    }
    case Rule::Text: {
      const std::vector<qint64> texts = upperRanks(column);
      for (int r = 0; r < count; ++r) {
        keys[size_t(r)].part[0] = texts[size_t(r)];
        keys[size_t(r)].part[1] = id(r);
      }
      break;
    }
    case Rule::None: {
      // No id here: the list's fallback leaves equal texts in their order. Each distinct text
      // is case-folded once.
      const Platform::DistinctTexts distinct = Platform::distinctTexts(
          count, [&](int r) { return QStringView(rows.CellRef(r, column)); });
      std::vector<QStringView> folded;
      folded.reserve(distinct.texts.size());
      for (QStringView t : distinct.texts) {
        owned.push_back(t.toString().toCaseFolded());
        folded.push_back(owned.back());
      }
      const std::vector<qint64> ranks = Platform::rankEach(folded, detail::compareCodeUnits);
      for (int r = 0; r < count; ++r)
        keys[size_t(r)].part[0] = ranks[size_t(distinct.slot[size_t(r)])];
      break;
    }
  }
}

}  // namespace RegisterRowOrder
