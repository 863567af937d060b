// The date prompts: the dialogs open with the caller's dates, refuse a reversed range, and on
// OK hand the chosen days back into the caller's dates, keeping their time of day.
#include <QTest>

#include "UiTestSupport.h"
#include "core/strings/Strings.h"
#include "platform/services/Clock.h"
#include "ui/DatePrompts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/dialogs/DateWindows.h"

namespace {

// Each test plays the user from inside a modal dialog. It first installs a UI::ScopedModalHandler
// whose callback fills the fields and pushes a button, then calls one of the UI::Open functions,
// which runs the callback while its dialog is open. The callback checks what shows only on the
// open dialog, such as focus and refusals; after the call, the test checks the returned bool and
// the dates passed in. Refusals are read from the fixture's recorded messages, and tests that
// switch the default locale put the C locale back at the end.
class DatePromptsTest : public UiTest::WindowTest {};

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// The day comes from the dialog and the time from the caller: 1 June 23:59:59 with 9 June chosen
// gives 9 June 23:59:59. In the last row the year 124 is read as 2124, and the chosen 10:00 is
// dropped because the caller's date was at midnight.
TEST_F(DatePromptsTest, oneDateTakesTheChosenDayAndKeepsItsTime) {
  struct Case {
    const char* what;
    QDateTime callers, chosen, expected;
  };
  const Case cases[] = {
      {"31 January to 15 February", at(2024, 1, 31), at(2024, 2, 15), at(2024, 2, 15)},
      {"31 March 2024 to 28 February 2023", at(2024, 3, 31), at(2023, 2, 28), at(2023, 2, 28)},
      {"time of day kept", at(2024, 6, 1, 23, 59, 59), at(2024, 6, 9), at(2024, 6, 9, 23, 59, 59)},
      {"two-digit year", at(2024, 1, 1), at(124, 5, 6, 10, 0), at(2124, 5, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UI::ScopedModalHandler handler([&](QWidget* w) {
      // An ASSERT in here leaves only the lambda, not the test, so the checks after the open call
      // still run.
      auto* dialog = qobject_cast<DateWindow*>(w);
      ASSERT_TRUE(dialog);
      EXPECT_EQ(dialog->StartDate->DateValue(), c.callers);  // opens with the caller's date
      dialog->StartDate->setDateValue(c.chosen);
      dialog->OKCancelButtonsContainer1->OKButton()->Push();
      // The dialog holds the bare day at midnight even when the caller's date had a time, so the
      // time of day is put back outside the dialog, by the open function.
      EXPECT_EQ(dialog->SelectedStartDate.time(), QTime(0, 0, 0));
    });
    QDateTime date = c.callers;
    EXPECT_TRUE(UI::OpenDateWindow(date));
    EXPECT_EQ(date, c.expected);
  }
}

TEST_F(DatePromptsTest, cancelLeavesEveryDateAsItWas) {
  UI::ScopedModalHandler handler([](QWidget* w) {
    auto* bar = w->findChild<OKCancelButtonsContainer*>();
    // The fields are found by type, so one handler serves all three dialogs. Each field is moved
    // to 2001 first; otherwise a Cancel that wrote the fields back would go unnoticed.
    for (auto* field : w->findChildren<CustomDateControl*>()) field->setDateValue(at(2001, 1, 1));
    bar->CancelButton()->Push();
  });
  QDateTime a = at(2024, 1, 31, 8, 30), b = at(2024, 2, 29, 23, 59, 59), c = at(2023, 1, 1),
            d = at(2023, 12, 31);
  EXPECT_FALSE(UI::OpenDateWindow(a));
  EXPECT_FALSE(UI::OpenDateRangeWindow(a, b));
  EXPECT_FALSE(UI::OpenTwoDateRangesWindow(a, b, c, d));
  EXPECT_EQ(a, at(2024, 1, 31, 8, 30));
  EXPECT_EQ(b, at(2024, 2, 29, 23, 59, 59));
  EXPECT_EQ(c, at(2023, 1, 1));
  EXPECT_EQ(d, at(2023, 12, 31));
}

// Start and end are compared by day, and equal days pass. The end keeps its 23:59:59, so the
// accepted range spans the whole of 5 May.
TEST_F(DatePromptsTest, aRangeEndingOnItsStartDayIsAccepted) {
  UI::ScopedModalHandler handler([](QWidget* w) {
    auto* dialog = qobject_cast<DateRangeWindow*>(w);
    dialog->StartDate->setDateValue(at(2024, 5, 5));
    dialog->EndDate->setDateValue(at(2024, 5, 5));
    dialog->OKCancelButtonsContainer1->OKButton()->Push();
  });
  QDateTime start = at(2024, 1, 1), end = at(2024, 1, 31, 23, 59, 59);
  EXPECT_TRUE(UI::OpenDateRangeWindow(start, end));
  EXPECT_EQ(start, at(2024, 5, 5));
  EXPECT_EQ(end, at(2024, 5, 5, 23, 59, 59));
  EXPECT_TRUE(prompts->messages().isEmpty());
}

TEST_F(DatePromptsTest, aRangeTypedAsPeopleTypeItWithTabBetweenTheFields) {
  struct Case {
    QLocale locale;
    const char* start;
    const char* end;
  };
  // Every row means 1 to 31 March 2024. The start is the telling half, since 3/1 and 1/3 are both
  // real dates and only the locale decides which number is the month; the C locale reads the day
  // first.
  const Case cases[] = {{QLocale(QStringLiteral("en_US")), "3/1/24", "03/31/2024"},
                        {QLocale(QStringLiteral("en_GB")), "1/3/24", "31/03/2024"},
                        {QLocale(QStringLiteral("de_DE")), "1.3.24", "31.03.2024"},
                        {QLocale::c(), "01/03/2024", "31/3/24"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    // Set before the dialog opens, so that its fields are created and read under this row's
    // locale.
    QLocale::setDefault(c.locale);
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* dialog = qobject_cast<DateRangeWindow*>(w);
      ASSERT_TRUE(dialog);
      dialog->activateWindow();
      // Key events and focus changes depend on the window being active, so typing waits for that.
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
      dialog->StartDate->setFocus(Qt::TabFocusReason);
      // Nothing clears the field first: the typed text has to replace the caller's June 2020 date
      // by itself.
      QTest::keyClicks(dialog->StartDate, QString::fromLatin1(c.start));
      QTest::keyClick(dialog->StartDate, Qt::Key_Tab);
      ASSERT_EQ(dialog->focusWidget(), dialog->EndDate);
      QTest::keyClicks(dialog->EndDate, QString::fromLatin1(c.end));
      // No key leaves the end field before OK, so OK has to take a text that is still being
      // edited.
      dialog->OKCancelButtonsContainer1->OKButton()->Push();
    });
    QDateTime start = at(2020, 6, 1), end = at(2020, 6, 30, 23, 59, 59);
    EXPECT_TRUE(UI::OpenDateRangeWindow(start, end));
    EXPECT_EQ(start, at(2024, 3, 1));
    EXPECT_EQ(end, at(2024, 3, 31, 23, 59, 59));
    EXPECT_TRUE(prompts->messages().isEmpty());
  }
  // The default locale is shared by the whole process and would otherwise carry over into later
  // tests.
  QLocale::setDefault(QLocale::c());
}

// A text that is no date, typed into any field of the date prompts a report is made from and
// left with Tab or Return, stays on show, and OK says what was typed is no date and puts the
// focus back on it: the field does not hand on the date it had. Typed over, OK takes the dates.
TEST_F(DatePromptsTest, aTextThatIsNoDateIsRefusedByOKWithTheFocusOnItInEveryLocale) {
  // The refusal quotes today's date as its example, so the clock is fixed to make that text
  // predictable: 1/20/2026 in en_US, 20.01.2026 in de_DE and ru_RU.
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 20), QTime(9, 30)));
  struct Case {
    const char* locale;
    int fields;  // the prompt: one date, a range or two ranges
    int field;   // its fields in tab order
    const char* typed;
    Qt::Key leave;
    const char* today;  // the refusal's example; none: what was typed is a date
    const char* retyped;
    QDate meant;
  };
  // The refused texts look like dates but name no real day, such as 29.02.2025 in a year that is
  // not a leap year. The ru_RU row with 28.02.2025 is the counter-check: a real date typed the
  // same way is taken with no message.
  const Case cases[] = {
      {"en_US", 4, 0, "13/45/2026", Qt::Key_Tab, "1/20/2026", "1/5/2024", QDate(2024, 1, 5)},
      {"en_US", 4, 1, "02/30/2025", Qt::Key_Return, "1/20/2026", "2/28/25", QDate(2025, 2, 28)},
      {"de_DE", 4, 2, "31.02.2025", Qt::Key_Tab, "20.01.2026", "28.02.2025", QDate(2025, 2, 28)},
      {"de_DE", 4, 3, "32.01.2025", Qt::Key_Return, "20.01.2026", "1.3.25", QDate(2025, 3, 1)},
      {"ru_RU", 4, 1, "30.02.2025", Qt::Key_Tab, "20.01.2026", "01.03.2025", QDate(2025, 3, 1)},
      {"ru_RU", 4, 3, "00.00.2025", Qt::Key_Return, "20.01.2026", "31.12.2025", QDate(2025, 12, 31)},
      {"ru_RU", 4, 2, "28.02.2025", Qt::Key_Tab, nullptr, nullptr, QDate(2025, 2, 28)},
      {"en_US", 1, 0, "02/30/2025", Qt::Key_Tab, "1/20/2026", "3/1/2025", QDate(2025, 3, 1)},
      {"de_DE", 1, 0, "29.02.2025", Qt::Key_Return, "20.01.2026", "28.02.2025", QDate(2025, 2, 28)},
      {"ru_RU", 2, 0, "31.04.2025", Qt::Key_Tab, "20.01.2026", "30.04.2025", QDate(2025, 4, 30)},
      {"en_US", 2, 1, "13/1/2025", Qt::Key_Return, "1/20/2026", "12/1/2025", QDate(2025, 12, 1)},
  };
  for (const Case& c : cases) {
    const QString typed = QString::fromLatin1(c.typed);
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.fields) + " fields, field " +
                 std::to_string(c.field) + " " + c.typed);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    // Cleared for each row, so that the message counts below belong to this row alone.
    prompts->asked.clear();
    UI::ScopedModalHandler handler([&](QWidget* w) {
      std::vector<CustomDateControl*> fields;
      // At most one of the three casts succeeds. The fields are listed in tab order because the
      // row's field number indexes this list; an unexpected dialog leaves it empty and fails the
      // size check.
      if (auto* one = qobject_cast<DateWindow*>(w)) fields = {one->StartDate};
      if (auto* range = qobject_cast<DateRangeWindow*>(w)) fields = {range->StartDate, range->EndDate};
      if (auto* two = qobject_cast<TwoDateRangesWindow*>(w))
        fields = {two->StartDate, two->EndDate, two->StartDate2, two->EndDate2};
      ASSERT_EQ(int(fields.size()), c.fields);
      auto* bar = w->findChild<OKCancelButtonsContainer*>();
      ASSERT_TRUE(bar);
      CustomDateControl* field = fields[size_t(c.field)];
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      fields[0]->setFocus(Qt::TabFocusReason);
      // Walks to the field as a user would, so field 3 takes three Tabs and the fields before it
      // are left untouched on the way.
      for (int i = 0; i < c.field; ++i) QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
      ASSERT_EQ(w->focusWidget(), field);
      QTest::keyClicks(field, typed);
      QTest::keyClick(field, c.leave);
      // Return already triggers OK, so only the Tab rows push the button; a second push would
      // record a second message. Tab itself must move on, because the refusal belongs to OK and
      // not to leaving the field.
      if (c.leave == Qt::Key_Tab) {
        EXPECT_NE(w->focusWidget(), field);
        bar->OKButton()->Push();
      }
      // A real date was accepted by the push above, so there is no refusal to look at and no text
      // to retype.
      if (!c.today) return;
      EXPECT_EQ(field->text(), typed);
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(w->focusWidget(), field);
      ASSERT_EQ(prompts->messages().size(), 1);
      EXPECT_EQ(prompts->messages().first().text,
                Strings::kTheDateDoesNotExist().arg(typed, QString::fromLatin1(c.today)));
      // Back in the field the text is selected, to be typed over.
      QTest::keyClicks(field, QString::fromLatin1(c.retyped));
      QTest::keyClick(field, Qt::Key_Return);
      // Cancelling a dialog that is still open closes it, so the failure is reported and the open
      // call can return.
      if (w->isVisible()) {
        ADD_FAILURE() << "the dates typed over were not taken";
        bar->CancelButton()->Push();
      }
    });
    // The ranges are wide, from 2024 to 2026, so that replacing any single end with a row's date
    // keeps them in order. The refusal of a reversed range then cannot add a message of its own.
    QDateTime dates[] = {at(2024, 1, 1), at(2026, 1, 1), at(2024, 1, 1), at(2026, 1, 1)};
    // The open functions write into the dates they are given, so the originals are copied first.
    const QDateTime before[] = {dates[0], dates[1], dates[2], dates[3]};
    const bool taken = c.fields == 1   ? UI::OpenDateWindow(dates[0])
                       : c.fields == 2 ? UI::OpenDateRangeWindow(dates[0], dates[1])
                                       : UI::OpenTwoDateRangesWindow(dates[0], dates[1], dates[2],
                                                                     dates[3]);
    EXPECT_TRUE(taken);
    // Only the retyped field may change; the others must come back with the day they went in with.
    for (int i = 0; i < c.fields; ++i)
      EXPECT_EQ(dates[i].date(), i == c.field ? c.meant : before[i].date()) << "field " << i;
    EXPECT_EQ(prompts->messages().size(), c.today ? 1 : 0);
  }
  QLocale::setDefault(QLocale::c());
}

// OK with 5 May to 4 May leaves the dialog open with the focus on the end date. Moving the end to
// 6 May lets the same dialog be accepted, and only that last pair reaches the caller.
TEST_F(DatePromptsTest, aReversedRangeIsRefusedUntilItIsPutRight) {
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* dialog = qobject_cast<DateRangeWindow*>(w);
    dialog->StartDate->setDateValue(at(2024, 5, 5));
    dialog->EndDate->setDateValue(at(2024, 5, 4));
    dialog->OKCancelButtonsContainer1->OKButton()->Push();
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages().first().text, Strings::kEndDateCantBeBeforeStartDate());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->ButtonResult, 1);
    EXPECT_EQ(dialog->focusWidget(), dialog->EndDate);
    dialog->EndDate->setDateValue(at(2024, 5, 6));
    dialog->OKCancelButtonsContainer1->OKButton()->Push();
  });
  QDateTime start = at(2024, 1, 1), end = at(2024, 1, 2);
  EXPECT_TRUE(UI::OpenDateRangeWindow(start, end));
  EXPECT_EQ(start, at(2024, 5, 5));
  EXPECT_EQ(end, at(2024, 5, 6));
}

TEST_F(DatePromptsTest, twoRangesReportTheFirstReversedRangeOnly) {
  // Starts at -1 so that a handler that never ran cannot pass the check for one message.
  int messagesAfterFirstOK = -1;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* dialog = qobject_cast<TwoDateRangesWindow*>(w);
    // The label indexes do not follow the order of the ranges: 3 captions the first and 2 the
    // second.
    EXPECT_EQ(dialog->Labels[3]->text(), Strings::kDateRange() + QStringLiteral(" 1:"));
    EXPECT_EQ(dialog->Labels[2]->text(), Strings::kDateRange() + QStringLiteral(" 2:"));
    // The second range reversed, the first valid.
    dialog->EndDate2->setDateValue(at(2022, 12, 31));
    dialog->OKCancelButtonsContainer1->OKButton()->Push();
    messagesAfterFirstOK = int(prompts->messages().size());
    EXPECT_EQ(dialog->focusWidget(), dialog->EndDate2);
    EXPECT_TRUE(dialog->isVisible());
    // Both reversed: only the first is reported.
    dialog->EndDate->setDateValue(at(2023, 1, 1));
    // The second range still ends in 2022 from the step above, so both are wrong now, yet the
    // count rises only from 1 to 2 and the focus goes to the first range's end.
    dialog->OKCancelButtonsContainer1->OKButton()->Push();
    EXPECT_EQ(prompts->messages().size(), 2);
    EXPECT_EQ(dialog->focusWidget(), dialog->EndDate);
    dialog->EndDate->setDateValue(at(2024, 3, 31));
    dialog->EndDate2->setDateValue(at(2023, 6, 30));
    dialog->OKCancelButtonsContainer1->OKButton()->Push();
  });
  // The second range lies before the first: that is allowed.
  QDateTime s1 = at(2024, 1, 1), e1 = at(2024, 1, 31), s2 = at(2023, 1, 1, 12),
            e2 = at(2023, 1, 31);
  EXPECT_TRUE(UI::OpenTwoDateRangesWindow(s1, e1, s2, e2));
  EXPECT_EQ(messagesAfterFirstOK, 1);
  EXPECT_EQ(s1, at(2024, 1, 1));
  EXPECT_EQ(e1, at(2024, 3, 31));
  // This start was never touched in the dialog and still keeps its noon.
  EXPECT_EQ(s2, at(2023, 1, 1, 12));
  EXPECT_EQ(e2, at(2023, 6, 30));
}

}  // namespace
