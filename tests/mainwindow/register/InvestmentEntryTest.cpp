// Investment entries through the real path: the brokerage register opens the inline investment
// form, the recorded row comes into the register and the paying account's balance; an edit
// opened from the paying account's register keeps that side's status; and the Tools menu's
// Currencies command opens the currency window and refreshes the main window after it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include "RecordingFakes.h"
#include "Waits.h"
#include "core/strings/Strings.h"
#include "ui/controls/CustomDateControl.h"
#include "app/menus/MenuWindows.h"
#include "data/preferences/Preferences.h"
#include "entities/currencies/CurrencyWindow.h"
#include "transactions/InvestmentContainer.h"
#include "transactions/InvestmentWindows.h"
#include "ui/FigureWidths.h"
#include "ui/register/RegisterColumnTable.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using Platform::Currency;

class InvestmentEntryTest : public RecordingFakes::RecordingFixture {
 protected:
  void SetUp() override {
    RecordingFixture::SetUp();
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
                       "(503, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), "
                       "0)"),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Investments (ID, Name, Price) VALUES (1, 'Fund', 20)"),
        Data::CommitFlag::Yes);
    Preferences::UseTransactionForm = false;
    Transactions::InstallInvestmentTransactionHosts();
  }
  void TearDown() override {
    UI::windowOpeners().Unregister(QStringLiteral("CurrencyWindow"));
    RecordingFixture::TearDown();
  }
  void showRegister(qint64 account) {
    if (!window) showAt(1110, 766);
    window->SwitchPage(4, account, -1, false);
    QCoreApplication::processEvents();
  }
  QVariant column(qint64 id, const char* name) {
    Data::RecordSetPtr rs = db->SQLSelectSafe(
        QStringLiteral("SELECT %1 FROM Transactions WHERE ID = ?").arg(name), {id});
    return rs->AfterLastRow() ? QVariant() : rs->IdxField(1).Value();
  }
};

TEST_F(InvestmentEntryTest, aNewBuyIsRecordedInlineAndComesIntoTheRegisterAndTheBankBalance) {
  showRegister(503);
  bool shown = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* host = qobject_cast<InlineInvestmentTransactionWindow*>(w);
    ASSERT_TRUE(host) << w->metaObject()->className();
    shown = true;
    InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
    ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
    EXPECT_EQ(e->PriceField->text(), QStringLiteral("20.0000"));
    // Price and fee carry their captions under them, and nothing covers the total.
    struct Captioned {
      QWidget* field;
      QLabel* label;
      QString caption;
    };
    for (const auto& [field, label, caption] :
         {Captioned{e->PriceField, e->PriceLabel, "Price"}, {e->FeeField, e->FeeLabel, "Fee"}}) {
      EXPECT_TRUE(label->isVisibleTo(host)) << caption.toStdString();
      EXPECT_EQ(label->text(), caption);
      EXPECT_EQ(label->x(), field->x());
      EXPECT_GT(label->y(), field->y());
      EXPECT_LE(label->geometry().bottom(), e->height()) << caption.toStdString();
    }
    EXPECT_TRUE(e->btnTransparent->isVisible());
    EXPECT_FALSE(e->TotalField->geometry().intersects(e->btnTransparent->geometry()));
    host->grab().save(QStringLiteral("/tmp/inline-investment.png"));
    e->QuantityField->setFocus();
    QTest::keyClicks(e->QuantityField, QStringLiteral("3"));
    e->FeeField->setFocus();
    QTest::keyClicks(e->FeeField, QStringLiteral("1"));
    e->MemoField->setFocus();
    EXPECT_EQ(e->TotalField->text(), QStringLiteral("61.0000"));
    e->TransferCombo->setCurrentIndex(
        e->TransferCombo->findText(QStringLiteral("Transfer:Checking")));
    e->RecordButtonsContainer1->RecordButton()->click();
  });
  EXPECT_EQ(window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1), 0);
  EXPECT_TRUE(shown);
  const qint64 id = app().LastAddedTransactionID;
  EXPECT_EQ(column(id, "Deposit").toDouble(), 61);
  EXPECT_EQ(column(id, "CategoryID").toLongLong(), 501);
  EXPECT_GE(rowOf(QString::number(id)), 0);
  EXPECT_EQ(Currency::fromCount(window->mAccountBalanceDict.value(501).toLongLong()),
            Currency::fromDouble(939));
}

// A date that is no date, typed as a person types it and left with Tab, records nothing: Record
// says the text is no date and keeps the focus on it, where the entry would have been dated
// today; typed over, the buy is recorded on the day typed.
TEST_F(InvestmentEntryTest, aDateThatIsNoDateIsRefusedAndTheDayTypedOverIsRecorded) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30)));
  const QLocale before;
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  const struct {
    const char* locale;
    const char* typed;
    const char* today;
    const char* retyped;
  } cases[] = {
      {"en_US", "02/30/2026", "1/10/2026", "1/5/2026"},
      {"de_DE", "31.02.2026", "10.01.2026", "05.01.2026"},
  };
  showRegister(503);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString typed = QString::fromLatin1(c.typed);
    const auto stored = [&] {
      return db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong();
    };
    const qint64 storedBefore = stored();
    QStringList said;
    bool stayed = false, focusOnDate = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* host = qobject_cast<InlineInvestmentTransactionWindow*>(w);
      ASSERT_TRUE(host) << w->metaObject()->className();
      InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
      ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
      e->TransactionDate->setFocus(Qt::TabFocusReason);
      e->TransactionDate->selectAll();
      QTest::keyClicks(e->TransactionDate, typed);
      QTest::keyClick(e->TransactionDate, Qt::Key_Tab);
      e->QuantityField->setFocus();
      QTest::keyClicks(e->QuantityField, QStringLiteral("3"));
      e->TransferCombo->setCurrentIndex(
          e->TransferCombo->findText(QStringLiteral("Transfer:Checking")));
      const qsizetype before = prompts->messages().size();
      e->RecordButtonsContainer1->RecordButton()->click();
      for (const auto& m : prompts->messages().mid(before)) said << m.text;
      stayed = host->isVisible();
      focusOnDate = QApplication::focusWidget() == e->TransactionDate ||
                    e->TransactionDate->isAncestorOf(QApplication::focusWidget());
      EXPECT_EQ(stored(), storedBefore);
      QTest::keyClicks(e->TransactionDate, QString::fromLatin1(c.retyped));
      QTest::keyClick(e->TransactionDate, Qt::Key_Tab);
      e->RecordButtonsContainer1->RecordButton()->click();
    });
    EXPECT_EQ(window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1), 0);
    EXPECT_EQ(said, QStringList{Strings::kTheDateDoesNotExist().arg(
                        typed, QString::fromLatin1(c.today))});
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusOnDate);
    ASSERT_EQ(stored(), storedBefore + 1);
    const qint64 id = db->SelectValue(QStringLiteral("SELECT max(ID) FROM Transactions")).toLongLong();
    EXPECT_EQ(column(id, "TransactionDate").toString().left(10), QStringLiteral("2026-01-05"));
  }
}

TEST_F(InvestmentEntryTest, anEditFromThePayingRegisterKeepsThatSidesStatus) {
  db->SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate, "
          "InvestmentTransaction, InvestmentAction, InvestmentID, InvestmentQuantity, "
          "InvestmentPrice, InvestmentFee, InvestmentDividend, Deposit, PayeeID, Status, "
          "Status2) VALUES (40, 503, 501, '2026-01-05', 1, 0, 1, 2, 20, 0, 0, 40, 0, 0, "
          "1)"),
      Data::CommitFlag::Yes);
  showRegister(501);
  bool shown = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* host = qobject_cast<InvestmentTransactionWindow*>(w);
    ASSERT_TRUE(host) << w->metaObject()->className();  // another account's entry: the window
    shown = true;
    InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
    EXPECT_EQ(host->windowTitle(), QStringLiteral("Edit Transaction"));
    EXPECT_TRUE(e->AccountPopup->isVisibleTo(e));
    EXPECT_EQ(e->AccountPopup->currentText(), QStringLiteral("Brokerage"));
    EXPECT_EQ(e->QuantityField->text(), QStringLiteral("2.0000"));
    EXPECT_EQ(e->TotalField->text(), QStringLiteral("40.0000"));
    e->MemoField->setText(QStringLiteral("edited"));
    e->RecordButtonsContainer1->RecordButton()->click();
  });
  EXPECT_EQ(window->OpenTransaction(QStringLiteral("40"), rowOf(QStringLiteral("40")), true, false,
                                    false, -1),
            0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(column(40, "Memo").toString(), QStringLiteral("edited"));
  EXPECT_EQ(column(40, "Status").toInt(), 0);
  EXPECT_EQ(column(40, "Status2").toInt(), 1);
  EXPECT_EQ(column(40, "Deposit").toDouble(), 40);
}

// The investment form records in the Record action's order: the application remembers the
// entry edited, its day and its account, as after any entry.
TEST_F(InvestmentEntryTest, anEditIsRememberedAsTheLastEntryWithItsDayAndAccount) {
  db->SQLExecuteSafe(
      QStringLiteral(
          "INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate, "
          "InvestmentTransaction, InvestmentAction, InvestmentID, InvestmentQuantity, "
          "InvestmentPrice, InvestmentFee, InvestmentDividend, Deposit, PayeeID, Status, "
          "Status2) VALUES (41, 503, 501, '2026-01-06', 1, 0, 1, 2, 20, 0, 0, 40, 0, 0, 0)"),
      Data::CommitFlag::Yes);
  app().LastAddedTransactionID = 7;
  app().LastEditedTransactionID = -1;
  app().LastAccountID = 0;
  showRegister(503);
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* host = qobject_cast<InlineInvestmentTransactionWindow*>(w);
    ASSERT_TRUE(host) << w->metaObject()->className();
    InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
    ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
    e->MemoField->setText(QStringLiteral("edited"));
    e->RecordButtonsContainer1->RecordButton()->click();
  });
  EXPECT_EQ(window->OpenTransaction(QStringLiteral("41"), rowOf(QStringLiteral("41")), false,
                                    false, false, -1),
            0);
  EXPECT_EQ(column(41, "Memo").toString(), QStringLiteral("edited"));
  EXPECT_EQ(app().LastEditedTransactionID, 41);
  EXPECT_EQ(app().LastAddedTransactionID, 7);
  EXPECT_EQ(app().LastAccountID, 503);
  EXPECT_EQ(app().LastTransactionDate, QDate(2026, 1, 6));
}

TEST_F(InvestmentEntryTest, theCurrenciesCommandOpensTheWindowAndRefreshesAfterIt) {
  Entities::InstallCurrencyWindows();
  showRegister(501);
  // Listed as the program lists its main windows, so the change notice reaches it.
  app().MainWindows.append(window.get());
  const auto unlist = qScopeGuard([&] { app().MainWindows.removeAll(window.get()); });
  QString opened;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    opened = w->objectName();
    auto* currencies = qobject_cast<CurrencyWindow*>(w);
    ASSERT_TRUE(currencies);
    currencies->BaseCurrencyPopup->setCurrentIndex(
        currencies->BaseCurrencyPopup->findText(QStringLiteral("Euro (EUR)")));
  });
  const int refills = window->mShortcutRefills;
  EXPECT_TRUE(window->HandleMenuCommand(QStringLiteral("ToolsCurrencies")));
  EXPECT_EQ(opened, QStringLiteral("CurrencyWindow"));
  EXPECT_GT(window->mShortcutRefills, refills);
  EXPECT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT Code FROM Currencies WHERE BaseCurrency = 1"))
                ->IdxField(1)
                .StringValue(),
            QStringLiteral("EUR"));
}

}  // namespace

// A new user's brokerage opened with the form off at the screens they meet, at the normal and
// the larger text, fresh and with a memo width an earlier run stored: the inline entry's date and
// action fields read whole (the action the field shows), its security and transfer fields take
// only room that shows nothing (at 1024x700 Larger they grew their columns and the list scrolled
// sideways some 540 points more), so the list grows by no more than the date and action fields
// lack and every text it showed whole still reads whole; closed, the columns are as before.
TEST_F(InvestmentEntryTest, theInlineEntryTakesRoomThatShowsNothingForItsSecurityAndTransfer) {
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Investments (ID, Name, Price) VALUES (2, 'Total Market Index "
                     "Fund', 100), (3, 'Contoso Pharma', 30), (4, 'Global Bond Fund', 12)"),
      Data::CommitFlag::Yes);
  for (int i = 0; i < 12; ++i)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, CategoryID, TransactionDate, "
                       "InvestmentTransaction, InvestmentAction, InvestmentID, "
                       "InvestmentQuantity, InvestmentPrice, Withdrawal) VALUES (503, 501, ?, "
                       "1, ?, ?, 3, 20, 60)"),
        {QDate(2026, 1, 1 + i).toString(Qt::ISODate), i % 3 == 0 ? 0 : 3, 1 + i % 4},
        Data::CommitFlag::Yes);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const auto widths = [&] {
    QList<int> out;
    for (int col = 0; col < list()->ColumnCount(); ++col)
      out.append(list()->ColumnWidthActual(col));
    return out;
  };
  const auto sum = [](const QList<int>& w) {
    int total = 0;
    for (const int x : w) total += x;
    return total;
  };
  // A chooser's width for its widest row, its frame and drop-down included.
  const auto securityField = [](const QComboBox& combo) {
    const QFontMetrics m(combo.font());
    int text = 0;
    for (int i = 0; i < combo.count(); ++i)
      text = std::max(text, m.horizontalAdvance(combo.itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    return combo.style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, m.height()), &combo)
        .width();
  };
  const struct {
    const char* name;
    int width, height;
  } screens[] = {{"1024x700", 1024, 700}, {"1440x900", 1440, 900}};
  for (const bool stored : {false, true})
    for (const int textSize : {0, 2})
      for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.name << (textSize ? ", Larger" : ", normal")
                                        << (stored ? ", stored" : ", fresh"));
        Preferences::TextSize = textSize;
        Preferences::MemoColumnWidth = stored ? 150 : 184;
        app().MainWindows.removeAll(window.get());
        window.reset();
        makeWindow();
        app().MainWindows.append(window.get());
        showAt(screen.width, screen.height);
        showRegister(503);
        const QList<int> before = widths();
        const QList<UI::ColumnRoom> rooms = UI::RoomsAsLastFitted(*list());
        ASSERT_EQ(rooms.size(), before.size());
        bool shown = false;
        UI::ScopedModalHandler handler([&](QWidget* w) {
          auto* host = qobject_cast<InlineInvestmentTransactionWindow*>(w);
          ASSERT_TRUE(host) << w->metaObject()->className();
          shown = true;
          InvestmentTransactionContainer* e = host->mInvestmentTransactionContainer;
          ASSERT_WAIT_TRUE(!e->InitialFocusTimer->isActive(), 5000);
          QCoreApplication::processEvents();
          const QList<int> open = widths();
          // The action field for the action it shows, which must read whole (its list drops
          // down wide enough for the others).
          const int action =
              QFontMetrics(e->ActionCombo->font()).horizontalAdvance(e->ActionCombo->currentText());
          EXPECT_GE(e->ActionCombo->width(), action);
          EXPECT_GE(open[c.number], e->ActionCombo->width());
          // The list grows by no more than the date and action fields lack.
          const int lack = std::max(0, open[c.date] - before[c.date]) +
                           std::max(0, open[c.number] - before[c.number]);
          EXPECT_LE(sum(open), std::max(sum(before), list()->ColumnsAreaWidth()) + lack);
          // The security and transfer fields read their widest value whole, or take nothing.
          for (const auto& [column, field] :
               {std::pair{c.payee, static_cast<QWidget*>(e->InvestmentCombo)},
                std::pair{c.category, static_cast<QWidget*>(e->TransferCombo)}}) {
            const int widest = securityField(*static_cast<QComboBox*>(field));
            EXPECT_TRUE(open[column] >= widest || open[column] <= before[column])
                << column << ": " << open[column] << " of " << widest << ", was "
                << before[column];
          }
          // One that scrolls its text shows the start of the security chosen ("Contoso Pharma"
          // read "rma" in a narrow column).
          EXPECT_EQ(e->InvestmentCombo->currentText(), QStringLiteral("Contoso Pharma"));
          if (e->InvestmentCombo->width() <
              QFontMetrics(e->InvestmentCombo->font()).horizontalAdvance(
                  e->InvestmentCombo->currentText()) + 30)
            EXPECT_EQ(e->InvestmentCombo->lineEdit()->cursorPosition(), 0);
          host->grab().save(QStringLiteral("/tmp/inline-investment-room.png"));
          e->RecordButtonsContainer1->CancelButton()->click();
        });
        window->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1);
        EXPECT_TRUE(shown);
        QCoreApplication::processEvents();
        EXPECT_EQ(widths(), before);
      }
  Preferences::TextSize = 0;
  Preferences::MemoColumnWidth = 184;
}

// What an inline entry closing does with the sideways scroll: only its own last scroll, still
// standing, is given back.
TEST(SidewaysScrollGivenBackTest, onlyTheEntrysOwnStandingScrollIsGivenBack) {
  struct Case {
    const char* what;
    int before;
    std::optional<int> leftByEntry;
    int now;
    std::optional<int> expected;
  } const cases[] = {
      {"the entry scrolled to show its total", 0, 40, 40, 0},
      {"the user had scrolled, the entry went further", 10, 40, 40, 10},
      {"the entry scrolled back to its date from the user's scroll", 30, 0, 0, 30},
      {"the entry never scrolled", 25, std::nullopt, 25, std::nullopt},
      {"the user scrolled after the entry did", 0, 40, 70, std::nullopt},
      {"the entry's scroll left it where it stood", 15, 15, 15, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Transactions::SidewaysScrollGivenBack(c.before, c.leftByEntry, c.now), c.expected);
  }
}
