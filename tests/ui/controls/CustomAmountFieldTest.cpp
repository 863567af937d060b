// The amount field in a window: which keys it takes, what leaving it does, and the events its
// owner sees.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "data/preferences/Preferences.h"
#include "ui/controls/CustomAmountField.h"

namespace {

// Drives an amount field with simulated keys, pastes and focus changes inside a real, active
// dialog. Two neighbours make the effects visible: the default button counts each Return the field
// lets through, and the other button takes focus so that the field is left. The fixture rebuilds
// all widgets for each test, but the default locale and the decimal-point preference are global,
// so they are set again around the tests.
class CustomAmountFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Expected texts such as "12.50" need a point as the decimal separator, whatever the machine's
    // locale or an earlier test left behind.
    QLocale::setDefault(QLocale::c());
    field = new CustomAmountField(&window);
    other = new QPushButton(QStringLiteral("Other"), &window);
    other->move(0, 40);
    ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->move(0, 80);
    // A dialog clicks its default button when Return reaches it, so defaultPressed tells a
    // swallowed Return from one passed on.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++defaultPressed; });
    window.show();
    // Focus events need an active window. A failed ASSERT here makes gtest skip the test body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
  }
  // The preference is static and would leak into later tests; TearDown resets it even after a
  // failed assertion.
  void TearDown() override { Preferences::AutoInsertDecimalPoint = false; }

  // setText puts the text in without the key filter, so only the Return is under test.
  void typeAndReturn(const QString& text) {
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  QDialog window;
  CustomAmountField* field;
  QPushButton* other;
  QPushButton* ok;
  int defaultPressed = 0;
};

TEST_F(CustomAmountFieldTest, returnIsSwallowedOnlyWhenAnExpressionBecameItsValue) {
  // Multiplication binds first: 12 + 3*2 = 18. The cursor then stands after both digits, at 2.
  typeAndReturn(QStringLiteral("12+3*2"));
  EXPECT_EQ(field->text(), QStringLiteral("18"));
  EXPECT_EQ(field->cursorPosition(), 2);
  EXPECT_EQ(defaultPressed, 0);
  QTest::keyClick(field, Qt::Key_Return);  // now a plain number: the window gets Return
  EXPECT_EQ(defaultPressed, 1);
  // A trailing operator is dropped, yet the text still counts as an expression, so Enter is
  // swallowed and the count stays at 1.
  field->setText(QStringLiteral("5+"));
  QTest::keyClick(field, Qt::Key_Enter);
  EXPECT_EQ(field->text(), QStringLiteral("5"));
  EXPECT_EQ(defaultPressed, 1);
  // Stripping a currency sign is not an evaluation, so this Return goes on to the window and the
  // count rises to 2.
  typeAndReturn(QStringLiteral("$12.50"));
  EXPECT_EQ(field->text(), QStringLiteral("12.50"));
  EXPECT_EQ(defaultPressed, 2);
}

TEST_F(CustomAmountFieldTest, equalsEvaluatesOrIsTyped) {
  field->setText(QStringLiteral("2*4"));
  QTest::keyClick(field, '=');
  EXPECT_EQ(field->text(), QStringLiteral("8"));
  // A plain number has nothing to evaluate, so here the key is inserted as a character.
  field->setText(QStringLiteral("12.50"));
  QTest::keyClick(field, '=');
  EXPECT_EQ(field->text(), QStringLiteral("12.50="));
}

TEST_F(CustomAmountFieldTest, aRefusedValueKeepsTheTextAndDoesNotReachTheWindow) {
  // 5-8 is -3, which the field refuses until AllowNegative is set.
  typeAndReturn(QStringLiteral("5-8"));
  EXPECT_EQ(field->text(), QStringLiteral("5-8"));
  EXPECT_TRUE(field->HadError);
  EXPECT_EQ(defaultPressed, 0);
  typeAndReturn(QStringLiteral("1/0"));
  EXPECT_EQ(field->text(), QStringLiteral("1/0"));
  EXPECT_EQ(defaultPressed, 0);
  field->AllowNegative = true;
  typeAndReturn(QStringLiteral("5-8"));
  EXPECT_EQ(field->text(), QStringLiteral("-3"));
  EXPECT_FALSE(field->HadError);
  // A leading minus makes a negative number, not an expression. This Return therefore reaches the
  // window, while the one that turned "5-8" into -3 did not, and the count is 1.
  typeAndReturn(QStringLiteral("-12.50"));
  EXPECT_EQ(field->text(), QStringLiteral("-12.50"));
  EXPECT_EQ(defaultPressed, 1);
}

TEST_F(CustomAmountFieldTest, theOwnerSeesKeysFirstAndCanTakeThem) {
  QStringList keys;
  // The slot runs directly inside the signal, so the field can read the flag as soon as the emit
  // returns. Return arrives as "\r" and is taken; 'x' is left to the field, whose own filter drops
  // it.
  QObject::connect(field, &CustomAmountField::KeyDown, [&](const QString& key, bool* handled) {
    keys << key;
    *handled = key == QStringLiteral("\r");
  });
  field->setText(QStringLiteral("1+1"));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->text(), QStringLiteral("1+1"));
  EXPECT_EQ(defaultPressed, 0);
  QTest::keyClick(field, 'x');
  EXPECT_EQ(keys, (QStringList{QStringLiteral("\r"), QStringLiteral("x")}));
  EXPECT_EQ(field->text(), QStringLiteral("1+1")) << "a letter is no part of an amount";
}

TEST_F(CustomAmountFieldTest, onlyWhatAnAmountHoldsGetsInAndAltReachesTheWindowsButtons) {
  auto* post = new QPushButton(QStringLiteral("&Post"), &window);
  post->move(0, 120);
  post->show();
  int posted = 0;
  QObject::connect(post, &QPushButton::clicked, [&] { ++posted; });
  struct Case {
    QLocale locale;
    QString typed, shown, keypadPoint, pasted;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "50.00p", "50.00", "50.", "£1,234.50"},
      // A point under a comma locale is its decimal point, never lost: 50.00 is not 5000.
      {QLocale(QLocale::French, QLocale::France), "50.00p", "50,00", "50,", "12 345,50 €"},
      // Where the point groups thousands it stays what it is; the keypad's key is the decimal.
      {QLocale(QLocale::German, QLocale::Germany), "1.250,5x", "1.250,5", "50,", "-(3+4)*2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, c.typed);
    EXPECT_EQ(field->text(), c.shown);
    // Alt+P must trigger the button's mnemonic and leave no "p" in the field.
    QTest::keyClick(field, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier);  // no button has Q: nothing at all
    EXPECT_EQ(field->text(), c.shown);
    // The count of posts runs on across the locales, so the expected total is the case's index
    // plus one. The wait is needed because a mnemonic presses its button with a short animation
    // before it clicks.
    const int pressed = int(&c - cases) + 1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return posted == pressed; })) << posted;

    field->clear();
    QTest::keyClicks(field, QStringLiteral("50"));
    // The keypad modifier makes the difference: under German this key gives "50,", while the
    // ordinary point in "1.250,5" stays a point.
    QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier, 0);
    EXPECT_EQ(field->text(), c.keypadPoint);

    // A paste is held to the same rule: currency signs pass (leaving strips them), words do
    // not; text the program set stays editable.
    field->clear();
    QApplication::clipboard()->setText(c.pasted);
    field->paste();
    EXPECT_EQ(field->text(), c.pasted);
    field->clear();
    // The paste is refused as a whole: the field stays empty and does not keep the "12".
    QApplication::clipboard()->setText(QStringLiteral("12 EUR"));
    field->paste();
    EXPECT_TRUE(field->text().isEmpty());
    field->setText(QStringLiteral("USD 5"));
    // Moves the cursor to the end without selecting, so "0" extends "USD 5" to "USD 50" and the
    // "y" is dropped.
    field->end(false);
    QTest::keyClicks(field, QStringLiteral("0y"));
    EXPECT_EQ(field->text(), QStringLiteral("USD 50"));
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(CustomAmountFieldTest, leavingTheFieldEvaluatesThenInsertsTheDecimalPointThenTellsTheOwner) {
  Preferences::AutoInsertDecimalPoint = true;
  QStringList seen;
  // Records the text at the moment of the signal, which proves that evaluation and point insertion
  // are finished before the owner hears of it.
  QObject::connect(field, &CustomAmountField::LostFocus, [&] { seen << field->text(); });
  // 1000+500 becomes 1500 and then 15.00. "12" is too short to gain a point, "12.3" already has
  // one, and the refused "5-8" stays as typed.
  const std::pair<const char*, const char*> cases[] = {
      {"1000+500", "15.00"}, {"1234", "12.34"}, {"12", "12"}, {"12.3", "12.3"}, {"5-8", "5-8"}};
  for (const auto& [typed, shown] : cases) {
    field->setFocus();
    field->setText(QString::fromLatin1(typed));
    other->setFocus();
    EXPECT_EQ(field->text(), QString::fromLatin1(shown)) << typed;
  }
  EXPECT_EQ(seen, (QStringList{"15.00", "12.34", "12", "12.3", "5-8"}));
  // The preference is read when the field is left, so the same field now keeps 1234 whole.
  Preferences::AutoInsertDecimalPoint = false;
  field->setFocus();
  field->setText(QStringLiteral("1234"));
  other->setFocus();
  EXPECT_EQ(field->text(), QStringLiteral("1234"));
}

}  // namespace
