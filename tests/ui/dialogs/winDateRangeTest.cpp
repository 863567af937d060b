// The register's view dialog: the choice and hide settings it opens with, what OK, Cancel and
// the close box leave in the preferences, and the custom range through the two-date dialog.
#include <QCheckBox>
#include <QRadioButton>

#include "UiTestSupport.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/dialogs/DateWindows.h"
#include "ui/dialogs/winDateRange.h"

namespace {

// The preferences and the clock are shared by the whole process, so both are put back before and
// after each test. With the clock fixed, "today" is 20 March 2024 on whatever day the tests run.
class winDateRangeTest : public UiTest::WindowTest {
 protected:
  void SetUp() override {
    UiTest::WindowTest::SetUp();
    Preferences::ResetAllToDefaults();
    Platform::Clock::setNow(QDateTime(QDate(2024, 3, 20), QTime(14, 30)));
  }
  void TearDown() override {
    Platform::Clock::reset();
    Preferences::ResetAllToDefaults();
    UiTest::WindowTest::TearDown();
  }

  // Opens the dialog as the register pane does; `act` works in it, `pick` in the two-date
  // dialog when that opens.
  qint64 run(const std::function<void(winDateRange*)>& act,
             const std::function<void(DateRangeWindow*)>& pick = {}) {
    // The two-date dialog opens from within the first one, so this handler is entered a second
    // time while act is still running. The window's type decides which callback gets it.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* dialog = qobject_cast<winDateRange*>(w)) return act(dialog);
      auto* dates = qobject_cast<DateRangeWindow*>(w);
      ASSERT_TRUE(dates);
      // The count runs on over all the run() calls of one test, so a second opening is expected to
      // read 2.
      ++dateDialogs;
      if (pick) pick(dates);
    });
    auto* window = new winDateRange;
    const qint64 result = UI::OpenWindow(window, true, true, nullptr);
    // The window is still the caller's after OpenWindow returns, so it is deleted here, once the
    // answer has been taken.
    delete window;
    return result;
  }

  // Gives nullptr when no button is checked, as happens for a stored value that has no button,
  // such as 5 or -1.
  static QRadioButton* selected(winDateRange* w) {
    for (QRadioButton* b : {w->btnAllTransactions, w->btnThisWeeks, w->btnThisMonths,
                            w->btnThisYears, w->btnLast12Months, w->btnCustomDateRange})
      if (b->isChecked()) return b;
    return nullptr;
  }
  static void ok(winDateRange* w) { w->OKCancelButtonsContainer1->OKButton()->Push(); }

  int dateDialogs = 0;
};

TEST_F(winDateRangeTest, opensOnTheStoredChoiceAndOkStoresTheChoiceAndTheHideSettings) {
  struct Case {
    qint64 stored;
    const char* opensWith;  // nullptr: none selected
    const char* choose;     // nullptr: leave it
    qint64 expected;
  };
  // The stored numbers do not follow the order of the buttons: 0 is all, 4 the week, 1 the month,
  // 2 the year, 8 the last 12 months and 3 the custom range. With 5 nothing is selected, and OK
  // must leave the 5 as it is rather than replace it with a default.
  const Case cases[] = {
      {8, "btnLast12Months", nullptr, 8},
      {0, "btnAllTransactions", "btnThisWeeks", 4},
      {4, "btnThisWeeks", "btnThisMonths", 1},
      {1, "btnThisMonths", "btnThisYears", 2},
      {2, "btnThisYears", "btnLast12Months", 8},
      {8, "btnLast12Months", "btnAllTransactions", 0},
      {5, nullptr, nullptr, 5},
      {3, "btnCustomDateRange", nullptr, 3},
      {-1, nullptr, "btnThisYears", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Preferences::RegisterTxRange = c.stored;
    Preferences::RegisterHideReconciled = c.stored % 2 == 0;
    // Comparing with 0 rather than 1 matters for the -1 case, since -1 % 2 is -1 in C++. The two
    // settings are always opposite, so swapped check boxes would be noticed.
    Preferences::RegisterHideCleared = c.stored % 2 != 0;
    const qint64 result = run([&](winDateRange* w) {
      QRadioButton* on = selected(w);
      EXPECT_EQ(on ? on->objectName().toStdString() : "none", c.opensWith ? c.opensWith : "none");
      EXPECT_EQ(w->chkHideReconciled->isChecked(), c.stored % 2 == 0);
      EXPECT_EQ(w->chkHideCleared->isChecked(), c.stored % 2 != 0);
      // The names in the table must equal the buttons' object names, because findChild gives null
      // for an unknown one.
      if (c.choose) w->findChild<QRadioButton*>(QLatin1String(c.choose))->click();
      w->chkHideReconciled->click();
      ok(w);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Preferences::RegisterTxRange, c.expected);
    // The one click has turned this setting round: stored 4 opens with it checked and ends with it
    // off. The cleared setting was not touched and keeps its value.
    EXPECT_EQ(Preferences::RegisterHideReconciled, c.stored % 2 != 0);
    EXPECT_EQ(Preferences::RegisterHideCleared, c.stored % 2 != 0);
  }
  EXPECT_EQ(dateDialogs, 0);  // opening on the custom range asks for no dates
}

TEST_F(winDateRangeTest, cancelAndTheCloseBoxAnswerOneAndChangeNothing) {
  Preferences::RegisterTxRange = 1;
  Preferences::RegisterHideCleared = true;
  // Alters the range and both hide settings, so that a value written before OK would show in the
  // checks at the end.
  const auto change = [](winDateRange* w) {
    w->btnThisYears->click();
    w->chkHideCleared->click();
    w->chkHideReconciled->click();
  };
  EXPECT_EQ(run([&](winDateRange* w) {
              change(w);
              w->OKCancelButtonsContainer1->CancelButton()->Push();
            }),
            1);
  // This run starts from the same preferences only because the cancelled one wrote nothing.
  EXPECT_EQ(run([&](winDateRange* w) {
              change(w);
              w->close();
            }),
            1);
  EXPECT_EQ(Preferences::RegisterTxRange, 1);
  EXPECT_TRUE(Preferences::RegisterHideCleared);
  EXPECT_FALSE(Preferences::RegisterHideReconciled);
}

TEST_F(winDateRangeTest, theCustomRangeStartsAtTodayAndItsDatesStayAfterCancel) {
  // Without a stored start date the two-date dialog falls back to the clock's day, which is what
  // the first half checks.
  ASSERT_FALSE(Preferences::RegisterTxRangeStartDate.isValid());
  const qint64 result = run(
      [&](winDateRange* w) {
        // The click opens the two-date dialog and returns only once that has closed, so the next
        // line sees the button after the dates were accepted.
        w->btnCustomDateRange->click();
        EXPECT_TRUE(w->btnCustomDateRange->isChecked());
        w->OKCancelButtonsContainer1->CancelButton()->Push();
      },
      [](DateRangeWindow* dates) {
        EXPECT_EQ(dates->StartDate->DateValue().date(), QDate(2024, 3, 20));
        EXPECT_EQ(dates->EndDate->DateValue().date(), QDate(2024, 3, 20));
        // Given a valid date and a null time, QDateTime takes midnight.
        dates->StartDate->setDateValue(QDateTime(QDate(2024, 2, 1), QTime()));
        dates->EndDate->setDateValue(QDateTime(QDate(2024, 2, 15), QTime()));
        dates->OKCancelButtonsContainer1->OKButton()->Push();
      });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(dateDialogs, 1);
  // The two-date dialog's OK stores its dates at once, while the choice itself waits for the outer
  // OK. Cancelling the outer dialog therefore leaves the range at 0 but the new dates in place.
  EXPECT_EQ(Preferences::RegisterTxRange, 0);
  EXPECT_EQ(Preferences::RegisterTxRangeStartDate, QDate(2024, 2, 1));
  EXPECT_EQ(Preferences::RegisterTxRangeEndDate, QDate(2024, 2, 15));

  // Choosing it again opens on the stored dates; cancelling there keeps them, OK stores 3.
  EXPECT_EQ(run(
                [&](winDateRange* w) {
                  w->btnCustomDateRange->click();
                  EXPECT_TRUE(w->btnCustomDateRange->isChecked());
                  ok(w);
                },
                [](DateRangeWindow* dates) {
                  EXPECT_EQ(dates->StartDate->DateValue().date(), QDate(2024, 2, 1));
                  EXPECT_EQ(dates->EndDate->DateValue().date(), QDate(2024, 2, 15));
                  dates->StartDate->setDateValue(QDateTime(QDate(2023, 1, 1), QTime()));
                  // The start date just changed to 2023 is dropped, yet the custom button stays
                  // checked, so the outer OK stores 3 with the February dates.
                  dates->OKCancelButtonsContainer1->CancelButton()->Push();
                }),
            0);
  EXPECT_EQ(dateDialogs, 2);
  EXPECT_EQ(Preferences::RegisterTxRange, 3);
  EXPECT_EQ(Preferences::RegisterTxRangeStartDate, QDate(2024, 2, 1));
}

TEST_F(winDateRangeTest, isAFixedDialogWithTheChoicesOneUnderTheOther) {
  run([&](winDateRange* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Date range"));
    EXPECT_EQ(w->size(), QSize(360, 318));
    // Equal least and greatest sizes are what keep the user from resizing the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    // The mask covers both buttons, so either flag alone fails the check.
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    int top = w->btnAllTransactions->y();
    for (QRadioButton* b : {w->btnThisWeeks, w->btnThisMonths, w->btnThisYears, w->btnLast12Months,
                            w->btnCustomDateRange}) {
      // Each button is measured from the one above it, so the sixth stands 5 × 27 = 135 below the
      // first.
      EXPECT_EQ(b->y(), top + 27);
      EXPECT_EQ(b->width(), 320);
      top = b->y();
    }
    EXPECT_EQ(w->btnThisYears->text(), QStringLiteral("This year’s transactions"));
    const QRect bar = w->OKCancelButtonsContainer1->geometry();
    // QRect's bottom() is the last row inside the rectangle, so a greater top means that the bar
    // and the check box share no row.
    EXPECT_GT(bar.top(), w->chkHideCleared->geometry().bottom());
    EXPECT_LE(bar.right(), w->width());
    EXPECT_TRUE(w->OKCancelButtonsContainer1->OKButton()->isDefault());
    ok(w);
  });
}

}  // namespace
