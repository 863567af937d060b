// A due reminder's occurrence as the transaction it records, read with the reminder editor's
// own loader, and recorded without building any window (the automatic recording's path).
#pragma once

#include <optional>

#include "transactions/SplitLines.h"
#include "transactions/TransactionDraft.h"

namespace Data {
class CWDatabase;
}

namespace Transactions {

// The transaction the transaction form would show for the reminder: its account, date,
// number (the next check number for the marker), payee, category or split lines (a loan's
// principal, interest and escrow), amount side, memo and tags. Nothing for a memo reminder, a
// gone row or a gone account. Raises CWDatabaseException (already shown) when the reminder cannot
// be read. `readDate`, when valid, is the reminder's date as the caller read it inside the
// transaction the draft is recorded in.
std::optional<TransactionDraft> DraftFromReminder(Data::CWDatabase& db, qint64 reminderId,
                                                  const QDate& readDate = {});

// A loan reminder's payment as the entry's lines, from the loan columns as the row stores
// them: the principal (in the loan account), the interest and, when there is one, the escrow,
// each with the reminder's tags; principal and interest are received for a loan the user has
// lent, paid otherwise, and escrow is always paid. Nothing when the row is no loan reminder
// (whatever other kind it also claims).
std::optional<SplitLines> LoanPaymentLines(Data::CWDatabase& db, qint64 reminderId);

// Records the reminder's occurrence on the application's data file as the form's Record
// does (last-entry memory, the registers' refresh); 0 when recorded, 1 when not.
qint64 RecordReminderWithoutWindow(qint64 reminderId, const QDate& readDate = {});

// While one lasts (a run of automatic recording, which opens no editor meanwhile), a
// reminder's draft is read in full once: its later occurrences read only the reminder's date,
// the one thing a recorded occurrence changes. A loan payment (its interest follows the loan's
// balance) and a next check number are read for every occurrence.
class ReminderDraftRun {
 public:
  ReminderDraftRun();
  ~ReminderDraftRun();
  ReminderDraftRun(const ReminderDraftRun&) = delete;
  ReminderDraftRun& operator=(const ReminderDraftRun&) = delete;
};

}  // namespace Transactions
