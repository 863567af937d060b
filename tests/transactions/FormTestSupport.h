// The entry form tests' fixture: a new data file opened as the application's file, default
// preferences, and helpers that add rows and read them back.
#pragma once

#include <QVariant>
#include <QVariantList>
#include <memory>

#include "DataFileTest.h"

namespace FormTest {

class FormTest : public UiTest::DataFileTest {
 protected:
  FormTest() : DataFileTest(QStringLiteral("entries.cwd")) {}
  void SetUp() override;

  qint64 account(const QString& name, const QString& currency = QStringLiteral("USD"));
  qint64 category(const QString& name);
  qint64 payee(const QString& name);
  qint64 tag(const QString& name);
  void setCurrencyRate(const QString& code, double rate);
};

}  // namespace FormTest
