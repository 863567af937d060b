// The invoices page's record-payment button, through the program's own openers: the editor
// opens on the selected invoice, and what it records settles that invoice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "../WindowLifeFixture.h"
#include "Waits.h"
#include "core/strings/Strings.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "program/ProgramWindows.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using InvoicePaymentCommandTest = ProgramWindowsTest;

// Pushes the record button twice over one payee and one invoice seeded by SQL: with no row
// selected, expecting a single message, then with the invoice's row selected. A timer queued
// before the second push finds the editor, checks its prefilled credit and clicks Record. The
// database is then read back for the paid date, the amount and the single deposit.
TEST_F(InvoicePaymentCommandTest, recordingFromTheInvoicesPageSettlesTheSelectedInvoice) {
  app().InitialFilename = makeDataFile(QStringLiteral("Shop.cwd"));
  MainWindow* w = startWindow();
  app().InitialFilename.clear();
  ASSERT_TRUE(app().MainDatabase);
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET CurrencyID = (SELECT ID FROM Currencies "
                                   "WHERE BaseCurrency = 1)"),
                    Data::CommitFlag::Yes);
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Acme')"),
                    Data::CommitFlag::Yes);
  // Items is bound because it holds tabs and a newline: the last three fields are quantity 1,
  // price 25.5 and line total 25.5, which agrees with Amount.
  db.SQLExecuteSafe(
      QStringLiteral("INSERT INTO Invoices (Name, Address, PayeeID, PayeeAddress, Number, "
                     "InvoiceDate, DueDate, Items, Amount, Message) VALUES ('Me', 'Here', 1, "
                     "'There', '7', '2025-05-01', '2025-05-20', ?, 25.5, '')"),
      {QStringLiteral("Work\tMay\t1\t25.5\t25.5\n")}, Data::CommitFlag::Yes);
  // Read straight after the insert, since another insert would replace the last row ID.
  const qint64 invoice = db.LastRowID();
  w->NavInvoicesLabel_MouseDown(0, 0);
  ASSERT_EQ(w->CurrentPage, 6);  // the invoices page
  InvoicesPage* page = w->invoicesPage();

  // Nothing selected: the page says what to do and opens nothing.
  page->InvoiceList->ListIndex(-1);
  prompts->asked.clear();
  page->btnRecordInvoice->Push();
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kPleaseSelectAnInvoiceFromTheListToRecord());

  if (page->InvoiceList->RowCount() == 0) page->InvoiceList->AddRow(QStringLiteral("7"));
  // Whether the page listed the row or the line above added it, its tag carries the invoice's ID.
  page->InvoiceList->RowTag(0, invoice);
  page->InvoiceList->ListIndex(0);
  bool seen = false;
  // Queued first because the timer needs an event loop, which the push must run before it returns.
  // If no editor turns up, seen stays false and the check after the push fails.
  QTimer::singleShot(0, [&] {
    TransactionWindow* t = nullptr;
    ASSERT_WAIT_TRUE(
        (t = [] {
           for (QWidget* top : QApplication::topLevelWidgets())
             if (auto* f = qobject_cast<TransactionWindow*>(top); f && f->isVisible()) return f;
           // The cast gives both returns one type; a bare nullptr would break the lambda's return
           // type deduction.
           return static_cast<TransactionWindow*>(nullptr);
         }()),
        5000);
    seen = true;
    EXPECT_EQ(t->mTransactionContainer->CreditField->text(), QStringLiteral("25.50"));
    t->mTransactionContainer->RecordButtonsContainer1->RecordButton()->click();
  });
  page->btnRecordInvoice->Push();
  EXPECT_TRUE(seen);
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT PaidDate, Amount FROM Invoices WHERE ID = ?"), {invoice});
  // The paid date is the due date, 20 May, not the invoice date, 1 May. Settling leaves Amount at
  // 25.5.
  EXPECT_EQ(rs->Field(QStringLiteral("PaidDate")).DateValue(), QDate(2025, 5, 20));
  EXPECT_DOUBLE_EQ(rs->Field(QStringLiteral("Amount")).DoubleValue(), 25.5);
  Data::RecordSetPtr tx =
      db.SQLSelectSafe(QStringLiteral("SELECT COUNT(*) AS N FROM Transactions WHERE Deposit = 25.5"));
  EXPECT_EQ(tx->Field(QStringLiteral("N")).IntegerValue(), 1);
}

}  // namespace
