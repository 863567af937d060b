// What can go wrong in the text table: duplicate keys, empty texts, a lost "%1", and the
// fallback to English for a language without a table.
#include <gtest/gtest.h>

#include <QSet>

#include "core/strings/Strings.h"

TEST(StringsTest, keysAreUniqueAndNoTextIsEmpty) {
  QSet<QString> keys;
  for (const auto& e : Strings::allEntries()) {
    const QString key = QString::fromLatin1(e.key);
    EXPECT_FALSE(keys.contains(key)) << e.key;
    keys.insert(key);
    EXPECT_FALSE(QString::fromUtf8(e.english).trimmed().isEmpty()) << e.key;
  }
  EXPECT_GT(keys.size(), 700);
}

TEST(StringsTest, gettersAnswerTheirEnglishTextWithPlaceholdersIntact) {
  EXPECT_EQ(Strings::kFieldCantBeBlank(), QStringLiteral("%1 cannot be blank"));
  EXPECT_EQ(Strings::kFieldCantBeBlank().arg(Strings::kName()), QStringLiteral("Name cannot be blank"));
  EXPECT_EQ(Strings::kChildcare(), QStringLiteral("Child care"));
  EXPECT_EQ(Strings::kNameCantContain(), QString::fromUtf8("Name can\u2019t contain the text \u201c%1\""));
}

TEST(StringsTest, aLanguageWithoutATableFallsBackToEnglish) {
  EXPECT_EQ(Strings::kGroceries(QStringLiteral("xx")), QStringLiteral("Groceries"));
  EXPECT_EQ(Strings::kGroceries(QStringLiteral("en")), QStringLiteral("Groceries"));
}
