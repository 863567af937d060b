// The reminders page's data, read once per fill and kept as values: the reminders with their
// amounts and due state, the calendar's occurrences of each, the search's match rule and the
// list's order. Nothing here touches a widget, so all of it is tested headless.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace ReminderPane {

// One reminder as the page shows it.
struct ReminderRow {
  qint64 id = -1;
  QString description;  // as stored; the list trims it, the calendar does not
  QDate date;
  QDate endDate;  // invalid: none
  QString repeat;
  qint64 accountId = 0;
  bool transactionReminder = false;
  bool loanReminder = false;
  bool autoRecord = false;
  // Minus the withdrawal, else the deposit (NULL reads as 0); none for a memo reminder.
  std::optional<Platform::Currency> amount;
  bool isWithdrawal = false;
  Platform::Currency withdrawal;  // the stored withdrawal, for the base-currency total
  double rate = 1.0;              // units of the account's currency per base unit
  QString amountText;             // formatted in the account's currency; empty without amount
  int dueDays = 0;                // calendar days from today to the date; negative: overdue

  bool isDue() const { return dueDays <= 0; }
};

// "Past due 3 days", "Due Today", "Due 1 day".
QString DueText(int days);

// The reminders of the file, earliest date first (ties by id). An invalid endDate lists all;
// otherwise only those dated on or before it. With accounts, only those of these accounts
// (an empty list: none). A reminder whose stored date is not a date is left out.
struct ReminderList {
  std::vector<ReminderRow> rows;
  // The listed withdrawals in the base currency; a currency without a usable rate counts 1:1.
  Platform::Currency withdrawalTotal;
  qint64 dueCount = 0;
};
ReminderList LoadReminders(Data::CWDatabase& db, const QDate& today, const QDate& endDate = {},
                           const std::optional<QList<qint64>>& accounts = std::nullopt);

// The reminders due today or earlier, counted by the database for the navigation badge.
qint64 CountDueReminders(Data::CWDatabase& db, const QDate& today);

// The calendar's occurrence limit per kind: every N days, weekly, monthly, annually.
int CalendarStepCap(qint64 kind);
// The days the calendar shows a reminder on: its own date, then up to the kind's cap of further
// occurrences, none after endDate. A schedule that gives no later date shows its first day only.
QList<QDate> CalendarDates(const QDate& first, const QString& repeat, const QDate& endDate);

// Whether a row of the list (its shown cell texts) matches the search text: any cell contains
// the trimmed text, case-blind; the amount column compares with thousands separators removed.
bool RowMatchesSearch(const QStringList& cells, const QString& text,
                      const QString& thousandsSeparator, int amountColumn = 2);

// The list's order for a column, ascending: by date or by signed amount, ties by the lower id;
// nullopt for the columns the list compares by text.
std::optional<int> CompareRows(const ReminderRow& a, const ReminderRow& b, int column);

}  // namespace ReminderPane
