// Reads of the register's opening command: the entry's account, the reconciled test and the
// transfer accounts of a transaction.
#include "mainwindow/register/RegisterOpening.h"

#include "data/CWDatabase.h"

namespace RegisterOpening {

// Takes the part before the first ";", so "12;34" and "12" both give 12. Text that is not a
// number, as in "reminder;5", fails the conversion, and "-1" fails the test for a positive id;
// both give 0.
qint64 transactionIdOfTag(const QString& tag) {
  bool ok = false;
  const qint64 id = tag.section(QLatin1Char(';'), 0, 0).trimmed().toLongLong(&ok);
  return ok && id > 0 ? id : 0;
}

// Without this test a plain "12" would have no second part to read. In "12;34" part 1 is "34".
qint64 splitIdOfTag(const QString& tag) {
  if (!tag.contains(QLatin1Char(';'))) return 0;
  bool ok = false;
  const qint64 id = tag.section(QLatin1Char(';'), 1, 1).trimmed().toLongLong(&ok);
  return ok && id > 0 ? id : 0;
}

std::optional<qint64> entryAccount(Data::CWDatabase& db, const QString& tag,
                                   qint64 registerAccountId) {
  // The new-entry tag has to be caught before the query: transactionIdOfTag turns "-1" into 0,
  // which would look up a transaction instead of taking the register's account.
  if (tag == QLatin1String("-1")) return registerAccountId;
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT AccountID FROM Transactions WHERE ID = ?"),
                             {transactionIdOfTag(tag)});
  if (rs->AfterLastRow()) return std::nullopt;
  return rs->Field(QStringLiteral("AccountID")).IntegerValue();
}

bool isReconciled(Data::CWDatabase& db, const QString& tag, qint64 registerAccountId) {
  constexpr qint64 kReconciled = 2;
  if (tag.contains(QLatin1Char(';'))) {
    auto rs = db.SQLSelectSafe(QStringLiteral("SELECT Status FROM Splits WHERE ID = ?"),
                               {splitIdOfTag(tag)});
    return !rs->AfterLastRow() && rs->Field(QStringLiteral("Status")).IntegerValue() == kReconciled;
  }
  // Both status columns are fetched because the one to read is known only once the row's owning
  // account can be compared with the viewing one; StatusField then returns the name of a column of
  // this same record.
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT Status, Status2, AccountId FROM Transactions WHERE ID = ?"),
      {transactionIdOfTag(tag)});
  if (rs->AfterLastRow()) return false;
  const QString column = Data::CWDatabase::StatusField(
      rs->Field(QStringLiteral("AccountId")).IntegerValue(), registerAccountId);
  return rs->Field(column).IntegerValue() == kReconciled;
}

bool belongsToRegister(Data::CWDatabase& db, qint64 transactionId, qint64 registerAccountId) {
  if (transactionId <= 0) return false;
  // Account 0 stands for every account, so it is enough that the transaction still exists.
  if (registerAccountId == 0) {
    auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Transactions WHERE ID = ?"),
                               {transactionId});
    return !rs->AfterLastRow();
  }
  // Three ways in: the account owns the transaction, is its transfer side through CategoryID, or
  // is the transfer side of one of its splits. The five values follow the order of the question
  // marks, so a changed condition needs its value moved too.
  auto rs = db.SQLSelectSafe(
      QStringLiteral(
          "SELECT ID FROM Transactions WHERE ID = ? AND (AccountID = ? OR CategoryID = ?) "
          "UNION ALL SELECT ID FROM Splits WHERE TransactionID = ? AND CategoryID = ? "
          "LIMIT 1"),
      {transactionId, registerAccountId, registerAccountId, transactionId, registerAccountId});
  return !rs->AfterLastRow();
}

}  // namespace RegisterOpening
