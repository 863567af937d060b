// The open-addressed map and set: each key once with the value it was first given, through
// growth, with keys that share a place, and asked of by a key's parts where it lies elsewhere.
#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/text/FlatHash.h"

namespace {

// Every key on one place: each is found only by probing past the others.
struct OnePlace {
  size_t operator()(qint64) const { return 7; }
};

TEST(FlatHashTest, aMapKeepsEachKeysFirstValueAsAnOrderedMapDoes) {
  std::mt19937_64 random(133);
  // Zero, negative keys and the extremes are keys like any other; the table grows many times.
  std::vector<qint64> keys = {0, -1, std::numeric_limits<qint64>::min(),
                              std::numeric_limits<qint64>::max()};
  for (int i = 0; i < 20000; ++i) keys.push_back(qint64(random() % 5000) - 2500);
  Platform::FlatMap<qint64, int> map;
  Platform::FlatMap<qint64, int, OnePlace> crowded;
  std::map<qint64, int> expected;
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool isNew = expected.emplace(keys[i], int(i)).second;
    const auto [value, added] = map.insert(keys[i], int(i));
    ASSERT_EQ(added, isNew) << keys[i];
    ASSERT_EQ(*value, expected[keys[i]]) << keys[i];
    if (i < 600) {
      ASSERT_EQ(crowded.insert(keys[i], int(i)).second, isNew) << keys[i];
    }
  }
  EXPECT_EQ(map.size(), expected.size());
  for (const auto& [key, value] : expected) {
    ASSERT_NE(map.find(key), nullptr) << key;
    EXPECT_EQ(*map.find(key), value) << key;
  }
  for (const qint64 absent : {qint64(2500), qint64(-2501), qint64(1) << 40})
    EXPECT_FALSE(map.contains(absent)) << absent;
  // The value found is the one kept: a change through it stays.
  *map.find(0) = -5;
  EXPECT_EQ(*map.find(0), -5);

  std::map<qint64, int> walked;
  map.forEach([&](qint64 key, int value) { EXPECT_TRUE(walked.emplace(key, value).second); });
  expected[0] = -5;
  EXPECT_EQ(walked, expected);

  for (size_t i = 0; i < 600; ++i) ASSERT_TRUE(crowded.contains(keys[i])) << keys[i];
  EXPECT_FALSE(crowded.contains(2500));
}

// Every key on one place, for a set.
struct OnePlaceU {
  size_t operator()(quint64) const { return 3; }
};

TEST(FlatHashTest, aSetTellsANewKeyFromOneSeenAndEmptiesWhenCleared) {
  // The largest key is the one an id set keeps aside; keys that share a place probe past it.
  Platform::FlatSet<quint64, OnePlaceU> crowded;
  for (const quint64 key : {~quint64(0), quint64(5), quint64(0), ~quint64(0) - 1})
    EXPECT_TRUE(crowded.insert(key)) << key;
  for (const quint64 key : {~quint64(0), quint64(5), quint64(0), ~quint64(0) - 1}) {
    EXPECT_TRUE(crowded.contains(key)) << key;
    EXPECT_FALSE(crowded.insert(key)) << key;
  }
  EXPECT_FALSE(crowded.contains(6));
  EXPECT_EQ(crowded.size(), 4u);
  // Through growth, as an ordered set keeps them.
  std::set<quint64> expected;
  Platform::FlatSet<quint64> grown;
  for (quint64 key = 0; key < 5000; key += 3) {
    ASSERT_EQ(grown.insert(key * 0x10001), expected.insert(key * 0x10001).second) << key;
    ASSERT_FALSE(grown.insert(key * 0x10001)) << key;
  }
  std::set<quint64> walkedGrown;
  grown.forEach([&](quint64 key) { walkedGrown.insert(key); });
  EXPECT_EQ(walkedGrown, expected);

  Platform::FlatSet<quint64> set;
  EXPECT_FALSE(set.contains(0));
  const struct {
    quint64 key;
    bool isNew;
  } cases[] = {{0, true}, {0, false}, {~quint64(0), true}, {1, true}, {~quint64(0), false}};
  for (const auto& c : cases) EXPECT_EQ(set.insert(c.key), c.isNew) << c.key;
  EXPECT_EQ(set.size(), 3u);
  std::set<quint64> walked;
  set.forEach([&](quint64 key) { walked.insert(key); });
  EXPECT_EQ(walked, (std::set<quint64>{0, 1, ~quint64(0)}));
  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.contains(1));
  EXPECT_TRUE(set.insert(1));
}

// Texts kept in one run of bytes, their keys holding their hash and where they lie.
struct Stored {
  size_t hash = 0, offset = 0, length = 0;
  bool operator==(const Stored&) const = default;
};
struct StoredHash {
  size_t operator()(const Stored& s) const { return s.hash; }
};

TEST(FlatHashTest, aKeyWhoseTextLiesElsewhereIsFoundByTheTextAndKeptThroughGrowth) {
  std::string bytes;
  Platform::FlatMap<Stored, int, StoredHash> texts;
  // A poor hash (the length alone) so that texts of one length share their places.
  const auto find = [&](const std::string& text) {
    return texts.findBy(text.size(), [&](const Stored& s) {
      return s.length == text.size() && std::memcmp(bytes.data() + s.offset, text.data(),
                                                    text.size()) == 0;
    });
  };
  std::vector<std::string> added;
  for (int i = 0; i < 300; ++i) {
    const std::string text = "payee " + std::to_string(i);
    ASSERT_EQ(find(text), nullptr) << text;
    texts.add({text.size(), bytes.size(), text.size()}, i);
    bytes += text;
    added.push_back(text);
  }
  for (int i = 0; i < int(added.size()); ++i) {
    ASSERT_NE(find(added[size_t(i)]), nullptr) << added[size_t(i)];
    EXPECT_EQ(*find(added[size_t(i)]), i);
  }
  EXPECT_EQ(find("payee 300"), nullptr);
  EXPECT_EQ(find(""), nullptr);
}

}  // namespace
