// The editor tests' data file and row helpers.
#include "EntitiesTestSupport.h"

#include "app/App.h"

namespace EntitiesTest {

void EditorTest::SetUp() {
  DataFileTest::SetUp();
  // app() outlives a single test, so an ID left by an earlier one would name a row that does not
  // belong to this test's new data file.
  app().LastAddedCategoryID = -1;
  app().LastParentCategoryID = -1;
}

qint64 EditorTest::account(const QString& name, int type, const QString& digits,
                           const QVariant& parent, const QVariant& closed) {
  return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits, "
                               "ParentCategoryID, Closed, CurrencyID) VALUES (?,?,?,?,?,?)"),
                {name, type, digits, parent, closed, currencyId(QStringLiteral("USD"))});
}

qint64 EditorTest::category(const QString& name, const QVariant& parent, bool expense) {
  // Categories share the Accounts table and are told apart by Type 10, so a test that clears the
  // accounts has to leave that type out.
  return insert(QStringLiteral("INSERT INTO Accounts (Name, Type, ParentCategoryID, Expense) "
                               "VALUES (?,10,?,?)"),
                {name, parent, expense ? 1 : 0});
}

}  // namespace EntitiesTest
