// The list box with a register's load: filling 100,000 rows of 10 columns, sorting them by a
// column (by text, through a compare-rows handler on cell tags, and through the register list's
// own row order by date, check number, payee and amount), taking every other row out
// again as a search does, and painting a screenful after a jump. Filling a QStandardItemModel
// with the same rows is the baseline; the ratios are printed at the end. (The standard model is
// only ever filled here: destroying one after a sort is quadratic.)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <map>

#include "platform/listbox/ListBox.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"
#include "ui/controls/RegisterListBox.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;
constexpr int kDateColumn = 0, kNumberColumn = 1, kPayeeColumn = 2, kCategoryColumn = 3,
              kWithdrawalColumn = 4, kDepositColumn = 5, kClearedColumn = 6, kMemoColumn = 7;

struct RegisterRow {
  QStringList texts;
  QString dateTag;
  double amount = 0;
  qint64 id = 0;
};

// Seeded rows that look like a register's: dates, check numbers, payees, categories, amounts.
const std::vector<RegisterRow>& registerRows() {
  static const std::vector<RegisterRow> rows = [] {
    static const char* payees[] = {"Acme Groceries", "City Power",     "Blue Bank",
                                   "Corner Cafe",    "Northwind Fuel", "Paycheck",
                                   "Rent",           "Hardware Barn",  "Book Nook",
                                   "Pharmacy Plus",  "Streaming Co",   "Gym"};
    static const char* categories[] = {"Groceries", "Utilities", "Transfer", "Dining", "Auto",
                                       "Salary",    "Housing",   "Home",     "Books",  "Health"};
    QRandomGenerator random(20250101);
    std::vector<RegisterRow> out;
    out.reserve(kRows);
    const QDate first(2015, 1, 1);
    double balance = 1000;
    for (int i = 0; i < kRows; ++i) {
      RegisterRow row;
      const QDate date = first.addDays(random.bounded(3650));
      const bool deposit = random.bounded(5) == 0;
      const double amount = (random.bounded(100000) + 1) / 100.0;
      balance += deposit ? amount : -amount;
      row.dateTag = date.toString(Qt::ISODate);
      row.amount = deposit ? amount : -amount;
      row.id = i + 1;
      row.texts = {date.toString(QStringLiteral("MM/dd/yyyy")),
                   random.bounded(3) == 0 ? QString::number(1000 + i) : QString(),
                   QString::fromLatin1(payees[random.bounded(12)]),
                   QString::fromLatin1(categories[random.bounded(10)]),
                   deposit ? QString() : QString::number(-amount, 'f', 2),
                   deposit ? QString::number(amount, 'f', 2) : QString(),
                   random.bounded(2) ? QStringLiteral("C") : QString(),
                   random.bounded(4) == 0 ? QStringLiteral("memo %1").arg(i) : QString(),
                   QString::number(balance, 'f', 2),
                   QString()};
      out.push_back(std::move(row));
    }
    return out;
  }();
  return rows;
}

void fillListBox(Platform::ListBox& list) {
  list.ColumnCount(kColumns);
  list.ColumnWidths(QStringLiteral("90, 60, *, *, 90, 90, 30, *, 90, 80"));
  for (const RegisterRow& row : registerRows()) {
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
BENCHMARK(BM_ListBoxFill)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ListBoxFillShown)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_StandardItemModelFill)->Unit(benchmark::kMillisecond);

// Each pass sorts by the other column, so every pass reorders all rows.
void BM_ListBoxSortByText(benchmark::State& state) {
  Platform::ListBox list;
  fillListBox(list);
  int pass = 0;
  for (auto _ : state) {
    list.SortedColumn(pass++ % 2 ? kPayeeColumn : 3);
    list.ColumnSortDirection(list.SortedColumn(), Platform::ListBox::SortAscending);
    list.Sort();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListBoxSortByText)->Unit(benchmark::kMillisecond);

void BM_ListBoxSortByCompareRows(benchmark::State& state) {
  Platform::ListBox list;
  fillListBox(list);
  compareByDateTag(list);
  int pass = 0;
  for (auto _ : state) {
    list.SortedColumn(kDateColumn);
    list.ColumnSortDirection(kDateColumn, pass++ % 2 ? Platform::ListBox::SortDescending
                                                     : Platform::ListBox::SortAscending);
    list.Sort();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListBoxSortByCompareRows)->Unit(benchmark::kMillisecond);

// The register list's own order; each pass turns the direction round, so every pass reorders
// all rows.
void BM_RegisterListBoxSort(benchmark::State& state) {
  RegisterListBox list;
  fillListBox(list);
  list.DateColumnIndex = kDateColumn;
  list.NumberColumnIndex = kNumberColumn;
  list.PayeeColumnIndex = kPayeeColumn;
  list.CategoryColumnIndex = kCategoryColumn;
  list.WithdrawalColumnIndex = kWithdrawalColumn;
  list.DepositColumnIndex = kDepositColumn;
  list.ClearedColumnIndex = kClearedColumn;
  list.MemoColumnIndex = kMemoColumn;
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
BENCHMARK(BM_ListBoxRewriteColumnShown)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ListBoxScrollAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter(
      "BM_StandardItemModelFill",
      "Ratios to filling a QStandardItemModel with the same " + std::to_string(kRows) + " rows:");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A failed run (a floor whose rows differ) fails the benchmark.
  return Bench::RatioReporter::noRunFailed() ? 0 : 1;
}
