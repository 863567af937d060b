// What an auto-complete field offers for a typed text.
#include <gtest/gtest.h>

#include "ui/controls/AutoCompleteMatching.h"

using AutoCompleteMatching::SearchFor;

namespace {

QStringList list(std::initializer_list<const char*> texts) {
  QStringList result;
  for (const char* t : texts) result << QString::fromUtf8(t);
  return result;
}

TEST(AutoCompleteMatchingTest, matchesAtTheStartOrAnywhereIgnoringCase) {
  const QStringList items = list({"Amazon", "ATM", "Bank fee"});
  EXPECT_EQ(SearchFor(QStringLiteral("a"), items, 0), list({"Amazon", "ATM"}));
  EXPECT_EQ(SearchFor(QStringLiteral("fee"), items, 0), QStringList());
  EXPECT_EQ(SearchFor(QStringLiteral("fee"), items, 1), list({"Bank fee"}));
  EXPECT_EQ(SearchFor(QStringLiteral("  GR "), list({"Grocer", "Gas Co"}), 0), list({"Grocer"}));
  EXPECT_EQ(SearchFor(QStringLiteral("ood"), list({"Food:Groceries"}), 1),
            list({"Food:Groceries"}));
  // blanks only: the empty key offers everything
  EXPECT_EQ(SearchFor(QStringLiteral("   "), items, 0), items);
  // the start of any line of an item counts
  EXPECT_EQ(SearchFor(QStringLiteral("sec"), list({"first\nsecond"}), 0), list({"first\nsecond"}));
  EXPECT_EQ(SearchFor(QStringLiteral("THI"), list({"one\ntwo\nthird", "one\ntwo"}), 0),
            list({"one\ntwo\nthird"}));
  // a line's middle is no line start, and an empty line start matches no letters
  EXPECT_EQ(SearchFor(QStringLiteral("cond"), list({"first\nsecond", "x\n"}), 0), QStringList());
  // letters beyond ASCII compare without their case too
  EXPECT_EQ(SearchFor(QStringLiteral("éco"), list({"École", "ECOLE", "Lycée école"}), 0),
            list({"École"}));
  EXPECT_EQ(SearchFor(QStringLiteral("ÉCO"), list({"École", "ECOLE", "Lycée école"}), 1),
            list({"École", "Lycée école"}));
  // anywhere, across lines, and blanks only offering everything
  EXPECT_EQ(SearchFor(QStringLiteral("nd\nth"), list({"second\nthird", "second third"}), 1),
            list({"second\nthird"}));
  EXPECT_EQ(SearchFor(QStringLiteral(" "), items, 1), items);
}

TEST(AutoCompleteMatchingTest, itemsBeginningWithTheTextComeFirstFromThreeMatches) {
  EXPECT_EQ(SearchFor(QStringLiteral("fuel"), list({"Auto:Fuel", "Fuel tax", "Home:Fuel oil"}), 1),
            list({"Fuel tax", "Auto:Fuel", "Home:Fuel oil"}));
  EXPECT_EQ(SearchFor(QStringLiteral("fuel"), list({"Auto:Fuel", "Fuel tax"}), 1),
            list({"Auto:Fuel", "Fuel tax"}));
}

TEST(AutoCompleteMatchingTest, specialCharactersMatchAsWritten) {
  const QStringList items =
      list({"Dr. Smith (dentist)", "Dr X Smith", "50% + tip", "500 tip", "[Savings]", "Savings"});
  EXPECT_EQ(SearchFor(QStringLiteral("Dr. Smith (d"), items, 0), list({"Dr. Smith (dentist)"}));
  EXPECT_EQ(SearchFor(QStringLiteral("50% + t"), items, 0), list({"50% + tip"}));
  EXPECT_EQ(SearchFor(QStringLiteral("[sav"), items, 1), list({"[Savings]"}));
  EXPECT_EQ(AutoCompleteMatching::WrapSpecialChars(QStringLiteral("a\\^$.|?*+()[]{}b")),
            QStringLiteral("a\\\\\\^\\$\\.\\|\\?\\*\\+\\(\\)\\[\\]\\{\\}b"));
}

}  // namespace
