#include "mainwindow/AutoRecordReminders.h"

#include <QElapsedTimer>
#include <optional>

#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "mainwindow/MainWindowLife.h"
#include "scheduling/AutoRecord.h"
#include "transactions/ReminderDraft.h"
#include "ui/ProgressWait.h"

namespace MainWindowLife {

void InstallAutoRecordReminders() {
  AutoRecordReminders() = [](Data::CWDatabase* db) {
    // A window on its empty page has no file to record into.
    if (!db) return false;
    // Each occurrence is recorded and its reminder moved on as one step (a run cut short keeps
    // the batches it committed); the windows refresh each touched account once, at the end,
    // and a long run shows how far it is.
    // The window is made at the first record: a run with nothing due costs nothing.
    std::optional<UI::ProgressWait> progress;
    QElapsedTimer sinceLabel;
    int recorded = 0;
    const auto counted = [&] {
      if (!progress) {
        progress.emplace(QStringLiteral("Recording automatic reminders…"), 0, false);
        sinceLabel.start();
      }
      ++recorded;
      // The count is written a few times a second: each new label lays the window out again,
      // which would cost more than recording the occurrence.
      if (sinceLabel.elapsed() >= 100) {
        progress->setLabel(
            QStringLiteral("Recording automatic reminders… %1 recorded").arg(recorded));
        sinceLabel.restart();
      }
      progress->step(recorded);
    };
    bool complete = false;
    {
      Data::FileNoticeBatch batch(counted);
      Transactions::ReminderDraftRun drafts;
      // The day counts as done only when the run recorded everything that was due.
      complete = Data::ProcessAutoRecordReminders(*db).complete();
    }
    return complete;
  };
}

}  // namespace MainWindowLife
