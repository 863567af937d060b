// The register's transaction commands on the data file: copy, paste, delete, accept downloaded
// and the other side of a transfer.
#include "mainwindow/register/RegisterCommands.h"

#include <QDateTime>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "data/FileNotice.h"
#include "data/MergedItems.h"
#include "data/TransactionAccounts.h"
#include "platform/services/Yield.h"
#include "ui/controls/CustomListBox.h"

namespace RegisterCommands {

namespace {

// A REAL column that may be NULL (or empty text, as older files hold).
std::optional<double> optionalDouble(Platform::DatabaseField f) {
  // No value is kept apart from 0: setOptional later leaves the column out for the first and
  // writes the second.
  if (f.IsNull() || f.StringValue().isEmpty()) return std::nullopt;
  return f.DoubleValue();
}

// The column name is joined into the SQL text because a name cannot be bound as a parameter, so it
// must stay a literal from this code, as "TransactionID" and "SplitID" are below. The id is bound.
// Ordering by link ID lets a paste write the tags again in the order they were first linked.
QList<qint64> tagIdsWhere(Data::CWDatabase& db, const char* column, qint64 id) {
  QList<qint64> ids;
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT TagID FROM TransactionTags WHERE ") +
                                 QLatin1String(column) + QStringLiteral(" = ? ORDER BY ID"),
                             {id});
  for (; !rs->AfterLastRow(); rs->MoveNext()) ids << rs->IdxField(1).IntegerValue();
  return ids;
}

// Without a value the record does not mention the column at all, so the pasted row gets whatever
// the table gives an unset column, not a 0.
void setOptional(Platform::DatabaseRecord& r, const char* column, const std::optional<double>& v) {
  if (v) r.DoubleColumn(QLatin1String(column), *v);
}

// Reconciled (2) comes back as cleared; an empty status as uncleared.
qint64 pastedStatus(qint64 status) { return status == 2 ? 1 : status; }

}  // namespace

// Turns a list row's tag into plain ids, so that the commands below work without the list. Ids
// that do not belong to the row's kind keep their defaults.
SelectedRow rowOf(int row, const QVariant& tag) {
  SelectedRow s;
  s.row = row;
  RegisterPane::RowRef ref;
  ref.exists = true;
  ref.tag = tag.toString();
  // An invalid variant and a valid one with empty text both count as no tag.
  ref.hasTag = tag.isValid() && !ref.tag.isEmpty();
  s.kind = RegisterPane::kindOf(ref);
  switch (s.kind) {
    case RegisterPane::RowKind::Projected:
      s.reminderId = RegisterPane::reminderIdOf(ref.tag);
      break;
    case RegisterPane::RowKind::SplitLine:
      s.transactionId = RegisterPane::tagNumber(ref.tag);
      // The split line's id is the second part of the tag: "12;34" gives 34. A second part that is
      // absent or no number gives 0.
      s.splitId = ref.tag.section(QLatin1Char(';'), 1, 1).toLongLong();
      break;
    case RegisterPane::RowKind::Transaction:
      s.transactionId = RegisterPane::tagNumber(ref.tag);
      break;
    default:
      break;
  }
  // A tag that reads as no transaction names none.
  if (s.namesTransaction() && s.transactionId <= 0) s.kind = RegisterPane::RowKind::Blank;
  // A row that still names a transaction here has an id above 0, and the functions below rely on
  // that without checking again.
  return s;
}

// Rows come in list order, top to bottom, as copies of the ids in their tags. Changing the list
// afterwards does not alter them, but their row numbers then may no longer match.
std::vector<SelectedRow> selectedRows(const CustomListBox& list) {
  std::vector<SelectedRow> rows;
  for (int r = 0; r < list.RowCount(); ++r)
    if (list.Selected(r)) rows.push_back(rowOf(r, list.RowTagRef(r)));
  return rows;
}

// Each transaction is named once, in the order it first appears: two split lines of transaction 12
// followed by a row of transaction 9 give 12, 9. The set answers whether an id was seen, the list
// keeps the order.
QList<qint64> transactionIds(const std::vector<SelectedRow>& rows) {
  QList<qint64> ids;
  QSet<qint64> seen;
  for (const SelectedRow& r : rows) {
    if (!r.namesTransaction() || seen.contains(r.transactionId)) continue;
    seen.insert(r.transactionId);
    ids << r.transactionId;
  }
  return ids;
}

// ---- Copy ----------------------------------------------------------------------------------

void copyTransactions(Data::CWDatabase& db, const QList<qint64>& ids, Clipboard& clipboard) {
  // The former contents go even when nothing can be copied. A failing query is not caught here: it
  // reaches the caller, with the clipboard holding the transactions read before it.
  clipboard.clear();
  for (qint64 id : ids) {
    auto rs = db.SQLSelectSafe(QStringLiteral("SELECT * FROM Transactions WHERE ID = ?"), {id});
    if (rs->AfterLastRow()) continue;  // deleted meanwhile, perhaps by another window
    CopiedTransaction t;
    t.id = id;
    t.accountId = rs->Field(QStringLiteral("AccountID")).IntegerValue();
    // The date is kept as the stored value, not parsed, so a paste without a chosen date writes
    // back exactly what was read.
    t.date = rs->Field(QStringLiteral("TransactionDate")).Value();
    t.number = rs->Field(QStringLiteral("Number")).StringValue();
    t.payeeId = rs->Field(QStringLiteral("PayeeID")).IntegerValue();
    // A transaction divided into splits has no category of its own. That is kept as no value, not
    // as 0, so the pasted row lacks one too and still reads as split in transferTarget.
    if (auto category = rs->Field(QStringLiteral("CategoryID"));
        !category.IsNull() && !category.StringValue().isEmpty())
      t.categoryId = category.IntegerValue();
    t.withdrawal = optionalDouble(rs->Field(QStringLiteral("Withdrawal")));
    t.deposit = optionalDouble(rs->Field(QStringLiteral("Deposit")));
    t.rate = optionalDouble(rs->Field(QStringLiteral("Rate")));
    t.memo = rs->Field(QStringLiteral("Memo")).StringValue();
    t.status = rs->Field(QStringLiteral("Status")).IntegerValue();
    t.status2 = rs->Field(QStringLiteral("Status2")).IntegerValue();
    t.investment = rs->Field(QStringLiteral("InvestmentTransaction")).BooleanValue();
    t.investmentId = rs->Field(QStringLiteral("InvestmentID")).IntegerValue();
    t.investmentAction = rs->Field(QStringLiteral("InvestmentAction")).IntegerValue();
    t.investmentFee = rs->Field(QStringLiteral("InvestmentFee")).DoubleValue();
    t.investmentDividend = rs->Field(QStringLiteral("InvestmentDividend")).DoubleValue();
    t.investmentQuantity = rs->Field(QStringLiteral("InvestmentQuantity")).DoubleValue();
    t.investmentPrice = rs->Field(QStringLiteral("InvestmentPrice")).DoubleValue();
    t.tagIds = tagIdsWhere(db, "TransactionID", id);

    // Lines are read in ID order, and the paste inserts them in that order, so the new lines
    // follow each other as the old ones did.
    auto splits = db.SQLSelectSafe(
        QStringLiteral("SELECT * FROM Splits WHERE TransactionID = ? ORDER BY ID"), {id});
    for (; !splits->AfterLastRow(); splits->MoveNext()) {
      CopiedSplit s;
      s.id = splits->Field(QStringLiteral("ID")).IntegerValue();
      s.categoryId = splits->Field(QStringLiteral("CategoryID")).IntegerValue();
      s.withdrawal = optionalDouble(splits->Field(QStringLiteral("Withdrawal")));
      s.deposit = optionalDouble(splits->Field(QStringLiteral("Deposit")));
      s.rate = optionalDouble(splits->Field(QStringLiteral("Rate")));
      s.memo = splits->Field(QStringLiteral("Memo")).StringValue();
      t.splits.push_back(std::move(s));
    }
    // The tags hang on the line's old id, so they are looked up now; the paste gives every line a
    // new id.
    for (CopiedSplit& s : t.splits) s.tagIds = tagIdsWhere(db, "SplitID", s.id);
    clipboard.append(std::move(t));
  }
}

// ---- Paste ---------------------------------------------------------------------------------

bool fitsRegister(const CopiedTransaction& t, qint64 currentAccountId, int accountType) {
  // A transfer keeps the other account's id in its category. One from account 5 to 8, pasted into
  // the register of 8, would become a transfer from 8 to itself, so it is refused. With 0, the
  // register of all transactions, the entry returns to its own account and the check is not
  // needed.
  if (currentAccountId != 0 && t.categoryId && *t.categoryId == currentAccountId) return false;
  // Investment entries go only into investment accounts, and ordinary entries only into the
  // others.
  if (t.investment != (accountType == Data::kInvestment)) return false;
  // One split line that transfers to this account refuses the whole transaction, since dropping
  // just that line would change what the split adds up to.
  if (currentAccountId != 0)
    for (const CopiedSplit& s : t.splits)
      if (s.categoryId == currentAccountId) return false;
  return true;
}

// The whole paste is one database transaction: all fitting entries go in, or none. Entries that do
// not fit are passed over without an error, so the result can be ok with inserted at 0. The
// clipboard is left as it is and can be pasted again.
PasteResult pasteTransactions(Data::CWDatabase& db, const Clipboard& clipboard,
                              qint64 currentAccountId, const std::optional<QDate>& date) {
  PasteResult result;
  // The file's change stamp before the paste: balances that stood then sum the new rows on.
  QList<qint64> changesBefore;
  if (db.IsConnected()) {
    // Both halves of the stamp are needed, in this order: keptBalance sums added rows on only when
    // it gets two values equal to the stamp its tally was kept with. The stamp must be taken
    // before the first insert.
    const auto [changes, version] = db.ChangeStamp();
    changesBefore = {changes, version};
  }
  QList<qint64> added;
  try {
    Data::Transaction guard(db);
    for (const CopiedTransaction& t : clipboard) {
      // On the register of all transactions each row goes back to its own account.
      const qint64 account = currentAccountId != 0 ? currentAccountId : t.accountId;
      // The type is that of the account the row will go to, so on the register of all transactions
      // it can differ from one entry to the next.
      if (!fitsRegister(t, currentAccountId, db.GetAccountType(account))) continue;

      Platform::DatabaseRecord r;
      r.IntegerColumn(QStringLiteral("AccountID"), account);
      if (date)
        r.DateTimeColumn(QStringLiteral("TransactionDate"), QDateTime(*date, QTime(0, 0)));
      else
        r.set(QStringLiteral("TransactionDate"), t.date);
      r.Column(QStringLiteral("Number"), t.number);
      // Items merged away since the copy name what they were merged into; deleted ones none.
      const qint64 payeeId = Data::liveItemId(db, Data::MergedKind::Payee, t.payeeId);
      const std::optional<qint64> categoryId =
          t.categoryId
              ? std::optional(Data::liveItemId(db, Data::MergedKind::Category, *t.categoryId))
              : std::nullopt;
      // A payee 7 merged into 12 since the copy is written as 12.
      r.IntegerColumn(QStringLiteral("PayeeID"), payeeId);
      if (categoryId) r.IntegerColumn(QStringLiteral("CategoryID"), *categoryId);
      setOptional(r, "Withdrawal", t.withdrawal);
      setOptional(r, "Deposit", t.deposit);
      r.Column(QStringLiteral("Memo"), t.memo);
      // Both status columns are treated alike: 2 becomes 1, other values stay. The new row has not
      // been part of any reconciliation, on either side.
      r.IntegerColumn(QStringLiteral("Status"), pastedStatus(t.status));
      r.IntegerColumn(QStringLiteral("Status2"), pastedStatus(t.status2));
      setOptional(r, "Rate", t.rate);
      r.BooleanColumn(QStringLiteral("InvestmentTransaction"), t.investment);
      r.IntegerColumn(QStringLiteral("InvestmentID"), t.investmentId);
      r.IntegerColumn(QStringLiteral("InvestmentAction"), t.investmentAction);
      r.DoubleColumn(QStringLiteral("InvestmentFee"), t.investmentFee);
      r.DoubleColumn(QStringLiteral("InvestmentDividend"), t.investmentDividend);
      r.DoubleColumn(QStringLiteral("InvestmentQuantity"), t.investmentQuantity);
      r.DoubleColumn(QStringLiteral("InvestmentPrice"), t.investmentPrice);
      db.InsertRecordSafe(QStringLiteral("Transactions"), r, false);
      // Read before the tags and splits are inserted, because each further insert changes the last
      // row id.
      const qint64 newId = db.LastRowID();
      result.lastInsertedId = newId;
      added << newId;
      ++result.inserted;

      for (qint64 copiedTag : t.tagIds) {
        const qint64 tag = Data::liveItemId(db, Data::MergedKind::Tag, copiedTag);
        // A tag deleted since the copy is left out; the transaction itself is still pasted.
        if (tag <= 0) continue;
        Platform::DatabaseRecord link;
        link.IntegerColumn(QStringLiteral("TagID"), tag);
        link.IntegerColumn(QStringLiteral("TransactionID"), newId);
        db.InsertRecordSafe(QStringLiteral("TransactionTags"), link, false);
      }
      for (const CopiedSplit& s : t.splits) {
        Platform::DatabaseRecord line;
        line.IntegerColumn(QStringLiteral("TransactionID"), newId);
        const qint64 lineCategory = Data::liveItemId(db, Data::MergedKind::Category, s.categoryId);
        line.IntegerColumn(QStringLiteral("CategoryID"), lineCategory);
        setOptional(line, "Withdrawal", s.withdrawal);
        setOptional(line, "Deposit", s.deposit);
        line.Column(QStringLiteral("Memo"), s.memo);
        setOptional(line, "Rate", s.rate);
        db.InsertRecordSafe(QStringLiteral("Splits"), line, false);
        // Taken before this line's tag links are inserted, for the same reason as newId above.
        const qint64 splitId = db.LastRowID();
        for (qint64 copiedTag : s.tagIds) {
          const qint64 tag = Data::liveItemId(db, Data::MergedKind::Tag, copiedTag);
          if (tag <= 0) continue;
          Platform::DatabaseRecord link;
          link.IntegerColumn(QStringLiteral("TagID"), tag);
          link.IntegerColumn(QStringLiteral("SplitID"), splitId);
          db.InsertRecordSafe(QStringLiteral("TransactionTags"), link, false);
        }
      }
    }
    // Worked out from the inserted rows, so it has to follow the loop, when splits are in place as
    // well.
    result.touchedAccounts = Data::AccountsMovedBy(db, added);
    // Every main window shows the paste once it is committed, this one's register with it.
    Data::tellTransactionsAdded(db, {}, added, changesBefore);
    guard.commit();
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the guard rolled the whole paste back.
    return PasteResult{};
  }
  // Set only after the commit. On failure a fresh result is returned, so no id of a row that was
  // rolled back gets out.
  result.ok = true;
  return result;
}

// ---- Delete --------------------------------------------------------------------------------

DeletePlan planDelete(Data::CWDatabase& db, const std::vector<SelectedRow>& rows,
                      qint64 currentAccountId, int selectedCount) {
  // Only reads, so that the caller can ask first. Projected rows are counted apart because they
  // come from reminders and have no transaction to delete. A selected split line puts its whole
  // transaction in the plan.
  DeletePlan plan;
  for (const SelectedRow& r : rows)
    if (r.kind == RegisterPane::RowKind::Projected) ++plan.reminderRows;
  plan.transactionIds = transactionIds(rows);
  // Only a single selected row asks about reconciliation, from the side the register shows.
  if (selectedCount != 1 || rows.size() != 1 || !rows[0].namesTransaction()) return plan;
  const SelectedRow& row = rows[0];
  if (row.kind == RegisterPane::RowKind::SplitLine) {
    auto rs =
        db.SQLSelectSafe(QStringLiteral("SELECT Status FROM Splits WHERE ID = ?"), {row.splitId});
    // A line that no longer exists counts as not reconciled.
    plan.reconciled = !rs->AfterLastRow() &&
                      rs->IdxField(1).IntegerValue() == Data::CWDatabase::kStatusReconciled;
    return plan;
  }
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT Status, Status2, AccountId FROM Transactions WHERE ID = ?"),
      {row.transactionId});
  if (rs->AfterLastRow()) return plan;
  // A transaction carries two statuses, and which one counts depends on whether the register shown
  // is that of its own account. Both are selected because the choice needs AccountId from the same
  // row.
  const QString field = Data::CWDatabase::StatusField(
      rs->Field(QStringLiteral("AccountId")).IntegerValue(), currentAccountId);
  plan.reconciled = rs->Field(field).IntegerValue() == Data::CWDatabase::kStatusReconciled;
  return plan;
}

DeleteResult deleteTransactions(Data::CWDatabase& db, const QList<qint64>& ids) {
  DeleteResult result;
  try {
    Data::Transaction guard(db);
    Platform::Yielder yielder(50);
    // Collected before anything is deleted, since the rows and splits that tell which accounts are
    // involved are gone afterwards.
    QHash<qint64, QList<qint64>> moved = Data::AccountsMovedByEach(db, ids);
    // Told while the rows are there: the notice names the accounts they moved, at the commit.
    Data::tellTransactionsChanging(db, moved.keys());
    for (qint64 id : ids) {
      // Taking the entry out also covers an id given twice: the second time the list is empty and
      // the id is skipped, so deletedIds names it once.
      const QList<qint64> accounts = moved.take(id);
      if (accounts.isEmpty()) continue;  // gone already
      Data::DeleteTransactionFromDB(db, id);
      result.deletedIds << id;
      for (const qint64 account : accounts) result.touchedAccounts.insert(account);
      yielder.step();
    }
    guard.commit();
  } catch (const Data::CWDatabaseException&) {
    // The guard has undone every deletion, so the ids and accounts gathered so far are dropped
    // with them.
    return DeleteResult{};
  }
  result.ok = true;
  return result;
}

// ---- Accept downloaded ---------------------------------------------------------------------

AcceptResult acceptDownloaded(Data::CWDatabase& db, const QList<qint64>& ids) {
  AcceptResult result;
  try {
    Data::Transaction guard(db);
    for (qint64 id : ids) {
      // The row stays and only its download id is set to 0. The commit is left to the guard, so
      // that the entries are accepted together or not at all.
      db.SQLExecuteSafe(
          QStringLiteral("UPDATE Transactions SET PlaidTransactionID = 0 WHERE ID = ?"), {id},
          Data::CommitFlag::No);
      // An update that matches no row is no error, so the id of a transaction deleted meanwhile is
      // listed too.
      result.acceptedIds << id;
    }
    guard.commit();
  } catch (const Data::CWDatabaseException&) {
    return AcceptResult{};
  }
  result.ok = true;
  return result;
}

// ---- Go to transfer ------------------------------------------------------------------------

qint64 transferTarget(Data::CWDatabase& db, const SelectedRow& row, qint64 currentAccountId) {
  // The result is the account to go to, or 0 when there is none.
  if (!row.namesTransaction()) return 0;
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT AccountID, CategoryID FROM Transactions WHERE ID = ?"),
      {row.transactionId});
  if (rs->AfterLastRow()) return 0;
  const qint64 account = rs->Field(QStringLiteral("AccountID")).IntegerValue();
  auto categoryField = rs->Field(QStringLiteral("CategoryID"));
  const bool split = categoryField.IsNull() || categoryField.StringValue().isEmpty();
  if (split) {
    // Only from a split line shown in another account's register.
    auto splits = db.SQLSelectSafe(
        QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID = ?"), {row.transactionId});
    // COUNT(*) returns one row even when there are no splits, so it is read without testing for
    // the end.
    const bool hasLines = splits->IdxField(1).IntegerValue() > 0;
    // With a transaction of account 5 that has a split line to account 8, the register of 8 leads
    // to 5, while the register of 5 gives 0, as several lines may lead to different accounts.
    return hasLines && account != currentAccountId ? account : 0;
  }
  const qint64 category = categoryField.IntegerValue();
  // An ordinary category is no account, so the entry is not a transfer.
  if (!db.IsAccountId(category)) return 0;
  // For a transfer from 5 to 8, the register of 8 leads to 5 and the register of 5 leads to 8. The
  // register of all transactions (0) leads to 8 as well.
  return category == currentAccountId ? account : category;
}

}  // namespace RegisterCommands
