// The pick dialogs of the bank-connection setup on their own, shown modally as the setup window
// shows them: what they offer, the proposed start date and what OK and Cancel hand back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QScopeGuard>
#include <QTest>

#include "DataFileTest.h"
#include "core/strings/Strings.h"
#include "online/CoinwickConnectPickWindows.h"
#include "platform/services/Clock.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// Each test gets the fixture's own data file, fills it with the rows it needs and only then builds
// a dialog. The results are read from the dialog after show has returned.
class PickWindowsTest : public UiTest::DataFileTest {
 protected:
  PickWindowsTest() : DataFileTest(QStringLiteral("Pick.cwd")) {}
  // Runs the steps while the dialog is open, in place of a user. The steps have to close the
  // dialog themselves, by OK, Cancel or Escape, and the handler is in force only until show
  // returns.
  template <typename Dialog>
  void show(Dialog& dialog, const std::function<void()>& steps) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      // Another window shown modally meanwhile must not run the steps a second time.
      if (w == &dialog) steps();
    });
    UI::OpenWindow(&dialog, true, false, nullptr);
  }
};

// Both dialogs get lists of ids to leave out that cover every row of the file, so their popups are
// empty. An id that no row has (999) and an id given twice (the reminder's) must do no harm.
TEST_F(PickWindowsTest, nothingToOfferAsksForAChoiceAndCancelHandsBackNothing) {
  const qint64 only =
      insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Only', 0)"));
  const qint64 reminder =
      insert(QStringLiteral("INSERT INTO Reminders (Description) VALUES ('Bill')"));
  CoinwickConnectPickAccountWindow accounts({only, 999}, QStringLiteral("bank"),
                                            QStringLiteral("x"), {});
  show(accounts, [&] {
    // Without an account there is no last entry to propose a date from, so the box starts unticked
    // and the date field disabled.
    EXPECT_EQ(accounts.AccountPopup->count(), 0);
    EXPECT_FALSE(accounts.DateCheck->isChecked());
    EXPECT_FALSE(accounts.StartDateField->isEnabled());
    // OK without a choice names the blank field and leaves the dialog open, so it can still be
    // cancelled.
    accounts.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(prompts->messages().last().text,
              Strings::kFieldCantBeBlank().arg(Strings::kAccount()));
    EXPECT_TRUE(accounts.isVisible());
    QTest::keyClick(&accounts, Qt::Key_Escape);
  });
  // ButtonResult is 1 after a cancel and 0 after OK. Escape here and the Cancel button below must
  // come to the same result.
  EXPECT_EQ(accounts.ButtonResult, 1);
  EXPECT_EQ(accounts.RowTag, 0);
  EXPECT_TRUE(accounts.StartDate.isNull());

  CoinwickConnectPickReminderWindow reminders({reminder, reminder}, QStringLiteral("bill"),
                                              QStringLiteral("x"), {});
  show(reminders, [&] {
    EXPECT_EQ(reminders.ReminderPopup->count(), 0);
    reminders.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(prompts->messages().last().text,
              Strings::kFieldCantBeBlank().arg(Strings::kReminder()));
    reminders.OKCancelButtonsContainer1->CancelButton()->click();
  });
  EXPECT_EQ(reminders.ButtonResult, 1);
}

TEST_F(PickWindowsTest, anAccountWithoutEntriesKeepsTheEarlierProposalForATickedBox) {
  const qint64 used =
      insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('A used', 0)"));
  const qint64 fresh =
      insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('B fresh', 0)"));
  // This is the file's only transaction, so 2024-03-01 can come from nowhere but the account that
  // has it.
  insert(QStringLiteral(
             "INSERT INTO Transactions (AccountID, TransactionDate) VALUES (?, '2024-03-01')"),
         {used});
  CoinwickConnectPickAccountWindow pick({}, QString(), QString(), {});
  show(pick, [&] {
    ASSERT_EQ(pick.AccountPopup->currentData().toLongLong(), used);
    EXPECT_TRUE(pick.DateCheck->isChecked());
    EXPECT_TRUE(pick.StartDateField->isEnabled());
    // Choosing the account without entries unticks the box and disables the field but leaves the
    // earlier date in it. Ticking the box again therefore takes 2024-03-01 rather than an empty
    // date.
    pick.AccountPopup->setCurrentIndex(pick.AccountPopup->findData(fresh));
    EXPECT_FALSE(pick.DateCheck->isChecked());
    EXPECT_FALSE(pick.StartDateField->isEnabled());
    EXPECT_EQ(pick.StartDateField->DateValue().date(), QDate(2024, 3, 1));
    pick.DateCheck->click();
    pick.OKCancelButtonsContainer1->OKButton()->click();
  });
  EXPECT_EQ(pick.ButtonResult, 0);
  EXPECT_EQ(pick.RowTag, fresh);
  EXPECT_EQ(pick.StartDate, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
}

// An account whose last rows lie after today (the demo's, on its day) proposes today: a
// download from a later day brings nothing.
TEST_F(PickWindowsTest, anAccountWithRowsAfterTodayProposesToday) {
  // The clock is set before the dialog is built, since the proposal depends on today. The guard
  // puts it back however the test ends, so the fixed day doesn't reach other tests.
  Platform::Clock::setNow(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
  const auto restore = qScopeGuard([] { Platform::Clock::reset(); });
  const qint64 demo =
      insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Checking', 0)"));
  insert(QStringLiteral(
             "INSERT INTO Transactions (AccountID, TransactionDate) VALUES (?, '2027-01-20')"),
         {demo});
  CoinwickConnectPickAccountWindow pick({}, QString(), QString(), {});
  show(pick, [&] {
    EXPECT_TRUE(pick.DateCheck->isChecked());
    // The last row is of January 20, 19 days after the clock's day, so the earlier of the two,
    // January 1, is proposed.
    EXPECT_EQ(pick.StartDateField->DateValue().date(), QDate(2027, 1, 1));
    pick.OKCancelButtonsContainer1->OKButton()->click();
  });
  EXPECT_EQ(pick.ButtonResult, 0);
  // The clock stands at 9:00, but the start date is the day at midnight, without a time.
  EXPECT_EQ(pick.StartDate, QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
}

// The account proposed is one of the online account's kind, the one with its number first,
// none when the file has none; a date the user ticked and typed stays whichever account is
// chosen after, and OK into an account of another kind asks first.
TEST_F(PickWindowsTest, theProposalFollowsTheOnlineKindAndTheUsersDateStays) {
  // The date is typed below as month/day/year, so the locale must be set before the field reads
  // it.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
  const qint64 used =
      insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('A used', 0)"));
  // A second card without a number: were the kind alone to decide, this one could be proposed
  // instead of the card ending in 9876.
  insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('B card', 1)"));
  const qint64 card = insert(
      QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES ('C card', 1, '9876')"));
  insert(QStringLiteral(
             "INSERT INTO Transactions (AccountID, TransactionDate) VALUES (?, '2024-03-01')"),
         {used});
  CoinwickConnectPickAccountWindow brokerage({}, QStringLiteral("investment"), QString(), {});
  show(brokerage, [&] {
    // The file has two cards and one account of type 0, none of the investment kind, so nothing is
    // selected.
    EXPECT_EQ(brokerage.AccountPopup->currentIndex(), -1);
    brokerage.OKCancelButtonsContainer1->CancelButton()->click();
  });
  CoinwickConnectPickAccountWindow pick({}, QStringLiteral("creditCard"), QStringLiteral("Visa"),
                                        {}, QStringLiteral("xxxx9876"));
  show(pick, [&] {
    EXPECT_EQ(pick.AccountPopup->currentData().toLongLong(), card);
    EXPECT_FALSE(pick.DateCheck->isChecked());
    pick.DateCheck->click();
    pick.StartDateField->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(pick.StartDateField, QStringLiteral("1/15/2025"));
    QTest::keyClick(pick.StartDateField, Qt::Key_Tab);
    // This account's own entry would propose 2024-03-01, as in the test above. The typed January
    // 15, 2025 must survive the change.
    pick.AccountPopup->setCurrentIndex(pick.AccountPopup->findData(used));
    EXPECT_TRUE(pick.DateCheck->isChecked());
    EXPECT_EQ(pick.StartDateField->DateValue().date(), QDate(2025, 1, 15));
    // The answer has to be ready before the click, because the question comes up while OK is being
    // handled.
    prompts->answerYes();
    pick.OKCancelButtonsContainer1->OKButton()->click();
  });
  EXPECT_EQ(prompts->messages().last().text,
            Strings::kLinkToAnAccountOfAnotherKind().arg(QStringLiteral("A used"),
                                                         QStringLiteral("Visa")));
  EXPECT_EQ(pick.ButtonResult, 0);
  EXPECT_EQ(pick.RowTag, used);
  EXPECT_EQ(pick.StartDate, QDateTime(QDate(2025, 1, 15), QTime(0, 0)));
}

// A start day that is no date, typed as a person types it and left with Tab, links nothing: OK
// says the text is no date and keeps the focus on it, where the link asked from the day shown
// before; typed over, the link asks from the day typed.
TEST_F(PickWindowsTest, aStartDayThatIsNoDateIsRefusedAndTheDayTypedOverIsTaken) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
  // A default-made QLocale is a copy of the current default, which the guard sets again after the
  // last case.
  const QLocale before;
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  const qint64 checking =
      insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Checking', 0)"));
  // Each typed day is one February doesn't have, in the order its locale writes dates. The today
  // column is the clock's day as the message shows it, and all retyped texts mean January 15,
  // 2025.
  const struct {
    const char* locale;
    const char* typed;
    const char* today;
    const char* retyped;
  } cases[] = {
      {"en_US", "02/30/2025", "1/10/2026", "1/15/2025"},
      {"de_DE", "31.02.2025", "10.01.2026", "15.01.2025"},
      {"ru_RU", "30.02.2025", "10.01.2026", "15.01.2025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString typed = QString::fromLatin1(c.typed);
    // Messages of the previous case would otherwise be counted in this one.
    prompts->asked.clear();
    QStringList said;
    bool stayed = false, focusOnDate = false;
    CoinwickConnectPickAccountWindow pick({}, QStringLiteral("bank"), QStringLiteral("Checking"),
                                          {});
    show(pick, [&] {
      ASSERT_EQ(pick.AccountPopup->currentData().toLongLong(), checking);
      // A click toggles the box, so it is clicked only when the proposal left it unticked.
      if (!pick.DateCheck->isChecked()) pick.DateCheck->click();
      pick.StartDateField->setFocus(Qt::TabFocusReason);
      // The typed text has to replace the date already shown, not be added to it.
      pick.StartDateField->selectAll();
      QTest::keyClicks(pick.StartDateField, typed);
      QTest::keyClick(pick.StartDateField, Qt::Key_Tab);
      pick.OKCancelButtonsContainer1->OKButton()->click();
      // Taken before the second OK: leaving the field with Tab and pressing OK must together give
      // exactly one message.
      for (const auto& m : prompts->messages()) said << m.text;
      stayed = pick.isVisible() && pick.ButtonResult != 0;
      // focusWidget names the dialog's focused child even when the window itself isn't active,
      // which hasFocus would not.
      focusOnDate = pick.focusWidget() == pick.StartDateField;
      // Nothing is selected by the test this time: the refused text must give way to the new one
      // by itself.
      QTest::keyClicks(pick.StartDateField, QString::fromLatin1(c.retyped));
      QTest::keyClick(pick.StartDateField, Qt::Key_Tab);
      pick.OKCancelButtonsContainer1->OKButton()->click();
    });
    EXPECT_EQ(said, QStringList{Strings::kTheDateDoesNotExist().arg(
                        typed, QString::fromLatin1(c.today))});
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusOnDate);
    EXPECT_EQ(pick.ButtonResult, 0);
    EXPECT_EQ(pick.RowTag, checking);
    EXPECT_EQ(pick.StartDate, QDateTime(QDate(2025, 1, 15), QTime(0, 0)));
  }
}

}  // namespace

