// Storing one split line: its Splits row with the amount on one side only and its tag rows.
#include "transactions/SplitLines.h"

#include <QVariant>

#include "data/CWDatabase.h"

namespace Transactions {

QStringList SplitTagNames(const QString& tags) {
  if (tags.isEmpty()) return {};
  return tags.split(kSplitTagSeparator);
}

QString SplitTagText(const QStringList& names) { return names.join(kSplitTagSeparator); }

Platform::Currency SplitTotal(const SplitLines& lines) {
  Platform::Currency total;
  // Beyond the type the total stays at its end, which the amount fields then refuse as too large.
  for (const SplitLine& line : lines) total = Platform::Currency::saturatingAdd(total, line.amount);
  return total;
}

namespace {

// A payment keeps its magnitude in Withdrawal; a zero line is a payment of 0.
QVariant withdrawalOf(Platform::Currency amount) {
  return amount.count() <= 0 ? QVariant((-amount).toDouble()) : QVariant();
}
QVariant depositOf(Platform::Currency amount) {
  return amount.count() > 0 ? QVariant(amount.toDouble()) : QVariant();
}

void writeTagRows(Data::CWDatabase& db, qint64 splitId, const QStringList& names) {
  QList<qint64> written;
  for (const QString& name : names) {
    if (name.trimmed().isEmpty()) continue;
    const qint64 tagId = db.GetTagID(name);
    // A name that names no tag links nothing: a row pointing at no tag would be dangling.
    if (tagId <= 0 || written.contains(tagId)) continue;
    written.append(tagId);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO TransactionTags (TagID, SplitID) VALUES (?, ?)"),
                      {tagId, splitId}, Data::CommitFlag::No);
  }
}

}  // namespace

qint64 SaveSplitToDB(Data::CWDatabase& db, qint64 ownerId, qint64 reminderId,
                     const SplitLine& line) {
  const QVariant rate = line.rate != 0 ? QVariant(line.rate) : QVariant();
  const QString memo = line.memo.isNull() ? QStringLiteral("") : line.memo;
  if (line.id == -1 || reminderId != -1) {
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, "
                       "Deposit, Memo, Rate) VALUES (?, ?, ?, ?, ?, ?)"),
        {ownerId, line.categoryId, withdrawalOf(line.amount), depositOf(line.amount), memo, rate},
        Data::CommitFlag::No);
    const qint64 newId = db.LastRowID();
    writeTagRows(db, newId, line.tagNames);
    return newId;
  }
  // TransactionID, Status and the download columns of the row keep their values.
  db.SQLExecuteSafe(
      QStringLiteral("UPDATE Splits SET CategoryID = ?, Withdrawal = ?, Deposit = ?, "
                     "Memo = ?, Rate = ? WHERE ID = ?"),
      {line.categoryId, withdrawalOf(line.amount), depositOf(line.amount), memo, rate, line.id},
      Data::CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE SplitID = ?"), {line.id},
                    Data::CommitFlag::No);
  writeTagRows(db, line.id, line.tagNames);
  return line.id;
}

}  // namespace Transactions
