// The bank-connection link's pick window under the window manager: an online checking account
// is proposed the bank account of its name and last four digits, never the card, and Return
// links it there.
#include <QApplication>
#include <QTest>

#include "ImportWindowsFixture.h"
#include "online/CoinwickConnectPickWindows.h"
#include "ui/WindowOpening.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using ImportWindows::focused;

class LinkProposalTest : public StackingTest {};

TEST_F(LinkProposalTest, theOnlineCheckingIsProposedTheBankAccountAndReturnLinksIt) {
  auto& db = app().MainDatabase;
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES "
                                    "('Card 9876', 1, '9876'), ('Checking 1234', 0, '1234')"),
                     true);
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

}  // namespace
