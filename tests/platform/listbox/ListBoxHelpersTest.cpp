// The list box's helpers: width texts of columns, the stable and bounded sort of rows, the
// order by typed keys and the texts ranked for them, and the gap vector that holds the rows.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <numeric>

#include "platform/listbox/ColumnWidths.h"
#include "platform/listbox/GapVector.h"
#include "platform/listbox/SortKeys.h"
#include "platform/listbox/StableSort.h"

using Platform::layoutColumnWidths;
using Platform::WidthExpression;

TEST(ColumnWidths, widthTextsShareWhatFixedAndPercentWidthsLeave) {
  struct Case {
    const char* widthsText;
    int count;
    int total;
    std::vector<int> expected;
  } cases[] = {
      {"40, *, 2*, 20%", 4, 500, {40, 120, 240, 100}},
      {"", 3, 300, {100, 100, 100}},
      {"100", 3, 300, {100, 100, 100}},  // columns without a text take a share each
      {"100, 0, *", 3, 300, {100, 0, 200}},
      {"25%+10, *", 2, 400, {110, 290}},
      {"50%-20, *", 2, 400, {180, 220}},
      {"300, 300, *", 3, 400, {300, 300, 0}},  // fixed widths may overflow; shares get nothing
      {"*, *, *", 3, 100, {33, 33, 34}},       // rounding leftovers go to the last share
      {"abc, *", 2, 200, {100, 100}},          // unreadable text counts as one share
      {"1.5*, *", 2, 250, {150, 100}},
  };
  for (const Case& c : cases) {
    const auto widths = layoutColumnWidths(
        Platform::splitColumnWidths(QString::fromLatin1(c.widthsText)), {}, {}, c.count, c.total);
    EXPECT_EQ(widths, c.expected) << c.widthsText;
  }
}

TEST(ColumnWidths, minimumsAndMaximumsClampAndAMaximumOfZeroHides) {
  const QStringList widths = {QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("100")};
  EXPECT_EQ(layoutColumnWidths(widths, {QStringLiteral("150")}, {}, 3, 300),
            (std::vector<int>{150, 100, 100}));
  EXPECT_EQ(layoutColumnWidths(widths, {}, {QString(), QStringLiteral("0")}, 3, 300),
            (std::vector<int>{100, 0, 100}));
}

TEST(ColumnWidths, parseReadsTermsAndSigns) {
  const WidthExpression e = WidthExpression::parse(QStringLiteral(" 2* + 10% - 5 "));
  EXPECT_TRUE(e.valid);
  EXPECT_DOUBLE_EQ(e.stars, 2);
  EXPECT_DOUBLE_EQ(e.percent, 10);
  EXPECT_DOUBLE_EQ(e.pixels, -5);
  EXPECT_FALSE(WidthExpression::parse(QStringLiteral("40+")).valid);
  EXPECT_FALSE(WidthExpression::parse(QStringLiteral("%")).valid);
}

TEST(StableSort, keepsTiesInOrderAndStaysInBoundsWithAComparisonThatIsNoOrdering) {
  // Keys with many ties; the payload is the original position.
  QRandomGenerator random(42);
  std::vector<std::pair<int, int>> items;
  for (int i = 0; i < 5000; ++i) items.emplace_back(int(random.bounded(20)), i);
  auto sorted = items;
  Platform::stableSortGuarded(sorted,
                              [](const auto& a, const auto& b) { return a.first < b.first; });
  auto expected = items;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_EQ(sorted, expected);

  // "Less" for equal keys in both directions (as a tie-break that never answers equal): the
  // sort must end, stay within the vector (ASan watches) and still order the keys.
  auto rough = items;
  Platform::stableSortGuarded(rough,
                              [](const auto& a, const auto& b) { return a.first <= b.first; });
  for (size_t i = 1; i < rough.size(); ++i) EXPECT_LE(rough[i - 1].first, rough[i].first);
}

TEST(StableSort, inputsPartlyInOrderSortAsAStableSortDoes) {
  // In order, in order but for the last item, reversed, and runs already in order with ties
  // between them: the short cuts for ordered stretches keep the stable sort's answer.
  QRandomGenerator random(7);
  std::vector<std::vector<std::pair<int, int>>> inputs(4);
  for (int i = 0; i < 3000; ++i) {
    inputs[0].emplace_back(i / 3, i);
    inputs[1].emplace_back(i / 3, i);
    inputs[2].emplace_back(3000 - i / 2, i);
    inputs[3].emplace_back((i % 500) / 7 + int(random.bounded(2)) * (i / 500 % 2), i);
  }
  inputs[1].back().first = -1;
  const auto less = [](const auto& a, const auto& b) { return a.first < b.first; };
  for (const auto& input : inputs) {
    auto sorted = input;
    Platform::stableSortGuarded(sorted, less);
    auto expected = input;
    std::stable_sort(expected.begin(), expected.end(), less);
    EXPECT_EQ(sorted, expected);
  }
}

TEST(SortKeys, theOrderByKeysIsTheStableSortOfTheKeysEitherWayRound) {
  using Platform::ListSortKey;
  constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
  constexpr qint64 kMost = std::numeric_limits<qint64>::max();
  QRandomGenerator random(5);
  const auto keysOf = [&](int count, auto part) {
    std::vector<ListSortKey> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
      for (int p = 0; p < ListSortKey::kParts; ++p) keys[size_t(i)].part[p] = part(i, p);
    return keys;
  };
  const struct {
    const char* what;
    std::vector<ListSortKey> keys;
  } cases[] = {
      {"no rows", {}},
      {"one row", keysOf(1, [](int, int) { return qint64(3); })},
      {"a day and an id, as a register's dates", keysOf(3000,
                                                        [&](int i, int p) {
                                                          return p == 0 ? qint64(random.bounded(40))
                                                                 : p == 1 ? qint64(3000 - i)
                                                                          : 0;
                                                        })},
      {"few values, many ties, negative ones",
       keysOf(2000, [&](int, int p) { return p < 2 ? qint64(random.bounded(7)) - 3 : 0; })},
      {"values across the whole range in every part",
       keysOf(2000,
              [&](int, int p) {
                const qint64 pick[] = {kLeast, kLeast + 1, -1,    0,
                                       1,      kMost - 1,  kMost, qint64(random.generate64())};
                return p % 2 ? pick[random.bounded(8)] : qint64(random.bounded(3));
              })},
      {"every row equal", keysOf(500, [](int, int p) { return qint64(p); })},
      {"in order already", keysOf(500, [](int i, int p) { return p == 2 ? qint64(i / 4) : 0; })},
  };
  for (const auto& c : cases) {
    for (const bool descending : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (descending ? ", descending" : ", ascending"));
      std::vector<int> expected(c.keys.size());
      for (size_t i = 0; i < expected.size(); ++i) expected[i] = int(i);
      std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        const int r = Platform::compareSortKeys(c.keys[size_t(a)], c.keys[size_t(b)]);
        return descending ? r > 0 : r < 0;
      });
      EXPECT_EQ(Platform::orderByKeys(c.keys, descending), expected);
    }
  }
}

TEST(SortKeys, equalTextsRankOnceWhereverTheyAreStored) {
  // "b" three times in storages of its own and once as the start of "bc"; "a" shared by two
  // rows; two empty texts of different storages.
  const QString shared = QStringLiteral("a");
  const QString longer = QStringLiteral("bc");
  const std::vector<QString> own = {QString::fromLatin1("b"), QString::fromLatin1("b"),
                                    QString::fromLatin1("b"), QString(), QString::fromLatin1("")};
  const std::vector<QStringView> views = {
      own[0], shared, own[1], QStringView(longer).left(1), longer, own[3], shared, own[4], own[2]};
  const Platform::DistinctTexts distinct =
      Platform::distinctTexts(int(views.size()), [&](int i) { return views[size_t(i)]; });
  EXPECT_EQ(distinct.slot, (std::vector<int>{0, 1, 0, 0, 2, 3, 1, 3, 0}));
  ASSERT_EQ(distinct.texts.size(), 4u);
  EXPECT_EQ(distinct.texts[2], u"bc");
  EXPECT_EQ(Platform::rankTexts(
                int(views.size()), [&](int i) { return views[size_t(i)]; },
                [](QStringView a, QStringView b) { return a.compare(b); }),
            (std::vector<qint64>{2, 1, 2, 2, 3, 0, 1, 0, 2}));

  // Many rows, each holding its own copy of one of a few dates, as a list filled row by row.
  std::vector<QString> dates;
  for (int i = 0; i < 5000; ++i)
    dates.push_back(QStringLiteral("2024-01-%1").arg(i % 31 + 1, 2, 10, QLatin1Char('0')));
  const std::vector<qint64> ranks = Platform::rankTexts(
      int(dates.size()), [&](int i) { return QStringView(dates[size_t(i)]); },
      [](QStringView a, QStringView b) { return a.compare(b); });
  bool each = true;
  for (size_t i = 0; i < dates.size(); ++i) each = each && ranks[i] == qint64(i % 31);
  EXPECT_TRUE(each);
  EXPECT_EQ(Platform::distinctTexts(int(dates.size()),
                                    [&](int i) { return QStringView(dates[size_t(i)]); })
                .texts.size(),
            31u);
}

TEST(GapVector, editsAnywhereMatchAPlainVector) {
  QRandomGenerator random(11);
  Platform::GapVector<QString> gap;
  std::vector<QString> plain;
  for (int step = 0; step < 4000; ++step) {
    const int kind = int(random.bounded(10));
    if (kind < 6 || plain.empty()) {
      // Mostly near the last edit, as fills and searches do, sometimes anywhere.
      const size_t at = kind < 2   ? 0
                        : kind < 4 ? plain.size()
                                   : random.bounded(int(plain.size()) + 1);
      const QString value = QString::number(step);
      gap.insert(at, QString(value));
      plain.insert(plain.begin() + at, value);
    } else {
      const size_t at = random.bounded(int(plain.size()));
      const size_t count = std::min<size_t>(plain.size() - at, random.bounded(3) + 1);
      gap.erase(at, count);
      plain.erase(plain.begin() + at, plain.begin() + at + count);
    }
    ASSERT_EQ(gap.size(), plain.size());
  }
  for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(gap[i], plain[i]) << i;
  gap.clear();
  EXPECT_TRUE(gap.empty());
}

// One row more than a full list holds makes room for as many again while the list is short,
// and for an eighth more once it is long (its rooms' places all hold rows), the rows kept.
TEST(GapVector, aFullListGrowsByItselfWhileShortAndByAnEighthWhenLong) {
  struct Case {
    size_t rows, expected;
  };
  constexpr size_t spare = Platform::GapVector<int>::kAdoptedSpare;
  for (const Case c : {Case{100, 2 * (100 + spare)}, Case{65535 - spare, 2 * 65535},
                       Case{300000, (300000 + spare) + (300000 + spare) / 8}}) {
    SCOPED_TRACE(c.rows);
    std::vector<int> values(c.rows);
    std::iota(values.begin(), values.end(), 0);
    values.reserve(c.rows + spare);
    Platform::GapVector<int> gap;
    gap.adopt(std::move(values));
    while (gap.size() < gap.capacity()) gap.push_back(-1);
    const size_t full = gap.size();
    gap.insert(0, -2);
    EXPECT_EQ(gap.capacity(), c.expected);
    ASSERT_EQ(gap.size(), full + 1);
    EXPECT_EQ(gap[0], -2);
    EXPECT_EQ(gap[1], 0);
    EXPECT_EQ(gap[c.rows], int(c.rows) - 1);
  }
}

// A vector taken over with room to spare keeps its elements where they were; insertions into
// that room, and past it, read as a plain vector's, and released it holds them in order.
TEST(GapVector, anAdoptedVectorsSpareRoomTakesTheFirstInsertions) {
  for (const size_t spare :
       {size_t(0), size_t(3), Platform::GapVector<QString>::kAdoptedSpare * 2}) {
    SCOPED_TRACE(spare);
    std::vector<QString> values;
    values.reserve(10 + spare);
    for (int i = 0; i < 10; ++i) values.push_back(QString::number(i));
    std::vector<QString> plain = values;
    const QString* storage = values.data();
    Platform::GapVector<QString> gap;
    gap.adopt(std::move(values));
    ASSERT_EQ(gap.size(), 10u);
    EXPECT_EQ(&gap[0], storage);
    for (int step = 0; step < 8; ++step) {
      const size_t at = size_t(step * 7 % int(plain.size() + 1));
      gap.insert(at, QStringLiteral("new %1").arg(step));
      plain.insert(plain.begin() + at, QStringLiteral("new %1").arg(step));
    }
    ASSERT_EQ(gap.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(gap[i], plain[i]) << i;
    EXPECT_EQ(gap.release(), plain);
    EXPECT_TRUE(gap.empty());
  }
}
