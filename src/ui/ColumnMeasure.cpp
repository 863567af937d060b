// Measuring a list's columns for the no-figure-cut rule: the widest text of each column in
// the font the list draws it in, in one walk over the rows (the long register's walk reads only
// the texts that can be the widest), and what a list measured last, kept so that a list fitted
// again after a resize, a sort or rows added at its end measures only what changed.
#include "ui/ColumnMeasure.h"

#include <QFontMetricsF>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/listbox/ListBoxModel.h"
#include "platform/listbox/ListBoxParts.h"
#include "ui/controls/CustomListBox.h"

namespace UI {

namespace {

constexpr int kMeasureEveryRowUpTo = 2000;

int clampedLength(qsizetype length) {
  return int(std::min<qsizetype>(length, std::numeric_limits<int>::max()));
}

// A cell's width as measured, its text's length, and whether the text is printable ASCII alone
// (known: -1 not yet looked at); width -1 while not measured.
struct Measured {
  int width = -1;
  int length = 0;
  signed char ascii = -1;
};

// How one walk measures the cells of its columns: in one font for every column (a text's width
// is the same in each), the texts' widths kept across walks, and the cells the list tells alike
// by a key (a register's dates, its cleared marks) made and measured once per key.
class CellMeasure {
 public:
  CellMeasure(const CustomListBox& list, const std::vector<int>& columns)
      : mList(list),
        mColumns(columns),
        mSize(list.HasCustomTextSize && list.CustomTextSize > 0 ? int(list.CustomTextSize) : 0),
        mMemo(list.KeptTextWidths(mSize)),
        mLooks(columns.size()),
        mKeysOf(columns.size()) {
    for (size_t k = 0; k < columns.size(); ++k) mKeysOf[k] = list.CellLookKeysOf(columns[k]);
  }

  bool keyed(size_t k) const { return bool(mKeysOf[k]); }
  bool keyOf(int row, size_t k, qint64& key, int source = -1) const {
    return mKeysOf[k] && mKeysOf[k](row, source, key);
  }
  // Any cell, by its key where it has one.
  int cell(int row, size_t k, qsizetype& length) {
    qint64 key = 0;
    if (keyOf(row, k, key)) return byKey(row, k, key, length);
    length = textLength(row, k);
    return plain(row, k);
  }
  int byKey(int row, size_t k, qint64 key, qsizetype& length) {
    return mList.CellWidthNeeded(row, mColumns[k], mSize, mMemo, key, mLooks[k], length);
  }
  int plain(int row, size_t k) { return mList.CellWidthNeeded(row, mColumns[k], mSize, mMemo); }
  // `patterned`: measured by its figure's pattern, which stands for every figure of that shape.
  int byPattern(int row, size_t k, bool& patterned) {
    return mList.CellWidthNeeded(row, mColumns[k], mSize, mMemo, patterned);
  }
  qsizetype textLength(int row, size_t k) const { return mList.CellRef(row, mColumns[k]).size(); }
  bool printableAscii(int row, size_t k) const {
    return IsPrintableAscii(mList.CellRef(row, mColumns[k]));
  }

 private:
  const CustomListBox& mList;
  const std::vector<int>& mColumns;
  const int mSize;
  Platform::ListBox::TextWidths& mMemo;
  std::vector<Platform::ListBox::CellLooks> mLooks;
  std::vector<Platform::ListBox::CellLookKeys> mKeysOf;
};

// The widest cell of each column among the given rows, each measured.
std::vector<int> widestOfEveryRow(CellMeasure& cells, size_t columns,
                                  const std::vector<int>& rows) {
  std::vector<int> widest(columns, 0);
  qsizetype length = 0;
  for (const int row : rows)
    for (size_t k = 0; k < columns; ++k)
      widest[k] = std::max(widest[k], cells.cell(row, k, length));
  return widest;
}

// What the list's font tells of any text's width from its length: the narrowest character's
// part of the widest (a text shorter than the longest by more than that part can never be the
// wider of the two), and the widest advance of any character in any of the cells' styles, so
// that no text is wider than its length times it; and for a text of printable ASCII alone,
// whose characters are far narrower than the font's widest, the same two from those characters.
struct FontBounds {
  double narrowestPart = 0;
  qreal widestAdvance = 0;
  AsciiAdvances ascii;
};

FontBounds fontBounds(const CustomListBox& list, int textSize) {
  QFont font = list.listFont();
  if (textSize > 0) font.setPointSize(textSize);
  FontBounds out;
  out.narrowestPart = LengthBoundsOf(font).narrowestPart;
  out.ascii = AsciiAdvancesOf(font);
  qreal widestStyled = std::max(QFontMetricsF(font).maxWidth(), out.ascii.widest);
  for (const bool bold : {false, true})
    for (const bool italic : {false, true}) {
      QFont styled = font;
      styled.setBold(bold);
      styled.setItalic(italic);
      widestStyled = std::max(widestStyled, QFontMetricsF(styled).maxWidth());
    }
  out.widestAdvance = widestStyled;
  return out;
}

// Which texts can be the widest: a figure's digits share one width, so in a column of figures
// only the longest texts and those one shorter can. In a column of words ("Savings:Emergency
// fund" is wider than the longer "Healthcare:Prescriptions") a shorter text may be the wider:
// a text is measured unless its length times the widest advance, with the cell's margins, is
// no wider than a cell already measured, or it is shorter than the longest times the narrowest
// character's part of the widest. A text of printable ASCII alone, far narrower than the font's
// widest character allows, is bounded by the widest of those characters in any style; kerning
// only narrows it, and a pixel's margin is kept for rounding. A text measured always counts.
// The answer is the same in any order.
class WidestByLength {
 public:
  // `margins` by column: the most a cell adds to its text's width, -1 where it is not known (a
  // first column's pictures and indents): there only the narrowest part bounds the lengths.
  WidestByLength(size_t columns, std::vector<char> figures, FontBounds bounds,
                 std::vector<int> margins)
      : mLongest(columns, 0),
        mWidestOfLength(columns),
        mFigures(std::move(figures)),
        mBounds(bounds),
        mMargins(std::move(margins)),
        mWidestWord(columns, 0) {
    mFigures.resize(columns, 0);
    mMargins.resize(columns, -1);
  }

  // `ascii` tells, when called, whether the text is printable ASCII alone; it is asked only where
  // the answer counts.
  template <typename Ascii>
  bool mayBeWidest(size_t k, qsizetype length, Ascii ascii) const {
    if (length < shortestWidest(k)) return false;
    if (mFigures[k] || length >= kLongest) return true;
    if (mMargins[k] < 0) return true;
    const bool plain = ascii();
    const double bound = double(length) * (plain ? mBounds.ascii.widest : mBounds.widestAdvance);
    return std::ceil(bound) + 1 + mMargins[k] > mWidestWord[k];
  }
  // A cell of `length`; its width, when -1, is measured by `measure` only where it can count.
  template <typename Ascii, typename Measure>
  void take(size_t k, int width, qsizetype length, Ascii ascii, Measure measure) {
    if (mFigures[k]) {
      if (!mayBeWidest(k, length, ascii)) return;
      mLongest[k] = std::max(mLongest[k], length);
      if (width < 0) width = measure();
      std::vector<int>& byLength = mWidestOfLength[k];
      if (byLength.size() <= size_t(length)) byLength.resize(size_t(length) + 1, 0);
      byLength[size_t(length)] = std::max(byLength[size_t(length)], width);
      return;
    }
    if (width < 0) {
      if (!mayBeWidest(k, length, ascii)) return;
      width = measure();
    }
    mLongest[k] = std::max(mLongest[k], length);
    mWidestWord[k] = std::max(mWidestWord[k], width);
  }
  // A cell already measured.
  template <typename Ascii>
  void take(size_t k, int width, qsizetype length, Ascii ascii) {
    take(k, width, length, ascii, [] { return 0; });
  }
  std::vector<int> widest() const {
    std::vector<int> out(mLongest.size(), 0);
    for (size_t k = 0; k < out.size(); ++k) {
      if (!mFigures[k]) {
        out[k] = mWidestWord[k];
        continue;
      }
      for (qsizetype length = shortestWidest(k); length < qsizetype(mWidestOfLength[k].size());
           ++length)
        out[k] = std::max(out[k], mWidestOfLength[k][size_t(length)]);
    }
    return out;
  }

 private:
  // Past this length a text is measured whatever its bound.
  static constexpr qsizetype kLongest = 4096;

  qsizetype shortestWidest(size_t k) const {
    if (mFigures[k]) return std::max<qsizetype>(0, mLongest[k] - 1);
    return qsizetype(std::floor(double(mLongest[k]) * mBounds.narrowestPart));
  }

  std::vector<qsizetype> mLongest;
  std::vector<std::vector<int>> mWidestOfLength;  // of the columns of figures
  std::vector<char> mFigures;                     // the columns of figures, by their owner's word
  FontBounds mBounds;
  std::vector<int> mMargins;
  std::vector<int> mWidestWord;  // the widest cell measured of each column of words
};

// Each cell's length rank as its owner tells it (Platform::ListCellSource::lengthRank), and
// which cells it makes clearly short: those ranked kRankGap or more below the longest of their
// group, shorter than the longest text less one, which need not be read.
class LengthRanks {
 public:
  struct Rank {
    qint16 group = -1, rank = 0;  // group -1: none told
  };

  explicit LengthRanks(size_t columns)
      : mRanks(columns), mMaxRank(columns), mEmptyIsShort(columns, 0) {}

  // A rank beyond what the packed form holds is not kept: that cell is read.
  void note(size_t k, int row, int rows, int group, int rank) {
    if (group < 0 || group > std::numeric_limits<qint16>::max() || rank < 0 ||
        rank > std::numeric_limits<qint16>::max())
      return;
    if (mRanks[k].empty()) mRanks[k].resize(size_t(rows));
    mRanks[k][size_t(row)] = {qint16(group), qint16(rank)};
    if (mMaxRank[k].size() <= size_t(group)) mMaxRank[k].resize(size_t(group) + 1, -1);
    mMaxRank[k][size_t(group)] = std::max(mMaxRank[k][size_t(group)], rank);
  }
  bool ranked(size_t k) const { return !mRanks[k].empty(); }
  Rank of(size_t k, int row) const { return mRanks[k][size_t(row)]; }
  // Once every rank is noted: an empty text is below the longest less one once some text has
  // three characters, which a text ranked kRankGap or more has.
  void settle() {
    for (size_t k = 0; k < mMaxRank.size(); ++k)
      for (size_t g = 1; g < mMaxRank[k].size(); ++g)
        if (mMaxRank[k][g] >= Platform::ListCellSource::kRankGap) mEmptyIsShort[k] = 1;
  }
  bool clearlyShort(int row, size_t k) const {
    if (!ranked(k)) return false;
    const Rank r = of(k, row);
    if (r.group < 0) return false;
    if (r.group == 0) return mEmptyIsShort[k] != 0;
    return r.rank <= mMaxRank[k][size_t(r.group)] - Platform::ListCellSource::kRankGap;
  }

 private:
  std::vector<std::vector<Rank>> mRanks;   // by column, by row; made once a cell is ranked
  std::vector<std::vector<int>> mMaxRank;  // by column, by group
  std::vector<char> mEmptyIsShort;
};

// The rows of a walk in the order they are visited: those drawn from the owner's values first,
// in the order of the values (which are then read in sequence), then those with cells of their
// own. The answer is the same in any order.
struct VisitOrder {
  std::vector<int> rows;
  std::vector<int> sources;  // the value each of the first `drawn` rows shows
  size_t drawn = 0;
  // Where the drawn rows show a run of values, one each from firstValue on, `sources` is left
  // empty: a refit after a refill walks every value so, and the list of them would be as long
  // as the register.
  int firstValue = -1;
  int sourceAt(size_t v) const { return firstValue >= 0 ? firstValue + int(v) : sources[v]; }
};

// `taken` (by row) the rows wanted, empty for all; `sources` the list's DrawnRowSources when the
// caller has them.
VisitOrder visitOrder(const CustomListBox& list, bool drawnFromValues,
                      const std::vector<int>* sources, const std::vector<char>& taken) {
  const int rows = list.RowCount();
  const auto wanted = [&](int row) { return taken.empty() || taken[size_t(row)]; };
  VisitOrder order;
  order.rows.reserve(size_t(rows));
  if (!drawnFromValues) {
    for (int row = 0; row < rows; ++row)
      if (wanted(row)) order.rows.push_back(row);
    return order;
  }
  // Each row's value, -1 for a row with cells of its own, -2 for one left out, read from the
  // caller's list as it stands (no copy of it beside the order); then the rows counted by
  // value, for each value's first place in the order.
  std::vector<int> ownSources;
  if (!sources) ownSources = list.DrawnRowSources();
  const std::vector<int>& given = sources ? *sources : ownSources;
  const auto sourceOf = [&](int row) {
    if (!wanted(row)) return -2;
    const int at = size_t(row) < given.size() ? given[size_t(row)] : -1;
    return at < 0 ? -1 : at;
  };
  int most = -1;
  for (int row = 0; row < rows; ++row) most = std::max(most, sourceOf(row));
  std::vector<int> starts(most < 0 ? 0 : size_t(most) + 2, 0);
  for (int row = 0; row < rows; ++row)
    if (const int at = sourceOf(row); at >= 0) ++starts[size_t(at) + 1];
  for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  order.drawn = starts.empty() ? 0 : size_t(starts.back());
  order.rows.resize(order.drawn);
  order.sources.resize(order.drawn);
  for (int row = 0; row < rows; ++row) {
    const int at = sourceOf(row);
    if (at < 0) {
      if (at == -1) order.rows.push_back(row);
      continue;
    }
    const size_t v = size_t(starts[size_t(at)]++);
    order.rows[v] = row;
    order.sources[v] = at;
  }
  return order;
}

// visitOrder's order for a few rows of a list drawn from values (`sources` its DrawnRowSources),
// without a pass over every row: rows added at a long register's end are measured after each
// recording. Rows given in the order of their values (a run of them, as a refit after a refill
// gives every row) go in as they come, with no list of pairs to sort.
VisitOrder visitOrderOfRows(const std::vector<int>& sources, const std::vector<int>& only,
                            int rows) {
  const auto sourceOf = [&](int row) {
    return size_t(row) < sources.size() ? sources[size_t(row)] : -1;
  };
  size_t drawnCount = 0, ownCount = 0;
  bool inOrder = true;
  int lastValue = -1, lastOwn = -1;
  for (const int row : only) {
    if (row < 0 || row >= rows) continue;
    const int at = sourceOf(row);
    if (at >= 0) {
      ++drawnCount;
      if (at < lastValue) inOrder = false;
      lastValue = at;
    } else {
      ++ownCount;
      if (row < lastOwn) inOrder = false;
      lastOwn = row;
    }
  }
  VisitOrder order;
  order.drawn = drawnCount;
  order.rows.reserve(drawnCount + ownCount);
  order.sources.reserve(drawnCount);
  if (inOrder) {
    // Rows of one value keep the order given, as a sort of (value, row) pairs puts them only
    // when that order is the rows'.
    std::vector<int> own;
    own.reserve(ownCount);
    int value = -1, lastRow = -1, first = -1;
    bool run = true;  // the values one after another, each once
    for (const int row : only) {
      if (row < 0 || row >= rows) continue;
      const int at = sourceOf(row);
      if (at < 0) {
        own.push_back(row);
        continue;
      }
      if (at == value && row < lastRow) {
        inOrder = false;
        break;
      }
      if (first < 0) first = at;
      if (at != first + int(order.rows.size())) run = false;
      value = at;
      lastRow = row;
      order.rows.push_back(row);
    }
    if (inOrder) {
      if (run && first >= 0) {
        order.firstValue = first;
      } else {
        for (const int row : only)
          if (row >= 0 && row < rows)
            if (const int at = sourceOf(row); at >= 0) order.sources.push_back(at);
      }
      order.rows.insert(order.rows.end(), own.begin(), own.end());
      return order;
    }
    order.rows.clear();
  }
  std::vector<std::pair<int, int>> drawn;  // value, row
  std::vector<int> own;
  drawn.reserve(drawnCount);
  own.reserve(ownCount);
  for (const int row : only) {
    if (row < 0 || row >= rows) continue;
    const int at = sourceOf(row);
    if (at >= 0)
      drawn.push_back({at, row});
    else
      own.push_back(row);
  }
  std::sort(drawn.begin(), drawn.end());
  std::sort(own.begin(), own.end());
  for (const auto& [at, row] : drawn) {
    order.rows.push_back(row);
    order.sources.push_back(at);
  }
  order.rows.insert(order.rows.end(), own.begin(), own.end());
  return order;
}

// The columns their owner tells to hold figures, by the walk's place of each.
std::vector<char> figureColumns(const Platform::ListCellSource* source,
                                const std::vector<int>& columns) {
  std::vector<char> out(columns.size(), 0);
  if (source)
    for (size_t k = 0; k < columns.size(); ++k) out[k] = source->ranksExact(columns[k]) ? 1 : 0;
  return out;
}

// The most each column's cells add to their texts' widths: the padding, the column's offset and
// room for a check box, which a cell of its own type may show before its text (a register's
// blank row's cleared cell); -1 where the row's own layout takes part (a first column's
// pictures and indents).
std::vector<int> cellMargins(const CustomListBox& list, const std::vector<int>& columns) {
  std::vector<int> out(columns.size(), -1);
  const int checkBox = list.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &list) +
                       Platform::ListBoxDelegate::kPadding;
  for (size_t k = 0; k < columns.size(); ++k)
    if (columns[k] != 0) out[k] = list.TextWidthNeeded(QString(), columns[k]) + checkBox;
  return out;
}

// The walk of a long list that reads only the texts that can be the widest: the cells of the
// values the owner names as candidates, then the drawn rows' keyed cells (one per key) while
// the owner's length ranks of the others are noted, then every cell not yet taken in that is
// not clearly short.
class LongListWalk {
 public:
  LongListWalk(const CustomListBox& list, const std::vector<int>& columns, CellMeasure& cells,
               VisitOrder order)
      : mList(list),
        mColumns(columns),
        mN(columns.size()),
        mRows(list.RowCount()),
        mSource(list.CellSource()),
        mCells(cells),
        mOrder(std::move(order)),
        mByLength(mN, figureColumns(list.CellSource(), columns),
                  fontBounds(list, list.HasCustomTextSize && list.CustomTextSize > 0
                                       ? int(list.CustomTextSize)
                                       : 0),
                  cellMargins(list, columns)),
        mRanks(mN),
        mByValues(mN, 0),
        mKeyedAll(mN, 0),
        mKeyedRows(mN) {}

  // Columns whose owner names the values from..to that can hold their widest text: only the
  // rows showing those are measured, as long as each is shown (a search may hide one); the
  // rows with cells of their own are read later as ever.
  void measureCandidates(int from, int to) {
    std::vector<int> rowOfValue;
    std::vector<int> candidates;
    qsizetype length = 0;
    {
      std::vector<int> asked;
      for (size_t k = 0; k < mN; ++k)
        if (!(mColumns[k] == 0 && mList.Hierarchical())) asked.push_back(mColumns[k]);
      mSource->prepareWidthCandidates(asked, from, to);
    }
    for (size_t k = 0; k < mN; ++k) {
      if ((mColumns[k] == 0 && mList.Hierarchical()) ||
          !mSource->widthCandidates(mColumns[k], from, to, candidates))
        continue;
      // A run of values shows value v in row rows[v - firstValue]: no map of them is made.
      const bool run = mOrder.firstValue >= 0;
      if (!run && rowOfValue.empty() && mOrder.drawn > 0) {
        // Sized once: growing it value by value costs a call a row on a long register.
        rowOfValue.assign(size_t(*std::max_element(mOrder.sources.begin(),
                                                   mOrder.sources.begin() + mOrder.drawn)) +
                              1,
                          -1);
        for (size_t v = 0; v < mOrder.drawn; ++v) {
          const size_t at = size_t(mOrder.sources[v]);
          if (rowOfValue[at] < 0) rowOfValue[at] = mOrder.rows[v];
        }
      }
      const auto rowShowing = [&](int value) {
        if (run) {
          const qint64 v = qint64(value) - mOrder.firstValue;
          return v >= 0 && v < qint64(mOrder.drawn) ? mOrder.rows[size_t(v)] : -1;
        }
        return value >= 0 && size_t(value) < rowOfValue.size() ? rowOfValue[size_t(value)] : -1;
      };
      const bool allShown = std::all_of(candidates.begin(), candidates.end(),
                                        [&](int value) { return rowShowing(value) >= 0; });
      if (!allShown) continue;
      // Each candidate is the first of its look, so none is kept by its key: measured as it is.
      const std::vector<qsizetype>* lengths = mSource->candidateLengths(mColumns[k]);
      if (lengths && lengths->size() != candidates.size()) lengths = nullptr;
      const auto take = [&](size_t n) {
        const int row = rowShowing(candidates[n]);
        length = lengths ? (*lengths)[n] : mCells.textLength(row, k);
        mByLength.take(
            k, -1, length, [&] { return mCells.printableAscii(row, k); },
            [&] { return mCells.plain(row, k); });
      };
      if (!lengths) {
        for (size_t n = 0; n < candidates.size(); ++n) take(n);
      } else {
        // The longest first: the bounds then leave out the short ones however they come.
        const qsizetype longest =
            lengths->empty() ? 0 : *std::max_element(lengths->begin(), lengths->end());
        for (size_t n = 0; n < candidates.size(); ++n)
          if ((*lengths)[n] == longest) take(n);
        for (size_t n = 0; n < candidates.size(); ++n)
          if ((*lengths)[n] != longest) take(n);
      }
      mByValues[k] = 1;
    }
  }

  // The drawn rows' cells that have keys, each key measured once, and the owner's length
  // ranks of the others. A column whose keys answer for every drawn row lists none of its rows
  // as taken in; one whose keys stop answering lists those taken in before.
  void walkKeyedCells() {
    std::vector<size_t> walked;
    for (size_t k = 0; k < mN; ++k) {
      if (!mByValues[k]) walked.push_back(k);
      mKeyedAll[k] = mCells.keyed(k) || mByValues[k] ? 1 : 0;
    }
    if (walked.empty()) return;
    // What each column's keys measured, by key (and by picture in the first column, whose
    // pictures stand before the text): a cell of one key measures the same in every row of the
    // same look, and values in their order come in runs of one day or one status. The rows of a
    // hierarchical list's first column have indents of their own and are measured each.
    struct Seen {
      bool known = false;
      qint64 key = 0;
      const QPixmap* picture = nullptr;
      Measured cell;
    };
    // Keys are days, statuses and texts' addresses: mixed, so that neither runs of days nor
    // aligned addresses crowd a few places.
    constexpr int kKeptBits = 8;
    constexpr size_t kKept = size_t(1) << kKeptBits;
    const auto placeOf = [](qint64 key, const QPixmap* picture) {
      return size_t(((quint64(key) ^ (quintptr(picture) >> 4)) * 0x9E3779B97F4A7C15ull) >>
                    (64 - kKeptBits));
    };
    std::vector<std::array<Seen, kKept>> seenOf(mN);
    qsizetype length = 0;
    for (size_t v = 0; v < mOrder.drawn; ++v) {
      const int row = mOrder.rows[v];
      const int at = mOrder.sourceAt(v);
      for (const size_t k : walked) {
        qint64 key = 0;
        if (mCells.keyOf(row, k, key, at)) {
          const bool first = mColumns[k] == 0;
          if (first && mList.Hierarchical()) {
            const int width = mCells.byKey(row, k, key, length);
            mByLength.take(k, width, length, [] { return false; });
          } else {
            const QPixmap* picture = first ? mSource->picture(at) : nullptr;
            Seen& seen = seenOf[k][placeOf(key, picture)];
            if (!(seen.known && seen.key == key && seen.picture == picture)) {
              // A text of its own (a memo, a check number) is measured only when it is long
              // enough to be among the widest, as an unkeyed one is.
              seen = {true, key, picture, {-1, clampedLength(mCells.textLength(row, k))}};
            }
            // Looked at once per key, from the row's own text; the made cell's text, where its
            // length differs, is not known to be ASCII.
            const auto ascii = [&] {
              if (seen.cell.ascii < 0) seen.cell.ascii = mCells.printableAscii(row, k) ? 1 : 0;
              return seen.cell.ascii == 1;
            };
            if (seen.cell.width < 0 && mByLength.mayBeWidest(k, seen.cell.length, ascii)) {
              const int before = seen.cell.length;
              seen.cell.width = mCells.byKey(row, k, key, length);
              seen.cell.length = clampedLength(length);
              if (seen.cell.length != before) seen.cell.ascii = 0;
            }
            if (seen.cell.width >= 0) mByLength.take(k, seen.cell.width, seen.cell.length, ascii);
          }
          if (!mKeyedRows[k].empty()) mKeyedRows[k][size_t(row)] = 1;
          continue;
        }
        if (mKeyedAll[k]) {
          // This row's cell is read later, and so are those of the rows taken in before.
          mKeyedAll[k] = 0;
          mKeyedRows[k].assign(size_t(mRows), 0);
          for (size_t before = 0; before < v; ++before)
            mKeyedRows[k][size_t(mOrder.rows[before])] = 1;
        }
        int group = 0, rank = 0;
        if (mSource->lengthRank(at, mColumns[k], group, rank))
          mRanks.note(k, row, mRows, group, rank);
      }
    }
  }

  // Every cell not taken in above that is not clearly short. Figures of one group and exact
  // rank differ only in their digits: once one of them is measured by its pattern, which they
  // share, it stands for them all and the others are not made. The first column is left out,
  // its rows' own pictures and indents before the text.
  void readTheRest() {
    mRanks.settle();
    std::vector<char> exact(mN, 0);
    for (size_t k = 0; k < mN; ++k)
      exact[k] =
          mSource && mRanks.ranked(k) && mColumns[k] != 0 && mSource->ranksExact(mColumns[k]);
    // By column, group, then rank: both are small (a figure's sign and decimals, its digits).
    std::vector<std::vector<std::vector<Measured>>> figures(mN);
    const auto figureOf = [&](size_t k, LengthRanks::Rank r) -> Measured& {
      std::vector<std::vector<Measured>>& groups = figures[k];
      if (groups.size() <= size_t(r.group)) groups.resize(size_t(r.group) + 1);
      std::vector<Measured>& byRank = groups[size_t(r.group)];
      if (byRank.size() <= size_t(r.rank)) byRank.resize(size_t(r.rank) + 1);
      return byRank[size_t(r.rank)];
    };
    // The drawn rows' cells of the columns whose keys answered for them all are taken in.
    std::vector<size_t> allColumns(mN), readColumns;
    for (size_t k = 0; k < mN; ++k) {
      allColumns[k] = k;
      if (!mKeyedAll[k]) readColumns.push_back(k);
    }
    qsizetype length = 0;
    for (size_t v = 0; v < mOrder.rows.size(); ++v) {
      const int row = mOrder.rows[v];
      for (const size_t k : v < mOrder.drawn ? readColumns : allColumns) {
        if (!mKeyedRows[k].empty() && mKeyedRows[k][size_t(row)]) continue;
        if (mRanks.clearlyShort(row, k)) continue;
        int width = -1;
        Measured* figure = nullptr;
        if (exact[k]) {
          const LengthRanks::Rank r = mRanks.of(k, row);
          if (r.group > 0) figure = &figureOf(k, r);
        }
        if (figure && figure->width >= 0) {
          width = figure->width;
          length = figure->length;
        } else {
          length = mCells.textLength(row, k);
          if (figure) {
            bool patterned = false;
            width = mCells.byPattern(row, k, patterned);
            if (patterned) *figure = {width, clampedLength(length)};
          }
        }
        mByLength.take(
            k, width, length, [&] { return mCells.printableAscii(row, k); },
            [&] { return mCells.plain(row, k); });
      }
    }
  }

  std::vector<int> widest() const { return mByLength.widest(); }

 private:
  const CustomListBox& mList;
  const std::vector<int>& mColumns;
  const size_t mN;
  const int mRows;
  const Platform::ListCellSource* mSource;
  CellMeasure& mCells;
  const VisitOrder mOrder;
  WidestByLength mByLength;
  LengthRanks mRanks;
  std::vector<char> mByValues;  // the columns measured by their candidates alone
  // The drawn rows whose cells the keyed walk took in, each column's: none listed where its
  // keys answered for every drawn row (mKeyedAll).
  std::vector<char> mKeyedAll;
  std::vector<std::vector<char>> mKeyedRows;
};

// The widest cell of each column, headings left out (0 for a column of no rows); with `only`
// (rows of the list, each once), of those rows alone. `sources`, when given, is the list's
// DrawnRowSources; `values`, when given, says that `only` are the rows showing the owner's values
// from its first up to its second.
std::vector<int> widestCellsOnly(const CustomListBox& list, const std::vector<int>& columns,
                                 const std::vector<int>* only = nullptr,
                                 const std::vector<int>* sources = nullptr,
                                 const std::pair<int, int>* values = nullptr) {
  const int rows = list.RowCount();
  CellMeasure cells(list, columns);
  // A few rows (those added since the last walk) are measured each, as a short list is, unless
  // they show a run of the owner's values: its candidates are fewer than its rows.
  if (only && only->size() <= size_t(kMeasureEveryRowUpTo) && !(values && list.CellSource()))
    return widestOfEveryRow(cells, columns.size(), *only);
  if (!only && rows <= kMeasureEveryRowUpTo) {
    std::vector<int> all(size_t(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row) all[size_t(row)] = row;
    return widestOfEveryRow(cells, columns.size(), all);
  }
  const Platform::ListCellSource* source = list.CellSource();
  const auto order = [&] {
    if (only && sources && source) return visitOrderOfRows(*sources, *only, rows);
    std::vector<char> taken;
    if (only) {
      taken.assign(size_t(rows), 0);
      for (const int row : *only)
        if (row >= 0 && row < rows) taken[size_t(row)] = 1;
    }
    return visitOrder(list, source != nullptr, sources, taken);
  };
  LongListWalk walk(list, columns, cells, order());
  if (source && (!only || values))
    walk.measureCandidates(values ? values->first : 0,
                           values ? values->second : std::numeric_limits<int>::max());
  if (source) walk.walkKeyedCells();
  walk.readTheRest();
  return walk.widest();
}

// The widest cell of a column of figures (ranksExact) as the long list's walk finds it from its
// candidates, from the values its owner knows to hold the widest (knownWidthCandidates), each
// shown in the row rowsShowing(candidates) gives for it; false where they are not known or one
// is not shown.
template <typename RowsShowing>
bool widestOfKnownCandidates(const CustomListBox& list, const Platform::ListCellSource& source,
                             int column, RowsShowing rowsShowing, int& width) {
  std::vector<int> candidates;
  if (column == 0 || !source.ranksExact(column) || !source.knownWidthCandidates(column, candidates))
    return false;
  const int size = list.HasCustomTextSize && list.CustomTextSize > 0 ? int(list.CustomTextSize) : 0;
  Platform::ListBox::TextWidths& memo = list.KeptTextWidths(size);
  // Figures: no font bound or margin takes part.
  WidestByLength byLength(1, {1}, FontBounds{}, {-1});
  const std::vector<int> rows = rowsShowing(candidates);
  for (const int row : rows) {
    if (row < 0) return false;
    byLength.take(
        0, -1, list.CellRef(row, column).size(), [] { return false; },
        [&] { return list.CellWidthNeeded(row, column, size, memo); });
  }
  width = byLength.widest()[0];
  return true;
}

}  // namespace

std::vector<int> WidestCellWidths(const CustomListBox& list, const std::vector<int>& columns) {
  std::vector<int> widest = widestCellsOnly(list, columns);
  for (size_t k = 0; k < columns.size(); ++k)
    widest[k] = std::max(widest[k], list.HeadingWidthNeeded(columns[k]));
  return widest;
}

std::vector<int> ColumnMeasures::widest(const CustomListBox& list,
                                        const std::vector<int>& measured) {
  const Platform::ListCellSource* source = list.CellSource();
  // Where the owner only adds values after those it has (a register's recorded rows, the few
  // projected ones after them replaced), the values before the end it tells read as before
  // while its revision stays (prefixEnd -1: no such end).
  quint64 prefixRevision = 0;
  int prefixEnd = -1;
  if (source && !source->stablePrefix(prefixRevision, prefixEnd)) prefixEnd = -1;
  // One look at the rows, none hidden: which values are drawn (-1 for a row drawn from none),
  // whether every row is drawn from one, the least value shown twice, and the rows not drawn
  // from a value before prefixEnd. A bit per value, not the row of each: a refit whose columns
  // read as they were measured needs no second list over every row.
  const int rowCount = list.RowCount();
  const bool noneHidden = source && list.HiddenRowCount() == 0;
  // Each row's value, read once for this look and the walks of the columns.
  const std::vector<int> drawn = source ? list.DrawnRowSources() : std::vector<int>();
  const auto drawnAt = [&](int r) { return size_t(r) < drawn.size() ? drawn[size_t(r)] : -1; };
  std::vector<int> others;
  std::vector<bool> shown;
  bool allDrawn = true;
  int twice = std::numeric_limits<int>::max();
  if (noneHidden) {
    shown.assign(size_t(rowCount), false);
    for (int r = 0; r < rowCount; ++r) {
      const int at = drawnAt(r);
      if (at < 0 || at >= rowCount) {
        allDrawn = false;
        if (prefixEnd < 0) break;  // nothing more to learn
        others.push_back(r);
        continue;
      }
      if (shown[size_t(at)]) {
        twice = std::min(twice, at);
        if (prefixEnd < 0) break;
      } else {
        shown[size_t(at)] = true;
      }
      if (prefixEnd >= 0 && at >= prefixEnd) others.push_back(r);
    }
  }
  // Made only for the walks that read it: the row that shows each value (-1 for none), the
  // first of them.
  std::vector<int> rowOf;
  // The first row showing each of a few values (-1 for one not shown), in one look at the rows.
  const auto rowsShowing = [&](const std::vector<int>& values) {
    std::vector<int> out(values.size(), -1);
    std::vector<std::pair<int, size_t>> wanted;  // value, its place in `values`
    std::vector<bool> asked(size_t(std::max(rowCount, 0)), false);
    for (size_t n = 0; n < values.size(); ++n)
      if (values[n] >= 0 && values[n] < rowCount) {
        wanted.push_back({values[n], n});
        asked[size_t(values[n])] = true;
      }
    std::sort(wanted.begin(), wanted.end());
    size_t left = wanted.size();
    for (int r = 0; r < rowCount && left > 0; ++r) {
      const int at = drawnAt(r);
      if (at < 0 || at >= rowCount || !asked[size_t(at)]) continue;
      asked[size_t(at)] = false;
      for (auto it = std::lower_bound(wanted.begin(), wanted.end(), std::pair<int, size_t>{at, 0});
           it != wanted.end() && it->first == at; ++it, --left)
        out[it->second] = r;
    }
    return out;
  };
  const auto rowsOfValues = [&]() -> const std::vector<int>& {
    if (rowOf.empty() && rowCount > 0) {
      rowOf.assign(size_t(rowCount), -1);
      for (int r = 0; r < rowCount; ++r)
        if (const int at = drawnAt(r); at >= 0 && at < rowCount && rowOf[size_t(at)] < 0)
          rowOf[size_t(at)] = r;
    }
    return rowOf;
  };
  // A list that shows every value of its owner once, all drawn from them, holds the same
  // texts however it came to (a search emptied brings back the rows it hid).
  const bool everyValue = noneHidden && allDrawn && twice == std::numeric_limits<int>::max();
  const auto stampOf = [&](int c) {
    if (!source) return QString();
    quint64 revision = 0;
    const bool orderFree = source->orderFree(c, revision);
    const QString rows = !orderFree   ? QString::number(list.ContentSerial())
                         : everyValue ? QStringLiteral("every value of %1").arg(list.RowCount())
                                      : QString::number(list.ContentSerialApartFromOrder());
    const QStringList parts{
        orderFree ? QString::number(revision) : QString::number(source->revision()), rows,
        list.listFont().key(), QString::number(list.CustomTextSize),
        QString::number(list.HasCustomTextSize),
        // The order only where texts follow it.
        orderFree ? QString() : QString::number(list.SortedColumn()),
        orderFree ? QString() : QString::number(list.ColumnSortDirection(list.SortedColumn()))};
    return parts.join(QLatin1Char('|'));
  };
  // While the list shows each value before that end once, drawn from it, an order-free column
  // also keeps its width over those rows: after an addition only the others are measured, and
  // the widest of the parts is the widest of all.
  const auto showsPrefix = [&] {
    if (!noneHidden || prefixEnd < 0 || prefixEnd > rowCount || twice < prefixEnd) return false;
    for (int at = 0; at < prefixEnd; ++at)
      if (!shown[size_t(at)]) return false;
    return true;
  };
  const bool prefixKnown = showsPrefix();
  const QString look = QStringList{list.listFont().key(), QString::number(list.CustomTextSize),
                                   QString::number(list.HasCustomTextSize)}
                           .join(QLatin1Char('|'));
  const auto keepsPrefix = [&](int c) {
    quint64 revision = 0;
    return prefixKnown && source->orderFree(c, revision);
  };
  std::map<int, Kept> keptNow = mKept;
  std::vector<int> measuredWidths(measured.size(), 0);
  std::vector<int> stale;
  std::vector<size_t> staleAt;
  // The columns measured in parts: the rows drawn from the values before the owner's end, whose
  // widest up to `keptEnd` is kept as `keptWidth`, and the other rows.
  struct Grown {
    size_t at;
    int keptEnd;
    int keptWidth;
  };
  std::vector<Grown> grown;
  for (size_t k = 0; k < measured.size(); ++k) {
    const QString stamp = stampOf(measured[k]);
    const auto at = mKept.find(measured[k]);
    const Kept* known = at == mKept.end() ? nullptr : &at->second;
    const auto before = mEarlier.find(measured[k]);
    const Kept* earlier = before == mEarlier.end() ? nullptr : &before->second;
    int width = 0;
    if (!stamp.isEmpty() && known && known->stamp == stamp) {
      measuredWidths[k] = known->width;
    } else if (!stamp.isEmpty() && earlier && earlier->stamp == stamp) {
      // The texts measured before the last walk read so again (that walk met the list for a
      // moment between, emptied while it is filled again).
      measuredWidths[k] = earlier->width;
      keptNow[measured[k]] = *earlier;
    } else if (everyValue && rowCount > kMeasureEveryRowUpTo &&
               widestOfKnownCandidates(list, *source, measured[k], rowsShowing, width)) {
      // As the walk would measure it from its candidates, without the walk.
      measuredWidths[k] = width;
      if (!stamp.isEmpty()) keptNow[measured[k]] = Kept{stamp, width, {}, 0, -1, 0};
    } else if (keepsPrefix(measured[k])) {
      const bool same = known && known->prefixEnd >= 0 && known->look == look &&
                        known->prefixRevision == prefixRevision && known->prefixEnd <= prefixEnd;
      grown.push_back({k, same ? known->prefixEnd : 0, same ? known->prefixWidth : 0});
    } else {
      stale.push_back(measured[k]);
      staleAt.push_back(k);
    }
  }
  if (!stale.empty()) {
    const std::vector<int> widths = widestCellsOnly(list, stale, nullptr, &drawn);
    for (size_t s = 0; s < stale.size(); ++s) {
      measuredWidths[staleAt[s]] = widths[s];
      const QString stamp = stampOf(stale[s]);
      if (!stamp.isEmpty()) keptNow[stale[s]] = Kept{stamp, widths[s], {}, 0, -1, 0};
    }
  }
  if (!grown.empty()) {
    const auto columnsOf = [&](const std::vector<size_t>& of) {
      std::vector<int> out;
      for (const size_t g : of) out.push_back(measured[grown[g].at]);
      return out;
    };
    std::vector<size_t> all(grown.size());
    for (size_t g = 0; g < grown.size(); ++g) all[g] = g;
    const std::vector<int> otherWidths = widestCellsOnly(list, columnsOf(all), &others, &drawn);
    // The values added since each column's kept end, one walk per end (the columns share one,
    // that of a first measure 0).
    std::vector<int> before(grown.size());
    for (size_t g = 0; g < grown.size(); ++g) before[g] = grown[g].keptWidth;
    std::vector<char> done(grown.size(), 0);
    for (size_t g = 0; g < grown.size(); ++g) {
      if (done[g] || grown[g].keptEnd >= prefixEnd) continue;
      std::vector<size_t> same;
      for (size_t h = g; h < grown.size(); ++h)
        if (!done[h] && grown[h].keptEnd == grown[g].keptEnd) {
          same.push_back(h);
          done[h] = 1;
        }
      const std::vector<int>& of = rowsOfValues();
      // Every value's row as it stands when all are measured anew (a refill), else a copy of
      // the few added.
      const bool every = grown[g].keptEnd == 0 && size_t(prefixEnd) == of.size();
      const std::vector<int> some =
          every ? std::vector<int>()
                : std::vector<int>(of.begin() + grown[g].keptEnd, of.begin() + prefixEnd);
      const std::pair<int, int> addedValues{grown[g].keptEnd, prefixEnd};
      const std::vector<int> widths =
          widestCellsOnly(list, columnsOf(same), every ? &of : &some, &drawn, &addedValues);
      for (size_t s = 0; s < same.size(); ++s)
        before[same[s]] = std::max(before[same[s]], widths[s]);
    }
    for (size_t g = 0; g < grown.size(); ++g) {
      const int c = measured[grown[g].at];
      const int width = std::max(before[g], otherWidths[g]);
      measuredWidths[grown[g].at] = width;
      keptNow[c] = Kept{stampOf(c), width, look, prefixRevision, prefixEnd, before[g]};
    }
  }
  // What each column kept before a walk that measured it anew stands behind it.
  for (const auto& [column, kept] : keptNow) {
    const auto was = mKept.find(column);
    if (was != mKept.end() && was->second.stamp != kept.stamp) mEarlier[column] = was->second;
  }
  mKept = std::move(keptNow);
  return measuredWidths;
}

std::vector<QList<int>> ColumnMeasures::cells(const CustomListBox& list,
                                              const std::vector<int>& columns) {
  std::vector<QList<int>> out(columns.size());
  const int rows = list.RowCount();
  if (rows > kMeasureEveryRowUpTo) {
    mKeptCells.clear();
    return out;
  }
  const Platform::ListCellSource* source = list.CellSource();
  const QString stamp = QStringList{QString::number(source ? source->revision() : 0),
                                    QString::number(list.ContentSerialApartFromOrder()),
                                    QString::number(rows), list.listFont().key(),
                                    QString::number(list.CustomTextSize),
                                    QString::number(list.HasCustomTextSize)}
                            .join(QLatin1Char('|'));
  std::vector<size_t> stale;
  for (size_t k = 0; k < columns.size(); ++k) {
    const auto at = mKeptCells.find(columns[k]);
    if (at != mKeptCells.end() && at->second.stamp == stamp)
      out[k] = at->second.widths;
    else
      stale.push_back(k);
  }
  if (stale.empty()) return out;
  std::vector<int> staleColumns;
  for (const size_t k : stale) staleColumns.push_back(columns[k]);
  CellMeasure measure(list, staleColumns);
  qsizetype length = 0;
  for (const size_t k : stale) out[k].reserve(rows);
  for (int row = 0; row < rows; ++row)
    for (size_t s = 0; s < stale.size(); ++s) out[stale[s]].append(measure.cell(row, s, length));
  for (const size_t k : stale) {
    std::sort(out[k].begin(), out[k].end(), std::greater<int>());
    mKeptCells[columns[k]] = KeptCells{stamp, out[k]};
  }
  return out;
}

}  // namespace UI
