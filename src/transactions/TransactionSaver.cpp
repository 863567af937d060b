// The save of a recorded transaction: rows of Transactions, Splits and TransactionTags, the
// account's last date and the payee's memory, in one database transaction.
#include "transactions/TransactionSaver.h"

#include <QLocale>
#include <QTime>
#include <cmath>
#include <optional>

#include "core/strings/Strings.h"
#include "data/FileNotice.h"
#include "data/Lookups.h"
#include "data/PayeeMemory.h"
#include "data/TransactionAccounts.h"
#include "platform/prompts/Prompts.h"
#include "platform/sqlite/SqlValues.h"
#include "transactions/SplitLines.h"

namespace Transactions {

using Data::CWDatabase;
using Data::CWDatabaseException;
using Platform::Currency;

qint64 TransactionDraft::transactionId() const {
  const QString head = itemId.section(QLatin1Char(';'), 0, 0).trimmed();
  return Platform::textToInteger(head);
}

namespace {

// The form writes plain decimal numbers; the decimal separator may be the user's own.
std::optional<double> readNumber(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  double v = QLocale::c().toDouble(t, &ok);
  if (!ok) v = QLocale().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The REAL column's value of an amount; NULL for none.
QVariant amountValue(const std::optional<Currency>& amount) {
  return amount ? QVariant(amount->toDouble()) : QVariant();
}

// A year written with fewer than four digits is read as one of this century.
QDate storedDay(const QDate& d) {
  return d.isValid() && d.year() < 1000 ? d.addYears(2000) : d;
}

QDateTime storedDate(const QDate& d) { return QDateTime(storedDay(d), QTime(0, 0)); }

// The stored text of a new row's date, written without a local date-time: its time zone
// look-ups cost more than the rest of the row (a run of reminders writes thousands).
QVariant storedDateText(const QDate& d) {
  const QDate day = storedDay(d);
  return day.isValid() ? QVariant(Platform::sqlDate(day) + QStringLiteral(" 00:00:00"))
                       : QVariant();
}

QVariant categoryValue(const TransactionDraft& d) {
  if (d.split) return QVariant();
  if (d.categoryText.trimmed().isEmpty()) return qint64(0);
  return d.categoryId >= 0 ? QVariant(d.categoryId) : QVariant();
}

QVariant payeeValue(const TransactionDraft& d) {
  if (d.payeeText.isEmpty()) return qint64(0);
  return d.payeeId >= 0 ? QVariant(d.payeeId) : QVariant();
}

QVariant rateValue(const TransactionDraft& d) {
  if (!d.rateVisible) return QVariant();
  return readNumber(d.rateText).value_or(0.0);
}

// The transaction's own tags (none for a split: its tags live on its lines), each once.
QList<qint64> writeTransactionTags(CWDatabase& db, const TransactionDraft& d, qint64 txId) {
  QList<qint64> written;
  if (d.split) return written;
  for (qint64 tagId : d.tagIds) {
    if (written.contains(tagId)) continue;
    // A tag deleted while the form was open, or an id that names none, would link nothing.
    if (db.SQLSelectSafe(QStringLiteral("SELECT 1 FROM Tags WHERE ID = ?"), {tagId})
            ->AfterLastRow())
      continue;
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (?, ?)"),
        {tagId, txId}, Data::CommitFlag::No);
    written.append(tagId);
  }
  return written;
}

// The new row's values in the order of the run's columns.
QVariantList newRowValues(const TransactionDraft& d) {
  return {d.accountId,           storedDateText(d.date), d.number.trimmed(),
          payeeValue(d),         categoryValue(d),       amountValue(d.withdrawal),
          amountValue(d.deposit), d.memo.trimmed(),      qint64(d.cleared ? 1 : 0),
          qint64(0),             rateValue(d)};
}

// A value bound as InsertRecord binds it: NULL, an integer, a REAL or text (the row's values
// are of these kinds only).
void setValue(Platform::RowInserter& row, int column, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::UnknownType:
      row.setNull(column);
      break;
    case QMetaType::Double:
      row.setDouble(column, v.toDouble());
      break;
    case QMetaType::LongLong:
    case QMetaType::Int:
      row.setInteger(column, v.toLongLong());
      break;
    default:
      row.setText(column, v.toString());
      break;
  }
}

qint64 insertNewRow(CWDatabase& db, const TransactionDraft& d) {
  const QVariantList values = newRowValues(d);
  // A run of recordings inserts through the statement it keeps; a single save as a record.
  if (Data::RecordingRun* run = Data::RecordingRun::on(db)) {
    Platform::RowInserter& row = run->transactionRows();
    for (int c = 0; c < values.size(); ++c) setValue(row, c, values[c]);
    db.InsertRowSafe(row);
  } else {
    const QStringList& columns = Data::RecordingRun::transactionColumns();
    Platform::DatabaseRecord row;
    for (int c = 0; c < values.size(); ++c) row.set(columns[c], values[c]);
    db.InsertRecordSafe(QStringLiteral("Transactions"), row, false);
  }
  return db.LastRowID();
}

void updateRow(CWDatabase& db, const TransactionDraft& d, qint64 txId) {
  // The status first: its side is chosen by the account the row belonged to before the edit.
  if (d.inlineEditor && !d.reconciledShown) {
    db.SetTransactionStatus(d.itemId.trimmed(), d.viewingAccountId,
                            d.cleared ? CWDatabase::kStatusCleared : CWDatabase::kStatusUncleared);
  }
  QStringList sets = {QStringLiteral("AccountID = ?"), QStringLiteral("TransactionDate = ?"),
                      QStringLiteral("Number = ?")};
  QVariantList params = {d.accountId, storedDate(d.date), d.number.trimmed()};
  const QVariant payee = payeeValue(d);
  if (!payee.isNull()) {
    sets << QStringLiteral("PayeeID = ?");
    params << payee;
  }
  const QVariant category = categoryValue(d);
  if (d.split || !category.isNull()) {
    sets << QStringLiteral("CategoryID = ?");
    params << category;
  }
  sets << QStringLiteral("Withdrawal = ?") << QStringLiteral("Deposit = ?")
       << QStringLiteral("Memo = ?") << QStringLiteral("Rate = ?");
  params << amountValue(d.withdrawal) << amountValue(d.deposit) << d.memo.trimmed() << rateValue(d);
  params << txId;
  db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE ID = ?"),
                    params, Data::CommitFlag::No);
}

// The accounts a new row moves as the save writes it: its own account, its category when that
// is an account, and the account of every line it inserts.
QSet<qint64> accountsWritten(CWDatabase& db, const TransactionDraft& d) {
  QSet<qint64> accounts;
  if (d.accountId > 0) accounts.insert(d.accountId);
  const QVariant category = categoryValue(d);
  if (category.toLongLong() > 0 && db.IsAccountId(category.toLongLong()))
    accounts.insert(category.toLongLong());
  for (const SplitLine& line : d.splits)
    if ((line.id == -1 || d.recordsReminder()) && line.categoryId > 0 &&
        db.IsAccountId(line.categoryId))
      accounts.insert(line.categoryId);
  return accounts;
}

}  // namespace

QString draftProblem(const TransactionDraft& d) {
  if (d.rateVisible) {
    const std::optional<double> rate = readNumber(d.rateText);
    if (!rate || !(*rate > 0.0)) return Strings::kTheExchangeRateMustBeANumberAbove0();
  }
  return QString();
}

void writePayeeMemory(CWDatabase& db, const TransactionDraft& d,
                      const QList<qint64>& writtenTagIds) {
  if (d.payeeId < 0) return;
  std::optional<qint64> category;
  if (!d.split && d.categoryId >= 0 && !d.categoryText.trimmed().isEmpty())
    category = d.categoryId;
  const Currency amount = d.withdrawal ? -*d.withdrawal : d.deposit.value_or(Currency());
  QStringList tags;
  if (!d.split) {
    for (qint64 id : writtenTagIds) tags << QString::number(id);
  }
  try {
    Data::SaveLastPayeeEntryToDB(db, d.payeeId, category, amount, d.memo.trimmed(),
                                 d.number.trimmed(), tags.join(QLatin1Char(',')));
  } catch (const CWDatabaseException&) {
    // Shown by the wrapper; the memory is a convenience and the entry itself is saved.
  }
}

SaveResult saveTransaction(CWDatabase& db, const TransactionDraft& d) {
  SaveResult result;
  const QString problem = draftProblem(d);
  if (!problem.isEmpty()) {
    Platform::msgBox(problem);
    return result;
  }
  // The file's change stamp before the entry: a register whose balances stood then sums the new
  // row on instead of reading the account again.
  QList<qint64> changesBefore = d.changesBefore;
  if (changesBefore.size() != 2 && db.IsConnected()) {
    const auto [changes, version] = db.ChangeStamp();
    changesBefore = {changes, version};
  }
  try {
    Data::CompositeScope scope(db);
    qint64 txId = -1;
    if (d.isNew()) {
      txId = insertNewRow(db, d);
    } else {
      txId = d.transactionId();
      if (db.SQLSelectSafe(QStringLiteral("SELECT 1 FROM Transactions WHERE ID = ?"), {txId})
              ->AfterLastRow()) {
        db.ReportAndRaise(QStringLiteral("The transaction to edit is no longer in the file."),
                          QStringLiteral("saveTransaction"), QString(), false);
      }
      result.touchedAccounts = Data::AccountsMovedBy(db, {txId});
      // The notice reads what it moves now and, at the commit, what it moves then.
      Data::tellTransactionsChanging(db, {txId});
      updateRow(db, d, txId);
      db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE TransactionID = ?"),
                        {txId}, Data::CommitFlag::No);
    }
    const QList<qint64> tagIds = writeTransactionTags(db, d, txId);

    // A reminder's listed lines belong to the reminder: nothing of it is removed.
    if (!d.isNew() && !d.recordsReminder()) {
      for (qint64 splitId : d.deletedSplitIds) {
        if (splitId == -1) continue;
        db.SQLExecuteSafe(QStringLiteral("DELETE FROM Splits WHERE ID = ? AND TransactionID = ?"),
                          {splitId, txId}, Data::CommitFlag::No);
        db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE SplitID = ?"),
                          {splitId}, Data::CommitFlag::No);
      }
    }
    for (const SplitLine& line : d.splits) SaveSplitToDB(db, txId, d.reminderId, line);

    if (d.isNew()) db.SaveLastAccountTransactionDateToDB(d.accountId, storedDay(d.date));
    writePayeeMemory(db, d, tagIds);

    // A run of recordings knows which ids are accounts: what its new row moves follows from
    // what was written, with no reading of the row again (that would cost as much as its
    // insert).
    if (d.isNew() && Data::RecordingRun::on(db))
      result.touchedAccounts = accountsWritten(db, d);
    else
      result.touchedAccounts.unite(Data::AccountsMovedBy(db, {txId}));

    // Told to the main windows when the save is committed.
    if (d.isNew()) Data::tellTransactionsAdded(db, {}, {txId}, changesBefore);
    if (!scope.commit()) return SaveResult{};
    result.saved = true;
    result.added = d.isNew();
    result.transactionId = txId;
  } catch (const CWDatabaseException&) {
    // Shown by the wrapper; the scope has rolled the save back.
    return SaveResult{};
  }
  return result;
}

}  // namespace Transactions
