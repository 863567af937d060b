// The type-ahead search over payee- and category-sized item lists: one search per keystroke
// scans every item, so its cost per keystroke is what a user feels while typing. Its floor is the
// same search as a plain loop over the same list (QString's case-blind startsWith at the start of
// each line of an item, or contains anywhere, with the same reordering); both find the same
// items, checked before the runs, and take turns. The search is held to at most 2 x its floor at
// the start of an item and anywhere in it.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstdio>

#include "support/BenchSupport.h"
#include "support/RatioReporter.h"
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

// The search's own rule in plain code: the typed text without blanks at its ends, at the start of
// an item or of any line in it, or anywhere in it, letter case aside; found anywhere, three or
// more items put those that begin with it first, each group in list order.
QStringList plainSearch(const QString& typed, const QStringList& list, bool anywhere) {
  const QString key = typed.trimmed();
  QStringList found;
  for (const QString& item : list) {
    bool hit = anywhere ? item.contains(key, Qt::CaseInsensitive)
                        : item.startsWith(key, Qt::CaseInsensitive);
    for (qsizetype at = anywhere ? -1 : item.indexOf(u'\n'); !hit && at >= 0;
         at = item.indexOf(u'\n', at + 1))
      hit = QStringView(item).mid(at + 1).startsWith(key, Qt::CaseInsensitive);
    if (hit) found << item;
  }
  if (anywhere && found.size() >= 3)
    std::stable_partition(found.begin(), found.end(), [&](const QString& item) {
      return item.startsWith(key, Qt::CaseInsensitive);
    });
  return found;
}

struct Case {
  const char* name;
  const char* typed;
  bool anywhere;
  double goal;  // at most this many times the plain loop
};
const Case kCases[] = {{"at_start", "gro", false, 2}, {"anywhere", "fuel", true, 2}};
const int kSizes[] = {1000, 10000};

std::string nameOf(const char* side, const Case& c, int size) {
  return std::string(side) + "/" + c.name + "/" + std::to_string(size);
}

void registerAll() {
  for (const Case& c : kCases)
    for (int size : kSizes) {
      benchmark::RegisterBenchmark(nameOf("SearchFor", c, size).c_str(), [&c, size](benchmark::State& state) {
        const QStringList list = items(size);
        const QString typed = QString::fromLatin1(c.typed);
        qsizetype found = 0;
        for (auto _ : state) {
          const QStringList result = AutoCompleteMatching::SearchFor(typed, list, c.anywhere ? 1 : 0);
          found = result.size();
          benchmark::DoNotOptimize(result.constData());
        }
        state.counters["rows"] = size;
        state.counters["found"] = double(found);
      })
          ->Unit(benchmark::kMicrosecond)
          ->Repetitions(15)
          ->ReportAggregatesOnly();
      benchmark::RegisterBenchmark(nameOf("PlainLoop", c, size).c_str(), [&c, size](benchmark::State& state) {
        const QStringList list = items(size);
        const QString typed = QString::fromLatin1(c.typed);
        qsizetype found = 0;
        for (auto _ : state) {
          const QStringList result = plainSearch(typed, list, c.anywhere);
          found = result.size();
          benchmark::DoNotOptimize(result.constData());
        }
        state.counters["rows"] = size;
        state.counters["found"] = double(found);
      })
          ->Unit(benchmark::kMicrosecond)
          ->Repetitions(15)
          ->ReportAggregatesOnly();
    }
}

// Both ways find the same items in the same order, for every case and a few other keys.
bool sameResults() {
  bool same = true;
  for (int size : kSizes) {
    const QStringList list = items(size);
    for (const Case& c : kCases)
      for (const QString& typed : {QString::fromLatin1(c.typed), QStringLiteral(" DR. "),
                                   QStringLiteral("(dent"), QStringLiteral("cafe 1"), QString()}) {
        const QStringList ours = AutoCompleteMatching::SearchFor(typed, list, c.anywhere ? 1 : 0);
        const QStringList plain = plainSearch(typed, list, c.anywhere);
        if (ours != plain) {
          std::printf("Different items for \"%s\" %s over %d: %lld found, the plain loop %lld\n",
                      qPrintable(typed), c.name, size, qint64(ours.size()), qint64(plain.size()));
          same = false;
        }
      }
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  // The search and its floor take turns, so that a busy moment of the machine falls on both.
  Bench::initializeInterleaved(argc, argv);
  const bool same = sameResults();
  std::printf("Search and plain loop find the same items: %s\n", same ? "yes" : "NO");
  registerAll();
  Bench::RatioReporter reporter(nameOf("PlainLoop", kCases[0], kSizes[0]),
                                "Median time of a search relative to the plain loop over the same "
                                "items (goal: at most 2 x at the start and anywhere):",
                                " x");
  for (const Case& c : kCases)
    for (int size : kSizes)
      reporter.requireRatio(nameOf("SearchFor", c, size), c.goal, nameOf("PlainLoop", c, size));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return same && reporter.goalsMet() ? 0 : 1;
}
