// The Record action of the transaction form: the split-editor guard, Skip, validation, the save
// and the hand-back of the result code to the host. The form supplies its side through
// RecordForm, so the order of the steps is tested without windows.
#pragma once

#include <QDate>
#include <functional>

#include "data/CWDatabase.h"
#include "transactions/TransactionDraft.h"

namespace Transactions {

// Editor result codes, left in the host's ButtonResult.
enum EditorResult : qint64 {
  kResultRecorded = 0,
  kResultCancelled = 1,  // also the value of a host closed without a button
  kResultRecordedAddAnother = 2,
  kResultReminderSkipped = 3,
};

// The form as the Record action sees it.
class RecordForm {
 public:
  virtual ~RecordForm() = default;
  // True when the form's split editor is still open (the form has said so and raised it).
  virtual bool checkSplitOpen() = 0;
  virtual void hideTagSuggestions() {}
  virtual bool skipReminder() const = 0;
  // Prepares and checks the fields (may add a payee or a category, each committed at once);
  // false after its own message.
  virtual bool validateInput() = 0;
  virtual TransactionDraft draft() const = 0;
  // Writes the entry and says its day and account, for the memory of the last entry: by
  // default the draft through saveTransaction (the investment form has a saver of its own).
  virtual SaveResult save(Data::CWDatabase& db, QDate& day, qint64& accountId);
  // Sets the host's ButtonResult and asks the host to close.
  virtual void finish(qint64 result) = 0;
  // Whether the host is still shown after the close request (the sound plays only then).
  virtual bool hostVisible() const { return false; }

  // The file's change stamp as the action began, before validateInput's names: set by
  // recordEntry, and handed to the saver with the draft.
  QList<qint64> changesBefore;
};

// The application's memory of the last entry, written by every recorded entry.
struct LastEntry {
  qint64 lastAddedTransactionId = -1;
  qint64 lastEditedTransactionId = -1;
  QDate lastTransactionDate;
  qint64 lastAccountId = 0;
};

struct RecordOutcome {
  enum Kind { Stopped, Skipped, Recorded, Failed } kind = Stopped;
  qint64 result = kResultCancelled;  // what the host was given; 1 when it was given nothing
  SaveResult save;
};

// Runs the Record action. addAnother is the Add More request (the add-more button, or Ctrl held
// while it is shown); result 2 is given only after the save succeeded. On failure the form is
// left open and unchanged. sound is called when the host was still shown after closing.
RecordOutcome recordEntry(RecordForm& form, Data::CWDatabase& db, bool addAnother, LastEntry& last,
                          const std::function<void()>& sound = {});

}  // namespace Transactions
