// Transaction status (which column holds it, and writing it) and the bulk edits of chosen
// transactions.
#include "data/BulkEdits.h"

#include <QHash>
#include <optional>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SqlValues.h"

namespace Data {

// ---- Transaction status -----------------------------------------------------------------------

QString CWDatabase::StatusField(qint64 transactionAccountId, qint64 viewingAccountId) {
  return viewingAccountId != 0 && viewingAccountId != transactionAccountId
             ? QStringLiteral("Status2")
             : QStringLiteral("Status");
}

void CWDatabase::SetTransactionStatus(const QString& rowTag, qint64 viewingAccountId,
                                      qint64 status) {
  const qsizetype semicolon = rowTag.indexOf(QLatin1Char(';'));
  if (semicolon >= 0) {
    // A split line listed by itself keeps its own state; the transaction is not touched.
    const qint64 splitId = Platform::textToInteger(rowTag.mid(semicolon + 1));
    RecordSetPtr rs =
        SQLSelectSafe(QStringLiteral("SELECT Status FROM Splits WHERE ID = ?"), {splitId});
    EditSafe(*rs, *this);
    rs->Field(QStringLiteral("Status")).setIntegerValue(status);
    UpdateSafe(*rs, *this, false);
    return;
  }
  const qint64 id = Platform::textToInteger(rowTag);
  RecordSetPtr rs = SQLSelectSafe(
      QStringLiteral("SELECT Status, Status2, AccountId FROM Transactions WHERE ID = ?"), {id});
  EditSafe(*rs, *this);
  const QString column =
      StatusField(rs->Field(QStringLiteral("AccountId")).IntegerValue(), viewingAccountId);
  rs->Field(column).setIntegerValue(status);
  UpdateSafe(*rs, *this, false);
}

// ---- Bulk edits -------------------------------------------------------------------------------

namespace {

// Runs apply(transaction id) for each chosen row in one transaction of its own; false when it
// was rolled back. Split-line and reminder tags hold a semicolon: read as a number they would
// name the whole transaction.
template <typename Apply>
bool bulkEdit(CWDatabase& db, const QStringList& ids, Apply apply) {
  try {
    Transaction transaction(db);
    Platform::Yielder yielder;
    for (const QString& tag : ids) {
      if (!tag.contains(QLatin1Char(';'))) apply(Platform::textToInteger(tag));
      yielder.step();
    }
    transaction.commit();
    return true;
  } catch (const CWDatabaseException&) {
    // Shown by the failing wrapper. The guard has rolled back, unless the commit itself failed.
    try {
      if (db.InTransaction()) db.RollbackTransactionSafe();
    } catch (const CWDatabaseException&) {
    }
    return false;
  }
}

bool hasSplits(CWDatabase& db, qint64 id) {
  return db.SQLSelectSafe(QStringLiteral("SELECT 1 FROM Splits WHERE TransactionID = ? LIMIT 1"),
                          {id})
             ->RecordCount() > 0;
}

// One column of a transaction, selected for editing together with the columns the tests read.
// Nothing when the id names no row or, with skipInvestments, an investment transaction.
RecordSetPtr editableRow(CWDatabase& db, const QString& columns, qint64 id, bool skipInvestments) {
  RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT %1, InvestmentTransaction FROM Transactions WHERE ID = ?")
          .arg(columns),
      {id});
  if (rs->RecordCount() == 0) return nullptr;
  if (skipInvestments && rs->Field(QStringLiteral("InvestmentTransaction")).BooleanValue())
    return nullptr;
  return rs;
}

void setField(CWDatabase& db, RecordSet& rs, const QString& column, const QVariant& value) {
  EditSafe(rs, db);
  rs.Field(column).setValue(value);
  UpdateSafe(rs, db, false);
}

}  // namespace

void SetBulkTransactionCategory(CWDatabase& db, qint64 categoryId, const QStringList& ids) {
  // The chosen rows are read in one statement and written in a few, by set: a command on ten
  // thousand found rows must not cost ten thousand round trips of each kind.
  QString chosen = QStringLiteral("[");
  for (const QString& tag : ids) {
    if (tag.contains(QLatin1Char(';'))) continue;
    if (chosen.size() > 1) chosen += QLatin1Char(',');
    chosen += QString::number(Platform::textToInteger(tag));
  }
  chosen += QLatin1Char(']');
  int leftWithoutRate = 0;
  try {
    Transaction transaction(db);
    const bool targetIsAccount = db.IsAccountId(categoryId);
    QHash<qint64, bool> foreign;  // by account: the target is in another currency
    const auto isForeign = [&](qint64 account) {
      auto it = foreign.find(account);
      if (it == foreign.end()) it = foreign.insert(account, db.IsForeignAccount(account, categoryId));
      return *it;
    };
    QHash<qint64, bool> oldTargetFits;  // by old target: a rate to it converts into the new one
    const auto rateFits = [&](qint64 oldTarget) {
      auto it = oldTargetFits.find(oldTarget);
      if (it == oldTargetFits.end())
        it = oldTargetFits.insert(oldTarget, db.IsAccountId(oldTarget) &&
                                                 !db.IsForeignAccount(oldTarget, categoryId));
      return *it;
    };
    QList<qint64> clearRate, keepRate, payees;
    RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT t.ID, t.AccountID, t.CategoryID, t.PayeeID, t.Rate FROM "
                       "Transactions t WHERE t.ID IN (SELECT value FROM json_each(?)) AND "
                       "NOT COALESCE(t.InvestmentTransaction, 0) AND NOT EXISTS (SELECT 1 FROM "
                       "Splits s WHERE s.TransactionID = t.ID) AND t.AccountID IS NOT ?"),
        {chosen, categoryId});
    Platform::Yielder yielder;
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
      const qint64 id = rs->IdxField(1).IntegerValue();
      const qint64 accountId = rs->IdxField(2).IntegerValue();
      const bool sameTarget =
          !rs->IdxField(3).IsNull() && rs->IdxField(3).IntegerValue() == categoryId;
      if (!sameTarget) {
        if (!targetIsAccount || !isForeign(accountId)) {
          // A category, or an account in the same currency: no rate applies.
          clearRate << id;
        } else if (!rs->IdxField(5).IsNull() && rateFits(rs->IdxField(3).IntegerValue())) {
          // Another currency: only a rate that already converts into it may stay.
          keepRate << id;
        } else {
          ++leftWithoutRate;
          continue;
        }
      }
      const qint64 payee = rs->IdxField(4).IntegerValue();
      if (!payees.contains(payee)) payees << payee;
      yielder.step();
    }
    const auto array = [](const QList<qint64>& list) {
      QStringList parts;
      for (qint64 v : list) parts << QString::number(v);
      return QStringLiteral("[") + parts.join(QLatin1Char(',')) + QStringLiteral("]");
    };
    // A new target has not cleared the row yet.
    if (!clearRate.isEmpty())
      db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET CategoryID = ?, Status2 = 0, Rate = "
                                       "NULL WHERE ID IN (SELECT value FROM json_each(?))"),
                        {categoryId, array(clearRate)}, false);
    if (!keepRate.isEmpty())
      db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET CategoryID = ?, Status2 = 0 WHERE "
                                       "ID IN (SELECT value FROM json_each(?))"),
                        {categoryId, array(keepRate)}, false);
    // Each changed transaction's payee remembers the category (SaveLastPayeeCategoryToDB).
    if (!payees.isEmpty())
      db.SQLExecuteSafe(QStringLiteral("UPDATE Payees SET LastCategoryID = ? WHERE ID IN (SELECT "
                                       "value FROM json_each(?))"),
                        {categoryId, array(payees)}, false);
    transaction.commit();
  } catch (const CWDatabaseException&) {
    // Shown by the failing wrapper. The guard has rolled back, unless the commit itself failed.
    try {
      if (db.InTransaction()) db.RollbackTransactionSafe();
    } catch (const CWDatabaseException&) {
    }
    return;
  }
  if (leftWithoutRate > 0)
    Platform::msgBox(Strings::kBulkEditLeftTransfersWithoutRate().arg(leftWithoutRate));
}

void SetBulkTransactionDate(CWDatabase& db, const QDate& date, const QStringList& ids) {
  if (!date.isValid()) return;  // would store no date at all
  bulkEdit(db, ids, [&](qint64 id) {
    if (RecordSetPtr rs = editableRow(db, QStringLiteral("TransactionDate"), id, false)) {
      EditSafe(*rs, db);
      rs->Field(QStringLiteral("TransactionDate")).setDateValue(date);
      UpdateSafe(*rs, db, false);
    }
  });
}

void SetBulkTransactionMemo(CWDatabase& db, const QString& memo, const QStringList& ids) {
  bulkEdit(db, ids, [&](qint64 id) {
    if (RecordSetPtr rs = editableRow(db, QStringLiteral("Memo"), id, false))
      setField(db, *rs, QStringLiteral("Memo"), memo);
  });
}

void SetBulkTransactionNumber(CWDatabase& db, const QString& number, const QStringList& ids) {
  bulkEdit(db, ids, [&](qint64 id) {
    if (RecordSetPtr rs = editableRow(db, QStringLiteral("Number"), id, true))
      setField(db, *rs, QStringLiteral("Number"), number);
  });
}

void SetBulkTransactionPayee(CWDatabase& db, qint64 payeeId, const QStringList& ids) {
  bulkEdit(db, ids, [&](qint64 id) {
    if (RecordSetPtr rs = editableRow(db, QStringLiteral("PayeeID"), id, true))
      setField(db, *rs, QStringLiteral("PayeeID"), payeeId);
  });
}

void SetBulkTransactionTags(CWDatabase& db, const QStringList& tagIds, const QStringList& ids) {
  bulkEdit(db, ids, [&](qint64 id) {
    if (!editableRow(db, QStringLiteral("ID"), id, true) || hasSplits(db, id)) return;
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE TransactionID = ?"), {id},
                      false);
    Platform::Yielder yielder;
    for (const QString& tagId : tagIds) {
      bool ok = false;
      const qint64 tag = tagId.trimmed().toLongLong(&ok);
      if (!ok) continue;  // an empty piece of a split list names no tag
      DatabaseRecord record;
      record.IntegerColumn(QStringLiteral("TagID"), tag);
      record.IntegerColumn(QStringLiteral("TransactionID"), id);
      db.InsertRecordSafe(QStringLiteral("TransactionTags"), record, false);
      yielder.step();
    }
  });
}

}  // namespace Data
