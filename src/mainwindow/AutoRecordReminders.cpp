#include "mainwindow/AutoRecordReminders.h"

#include "data/CWDatabase.h"
#include "mainwindow/MainWindowLife.h"
#include "scheduling/AutoRecord.h"

namespace MainWindowLife {

void InstallAutoRecordReminders() {
  AutoRecordReminders() = [](Data::CWDatabase* db) {
    // A window on its empty page has no file to record into. The day counts as done only when
    // the run recorded everything that was due.
    return db && Data::ProcessAutoRecordReminders(*db).complete();
  };
}

}  // namespace MainWindowLife
