// Expanding reminders into projected register rows.
#include "mainwindow/register/ProjectedRows.h"

#include "scheduling/ProjectedReminders.h"

namespace Register {

QDate ProjectionHorizon(qint64 value, const QDate& today) {
  if (value < 1 || value > 3) return {};
  return today.addDays(30 * value);
}

std::vector<RegisterRow> BuildProjectedRows(Data::CWDatabase& db, qint64 accountId,
                                            const QDate& endDate) {
  std::vector<RegisterRow> out;
  for (const Scheduling::ProjectedEntry& entry :
       Scheduling::ProjectReminders(db, accountId, endDate, {})) {
    RegisterRow row;
    row.kind = RowKind::Projected;
    row.reminderId = entry.reminderId;
    row.accountId = entry.owner;
    row.date = entry.date;
    row.setPayee(entry.payee);
    row.setNumber(entry.number);
    row.setMemo(entry.memo);
    row.setCategory(entry.category);
    row.picture = Picture::Reminder;
    row.decimals = -1;  // projections use the base currency's decimals
    // A loan's part carries no figure in its amount cell's tag.
    row.amountTagged = !entry.loanPart;
    if (entry.deposit) {
      row.hasDeposit = true;
      row.deposit = entry.amount;
    } else {
      row.hasWithdrawal = true;
      row.withdrawal = entry.amount;
    }
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace Register
