// The catalogue's exact English texts (apostrophes, case, no outer blanks) and the lookup by
// key, which lets a table translate two keys of one English text apart.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "core/strings/Strings.h"

namespace {

// A running-language table that knows only some keys, by context and key.
class KeyedTranslator : public QTranslator {
 public:
  // The catalogue key arrives as the disambiguation, which is what tells kEdit from kEditMenu
  // although both have the source text "Edit".
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int) const override {
    const QString key = QString::fromLatin1(context) + u'.' + QString::fromLatin1(disambiguation);
    if (key == QLatin1String("Strings.kEdit")) return QStringLiteral("Bearbeiten");
    if (key == QLatin1String("Strings.kEditMenu")) return QStringLiteral("Menü Bearbeiten");
    // This entry goes by the English text alone, so it answers whatever the key is.
    if (QLatin1String(source) == QLatin1String("Groceries")) return QStringLiteral("Lebensmittel");
    // A null string means "not known here", and Qt then falls back to the source text.
    return QString();
  }
  // A QTranslator with no table loaded counts as empty, and installTranslator reports failure for
  // an empty one.
  bool isEmpty() const override { return false; }
};

}  // namespace

TEST(CatalogueTest, englishTextsStandExactlyAsWritten) {
  // This text has the typographic apostrophe and the next one the straight one; neither may be
  // normalised to the other.
  EXPECT_EQ(Strings::kDontRemind(), QString::fromUtf8("Don\u2019t remind"));
  EXPECT_EQ(Strings::kDontRememberLastDateWhenAddingTransaction(),
            QStringLiteral("Don't remember last date when adding transaction"));
  EXPECT_EQ(Strings::kDay(), QStringLiteral("day"));
  EXPECT_EQ(Strings::kDays2(), QStringLiteral("Day(s)"));
  EXPECT_EQ(Strings::kEdit(), QStringLiteral("Edit"));
  EXPECT_EQ(Strings::kEditMenu(), QStringLiteral("Edit"));
  EXPECT_EQ(Strings::k1st(), QStringLiteral("1st"));
  // Outer blanks are checked over the whole table, so a new entry is covered without a line here.
  for (const auto& e : Strings::allEntries()) {
    const QString text = QString::fromUtf8(e.english);
    EXPECT_EQ(text, text.trimmed()) << e.key;
  }
}

TEST(CatalogueTest, theClosingTextOfTheWizardTakesTheWebAddress) {
  const QString text = Strings::kCongratulationsYouHaveCompletedAllTheSteps();
  EXPECT_TRUE(text.contains(QStringLiteral("click the \"Help\" menu")));
  // The address is a placeholder that the caller fills with arg, so %1 must survive in the
  // getter's answer.
  EXPECT_TRUE(text.endsWith(QStringLiteral("visit our website at %1.")));
  EXPECT_TRUE(
      text.arg(QStringLiteral("www.example.org")).endsWith(QStringLiteral("at www.example.org.")));
  EXPECT_FALSE(Strings::kRegisteredTrademark().isEmpty());
}

TEST(CatalogueTest, aTableTranslatesKeysApartAndLeavesMissingKeysInEnglish) {
  KeyedTranslator translator;
  QCoreApplication::installTranslator(&translator);
  EXPECT_EQ(Strings::kEdit(), QStringLiteral("Bearbeiten"));
  EXPECT_EQ(Strings::kEditMenu(), QString::fromUtf8("Men\u00fc Bearbeiten"));
  EXPECT_EQ(Strings::kGroceries(), QStringLiteral("Lebensmittel"));
  EXPECT_EQ(Strings::kAccount(), QStringLiteral("Account"));
  QCoreApplication::removeTranslator(&translator);
  // The getter answers English again once the table is gone, so a translated text must not be
  // cached between calls.
  EXPECT_EQ(Strings::kEditMenu(), QStringLiteral("Edit"));
}
