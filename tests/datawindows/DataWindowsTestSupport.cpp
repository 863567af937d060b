// The data-file window tests' fixture: the open data file, waiting, pictures, and the windows
// gone afterwards.
#include "DataWindowsTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include "data/Schema.h"
#include "ui/AppShell.h"
#include "ui/WindowOpening.h"

namespace DataWindowsTest {

// Owns the test's data file and lends the host a bare pointer to it. openDataFile sets that
// pointer, and the cleanup clears it before the database is destroyed, so the host is not left
// pointing at a freed object. The other helpers pump events until a condition holds, save pictures
// and translate positions.
void WindowTest::afterWindowsClosed() {
  host.mainDatabase = nullptr;
  database.reset();
}

// The fixture keeps ownership, so the returned reference lasts only until the cleanup or the next
// call.
Data::CWDatabase& WindowTest::openDataFile(const QString& name, const QString& key) {
  database = std::make_unique<Data::CWDatabase>();
  database->setDatabaseFile(tempPath(name));
  database->setEncryptionKey(key);
  EXPECT_TRUE(database->CreateDatabaseFile());
  for (const QString& sql : Data::schemaCreateTableStatements())
    database->SQLExecuteSafe(sql, Data::CommitFlag::No);
  database->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Hollenmark (ID, SchemaVersion) VALUES (1, 65)"),
      Data::CommitFlag::No);
  host.mainDatabase = database.get();
  host.state.LastFile = database->DatabaseFile();
  return *database;
}

bool WindowTest::waitUntil(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so one that already holds succeeds even with a limit
  // of zero.
  while (!condition()) {
    if (clock.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

void WindowTest::shot(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("CW_SHOT_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

QPoint WindowTest::windowPos(const QWidget* widget) {
  return widget->mapTo(widget->window(), QPoint(0, 0));
}

}  // namespace DataWindowsTest
