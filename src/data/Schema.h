// The data file's schema at the current version: one CREATE TABLE text per table and the one
// index. Creation and the upgrade both read these texts.
#pragma once

#include <QString>
#include <QStringList>

namespace Data {

constexpr int kSchemaVersion = 65;

const QStringList& schemaCreateTableStatements();
QString schemaIndexStatement();

}  // namespace Data
