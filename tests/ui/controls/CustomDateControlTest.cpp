// The date field as a user types into it: shortcuts, the owner's first look at each key, and
// two-digit years.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/services/Clock.h"
#include "ui/controls/CustomDateControl.h"

namespace {

class CustomDateControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Platform::Clock::setNow(QDateTime(QDate(2024, 2, 10), QTime(9, 30)));
    field = new CustomDateControl(&window);
    other = new QPushButton(&window);
    other->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
  }
  void TearDown() override {
    Platform::Clock::reset();
    QLocale::setDefault(QLocale::c());
  }

  QDialog window;
  CustomDateControl* field;
  QPushButton* other;
};

TEST_F(CustomDateControlTest, opensAtTodayBeforeTheOwnersOpen) {
  QDialog dialog;
  auto* date = new CustomDateControl(&dialog);
  QDateTime seen;
  QObject::connect(date, &CustomDateControl::Open, [&] { seen = date->DateValue(); });
  Platform::Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
  dialog.show();
  EXPECT_EQ(seen, QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
  EXPECT_EQ(date->displayFormat(), QStringLiteral("M/d/yyyy"));
}

TEST_F(CustomDateControlTest, shortcutKeysSetTheDateAndOtherKeysReachTheControl) {
  field->setDateValue(QDateTime(QDate(2024, 1, 31), QTime(15, 0)));
  QTest::keyClick(field, '+');
  EXPECT_EQ(field->DateValue(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
  QTest::keyClick(field, 'r');
  EXPECT_EQ(field->DateValue(), QDateTime(QDate(2024, 12, 31), QTime(9, 30)));
  QTest::keyClick(field, 'T', Qt::ShiftModifier);
  EXPECT_EQ(field->DateValue(), QDateTime(QDate(2024, 2, 10), QTime(9, 30)));
  QTest::keyClick(field, 'h');
  EXPECT_EQ(field->SafeDateValue(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
  field->setDateValue(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
  QTest::keyClick(field, '-');
  EXPECT_EQ(field->DateValue().date(), QDate(2024, 2, 29));
  QTest::keyClick(field, 'x');
  EXPECT_EQ(field->DateValue().date(), QDate(2024, 2, 29));
}

TEST_F(CustomDateControlTest, anOwnerThatTakesAKeyKeepsTheFieldUnchanged) {
  field->setDateValue(QDateTime(QDate(2020, 5, 5), QTime(0, 0)));
  QObject::connect(field, &CustomDateControl::KeyDown,
                   [](const QString& key, bool* handled) { *handled = key == QStringLiteral("t"); });
  QTest::keyClick(field, 't');
  EXPECT_EQ(field->DateValue().date(), QDate(2020, 5, 5));
  QTest::keyClick(field, 'y');
  EXPECT_EQ(field->DateValue().date(), QDate(2024, 1, 1));
}

TEST_F(CustomDateControlTest, aTwoDigitYearIsTakenIntoThe2000s) {
  field->setDateValue(QDateTime(QDate(2019, 3, 1), QTime(0, 0)));
  field->setSelectedSection(QDateTimeEdit::YearSection);
  QTest::keyClicks(field, QStringLiteral("24"));
  EXPECT_EQ(field->DateValue().date(), QDate(2024, 3, 1));  // read while still typing
  other->setFocus();
  EXPECT_EQ(field->text(), QStringLiteral("3/1/2024"));
  field->setDateValue(QDateTime(QDate(24, 6, 1), QTime(0, 0)));
  EXPECT_EQ(field->DateValue().date(), QDate(2024, 6, 1));
}

}  // namespace
