// The preferences tests' fixture: settings reset around each test, files in the test's folder.
#include "PreferencesTestSupport.h"

#include <QFile>

#include "data/preferences/Preferences.h"
#include "data/preferences/PreferencesFile.h"

namespace PreferencesTest {

// The settings are variables shared by the whole test process, so a value assigned in one test
// would still be there in the next without this reset. The base set-up runs first, and TearDown
// takes the two steps in reverse order.
void PreferencesFileTest::SetUp() {
  TestSupport::IsolatedTest::SetUp();
  Preferences::ResetAllToDefaults();
}

void PreferencesFileTest::TearDown() {
  Preferences::ResetAllToDefaults();
  TestSupport::IsolatedTest::TearDown();
}

QString PreferencesFileTest::prefsPath() const { return Preferences::PreferencesFilePath(); }

QString PreferencesFileTest::advancedPath() const {
  return Preferences::AdvancedPreferencesFilePath();
}

// A failed ASSERT leaves only this helper: the calling test records the failure and goes on.
void PreferencesFileTest::writeFile(const QString& path, const QByteArray& contents) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(contents);
}

void PreferencesFileTest::writePrefs(const QByteArray& contents) const {
  writeFile(prefsPath(), contents);
}

QByteArray PreferencesFileTest::readPrefs() const {
  QFile file(prefsPath());
  // A file that cannot be opened reads the same as an empty one.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QStringList PreferencesFileTest::prefsLines() const {
  QStringList lines = QString::fromUtf8(readPrefs()).split(u'\n');
  // The split of "a=1\n" ends in an empty piece, dropped here; an empty file thus gives no lines.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace PreferencesTest
