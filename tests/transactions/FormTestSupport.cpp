// The entry form tests' data file and row helpers.
#include "FormTestSupport.h"

#include "app/App.h"
#include "data/preferences/Preferences.h"

namespace FormTest {

void FormTest::SetUp() {
  WindowTest::SetUp();
  Preferences::ResetAllToDefaults();
  std::unique_ptr<Data::CWDatabase> created =
      Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("entries.cwd")));
  ASSERT_TRUE(created);
  file = std::shared_ptr<Data::CWDatabase>(std::move(created));
  db = file.get();
  app().MainDatabase = file;
  host.mainDatabase = db;
  host.state.BaseDecimalPlaces = 2;
  app().LastTransactionDate = QDate();
  app().LastAccountID = 0;
  app().SplitTransaction = false;
}

void FormTest::TearDown() {
  WindowTest::TearDown();
  app().MainDatabase.reset();
  host.mainDatabase = nullptr;
  db = nullptr;
  file.reset();
}

qint64 FormTest::insert(const QString& sql, const QVariantList& params) {
  db->SQLExecuteSafe(sql, params, false);
  return db->LastRowID();
}

qint64 FormTest::account(const QString& name, const QString& currency) {
  return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES (?, 0, ?)"),
                {name, currencyId(currency)});
}

qint64 FormTest::category(const QString& name) {
  return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) VALUES (?, 10, 1)"), {name});
}

qint64 FormTest::payee(const QString& name) {
  return insert(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"), {name});
}

qint64 FormTest::tag(const QString& name) {
  return insert(QStringLiteral("INSERT INTO Tags (Name) VALUES (?)"), {name});
}

QVariant FormTest::value(const QString& sql, const QVariantList& params) {
  Data::RecordSetPtr rs = db->SQLSelectSafe(sql, params);
  if (rs->AfterLastRow()) return {};
  return rs->IdxField(1).Value();
}

qint64 FormTest::count(const QString& sql, const QVariantList& params) {
  return value(sql, params).toLongLong();
}

qint64 FormTest::currencyId(const QString& code) {
  return value(QStringLiteral("SELECT ID FROM Currencies WHERE Code = ?"), {code}).toLongLong();
}

void FormTest::setCurrencyRate(const QString& code, double rate) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = ? WHERE Code = ?"), {rate, code}, false);
}

}  // namespace FormTest
