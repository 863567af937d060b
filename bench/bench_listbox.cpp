// The list box with a register's load: filling 100,000 rows of 10 columns, sorting them by a
// column (by text, through a compare-rows handler on cell tags, and through the register list's
// own row order by date, check number, payee and amount), taking every other row out
// again as a search does, and painting a screenful after a jump. Filling a QStandardItemModel
// with the same rows is the baseline; the ratios are printed at the end. Each case with a goal
// and its floor run nine times, taking turns, and their medians are compared. (The standard
// model is only ever filled here: destroying one after a sort is quadratic.)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTreeView>
#include <map>
#include <set>

#include "platform/listbox/ListBox.h"
#include "platform/listbox/SortKeys.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"
#include "ui/controls/RegisterListBox.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;
// The register's own places for its columns, as a list with the default column order has them.
constexpr UI::RegisterColumns kPlaces{};
constexpr int kDateColumn = kPlaces.date, kNumberColumn = kPlaces.number,
              kPayeeColumn = kPlaces.payee, kCategoryColumn = kPlaces.category,
              kWithdrawalColumn = kPlaces.withdrawal, kDepositColumn = kPlaces.deposit,
              kClearedColumn = kPlaces.cleared, kMemoColumn = kPlaces.memo,
              kBalanceColumn = kPlaces.balance, kTagsColumn = kPlaces.tags;

struct RegisterRow {
  QStringList texts;
  QString dateTag;
  double amount = 0;
  qint64 id = 0;
};

// Seeded rows that look like a register's: dates, check numbers, payees, categories, amounts;
// the first kRows of a longer list are the list of kRows.
std::vector<RegisterRow> makeRows(int count) {
  {
    static const char* payees[] = {"Acme Groceries", "City Power",     "Blue Bank",
                                   "Corner Cafe",    "Northwind Fuel", "Paycheck",
                                   "Rent",           "Hardware Barn",  "Book Nook",
                                   "Pharmacy Plus",  "Streaming Co",   "Gym"};
    static const char* categories[] = {"Groceries", "Utilities", "Transfer", "Dining", "Auto",
                                       "Salary",    "Housing",   "Home",     "Books",  "Health"};
    QRandomGenerator random(20250101);
    std::vector<RegisterRow> out;
    out.reserve(size_t(count));
    const QDate first(2015, 1, 1);
    double balance = 1000;
    for (int i = 0; i < count; ++i) {
      RegisterRow row;
      const QDate date = first.addDays(random.bounded(3650));
      const bool deposit = random.bounded(5) == 0;
      const double amount = (random.bounded(100000) + 1) / 100.0;
      balance += deposit ? amount : -amount;
      row.dateTag = date.toString(Qt::ISODate);
      row.amount = deposit ? amount : -amount;
      row.id = i + 1;
      // Drawn in the same order as ever, so the rows stay the same; placed where the register
      // shows each.
      QStringList texts(kColumns);
      texts[kDateColumn] = date.toString(QStringLiteral("MM/dd/yyyy"));
      texts[kNumberColumn] = random.bounded(3) == 0 ? QString::number(1000 + i) : QString();
      texts[kPayeeColumn] = QString::fromLatin1(payees[random.bounded(12)]);
      texts[kCategoryColumn] = QString::fromLatin1(categories[random.bounded(10)]);
      texts[kWithdrawalColumn] = deposit ? QString() : QString::number(-amount, 'f', 2);
      texts[kDepositColumn] = deposit ? QString::number(amount, 'f', 2) : QString();
      texts[kClearedColumn] = random.bounded(2) ? QStringLiteral("C") : QString();
      texts[kMemoColumn] = random.bounded(4) == 0 ? QStringLiteral("memo %1").arg(i) : QString();
      texts[kBalanceColumn] = QString::number(balance, 'f', 2);
      texts[kTagsColumn] = QString();
      row.texts = texts;
      out.push_back(std::move(row));
    }
    return out;
  }
}

const std::vector<RegisterRow>& registerRows(int count = kRows) {
  static const std::vector<RegisterRow> rows = makeRows(kRows);
  static const std::vector<RegisterRow> longer = makeRows(3 * kRows);
  return count == kRows ? rows : longer;
}

void fillListBox(Platform::ListBox& list, int count = kRows) {
  list.ColumnCount(kColumns);
  list.ColumnWidths(QStringLiteral("90, 60, *, 90, 90, *, 80, *, 90, 30"));
  for (const RegisterRow& row : registerRows(count)) {
    list.AddRow(row.texts);
    const int r = list.LastIndex();
    list.CellTag(r, kDateColumn, row.dateTag);
    list.CellTag(r, row.amount < 0 ? kWithdrawalColumn : kDepositColumn, row.amount);
    list.RowTag(r, row.id);
  }
}

// The register's way of comparing by date: the date tags, ties by transaction id.
void compareByDateTag(Platform::ListBox& list) {
  list.onCompareRows = [&list](int row1, int row2, int column, int& result) {
    if (column != kDateColumn) return false;
    const int c = QString::compare(list.CellTagRef(row1, column).value<QString>(),
                                   list.CellTagRef(row2, column).value<QString>());
    if (c != 0) {
      result = c < 0 ? -1 : 1;
      return true;
    }
    const qint64 a = list.RowTagRef(row1).value<qint64>(), b = list.RowTagRef(row2).value<qint64>();
    result = a < b ? -1 : a > b ? 1 : 0;
    return true;
  };
  // The same order as keys read in one walk over the rows: the date tag's rank, then the id.
  list.onSortKeys = [&list](int column, std::vector<Platform::ListSortKey>& keys) {
    if (column != kDateColumn) return false;
    const int n = list.RowCount();
    std::vector<QStringView> dates(static_cast<size_t>(n));
    keys.assign(size_t(n), Platform::ListSortKey{});
    list.EachRowTags(column, [&](int r, const QVariant& tag, const QVariant& id) {
      if (tag.typeId() == QMetaType::QString)
        dates[size_t(r)] = *static_cast<const QString*>(tag.constData());
      keys[size_t(r)].part[1] = id.value<qint64>();
    });
    const std::vector<qint64> ranks = Platform::rankTexts(
        n, [&](int r) { return dates[size_t(r)]; },
        [](QStringView a, QStringView b) { return a.compare(b); });
    for (int r = 0; r < n; ++r) keys[size_t(r)].part[0] = ranks[size_t(r)];
    return true;
  };
}

// The rows' ids in the list's order.
std::vector<qint64> idsInOrder(const Platform::ListBox& list) {
  std::vector<qint64> ids(size_t(list.RowCount()));
  list.EachRowTags(
      0, [&](int r, const QVariant&, const QVariant& id) { ids[size_t(r)] = id.value<qint64>(); });
  return ids;
}

// The floors of the sorts: the same rows in a plain vector, stably sorted by the same keys read
// from it, and the rows moved into their new order.
struct PlainRow {
  const RegisterRow* row;
  QString key;
};

template <class Less>
std::vector<qint64> plainSort(std::vector<PlainRow>& rows, Less less) {
  std::vector<int> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return less(rows[size_t(a)], rows[size_t(b)]); });
  std::vector<PlainRow> sorted;
  sorted.reserve(rows.size());
  for (const int i : order) sorted.push_back(std::move(rows[size_t(i)]));
  rows.swap(sorted);
  std::vector<qint64> ids(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) ids[i] = rows[i].row->id;
  return ids;
}

// By date tag, ties by id, either way round: every row has its own id, so the order is one.
auto byDateTag(bool descending) {
  return [sign = descending ? -1 : 1](const PlainRow& a, const PlainRow& b) {
    int c = QString::compare(a.key, b.key);
    if (c == 0) c = a.row->id < b.row->id ? -1 : a.row->id > b.row->id ? 1 : 0;
    return sign * c < 0;
  };
}

std::vector<PlainRow> dateTagRows(int count) {
  std::vector<PlainRow> rows;
  rows.reserve(registerRows(count).size());
  for (const RegisterRow& row : registerRows(count)) rows.push_back({&row, row.dateTag});
  return rows;
}

// The floor's order, made once outside the timings.
const std::vector<qint64>& floorOrder(int count, bool descending) {
  static std::map<std::pair<int, bool>, std::vector<qint64>> orders;
  auto& order = orders[{count, descending}];
  if (order.empty()) {
    auto rows = dateTagRows(count);
    order = plainSort(rows, byDateTag(descending));
  }
  return order;
}

void BM_ListBoxFill(benchmark::State& state) {
  registerRows();
  for (auto _ : state) {
    auto list = std::make_unique<Platform::ListBox>();
    fillListBox(*list);
    benchmark::DoNotOptimize(list->RowCount());
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListBoxFill)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_ListBoxFillShown(benchmark::State& state) {
  registerRows();
  for (auto _ : state) {
    auto list = std::make_unique<Platform::ListBox>();
    list->resize(1000, 600);
    list->show();
    fillListBox(*list);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(list->RowCount());
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListBoxFillShown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void BM_StandardItemModelFill(benchmark::State& state) {
  registerRows();
  for (auto _ : state) {
    auto model = std::make_unique<QStandardItemModel>(0, kColumns);
    for (const RegisterRow& row : registerRows()) {
      QList<QStandardItem*> items;
      items.reserve(kColumns);
      for (const QString& text : row.texts) items.append(new QStandardItem(text));
      items[kDateColumn]->setData(row.dateTag, Qt::UserRole);
      items[row.amount < 0 ? kWithdrawalColumn : kDepositColumn]->setData(row.amount, Qt::UserRole);
      items[0]->setData(row.id, Qt::UserRole + 1);
      model->appendRow(items);
    }
    benchmark::DoNotOptimize(model->rowCount());
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StandardItemModelFill)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// The shown cases' floor: the same rows in a QStandardItemModel under a plain QTreeView of the
// list's size (rows of one height, as the list's are).
struct ShownModel {
  std::unique_ptr<QStandardItemModel> model = std::make_unique<QStandardItemModel>(0, kColumns);
  std::unique_ptr<QTreeView> view = std::make_unique<QTreeView>();
  ShownModel() {
    view->setUniformRowHeights(true);
    view->setRootIsDecorated(false);
    view->setModel(model.get());
    view->resize(1000, 600);
    view->show();
  }
  void fill() {
    for (const RegisterRow& row : registerRows()) {
      QList<QStandardItem*> items;
      items.reserve(kColumns);
      for (const QString& text : row.texts) items.append(new QStandardItem(text));
      items[kDateColumn]->setData(row.dateTag, Qt::UserRole);
      items[row.amount < 0 ? kWithdrawalColumn : kDepositColumn]->setData(row.amount, Qt::UserRole);
      items[0]->setData(row.id, Qt::UserRole + 1);
      model->appendRow(items);
    }
  }
};

void BM_StandardItemModelFillShown(benchmark::State& state) {
  registerRows();
  for (auto _ : state) {
    auto shown = std::make_unique<ShownModel>();
    shown->fill();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(shown->model->rowCount());
    state.PauseTiming();
    shown->view->setModel(nullptr);
    shown.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_StandardItemModelFillShown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// Each pass sorts by the other column, so every pass reorders all rows.
void BM_ListBoxSortByText(benchmark::State& state) {
  Platform::ListBox list;
  fillListBox(list);
  int pass = 0;
  for (auto _ : state) {
    list.SortedColumn(pass++ % 2 ? kPayeeColumn : kCategoryColumn);
    list.ColumnSortDirection(list.SortedColumn(), Platform::ListBox::SortAscending);
    list.Sort();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListBoxSortByText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// The text sort's floor: the texts of the other column case-folded once and compared as the
// list compares them.
void BM_PlainSortByText(benchmark::State& state) {
  std::vector<PlainRow> rows;
  for (const RegisterRow& row : registerRows()) rows.push_back({&row, {}});
  int pass = 0;
  for (auto _ : state) {
    const int column = pass++ % 2 ? kPayeeColumn : kCategoryColumn;
    for (PlainRow& r : rows) r.key = r.row->texts[column].toCaseFolded();
    benchmark::DoNotOptimize(plainSort(rows, [](const PlainRow& a, const PlainRow& b) {
      return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0;
    }));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainSortByText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void BM_ListBoxSortByCompareRows(benchmark::State& state) {
  const int count = int(state.range(0));
  floorOrder(count, false);
  floorOrder(count, true);
  Platform::ListBox list;
  fillListBox(list, count);
  compareByDateTag(list);
  int pass = 0;
  for (auto _ : state) {
    const bool descending = pass++ % 2;
    list.SortedColumn(kDateColumn);
    list.ColumnSortDirection(kDateColumn, descending ? Platform::ListBox::SortDescending
                                                     : Platform::ListBox::SortAscending);
    list.Sort();
    state.PauseTiming();
    if (idsInOrder(list) != floorOrder(count, descending))
      state.SkipWithError("the rows' order differs from the floor's");
    state.ResumeTiming();
  }
  // The keys give the order the compare-rows handler gives: the same rows each time, so once
  // for each count (comparing every pair of 300,000 rows takes seconds).
  static std::set<int> compared;
  if (compared.insert(count).second) {
    list.onSortKeys = nullptr;
    list.ColumnSortDirection(kDateColumn, Platform::ListBox::SortDescending);
    list.Sort();
    if (idsInOrder(list) != floorOrder(count, true))
      state.SkipWithError("compare-rows order differs");
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["rows"] = list.RowCount();
}
BENCHMARK(BM_ListBoxSortByCompareRows)
    ->Arg(kRows)
    ->Arg(3 * kRows)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// Its floor: the date tags and ids in a plain vector, stably sorted the same way round.
void BM_PlainSortByDateTag(benchmark::State& state) {
  const int count = int(state.range(0));
  floorOrder(count, false);
  floorOrder(count, true);
  std::vector<PlainRow> rows = dateTagRows(count);
  int pass = 0;
  for (auto _ : state) {
    const bool descending = pass++ % 2;
    const std::vector<qint64> ids = plainSort(rows, byDateTag(descending));
    state.PauseTiming();
    if (ids != floorOrder(count, descending)) state.SkipWithError("the floor's order is not one");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_PlainSortByDateTag)
    ->Arg(kRows)
    ->Arg(3 * kRows)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// The register list's own order; each pass turns the direction round, so every pass reorders
// all rows.
void BM_RegisterListBoxSort(benchmark::State& state) {
  RegisterListBox list;
  fillListBox(list);
  list.UseRegisterColumnPreferences();
  if (list.Columns().date != kDateColumn || list.Columns().category != kCategoryColumn ||
      list.Columns().memo != kMemoColumn) {
    state.SkipWithError("the register's default column order is not the bench's");
    return;
  }
  const int column = int(state.range(0));
  list.SortedColumn(column);
  int pass = 0;
  for (auto _ : state) {
    list.ColumnSortDirection(
        column, pass++ % 2 ? Platform::ListBox::SortDescending : Platform::ListBox::SortAscending);
    list.Sort();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RegisterListBoxSort)
    ->ArgName("column")
    ->Arg(kDateColumn)
    ->Arg(kNumberColumn)
    ->Arg(kPayeeColumn)
    ->Arg(kWithdrawalColumn)
    ->Unit(benchmark::kMillisecond);

// The running balances written again after a sort: one cell in every row of a shown list.
void BM_ListBoxRewriteColumnShown(benchmark::State& state) {
  Platform::ListBox list;
  list.resize(1000, 600);
  list.show();
  fillListBox(list);
  QCoreApplication::processEvents();
  const QString text = QStringLiteral("1,234.56");
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) list.Cell(r, 8, text);
    QCoreApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListBoxRewriteColumnShown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// Its floor: the same cell of every row written in the shown plain model.
void BM_StandardItemModelRewriteColumnShown(benchmark::State& state) {
  ShownModel shown;
  shown.fill();
  QCoreApplication::processEvents();
  const QString text = QStringLiteral("1,234.56");
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) shown.model->item(r, 8)->setText(text);
    QCoreApplication::processEvents();
  }
  shown.view->setModel(nullptr);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StandardItemModelRewriteColumnShown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// A search taking every other row out of a shown list, walking from the last row up.
void BM_ListBoxRemoveHalfShown(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<Platform::ListBox>();
    list->resize(1000, 600);
    list->show();
    fillListBox(*list);
    list->ListIndex(kRows / 2);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    for (int r = list->RowCount() - 1; r >= 0; r -= 2) list->RemoveRow(r);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(list->RowCount());
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows / 2);
}
BENCHMARK(BM_ListBoxRemoveHalfShown)->Unit(benchmark::kMillisecond);

// Jumping to a row and painting the screenful there.
void BM_ListBoxScrollAndPaint(benchmark::State& state) {
  Platform::ListBox list;
  list.resize(1000, 600);
  list.show();
  fillListBox(list);
  QCoreApplication::processEvents();
  QPixmap target(list.viewport()->size());
  QRandomGenerator random(7);
  for (auto _ : state) {
    list.ScrollPosition(random.bounded(kRows));
    list.viewport()->render(&target);
  }
}
BENCHMARK(BM_ListBoxScrollAndPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// Its floor: the plain view scrolled to a row and its screenful painted.
void BM_TreeViewScrollAndPaint(benchmark::State& state) {
  ShownModel shown;
  shown.fill();
  QCoreApplication::processEvents();
  QPixmap target(shown.view->viewport()->size());
  QRandomGenerator random(7);
  for (auto _ : state) {
    shown.view->scrollTo(shown.model->index(random.bounded(kRows), 0),
                         QAbstractItemView::PositionAtTop);
    shown.view->viewport()->render(&target);
  }
  shown.view->setModel(nullptr);
}
BENCHMARK(BM_TreeViewScrollAndPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_StandardItemModelFill",
                                "Ratios to filling a QStandardItemModel with the same " +
                                    std::to_string(kRows) +
                                    " rows; each case against its own floor (goal: at most 2 x):");
  reporter.requireRatio("BM_ListBoxFill", 2);
  reporter.requireRatio("BM_ListBoxFillShown", 2, "BM_StandardItemModelFillShown");
  reporter.requireRatio("BM_ListBoxSortByText", 2, "BM_PlainSortByText");
  for (const int count : {kRows, 3 * kRows}) {
    const std::string n = "/" + std::to_string(count);
    reporter.requireRatio("BM_ListBoxSortByCompareRows" + n, 2, "BM_PlainSortByDateTag" + n);
    reporter.requireCpuRatio("BM_ListBoxSortByCompareRows" + n, 2, "BM_PlainSortByDateTag" + n);
  }
  reporter.requireRatio("BM_ListBoxRewriteColumnShown", 2,
                        "BM_StandardItemModelRewriteColumnShown");
  reporter.requireRatio("BM_ListBoxScrollAndPaint", 2, "BM_TreeViewScrollAndPaint");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark.
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() ? 0 : 1;
}
