// The numbering of distinct texts: equal texts by value share a number whatever their storage,
// numbers follow the order first met, and the table keeps them through its growth.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/text/TextNumbering.h"

namespace {

TEST(TextNumberingTest, equalTextsShareTheNumberTheFirstWasGiven) {
  const QString apple = QStringLiteral("Apple"), appleAgain = QStringLiteral("Apple");
  const QString applePie = QStringLiteral("Apple pie");
  const QString empty;
  const struct {
    QStringView text;
    int number;
  } cases[] = {
      {apple, 0},
      {QStringView(applePie).left(5), 0},  // a view into another storage, equal by value
      {appleAgain, 0},
      {applePie, 1},
      {QStringView(apple).left(4), 2},  // "Appl": the same storage, a different text
      {empty, 3},
      {QStringLiteral("apple"), 4},  // case counts
      {QStringView(), 3},            // null and empty are the same text
  };
  Platform::TextNumbering numbering;
  for (const auto& c : cases)
    EXPECT_EQ(numbering.number(c.text), c.number) << c.text.toString().toStdString();
  ASSERT_EQ(numbering.texts().size(), 5u);
  EXPECT_EQ(numbering.texts()[1], applePie);
  EXPECT_EQ(numbering.texts()[2], QStringLiteral("Appl"));
}

TEST(TextNumberingTest, numbersHoldWhileTheTableGrows) {
  QStringList texts;
  for (int i = 0; i < 5000; ++i) texts << QStringLiteral("payee %1").arg(i);
  Platform::TextNumbering numbering;
  for (int i = 0; i < texts.size(); ++i) ASSERT_EQ(numbering.number(texts[i]), i);
  // Asked again through copies with storages of their own: every text has kept its number.
  std::vector<QString> copies;
  for (const QString& t : texts) copies.push_back(QString(t.constData(), t.size()));
  for (int i = texts.size() - 1; i >= 0; --i) {
    ASSERT_NE(copies[size_t(i)].constData(), texts[i].constData());
    ASSERT_EQ(numbering.number(copies[size_t(i)]), i);
  }
  EXPECT_EQ(numbering.texts().size(), size_t(texts.size()));
}

}  // namespace
