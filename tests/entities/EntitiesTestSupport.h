// The editor tests' fixture: a new data file with the seed currencies opened as the
// application's data file, default preferences, and helpers that add rows and read them back.
#pragma once

#include <QVariant>
#include <QVariantList>
#include <memory>

#include "UiTestSupport.h"
#include "data/CWDatabase.h"

namespace EntitiesTest {

class EditorTest : public UiTest::WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  qint64 insert(const QString& sql, const QVariantList& params = {});
  qint64 account(const QString& name, int type = 0, const QString& digits = {},
                 const QVariant& parent = {}, const QVariant& closed = {});
  qint64 category(const QString& name, const QVariant& parent = {}, bool expense = true);
  // The one value of a query's first row, NULL as an invalid QVariant.
  QVariant value(const QString& sql, const QVariantList& params = {});
  qint64 count(const QString& sql, const QVariantList& params = {});
  qint64 currencyId(const QString& code);

  std::shared_ptr<Data::CWDatabase> file;
  Data::CWDatabase* db = nullptr;
};

}  // namespace EntitiesTest
