// The dialogs of a new Direct Connect connection as the user meets them: the sign-in window's
// institution chooser and its checks, the password change, the typed account's details, and
// the account picker with its Add account through the real account editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include "DirectConnectFixture.h"
#include "online/directconnect/DirectConnectAccountsWindow.h"
#include "online/directconnect/DirectConnectChangePasswordWindow.h"
#include "online/directconnect/DirectConnectFIWindow.h"
#include "online/directconnect/DirectConnectPickAccountWindow.h"
#include "online/directconnect/DirectConnectSetupAccountWindow.h"
#include "core/strings/Strings.h"
#include "entities/AccountWindow.h"
#include "entities/ItemEditorWindow.h"
#include "platform/services/Clock.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// Adds two small readers to the window fixture. The tests here build a real dialog, bring it up
// with activate, drive it by key strokes and clicks, and then read the dialog's public result
// fields. ButtonResult is the verdict throughout: 0 after an accepted OK, 1 after a cancel or
// while OK has been refused.
class SetupDialogsTest : public DirectConnectWindowsTest {
 protected:
  // Gives an empty string while nothing has been asked, so an expected message that did not come
  // shows as a plain mismatch and not as a read from an empty list.
  QString lastMessage() const {
    return prompts->messages().isEmpty() ? QString() : prompts->messages().last().text;
  }
  // Keeps the order of the box, so comparing the result checks the sorting as well as the content.
  static QStringList rowTexts(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
};

// The data behind each row is the entry's position in the list handed to useInstitutions, not the
// row number. The entries are chosen so that the two differ, which a chooser that mixed them up
// could not pass.
TEST_F(SetupDialogsTest, theInstitutionChooserFollowsTheNamesAndKeepsEachEntrysIndex) {
  QStringList entries;
  // arg replaces each %1 with the same number, so entry 3 reads "Bank 3*ORG3*3**…". Entries 0, 9
  // and 10 are overwritten below, which leaves Bank 1 to Bank 8 from this loop.
  for (int i = 0; i < 11; ++i)
    entries << QStringLiteral("Bank %1*ORG%1*%1**https://127.0.0.1:1/ofx*n*102").arg(i);
  // The first entry gets the name that sorts last, so index 0 ends up in row 10. The ampersand
  // must come through as part of the name.
  entries[0] = QStringLiteral("Zeta & Sons*Z*1**https://127.0.0.1:1/ofx*n*102");
  // Two entries share one name, so the name alone cannot order them, and only the data tells them
  // apart.
  entries[9] = QStringLiteral("Same*S9*9**https://127.0.0.1:1/ofx*n*102");
  entries[10] = QStringLiteral("Same*S10*10**https://127.0.0.1:1/ofx*n*102");
  useInstitutions(entries);
  DirectConnectFIWindow w;
  activate(&w);
  const CustomComboBox* combo = w.FinancialInstitutionCombo;
  EXPECT_EQ(rowTexts(combo),
            (QStringList{"Bank 1", "Bank 2", "Bank 3", "Bank 4", "Bank 5", "Bank 6", "Bank 7",
                         "Bank 8", "Same", "Same", "Zeta & Sons"}));
  // Equal names follow the text of their indexes, so 10 before 9.
  EXPECT_EQ(combo->itemData(8).toString(), u"10");
  EXPECT_EQ(combo->itemData(9).toString(), u"9");
  // Row 0 shows "Bank 1", which is entry 1, because entry 0 has moved to the end.
  EXPECT_EQ(combo->itemData(0).toString(), u"1");
  EXPECT_EQ(combo->itemData(10).toString(), u"0");
  // Nothing is chosen in advance. If the first row were preselected, a hasty OK would sign in at a
  // bank the user did not pick.
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_EQ(combo->currentText(), QString());
  EXPECT_EQ(w.PasswordLabel->text(), u"Password:");
  EXPECT_EQ(w.FinancialInstitutionLabel->text(), u"Financial institution:");
  EXPECT_TRUE(w.PasswordField->isMasked());

  // A typed name that is no institution is refused, the focus back in the chooser.
  QTest::keyClicks(w.UserField, QStringLiteral("me"));
  // The password control wraps its own edit field, and the keys have to go to that inner field.
  QTest::keyClicks(w.PasswordField->PasswordField(), QStringLiteral("pw"));
  // The text matches no row, so no institution is chosen although the box is not empty. The
  // refusal is therefore the same one a blank box gets.
  w.FinancialInstitutionCombo->SetText(QStringLiteral("Nowhere Bank"));
  w.OKCancelButtonsContainer1->OKButton()->click();
  EXPECT_EQ(lastMessage(), u"Financial institution cannot be blank");
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.FinancialInstitutionCombo->hasFocus(); }));
  // Cancel after the failed OK: nothing was stored, so the result is 1.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.ButtonResult, 1);
}

// With no rows there is nothing to sort or select, and building and showing the window must cope
// with that.
TEST_F(SetupDialogsTest, anEmptyInstitutionListStillOpensTheSignInWindow) {
  useInstitutions({});
  DirectConnectFIWindow w;
  activate(&w);
  EXPECT_EQ(w.FinancialInstitutionCombo->count(), 0);
  w.close();
}

// Each case types both entries, ticks the box if asked to, and presses Return. The comparison is
// exact: letter case counts, and blanks are neither trimmed nor refused.
TEST_F(SetupDialogsTest, thePasswordChangeChecksBothEntriesExactly) {
  const struct {
    const char* name;
    const char* first;
    const char* second;
    bool tick;
    const char* message;  // empty: accepted
  } cases[] = {
      {"both empty", "", "", false, "New password cannot be blank"},
      {"letter case differs", "Secret", "secret", false, "Passwords don’t match"},
      {"ticked, empty", "", "", true, ""},
      {"ticked, different", "a", "b", true, "Passwords don’t match"},
      {"same", " pass word ", " pass word ", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case, so entries, tick and result of one case cannot reach the next.
    DirectConnectChangePasswordWindow w;
    activate(&w);
    EXPECT_EQ(w.windowTitle(), u"Direct Connect setup");
    // The typing comes before the tick because the tick disables both fields, and a disabled field
    // takes no keys. This order is also what makes the case "ticked, different" possible.
    QTest::keyClicks(w.NewPasswordField, QString::fromUtf8(c.first));
    QTest::keyClicks(w.VerifyPasswordField, QString::fromUtf8(c.second));
    if (c.tick) {
      w.AlreadyChangedCheck->click();
      EXPECT_FALSE(w.NewPasswordField->isEnabled());
      EXPECT_FALSE(w.VerifyPasswordText->isEnabled());
    }
    // The messages of earlier cases stay in the list, so the number before Return is what shows
    // whether this case added one.
    const int before = int(prompts->messages().size());
    QTest::keyClick(&w, Qt::Key_Return);
    if (*c.message) {
      // Stops here if no message came; otherwise lastMessage could be the text of an earlier case
      // and match by chance.
      ASSERT_EQ(prompts->messages().size(), before + 1);
      EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(w.ButtonResult, 1);
      // Only the mismatch empties both fields. The message about a blank password does not begin
      // with this word and has nothing to clear.
      if (QString::fromUtf8(c.message).startsWith(u"Passwords")) {
        EXPECT_EQ(w.NewPasswordField->text(), QString());
        EXPECT_EQ(w.VerifyPasswordField->text(), QString());
      }
      if (c.tick) {
        // Emptied, the entries now agree.
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_EQ(w.ButtonResult, 0);
        EXPECT_TRUE(w.AlreadyChangedPassword);
      } else {
        // Cancel after a refused OK must hand out nothing: no new password and no claim that it
        // was changed elsewhere.
        w.OKCancelButtonsContainer1->CancelButton()->click();
        EXPECT_EQ(w.ButtonResult, 1);
        EXPECT_EQ(w.NewPassword, QString());
        EXPECT_FALSE(w.AlreadyChangedPassword);
      }
    } else {
      EXPECT_EQ(prompts->messages().size(), before);
      EXPECT_FALSE(w.isVisible());
      EXPECT_EQ(w.ButtonResult, 0);
      EXPECT_EQ(w.AlreadyChangedPassword, c.tick);
      // The password comes back as typed, " pass word " with its outer blanks included. With the
      // tick it stays empty, since the change was made elsewhere.
      EXPECT_EQ(w.NewPassword, c.tick ? QString() : QString::fromUtf8(c.first));
    }
  }

  // Ticking and unticking again gives the fields back with what was typed.
  DirectConnectChangePasswordWindow w;
  activate(&w);
  QTest::keyClicks(w.NewPasswordField, QStringLiteral("kept"));
  w.AlreadyChangedCheck->click();
  w.AlreadyChangedCheck->click();
  EXPECT_TRUE(w.NewPasswordField->isEnabled());
  EXPECT_TRUE(w.NewPasswordText->isEnabled());
  EXPECT_EQ(w.NewPasswordField->text(), u"kept");
  w.close();
}

// The first block walks through the refusals in their order; the loop then enters a full account
// for each type, by keyboard alone.
TEST_F(SetupDialogsTest, theAccountDetailsAreTrimmedRequiredAndTypedAsBankCodes) {
  {
    DirectConnectSetupAccountWindow w;
    activate(&w);
    // Blanks alone count as no number, so the trimming has to come before the check.
    QTest::keyClicks(w.AccountNumberField, QStringLiteral("   "));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(lastMessage(), u"Account number cannot be blank");
    EXPECT_EQ(prompts->messages().size(), 1);  // the routing number is not looked at yet
    EXPECT_TRUE(w.AccountNumberField->hasFocus());
    // With a number in place the check moves on to the routing number, and the focus moves to the
    // field that is now at fault.
    QTest::keyClicks(w.AccountNumberField, QStringLiteral("12 34 "));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(lastMessage(), u"Routing number cannot be blank");
    EXPECT_TRUE(w.RoutingNumberField->hasFocus());
    w.OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(w.ButtonResult, 1);
  }
  // The row is also the number of Down presses needed from the top. The code is OFX's own word for
  // the type, which is not just the label in capitals: "Money Market" becomes MONEYMRKT.
  const struct {
    int row;
    const char* text;
    const char* code;
  } types[] = {{0, "Checking", "CHECKING"},
               {1, "Savings", "SAVINGS"},
               {2, "Money Market", "MONEYMRKT"},
               {3, "Credit Line", "CREDITLINE"}};
  for (const auto& t : types) {
    SCOPED_TRACE(t.text);
    DirectConnectSetupAccountWindow w;
    activate(&w);
    // Only the outer blanks are dropped: "  12 34 " becomes "12 34", with the blank between the
    // digits kept.
    QTest::keyClicks(w.AccountNumberField, QStringLiteral("  12 34 "));
    QTest::keyClick(w.AccountNumberField, Qt::Key_Tab);
    QTest::keyClicks(w.RoutingNumberField, QStringLiteral("021000021 "));
    QTest::keyClick(w.RoutingNumberField, Qt::Key_Tab);
    // The two Tabs must have led from number to routing number to type. Without this stop the Down
    // keys would go to another control, and the failure would be harder to read.
    ASSERT_TRUE(w.AccountTypePopup->hasFocus());
    // Counts on the box starting at row 0: for row 2, two presses lead from Checking past Savings
    // to Money Market.
    for (int i = 0; i < t.row; ++i) QTest::keyClick(w.AccountTypePopup, Qt::Key_Down);
    EXPECT_EQ(w.AccountTypePopup->currentText(), QLatin1String(t.text));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.ButtonResult, 0);
    EXPECT_EQ(w.AccountNumber, u"12 34");
    EXPECT_EQ(w.RoutingNumber, u"021000021");
    EXPECT_EQ(w.BankAccountType, QLatin1String(t.code));
  }
}

// A start day that is no date, typed as a person types it and left with Tab with the box
// ticked, links nothing: OK says the text is no date and keeps the focus on it, where the link
// asked from the day shown before; typed over, the link asks from the day typed.
TEST_F(SetupDialogsTest, thePickersStartDayThatIsNoDateIsRefusedAndTheDayTypedOverIsTaken) {
  // The refusal quotes today's date in the form of the locale, such as 1/10/2026 for en_US and
  // 10.01.2026 for de_DE, so the clock has to stand still.
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
  const QLocale before;
  // The default locale belongs to the whole process. The guard puts it back even when an ASSERT
  // leaves the test early, so later tests do not read dates by the last locale set here.
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  const qint64 a = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Alpha', 0)"));
  // Each first text is a day missing from the calendar, written in the form of its locale. Each
  // second text is 15 February 2025; the German one leaves out the leading zero, which must be
  // accepted too.
  const struct {
    const char* locale;
    const char* typed;
    const char* today;
    const char* retyped;
  } cases[] = {
      {"en_US", "02/30/2025", "1/10/2026", "2/15/2025"},
      {"de_DE", "31.02.2025", "10.01.2026", "15.2.2025"},
      {"ru_RU", "30.02.2025", "10.01.2026", "15.02.2025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // Set before the window is built, so the date field works in this locale from the start.
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString typed = QString::fromLatin1(c.typed);
    prompts->asked.clear();
    DirectConnectPickAccountWindow w({}, QStringLiteral("BANKING"), QString());
    activate(&w);
    w.DateCheck->setFocus();
    // Space ticks the focused check box, and the tick is what enables the date field. The check
    // after it matters because keys sent to a disabled field would be lost.
    QTest::keyClick(w.DateCheck, Qt::Key_Space);
    ASSERT_TRUE(w.StartDateField->isEnabled());
    w.StartDateField->setFocus(Qt::TabFocusReason);
    w.StartDateField->selectAll();
    QTest::keyClicks(w.StartDateField, typed);
    QTest::keyClick(w.StartDateField, Qt::Key_Tab);
    w.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(lastMessage().toStdString(),
              Strings::kTheDateDoesNotExist().arg(typed, QString::fromLatin1(c.today)).toStdString());
    EXPECT_EQ(w.ButtonResult, 1);
    EXPECT_TRUE(w.isVisible());
    // Tab had taken the user out of the field, so finding the focus here shows that the refusal
    // brought it back.
    EXPECT_EQ(QApplication::focusWidget(), w.StartDateField);
    // No selectAll this time: the retyped day can only be read if it replaces the refused text and
    // is not added to it.
    QTest::keyClicks(w.StartDateField, QString::fromLatin1(c.retyped));
    QTest::keyClick(w.StartDateField, Qt::Key_Tab);
    w.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(w.ButtonResult, 0);
    EXPECT_EQ(w.RowTag, a);
    // The day comes back at midnight, although the clock stands at 9:30.
    EXPECT_EQ(w.StartDate, QDateTime(QDate(2025, 2, 15), QTime(0, 0)));
  }
}

// Three windows over the same accounts: nothing excluded, one account excluded, and all open
// accounts excluded. The first argument holds the ids that must not be offered.
TEST_F(SetupDialogsTest, thePickerOffersOpenAccountsOnlyOnceEachAndReturnsTheShownDate) {
  const qint64 a = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Alpha', 0)"));
  const qint64 b = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Beta', 1)"));
  // This closed account and the row of type 10 below are there to be left out; neither may show up
  // in the lists that follow.
  insert(QStringLiteral("INSERT INTO Accounts (Name, Type, Closed) VALUES ('Closed one', 0, 1)"));
  // A sub-account is listed under its parent's name, here as "Beta:Sub".
  const qint64 sub = insert(QStringLiteral("INSERT INTO Accounts (Name, Type, ParentCategoryID) VALUES ('Sub', 6, ?)"), {b});
  insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Groceries', 10)"));
  {
    DirectConnectPickAccountWindow w({}, QStringLiteral("BANKING"), QString());
    EXPECT_EQ(rowTexts(w.AccountPopup), (QStringList{"Alpha", "Beta", "Beta:Sub"}));
    // The first row is chosen from the start, which is why Return alone further down takes Alpha.
    EXPECT_EQ(w.AccountPopup->currentIndex(), 0);
    activate(&w);
    EXPECT_EQ(w.windowTitle(), u"Direct Connect");
    EXPECT_EQ(w.SelectAccountLabel->text(), u"Select account to link to:");
    EXPECT_EQ(w.DateCheck->text(), u"Import transactions only from this date and forward (optional):");
    EXPECT_FALSE(w.StartDateField->isEnabled());
    // OK without touching the date: 1 January 2000 at midnight.
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.ButtonResult, 0);
    EXPECT_EQ(w.RowTag, a);
    EXPECT_EQ(w.StartDate, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  }
  {
    // The same id twice takes out one row; an id of no listed account takes out none.
    DirectConnectPickAccountWindow w({sub, sub, 9999}, QStringLiteral("BANKING"), QString());
    EXPECT_EQ(rowTexts(w.AccountPopup), (QStringList{"Alpha", "Beta"}));
    activate(&w);
    w.AccountPopup->setFocus();
    // One step down from Alpha, so the id returned must be Beta's and not that of the preselected
    // row.
    QTest::keyClick(w.AccountPopup, Qt::Key_Down);
    // A date typed with the box ticked stays after the box is unticked.
    w.DateCheck->setFocus();
    QTest::keyClick(w.DateCheck, Qt::Key_Space);
    ASSERT_TRUE(w.StartDateField->isEnabled());
    const QLocale before;
    // German is needed only while the date is typed, day first with dots. The former locale
    // returns right after, before the box is unticked and OK is pressed.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    w.StartDateField->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.StartDateField, QStringLiteral("15.2.2025"));
    QLocale::setDefault(before);
    w.DateCheck->setFocus();
    QTest::keyClick(w.DateCheck, Qt::Key_Space);
    w.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(w.RowTag, b);
    EXPECT_EQ(w.StartDate, QDateTime(QDate(2025, 2, 15), QTime(0, 0)));
  }
  {
    // With all three open accounts taken there is nothing to choose, and OK must refuse instead of
    // returning an account that is not there.
    DirectConnectPickAccountWindow w({a, b, sub}, QStringLiteral("BANKING"), QString());
    EXPECT_EQ(w.AccountPopup->count(), 0);
    EXPECT_EQ(w.AccountPopup->currentIndex(), -1);
    activate(&w);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(lastMessage(), u"Account cannot be blank");
    EXPECT_TRUE(w.isVisible());
    w.OKCancelButtonsContainer1->CancelButton()->click();
    EXPECT_EQ(w.ButtonResult, 1);
    // The result fields are filled only by an accepted OK. After a cancel the id is still 0 and
    // the date invalid, so callers have to look at ButtonResult first.
    EXPECT_EQ(w.RowTag, 0);
    EXPECT_FALSE(w.StartDate.isValid());
  }
}

// Follows Add account through the real editor: the name and type it opens with, the row it stores,
// and the choice in the picker afterwards.
TEST_F(SetupDialogsTest, addAccountMakesTheInstitutionsKindOfAccountAndSelectsIt) {
  const qint64 linked = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Linked', 0)"));
  // Only credit card and investment have an account type of their own here, 1 and 6. Banking, an
  // empty type and a type without a match all give 0.
  const struct {
    const char* type;
    qint64 accountType;
  } cases[] = {{"CREDITCARD", 1}, {"INVESTMENT", 6}, {"BANKING", 0}, {"", 0}, {"LOAN", 0}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The accounts made by earlier cases stay in the database, so each case needs its own name for
    // the lookup by name to find just one row.
    const QString name = QStringLiteral("Online %1").arg(++n);
    DirectConnectPickAccountWindow w({linked}, QString::fromLatin1(c.type), name);
    activate(&w);
    // No case expects -1, so it gives away an editor that did not open.
    qint64 shownType = -1;
    QString shownName;
    // Has to be in place before the click, because the editor is modal and has to be answered
    // while it is open.
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      auto* editor = qobject_cast<Entities::AccountWindow*>(dialog);
      // Inside the lambda a failed ASSERT leaves only the lambda. The checks after the click still
      // run, and they fail on the untouched type and name.
      ASSERT_TRUE(editor);
      shownName = editor->NameField->text();
      shownType = editor->TypePopup->currentData().toLongLong();
      editor->RecordButtonsContainer1->RecordButton()->click();
    });
    w.AddAccountButton->click();
    EXPECT_EQ(shownName, name);
    EXPECT_EQ(shownType, c.accountType);
    // The helper returns the number its query yields, so here it fetches the id of the new
    // account.
    const qint64 made = count(QStringLiteral("SELECT ID FROM Accounts WHERE Name = ?"), {name});
    ASSERT_GT(made, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Type FROM Accounts WHERE ID = ?"), {made}), c.accountType);
    EXPECT_EQ(w.AccountPopup->currentData().toLongLong(), made);
    // Adding an account must not let the excluded one back into the list.
    EXPECT_EQ(w.AccountPopup->findData(linked), -1);
    w.close();
  }

  // A cancelled editor leaves the list and its choice as they were.
  DirectConnectPickAccountWindow w({}, QStringLiteral("BANKING"), QString());
  activate(&w);
  // Six accounts exist by now: Linked and the five made above. Row 2 is neither the first nor the
  // last, so a reset of the choice would be noticed.
  w.AccountPopup->setCurrentIndex(2);
  const QStringList rows = rowTexts(w.AccountPopup);
  UI::ScopedModalHandler handler([&](QWidget* dialog) {
    auto* editor = qobject_cast<Entities::AccountWindow*>(dialog);
    ASSERT_TRUE(editor);
    editor->RecordButtonsContainer1->CancelButton()->click();
  });
  w.AddAccountButton->click();
  EXPECT_EQ(rowTexts(w.AccountPopup), rows);
  EXPECT_EQ(w.AccountPopup->currentIndex(), 2);
  w.close();
}

TEST_F(SetupDialogsTest, theAccountsListShowsEachReportedAccountOnItsOwnRow) {
  using DirectConnect::OfxAccount;
  {
    // With no accounts, each of the three rows lies outside the list, and the question must be
    // answered with false and not by reading past its end.
    DirectConnectAccountsWindow empty({}, 1);
    EXPECT_EQ(empty.AccountList->RowCount(), 0);
    for (qint64 row : {-1, 0, 1}) EXPECT_FALSE(empty.RowCompleted(row));
  }
  OfxAccount named, numberOnly, neither, twin;
  // Name and number are joined by a blank and then trimmed: " Checking " and "1001" make "
  // Checking  1001", of which "Checking  1001" remains with both inner blanks.
  named.name = QStringLiteral(" Checking ");
  named.accountnumber = QStringLiteral("1001");
  numberOnly.accountnumber = QStringLiteral("1001");
  // Rows 1 and 3 share one number and differ only in the service type, so they look the same in
  // the list and still must be tracked separately.
  twin = numberOnly;
  twin.accountServiceType = QStringLiteral("CREDITCARD");
  const qint64 connection = addConnection();
  const qint64 mine = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Mine', 0)"));
  DirectConnectAccountsWindow w({named, numberOnly, neither, twin}, connection);
  ASSERT_EQ(w.AccountList->RowCount(), 4);
  // Only the outer blanks go.
  EXPECT_EQ(w.AccountList->Cell(0, 0), u"Checking  1001");
  EXPECT_EQ(w.AccountList->Cell(1, 0), u"1001");
  EXPECT_EQ(w.AccountList->Cell(2, 0), QString());
  EXPECT_EQ(w.AccountList->Cell(3, 0), u"1001");
  // Before anything is linked the other two columns hold a single blank, not an empty text.
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(w.AccountList->Cell(r, 1), u" ");
    EXPECT_EQ(w.AccountList->Cell(r, 2), u" ");
  }
  EXPECT_EQ(w.mOFXConnectionID, connection);
  // Row 4 is the first one past the end of the four.
  EXPECT_FALSE(w.RowCompleted(4));

  // Row 3 linked, unlinked and linked again: once in the list, and row 1 stays apart.
  activate(&w);
  // The same handler answers each picker that opens below. It selects by id, so the position of
  // the account in the list does not matter.
  UI::ScopedModalHandler handler([&](QWidget* dialog) {
    auto* pick = qobject_cast<DirectConnectPickAccountWindow*>(dialog);
    ASSERT_TRUE(pick);
    pick->AccountPopup->setCurrentIndex(pick->AccountPopup->findData(mine));
    pick->OKCancelButtonsContainer1->OKButton()->click();
  });
  // Stands in for a click on a cell: the window reads Row and Column when the timer action runs,
  // so both must be set before the call.
  const auto press = [&](int row) {
    w.Row = row;
    w.Column = 1;
    w.Timer1_Action();
  };
  press(3);
  // Pressing a row that is already linked asks first, so the answer has to be waiting before the
  // second press.
  prompts->answerYes();
  press(3);
  EXPECT_FALSE(w.RowCompleted(3));
  press(3);
  EXPECT_TRUE(w.RowCompleted(3));
  EXPECT_FALSE(w.RowCompleted(1));
  // If unlinking left its entry behind, the row or the account would appear twice here after the
  // third press.
  EXPECT_EQ(w.mRowsCompleted, (QList<qint64>{3}));
  EXPECT_EQ(w.mLinkedAccounts, (QList<qint64>{mine}));
  // The stored type is that of row 3. Row 1 has the same number but no service type, so a mix-up
  // of the two would show.
  EXPECT_EQ(value(QStringLiteral("SELECT OfxAccountServiceType FROM Accounts WHERE ID = ?"), {mine}).toString(),
            u"CREDITCARD");
  w.close();
}

}  // namespace
