// Acting on one due reminder from the main window: the transaction form filled from it (or the
// memo viewer), then the move to its next date, in one database transaction, so a recorded
// occurrence is never left due. The answer says what happened, for the caller's refresh.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Data {
class CWDatabase;
}

namespace ReminderPane {

struct ViewOutcome {
  enum Kind { Cancelled, Recorded, Skipped, Confirmed };
  Kind kind = Cancelled;
  qint64 transactionId = -1;  // the recorded transaction, for Recorded
  bool changed() const { return kind != Cancelled; }
  bool operator==(const ViewOutcome&) const = default;
};

// What recording a due reminder entered: "Entered into Checking: Landlord, $ -1,250.00." (the
// payee left out when the transaction names none).
QString RecordedText(const QString& payee, const QString& amount, const QString& account);

// Interactive: the user records, skips or cancels. Nothing changes unless the outcome says so;
// an advance that fails takes the recorded transaction back with it and says so, and a recorded
// one is told with RecordedText.
ViewOutcome ViewDueReminder(Data::CWDatabase& db, qint64 reminderId);

}  // namespace ReminderPane
