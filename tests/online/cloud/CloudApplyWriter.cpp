// Applies one sync reply to a working copy, for the kill tests: prints "go" before, "at <point>"
// at each point of applying, where it waits for the test to kill it when that is the point
// asked for, and "done" (or "failed") at the end.
//   cw_cloud_apply_writer <kdf iterations> <file> <changes> <ids> <key> <version> <stop point|->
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
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 8) return 2;
  Platform::SQLiteDatabase::setKeyDerivationIterations(args[1].toInt());
  Platform::SQLiteDatabase db;
  db.setDatabaseFile(args[2]);
  db.setEncryptionKey(args[5]);
  if (!db.Connect()) return 3;
  const QString stop = args[7];
  say(QStringLiteral("go"));
  const CWCloud::Outcome outcome = CWCloud::ApplySyncReply(
      db, args[3], args[4], args[5], args[6].toLongLong(), {}, [&](const QString& point) {
        say(QStringLiteral("at ") + point);
        if (point == stop)
          for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
      });
  say(outcome.ok ? QStringLiteral("done") : QStringLiteral("failed ") + outcome.message);
  return outcome.ok ? 0 : 1;
}
