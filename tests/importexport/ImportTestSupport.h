// Data files for the import tests: the schema with its look-up indexes, accounts, categories
// and rows, and a row read back by column.
#pragma once

#include <QVariantMap>

#include "DataTestSupport.h"

namespace ImportTest {

class ImportFileTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override;
  qint64 account(const QString& name);
  qint64 category(const QString& name);
  // A Transactions row; w or d absent stays NULL.
  qint64 row(qint64 accountId, const QString& date, std::optional<double> w,
             std::optional<double> d, const QVariantMap& more = {});
  qint64 split(qint64 transactionId, qint64 categoryId, std::optional<double> w,
               std::optional<double> d, const QVariantMap& more = {});
  QVariantMap read(qint64 transactionId);
  qint64 count(const QString& table);
  // A file of the given text in the test's folder; its path.
  QString write(const QString& name, const QString& text);

  std::unique_ptr<Data::CWDatabase> db;
};

}  // namespace ImportTest
