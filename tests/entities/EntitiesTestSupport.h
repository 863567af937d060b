// The editor tests' fixture: a new data file with the seed currencies opened as the
// application's data file, default preferences, and helpers that add rows and read them back.
#pragma once

#include <QVariant>
#include <QVariantList>
#include <memory>

#include "DataFileTest.h"

namespace EntitiesTest {

class EditorTest : public UiTest::DataFileTest {
 protected:
  EditorTest() : DataFileTest(QStringLiteral("editors.cwd")) {}
  void SetUp() override;

  qint64 account(const QString& name, int type = 0, const QString& digits = {},
                 const QVariant& parent = {}, const QVariant& closed = {});
  qint64 category(const QString& name, const QVariant& parent = {}, bool expense = true);
};

}  // namespace EntitiesTest
