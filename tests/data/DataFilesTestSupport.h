// Fixtures of the data-file tests: real data files (plaintext or encrypted) with a settings
// row and a base currency, made wherever a test needs them.
#pragma once

#include <QDir>
#include <QFileInfo>

#include "DataTestSupport.h"
#include "data/DataFiles.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"

namespace DataTest {

class DataFilesTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    savedDataFolder = Preferences::DataFolder;
    savedBackupFolder = Preferences::BackupFolder;
    savedBackupDays = Preferences::BackupDays;
    Preferences::DataFolder.clear();
    Preferences::BackupFolder.clear();
    Preferences::BackupDays = 180;
  }
  void TearDown() override {
    Preferences::DataFolder = savedDataFolder;
    Preferences::BackupFolder = savedBackupFolder;
    Preferences::BackupDays = savedBackupDays;
    DataFileTest::TearDown();
  }

  // A closed data file at the path with the schema, the settings row at the version and a base
  // currency of that many decimals.
  static void createDataFile(const QString& path, const QString& key = {},
                             qint64 version = Data::kSchemaVersion, int decimals = 2) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    Data::CWDatabase db;
    db.setDatabaseFile(path);
    db.setEncryptionKey(key);
    ASSERT_TRUE(db.CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db.SQLExecuteSafe(sql, Data::CommitFlag::No);
    db.SQLExecuteSafe(Data::schemaIndexStatement(), Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID, SchemaVersion) VALUES (1, ?)"),
                      {version}, Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Currencies (Name, Code, Decimals, Rate, "
                                     "BaseCurrency) VALUES ('Euro', 'EUR', ?, 1.0, 1)"),
                      {decimals}, Data::CommitFlag::No);
  }

  // Connects to a file directly, without prompts.
  static std::unique_ptr<Data::CWDatabase> connect(const QString& path, const QString& key = {}) {
    auto db = std::make_unique<Data::CWDatabase>();
    db->setDatabaseFile(path);
    db->setEncryptionKey(key);
    if (!db->Connect()) return nullptr;
    return db;
  }

  static QVariant settingsValue(const QString& path, const QString& column,
                                const QString& key = {}) {
    auto db = connect(path, key);
    if (!db) return {};
    return db->SelectValue(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Hollenmark"));
  }

  static QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QString dataFolder() const { return Data::GetDataFolder(); }
  QString backupFolder() const { return Data::GetBackupFolder(); }

  QString savedDataFolder;
  QString savedBackupFolder;
  qint64 savedBackupDays = 180;
};

}  // namespace DataTest
