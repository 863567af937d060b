// A writer that does one job of the data layer on files it is given, for the crash-safety
// tests, which kill it at points of the job and then look at what it left. It prints "go" just
// before the job starts and "done" when it has finished.
//   cw_crash_writer <kdf iterations> remove-password <file> <key>
//   cw_crash_writer <kdf iterations> set-password    <file> <key>
//   cw_crash_writer <kdf iterations> restore         <backup> <application-data root>
//   cw_crash_writer <kdf iterations> archive         <file> <key> <archive> <cut day>
//   cw_crash_writer <kdf iterations> save-as         <file> <key> <copy>
//   cw_crash_writer <kdf iterations> password-retype <file> <key> <new key>
//     (with an import's pair waiting: the password changed, then the import's copy deleted and
//     the same bill typed again, with a category the copy lacks)
#include <QCoreApplication>
#include <QDate>
#include <cstdio>

#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/DatabaseCopy.h"
#include "data/Deletes.h"
#include "data/PasswordChange.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Folders.h"
#include "platform/services/Host.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

std::unique_ptr<Data::CWDatabase> connect(const QString& file, const QString& key) {
  auto db = std::make_unique<Data::CWDatabase>();
  db->setDatabaseFile(file);
  db->setEncryptionKey(key);
  if (!db->Connect()) return nullptr;
  return db;
}

void say(const char* word) {
  std::fputs(word, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) return 2;
  Platform::SQLiteDatabase::setKeyDerivationIterations(args[1].toInt());
  Platform::RecordingHost host;
  Platform::setHost(&host);
  Platform::ScriptedPrompts prompts;
  for (int i = 0; i < 4; ++i) prompts.answerYes();

  const QString job = args[2];
  bool ok = false;
  try {
    if ((job == QLatin1String("remove-password") || job == QLatin1String("set-password")) &&
        args.size() == 5) {
      auto db = connect(args[3], job == QLatin1String("remove-password") ? args[4] : QString());
      if (!db) return 3;
      say("go");
      const QString key = job == QLatin1String("remove-password") ? QString() : args[4];
      ok = Data::ChangeDataFilePassword(*db, key, [] { return true; }).outcome ==
           Data::PasswordChangeOutcome::Changed;
    } else if (job == QLatin1String("restore") && args.size() == 5) {
      Platform::Folders::setApplicationDataRootOverride(args[4]);
      say("go");
      // The user agrees to replace the data file.
      Data::OpenQuestions ask;
      ask.replace = [](const QString&) { return true; };
      ok = Data::OpenDatabaseFile(nullptr, args[3], QString(), ask) != nullptr;
    } else if (job == QLatin1String("archive") && args.size() == 7) {
      auto db = connect(args[3], args[4]);
      if (!db) return 3;
      say("go");
      ok = db->ArchiveAccounts(args[5], QDate::fromString(args[6], Qt::ISODate), true);
    } else if (job == QLatin1String("save-as") && args.size() == 6) {
      auto db = connect(args[3], args[4]);
      if (!db) return 3;
      say("go");
      ok = Data::CopyOpenDatabase(*db, args[5]).ok();
    } else if (job == QLatin1String("password-retype") && args.size() == 6) {
      auto db = Data::CWDatabase::LoadDatabase(args[3], nullptr, false, args[4], {});
      if (!db) return 3;
      const QVariant copy = db->SelectValue(QStringLiteral("SELECT NewID FROM ImportUndecidedPairs"));
      if (!copy.isValid()) return 3;
      say("go");
      ok = Data::ChangeDataFilePassword(*db, args[5], [] { return true; }).outcome ==
           Data::PasswordChangeOutcome::Changed;
      if (ok) {
        const Data::RecordSetPtr bill = db->SQLSelectSafe(
            QStringLiteral("SELECT AccountID, TransactionDate, Withdrawal, Memo FROM "
                           "Transactions WHERE ID = ?"),
            {copy});
        Data::Transaction deleting(*db);
        Data::DeleteTransactionFromDB(*db, copy.toLongLong());
        deleting.commit();
        db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                          "Withdrawal, Memo, CategoryID) VALUES (?, ?, ?, ?, 99)"),
                           {bill->at(0, 0), bill->at(0, 1), bill->at(0, 2), bill->at(0, 3)},
                           Data::CommitFlag::Yes);
      }
    } else {
      return 2;
    }
  } catch (const Data::CWDatabaseException&) {
    ok = false;
  }
  for (const auto& e : host.errors) std::fprintf(stderr, "%s\n", e.message.toUtf8().constData());
  if (!ok) return 1;
  say("done");
  return 0;
}
