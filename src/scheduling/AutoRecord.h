// Recording the due automatic reminders of the open data file, and the reminder viewer's
// entry point that records one occurrence.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace Data {
class CWDatabase;
struct KnownReminder;

// What one run did. A run is complete when it ended because nothing was due any more (stuck
// reminders aside): not refused, not capped, no failed recording, no database error.
struct AutoRecordRun {
  bool started = false;  // false: another run was in progress, or a transaction was open
  int recorded = 0;      // occurrences recorded and advanced
  int failed = 0;        // recordings that did not go through (left due, skipped this run)
  QStringList stuck;     // descriptions of due reminders whose schedule gives no later date
  QStringList tooLarge;  // descriptions of due reminders with an amount beyond the money type
  QStringList badDays;   // descriptions of reminders whose days in advance are out of range
  bool capped = false;
  bool databaseError = false;
  bool complete() const { return started && failed == 0 && !capped && !databaseError; }
};

// The most days in advance a reminder may be recorded (the editor's chooser lists 0 to this):
// more would record far into the future in one run.
inline constexpr qint64 kMaxAutoRecordDays = 30;

// At most this many occurrences per run; the rest waits for the next run.
inline constexpr int kMaxAutoRecordOccurrences = 10000;

// A run commits its occurrences after this many, or once a batch has run this long.
inline constexpr int kAutoRecordBatchOccurrences = 1000;
inline constexpr qint64 kAutoRecordBatchMs = 200;

// Records each due automatic reminder (ReminderDate less AutoRecordDays at or before today)
// through the viewer's automatic mode, one occurrence per reminder per pass, and repeats until
// nothing is due. Each occurrence is recorded and advanced in one composite scope inside its
// batch's transaction, so the file never holds half of one, even after a kill. A reminder
// whose schedule does not move, or with an amount the money type cannot hold (an older
// file's), is not recorded and is reported once; a reminder whose recording fails is left out
// for the rest of the run, and the rest of its batch is recorded again.
AutoRecordRun ProcessAutoRecordReminders(CWDatabase& db,
                                         int maxOccurrences = kMaxAutoRecordOccurrences,
                                         int batchOccurrences = kAutoRecordBatchOccurrences);

}  // namespace Data

namespace UI {

// The viewer of a due reminder. Automatic: records the occurrence without showing a window (a
// memo reminder records nothing) and then advances the reminder. True when the occurrence was
// recorded or skipped and the reminder advanced.
// With `known` (automatic only) the reminder is not read again for its kind, date and schedule.
bool OpenViewReminderWindow(Data::CWDatabase& db, qint64 reminderId, bool automatic,
                            const Data::KnownReminder* known = nullptr);

// Replaces the viewer (tests make one recording fail); an empty function restores the default.
using ViewReminderFunction = std::function<bool(Data::CWDatabase&, qint64, bool)>;
void setViewReminderFunction(ViewReminderFunction f);

// The memo reminder viewer's window, installed by the reminder editor: answers true when the
// user chose to record. Without one a memo reminder is acknowledged as it is.
using GeneralReminderViewer = std::function<bool(Data::CWDatabase&, qint64)>;
void setGeneralReminderViewer(GeneralReminderViewer f);

}  // namespace UI
