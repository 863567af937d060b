// Fixture of the preferences tests: the settings at their defaults before and after each test,
// and the preferences files of the test's own application-data folder.
#pragma once

#include <QByteArray>
#include <QString>

#include "TestSupport.h"

namespace PreferencesTest {

class PreferencesFileTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString prefsPath() const;
  QString advancedPath() const;
  void writePrefs(const QByteArray& contents) const;
  QByteArray readPrefs() const;
  // The file's lines, without line ends.
  QStringList prefsLines() const;
  static void writeFile(const QString& path, const QByteArray& contents);
};

}  // namespace PreferencesTest
