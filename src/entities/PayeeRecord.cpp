// Payee and tag rules: checks, saves, deletes with their references, the payee merge.
#include "entities/PayeeRecord.h"

#include <QStringList>

#include "data/Deletes.h"
#include "data/MergedItems.h"
#include "data/NameMatch.h"
#include "entities/AccountRecord.h"
#include "platform/services/Yield.h"

namespace Entities {

namespace {

// Builds the operand of an SQL IN: 3 and 7 give "(3,7)", and no ids give "()". Only numbers go
// into it, as it is joined into the statement text and not bound.
QString idList(const QList<qint64>& ids) {
  QStringList parts;
  for (qint64 id : ids) parts << QString::number(id);
  return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

// A comma-separated id list without the ids, or nothing when none was in it.
std::optional<QString> textListWithout(const QString& list, const QList<qint64>& ids) {
  // "Nothing" means the stored list needs no write, whereas an empty string means that its last id
  // was removed and must be written. Callers rely on the difference: "4" without 4 gives an empty
  // text, "7" without 4 gives nothing.
  if (list.isEmpty()) return std::nullopt;
  QStringList parts = list.split(QLatin1Char(','));
  bool changed = false;
  // Runs backwards so that a removal does not shift entries still to be visited. Whole entries are
  // compared, so removing 1 leaves 12 alone.
  for (qsizetype i = parts.size() - 1; i >= 0; --i) {
    for (qint64 id : ids) {
      if (parts[i] == QString::number(id)) {
        parts.removeAt(i);
        changed = true;
        // After the removal, index i holds another entry or lies past the end, so it must not be
        // compared again in this pass.
        break;
      }
    }
  }
  if (!changed) return std::nullopt;
  return parts.join(QLatin1Char(','));
}

}  // namespace

// The payee's own row is left out of the search, so saving it again under its present name is no
// duplicate. The name is trimmed here just as SavePayee trims it, so the text checked is the text
// stored.
PayeeCheck CheckPayeeDraft(Data::CWDatabase& db, const PayeeDraft& draft) {
  const QString name = draft.name.trimmed();
  if (name.isEmpty()) return PayeeCheck::BlankName;
  // The database folds both sides, so a name is compared the same way however it is stored.
  Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Payees WHERE ") +
                                               Data::nameMatches(db, QStringLiteral("Name")) +
                                               QStringLiteral(" AND ID <> ?"),
                                           {name, draft.id});
  return rs->RecordCount() > 0 ? PayeeCheck::Duplicate : PayeeCheck::Ok;
}

// Inserts for id -1 and otherwise edits the existing row, and answers the row's id in both cases.
// The whole save is one transaction.
qint64 SavePayee(Data::CWDatabase& db, const PayeeDraft& d) {
  Data::Transaction transaction(db);
  qint64 id = d.id;
  if (d.id == -1) {
    Platform::DatabaseRecord record;
    record.Column(QStringLiteral("Name"), d.name.trimmed());
    record.Column(QStringLiteral("Notes"), d.notes.trimmed());
    record.Column(QStringLiteral("AccountNumber"), d.accountNumber.trimmed());
    record.Column(QStringLiteral("Website"), d.website.trimmed());
    record.Column(QStringLiteral("Address"), d.address.trimmed());
    record.Column(QStringLiteral("Phone"), QString(QLatin1String("")));
    record.Column(QStringLiteral("Username"), QString(QLatin1String("")));
    record.Column(QStringLiteral("Password"), QString(QLatin1String("")));
    db.InsertRecordSafe(QStringLiteral("Payees"), record, false);
    // Read straight after the insert, before another insert could change what the last row id
    // refers to.
    id = db.LastRowID();
  } else {
    Data::RecordSetPtr rs =
        db.SQLSelectSafe(QStringLiteral("SELECT * FROM Payees WHERE ID = ?"), {d.id});
    // The payee may no longer exist. The error is raised before EditSafe, which needs a current
    // row.
    if (rs->AfterLastRow())
      db.ReportAndRaise(QStringLiteral("Error editing record:"), QStringLiteral("Data.EditSafe"),
                        {}, false);
    Data::EditSafe(*rs, db);
    rs->Field(QStringLiteral("Name")).setStringValue(d.name.trimmed());
    rs->Field(QStringLiteral("Notes")).setStringValue(d.notes.trimmed());
    rs->Field(QStringLiteral("AccountNumber")).setStringValue(d.accountNumber.trimmed());
    rs->Field(QStringLiteral("Website")).setStringValue(d.website.trimmed());
    rs->Field(QStringLiteral("Address")).setStringValue(d.address.trimmed());
    rs->Field(QStringLiteral("Closed")).setBooleanValue(d.closed);
    Data::UpdateSafe(*rs, db, false);
  }
  transaction.commit();
  return id;
}

// Stops at the first payee in use, yet commits the deletions made before it. With ids 4, 5 and 6
// where 5 is in use, 4 is deleted, inUse gets 5, 6 is not looked at and the answer holds only 4.
// inUse is called while the transaction is still open.
QList<qint64> DeletePayees(Data::CWDatabase& db, const QList<qint64>& ids,
                           const std::function<void(qint64)>& inUse) {
  QList<qint64> deleted;
  Data::Transaction transaction(db);
  for (qint64 id : ids) {
    if (Data::CheckPayeeInUse(db, id)) {
      if (inUse) inUse(id);
      break;
    }
    // SQLite gives a later payee the highest id + 1: nothing may still name this one then.
    for (const Data::TableReference& r : Data::tableReferences())
      if (r.refersTo == Data::RowKind::Payee && r.payeeCheck == 0)
        db.SQLExecuteSafe(
            QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 = ?").arg(r.table, r.column), {id},
            Data::CommitFlag::No);
    // Saved reports keep their payees as a comma-separated text, which an UPDATE by column value
    // cannot match, so each list is taken apart here and written back only if it named the payee.
    Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral("SELECT ID, Payees FROM SavedReports"));
    for (; !rs->AfterLastRow(); rs->MoveNext())
      if (const auto kept =
              textListWithout(rs->Field(QStringLiteral("Payees")).StringValue(), {id}))
        db.SQLExecuteSafe(QStringLiteral("UPDATE SavedReports SET Payees = ? WHERE ID = ?"),
                          {*kept, rs->Field(QStringLiteral("ID")).Value()}, Data::CommitFlag::No);
    Data::DeletePayeeFromDB(db, id);
    deleted << id;
  }
  transaction.commit();
  return deleted;
}

// Answers nothing when the list names none of the selected payees, so the report stays untouched.
// Otherwise they are replaced by one target at the end: "2,5,9" with 5 and 9 merged into 9 becomes
// "2", then "2,9". With no other payee left, the target stands alone without a comma.
std::optional<QString> MergedPayeeList(const QString& list, const QList<qint64>& selected,
                                       qint64 target) {
  const auto kept = textListWithout(list, selected);
  if (!kept) return std::nullopt;
  QString text = *kept;
  if (!text.isEmpty()) text += QLatin1Char(',');
  return text + QString::number(target);
}

// Moves the references to the target first and deletes the merged payees last, all in one
// transaction, so no committed state has a reference to a deleted payee from the columns and lists
// handled here.
MergedPayees MergePayees(Data::CWDatabase& db, const QList<qint64>& selected, qint64 target) {
  const QString ids = idList(selected);
  const QString to = QString::number(target);
  // The payees that disappear: the selection without the target and without repeats. Selected 5,
  // 9, 5 with target 9 leaves only 5, so the count and the DELETE cover one payee.
  QList<qint64> deleting;
  for (qint64 id : selected)
    if (id != target && !deleting.contains(id)) deleting << id;
  MergedPayees merged;
  merged.payees = int(deleting.size());
  Data::Transaction transaction(db);
  // Counted before they move: the target's own transactions do not change.
  if (!deleting.isEmpty())
    merged.transactions =
        db.SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE PayeeID IN ") +
                         idList(deleting))
            ->IdxField(1)
            .IntegerValue();
  // The IN list is the full selection, so it may include the target; its own rows are then set to
  // the value they already have.
  for (const Data::TableReference& r : Data::tableReferences())
    if (r.refersTo == Data::RowKind::Payee && r.followsMerge)
      db.SQLExecuteSafe(
          QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IN %4").arg(r.table, r.column, to, ids),
          Data::CommitFlag::No);
  Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral("SELECT * FROM SavedReports"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    // Inside this loop the name merged is the report's new list and hides the outer counts that
    // the method returns.
    const auto merged =
        MergedPayeeList(rs->Field(QStringLiteral("Payees")).StringValue(), selected, target);
    if (!merged) continue;
    Data::EditSafe(*rs, db);
    rs->Field(QStringLiteral("Payees")).setStringValue(*merged);
    Data::UpdateSafe(*rs, db, false);
  }
  if (!deleting.isEmpty())
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Payees WHERE ID IN ") + idList(deleting),
                      Data::CommitFlag::No);
  transaction.commit();
  // Comes after the commit, so a merge that failed on the way is never noted.
  Data::noteMerged(db, Data::MergedKind::Payee, deleting, target);
  return merged;
}

// Words the counts for the user; only exactly 1 takes the singular, so 0 reads "0 transactions
// changed". One payee and three transactions give "1 payee was merged into “Shop”; 3 transactions
// changed."
QString MergedPayeesText(const MergedPayees& merged, const QString& target) {
  const QString payees = merged.payees == 1 ? QStringLiteral("1 payee was")
                                            : QStringLiteral("%1 payees were").arg(merged.payees);
  const QString into = target.isEmpty() ? QStringLiteral("into no payee")
                                        : QStringLiteral("into \u201C%1\u201D").arg(target);
  const QString transactions =
      merged.transactions == 1 ? QStringLiteral("1 transaction changed")
                               : QStringLiteral("%1 transactions changed").arg(merged.transactions);
  // The three texts are filled in by a single arg call, which does not scan the inserted text
  // again. Chained calls would replace a "%3" that happened to be part of the target's name.
  return QStringLiteral("%1 merged %2; %3.").arg(payees, into, transactions);
}

// GetTagID answers -1 when no tag has the name. Finding the tag's own id is a save under the same
// name and passes; a new tag comes with id -1, so any tag found is a duplicate.
TagCheck CheckTagName(Data::CWDatabase& db, qint64 id, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return TagCheck::BlankName;
  const qint64 found = db.GetTagID(trimmed);
  return found != -1 && found != id ? TagCheck::Duplicate : TagCheck::Ok;
}

// Follows the same pattern as SavePayee: -1 inserts and takes the new row's id, another id must
// still have its row, or the error is raised before the edit begins.
qint64 SaveTag(Data::CWDatabase& db, qint64 id, const QString& name) {
  Data::Transaction transaction(db);
  if (id == -1) {
    Platform::DatabaseRecord record;
    record.Column(QStringLiteral("Name"), name.trimmed());
    db.InsertRecordSafe(QStringLiteral("Tags"), record, false);
    id = db.LastRowID();
  } else {
    Data::RecordSetPtr rs =
        db.SQLSelectSafe(QStringLiteral("SELECT * FROM Tags WHERE ID = ?"), {id});
    if (rs->AfterLastRow())
      db.ReportAndRaise(QStringLiteral("Error editing record:"), QStringLiteral("Data.EditSafe"),
                        {}, false);
    Data::EditSafe(*rs, db);
    rs->Field(QStringLiteral("Name")).setStringValue(name.trimmed());
    Data::UpdateSafe(*rs, db, false);
  }
  transaction.commit();
  return id;
}

// The links to transactions and the tags go one id at a time; the stored id lists are then cleaned
// in one pass for all ids together. An empty selection returns before a transaction is opened.
void DeleteTags(Data::CWDatabase& db, const QList<qint64>& ids) {
  if (ids.isEmpty()) return;
  Data::Transaction transaction(db);
  Platform::Yielder yielder(1);
  for (qint64 id : ids) {
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM TransactionTags WHERE TagID = %1").arg(id),
                      Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("DELETE FROM Tags WHERE ID = %1").arg(id),
                      Data::CommitFlag::No);
    yielder.step();
  }
  // A later tag gets the highest id + 1: the payee memory and saved reports must not name it.
  Data::RecordSetPtr payees = db.SQLSelectSafe(QStringLiteral(
      "SELECT ID, LastTags FROM Payees WHERE LastTags IS NOT NULL AND LastTags <> ''"));
  // A payee whose remembered tags were all deleted gets an empty text, and one that named none of
  // them is not written.
  for (; !payees->AfterLastRow(); payees->MoveNext())
    if (const auto kept =
            textListWithout(payees->Field(QStringLiteral("LastTags")).StringValue(), ids))
      db.SQLExecuteSafe(QStringLiteral("UPDATE Payees SET LastTags = ? WHERE ID = ?"),
                        {*kept, payees->Field(QStringLiteral("ID")).Value()}, Data::CommitFlag::No);
  Data::RecordSetPtr reports =
      db.SQLSelectSafe(QStringLiteral("SELECT ID, Tags FROM SavedReports"));
  for (; !reports->AfterLastRow(); reports->MoveNext())
    if (const auto kept =
            textListWithout(reports->Field(QStringLiteral("Tags")).StringValue(), ids))
      db.SQLExecuteSafe(QStringLiteral("UPDATE SavedReports SET Tags = ? WHERE ID = ?"),
                        {*kept, reports->Field(QStringLiteral("ID")).Value()},
                        Data::CommitFlag::No);
  // One commit covers the tags, their links and both kinds of lists, so they change together.
  transaction.commit();
}

}  // namespace Entities
