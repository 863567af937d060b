// Applies one sync reply to a working copy, for the kill tests: prints "go" before, "at <point>"
// at each point of applying, where it waits for the test to kill it when that is the point
// asked for, and "done" (or "failed") at the end. SQLite opening a super-journal is the point
// "super-journal".
//   cw_cloud_apply_writer <kdf iterations> <file> <changes> <ids> <key> <version> <stop point|->
#include <sqlite3.h>

#include <QCoreApplication>
#include <cstdio>
#include <thread>

#include "online/cloud/Apply.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {
void say(const QString& text) {
  std::fputs(text.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

QString gStop;
sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gWatching;

void reached(const QString& point) {
  say(QStringLiteral("at ") + point);
  if (point == gStop)
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

int watchingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out) {
  const int rc = gBase->xOpen(gBase, name, file, flags, out);
  if (rc == SQLITE_OK && (flags & SQLITE_OPEN_SUPER_JOURNAL))
    reached(QStringLiteral("super-journal"));
  return rc;
}

// Over the program's own file layer, which is in place once a connection object was made.
void watchSuperJournals() {
  gBase = sqlite3_vfs_find(nullptr);
  gWatching = *gBase;
  gWatching.zName = "cw-watching";
  gWatching.xOpen = watchingOpen;
  sqlite3_vfs_register(&gWatching, 1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 8) return 2;
  Platform::SQLiteDatabase::setKeyDerivationIterations(args[1].toInt());
  gStop = args[7];
  Platform::SQLiteDatabase db;
  watchSuperJournals();
  db.setDatabaseFile(args[2]);
  db.setEncryptionKey(args[5]);
  if (!db.Connect()) return 3;
  say(QStringLiteral("go"));
  const CWCloud::Outcome outcome =
      CWCloud::ApplySyncReply(db, args[3], args[4], args[5], args[6].toLongLong(), {}, reached);
  say(outcome.ok ? QStringLiteral("done") : QStringLiteral("failed ") + outcome.message);
  return outcome.ok ? 0 : 1;
}
