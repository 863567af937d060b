// A test's own world inside the one App object: a temporary application-data root, scripted
// prompts, default preferences and a clean application state afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/App.h"
#include "platform/prompts/Prompts.h"

namespace AppTest {

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  App& a();
  QString tempPath(const QString& name) const;
  // This edition's application-data folder (created).
  QString appDataFolder() const;
  // A new data file with the full schema, closed again; answers its path.
  QString makeDataFile(const QString& name);
  // Writes a file with the text, creating its folder.
  static void writeFile(const QString& path, const QByteArray& contents = "x");
  // Closes and forgets every main window and the open data file.
  void closeEverything();

  std::unique_ptr<QTemporaryDir> temp;
  std::unique_ptr<Platform::ScriptedPrompts> prompts;
};

}  // namespace AppTest
