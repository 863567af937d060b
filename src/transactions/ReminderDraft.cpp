/*
 * Turns a stored reminder into a complete transaction draft and sends it through the same Record
 * action as a visible form. DraftFromReminder reuses a draft kept by the current run when there is
 * one, and otherwise loads the reminder and settles account, decimals, number and either plain
 * fields, splits or loan lines. RecordReminderWithoutWindow wraps the result in a form without
 * widgets and passes it to recordEntryInApp. The kept drafts sit in one static DraftRun, filled
 * only while a ReminderDraftRun object exists, so that object must outlive the recordings it is
 * meant to speed up.
 */
#include "transactions/ReminderDraft.h"

#include <QHash>
#include <cmath>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/reminders/ReminderForm.h"
#include "platform/prompts/Prompts.h"
#include "scheduling/AdvanceReminder.h"
#include "transactions/RecordInApp.h"
#include "transactions/TransactionSaver.h"

namespace Transactions {

namespace {

using Platform::Currency;

// Money at the account's own decimals, as the form's amount fields hold it.
Currency atDecimals(double value, int decimals) {
  // Decimals outside 0 to 4 are pulled into that range. For 12.346 at 2 decimals the scale is 100,
  // 1234.6 rounds to 1235, and the result is 12.35.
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
  // These three answers take recordEntry straight to the save: no split editor to wait for,
  // nothing to skip, and no fields left to check.
  bool checkSplitOpen() override { return false; }
  bool skipReminder() const override { return false; }
  bool validateInput() override { return true; }
  // Hands out a copy, so the change stamp that RecordForm::save puts into its draft does not reach
  // this one.
  TransactionDraft draft() const override { return mDraft; }
  void finish(qint64 result) override { mResult = result; }
  qint64 mResult = kResultCancelled;

 private:
  TransactionDraft mDraft;
};

struct DraftRun {
  // Counts the ReminderDraftRun objects alive, so nested runs share the drafts until the outermost
  // one ends.
  int depth = 0;
  const Data::CWDatabase* db = nullptr;  // the file the kept drafts were read from
  // Keyed by reminder id. The date inside a kept draft is stale after its first use, so keptDraft
  // replaces it in the copy it returns.
  QHash<qint64, TransactionDraft> drafts;
};

DraftRun& draftRun() {
  static DraftRun r;
  return r;
}

// The reminder's kept draft on its current date (`readDate` when the caller read it); nothing
// when none is kept, or the reminder is gone (it is then forgotten).
std::optional<TransactionDraft> keptDraft(Data::CWDatabase& db, qint64 reminderId,
                                          const QDate& readDate) {
  DraftRun& run = draftRun();
  // Reminder ids mean something only within their own file, so drafts read from another database
  // object are not used.
  if (run.depth == 0 || run.db != &db) return std::nullopt;
  const auto it = run.drafts.constFind(reminderId);
  if (it == run.drafts.cend()) return std::nullopt;
  // The caller has already read the date, which saves the query below; the row is then not checked
  // for existence here.
  if (readDate.isValid()) {
    TransactionDraft d = *it;
    d.date = readDate;
    return d;
  }
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT ReminderDate FROM Reminders WHERE ID = ?"), {reminderId});
  if (rs->AfterLastRow()) {
    // Forgetting the draft keeps a deleted reminder from being recorded from memory;
    // DraftFromReminder then goes on to the full load.
    run.drafts.remove(reminderId);
    return std::nullopt;
  }
  TransactionDraft d = *it;
  d.date = Data::ReminderDay(rs->IdxField(1).StringValue());
  return d;
}

}  // namespace

ReminderDraftRun::ReminderDraftRun() { ++draftRun().depth; }

ReminderDraftRun::~ReminderDraftRun() {
  // An inner run ending leaves the drafts to the outer one.
  if (--draftRun().depth > 0) return;
  draftRun().drafts.clear();
  draftRun().db = nullptr;
}

std::optional<SplitLines> LoanPaymentLines(Data::CWDatabase& db, qint64 reminderId) {
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT LoanReminder, LoanAccountID, LoanInterestCategoryID, LoanEscrow, "
                     "LoanEscrowCategoryID, LoanPayment, LoanPaymentsPerYear FROM Reminders "
                     "WHERE ID = ?"),
      {reminderId});
  // The loan column alone decides here, and a missing row gives the same answer as a reminder that
  // is no loan.
  if (rs->AfterLastRow() || !rs->IdxField(1).BooleanValue()) return std::nullopt;
  const qint64 loanAccount = rs->IdxField(2).IntegerValue();
  const qint64 interestCategory = rs->IdxField(3).IntegerValue();
  const Currency escrow = Currency::fromDouble(rs->IdxField(4).DoubleValue());
  const qint64 escrowCategory = rs->IdxField(5).IsNull() ? -1 : rs->IdxField(5).IntegerValue();
  const Currency payment = Currency::fromDouble(rs->IdxField(6).DoubleValue());
  const qint64 perYear = rs->IdxField(7).IntegerValue();
  rs.reset();
  const bool lending = Reminders::IsLendingLoan(db, loanAccount);
  const Currency interest = lending
                                ? db.GetLendingLoanInterestPayment(loanAccount, perYear, Currency())
                                : db.GetLoanInterestPayment(loanAccount, perYear, Currency());
  // The payment column covers principal and interest, with escrow on top. With payment 1000,
  // interest 300 and escrow 150, the principal is 700: a borrower's lines are -700, -300 and -150,
  // a lender's 700, 300 and -150.
  const Currency principal = payment - interest;
  const QStringList tags = tagNamesOf(db, Reminders::ReminderTagIds(db, reminderId));
  SplitLines lines;
  const auto line = [&](qint64 category, Currency amount) {
    SplitLine l;
    l.categoryId = category;
    l.amount = amount;
    l.tagNames = tags;
    lines.push_back(l);
  };
  line(loanAccount, lending ? principal : -principal);
  line(interestCategory, lending ? interest : -interest);
  // Escrow is paid out whichever side of the loan the user is on.
  if (escrow.count() != 0) line(escrowCategory, -escrow);
  return lines;
}

std::optional<TransactionDraft> DraftFromReminder(Data::CWDatabase& db, qint64 reminderId,
                                                  const QDate& readDate) {
  // Inside a run this is the shortcut for later occurrences; nothing kept means the full load
  // below.
  if (std::optional<TransactionDraft> kept = keptDraft(db, reminderId, readDate)) return kept;
  const std::optional<Reminders::ReminderForm> form = Reminders::LoadStoredReminder(db, reminderId);
  if (!form || form->kind == Reminders::ReminderKind::Memo) return std::nullopt;
  const Reminders::ReminderForm& f = *form;
  TransactionDraft d;
  d.reminderId = reminderId;
  // A full load takes the date stored with the reminder; readDate serves the kept draft only.
  d.date = f.nextDate;
  const bool loan = f.kind == Reminders::ReminderKind::Loan;
  d.accountId = loan ? f.loanSourceAccountId : f.accountId;
  d.viewingAccountId = d.accountId;
  // A reminder whose account is gone records nothing, as its form would refuse it. The
  // account's decimals come with it (none known reads as 0).
  if (d.accountId <= 0) return std::nullopt;
  Data::RecordSetPtr account = db.SQLSelectSafe(
      QStringLiteral("SELECT Currencies.Decimals FROM Accounts LEFT JOIN Currencies ON "
                     "Currencies.ID = Accounts.CurrencyID WHERE Accounts.ID = ? LIMIT 1"),
      {d.accountId});
  // The left join still gives a row for an account without a currency, so no row at all means the
  // account itself is gone.
  if (account->AfterLastRow()) return std::nullopt;
  const int decimals = int(account->IdxField(1).IntegerValue());
  account.reset();
  d.number = loan ? f.loanNumber : f.number;
  // Remembered before the marker is replaced by a real number, because the test for keeping the
  // draft needs it further down.
  const bool nextCheckNumber = d.number == Strings::kNextCheckNumber();
  if (nextCheckNumber) d.number = QString::number(db.GetNextCheckNum(d.accountId));
  d.payeeId = loan ? f.loanPayeeId : f.payeeId;
  // The saver reads the texts only to tell a chosen payee or category from none.
  d.payeeText = d.payeeId > 0 ? QString::number(d.payeeId) : QString();
  d.memo = loan ? f.loanMemo : f.memo;
  // Whether the entry gets loan lines follows from the row's loan column, not from the kind the
  // loader reported.
  const std::optional<SplitLines> loanLines = LoanPaymentLines(db, reminderId);
  if (!loanLines) {
    d.categoryId = f.categoryId;
    d.categoryText = f.categoryId > 0 ? QString::number(f.categoryId) : QString();
    if (f.storedWithdrawal) d.withdrawal = atDecimals(*f.storedWithdrawal, decimals);
    if (f.storedDeposit) d.deposit = atDecimals(*f.storedDeposit, decimals);
    d.splits = f.splits;
    d.split = !f.splits.empty();
    // Tags go on the entry only when it has no lines; loan lines already carry the reminder's tags
    // themselves.
    if (!d.split) d.tagIds = f.tagIds;
  } else {
    d.splits = *loanLines;
    d.split = true;
    Currency total;
    for (const SplitLine& l : d.splits) total = Currency::saturatingAdd(total, l.amount);
    // The net sign picks the side, and the amount is stored positive: -700, -300 and -150 give a
    // withdrawal of 1150, while 700, 300 and -150 give a deposit of 850. A net of zero lands on
    // the withdrawal side.
    if (total.count() > 0)
      d.deposit = total;
    else
      d.withdrawal = -total;
  }
  // Loan payments and next check numbers are left out because they differ from one occurrence to
  // the next; a kept copy would repeat the old interest or the same number. Drafts of another file
  // are dropped before the first one of this file goes in.
  if (DraftRun& run = draftRun(); run.depth > 0 && !loanLines && !nextCheckNumber) {
    if (run.db != &db) run.drafts.clear();
    run.db = &db;
    run.drafts.insert(reminderId, d);
  }
  return d;
}

qint64 RecordReminderWithoutWindow(qint64 reminderId, const QDate& readDate) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return kResultCancelled;
  std::optional<TransactionDraft> draft;
  try {
    draft = DraftFromReminder(*db, reminderId, readDate);
  } catch (const Data::CWDatabaseException&) {
    // A reminder that could not be read counts as not recorded; the error has been shown already,
    // so no second message follows.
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
  // Stopped and failed outcomes both come back as 1, so the caller learns only whether an entry
  // was written.
  return outcome.kind == RecordOutcome::Recorded ? kResultRecorded : kResultCancelled;
}

}  // namespace Transactions
