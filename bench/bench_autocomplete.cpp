// The type-ahead search over payee- and category-sized item lists: one search per keystroke
// scans every item, so its cost per keystroke is what a user feels while typing.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include "ui/controls/AutoCompleteMatching.h"

namespace {

// Names of two or three words, some with a parent and a colon, seeded so runs compare.
QStringList items(int count) {
  static const char* words[] = {"Grocer", "Fuel",   "Auto",   "Home",      "Bank",
                                "Fee",    "Coffee", "Store",  "Rent",      "Power",
                                "Water",  "Dr.",    "Smith",  "(dentist)", "Amazon",
                                "Market", "Books",  "Travel", "Hotel",     "Cafe"};
  QRandomGenerator random(20250101);
  QStringList result;
  result.reserve(count);
  for (int i = 0; i < count; ++i) {
    QString name = QString::fromLatin1(words[random.bounded(20)]);
    if (random.bounded(3) == 0) name += u':';
    name += u' ' + QString::fromLatin1(words[random.bounded(20)]);
    name += u' ' + QString::number(i);
    result << name;
  }
  return result;
}

void searchAtStart(benchmark::State& state) {
  const QStringList list = items(int(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(AutoCompleteMatching::SearchFor(QStringLiteral("gro"), list, 0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(searchAtStart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void searchAnywhere(benchmark::State& state) {
  const QStringList list = items(int(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(AutoCompleteMatching::SearchFor(QStringLiteral("fuel"), list, 1));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(searchAnywhere)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
