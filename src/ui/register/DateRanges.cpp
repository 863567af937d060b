// The register, budget and overview date-range codes resolved to dates.
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "ui/register/RegisterRows.h"

namespace Register {

// Turns a range code into its first and last day, worked out from one reading of the clock so both
// ends agree even across midnight. Only code 3 looks at the kind, to pick whose custom dates it
// reads. Both ends stand at midnight, so the last one marks the start of its day, not its close. A
// code without a case, or code 3 with another kind, leaves both ends at the present moment.
DateRange ProcessTxRangeSettings(qint64 code, qint64 kind) {
  const QDateTime now = Platform::Clock::now();
  const QDate today = now.date();
  auto at = [](const QDate& d) { return QDateTime(d, QTime(0, 0)); };
  const QDate monthStart(today.year(), today.month(), 1);
  const QDate monday = today.addDays(-(today.dayOfWeek() - 1));  // Qt: Monday 1 .. Sunday 7
  const QDate farEnd(3000, 12, 31);
  DateRange r{now, now};
  switch (code) {
    case 0:
      r = {at(QDate(1, 1, 1)), at(farEnd)};
      break;
    case 1:
      r = {at(monthStart), at(monthStart.addMonths(1).addDays(-1))};
      break;
    case 2:
      r = {at(QDate(today.year(), 1, 1)), at(QDate(today.year(), 12, 31))};
      break;
    case 3: {
      QDate first, last;
      if (kind == 4) {
        first = Preferences::RegisterTxRangeStartDate;
        last = Preferences::RegisterTxRangeEndDate;
      } else if (kind == 3) {
        first = Preferences::BudgetTxRangeStartDate;
        last = Preferences::BudgetTxRangeEndDate;
      } else if (kind == 7) {
        first = Preferences::OverviewTxRangeStartDate;
        last = Preferences::OverviewTxRangeEndDate;
      } else {
        break;
      }
      // A custom date never stored stands for today.
      r = {at(first.isValid() ? first : today), at(last.isValid() ? last : today)};
      break;
    }
    case 4:
      // On Wednesday 14 May, dayOfWeek is 3, so monday is 12 May and the week ends on Sunday 18
      // May.
      r = {at(monday), at(monday.addDays(6))};
      break;
    case 5: {
      const QDate s = monthStart.addMonths(-1);
      r = {at(s), at(monthStart.addDays(-1))};
      break;
    }
    case 6:
      // Six whole months without the current one: on 14 May, 1 November to 30 April.
      r = {at(monthStart.addMonths(-6)), at(monthStart.addDays(-1))};
      break;
    case 7:
      r = {at(monday.addDays(-7)), at(monday.addDays(-1))};
      break;
    case 8:
      // Starts at the first of this month a year back and stays open ahead, so later-dated rows
      // are included.
      r = {at(monthStart.addYears(-1)), at(farEnd)};
      break;
    case 11:
      r = {at(QDate(today.year() - 1, 1, 1)), at(QDate(today.year() - 1, 12, 31))};
      break;
    case 12:
      r = {at(QDate(today.year(), 1, 1)), at(today)};
      break;
    default:
      break;
  }
  return r;
}

}  // namespace Register
