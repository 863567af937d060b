// Measuring a list's columns for the no-figure-cut rule: the widest text of each column in
// the font the list draws it in, in one walk over the rows (the long register's walk reads only
// the texts that can be the widest), and what a list measured last, kept so that a list fitted
// again after a resize, a sort or rows added at its end measures only what changed.
#include "ui/ColumnMeasure.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <limits>

#include "platform/listbox/ListBoxModel.h"
#include "ui/controls/CustomListBox.h"

namespace UI {

namespace {

constexpr int kMeasureEveryRowUpTo = 2000;

// The widest cell of each column, headings left out (0 for a column of no rows); with `only`
// (rows of the list, each once), of those rows alone. `sources`, when given, is the list's
// DrawnRowSources; `values`, when given, says that `only` are the rows showing the owner's values
// from its first up to its second.
std::vector<int> widestCellsOnly(const CustomListBox& list, const std::vector<int>& columns,
                                 const std::vector<int>* only = nullptr,
                                 const std::vector<int>* sources = nullptr,
                                 const std::pair<int, int>* values = nullptr) {
  const int size = list.HasCustomTextSize && list.CustomTextSize > 0 ? int(list.CustomTextSize) : 0;
  const int rows = list.RowCount();
  const size_t n = columns.size();
  std::vector<int> widest(n, 0);
  // A few rows (those added since the last walk) are measured each, as a short list is.
  const bool fewRows = only && only->size() <= size_t(kMeasureEveryRowUpTo);
  std::vector<char> taken;
  if (only && !fewRows) {
    taken.assign(size_t(rows), 0);
    for (const int row : *only)
      if (row >= 0 && row < rows) taken[size_t(row)] = 1;
  }
  const auto wanted = [&](int row) { return taken.empty() || taken[size_t(row)]; };
  // One font for every column: a text's width is the same in each.
  Platform::ListBox::TextWidths& memo = list.KeptTextWidths(size);
  // Cells the list tells alike by a key (a register's dates, its cleared marks) are made and
  // measured once per key.
  std::vector<Platform::ListBox::CellLooks> looks(n);
  std::vector<Platform::ListBox::CellLookKeys> keysOf(n);
  for (size_t k = 0; k < n; ++k) keysOf[k] = list.CellLookKeysOf(columns[k]);
  const auto keyOf = [&](int row, size_t k, qint64& key, int source = -1) {
    return keysOf[k] && keysOf[k](row, source, key);
  };
  const auto measure = [&](int row, size_t k, qsizetype& length) {
    qint64 key = 0;
    if (keyOf(row, k, key))
      return list.CellWidthNeeded(row, columns[k], size, memo, key, looks[k], length);
    length = list.CellRef(row, columns[k]).size();
    return list.CellWidthNeeded(row, columns[k], size, memo);
  };
  qsizetype length = 0;
  if (fewRows) {
    for (const int row : *only)
      for (size_t k = 0; k < n; ++k) widest[k] = std::max(widest[k], measure(row, k, length));
    return widest;
  }
  if (!only && rows <= kMeasureEveryRowUpTo) {
    for (int row = 0; row < rows; ++row)
      for (size_t k = 0; k < n; ++k) widest[k] = std::max(widest[k], measure(row, k, length));
    return widest;
  }
  // A long register is all figures, whose digits share one width: there only the longest texts
  // (and those one shorter) can be the widest. One walk, row by row so that a row drawn from
  // its owner's values is read once, measures each text at most one shorter than the longest
  // seen so far, keeping the widest of every length.
  // Cells whose owner ranks their length far below the longest of their kind are shorter than
  // the longest text less one, and are not read: the answer is the same without them.
  const Platform::ListCellSource* source = list.CellSource();
  std::vector<std::vector<int>> maxRank(n);  // by group
  std::vector<char> ranked(n, 0);
  // Each cell's rank as the owner told it, read once: group -1 for none.
  struct Rank {
    qint16 group = -1, rank = 0;
  };
  // By column, by row; made for a column only once its owner ranks one of its cells.
  std::vector<std::vector<Rank>> ranks(n);
  struct Keyed {
    int width = -1;
    int length = 0;
  };
  // The widest of each length so far, and the longest length, by column. A text more than one
  // shorter than the longest is never the widest: the answer is the same in any order.
  std::vector<qsizetype> longest(n, 0);
  std::vector<std::vector<int>> widestOfLength(n);
  const auto consider = [&](size_t k, int row, int width, qsizetype length) {
    if (length + 1 < longest[k]) return;
    longest[k] = std::max(longest[k], length);
    std::vector<int>& byLength = widestOfLength[k];
    if (byLength.size() <= size_t(length)) byLength.resize(size_t(length) + 1, 0);
    if (width < 0) width = list.CellWidthNeeded(row, columns[k], size, memo);
    byLength[size_t(length)] = std::max(byLength[size_t(length)], width);
  };
  // The drawn rows whose cells the keyed walk below took in, each column's; the rest are read
  // in the walk after it. Where a column's keys answer for every drawn row, no row is listed.
  std::vector<char> keyedAll(n, 0);
  std::vector<std::vector<char>> keyedRows(n);
  // The rows visited in the order of the values they show, then those with cells of their own:
  // the answer is the same in any order, and the values are read in sequence.
  std::vector<int> visit, visitSource;
  size_t drawn = 0;  // the rows drawn from values, first in `visit`
  visit.reserve(size_t(rows));
  if (source) {
    // Each row's value, -1 for a row with cells of its own, -2 for one left out, read once.
    std::vector<int> sourceOf = sources ? *sources : list.DrawnRowSources();
    sourceOf.resize(size_t(rows), -1);
    std::vector<int> starts;
    for (int row = 0; row < rows; ++row) {
      int& at = sourceOf[size_t(row)];
      if (!wanted(row)) {
        at = -2;
        continue;
      }
      if (at < 0) {
        at = -1;
        continue;
      }
      if (starts.size() < size_t(at) + 2) starts.resize(size_t(at) + 2, 0);
      ++starts[size_t(at) + 1];
    }
    for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    drawn = starts.empty() ? 0 : size_t(starts.back());
    visit.resize(drawn);
    visitSource.resize(drawn);
    for (int row = 0; row < rows; ++row) {
      const int at = sourceOf[size_t(row)];
      if (at < 0) {
        if (at == -1) visit.push_back(row);
        continue;
      }
      const size_t v = size_t(starts[size_t(at)]++);
      visit[v] = row;
      visitSource[v] = at;
    }
  } else {
    for (int row = 0; row < rows; ++row)
      if (wanted(row)) visit.push_back(row);
  }
  // Columns whose owner names the values that can hold their widest text: only the rows showing
  // those are measured, as long as each is shown (a search may hide one); the rows with cells of
  // their own are read below as ever.
  std::vector<char> byValues(n, 0);
  if (source && (!only || values)) {
    const int from = values ? values->first : 0;
    const int to = values ? values->second : std::numeric_limits<int>::max();
    std::vector<int> rowOfValue;
    std::vector<int> candidates;
    for (size_t k = 0; k < n; ++k) {
      if ((columns[k] == 0 && list.Hierarchical()) ||
          !source->widthCandidates(columns[k], from, to, candidates))
        continue;

      if (rowOfValue.empty() && drawn > 0) {
        // Sized once: growing it value by value costs a call a row on a long register.
        rowOfValue.assign(
            size_t(*std::max_element(visitSource.begin(), visitSource.begin() + drawn)) + 1, -1);
        for (size_t v = 0; v < drawn; ++v) {
          const size_t at = size_t(visitSource[v]);
          if (rowOfValue[at] < 0) rowOfValue[at] = visit[v];
        }
      }
      const bool allShown = std::all_of(candidates.begin(), candidates.end(), [&](int value) {
        return value >= 0 && size_t(value) < rowOfValue.size() && rowOfValue[size_t(value)] >= 0;
      });
      if (!allShown) continue;
      for (const int value : candidates) {
        const int row = rowOfValue[size_t(value)];
        const int width = measure(row, k, length);
        consider(k, row, width, length);
      }
      byValues[k] = 1;
    }
  }
  // The columns the walk of the drawn rows still reads.
  std::vector<size_t> walked;
  for (size_t k = 0; k < n; ++k)
    if (!byValues[k]) walked.push_back(k);
  if (source) {
    for (size_t k = 0; k < n; ++k) keyedAll[k] = keysOf[k] || byValues[k] ? 1 : 0;
    // What each column's keys measured, by key (and by picture in the first column, whose
    // pictures stand before the text): a cell of one key measures the same in every row of the
    // same look, and values in their order come in runs of one day or one status. The rows of a
    // hierarchical list's first column have indents of their own and are measured each.
    struct Measured {
      bool known = false;
      qint64 key = 0;
      const QPixmap* picture = nullptr;
      Keyed cell;
    };
    // Keys are days, statuses and texts' addresses: mixed, so that neither runs of days nor
    // aligned addresses crowd a few places.
    constexpr int kKeptBits = 8;
    constexpr size_t kKept = size_t(1) << kKeptBits;
    const auto placeOf = [](qint64 key, const QPixmap* picture) {
      return size_t(((quint64(key) ^ (quintptr(picture) >> 4)) * 0x9E3779B97F4A7C15ull) >>
                    (64 - kKeptBits));
    };
    std::vector<std::array<Measured, kKept>> measuredOf(n);
    for (size_t v = 0; v < drawn && !walked.empty(); ++v) {
      const int row = visit[v];
      const int at = visitSource[v];
      for (const size_t k : walked) {
        qint64 key = 0;
        if (keyOf(row, k, key, at)) {
          const bool first = columns[k] == 0;
          if (first && list.Hierarchical()) {
            const int width =
                list.CellWidthNeeded(row, columns[k], size, memo, key, looks[k], length);
            consider(k, row, width, length);
            if (!keyedRows[k].empty()) keyedRows[k][size_t(row)] = 1;
            continue;
          }
          const QPixmap* picture = first ? source->picture(at) : nullptr;
          Measured& seen = measuredOf[k][placeOf(key, picture)];
          if (!(seen.known && seen.key == key && seen.picture == picture)) {
            // A text of its own (a memo, a check number) is measured only when it is long
            // enough to be among the widest, as an unkeyed one is.
            const qsizetype own = list.CellRef(row, columns[k]).size();
            seen = {true, key, picture,
                    {-1, int(std::min<qsizetype>(own, std::numeric_limits<int>::max()))}};
          }
          if (seen.cell.width < 0 && seen.cell.length + 1 >= longest[k]) {
            seen.cell.width =
                list.CellWidthNeeded(row, columns[k], size, memo, key, looks[k], length);
            seen.cell.length = int(std::min<qsizetype>(length, std::numeric_limits<int>::max()));
          }
          if (seen.cell.width >= 0) consider(k, row, seen.cell.width, seen.cell.length);
          if (!keyedRows[k].empty()) keyedRows[k][size_t(row)] = 1;
          continue;
        }
        if (keyedAll[k]) {
          // This row's cell is read below, and so are those of the rows taken in before.
          keyedAll[k] = 0;
          keyedRows[k].assign(size_t(rows), 0);
          for (size_t before = 0; before < v; ++before) keyedRows[k][size_t(visit[before])] = 1;
        }
        int group = 0, rank = 0;
        if (!source->lengthRank(at, columns[k], group, rank)) continue;
        // Beyond what the packed form holds the cell is read.
        if (group < 0 || group > std::numeric_limits<qint16>::max() || rank < 0 ||
            rank > std::numeric_limits<qint16>::max())
          continue;
        if (ranks[k].empty()) ranks[k].resize(size_t(rows));
        ranks[k][size_t(row)] = {qint16(group), qint16(rank)};
        ranked[k] = 1;
        if (maxRank[k].size() <= size_t(group)) maxRank[k].resize(size_t(group) + 1, -1);
        maxRank[k][size_t(group)] = std::max(maxRank[k][size_t(group)], rank);
      }
    }
  }
  // An empty text is below the longest less one once some text has three characters, which a
  // text ranked kRankGap or more has.
  std::vector<char> emptyIsShort(n, 0);
  for (size_t k = 0; k < n; ++k)
    for (size_t g = 1; g < maxRank[k].size(); ++g)
      if (maxRank[k][g] >= Platform::ListCellSource::kRankGap) emptyIsShort[k] = 1;
  const auto clearlyShort = [&](int row, size_t k) {
    if (!ranked[k]) return false;
    const Rank r = ranks[k][size_t(row)];
    if (r.group < 0) return false;
    if (r.group == 0) return emptyIsShort[k] != 0;
    return r.rank <= maxRank[k][size_t(r.group)] - Platform::ListCellSource::kRankGap;
  };
  // Figures of one group and exact rank differ only in their digits: once one of them is
  // measured by its pattern, which they share, it stands for them all and the others are not
  // made. The first column is left out, its rows' own pictures and indents before the text.
  std::vector<char> exact(n, 0);
  for (size_t k = 0; k < n; ++k)
    exact[k] = source && ranked[k] && columns[k] != 0 && source->ranksExact(columns[k]);
  // By group, then rank: both are small (a figure's sign and decimals, its digits).
  std::vector<std::vector<std::vector<Keyed>>> figures(n);
  const auto figureOf = [&](size_t k, Rank r) -> Keyed& {
    std::vector<std::vector<Keyed>>& groups = figures[k];
    if (groups.size() <= size_t(r.group)) groups.resize(size_t(r.group) + 1);
    std::vector<Keyed>& byRank = groups[size_t(r.group)];
    if (byRank.size() <= size_t(r.rank)) byRank.resize(size_t(r.rank) + 1);
    return byRank[size_t(r.rank)];
  };
  // The drawn rows' cells of the columns whose keys answered for them all are taken in.
  std::vector<size_t> allColumns(n), readColumns;
  for (size_t k = 0; k < n; ++k) {
    allColumns[k] = k;
    if (!keyedAll[k]) readColumns.push_back(k);
  }
  for (size_t v = 0; v < visit.size(); ++v) {
    const int row = visit[v];
    for (const size_t k : v < drawn ? readColumns : allColumns) {
      if (!keyedRows[k].empty() && keyedRows[k][size_t(row)]) continue;
      if (clearlyShort(row, k)) continue;
      int width = -1;
      Keyed* figure = nullptr;
      if (exact[k]) {
        const Rank r = ranks[k][size_t(row)];
        if (r.group > 0) figure = &figureOf(k, r);
      }
      if (figure && figure->width >= 0) {
        width = figure->width;
        length = figure->length;
      } else {
        length = list.CellRef(row, columns[k]).size();
        if (figure) {
          bool patterned = false;
          width = list.CellWidthNeeded(row, columns[k], size, memo, patterned);
          if (patterned)
            *figure = {width, int(std::min<qsizetype>(length, std::numeric_limits<int>::max()))};
        }
      }
      consider(k, row, width, length);
    }
  }
  for (size_t k = 0; k < n; ++k)
    for (qsizetype length = std::max<qsizetype>(0, longest[k] - 1);
         length < qsizetype(widestOfLength[k].size()); ++length)
      widest[k] = std::max(widest[k], widestOfLength[k][size_t(length)]);
  return widest;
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
  // One look at the rows, none hidden: the row that shows each value drawn from it (-1 for
  // none), whether every row is drawn from one, the least value shown twice, and the rows not
  // drawn from a value before prefixEnd.
  const int rowCount = list.RowCount();
  const bool noneHidden = source && list.HiddenRowCount() == 0;
  std::vector<int> rowOf, others;
  bool allDrawn = true;
  int twice = std::numeric_limits<int>::max();
  // Each row's value, read once for this look and the walks of the columns.
  const std::vector<int> drawn = source ? list.DrawnRowSources() : std::vector<int>();
  if (noneHidden) {
    rowOf.assign(size_t(rowCount), -1);
    for (int r = 0; r < rowCount; ++r) {
      const int at = drawn[size_t(r)];
      if (at < 0 || at >= rowCount) {
        allDrawn = false;
        if (prefixEnd < 0) break;  // nothing more to learn
        others.push_back(r);
        continue;
      }
      if (rowOf[size_t(at)] >= 0) {
        twice = std::min(twice, at);
        if (prefixEnd < 0) break;
      } else {
        rowOf[size_t(at)] = r;
      }
      if (prefixEnd >= 0 && at >= prefixEnd) others.push_back(r);
    }
  }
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
      if (rowOf[size_t(at)] < 0) return false;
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
    if (!stamp.isEmpty() && known && known->stamp == stamp) {
      measuredWidths[k] = known->width;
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
      if (!stamp.isEmpty())
        keptNow[stale[s]] = Kept{stamp, widths[s]};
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
      const std::vector<int> added(rowOf.begin() + grown[g].keptEnd, rowOf.begin() + prefixEnd);
      const std::pair<int, int> addedValues{grown[g].keptEnd, prefixEnd};
      const std::vector<int> widths =
          widestCellsOnly(list, columnsOf(same), &added, &drawn, &addedValues);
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
  mKept = std::move(keptNow);
  return measuredWidths;
}

}  // namespace UI
