/*
 * Builds a fresh schema file for each test and fills it through small insert helpers that return
 * what insertRow gives for the new row. Tests pass those ids on, from account to row to split, and
 * look at the result with read and count. Everything goes through the one db that SetUp opens, so
 * no helper works before it.
 */
#include "ImportTestSupport.h"

#include <QFile>

#include "data/Schema.h"

namespace ImportTest {

void ImportFileTest::SetUp() {
  DataTest::DataFileTest::SetUp();
  db = makeSchemaFile("import.cwk");
  for (const QString& sql : Data::schemaLookupIndexStatements())
    db->SQLExecuteSafe(sql, Data::CommitFlag::No);
}

qint64 ImportFileTest::account(const QString& name) {
  return DataTest::insertRow(*db, "Accounts", {{"Name", name}, {"Type", 0}});
}

// Categories share the Accounts table with accounts and differ here only in Type, so
// count("Accounts") includes both.
qint64 ImportFileTest::category(const QString& name) {
  return DataTest::insertRow(*db, "Accounts", {{"Name", name}, {"Type", 10}});
}

qint64 ImportFileTest::row(qint64 accountId, const QString& date, std::optional<double> w,
                           std::optional<double> d, const QVariantMap& more) {
  // The named arguments are set after the copy, so they win over the same key in more.
  QVariantMap values = more;
  values["AccountID"] = accountId;
  values["TransactionDate"] = date;
  // Tests presence, not value: an amount of 0 is still written, while an absent one leaves the
  // column out of the insert.
  if (w) values["Withdrawal"] = *w;
  if (d) values["Deposit"] = *d;
  return DataTest::insertRow(*db, "Transactions", values);
}

qint64 ImportFileTest::split(qint64 transactionId, qint64 categoryId, std::optional<double> w,
                             std::optional<double> d, const QVariantMap& more) {
  QVariantMap values = more;
  values["TransactionID"] = transactionId;
  values["CategoryID"] = categoryId;
  if (w) values["Withdrawal"] = *w;
  if (d) values["Deposit"] = *d;
  return DataTest::insertRow(*db, "Splits", values);
}

QVariantMap ImportFileTest::read(qint64 transactionId) {
  QVariantMap out;
  auto rs = db->SQLSelectSafe("SELECT * FROM Transactions WHERE ID = ?", {transactionId});
  // An unknown or deleted id gives an empty map.
  if (!rs || rs->RecordCount() == 0) return out;
  for (const char* c : {"TransactionDate", "Number", "PayeeID", "CategoryID", "Withdrawal",
                           "Deposit", "Memo", "Status", "Status2", "FiTId", "PlaidTransactionID",
                           "YodleeTransactionID", "Rate", "AccountID", "InvestmentTransaction",
                           "InvestmentAction", "InvestmentQuantity", "InvestmentPrice"})
    out[c] = rs->Field(QString::fromLatin1(c)).Value();
  return out;
}

qint64 ImportFileTest::count(const QString& table) {
  auto rs = db->SQLSelectSafe("SELECT count(*) FROM " + table);
  return rs->IdxField(1).IntegerValue();
}

QString ImportFileTest::write(const QString& name, const QString& text) {
  const QString path = tempPath(name);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  // The bytes are flushed when f closes on return, so a reader can open the path straight away.
  f.write(text.toUtf8());
  return path;
}

}  // namespace ImportTest
