/*
 * Supplies the reminder list with its rows, due counts, due wording, calendar days, search and
 * sort order. LoadReminders makes one query, turns each record into a ReminderRow with its amount
 * and days until due, and gathers the due count and withdrawal total on the way. RowMatchesSearch
 * works on the texts of a row's cells and CompareRows on two loaded rows, so neither goes back to
 * the database. CalendarDates steps a repeat rule forward from a first day, limited by
 * CalendarStepCap. Nothing is kept between calls, so a changed reminder shows only after another
 * load.
 */
#include "mainwindow/reminders/ReminderPane.h"

#include <QHash>
#include <cmath>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "platform/services/Yield.h"
#include "scheduling/AdvanceReminder.h"
#include "scheduling/ReminderRecurrence.h"
#include "ui/AmountFormat.h"

namespace ReminderPane {

using Platform::Currency;

// The sign picks the wording: -3 gives the past-due text with 3 days, 0 names today and 1 takes
// the singular word. The number is widened before it is negated because the smallest int has no
// positive counterpart.
QString DueText(int days) {
  const QString word = (days == 1 || days == -1) ? Strings::kDay() : Strings::kDays();
  if (days < 0)
    return Strings::kPastDue() + QLatin1Char(' ') + QString::number(-qint64(days)) +
           QLatin1Char(' ') + word;
  if (days == 0) return Strings::kDue() + QLatin1Char(' ') + Strings::kToday();
  return Strings::kDue() + QLatin1Char(' ') + QString::number(days) + QLatin1Char(' ') + word;
}

namespace {

// The currency look of an account, looked up once per fill.
struct AccountFormat {
  int decimals = 2;
  QString prefix;
  QString suffix;
  double rate = 1.0;
};

}  // namespace

// Absent accounts mean no account filter, while an empty list means no account at all and returns
// an empty result without a query. An invalid endDate sets no date limit.
ReminderList LoadReminders(Data::CWDatabase& db, const QDate& today, const QDate& endDate,
                           const std::optional<QList<qint64>>& accounts) {
  ReminderList out;
  if (accounts && accounts->isEmpty()) return out;
  // The fields are read below by position, counted from 1 in this order: ID is 1, Withdrawal 10
  // and Deposit 11. Adding or moving a column here shifts those numbers.
  QString sql = QStringLiteral(
      "SELECT ID, Description, ReminderDate, EndDate, Repeat, AccountID, TransactionReminder, "
      "LoanReminder, AutoRecord, Withdrawal, Deposit FROM Reminders");
  // Values are added in the order their conditions are. With an end date and accounts 3 and 7, the
  // text ends in "<= ? AND AccountID IN (?, ?)" and the values are the date, 3 and 7.
  QVariantList params;
  QStringList where;
  if (endDate.isValid()) {
    where << QStringLiteral("DATE(ReminderDate) <= ?");
    params << endDate.toString(Qt::ISODate);
  }
  if (accounts) {
    QStringList marks;
    for (qint64 id : *accounts) {
      marks << QStringLiteral("?");
      params << id;
    }
    where << QStringLiteral("AccountID IN (%1)").arg(marks.join(QStringLiteral(", ")));
  }
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  sql += QStringLiteral(" ORDER BY DATE(ReminderDate), ID");

  QHash<qint64, AccountFormat> formats;
  // The result refers to an entry inside the hash, and a later insert may move it, so it is to be
  // used before the next call, as the loop does within one row.
  auto formatOf = [&](qint64 account) -> const AccountFormat& {
    auto it = formats.find(account);
    if (it == formats.end()) {
      AccountFormat f;
      f.decimals = db.GetAccountDecimalPlaces(account);
      f.prefix = db.GetAccountPrefix(account);
      f.suffix = db.GetAccountSuffix(account);
      const double rate = db.GetCorrectRate(account);
      // A currency without a rate (NULL reads as 0) counts as the base currency.
      f.rate = (rate > 0.0 && std::isfinite(rate)) ? rate : 1.0;
      it = formats.insert(account, f);
    }
    return *it;
  };

  Data::RecordSetPtr rs = db.SQLSelectSafe(sql, params);
  double total = 0.0;
  // The rows are all read by now: yielding only on a file of many reminders keeps a page of a
  // few hundred from painting half-filled while it waits for nothing.
  Platform::Yielder yielder(2000);
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    ReminderRow r;
    r.date = Data::ReminderDay(rs->IdxField(3).StringValue());
    // A reminder without a readable date is left out entirely, from the rows as well as the due
    // count and the total.
    if (!r.date.isValid()) continue;
    r.id = rs->IdxField(1).IntegerValue();
    r.description = rs->IdxField(2).StringValue();
    r.endDate =
        rs->IdxField(4).IsNull() ? QDate() : Data::ReminderDay(rs->IdxField(4).StringValue());
    r.repeat = rs->IdxField(5).StringValue();
    r.accountId = rs->IdxField(6).IntegerValue();
    r.transactionReminder = rs->IdxField(7).BooleanValue();
    r.loanReminder = rs->IdxField(8).BooleanValue();
    r.autoRecord = rs->IdxField(9).BooleanValue();
    // Other reminders keep an empty amount and no amount text; CompareRows sorts them as zero.
    if (r.transactionReminder || r.loanReminder) {
      const AccountFormat& f = formatOf(r.accountId);
      r.rate = f.rate;
      // Whether Withdrawal is NULL decides the side, not its size, so a stored 0 is still a
      // withdrawal.
      if (!rs->IdxField(10).IsNull()) {
        r.isWithdrawal = true;
        r.withdrawal = Currency::fromDouble(rs->IdxField(10).DoubleValue());
        r.amount = -r.withdrawal;
        // Dividing by the rate brings the account's currency to the base one: 50 at a rate of 1.25
        // adds 40. Deposits are not part of this total.
        total += r.withdrawal.toDouble() / f.rate;
      } else {
        r.amount = Currency::fromDouble(rs->IdxField(11).DoubleValue());
      }
      r.amountText = UI::FormatAmount(*r.amount, false, f.decimals, f.prefix, f.suffix);
    }
    // Calendar days, so a daylight-saving day of 23 or 25 hours counts as one day.
    r.dueDays = int(today.daysTo(r.date));
    if (r.isDue()) ++out.dueCount;
    out.rows.push_back(std::move(r));
    yielder.step();
  }
  // The sum stays a double until here, so the converted parts are not turned into money one by
  // one.
  out.withdrawalTotal = Currency::fromDouble(total);
  return out;
}

// Reminders dated today are included. The count is made by the database, without loading rows.
qint64 CountDueReminders(Data::CWDatabase& db, const QDate& today) {
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT count(*) FROM Reminders WHERE DATE(ReminderDate) <= ?"),
      {today.toString(Qt::ISODate)});
  return rs->AfterLastRow() ? 0 : rs->IdxField(1).IntegerValue();
}

// Counts steps after the first day, whatever the interval: 180 daily steps, 26 weekly or 6 monthly
// ones each reach about half a year, and annual ones two years. Any other kind gets 0, which
// leaves only the first day.
int CalendarStepCap(qint64 kind) {
  switch (kind) {
    case Scheduling::Recurrence::EveryNDays:
      return 180;
    case Scheduling::Recurrence::Weekly:
      return 26;
    case Scheduling::Recurrence::Monthly:
      return 6;
    case Scheduling::Recurrence::Annually:
      return 2;
    default:
      return 0;
  }
}

QList<QDate> CalendarDates(const QDate& first, const QString& repeat, const QDate& endDate) {
  QList<QDate> dates;
  if (!first.isValid()) return dates;
  // The first day is kept even when it lies after endDate; the limit applies to the days that
  // follow. A monthly rule thus gives at most 7 dates, the first and 6 steps.
  dates.append(first);
  const Scheduling::Recurrence rule = Scheduling::Recurrence::parse(repeat);
  const int cap = CalendarStepCap(rule.kind);
  QDate date = first;
  for (int step = 0; step < cap; ++step) {
    const Scheduling::Occurrence next = Scheduling::NextOccurrence(date, rule);
    // A one-time reminder, or a schedule that does not move: its first day only.
    if (next.step != Scheduling::Occurrence::Next) break;
    // An occurrence on endDate itself still counts.
    if (endDate.isValid() && next.date > endDate) break;
    date = next.date;
    dates.append(date);
  }
  return dates;
}

bool RowMatchesSearch(const QStringList& cells, const QString& text,
                      const QString& thousandsSeparator, int amountColumn) {
  const QString wanted = text.trimmed();
  if (wanted.isEmpty()) return true;
  // Amounts are compared with the thousands separator taken out of both sides, so with a comma as
  // separator both "1234" and "1,234" find "1,234.50". The other columns are searched for the text
  // as typed, apart from outer spaces.
  QString wantedAmount = text;
  if (!thousandsSeparator.isEmpty()) wantedAmount.remove(thousandsSeparator);
  wantedAmount = wantedAmount.trimmed();
  for (int column = 0; column < cells.size(); ++column) {
    if (column == amountColumn) {
      QString cell = cells.at(column);
      if (!thousandsSeparator.isEmpty()) cell.remove(thousandsSeparator);
      if (cell.trimmed().contains(wantedAmount, Qt::CaseInsensitive)) return true;
    } else if (cells.at(column).trimmed().contains(wanted, Qt::CaseInsensitive)) {
      return true;
    }
  }
  return false;
}

// Orders only column 0, by date, and column 2, by amount; for any other column the empty result
// leaves the comparison to the caller.
std::optional<int> CompareRows(const ReminderRow& a, const ReminderRow& b, int column) {
  int result = 0;
  if (column == 0) {
    result = a.date < b.date ? -1 : (b.date < a.date ? 1 : 0);
  } else if (column == 2) {
    const Currency x = a.amount.value_or(Currency());
    const Currency y = b.amount.value_or(Currency());
    result = x < y ? -1 : (y < x ? 1 : 0);
  } else {
    return std::nullopt;
  }
  if (result != 0) return result;
  // Equal dates or amounts fall back on the id, lower first, so ids 4 and 9 on the same day give
  // -1 and keep a steady order.
  return b.id < a.id ? 1 : -1;
}

}  // namespace ReminderPane
