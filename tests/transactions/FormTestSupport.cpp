// The entry form tests' data file and row helpers.
#include "FormTestSupport.h"
#include "Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/App.h"
#include "transactions/TransactionContainer.h"

namespace FormTest {

// Prepares the application's state for each form test, adds rows by direct SQL and plays the
// keyboard on the focused widget. The last date, last account and split flag are cleared after the
// base has set up, so no earlier entry shapes a new form. Call open() before type() or key(),
// which need a focused widget.
void FormTest::SetUp() {
  DataFileTest::SetUp();
  app().LastTransactionDate = QDate();
  app().LastAccountID = 0;
  app().SplitTransaction = false;
}

qint64 FormTest::account(const QString& name, const QString& currency) {
  return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES (?, 0, ?)"),
                {name, currencyId(currency)});
}

qint64 FormTest::category(const QString& name) {
  // Categories share the Accounts table with accounts; Type 10 sets them apart from the 0 used
  // above.
  return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) VALUES (?, 10, 1)"),
                {name});
}

qint64 FormTest::payee(const QString& name) {
  return insert(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"), {name});
}

qint64 FormTest::tag(const QString& name) {
  return insert(QStringLiteral("INSERT INTO Tags (Name) VALUES (?)"), {name});
}

void FormTest::setCurrencyRate(const QString& code, double rate) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = ? WHERE Code = ?"), {rate, code},
                     Data::CommitFlag::No);
}

void FormTest::open(QWidget& window, TransactionContainer* editor) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Keys sent while this timer still runs could lose their field to the form's own first focus.
  ASSERT_WAIT_TRUE(!editor->InitialFocusTimer->isActive(), 2000);
}

QWidget* FormTest::focused() { return QApplication::focusWidget(); }

bool FormTest::in(QWidget* control) {
  QWidget* f = focused();
  // Composite controls often give the focus to an inner line edit, so a descendant or the proxy
  // counts too.
  return f && (f == control || control->isAncestorOf(f) || control->focusProxy() == f);
}

void FormTest::type(const QString& text) { QTest::keyClicks(focused(), text); }

void FormTest::key(Qt::Key k, Qt::KeyboardModifiers m) { QTest::keyClick(focused(), k, m); }

}  // namespace FormTest
