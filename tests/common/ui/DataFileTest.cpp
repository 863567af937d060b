// The data-file window fixture: a new file as the application's, and its row helpers.
#include "DataFileTest.h"

#include "app/App.h"
#include "data/preferences/Preferences.h"

namespace UiTest {

// Opens a new database in the test's folder and shares it with the application and the recording
// host, so windows and row helpers work on the same file. The base SetUp must run first, since
// tempPath needs its folder. The row helpers all go through db, a plain pointer that is valid only
// while file holds the database.
void DataFileTest::SetUp() {
  WindowTest::SetUp();
  Preferences::ResetAllToDefaults();
  std::unique_ptr<Data::CWDatabase> created =
      Data::CWDatabase::CreateNewDatabase(tempPath(mFileName));
  ASSERT_TRUE(created);
  file = std::shared_ptr<Data::CWDatabase>(std::move(created));
  db = file.get();
  app().MainDatabase = file;
  host.mainDatabase = db;
  host.state.BaseDecimalPlaces = 2;
}

void DataFileTest::TearDown() {
  // The windows go first, while the database they may use is still open.
  WindowTest::TearDown();
  app().MainDatabase.reset();
  host.mainDatabase = nullptr;
  db = nullptr;
  file.reset();
}

qint64 DataFileTest::insert(const QString& sql, const QVariantList& params) {
  db->SQLExecuteSafe(sql, params, Data::CommitFlag::No);
  return db->LastRowID();
}

QVariant DataFileTest::value(const QString& sql, const QVariantList& params) {
  Data::RecordSetPtr rs = db->SQLSelectSafe(sql, params);
  // No row gives an invalid QVariant, which count and currencyId turn into 0.
  if (rs->AfterLastRow()) return {};
  return rs->IdxField(1).Value();
}

qint64 DataFileTest::count(const QString& sql, const QVariantList& params) {
  return value(sql, params).toLongLong();
}

qint64 DataFileTest::currencyId(const QString& code) {
  return value(QStringLiteral("SELECT ID FROM Currencies WHERE Code = ?"), {code}).toLongLong();
}

}  // namespace UiTest
