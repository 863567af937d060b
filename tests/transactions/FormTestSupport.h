// The entry form tests' fixture: a new data file opened as the application's file, default
// preferences, and helpers that add rows and read them back.
#pragma once

#include <QVariant>
#include <QVariantList>
#include <memory>

#include "UiTestSupport.h"
#include "data/CWDatabase.h"

namespace FormTest {

class FormTest : public UiTest::WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  qint64 insert(const QString& sql, const QVariantList& params = {});
  qint64 account(const QString& name, const QString& currency = QStringLiteral("USD"));
  qint64 category(const QString& name);
  qint64 payee(const QString& name);
  qint64 tag(const QString& name);
  QVariant value(const QString& sql, const QVariantList& params = {});
  qint64 count(const QString& sql, const QVariantList& params = {});
  qint64 currencyId(const QString& code);
  void setCurrencyRate(const QString& code, double rate);

  std::shared_ptr<Data::CWDatabase> file;
  Data::CWDatabase* db = nullptr;
};

}  // namespace FormTest
