// Fixtures of the data-layer tests: a data file in a temporary folder, with the schema.
#pragma once

#include <memory>

#include "TestSupport.h"
#include "data/CWDatabase.h"

namespace DataTest {

// Inserts a row of column values (inside any open transaction) and answers its id.
qint64 insertRow(Data::CWDatabase& db, const QString& table, const QVariantMap& values);

class DataFileTest : public TestSupport::IsolatedTest {
 protected:
  // A connected file with the current schema's tables (no seed rows), plaintext or encrypted.
  std::unique_ptr<Data::CWDatabase> makeSchemaFile(const QString& name, const QString& key = {});
  // The last error shown through App.ShowError.
  const Platform::RecordingHost::ShownError& lastError() const { return host.errors.last(); }
};

}  // namespace DataTest
