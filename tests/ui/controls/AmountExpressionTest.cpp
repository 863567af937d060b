// The amount field's arithmetic and what Return or leaving the field makes of its text.
#include <gtest/gtest.h>

#include "ui/controls/AmountExpression.h"

namespace {

// Runs a table of typed texts through CheckExpression and compares the text, the replaced flag and
// the refused flag it hands back, then tests the parts beneath it on their own. Evaluate leaves
// its value in mResult and its failure in HadError. The AmountNumbers functions turn text into a
// number and back, with the decimal separator passed in. InsertDecimalPoint is tested last,
// without an expression object. The tests share no state, so they can run in any order.
struct Case {
  const char* typed;
  bool allowNegative;
  const char* shown;
  bool replaced;  // Return swallowed because an expression became its value
  bool refused;   // kept as typed, with a beep
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// A failing case is then named by its typed text instead of a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class CheckExpressionTest : public ::testing::TestWithParam<Case> {};

TEST_P(CheckExpressionTest, givesTheFieldItsText) {
  const Case& c = GetParam();
  // A fresh object per case, so HadError cannot carry over from another one.
  AmountExpression expression(u'.');
  const auto outcome = expression.CheckExpression(QString::fromUtf8(c.typed), c.allowNegative);
  EXPECT_EQ(outcome.text, QString::fromUtf8(c.shown));
  EXPECT_EQ(outcome.replaced, c.replaced);
  EXPECT_EQ(outcome.refused, c.refused);
  // Checked in one direction only: a refusal must set HadError, while the other cases leave the
  // flag open.
  if (c.refused) {
    EXPECT_TRUE(expression.HadError);
  }
}

// Powers group from the left: 2^3^2 is 8^2 = 64, not 2^9 = 512. In doubles 0.3-0.1-0.2 ends just
// below zero, yet it must show 0 and not be refused as negative. 1/(1/0) is refused although
// dividing by infinity would give a finite 0, so an inner overflow has to count. USD$$$12 loses
// exactly five characters, which leaves one $ standing. A lone -12.50 loses its minus, but the
// computed -5-3 is refused. Blanks around a 7 are trimmed, while a text of blanks alone comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    AmountField, CheckExpressionTest,
    ::testing::Values(
        // precedence and chains
        Case{"12+3*2", false, "18", true, false}, Case{"10-2-3", false, "5", true, false},
        Case{"8/2/2", false, "2", true, false}, Case{"2^3^2", false, "64", true, false},
        Case{"3*2^2", false, "12", true, false}, Case{"2^2*3", false, "12", true, false},
        Case{"(40-2.5)/3", false, "12.5", true, false},
        // brackets of every kind, nested, and next to numbers
        Case{"(1+2)*3", false, "9", true, false}, Case{"[1+2]*{2}", false, "6", true, false},
        Case{"((2+3)*2)", false, "10", true, false}, Case{"2(3+1)", false, "8", true, false},
        Case{"(3+1)2", false, "8", true, false}, Case{"(1+1)(2+2)", false, "8", true, false},
        Case{"2-(-5)", false, "7", true, false}, Case{"2*(1-4)", true, "-6", true, false},
        // trailing operators dropped, negative operands after an operator
        Case{"5+", false, "5", true, false}, Case{"5^-1", false, "0.2", true, false},
        Case{"0.1+0.2", false, "0.3", true, false}, Case{"0.3-0.1-0.2", false, "0", true, false},
        Case{"1/3", false, "0.3333333333", true, false}, Case{" 5 + 3 ", false, "8", true, false},
        // negative values: shown where allowed, otherwise kept as typed and refused
        Case{"5-8", true, "-3", true, false}, Case{"5-8", false, "5-8", false, true},
        Case{"5*-3", false, "5*-3", false, true}, Case{"-5-3", false, "-5-3", false, true},
        Case{"-5*-3", false, "15", true, false},
        // plain numbers keep their form; a typed leading minus is dropped where not allowed
        Case{"12.50", false, "12.50", false, false}, Case{"-12.50", false, "12.50", false, false},
        Case{"-12.50", true, "-12.50", false, false}, Case{"  7 ", false, "7", false, false},
        // invalid text: up to five leading non-digits dropped, the rest as typed
        Case{"$12.50", false, "12.50", false, false}, Case{"abc", false, "", false, false},
        Case{"5**3", false, "5**3", false, false}, Case{"(1+2", false, "1+2", false, false},
        Case{"USD$$$12", false, "$12", false, false}, Case{"()", false, "", false, false},
        Case{")1(", false, "1(", false, false}, Case{"1+2=", false, "1+2=", false, false},
        // not a finite number: kept, never shown as inf or nan
        Case{"1/0", false, "1/0", false, true}, Case{"0/0", true, "0/0", false, true},
        Case{"1/(1/0)", false, "1/(1/0)", false, true},
        Case{"10^400", false, "10^400", false, true},
        // beyond the money type's range: refused like any other value it cannot hold
        Case{"1e20*1e20", false, "1e20*1e20", false, false},
        Case{"10^20*10^20", false, "10^20*10^20", false, true},
        Case{"999999999*999999999", false, "999999999*999999999", false, true},
        Case{"-10^16", true, "-10^16", false, true},
        Case{"99999999999999999999", false, "99999999999999999999", false, true},
        Case{"922337203685477", false, "922337203685477", false, false},
        Case{"900000000000000+1", false, "900000000000001", true, false},
        Case{"123456789.123456789*1", false, "123456789.123457", true, false},
        // nothing to do
        Case{"", false, "", false, false}, Case{"   ", false, "   ", false, false}));

// One object is used throughout on purpose: success, failure, success again shows that HadError
// describes the latest evaluation only.
TEST(AmountExpressionTest, evaluateReportsTheValueWithoutTouchingAnything) {
  AmountExpression expression(u'.');
  EXPECT_TRUE(expression.Evaluate(QStringLiteral("2+2")));
  EXPECT_EQ(expression.mResult, QStringLiteral("4"));
  EXPECT_FALSE(expression.HadError);
  EXPECT_FALSE(expression.Evaluate(QStringLiteral("2+*2")));
  EXPECT_TRUE(expression.HadError);
  EXPECT_TRUE(expression.Evaluate(QStringLiteral("1")));  // a new evaluation clears the error
  EXPECT_FALSE(expression.HadError);
}

// The separator given to the constructor governs both directions: 1,5+2,25 is read with commas and
// 3,75 is written with one.
TEST(AmountExpressionTest, aCommaLocaleReadsAndWritesCommas) {
  AmountExpression expression(u',');
  auto outcome = expression.CheckExpression(QStringLiteral("1,5+2,25"), false);
  EXPECT_EQ(outcome.text, QStringLiteral("3,75"));
  EXPECT_TRUE(outcome.replaced);
  outcome = expression.CheckExpression(QStringLiteral("1.5"), false);  // not a number there
  EXPECT_EQ(outcome.text, QStringLiteral("1.5"));
  EXPECT_FALSE(outcome.replaced);
}

// The texts must already be in the form writeNumber produces. A text such as 12.50 would not
// survive, since a number does not remember its trailing zero. The 21-digit entry also shows that
// large values are written out without an exponent.
TEST(AmountNumbersTest, writingAndReadingAreInverses) {
  for (const char* text : {"0", "12.5", "-3", "1234567.89", "0.0001", "100000000000000000000",
                           "123456789012.123", "0.3333333333"}) {
    const QString t = QString::fromLatin1(text);
    // ASSERT ends the test here, so readNumber is never given a text that isNumeric turned down.
    ASSERT_TRUE(AmountNumbers::isNumeric(t, u'.')) << text;
    EXPECT_EQ(AmountNumbers::writeNumber(AmountNumbers::readNumber(t, u'.'), u'.'), t);
  }
  // Turned down are a sign or point without digits, an exponent, a leading plus, a grouping comma,
  // an inner blank, a second point, a doubled minus and the empty text.
  for (const char* text : {"-", ".", "1e5", "+1", "1,000", "1 0", "1.2.3", "--1", ""})
    EXPECT_FALSE(AmountNumbers::isNumeric(QString::fromLatin1(text), u'.')) << text;
}

TEST(AmountNumbersTest, largeNumbersShowAtMostFifteenSignificantDigits) {
  struct Case {
    double value;
    const char* written;
  };
  // Digits past the fifteenth are rounded away and zeros hold their places: 123456789012345678
  // becomes 123456789012346 followed by 000. The same rounding turns 0.1 + 0.2, which is slightly
  // above 0.3 in doubles, into 0.3.
  const Case cases[] = {{1e40, "10000000000000000000000000000000000000000"},
                        {123456789012345678.0, "123456789012346000"},
                        {-98765432109876543210.0, "-98765432109876500000"},
                        {922337203685477.0, "922337203685477"},
                        {0.1 + 0.2, "0.3"}};
  for (const Case& c : cases) {
    const QString written = AmountNumbers::writeNumber(c.value, u'.');
    EXPECT_EQ(written, QString::fromLatin1(c.written));
    QString digits = written;
    // The sign and the point go first, because the loop below would count them as non-zero
    // characters.
    digits.remove(u'-').remove(u'.');
    qsizetype significant = 0;
    // Counting non-zero digits leaves out the padding zeros, but inner zeros too:
    // 123456789012346000 counts 14, not 15. The exact comparison above pins down the digits
    // themselves.
    for (QChar ch : digits) significant += ch != u'0';
    EXPECT_LE(significant, 15) << c.written;
  }
}

// From three digits on, the last two become decimals: 123 gives 1.23. The minus is not counted as
// a digit, so -12 stays while -1234 becomes -12.34. A text that already has a point, an expression
// and the empty text come back unchanged.
TEST(AmountExpressionTest, insertsTheDecimalPointIntoPlainNumbersOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234", "12.34"}, {"123", "1.23"},     {"12", "12"},   {"5", "5"},     {"12.3", "12.3"},
      {"1500", "15.00"}, {"-1234", "-12.34"}, {"-12", "-12"}, {"5-8", "5-8"}, {"1/0", "1/0"},
      {"", ""}};
  for (const auto& [typed, shown] : cases)
    EXPECT_EQ(AmountExpression::InsertDecimalPoint(QString::fromLatin1(typed), u'.'),
              QString::fromLatin1(shown))
        << typed;
}

}  // namespace
