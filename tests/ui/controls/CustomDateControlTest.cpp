// The date field as a user types into it: whole dates with their separators in several
// locales, Tab between fields, shortcuts, the owner's first look at each key, and two-digit
// years.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/services/Clock.h"
#include "ui/controls/CustomDateControl.h"

// Dates in failure messages as people read them.
inline void PrintTo(const QDate& date, std::ostream* os) {
  *os << date.toString(Qt::ISODate).toStdString();
}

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
  QObject::connect(field, &CustomDateControl::KeyDown, [](const QString& key, bool* handled) {
    *handled = key == QStringLiteral("t");
  });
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

// A form as users meet it: a field before, two date fields, a button after; the user Tabs
// into the first date field, types a date, Tabs to the second, types another, Tabs on.
class TypedDatesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Platform::Clock::reset();
    QLocale::setDefault(QLocale::c());
  }
  struct Form {
    QDialog window;
    QLineEdit* before;
    CustomDateControl* first;
    CustomDateControl* second;
    QPushButton* after;
  };
  std::unique_ptr<Form> makeForm(const QLocale& locale) {
    QLocale::setDefault(locale);
    Platform::Clock::setNow(QDateTime(QDate(2019, 7, 20), QTime(9, 30)));
    auto form = std::make_unique<Form>();
    auto* layout = new QVBoxLayout(&form->window);
    form->before = new QLineEdit(&form->window);
    form->first = new CustomDateControl(&form->window);
    form->second = new CustomDateControl(&form->window);
    form->after = new QPushButton(QStringLiteral("OK"), &form->window);
    for (QWidget* w :
         std::initializer_list<QWidget*>{form->before, form->first, form->second, form->after})
      layout->addWidget(w);
    form->window.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form->window));
    form->before->setFocus();
    return form;
  }
  // Tab into the first field, the first text, Tab, the second text, Tab.
  static void typeBoth(Form& form, const QString& first, const QString& second) {
    QTest::keyClick(form.before, Qt::Key_Tab);
    EXPECT_TRUE(form.first->hasFocus());
    QTest::keyClicks(form.first, first);
    QTest::keyClick(form.first, Qt::Key_Tab);
    EXPECT_TRUE(form.second->hasFocus()) << "Tab leaves the field";
    QTest::keyClicks(form.second, second);
    QTest::keyClick(form.second, Qt::Key_Tab);
    EXPECT_TRUE(form.after->hasFocus());
  }
};

TEST_F(TypedDatesTest, wholeDatesTypedWithTheirSeparatorsAreTheDatesMeantInEveryLocale) {
  struct Case {
    const char* locale;
    const char* typed;
    QDate meant;
  };
  const Case cases[] = {
      {"en_US", "11/5/2025", QDate(2025, 11, 5)},  {"en_US", "03/01/2024", QDate(2024, 3, 1)},
      {"en_US", "3/1/24", QDate(2024, 3, 1)},      {"en_US", "12/31/2024", QDate(2024, 12, 31)},
      {"en_US", "7/4/2026", QDate(2026, 7, 4)},    {"en_GB", "01/03/2024", QDate(2024, 3, 1)},
      {"en_GB", "1/3/24", QDate(2024, 3, 1)},      {"en_GB", "31/12/2024", QDate(2024, 12, 31)},
      {"en_GB", "5/11/2025", QDate(2025, 11, 5)},  {"de_DE", "05.11.2025", QDate(2025, 11, 5)},
      {"de_DE", "5.11.25", QDate(2025, 11, 5)},    {"de_DE", "1.3.2024", QDate(2024, 3, 1)},
      {"de_DE", "29.02.2024", QDate(2024, 2, 29)}, {"C", "01/03/2024", QDate(2024, 3, 1)},
      {"C", "1/3/24", QDate(2024, 3, 1)},          {"C", "31/12/2025", QDate(2025, 12, 31)},
  };
  for (const Case& c : cases) {
    const QLocale locale = QString::fromLatin1(c.locale) == QLatin1String("C")
                               ? QLocale::c()
                               : QLocale(QString::fromLatin1(c.locale));
    auto form = makeForm(locale);
    const QString text = QString::fromLatin1(c.typed);
    typeBoth(*form, text, text);
    const std::string where = std::string(c.locale) + " " + c.typed;
    EXPECT_EQ(form->first->SafeDateValue().date(), c.meant) << where;
    EXPECT_EQ(form->second->SafeDateValue().date(), c.meant) << where;
    EXPECT_EQ(form->first->text(), locale.toString(c.meant, form->first->displayFormat())) << where;
  }
}

TEST_F(TypedDatesTest, aMonthNamingLocaleTakesNumericDatesAndKeepsMinusForThePreviousDay) {
  auto form = makeForm(QLocale::c());
  EXPECT_EQ(QLocale::c().dateFormat(QLocale::ShortFormat).count(QLatin1String("MMM")), 1);
  EXPECT_FALSE(form->first->displayFormat().contains(u'-'));
  EXPECT_FALSE(form->first->displayFormat().contains(QLatin1String("MMM")));
  typeBoth(*form, QStringLiteral("01/03/2024"), QStringLiteral("2/3/24"));
  EXPECT_EQ(form->first->SafeDateValue().date(), QDate(2024, 3, 1));
  form->first->setFocus();
  QTest::keyClick(form->first, '-');
  EXPECT_EQ(form->first->SafeDateValue().date(), QDate(2024, 2, 29));
  QTest::keyClick(form->first, '+');
  EXPECT_EQ(form->first->SafeDateValue().date(), QDate(2024, 3, 1));
}

// What a user meets typing over the whole date, either Tabbed into (the day selected) or
// after Ctrl+A, and Tabbing on: the field ends showing the date its owner reads, and a text
// that is no date (a month-first date in a day-first order, 31 February, cleared) puts the
// date it had back on show.
TEST_F(TypedDatesTest, leftWithTabTheFieldShowsTheDateItsOwnerReads) {
  struct Case {
    const char* locale;
    const char* typed;  // empty: the date cleared with Backspace
    QDate meant;        // invalid: the date before stays
  };
  const QDate before(2023, 6, 15);
  const Case cases[] = {
      {"en_GB", "20/01/2027", QDate(2027, 1, 20)},
      {"en_GB", "01/20/2027", {}},
      {"en_GB", "31/02/2024", {}},
      {"en_GB", "20/1/27", QDate(2027, 1, 20)},
      {"en_GB", "4/3/24", QDate(2024, 3, 4)},
      {"en_GB", "", {}},
      {"en_US", "1/20/2027", QDate(2027, 1, 20)},
      {"en_US", "20/01/2027", {}},
      {"en_US", "2/30/2024", {}},
      {"en_US", "01/20/27", QDate(2027, 1, 20)},
      {"en_US", "", {}},
      {"de_DE", "20.01.2027", QDate(2027, 1, 20)},
      {"de_DE", "01.20.2027", {}},
  };
  for (const Case& c : cases) {
    for (const bool selectAll : {false, true}) {
      const QString typed = QString::fromLatin1(c.typed);
      if (typed.isEmpty() && !selectAll) continue;
      const QLocale locale{QString::fromLatin1(c.locale)};
      auto form = makeForm(locale);
      form->first->setDateValue(QDateTime(before, QTime(0, 0)));
      QTest::keyClick(form->before, Qt::Key_Tab);
      ASSERT_TRUE(form->first->hasFocus());
      if (selectAll) QTest::keyClick(form->first, Qt::Key_A, Qt::ControlModifier);
      if (typed.isEmpty()) QTest::keyClick(form->first, Qt::Key_Backspace);
      QTest::keyClicks(form->first, typed);
      QTest::keyClick(form->first, Qt::Key_Tab);
      const std::string where =
          std::string(c.locale) + " \"" + c.typed + (selectAll ? "\" after Ctrl+A" : "\"");
      EXPECT_TRUE(form->second->hasFocus()) << where;
      const QDate meant = c.meant.isValid() ? c.meant : before;
      EXPECT_EQ(form->first->SafeDateValue().date(), meant) << where;
      EXPECT_EQ(form->first->text(), locale.toString(meant, form->first->displayFormat())) << where;
      EXPECT_FALSE(form->first->ImpossibleDateText()) << where;
    }
  }
}

// Return in a text that is no date shows the date back and goes no further; Return again is
// the window's.
TEST_F(TypedDatesTest, returnOnATextThatIsNoDateShowsTheDateBackFirst) {
  auto form = makeForm(QLocale(QStringLiteral("en_GB")));
  form->after->setDefault(true);
  int pressed = 0;
  QObject::connect(form->after, &QPushButton::clicked, [&] { ++pressed; });
  form->first->setDateValue(QDateTime(QDate(2023, 6, 15), QTime(0, 0)));
  QTest::keyClick(form->before, Qt::Key_Tab);
  QTest::keyClicks(form->first, QStringLiteral("01/20/2027"));
  EXPECT_EQ(form->first->text(), QStringLiteral("01/20/2027"));
  QTest::keyClick(form->first, Qt::Key_Return);
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(form->first->text(), QStringLiteral("15/06/2023"));
  QTest::keyClick(form->first, Qt::Key_Return);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(form->first->SafeDateValue().date(), QDate(2023, 6, 15));
}

// An owner that refuses to save a date that does not exist keeps it on show.
TEST_F(TypedDatesTest, aDateThatDoesNotExistKeepsTheValueAndBackspaceCorrects) {
  auto form = makeForm(QLocale(QStringLiteral("en_GB")));
  form->first->setKeepsImpossibleText(true);
  form->first->setDateValue(QDateTime(QDate(2023, 6, 15), QTime(0, 0)));
  form->second->setDateValue(QDateTime(QDate(2023, 6, 15), QTime(0, 0)));
  typeBoth(*form, QStringLiteral("31/02/2024"), QStringLiteral("1/4/2025"));
  // The value is untouched, and the text stays as typed for the owner to refuse.
  EXPECT_EQ(form->first->SafeDateValue().date(), QDate(2023, 6, 15));
  EXPECT_EQ(form->first->text(), QStringLiteral("31/02/2024"));
  EXPECT_EQ(form->first->ImpossibleDateText(), QStringLiteral("31/02/2024"));
  EXPECT_EQ(form->second->SafeDateValue().date(), QDate(2025, 4, 1));
  EXPECT_FALSE(form->second->ImpossibleDateText());

  // A slip mended with Backspace: "2/" becomes "1/".
  // Tabbed back into, the field shows the date that does not exist selected, to be typed over.
  form->before->setFocus();
  QTest::keyClick(form->before, Qt::Key_Tab);
  ASSERT_TRUE(form->first->hasFocus());
  EXPECT_EQ(form->first->text(), QStringLiteral("31/02/2024"));
  QTest::keyClicks(form->first, QStringLiteral("2/"));
  QTest::keyClick(form->first, Qt::Key_Backspace);
  QTest::keyClick(form->first, Qt::Key_Backspace);
  QTest::keyClicks(form->first, QStringLiteral("1/3/2024"));
  QTest::keyClick(form->first, Qt::Key_Return);
  EXPECT_EQ(form->first->SafeDateValue().date(), QDate(2024, 3, 1));
  EXPECT_FALSE(form->first->ImpossibleDateText());
}

TEST_F(TypedDatesTest, aDateSetBeforeTheFirstShowIsKeptThroughTheOpenStep) {
  QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
  QDialog dialog;
  auto* date = new CustomDateControl(&dialog);
  QDateTime atOpen;
  // The owner's open handler still runs first and sees today.
  QObject::connect(date, &CustomDateControl::Open, [&] { atOpen = date->DateValue(); });
  date->setDateValue(QDateTime(QDate(2024, 7, 4), QTime(0, 0)));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(atOpen.date(), QDate(2026, 1, 10));
  EXPECT_EQ(date->SafeDateValue().date(), QDate(2024, 7, 4));
}

}  // namespace
