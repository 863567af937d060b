// The order of writing, paying and committing for a bill paid online.
#include "transactions/PayOnline.h"

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"

namespace Transactions {

namespace {

// The form as the Record action sees it, except that the host is finished only after the
// payment and the commit.
class DeferredForm : public RecordForm {
 public:
  explicit DeferredForm(RecordForm& form) : f(form) {}
  bool checkSplitOpen() override { return f.checkSplitOpen(); }
  void hideTagSuggestions() override { f.hideTagSuggestions(); }
  bool skipReminder() const override { return false; }
  bool validateInput() override { return f.validateInput(); }
  TransactionDraft draft() const override { return f.draft(); }
  void finish(qint64) override {}

 private:
  RecordForm& f;
};

}  // namespace

RecordOutcome payAndRecord(RecordForm& form, Data::CWDatabase& db, LastEntry& last,
                           const PayBill& pay) {
  DeferredForm deferred(form);
  LastEntry written;
  RecordOutcome outcome;
  {
    Data::CompositeScope scope(db);
    outcome = recordEntry(deferred, db, false, written);
    if (outcome.kind != RecordOutcome::Recorded) return outcome;
    if (!pay()) {
      outcome.kind = RecordOutcome::Failed;
      outcome.result = kResultCancelled;
      return outcome;  // the scope rolls the entry back
    }
    bool committed = false;
    try {
      committed = scope.commit();
    } catch (const Data::CWDatabaseException&) {
      // Shown by the wrapper.
    }
    if (!committed) {
      // The money has left: the user must know that the entry is missing.
      Platform::msgBox(Strings::kPaymentSentButNotRecorded());
      outcome.kind = RecordOutcome::Failed;
      outcome.result = kResultCancelled;
      return outcome;
    }
  }
  last = written;
  Platform::msgBox(Strings::kSuccess());
  form.finish(outcome.result);
  return outcome;
}

}  // namespace Transactions
