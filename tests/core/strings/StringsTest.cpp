// What can go wrong in the text table: duplicate keys, empty texts, a changed or lost text
// (each key's exact text is pinned in PinnedTexts.inc, written from the table by
// scripts/pin-strings), and the fallback to English for a language without a table.
#include <gtest/gtest.h>

#include <QHash>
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
}

TEST(StringsTest, everyGetterAnswersItsPinnedTextExactly) {
  struct Pinned {
    const char* key;
    QString (*getter)(const QString&);
    const char* text;
  };
  static const Pinned pinned[] = {
#define CW_PINNED(key, text) {#key, &Strings::key, text},
#include "PinnedTexts.inc"
#undef CW_PINNED
  };
  QHash<QString, QString> table;
  for (const auto& e : Strings::allEntries())
    table.insert(QString::fromLatin1(e.key), QString::fromUtf8(e.english));
  for (const Pinned& p : pinned) {
    const QString text = QString::fromUtf8(p.text);
    EXPECT_EQ(p.getter(QString()), text) << p.key;
    EXPECT_EQ(table.value(QString::fromLatin1(p.key)), text) << p.key << " (table entry)";
  }
}

TEST(StringsTest, gettersAnswerTheirEnglishTextWithPlaceholdersIntact) {
  EXPECT_EQ(Strings::kFieldCantBeBlank(), QStringLiteral("%1 cannot be blank"));
  EXPECT_EQ(Strings::kFieldCantBeBlank().arg(Strings::kName()),
            QStringLiteral("Name cannot be blank"));
  EXPECT_EQ(Strings::kChildcare(), QStringLiteral("Child care"));
  EXPECT_EQ(Strings::kNameCantContain(),
            QString::fromUtf8("Name can\u2019t contain the text \u201c%1\""));
}

TEST(StringsTest, aLanguageWithoutATableFallsBackToEnglish) {
  EXPECT_EQ(Strings::kGroceries(QStringLiteral("xx")), QStringLiteral("Groceries"));
  EXPECT_EQ(Strings::kGroceries(QStringLiteral("en")), QStringLiteral("Groceries"));
}
