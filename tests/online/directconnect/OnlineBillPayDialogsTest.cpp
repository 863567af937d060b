// The bill-pay dialogs on their own: the payment dialog's amount as typed in the account's
// currency, its payee added on the way, a change whose payee left the bank's list; the payee
// dialog's country chooser and the bank's refusal.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QTest>

#include "OnlineBillPayFixture.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"

namespace {

// Typed text is put into its final form when the field is left. Signs and grouping go, a sum is
// worked out, and the number of decimals follows the account's currency: "10+2.5" becomes 12.50,
// while yen have no decimals at all.
TEST_F(OnlineBillPayTest, theAmountShowsTheAccountCurrencysDecimalsWithoutGrouping) {
  const qint64 yen = currencyId(QStringLiteral("JPY"));
  const qint64 yenAccount = linked(QStringLiteral("Yen"));
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET CurrencyID = ? WHERE ID = ?"),
                     {yen, yenAccount}, Data::CommitFlag::No);
  // With the automatic decimal point the last two digits typed become the decimals, so 12345 turns
  // into 123.45.
  const struct {
    bool yenAccount, autoPoint;
    const char *typed, *shown;
  } cases[] = {{false, false, "1234.5", "1234.50"}, {false, false, "1,234.5", "1234.50"},
               {false, true, "12345", "123.45"},    {false, false, "-25", "25.00"},
               {false, false, "10+2.5", "12.50"},   {true, false, "1234", "1234"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The preference is put back at the end of each round, so a case cannot change the next one.
    TestSupport::ScopedValue<bool> autoPoint(Preferences::AutoInsertDecimalPoint, c.autoPoint);
    OnlineBillPayPaymentWindow d(c.yenAccount ? yenAccount : checking, {}, {}, {}, std::nullopt,
                                 {}, false, false);
    d.show();
    settle(&d);
    typeInto(d.AmountField, QString::fromLatin1(c.typed));
    // Tab moves the focus away, and that is what makes the field rewrite its text.
    QTest::keyClick(d.AmountField, Qt::Key_Tab);
    EXPECT_EQ(d.AmountField->text(), QString::fromLatin1(c.shown));
    d.close();
  }
}

TEST_F(OnlineBillPayTest, okTrimsTheEntriesAndCancelKeepsWhatWasPassed) {
  OnlineBillPayPaymentWindow d(checking, {}, {}, {}, std::nullopt, {}, false, false);
  d.show();
  settle(&d);
  d.PayeePopup->setCurrentIndex(1);
  // An entry of blanks counts as none: OK keeps the dialog open and moves the focus to the field
  // that is still needed. The amount is the next one found empty.
  typeInto(d.AccountNumberField, QStringLiteral("   "));
  d.OKCancelButtonsContainer1->OKButton()->click();
  EXPECT_EQ(QApplication::focusWidget(), d.AccountNumberField);
  typeInto(d.AccountNumberField, QStringLiteral("G-7 "));
  d.OKCancelButtonsContainer1->OKButton()->click();
  EXPECT_EQ(QApplication::focusWidget(), d.AmountField);
  // A payment is for a day, so the time of 15:30 is dropped and the result holds midnight.
  d.DateField->setDateValue(QDateTime(QDate(2025, 4, 2), QTime(15, 30)));
  typeInto(d.AmountField, QStringLiteral("7"));
  d.OKCancelButtonsContainer1->OKButton()->click();
  EXPECT_EQ(d.ButtonResult, 0);
  EXPECT_EQ(d.PayeeListId, u"P2");
  EXPECT_EQ(d.PayeeAccountNumber, u"G-7");
  EXPECT_EQ(d.PaymentMemo, QString());
  EXPECT_EQ(d.PaymentAmount, u"7.00");
  EXPECT_EQ(d.PaymentDate, QDateTime(QDate(2025, 4, 2), QTime(0, 0)));
  // Missing entries are pointed out by the focus alone, without a message.
  EXPECT_TRUE(prompts->messages().isEmpty());

  const QDateTime due(QDate(2025, 1, 9), QTime(0, 0));
  // The payee is found although its identifier is passed in small letters, and the amount is shown
  // with both decimals.
  OnlineBillPayPaymentWindow e(checking, QStringLiteral("p1"), QStringLiteral("W-1"),
                               QStringLiteral("memo"), due, QStringLiteral("12.5"), false, false);
  e.show();
  settle(&e);
  EXPECT_EQ(e.PayeePopup->currentText(), u"Water & Power");
  EXPECT_EQ(e.AmountField->text(), u"12.50");
  e.MemoField->setText(QStringLiteral("changed"));
  e.OKCancelButtonsContainer1->CancelButton()->click();
  // OK leaves 0 in ButtonResult and Cancel leaves 1. The public fields are written on OK only, so
  // after a cancel the amount is still "12.5" and not the "12.50" on show.
  EXPECT_EQ(e.ButtonResult, 1);
  EXPECT_EQ(e.PayeeListId, u"p1");
  EXPECT_EQ(e.PaymentMemo, u"memo");
  EXPECT_EQ(e.PaymentAmount, u"12.5");
  EXPECT_EQ(e.PaymentDate, due);
}

// A payment day that is no date, typed as a person types it and left with Tab, sends nothing:
// OK says the text is no date and keeps the focus on it, where the payment went out on the day
// shown before; typed over, the payment is for the day typed.
TEST_F(OnlineBillPayTest, aPaymentDayThatIsNoDateIsRefusedAndTheDayTypedOverIsTaken) {
  // The day shown before typing is today, and the message quotes it, so the clock has to stand
  // still for the texts to match.
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
  const QLocale before;
  // The default locale is shared by the whole process. The guard puts it back even when an ASSERT
  // leaves the test early.
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  const struct {
    const char* locale;
    const char* typed;
    const char* today;
    const char* retyped;
  } cases[] = {
      {"en_US", "02/30/2026", "1/10/2026", "2/3/2026"},
      {"de_DE", "31.02.2026", "10.01.2026", "03.02.2026"},
      {"ru_RU", "30.02.2026", "10.01.2026", "03.02.2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString typed = QString::fromLatin1(c.typed);
    prompts->asked.clear();
    OnlineBillPayPaymentWindow d(checking, {}, {}, {}, std::nullopt, {}, false, false);
    d.show();
    settle(&d);
    d.PayeePopup->setCurrentIndex(1);
    typeInto(d.AccountNumberField, QStringLiteral("G-7"));
    typeInto(d.AmountField, QStringLiteral("7"));
    d.DateField->setFocus(Qt::TabFocusReason);
    // The field already shows a day, so its text is selected for the typed keys to replace it.
    d.DateField->selectAll();
    QTest::keyClicks(d.DateField, typed);
    QTest::keyClick(d.DateField, Qt::Key_Tab);
    d.OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages().first().text.toStdString(),
              Strings::kTheDateDoesNotExist().arg(typed, QString::fromLatin1(c.today)).toStdString());
    // 1 is also the value after a cancel, so the refused OK has not left a result that a caller
    // could take for a payment.
    EXPECT_EQ(d.ButtonResult, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.DateField);
    // Nothing is selected here by the test: after the refusal the field itself has to be ready for
    // the new text to take the place of the old.
    QTest::keyClicks(d.DateField, QString::fromLatin1(c.retyped));
    QTest::keyClick(d.DateField, Qt::Key_Tab);
    d.OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_EQ(d.ButtonResult, 0);
    // All three spellings mean 3 February: month first in the American form, day first in the
    // German and Russian ones.
    EXPECT_EQ(d.PaymentDate, QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
  }
}

TEST_F(OnlineBillPayTest, aChangeWhosePayeeLeftTheListSaysWhatIsMissing) {
  // The last argument marks a change of an existing payment; new payments in the other tests pass
  // false.
  OnlineBillPayPaymentWindow d(checking, QStringLiteral("P9"), QStringLiteral("A-9"),
                               QStringLiteral("old"), std::nullopt, QStringLiteral("5.00"), false,
                               true);
  d.show();
  settle(&d);
  EXPECT_EQ(d.PayeePopup->currentIndex(), -1);
  EXPECT_EQ(d.MemoField->text(), u"old");
  d.OKCancelButtonsContainer1->OKButton()->click();
  // The dialog has no payee field to fill: it says the payee went and ends, sending nothing.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kThePayeeIsNoLongerAtTheBank());
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.ButtonResult, 1);
  // ButtonResult is 1 just as after a cancel, so this flag is what tells the caller the two apart.
  EXPECT_TRUE(d.PayeeGone);
}

TEST_F(OnlineBillPayTest, aPayeeAddedFromThePaymentDialogIsChosenThere) {
  OnlineBillPayPaymentWindow d(checking, {}, {}, {}, std::nullopt, {}, false, false);
  d.show();
  settle(&d);
  // The handler has to be in place before the button is clicked, because the click opens the payee
  // dialog and does not return until that is closed. The lambda plays the user in the meantime.
  UI::ScopedModalHandler handler([&](QWidget* widget) {
    auto* p = qobject_cast<OnlineBillPayPayeeWindow*>(widget);
    ASSERT_TRUE(p);
    settle(p);
    p->NameField->setText(QStringLiteral("Phone Co"));
    p->Address1Field->setText(QStringLiteral("1 Line St"));
    p->CityField->setText(QStringLiteral("Ogdenville"));
    p->StateField->setText(QStringLiteral("IL"));
    p->PostalcodeField->setText(QStringLiteral("60000"));
    p->PhoneField->setText(QStringLiteral("555-0100"));
    p->AccountNumField->setText(QStringLiteral(" T-1 "));
    p->OKCancelButtonsContainer1->OKButton()->click();
  });
  d.AddPayeeButton->click();
  EXPECT_EQ(field(lastRequest("PAYEERQ"), "PAYACCT"), u"T-1");
  // No country was chosen in the handler, so this is the one a new payee starts with.
  EXPECT_EQ(field(lastRequest("PAYEERQ"), "COUNTRY"), u"USA");
  // Two payees were listed before. The new one joins them and is selected at once, with the bank's
  // identifier as its data.
  ASSERT_EQ(d.PayeePopup->count(), 3);
  EXPECT_EQ(d.PayeePopup->currentText(), u"Phone Co");
  EXPECT_EQ(d.PayeePopup->currentData().toString(), u"P3");
}

// The stored code is matched without regard to case, an empty one stands for the United States,
// and an unknown one leaves nothing chosen, so that no wrong country is sent unnoticed.
TEST_F(OnlineBillPayTest, theCountryChooserFollowsTheStoredCodeAndTheBanksRefusalKeepsTheDialog) {
  const struct {
    const char *stored, *shown;
  } cases[] = {{"can", "Canada"}, {"", "United States"}, {"XXX", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    OnlineBillPayPayeeWindow d(checking, QStringLiteral("P1"), QStringLiteral("Water"),
                               QStringLiteral("1 Main"), {}, {}, QStringLiteral("Springfield"),
                               QStringLiteral("IL"), QStringLiteral("62701"),
                               QString::fromLatin1(c.stored), QStringLiteral("555"), {});
    d.show();
    settle(&d);
    EXPECT_EQ(d.CountryPopup->currentText(), QString::fromLatin1(c.shown));
    // The codes sit in a second, hidden list in the same order as the names. Both must stay on the
    // same index, or the code sent would belong to another country.
    EXPECT_EQ(d.CodesPopup->currentIndex(), d.CountryPopup->currentIndex());
    EXPECT_EQ(d.CountryPopup->count(), 248);
    EXPECT_TRUE(d.CodesPopup->isHidden());
    // Only the unknown code goes on from here, as the one case in which OK has something to
    // refuse.
    if (!*c.shown) {
      const qsizetype before = server.requests().size();
      // Without a country the dialog sends nothing and points to the chooser.
      d.OKCancelButtonsContainer1->OKButton()->click();
      EXPECT_EQ(QApplication::focusWidget(), d.CountryPopup);
      EXPECT_EQ(server.requests().size(), before);
      d.CountryPopup->setCurrentIndex(d.CountryPopup->findText(QStringLiteral("Mexico")));
      EXPECT_EQ(d.CodesPopup->currentText(), u"MEX");
      // The server is told to turn down the change, so the request goes out with the new code and
      // the answer is an error.
      server.refused = {QStringLiteral("PAYEEMODRQ")};
      d.OKCancelButtonsContainer1->OKButton()->click();
      EXPECT_EQ(field(lastRequest("PAYEEMODRQ"), "COUNTRY"), u"MEX");
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(host.errors.size(), 1);
      // After the refusal the buttons work again and the progress wheel is gone, so the user can
      // correct the entry and try once more, or cancel as here.
      EXPECT_TRUE(d.OKCancelButtonsContainer1->isEnabled());
      EXPECT_FALSE(d.ProgressWheel1->isVisible());
      d.OKCancelButtonsContainer1->CancelButton()->click();
      EXPECT_EQ(d.ButtonResult, 1);
      EXPECT_EQ(d.PayeeListId, u"P1");
    }
    d.close();
  }
}

}  // namespace
