#include "mainwindow/reminders/ReminderViewing.h"

#include <QScopeGuard>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "entities/reminders/ViewGeneralReminderWindow.h"
#include "platform/prompts/Prompts.h"
#include "scheduling/AdvanceReminder.h"
#include "ui/AmountFormat.h"
#include "ui/ItemWindows.h"

namespace ReminderPane {

namespace {

bool advance(Data::CWDatabase& db, qint64 reminderId) {
  switch (Data::UpdateReminder(db, reminderId, false)) {
    case Data::AdvanceResult::Moved:
    case Data::AdvanceResult::Deleted:
    // Said so by the advance; what the user entered stays recorded.
    case Data::AdvanceResult::Stuck:
      return true;
    case Data::AdvanceResult::Failed:
      break;
  }
  return false;
}

// Tells what the form entered for the reminder; a row gone meanwhile is told nothing of.
void tellRecorded(Data::CWDatabase& db, qint64 transactionId) {
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT AccountID, PayeeID, Withdrawal, Deposit FROM Transactions WHERE ID = ?"),
      {transactionId});
  if (rs->AfterLastRow()) return;
  const qint64 account = rs->IdxField(1).IntegerValue();
  const qint64 payee = rs->IdxField(2).IntegerValue();
  const Platform::Currency amount = Platform::Currency::fromDouble(rs->IdxField(4).DoubleValue()) -
                                    Platform::Currency::fromDouble(rs->IdxField(3).DoubleValue());
  rs.reset();
  Platform::msgBox(RecordedText(
      payee > 0 ? db.GetPayeeName(payee) : QString(),
      UI::FormatAmount(amount, false, db.GetAccountDecimalPlaces(account),
                       db.GetAccountPrefix(account), db.GetAccountSuffix(account)),
      db.GenerateAccountName(account, true)));
}

}  // namespace

QString RecordedText(const QString& payee, const QString& amount, const QString& account) {
  const QString what = payee.trimmed().isEmpty() ? amount : payee + QStringLiteral(", ") + amount;
  return QStringLiteral("Entered into %1: %2.").arg(account, what);
}

ViewOutcome ViewDueReminder(Data::CWDatabase& db, qint64 reminderId) {
  ViewOutcome outcome;
  Data::RecordSetPtr rs = db.SQLSelectSafe(
      QStringLiteral("SELECT TransactionReminder, LoanReminder FROM Reminders WHERE ID = ?"),
      {reminderId});
  // Deleted meanwhile (another window, the automatic recording): nothing to act on.
  if (rs->AfterLastRow()) return outcome;
  const bool memo = !rs->IdxField(1).BooleanValue() && !rs->IdxField(2).BooleanValue();
  rs.reset();

  if (memo) {
    if (!Entities::ShowGeneralReminder(reminderId)) return outcome;
    Data::CompositeScope scope(db);
    if (!advance(db, reminderId) || !scope.commit()) return outcome;
    outcome.kind = ViewOutcome::Confirmed;
    return outcome;
  }

  App& a = app();
  // Cleared first, so that only this form's entry counts: the id kept from an entry of another
  // file, or of a row deleted since, can be the very number this entry gets. Put back when the
  // form adds nothing.
  const qint64 lastBefore = a.LastAddedTransactionID;
  a.LastAddedTransactionID = 0;
  const auto keepBefore = qScopeGuard([&a, lastBefore] {
    if (a.LastAddedTransactionID <= 0) a.LastAddedTransactionID = lastBefore;
  });
  Data::CompositeScope scope(db);
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Transaction;
  request.reminderId = reminderId;
  request.hideAddMore = true;
  const qint64 result = UI::OpenItemWindow(request);
  // 2 (recorded, another wanted) counts as recorded; the form was opened without Add More.
  if (result != 0 && result != 2 && result != 3) return outcome;
  const bool skipped = result == 3;
  if (!advance(db, reminderId) || !scope.commit()) {
    if (!skipped) {
      a.LastAddedTransactionID = lastBefore;
      Platform::msgBox(
          QStringLiteral("The transaction was not recorded, because the reminder "
                         "could not be moved to its next date."));
    }
    return outcome;
  }
  outcome.kind = skipped ? ViewOutcome::Skipped : ViewOutcome::Recorded;
  if (!skipped && a.LastAddedTransactionID > 0) {
    outcome.transactionId = a.LastAddedTransactionID;
    tellRecorded(db, outcome.transactionId);
  }
  return outcome;
}

}  // namespace ReminderPane
