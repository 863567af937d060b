// A writer that records the due automatic reminders of a file it is given, for the kill-safety
// test, which kills it part-way and then looks at what it left. It prints "go" just before the
// run starts and "done" when the run recorded everything that was due.
//   cw_reminder_writer <file> <today> <application-data root>
#include <QApplication>
#include <QDate>
#include <cstdio>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "platform/services/Host.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "scheduling/AutoRecord.h"
#include "transactions/ItemOpener.h"
#include "data/FileNotice.h"
#include "transactions/ReminderDraft.h"
#include "transactions/TransactionWindows.h"

namespace {

void say(const char* word) {
  std::fputs(word, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  App application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 4) return 2;
  Platform::SQLiteDatabase::setKeyDerivationIterations(1000);
  Platform::Folders::setApplicationDataRootOverride(args[3]);
  Platform::RecordingHost host;
  Platform::setHost(&host);
  Platform::ScriptedPrompts prompts;
  Preferences::ResetAllToDefaults();
  Transactions::InstallTransactionHosts();
  Transactions::InstallTransactionWindows();
  Platform::Clock::setNow(QDateTime(QDate::fromString(args[2], Qt::ISODate), QTime(9, 30)));

  auto db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(args[1]);
  if (!db->Connect()) return 3;
  app().MainDatabase = db;
  host.mainDatabase = db.get();
  host.state.BaseDecimalPlaces = 2;
  say("go");
  bool complete = false;
  {
    // As the program's recorder runs it: the windows told once at the end, each reminder's
    // draft read in full once.
    Data::FileNoticeBatch touched;
    Transactions::ReminderDraftRun drafts;
    complete = Data::ProcessAutoRecordReminders(*db).complete();
  }
  for (const auto& e : host.errors) std::fprintf(stderr, "%s\n", e.message.toUtf8().constData());
  app().MainDatabase.reset();
  host.mainDatabase = nullptr;
  db.reset();
  Platform::setHost(nullptr);
  if (!complete) return 1;
  say("done");
  return 0;
}
