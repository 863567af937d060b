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
#include <unordered_map>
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

struct ViewHash {
  size_t operator()(QStringView v) const { return size_t(qHash(v)); }
};

}  // namespace detail

// Ranks of `count` texts `text(i)` under compareUpper, each distinct text ranked once: storages
// that hold the same text (each part of a long register's fill keeps its own copy of a name)
// are ranked as one.
template <class TextOf>
std::vector<qint64> rankTextsUpper(int count, TextOf text) {
  const Platform::DistinctTexts distinct = Platform::distinctTexts(count, text);
  std::unordered_map<QStringView, int, detail::ViewHash> valueSlot;
  valueSlot.reserve(distinct.texts.size());
  std::vector<QStringView> values;
  std::vector<int> valueOf(distinct.texts.size());
  for (size_t i = 0; i < distinct.texts.size(); ++i) {
    const auto [it, added] = valueSlot.try_emplace(distinct.texts[i], int(values.size()));
    if (added) values.push_back(distinct.texts[i]);
    valueOf[i] = it->second;
  }
  const std::vector<qint64> ranksOfValues = rankUpper(values);
  std::vector<qint64> ranksOfDistinct(distinct.texts.size());
  for (size_t i = 0; i < ranksOfDistinct.size(); ++i) ranksOfDistinct[i] = ranksOfValues[size_t(valueOf[i])];
  std::vector<qint64> ranks(distinct.slot.size());
  for (size_t i = 0; i < ranks.size(); ++i) ranks[i] = ranksOfDistinct[size_t(distinct.slot[i])];
  return ranks;
}

namespace detail {

// readsAsNumber with each text that is no plain number read once: words such as "ATM" repeat
// over the rows, and the general parse they fall to is slow.
class NumberReader {
 public:
  bool read(const QString& text, double& value) {
    // Most rows have no number: the empty text is read once.
    if (text.isEmpty()) {
      if (!mEmptyRead) {
        mEmpty.first = readsAsNumber(text, &mEmpty.second);
        mEmptyRead = true;
      }
      value = mEmpty.second;
      return mEmpty.first;
    }
    const QChar first = text.front();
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
  std::pair<bool, double> mEmpty{false, 0.0};
  bool mEmptyRead = false;
};

}  // namespace detail

// The parts of the one order that every rule shares, whatever the rows are read from (the
// list's cells here, the register's values in RegisterModel.cpp): part 0 keeps projected rows
// one block after the recorded ones, the parts after the rule's own end in the tie (TieKey).
inline void setTie(Platform::ListSortKey& k, int from, const TieKey& tie) {
  k.part[from] = tie.id;
  k.part[from + 1] = tie.part;
}
// The date rule's part for the check number on one date: texts that are no number first, then
// numbers by their whole value.
inline qint64 numberOnDateKey(bool numeric, double value) {
  return numeric ? Platform::orderedDouble(std::trunc(value)) : std::numeric_limits<qint64>::min();
}

// Fills `keys` with one key per row 0..count-1 for a sort by `column` of `rows` (anything with
// CellRef, CellTagRef and RowTagRef, as for compare()).
template <class Rows>
void makeSortKeys(const Rows& rows, int count, const Columns& c, int column,
                  std::vector<Platform::ListSortKey>& keys) {
  using Platform::orderedDouble;
  keys.assign(size_t(std::max(count, 0)), Platform::ListSortKey{});
  detail::NumberReader numbers;
  std::vector<QString> owned;  // a QString's characters stay in place when it moves
  std::vector<char> projected(keys.size(), 0);
  bool anyProjected = false;
  for (int r = 0; r < count; ++r) {
    projected[size_t(r)] = isProjectedTag(rows.RowTagRef(r)) ? 1 : 0;
    anyProjected = anyProjected || projected[size_t(r)];
  }
  const auto tagRanks = [&](int col) {
    std::vector<QStringView> texts;
    texts.reserve(keys.size());
    for (int r = 0; r < count; ++r)
      texts.push_back(detail::tagText(rows.CellTagRef(r, col), owned));
    return Platform::rankTexts(
        count, [&](int r) { return texts[size_t(r)]; }, detail::compareCodeUnits);
  };
  const auto upperRanks = [&](int col) {
    return rankTextsUpper(count, [&](int r) { return QStringView(rows.CellRef(r, col)); });
  };
  std::vector<qint64> dates;
  const auto dateKey = [&](int r) {
    auto& k = keys[size_t(r)].part;
    k[0] = projected[size_t(r)];
    k[1] = dates[size_t(r)];
    k[2] = rows.CellRef(r, int(c.deposit)).isEmpty() ? 1 : 0;  // deposits first
    double value = 0;
    const bool numeric = numbers.read(rows.CellRef(r, int(c.number)), value);
    k[3] = numberOnDateKey(numeric, value);
    setTie(keys[size_t(r)], 4, tieKey(rows.RowTagRef(r)));
  };
  const Rule rule = ruleFor(c, column);
  if (rule == Rule::Date || anyProjected) dates = tagRanks(int(c.date));
  switch (rule) {
    case Rule::Date:
      for (int r = 0; r < count; ++r) dateKey(r);
      break;
    case Rule::Status: {
      const std::vector<qint64> statuses = tagRanks(int(c.cleared));
      for (int r = 0; r < count; ++r) {
        keys[size_t(r)].part[1] = statuses[size_t(r)];
        setTie(keys[size_t(r)], 2, tieKey(rows.RowTagRef(r)));
      }
      break;
    }
    case Rule::Amount:
      for (int r = 0; r < count; ++r) {
        keys[size_t(r)].part[1] = orderedDouble(tagNumber(rows.CellTagRef(r, column)));
        setTie(keys[size_t(r)], 2, tieKey(rows.RowTagRef(r)));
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
          k[1] = 0;
        } else if (numbers.read(text, value)) {
          k[1] = 1;
          k[2] = orderedDouble(value);
        } else {
          k[1] = 2;
          wordy.push_back(r);
        }
        setTie(keys[size_t(r)], 3, tieKey(rows.RowTagRef(r)));
      }
      const std::vector<qint64> ranks = rankTextsUpper(int(wordy.size()), [&](int i) {
        return QStringView(rows.CellRef(wordy[size_t(i)], column));
      });
      for (size_t i = 0; i < wordy.size(); ++i) keys[size_t(wordy[i])].part[2] = ranks[i];
      break;
    }
    case Rule::Text: {
      const std::vector<qint64> texts = upperRanks(column);
      for (int r = 0; r < count; ++r) {
        keys[size_t(r)].part[1] = texts[size_t(r)];
        setTie(keys[size_t(r)], 2, tieKey(rows.RowTagRef(r)));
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
        keys[size_t(r)].part[1] = ranks[size_t(distinct.slot[size_t(r)])];
      break;
    }
  }
  // Projected rows sort by date on every column.
  if (anyProjected && rule != Rule::Date)
    for (int r = 0; r < count; ++r)
      if (projected[size_t(r)]) {
        keys[size_t(r)] = {};
        dateKey(r);
      }
}

}  // namespace RegisterRowOrder
