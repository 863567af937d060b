// The bank-connection link's pick window under the window manager: an online checking account
// is proposed the bank account of its name and last four digits, never the card, and Return
// links it there; an account of another currency is never proposed and is asked about, and Add
// starts the new account as the online one is.
#include <QApplication>
#include <QTest>

#include "ImportWindowsFixture.h"
#include "core/strings/Strings.h"
#include "entities/AccountWindow.h"
#include "online/CoinwickConnectPickWindows.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using ImportWindows::focused;

class LinkProposalTest : public StackingTest {};

TEST_F(LinkProposalTest, theOnlineCheckingIsProposedTheBankAccountAndReturnLinksIt) {
  auto& db = app().MainDatabase;
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES "
                                    "('Card 9876', 1, '9876'), ('Checking 1234', 0, '1234')"),
                     Data::CommitFlag::Yes);
  const qint64 bank = db->SelectValue(
                            QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking 1234'"))
                          .toLongLong();
  CoinwickConnectPickAccountWindow pick({}, QStringLiteral("bank"),
                                        QStringLiteral("Checking 1234 (Pat Doe) - xxxx1234"), {},
                                        QStringLiteral("xxxx1234"));
  QString proposed;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (w != &pick) return;
    pick.activateWindow();
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &pick; }, 20000);
    proposed = pick.AccountPopup->currentText();
    shoot(&pick, "link proposal");
    QTest::keyClick(focused(&pick), Qt::Key_Return);
  });
  UI::OpenWindow(&pick, true, false, main);
  EXPECT_EQ(proposed, QStringLiteral("Checking 1234"));
  EXPECT_EQ(pick.ButtonResult, 0);
  EXPECT_EQ(pick.RowTag, bank);
}

// The user's trial on the demo's accounts: Checking, in dollars, is linked already, and Euro
// checking keeps euros. The online dollar checking is proposed no account, so Return says one
// is needed; Euro checking picked from the keyboard is asked about first, and No links nothing;
// Add starts the new account with the online account's name, balance and number.
TEST_F(LinkProposalTest, anAccountOfAnotherCurrencyIsNeverProposedAndIsAskedAboutFirst) {
  auto& db = app().MainDatabase;
  // Only the two accounts of the trial (the fixture's file holds a card named Checking).
  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Accounts WHERE Type <> 10"),
                     Data::CommitFlag::Yes);
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits, CurrencyID) VALUES "
                     "('Checking', 0, '1234', (SELECT ID FROM Currencies WHERE Code = 'USD')), "
                     "('Euro checking', 0, '2468', (SELECT ID FROM Currencies WHERE Code = "
                     "'EUR'))"),
      Data::CommitFlag::Yes);
  const qint64 checking =
      db->SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'Checking'"))
          .toLongLong();
  const QString online = QStringLiteral("Checking 1234 (Pat Doe) - xxxx1234");
  CoinwickConnectPickAccountWindow pick({checking}, QStringLiteral("bank"), online,
                                        Platform::Currency::fromDouble(2500.75),
                                        QStringLiteral("xxxx1234"));
  pick.SetOnlineCurrency(QStringLiteral("USD"));
  int proposed = -2;
  QString picked, formName, formNumber, formBalance;
  bool openAfterNo = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* form = qobject_cast<Entities::AccountWindow*>(w)) {
      formName = form->NameField->text();
      formNumber = form->NumberField->text();
      formBalance = form->InitialBalanceField->text();
      QTest::keyClick(focused(form), Qt::Key_Escape);
      return;
    }
    if (w != &pick) return;
    pick.activateWindow();
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &pick; }, 20000);
    proposed = pick.AccountPopup->currentIndex();
    QTest::keyClick(focused(&pick), Qt::Key_Return);
    pick.AccountPopup->setFocus();
    QTest::keyClick(pick.AccountPopup, Qt::Key_Down);
    picked = pick.AccountPopup->currentText();
    prompts->answerNo();
    QTest::keyClick(focused(&pick), Qt::Key_Return);
    openAfterNo = pick.isVisible();
    shoot(&pick, "another currency asked");
    pick.AddAccountButton->click();
    QTest::keyClick(focused(&pick), Qt::Key_Escape);
  });
  UI::OpenWindow(&pick, true, false, main);
  EXPECT_EQ(proposed, -1);
  EXPECT_EQ(picked, QStringLiteral("Euro checking 2468"));
  ASSERT_EQ(prompts->messages().size(), 2);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kFieldCantBeBlank().arg(Strings::kAccount()));
  EXPECT_EQ(prompts->messages()[1].text,
            QStringLiteral("“Euro checking 2468” keeps its money in EUR, the online account “%1” "
                           "in USD: its amounts would be filed in EUR as they stand. Link them "
                           "all the same?")
                .arg(online));
  EXPECT_TRUE(openAfterNo);
  EXPECT_EQ(formName, online);
  EXPECT_EQ(formNumber, QStringLiteral("xxxx1234"));
  EXPECT_EQ(formBalance, QStringLiteral("2500.75"));
  EXPECT_NE(pick.ButtonResult, 0);
}

}  // namespace
