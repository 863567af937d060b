// The editor tests' data file and row helpers.
#include "EntitiesTestSupport.h"

#include "app/App.h"
#include "data/preferences/Preferences.h"

namespace EntitiesTest {

void EditorTest::SetUp() {
  WindowTest::SetUp();
  Preferences::ResetAllToDefaults();
  std::unique_ptr<Data::CWDatabase> created =
      Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("editors.cwd")));
  ASSERT_TRUE(created);
  file = std::shared_ptr<Data::CWDatabase>(std::move(created));
  db = file.get();
  app().MainDatabase = file;
  host.mainDatabase = db;
  host.state.BaseDecimalPlaces = 2;
  app().LastAddedCategoryID = -1;
  app().LastParentCategoryID = -1;
}

void EditorTest::TearDown() {
  WindowTest::TearDown();
  app().MainDatabase.reset();
  host.mainDatabase = nullptr;
  db = nullptr;
  file.reset();
}

qint64 EditorTest::insert(const QString& sql, const QVariantList& params) {
  db->SQLExecuteSafe(sql, params, false);
  return db->LastRowID();
}

qint64 EditorTest::account(const QString& name, int type, const QString& digits,
                           const QVariant& parent, const QVariant& closed) {
  return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits, "
                               "ParentCategoryID, Closed, CurrencyID) VALUES (?,?,?,?,?,?)"),
                {name, type, digits, parent, closed, currencyId(QStringLiteral("USD"))});
}

qint64 EditorTest::category(const QString& name, const QVariant& parent, bool expense) {
  return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, ParentCategoryID, Expense) "
                               "VALUES (?,10,?,?)"),
                {name, parent, expense ? 1 : 0});
}

QVariant EditorTest::value(const QString& sql, const QVariantList& params) {
  Data::RecordSetPtr rs = db->SQLSelectSafe(sql, params);
  if (rs->AfterLastRow()) return {};
  return rs->IdxField(1).Value();
}

qint64 EditorTest::count(const QString& sql, const QVariantList& params) {
  return value(sql, params).toLongLong();
}

qint64 EditorTest::currencyId(const QString& code) {
  return value(QStringLiteral("SELECT ID FROM Currencies WHERE Code = ?"), {code}).toLongLong();
}

}  // namespace EntitiesTest
