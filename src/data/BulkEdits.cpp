// Transaction status (which column holds it, and writing it) and the bulk edits of chosen
// transactions.
#include "data/BulkEdits.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "data/TransactionAccounts.h"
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

int BulkEditResult::leftFor(BulkEditLeft why) const {
  return int(std::count_if(left.begin(), left.end(), [why](const auto& l) { return l.second == why; }));
}

namespace {

// The chosen transactions, each once. Split-line and reminder tags hold a semicolon: read as a
// number they would name the whole transaction.
QList<qint64> chosenTransactions(const QStringList& ids) {
  QList<qint64> out;
  QSet<qint64> seen;
  for (const QString& tag : ids) {
    if (tag.contains(QLatin1Char(';'))) continue;
    const qint64 id = Platform::textToInteger(tag);
    if (!seen.contains(id)) {
      seen.insert(id);
      out << id;
    }
  }
  return out;
}

// After a failure shown by the failing wrapper: the guard has rolled back, unless the commit
// itself failed. Nothing of the edit stays, and the result says so.
BulkEditResult rolledBack(CWDatabase& db) {
  try {
    if (db.InTransaction()) db.RollbackTransactionSafe();
  } catch (const CWDatabaseException&) {
  }
  return {};
}

// What the edit does with one transaction: nothing when the file holds no row of it.
struct RowOutcome {
  bool exists = false;
  std::optional<BulkEditLeft> left;
  static RowOutcome set() { return {true, std::nullopt}; }
  static RowOutcome leftFor(BulkEditLeft why) { return {true, why}; }
};

// Runs apply(transaction id) for each chosen transaction in one transaction of its own.
template <typename Apply>
BulkEditResult bulkEdit(CWDatabase& db, const QStringList& ids, Apply apply) {
  BulkEditResult result;
  try {
    Transaction transaction(db);
    Platform::Yielder yielder;
    for (const qint64 id : chosenTransactions(ids)) {
      const RowOutcome outcome = apply(id);
      if (outcome.left)
        result.left.append({id, *outcome.left});
      else if (outcome.exists)
        result.set << id;
      yielder.step();
    }
    transaction.commit();
    result.written = true;
    return result;
  } catch (const CWDatabaseException&) {
    return rolledBack(db);
  }
}

bool hasSplits(CWDatabase& db, qint64 id) {
  return db.SQLSelectSafe(QStringLiteral("SELECT 1 FROM Splits WHERE TransactionID = ? LIMIT 1"),
                          {id})
             ->RecordCount() > 0;
}

// One column of a transaction, selected for editing together with the investment flag.
// Nothing when the id names no row.
RecordSetPtr rowOf(CWDatabase& db, const QString& columns, qint64 id) {
  RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT %1, InvestmentTransaction FROM Transactions WHERE ID = ?")
          .arg(columns),
      {id});
  if (rs->RecordCount() == 0) return nullptr;
  return rs;
}

bool isInvestment(RecordSet& rs) {
  return rs.Field(QStringLiteral("InvestmentTransaction")).BooleanValue();
}

// Writes one column of every chosen row, investment transactions left out when asked.
BulkEditResult setColumn(CWDatabase& db, const QString& column, const QVariant& value,
                         const QStringList& ids, bool skipInvestments) {
  return bulkEdit(db, ids, [&](qint64 id) {
    RecordSetPtr rs = rowOf(db, column, id);
    if (!rs) return RowOutcome();
    if (skipInvestments && isInvestment(*rs)) return RowOutcome::leftFor(BulkEditLeft::Investment);
    EditSafe(*rs, db);
    rs->Field(column).setValue(value);
    UpdateSafe(*rs, db, false);
    return RowOutcome::set();
  });
}

}  // namespace

BulkEditResult SetBulkTransactionCategory(CWDatabase& db, qint64 categoryId,
                                          const QStringList& ids) {
  // The chosen rows are read in one statement and written in a few, by set: a command on ten
  // thousand found rows must not cost ten thousand round trips of each kind.
  BulkEditResult result;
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
        QStringLiteral("SELECT t.ID, t.AccountID, t.CategoryID, t.PayeeID, t.Rate, "
                       "COALESCE(t.InvestmentTransaction, 0), EXISTS (SELECT 1 FROM Splits s "
                       "WHERE s.TransactionID = t.ID) FROM Transactions t WHERE t.ID IN (SELECT "
                       "value FROM json_each(?))"),
        {IdArrayText(chosenTransactions(ids))});
    Platform::Yielder yielder;
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
      const qint64 id = rs->IdxField(1).IntegerValue();
      const qint64 accountId = rs->IdxField(2).IntegerValue();
      const auto leave = [&](BulkEditLeft why) { result.left.append({id, why}); };
      if (rs->IdxField(6).BooleanValue()) {
        leave(BulkEditLeft::Investment);
        continue;
      }
      if (rs->IdxField(7).BooleanValue()) {
        leave(BulkEditLeft::Split);
        continue;
      }
      if (accountId == categoryId) {
        leave(BulkEditLeft::OwnAccount);
        continue;
      }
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
          leave(BulkEditLeft::NeedsRate);
          continue;
        }
      }
      result.set << id;
      const qint64 payee = rs->IdxField(4).IntegerValue();
      if (!payees.contains(payee)) payees << payee;
      yielder.step();
    }
    // A new target has not cleared the row yet.
    if (!clearRate.isEmpty())
      db.SQLExecuteSafe(
          QStringLiteral("UPDATE Transactions SET CategoryID = ?, Status2 = 0, Rate = "
                         "NULL WHERE ID IN (SELECT value FROM json_each(?))"),
          {categoryId, IdArrayText(clearRate)}, CommitFlag::No);
    if (!keepRate.isEmpty())
      db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET CategoryID = ?, Status2 = 0 WHERE "
                                       "ID IN (SELECT value FROM json_each(?))"),
                        {categoryId, IdArrayText(keepRate)}, CommitFlag::No);
    // Each changed transaction's payee remembers the category (SaveLastPayeeCategoryToDB).
    if (!payees.isEmpty())
      db.SQLExecuteSafe(QStringLiteral("UPDATE Payees SET LastCategoryID = ? WHERE ID IN (SELECT "
                                       "value FROM json_each(?))"),
                        {categoryId, IdArrayText(payees)}, CommitFlag::No);
    transaction.commit();
    result.written = true;
    return result;
  } catch (const CWDatabaseException&) {
    return rolledBack(db);
  }
}

BulkEditResult SetBulkTransactionDate(CWDatabase& db, const QDate& date, const QStringList& ids) {
  if (!date.isValid()) return {};  // would store no date at all
  return bulkEdit(db, ids, [&](qint64 id) {
    RecordSetPtr rs = rowOf(db, QStringLiteral("TransactionDate"), id);
    if (!rs) return RowOutcome();
    EditSafe(*rs, db);
    rs->Field(QStringLiteral("TransactionDate")).setDateValue(date);
    UpdateSafe(*rs, db, false);
    return RowOutcome::set();
  });
}

BulkEditResult SetBulkTransactionMemo(CWDatabase& db, const QString& memo, const QStringList& ids) {
  return setColumn(db, QStringLiteral("Memo"), memo, ids, false);
}

BulkEditResult SetBulkTransactionNumber(CWDatabase& db, const QString& number,
                                        const QStringList& ids) {
  return setColumn(db, QStringLiteral("Number"), number, ids, true);
}

BulkEditResult SetBulkTransactionPayee(CWDatabase& db, qint64 payeeId, const QStringList& ids) {
  return setColumn(db, QStringLiteral("PayeeID"), payeeId, ids, true);
}

BulkEditResult SetBulkTransactionTags(CWDatabase& db, const QStringList& tagIds,
                                      const QStringList& ids) {
  return bulkEdit(db, ids, [&](qint64 id) {
    RecordSetPtr rs = rowOf(db, QStringLiteral("ID"), id);
    if (!rs) return RowOutcome();
    if (isInvestment(*rs)) return RowOutcome::leftFor(BulkEditLeft::Investment);
    if (hasSplits(db, id)) return RowOutcome::leftFor(BulkEditLeft::Split);
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE TransactionID = ?"), {id},
                      CommitFlag::No);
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
    return RowOutcome::set();
  });
}

}  // namespace Data
