/*
 * Matches the online accounts and bills of a service reply with the accounts and reminders of the
 * data file, and writes or clears those links. BuildRows does the reading: it sorts the records
 * and looks up each online id. Its rows then tell DropStaleLinks which links to keep. Each writing
 * function opens a Transaction, passes CommitFlag::No to its own statements and commits at the
 * end, so that its changes land together. The other functions turn records, cells, types and dates
 * into values without writing.
 */
#include "online/ConnectSetupRows.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/OpeningBalance.h"
#include "online/ConnectLinkRules.h"
#include "platform/text/ReplyExcerpt.h"

namespace CWConnect {

using Platform::Currency;

// The comparison is exact: only the lower-case word "bill" makes a bill, and a record without a
// type is none.
bool Row::isBill() const { return record.value(QStringLiteral("type")) == QLatin1String("bill"); }

QString DisplayText(const CWConnect::Record& record) {
  const QString name = record.value(QStringLiteral("name"));
  const QString owner = record.value(QStringLiteral("owner"));
  QString text;
  if (!owner.isEmpty() && !name.isEmpty())
    text = name + QStringLiteral(" (") + owner + u')';
  else if (!owner.isEmpty())
    text = owner;
  else
    text = name;
  if (!text.isEmpty()) text += QStringLiteral(" - ");
  return text + record.value(QStringLiteral("number"));
}

QString UnlinkQuestion(const Row& row) {
  // Both names go in with one arg call, so a "%2" inside the first name is not taken for the
  // second place.
  return QCoreApplication::translate("CWConnect", "Unlink \u201c%1\u201d from \u201c%2\u201d?")
      .arg(row.linkName, Platform::ReplyExcerpt(row.display.isEmpty() ? DisplayText(row.record)
                                                                     : row.display));
}

namespace {

// The result of one look-up. An id of 0 means that no row matched, while failed means that the
// question could not be answered; callers must keep the two apart, because a failed look-up is no
// proof that a link is gone.
struct Found {
  bool failed = false;
  qint64 id = 0;
  QString name;
};

// The first row of the table whose online id is the given one in any letter case.
Found lookUp(Data::CWDatabase& db, const QString& table, const QString& nameColumn,
             const QString& onlineId) {
  Found f;
  // Table and column names cannot be bound, so they are put into the text; they come from the
  // fixed list in BuildRows. The online id is outside data and is bound.
  auto rs = db.SQLSelect(QStringLiteral("SELECT ID, %1 FROM %2 WHERE UPPER(YodleeAccountID) = ? "
                                        "ORDER BY ID LIMIT 1")
                             .arg(nameColumn, table),
                         {onlineId.toUpper()});
  if (!rs) {
    f.failed = true;
    return f;
  }
  if (rs->RecordCount() == 0) return f;
  f.id = rs->IdxField(1).IntegerValue();
  f.name = rs->IdxField(2).StringValue();
  return f;
}

// Gives one question mark for each value to bind: 3 becomes "?,?,?".
QString placeholders(qsizetype n) {
  return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

}  // namespace

QList<Row> BuildRows(Data::CWDatabase& db, const QList<CWConnect::Record>& records) {
  QList<Row> rows;
  rows.reserve(records.size());
  for (const CWConnect::Record& r : records) {
    Row row;
    row.record = r;
    row.display = DisplayText(r);
    rows.append(std::move(row));
  }
  // Sorting comes before the look-ups and compares only the display text, which is why it has to
  // be filled in the loop above.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.display < b.display; });
  // An account wins over a reminder with the same online id.
  const std::tuple<LinkKind, QString, QString> kinds[] = {
      {LinkKind::Account, QStringLiteral("Accounts"), QStringLiteral("Name")},
      {LinkKind::Reminder, QStringLiteral("Reminders"), QStringLiteral("Description")}};
  for (Row& row : rows) {
    for (const auto& [kind, table, nameColumn] : kinds) {
      const Found found = lookUp(db, table, nameColumn, row.onlineId());
      row.lookupFailed = row.lookupFailed || found.failed;
      if (found.id == 0) continue;
      row.link = kind;
      row.linkId = found.id;
      row.linkName = found.name;
      row.lookupFailed = false;
      // A hit ends the search, so Reminders is asked only when Accounts gave no row.
      break;
    }
  }
  return rows;
}

namespace {

// Two rows can name the same account, for instance when their online ids differ only in letter
// case. Its id is listed once.
QList<qint64> linkedIds(const QList<Row>& rows, LinkKind kind) {
  QList<qint64> ids;
  for (const Row& r : rows)
    if (r.link == kind && !ids.contains(r.linkId)) ids.append(r.linkId);
  return ids;
}

// "ID NOT IN (...)" for the kept ids and "online id not one of the failed rows'", bound.
void clearOthers(Data::CWDatabase& db, const QString& table, const QStringList& columns,
                 const QList<qint64>& kept, const QStringList& failedIds) {
  // The text and the bound values grow side by side, so kept ids must be added before failed ids
  // in both. With two kept ids and one failed row the condition ends in "ID NOT IN (?,?) AND
  // UPPER(YodleeAccountID) NOT IN (?)", with three values in that order.
  QString where = QStringLiteral(" WHERE YodleeAccountID IS NOT NULL");
  QVariantList params;
  // Without kept ids the condition is left out and spares nothing: every linked row of the table
  // is then cleared, apart from those of failed look-ups.
  if (!kept.isEmpty()) {
    where += QStringLiteral(" AND ID NOT IN (%1)").arg(placeholders(kept.size()));
    for (qint64 id : kept) params.append(id);
  }
  if (!failedIds.isEmpty()) {
    where += QStringLiteral(" AND UPPER(YodleeAccountID) NOT IN (%1)")
                 .arg(placeholders(failedIds.size()));
    for (const QString& id : failedIds) params.append(id);
  }
  QStringList sets;
  for (const QString& c : columns) sets.append(c + QStringLiteral(" = NULL"));
  db.SQLExecuteSafe(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                        sets.join(QStringLiteral(", ")) + where,
                    params, Data::CommitFlag::No);
}

}  // namespace

QList<qint64> LinkedAccountIds(const QList<Row>& rows) {
  return linkedIds(rows, LinkKind::Account);
}
QList<qint64> LinkedReminderIds(const QList<Row>& rows) {
  return linkedIds(rows, LinkKind::Reminder);
}

// An empty list of rows clears every link in the file, since nothing is kept and nothing has
// failed. The caller must therefore be sure that the reply really held the accounts.
void DropStaleLinks(Data::CWDatabase& db, const QList<Row>& rows) {
  QStringList failed;
  // The failed ids are upper-cased here because clearOthers compares them with the upper-cased
  // column.
  for (const Row& r : rows)
    if (r.lookupFailed) failed.append(r.onlineId().toUpper());
  Data::Transaction t(db);
  clearOthers(db, QStringLiteral("Accounts"),
              {QStringLiteral("YodleeAccountID"), QStringLiteral("YodleeLastDate")},
              LinkedAccountIds(rows), failed);
  clearOthers(db, QStringLiteral("Reminders"), {QStringLiteral("YodleeAccountID")},
              LinkedReminderIds(rows), failed);
  t.commit();
}

// Goes by the online id and not by a row's linkId, so it also reaches a second account or a
// reminder that carries the same id and that the row does not show.
void Unlink(Data::CWDatabase& db, const QString& onlineId) {
  const QString id = onlineId.toUpper();
  Data::Transaction t(db);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeLastDate = NULL, YodleeAccountID = "
                                   "NULL WHERE UPPER(YodleeAccountID) = ?"),
                    {id}, Data::CommitFlag::No);
  db.SQLExecuteSafe(
      QStringLiteral(
          "UPDATE Reminders SET YodleeAccountID = NULL WHERE UPPER(YodleeAccountID) = ?"),
      {id}, Data::CommitFlag::No);
  t.commit();
}

// Tells a missing balance from an unreadable one: blank text is zero, but "1,234.50" gives
// nothing, which LinkAccount treats as no balance to write.
std::optional<Currency> OnlineBalance(const CWConnect::Record& record) {
  const QString text = record.value(QStringLiteral("balance")).trimmed();
  if (text.isEmpty()) return Currency();
  return CWConnect::ReadServiceMoney(text);
}

namespace {

// The real columns take the money's plain decimal value.
double realOf(Currency c) { return c.toDouble(); }

}  // namespace

bool LinkAccount(Data::CWDatabase& db, const QString& onlineId, qint64 accountId,
                 const std::optional<QDate>& start, const std::optional<Currency>& balance) {
  Data::Transaction t(db);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeAccountID = ? WHERE ID = ?"),
                    {onlineId, accountId}, Data::CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeLastDate = ? WHERE ID = ?"),
                    {start ? QVariant(start->toString(QStringLiteral("yyyy-MM-dd")))
                           : QVariant(QMetaType(QMetaType::QString)),
                     accountId},
                    Data::CommitFlag::No);
  // An opening balance the user gave stays; only a zero one of an empty account is filled.
  const bool opening =
      balance && !Data::AccountHasEntries(db, accountId) &&
      db.ReadAccountStart(accountId).value_or(Data::CWDatabase::AccountStart()).initial.count() ==
          0;
  // Reached only with a balance at hand, no entries in the account and a stored opening balance of
  // exactly 0. It runs before the commit, while the link's transaction is still open.
  if (opening) Data::SetOpeningBalanceToMatch(db, accountId, *balance);
  t.commit();
  return opening;
}

void LinkReminder(Data::CWDatabase& db, const QString& onlineId, qint64 reminderId,
                  const std::optional<Currency>& amount) {
  Data::Transaction t(db);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Reminders SET YodleeAccountID = ? WHERE ID = ?"),
                    {onlineId, reminderId}, Data::CommitFlag::No);
  if (amount) {
    // Zero counts as a deposit. An amount of -25.50 is stored as Withdrawal 25.5 with Deposit
    // NULL, so one column at most holds a value.
    const bool deposit = *amount >= Currency();
    const QString set = deposit ? QStringLiteral("Deposit = ?, Withdrawal = NULL")
                                : QStringLiteral("Withdrawal = ?, Deposit = NULL");
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Reminders SET ") + set + QStringLiteral(" WHERE ID = ?"),
        {realOf(deposit ? *amount : -*amount), reminderId}, Data::CommitFlag::No);
  }
  t.commit();
}

// Has no WHERE clause: it touches every account and reminder, whatever the setup window shows.
// Opening balances and reminder amounts that came with a link stay.
void ResetLinks(Data::CWDatabase& db) {
  Data::Transaction t(db);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeAccountID = NULL"),
                    Data::CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeLastDate = NULL"),
                    Data::CommitFlag::No);
  db.SQLExecuteSafe(QStringLiteral("UPDATE Reminders SET YodleeAccountID = NULL"),
                    Data::CommitFlag::No);
  t.commit();
}

// The column numbers are those of ButtonColumns and must change together with it. Column 1 links
// in either state, 3 and 4 act only on a linked row, 5 only on an unlinked one, and any other
// column does nothing.
Command CommandAt(int column, bool linked, bool bill) {
  switch (column) {
    case 1:
      return bill ? Command::LinkBill : Command::LinkAccount;
    case 3:
      return linked ? Command::Refresh : Command::None;
    case 4:
      return linked ? Command::Edit : Command::None;
    case 5:
      return linked ? Command::None : Command::Delete;
    default:
      return Command::None;
  }
}

QList<int> ButtonColumns(bool linked) { return linked ? QList<int>{1, 3, 4} : QList<int>{1, 5}; }

// Letter case does not matter, and a type that is not listed here, an empty one included, becomes
// a bank account.
qint64 AccountTypeForOnlineType(const QString& type) {
  const auto is = [&](const char* t) {
    return type.compare(QLatin1String(t), Qt::CaseInsensitive) == 0;
  };
  if (is("credit") || is("creditCard")) return Data::kCreditCard;
  if (is("loan") || is("mortgage")) return Data::kLoan;
  if (is("brokerage") || is("investment")) return Data::kInvestment;
  return Data::kBank;
}

bool IsLinksFirstDownload(Data::CWDatabase& db, qint64 accountId, const QDate& from) {
  // A download that stored a row moves the day asked for to just before its newest row, so a
  // row of the service on or after that day stands once any came from it; a link made again
  // from its newest entry is left with none, in this run of the program or a later one.
  return db
      .SelectValue(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM Transactions WHERE "
                                  "AccountID = ? AND ifnull(YodleeTransactionID, '') <> '' AND "
                                  "TransactionDate >= ?)"),
                   {accountId, from.isValid() ? from.toString(QStringLiteral("yyyy-MM-dd"))
                                              : QString()})
      .toBool();
}

std::optional<QDate> ProposedStartDate(Data::CWDatabase& db, qint64 accountId, const QDate& today) {
  // The account can appear in three places: as the owner of an entry, as the CategoryID of a
  // transfer, and as the CategoryID of a split line. Each query gives the newest date of its own
  // place, and the loop keeps the latest of the three.
  const QString queries[] = {
      QStringLiteral("SELECT TransactionDate FROM Transactions WHERE AccountID = ? "
                     "ORDER BY TransactionDate DESC LIMIT 1"),
      QStringLiteral("SELECT TransactionDate FROM Transactions WHERE CategoryID = ? "
                     "ORDER BY TransactionDate DESC LIMIT 1"),
      QStringLiteral("SELECT Transactions.TransactionDate FROM Transactions INNER JOIN Splits ON "
                     "Transactions.ID = Splits.TransactionID WHERE Splits.CategoryID = ? "
                     "ORDER BY Transactions.TransactionDate DESC LIMIT 1")};
  std::optional<QDate> newest;
  for (const QString& sql : queries) {
    auto rs = db.SQLSelectSafe(sql, {accountId});
    if (rs->RecordCount() == 0) continue;
    // The day of the entry; a time of day is dropped.
    const QDate day =
        QDate::fromString(rs->IdxField(1).StringValue().left(10), QStringLiteral("yyyy-MM-dd"));
    // A date that cannot be read is passed over and does not displace one found by an earlier
    // query.
    if (day.isValid() && (!newest || *newest < day)) newest = day;
  }
  // An entry dated a week ahead gives today instead. An invalid today leaves the date as found.
  if (newest && today.isValid() && today < *newest) newest = today;
  return newest;
}

}  // namespace CWConnect
