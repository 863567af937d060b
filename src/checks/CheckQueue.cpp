#include "checks/CheckQueue.h"

#include <limits>

#include "checks/CheckLayout.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "platform/currency/Currency.h"

namespace Checks {

QList<qint64> QueuedCheckIds(Data::CWDatabase& db, qint64 accountId) {
  // The marker is compared here rather than in SQL, whose case folding stops at A to Z.
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID, Number, Withdrawal FROM Transactions "
                                            "WHERE AccountID = ? ORDER BY TransactionDate"),
                             {accountId});
  QList<qint64> ids;
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    if (!IsQueuedNumber(rs->Field(QStringLiteral("Number")).StringValue())) continue;
    const auto amount =
        Platform::Currency::fromDouble(rs->Field(QStringLiteral("Withdrawal")).DoubleValue());
    if (amount > Platform::Currency()) ids.append(rs->Field(QStringLiteral("ID")).IntegerValue());
  }
  return ids;
}

void Requeue(Data::CWDatabase& db, const QList<qint64>& ids) {
  if (ids.isEmpty()) return;
  Data::Transaction transaction(db);
  for (const qint64 id : ids)
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Number = ? WHERE ID = ?"),
                      {Strings::kPrintCheck(), id}, false);
  transaction.commit();
}

namespace {

// A plain number text: optional blanks around an optional sign and decimal digits, with room
// for a successor.
bool plainNumber(const QString& text, qint64& value) {
  const QString t = text.trimmed();
  qsizetype i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
  if (i >= t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return false;
  bool ok = false;
  value = t.toLongLong(&ok);
  return ok && value < std::numeric_limits<qint64>::max();
}

}  // namespace

qint64 NextPrintNumber(Data::CWDatabase& db, qint64 accountId) {
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT Number FROM Transactions WHERE AccountID = ?"), {accountId});
  qint64 highest = 0;
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    qint64 value = 0;
    if (plainNumber(rs->Field(QStringLiteral("Number")).StringValue(), value) && value > highest)
      highest = value;
  }
  return highest + 1;
}

}  // namespace Checks
