// The find window's commands on its typed rows.
#include "find/FoundRows.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QLocale>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/Deletes.h"
#include "data/FileNotice.h"
#include "data/TransactionAccounts.h"
#include "platform/services/Yield.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"

namespace Find {

namespace {

int sign(qint64 v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Qt promises only the sign of its comparison, so the result is brought down to -1, 0 or 1 like
// the other comparisons here. Texts that differ in case alone come out equal and are left to the
// caller's tie-breaks.
int compareTexts(const QString& a, const QString& b) {
  return sign(QString::compare(a, b, Qt::CaseInsensitive));
}

// These two kinds keep their status in Splits and are looked up by splitId; the other kinds are
// looked up in Transactions by transactionId.
bool isSplitKind(FoundKind kind) {
  return kind == FoundKind::SplitLine || kind == FoundKind::TransferSideSplit;
}

// The id text SetTransactionStatus takes for the row: "transaction;split" for a split line.
QString statusTag(const FoundRowIds& row) {
  // Split 34 of transaction 12 gives "12;34"; a row that stands for the transaction itself gives
  // "12".
  return isSplitKind(row.kind)
             ? QStringLiteral("%1;%2").arg(row.transactionId).arg(row.splitId)
             : QString::number(row.transactionId);
}

// The account whose side SetTransactionStatus writes: the row's own for a transaction, the
// other account for the other side of a transfer.
qint64 viewingAccount(const FoundRowIds& row) {
  // Only TransferSide takes the row's own accountId. A TransferSideSplit goes with the recording
  // account, as its status is the split line's own.
  return row.kind == FoundKind::TransferSide ? row.accountId : row.recordingAccountId;
}

}  // namespace

// Reads the text by C-locale rules whatever the user's locale, after trimming: " 007 " gives 7,
// while "12A", "1,234" and a blank text give nothing and are compared as texts.
std::optional<double> foundNumber(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || text.trimmed().isEmpty()) return std::nullopt;
  return v;
}

// Returns -1, 0 or 1 in ascending order. FoundListBox::MakeSortOrder builds the same order from
// ranks, so a change to a column's rule or to the ties has to be made in both places.
int compareFoundRows(const FoundRow& a, const FoundRow& b, int column) {
  int r = 0;
  switch (column) {
    case kDateColumn:
      r = a.date < b.date ? -1 : b.date < a.date ? 1 : 0;
      break;
    case kNumberColumn: {
      const std::optional<double> x = foundNumber(a.number), y = foundNumber(b.number);
      // Two numbers compare by value, so "9" comes before "10"; as texts "10" would come first.
      // When either side is no number, both are compared as texts.
      if (x && y)
        r = *x < *y ? -1 : *y < *x ? 1 : 0;
      else
        r = compareTexts(a.number, b.number);
      break;
    }
    case kPayeeColumn:
      r = compareTexts(a.payee, b.payee);
      break;
    case kCategoryColumn:
      r = compareTexts(a.category, b.category);
      break;
    case kAmountColumn:
      // A row without an amount sorts as zero, between the negative and the positive amounts.
      r = sign(a.amount.value_or(Currency()).count() - b.amount.value_or(Currency()).count());
      break;
    case kMemoColumn:
      r = compareTexts(a.memo, b.memo);
      break;
    case kAccountColumn:
      r = compareTexts(a.account, b.account);
      break;
    default:
      break;
  }
  // Rows that tie on the column are told apart by transaction, split and kind, so 0 comes back
  // only when all three agree. A column outside the list above is ordered by these alone.
  if (r) return r;
  if (a.transactionId != b.transactionId) return sign(a.transactionId - b.transactionId);
  if (a.splitId != b.splitId) return sign(a.splitId - b.splitId);
  return sign(int(a.kind) - int(b.kind));
}

std::vector<std::optional<int>> foundRowStatuses(Data::CWDatabase& db,
                                                 const std::vector<FoundRow>& rows) {
  return foundRowStatuses(db, foundRowIds(rows));
}

// Reads the statuses with at most one query per table, then hands them out by id. The result has
// one entry per row in the rows' order, which markFoundRows relies on when it pairs them by index.
std::vector<std::optional<int>> foundRowStatuses(Data::CWDatabase& db,
                                                 const std::vector<FoundRowIds>& rows) {
  // An id may be listed twice, as when both sides of one transfer were found; the hashes below are
  // keyed by id, so repeats do no harm.
  QList<qint64> transactions, splits;
  for (const FoundRowIds& r : rows) {
    if (isSplitKind(r.kind))
      splits << r.splitId;
    else
      transactions << r.transactionId;
  }
  QHash<qint64, std::pair<int, int>> own;  // Status and Status2 by transaction
  QHash<qint64, int> lines;                // Status by split line
  if (!transactions.isEmpty())
    db.SQLStepSafe(QStringLiteral("SELECT ID, Status, Status2 FROM Transactions WHERE ID IN "
                                  "(SELECT value FROM json_each(?))"),
                   {Data::IdArrayText(transactions)}, [&](sqlite3_stmt* st) {
                     own.insert(sqlite3_column_int64(st, 0),
                                {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2)});
                   });
  if (!splits.isEmpty())
    db.SQLStepSafe(QStringLiteral("SELECT ID, Status FROM Splits WHERE ID IN (SELECT value FROM "
                                  "json_each(?))"),
                   {Data::IdArrayText(splits)}, [&](sqlite3_stmt* st) {
                     lines.insert(sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1));
                   });
  std::vector<std::optional<int>> out;
  out.reserve(rows.size());
  for (const FoundRowIds& r : rows) {
    if (isSplitKind(r.kind)) {
      const auto it = lines.constFind(r.splitId);
      // A row whose record is no longer in the file gets no status, which is different from having
      // status 0.
      out.push_back(it == lines.cend() ? std::nullopt : std::optional<int>(*it));
    } else {
      // One transaction carries two statuses: Status2 answers for the TransferSide row, Status for
      // the other kinds that reach this branch.
      const auto it = own.constFind(r.transactionId);
      if (it == own.cend())
        out.push_back(std::nullopt);
      else
        out.push_back(r.kind == FoundKind::TransferSide ? it->second : it->first);
    }
  }
  return out;
}

FoundChange markFoundRows(Data::CWDatabase& db, const std::vector<FoundRow>& rows, bool cleared) {
  return markFoundRows(db, foundRowIds(rows), cleared);
}

// Writes all the rows inside one database transaction. A row whose write throws is left out of the
// count and the touched accounts while the loop goes on; a failure outside that inner try gives up
// the whole change.
FoundChange markFoundRows(Data::CWDatabase& db, const std::vector<FoundRowIds>& rows,
                          bool cleared) {
  FoundChange change;
  try {
    Data::Transaction guard(db);
    Platform::Yielder yielder;
    // Read once before the first write, so each row is judged by the status it had when the
    // command began.
    const std::vector<std::optional<int>> statuses = foundRowStatuses(db, rows);
    for (size_t i = 0; i < rows.size(); ++i) {
      const FoundRowIds& row = rows[i];
      try {
        const std::optional<int>& now = statuses[i];
        // The record is gone: nothing is written and its accounts are not reported as touched.
        if (!now) continue;
        // Clearing never undoes a reconciliation; unclearing does, as the user asked.
        if (!(cleared && *now == Data::CWDatabase::kStatusReconciled)) {
          db.SetTransactionStatus(statusTag(row), viewingAccount(row),
                                  cleared ? Data::CWDatabase::kStatusCleared
                                          : Data::CWDatabase::kStatusUncleared);
          ++change.rows;
        }
        // Reached also for a reconciled row that clearing passed over, so touchedAccounts can name
        // accounts where no row was counted.
        change.touchedAccounts.insert(row.accountId);
        change.touchedAccounts.insert(row.recordingAccountId);
      } catch (const Data::CWDatabaseException&) {
        // Shown by the data layer; the other rows are still written.
      }
      yielder.step();
    }
    guard.commit();
  } catch (const Data::CWDatabaseException&) {
    // The counts gathered so far are dropped, since they describe writes that were not committed.
    return FoundChange{};
  }
  change.ok = true;
  return change;
}

FoundDeletePlan planFoundDelete(Data::CWDatabase& db, const std::vector<FoundRow>& rows) {
  return planFoundDelete(db, foundRowIds(rows));
}

// Works out what a delete would take, without writing. Rows for splits 1 and 2 of transaction 5
// and for transaction 7 itself give transactionIds 5, 7 and wholeForSplitLines 5: each id once, in
// the order of the rows.
FoundDeletePlan planFoundDelete(Data::CWDatabase& db, const std::vector<FoundRowIds>& rows) {
  FoundDeletePlan plan;
  QSet<qint64> listed, whole;
  for (const FoundRowIds& row : rows) {
    if (!listed.contains(row.transactionId)) {
      listed.insert(row.transactionId);
      plan.transactionIds << row.transactionId;
    }
    if (isSplitKind(row.kind) && !whole.contains(row.transactionId)) {
      whole.insert(row.transactionId);
      plan.wholeForSplitLines << row.transactionId;
    }
  }
  // An absent status compares unequal to any value, so rows already gone do not set the flag.
  for (const std::optional<int>& status : foundRowStatuses(db, rows))
    if (status == Data::CWDatabase::kStatusReconciled) plan.reconciled = true;
  return plan;
}

QString splitLineDeletesTransactionText() {
  return Strings::kSplitLineDeletesWholeTransaction();
}

QString wholeTransactionQuestion(Data::CWDatabase& db, const QList<qint64>& transactionIds) {
  QStringList lines;
  for (qint64 id : transactionIds) {
    Data::RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT t.AccountID, t.TransactionDate, t.Withdrawal, t.Deposit, "
                       "(SELECT COUNT(*) FROM Splits s WHERE s.TransactionID = t.ID) "
                       "FROM Transactions t WHERE t.ID = ?"),
        {id});
    // A transaction deleted meanwhile gets no line in the question.
    if (rs->AfterLastRow()) continue;
    // IdxField counts the selected columns from 1, so 5 is the number of splits.
    const qint64 account = rs->IdxField(1).IntegerValue();
    // The first ten characters are the ISO day; a time stored after it would make the parse fail.
    const QDate date = QDate::fromString(rs->IdxField(2).StringValue().left(10), Qt::ISODate);
    Currency amount;
    // A withdrawal of 25 is shown as -25, a deposit of 25 as 25. The withdrawal wins if both are
    // filled, and with neither the amount stays at its default.
    if (!rs->IdxField(3).IsNull())
      amount = Currency::fromDouble(-rs->IdxField(3).DoubleValue());
    else if (!rs->IdxField(4).IsNull())
      amount = Currency::fromDouble(rs->IdxField(4).DoubleValue());
    lines << Strings::kSplitTransactionLines()
                 .arg(db.GenerateAccountName(account, false), UI::SafeShortDate(date),
                      UI::FormatAmount(amount, false, db.GetAccountDecimalPlaces(account),
                                       db.GetAccountPrefix(account), db.GetAccountSuffix(account)))
                 .arg(rs->IdxField(5).IntegerValue());
  }
  return splitLineDeletesTransactionText() + QStringLiteral("\n\n") +
         lines.join(QLatin1Char('\n'));
}

FoundChange deleteFoundTransactions(Data::CWDatabase& db, const QList<qint64>& transactionIds) {
  FoundChange change;
  // Nothing to delete counts as success, with no rows and no touched accounts, and opens no
  // transaction.
  if (transactionIds.isEmpty()) {
    change.ok = true;
    return change;
  }
  // The ids travel as one JSON array in a single bound parameter, so the length of the list never
  // meets SQLite's limit on parameters.
  const QString ids = Data::IdArrayText(transactionIds);
  const QString chosen = QStringLiteral("(SELECT value FROM json_each(?))");
  try {
    Data::Transaction guard(db);
    // Taken ahead of the deletes, while the transactions can still be looked up.
    change.touchedAccounts = Data::AccountsMovedBy(db, transactionIds);
    // Told while the rows are there: the notice names the accounts they moved, at the commit.
    Data::tellTransactionsChanging(db, transactionIds);
    // Counts the records present, not the ids given: ids 5, 5 and 9 with 9 already gone make 1.
    Data::RecordSetPtr present = db.SQLSelectSafe(
        QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ID IN ") + chosen, {ids});
    change.rows = int(present->IdxField(1).IntegerValue());
    // The same rows as DeleteTransactionFromDB removes one transaction at a time, by set.
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE SplitID IN (SELECT ID FROM "
                                     "Splits WHERE TransactionID IN ") +
                          chosen + QLatin1Char(')'),
                      {ids}, Data::CommitFlag::No);
    // Has to follow the delete of the split lines' tags, which finds them through Splits; with the
    // splits gone first, those tags would stay behind.
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Splits WHERE TransactionID IN ") + chosen, {ids},
                      Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID IN ") + chosen, {ids},
                      Data::CommitFlag::No);
    // Tags tied to the transaction itself, which the earlier delete by SplitID does not select.
    db.SQLExecuteSafe(
        QStringLiteral("DELETE FROM TransactionTags WHERE TransactionID IN ") + chosen, {ids},
        Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Attachments WHERE TransactionID IN ") + chosen,
                      {ids}, Data::CommitFlag::No);
    // The deletes above each pass CommitFlag::No, so they take effect together here.
    guard.commit();
  } catch (const Data::CWDatabaseException&) {
    return FoundChange{};
  }
  change.ok = true;
  return change;
}

}  // namespace Find
