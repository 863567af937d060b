// The rows of the bank-connection setup window as values, and the writes behind its commands.
// A row is an online account or bill with the account or reminder of the data file that its
// online id names; the list only shows rows. Every write of a command runs in one transaction
// that a failure rolls back. Online ids go into SQL as bound values and are compared
// upper-cased; they are stored as the service sent them.
#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "online/ConnectClient.h"
#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace CWConnect {

enum class LinkKind { None, Account, Reminder };

struct Row {
  CWConnect::Record record;
  QString display;  // the list's first column
  LinkKind link = LinkKind::None;
  qint64 linkId = 0;  // Accounts.ID or Reminders.ID
  QString linkName;   // the account's Name or the reminder's Description
  bool lookupFailed = false;

  bool isBill() const;
  bool linked() const { return link != LinkKind::None; }
  QString onlineId() const { return record.value(QStringLiteral("id")); }
  QString providerAccountId() const { return record.value(QStringLiteral("providerAccountId")); }
};

// "name (owner) - number", with the parts that are empty left out.
QString DisplayText(const CWConnect::Record& record);

// The question before a row's link goes, naming both ends: "Unlink “Checking” from “Bank
// Checking (Pat) - x1234”?".
QString UnlinkQuestion(const Row& row);

// The records as rows sorted by their display texts (ties keep the service's order), each with
// its link looked up: an account wins over a reminder, the first found of each counts.
QList<Row> BuildRows(Data::CWDatabase& db, const QList<CWConnect::Record>& records);

// The ids the rows show linked, by kind.
QList<qint64> LinkedAccountIds(const QList<Row>& rows);
QList<qint64> LinkedReminderIds(const QList<Row>& rows);

// Drops the links that no row shows, in one transaction: every other account loses its online
// id and download date, every other reminder its online id. A row whose look-up failed keeps
// whatever carries its online id. Only for rows built from a reply that held the list of
// online accounts.
void DropStaleLinks(Data::CWDatabase& db, const QList<Row>& rows);

// Clears the online id (and the accounts' download date) on every account and reminder that
// carries it, in any letter case.
void Unlink(Data::CWDatabase& db, const QString& onlineId);

// The online balance of a record as money: 0 when it has none; nothing when it is no plain
// decimal number the money type holds.
std::optional<Platform::Currency> OnlineBalance(const CWConnect::Record& record);

// Links the account: its online id, the download start (none gives NULL) and, when the account
// is not yet in use, its opening balance is zero and a balance is given, that balance as its
// opening balance (one the user gave stays). True when the
// opening balance was written.
bool LinkAccount(Data::CWDatabase& db, const QString& onlineId, qint64 accountId,
                 const std::optional<QDate>& start,
                 const std::optional<Platform::Currency>& balance);

// Links the reminder, whose amount becomes the bill's: Deposit for 0 or more, else Withdrawal
// without the sign, the other NULL. Nothing changes the amount when none is given.
void LinkReminder(Data::CWDatabase& db, const QString& onlineId, qint64 reminderId,
                  const std::optional<Platform::Currency>& amount);

// Every link of the file cleared.
void ResetLinks(Data::CWDatabase& db);

// What a press on a cell of the list does.
enum class Command { None, LinkAccount, LinkBill, Refresh, Edit, Delete };
Command CommandAt(int column, bool linked, bool bill);
// The columns of a row that show a button, left to right.
QList<int> ButtonColumns(bool linked);

// The account type a new account for an online type gets.
qint64 AccountTypeForOnlineType(const QString& type);

// Whether the account's download from `from`, the day it asks from, is its link's first: no row
// of the account that came from the service lies on or after that day. A link made again from
// its newest entry over the rows of an earlier one is so a new link too; the first row a
// download stores ends it.
bool IsLinksFirstDownload(Data::CWDatabase& db, qint64 accountId, const QDate& from);

// The newest date of the account's entries, the transfers naming it and the split lines of
// transactions naming it, but no day after today (a download from a later day brings nothing);
// nothing when there is none.
std::optional<QDate> ProposedStartDate(Data::CWDatabase& db, qint64 accountId, const QDate& today);

}  // namespace CWConnect
