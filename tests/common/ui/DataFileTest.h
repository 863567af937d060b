// A window test with a new data file (seed currencies included) opened as the application's file,
// default preferences, and the row helpers that the editor and form tests share.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "UiTestSupport.h"
#include "data/CWDatabase.h"

namespace UiTest {

class DataFileTest : public WindowTest {
 protected:
  // The file's name inside the test's folder.
  explicit DataFileTest(QString fileName) : mFileName(std::move(fileName)) {}
  void SetUp() override;
  void TearDown() override;

  // Runs a statement and answers the id of the row it added.
  qint64 insert(const QString& sql, const QVariantList& params = {});
  // The one value of a query's first row, NULL as an invalid QVariant.
  QVariant value(const QString& sql, const QVariantList& params = {});
  qint64 count(const QString& sql, const QVariantList& params = {});
  qint64 currencyId(const QString& code);

  std::shared_ptr<Data::CWDatabase> file;
  Data::CWDatabase* db = nullptr;

 private:
  QString mFileName;
};

}  // namespace UiTest
