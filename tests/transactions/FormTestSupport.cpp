// The entry form tests' data file and row helpers.
#include "FormTestSupport.h"

#include "app/App.h"

namespace FormTest {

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
                     false);
}

}  // namespace FormTest
