// The entry form's date typed as a person types it: erased from its end with Backspace
// through the separators, or selected whole with Ctrl+A, then typed again and left with Tab.
#include <gtest/gtest.h>

#include <QTest>

#include "FormTestSupport.h"
#include "platform/services/Clock.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"

namespace {

// Each case builds its own window, puts a known date in the field, sends keys to whatever holds
// the focus and compares the field twice: as typed, and after Tab has turned the text into a date.
class DateTypingTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Transactions::InstallTransactionHosts();
    checking = account(QStringLiteral("Checking"));
  }
  void TearDown() override {
    Platform::Clock::reset();
    // The default locale belongs to the whole process and every case changes it, so without this
    // later tests would run under the last case's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FormTest::TearDown();
  }
  qint64 checking = 0;
};

// A step of a sequence: keys typed as text, or one key pressed a number of times.
struct Step {
  // An empty text marks a key step. The loop that plays the steps chooses by this alone.
  QString text;
  Qt::Key key = Qt::Key_unknown;
  int times = 1;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
Step typed(const char* text) { return {QString::fromLatin1(text)}; }
Step pressed(Qt::Key key, int times = 1, Qt::KeyboardModifiers m = Qt::NoModifier) {
  return {QString(), key, times, m};
}

TEST_F(DateTypingTest, backspaceAndSelectAllLetTheWholeDateBeTypedAgainInTwoLocales) {
  // End puts the cursor behind the year, so the counts below erase from there. Of "23/01/2027", 5
  // presses leave "23/01" and 7 leave "23/", to which "2/25" adds up to "23/2/25". Twelve presses
  // are more than either locale's text has, so the surplus ones meet an empty field.
  const Step end = pressed(Qt::Key_End);
  const Step selectAll = pressed(Qt::Key_A, 1, Qt::ControlModifier);
  struct Case {
    const char* name;
    const char* locale;
    std::vector<Step> steps;
    const char* before;  // the text shown before Tab
    QDate meant;
  };
  // The field shows 23 January 2027 when the user comes to it.
  const Case cases[] = {
      {"gb erased then typed",
       "en_GB",
       {end, pressed(Qt::Key_Backspace, 12), typed("20/12/2026")},
       "20/12/2026",
       QDate(2026, 12, 20)},
      {"gb erased to the month",
       "en_GB",
       {end, pressed(Qt::Key_Backspace, 5)},
       "23/01",
       QDate(2027, 1, 23)},
      {"gb year retyped",
       "en_GB",
       {end, pressed(Qt::Key_Backspace, 4), typed("2031")},
       "23/01/2031",
       QDate(2031, 1, 23)},
      {"gb month and year retyped",
       "en_GB",
       {end, pressed(Qt::Key_Backspace, 7), typed("2/25")},
       "23/2/25",
       QDate(2025, 2, 23)},
      {"gb select all",
       "en_GB",
       {selectAll, typed("20/12/2026")},
       "20/12/2026",
       QDate(2026, 12, 20)},
      {"gb fifth year digit refused",
       "en_GB",
       {selectAll, typed("20/12/20265")},
       "20/12/2026",
       QDate(2026, 12, 20)},
      {"gb typing then select all",
       "en_GB",
       {typed("15/1"), selectAll, typed("2/3/24")},
       "2/3/24",
       QDate(2024, 3, 2)},
      {"us erased then typed",
       "en_US",
       {end, pressed(Qt::Key_Backspace, 12), typed("12/15/2026")},
       "12/15/2026",
       QDate(2026, 12, 15)},
      {"us select all",
       "en_US",
       {selectAll, typed("12/15/2026")},
       "12/15/2026",
       QDate(2026, 12, 15)},
      {"us fifth year digit refused",
       "en_US",
       {end, pressed(Qt::Key_Backspace, 4), typed("20261")},
       "1/23/2026",
       QDate(2026, 1, 23)},
  };
  // Today lies in 2026 and the shown date in 2027, so the case erased to "23/01" tells where the
  // missing year comes from: 2027 is expected, the year of the date shown.
  Platform::Clock::setNow(QDateTime(QDate(2026, 6, 10), QTime(9, 30)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QLocale locale{QString::fromLatin1(c.locale)};
    QLocale::setDefault(locale);
    Transactions::EditorArgs args;
    args.accountId = checking;
    args.viewingAccountId = checking;
    TransactionWindow w(args, false);
    TransactionContainer* e = w.mTransactionContainer;
    open(w, e);
    e->TransactionDate->setDateValue(QDateTime(QDate(2027, 1, 23), QTime(0, 0)));
    // The steps name no widget, so with the focus elsewhere the keys would go astray; the
    // assertion stops the test first.
    ASSERT_EQ(focused(), e->TransactionDate);
    for (const Step& s : c.steps) {
      if (!s.text.isEmpty()) type(s.text);
      // The test for an empty text keeps a typed step, whose times is 1 by default, from also
      // pressing Key_unknown.
      for (int i = 0; s.text.isEmpty() && i < s.times; ++i) key(s.key, s.modifiers);
    }
    EXPECT_EQ(e->TransactionDate->text(), QString::fromLatin1(c.before));
    key(Qt::Key_Tab);
    EXPECT_TRUE(in(e->NumberField));
    EXPECT_EQ(e->TransactionDate->SafeDateValue().date(), c.meant);
    // A short text such as "2/3/24" must come back written out in the field's own display format.
    EXPECT_EQ(e->TransactionDate->text(),
              locale.toString(c.meant, e->TransactionDate->displayFormat()));
    EXPECT_FALSE(e->TransactionDate->ImpossibleDateText());
    w.ButtonResult = 0;
    w.close();
  }
}

}  // namespace
