// The occurrences an account's reminders will bring up to a date, each as the entry it would
// make in that account: transaction reminders (transfers and split lines included) and loan
// payments divided into principal, interest and escrow. Read from the data file; nothing is
// written. The register's projected rows and the balance forecast are both made from them.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Scheduling {

// A reminder's dates from its stored date up to the earlier of `until` and its own end date
// (invalid: none), as the one recurrence engine steps them; the series ends where the rule has
// no later date, after a one-time reminder's date, and at a cap per reminder.
QList<QDate> ProjectedDates(const QDate& first, const QString& repeat, const QDate& until,
                            const QDate& endDate);

struct ProjectedEntry {
  qint64 reminderId = 0;
  qint64 owner = 0;  // the account that pays or receives
  QDate date;
  QString payee, number, memo, category;
  // As the account's own rows hold it: the deposit side as stored, the withdrawal side negated.
  Platform::Currency amount;
  bool deposit = false;  // the side it shows on
  bool loanPart = false;  // a loan payment's principal, interest or escrow part
};

struct ProjectionRules {
  // Every split line that names the account gives an entry of its own, rather than the first.
  bool everySplitLine = false;
  // Units of the account's currency per unit of the owner's, for a reminder of another
  // account; none: its amount as stored.
  std::function<double(qint64 owner)> rateFrom;
};

// Every occurrence up to `endDate` of the reminders that concern `accountId`, reminder by
// reminder in the order of their ids, each reminder's in date order. A failing query has been
// shown and raises Data::CWDatabaseException.
std::vector<ProjectedEntry> ProjectReminders(Data::CWDatabase& db, qint64 accountId,
                                             const QDate& endDate, const ProjectionRules& rules);

}  // namespace Scheduling
