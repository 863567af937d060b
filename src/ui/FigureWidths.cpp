// The no-figure-cut rule: the pure width sums, the measurement of a column's texts, and the
// list's widths kept by the rule as the list's width changes.
#include "ui/FigureWidths.h"

#include <QEvent>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/listbox/ChosenWidths.h"
#include "platform/listbox/ColumnWidths.h"
#include "platform/listbox/ListBoxModel.h"
#include "ui/controls/CustomListBox.h"

namespace UI {

namespace {

// What the list remembers of the rule: the designed expressions, the ones the rule wrote (so
// that a second application starts from the design again) and the whole columns.
const char* const kDesigned = "cwDesignedWidths";
const char* const kFitted = "cwFittedWidths";
const char* const kWhole = "cwWholeColumns";
const char* const kWholeWhileRoom = "cwWholeWhileRoomColumns";
const char* const kSharing = "cwSharingColumns";
const char* const kReadFirst = "cwReadFirstColumns";
const char* const kKeeperName = "cwWidthKeeper";
const char* const kMeasured = "cwMeasuredWidths";
constexpr int kMeasureEveryRowUpTo = 2000;

// Fits the list again when its width changes (a window resized, the sidebar's splitter moved).
class WidthKeeper : public QObject {
 public:
  explicit WidthKeeper(CustomListBox* list)
      : QObject(list), mList(list), mViewport(list->viewport()) {
    setObjectName(QLatin1String(kKeeperName));
    // The viewport, not the list: its size is the columns' room, and it changes after the
    // list's own layout (a scroll bar shown or hidden included).
    mViewport->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != mViewport || event->type() != QEvent::Resize || mFitting) return false;
    // A list being taken apart is a list no longer: its viewport still reports its resizes.
    auto* list = qobject_cast<CustomListBox*>(mList);
    if (!list) return false;
    mFitting = true;
    auto columns = [list](const char* name) {
      QList<int> out;
      for (const QVariant& c : list->property(name).toList()) out.append(c.toInt());
      return out;
    };
    KeepTextsWhole(*list, columns(kWhole), columns(kWholeWhileRoom), columns(kSharing),
                   columns(kReadFirst));
    mFitting = false;
    return false;
  }

 private:
  QObject* mList;
  QObject* mViewport;
  bool mFitting = false;
};

}  // namespace

QList<int> FitColumnWidths(const QList<int>& designed, const QList<int>& needed, int available) {
  const qsizetype count = designed.size();
  qint64 total = 0;
  for (int w : designed) total += std::max(0, w);
  const double scale = total > available && total > 0 ? double(std::max(0, available)) / total : 1;
  QList<int> widths;
  QList<int> needs;
  for (qsizetype i = 0; i < count; ++i) {
    widths.append(int(std::floor(std::max(0, designed[i]) * scale)));
    needs.append(i < needed.size() ? std::max(0, needed[i]) : 0);
  }
  qint64 deficit = 0, spare = 0, used = 0;
  for (qsizetype i = 0; i < count; ++i) {
    if (widths[i] < needs[i]) {
      deficit += needs[i] - widths[i];
      widths[i] = needs[i];
    } else {
      spare += widths[i] - needs[i];
    }
    used += widths[i];
  }
  // Room the list has beyond the columns comes first; the other columns give only the rest.
  deficit = std::min(deficit, used - qint64(std::max(0, available)));
  if (deficit <= 0 || spare <= 0) return widths;
  const qint64 take = std::min(deficit, spare);
  qint64 taken = 0;
  qsizetype last = -1;
  for (qsizetype i = 0; i < count; ++i) {
    const int room = widths[i] - needs[i];
    if (room <= 0) continue;
    const int part = int(take * room / spare);
    widths[i] -= part;
    taken += part;
    last = i;
  }
  // What rounding left over comes from the last column with room, as far as it has any.
  for (qsizetype i = last; i >= 0 && taken < take; --i) {
    const int room = widths[i] - needs[i];
    const int part = int(std::min<qint64>(room, take - taken));
    if (part <= 0) continue;
    widths[i] -= part;
    taken += part;
  }
  return widths;
}

namespace {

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

      if (rowOfValue.empty()) {
        for (size_t v = 0; v < drawn; ++v) {
          const size_t at = size_t(visitSource[v]);
          if (rowOfValue.size() <= at) rowOfValue.resize(at + 1, -1);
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

void ShareRoomByNeed(QList<int>& widths, const QList<std::pair<int, int>>& needs) {
  struct Column {
    int at, need, weight;
  };
  std::vector<Column> pending;
  qint64 room = 0;
  for (const auto& [at, need] : needs) {
    if (at < 0 || at >= widths.size() || widths[at] <= 0) continue;
    pending.push_back({at, std::max(0, need), widths[at]});
    room += widths[at];
  }
  if (pending.empty()) return;
  qint64 needed = 0;
  for (const Column& c : pending) needed += c.need;
  // Divides `amount` among the columns in proportion to their designed widths.
  const auto shareOut = [&widths](const std::vector<Column>& columns, qint64 amount) {
    qint64 weights = 0;
    for (const Column& c : columns) weights += c.weight;
    qint64 given = 0;
    for (const Column& c : columns) {
      const qint64 part = weights > 0 ? amount * c.weight / weights : 0;
      widths[c.at] = int(part);
      given += part;
    }
    // What the division left over goes to the last of them.
    widths[columns.back().at] += int(amount - given);
  };
  if (needed <= room) {
    // Room for all: a column short of its need takes it from those with more than they need,
    // alike from each as far as each has to spare; the others keep their designed widths.
    qint64 lacking = 0;
    std::vector<Column*> donors;
    for (Column& c : pending) {
      if (c.need > c.weight) {
        lacking += c.need - c.weight;
        widths[c.at] = c.need;
      } else if (c.weight > c.need) {
        donors.push_back(&c);
      }
    }
    while (lacking > 0 && !donors.empty()) {
      // Equal parts; what does not divide comes a point each from the widest ones.
      std::stable_sort(donors.begin(), donors.end(), [&widths](const Column* a, const Column* b) {
        return widths[a->at] > widths[b->at];
      });
      const qint64 share = lacking / qint64(donors.size());
      qint64 extra = lacking % qint64(donors.size());
      std::vector<Column*> still;
      for (Column* d : donors) {
        const qint64 part = share + (extra > 0 ? 1 : 0);
        if (extra > 0) --extra;
        const qint64 give = std::min({part, qint64(widths[d->at] - d->need), lacking});
        widths[d->at] -= int(give);
        lacking -= give;
        if (widths[d->at] > d->need) still.push_back(d);
      }
      donors.swap(still);
    }
    return;
  }
  // Too little for all: a column that needs less than its part takes only its need, and the
  // others share what is left, until every remaining one needs more than its part.
  bool settled = false;
  while (!settled && !pending.empty()) {
    settled = true;
    qint64 weights = 0;
    for (const Column& c : pending) weights += c.weight;
    for (size_t i = 0; i < pending.size(); ++i) {
      if (qint64(pending[i].need) * weights > room * pending[i].weight) continue;
      widths[pending[i].at] = pending[i].need;
      room -= pending[i].need;
      pending.erase(pending.begin() + qsizetype(i));
      settled = false;
      break;
    }
  }
  if (!pending.empty()) shareOut(pending, room);
}

QList<int> GiveTextsTheRest(const QList<ColumnRoom>& columns, int available) {
  QList<int> widths(columns.size(), 0);
  qint64 room = std::max(0, available);
  std::vector<qsizetype> texts;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const ColumnRoom& c = columns[i];
    if (c.kind == ColumnRoom::Text) {
      texts.push_back(i);
      continue;
    }
    widths[i] = std::max(0, c.kind == ColumnRoom::Kept ? c.width : c.need);
    room -= widths[i];
  }
  if (texts.empty()) return widths;
  // Every heading first; what is left is shared by what the texts need beyond their headings.
  // A list too narrow even for the headings shares its room by them, each heading ending in
  // "…", rather than run past its edge.
  qint64 headings = 0;
  for (const qsizetype i : texts) headings += std::max(0, columns[i].heading);
  if (room < headings) {
    qint64 given = 0;
    for (const qsizetype i : texts) {
      const qint64 part =
          headings > 0 ? std::max<qint64>(0, room) * std::max(0, columns[i].heading) / headings : 0;
      widths[i] = int(part);
      given += part;
    }
    widths[texts.back()] += int(std::max<qint64>(0, room) - given);
    return widths;
  }
  qint64 extras = 0;
  std::vector<qint64> extra(size_t(columns.size()), 0);
  for (const qsizetype i : texts) {
    const ColumnRoom& c = columns[i];
    widths[i] = std::max(0, c.heading);
    room -= widths[i];
    extra[size_t(i)] = std::max(0, c.need - widths[i]);
    extras += extra[size_t(i)];
  }
  if (room <= 0) return widths;
  const auto weightOf = [&](qsizetype i) { return qint64(std::max(1, columns[i].width)); };
  // Divides `amount` among `among` by their weights; what the division leaves goes to the last.
  const auto shareOut = [&](const std::vector<qsizetype>& among, qint64 amount,
                            const auto& weight) {
    qint64 weights = 0, given = 0;
    for (const qsizetype i : among) weights += weight(i);
    for (const qsizetype i : among) {
      const qint64 part = amount * weight(i) / weights;
      widths[i] += int(part);
      given += part;
    }
    widths[among.back()] += int(amount - given);
  };
  if (extras <= room) {
    std::vector<qsizetype> readFirst, longer;
    for (const qsizetype i : texts) {
      widths[i] += int(extra[size_t(i)]);
      if (columns[i].shares > 0) readFirst.push_back(i);
      if (extra[size_t(i)] > 0) longer.push_back(i);
    }
    const std::vector<qsizetype>& takers = !readFirst.empty() ? readFirst
                                           : !longer.empty()  ? longer
                                                              : texts;
    // Shares in thousandths, so that "2*" takes twice what "*" does.
    const auto sharesOf = [&](qsizetype i) {
      return qint64(std::llround(std::max(0.0, columns[i].shares) * 1000));
    };
    qint64 shares = 0;
    for (const qsizetype i : takers) shares += sharesOf(i);
    if (shares > 0)
      shareOut(takers, room - extras, sharesOf);
    else
      shareOut(takers, room - extras, weightOf);
    return widths;
  }
  // Too little for all: the columns read first (those the design gives a share of the spare)
  // before the others; within each, a column that needs less than its part takes only that,
  // and the others share what is left, until every remaining one needs more than its part.
  std::vector<qsizetype> first, then;
  for (const qsizetype i : texts) (columns[i].shares > 0 ? first : then).push_back(i);
  for (std::vector<qsizetype>* tier : {&first, &then}) {
    std::vector<qsizetype>& pending = *tier;
    qint64 needed = 0;
    for (const qsizetype i : pending) needed += extra[size_t(i)];
    if (needed <= room) {
      for (const qsizetype i : pending) widths[i] += int(extra[size_t(i)]);
      room -= needed;
      continue;
    }
    for (bool settled = false; !settled;) {
      settled = true;
      qint64 weights = 0;
      for (const qsizetype i : pending) weights += weightOf(i);
      for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (extra[size_t(*it)] * weights > room * weightOf(*it)) continue;
        widths[*it] += int(extra[size_t(*it)]);
        room -= extra[size_t(*it)];
        pending.erase(it);
        settled = false;
        break;
      }
    }
    if (!pending.empty()) shareOut(pending, room, weightOf);
    break;
  }
  return widths;
}

int KeepTextsWhole(CustomListBox& list, const QList<int>& whole, const QList<int>& wholeWhileRoom,
                   const QList<int>& sharing, const QList<int>& readFirst) {
  const int count = list.ColumnCount();
  QStringList widths, minimums, maximums;
  for (int c = 0; c < count; ++c) {
    widths.append(list.ColumnWidthExpression(c));
    minimums.append(list.ColumnMinWidthExpression(c));
    maximums.append(list.ColumnMaxWidthExpression(c));
  }
  QStringList design = widths;
  if (widths == list.property(kFitted).toStringList())
    design = list.property(kDesigned).toStringList();
  const int available = list.ColumnsAreaWidth();
  const std::vector<int> laidOut =
      Platform::layoutColumnWidths(design, minimums, maximums, count, available);
  const QList<int> designed(laidOut.begin(), laidOut.end());
  QList<int> needed(count, 0);
  QVariantList wholeColumns, wholeWhileRoomColumns, sharingColumns, readFirstColumns;
  int together = 0;
  std::vector<int> measured;
  for (int c : whole) wholeColumns.append(c);
  for (int c : wholeWhileRoom) wholeWhileRoomColumns.append(c);
  for (int c : sharing) sharingColumns.append(c);
  for (int c : readFirst) readFirstColumns.append(c);
  // With sharing columns the texts take whatever room the list has, so a column is hidden only
  // by its maximum (a share the fixed columns crowd out still shows); and a width the user
  // chose is kept, its column not measured.
  const bool textsTakeTheRest = !sharing.isEmpty();
  const auto hidden = [&](int c) {
    if (!textsTakeTheRest) return designed[c] <= 0;
    return maximums[c].trimmed() == QLatin1String("0") ||
           (designed[c] <= 0 && design.value(c).trimmed() == QLatin1String("0"));
  };
  const auto chosen = [&](int c) {
    return textsTakeTheRest && Platform::ListBoxWidths::Chosen(list, c);
  };
  const auto textColumn = [&](int c) {
    return sharing.contains(c) && !whole.contains(c) && !wholeWhileRoom.contains(c);
  };
  for (int c : whole + wholeWhileRoom + sharing) {
    // A column its maximum hides stays hidden; a text column the user sized keeps its width
    // unmeasured (a figure's column stays at least as wide as its texts all the same).
    if (c < 0 || c >= count || hidden(c) || (chosen(c) && textColumn(c))) continue;
    measured.push_back(c);
  }
  // A list drawn from its owner's values measures a column's cells again only when its texts or
  // rows changed since the last time (a resize after a fill keeps them); a column whose texts do
  // not run with the order keeps its cells' width over a sort. The heading, whose sort arrow
  // comes and goes with a click, is measured every time.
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
  const QVariantMap kept = list.property(kMeasured).toMap();
  QVariantMap keptNow = kept;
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
    const QString name = QString::number(measured[k]);
    const QVariantList known = kept.value(name).toList();
    if (!stamp.isEmpty() && known.size() >= 2 && known[0].toString() == stamp) {
      measuredWidths[k] = known[1].toInt();
    } else if (keepsPrefix(measured[k])) {
      const bool same = known.size() == 6 && known[2].toString() == look &&
                        known[3].toULongLong() == prefixRevision && known[4].toInt() >= 0 &&
                        known[4].toInt() <= prefixEnd;
      grown.push_back({k, same ? known[4].toInt() : 0, same ? known[5].toInt() : 0});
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
        keptNow.insert(QString::number(stale[s]), QVariantList{stamp, widths[s]});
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
      keptNow.insert(
          QString::number(c),
          QVariantList{stampOf(c), width, look, qulonglong(prefixRevision), prefixEnd, before[g]});
    }
  }
  list.setProperty(kMeasured, keptNow);
  for (size_t k = 0; k < measured.size(); ++k)
    measuredWidths[k] = std::max(measuredWidths[k], list.HeadingWidthNeeded(measured[k]));
  QList<int> fittedWidths;
  if (textsTakeTheRest) {
    QList<ColumnRoom> rooms(count);
    for (int c = 0; c < count; ++c) rooms[c] = {ColumnRoom::Kept, hidden(c) ? 0 : designed[c]};
    for (size_t k = 0; k < measured.size(); ++k) {
      const int c = measured[k];
      if (textColumn(c)) {
        const double shares = readFirst.isEmpty() || readFirst.contains(c) ? 1.0 : 0.0;
        rooms[c] = {ColumnRoom::Text, std::max(1, designed[c]), measuredWidths[k],
                    list.HeadingWidthNeeded(c), shares};
        continue;
      }
      // A width the user chose for it stays where it is no narrower than its texts.
      rooms[c] = {ColumnRoom::Whole, 0,
                  chosen(c) ? std::max(measuredWidths[k], designed[c]) : measuredWidths[k]};
      together += measuredWidths[k];
    }
    fittedWidths = GiveTextsTheRest(rooms, available);
  } else {
    qint64 firm = 0, yielding = 0;
    QList<std::pair<int, int>> sharingNeeds;
    for (size_t k = 0; k < measured.size(); ++k) {
      // A sharing column is no whole one: it divides what the others leave (below).
      if (sharing.contains(measured[k]) && !whole.contains(measured[k]) &&
          !wholeWhileRoom.contains(measured[k])) {
        sharingNeeds.append({measured[k], measuredWidths[k]});
        continue;
      }
      needed[measured[k]] = measuredWidths[k];
      together += measuredWidths[k];
      (wholeWhileRoom.contains(measured[k]) ? yielding : firm) += measuredWidths[k];
    }
    // Without room for them all, the columns that may give way share what the others leave.
    const qint64 leftover = std::max<qint64>(0, available - firm);
    if (yielding > leftover)
      for (int c : measured)
        if (wholeWhileRoom.contains(c)) needed[c] = int(needed[c] * leftover / yielding);
    fittedWidths = FitColumnWidths(designed, needed, available);
    ShareRoomByNeed(fittedWidths, sharingNeeds);
    // A sharing column's heading shows whole: one short of it takes the room, a point at a time,
    // from the column with the most beyond what it must keep (a sharing column its heading, a
    // whole one its widest text).
    {
      QList<std::pair<int, int>> floors;
      QList<int> takers;
      int lacking = 0;
      for (const auto& [c, need] : sharingNeeds) {
        if (fittedWidths[c] <= 0) continue;
        const int heading = list.HeadingWidthNeeded(c);
        floors.append({c, heading});
        takers.append(c);
        lacking += std::max(0, heading - fittedWidths[c]);
      }
      for (int c : measured)
        if (!takers.contains(c) && needed[c] > 0) floors.append({c, needed[c]});
      for (; lacking > 0; --lacking) {
        int donor = -1, most = 0, taker = -1;
        for (const auto& [c, keep] : floors) {
          if (fittedWidths[c] - keep > most) most = fittedWidths[c] - keep, donor = c;
          if (taker < 0 && takers.contains(c) && fittedWidths[c] < keep) taker = c;
        }
        if (donor < 0 || taker < 0) break;
        --fittedWidths[donor];
        ++fittedWidths[taker];
      }
    }
  }
  QStringList fitted;
  for (int w : fittedWidths) fitted.append(QString::number(w));
  list.setProperty(kDesigned, design);
  list.setProperty(kFitted, fitted);
  list.setProperty(kWhole, wholeColumns);
  list.setProperty(kWholeWhileRoom, wholeWhileRoomColumns);
  list.setProperty(kSharing, sharingColumns);
  list.setProperty(kReadFirst, readFirstColumns);
  if (fitted != widths) {
    list.ColumnWidths(fitted.join(QLatin1Char(',')));
    // The rule's widths are no resize by the user: the list does not report them as one (the
    // register would store them as the user's widths).
    for (int c = 0; c < count && c < CustomListBox::kTrackedColumns; ++c)
      if (list.mColumnWidths[c] != 0) list.mColumnWidths[c] = list.ColumnWidthActual(c);
  }
  if (!list.findChild<QObject*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly))
    new WidthKeeper(&list);
  return together;
}

}  // namespace UI
