#include "transactions/ReminderDraft.h"

#include <cmath>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/reminders/ReminderForm.h"
#include "platform/prompts/Prompts.h"
#include "transactions/RecordInApp.h"
#include "transactions/TransactionSaver.h"

namespace Transactions {

namespace {

using Platform::Currency;

// Money at the account's own decimals, as the form's amount fields hold it.
Currency atDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, std::clamp(decimals, 0, 4));
  return Currency::fromDouble(std::round(Currency::fromDouble(value).toDouble() * scale) / scale);
}

QStringList tagNamesOf(Data::CWDatabase& db, const QList<qint64>& ids) {
  QStringList names;
  for (const qint64 id : ids) names.append(db.GetTagName(id));
  return names;
}

// The record step of a form that is never shown: the draft is already complete and checked.
class HeadlessRecordForm : public RecordForm {
 public:
  explicit HeadlessRecordForm(TransactionDraft d) : mDraft(std::move(d)) {}
  bool checkSplitOpen() override { return false; }
  bool skipReminder() const override { return false; }
  bool validateInput() override { return true; }
  TransactionDraft draft() const override { return mDraft; }
  void finish(qint64 result) override { mResult = result; }
  qint64 mResult = kResultCancelled;

 private:
  TransactionDraft mDraft;
};

}  // namespace

SplitLines LoanPaymentLines(Data::CWDatabase& db, const Reminders::ReminderForm& f) {
  const qint64 perYear = f.paymentsPerYear.toLongLong();
  const Currency payment = Currency::fromDouble(f.storedLoanPayment);
  const Currency escrow = f.lending ? Currency() : Currency::fromDouble(f.storedLoanEscrow);
  const Currency interest =
      f.lending ? db.GetLendingLoanInterestPayment(f.loanAccountId, perYear, Currency())
                : db.GetLoanInterestPayment(f.loanAccountId, perYear, Currency());
  const Currency principal = payment - interest;
  const QStringList tags = tagNamesOf(db, f.loanTagIds);
  SplitLines lines;
  const auto line = [&](qint64 category, Currency amount) {
    SplitLine l;
    l.categoryId = category;
    l.amount = amount;
    l.tagNames = tags;
    lines.push_back(l);
  };
  line(f.loanAccountId, f.lending ? principal : -principal);
  line(f.loanInterestCategoryId, f.lending ? interest : -interest);
  if (escrow.count() != 0) line(f.loanEscrowCategoryId, -escrow);
  return lines;
}

std::optional<TransactionDraft> DraftFromReminder(Data::CWDatabase& db, qint64 reminderId) {
  const std::optional<Reminders::ReminderForm> form = Reminders::LoadStoredReminder(db, reminderId);
  if (!form || form->kind == Reminders::ReminderKind::Memo) return std::nullopt;
  const Reminders::ReminderForm& f = *form;
  TransactionDraft d;
  d.reminderId = reminderId;
  d.date = f.nextDate;
  const bool loan = f.kind == Reminders::ReminderKind::Loan;
  d.accountId = loan ? f.loanSourceAccountId : f.accountId;
  d.viewingAccountId = d.accountId;
  // A reminder whose account is gone records nothing, as its form would refuse it.
  if (d.accountId <= 0 ||
      db.SQLSelectSafe(QStringLiteral("SELECT 1 FROM Accounts WHERE ID = ?"), {d.accountId})
          ->AfterLastRow())
    return std::nullopt;
  const int decimals = db.GetAccountDecimalPlaces(d.accountId);
  d.number = loan ? f.loanNumber : f.number;
  if (d.number == Strings::kNextCheckNumber())
    d.number = QString::number(db.GetNextCheckNum(d.accountId));
  d.payeeId = loan ? f.loanPayeeId : f.payeeId;
  // The saver reads the texts only to tell a chosen payee or category from none.
  d.payeeText = d.payeeId > 0 ? QString::number(d.payeeId) : QString();
  d.memo = loan ? f.loanMemo : f.memo;
  if (!loan) {
    d.categoryId = f.categoryId;
    d.categoryText = f.categoryId > 0 ? QString::number(f.categoryId) : QString();
    if (f.storedWithdrawal) d.withdrawal = atDecimals(*f.storedWithdrawal, decimals);
    if (f.storedDeposit) d.deposit = atDecimals(*f.storedDeposit, decimals);
    d.splits = f.splits;
    d.split = !f.splits.empty();
    if (!d.split) d.tagIds = f.tagIds;
  } else {
    d.splits = LoanPaymentLines(db, f);
    d.split = true;
    Currency total;
    for (const SplitLine& l : d.splits) total = total + l.amount;
    if (total.count() > 0)
      d.deposit = total;
    else
      d.withdrawal = -total;
  }
  return d;
}

qint64 RecordReminderWithoutWindow(qint64 reminderId) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return kResultCancelled;
  std::optional<TransactionDraft> draft;
  try {
    draft = DraftFromReminder(*db, reminderId);
  } catch (const Data::CWDatabaseException&) {
    return kResultCancelled;
  }
  if (!draft) {
    // Only a transaction or loan reminder whose account is gone comes here: say why it waits.
    Data::RecordSetPtr rs = db->SQLSelect(
        QStringLiteral("SELECT Description FROM Reminders WHERE ID = ? AND (TransactionReminder "
                       "= 1 OR LoanReminder = 1)"),
        {reminderId});
    if (rs && !rs->AfterLastRow())
      Platform::msgBox(QStringLiteral("The reminder “%1” was not recorded, because its account is "
                                      "no longer in this file. Edit the reminder to give it an "
                                      "account.")
                           .arg(rs->IdxField(1).StringValue()));
    return kResultCancelled;
  }
  HeadlessRecordForm form(std::move(*draft));
  const RecordOutcome outcome = recordEntryInApp(form, false);
  return outcome.kind == RecordOutcome::Recorded ? kResultRecorded : kResultCancelled;
}

}  // namespace Transactions
